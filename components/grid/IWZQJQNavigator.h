// The record navigator: a button set whose buttons move through and edit the
// data set of a data source. Sixteen standard buttons (First ... Filter) own
// list positions 0 to 15 of the set's list; the developer's own buttons follow
// from position 16 in collection order. A click reaches the server as the
// set's event; the navigator names it after its own button, runs the
// developer's event or the data-set operation, and keeps the buttons' enabled
// state in step with the data set.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "components/basic/IWZQJQButtons.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "platform/vcl/Dialogs.h"

namespace zq {

class TIWZQJQCustomNavigator;
class TIWZQJQNavButtons;
class TIWZQJQMsgDialog;

/// The kinds of navigator buttons, in list order; nvbCustom is the
/// developer's own.
RTL_ENUM(TIWZQJQNavButtonType, nvbFirst, nvbPriorPage, nvbPrior, nvbNext, nvbNextPage, nvbLast, nvbInsert, nvbAppend,
         nvbDelete, nvbEdit, nvbPost, nvbCancel, nvbRefresh, nvbSaveBookmark, nvbGotoBookmark, nvbFilter, nvbCustom)

/// The standard kinds: class, published name, caption, jQuery UI icon and
/// whether the button shows by default.
#define ZQ_NAV_BUTTONS(X)                                                                 \
  X(nvbFirst, First, "First", "ui-icon-seek-first", true)                                 \
  X(nvbPriorPage, PriorPage, "Prior Page", "ui-icon-seek-prev", false)                     \
  X(nvbPrior, Prior, "Prior", "ui-icon-triangle-1-w", true)                               \
  X(nvbNext, Next, "Next", "ui-icon-triangle-1-e", true)                                  \
  X(nvbNextPage, NextPage, "Next Page", "ui-icon-seek-next", false)                        \
  X(nvbLast, Last, "Last", "ui-icon-seek-end", true)                                      \
  X(nvbInsert, Insert, "Insert", "ui-icon-plus", true)                                    \
  X(nvbAppend, Append, "Append", "ui-icon-plusthick", false)                              \
  X(nvbDelete, Delete, "Delete", "ui-icon-minus", true)                                   \
  X(nvbEdit, Edit, "Edit", "ui-icon-pencil", true)                                        \
  X(nvbPost, Post, "Post", "ui-icon-check", true)                                         \
  X(nvbCancel, Cancel, "Cancel", "ui-icon-close", true)                                   \
  X(nvbRefresh, Refresh, "Refresh", "ui-icon-refresh", true)                              \
  X(nvbSaveBookmark, SaveBookmark, "Save Bookmark", "ui-icon-lock", false)                \
  X(nvbGotoBookmark, GotoBookmark, "Goto Bookmark", "ui-icon-locked", false)              \
  X(nvbFilter, Filter, "Filter", "ui-icon-search", false)

inline constexpr int ZQNavStandardButtonCount = 16;

/// One navigator button. It holds no state of its own: its properties read
/// and write the list button that shows it. The base class is the kind of
/// the developer's own buttons.
class TIWZQJQNavButton : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQNavButton, TZQCollectionItem)

 public:
  /// A custom button joining `ACollection` (bound by the collection).
  explicit TIWZQJQNavButton(rtl::TCollection* ACollection);
  /// A standard button of `AButtons` shown by `AListButton` (bound once
  /// constructed, so the kind's defaults apply).
  TIWZQJQNavButton(TIWZQJQNavButtons* AButtons, TIWZQJQListButton* AListButton);
  /// The list button (it may outlive the button) no longer calls it.
  ~TIWZQJQNavButton() override;
  void AfterConstruction() override;

  virtual void DoClick();
  virtual TIWZQJQNavButtonType GetButtonType() const { return nvbCustom; }
  virtual bool DefaultVisible() const { return true; }
  virtual std::string DefaultCaption() const { return {}; }
  virtual std::string DefaultIcon() const { return {}; }
  virtual std::string PropName() const { return {}; }

  TIWZQJQListButton* GetListButton() const { return FListButton; }
  /// Binds the button to `AListButton`: a push button whose click runs
  /// ListButtonClick, text hidden, the kind's visibility, caption and icon.
  void SetListButton(TIWZQJQListButton* AListButton);
  /// The server handler of the list button's click.
  void ListButtonClick(rtl::TObject* Sender);

  bool GetVisible() const;
  void SetVisible(bool AValue);
  bool GetEnabled() const;
  void SetEnabled(bool AValue);
  std::string GetIcon() const;
  void SetIcon(const std::string& AValue);
  bool GetShowText() const;
  void SetShowText(bool AValue);
  std::string GetCaption() const;
  void SetCaption(const std::string& AValue);
  TIWZQJSonFunc* GetOnClick() const;
  void SetOnClick(TIWZQJSonFunc* AValue);

  TIWZQJQNavButtons* GetButtons() const { return FButtons; }
  void Assign(rtl::TPersistent* Source) override;
  rtl::TPersistent* GetOwner() const override;

 private:
  TIWZQJQNavButtons* FButtons = nullptr;
  TIWZQJQListButton* FListButton = nullptr;
  TIWZQJQListButton* FPendingListButton = nullptr;
};

#define ZQ_NAV_BUTTON_CLASS(Kind, Name, Caption, Icon, Shown)                                                  \
  class TIWZQJQNavButton##Name : public TIWZQJQNavButton {                                                     \
    RTL_DECLARE_CLASS(TIWZQJQNavButton##Name, TIWZQJQNavButton)                                                \
                                                                                                               \
   public:                                                                                                     \
    TIWZQJQNavButton##Name(TIWZQJQNavButtons* AButtons, TIWZQJQListButton* AListButton)                        \
        : TIWZQJQNavButton(AButtons, AListButton) {}                                                           \
    TIWZQJQNavButtonType GetButtonType() const override { return Kind; }                                       \
    bool DefaultVisible() const override { return Shown; }                                                     \
    std::string DefaultCaption() const override { return Caption; }                                            \
    std::string DefaultIcon() const override { return Icon; }                                                  \
    std::string PropName() const override { return #Name; }                                                    \
  };
ZQ_NAV_BUTTONS(ZQ_NAV_BUTTON_CLASS)
#undef ZQ_NAV_BUTTON_CLASS

/// The sixteen standard buttons, published by name.
class TIWZQJQNavButtons : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQNavButtons, rtl::TPersistent)

 public:
  explicit TIWZQJQNavButtons(TIWZQJQCustomNavigator* ANavigator);
  ~TIWZQJQNavButtons() override;

  TIWZQJQNavButton* GetButton(TIWZQJQNavButtonType AKind) const;
  /// The class of a kind; nvbCustom (and anything else) gives the base class.
  static const rtl::TClassInfo* GetButtonClass(TIWZQJQNavButtonType AKind);
  static int GetButtonCount() { return ZQNavStandardButtonCount; }
  /// Copies the given button's properties into the button of its kind.
  void SetButton(TIWZQJQNavButtonType AKind, TIWZQJQNavButton* AValue);
  TIWZQJQCustomNavigator* GetNavigator() const { return FNavigator; }

  void Assign(rtl::TPersistent* Source) override;
  rtl::TPersistent* GetOwner() const override;

 protected:
  friend class TIWZQJQCustomNavigator;
  virtual void CreateButtons();
  void DestroyButtons();

 private:
  TIWZQJQCustomNavigator* FNavigator;
  std::array<TIWZQJQNavButton*, ZQNavStandardButtonCount + 1> FButtons{};
};

/// The developer's own buttons; each item has a list button from position 16.
class TIWZQJQNavButtonList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQNavButtonList, TZQCollection)

 public:
  explicit TIWZQJQNavButtonList(TIWZQJQCustomNavigator* ANavigator);
  TIWZQJQNavButton* Add() { return rtl::As<TIWZQJQNavButton>(TZQCollection::Add()); }
  TIWZQJQNavButton* GetItem(int AIndex) const { return rtl::As<TIWZQJQNavButton>(TZQCollection::GetItem(AIndex)); }
  rtl::TPersistent* GetOwner() const override;

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;
  /// A moved button takes its list button along, so positions stay 16 + index.
  void Update(rtl::TCollectionItem* Item) override;

 private:
  TIWZQJQCustomNavigator* FNavigator;
};

/// The navigator's link: the data-set operations of the buttons, their
/// enabled state and the saved bookmark.
class TIWZQNavDataLink : public TIWZQDataLink {
  RTL_DECLARE_CLASS(TIWZQNavDataLink, TIWZQDataLink)

 public:
  using TIWZQDataLink::TIWZQDataLink;
  ~TIWZQNavDataLink() override;

  void DoFirst();
  void DoPriorPage(int ACount);
  void DoPrior();
  void DoNext();
  void DoNextPage(int ACount);
  void DoLast();
  void DoInsert();
  void DoAppend();
  void DoDelete();
  void DoEdit();
  void DoPost();
  void DoCancel();
  void DoRefresh();
  void DoSaveBookmark();
  void DoGotoBookmark();
  void DoFilter();
  bool GetButtonEnabled(TIWZQJQNavButtonType AKind) const;

  const db::TBookmark& GetBookmark() const { return FBookmark; }
  void SetBookmark(const db::TBookmark& AValue);

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void EditingChanged() override;

 private:
  /// The owner to tell, unless it is being destroyed.
  IIWZQDBContainer* LiveContainer() const;
  db::TBookmark FBookmark;
};

/// The navigator's behaviour; TIWZQJQNavigator publishes it.
class TIWZQJQCustomNavigator : public TIWZQJQCustomButtonSet {
  RTL_DECLARE_CLASS(TIWZQJQCustomNavigator, TIWZQJQCustomButtonSet)

 public:
  explicit TIWZQJQCustomNavigator(rtl::TComponent* AOwner);
  ~TIWZQJQCustomNavigator() override;

  TIWZQJQNavButtons* GetButtons() const { return FButtons; }
  void SetButtons(TIWZQJQNavButtons* AValue) { FButtons->Assign(AValue); }
  TIWZQJQNavButtonList* GetCustomButtons();
  void SetCustomButtons(TIWZQJQNavButtonList* AValue) { GetCustomButtons()->Assign(AValue); }
  bool HasCustomButtons() const { return FCustomButtons && FCustomButtons->GetCount() > 0; }
  TIWZQNavDataLink* GetNavDataLink();
  void SetNavDataLink(TIWZQNavDataLink* AValue) { GetNavDataLink()->Assign(AValue); }
  int GetPageSize() const;
  int GetPageSizeProp() const { return FPageSize; }
  void SetPageSize(int AValue) { FPageSize = AValue; }
  bool GetConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool AValue) { FConfirmDelete = AValue; }
  const std::string& GetConfirmDeleteMessage() const { return FConfirmDeleteMessage; }
  void SetConfirmDeleteMessage(const std::string& AValue) { FConfirmDeleteMessage = AValue; }
  static constexpr const char* DefaultConfirmDeleteMessage = "Delete Record?";

#define ZQ_NAV_EVENT_DECL(Kind, Name, Caption, Icon, Shown)                  \
  const rtl::TNotifyEvent& GetOn##Name() const { return FEvents[Kind]; }     \
  void SetOn##Name(const rtl::TNotifyEvent& AValue) { FEvents[Kind] = AValue; } \
  virtual void Do##Name();
  ZQ_NAV_BUTTONS(ZQ_NAV_EVENT_DECL)
#undef ZQ_NAV_EVENT_DECL
  virtual void DoClick(TIWZQJQNavButton* AButton);

  /// Enabled of the sixteen standard buttons from the data set's state.
  void UpdateButtonsEnabled();
  /// The answer of the delete question: on Yes deletes the record that was
  /// current when it was asked (`ARecord`), nothing when that record is gone
  /// or the data set was closed in between.
  void DialogDeleteResult(TIWZQJQMsgDialog* Sender, vcl::TModalResult AResult, const db::TBookmark& ARecord);

  /// Names a list-button click after the navigator's own button and refuses
  /// a click on a hidden or disabled one.
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkUpdateData() override;

 private:
  /// Runs the event of a kind when assigned, else `AOperation` on the link.
  template <class F>
  void RunAction(TIWZQJQNavButtonType AKind, F AOperation);
  TIWZQJQNavButtons* FButtons = nullptr;
  TIWZQJQNavButtonList* FCustomButtons = nullptr;
  std::array<rtl::TNotifyEvent, ZQNavStandardButtonCount> FEvents{};
  int FPageSize = 0;
  bool FConfirmDelete = true;
  std::string FConfirmDeleteMessage = DefaultConfirmDeleteMessage;
  /// Cleared by the destructor: a question still open then answers nothing.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

/// The published navigator.
class TIWZQJQNavigator : public TIWZQJQCustomNavigator {
  RTL_DECLARE_CLASS(TIWZQJQNavigator, TIWZQJQCustomNavigator)

 public:
  explicit TIWZQJQNavigator(rtl::TComponent* AOwner) : TIWZQJQCustomNavigator(AOwner) {}
};

}  // namespace zq
