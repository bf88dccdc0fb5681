/*
 * Renders a container as a jQuery Mobile popup and writes the scripts that open it, close it, bind
 * its events and update its caption. The option objects hold the settings and find their popup
 * through OwnerOf. RenderHTML wraps the container's element in a new popup element with optional
 * close button and header, and WriteWidgetScript later addresses those parts by ids built from the
 * popup's name. Linking a control stores its name in FCallerHTMLName, which jsOpen uses as the
 * default position.
 */
#include "mobile/pages/IWZQJQMPopup.h"

#include "mobile/pages/IWZQJQMBindings.h"

#include "core/framework/common/IWZQJQControl.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Parts
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPopupHeaderOptions, "IWZQJQMPopup") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_HEADER_OPTIONS);
  using T = TIWZQJQMPopupHeaderOptions;
  // The option list marks Caption as Custom. It is published here with the hand-written setter, so
  // that assigning the property also updates an open page.
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Index(jqmpophCaption).Default(std::string());
}

void TIWZQJQMPopupHeaderOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_HEADER_OPTIONS);
}

void TIWZQJQMPopupHeaderOptions::SetCaption(const std::string& AValue) {
  // The value is stored before the popup is told, because the script reads the caption back from
  // these options. Outside a callback storing is enough: the next full render shows the new text.
  SetStringValue(jqmpophCaption, AValue);
  auto* popup = OwnerOf<TIWZQJQMCustomPopup>();
  if (popup && popup->GetGenerateAjaxResponse(nullptr)) popup->HeaderCaptionChanged();
}

RTL_DEFINE_CLASS(TIWZQJQMPopupContentOptions, "IWZQJQMPopup") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_CONTENT_OPTIONS); }

void TIWZQJQMPopupContentOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_CONTENT_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQMPopupButtonEvents, "IWZQJQMPopup") {}

RTL_DEFINE_CLASS(TIWZQJQMPopupCloseButton, "IWZQJQMPopup") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_CLOSE_BUTTON); }

void TIWZQJQMPopupCloseButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_CLOSE_BUTTON);
}

TIWZQJQMCustomPopup* TIWZQJQMPopupCloseButton::GetPopup() const { return OwnerOf<TIWZQJQMCustomPopup>(); }

std::string TIWZQJQMPopupCloseButton::GetClosePopupID() const {
  TIWZQJQMCustomPopup* popup = GetPopup();
  // For a popup named POPUP1 this gives "POPUP1_CLOSE". RenderHTML and the event binding both take
  // the id from here, so they cannot drift apart. Without an owning popup the id is empty.
  return popup ? popup->GetJQHTMLName() + "_CLOSE" : std::string();
}

RTL_DEFINE_CLASS(TIWZQJQMPopupTolerance, "IWZQJQMPopup") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_TOLERANCE); }

void TIWZQJQMPopupTolerance::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_TOLERANCE);
}

RTL_DEFINE_CLASS(TIWZQJQMPopupEvents, "IWZQJQMPopup") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_EVENTS); }

void TIWZQJQMPopupEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_EVENTS);
}

void TIWZQJQMPopupEvents::WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart) {
  // Indexed by the member's enum value, so the order must follow ZQ_JQM_POPUP_EVENTS. The table is
  // needed because the option names differ from the names bound: "beforeposition" is bound as
  // "popupbeforeposition".
  static constexpr const char* kBound[] = {"popupbeforeposition", "popupafteropen", "popupafterclose", "popupcreate"};
  const ISuperObject json = GetJSon();
  auto* popup = OwnerOf<TIWZQJQMCustomPopup>();
  if (!json || json->GetDataType() != stObject || !popup) return;
  for (int i = jqmpopeBeforePosition; i <= jqmpopeCreate; ++i) {
    const ISuperObject h = json->AsObject()->GetO(GetFuncValue(i)->GetMemberName());
    // An event without a handler function is skipped, so no binding is written for it.
    if (!h || h->GetDataType() != stFunction) continue;
    ZQJQMBindOffOn(AOps, APart, kBound[i], popup->GetJQHTMLName(), h->AsString());
  }
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPopupOptions, "IWZQJQMPopup") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_POPUP_OPTIONS); }

void TIWZQJQMPopupOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_POPUP_OPTIONS);
}

TIWZQJQMCustomPopup* TIWZQJQMPopupOptions::GetPopup() const { return OwnerOf<TIWZQJQMCustomPopup>(); }

std::string TIWZQJQMPopupOptions::jsOpen(ISuperObject AOptions) {
  TIWZQJQMCustomPopup* popup = GetPopup();
  if (!popup) return {};
  // Null options become an empty object, which gives the default position a place to go and the
  // script valid JSON to pass.
  if (!AOptions) AOptions = ISuperObject(new TSuperObject(stObject));
  TSuperTableString* o = AOptions->AsObject();
  const ISuperObject to = o ? o->GetO("positionTo") : ISuperObject();
  const bool hasPositionTo = to && to->GetDataType() == stString && !to->AsString().empty();
  // A point counts when both coordinates are there. With {x: 10} alone and a caller BTN1,
  // "positionTo" becomes "#BTN1"; with {x: 10, y: 20} nothing is added. A non-empty "positionTo"
  // string given by the caller is kept, while an empty one is replaced. The key is written into
  // the object passed in, not into a copy.
  if (o && (!o->GetO("x") || !o->GetO("y")) && !hasPositionTo) {
    const std::string& caller = popup->GetCallerHTMLName();
    o->PutS("positionTo", caller.empty() ? std::string("window") : "#" + caller);
  }
  const std::string p = popup->GetIDJQuery();
  // An existing widget opens with the options; else it is made with them first.
  return TZQScriptWriter("var popupObj = ")
      .Code(p)
      .Code(".data(")
      .Str("mobilePopup")
      .Code(");")
      .Break()
      .Code("if ((typeof(popupObj) != null) && (typeof(popupObj) != \"undefined\")){")
      .Break()
      .Code("  ")
      .Code(p)
      .Code(".popup(")
      .Str("open")
      .Code(",")
      .Json(AOptions, TZQJsonDialect::Setter)
      .Code(");")
      .Break()
      .Code("}else{")
      .Break()
      .Code("  ")
      .Code(p)
      .Code(".popup(")
      .Json(AOptions, TZQJsonDialect::Setter)
      .Code(");")
      .Break()
      .Code("  ")
      .Code(p)
      .Code(".popup(")
      .Str("open")
      .Code(");")
      .Break()
      .Code("}")
      .Break()
      .Take();
}

void TIWZQJQMPopupOptions::Open(ISuperObject AOptions) { ZQSendStatements(this, jsOpen(std::move(AOptions))); }

std::string TIWZQJQMPopupOptions::jsClose() {
  TIWZQJQMCustomPopup* popup = GetPopup();
  return popup ? ZQWidgetCallText(popup->GetIDJQuery(), "popup", "close") : std::string();
}

void TIWZQJQMPopupOptions::Close() {
  // jsClose returns the bare call, so that it can be used inside other script, and the semicolon
  // is added here. Without the test, options that have no popup would send a lone semicolon.
  if (const std::string s = jsClose(); !s.empty()) ZQSendStatements(this, TZQScriptWriter(s).Code(";").Take());
}

// ===========================================================================
// Popup
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomPopup, "IWZQJQMPopup") {}

RTL_DEFINE_CLASS(TIWZQJQMPopup, "IWZQJQMPopup") {
  c.Prop("JQMPopupOptions", &TIWZQJQMPopup::GetJQMPopupOptions, &TIWZQJQMPopup::SetJQMPopupOptions);
}

TIWZQJQMCustomPopup::TIWZQJQMCustomPopup(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  // The position is left to jQuery Mobile in the browser; RenderStyle strips "top" and "left" for
  // the same reason.
  GetStyleRenderOptions()->SetRenderPosition(false);
  SetClip(false);
}

TIWZQJQMCustomPopup::~TIWZQJQMCustomPopup() = default;

void TIWZQJQMCustomPopup::SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) {
  // The transition travels in both directions: here the popup takes over the link's, while
  // SetCallerCtrlOptions gives the popup's to the link.
  if (AOptions) GetJQMPopupOptions()->SetTransition(AOptions->GetTransition());
}

void TIWZQJQMCustomPopup::SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) {
  if (!AOptions) return;
  AOptions->SetRelType(jqmrtPopup);
  // The last control linked wins. The name is copied at this moment, so a later change of the
  // control's name is not followed until it is linked again. Options without a container leave the
  // earlier name in place.
  if (TIWZQJQContainer* caller = AOptions->GetZQJQContainer()) FCallerHTMLName = caller->GetJQHTMLName();
  AOptions->SetTransition(GetJQMPopupOptions()->GetTransition());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPopup::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr content = TIWZQJQMContainer::RenderHTML(AContext);
  // With no content element there is nothing to wrap, so no empty popup element is made.
  if (!content) return content;
  TIWZQJQMPopupOptions* o = GetJQMPopupOptions();
  const std::string id = GetJQHTMLName();
  // The outer element carries the id: the popup's scripts and bindings
  // address the element jQuery Mobile makes the popup of.
  iw::TIWHTMLTagPtr popup = iw::TIWHTMLTag::CreateTag("div");
  popup->AddStringParam("id", id);
  popup->AddStringParam("data-role", "popup");
  o->AddHTML5(popup.get());
  TIWZQJQMPopupCloseButton* close = o->GetCloseButton();
  if (close->GetEnable()) {
    iw::TIWHTMLTag* a = popup->AddTag("a");
    // WriteWidgetScript binds the button's events to this same id.
    a->AddStringParam("id", close->GetClosePopupID());
    a->AddStringParam("href", "javascript:void(0)");
    // jQuery Mobile closes an open popup when a link marked "back" inside it is clicked, so the
    // button needs no click script of its own.
    a->AddStringParam("data-rel", "back");
    a->AddStringParam("data-role", "button");
    a->AddStringParam("data-icon", "delete");
    a->AddStringParam("data-iconpos", "notext");
    const std::string css = close->GetButtonCss();
    // The order follows TIWZQJQMPopupCloseButtonPos. The default jqmpcbpLeft has index 1 and gives
    // "ui-btn-left"; with ButtonCss "big" the class is "big ui-btn-left".
    static constexpr const char* kPos[] = {"right", "left", "none"};
    a->AddStringParam("class", css + (css.empty() ? "" : " ") + "ui-btn-" + kPos[close->GetButtonPos()]);
    if (GetHint().empty()) a->AddText(close->GetHint());
  }
  TIWZQJQMPopupHeaderOptions* header = o->GetHeaderOptions();
  // The header element exists only if the caption was not empty at render time, and a caption set
  // in a callback is written into this element.
  if (!header->GetCaption().empty()) {
    iw::TIWHTMLTag* h = popup->AddTag("div");
    h->AddStringParam("id", id + "_HEADER");
    h->AddStringParam("data-role", "header");
    if (!header->GetCssClass().empty()) h->AddStringParam("class", header->GetCssClass());
    header->AddHTML5(h);
    // The heading level comes from HeaderSize, for example an H1 tag. WriteWidgetScript looks the
    // title up by the same tag name, so both must read the same table.
    iw::TIWHTMLTag* title = h->AddTag(IWZQJQMHeaderPropStyleStr[header->GetHeaderSize()]);
    title->AddStringParam("class", "ui-title");
    title->AddStringParam("role", "heading");
    title->AddText(header->GetCaption());
  }
  // The region element with the child controls is the content; no second
  // element has the popup's id.
  TIWZQJQMPopupContentOptions* co = o->GetContentOptions();
  content->AddStringParam("id", id + "_CONTENT");
  content->AddStringParam("data-role", "content");
  content->AddStringParam("role", "main");
  if (!co->GetCssClass().empty()) content->AddStringParam("class", co->GetCssClass());
  // An inline padding would win over the one the style sheet gives to the content, so it is taken
  // out.
  RemoveIWCssAttr(content.get(), "padding");
  co->AddHTML5(content.get());
  // Ownership of the content moves into the popup here, so its attributes have to be set before
  // this line.
  popup->AddTag(std::move(content));
  return popup;
}

std::string TIWZQJQMCustomPopup::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQMContainer::RenderStyle(AContext);
  // jQuery Mobile places the popup.
  RemoveIWCssAttr(style, "top");
  RemoveIWCssAttr(style, "left");
  // With no inline height the browser sizes the popup by its content.
  if (GetJQMPopupOptions()->GetAutoHeight()) RemoveIWCssAttr(style, "height");
  return style;
}

void TIWZQJQMCustomPopup::HeaderCaptionChanged() {
  // The mark carries no text. The caption is read when the answer is written, so two captions set
  // in one callback lead to one write with the last of them.
  FChanges.Mark(nullptr, 0);
  ZQQueueChanges(this, this);
}

void TIWZQJQMCustomPopup::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMPopupOptions* o = GetJQMPopupOptions();
  TZQWidgetOps ops(AScript);
  // A change list means a callback answer, and null means the full start-up script. A callback
  // writes the caption alone and leaves the events bound at start-up as they are.
  if (AChanged) {
    // Take also empties the set, so a second call in the same callback writes nothing.
    if (FChanges.Take().empty()) return;
    // The caption is text: a string literal into .text().
    TIWZQJQMPopupHeaderOptions* h = o->GetHeaderOptions();
    // Has to be the tag used in RenderHTML: for POPUP1 with H1 the script searches "H1:first"
    // inside POPUP1_HEADER.
    const std::string tag = IWZQJQMHeaderPropStyleStr[h->GetHeaderSize()];
    ops.At(TZQPart::Id(GetJQHTMLName() + "_HEADER").Find(tag + ":first"))
        .Method("text", {TZQValue::Str(h->GetCaption(), '\'')});
    return;
  }
  // The page shows the caption as it is now.
  FChanges.Clear();
  if (o->IsObjStored(jqmpopoCloseButton)) {
    TIWZQJQMPopupCloseButton* close = o->GetCloseButton();
    // RenderHTML makes the button's element only when it is enabled, so otherwise there would be
    // nothing to bind to.
    if (close->GetEnable() && close->IsObjStored(jqmpopbEvents))
      close->GetEvents()->WriteBindings(ops, TZQPart::Id(close->GetClosePopupID()), close->GetClosePopupID());
  }
  if (o->IsObjStored(jqmpopoEvents)) o->GetEvents()->WriteBindings(ops, TZQPart::Element(this));
}

}  // namespace zq
