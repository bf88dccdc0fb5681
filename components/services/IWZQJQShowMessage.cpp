/*
 * Turns server-side calls into scripts for the alertify library. The js methods return script
 * text, and their partners without the prefix queue that text in the response. Boxes and log lines
 * are preceded by a settings call when options differ from their defaults, and the option handlers
 * are written into the callback function of a box. The global functions at the end create a
 * component on the session's active form, copy the caller's options into it, build the text with
 * the same js methods and let Present choose how it reaches the page. A process-wide limit frees
 * the oldest components made this way.
 */
#include "components/services/IWZQJQShowMessage.h"

#include <atomic>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// The three arrays are indexed directly by enumeration values, with no range check, so a new
// member needs its word here at the same position.
const char* const IWZQJQShowMessageTypeStr[2] = {"alert", "confirm"};
const char* const IWZQJQShowNotificationTypeStr[3] = {"log", "success", "error"};
const char* const IWZQJQShowMessageThemesStr[2] = {"default", "bootstrap"};

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQShowMessageLabels, "IWZQJQShowMessage") { ZQ_OPTION_PUBLISH(c, ZQ_SHOWMESSAGE_LABELS); }

void TIWZQJQShowMessageLabels::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SHOWMESSAGE_LABELS);
}

RTL_DEFINE_CLASS(TIWZQJQShowMessageOptions, "IWZQJQShowMessage") { ZQ_OPTION_PUBLISH(c, ZQ_SHOWMESSAGE_OPTIONS); }

// The browser expression "str" is the second parameter of the function that GetCallbackFuncJS
// writes. Renaming it there without changing it here would cut the typed text off from the server.
TIWZQJQShowMessageOptions::TIWZQJQShowMessageOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // The text typed into a prompt.
  GetOnConfirm()->GetInternalBrowserParams()->AddParam("typedtext", "str");
}

void TIWZQJQShowMessageOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SHOWMESSAGE_OPTIONS);
}

TIWZQJQCustomShowMessage* TIWZQJQShowMessageOptions::GetShowMessage() {
  return RequireOwner<TIWZQJQCustomShowMessage>();
}

// Without an owning component there is no name to write, so the fixed part is empty and ABefore
// keeps the value the caller gave it.
std::string TIWZQJQShowMessageOptions::ButtonFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* owner = AOptions->OwnerOf<TIWZQJQCustomShowMessage>();
  if (!owner) return {};
  ABefore = true;
  return TZQScriptWriter("AddChangedControl(").Str(owner->GetJQHTMLName()).Code(");").Take();
}

// ---------------------------------------------------------------------------
// The component
// ---------------------------------------------------------------------------

namespace {
// The lines of a box joined by a blank (CR LF after each in debug mode).
std::string Joined(const TIWZQJScript& AScript) {
  std::string s = AScript.GetText();
  // Outside debug mode one trailing blank is dropped, so the lines "a;" and "b;" come out as "a;
  // b;". In debug mode the line ends stay.
  if (!ZQJavascriptDebug() && !s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQCustomShowMessage, "IWZQJQShowMessage") {}

// The bootstrap theme, for example, gives "alertify/alertify.bootstrap.css". SetTheme and
// RenderHTML both take the name from here, so the sheet that is unloaded is the one that was
// linked.
std::string TIWZQJQCustomShowMessage::ThemeFile(TIWZQJQShowMessageThemes ATheme) {
  return std::string("alertify/alertify.") + IWZQJQShowMessageThemesStr[ATheme] + ".css";
}

void TIWZQJQCustomShowMessage::SetTheme(TIWZQJQShowMessageThemes AValue) {
  if (AValue == FTheme) return;
  const TIWZQJQShowMessageThemes old = FTheme;
  // Stored before the check below, because RenderHTML reads FTheme when the component is rendered
  // later.
  FTheme = AValue;
  if (IsLoading() || !GetGenerateAjaxResponse(nullptr)) return;
  // The old sheet goes by the link the page holds (a bare file name would
  // match no link of the page), the new one comes.
  TIWZQJScript script;
  script.Add(TZQScriptWriter("ZQUnloadFile(").Str(ZQGetLink(ZQCssUrlBase, ThemeFile(old), false, true, true, true)).Code(");").Take());
  script.Add(TZQScriptWriter("ZQLoadFile(").Str(ZQGetLink(ZQCssUrlBase, ThemeFile(AValue), false, true, true, true)).Code(");").Take());
  // Both calls travel as one script, so the old sheet is unloaded before the new one is loaded.
  AddJavaScriptToResponse(Joined(script), false, false);
}

std::string TIWZQJQCustomShowMessage::GetSetPropsJS() {
  ISuperObject json = GetJQShowMessageOptions()->GetJSon();
  if (!json || json->AsObject()->IsEmpty()) return {};
  return TZQScriptWriter("alertify.set(").Json(json, TZQJsonDialect::Setter).Code(");").Take();
}

// The first parameter, e, tells the buttons apart: a true value runs the confirm handler, anything
// else the cancel handler. With no handlers set, an alert yields "if (e) { }" and a confirmation
// adds "else { }".
std::string TIWZQJQCustomShowMessage::GetCallbackFuncJS(TIWZQJQShowMessageType AType) {
  TIWZQJQShowMessageOptions* o = GetJQShowMessageOptions();
  // A handler without a script or a server handler stays empty (its fixed
  // part alone calls nothing).
  auto handler = [](TIWZQJSonFunc* f) {
    const bool own = !static_cast<TIWZQFunc*>(f)->GetScript().empty() || f->GetOnEvent().Assigned() ||
                     f->GetOnSimpleEvent().Assigned();
    // The if and else around this text need a statement to follow them. An empty string would
    // leave the condition directly before "else" or the closing brace, which is a syntax error,
    // hence the empty block.
    return own ? f->ScriptToHTML() : std::string("{ }");
  };
  TZQScriptWriter w("function (e, str) {");
  w.Code("  if (e) ").Break().Code(handler(o->GetOnConfirm())).Break();
  if (AType != jqsmtAlert) w.Code("   else ").Break().Code(handler(o->GetOnCancel())).Break();
  return w.Code("}").Break().Take();
}

std::string TIWZQJQCustomShowMessage::jsShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType) {
  TIWZQJScript script;
  // The settings go first so that labels, focus and button order are in place when the box opens.
  if (std::string set = GetSetPropsJS(); !set.empty()) script.Add(set);
  script.Add(TZQScriptWriter("alertify.")
                 .Code(IWZQJQShowMessageTypeStr[AType])
                 .Code("(")
                 .Str(AMsg)
                 .Code(" , ")
                 .Code(GetCallbackFuncJS(AType))
                 .Code(");")
                 .Take());
  return Joined(script);
}

void TIWZQJQCustomShowMessage::ShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType) {
  AddJavaScriptToResponse(jsShowMessage(AMsg, AType), true, true);
}

std::string TIWZQJQCustomShowMessage::jsShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue) {
  TIWZQJScript script;
  if (std::string set = GetSetPropsJS(); !set.empty()) script.Add(set);
  TZQScriptWriter w("alertify.prompt(");
  // A prompt also has two buttons, so it takes the confirmation's callback with its else branch.
  w.Str(AMsg).Code(", ").Code(GetCallbackFuncJS(jqsmtConfirm)).Code(" ");
  // The default value as a string literal of its own: a quote in it cannot end it.
  if (!ADefaultValue.empty()) w.Code(", ").Str(ADefaultValue, '\'');
  script.Add(w.Code(");").Take());
  return Joined(script);
}

void TIWZQJQCustomShowMessage::ShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue) {
  AddJavaScriptToResponse(jsShowPromptMessage(AMsg, ADefaultValue), true, true);
}

std::string TIWZQJQCustomShowMessage::jsShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType,
                                                         int AWait, bool ACanClose, const std::string& ALogID) {
  TIWZQJScript script;
  if (std::string set = GetSetPropsJS(); !set.empty()) script.Add(set);
  TZQScriptWriter w("alertify.log(");
  w.Str(AMsg).Code(", ").Str(IWZQJQShowNotificationTypeStr[AType]).Code(", ").Int(AWait < 0 ? 0 : AWait);
  w.Code(", ").Bool(ACanClose).Code(", ");
  // Without an id the fifth argument becomes the bare word null, not an empty string literal.
  if (ALogID.empty()) w.Code("null");
  else w.Str(ALogID, '\'');
  script.Add(w.Code(");").Take());
  return Joined(script);
}

// This overload passes no id, so the line cannot be removed later through HideNotification; the
// user can close it.
void TIWZQJQCustomShowMessage::ShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait) {
  AddJavaScriptToResponse(jsShowNotification(AMsg, AType, AWait, true, ""), true, true);
}

// The component's name keeps the ids of differently named components apart. Within one component,
// uniqueness rests on the random part, as nothing compares a new id with earlier ones.
std::string TIWZQJQCustomShowMessage::NewLogID() { return GetJQHTMLName() + "_" + ZQRandomString(7); }

void TIWZQJQCustomShowMessage::ShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait,
                                                bool ACanClose, std::string& ALogID) {
  // ALogID is purely an output: whatever the caller passed is replaced, and the same id goes into
  // the script.
  ALogID = NewLogID();
  AddJavaScriptToResponse(jsShowNotification(AMsg, AType, AWait, ACanClose, ALogID), true, true);
}

std::string TIWZQJQCustomShowMessage::jsHideNotification(const std::string& ALogID) {
  return TZQScriptWriter("alertify.hideLogElement(").Str(ALogID).Code(");").Take();
}

void TIWZQJQCustomShowMessage::HideNotification(const std::string& ALogID) {
  AddJavaScriptToResponse(jsHideNotification(ALogID), true, true);
}

void TIWZQJQCustomShowMessage::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  const std::string f = ZQJavascriptDebug() ? "alertify/alertify.js" : "alertify/alertify.min.js";
  // The list may already hold the file, so it is added only when absent.
  if (AList->IndexOf(f) < 0) AList->Add(f);
}

iw::TIWHTMLTagPtr TIWZQJQCustomShowMessage::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "alertify/alertify.core.css", GetIsDesignMode());
  // The theme's sheet is added after the core one, so that its rules win where both have equal
  // weight.
  ZQAddLinkFile(AContext, ZQCssUrlBase, ThemeFile(FTheme), GetIsDesignMode());
  return tag;
}

// GetSetPropsJS writes nothing for options at their defaults, so resetting the server side alone
// would leave earlier settings active in the browser. The literal therefore spells out the
// defaults of delay, button order, focus and labels. It repeats values from the option table in
// the header, and a change there has to be made here too.
void TIWZQJQCustomShowMessage::ResetJSonProps() {
  TIWZQJQComponent::ResetJSonProps();
  GetJQShowMessageOptions()->ResetProps();
  if (!GetGenerateAjaxResponse(nullptr)) return;
  AddJavaScriptToResponse(
      R"(alertify.set({"delay":5000,"buttonReverse":false,"buttonFocus":"ok","labels":{"cancel":"Cancel","ok":"OK"}});)",
      false, false);
}

RTL_DEFINE_CLASS(TIWZQJQShowMessage, "IWZQJQShowMessage") {
  using T = TIWZQJQShowMessage;
  c.Prop("JQShowMessageOptions", &T::GetJQShowMessageOptions, &T::SetJQShowMessageOptions)
      .Stored(&T::HasJQShowMessageOptions);
  // This default has to equal the initial value of FTheme in the header, or an untouched component
  // would not match its published default.
  c.Prop("Theme", &T::GetTheme, &T::SetTheme).Default(jqsmthBootstrap);
}

// ---------------------------------------------------------------------------
// Global functions
// ---------------------------------------------------------------------------

namespace {
// One limit for the whole process, not for a session or form. It is atomic because requests on
// different threads can read it while another sets it.
std::atomic<int> GMaxCreated{100};

// Frees the oldest components made on the fly while `AForm` holds `AMax` or more.
void KeepBelowLimit(iw::TIWForm* AForm, int AMax) {
  if (AMax <= 0) return;
  // The candidates are collected first, because freeing a component while walking the form's list
  // would shift the indexes. Components without the on-the-fly mark are not counted or freed.
  std::vector<TIWZQJQShowMessage*> made;
  for (int i = 0; i < AForm->GetComponentCount(); ++i)
    if (auto* m = dynamic_cast<TIWZQJQShowMessage*>(AForm->GetComponents(i)); m && m->GetCreatedOnTheFly())
      made.push_back(m);
  // Leaves AMax - 1 components, so the one about to be created brings the form to the limit. With
  // a limit of 100 and 100 made, only index 0 is freed, as 1 + 100 exceeds 100; with 103 made,
  // indexes 0 to 3 go. The early return for zero or less also keeps a negative limit out of this
  // unsigned sum.
  for (std::size_t i = 0; i + AMax <= made.size(); ++i) made[i]->Free();
}
}  // namespace

int GetIWZQShowMessageMaxCreated() { return GMaxCreated; }
void SetIWZQShowMessageMaxCreated(int AValue) { GMaxCreated = AValue; }

TIWZQJQShowMessage* CreateMessage(TIWZQJQShowMessageOptions* AOptions) {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session) throw EIWZQJQuery("There is no available session!");
  auto* form = dynamic_cast<iw::TIWForm*>(session->GetActiveForm());
  if (!form) throw EIWZQJQuery("There is no Active Form!");
  // Runs before the new component exists, so that one cannot be among those freed.
  KeepBelowLimit(form, GMaxCreated);
  auto* msg = rtl::Create<TIWZQJQShowMessage>(form);
  msg->SetCreatedOnTheFly(true);
  try {
    // Ajax output is off while the name and options are set, since the page does not hold this
    // component yet. Present sends the script once everything is in place.
    msg->DisableAjaxResponse();
    msg->SetName(ZQFindUniqueComponentName(form, "IWZQJQShowMessage"));
    if (AOptions) msg->GetJQShowMessageOptions()->Assign(AOptions);
    msg->EnableAjaxResponse();
  } catch (...) {
    // The form already owns the component, so without this a failed setup would leave a
    // half-prepared one on it.
    msg->Free();
    throw;
  }
  return msg;
}

namespace {
// In a callback the new component is rendered into the page (its files come
// with it) and the box runs after them; outside one the box waits for the
// next full render, which renders the component with the form.
void Present(TIWZQJQShowMessage* AMsg, const std::string& AScript) {
  if (ZQIsCallBack()) AMsg->AjaxReRender(AScript);
  else AMsg->AddJavaScriptToResponse(AScript, false, false);
}
}  // namespace

void IWZQShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType, TIWZQJQShowMessageOptions* AOptions) {
  TIWZQJQShowMessage* m = CreateMessage(AOptions);
  Present(m, m->jsShowMessage(AMsg, AType));
}

void IWZQShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait,
                          TIWZQJQShowMessageOptions* AOptions) {
  TIWZQJQShowMessage* m = CreateMessage(AOptions);
  Present(m, m->jsShowNotification(AMsg, AType, AWait, true, ""));
}

void IWZQShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait, bool ACanClose,
                          TIWZQJQShowMessageOptions* AOptions, std::string& ALogID) {
  TIWZQJQShowMessage* m = CreateMessage(AOptions);
  // The component itself is not handed back. The script that hides a line names nothing but the
  // id, so any show-message component can remove it with ALogID.
  ALogID = m->NewLogID();
  Present(m, m->jsShowNotification(AMsg, AType, AWait, ACanClose, ALogID));
}

void IWZQShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue, const TIWZQEvent& AOnConfirm,
                           const TIWZQEvent& AOnCancel, TIWZQJQShowMessageOptions* AOptions) {
  TIWZQJQShowMessage* m = CreateMessage(AOptions);
  TIWZQJQShowMessageOptions* o = m->GetJQShowMessageOptions();
  // The events are set after CreateMessage has copied AOptions, so an assigned event replaces the
  // one copied, while an unassigned one leaves the copied handler in force.
  if (AOnConfirm.Assigned()) {
    o->GetOnConfirm()->SetSendAllArguments(true);
    o->GetOnConfirm()->SetOnEvent(AOnConfirm);
  }
  if (AOnCancel.Assigned()) o->GetOnCancel()->SetOnEvent(AOnCancel);
  // The script is built last, because GetCallbackFuncJS reads the handlers at that moment and
  // events set afterwards would not be in the text.
  Present(m, m->jsShowPromptMessage(AMsg, ADefaultValue));
}

}  // namespace zq
