/*
 * Renders a jQuery UI button and keeps the browser's copy in step with the server's settings.
 * GetHtmlTag writes the element, and WriteWidgetScript creates the widget on it or, in a callback,
 * sends the changed options. Picture changes and the default button's registration are not plain
 * options: ChangeInBrowser marks them in FChanges and WriteBrowserChanges turns the marks into
 * script. Options, icons and pictures may not exist yet, so code that only reads tests for them
 * first. An attached action feeds the button through ActionChange.
 */
#include "components/basic/IWZQJQButton.h"

#include <utility>
#include <vector>

#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// TIWZQJQButtonIcons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonIcons, "IWZQJQButton") {}

// The result can be null when no button owns the icons, so the methods below test it before use.
TIWZQJQCustomButton* TIWZQJQButtonIcons::Button() const { return OwnerOf<TIWZQJQCustomButton>(); }

std::string TIWZQJQButtonIcons::GetRefClass() { return Button() ? Button()->GetJQHTMLName() : std::string(); }

vcl::TCustomImageList* TIWZQJQButtonIcons::GetImages() { return Button() ? Button()->GetImages() : nullptr; }

void TIWZQJQButtonIcons::DesignTimeRefresh() {
  if (TIWZQJQCustomButton* b = Button()) b->DesignTimeRefresh();
}

// ===========================================================================
// TIWZQJQButtonDefaultOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonDefaultOptions, "IWZQJQButton") {
  // Both accessors ignore the index they are handed, since they serve Enabled alone.
  c.Prop("Enabled", [](TIWZQJQButtonDefaultOptions* o, int) { return o->GetEnabled(); },
         [](TIWZQJQButtonDefaultOptions* o, int, bool v) { o->SetEnabled(v); })
      .Index(dbEnabled)
      .Stored(&TIWZQJSon::IsBooleanStored);
}

TIWZQJQCustomButton* TIWZQJQButtonDefaultOptions::Button() const { return OwnerOf<TIWZQJQCustomButton>(); }

void TIWZQJQButtonDefaultOptions::SetEnabled(bool AValue) {
  SetBooleanValue(dbEnabled, AValue);
  TIWZQJQCustomButton* b = Button();
  // The mark says only that the registration changed. WriteBrowserChanges reads Enabled when it
  // writes, so the browser gets the state that holds by then.
  if (b && b->GetGenerateAjaxResponse(nullptr)) b->ChangeInBrowser(TIWZQJQCustomButton::bcDefault);
}

// ===========================================================================
// TIWZQJQButtonOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQButtonOptions, "IWZQJQButton") { ZQ_OPTION_PUBLISH(c, ZQ_BUTTON_OPTIONS); }

void TIWZQJQButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BUTTON_OPTIONS);
}

// LabelValue and ClickFixedScript use the result without a null test, so these options cannot work
// without an owning button.
TIWZQJQCustomButton* TIWZQJQButtonOptions::Button() const {
  return RequireOwner<TIWZQJQCustomButton>();
}

// The hint stands in only when no label is stored: with no label and the hint "Save", the JSON
// gets the label "Save" and the result is true. In the other cases nothing is written here, and
// the result is true only when the button's text is hidden.
bool TIWZQJQButtonOptions::LabelValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQButtonOptions*>(AOptions);
  const std::string hint = o->Button()->GetHint();
  if (o->IsStringStored(boLabel) || hint.empty()) return !o->GetText();
  // Without a label the hint names the button, shown or not.
  AJson->PutS("label", hint);
  return true;
}

std::string TIWZQJQButtonOptions::ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQButtonOptions*>(AOptions);
  // Set ahead of the design-time return, so the caller gets a defined value on both paths.
  ABefore = true;
  if (o->IsDesigning()) return {};
  return ZQConfirmScript(o->Button()->GetConfirmationMsg());
}

// ===========================================================================
// TIWZQJQCustomButton
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomButton, "IWZQJQButton") {}

RTL_DEFINE_CLASS(TIWZQJQButton, "IWZQJQButton") {
  c.Prop("Enabled", [](TIWZQJQButton* b) { return b->GetEnabled(); }, [](TIWZQJQButton* b, bool v) { b->SetEnabled(v); })
      .Default(true);
  c.Prop("Images", &TIWZQJQButton::GetImages, &TIWZQJQButton::SetImages);
  // Caption is another way to the label inside JQButtonOptions. It is not stored itself, so the
  // text has a single place in the saved form.
  c.Prop("Caption", [](TIWZQJQButton* b) { return b->GetCaption(); },
         [](TIWZQJQButton* b, const std::string& v) { b->SetCaption(v); })
      .Stored(false);
  c.Prop("JQButtonOptions", &TIWZQJQButton::GetJQButtonOptions, &TIWZQJQButton::SetJQButtonOptions)
      .Stored(&TIWZQJQButton::HasJQButtonOptions);
  c.Prop("Action", &TIWZQJQButton::GetAction, &TIWZQJQButton::SetAction);
  c.Prop("JQEvents", &TIWZQJQButton::GetJQEvents, &TIWZQJQButton::SetJQEvents);
  c.Prop("ConfirmationMsg", &TIWZQJQButton::GetConfirmationMsg, &TIWZQJQButton::SetConfirmationMsg).Default("");
  c.Prop("Default", &TIWZQJQButton::GetDefault, &TIWZQJQButton::SetDefault).Stored(&TIWZQJQButton::HasDefault);
}

TIWZQJQCustomButton::TIWZQJQCustomButton(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 75, 21);
}

// Takes back the free notification from the image list, which may outlive the button and would
// otherwise notify a destroyed object.
TIWZQJQCustomButton::~TIWZQJQCustomButton() { SetImages(nullptr); }

// Makes the settings object on the first write. GetConfirmationMsg looks at FRare directly, so
// reading the message allocates nothing.
TIWZQJQCustomButton::TRareSettings& TIWZQJQCustomButton::Rare() {
  if (!FRare) FRare = std::make_unique<TRareSettings>();
  return *FRare;
}

const std::string& TIWZQJQCustomButton::GetConfirmationMsg() const {
  // The method returns a reference, so the empty text must outlive the call.
  static const std::string none;
  return FRare ? FRare->ConfirmationMsg : none;
}

void TIWZQJQCustomButton::SetConfirmationMsg(const std::string& AValue) {
  // An empty message on a button without rare settings changes nothing, so no object is made for
  // it; where the object exists, an empty message clears the old one.
  if (FRare || !AValue.empty()) Rare().ConfirmationMsg = AValue;
}

TIWZQJQButtonOptionsClass TIWZQJQCustomButton::GetButtonOptionsClass() { return TIWZQJQButtonOptions::StaticClass(); }

void TIWZQJQCustomButton::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == GetImages()) return;
  // Peek does not make the options, so giving a button an image list creates neither options nor
  // icons. A picture that already exists is moved from the old list to the new one below.
  TIWZQJQButtonOptions* o = FJQButtonOptions.Peek();
  TIWZQJQButtonIcons* icons = o && o->HasIcons() ? o->GetIcons() : nullptr;
  if (vcl::TCustomImageList* old = GetImages()) {
    old->RemoveFreeNotification(this);
    if (icons && icons->HasPrimaryPicture()) icons->GetPrimaryPicture()->SetImages(nullptr);
  }
  // A null value gets this far only when a list was set, because the comparison at the top has
  // already returned otherwise.
  Rare().Images = AValue;
  if (AValue) {
    AValue->FreeNotification(this);
    if (icons && icons->HasPrimaryPicture()) icons->GetPrimaryPicture()->SetImages(AValue);
  }
  if (!IsDestroying()) Invalidate();
}

std::string TIWZQJQCustomButton::GetCaption() {
  // Without an options object there is no label, and asking for the caption does not create one.
  return HasJQButtonOptions() ? FJQButtonOptions.Peek()->GetLabel_() : std::string();
}

void TIWZQJQCustomButton::SetCaption(const std::string& AValue) { GetJQButtonOptions()->SetLabel_(AValue); }

// The state is kept as the option Disabled, its opposite. A button without options counts as
// enabled.
bool TIWZQJQCustomButton::GetEnabled() const { return !HasJQButtonOptions() || !FJQButtonOptions.Peek()->GetDisabled(); }

void TIWZQJQCustomButton::SetEnabled(bool AValue) {
  // Also keeps SetEnabled(true) on a fresh button from creating an options object just to store
  // the default.
  if (AValue == GetEnabled()) return;
  GetJQButtonOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomButton::GetAsyncCommonPropertiesToRemove() {
  // The enabled state travels as the widget's disabled option, so the general enabled update is
  // taken out of the base's set.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// The event argument is not looked at: the script triggers a click whatever is passed.
std::string TIWZQJQCustomButton::jsTriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents) {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Method("trigger", {TZQValue::Str("click")}); });
}

void TIWZQJQCustomButton::TriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents AEvent) {
  AddJavaScriptToResponse(jsTriggerEventInBrowser(AEvent), true, true);
}

// The id of the inner element that carries the widget, apart from the control's own: with the HTML
// name BTN it is BTN_JQ.
std::string TIWZQJQCustomButton::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomButton::GetDocumentationLink() { return "http://api.jqueryui.com/button/"; }

// Styles the widget's text span. Centred text that wraps needs nothing, so the result is then
// empty and WriteWidgetScript leaves the span's style alone.
std::string TIWZQJQCustomButton::GetSpanPictureStyle(bool AHasPrimary, bool AHasSecondary) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  iw::TCssDeclarationList style;
  if (!o->GetWrap()) style.Set("padding", "0px");
  if (const TIWZQJQButtonOptionsTextAlign align = o->GetTextAlign(); align != botaCenter) {
    // The picture's side gets room for it, the other a small margin.
    const bool left = align == botaLeft;
    // Left-aligned text with a primary icon gets padding-left 2em, and with a secondary icon alone
    // padding-left 5px. Right-aligned text with a secondary icon alone gets padding-right 2em.
    if (AHasPrimary || AHasSecondary) style.Set(left ? "padding-left" : "padding-right", left == AHasPrimary ? "2em" : "5px");
    style.Set("text-align", left ? "left" : "right");
  }
  return style.Text("; ");
}

std::string TIWZQJQCustomButton::GetPrimaryPictureScript() {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  // With the text switched off or the label empty, the picture has no caption beside it.
  const bool captionShown = o->GetText() && !o->GetLabel_().empty();
  return o->HasIcons() ? o->GetIcons()->GetPrimaryPictureScript(GetIDJQuery(), captionShown) : std::string();
}

iw::TIWHTMLTagPtr TIWZQJQCustomButton::GetHtmlTag(iw::TIWCompContext& AContext) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  TIWZQJQButtonIcons* icons = o->HasIcons() ? o->GetIcons() : nullptr;
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (icons) icons->AddClasses(IsDesigning(), o->GetText(), result.get(), AContext);
  iw::TCssDeclarationList style = ZQBoxStyle(this);
  // A plain INPUT unless the caption wraps or an icon shows.
  const bool useButton = o->GetWrap() || (icons && icons->ShowsAnything());
  const std::string label = o->GetLabel_();
  iw::TIWHTMLTag* el = result->AddTag(useButton ? "button" : "input");
  // An INPUT has no text span inside, so padding and alignment go on the element itself. For a
  // BUTTON with icons, GetSpanPictureStyle supplies them once the widget exists.
  if (!useButton) {
    style.Set("padding", o->GetTextAlign() == botaCenter ? "0px" : "0px 5px");
    if (o->GetTextAlign() != botaCenter) style.Set("text-align", o->GetTextAlign() == botaLeft ? "left" : "right");
    el->AddStringParam("type", "button");
  }
  el->AddStringParam("id", GetJQHTMLName());
  // An INPUT shows its value and a BUTTON its content. When the text is hidden, both carry the
  // label as their title instead, so it remains available as a tooltip.
  if (!useButton) el->AddStringParam(o->GetText() ? "value" : "title", label);
  el->AddStringParam("style", style.Text());
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) el->AddStringParam("tabindex", tabIndex);
  if (useButton && o->GetText())
    el->AddText(label);
  else if (useButton)
    el->AddStringParam("title", label);
  RenderStyleToTag(el);
  if (!o->GetHotKey().empty()) el->AddStringParam("AccessKey", o->GetHotKey());
  if (!o->GetButtonCss().empty()) el->AddStringParam("class", o->GetButtonCss());
  return result;
}

// Works in three ways. A null AChanged writes the full creation script, an empty list writes only
// the marks in FChanges, and a filled list sends the options it names and then restyles what the
// widget rebuilt.
void TIWZQJQCustomButton::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  const bool all = !AChanged;
  if (all) {
    // The full script states the present pictures and registration itself, so older marks would
    // only repeat them.
    FChanges.Clear();
    auto create = ops.At(self);
    create.Create(o->GetWidgetName(), o);
    // The handler's script as its function value writes it (the same text,
    // without a value made for it).
    if (const std::string click = o->GetOnClick()->GetScript(true); !click.empty()) create.On("click", click);
  } else if (AChanged->GetCount() == 0) {
    // The change set alone: the pictures and the registration changed in
    // this callback.
    return WriteBrowserChanges(ops);
  } else {
    // The class text goes in as a string literal: it never becomes code.
    if (AChanged->GetItemByMember(o->GetClassData()->GetMember(boButtonCss)))
      ops.At(self).Attr("class", TZQValue::Str(o->GetButtonCss()));
    if (!ops.Options(self, o->GetWidgetName(), o, AChanged)) return;
  }
  // The widget rebuilds its text span with the icons: style it again. Only
  // the icons object writes "icons".
  ISuperObject icons = o->HasIcons() ? o->GetJSon()->GetO("icons") : ISuperObject();
  // Without icons the object is null, so it is tested before its names are read.
  const bool hasPrimary = icons && !icons->GetS("primary").empty();
  const bool hasSecondary = icons && !icons->GetS("secondary").empty();
  if (hasPrimary || hasSecondary) {
    std::string span = GetSpanPictureStyle(hasPrimary, hasSecondary);
    if (!span.empty()) ops.At(self.Find(".ui-button-text")).Attr("style", TZQValue::Str(span));
  }
  // The picture's script is the icons object's own.
  if (o->HasIcons() && !o->GetIcons()->GetPrimaryPictureInTextSpan() && !o->GetIcons()->PrimarySrc().empty())
    ops.Splice(GetPrimaryPictureScript());
  // The rest belongs to creation alone: the text span is taken out and an enabled default button
  // is registered. Later changes of the registration go through WriteBrowserChanges.
  if (!all) return;
  if (!o->GetText()) ops.At(TZQPart::Within(GetJQHTMLName(), ".ui-button-text")).Method("remove");
  if (HasDefault() && GetDefault()->GetEnabled()) ops.Splice(GetDefault()->jsAddButton());
}

void TIWZQJQCustomButton::ChangeInBrowser(TBrowserChange AChange) {
  // The kind of change goes in as the row of the mark, which WriteBrowserChanges reads back as
  // m.Row; no object is attached to it.
  FChanges.Mark(nullptr, AChange);
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomButton::WriteBrowserChanges(TZQWidgetOps& AOps) {
  TIWZQJQButtonOptions* o = FJQButtonOptions.Peek();
  // Icons may be missing here: picture marks are then passed over, while the mark for the default
  // button needs none.
  TIWZQJQButtonIcons* icons = o && o->HasIcons() ? o->GetIcons() : nullptr;
  // One text, each change's statement after the other as they have always gone out.
  std::string text;
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    if (m.Row == bcDefault)
      text += GetDefault()->GetEnabled() ? GetDefault()->jsAddButton() : GetDefault()->jsRemoveButton();
    else if (icons)
      text += icons->GetPictureChangedScript(m.Row == bcPrimaryPicture ? icons->GetPrimaryPicture()
                                                                       : icons->GetSecondaryPicture());
  }
  if (!text.empty()) AOps.Splice(std::move(text));
}

// Finds out by identity which of the two pictures reported the change and marks only that one; any
// other sender leaves no mark.
void TIWZQJQCustomButton::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  if (!Sender || !HasJQButtonOptions() || !GetJQButtonOptions()->HasIcons()) return;
  TIWZQJQButtonIcons* icons = GetJQButtonOptions()->GetIcons();
  // The Has tests come first, so that the comparison does not create a picture that was never set.
  if (icons->HasPrimaryPicture() && Sender == icons->GetPrimaryPicture())
    ChangeInBrowser(bcPrimaryPicture);
  else if (icons->HasSecondaryPicture() && Sender == icons->GetSecondaryPicture())
    ChangeInBrowser(bcSecondaryPicture);
}

std::string TIWZQJQCustomButton::GetPluginDestroyJs() {
  return TIWZQJQContainer::GetPluginDestroyJs() + ZQJQWidgetCall(GetIDJQuery(), "button", "destroy") + ";";
}

void TIWZQJQCustomButton::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  o->SetTextAlign(botaCenter);
  o->GetOnClick()->ResetProps();
  // Icons are reset only if they exist, since asking for them first would make an empty set.
  if (o->HasIcons()) o->GetIcons()->ResetProps();
}

int TIWZQJQCustomButton::GetControlImageIndex() {
  TIWZQJQButtonOptions* o = GetJQButtonOptions();
  // -1 stands for no image, and the answer is given without creating icons or a picture.
  if (!o->HasIcons() || !o->GetIcons()->HasPrimaryPicture()) return -1;
  return o->GetIcons()->GetPrimaryPicture()->GetImageIndex();
}

void TIWZQJQCustomButton::SetControlImageIndex(int AValue) {
  // Setting -1 on a button without a picture ends here, before the next statement would ask for
  // icons and a picture.
  if (AValue == GetControlImageIndex()) return;
  GetJQButtonOptions()->GetIcons()->GetPrimaryPicture()->SetImageIndex(AValue);
  auto* action = dynamic_cast<vcl::TCustomAction*>(GetAction());
  SetImages(AValue < 0 || !action ? nullptr : action->GetImages());
}

std::unique_ptr<vcl::TControlActionLink> TIWZQJQCustomButton::CreateActionLink() {
  return std::make_unique<TIWZQControlActionLink>(this);
}

void TIWZQJQCustomButton::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  // While the form loads, values from the stream must not be overwritten by the action's, so
  // nothing is taken over then.
  if (IsLoading() || !action) return;
  TakeActionProps(action, CheckDefaults);
  TakeActionClick(action, CheckDefaults);
  // Asking for the picture here means it exists by the time SetImages runs, which hands its list
  // only to an existing picture.
  TIWZQPictureEx* picture = GetJQButtonOptions()->GetIcons()->GetPrimaryPicture();
  // Worked out before SetImages can touch the picture, so both decisions below judge the state
  // from before this change. With defaults checked, a picture with a URL keeps its list and index,
  // while an empty one with index 2 takes the action's list but keeps the 2.
  const bool pictureFree = picture->GetUrl().empty() && picture->GetEmpty();
  // An action has no image list of its own here (it draws from its list's),
  // so with defaults checked only the picture decides.
  if (!CheckDefaults || pictureFree)
    SetImages(action->GetActionList() ? action->GetActionList()->GetImages() : nullptr);
  if (!CheckDefaults || (picture->GetImageIndex() < 0 && pictureFree)) picture->SetImageIndex(action->GetImageIndex());
}

void TIWZQJQCustomButton::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // Only a removal matters, and a button that is itself being destroyed has no need to update its
  // links.
  if (AOperation != rtl::opRemove || IsDestroying() || !AComponent) return;
  // The component is about to go, so the link to it is cleared here; otherwise the button would
  // keep a pointer to a destroyed action or image list.
  if (AComponent == GetAction())
    SetAction(nullptr);
  else if (AComponent == GetImages())
    SetImages(nullptr);
}

}  // namespace zq
