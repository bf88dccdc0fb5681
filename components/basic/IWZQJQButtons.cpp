/*
 * Renders a row of push, radio and check buttons as jQuery UI buttons under one buttonset widget
 * and keeps their server state in step with the browser. An item reaches its set through its list
 * and the set's options, and builds its element id from the set's HTML name and its own index;
 * markup, scripts and posted values rely on those same names. A full render writes the elements in
 * GetHtmlTag and the widget calls in WriteWidgetScript. A change made during a callback enters
 * WriteWidgetScript with a change list and is passed to the item it belongs to. Checked states
 * come back through SetValueByName. The set also receives the free notifications for the actions,
 * menus and images its buttons use.
 */
#include "components/basic/IWZQJQButtons.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include <string_view>

#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// Whether `AText` is a plain non-negative decimal number below 10^9.
bool ParseIndex(std::string_view AText, int& AIndex) {
  // Nine digits are the limit because 999999999 still fits an int, so the sum below can't
  // overflow. AIndex stays untouched when the text is refused.
  if (AText.empty() || AText.size() > 9) return false;
  int v = 0;
  for (char ch : AText) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  AIndex = v;
  return true;
}

/// The label as the widget gets it: it writes its label option as HTML.
std::string WidgetLabel(TIWZQJQListButton* AButton) {
  // With the text switched off and no label the result is "notext"; an empty label with the text
  // on stays empty. Anything else is escaped, so a "<" in a caption shows up as a character and
  // not as markup.
  const std::string label = AButton->GetLabel_();
  if (label.empty() && !AButton->GetText()) return "notext";
  return rtl::HTMLEscapeText(label);
}

}  // namespace

// ===========================================================================
// TIWZQJQListButtonIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQListButtonIcons, "IWZQJQButtons") {}
RTL_DEFINE_CLASS(TIWZQJQButtonIconsAcc, "IWZQJQButtons") {}

// The set's name serves here, not the button's, so the buttons of one set share it.
// GetPictureClass tells the buttons apart.
std::string TIWZQJQListButtonIcons::GetRefClass() {
  TIWZQJQListButton* b = ListButton();
  return b ? b->ButtonSet()->GetJQHTMLName() : std::string();
}

// The item id goes into the class name: in a set named BS the third button's class for "Primary"
// is "BS_2_PrimaryClass". Without a list button the inherited naming applies.
std::string TIWZQJQListButtonIcons::GetPictureClass(const std::string& AName) {
  TIWZQJQListButton* b = ListButton();
  return b ? b->HTMLID() + "_" + AName + "Class" : TIWZQJQButtonIcons::GetPictureClass(AName);
}

// OwnerOf may yield null here and the result is then null, whereas ButtonSet() throws for an item
// outside a list.
vcl::TCustomImageList* TIWZQJQListButtonIcons::GetImages() {
  TIWZQJQListButton* b = ListButton();
  auto* set = b ? b->OwnerOf<TIWZQJQCustomButtonSet>() : nullptr;
  return set ? set->GetImages() : nullptr;
}

void TIWZQJQListButtonIcons::DesignTimeRefresh() {
  TIWZQJQListButton* b = ListButton();
  if (auto* set = b ? b->OwnerOf<TIWZQJQCustomButtonSet>() : nullptr) set->DesignTimeRefresh();
}

// An empty script means the picture isn't one of these icons. The true result tells the list's
// loop that the picture was found and the search can stop.
bool TIWZQJQListButtonIcons::AjaxPictureChanged(rtl::TObject* Sender) {
  const std::string script = GetPictureChangedScript(Sender);
  if (script.empty()) return false;
  ListButton()->ButtonSet()->AddJavaScriptToAjaxResponse(script, false, true);
  return true;
}

// ===========================================================================
// TIWZQJQListButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQListButton, "IWZQJQButtons") {
  ZQ_OPTION_PUBLISH(c, ZQ_LIST_BUTTON);
  c.Prop("Action", &TIWZQJQListButton::GetAction, &TIWZQJQListButton::SetAction);
  c.Prop("ContextMenu", &TIWZQJQListButton::GetContextMenu, &TIWZQJQListButton::SetContextMenu);
}

TIWZQJQListButton::~TIWZQJQListButton() {
  // The pointer is emptied before the link is freed, so nothing that runs during Free finds a
  // half-destroyed link through it.
  if (TIWZQActionLink* l = FActionLink.release()) l->Free();
  // Dropping the menu takes this button's selector out of the menu's list. The selector needs the
  // item's id, and building that without a collection throws, which must not happen in a
  // destructor.
  if (FContextMenu && GetCollection()) SetContextMenu(nullptr);
}

void TIWZQJQListButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LIST_BUTTON);
}

// Throws for an item outside a TIWZQJQListButtons. HTMLID, GroupInputName and ContextMenuSelector
// inherit this precondition, as they go through ButtonSet().
TIWZQJQListButtons* TIWZQJQListButton::GetButtons() const {
  auto* list = dynamic_cast<TIWZQJQListButtons*>(GetCollection());
  if (!list) throw rtl::EInvalidCast("Invalid class typecast");
  return list;
}

TIWZQJQCustomButtonSet* TIWZQJQListButton::ButtonSet() const { return GetButtons()->ButtonSetOptions()->ButtonSet(); }

// The id follows the position: the third button of a set named BS is "BS_2" and gets another id
// when its index changes.
std::string TIWZQJQListButton::HTMLID() const { return ButtonSet()->GetJQHTMLName() + "_" + std::to_string(GetIndex()); }

// The "_G" keeps group names apart from item ids: group 2 of the set BS is "BS_G2", while its
// third button is "BS_2". Radio buttons with the same group index share this name.
std::string TIWZQJQListButton::GroupInputName() const {
  auto* self = const_cast<TIWZQJQListButton*>(this);
  return ButtonSet()->GetJQHTMLName() + "_G" + std::to_string(self->GetGroupIndex());
}

// SetContextMenu adds and removes exactly this text, and the show and hide calls name it too, so
// the form of the selector may change in this one place only.
std::string TIWZQJQListButton::ContextMenuSelector() const {
  return TZQScriptWriter("label[for=").Code(rtl::JSStringLiteral(HTMLID(), '\'')).Code("]").Take();
}

// Centres the caption vertically by giving the widget's text span the set's height as line height,
// 21px for a set 21 high, with no vertical padding. Radio and check buttons are addressed through
// their label, which is what the widget shows for them. The span is made by the widget, so this
// has to come after its creation and again after a label change.
void TIWZQJQListButton::WriteCaptionFix(TZQWidgetOps& AOps) const {
  auto* self = const_cast<TIWZQJQListButton*>(this);
  const std::string id = HTMLID();
  const std::string selector = self->GetButtonType() == jqbtButton ? "#" + id : "label[for=" + id + "]";
  const std::string box = TZQScriptWriter("{\"padding-top\":0,\"padding-bottom\":0,\"line-height\":")
                              .Str(std::to_string(ButtonSet()->GetHeight()) + "px")
                              .Code("}")
                              .Take();
  AOps.At(TZQPart::Select(selector).Find(".ui-button-text")).Method("css", {TZQValue::Code(box)});
}

// False means nothing was written: no label is stored and the text is on. With the text off, a
// missing label still goes out, as "notext".
bool TIWZQJQListButton::LabelValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* b = static_cast<TIWZQJQListButton*>(AOptions);
  if (!b->IsStringStored(lbLabel) && b->GetText()) return false;
  AJson->PutS("label", WidgetLabel(b));
  return true;
}

// Yields the script that records a button's new state before the developer's handler runs, so that
// the handler's callback can already send it. Push buttons have no state to record, and at design
// time there is no script.
std::string TIWZQJQListButton::ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* b = static_cast<TIWZQJQListButton*>(AOptions);
  if (b->IsDesigning()) return {};
  switch (b->GetButtonType()) {
    case jqbtRadio: {
      // The group's input carries the index of the chosen button (after a blank).
      const std::string group = b->GroupInputName();
      // For the third button of a set named BS, in group 1, the input named "BS_G1" is given the
      // value " 2".
      return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
        ops.StoreInput(TZQPart::Select("input[name=\"" + group + "\"]"), group,
                       TZQValue::Code(" " + std::to_string(b->GetIndex())));
      });
    }
    case jqbtCheckBox:
      // The browser marks a changed check box only after the click handler
      // ran: marked here, the handler's callback carries the new state.
      return TZQScriptWriter("AddChangedControl(").Str(b->HTMLID()).Code(");").Take();
    default:
      return {};
  }
}

// Unchecking touches this button alone, so a radio group may end up with none checked. An item
// without a collection has no neighbours to look up, and GetButtons would throw for it.
void TIWZQJQListButton::SetChecked(bool AValue) {
  SetBooleanValue(lbChecked, AValue);
  if (!AValue || GetButtonType() != jqbtRadio || !GetCollection()) return;
  // One radio button of a group is checked: the others of the group follow.
  TIWZQJQListButtons* list = GetButtons();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQListButton* b = list->GetItems(i);
    // Type and group must both match: a check box with the same group index keeps its state.
    if (b != this && b->GetButtonType() == jqbtRadio && b->GetGroupIndex() == GetGroupIndex())
      b->SetBooleanValue(lbChecked, false);
  }
}

// The change goes to the set and comes back: the set's WriteWidgetScript recognises this button as
// the setter's object and calls WriteSetters on it. That gives render and callback one common
// entry.
void TIWZQJQListButton::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* set = ButtonSet()) set->WriteWidgetScript(AScript, AMembers);
}

// Writes the browser's side of changed members as calls on a script variable "ui" that stands for
// the button's element. Members that need special handling come first, and the rest go out as
// options of the button widget.
void TIWZQJQListButton::WriteSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AChanged) {
  TZQJSonClassData* members = GetClassData();
  TIWZQJScript* script = AOps.Script();
  // Remembers where this button's lines begin, because it isn't known yet whether there will be
  // any.
  const int first = script->GetCount();
  // Asked before the list is worked through, since handled members can be taken out of it, as
  // lbChecked is below.
  const bool labelChanged = AChanged->GetItemByMember(members->GetMember(lbLabel)) != nullptr;
  const TZQPart ui = TZQPart::Expr("ui");
  // A button disabled while the pointer or the focus is on it would otherwise keep the look of
  // that state.
  if (AChanged->GetItemByMember(members->GetMember(lbDisabled))) {
    AOps.At(ui).RemoveClass("ui-state-focus");
    AOps.At(ui).RemoveClass("ui-state-hover");
  }
  // The checked state is a property of the input and not an option of the button widget. Removing
  // the member keeps ZQOptionSetters from writing it as one. The refresh makes the widgets show
  // the new property.
  if (AChanged->Remove(members->GetMember(lbChecked))) {
    AOps.At(ui).Method("prop", {TZQValue::Str("checked"), TZQValue::Bool(GetChecked())});
    AOps.At(TZQPart::Id(ButtonSet()->GetJQHTMLName())).Call("buttonset", "refresh");
  }
  ZQOptionSetters(AOps, ui, "button", this, AChanged);
  if (labelChanged) WriteCaptionFix(AOps);
  // The declaration is put in front of the lines that use "ui", and left out when nothing was
  // written.
  if (script->GetCount() > first)
    script->Insert(first, TZQScriptWriter("var ui=").Code(TZQPart::Id(HTMLID()).Code()).Code(";").Take());
}

vcl::TBasicAction* TIWZQJQListButton::GetAction() const { return FActionLink ? FActionLink->GetAction() : nullptr; }

// Binds the button to an action, or frees the link when given null. The first transfer runs at
// once. While the action is still loading it fills in just what the button has left at its
// defaults.
void TIWZQJQListButton::SetAction(vcl::TBasicAction* AValue) {
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQJQListButton::DoActionChange);
    // The set is told when the action is destroyed and passes this on to ActionDestroyed, which
    // clears the link.
    if (auto* set = OwnerOf<TIWZQJQCustomButtonSet>()) set->WatchComponent(AValue);
    ActionChange(AValue, AValue->IsLoading());
  } else if (TIWZQActionLink* l = FActionLink.release()) {
    l->Free();
  }
  Changed(false);
}

// A notice from an action that has since been replaced is ignored. A genuine one overwrites the
// button's values, as CheckDefaults is false.
void TIWZQJQListButton::DoActionChange(rtl::TObject* Sender) {
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

void TIWZQJQListButton::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

TIWZQPictureEx* TIWZQJQListButton::PrimaryPicture() { return GetIcons()->GetPrimaryPicture(); }

// Copies caption, enabled state, click and image from the action to the button. With CheckDefaults
// a value the button already has wins: a label "Save" stays although the action says "Store",
// while without it the label becomes "Store". Nothing is copied while the set is loading; Loaded
// makes up for that through UpdateActions.
void TIWZQJQListButton::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  auto* set = OwnerOf<TIWZQJQCustomButtonSet>();
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  if ((set && set->IsLoading()) || !action) return;
  if (!CheckDefaults || GetLabel_().empty()) SetLabel_(action->GetCaption());
  // Under CheckDefaults a button that is already disabled stays so, even if the action is enabled.
  if (!CheckDefaults || !GetDisabled()) SetDisabled(!action->GetEnabled());
  TakeActionClick(action, CheckDefaults);
  const bool hasPicture = HasIcons() && GetIcons()->HasPrimaryPicture();
  // The picture is free for the action's image when it exists but has neither a URL nor content of
  // its own.
  const bool pictureFree = hasPicture && PrimaryPicture()->GetUrl().empty() && PrimaryPicture()->GetEmpty();
  // The image list belongs to the whole set, so setting it here also reaches the pictures of the
  // other buttons. Under CheckDefaults a list the set already has is kept.
  if (set && (!CheckDefaults || (!set->GetImages() && pictureFree)))
    set->SetImages(action->GetActionList() ? action->GetActionList()->GetImages() : nullptr);
  // A negative index counts as not set. Under CheckDefaults an index of 3 therefore stays, whereas
  // -1 is replaced by the action's.
  if (!CheckDefaults || (pictureFree && PrimaryPicture()->GetImageIndex() < 0))
    PrimaryPicture()->SetImageIndex(action->GetImageIndex());
}

// The answer -1 stands for no primary picture; asking doesn't create one.
int TIWZQJQListButton::GetControlImageIndex() {
  if (!HasIcons() || !GetIcons()->HasPrimaryPicture()) return -1;
  return PrimaryPicture()->GetImageIndex();
}

// Without a primary picture the value is dropped, so an index alone doesn't give a button an icon.
void TIWZQJQListButton::SetControlImageIndex(int AValue) {
  if (AValue == GetControlImageIndex() || !HasIcons() || !GetIcons()->HasPrimaryPicture()) return;
  PrimaryPicture()->SetImageIndex(AValue);
}

// The selector is built first: if the item is in no list this throws before either menu has been
// altered. Then the old menu gives up the selector and the new one takes it.
void TIWZQJQListButton::SetContextMenu(TIWZQJQCustomContextMenu* AValue) {
  if (AValue == FContextMenu) return;
  const std::string selector = ContextMenuSelector();
  if (FContextMenu) FContextMenu->GetJQContextMenuOptions()->GetSelectorStringList()->Remove(selector);
  FContextMenu = AValue;
  if (FContextMenu) {
    FContextMenu->GetJQContextMenuOptions()->GetSelectorStringList()->AddSelector(selector);
    // The set's notification leads to ContextMenuDestroyed, so the plain pointer held here doesn't
    // outlive the menu.
    if (auto* set = OwnerOf<TIWZQJQCustomButtonSet>()) set->WatchComponent(FContextMenu);
  }
}

void TIWZQJQListButton::ShowContextMenuOnCenter(int AdjustLeft, int AdjustTop) {
  if (FContextMenu) FContextMenu->ShowContextMenuOnCenter(ContextMenuSelector(), AdjustLeft, AdjustTop);
}

void TIWZQJQListButton::ShowContextMenu(int X, int Y) {
  if (FContextMenu) FContextMenu->ShowContextMenu(ContextMenuSelector(), X, Y);
}

void TIWZQJQListButton::HideContextMenu() {
  if (FContextMenu) FContextMenu->HideContextMenu(ContextMenuSelector());
}

// ===========================================================================
// TIWZQJQListButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQListButtons, "IWZQJQButtons") {}

TIWZQJQListButtons::TIWZQJQListButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQListButton::StaticClass()) {}

TIWZQJQButtonSetOptions* TIWZQJQListButtons::ButtonSetOptions() const {
  auto* o = dynamic_cast<TIWZQJQButtonSetOptions*>(GetOwner());
  if (!o) throw rtl::EInvalidCast("Invalid class typecast");
  return o;
}

// Several buttons may share one action, so the loop goes on after a match.
void TIWZQJQListButtons::ActionDestroyed(rtl::TComponent* AAction) {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->GetAction() && b->GetAction() == AAction) b->SetAction(nullptr);
}

// Just clears the pointer. SetContextMenu(nullptr) would reach into the options of a menu that is
// being destroyed.
void TIWZQJQListButtons::ContextMenuDestroyed(rtl::TComponent* AMenu) {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->FContextMenu && b->FContextMenu == AMenu) b->FContextMenu = nullptr;
}

void TIWZQJQListButtons::RenderButtonClasses(bool AInTag, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext) {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->HasIcons())
      b->GetIcons()->AddClasses(AInTag, b->GetText(), AContainer, AContext);
}

// Touches existing primary pictures and creates none, so buttons without icons stay without them.
void TIWZQJQListButtons::SetImages(vcl::TCustomImageList* AImages) {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->HasIcons() && b->GetIcons()->HasPrimaryPicture())
      b->GetIcons()->GetPrimaryPicture()->SetImages(AImages);
}

// Passes CheckDefaults as true, so values loaded with the button take precedence over those of its
// action.
void TIWZQJQListButtons::UpdateActions() {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->GetAction()) b->ActionChange(b->GetAction(), true);
}

bool TIWZQJQListButtons::AjaxPictureChanged(rtl::TObject* Sender) {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQListButton* b = GetItems(i); b->HasIcons() && b->GetIcons()->AjaxPictureChanged(Sender)) return true;
  return false;
}

// ===========================================================================
// TIWZQJQButtonSetOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonSetOptions, "IWZQJQButtons") { ZQ_OPTION_PUBLISH(c, ZQ_BUTTON_SET_OPTIONS); }

void TIWZQJQButtonSetOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BUTTON_SET_OPTIONS);
}

TIWZQJQCustomButtonSet* TIWZQJQButtonSetOptions::ButtonSet() const {
  return RequireOwner<TIWZQJQCustomButtonSet>();
}

// ===========================================================================
// TIWZQJQCustomButtonSet
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomButtonSet, "IWZQJQButtons") {}

RTL_DEFINE_CLASS(TIWZQJQButtonSet, "IWZQJQButtons") {
  c.Prop("Images", &TIWZQJQButtonSet::GetImages, &TIWZQJQButtonSet::SetImages);
  c.Prop("JQButtonSetOptions", &TIWZQJQButtonSet::GetJQButtonSetOptions, &TIWZQJQButtonSet::SetJQButtonSetOptions)
      .Stored(&TIWZQJQButtonSet::HasJQButtonSetOptions);
  // Has to agree with SetLoadHidden(true) in the constructor: a value equal to the declared
  // default is not stored, and loading then relies on what the constructor set.
  c.Redeclare("LoadHidden").Default(true);
}

TIWZQJQCustomButtonSet::TIWZQJQCustomButtonSet(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 75, 21);
  SetClip(false);
  SetLoadHidden(true);
}

// Takes the set off the image list's notifications, so the list doesn't call a set that is gone.
TIWZQJQCustomButtonSet::~TIWZQJQCustomButtonSet() { SetImages(nullptr); }

// Looks without creating: null means that the options or the button list don't exist yet, which
// the callers treat as an empty set.
TIWZQJQListButtons* TIWZQJQCustomButtonSet::ButtonsIfAny() {
  TIWZQJQButtonSetOptions* o = FJQButtonSetOptions.Peek();
  return o && o->HasButtons() ? o->GetButtons() : nullptr;
}

// The old list is let go before the new one is watched, and the buttons' pictures follow. A set
// being destroyed is not redrawn.
void TIWZQJQCustomButtonSet::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = AValue;
  if (FImages) FImages->FreeNotification(this);
  if (TIWZQJQListButtons* list = ButtonsIfAny()) list->SetImages(FImages);
  if (!IsDestroying()) Invalidate();
}

// A component may still report its end after a button has let go of it; the comparisons in
// ActionDestroyed and ContextMenuDestroyed then match nothing.
void TIWZQJQCustomButtonSet::WatchComponent(rtl::TComponent* AComponent) {
  if (AComponent) AComponent->FreeNotification(this);
}

// Names the inputs whose values SetValueByName understands; they must equal the name attributes
// written by GetHtmlTag. Two radio buttons of group 1 followed by a check box in a set named BS
// give "BS_G1" and "BS_2".
void TIWZQJQCustomButtonSet::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  TIWZQJQListButtons* list = ButtonsIfAny();
  for (int i = 0; list && i < list->GetCount(); ++i) {
    TIWZQJQListButton* b = list->GetItems(i);
    if (b->GetButtonType() == jqbtRadio) {
      // The radio buttons of a group share one name, which is listed once.
      if (AList->IndexOf(b->GroupInputName()) < 0) AList->Add(b->GroupInputName());
    } else if (b->GetButtonType() == jqbtCheckBox) {
      AList->Add(b->HTMLID());
    }
  }
}

// Takes over a posted state. A number is the index of the chosen radio button: "BS_G1" with "2"
// checks the third button. The words "on" and "off" belong to a check box named by its id. Other
// values leave the buttons as they are.
void TIWZQJQCustomButtonSet::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  TIWZQJQListButtons* list = ButtonsIfAny();
  if (!list) return;
  // The browser shows the posted state already: nothing goes back.
  ApplyPostedValue([&] {
    int index = -1;
    // The bound is needed because the number comes from the request: an index past the end of the
    // list is passed over.
    if (ParseIndex(AValue, index) && index < list->GetCount()) {
      // A group's input: the radio button of that group it names.
      TIWZQJQListButton* b = list->GetItems(index);
      // The index alone isn't enough: the button must be a radio button of the very group that was
      // posted.
      if (b->GetButtonType() == jqbtRadio && rtl::SameText(AName, b->GroupInputName())) {
        // SetChecked also unchecks the rest of the group, for which no values of their own arrive.
        b->SetChecked(true);
        return;
      }
    }
    const bool on = AValue == "on";
    if (!on && AValue != "off") return;
    for (int i = 0; i < list->GetCount(); ++i) {
      TIWZQJQListButton* b = list->GetItems(i);
      if (b->GetButtonType() == jqbtCheckBox && rtl::SameText(AName, b->HTMLID())) {
        b->SetChecked(on);
        return;
      }
    }
  });
}

// Builds the bare elements that WriteWidgetScript later turns into widgets; a set without buttons
// yields no tag. Buttons take the height of the set, less two pixels at design time, so 21 becomes
// 19 there.
iw::TIWHTMLTagPtr TIWZQJQCustomButtonSet::GetHtmlTag(iw::TIWCompContext& AContext) {
  TIWZQJQListButtons* list = ButtonsIfAny();
  if (!list || list->GetCount() == 0) return nullptr;
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  list->RenderButtonClasses(IsDesigning(), result.get(), AContext);
  // The buttons sit in the page's submit form: no form of their own.
  const std::string height = "height: " + std::to_string(GetHeight() - (IsDesigning() ? 2 : 0)) + "px;";
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQListButton* b = list->GetItems(i);
    // A hidden button still counts in the index, so the ids of those behind it don't shift.
    // WriteWidgetScript does not skip it, but jQuery calls that match no element do nothing.
    if (!b->GetVisible()) continue;
    std::string size;
    // Zero means not set and is left out, so a button without a width keeps its natural one. Left
    // 10, width 80 in pixels and height 21 give "left: 10px;width: 80px;height: 21px;".
    if (b->GetLeft() != 0) size += "left: " + std::to_string(b->GetLeft()) + "px;";
    if (b->GetTop() != 0) size += "top: " + std::to_string(b->GetTop()) + "px;";
    if (b->GetWidth() != 0)
      size += "width: " + std::to_string(b->GetWidth()) + (b->GetWidthUnit() == jqcssPercentage ? "%" : "px") + ";";
    size += height;
    const std::string id = b->HTMLID();
    const std::string hint = b->GetHint();
    iw::TIWHTMLTag* el;
    if (b->GetButtonType() == jqbtButton) {
      el = result->AddTag("button");
      // Without this type a button element inside a form would submit the form when clicked.
      el->AddStringParam("type", "button");
      el->AddStringParam("id", id);
      if (!hint.empty()) el->AddStringParam("title", hint);
    } else {
      // A radio or check button is an input plus a label tied to it by "for". The widget shows the
      // label as the button, so hint, size and class go there.
      iw::TIWHTMLTag* input = result->AddTag("input");
      const bool radio = b->GetButtonType() == jqbtRadio;
      input->AddStringParam("type", radio ? "radio" : "checkBox");
      input->AddStringParam("id", id);
      // The shared group name makes the browser keep a single radio button of the group checked. A
      // check box posts under its own id.
      input->AddStringParam("name", radio ? b->GroupInputName() : id);
      if (b->GetChecked()) input->AddStringParam("checked", "checked");
      el = result->AddTag("label");
      if (!hint.empty()) el->AddStringParam("title", hint);
      el->AddStringParam("for", id);
    }
    el->AddStringParam("style", size);
    // A label has its caption in the markup, while a push button gets its caption from the
    // widget's label option.
    if (b->GetButtonType() != jqbtButton) {
      el->AddStringParam("class", "box-size-fix");
      el->AddText(b->GetLabel_());
    }
    RenderStyleToTag(el);
  }
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomButtonSet::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag) tag->AddStringParam("style", "padding:0;margin:0;");
  return tag;
}

// Serves two cases. With a change list it writes the setters of the one object that changed, a
// button or the set's options. Without one it writes the full start-up script: the button widgets
// first, then the buttonset around them.
void TIWZQJQCustomButtonSet::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // A change list without a setter gives null here; the cast below then fails and the set's
    // options are used.
    TIWZQJSon* changed = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
    if (auto* b = dynamic_cast<TIWZQJQListButton*>(changed)) b->WriteSetters(ops, AChanged);
    else if (TIWZQJQButtonSetOptions* o = FJQButtonSetOptions.Peek())
      ops.Options(TZQPart::Id(GetJQHTMLName()), o->GetWidgetName(), o, AChanged);
    return;
  }
  TIWZQJQListButtons* list = ButtonsIfAny();
  if (!list || list->GetCount() == 0) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQListButton* b = list->GetItems(i);
    const TZQPart el = TZQPart::Id(b->HTMLID());
    {
      auto create = ops.At(el);
      create.Create("button", b);
      // Null means there is no click script, and then nothing is bound.
      if (ISuperObject click = b->GetOnClick()->GetJSon())
        create.Method("click", {TZQValue::Code(click->AsJSon(false, false, false))});
    }
    // The widget titles a bare button "notext".
    if (!b->GetText() && b->GetLabel_().empty() && b->GetHint().empty())
      ops.At(el).Method("removeAttr", {TZQValue::Str("title")});
    // Comes after the create call, since the text span it styles doesn't exist before that.
    b->WriteCaptionFix(ops);
  }
  // Has to come last: a buttonset turns elements that aren't buttons yet into buttons with default
  // options, which would bypass the options given above.
  ops.At(TZQPart::Id(GetJQHTMLName())).Method("buttonset");
}

std::string TIWZQJQCustomButtonSet::GetDocumentationLink() { return "http://api.jqueryui.com/button/"; }

void TIWZQJQCustomButtonSet::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  if (TIWZQJQListButtons* list = ButtonsIfAny()) list->AjaxPictureChanged(Sender);
}

// Undoes the start-up script: the base's part, then the buttons, then the buttonset. The ids are
// built anew from the current indexes.
std::string TIWZQJQCustomButtonSet::GetPluginDestroyJs() {
  std::string s = TIWZQJQContainer::GetPluginDestroyJs();
  TIWZQJQListButtons* list = ButtonsIfAny();
  for (int i = 0; list && i < list->GetCount(); ++i)
    s += ZQJQWidgetCall(TZQPart::Id(list->GetItems(i)->HTMLID()).Code(), "button", "destroy") + ";";
  return s + ZQJQWidgetCall(GetIDJQuery(), "buttonset", "destroy") + ";";
}

// The base call comes first because it ends the loading state; ActionChange returns without effect
// while the set is loading.
void TIWZQJQCustomButtonSet::Loaded() {
  TIWZQJQContainer::Loaded();
  if (TIWZQJQListButtons* list = ButtonsIfAny()) list->UpdateActions();
}

// Drops references to a component that is going away. The same component is offered to the image
// list, the actions and the menus, and each of them compares before clearing anything.
void TIWZQJQCustomButtonSet::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  if (AComponent == FImages) SetImages(nullptr);
  TIWZQJQListButtons* list = ButtonsIfAny();
  if (!list) return;
  list->ActionDestroyed(AComponent);
  list->ContextMenuDestroyed(AComponent);
}

}  // namespace zq
