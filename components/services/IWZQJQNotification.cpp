/*
 * Shows browser notifications through one of two jQuery plugins, noty or freeow, chosen by the
 * component's type. The type decides which options class the component holds, and that object
 * builds the script that shows the message, which ShowNotification sends. The two need different
 * things on the page: freeow works on a container div rendered by GetHtmlTag, while noty uses a
 * script variable declared by WriteWidgetScript. That variable ties the noty methods together, as
 * showing fills it and closing, changing and destroying go through it. Changing the type frees the
 * current options, so the type must be set before they are filled.
 */
#include "components/services/IWZQJQNotification.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

// Indexed by the Style value; the text becomes the first entry of the "classes" option.
const char* const IWZQJQNotificationFreeowStylesStr[4] = {"smokey", "gray", "osx", "simple"};
// Indexed by the Position value; the text becomes a CSS class of the container div and is not part
// of the options literal.
const char* const IWZQJQNotificationFreeowPosStr[4] = {"freeow-top-right", "freeow-bottom-right", "freeow-top-left",
                                                       "freeow-bottom-left"};
// Indexed by the layout value. Each text serves twice, as the "layout" option and as part of a
// script file's name in GetScriptLinks ("topLeft" gives "noty/layouts.topLeft.js"), so the
// spelling must fit both.
const char* const IWZQJQNotificationNotyLayoutStr[12] = {"topLeft",     "topCenter",   "topRight",    "top",
                                                         "centerLeft",  "center",      "centerRight", "bottomLeft",
                                                         "bottomCenter", "bottomRight", "bottom",      "inline"};
// Indexed by the type value and used both when a notification is shown and when jsSetType changes
// it: value 2 is sent as "error".
const char* const IWZQJQNotificationNotyTypeStr[6] = {"alert",   "success",     "error",
                                                      "warning", "information", "notification"};
const char* const IWZQJQNotificationBtnClassesStr[7] = {"",
                                                        "btn btn-primary",
                                                        "btn btn-warning",
                                                        "btn btn-danger",
                                                        "btn btn-success",
                                                        "btn btn-info",
                                                        "btn btn-inverse"};

// ---------------------------------------------------------------------------
// Base
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQNotificationOptionsBase, "IWZQJQNotification") {}

// The callers use the result without a null test, so the options must belong to a notification
// component.
TIWZQJQCustomNotification* TIWZQJQNotificationOptionsBase::GetNotification() const {
  return RequireOwner<TIWZQJQCustomNotification>();
}

// The script comes from the options class in use, so the same call serves noty and freeow.
void TIWZQJQNotificationOptionsBase::ShowNotification() { ZQSendStatements(this, jsShowNotification()); }

// ---------------------------------------------------------------------------
// noty
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQNotificationNotyCallback, "IWZQJQNotification") { ZQ_OPTION_PUBLISH(c, ZQ_NOTY_CALLBACK); }

void TIWZQJQNotificationNotyCallback::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_NOTY_CALLBACK);
}

RTL_DEFINE_CLASS(TIWZQJQNotificationNotyButton, "IWZQJQNotification") { ZQ_OPTION_PUBLISH(c, ZQ_NOTY_BUTTON); }

void TIWZQJQNotificationNotyButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_NOTY_BUTTON);
}

RTL_DEFINE_CLASS(TIWZQJQNotificationNotyButtons, "IWZQJQNotification") {}

TIWZQJQNotificationNotyButtons::TIWZQJQNotificationNotyButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQNotificationNotyButton::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQNotificationNotyOptions, "IWZQJQNotification") {
  using T = TIWZQJQNotificationNotyOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_NOTY_OPTIONS);
  c.Prop("NotyVersion", &T::GetNotyVersion).Attribute(zqpaServerOnly);
}

void TIWZQJQNotificationNotyOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_NOTY_OPTIONS);
}

// The button list is emptied here in addition to what the base resets.
void TIWZQJQNotificationNotyOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  GetButtons()->Clear();
}

// Layout and type are written after the base has built its object, so they are present on every
// show, as the plugin's names taken from the tables above.
ISuperObject TIWZQJQNotificationNotyOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // Replaces a missing or non-object result with an empty object, so that the writes below have a
  // target.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  json->AsObject()->PutS("layout", IWZQJQNotificationNotyLayoutStr[GetLayout()]);
  json->AsObject()->PutS("type", IWZQJQNotificationNotyTypeStr[GetType_()]);
  return json;
}

// Derives the script variable from the component's HTML name, so two components on a page do not
// share one: "MSG" gives "MSGNotyObj". Everything that touches the shown notification must take
// the name from here.
std::string TIWZQJQNotificationNotyOptions::GetJQNotyObj() const { return GetNotification()->GetJQHTMLName() + "NotyObj"; }

// Stores the new notification in the component's variable. A second show overwrites the first, so
// closing or changing afterwards reaches the latest one only.
std::string TIWZQJQNotificationNotyOptions::jsShowNotification() {
  TZQScriptWriter w;
  w.Code(GetJQNotyObj()).Code(" = noty(").Json(GetJSon(), TZQJsonDialect::OptionLiteral).Code(");");
  if (ZQJavascriptDebug()) w.Break().Code(JQIdent(1));
  return w.Take();
}

std::string TIWZQJQNotificationNotyOptions::jsCloseNotification() {
  const std::string x = GetJQNotyObj();
  // The typeof test must come first, because reading an undeclared variable raises an error in the
  // browser. The null test covers a variable that is declared but has had no notification yet.
  return "if (typeof(" + x + ")!=\"undefined\" && " + x + "!=null) " + x + ".close();";
}

namespace {
/// A method of the shown notification: "<variable>.<method>(<argument>);".
std::string NotyCall(TIWZQJQNotificationNotyOptions* AOptions, std::string_view AMethod, const TZQValue& AArg) {
  // Addresses the notification through its variable as an expression, not through an element id as
  // freeow does.
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(AOptions->GetJQNotyObj())).Method(AMethod, {AArg}); });
}
}  // namespace

std::string TIWZQJQNotificationNotyOptions::jsSetText(const std::string& AText) {
  return NotyCall(this, "setText", TZQValue::Str(AText));
}

std::string TIWZQJQNotificationNotyOptions::jsSetType(TIWZQJQNotificationNotyType AType) {
  return NotyCall(this, "setType", TZQValue::Str(IWZQJQNotificationNotyTypeStr[AType]));
}

std::string TIWZQJQNotificationNotyOptions::jsSetTimeOut(int ATime) { return NotyCall(this, "setTimeout", TZQValue::Int(ATime)); }

// Text and type are the two options that can change on a notification already shown. The list must
// agree with WriteWidgetScript, which writes the matching calls; a third option needs a line in
// both. The test of ASender keeps out members of nested objects, such as a button's.
bool TIWZQJQNotificationNotyOptions::SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) {
  return ASender == this && (AMember == CheckJSonMember(nnoText) || AMember == CheckJSonMember(nnoType));
}

// ---------------------------------------------------------------------------
// freeow
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQNotificationFreeowOptions, "IWZQJQNotification") {
  using T = TIWZQJQNotificationFreeowOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_FREEOW_OPTIONS);
  // Style, IsError and Position live in fields of this class, not in the option table. The browser
  // gets the first two through "classes" and the third through the container's class. Their
  // defaults are repeated in ResetProps and must stay the same there.
  c.Prop("Style", &T::GetStyle, &T::SetStyle).Default(jqnsSmokey).Attribute(zqpaServerOnly);
  c.Prop("IsError", &T::GetIsError, &T::SetIsError).Default(false).Attribute(zqpaServerOnly);
  c.Prop("Position", &T::GetPosition, &T::SetPosition).Default(jqnpTopRight).Attribute(zqpaServerOnly);
  c.Prop("Classes", &T::GetClasses).Attribute(zqpaServerOnly);
  c.Prop("PluginVersion", &T::GetPluginVersion).Attribute(zqpaServerOnly);
}

void TIWZQJQNotificationFreeowOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FREEOW_OPTIONS);
}

void TIWZQJQNotificationFreeowOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  // The base reset works on the option table and does not know these fields, so they are set back
  // one by one.
  FStyle = jqnsSmokey;
  FIsError = false;
  FPosition = jqnpTopRight;
}

// The style comes first and "error" is added to it, not put in its place: the osx style with
// IsError gives ["osx","error"].
ISuperObject TIWZQJQNotificationFreeowOptions::GetClassesArray() {
  ISuperObject a(new TSuperObject(stArray));
  a->AsArray()->Add(ISuperObject(new TSuperObject(std::string(IWZQJQNotificationFreeowStylesStr[FStyle]))));
  if (FIsError) a->AsArray()->Add(ISuperObject(new TSuperObject(std::string("error"))));
  return a;
}

// The same list as GetClassesArray, but as text for the published Classes property; a class added
// to one belongs in the other.
std::string TIWZQJQNotificationFreeowOptions::GetClasses() {
  std::string s = "[" + JQQuotedStr(IWZQJQNotificationFreeowStylesStr[FStyle]);
  if (FIsError) s += "," + JQQuotedStr("error");
  return s + "]";
}

ISuperObject TIWZQJQNotificationFreeowOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // Built anew from the fields on each call, so a changed Style or IsError counts from the next
  // show.
  json->AsObject()->PutO("classes", GetClassesArray());
  return json;
}

// Calls the plugin on the container div by its id, so the div from GetHtmlTag must be on the page.
// Title and message are separate arguments ahead of the options.
std::string TIWZQJQNotificationFreeowOptions::jsShowNotification() {
  TZQScriptWriter w(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetNotification()->GetJQHTMLName()))
        .Method("freeow", {TZQValue::Str(GetTitle()), TZQValue::Str(GetMessage()),
                           TZQValue::Json(GetJSon(), TZQJsonDialect::OptionLiteral)});
  }));
  if (ZQJavascriptDebug()) w.Break().Code(JQIdent(1));
  return w.Take();
}

// ---------------------------------------------------------------------------
// The component
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomNotification, "IWZQJQNotification") {}

TIWZQJQCustomNotification::TIWZQJQCustomNotification(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {}

TIWZQJQCustomNotification::~TIWZQJQCustomNotification() { FOptions.Free(); }

// The slot is asked for the class that fits the current type. An object of the other class must
// therefore not remain in it, which SetJQNotificationType ensures.
TIWZQJQNotificationOptionsBase* TIWZQJQCustomNotification::GetJQNotificationOptions() {
  return FOptions.Get(this, "JQNotificationOptions",
                      FType == jqntNoty ? TIWZQJQNotificationNotyOptions::StaticClass()
                                        : TIWZQJQNotificationFreeowOptions::StaticClass());
}

void TIWZQJQCustomNotification::SetJQNotificationType(TIWZQJQNotificationType AValue) {
  // Setting the same type again must not cost the options already filled in.
  if (AValue == FType) return;
  // The old options and their settings are lost here, and a pointer to them taken earlier is no
  // longer valid. The next GetJQNotificationOptions call supplies the other class.
  FOptions.Free();
  FType = AValue;
}

// Throws when the component is set to freeow, so code in this component tests FType before calling
// it. The freeow counterpart below works the same way round.
TIWZQJQNotificationNotyOptions* TIWZQJQCustomNotification::GetJQNotificationNotyOptions() {
  if (auto* o = dynamic_cast<TIWZQJQNotificationNotyOptions*>(GetJQNotificationOptions())) return o;
  throw rtl::EInvalidCast("Invalid class typecast");
}

TIWZQJQNotificationFreeowOptions* TIWZQJQCustomNotification::GetJQNotificationFreeOWOptions() {
  if (auto* o = dynamic_cast<TIWZQJQNotificationFreeowOptions*>(GetJQNotificationOptions())) return o;
  throw rtl::EInvalidCast("Invalid class typecast");
}

void TIWZQJQCustomNotification::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // Leaves out a file that is already in the list.
  auto add = [&](const std::string& f) {
    if (AList->IndexOf(f) < 0) AList->Add(f);
  };
  if (FType == jqntFreeow) {
    add(debug ? "freeow/jquery.freeow.js" : "freeow/jquery.freeow.min.js");
    return;
  }
  // The plugin itself goes before its theme and layouts, since those files add themselves to the
  // noty object it creates.
  add(debug ? "noty/jquery.noty.js" : "noty/jquery.noty.min.js");
  add("noty/theme." + GetJQNotificationNotyOptions()->GetTheme() + ".js");
  // Lists all twelve layouts, not just the chosen one, so a layout set later in a callback already
  // has its script on the page. The theme above is different: only the one set at this moment is
  // listed.
  for (const char* layout : IWZQJQNotificationNotyLayoutStr)
    add(std::string("noty/layouts.") + layout + (debug ? ".js" : ".min.js"));
}

iw::TIWHTMLTagPtr TIWZQJQCustomNotification::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQComponent::RenderHTML(AContext);
  const bool debug = ZQJavascriptDebug();
  if (FType == jqntFreeow)
    ZQAddLinkFile(AContext, ZQCssUrlBase, debug ? "freeow/freeow.css" : "freeow/freeow.min.css", GetIsDesignMode());
  else
    ZQAddLinkFile(AContext, ZQCssUrlBase, debug ? "noty/buttons.css" : "noty/buttons.min.css", GetIsDesignMode());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomNotification::GetHtmlTag(iw::TIWCompContext*) {
  // A noty notification has no element of its own in the page, so there is no tag to render.
  if (FType != jqntFreeow) return nullptr;
  iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
  // jsShowNotification looks for this id, so both use GetJQHTMLName.
  div->AddStringParam("id", GetJQHTMLName());
  div->AddStringParam("class", std::string("freeow ") +
                                   IWZQJQNotificationFreeowPosStr[GetJQNotificationFreeOWOptions()->GetPosition()]);
  return div;
}

std::string TIWZQJQCustomNotification::GetRenderScript() {
  // The null list of changes selects the first-render branch of WriteWidgetScript, and its script
  // follows the base's.
  return TIWZQJQComponent::GetRenderScript() +
         TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteWidgetScript(ops.Script(), nullptr); });
}

void TIWZQJQCustomNotification::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Freeow keeps no script variable and has no setters here, so it writes nothing.
  if (FType != jqntNoty) return;
  TIWZQJQNotificationNotyOptions* o = GetJQNotificationNotyOptions();
  if (!AChanged) {
    // Declares the variable as null at first render, so that a close or destroy before the first
    // show finds it and does nothing.
    AScript->Add("var " + o->GetJQNotyObj() + " = null;");
    return;
  }
  // Remove tells whether the member was among the changes and also takes it off the list, so it is
  // not handled a second time.
  if (AChanged->Remove(o->CheckJSonMember(nnoText))) AScript->Add(o->jsSetText(o->GetText()));
  if (AChanged->Remove(o->CheckJSonMember(nnoType))) AScript->Add(o->jsSetType(o->GetType_()));
}

// Closes a notification that is still open when the component's script is torn down. The same two
// tests as in jsCloseNotification skip this when none has been shown.
std::string TIWZQJQCustomNotification::GetPluginDestroyJs() {
  std::string s = TIWZQJQComponent::GetPluginDestroyJs();
  if (FType == jqntNoty) {
    const std::string x = GetJQNotificationNotyOptions()->GetJQNotyObj();
    s += "if ((typeof(" + x + ")!=\"undefined\") && (" + x + " != null)) { " + x + ".close(); delete " + x + "; }";
  }
  return s;
}

// Resets the options of the current type; the type itself stays as it is.
void TIWZQJQCustomNotification::ResetJSonProps() {
  TIWZQJQComponent::ResetJSonProps();
  GetJQNotificationOptions()->ResetProps();
}

RTL_DEFINE_CLASS(TIWZQJQNotification, "IWZQJQNotification") {
  using T = TIWZQJQNotification;
  // The type first: a form file chooses the options' class before filling it.
  c.Prop("JQNotificationType", &T::GetJQNotificationType, &T::SetJQNotificationType).Default(jqntFreeow);
  // If the options were read before the type, SetJQNotificationType would free them again as soon
  // as the type differed.
  c.Prop("JQNotificationOptions", &T::GetJQNotificationOptions, &T::SetJQNotificationOptions);
}

}  // namespace zq
