// Data links of data-aware controls: they bind a control (through
// IIWZQDBContainer) to a field of a data set and tell it when to show the
// field, when editing starts or ends and when to write its value back.
//
// A data set whose DesignInfo is -1 is being walked by a data provider (the
// grid's provider scrolls through it with its controls disabled): outside
// design mode the links ignore its events and report their controls as not
// enabled.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "platform/db/DB.h"

namespace zq {

/// What a control does when the data set opens or closes or the field
/// cannot be found.
RTL_ENUM(TIWZQFieldDataLinkStateChangeOperation, scoEnable, scoReadOnly, scoNone);
/// How a typed term filters a lookup's list.
RTL_ENUM(TIWZQLookupDataLinkFilterOperation, lfoContains, lfoBeginsWith, lfoGrEqualThan, lfoCustom, lfoNone);

/// How a list data set is moved to the first record of a page: by record
/// number, or by moving from the current (else the first) record.
RTL_ENUM(TIWZQJQDataSetGotoMethod, dsgtRowNo, dsgtMoveBy);
/// Custom filtering of a lookup's list data set by a typed term.
using TIWZQLookupFilterEvent = rtl::TDelegate<void(rtl::TObject* Sender, db::TDataSet* ADataSet, const std::string& ATerm)>;

/// The base link: a platform data link owned by a control that implements
/// IIWZQDBContainer.
class TIWZQDataLink : public db::TDataLink {
  RTL_DECLARE_CLASS(TIWZQDataLink, db::TDataLink)

 public:
  explicit TIWZQDataLink(rtl::TPersistent* AOwner);
  ~TIWZQDataLink() override;

  /// The data source; a change moves the control's free notification to the
  /// new source and (unless the control is loading) tells it the link's
  /// active state may have changed.
  db::TDataSource* GetDataSource() const { return db::TDataLink::GetDataSource(); }
  void SetDataSource(db::TDataSource* AValue);
  rtl::TPersistent* GetOwnerObject() const { return FOwner; }
  /// True when there is a data set whose controls are not disabled and that
  /// is not being walked by a data provider (always walked-or-not in design).
  bool GetControlsEnabled() const;

  /// Copies the published properties (events included) of another link.
  void Assign(rtl::TPersistent* Source) override;
  /// The owning control as the designer's name paths see it.
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// The owning control's data-aware side (null when it has none).
  IIWZQDBContainer* GetDBContainer() const;
  /// Called by the control when a component goes away: a removed data source
  /// is dropped.
  virtual void CheckRemove(rtl::TComponent* AComponent);

 protected:
  /// The control as a component (null when it is none).
  rtl::TComponent* ImplComponent() const;
  bool ImplLoading() const;
  bool ImplDesigning() const;
  /// Whether the data set is being walked by a data provider (run time only).
  bool IsProviderWalking() const;

 private:
  rtl::TPersistent* FOwner;
};

/// A link to one field of the data set.
class TIWZQFieldDataLink : public TIWZQDataLink {
  RTL_DECLARE_CLASS(TIWZQFieldDataLink, TIWZQDataLink)

 public:
  explicit TIWZQFieldDataLink(rtl::TPersistent* AOwner);

  const std::string& GetFieldName() const { return FFieldName; }
  void SetFieldName(const std::string& AValue);
  TIWZQFieldDataLinkStateChangeOperation GetStateChangeOperation() const { return FStateChangeOperation; }
  void SetStateChangeOperation(TIWZQFieldDataLinkStateChangeOperation AValue) { FStateChangeOperation = AValue; }
  /// CSS class the control's element carries while editing is possible.
  const std::string& GetStateEditCss() const { return FStateEditCss; }
  void SetStateEditCss(const std::string& AValue) { FStateEditCss = AValue; }
  const rtl::TNotifyEvent& GetOnUpdateControl() const { return FOnUpdateControl; }
  void SetOnUpdateControl(const rtl::TNotifyEvent& AValue) { FOnUpdateControl = AValue; }
  const rtl::TNotifyEvent& GetOnUpdateField() const { return FOnUpdateField; }
  void SetOnUpdateField(const rtl::TNotifyEvent& AValue) { FOnUpdateField = AValue; }

  /// The bound field, or null.
  db::TField* GetField() const { return FField; }
  /// The data set is editing and the field can be modified.
  bool GetEditing() const { return FEditing; }
  /// Not read-only, and the field exists and can be modified.
  bool GetCanModify() const;
  /// Writes the control's value into the record when the field's data set is
  /// active and editing, inserting or in set-key state.
  void Update();
  /// Sets the field's edit text; an FMTBcd text ending in "," or "." gets a
  /// "0" appended first.
  void SetFieldText(const std::string& AText);

  /// The initial (and unstored) StateEditCss.
  static constexpr const char* DefaultStateEditCss = "zq-datalink-editing";

  void DataEvent(db::TDataEvent Event, std::intptr_t Info) override;

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(db::TField*& Field) override;
  void LayoutChanged() override;
  void RecordChanged(db::TField* Field) override;
  void UpdateData() override;

 private:
  void UpdateField();
  void SetField(db::TField* AValue);

  std::string FFieldName;
  TIWZQFieldDataLinkStateChangeOperation FStateChangeOperation = scoEnable;
  db::TField* FField = nullptr;
  bool FEditing = false;
  std::string FStateEditCss = DefaultStateEditCss;
  rtl::TNotifyEvent FOnUpdateControl;
  rtl::TNotifyEvent FOnUpdateField;
};

/// A field link that also has a list of choices from a second data source,
/// filtered by what the user types.
class TIWZQLookupFieldDataLink : public TIWZQFieldDataLink {
  RTL_DECLARE_CLASS(TIWZQLookupFieldDataLink, TIWZQFieldDataLink)

 public:
  explicit TIWZQLookupFieldDataLink(rtl::TPersistent* AOwner);
  ~TIWZQLookupFieldDataLink() override;

  db::TDataSource* GetListDataSource() const { return FListDataSource; }
  void SetListDataSource(db::TDataSource* AValue);
  /// The list field names as comma-separated text ("" when never set).
  std::string GetListFieldNames() const;
  void SetListFieldNames(const std::string& AValue);
  /// The list field names, or null when never set.
  rtl::TStrings* GetListFieldNamesList() const { return FListFieldNamesList.get(); }
  const std::string& GetListSelectFieldName() const { return FListSelectFieldName; }
  void SetListSelectFieldName(const std::string& AValue);
  TIWZQLookupDataLinkFilterOperation GetListFilterOperation() const { return FListFilterOperation; }
  /// Sets the operation and its filter pattern.
  void SetListFilterOperation(TIWZQLookupDataLinkFilterOperation AValue);
  const std::string& GetListFilterFormat() const { return FListFilterFormat; }
  /// Accepted only while the operation is lfoCustom.
  void SetListFilterFormat(const std::string& AValue);
  const TIWZQLookupFilterEvent& GetOnFilterDataSet() const { return FOnFilterDataSet; }
  void SetOnFilterDataSet(const TIWZQLookupFilterEvent& AValue) { FOnFilterDataSet = AValue; }
  /// The data set of the list source, or null.
  db::TDataSet* GetListDataSet() const;

  /// The list's filter for a typed term: the pattern with the first list
  /// field name for "<FieldName>" and the term, made safe, for "<Term>" (see
  /// ZQLookupFilterText).
  std::string GetListFilter(const std::string& ATerm) const;
  /// Filters the list data set by a typed term: OnFilterDataSet when
  /// assigned, else the list filter (an empty term or lfoNone clears it).
  void FilterListDataSet(const std::string& ATerm);

  void CheckRemove(rtl::TComponent* AComponent) override;
  /// Called after the list source, field names or select field changed;
  /// subclasses reload their list.
  virtual void ListValuesChanged() {}

 private:
  db::TDataSource* FListDataSource = nullptr;
  std::unique_ptr<rtl::TStringList> FListFieldNamesList;
  std::string FListSelectFieldName;
  TIWZQLookupDataLinkFilterOperation FListFilterOperation = lfoCustom;
  std::string FListFilterFormat;
  TIWZQLookupFilterEvent FOnFilterDataSet;
};

/// Puts a typed term into a lookup filter pattern, so that the term can only
/// ever be compared, never change the expression: "<FieldName>" becomes the
/// field name (inside the pattern's brackets); "<Term>" becomes the term with
/// its quotes doubled. For the like operations "%", "_" and "\" in the term
/// are escaped with "\" and " escape '\'" is appended, so they match
/// themselves. For lfoGrEqualThan the term must be a number ("." decimal
/// separator); anything else raises EIWZQJQuery. lfoNone gives "".
std::string ZQLookupFilterText(TIWZQLookupDataLinkFilterOperation AOperation, const std::string& AFormat,
                               const std::string& AFieldName, const std::string& ATerm);

}  // namespace zq
