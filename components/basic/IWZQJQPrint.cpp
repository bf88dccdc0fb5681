/*
 * Builds the browser script that prints the whole page or one element, and lists the script files
 * this needs. The options object turns itself into JSON, jsPrint wraps that JSON in a call on the
 * chosen target, and the Print overloads add the result to the response. The options are read at
 * each call, so a change applies from the next print on.
 */
#include "components/basic/IWZQJQPrint.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include "components/rich/IWZQJQHTML2Canvas.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

// ---------------------------------------------------------------------------
// TIWZQJQPrintOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQPrintOptions, "IWZQJQPrint") {
  using T = TIWZQJQPrintOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_PRINT_OPTIONS);
  c.Prop("HTML2CanvasCloneStyle", &T::GetHTML2CanvasCloneStyle, &T::SetHTML2CanvasCloneStyle)
      .Stored(&T::HasHTML2CanvasCloneStyle);
}

TIWZQJQPrintOptions::~TIWZQJQPrintOptions() = default;

void TIWZQJQPrintOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PRINT_OPTIONS);
}

// Created on first use, so merely reading the property allocates the style; code that only needs
// to know whether there is one asks HasHTML2CanvasCloneStyle.
TIWZQStyle* TIWZQJQPrintOptions::GetHTML2CanvasCloneStyle() {
  if (!FCloneStyle) FCloneStyle = std::make_unique<TIWZQStyle>();
  return FCloneStyle.get();
}

// The style is emptied, not freed, so a pointer obtained earlier from the getter stays valid.
void TIWZQJQPrintOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  if (FCloneStyle) FCloneStyle->Clear();
}

// An empty URL writes no "stylesheet" key; the result is true either way.
bool TIWZQJQPrintOptions::StylesheetValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // An address of another site stays as it is; a file of the application is
  // placed under the application's address.
  if (const std::string url = static_cast<TIWZQJQPrintOptions*>(AOptions)->GetExternalStylesheetURL(); !url.empty())
    AJson->AsObject()->PutS("stylesheet", ZQGetLink("", url, false, false));
  return true;
}

// Extends the inherited object with the clone style, each entry as a string: an entry color=red
// gives "html2canvasclonestyle": {"color": "red"}.
ISuperObject TIWZQJQPrintOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // FCloneStyle is dereferenced below, so this test must stay false while no style has been
  // created.
  if (HasHTML2CanvasCloneStyle()) {
    ISuperObject style(new TSuperObject(stObject));
    for (int i = 0; i < FCloneStyle->GetCount(); ++i)
      style->AsObject()->PutS(FCloneStyle->GetNames(i), FCloneStyle->GetValueFromIndex(i));
    json->AsObject()->PutO("html2canvasclonestyle", style);
  }
  return json;
}

// ---------------------------------------------------------------------------
// TIWZQJQCustomPrint
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomPrint, "IWZQJQPrint") {}

// An empty name or "body" targets the page body, any other name the element with that id.
// AScrollableElem reaches the script only through ZQPrintBridge, as in
// ZQPrintBridge(target,{printOptions: ..., scrollable: true}); the plain .print() call ignores it.
std::string TIWZQJQCustomPrint::jsPrint(const std::string& AHTMLName, bool AScrollableElem) {
  TZQScriptWriter w;
  const bool body = AHTMLName.empty() || AHTMLName == "body";
  const std::string target = (body ? TZQPart::Select("body") : TZQPart::Id(AHTMLName)).Code();
  TIWZQJQPrintOptions* options = GetJQPrintOptions();
  if (options->GetUseHTML2Canvas()) {
    ISuperObject bridge(new TSuperObject(stObject));
    bridge->AsObject()->PutO("printOptions", options->GetJSon());
    bridge->AsObject()->PutB("scrollable", AScrollableElem);
    w.Code("ZQPrintBridge(").Code(target).Code(",").Json(bridge, TZQJsonDialect::OptionLiteral).Code(");");
  } else {
    w.Code(target).Code(".print(").Json(options->GetJSon(), TZQJsonDialect::OptionLiteral).Code(");");
  }
  return w.Take();
}

void TIWZQJQCustomPrint::Print(const std::string& AHTMLName, bool AScrollableElem) {
  AddJavaScriptToResponse(jsPrint(AHTMLName, AScrollableElem), false, false);
}

// A null element prints the whole page.
void TIWZQJQCustomPrint::Print(rtl::TComponent* AElement, bool AScrollableElem) {
  Print(AElement ? ZQGetCtrlHTMLName(AElement) : std::string("body"), AScrollableElem);
}

// Files already in the list are skipped, so none is added twice. The html2canvas files are listed
// whatever UseHTML2Canvas says, because jsPrint decides on that option only when it is called.
void TIWZQJQCustomPrint::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  for (const std::string& f :
       {IWZQJQBase64JS(), IWZQJQCanvas2ImageJS(), IWZQJQHtml2CanvasJS(),
        std::string(debug ? "jquery_ui/plugins/jquery.print.js" : "jquery_ui/plugins/jquery.print.min.js"),
        std::string(debug ? "jquery_ui/plugins/jquery.print.helper.js" : "jquery_ui/plugins/jquery.print.helper.min.js")})
    if (AList->IndexOf(f) < 0) AList->Add(f);
}

// ---------------------------------------------------------------------------
// TIWZQJQPrint
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQPrint, "IWZQJQPrint") {
  using T = TIWZQJQPrint;
  c.Prop("JQPrintOptions", &T::GetJQPrintOptions, &T::SetJQPrintOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

}  // namespace zq
