/*
 * Holds the option objects of text inputs (watermark, mask, format and clear button) and writes
 * the jQuery plugin calls that apply them. GetScript builds the full call from the current
 * settings. Changing Active during a callback also queues a script, so the browser follows the
 * server's state; outside a callback only the field changes. The watermark finds its control by
 * walking up the owners, while the mask and the clear button ask GetZQJSContainer.
 */
#include "core/framework/jqui/IWZQJQControlInputs.h"

#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

// The search starts with AStart itself and goes up owner by owner, so the nearest container wins.
// A null AStart, or a chain without a container, gives null.
IIWZQJSContainer* ZQFindJSContainer(rtl::TPersistent* AStart) {
  for (rtl::TPersistent* o = AStart; o; o = o->GetOwner())
    if (auto* c = dynamic_cast<IIWZQJSContainer*>(o)) return c;
  return nullptr;
}

namespace {
// A caller's own expression is used as it stands; only an empty AVar makes the element be
// addressed by its id.
std::string TargetExpression(const std::string& AVar, const std::string& ATarget) {
  return AVar.empty() ? TZQPart::Id(ATarget).Code() : AVar;
}

/// Into the AJAX queue of the control that holds the options, so that the
/// script goes out in that control's order; options that belong to no
/// control answer straight into the callback response.
void QueueOnControl(IIWZQJSContainer* AControl, const std::string& AScript, bool ACheck, bool ARaise) {
  if (AControl)
    AControl->AddJavaScriptToAjaxResponse(AScript, ACheck, ARaise);
  else
    ZQAddJavaScriptToAjaxResponse(AScript, ACheck, ARaise);
}
}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQWatermarkOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQWatermarkOptions, "IWZQJQControl") {
  using T = TIWZQJQWatermarkOptions;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Stored(true);
  c.Prop("Active", &T::GetActive, &T::SetActive).Stored(true);
  c.Prop("Text", &T::GetText, &T::SetText).Stored(true);
  // The defaults "#aaa" here and "watermark" below are repeated in GetScript, which leaves them
  // out of the call; change both places together.
  c.Prop("Color", &T::GetColor, &T::SetColor).Stored([](T* o) { return o->GetColor() != "#aaa"; });
  c.Prop("ClassName", &T::GetClassName, &T::SetClassName).Stored([](T* o) { return o->GetClassName() != "watermark"; });
  c.Prop("UseNative", &T::GetUseNative, &T::SetUseNative).Stored(true);
  c.Prop("HideBeforeUnload", &T::GetHideBeforeUnload, &T::SetHideBeforeUnload).Stored(true);
}

void TIWZQJQWatermarkOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQWatermarkOptions*>(Source);
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FEnable = src->FEnable;
  // Active goes through its setter, so an Assign during a callback also switches the watermark in
  // the browser; the other fields are plain copies.
  SetActive(src->FActive);
  FText = src->FText;
  FColor = src->FColor;
  FClassName = src->FClassName;
  FUseNative = src->FUseNative;
  FHideBeforeUnload = src->FHideBeforeUnload;
}

// Only settings that differ from the defaults go into the options object. With the color "#f00"
// and the rest untouched it holds just "color"; with nothing changed an empty object is still
// passed after the text.
std::string TIWZQJQWatermarkOptions::GetScript(const std::string& AVar) {
  ISuperObject opts(new TSuperObject(stObject));
  if (FClassName != "watermark") opts->AsObject()->PutS("className", FClassName);
  if (!FUseNative) opts->AsObject()->PutB("useNative", false);
  if (!FHideBeforeUnload) opts->AsObject()->PutB("hideBeforeUnload", false);
  if (FColor != "#aaa") opts->AsObject()->PutS("color", FColor);
  return rtl::Format("%s%s(%s,%s);", {TargetExpression(AVar, GetTargetHTMLName()), GetPrefix(), ZQJsEscape(FText),
                                      opts->AsJSon(false, true, true)});
}

void TIWZQJQWatermarkOptions::AjaxHideAll() { QueueOnControl(ZQFindJSContainer(this), jsHideAll(), true, true); }
void TIWZQJQWatermarkOptions::AjaxShowAll() { QueueOnControl(ZQFindJSContainer(this), jsShowAll(), true, true); }

// There is no test for an unchanged value, so setting the same state twice in a callback queues
// the script twice.
void TIWZQJQWatermarkOptions::SetActive(bool AValue) {
  FActive = AValue;
  if (!ZQIsCallBackProcessing()) return;
  QueueOnControl(ZQFindJSContainer(this),
                 TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                   ops.At(TZQPart::Id(GetTargetHTMLName())).Method(AValue ? "WatermarkActivate" : "WatermarkUnactivate");
                 }),
                 false, true);
}

// ---------------------------------------------------------------------------
// TIWZQJQMaskOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQMaskOptions, "IWZQJQControl") {
  using T = TIWZQJQMaskOptions;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(true).Attribute(zqpaServerOnly);
  c.Prop("Mask", &T::GetMask, &T::SetMask).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_MASK_OPTIONS);
}

// The starting value agrees with the default declared for Active above; keep the two equal.
TIWZQJQMaskOptions::TIWZQJQMaskOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // Directly: a mask created during a callback must not queue its script.
  FActive = true;
}

void TIWZQJQMaskOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MASK_OPTIONS);
}

std::string TIWZQJQMaskOptions::GetTargetHTMLName() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetJQHTMLName() : std::string();
}

// Writes one assignment per definition, with the value wrapped in brackets as a character class:
// the name "h" with the value "A-F0-9" sets mask.definitions["h"] to "[A-F0-9]". The table belongs
// to the plugin, not to one input, so the last script to define a name wins for later masks on the
// page.
std::string TIWZQJQMaskOptions::GetDefinitionsScript() {
  std::string out;
  TIWZQJSonDynObjList* defs = GetDefinitions();
  for (int i = 0; i < defs->GetCount(); ++i) {
    TIWZQJSonDynObjItem* d = defs->GetItem(i);
    // Empty and null values are sorted out before AsString and count as empty text. They are then
    // skipped, because "[]" as a pattern would match no character.
    std::string value = d->GetValue().IsEmpty() || d->GetValue().IsNull() ? std::string() : d->GetValue().AsString();
    if (value.empty()) continue;
    out += rtl::Format("%s.mask.definitions[%s]=%s;", {ZQJQuery, ZQJsEscape(d->GetName()), ZQJsEscape("[" + value + "]")});
  }
  return out;
}

// The definitions come before the mask call, since the plugin reads them while it applies the
// mask. Without JSON the options argument becomes "{}", which keeps the call complete.
std::string TIWZQJQMaskOptions::GetScript(const std::string& AVar) {
  std::string var = TargetExpression(AVar, GetTargetHTMLName());
  ISuperObject json = GetJSon();
  std::string literal = json ? json->AsJSon(false, JSonEscape(), JSonNameQuote()) : std::string("{}");
  return GetDefinitionsScript() + TIWZQJScript::LineBreak() +
         rtl::Format("%s.mask(%s,%s);", {var, ZQJsEscape(FMask), literal});
}

void TIWZQJQMaskOptions::SetActive(bool AValue) {
  FActive = AValue;
  if (!ZQIsCallBackProcessing()) return;
  // Activating sends the whole script again, so the current mask, definitions and options reach
  // the browser; deactivating needs only unmask.
  QueueOnControl(GetZQJSContainer(),
                 AValue ? GetScript() : TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
                   ops.At(TZQPart::Id(GetTargetHTMLName())).Method("unmask");
                 }),
                 false, true);
}

// ---------------------------------------------------------------------------
// TIWZQJQFormatOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQFormatOptions, "IWZQJQControl") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQFormatOptions, ZQ_FORMAT_OPTIONS);
}

void TIWZQJQFormatOptions::AddMembers() {
  // The base members are added first, then those of the table that also feeds the published
  // properties.
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FORMAT_OPTIONS);
}

// ---------------------------------------------------------------------------
// TIWZQJQClearButtonOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQClearButtonOptions, "IWZQJQControl") {
  using T = TIWZQJQClearButtonOptions;
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_CLEAR_BUTTON_OPTIONS);
  // The stored test asks HasPicture, because reading through GetPicture would create a picture
  // just to answer.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->HasPicture(); }).Attribute(zqpaServerOnly);
}

TIWZQJQClearButtonOptions::~TIWZQJQClearButtonOptions() {
  // The picture is owned here and exists only once GetPicture has been called.
  if (FPicture) FPicture->Free();
}

void TIWZQJQClearButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CLEAR_BUTTON_OPTIONS);
}

std::string TIWZQJQClearButtonOptions::TargetJQHTMLName() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetJQHTMLName() : std::string();
}

std::string TIWZQJQClearButtonOptions::ClearFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // Marked first, so that the server's call posts the emptied input.
  ABefore = true;
  // The cast is unchecked, so this function may be attached only to members of a
  // TIWZQJQClearButtonOptions.
  const std::string target = static_cast<TIWZQJQClearButtonOptions*>(AOptions)->TargetJQHTMLName();
  return TZQScriptWriter("AddChangedControl(").Str(target).Code(");").Take();
}

ISuperObject TIWZQJQClearButtonOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // Reads the field and not GetPicture, so that rendering does not create a picture. A picture
  // without a source adds no "iconurl".
  if (FPicture && json && json->AsObject()) {
    std::string src = FPicture->GetSrc();
    if (!src.empty()) json->AsObject()->PutS("iconurl", src);
  }
  return json;
}

std::string TIWZQJQClearButtonOptions::GetScript() {
  ISuperObject json = GetJSon();
  std::string literal = json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("{}");
  return rtl::Format("%s.inputClearBtn(%s);", {ZQGetJQuery(TargetJQHTMLName()), literal});
}

// ACall is pasted in unescaped and must be a complete method call without a semicolon:
// "showbutton(true)" ends as $el.data("inputMethods").showbutton(true);. The guard makes the
// script do nothing when the element is absent or has no "inputMethods" data. Several such
// snippets can share one script, as var allows $el to be declared again.
std::string TIWZQJQClearButtonOptions::jsInputMethod(const std::string& ACall) {
  return rtl::Format("var $el = %s;", {ZQGetJQuery(TargetJQHTMLName())}) +
         TIWZQJScript::LineBreak() +
         "if (($el.length) && ($el.data(\"inputMethods\"))) { $el.data(\"inputMethods\")." + ACall + "; }";
}

std::string TIWZQJQClearButtonOptions::jsShowClearButton(bool ACheckLength) {
  return jsInputMethod("showbutton(" + JQBoolStr(ACheckLength) + ")");
}

void TIWZQJQClearButtonOptions::ShowClearButton(bool ACheckLength) {
  // Without a container the request is dropped; unlike QueueOnControl, there is no fallback to the
  // callback response.
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsShowClearButton(ACheckLength), true, true);
}

void TIWZQJQClearButtonOptions::HideButton() {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsHideButton(), true, true);
}

TIWZQPicture* TIWZQJQClearButtonOptions::GetPicture() {
  // Created on first use, with a name taken from the control at that moment: "EDIT1" gives
  // "EDIT1_ClearBtn". Without a container the name is just "_ClearBtn".
  if (!FPicture) FPicture = rtl::Create<TIWZQPicture>(this, TargetJQHTMLName() + "_ClearBtn", false, std::string());
  return FPicture;
}

void TIWZQJQClearButtonOptions::SetPicture(TIWZQPicture* AValue) {
  TIWZQPicture* own = GetPicture();
  // The content is copied into the own picture and the pointer is not kept, so AValue stays with
  // the caller. Null leaves the present picture as it is, and passing the own picture back does
  // nothing.
  if (AValue && AValue != own) own->Assign(AValue);
}

}  // namespace zq
