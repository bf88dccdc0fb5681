// The radio inputs of the desktop components.
//
// The radio button Ex is one radio button drawn by our jquery.ui.checkbox
// plugin: an INPUT of type "radio" with a caption LABEL before or after it.
// Buttons that share a `Group` share the INPUT's NAME, so the browser keeps
// at most one of them checked; each button keeps its own state on the
// server and posts it in its own hidden input "<name>_JQ_DATA". Bound to a
// field, a checked button writes its `Value` (or True into a Boolean field).
// It edits grid cells through IIWZQJQGridControl.
//
// The radio group Ex lays a list of items out in columns, each a radio
// button of the same plugin with a caption, an optional picture (a click on
// it checks the item and may raise the picture's own server event) and its
// styles. The chosen item's value comes back in "<name>_JQ_DATA" and becomes
// `ItemIndex`; bound to a field, an integer field holds the index and any
// other field the chosen item's value.
//
// The framework-based ones are the web framework's radio button and radio
// group with the class "ui-widget", no font style and a field binding. A
// radio button reads and writes the field's Boolean; a radio group an
// integer field's value as the index, any other field's text as the text of
// the chosen item, and clears the field when nothing is chosen. After a
// callback the radio button's INPUT follows its enabled and editable state.
#pragma once

#include <memory>
#include <string>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWControls.h"

namespace zq {

class TIWZQJQCustomRadioButtonEx;
class TIWZQPictureEx;
class TIWZQStyle;
class TIWZQJQCustomRadioGroupEx;
class TIWZQJQRadioGroupItem;
class TIWZQJQRadioGroupExItems;
class TIWZQJQRadioGroupPictureOptions;

/// Where the caption of a radio button Ex (or of each item of a group) goes.
RTL_ENUM(TIWZQJQRadioExCaptionPos, jqrcpLeft, jqrcpRight)
/// How a radio group Ex lines its items up: a separator element after each
/// item, or none (the items follow each other in the line).
RTL_ENUM(TIWZQJQRadioExLayout, jqrlVertical, jqrlHorizontal)

// ===========================================================================
// Radio button Ex
// ===========================================================================

/// The members of TIWZQJQRadioButtonExOptions. Both functions get the
/// plugin's object as "obj"; "onChange" stores the state in the hidden input
/// first and is therefore always written.
#define ZQ_RADIO_EX_OPTIONS(X)                                                                        \
  X(jqrboClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick", ZQDef().Args("obj"))                  \
  X(jqrboChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                                      \
    ZQDef().Args("obj").FixedScript(&TIWZQJQRadioButtonExOptions::ChangeFixedScript))                \
  X(jqrboDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                \
  X(jqrboChecked, Checked, Boolean, Auto, "checked", ZQDef(false))                                   \
  X(jqrboStyle, Style, Enum(TIWZQJQCheckRadioStyle), Auto, "style",                                  \
    ZQDef(jqcrDefault).Names({"", "ui-state-highlight", "ui-state-error"}))
ZQ_OPTION_ENUM(TIWZQJQRadioButtonExOptionsMember, ZQ_RADIO_EX_OPTIONS)

/// The options of the jquery.ui.checkbox plugin of a radio button Ex.
class TIWZQJQRadioButtonExOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQRadioButtonExOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// "onChange": the lines that store the state in the hidden input, first.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The members, plus "groupedEx" (always): whether the button has a group.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_RADIO_EX_OPTIONS)
  std::string GetWidgetName() const override { return "checkbox"; }
  /// The owning button; rtl::EInvalidCast when the owner is none.
  TIWZQJQCustomRadioButtonEx* RadioButton() const;
};

/// The radio button Ex's behaviour; TIWZQJQRadioButtonEx publishes it.
class TIWZQJQCustomRadioButtonEx : public TZQLinkedJQInput<TIWZQJQContainer>,
                                   public IIWZQWidgetWriter,
                                   public IIWZQJQGridControl {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioButtonEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomRadioButtonEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomRadioButtonEx() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQRadioButtonExOptions* GetJQRadioOptions() { return FJQRadioOptions.Get(this, "JQRadioOptions"); }
  void SetJQRadioOptions(TIWZQJQRadioButtonExOptions* AValue) { GetJQRadioOptions()->Assign(AValue); }
  bool HasJQRadioOptions() const { return FJQRadioOptions.Has(); }
  /// The state (option "checked").
  bool GetChecked() { return GetJQRadioOptions()->GetChecked(); }
  /// Sets the state of this button only; during a callback its setter goes
  /// to the browser even when the state did not change.
  void SetChecked(bool AValue) { GetJQRadioOptions()->SetChecked(AValue); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  const std::string& GetValue() const { return FValue; }
  /// Stores the value; during a callback one script sends the last value.
  void SetValue_(const std::string& AValue);
  const std::string& GetGroup() const { return FGroup; }
  /// Stores the group; during a callback one script renames the INPUT.
  void SetGroup(const std::string& AValue);
  TIWZQJQRadioExCaptionPos GetCaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TIWZQJQRadioExCaptionPos AValue);
  /// The data link (created on first use).
  TIWZQFieldDataLink* GetFieldDataLink();
  void SetFieldDataLink(TIWZQFieldDataLink* AValue) { GetFieldDataLink()->Assign(AValue); }
  /// Not "disabled"; setting it moves the framework's Enabled too.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the plugin's "disabled" carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- browser-side actions -------------------------------------------------------
  /// `$("#<jq name>").checkbox("setValue",<text>)` (the text as a literal).
  std::string jsSetRadioBtnValue(const std::string& AValue);
  void SetRadioBtnValue(const std::string& AValue);
  /// `$("#<jq name>").checkbox("setCaption",<text>)` (the text as a literal).
  std::string jsSetRadioBtnCaption(const std::string& ACaption);
  void SetRadioBtnCaption(const std::string& ACaption);
  /// The name of the hidden input: the jQuery HTML name + "_DATA".
  std::string HiddenInputName();
  /// "Value": the value script; "Group": the INPUT's new NAME (the rows'
  /// operations; a change during a callback goes through the change set).
  std::string ResponseEvent(rtl::TObject* ASender, const std::string& AKey) override;

  // --- IIWZQJQGridControl ------------------------------------------------------------
  /// As the check box Ex: "<checked text>:<unchecked text>".
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPostedValueName() override { return HiddenInputName(); }
  /// A posted "true"/"false" (any case) or number sets the state (and the
  /// record through the link); any other text changes nothing.
  void SetValue(const std::string& AValue) override;
  /// Checked: the Value (True into a Boolean field). Unchecked: the field is
  /// cleared only while it still names this button, so that the buttons of
  /// one group bound to one field leave the checked one's value whatever the
  /// order their states arrive in.
  void DataLinkUpdateData() override;

 protected:
  TZQLinkedInput LinkedInput() override;
  TIWZQFieldDataLink* LinkedField() override { return GetFieldDataLink(); }

 private:
  /// Whether the field shows this button checked.
  bool FieldShowsChecked(db::TField* AField);
  /// Marks a row of the button in its change set during a callback.
  void RowChanged(int ARow);

  TZQOptionSlot<TIWZQJQRadioButtonExOptions> FJQRadioOptions;
  TZQChangeSet FChanges;
  TIWZQJQRadioExCaptionPos FCaptionPosition = jqrcpRight;
  std::string FCaption, FValue, FGroup;
};

/// The published radio button Ex.
class TIWZQJQRadioButtonEx : public TIWZQJQCustomRadioButtonEx {
  RTL_DECLARE_CLASS(TIWZQJQRadioButtonEx, TIWZQJQCustomRadioButtonEx)

 public:
  using TIWZQJQCustomRadioButtonEx::TIWZQJQCustomRadioButtonEx;
};

// ===========================================================================
// Radio group Ex
// ===========================================================================

/// The padding of an item's picture.
class TIWZQJQRadioGroupPicturePadding : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupPicturePadding, rtl::TPersistent)

 public:
  explicit TIWZQJQRadioGroupPicturePadding(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetPaddingLeft() const { return FPaddingLeft; }
  void SetPaddingLeft(const std::string& AValue) { FPaddingLeft = AValue; }
  const std::string& GetPaddingTop() const { return FPaddingTop; }
  void SetPaddingTop(const std::string& AValue) { FPaddingTop = AValue; }
  const std::string& GetPaddingRight() const { return FPaddingRight; }
  void SetPaddingRight(const std::string& AValue) { FPaddingRight = AValue; }
  const std::string& GetPaddingBottom() const { return FPaddingBottom; }
  void SetPaddingBottom(const std::string& AValue) { FPaddingBottom = AValue; }
  /// "padding-left:...;padding-top:...;..." for the non-empty ones.
  std::string GetHTMLStyle() const;

 private:
  rtl::TPersistent* FOwner;
  std::string FPaddingLeft = "10px", FPaddingTop, FPaddingRight, FPaddingBottom;
};

/// The picture beside an item's radio button and its click.
class TIWZQJQRadioGroupPictureOptions : public rtl::TInterfacedPersistent, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupPictureOptions, rtl::TInterfacedPersistent)

 public:
  TIWZQJQRadioGroupPictureOptions(TIWZQJQRadioGroupItem* AOwner, const std::string& APropName);
  ~TIWZQJQRadioGroupPictureOptions() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  /// The picture without creating it.
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  TIWZQStyle* GetPictureStyle();
  void SetPictureStyle(TIWZQStyle* AValue);
  iw::TIWCursor GetCursor() const { return FCursor; }
  void SetCursor(iw::TIWCursor AValue) { FCursor = AValue; }
  TIWZQJQRadioGroupPicturePadding* GetPaddingOptions();
  void SetPaddingOptions(TIWZQJQRadioGroupPicturePadding* AValue) { GetPaddingOptions()->Assign(AValue); }
  TIWZQClickFunc* GetOnClick();
  void SetOnClick(TIWZQClickFunc* AValue) { GetOnClick()->Assign(AValue); }
  /// The id of the picture: the item's unique name + "_IMG".
  std::string GetPictureID();
  /// The picture's style: PictureStyle, the cursor (for an enabled item),
  /// then the padding.
  std::string GetImageStyle(bool AItemDisabled);
  TIWZQJQRadioGroupItem* GetItem() const { return FOwner; }

  // --- IIWZQFuncAdapter ---------------------------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return FPropName; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  /// The click of the picture first checks its item ("CheckRadioGroupItem(event);").
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;

 private:
  TIWZQJQRadioGroupItem* FOwner;
  std::string FPropName;
  std::unique_ptr<TIWZQPictureEx> FPicture;
  std::unique_ptr<TIWZQStyle> FPictureStyle;
  iw::TIWCursor FCursor = iw::c_Pointer;
  std::unique_ptr<TIWZQJQRadioGroupPicturePadding> FPaddingOptions;
  std::unique_ptr<TIWZQClickFunc> FOnClick;
};

/// One item of a radio group Ex.
class TIWZQJQRadioGroupItem : public TZQChoiceItem, public TZQItemFuncAdapter<TIWZQJQRadioGroupItem> {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupItem, TZQChoiceItem)

 public:
  explicit TIWZQJQRadioGroupItem(rtl::TCollection* ACollection);
  ~TIWZQJQRadioGroupItem() override;
  void BeforeDestruction() override;

  /// The owning list (null outside one).
  TIWZQJQRadioGroupExItems* GetList() const;
  /// The owning group (null outside one).
  TIWZQJQCustomRadioGroupEx* GetRadioGroup() const;
  /// The id of the item's INPUT: the group's jQuery HTML name (or the owning
  /// item's unique name) + "_" + index.
  std::string GetUniqueName();

  /// Stores the caption; during a callback its script goes to the browser.
  void SetCaption(const std::string& AValue);
  /// The stored value, or "Value" + index when it is empty: never empty.
  std::string GetValue() const;
  /// Stores the value and keys the item by it; during a callback its script
  /// goes to the browser.
  void SetValue(const std::string& AValue);
  void SetDisabled(bool AValue);
  TIWZQJQCheckRadioStyle GetStyle() const { return FStyle; }
  void SetStyle(TIWZQJQCheckRadioStyle AValue);
  TIWZQJQRadioGroupPictureOptions* GetPictureOptions();
  void SetPictureOptions(TIWZQJQRadioGroupPictureOptions* AValue) { GetPictureOptions()->Assign(AValue); }
  TIWZQJQRadioGroupPictureOptions* PictureOptionsIfAny() const { return FPictureOptions.get(); }
  TIWZQStyle* GetLabelStyle();
  void SetLabelStyle(TIWZQStyle* AValue);
  TIWZQStyle* LabelStyleIfAny() const { return FLabelStyle.get(); }

 private:
  /// Marks a row of the item in the group's change set during a callback.
  void RowChanged(int ARow);

  TIWZQJQCheckRadioStyle FStyle = jqcrDefault;
  std::unique_ptr<TIWZQJQRadioGroupPictureOptions> FPictureOptions;
  std::unique_ptr<TIWZQStyle> FLabelStyle;
};

/// The items of a radio group Ex, keyed by the values given to them.
class TIWZQJQRadioGroupExItems : public TZQIndexedCollection,
                                 public TZQCollectionFuncAdapter<TIWZQJQRadioGroupExItems, TIWZQJQCustomRadioGroupEx> {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupExItems, TZQIndexedCollection)

 public:
  TIWZQJQRadioGroupExItems(rtl::TPersistent* AOwner, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// The owning group (null when the owner is none).
  TIWZQJQCustomRadioGroupEx* GetRadioGroup() const;

  TIWZQJQRadioGroupItem* Add() { return static_cast<TIWZQJQRadioGroupItem*>(rtl::TCollection::Add()); }
  TIWZQJQRadioGroupItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQRadioGroupItem*>(TZQIndexedCollection::GetItem(AIndex));
  }
  /// The first item (in list order) whose value is `AValue` exactly; -1.
  int GetIndexByValue(const std::string& AValue) const;
  /// The item keyed by `AValue` (only values given through the property).
  TIWZQJQRadioGroupItem* GetItemByValue(const std::string& AValue);

  // --- IIWZQFuncAdapter (the rest comes from the mixin) ---------------------------
  std::string GetPropName() override { return FPropName; }
  TIWZQJQCustomRadioGroupEx* FuncAdapterControl() const { return GetRadioGroup(); }

 private:
  rtl::TPersistent* FOwner;
  std::string FPropName;
};

/// The members of TIWZQJQRadioGroupOptionsEx: "onChange" stores the changed
/// button's value in the hidden input first and is always written.
#define ZQ_RADIO_GROUP_EX_OPTIONS(X)                                                 \
  X(jqrgoClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick", ZQDef().Args("obj")) \
  X(jqrgoChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                   \
    ZQDef().Args("obj").FixedScript(&TIWZQJQRadioGroupOptionsEx::ChangeFixedScript))
ZQ_OPTION_ENUM(TIWZQJQRadioGroupOptionsExMember, ZQ_RADIO_GROUP_EX_OPTIONS)

/// The plugin's options of a radio group Ex (its two events).
class TIWZQJQRadioGroupOptionsEx : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupOptionsEx, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// "onChange": the group's hidden-input lines, first.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_RADIO_GROUP_EX_OPTIONS)
  /// The owning group; rtl::EInvalidCast when the owner is none.
  TIWZQJQCustomRadioGroupEx* RadioGroup() const;
};

/// Where each picture goes: by default its left centre at the right centre
/// of the parent of its radio INPUT. `Enable` has no effect.
class TIWZQJQPicturePosition : public TIWZQJQPositionOptions {
  RTL_DECLARE_CLASS(TIWZQJQPicturePosition, TIWZQJQPositionOptions)

 public:
  using TIWZQJQPositionOptions::TIWZQJQPositionOptions;
  void AfterConstruction() override;
  /// The members, with "of" the raw "$input.parent()" when it is empty.
  ISuperObject GetJSon() override;
  bool IsEnableStored() override { return false; }
  void SetEnableValue(bool) override {}
};

/// The DOM events of a radio group Ex, bound to its DIV.
class TIWZQJQRadioGroupEvents : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupEvents, TIWZQJQEvents)

 public:
  using TIWZQJQEvents::TIWZQJQEvents;
  std::string GetJQElementID() override;
};

/// The radio group Ex's behaviour; TIWZQJQRadioGroupEx publishes it.
class TIWZQJQCustomRadioGroupEx : public TZQLinkedJQInput<TIWZQJQContainer>, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioGroupEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomRadioGroupEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomRadioGroupEx() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQRadioGroupExItems* GetItems();
  void SetItems(TIWZQJQRadioGroupExItems* AValue) { GetItems()->Assign(AValue); }
  int ItemCount() const { return FItems ? FItems->GetCount() : 0; }
  int GetItemIndex() const { return FItemIndex; }
  /// Stores the index; during a callback the browser checks that item, or
  /// unchecks every button for an index outside the items.
  void SetItemIndex(int AValue);
  TIWZQJQRadioExCaptionPos GetCaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TIWZQJQRadioExCaptionPos AValue);
  TIWZQJQRadioExLayout GetLayout() const { return FLayout; }
  void SetLayout(TIWZQJQRadioExLayout AValue);
  /// The number of columns (below 1 counts as 1).
  int GetColumns() const { return FColumns; }
  void SetColumns(int AValue) { FColumns = AValue; }
  const std::string& GetTagSep() const { return FTagSep; }
  void SetTagSep(const std::string& AValue) { FTagSep = AValue; }
  TIWZQStyle* GetTagSepStyle();
  void SetTagSepStyle(TIWZQStyle* AValue);
  TIWZQJQRadioGroupOptionsEx* GetJQRadioGroupOptionsEx() {
    return FJQRadioGroupOptionsEx.Get(this, "JQRadioGroupOptionsEx");
  }
  void SetJQRadioGroupOptionsEx(TIWZQJQRadioGroupOptionsEx* AValue) { GetJQRadioGroupOptionsEx()->Assign(AValue); }
  bool HasJQRadioGroupOptionsEx() const { return FJQRadioGroupOptionsEx.Has(); }
  TIWZQJQPicturePosition* GetPicturePositionOptions() {
    return FPicturePositionOptions.Get(this, "PicturePositionOptions");
  }
  void SetPicturePositionOptions(TIWZQJQPicturePosition* AValue) { GetPicturePositionOptions()->Assign(AValue); }
  bool HasPicturePositionOptions() const { return FPicturePositionOptions.Has(); }
  /// The data link (created on first use).
  TIWZQFieldDataLink* GetFieldDataLink();
  void SetFieldDataLink(TIWZQFieldDataLink* AValue) { GetFieldDataLink()->Assign(AValue); }
  /// Sets the framework's Enabled; during a callback one script disables or
  /// enables every radio button (the items' own flags stay).
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- browser-side actions -------------------------------------------------------
  /// `$("#<name> :radio[itemindex='<i>']").checkbox("setChecked")`.
  std::string jsSetGroupIndex(int AIndex);
  /// Queues jsSetGroupIndex; ItemIndex stays.
  void SetGroupIndex(int AIndex);
  /// `$("#<name> :radio").first().checkbox("getRadioGroupIndex");`.
  std::string jsGetGroupIndex();
  /// `$("#<name> :radio[itemindex='<i>']").checkbox("setValue",<text>)`.
  std::string jsSetRadioBtnValue(int AIndex, const std::string& AValue);
  void SetRadioBtnValue(int AIndex, const std::string& AValue);
  /// `$("#<name> :radio[itemindex='<i>']").checkbox("setCaption",<text>)`.
  std::string jsSetRadioBtnCaption(int AIndex, const std::string& ACaption);
  void SetRadioBtnCaption(int AIndex, const std::string& ACaption);
  /// `$("#<name> :radio[itemindex='<i>']").checkbox("option",<name>,<value>);`.
  std::string jsItemOption(int AIndex, const std::string& AName, const std::string& AValueJs);
  /// Focuses the first item's INPUT (nothing without items).
  void SetFocus() override;
  /// The name of the hidden input: the jQuery HTML name + "_DATA".
  std::string HiddenInputName();
  /// The lines that store the changed button's value in the hidden input.
  std::string HiddenInputScript();

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPostedValueName() override { return HiddenInputName(); }
  /// A posted value chooses the item with that value (-1 for none, and the
  /// record follows through the link); an empty text changes nothing.
  void SetValue(const std::string& AValue) override;
  const rtl::TClassInfo* GetJQEventsClass() override;
  void DataLinkUpdateData() override;

 protected:
  TZQLinkedInput LinkedInput() override;
  TIWZQFieldDataLink* LinkedField() override { return GetFieldDataLink(); }

 private:
  friend class TIWZQJQRadioGroupItem;
  /// Sets every item's Disabled to the negation of `AEnabled`.
  void SetItemsEnabled(bool AEnabled);
  /// Whether the group's scripts go to the browser now.
  bool Sends() { return GetGenerateAjaxResponse(nullptr); }
  /// Marks a row of the group (`AItem` null) or of an item in the change set
  /// while the group's scripts go to the browser.
  void RowChanged(const TIWZQJQRadioGroupItem* AItem, int ARow);

  std::unique_ptr<TIWZQJQRadioGroupExItems> FItems;
  int FItemIndex = 0;
  TIWZQJQRadioExCaptionPos FCaptionPosition = jqrcpRight;
  TIWZQJQRadioExLayout FLayout = jqrlVertical;
  int FColumns = 1;
  std::string FTagSep = "br";
  std::unique_ptr<TIWZQStyle> FTagSepStyle;
  TZQOptionSlot<TIWZQJQRadioGroupOptionsEx> FJQRadioGroupOptionsEx;
  TZQOptionSlot<TIWZQJQPicturePosition> FPicturePositionOptions;
  TZQChangeSet FChanges;
};

/// The published radio group Ex.
class TIWZQJQRadioGroupEx : public TIWZQJQCustomRadioGroupEx {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroupEx, TIWZQJQCustomRadioGroupEx)

 public:
  using TIWZQJQCustomRadioGroupEx::TIWZQJQCustomRadioGroupEx;
};

// ===========================================================================
// Framework-based radio button and radio group
// ===========================================================================

/// The framework's radio button with "ui-widget", no font and a field
/// binding (the field's Boolean).
class TIWZQJQCustomRadioButton : public TZQLinkedFrameworkInput<iw::TIWRadioButton, TIWZQFieldDataLink> {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioButton, iw::TIWRadioButton)

 public:
  using TZQLinkedFrameworkInput::TZQLinkedFrameworkInput;
  /// The framework's update, then the script that sets the INPUT's disabled
  /// flag to "not enabled or not editable".
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  /// `el=document.getElementById("<name>_INPUT");if(el){el.disabled=<flag>}`.
  std::string jsInputDisabled();
  void DataLinkUpdateData() override;

 protected:
  void ShowField(db::TField* AField) override;
};

/// The published framework-based radio button.
class TIWZQJQRadioButton : public TIWZQJQCustomRadioButton {
  RTL_DECLARE_CLASS(TIWZQJQRadioButton, TIWZQJQCustomRadioButton)

 public:
  using TIWZQJQCustomRadioButton::TIWZQJQCustomRadioButton;
};

/// The framework's radio group with "ui-widget", no font and a field
/// binding (an integer field's value as the index, else an item's text).
class TIWZQJQCustomRadioGroup : public TZQLinkedFrameworkInput<iw::TIWRadioGroup, TIWZQFieldDataLink> {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioGroup, iw::TIWRadioGroup)

 public:
  using TZQLinkedFrameworkInput::TZQLinkedFrameworkInput;
  void DataLinkUpdateData() override;

 protected:
  void ShowField(db::TField* AField) override;
};

/// The published framework-based radio group.
class TIWZQJQRadioGroup : public TIWZQJQCustomRadioGroup {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroup, TIWZQJQCustomRadioGroup)

 public:
  using TIWZQJQCustomRadioGroup::TIWZQJQCustomRadioGroup;
};

}  // namespace zq
