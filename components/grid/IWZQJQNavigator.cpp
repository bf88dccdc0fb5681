/*
 * Turns clicks on a row of buttons into data-set operations and switches those buttons on or off
 * as the data set changes. A click enters at CallEvent, which turns the list position in its path
 * into a button name and hands it to the base class. ListButtonClick then runs the button's own
 * handler, or passes through the two DoClick methods to RunAction and the data link. In the other
 * direction, the link reports changes to the navigator, which calls UpdateButtonsEnabled. Both
 * directions depend on list positions matching button kinds, so CreateButtons must fill the list
 * before anything else adds to it.
 */
#include "components/grid/IWZQJQNavigator.h"

#include <charconv>

#include "components/containers/IWZQJQMsgDialog.h"
#include "core/framework/options/IWZQJQFunc.h"

namespace zq {

namespace {

/// The start of the set's own click path, cut as it stands (case matters).
constexpr std::string_view ListButtonPathPrefix = "JQButtonSetOptions.Buttons.Items[";

}  // namespace

// ===========================================================================
// TIWZQJQNavButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQNavButton, "IWZQJQNavigator") {
  using T = TIWZQJQNavButton;
  // The default differs from kind to kind, so a fixed Default value cannot serve. The value is
  // stored when it differs from what the button's virtual default returns; Icon and Caption work
  // the same way.
  c.Prop("Visible", [](T* b) { return b->GetVisible(); }, [](T* b, bool v) { b->SetVisible(v); })
      .Stored([](T* b) { return b->GetVisible() != b->DefaultVisible(); });
  c.Prop("Icon", [](T* b) { return b->GetIcon(); }, [](T* b, std::string v) { b->SetIcon(v); })
      .Stored([](T* b) { return b->GetIcon() != b->DefaultIcon(); });
  // The fixed default must stay equal to the value SetListButton writes, which is false for all
  // kinds.
  c.Prop("ShowText", [](T* b) { return b->GetShowText(); }, [](T* b, bool v) { b->SetShowText(v); }).Default(false);
  c.Prop("Caption", [](T* b) { return b->GetCaption(); }, [](T* b, std::string v) { b->SetCaption(v); })
      .Stored([](T* b) { return b->GetCaption() != b->DefaultCaption(); });
  // GetOnClick gives null while no list button is bound, hence the test before asking for a user
  // script.
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick).Stored([](T* b) {
    TIWZQJSonFunc* f = b->GetOnClick();
    return f && f->GetHasUserScript();
  });
}

// The constructor signature registered here must match the argument types that CreateButtons
// passes to Construct.
#define ZQ_NAV_BUTTON_DEFINE(Kind, Name, Caption, Icon, Shown) \
  RTL_DEFINE_CLASS(TIWZQJQNavButton##Name, "IWZQJQNavigator") { \
    c.Constructor<TIWZQJQNavButton, TIWZQJQNavButtons*, TIWZQJQListButton*>(); \
  }
ZQ_NAV_BUTTONS(ZQ_NAV_BUTTON_DEFINE)
#undef ZQ_NAV_BUTTON_DEFINE

TIWZQJQNavButton::TIWZQJQNavButton(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

// A standard button belongs to no collection, so the base gets null and GetOwner answers with
// FButtons instead. The list button is only parked here; AfterConstruction binds it.
TIWZQJQNavButton::TIWZQJQNavButton(TIWZQJQNavButtons* AButtons, TIWZQJQListButton* AListButton)
    : TZQCollectionItem(nullptr), FButtons(AButtons), FPendingListButton(AListButton) {}

TIWZQJQNavButton::~TIWZQJQNavButton() {
  // After SetListButton(nullptr) there is no list button left to detach from, and this step is
  // skipped.
  if (FListButton) FListButton->GetOnClick()->SetOnSimpleEvent(rtl::TNotifyEvent());
}

// The pending pointer is taken and cleared in one step, so it is bound once. A custom button has
// none at this point and gets its list button from TIWZQJQNavButtonList::Notify.
void TIWZQJQNavButton::AfterConstruction() {
  TZQCollectionItem::AfterConstruction();
  // The kind's defaults are virtual: bind once the object is whole.
  if (TIWZQJQListButton* pending = std::exchange(FPendingListButton, nullptr)) SetListButton(pending);
}

void TIWZQJQNavButton::SetListButton(TIWZQJQListButton* AListButton) {
  // Binding the same list button again must not reach the lines below, which would reset its
  // caption, icon and visibility to the defaults.
  if (AListButton == FListButton) return;
  // The old list button is detached first; otherwise its clicks would still arrive here after the
  // switch.
  if (FListButton) FListButton->GetOnClick()->SetOnSimpleEvent(rtl::TNotifyEvent());
  FListButton = AListButton;
  // Null means unbind. The setters below write through FListButton, so they can run only once it
  // is set.
  if (!FListButton) return;
  FListButton->SetButtonType(jqbtButton);
  FListButton->GetOnClick()->SetOnSimpleEvent(rtl::TNotifyEvent(this, &TIWZQJQNavButton::ListButtonClick));
  SetShowText(false);
  SetVisible(DefaultVisible());
  SetCaption(DefaultCaption());
  SetIcon(DefaultIcon());
}

// A handler assigned to OnEvent replaces the built-in action rather than adding to it. Without
// one, a standard button performs its data-set operation.
void TIWZQJQNavButton::ListButtonClick(rtl::TObject* Sender) {
  TIWZQJSonFunc* click = GetOnClick();
  if (TIWZQEvent handler = click->GetOnEvent(); handler.Assigned())
    handler(Sender, click->GetParams());
  else
    DoClick();
}

// FButtons is null for a custom button, so its click does nothing beyond its own OnClick handler.
void TIWZQJQNavButton::DoClick() {
  if (FButtons) FButtons->GetNavigator()->DoClick(this);
}

// The getters answer false, empty or null while no list button is bound. The setters have no such
// test and need a bound button.
bool TIWZQJQNavButton::GetVisible() const { return FListButton && FListButton->GetVisible(); }
void TIWZQJQNavButton::SetVisible(bool AValue) { FListButton->SetVisible(AValue); }
// The list button keeps the opposite flag, so both accessors negate it.
bool TIWZQJQNavButton::GetEnabled() const { return FListButton && !FListButton->GetDisabled(); }
void TIWZQJQNavButton::SetEnabled(bool AValue) { FListButton->SetDisabled(!AValue); }
std::string TIWZQJQNavButton::GetIcon() const { return FListButton ? FListButton->GetIcons()->GetPrimary() : std::string(); }
void TIWZQJQNavButton::SetIcon(const std::string& AValue) { FListButton->GetIcons()->SetPrimary(AValue); }
bool TIWZQJQNavButton::GetShowText() const { return FListButton && FListButton->GetText(); }
void TIWZQJQNavButton::SetShowText(bool AValue) { FListButton->SetText(AValue); }
std::string TIWZQJQNavButton::GetCaption() const { return FListButton ? FListButton->GetLabel_() : std::string(); }
void TIWZQJQNavButton::SetCaption(const std::string& AValue) { FListButton->SetLabel_(AValue); }
TIWZQJSonFunc* TIWZQJQNavButton::GetOnClick() const { return FListButton ? FListButton->GetOnClick() : nullptr; }
void TIWZQJQNavButton::SetOnClick(TIWZQJSonFunc* AValue) { FListButton->GetOnClick()->Assign(AValue); }

// Copies the look and the click, but not the enabled state, which for standard buttons follows the
// data set through UpdateButtonsEnabled. The target must already be bound, because the values go
// straight into its list button.
void TIWZQJQNavButton::Assign(rtl::TPersistent* Source) {
  auto* other = dynamic_cast<TIWZQJQNavButton*>(Source);
  if (!other) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  SetVisible(other->GetVisible());
  SetIcon(other->GetIcon());
  SetShowText(other->GetShowText());
  SetCaption(other->GetCaption());
  if (TIWZQJSonFunc* click = other->GetOnClick()) {
    // The click's server handler stays this button's own.
    rtl::TNotifyEvent own = GetOnClick()->GetOnSimpleEvent();
    // The handler has to be read before this copy and put back after it. A click here must reach
    // this button's ListButtonClick, not the one of the source button.
    SetOnClick(click);
    GetOnClick()->SetOnSimpleEvent(own);
  }
}

rtl::TPersistent* TIWZQJQNavButton::GetOwner() const {
  if (FButtons) return FButtons;
  return TZQCollectionItem::GetOwner();
}

// ===========================================================================
// TIWZQJQNavButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQNavButtons, "IWZQJQNavigator") {
  using T = TIWZQJQNavButtons;
// Setting one of these properties copies values through SetButton. The button object stays the
// same, so its binding to the list is kept.
#define ZQ_NAV_BUTTON_PROP(Kind, Name, Caption, Icon, Shown)                                            \
  c.Prop(#Name, [](T* b) { return rtl::As<TIWZQJQNavButton##Name>(b->GetButton(Kind)); },               \
         [](T* b, TIWZQJQNavButton##Name* v) { b->SetButton(Kind, v); });
  ZQ_NAV_BUTTONS(ZQ_NAV_BUTTON_PROP)
#undef ZQ_NAV_BUTTON_PROP
}

// The buttons are not made here; CreateButtons has to be called afterwards, as the navigator's
// constructor does. Until then GetButton returns null for all kinds.
TIWZQJQNavButtons::TIWZQJQNavButtons(TIWZQJQCustomNavigator* ANavigator) : FNavigator(ANavigator) {}

TIWZQJQNavButtons::~TIWZQJQNavButtons() { DestroyButtons(); }

// The array has 17 slots for 16 standard kinds. Asking for nvbCustom, whose value is 16, therefore
// reads a slot that stays null instead of running past the end.
TIWZQJQNavButton* TIWZQJQNavButtons::GetButton(TIWZQJQNavButtonType AKind) const {
  return FButtons[static_cast<std::size_t>(AKind)];
}

const rtl::TClassInfo* TIWZQJQNavButtons::GetButtonClass(TIWZQJQNavButtonType AKind) {
  switch (AKind) {
#define ZQ_NAV_BUTTON_CASE(Kind, Name, Caption, Icon, Shown) \
  case Kind:                                                 \
    return TIWZQJQNavButton##Name::StaticClass();
    ZQ_NAV_BUTTONS(ZQ_NAV_BUTTON_CASE)
#undef ZQ_NAV_BUTTON_CASE
    default:
      return TIWZQJQNavButton::StaticClass();
  }
}

// For nvbCustom there is no button in the slot, so nothing is copied. The passed button is not
// kept.
void TIWZQJQNavButtons::SetButton(TIWZQJQNavButtonType AKind, TIWZQJQNavButton* AValue) {
  if (TIWZQJQNavButton* own = GetButton(AKind)) own->Assign(AValue);
}

// The loop counter serves as both kind and array index, and it has to equal the list position too:
// CallEvent later reads position 2 as nvbPrior. This holds because the navigator's constructor
// calls it while the list has no other buttons.
void TIWZQJQNavButtons::CreateButtons() {
  TIWZQJQListButtons* list = FNavigator->Buttons();
  for (int kind = 0; kind < ZQNavStandardButtonCount; ++kind) {
    TIWZQJQListButton* listButton = list->Add();
    FButtons[static_cast<std::size_t>(kind)] =
        GetButtonClass(static_cast<TIWZQJQNavButtonType>(kind))
            ->Construct<TIWZQJQNavButton, TIWZQJQNavButtons*, TIWZQJQListButton*>(this, listButton);
  }
}

// Frees the navigator's buttons in reverse order, not the list buttons that show them. Each
// destructor still detaches from its list button, so the list must exist at this time.
void TIWZQJQNavButtons::DestroyButtons() {
  for (int kind = ZQNavStandardButtonCount - 1; kind >= 0; --kind)
    rtl::FreeAndNil(FButtons[static_cast<std::size_t>(kind)]);
}

void TIWZQJQNavButtons::Assign(rtl::TPersistent* Source) {
  auto* other = dynamic_cast<TIWZQJQNavButtons*>(Source);
  if (!other) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  // Both sides use the same kind at the same index, so values are copied pair by pair and no
  // button object changes hands.
  for (int kind = 0; kind < ZQNavStandardButtonCount; ++kind)
    SetButton(static_cast<TIWZQJQNavButtonType>(kind), other->GetButton(static_cast<TIWZQJQNavButtonType>(kind)));
}

rtl::TPersistent* TIWZQJQNavButtons::GetOwner() const { return FNavigator; }

// ===========================================================================
// TIWZQJQNavButtonList
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQNavButtonList, "IWZQJQNavigator") {}

// Items are of the plain base class, so a new one reports nvbCustom and starts visible with an
// empty caption and icon.
TIWZQJQNavButtonList::TIWZQJQNavButtonList(TIWZQJQCustomNavigator* ANavigator)
    : TZQCollection(TIWZQJQNavButton::StaticClass()), FNavigator(ANavigator) {}

rtl::TPersistent* TIWZQJQNavButtonList::GetOwner() const { return FNavigator; }

void TIWZQJQNavButtonList::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  TZQCollection::Notify(Item, Action);
  auto* button = dynamic_cast<TIWZQJQNavButton*>(Item);
  if (!button) return;
  // The new list button comes from the same list as the standard ones; Update then puts it at the
  // position that matches its collection index.
  if (Action == rtl::cnAdded) {
    button->SetListButton(FNavigator->Buttons()->Add());
  } else if (Action == rtl::cnExtracting) {
    // SetListButton(nullptr) clears the pointer, so it is fetched first. The list button is freed
    // last, because unbinding still has to reach it to remove the handler.
    TIWZQJQListButton* listButton = button->GetListButton();
    button->SetListButton(nullptr);
    if (listButton) listButton->Free();
  }
}

// Going upwards settles the lower positions first. For example, the custom button at index 2 must
// sit at list position 16 + 2 = 18, and it is moved only if it is somewhere else.
void TIWZQJQNavButtonList::Update(rtl::TCollectionItem* Item) {
  TZQCollection::Update(Item);
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* listButton = GetItem(i)->GetListButton();
        listButton && listButton->GetIndex() != ZQNavStandardButtonCount + i)
      listButton->SetIndex(ZQNavStandardButtonCount + i);
}

// ===========================================================================
// TIWZQNavDataLink
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQNavDataLink, "IWZQJQNavigator") { c.Constructor<rtl::TObject, rtl::TPersistent*>(); }

TIWZQNavDataLink::~TIWZQNavDataLink() = default;

// Like the other operations of the link, this does nothing when no data set is connected.
void TIWZQNavDataLink::DoFirst() {
  if (db::TDataSet* ds = GetDataSet()) ds->First();
}
// A page back is a negative move: with ACount 10 the data set is asked to move by -10 records.
void TIWZQNavDataLink::DoPriorPage(int ACount) {
  if (db::TDataSet* ds = GetDataSet()) ds->MoveBy(-ACount);
}
void TIWZQNavDataLink::DoPrior() {
  if (db::TDataSet* ds = GetDataSet()) ds->Prior();
}
void TIWZQNavDataLink::DoNext() {
  if (db::TDataSet* ds = GetDataSet()) ds->Next();
}
void TIWZQNavDataLink::DoNextPage(int ACount) {
  if (db::TDataSet* ds = GetDataSet()) ds->MoveBy(ACount);
}
void TIWZQNavDataLink::DoLast() {
  if (db::TDataSet* ds = GetDataSet()) ds->Last();
}
void TIWZQNavDataLink::DoInsert() {
  if (db::TDataSet* ds = GetDataSet()) ds->Insert();
}
void TIWZQNavDataLink::DoAppend() {
  if (db::TDataSet* ds = GetDataSet()) ds->Append();
}
// Deletes at once without asking; the question belongs to the navigator's DoDelete.
void TIWZQNavDataLink::DoDelete() {
  if (db::TDataSet* ds = GetDataSet()) ds->Delete();
}
void TIWZQNavDataLink::DoEdit() {
  if (db::TDataSet* ds = GetDataSet()) ds->Edit();
}
void TIWZQNavDataLink::DoPost() {
  if (db::TDataSet* ds = GetDataSet()) ds->Post();
}
void TIWZQNavDataLink::DoCancel() {
  if (db::TDataSet* ds = GetDataSet()) ds->Cancel();
}
void TIWZQNavDataLink::DoRefresh() {
  if (db::TDataSet* ds = GetDataSet()) ds->Refresh();
}
// SetBookmark releases the previously saved bookmark, so the link holds one at a time.
void TIWZQNavDataLink::DoSaveBookmark() {
  if (db::TDataSet* ds = GetDataSet()) SetBookmark(ds->GetBookmark());
}
void TIWZQNavDataLink::DoGotoBookmark() {
  if (db::TDataSet* ds = GetDataSet()) ds->GotoBookmark(FBookmark);
}
void TIWZQNavDataLink::DoFilter() {
  if (GetDataSet()) throw rtl::Exception("Not implemented yet.");
}

bool TIWZQNavDataLink::GetButtonEnabled(TIWZQJQNavButtonType AKind) const {
  db::TDataSet* ds = GetDataSet();
  // With an inactive link or no data set, all kinds are disabled, including those that the default
  // case would allow.
  if (!GetActive() || !ds) return false;
  switch (AKind) {
    case nvbFirst:
    case nvbPriorPage:
    case nvbPrior:
      return !ds->GetBof();
    case nvbNext:
    case nvbNextPage:
    case nvbLast:
      return !ds->GetEof();
    case nvbInsert:
    case nvbAppend:
      return ds->GetCanModify();
    case nvbDelete:
      // Being at the beginning and at the end at once means the data set is empty, so there is no
      // record to delete.
      return ds->GetCanModify() && !(ds->GetBof() && ds->GetEof());
    case nvbEdit:
      // This is the counterpart of the Post and Cancel test: in a modifiable data set either Edit
      // is enabled or those two are, never all three.
      return ds->GetCanModify() && !GetEditing();
    case nvbPost:
    case nvbCancel:
      return ds->GetCanModify() && GetEditing();
    case nvbSaveBookmark:
      return ds->GetBookmarkAvailable();
    case nvbGotoBookmark:
      return !FBookmark.empty();
    // Refresh and Filter end up here and need nothing more than an active data set.
    default:
      return true;
  }
}

void TIWZQNavDataLink::SetBookmark(const db::TBookmark& AValue) {
  // Without this test, saving an equal bookmark would free the old one first and then store its
  // equal.
  if (AValue == FBookmark) return;
  // The old bookmark is released through the data set before it is overwritten. If the data set is
  // already gone, it is simply dropped.
  if (!FBookmark.empty())
    if (db::TDataSet* ds = GetDataSet()) ds->FreeBookmark(FBookmark);
  FBookmark = AValue;
}

IIWZQDBContainer* TIWZQNavDataLink::LiveContainer() const {
  rtl::TComponent* impl = ImplComponent();
  // During destruction the link can still report changes; returning null keeps them from calling
  // into a half-destroyed owner.
  if (impl && impl->GetComponentState().Contains(rtl::csDestroying)) return nullptr;
  return GetDBContainer();
}

void TIWZQNavDataLink::ActiveChanged() {
  TIWZQDataLink::ActiveChanged();
  // A saved bookmark does not survive opening or closing the data set. It is cleared before the
  // owner is told, because the owner's update reads it to decide on Goto Bookmark.
  SetBookmark({});
  if (IIWZQDBContainer* owner = LiveContainer()) owner->DataLinkActiveChange();
}

void TIWZQNavDataLink::EditingChanged() {
  TIWZQDataLink::EditingChanged();
  if (IIWZQDBContainer* owner = LiveContainer()) owner->DataLinkEditingChange();
}

// A bookmark whose record no longer exists is dropped here, again before the owner is told, so
// that Goto Bookmark is disabled in the same pass.
void TIWZQNavDataLink::DataSetChanged() {
  TIWZQDataLink::DataSetChanged();
  if (!FBookmark.empty())
    if (db::TDataSet* ds = GetDataSet(); ds && !ds->BookmarkValid(FBookmark)) SetBookmark({});
  if (IIWZQDBContainer* owner = LiveContainer()) owner->DataLinkUpdateData();
}

// ===========================================================================
// TIWZQJQCustomNavigator
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomNavigator, "IWZQJQNavigator") {}

RTL_DEFINE_CLASS(TIWZQJQNavigator, "IWZQJQNavigator") {
  using T = TIWZQJQNavigator;
  c.Prop("Images", [](T* n) { return n->GetImages(); }, [](T* n, vcl::TCustomImageList* v) { n->SetImages(v); });
  c.Prop("Buttons", [](T* n) { return n->GetButtons(); }, [](T* n, TIWZQJQNavButtons* v) { n->SetButtons(v); });
  // HasCustomButtons looks at the field directly, so asking whether to store the list does not
  // create it.
  c.Prop("CustomButtons", &T::GetCustomButtons, &T::SetCustomButtons).Stored(&T::HasCustomButtons);
  c.Prop("DataLink", &T::GetNavDataLink, &T::SetNavDataLink).Stored(&T::GetHasDataLink);
  // Reads the raw setting, not GetPageSize. The computed value would otherwise be stored and turn
  // an automatic 0 into a fixed size.
  c.Prop("PageSize", &T::GetPageSizeProp, &T::SetPageSize).Default(0);
  c.Prop("ConfirmDelete", &T::GetConfirmDelete, &T::SetConfirmDelete).Default(true);
  c.Prop("ConfirmDeleteMessage", &T::GetConfirmDeleteMessage, &T::SetConfirmDeleteMessage)
      .Stored([](T* n) { return n->GetConfirmDeleteMessage() != T::DefaultConfirmDeleteMessage; });
#define ZQ_NAV_EVENT_PROP(Kind, Name, Caption, Icon, Shown) c.Prop("On" #Name, &T::GetOn##Name, &T::SetOn##Name);
  ZQ_NAV_BUTTONS(ZQ_NAV_EVENT_PROP)
#undef ZQ_NAV_EVENT_PROP
}

TIWZQJQCustomNavigator::TIWZQJQCustomNavigator(rtl::TComponent* AOwner) : TIWZQJQCustomButtonSet(AOwner) {
  // FButtons is assigned before the buttons are made, and the base class is complete by then, so
  // its button list can be filled.
  FButtons = new TIWZQJQNavButtons(this);
  FButtons->CreateButtons();
}

TIWZQJQCustomNavigator::~TIWZQJQCustomNavigator() {
  *FAlive = false;
  // Both sets of buttons are freed here, before the base destructor runs, because they still reach
  // into the base's button list while going away. Custom buttons need this most: removing one also
  // frees its list button.
  if (FCustomButtons) rtl::FreeAndNil(FCustomButtons);
  if (FButtons) rtl::FreeAndNil(FButtons);
}

// The list is created on first request. Code that only wants to look, such as CallEvent, tests
// FCustomButtons instead.
TIWZQJQNavButtonList* TIWZQJQCustomNavigator::GetCustomButtons() {
  if (!FCustomButtons) FCustomButtons = rtl::Create<TIWZQJQNavButtonList>(this);
  return FCustomButtons;
}

TIWZQNavDataLink* TIWZQJQCustomNavigator::GetNavDataLink() { return rtl::As<TIWZQNavDataLink>(GetDataLink()); }

// GetNavDataLink casts the link to this class, so an override must name TIWZQNavDataLink or a
// class derived from it.
const rtl::TClassInfo* TIWZQJQCustomNavigator::GetDataLinkClass() { return TIWZQNavDataLink::StaticClass(); }

// A positive setting wins. Otherwise the data set's buffer count is used: with FPageSize 0 and 25
// buffers, a page is 25 records. Without a link or data set the setting is returned as it is.
int TIWZQJQCustomNavigator::GetPageSize() const {
  if (FPageSize > 0) return FPageSize;
  if (GetHasDataLink()) {
    auto* self = const_cast<TIWZQJQCustomNavigator*>(this);
    if (db::TDataSet* ds = self->GetDataLink()->GetDataSet()) return ds->GetBufferCount();
  }
  return FPageSize;
}

template <class F>
void TIWZQJQCustomNavigator::RunAction(TIWZQJQNavButtonType AKind, F AOperation) {
  // An assigned event replaces the operation entirely and needs no data link. For Delete this also
  // means that no question is asked. FEvents has 16 slots, so AKind must be a standard kind.
  if (const rtl::TNotifyEvent& event = FEvents[static_cast<std::size_t>(AKind)]; event.Assigned()) {
    event(this);
    return;
  }
  if (GetHasDataLink()) AOperation(GetNavDataLink());
}

void TIWZQJQCustomNavigator::DoFirst() { RunAction(nvbFirst, [](TIWZQNavDataLink* l) { l->DoFirst(); }); }
void TIWZQJQCustomNavigator::DoPriorPage() {
  // The page size is worked out inside the operation, so it reflects the data set at the time of
  // the click and is not computed when an event takes over.
  RunAction(nvbPriorPage, [this](TIWZQNavDataLink* l) { l->DoPriorPage(GetPageSize()); });
}
void TIWZQJQCustomNavigator::DoPrior() { RunAction(nvbPrior, [](TIWZQNavDataLink* l) { l->DoPrior(); }); }
void TIWZQJQCustomNavigator::DoNext() { RunAction(nvbNext, [](TIWZQNavDataLink* l) { l->DoNext(); }); }
void TIWZQJQCustomNavigator::DoNextPage() {
  RunAction(nvbNextPage, [this](TIWZQNavDataLink* l) { l->DoNextPage(GetPageSize()); });
}
void TIWZQJQCustomNavigator::DoLast() { RunAction(nvbLast, [](TIWZQNavDataLink* l) { l->DoLast(); }); }
void TIWZQJQCustomNavigator::DoInsert() { RunAction(nvbInsert, [](TIWZQNavDataLink* l) { l->DoInsert(); }); }
void TIWZQJQCustomNavigator::DoAppend() { RunAction(nvbAppend, [](TIWZQNavDataLink* l) { l->DoAppend(); }); }
void TIWZQJQCustomNavigator::DoEdit() { RunAction(nvbEdit, [](TIWZQNavDataLink* l) { l->DoEdit(); }); }
void TIWZQJQCustomNavigator::DoPost() { RunAction(nvbPost, [](TIWZQNavDataLink* l) { l->DoPost(); }); }
void TIWZQJQCustomNavigator::DoCancel() { RunAction(nvbCancel, [](TIWZQNavDataLink* l) { l->DoCancel(); }); }
void TIWZQJQCustomNavigator::DoRefresh() { RunAction(nvbRefresh, [](TIWZQNavDataLink* l) { l->DoRefresh(); }); }
void TIWZQJQCustomNavigator::DoSaveBookmark() {
  // Saving changes nothing in the data set, so no link event would enable
  // Goto Bookmark: the bar is brought up to date here.
  RunAction(nvbSaveBookmark, [this](TIWZQNavDataLink* l) {
    l->DoSaveBookmark();
    // This must follow the save, since the enabled state of Goto Bookmark depends on the stored
    // bookmark.
    UpdateButtonsEnabled();
  });
}
void TIWZQJQCustomNavigator::DoGotoBookmark() {
  RunAction(nvbGotoBookmark, [](TIWZQNavDataLink* l) { l->DoGotoBookmark(); });
}
void TIWZQJQCustomNavigator::DoFilter() { RunAction(nvbFilter, [](TIWZQNavDataLink* l) { l->DoFilter(); }); }

void TIWZQJQCustomNavigator::DoDelete() {
  RunAction(nvbDelete, [this](TIWZQNavDataLink* l) {
    if (!FConfirmDelete) {
      l->DoDelete();
      return;
    }
    // The answer comes in a later callback; by then another record may be
    // current, so the question keeps the one it is about.
    db::TDataSet* ds = l->GetDataSet();
    // With no data set there is nothing to ask about, so no dialog opens.
    if (!ds) return;
    db::TBookmark record = ds->GetBookmark();
    // The callback holds its own share of the flag, which therefore outlives the navigator. It
    // must be tested before anything reached through the captured navigator pointer is touched.
    std::shared_ptr<bool> alive = FAlive;
    IWZQMessageDlg(FConfirmDeleteMessage, vcl::mtConfirmation, vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo},
                   [this, alive, record](TIWZQJQMsgDialog* ADialog, vcl::TModalResult AResult) {
                     if (*alive) DialogDeleteResult(ADialog, AResult, record);
                   });
  });
}

void TIWZQJQCustomNavigator::DialogDeleteResult(TIWZQJQMsgDialog*, vcl::TModalResult AResult,
                                                const db::TBookmark& ARecord) {
  // Any answer other than Yes leaves the data alone, and the link may have been removed while the
  // question was open.
  if (AResult != vcl::mrYes || !GetHasDataLink()) return;
  db::TDataSet* ds = GetNavDataLink()->GetDataSet();
  // The order matters: the data set must exist and be open before it can be asked whether the
  // bookmark is still valid.
  if (!ds || !ds->GetActive() || ARecord.empty() || !ds->BookmarkValid(ARecord)) return;
  // If the question was asked on record A and the user has since moved to B, this goes back to A
  // so that A is deleted. The link is called directly, because the navigator's DoDelete would ask
  // again.
  ds->GotoBookmark(ARecord);
  GetNavDataLink()->DoDelete();
}

// The generated cases call the virtual Do methods, so a derived navigator can override a single
// action. A custom button matches no case and does nothing here.
void TIWZQJQCustomNavigator::DoClick(TIWZQJQNavButton* AButton) {
  switch (AButton->GetButtonType()) {
#define ZQ_NAV_CLICK_CASE(Kind, Name, Caption, Icon, Shown) \
  case Kind:                                                \
    Do##Name();                                             \
    break;
    ZQ_NAV_BUTTONS(ZQ_NAV_CLICK_CASE)
#undef ZQ_NAV_CLICK_CASE
    default:
      break;
  }
}

void TIWZQJQCustomNavigator::UpdateButtonsEnabled() {
  if (!FButtons) return;  // being torn down
  TIWZQNavDataLink* link = GetNavDataLink();
  db::TDataSet* ds = link->GetDataSet();
  bool active = ds && ds->GetActive();
  // Covers the standard buttons alone; the enabled state of custom buttons is left to the
  // developer.
  for (int kind = 0; kind < ZQNavStandardButtonCount; ++kind) {
    auto k = static_cast<TIWZQJQNavButtonType>(kind);
    FButtons->GetButton(k)->SetEnabled(active && link->GetButtonEnabled(k));
  }
}

void TIWZQJQCustomNavigator::DataLinkActiveChange() {
  // The base class handles the change first, then the buttons are brought up to date; the two
  // methods below keep the same order.
  TIWZQJQCustomButtonSet::DataLinkActiveChange();
  UpdateButtonsEnabled();
}

void TIWZQJQCustomNavigator::DataLinkEditingChange() {
  TIWZQJQCustomButtonSet::DataLinkEditingChange();
  UpdateButtonsEnabled();
}

void TIWZQJQCustomNavigator::DataLinkUpdateData() {
  TIWZQJQCustomButtonSet::DataLinkUpdateData();
  // While controls are disabled, for instance during a loop over many records, the update is
  // skipped instead of being repeated for each record.
  if (GetNavDataLink()->GetControlsEnabled()) UpdateButtonsEnabled();
}

// Rewrites a path by position into a path by name. The prefix followed by "2].OnClick" becomes
// "Buttons.Prior.OnClick", and "18].OnClick" becomes "CustomButtons.Items[2].OnClick". Paths
// without the prefix pass through unchanged.
void TIWZQJQCustomNavigator::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  std::string path = AEventPath;
  TIWZQJQNavButton* target = nullptr;
  if (std::string_view(path).substr(0, ListButtonPathPrefix.size()) == ListButtonPathPrefix) {
    std::string_view rest = std::string_view(path).substr(ListButtonPathPrefix.size());
    std::size_t close = rest.find(']');
    int index = -1;
    if (close != std::string_view::npos) {
      std::string_view digits = rest.substr(0, close);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // Only a whole non-negative number that fits names a button; anything
      // else goes on as it came and meets the dispatch's error road.
      if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || index < 0) index = -1;
    }
    if (index >= 0) {
      // The tail is copied into its own string because rest is a view into path, which is
      // overwritten just below.
      std::string tail(rest.substr(close + 1));
      if (index < ZQNavStandardButtonCount) {
        target = FButtons->GetButton(static_cast<TIWZQJQNavButtonType>(index));
        path = "Buttons." + target->PropName() + tail;
      } else {
        int custom = index - ZQNavStandardButtonCount;
        // A position beyond the custom list leaves target null. The path is still renamed and goes
        // on to the base class, without the visibility test.
        if (FCustomButtons && custom < FCustomButtons->GetCount()) target = FCustomButtons->GetItem(custom);
        path = "CustomButtons.Items[" + std::to_string(custom) + "]" + tail;
      }
    }
  }
  // A button the user cannot see or press runs nothing, like a hidden control.
  if (target && !(target->GetVisible() && target->GetEnabled())) {
    ZQCallComponentEvent(this, false, path, AParams, AIsAjax);
    return;
  }
  TIWZQJQCustomButtonSet::CallEvent(path, AParams, AIsAjax);
}

}  // namespace zq
