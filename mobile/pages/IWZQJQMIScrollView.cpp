/*
 * Serves the scroll view widget from the server side: it picks the script and style files, turns
 * the option objects into JSON for the widget, and builds the JavaScript that drives a live
 * scroller. Members come from the tables in the header, which the AddMembers methods and the class
 * definitions expand. GetJSon merges the debug switches into the main object, while the scroll-bar
 * rows pass through hooks that choose between a fixed value and a function. Event handlers are
 * written as bind calls by WriteBindings.
 */
#include "mobile/pages/IWZQJQMIScrollView.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

// The debug switch is asked on each call, here and in the function below, so both scripts come
// readable or both minified as long as it does not change in between.
std::string IWZQJQMJSScroll() { return ZQJavascriptDebug() ? "iscrollview/iscroll.js" : "iscrollview/iscroll.min.js"; }
std::string IWZQIScrollViewJSFile() {
  return ZQJavascriptDebug() ? "iscrollview/jquery.mobile.iscrollview.js"
                             : "iscrollview/jquery.mobile.iscrollview.min.js";
}
std::string IWZQIScrollViewCSS() { return "iscrollview/jquery.mobile.iscrollview.css"; }
std::string IWZQIScrollViewCSSPull() { return "iscrollview/jquery.mobile.iscrollview-pull.css"; }

// ===========================================================================
// Debug settings and events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMIScrollViewOptionsDebug, "IWZQJQMIScrollView") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_ISCROLL_DEBUG); }

void TIWZQJQMIScrollViewOptionsDebug::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_ISCROLL_DEBUG);
}

RTL_DEFINE_CLASS(TIWZQJQMIScrollViewOptionsEvents, "IWZQJQMIScrollView") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_ISCROLL_EVENTS); }

void TIWZQJQMIScrollViewOptionsEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_ISCROLL_EVENTS);
}

// Walks the JSON instead of the table, so only members present in it are seen, and of these only
// function values are bound. A key such as iscroll_onrefresh is the event name itself. The handler
// goes in as code, since a quoted string could not be called.
void TIWZQJQMIScrollViewOptionsEvents::WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart) {
  const ISuperObject json = GetJSon();
  if (!json || json->GetDataType() != stObject) return;
  for (const auto& entry : *json->AsObject()) {
    const ISuperObject& h = entry.Ptr;
    if (h && h->GetDataType() == stFunction)
      AOps.At(APart).Method("bind", {TZQValue::Str(entry.Name), TZQValue::Code(h->AsString())});
  }
}

std::string TIWZQJQMIScrollViewOptionsEvents::GetBindScript(const std::string& ASelector) {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) { WriteBindings(ops, TZQPart::Expr(ASelector)); });
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMIScrollViewOptions, "IWZQJQMIScrollView") {
  using T = TIWZQJQMIScrollViewOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_ISCROLL_OPTIONS);
  // These defaults repeat the field initialisers in the header and have to change with them, or a
  // fresh object would differ from its published default.
  c.Prop("FixedScrollBar", &T::GetFixedScrollBar, &T::SetFixedScrollBar).Default(jqisfixedsbFunc).Attribute(zqpaServerOnly);
  c.Prop("HideScrollBar", &T::GetHideScrollBar, &T::SetHideScrollBar).Default(jqishidesbFunc).Attribute(zqpaServerOnly);
  c.Prop("FadeScrollbar", &T::GetFadeScrollbar, &T::SetFadeScrollbar).Default(jqisfadesbFunc).Attribute(zqpaServerOnly);
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  c.Prop("UsePull", &T::GetUsePull, &T::SetUsePull).Default(false).Attribute(zqpaServerOnly);
}

void TIWZQJQMIScrollViewOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_ISCROLL_OPTIONS);
}

namespace {

// A switch set on or off writes that value; left to its function, the
// function when it has a script; else nothing.
bool ScrollbarValue(const ISuperObject& AJson, const char* AName, int ASwitch, TIWZQJSonFunc* AFunc) {
  // The enums are read by ordinal: 0 is the function, 1 true, 2 false. So jqisfixedFalse arrives
  // as 2 and writes false, while jqisfixedsbFunc without a user script writes no key at all.
  if (ASwitch != 0)
    AJson->PutB(AName, ASwitch == 1);
  else if (AFunc->GetHasUserScript())
    if (ISuperObject f = AFunc->GetJSon()) AJson->PutO(AName, f);
  return true;
}

}  // namespace

// The cast is unchecked, so this hook may stand only on a row of this class's own table.
bool TIWZQJQMIScrollViewOptions::FixedScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMIScrollViewOptions*>(AOptions);
  return ScrollbarValue(AJson, "fixedScrollbar", o->FFixedScrollBar, o->GetFixedScrollbarFunc());
}

bool TIWZQJQMIScrollViewOptions::HideScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMIScrollViewOptions*>(AOptions);
  return ScrollbarValue(AJson, "hideScrollbar", o->FHideScrollBar, o->GetHideScrollbarFunc());
}

bool TIWZQJQMIScrollViewOptions::FadeScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMIScrollViewOptions*>(AOptions);
  return ScrollbarValue(AJson, "fadeScrollbar", o->FFadeScrollbar, o->GetFadeScrollbarFunc());
}

ISuperObject TIWZQJQMIScrollViewOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  const ISuperObject debug = GetDebugSettings()->GetJSon();
  if (!debug || debug->GetDataType() != stObject || debug->AsObject()->count() == 0) return json;
  if (!json || json->GetDataType() != stObject) json = SO("{}");
  // A debug key replaces an option of the same name, because this copy runs last.
  for (auto it = debug->AsObject()->begin(); it != debug->AsObject()->end(); ++it) json->AsObject()->PutO(it->Name, it->Ptr);
  return json;
}

std::string TIWZQJQMIScrollViewOptions::jsScrollTo(int AX, int AY, int ATime, bool ARelative) {
  return jsCall("scrollTo", {TZQValue::Int(AX), TZQValue::Int(AY), TZQValue::Int(ATime), TZQValue::Bool(ARelative)});
}

// For the id ITEM5 the text first sets sEl to the first match of #ITEM5, then passes the variable
// sEl unquoted. These are two statements, so the result cannot be used inside an expression.
std::string TIWZQJQMIScrollViewOptions::jsScrollToElement(const std::string& AElementID, int ATime) {
  if (AElementID.empty()) throw EIWZQJQuery("Invalid ElementID.");
  return TZQScriptWriter("var sEl = ").Code(ZQJQuery).Code("(").Str("#" + AElementID).Code(")[0];").Take() +
         jsCall("scrollToElement", {TZQValue::Code("sEl"), TZQValue::Int(ATime)});
}

std::string TIWZQJQMIScrollViewOptions::jsZoomIScrollView(int AX, int AY, int AScale, int ATime) {
  return jsCall("zoom", {TZQValue::Int(AX), TZQValue::Int(AY), TZQValue::Int(AScale), TZQValue::Int(ATime)});
}

}  // namespace zq
