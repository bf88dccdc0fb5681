/*
 * Builds the browser scripts that block the page with an indicator while an Ajax request or a
 * submit runs, on top of the jQuery BlockUI plugin. GetPageScripts produces the page hooks, whose
 * text works out the event, looks up the indicator assigned to it or falls back on a default
 * index, and calls a function generated for that indicator. The hook text needs the helpers from
 * GetIndicatorPreScripts on the page first. Generated names must agree between the methods that
 * declare them and those that call them, and "sc" marks those of a server controller's indicator.
 * The last methods send further scripts with the Ajax answer or with the next form render.
 */
#include "core/framework/services/IWZQJQCustomLockIndicator.h"

#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

// PluginVersion has a getter only, so it can't be assigned. The default of -1 for the two indexes
// means that no default indicator is chosen.
RTL_DEFINE_CLASS(TIWZQJQCustomLockIndicator, "IWZQJQCustomLockIndicator") {
  c.Prop("PluginVersion", &TIWZQJQCustomLockIndicator::GetPluginVersion);
  c.Prop("Indicators", &TIWZQJQCustomLockIndicator::GetIndicators, &TIWZQJQCustomLockIndicator::SetIndicators);
  c.Prop("Images", &TIWZQJQCustomLockIndicator::GetImages, &TIWZQJQCustomLockIndicator::SetImages);
  c.Prop("AsyncIndicatorIndex", &TIWZQJQCustomLockIndicator::GetAsyncIndicatorIndex,
         &TIWZQJQCustomLockIndicator::SetAsyncIndicatorIndex)
      .Default(-1);
  c.Prop("SubmitIndicatorIndex", &TIWZQJQCustomLockIndicator::GetSubmitIndicatorIndex,
         &TIWZQJQCustomLockIndicator::SetSubmitIndicatorIndex)
      .Default(-1);
  c.Prop("AjaxEventsZQRegEx", &TIWZQJQCustomLockIndicator::GetAjaxEventsZQRegEx,
         &TIWZQJQCustomLockIndicator::SetAjaxEventsZQRegEx);
  c.Prop("AjaxEventsRegEx", &TIWZQJQCustomLockIndicator::GetAjaxEventsRegEx,
         &TIWZQJQCustomLockIndicator::SetAjaxEventsRegEx);
}

namespace {
// A null owner fails both casts, so an indicator can't be created without an owner.
bool IsAllowedOwner(rtl::TComponent* AOwner) {
  return dynamic_cast<iw::TIWServerControllerBase*>(AOwner) || dynamic_cast<iw::TIWForm*>(AOwner);
}
}  // namespace

TIWZQJQCustomLockIndicator::TIWZQJQCustomLockIndicator(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {
  if (!IsAllowedOwner(AOwner)) throw EIWZQJQuery("LockIndicator it's Allowed only in IWServerController or IWForm!");
  // The base constructor has already received the owner, so the search has to leave this object
  // out of its count.
  if (ExistsAnIndicatorAlready())
    throw EIWZQJQuery("Only one LockIndicator it's Allowed per IWForm or IWServerController!");
  // Regular expressions are kept as written: the backslashes of an
  // expression reach the browser unchanged.
  GetAjaxEventsRegEx()->Add(".OnAsyncDoubleClick$");
  GetAjaxEventsRegEx()->Add(".OnAsyncClick$");
  GetAjaxEventsZQRegEx()->Add(".OnClick$");
  // The page hooks find the indicator by its fixed name; give it at once so
  // that an indicator made in code is found too.
  SetName(IWZQJQLockIndicatorName);
}

TIWZQJQCustomLockIndicator::~TIWZQJQCustomLockIndicator() {
  FAjaxEventsRegEx.reset();
  FAjaxEventsZQRegEx.reset();
  FIndicators.reset();
}

// The requested name is ignored and the fixed one is set in its place, so a rename in code or from
// a form file can't hide the indicator from the page hooks.
void TIWZQJQCustomLockIndicator::SetName(const std::string&) { TIWZQJQComponent::SetName(IWZQJQLockIndicatorName); }

// The old names go through the ordinary setters, so a value read here is checked against the
// indicators loaded up to that point.
void TIWZQJQCustomLockIndicator::DefineProperties(rtl::TFiler* Filer) {
  TIWZQJQComponent::DefineProperties(Filer);
  // Older form files hold the default items under these names: read, never written.
  Filer->DefineProperty(
      "AsyncIndicator", [this](rtl::TReader* r) { SetAsyncIndicatorIndex(r->ReadInteger()); }, nullptr, false);
  Filer->DefineProperty(
      "SubmitIndicator", [this](rtl::TReader* r) { SetSubmitIndicatorIndex(r->ReadInteger()); }, nullptr, false);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

TIWZQJQLockIndicators* TIWZQJQCustomLockIndicator::GetIndicators() {
  // The collection is made on first use. Code that must not create it, such as SetImages and
  // Notification, tests FIndicators directly.
  if (!FIndicators) {
    FIndicators.reset(static_cast<TIWZQJQLockIndicators*>(
        rtl::Create<TIWZQJQLockIndicators>(static_cast<rtl::TPersistent*>(this), std::string("Indicators"))));
  }
  return FIndicators.get();
}

void TIWZQJQCustomLockIndicator::SetIndicators(TIWZQJQLockIndicators* AValue) { GetIndicators()->Assign(AValue); }

void TIWZQJQCustomLockIndicator::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  // The watch on the old list ends before the new one begins. Without the new watch, Notification
  // would not hear of the list being freed and FImages would be left dangling.
  if (FImages) RemoveFreeNotification(FImages);
  FImages = AValue;
  if (FImages) FreeNotification(FImages);
  // Custom images not made yet take the list when they are made.
  for (int i = 0; FIndicators && i < FIndicators->GetCount(); ++i)
    if (TIWZQPictureEx* pic = FIndicators->GetItem(i)->GetImageSetting()->PeekCustomImage()) pic->SetImages(FImages);
}

// An index outside the collection is stored as -1. With two indicators, 0 and 1 are kept while 2
// and -3 both become -1, so the indicators must be added before the index is set.
void TIWZQJQCustomLockIndicator::SetAsyncIndicatorIndex(int AValue) {
  FAsyncIndicatorIndex = (AValue < 0 || AValue >= GetIndicators()->GetCount()) ? -1 : AValue;
}

// Follows the same rule as the asynchronous index: the check uses the number of indicators at the
// time of the call, and adding items later does not bring back a rejected value.
void TIWZQJQCustomLockIndicator::SetSubmitIndicatorIndex(int AValue) {
  FSubmitIndicatorIndex = (AValue < 0 || AValue >= GetIndicators()->GetCount()) ? -1 : AValue;
}

TIWZQJQLockIndicatorItem* TIWZQJQCustomLockIndicator::GetActiveAsyncIndicator() {
  // The range is tested again here because items may have been removed since the index was stored;
  // a stale index gives null.
  int i = FAsyncIndicatorIndex;
  return (i >= 0 && i < GetIndicators()->GetCount()) ? GetIndicators()->GetItem(i) : nullptr;
}

TIWZQJQLockIndicatorItem* TIWZQJQCustomLockIndicator::GetActiveSubmitIndicator() {
  int i = FSubmitIndicatorIndex;
  return (i >= 0 && i < GetIndicators()->GetCount()) ? GetIndicators()->GetItem(i) : nullptr;
}

TIWZQStringList* TIWZQJQCustomLockIndicator::GetAjaxEventsZQRegEx() {
  // Made on demand, while the script methods read the field itself and write an absent list as an
  // empty array.
  if (!FAjaxEventsZQRegEx) FAjaxEventsZQRegEx = std::make_unique<TIWZQStringList>();
  return FAjaxEventsZQRegEx.get();
}

void TIWZQJQCustomLockIndicator::SetAjaxEventsZQRegEx(TIWZQStringList* AValue) { GetAjaxEventsZQRegEx()->Assign(AValue); }

TIWZQStringList* TIWZQJQCustomLockIndicator::GetAjaxEventsRegEx() {
  if (!FAjaxEventsRegEx) FAjaxEventsRegEx = std::make_unique<TIWZQStringList>();
  return FAjaxEventsRegEx.get();
}

void TIWZQJQCustomLockIndicator::SetAjaxEventsRegEx(TIWZQStringList* AValue) { GetAjaxEventsRegEx()->Assign(AValue); }

bool TIWZQJQCustomLockIndicator::GetOwnedByServerController() const {
  return dynamic_cast<iw::TIWServerControllerBase*>(GetOwner()) != nullptr;
}

// Looks only at the direct components of the owner, so a form and the server controller may have
// one indicator each at the same time.
bool TIWZQJQCustomLockIndicator::ExistsAnIndicatorAlready() {
  rtl::TComponent* owner = GetOwner();
  if (!owner) return false;
  for (int i = 0; i < owner->GetComponentCount(); ++i) {
    rtl::TComponent* c = owner->GetComponents(i);
    if (c != this && dynamic_cast<TIWZQJQCustomLockIndicator*>(c)) return true;
  }
  return false;
}

void TIWZQJQCustomLockIndicator::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TIWZQJQComponent::Notification(AComponent, Operation);
  if (Operation != rtl::opRemove) return;
  // The custom images watch the list themselves and drop it on their own.
  if (AComponent == FImages) FImages = nullptr;
  // The items are told about any removed component so that they can let go of it. FIndicators is
  // tested directly, so a notification never creates the collection.
  if (FIndicators && !IsDestroying()) FIndicators->ControlDestroyed(AComponent);
}

// ---------------------------------------------------------------------------
// IIWZQLockIndicator
// ---------------------------------------------------------------------------

int TIWZQJQCustomLockIndicator::GetIndicatorItemCount() { return GetIndicators()->GetCount(); }

IIWZQLockIndicatorItem* TIWZQJQCustomLockIndicator::GetIndicatorItem(int AIndex) {
  return GetIndicators()->GetItem(AIndex);
}

// ---------------------------------------------------------------------------
// Scripts
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomLockIndicator::IWZQLockIndicatorJS() {
  return ZQJavascriptDebug() ? "jquery.blockUI.js" : "jquery.blockUI.min.js";
}

void TIWZQJQCustomLockIndicator::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(IWZQLockIndicatorJS());
}

std::string TIWZQJQCustomLockIndicator::GetDocumentationLink() { return "http://malsup.com/jquery/block/#options"; }

// The text is a call such as "<name>PropSettings(1)", which yields the settings of the second
// indicator. The function itself is declared by GetRenderScript, and both must use the same name.
std::string TIWZQJQCustomLockIndicator::GetCallPropSettingFunc(int AIndex) {
  return rtl::Format("%sPropSettings(%d)", {GetJQHTMLName(), AIndex});
}

// For indicator 1 this gives "1" on a form and "sc1" on a server controller, so the functions of
// both can exist on one page without clashing.
std::string TIWZQJQCustomLockIndicator::GetFuncIndex(int AIndex) const {
  return (GetOwnedByServerController() ? "sc" : "") + std::to_string(AIndex);
}

// Preloads an image: the element with the image as its background is added to the body and hidden,
// so the browser can fetch the picture before an indicator needs it. The body must exist when the
// function is called.
std::string TIWZQJQCustomLockIndicator::GetCreateZQLockScript() {
  TIWZQJScript s;
  s.AddF("function %s(url) {", {"ZQCreateLock"});
  s.Add("  var xLocker = document.createElement(\"div\");");
  s.Add("  xLocker.style.backgroundImage = \"url(\" + url + \")\";");
  s.Add("  document.getElementsByTagName(\"body\")[0].appendChild(xLocker);");
  s.Add("  xLocker.style.visibility = \"hidden\";");
  s.Add("}");
  return s.GetText();
}

// Turns a request into an event name of the form "<control>.<event>". A handler
// "BTN.DoOnAsyncClick" loses its "Do" and gives "BTN.OnAsyncClick". When the part after the dot is
// the framework's own event name, the event comes from the first parameter instead: "BTN" with
// "event=OnClick&x=1" gives "BTN.OnClick". A missing handler gives an empty string.
std::string TIWZQJQCustomLockIndicator::GetEventNameScript() {
  TIWZQJScript s;
  s.AddF("function %s(params,handler) {", {"ZQGetEventName"});
  s.Add(" if (!handler) return \"\";");
  s.Add(" var pos = handler.indexOf(\".\");");
  s.Add(" if (pos > 0) {");
  s.AddF("   if (handler.slice(pos+1) != \"%s\") {", {TIWZQFunc::IWEventName()});
  s.Add("     if (handler.substring(pos+1,pos+3) == \"Do\") handler = handler.slice(0,pos+1)+handler.slice(pos+3);");
  s.Add("     return handler;");
  s.Add("   }");
  s.Add("   handler = handler.slice(0,pos);");
  s.Add(" }");
  s.Add(" params = \"\" + params;");
  s.Add(" pos = params.indexOf(\"=\");");
  s.Add(" if (pos > 0) {");
  s.Add("  params = params.slice(pos+1);");
  s.Add("  pos = params.indexOf(\"&\");");
  s.Add("  if (pos > 0) params = params.slice(0,pos);");
  s.Add(" }");
  s.Add("return handler+\".\"+params;");
  s.Add("}");
  return s.GetText();
}

// Each entry is compiled as a regular expression and may match anywhere in the string unless it is
// anchored, as the default entries are with "$". An empty array gives false.
std::string TIWZQJQCustomLockIndicator::GetIsInStrArrayScript() {
  TIWZQJScript s;
  s.AddF("function %s(str,arr) {", {"ZQIsInStrArray"});
  s.Add(" for (var i=0;i<arr.length;i++) {");
  s.Add("   var patt = new RegExp(arr[i]);");
  s.Add("   if (patt.test(str)) return true;");
  s.Add(" }");
  s.Add(" return false;");
  s.Add("}");
  return s.GetText();
}

// These helpers carry no "sc" prefix. They have to be defined before the hook text from
// GetJQueryScript runs, since that text calls them by name.
std::string TIWZQJQCustomLockIndicator::GetIndicatorPreScripts() {
  return GetCreateZQLockScript() + GetEventNameScript() + GetIsInStrArrayScript();
}

std::string TIWZQJQCustomLockIndicator::JsArray(TIWZQStringList* AList) {
  // Entries are literals of the developer's choosing, written as they are:
  // "\." in the list stays "\." in the page.
  std::string r = "[";
  // A null list is written as "[]", and entries a and b become ["a","b"].
  for (int i = 0; AList && i < AList->GetCount(); ++i) {
    if (i > 0) r += ",";
    r += "\"" + AList->Get(i) + "\"";
  }
  return r + "]";
}

std::string TIWZQJQCustomLockIndicator::GetAjaxEventsRegExJsArr() { return JsArray(FAjaxEventsRegEx.get()); }
std::string TIWZQJQCustomLockIndicator::GetAjaxEventsZQRegExJsArr() { return JsArray(FAjaxEventsZQRegEx.get()); }

// Generates the test that decides whether an Ajax event gets the default indicator. The handler's
// part after the dot selects the list: the framework's own event name uses the ZQ expressions,
// anything else the other ones. The function name is composed again in GetJQueryScript, so a
// change must be made in both places.
std::string TIWZQJQCustomLockIndicator::GetNeedsIndicatorScript() {
  const std::string n = std::string(GetOwnedByServerController() ? "sc" : "") + "ZQGetNeedsIndicator";
  TIWZQJScript s;
  s.AddF("function %s(evt,handler) {", {n});
  s.Add(" var pos = handler.indexOf(\".\");");
  s.Add(" if (pos > 0) handler = handler.slice(pos+1);");
  s.AddF(" if (handler == \"%s\") {", {TIWZQFunc::IWEventName()});
  s.AddF("   return %s(evt,%s);", {"ZQIsInStrArray", GetAjaxEventsZQRegExJsArr()});
  s.Add(" }");
  s.Add(" else {");
  s.AddF("   return %s(evt,%s);", {"ZQIsInStrArray", GetAjaxEventsRegExJsArr()});
  s.Add(" }");
  s.Add("}");
  return s.GetText();
}

std::string TIWZQJQCustomLockIndicator::GetCreatePreImagesScript() {
  std::string r;
  TIWZQJQLockIndicators* list = GetIndicators();
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string src = list->GetItem(i)->GetImageSrc();
    // Indicators without an image are skipped, as there is nothing to preload.
    if (src.empty()) continue;
    // The source is text: written as a proper string literal.
    r += rtl::Format("%s(%s); ", {"ZQCreateLock", ZQJsEscape(src)}) + TIWZQJScript::LineBreak();
  }
  return r;
}

std::string TIWZQJQCustomLockIndicator::MomentPrefix(bool AAjax, bool AUnload) const {
  if (AAjax) return AUnload ? "IndicatorAjaxEnd" : "IndicatorAjaxBegin";
  return AUnload ? "IndicatorSubmitEnd" : "IndicatorSubmitBegin";
}

// Returns function declarations followed by statements that run at once and read the variables
// "params" and "handler", so the text must be placed where both are in scope. Without indicators
// nothing is produced.
std::string TIWZQJQCustomLockIndicator::GetJQueryScript(bool AAjax, bool AUnload) {
  TIWZQJQLockIndicators* list = GetIndicators();
  if (list->GetCount() == 0) return {};
  const std::string p = MomentPrefix(AAjax, AUnload);
  std::string r = GetNeedsIndicatorScript();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJScript s;
    // One function is declared per indicator and moment. For an Ajax start on a form, two
    // indicators give IndicatorAjaxBegin_0 and IndicatorAjaxBegin_1; on a server controller they
    // end in _sc0 and _sc1.
    s.AddF("function %s_%s() {", {p, GetFuncIndex(i)});
    s.Add(list->GetItem(i)->GetJQueryScript(AUnload));
    r += s.GetText() + "}" + TIWZQJScript::LineBreak();
  }
  TIWZQJScript d;
  d.AddF("var evt = %s(params,handler);", {"ZQGetEventName"});
  // GEventIndicators is optional on the page. Its entries hold only the function suffix, such as
  // "1" or "sc0", and the prefix of the current moment is added afterwards, so one entry serves
  // both the start and the end of a request.
  d.Add("if (typeof(GEventIndicators)==\"undefined\") var fnc = \"\";");
  d.Add("else var fnc = GEventIndicators[evt];");
  d.AddF("if (fnc && fnc.length > 0) fnc = \"%s_\" + fnc;", {p});
  const int def = AAjax ? FAsyncIndicatorIndex : FSubmitIndicatorIndex;
  if (def >= 0) {
    std::string c;
    // An Ajax event falls back on the default indicator only if its name matches the configured
    // expressions, whereas a submit without an entry of its own takes the default unconditionally.
    if (AAjax) {
      const std::string n = std::string(GetOwnedByServerController() ? "sc" : "") + "ZQGetNeedsIndicator";
      c = rtl::Format("if (%s(evt,handler)) ", {n});
    }
    d.AddF("else %s fnc = \"%s_\" + \"%s\";", {c, p, GetFuncIndex(def)});
  }
  // The function is known only by its composed name, so the call is built as text, for example "if
  // (IndicatorAjaxBegin_1) IndicatorAjaxBegin_1()".
  d.Add("if (fnc && fnc.length > 0) eval(\"if (\"+fnc+\") \"+fnc+\"()\");");
  return r + d.GetText();
}

std::string TIWZQJQCustomLockIndicator::GetRenderScript() {
  // A server controller's indicator is shared by every session, so renders from several requests
  // can meet here and are made to take turns.
  std::lock_guard<std::recursive_mutex> guard(FLock);
  std::string base = TIWZQJQComponent::GetRenderScript();
  TIWZQJScript body;
  WriteWidgetScript(&body, nullptr);
  // Without indicators the body is empty, and no settings function is declared.
  if (body.GetCount() == 0) return base;
  TIWZQJScript s;
  s.AddF("function %sPropSettings(idx){", {GetJQHTMLName()});
  for (int i = 0; i < body.GetCount(); ++i) s.Add(body.Get(i));
  s.Add("}");
  return base + s.GetText();
}

// Writes the body of the settings function for a full render only; a call with a list of changed
// members adds nothing.
void TIWZQJQCustomLockIndicator::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQLockIndicators* list = GetIndicators();
  if (AChanged || list->GetCount() == 0) return;
  TZQWidgetOps ops(AScript);
  ops.Raw("  var storeSettings = [];");
  for (int i = 0; i < list->GetCount(); ++i) {
    // Each indicator pushes exactly one entry in collection order, so the position in
    // storeSettings equals the indicator's index. The settings are inserted as code, not as a
    // quoted string.
    TZQScriptWriter push("  storeSettings.push(");
    ops.Splice(push.Code(list->GetItem(i)->GetPropSettings(false)).Code(");").Take());
  }
  ops.Raw(" return storeSettings[idx];");
}

TIWZQJQCustomLockIndicator::TPageScripts TIWZQJQCustomLockIndicator::GetPageScripts() {
  // One lock covers all five scripts, so another thread in GetPageScripts or GetRenderScript can't
  // interleave with this set.
  std::lock_guard<std::recursive_mutex> guard(FLock);
  TPageScripts r;
  r.PreImages = GetCreatePreImagesScript();
  r.AjaxBegin = GetJQueryScript(true, false);
  r.AjaxEnd = GetJQueryScript(true, true);
  r.SubmitBegin = GetJQueryScript(false, false);
  r.SubmitEnd = GetJQueryScript(false, true);
  return r;
}

// ---------------------------------------------------------------------------
// Responses
// ---------------------------------------------------------------------------

bool TIWZQJQCustomLockIndicator::SharedBySessions() const { return !dynamic_cast<iw::TIWForm*>(GetOwner()); }

void TIWZQJQCustomLockIndicator::AddJavaScriptToAjaxResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  // A script of blanks only is dropped before any response is touched.
  if (rtl::Trim(AScript).empty()) return;
  if (SharedBySessions())
    ZQAddJavaScriptToAjaxResponse(AScript, ACheck, ARaise);
  else
    TIWZQJQComponent::AddJavaScriptToAjaxResponse(AScript, ACheck, ARaise);
}

void TIWZQJQCustomLockIndicator::AddJavaScriptToAjaxResponse(const std::string& AKey,
                                                             const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                             bool ARaise) {
  if (!AEvent.Assigned()) return;
  // For a shared indicator the event is called right away and only its text is passed on, without
  // the key. For a form's indicator the base class receives the key and the event themselves.
  if (SharedBySessions())
    AddJavaScriptToAjaxResponse(AEvent(this, AKey), ACheck, ARaise);
  else
    TIWZQJQComponent::AddJavaScriptToAjaxResponse(AKey, AEvent, ACheck, ARaise);
}

void TIWZQJQCustomLockIndicator::AddJavaScriptToSubmitResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  iw::TIWApplication* session = GetWebApplication();
  // Without a current session there is no response to add to, and the script is dropped. The same
  // happens when the submit check says no or when no form is found below.
  if (!session) return;
  if (!ZQCheckSubmitResponse(ACheck, ARaise, session)) return;
  // Delivered with the next render of the form: the indicator's own form, or
  // for a server controller's indicator (shared by every session) the
  // current session's form.
  auto* form = dynamic_cast<iw::TIWForm*>(GetOwner());
  if (!form) form = dynamic_cast<iw::TIWForm*>(session->GetActiveForm());
  // The text is appended, so scripts from several calls in one request keep their order.
  if (form) form->PendingInitText() += AScript;
}

void TIWZQJQCustomLockIndicator::AddJavaScriptToSubmitResponse(const std::string& AKey,
                                                               const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                               bool ARaise) {
  // The event runs before the session and the submit check are looked at, so its side effects
  // happen even if the script is then dropped.
  if (AEvent.Assigned()) AddJavaScriptToSubmitResponse(AEvent(this, AKey), ACheck, ARaise);
}

void TIWZQJQCustomLockIndicator::AddJavaScriptToResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  if (rtl::Trim(AScript).empty()) return;
  // The route depends on the kind of request being handled. The callback branch passes false for
  // both flags because the callback state has just been tested; the caller's flags count only for
  // a submit.
  if (ZQIsCallBackProcessing())
    AddJavaScriptToAjaxResponse(AScript, false, false);
  else
    AddJavaScriptToSubmitResponse(AScript, ACheck, ARaise);
}

void TIWZQJQCustomLockIndicator::AddJavaScriptEventToResponse(const std::string& AKey,
                                                              const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                              bool ARaise) {
  // The event is called once, before the route is chosen, and an unassigned event adds nothing.
  if (AEvent.Assigned()) AddJavaScriptToResponse(AEvent(this, AKey), ACheck, ARaise);
}

}  // namespace zq
