/*
 * Renders a server-side dialog container as a jQuery UI dialog and keeps the two in step. A full
 * render writes the element, the widget's creation with its options, and the buttons' init
 * scripts. Later changes arrive as changed members or as marks in FChanges, and WriteWidgetScript
 * turns both into script. The other way, event snippets fill the _VISIBLE, _POS and _SIZE inputs,
 * which SetValueByName reads back. Options, buttons and title icon look up the dialog through
 * their owner, and the dialog passes a button's or the icon's changes back to it for writing.
 */
#include "components/containers/IWZQJQDialog.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The hidden input `AName`.
TZQPart HiddenInput(const std::string& AName) {
  return TZQPart::Select("input[name=" + rtl::JSStringLiteral(AName, '\'') + "]");
}

/// The dialog's box: `AElement`.closest(".ui-dialog").
TZQPart Box(const std::string& AElement) { return TZQPart::Expr(AElement).Closest(".ui-dialog"); }

/// Shows or hides the close icon of the box of `AElement`.
void CloseIconOp(TZQWidgetOps& AOps, const std::string& AElement, bool AShow) {
  // The close icon sits in the title bar, which is a sibling of the dialog's element and not
  // inside it, so the search has to start from the enclosing box.
  AOps.At(Box(AElement)).Method("find", {TZQValue::Str(".ui-dialog-titlebar-close")}).Method(AShow ? "show" : "hide");
}

}  // namespace

// ===========================================================================
// TIWZQJQDialogIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogIcons, "IWZQJQDialog") {}

// Reuses the button's element id, which ends in its index, so the buttons of one dialog get
// different classes. Empty when no button owns the icons.
std::string TIWZQJQDialogIcons::GetRefClass() {
  TIWZQJQCustomDialogButton* b = GetButton();
  return b ? b->GetHTMLID() : std::string();
}

// Asks the dialog on each call and keeps no pointer, so a changed or removed image list is seen at
// once. Null outside a dialog.
vcl::TCustomImageList* TIWZQJQDialogIcons::GetImages() {
  auto* dlg = OwnerOf<TIWZQJQCustomDialog>();
  return dlg ? dlg->GetImages() : nullptr;
}

// The script decides the result: an empty one means the picture has nothing to do here, and the
// button list goes on to ask the next button. The answer is true even when there is no container
// to take the script.
bool TIWZQJQDialogIcons::AjaxPictureChanged(rtl::TObject* APicture) {
  const std::string script = GetPictureChangedScript(APicture);
  if (script.empty()) return false;
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToAjaxResponse(script, false, true);
  return true;
}

// ===========================================================================
// TIWZQJQCustomDialogButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogButton, "IWZQJQDialog") {
  using T = TIWZQJQCustomDialogButton;
  ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_BUTTON);
  // Focused is a view of the list's FocusIndex and holds no value of its own, so it is not stored;
  // the index is what the form file keeps.
  c.Prop("Focused", [](T* b) { return b->GetFocused(); }, [](T* b, bool v) { b->SetFocused(v); })
      .Stored(false)
      .Attribute(zqpaServerOnly);
  c.Prop("Action", &T::GetAction, &T::SetAction).Attribute(zqpaServerOnly);
  c.Prop("Tag", &T::GetTag, &T::SetTag).Default(0);
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Stored(&T::HasStyle).Attribute(zqpaServerOnly);
}

TIWZQJQCustomDialogButton::~TIWZQJQCustomDialogButton() {
  // The link is ended with Free, so it has to be released first, or the smart pointer would delete
  // it a second time.
  if (TIWZQActionLink* l = FActionLink.release()) l->Free();
}

void TIWZQJQCustomDialogButton::BeforeDestruction() {
  // A button freed while its dialog lives (the list cleared in a callback)
  // takes its queued setter with it: the answer must not reach it later.
  // (Still in its list here: the list lets it go next.)
  TIWZQJQCustomDialog* dlg = OwnerDialog();
  // Both queues are searched because a setter may wait in the ajax answer or in the submit answer.
  // When the dialog itself is being destroyed the step is skipped.
  if (dlg && !dlg->IsDestroying())
    for (IIWZQDispatchList* queue :
         {dlg->GetAjaxResponseScriptListIntf(false), dlg->GetSubmitResponseScriptListIntf(false)})
      if (auto* list = dynamic_cast<TIWZQResponseList*>(queue))
        if (TIWZQResponseSetter* setter = list->GetItemByJSonObj(this)) setter->Free();
  TIWZQJSon::BeforeDestruction();
}

void TIWZQJQCustomDialogButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_BUTTON);
}

// Returns the collection that holds the button, not the dialog; OwnerDialog gives the dialog. Null
// when the button is in no such list.
TIWZQJQDialogButtons* TIWZQJQCustomDialogButton::GetDialog() const {
  return dynamic_cast<TIWZQJQDialogButtons*>(GetCollection());
}

TIWZQJQCustomDialog* TIWZQJQCustomDialogButton::OwnerDialog() const { return OwnerOf<TIWZQJQCustomDialog>(); }

IIWZQJSContainer* TIWZQJQCustomDialogButton::Container() { return GetZQJSContainer(); }

// Container name, underscore, index: with the name DLG1 the third button is DLG1_2. The id moves
// when a button before it is added or removed, so it is worked out at each use and must not be
// kept. Without a container only _2 remains.
std::string TIWZQJQCustomDialogButton::GetHTMLID() {
  IIWZQJSContainer* c = Container();
  return (c ? c->GetJQHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

bool TIWZQJQCustomDialogButton::GetFocused() {
  TIWZQJQDialogButtons* list = GetDialog();
  return list && list->GetFocusIndex() == GetIndex();
}

void TIWZQJQCustomDialogButton::SetFocused(bool AValue) {
  TIWZQJQDialogButtons* list = GetDialog();
  // Setting false on a button without the focus equals its present value and ends here, so it
  // cannot clear the index of the button that does have it.
  if (!list || AValue == GetFocused()) return;
  // Button focus and active control exclude each other. SetActiveControl touches the focus index
  // only for a control that is not null, so clearing it below does not undo this line.
  list->SetFocusIndex(AValue ? GetIndex() : -1);
  // A focused button wins over the dialog's active control.
  if (AValue)
    if (TIWZQJQCustomDialog* dlg = OwnerDialog(); dlg && dlg->GetActiveControl()) dlg->SetActiveControl(nullptr);
}

// Made on first use. Code that only wants to know whether there is a style tests FStyle, as
// GetInitScript does, and so creates none.
TIWZQStyle* TIWZQJQCustomDialogButton::GetStyle() {
  if (!FStyle) FStyle = std::make_unique<TIWZQStyle>();
  return FStyle.get();
}

void TIWZQJQCustomDialogButton::SetStyle(TIWZQStyle* AValue) { GetStyle()->Assign(AValue); }

void TIWZQJQCustomDialogButton::SetDisabled(bool AValue) {
  SetBooleanValue(dbDisabled, AValue);
  // A value set while GetInitJSon runs is only stored: no extra call is queued beside the init
  // object being built.
  if (FWriting == TWriting::Init) return;
  IIWZQJSContainer* c = Container();
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  // A small object with this one option goes to the button widget, for example disabled set to
  // true, so the button's other options are not sent again.
  ISuperObject state(new TSuperObject(stObject));
  state->PutB("disabled", AValue);
  c->AddJavaScriptToAjaxResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetHTMLID())).Method("button", {TZQValue::Json(state)});
  }), false, true);
}

// Visibility goes out as css on the element, not as a widget option: inline-block shows the
// button, none hides it. GetInitScript writes the matching display:none for a button that is
// hidden at render.
void TIWZQJQCustomDialogButton::SetVisible(bool AValue) {
  SetBooleanValue(dbVisible, AValue);
  IIWZQJSContainer* c = Container();
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  c->AddJavaScriptToAjaxResponse(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetHTMLID())).Css("display", TZQValue::Str(AValue ? "inline-block" : "none"));
  }), false, true);
}

// A value hook returns true when it has dealt with the value itself, so true with nothing written
// leaves the option out. Here that keeps it out of the dialog's literal, while the init object and
// the setters get it in the ordinary way.
bool TIWZQJQCustomDialogButton::WidgetValue(TIWZQJSon* AButton, const ISuperObject&) {
  // The widget's own options go to the button widget (the init object).
  return static_cast<TIWZQJQCustomDialogButton*>(AButton)->FWriting == TWriting::Literal;
}

// The counterpart of WidgetValue: what belongs in the dialog's literal is held back from the
// button's init object, so the same option does not go out in both.
bool TIWZQJQCustomDialogButton::LiteralValue(TIWZQJSon* AButton, const ISuperObject&) {
  return static_cast<TIWZQJQCustomDialogButton*>(AButton)->FWriting == TWriting::Init;
}

// Just the hidden caption needs a word, text set to false in the init object; otherwise the member
// is left out and the widget's own default shows the caption. The hook returns true in each mode,
// so the ordinary writing does not add the option.
bool TIWZQJQCustomDialogButton::ShowTextValue(TIWZQJSon* AButton, const ISuperObject& AJson) {
  auto* b = static_cast<TIWZQJQCustomDialogButton*>(AButton);
  if (b->FWriting == TWriting::Init && !b->GetShowText() && AJson) AJson->PutB("text", false);
  return true;
}

// The caption takes a different road in each mode: an ordinary value in the dialog's literal, left
// out of the init object, and sent as the widget's label when it changes later.
bool TIWZQJQCustomDialogButton::TextValue(TIWZQJSon* AButton, const ISuperObject& AJson) {
  auto* b = static_cast<TIWZQJQCustomDialogButton*>(AButton);
  switch (b->FWriting) {
    case TWriting::Literal: return false;
    case TWriting::Init: return true;
    case TWriting::Setter:
      // The widget's "text" option says whether the caption shows; a new
      // caption is its label (unless the button has a label of its own).
      if (b->GetLabel_().empty() && AJson) AJson->PutS("label", b->GetText());
      return true;
  }
  return false;
}

ISuperObject TIWZQJQCustomDialogButton::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                  bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // Every entry of the dialog's literal carries its id: a button whose
  // values all go to its widget (a label only) still gets its element, and
  // the ids of the buttons after it stay in step with their places.
  if (FWriting == TWriting::Literal && !AMembers && !AOnlyCount) {
    // Requests for chosen members or for a mere count do not get here, so the id is not mixed into
    // a change set.
    if (!json) json = ISuperObject(new TSuperObject(stObject));
    json->PutS("id", GetHTMLID());
  }
  return json;
}

// Switches the value hooks to Init for a single GetJSon call. The guard returns to Literal however
// the method is left, an exception included; it does not restore an earlier mode, so the call must
// not be nested in a setter run. Null means that there is nothing to tell the widget.
ISuperObject TIWZQJQCustomDialogButton::GetInitJSon() {
  FWriting = TWriting::Init;
  struct TRestore {
    TWriting& W;
    ~TRestore() { W = TWriting::Literal; }
  } restore{FWriting};
  ISuperObject json = GetJSon();
  // The tag is no option of the button widget. It goes before the test for emptiness, so a button
  // with nothing but a tag yields null and gets no needless init call.
  if (json) json->Delete("tag");
  if (json && SOIsEmptyObject(json)) json = {};
  return json;
}

std::string TIWZQJQCustomDialogButton::GetInitScript() {
  ISuperObject init = GetInitJSon();
  // The style is put together in a copy. Writing display:none into FStyle itself would keep the
  // button hidden in later renders, after SetVisible(true).
  TIWZQStyle style;
  if (FStyle) style.Assign(FStyle.get());
  if (!GetVisible()) style.SetIWStyle("display:none");
  const std::string css = style.GetCount() > 0 ? style.GetJSonStyle() : std::string();
  // A hidden button gets its style even without widget options: the
  // widget's own button would show again after a full render otherwise.
  if (!init && css.empty()) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    auto line = ops.At(TZQPart::Id(GetHTMLID()));
    if (init) line.Method("button", {TZQValue::Json(init)});
    if (!css.empty()) line.Method("css", {TZQValue::Code(css)});
  });
}

// Hands the changes to the owning dialog. Its WriteWidgetScript recognises the button as the
// sender and calls WriteSetters, so the script of a dialog is written in one place.
void TIWZQJQCustomDialogButton::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomDialog>(this, AMembers, AScript);
}

// Setter mode makes TextValue send a changed caption as the widget's label. As in GetInitJSon, the
// guard returns to Literal on the way out, which the next full render relies on.
void TIWZQJQCustomDialogButton::WriteSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AMembers) {
  FWriting = TWriting::Setter;
  struct TRestore {
    TWriting& W;
    ~TRestore() { W = TWriting::Literal; }
  } restore{FWriting};
  AOps.Options(TZQPart::Id(GetHTMLID()), "button", this, AMembers);
}

void TIWZQJQCustomDialogButton::RenderButtonClass(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  if (HasIcons()) GetIcons()->AddClasses(ADesign, GetShowText(), ATag, AContext);
}

void TIWZQJQCustomDialogButton::SetImages(vcl::TCustomImageList* AImages) {
  if (HasIcons() && GetIcons()->HasPrimaryPicture()) GetIcons()->GetPrimaryPicture()->SetImages(AImages);
}

bool TIWZQJQCustomDialogButton::AjaxPictureChanged(rtl::TObject* APicture) {
  return HasIcons() && GetIcons()->AjaxPictureChanged(APicture);
}

vcl::TBasicAction* TIWZQJQCustomDialogButton::GetAction() const {
  return FActionLink ? FActionLink->GetAction() : nullptr;
}

void TIWZQJQCustomDialogButton::SetAction(vcl::TBasicAction* AValue) {
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQJQCustomDialogButton::DoActionChange);
    // A button is a collection item and receives no free notifications itself. The dialog asks for
    // them instead and passes a removal on through ActionDestroyed.
    if (TIWZQJQCustomDialog* dlg = OwnerDialog()) AValue->FreeNotification(dlg);
    // While the action is still loading, CheckDefaults is true and values already set on the
    // button win; afterwards the action's values replace them.
    ActionChange(AValue, AValue->IsLoading());
  } else if (TIWZQActionLink* l = FActionLink.release()) {
    l->Free();
  }
  Changed(false);
}

// A notice from an action that the button no longer uses is ignored. An accepted one copies the
// action in full, over the button's own values.
void TIWZQJQCustomDialogButton::DoActionChange(rtl::TObject* Sender) {
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

void TIWZQJQCustomDialogButton::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// The list calls this for each of its buttons, so a component that is not this button's action
// must change nothing.
void TIWZQJQCustomDialogButton::ActionDestroyed(rtl::TComponent* AComponent) {
  if (AComponent && AComponent == GetAction()) SetAction(nullptr);
}

// An action that is no TCustomAction has no image index to offer and reads as -1, the same as no
// action at all.
int TIWZQJQCustomDialogButton::GetActionImageIndex() {
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  return action ? action->GetImageIndex() : -1;
}

vcl::TCustomImageList* TIWZQJQCustomDialogButton::GetActionImageList() {
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  return action && action->GetActionList() ? action->GetActionList()->GetImages() : nullptr;
}

// Copies the action's caption, state, click and image to the button. With CheckDefaults false the
// action's values win. With true they fill in only what still has its default: an empty text, an
// enabled and visible button, an unset picture. So for an action captioned Save, a button with the
// text OK keeps it under CheckDefaults and becomes Save without it.
void TIWZQJQCustomDialogButton::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  IIWZQJSContainer* c = Container();
  // During loading the button's own values may not have been read yet, so nothing is copied. The
  // dialog's Loaded makes up for it through UpdateActions.
  if ((c && c->GetIsLoading()) || !action) return;
  if (!CheckDefaults || GetText().empty()) SetText(action->GetCaption());
  if (!CheckDefaults || !GetDisabled()) SetDisabled(!action->GetEnabled());
  if (!CheckDefaults || GetVisible()) SetVisible(action->GetVisible());
  TakeActionClick(action, CheckDefaults);
  TIWZQJQCustomDialog* dlg = OwnerDialog();
  // True when a primary picture object exists and has neither an address nor an image. The tests
  // run in this order because each needs the one before it. A button without icons answers false,
  // so under CheckDefaults its images are left alone.
  auto pictureFree = [this] {
    if (!HasIcons() || !GetIcons()->HasPrimaryPicture()) return false;
    TIWZQPictureEx* p = GetIcons()->GetPrimaryPicture();
    return p->GetUrl().empty() && p->GetEmpty();
  };
  vcl::TCustomImageList* images = action->GetActionList() ? action->GetActionList()->GetImages() : nullptr;
  if (!CheckDefaults) {
    // The image list belongs to the dialog and its buttons share it, so an action taken over in
    // full changes the images of the other buttons too. An action without a list clears it.
    if (dlg) dlg->SetImages(images);
  } else if (dlg && !dlg->GetImages() && pictureFree()) {
    dlg->SetImages(images);
  }
  // The index follows the list because it counts within that list. Under CheckDefaults an index
  // below 0 means none was chosen, and just then the action's index goes in: -1 becomes 4 for an
  // action with image 4, but 2 stays 2.
  if (!CheckDefaults)
    GetIcons()->GetPrimaryPicture()->SetImageIndex(action->GetImageIndex());
  else if (pictureFree() && GetIcons()->GetPrimaryPicture()->GetImageIndex() < 0)
    GetIcons()->GetPrimaryPicture()->SetImageIndex(action->GetImageIndex());
}

// The result -1 covers both a missing picture and a picture without an index.
int TIWZQJQCustomDialogButton::GetControlImageIndex() {
  if (!HasIcons() || !GetIcons()->HasPrimaryPicture()) return -1;
  return GetIcons()->GetPrimaryPicture()->GetImageIndex();
}

// Changes an existing picture and makes none. An unchanged index ends here, so it causes no new
// picture script.
void TIWZQJQCustomDialogButton::SetControlImageIndex(int AValue) {
  if (!HasIcons() || !GetIcons()->HasPrimaryPicture() || AValue == GetControlImageIndex()) return;
  GetIcons()->GetPrimaryPicture()->SetImageIndex(AValue);
}

// ===========================================================================
// TIWZQJQDialogButtons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogButtons, "IWZQJQDialog") {
  using T = TIWZQJQDialogButtons;
  c.Prop("FocusIndex", &T::GetFocusIndex, &T::SetFocusIndex).Default(-1);
}

TIWZQJQDialogButtons::TIWZQJQDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQCustomDialogButton::StaticClass()) {}

TIWZQJQDialogOptions* TIWZQJQDialogButtons::GetDialogOptions() const {
  return dynamic_cast<TIWZQJQDialogOptions*>(GetOwner());
}

// Keeps the index within the list and lets the browser follow. The mark set for a dialog holds no
// index; jsFocus reads the one that is valid when the answer is written.
void TIWZQJQDialogButtons::SetFocusIndex(int AValue) {
  IIWZQJSContainer* c = GetZQJSContainer();
  if (c && c->GetIsLoading()) {
    // While loading, the buttons may not have been read yet. A check against the count would throw
    // away a good index.
    FFocusIndex = AValue;
    return;
  }
  // An index outside the list means no focus: with three buttons, 2 stays, while 3 and -5 both
  // become -1.
  FFocusIndex = AValue < 0 || AValue >= GetCount() ? -1 : AValue;
  if (!c || !c->GetGenerateAjaxResponse(nullptr)) return;
  // Another owner (a download's dialog, which the plugin opens while a file
  // is prepared) takes the index with the dialog it opens next.
  if (auto* dlg = dynamic_cast<TIWZQJQCustomDialog*>(c)) dlg->ChangeInBrowser(TIWZQJQCustomDialog::bcFocus);
}

// Falls back to the element of AOwner when no button is chosen. The upper bound is tested again
// because an index stored during loading has not been compared with the count yet.
std::string TIWZQJQDialogButtons::jsFocus(const TZQPart& AOwner) {
  const TZQPart target =
      FFocusIndex < 0 || FFocusIndex >= GetCount() ? AOwner : TZQPart::Id(GetItems(FFocusIndex)->GetHTMLID());
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(target).Method("focus"); });
}

// The test comes before the base call, while GetIndex still gives the item's place. FFocusIndex is
// set directly and not through SetFocusIndex, so the removal of a button marks no focus change for
// the browser.
void TIWZQJQDialogButtons::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  if (Action == rtl::cnExtracting || Action == rtl::cnDeleting)
    if (auto* b = dynamic_cast<TIWZQJQCustomDialogButton*>(Item); b && FFocusIndex >= 0 && b->GetIndex() == FFocusIndex)
      FFocusIndex = -1;
  TIWZQJSonList::Notify(Item, Action);
}

void TIWZQJQDialogButtons::RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->RenderButtonClass(ADesign, ATag, AContext);
}

void TIWZQJQDialogButtons::SetImages(vcl::TCustomImageList* AImages) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->SetImages(AImages);
}

void TIWZQJQDialogButtons::ActionDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i) GetItems(i)->ActionDestroyed(AComponent);
}

// Runs with CheckDefaults true, so values read from the form file win over those of the action.
void TIWZQJQDialogButtons::UpdateActions() {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQCustomDialogButton* b = GetItems(i); b->GetAction()) b->ActionChange(b->GetAction(), true);
}

// Asks the buttons in list order and stops at the first one that had a script for the picture.
bool TIWZQJQDialogButtons::AjaxPictureChanged(rtl::TObject* APicture) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItems(i)->AjaxPictureChanged(APicture)) return true;
  return false;
}

// ===========================================================================
// TIWZQJQDialogTitleIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogTitleIcon, "IWZQJQDialog") {
  using T = TIWZQJQDialogTitleIcon;
  ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_TITLE_ICON);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::IsPictureStored).Attribute(zqpaServerOnly);
}

TIWZQJQDialogTitleIcon::~TIWZQJQDialogTitleIcon() = default;

void TIWZQJQDialogTitleIcon::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_TITLE_ICON);
}

vcl::TCustomImageList* TIWZQJQDialogTitleIcon::GetImages() const {
  auto* dlg = OwnerOf<TIWZQJQCustomDialog>();
  return dlg ? dlg->GetImages() : nullptr;
}

// Made on first use with the dialog's image list of that moment. PictureSrc and IsPicture look at
// FPicture directly, so asking about the picture does not create it.
TIWZQPictureEx* TIWZQJQDialogTitleIcon::GetPicture() {
  if (!FPicture) {
    FPicture = std::make_unique<TIWZQPictureEx>(this, "TitlePicture");
    FPicture->SetImages(GetImages());
  }
  return FPicture.get();
}

void TIWZQJQDialogTitleIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

std::string TIWZQJQDialogTitleIcon::PictureSrc() { return FPicture ? FPicture->GetSrc() : std::string(); }

bool TIWZQJQDialogTitleIcon::GetHasIcon() { return !GetUIIcon().empty() || !PictureSrc().empty(); }

std::string TIWZQJQDialogTitleIcon::HTMLName() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetHTMLName() : std::string();
}

// One id serves the icon span and the image that the client helper inserts, so ReplaceIconIn finds
// and removes whichever is there.
std::string TIWZQJQDialogTitleIcon::GetPictureID() { return HTMLName() + "_TITLEIMG"; }

std::string TIWZQJQDialogTitleIcon::GetTitleIconHTML() {
  if (!GetHasIcon()) return {};
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("span");
  tag->AddStringParam("ID", GetPictureID());
  // A picture wins over the icon class: the span then carries just its id. Without a picture it
  // gets the class and is centred in height, top 50% less 8 pixels, which is half of a 16 pixel
  // jQuery UI icon.
  if (PictureSrc().empty()) {
    tag->AddStringParam("class", "ui-icon " + GetUIIcon());
    tag->AddStringParam("style", "margin-top:-8px; position:absolute; top: 50%;");
  }
  return ZQTagToString(tag.get());
}

// True with nothing written leaves the icon out of the options object inside a dialog, because
// GetTitleHTML has already put it into the title's markup.
bool TIWZQJQDialogTitleIcon::UIIconValue(TIWZQJSon* AIcon, const ISuperObject&) {
  return AIcon->OwnerOf<TIWZQJQCustomDialog>() != nullptr;
}

void TIWZQJQDialogTitleIcon::ResetProps() {
  TIWZQJSon::ResetProps();
  if (FPicture) FPicture->ResetProps();
}

void TIWZQJQDialogTitleIcon::Assign(rtl::TPersistent* Source) {
  TIWZQJSon::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQDialogTitleIcon*>(Source); src && src != this && src->FPicture)
    GetPicture()->Assign(src->FPicture.get());
}

void TIWZQJQDialogTitleIcon::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomDialog>(this, AMembers, AScript);
}

void TIWZQJQDialogTitleIcon::WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AMembers) {
  // The icon class is the one member written here. Remove tells whether it was among the changes
  // and takes it out; with other changes alone no script is written.
  if (!AMembers->Remove(GetClassData()->GetMember(dtiUIIcon))) return;
  // The icon class replaces the picture, quietly: the new markup below
  // shows the icon.
  if (FPicture) {
    IIWZQJSContainer* c = GetZQJSContainer();
    // Resetting the picture would otherwise report a picture change and queue a second script for
    // the same icon. The disable and enable calls must stay paired.
    if (c) c->DisableAjaxResponse();
    FPicture->ResetProps();
    if (c) c->EnableAjaxResponse();
  }
  const std::string name = HTMLName();
  AScript->Add(TZQScriptWriter("var $title = ").Code(TZQPart::Id(name).Parent().Find(".ui-dialog-title").Code()).Code(";").Take());
  ReplaceIconIn(*AScript, "$title");
  // A centred title keeps no room for the icon. For the other alignments the padding is written
  // again once the new icon is in place: a padding of 20 gives 20px.
  TIWZQJQDialogOptions* o = GetDialogOptions();
  if (o && o->GetTitleAlign() != jqdtaCenter)
    AScript->Add(TZQScriptWriter("$title.find(")
                     .Str("#" + name + "_TITLETEXT")
                     .Code(").css(\"padding-left\",\"")
                     .Int(o->GetTitlePaddingLeft())
                     .Code("px\");")
                     .Take());
}

// Finds the old icon by id, removes it and puts the new markup in front of the title text. The
// removal has to come first because both carry the same id. ATitle must name a script variable
// that already holds the title element, as both callers declare. Without an icon the new markup is
// empty and only the removal shows.
void TIWZQJQDialogTitleIcon::ReplaceIconIn(TIWZQJScript& AScript, const std::string& ATitle) {
  AScript.Add(TZQScriptWriter("var $img = " + ATitle + ".find(").Str("#" + GetPictureID()).Code(");").Take());
  AScript.Add(TZQScriptWriter("if(!").Code(ZQJQuery).Code(".isEmptyObject($img)) $img.remove();").Take());
  AScript.Add(TZQScriptWriter(ATitle + ".prepend(").Str(GetTitleIconHTML()).Code(");").Take());
}

// The null test is needed: while no picture has been made FPicture is null too, and a null
// argument would match it.
bool TIWZQJQDialogTitleIcon::IsPicture(rtl::TObject* APicture) const {
  return APicture && APicture == FPicture.get();
}

// With an address the client helper inserts the image. Without one the picture was cleared, and
// ReplaceIconIn takes the image out and shows the icon class again, if there is one.
std::string TIWZQJQDialogTitleIcon::PictureChangedScript() {
  const std::string name = HTMLName();
  const std::string src = PictureSrc();
  TIWZQJScript js;
  js.Add(TZQScriptWriter("var $titleBar = ").Code(TZQPart::Id(name).Parent().Find(".ui-dialog-title").Code()).Code(";").Take());
  if (!src.empty()) {
    js.Add(TZQScriptWriter("var _params = { $parent: $titleBar, $captionSpan: " + TZQPart::Id(name + "_TITLETEXT").Code() +
                           ", imageUrl: ")
               .Str(src)
               .Code(", imageTagId: ")
               .Str(GetPictureID())
               .Code(", captionStyle: { \"padding-left\": 2 } };")
               .Take());
    js.Add("ZQInsertImageByUrl(_params);");
  } else {
    ReplaceIconIn(js, "$titleBar");
  }
  return rtl::Trim(js.GetText());
}

// ===========================================================================
// TIWZQJQDialogOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialogOptions, "IWZQJQDialog") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_OPTIONS); }

void TIWZQJQDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_OPTIONS);
}

void TIWZQJQDialogOptions::SetAutoHeight(bool AValue) {
  // A height of 0 is the stored form of an automatic height; HeightValue writes it as "auto".
  if (AValue) SetHeight(0);
  SetBooleanValue(jqdoAutoHeight, AValue);
}

// Switching off brings back the dialog's own width, since a 0 left in the option would still be
// written as "auto".
void TIWZQJQDialogOptions::SetAutoWidth(bool AValue) {
  if (AValue)
    SetWidth(0);
  else if (TIWZQJQCustomDialog* dlg = GetDialog())
    SetWidth(dlg->GetWidth());
  SetBooleanValue(jqdoAutoWidth, AValue);
}

// Dragging by the title bar is the widget's own draggable option, while dragging by the content is
// a separate draggable on the box. Turning the second on turns the first off, so the two do not
// work side by side; turning it off does not bring the first back.
void TIWZQJQDialogOptions::SetDraggableByContent(bool AValue) {
  SetBooleanValue(jqdoDraggableByContent, AValue);
  if (AValue) SetDraggable(false);
}

std::string TIWZQJQDialogOptions::jsCloseIcon(bool AShow) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { CloseIconOp(ops, GetWidgetElement(), AShow); });
}

// For a hidden dialog the Visible property does the work: SetVisible marks the opening and it goes
// out with the change set, so returning here avoids a second open call. A dialog that already
// counts as visible gets the call directly.
void TIWZQJQDialogOptions::Open(bool ASetVisibility) {
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (ASetVisibility && dlg && !dlg->GetVisible()) {
    dlg->SetVisible(true);
    return;
  }
  Send(jsOpen());
}

// A dialog that is not closable ignores the call on the server, just as BeforeCloseFixed cancels
// the closing in the browser.
void TIWZQJQDialogOptions::Close(bool ASetVisibility) {
  if (!GetClosable()) return;
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (ASetVisibility && dlg && dlg->GetVisible()) {
    dlg->SetVisible(false);
    return;
  }
  Send(JsClose());
}

// Skipped for a dialog that is not closable: OpenFixed hides its icon at each opening, and this
// must not bring it back.
void TIWZQJQDialogOptions::CloseIcon(bool AShow) {
  if (GetClosable())
    if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsCloseIcon(AShow), true, true);
}

// Each alignment writes the same three properties, and the empty values are needed: they clear
// what an earlier alignment set. Going from centre to left has to take away the 100% width and the
// centred text.
ISuperObject TIWZQJQDialogOptions::GetJSonTitleAlignCss() {
  ISuperObject css(new TSuperObject(stObject));
  switch (GetTitleAlign()) {
    case jqdtaLeft:
      css->PutS("float", "left");
      css->PutS("width", "");
      css->PutS("text-align", "");
      break;
    case jqdtaCenter:
      css->PutS("float", "left");
      css->PutS("width", "100%");
      css->PutS("text-align", "center");
      break;
    case jqdtaRight:
      css->PutS("text-align", "");
      css->PutS("width", "");
      css->PutS("float", "right");
      break;
  }
  return css;
}

std::string TIWZQJQDialogOptions::GetTitleHTML() {
  std::string prefix, padding;
  // Only an icon class adds a span here. A picture is inserted by script once the title bar
  // exists, but it already gets its padding when the title is aligned left.
  if (HasTitleIcon() && GetTitleIcon()->GetHasIcon()) {
    TIWZQJQDialogTitleIcon* icon = GetTitleIcon();
    if (icon->PictureSrc().empty() && !icon->GetUIIcon().empty()) prefix = icon->GetTitleIconHTML();
    if (GetTitleAlign() == jqdtaLeft) padding = "style=\"padding-left:" + std::to_string(GetTitlePaddingLeft()) + "px;\"";
  }
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string span = (c ? c->GetHTMLName() : std::string()) + "_TITLETEXT";
  // The title is markup (the widget shows it as HTML): callers escape text.
  return prefix + "<span id=\"" + span + "\" " + padding + ">" + GetTitle() + "</span>";
}

ISuperObject TIWZQJQDialogOptions::CustomPosition() {
  ISuperObject arr(new TSuperObject(stArray));
  TIWZQJQCustomDialog* dlg = GetDialog();
  if (!dlg) return arr;
  vcl::TPoint p{dlg->GetLeft(), dlg->GetTop()};
  // The browser places the box in page coordinates: the place inside a
  // nested parent is counted from the form.
  iw::TIWAppForm* root = dlg->GetRootForm();
  vcl::TWinControl* parent = dlg->GetParent();
  // For example, a dialog at 10,20 in a panel whose client area starts at 100,50 of the form goes
  // out as 110,70. SetValueByName turns a posted place back the same way.
  if (dlg->GetStyleRenderOptions()->GetRenderAbsolute() && root && parent && parent != root)
    p = parent->ClientToParent(p, root);
  arr->AsArray()->Add(ISuperObject(new TSuperObject(static_cast<rtl::Int64>(p.X))));
  arr->AsArray()->Add(ISuperObject(new TSuperObject(static_cast<rtl::Int64>(p.Y))));
  return arr;
}

// Inside a dialog the hook answers true and writes nothing, so the option stays out of the
// widget's object and the dialog applies it itself. Options used without a dialog write the value
// in the ordinary way.
bool TIWZQJQDialogOptions::OwnValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return static_cast<TIWZQJQDialogOptions*>(AOptions)->GetHasDialog();
}

namespace {

/// A size of 0 is "auto" in a dialog.
bool AutoSize(TIWZQJQDialogOptions* AOptions, const char* AName, int AValue, const ISuperObject& AJson) {
  // Any size other than 0 returns false and is written as a number, and so is a 0 outside a
  // dialog. With a null AJson the caller gets the answer without the writing.
  if (!AOptions->GetHasDialog() || AValue != 0) return false;
  if (AJson) AJson->PutS(AName, "auto");
  return true;
}

}  // namespace

bool TIWZQJQDialogOptions::HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  return AutoSize(o, "height", o->GetHeight(), AJson);
}

bool TIWZQJQDialogOptions::WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  return AutoSize(o, "width", o->GetWidth(), AJson);
}

// Sends the markup of GetTitleHTML instead of the bare title, so the text sits in a span whose id
// later scripts use to reach it.
bool TIWZQJQDialogOptions::TitleValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  if (!o->GetHasDialog()) return false;
  if (AJson) AJson->PutS("title", o->GetTitleHTML());
  return true;
}

// Positions fall into three groups: those before jqdopCustom are left to the ordinary writing,
// jqdopCustom sends coordinates, and those after it send a pair of corner words.
bool TIWZQJQDialogOptions::PositionValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The rows must keep the order of the position values that start at jqdopLeftTop.
  static const char* const kCorners[][2] = {{"left", "top"}, {"right", "top"}, {"left", "bottom"}, {"right", "bottom"}};
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  const TIWZQJQDialogOptionsPos pos = o->GetPosition();
  if (!o->GetHasDialog() || pos < jqdopCustom) return false;
  if (!AJson) return true;
  if (pos == jqdopCustom) {
    AJson->PutO("position", o->CustomPosition());
    return true;
  }
  ISuperObject arr(new TSuperObject(stArray));
  // The distance from jqdopLeftTop picks the row: the value after it gives row 1, right and top.
  for (const char* part : kCorners[pos - jqdopLeftTop]) arr->AsArray()->Add(SO(std::string(part)));
  AJson->PutO("position", arr);
  return true;
}

// AValueCode is script and not text: "false" becomes the literal, and an expression such as the
// one in DragStopFixed is worked out in the browser when the event runs. With the name DLG1 and
// the suffix _POS the input is DLG1_POS.
std::string TIWZQJQDialogOptions::SetInputScript(const std::string& ASuffix, const std::string& AValueCode) {
  IIWZQJSContainer* c = GetZQJSContainer();
  const std::string name = (c ? c->GetHTMLName() : std::string()) + ASuffix;
  return ZQLinesText(TZQBreaks::AfterEach,
                     [&](TZQWidgetOps& ops) { ops.StoreInput(HiddenInput(name), name, TZQValue::Code(AValueCode)); });
}

// Goes into the widget's create event, when the button elements exist and the init scripts can
// find them by id. A button with nothing to set adds no line.
std::string TIWZQJQDialogOptions::CreateFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  if (!o->GetHasDialog() || !o->HasButtons()) return {};
  TIWZQJScript lines;
  TIWZQJQDialogButtons* list = o->GetButtons();
  for (int i = 0; i < list->GetCount(); ++i)
    if (std::string line = list->GetItems(i)->GetInitScript(); !line.empty()) lines.Add(line);
  return ZQLinesText(TZQBreaks::AfterEach, lines);
}

// Returning false from this event makes jQuery UI keep the dialog open. ABefore is false in that
// case, since script placed behind a return would not run.
std::string TIWZQJQDialogOptions::BeforeCloseFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  ABefore = !o->GetHasDialog();
  return ABefore || o->GetClosable() ? std::string() : "return false;";
}

// Records the closing for the next request, whoever caused it. For a modal dialog it also takes
// back the fixed position that OpenFixed gave the overlay.
std::string TIWZQJQDialogOptions::CloseFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  if (!o->GetHasDialog()) return {};
  std::string script = o->SetInputScript("_VISIBLE", "false");
  if (o->GetModal())
    script += TZQWidgetOps::Text([](TZQWidgetOps& ops) {
      ops.At(TZQPart::Select(".ui-widget-overlay")).Css("position", TZQValue::Str("absolute"));
    });
  return script;
}

// Records the opening, then settles the focus, the close icon and the overlay. The focus has one
// taker: the focused button comes first, then the active control, and with neither the buttons are
// blurred if the first one is not to have it.
std::string TIWZQJQDialogOptions::OpenFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  TIWZQJQCustomDialog* dlg = o->GetDialog();
  if (!dlg) return {};
  std::string script = o->SetInputScript("_VISIBLE", "true");
  TIWZQJQDialogButtons* list = o->HasButtons() ? o->GetButtons() : nullptr;
  const int focus = list ? list->GetFocusIndex() : -1;
  script += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The focus and the rectangles' update each end their line.
    auto focused = [&](const TZQPart& APart) {
      ops.Splice(ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& line) {
        line.At(APart).Css("visibility", TZQValue::Str("visible")).Method("focus");
      }));
    };
    if (focus >= 0) {
      // The button is reached by its place in the button pane and not by its id: focus index 1
      // picks children()[1]. The pane is found through the box, which jQuery UI labels with the id
      // of its title.
      const TZQPart set = TZQPart::Select("div[aria-labelledby=ui-dialog-title-" + dlg->GetJQHTMLName() + "]")
                              .Find(".ui-dialog-buttonset");
      focused(TZQPart::Of(set.Code() + ".children()[" + std::to_string(focus) + "]"));
    } else if (vcl::TControl* active = dlg->GetActiveControl()) {
      focused(TZQPart::Id(ZQGetCtrlHTMLName(active)));
    } else if (!o->GetButtonsAutoFocusFirst() && list && list->GetCount() > 0) {
      // Within the widget's own button pane.
      const std::string pane = TZQPart::Expr(TZQScriptWriter(dlg->GetIDJQuery()).Code(".data(\"dialog\").uiDialog").Take())
                                   .Find(".ui-dialog-buttonpane")
                                   .Code();
      // On opening, jQuery UI gives the focus to the first element that can take it, which may be
      // a button. Blurring the pane's buttons takes it away again.
      ops.At(TZQPart::Of(TZQScriptWriter().Str("button").Code(",").Code(pane).Take())).Method("blur");
    }
    // The icon is also hidden when ShowCloseIcon is on but the dialog cannot be closed, since a
    // click on it would do nothing.
    if (!o->GetClosable() || !o->GetShowCloseIcon()) ops.Splice(o->jsCloseIcon(false));
    // A fixed overlay keeps covering the window while the page scrolls under it.
    if (o->GetModal()) ops.At(TZQPart::Select(".ui-widget-overlay")).Css("position", TZQValue::Str("fixed"));
    // A dialog that does not open with the page was hidden when the page was laid out, so its
    // rectangles are brought up to date on opening.
    if (!o->GetAutoOpen())
      ops.Splice(ZQLinesText(TZQBreaks::AfterEach, [](TZQWidgetOps& line) { line.Raw("ZQIWUpdateRects(this);"); }));
  });
  return script;
}

std::string TIWZQJQDialogOptions::DragStopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  if (!o->GetHasDialog() || o->GetPosition() != jqdopCustom) return {};
  // Dragging to 110,70 stores left=110,top=70. The names and the comma are the form that
  // PostedPart takes apart in SetValueByName.
  return o->SetInputScript("_POS", "\"left=\"+ui.offset.left+\",top=\"+ui.offset.top");
}

std::string TIWZQJQDialogOptions::ResizeStopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQDialogOptions*>(AOptions);
  if (!o->GetHasDialog() || o->GetPosition() != jqdopCustom) return {};
  // A new size of 320 by 200 is stored as height=200,width=320, which SetValueByName reads by name
  // and not by order.
  return o->SetInputScript("_SIZE", "\"height=\"+ui.size.height+\",width=\"+ui.size.width");
}

void TIWZQJQDialogOptions::RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext) {
  if (HasButtons()) GetButtons()->RenderButtonClasses(ADesign, ATag, AContext);
}

// ===========================================================================
// TIWZQJQCustomDialog
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialog, "IWZQJQDialog") {}

TIWZQJQCustomDialog::TIWZQJQCustomDialog(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 300, 150);
  SetClip(false);
  SetLoadHidden(true);
}

// The two setters run while the options still exist: both withdraw free notifications, and
// SetImages also takes the list away from the buttons through FOptions.
TIWZQJQCustomDialog::~TIWZQJQCustomDialog() {
  SetImages(nullptr);
  SetActiveControl(nullptr);
  FBackground.reset();
  FOptions.Free();
  FDialogStyle.reset();
}

TIWZQPicture* TIWZQJQCustomDialog::GetBackground() {
  if (!FBackground) FBackground = std::make_unique<TIWZQPicture>(this, "Background");
  return FBackground.get();
}

void TIWZQJQCustomDialog::SetBackground(TIWZQPicture* AValue) { GetBackground()->Assign(AValue); }

TIWZQStyle* TIWZQJQCustomDialog::GetDialogStyle() {
  if (!FDialogStyle) FDialogStyle = std::make_unique<TIWZQStyle>();
  return FDialogStyle.get();
}

void TIWZQJQCustomDialog::SetDialogStyle(TIWZQStyle* AValue) { GetDialogStyle()->Assign(AValue); }

// Moves the free notification from the old list to the new one. The buttons first lose the old
// list, so with a null value they are left without one. The notification matters because the
// dialog does not own the list and has to hear when it is freed.
void TIWZQJQCustomDialog::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  TIWZQJQDialogOptions* o = FOptions.Peek();
  TIWZQJQDialogButtons* buttons = o && o->HasButtons() ? o->GetButtons() : nullptr;
  if (FImages) {
    FImages->RemoveFreeNotification(this);
    if (buttons) buttons->SetImages(nullptr);
  }
  FImages = AValue;
  if (FImages) {
    FImages->FreeNotification(this);
    if (buttons) buttons->SetImages(FImages);
  }
  if (!IsDestroying()) Invalidate();
}

// The control is not owned. The free notification lets Notification clear the pointer when the
// control goes first.
void TIWZQJQCustomDialog::SetActiveControl(vcl::TControl* AValue) {
  if (AValue == FActiveControl) return;
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = AValue;
  if (FActiveControl) {
    FActiveControl->FreeNotification(this);
    // The active control wins over a focused button.
    TIWZQJQDialogOptions* o = GetJQDialogOptions();
    if (o->HasButtons()) o->GetButtons()->SetFocusIndex(-1);
  }
}

// Enabled is taken out of the base's set because the widget's disabled option carries that state
// here, see SetEnabled.
iw::TIWAsyncCommonProperties TIWZQJQCustomDialog::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Enabled is the reverse of the options' disabled flag and not a value of its own; a dialog whose
// options were not made yet counts as enabled.
bool TIWZQJQCustomDialog::GetEnabled() const { return !FOptions.Has() || !FOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomDialog::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQDialogOptions()->SetDisabled(!AValue);
}

void TIWZQJQCustomDialog::SetVisible(bool AValue) {
  if (GetJSFlag(3)) return;
  TIWZQJQContainer::SetVisible(AValue);
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  // AutoOpen follows visibility, so a later full render opens the dialog or leaves it closed to
  // match. GetVisible is read instead of AValue because the base call has the last word on the
  // state.
  o->SetAutoOpen(GetVisible());
  if (GetVisible()) FClosing = false;
  if (IsLoading() || IsDesigning() || !GetGenerateAjaxResponse(nullptr)) return;
  // Opening and closing go out in the dialog's change set, written as the
  // options' open and close calls.
  if (!GetVisible() && !o->GetClosable()) return;
  // Remembers that the server began this closing until the widget's close event arrives and
  // CallEvent uses the flag up. An opening sets it back.
  FClosing = !GetVisible();
  ChangeInBrowser(bcOpen);
}

void TIWZQJQCustomDialog::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  // The widget runs its close event whoever closed it: after a server's close
  // (an OK button's handler) it comes when the server already hides the
  // dialog. That one close is the answer to the server's own, not a click on
  // a hidden control.
  if (FClosing && AIsAjax && !GetVisible() && rtl::SameText(AEventPath, "JQDialogOptions.OnClose")) {
    // Cleared before the handler runs, so just one close event gets through this way and a closing
    // begun in the handler can set the flag anew.
    FClosing = false;
    ZQCallComponentEvent(this, GetEnabled(), AEventPath, AParams, AIsAjax);
    return;
  }
  TIWZQJQContainer::CallEvent(AEventPath, AParams, AIsAjax);
}

// An automatic size has to stay 0 in the options. Copying the real height over it would turn
// "auto" into a fixed number.
void TIWZQJQCustomDialog::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  if (!o->GetAutoHeight()) o->SetHeight(GetHeight());
  if (!o->GetAutoWidth()) o->SetWidth(GetWidth());
}

void TIWZQJQCustomDialog::Loaded() {
  // The base call comes first because it ends the loading state. Until then SetFocusIndex would
  // store the index unchecked and ActionChange would return at once.
  TIWZQJQContainer::Loaded();
  TIWZQJQDialogOptions* o = FOptions.Peek();
  if (!o || !o->HasButtons()) return;
  TIWZQJQDialogButtons* buttons = o->GetButtons();
  // Kept as read while loading; checked against the buttons now.
  buttons->SetFocusIndex(buttons->GetFocusIndex());
  buttons->UpdateActions();
}

void TIWZQJQCustomDialog::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || !AComponent) return;
  // A removed control or list is forgotten even while the dialog itself is
  // destroyed: its children (the active control among them) go first.
  if (AComponent == FActiveControl) {
    // Set directly, since SetActiveControl would call back into a control that is on its way out.
    FActiveControl = nullptr;
  } else if (AComponent == FImages) {
    // In a dialog that is being destroyed the pointer is just dropped. Otherwise SetImages runs,
    // so the buttons let go of the list as well.
    if (IsDestroying())
      FImages = nullptr;
    else
      SetImages(nullptr);
  } else if (!IsDestroying() && AComponent->Is<vcl::TBasicAction>()) {
    // Several buttons can share one action, so the notice goes to the whole list.
    TIWZQJQDialogOptions* o = FOptions.Peek();
    if (o && o->HasButtons()) o->GetButtons()->ActionDestroyed(AComponent);
  }
}

// --- rendering ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomDialog::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (!tag) return tag;
  if (ZQGetParentNoFormTag(this)) {
    // Without the page's form, the dialog brings its own for its inputs.
    tag->SetTagName("form");
    tag->AddStringParam("class", IWZQJQNoBorderCss + " " + IWZQJQElementSizeFixFormCss);
    tag->AddStringParam("onSubmit", "return FormDefaultSubmit();");
    // The form is wrapped in a plain div, which becomes the returned tag. What was added before
    // stays on the form; the tabindex, icon classes and background below go to the div.
    iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
    div->AddTag(std::move(tag));
    tag = std::move(div);
  }
  // A tabindex of -1 takes the element out of the tab order. Otherwise the order is raised by one,
  // since 0 would mean document order in HTML: a tab order of 0 gives tabindex 1.
  if (!GetTabStop())
    tag->AddIntegerParam("tabindex", -1);
  else if (const int order = getTabOrder(); GetTabIndex() && order >= 0)
    tag->AddIntegerParam("tabindex", order + 1);
  if (HasJQDialogOptions()) GetJQDialogOptions()->RenderButtonClasses(IsDesigning(), tag.get(), AContext);
  RenderStyleToTag(tag.get(), FBackground.get(), FBackgroundType);
  return tag;
}

std::string TIWZQJQCustomDialog::RenderStyle(iw::TIWCompContext&) {
  std::string style;
  if (GetStyleRenderOptions()->GetRenderZIndex() && GetZIndex() != 0) style = "z-index:" + std::to_string(GetZIndex()) + ";";
  style += FShowHorzScrollBar ? "overflow-x:auto;" : "overflow-x:hidden;";
  style += FShowVertScrollBar ? "overflow-y:auto;" : "overflow-y:hidden;";
  // The stored raw style is joined last, behind a closing semicolon, so its declarations win over
  // the overflow settings above.
  style = ZQInsertSemiColon(style);
  if (IsStyleStored()) style += TIWZQJSContainer::GetStyle()->GetRawStyle();
  return style;
}

// True for a dialog that starts closed and whose container lays out by positions. RenderScripts
// and RenderComponents both ask, to write the two halves of the script that shows a hidden parent
// for a while.
bool TIWZQJQCustomDialog::ShowsParentWhileLoading(iw::TIWContainerContext* AContext) {
  if (GetJQDialogOptions()->GetAutoOpen() || !AContext) return false;
  iw::TIWLayoutMgr* layout = AContext->GetLayoutMgr();
  // No layout manager of its own: the container lays out by positions.
  return !layout || layout->Is<iw::TIWLayoutMgrForm>();
}

void TIWZQJQCustomDialog::RenderScripts(iw::TIWCompContext& AContext) {
  iw::TIWPageContext40* page = AContext.GetPageContext();
  // A hidden element has no measurable size, so the parent is shown as a block while the page
  // initialises. Its former state is kept in a variable named after the dialog, such as parDLG1,
  // from which RenderComponents writes the step that hides it again.
  if (page && ShowsParentWhileLoading(AContext.GetContainerContext())) {
    const std::string name = GetJQHTMLName();
    page->AddToIWCLInitProc(TZQScriptWriter("var par" + name + " = ").Code(GetIDJQuery()).Code(".parent();").Break().Take());
    page->AddToIWCLInitProc(TZQScriptWriter("par" + name + ".hidden = par" + name + ".css(\"display\") == \"none\";").Break().Take());
    page->AddToIWCLInitProc(TZQScriptWriter("if (par" + name + ".hidden) par" + name + ".css(\"display\",\"block\");").Break().Take());
  }
  TIWZQJQContainer::RenderScripts(AContext);
}

void TIWZQJQCustomDialog::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                           iw::TIWPageContext40* APageContext) {
  TIWZQJQContainer::RenderComponents(AContainerContext, APageContext);
  iw::TIWContainerContext* outer = nullptr;
  if (auto* parent = dynamic_cast<iw::TIWContainer*>(GetParent())) outer = parent->GetContainerContext();
  if (!APageContext || !ShowsParentWhileLoading(outer ? outer : &AContainerContext)) return;
  const std::string name = GetJQHTMLName();
  // The typeof test avoids a script error when the variable was not declared. $parEl is then null
  // and the next statement does nothing.
  APageContext->AddToIWCLInitProc(
      TZQScriptWriter("$parEl = (typeof par" + name + " != \"undefined\") ? par" + name + " : null;").Break().Take());
  APageContext->AddToIWCLInitProc(TZQScriptWriter("if (($parEl) && ($parEl.hidden)) $parEl.css(\"display\",\"none\");").Break().Take());
}

std::string TIWZQJQCustomDialog::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// AChanged chooses between three outputs: null writes the full creation of the widget, an empty
// list writes the marked browser changes, and a filled list writes setters for those members.
void TIWZQJQCustomDialog::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  // A full render already shows the present state, so changes still marked would only repeat it.
  if (!AChanged) FChanges.Clear();
  if (AChanged && AChanged->GetCount() == 0) return WriteBrowserChanges(ops);
  if (AChanged) {
    // A button's and the title icon's changes are theirs to write.
    TIWZQJSon* sender = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
    if (auto* button = dynamic_cast<TIWZQJQCustomDialogButton*>(sender)) return button->WriteSetters(ops, AChanged);
    if (auto* icon = dynamic_cast<TIWZQJQDialogTitleIcon*>(sender)) return icon->WriteSetters(AScript, AChanged);
    // What the dialog applies itself goes to its box, the rest are options;
    // every line uses the one "ui" variable.
    TZQJSonClassData* members = o->GetClassData();
    // Remembers where the dialog's own lines begin. Afterwards the count tells whether there were
    // any, and if so the "ui" declaration is inserted at this place, ahead of the lines that use
    // it.
    const int first = AScript->GetCount();
    const std::string box = "ui";
    // Remove has to stand first in the test: it takes the member out of the list even when the
    // dialog is not closable, and otherwise the member would go to the widget as an option.
    if (AChanged->Remove(members->GetMember(jqdoShowCloseIcon)) && o->GetClosable())
      CloseIconOp(ops, box, o->GetShowCloseIcon());
    if (AChanged->Remove(members->GetMember(jqdoTitleAlign))) {
      ops.At(Box(box)).Method("find", {TZQValue::Str(".ui-dialog-title")}).Method("css", {TZQValue::Json(o->GetJSonTitleAlignCss())});
      if (o->HasTitleIcon() && o->GetTitleIcon()->GetHasIcon()) {
        ISuperObject padding(new TSuperObject(stObject));
        // The unit belongs to the number alone: a padding of 20 gives 20px, while a centred title
        // gets an empty value that clears an earlier padding.
        padding->PutS("padding-left",
                      o->GetTitleAlign() == jqdtaCenter ? std::string() : std::to_string(o->GetTitlePaddingLeft()) + "px");
        ops.At(Box(box)).Method("find", {TZQValue::Str("#" + GetHTMLName() + "_TITLETEXT")}).Method("css", {TZQValue::Json(padding)});
      }
    }
    if (AChanged->Remove(members->GetMember(jqdoDraggableByContent)))
      ops.At(Box(box)).Method("draggable", {TZQValue::Code(o->GetDraggableByContent() ? "{disabled: false}" : "{disabled: true}")});
    // With options alone there is no need for the variable, and the setters address the element
    // directly.
    if (AScript->GetCount() == first) {
      ops.Options(self, o->GetWidgetName(), o, AChanged);
      return;
    }
    ZQOptionSetters(ops, TZQPart::Expr(box), o->GetWidgetName(), o, AChanged);
    AScript->Insert(first, TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());
    return;
  }
  // The widget must exist before the lines below: jQuery UI wraps the element in its box on
  // creation, and they reach the box and its title bar through the element's parent.
  ops.At(self).Create(o->GetWidgetName(), o->GetJSon());
  ops.At(self.Parent()).Method("css", {TZQValue::Code(R"({"position":"absolute"})")});
  const TZQPart bar = self.Parent();
  if (o->GetShowTitle() && o->GetTitleAlign() != jqdtaLeft)
    ops.At(bar.Find(".ui-dialog-title")).Method("css", {TZQValue::Json(o->GetJSonTitleAlignCss())});
  if (!o->GetShowTitle()) ops.At(bar.Find(".ui-dialog-titlebar")).Css("display", TZQValue::Str("none"));
  if (o->GetDraggableByContent())
    ops.At(self.Parent()).Method("draggable").Css("cursor", TZQValue::Str("move"));
  // Comes after the position and the cursor, so the dialog's own style can override them.
  if (FDialogStyle)
    if (const std::string style = FDialogStyle->GetJSonStyle(); !style.empty())
      ops.At(Box(GetIDJQuery())).Method("css", {TZQValue::Code(style)});
  if (o->HasTitleIcon() && o->GetTitleIcon()->GetHasIcon())
    if (const std::string src = o->GetTitleIcon()->PictureSrc(); !src.empty()) {
      ops.Splice(TZQScriptWriter("var $tb = ").Code(TZQPart::Id(GetHTMLName()).Code()).Code(".parent().find(\".ui-dialog-title\");").Take());
      ops.Splice(TZQScriptWriter("ZQInsertImageByUrl({\"$parent\":$tb,\"imageUrl\":")
                  .Str(src)
                  .Code(",\"imageTagId\":")
                  .Str(o->GetTitleIcon()->GetPictureID())
                  .Code("});")
                  .Take());
    }
}

// Body of the client's resize hook. SetRect applies the wanted rectangle; if ZQTriggerEvent is
// set, the measured size is written back into ARect, since the element may have ended up with a
// different one.
std::string TIWZQJQCustomDialog::GetResizeScript() {
  const std::string self = TZQPart::Of("this").Code();
  TIWZQJScript js;
  js.Add("this.SetRect(ARect);");
  js.Add("if (ZQTriggerEvent) {");
  js.Add(" ARect.Width = " + self + ".width();");
  js.Add(" ARect.Height = " + self + ".height();");
  js.Add("}");
  js.Add("return true;");
  return js.GetText();
}

// Looks for the picture's owner in turn: background, title icon, buttons. The first two are only
// marked and written later with the change set, while a button's icons queue their script at once.
void TIWZQJQCustomDialog::AjaxPictureChanged(rtl::TObject* APicture) {
  TIWZQJQContainer::AjaxPictureChanged(APicture);
  if (!APicture) return;
  // The null test above is needed here, because a background that was not made is a null pointer
  // too.
  if (APicture == FBackground.get()) return ChangeInBrowser(bcBackground);
  TIWZQJQDialogOptions* o = FOptions.Peek();
  if (!o) return;
  if (o->HasTitleIcon() && o->GetTitleIcon()->IsPicture(APicture)) return ChangeInBrowser(bcTitlePicture);
  if (o->HasButtons()) o->GetButtons()->AjaxPictureChanged(APicture);
}

void TIWZQJQCustomDialog::ChangeInBrowser(TBrowserChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

void TIWZQJQCustomDialog::WriteBrowserChanges(TZQWidgetOps& AOps) {
  // One text, each change's statements after the other as they have always gone out.
  std::string text;
  // A mark says what changed and not to which value; the value is read here. A dialog opened and
  // closed again in one request therefore goes out in its final state.
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    TIWZQJQDialogOptions* o = GetJQDialogOptions();
    switch (m.Row) {
      case bcBackground:
        text += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
          ops.At(TZQPart::Element(this)).Css("background", TZQValue::Str(rtl::CSSUrl(GetBackground()->GetSrc())));
        });
        break;
      case bcTitlePicture:
        text += o->GetTitleIcon()->PictureChangedScript();
        break;
      case bcFocus:
        text += o->GetButtons()->jsFocus(TZQPart::Element(this));
        break;
      case bcOpen:
        text += (GetVisible() ? o->jsOpen() : o->JsClose()) + ";";
        break;
    }
  }
  if (!text.empty()) AOps.Splice(std::move(text));
}

// --- hidden inputs -------------------------------------------------------------------------

void TIWZQJQCustomDialog::GetInputControlNames(rtl::TStrings* AList) {
  // The three suffixes must match those that the event snippets fill and SetValueByName reads.
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(GetHTMLName() + "_VISIBLE");
  AList->Add(GetHTMLName() + "_POS");
  AList->Add(GetHTMLName() + "_SIZE");
}

namespace {

/// The whole number a posted coordinate stands for: the finite number,
/// truncated, when it fits an Integer; none otherwise.
std::optional<int> PostedWhole(const std::string& AText) {
  double d = 0;
  // Text that is no number, or that reads as infinity or not-a-number, yields none.
  if (!rtl::TryStrToFloat(rtl::Trim(AText), d) || !std::isfinite(d)) return std::nullopt;
  // Cuts towards zero: 12.7 gives 12 and -3.9 gives -3. The range is tested on the double because
  // converting one that does not fit an int is undefined in C++.
  const double t = std::trunc(d);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(t);
}

/// The value of `AName` in a "name=value,name=value" text (none when absent).
std::optional<std::string> PostedPart(const std::string& AValue, const std::string& AName) {
  // For left=110,top=70 and the name top, the first round takes positions 0 to 7, left=110, which
  // does not match. The search goes on at 9 and returns 70.
  std::size_t start = 0;
  // The last part ends at the text's size, so the start moves one past it and the loop stops. An
  // empty text takes one round and finds nothing.
  while (start <= AValue.size()) {
    std::size_t end = AValue.find(',', start);
    if (end == std::string::npos) end = AValue.size();
    const std::string part = AValue.substr(start, end - start);
    if (const std::size_t eq = part.find('='); eq != std::string::npos && rtl::SameText(rtl::Trim(part.substr(0, eq)), AName))
      return part.substr(eq + 1);
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<int> PostedNumber(const std::string& AValue, const std::string& AName) {
  std::optional<std::string> part = PostedPart(AValue, AName);
  return part ? PostedWhole(*part) : std::nullopt;
}

}  // namespace

void TIWZQJQCustomDialog::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  const std::string name = GetHTMLName();
  if (rtl::SameText(AName, name + "_VISIBLE")) {
    // Only the two exact words count. Anything else leaves the dialog as it is and is not taken
    // for false.
    if (AValue != "true" && AValue != "false") return;
    // The browser shows the dialog so already: nothing goes back to it.
    ApplyPostedValue([&] { SetVisible(AValue == "true"); });
  } else if (rtl::SameText(AName, name + "_POS")) {
    std::optional<int> x = PostedNumber(AValue, "left"), y = PostedNumber(AValue, "top");
    // A place needs both coordinates; with one missing or unreadable the dialog stays where it is.
    if (!x || !y) return;
    iw::TIWApplication* session = GetWebApplication();
    if (session && BrowserIsFirefox(&session->GetBrowser())) {
      // Tested before the addition, because overflow of an int is undefined: a top above
      // 2147483637 is dropped.
      if (*y > std::numeric_limits<int>::max() - 10) return;
      *y += 10;
    }
    vcl::TPoint p{*x, *y};
    iw::TIWAppForm* root = GetRootForm();
    vcl::TWinControl* parent = GetParent();
    // The reverse of CustomPosition: a posted 110,70 becomes 10,20 in a panel whose client area
    // starts at 100,50 of the form.
    if (GetStyleRenderOptions()->GetRenderAbsolute() && root && parent && parent != root)
      p = parent->ParentToClient(p, root);
    ApplyPostedValue([&] { SetBounds(p.X, p.Y, GetWidth(), GetHeight()); });
  } else if (rtl::SameText(AName, name + "_SIZE")) {
    // Height and width count separately, unlike the two coordinates. The second SetBounds reads
    // the height again, so it keeps the one just set.
    const std::optional<int> h = PostedNumber(AValue, "height"), w = PostedNumber(AValue, "width");
    ApplyPostedValue([&] {
      if (h) SetBounds(GetLeft(), GetTop(), GetWidth(), *h);
      if (w) SetBounds(GetLeft(), GetTop(), *w, GetHeight());
    });
  }
}

// --- teardown ------------------------------------------------------------------------------

std::string TIWZQJQCustomDialog::GetPluginDestroyJs() {
  TIWZQJScript lines;
  lines.Add(TZQScriptWriter("var $dlg = ").Code(GetIDJQuery()).Code(";").Take());
  // Guarded on both counts: the element may be gone already, and jQuery UI's destroy needs a
  // widget that was created.
  lines.Add("if (($dlg.length) && ($dlg.data(\"dialog\"))) {");
  lines.Add("$dlg.dialog(\"destroy\");");
  lines.Add("}");
  // The element is removed last, since the destroy call still has to find it.
  return TIWZQJQContainer::GetPluginDestroyJs() + ZQLinesText(TZQBreaks::AfterEach, lines) + GetHtmlRemoveJs();
}

void TIWZQJQCustomDialog::DoAjaxBrowserDestroy() {
  // Outside a callback there is no answer to carry the script. Flag 4 is set once it has been
  // queued, so a second call adds nothing.
  if (!ZQIsCallBackProcessing() || GetJSFlag(4)) return;
  // The client object goes too: left behind, the next layout pass (a window
  // resize) would run the removed dialog's resize hook and stop with an error.
  ZQAddJavaScriptToAjaxResponse(GetHiddenInputsRemoveJs() + GetReleaseIWCLJs() + GetPluginDestroyJs(), false, true);
  SetJSFlag(4, true);
}

void TIWZQJQCustomDialog::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQDialogOptions* o = GetJQDialogOptions();
  // Goes through the setters for their side effects: SetAutoWidth(false) also puts the dialog's
  // present width into the options.
  o->SetAutoHeight(false);
  o->SetAutoWidth(false);
  o->SetClosable(true);
  o->SetTitleAlign(jqdtaLeft);
  o->GetTitleIcon()->ResetProps();
  FShowHorzScrollBar = true;
  FShowVertScrollBar = true;
}

// ===========================================================================
// TIWZQJQDialog
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDialog, "IWZQJQDialog") {
  using T = TIWZQJQDialog;
  ZQPublishDialog(c);
  // The declared defaults have to agree with ResetJSonProps, since a value equal to its default is
  // not stored in the form file.
  c.Prop("ShowHorzScrollBar", &T::GetShowHorzScrollBar, &T::SetShowHorzScrollBar).Default(true);
  c.Prop("ShowVertScrollBar", &T::GetShowVertScrollBar, &T::SetShowVertScrollBar).Default(true);
  c.Prop("DialogStyle", &T::GetDialogStyle, &T::SetDialogStyle).Stored(&T::HasDialogStyle);
}

}  // namespace zq
