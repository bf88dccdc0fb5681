/*
 * Puts three JavaScript chart plugins, easy-pie-chart, circliful and circles, behind one control.
 * The chart type picks an options class, and that object supplies the plugin's JSON, its start-up
 * script and, for two of them, its update script. The control adds the rest: an inner div for the
 * plugin to draw in, the style sheet, the script file and the ready function. Changing the type
 * discards the options object and makes one of the new class, so options are reached through
 * accessors that check their class. A new value set during a callback goes out as an update
 * statement, or as a full redraw for circliful.
 */
#include "components/rich/IWZQJQSimplePieChart.h"

#include <iterator>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/System.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

/// A value's general text, "." as the decimal separator.
std::string ValueText(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

// Used in three places that must agree: filling a new options object, deciding whether the colours
// need storing, and DefaultColors. Changing them changes what existing charts with the default
// colours look like.
constexpr const char* kCirclesDefaultColors[] = {"#D3B6C6", "#4B253A"};

/// A text value as it stands (SO would read it as JSON: "20px" would become 20).
ISuperObject TextValueObj(const std::string& AText) { return ISuperObject(new TSuperObject(AText)); }

/// A value as a JSON number: a whole one without a fraction.
ISuperObject NumberObj(double AValue) {
  // A value of 75.0 is written as 75, while 33.5 keeps its fraction.
  if (AValue == static_cast<double>(static_cast<long long>(AValue)) && AValue > -1e15 && AValue < 1e15)
    return ISuperObject(new TSuperObject(static_cast<long long>(AValue)));
  return ISuperObject(new TSuperObject(AValue));
}

// Gives the callers something they can put members into without a check. A null or any other kind
// of value is replaced by an empty object, and what it held is dropped.
ISuperObject EnsureObject(ISuperObject AJson) {
  if (!AJson || AJson->GetDataType() != stObject) AJson = ISuperObject(new TSuperObject(stObject));
  return AJson;
}

/// A pixel size member: "<n>px" when it is stored and above 0, else nothing.
bool PixelSize(TIWZQJSon* AOptions, int AIndex, const char* AName, const ISuperObject& AJson) {
  // A stored 20 becomes "20px"; a stored 0 or an unset value adds no member. The result is true
  // either way, so it does not tell whether something was written.
  if (AOptions->IsIntegerStored(AIndex) && AOptions->GetIntegerValue(AIndex) > 0 && AJson && AJson->AsObject())
    AJson->AsObject()->PutO(AName, TextValueObj(std::to_string(AOptions->GetIntegerValue(AIndex)) + "px"));
  return true;
}

}  // namespace

// ===========================================================================
// The option base
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSimplePieChartOptionsBase, "IWZQJQSimplePieChart") {}

// May be null when the options have no chart as owner, which is why the methods below test it
// before use.
TIWZQJQCustomSimplePieChart* TIWZQJQSimplePieChartOptionsBase::GetSimplePieChart() const {
  return OwnerOf<TIWZQJQCustomSimplePieChart>();
}

// Empty without a chart, so a script built from it then has no element to act on.
std::string TIWZQJQSimplePieChartOptionsBase::Selector() const {
  TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart();
  return chart ? chart->GetIDJQuery() : std::string();
}

// ===========================================================================
// easy-pie-chart
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPieChartOptions, "IWZQJQSimplePieChart") { ZQ_OPTION_PUBLISH(c, ZQ_PIE_CHART_OPTIONS); }

// The same macro list publishes the properties and adds the members, so an option added to the
// list turns up in both. The base's members come first.
void TIWZQJQPieChartOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIE_CHART_OPTIONS);
}

// The size is put in after the base has written its members, so the control's width decides it.
ISuperObject TIWZQJQPieChartOptions::GetJSon() {
  ISuperObject json = EnsureObject(TIWZQJSon::GetJSon());
  if (TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart())
    json->AsObject()->PutO("size", ISuperObject(new TSuperObject(chart->GetWidth())));
  return json;
}

// Gives a single statement that calls easyPieChart on the chart's element with the options as its
// argument. Without a chart it is empty, since the chart also turns the JSON into script text.
std::string TIWZQJQPieChartOptions::PluginInitJs() {
  TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart();
  if (!chart) return {};
  return ZQMethodCallText(TZQPart::Expr(Selector()), "easyPieChart", {TZQValue::Code(chart->JSonLiteral(GetJSon()))}) +
         ";";
}

// Makes two statements: the plugin moves its arc to the rounded value, and the label gets the
// value unrounded. For 66.6 the arc goes to 67 and the label shows 66.6 between prefix and suffix.
std::string TIWZQJQPieChartOptions::jsUpdateValue(double AValue) {
  return TZQScriptWriter(Selector())
             .Code(".data(")
             .Str("easyPieChart")
             .Code(").update(")
             .Int(rtl::Round(AValue))
             .Code(");")
             .Take() +
         jsSetText(ValueText(AValue));
}

// The class name must stay the same as that of the span made in FillChartDiv, or the label is no
// longer found.
std::string TIWZQJQPieChartOptions::jsSetText(const std::string& AText) {
  // The label is text: a string literal, whatever the prefix and suffix hold.
  return ZQMethodCallText(TZQPart::Expr(Selector()).Find(".piechart-label"), "text",
                          {TZQValue::Str(GetTextPrefix() + AText + GetTextSuffix())}) +
         ";";
}

// ===========================================================================
// circliful
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCirclifulChartOptions, "IWZQJQSimplePieChart") {
  ZQ_OPTION_PUBLISH(c, ZQ_CIRCLIFUL_CHART_OPTIONS);
}

void TIWZQJQCirclifulChartOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CIRCLIFUL_CHART_OPTIONS);
}

// Supplies the text when the developer gave none: a value of 75 shows as "75%", 33.5 as "33.5%".
// With a text set it writes nothing and answers false.
bool TIWZQJQCirclifulChartOptions::TextValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The cast is unchecked, so this function may be attached only to members of the circliful
  // options.
  auto* o = static_cast<TIWZQJQCirclifulChartOptions*>(AOptions);
  if (!o->GetText().empty()) return false;
  TIWZQJQCustomSimplePieChart* chart = o->GetSimplePieChart();
  if (chart && AJson && AJson->AsObject()) AJson->AsObject()->PutO("text", TextValueObj(ValueText(chart->GetValue()) + "%"));
  return true;
}

bool TIWZQJQCirclifulChartOptions::FontSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PixelSize(AOptions, ccoFontSize, "fontsize", AJson);
}

bool TIWZQJQCirclifulChartOptions::IconSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PixelSize(AOptions, ccoIconSize, "iconsize", AJson);
}

// Value and width come from the control and are written after the base's members, so they are
// current each time the JSON is built.
ISuperObject TIWZQJQCirclifulChartOptions::GetJSon() {
  ISuperObject json = EnsureObject(TIWZQJSon::GetJSon());
  if (TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart()) {
    json->AsObject()->PutO("percent", NumberObj(chart->GetValue()));
    json->AsObject()->PutO("dimension", ISuperObject(new TSuperObject(chart->GetWidth())));
  }
  // The member is left out altogether for a full circle.
  if (GetIsHalf()) json->AsObject()->PutO("type", TextValueObj("half"));
  return json;
}

// Passes no options in the call. The plugin takes them from the attributes that FillChartDiv has
// written on the div through AddHTML5.
std::string TIWZQJQCirclifulChartOptions::PluginInitJs() {
  return ZQMethodCallText(TZQPart::Expr(Selector()), "circliful") + ";";
}

// ===========================================================================
// circles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCirclesChartColorItem, "IWZQJQSimplePieChart") {
  ZQ_OPTION_PUBLISH(c, ZQ_CIRCLES_CHART_COLOR_OPTIONS);
}

void TIWZQJQCirclesChartColorItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CIRCLES_CHART_COLOR_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQCirclesChartColorArray, "IWZQJQSimplePieChart") {}

// Names the item class, so that what the list's Add makes is a colour item.
TIWZQJQCirclesChartColorArray::TIWZQJQCirclesChartColorArray(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQCirclesChartColorItem::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQCirclesChartOptions, "IWZQJQSimplePieChart") {
  using T = TIWZQJQCirclesChartOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_CIRCLES_CHART_OPTIONS);
  // Ties storing to the comparison below, so a chart that still has the default pair does not save
  // its colours.
  c.Redeclare("Colors").Stored(&T::IsColorsStored);
}

// Gives a new object the default pair. The count is tested first, so colours already in the list
// are neither replaced nor added to.
void TIWZQJQCirclesChartOptions::AfterConstruction() {
  TIWZQJQSimplePieChartOptionsBase::AfterConstruction();
  TIWZQJQCirclesChartColorArray* colours = GetColors();
  if (colours->GetCount() == 0)
    for (const char* colour : kCirclesDefaultColors) colours->Add()->SetColor(colour);
}

void TIWZQJQCirclesChartOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CIRCLES_CHART_OPTIONS);
}

// Answers whether the list differs from the default pair in number, order or text. Texts are
// compared exactly, so a colour held as "#d3b6c6" counts as changed. An empty list counts as
// changed too.
bool TIWZQJQCirclesChartOptions::IsColorsStored() {
  TIWZQJQCirclesChartColorArray* colours = GetColors();
  if (colours->GetCount() != static_cast<int>(std::size(kCirclesDefaultColors))) return true;
  for (int i = 0; i < colours->GetCount(); ++i)
    if (colours->Items(i)->GetColor() != kCirclesDefaultColors[i]) return true;
  return false;
}

ISuperObject TIWZQJQCirclesChartOptions::DefaultColors() {
  ISuperObject json(new TSuperObject(stArray));
  for (const char* colour : kCirclesDefaultColors) json->AsArray()->Add(TextValueObj(colour));
  return json;
}

ISuperObject TIWZQJQCirclesChartOptions::GetJSon() {
  ISuperObject json = EnsureObject(TIWZQJSon::GetJSon());
  TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart();
  if (chart) {
    // The circles plugin finds its element by this id, so it must be the one that RenderHTML gives
    // the inner div.
    json->AsObject()->PutO("id", TextValueObj(chart->GetJQHTMLName()));
    json->AsObject()->PutO("value", NumberObj(chart->GetValue()));
  }
  // The prefix and suffix are string literals: text never leaves its quotes.
  const std::string text = TZQScriptWriter("function(v){")
                               .Break()
                               .Code("return ")
                               .Str(GetValuePrefix())
                               .Code("+v+")
                               .Str(GetValueSuffix())
                               .Code(";")
                               .Break()
                               .Code("}")
                               .Take();
  // With prefix "$" and suffix "%", the function turns 40 into "$40%". The second argument sets
  // this function apart from the plain text values, which are made without it.
  json->AsObject()->PutO("text", ISuperObject(new TSuperObject(text, true)));
  TIWZQJQCirclesChartColorArray* colours = GetColors();
  // Colours are sent only when they differ from the default pair. The count is tested as well
  // because an empty list also counts as different, and it would give an empty array.
  if (colours->GetCount() > 0 && IsColorsStored()) {
    ISuperObject list(new TSuperObject(stArray));
    for (int i = 0; i < colours->GetCount(); ++i) list->AsArray()->Add(TextValueObj(colours->Items(i)->GetColor()));
    json->AsObject()->PutO("colors", list);
  }
  return json;
}

// Names the page variable that holds the plugin's object: the HTML name PIE1 gives PIE1_JQObj.
// Declaration, creation and update all take the name from here and so stay in step.
std::string TIWZQJQCirclesChartOptions::PluginObjName() {
  TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart();
  return chart ? chart->GetJQHTMLName() + "Obj" : std::string();
}

// Assigns without declaring, because GetRenderScript declares the variable outside the ready
// function in which this statement runs.
std::string TIWZQJQCirclesChartOptions::PluginInitJs() {
  TIWZQJQCustomSimplePieChart* chart = GetSimplePieChart();
  if (!chart) return {};
  return TZQScriptWriter(PluginObjName()).Code(" = Circles.create(").Code(chart->JSonLiteral(GetJSon())).Code(");").Take();
}

// Works on the object made by PluginInitJs, so that must have run in the page before. The value is
// rounded: 66.6 is sent as 67.
std::string TIWZQJQCirclesChartOptions::jsUpdateValue(double AValue) {
  return ZQMethodCallText(TZQPart::Expr(PluginObjName()), "update", {TZQValue::Int(rtl::Round(AValue))}) + ";";
}

// ===========================================================================
// TIWZQJQCustomSimplePieChart
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSimplePieChart, "IWZQJQSimplePieChart") {}

RTL_DEFINE_CLASS(TIWZQJQSimplePieChart, "IWZQJQSimplePieChart") {
  using T = TIWZQJQSimplePieChart;
  c.Prop("ChartType", &T::GetChartType, &T::SetChartType).Default(spctPieChart);
  c.Prop("JQChartOptions", &T::GetJQChartOptions, &T::SetJQChartOptions);
  // SetValue is overloaded, and the cast picks the version that takes a double.
  c.Prop("Value", &T::GetValue, static_cast<void (T::*)(double)>(&T::SetValue)).Default(0.0);
}

TIWZQJQCustomSimplePieChart::TIWZQJQCustomSimplePieChart(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Called for its effect, since the result is unused: the options are there from the start, as
  // those of the default chart type.
  GetJQChartOptions();
}

// The chart holds the options object and frees it here.
TIWZQJQCustomSimplePieChart::~TIWZQJQCustomSimplePieChart() { FOptions.Free(); }

namespace {
// Anything that is neither circliful nor circles falls to the easy-pie-chart options, so a new
// chart type needs its own case here.
const rtl::TClassInfo* OptionsClassOf(TIWZQJQSimplePieChartType AType) {
  switch (AType) {
    case spctCircliful: return TIWZQJQCirclifulChartOptions::StaticClass();
    case spctCircles: return TIWZQJQCirclesChartOptions::StaticClass();
    default: return TIWZQJQPieChartOptions::StaticClass();
  }
}
}  // namespace

const rtl::TClassInfo* TIWZQJQCustomSimplePieChart::GetChartOptionsClass() const { return OptionsClassOf(FChartType); }

// Only discards the old object; the next GetJQChartOptions call makes one of the class then in
// force. When the class is the same, the options and their settings are kept.
void TIWZQJQCustomSimplePieChart::SetChartOptionsClass(const rtl::TClassInfo* AClass) {
  if (AClass == GetChartOptionsClass()) return;
  FOptions.Free();
}

void TIWZQJQCustomSimplePieChart::SetChartType(TIWZQJQSimplePieChartType AValue) {
  if (AValue == FChartType) return;
  // Must run before FChartType changes. GetChartOptionsClass answers from that field, so with the
  // new type already set the classes would match and the old options object would survive under
  // the wrong type.
  SetChartOptionsClass(OptionsClassOf(AValue));
  FChartType = AValue;
  GetJQChartOptions();
  // New circles options know nothing of the control's size, so the radius is set at once: a width
  // of 150 gives 75.
  if (FChartType == spctCircles) CirclesChartOptions()->SetRadius(static_cast<int>(rtl::Round(GetWidth() / 2.0)));
}

// Answers the options as the class asked for, or throws when the chart is of another type. Callers
// never get null and so must know the chart type first.
template <class T>
static T* TypedOptions(TIWZQJSon* AOptions) {
  if (auto* o = dynamic_cast<T*>(AOptions)) return o;
  throw ESimplePieChartTypeCast("Invalid ChartType!");
}

TIWZQJQPieChartOptions* TIWZQJQCustomSimplePieChart::PieChartOptions() {
  return TypedOptions<TIWZQJQPieChartOptions>(GetJQChartOptions());
}

TIWZQJQCirclifulChartOptions* TIWZQJQCustomSimplePieChart::CirclifulChartOptions() {
  return TypedOptions<TIWZQJQCirclifulChartOptions>(GetJQChartOptions());
}

TIWZQJQCirclesChartOptions* TIWZQJQCustomSimplePieChart::CirclesChartOptions() {
  return TypedOptions<TIWZQJQCirclesChartOptions>(GetJQChartOptions());
}

// Stores the value and, in a callback, brings the page up to date. Setting the same value again
// does nothing.
void TIWZQJQCustomSimplePieChart::SetValue(double AValue) {
  if (AValue == FValue) return;
  FValue = AValue;
  if (IsDesigning()) ZQUpdateWebBrowser(this, 0);
  // With no answer to add to, storing is enough: the next render reads FValue.
  if (!GetGenerateAjaxResponse(nullptr)) return;
  // The circliful plugin draws a value once and has no update: the chart is
  // drawn again with the new one, in the place of the old (a page that
  // shows its controls inside a block of its own keeps it there).
  if (FChartType == spctCircliful) return AjaxReRender(false, true);
  ZQSendStatements(GetJQChartOptions(), GetJQChartOptions()->jsUpdateValue(AValue));
}

// Keeps the chart square by using the width for both sides and ignoring the height: 200 by 120
// becomes 200 by 200, with a radius of 100 for circles.
void TIWZQJQCustomSimplePieChart::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  (void)AHeight;
  TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth, AWidth);
  // The test for existing options comes before the accessor, so a resize does not reach for an
  // object that is not there.
  if (FChartType == spctCircles && FOptions.Has())
    CirclesChartOptions()->SetRadius(static_cast<int>(rtl::Round(AWidth / 2.0)));
}

// The container keeps the plain HTML name, so the div inside it needs an id of its own: PIE1 holds
// PIE1_JQ.
std::string TIWZQJQCustomSimplePieChart::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

// Writes what the plugin expects to find on the div. Circles match neither branch and get a bare
// div, because that plugin takes everything from the JSON given at creation.
void TIWZQJQCustomSimplePieChart::FillChartDiv(iw::TIWHTMLTag* ADiv) {
  if (FChartType == spctPieChart) {
    TIWZQJQPieChartOptions* o = PieChartOptions();
    // Rounded once for both the attribute and the default label, so 66.6 starts as 67 in each.
    const long long percent = rtl::Round(FValue);
    ADiv->AddIntegerParam("data-percent", percent);
    ADiv->AddStringParam("class", "easyPieChart");
    // The design view shows the label in the control's font, as the page would with the font's style around it.
    std::string style = "line-height: " + std::to_string(GetWidth()) + "px;";
    if (IsDesigning()) style += ZQFontToString(PeekIWFont());
    // The line height equals the width, and the chart is as high as it is wide, so a label of one
    // line sits at mid-height.
    ADiv->AddStringParam("style", style);
    iw::TIWHTMLTag* label = ADiv->AddTag("span");
    label->AddStringParam("class", "piechart-label");
    // A text set by the developer takes the place of the number, and the prefix and suffix go
    // around either.
    label->AddText(o->GetTextPrefix() + (o->GetText().empty() ? std::to_string(percent) : o->GetText()) +
                   o->GetTextSuffix());
  } else if (FChartType == spctCircliful) {
    ADiv->AddStringParam("style", "");
    // These attributes are the only way the circliful options reach the plugin, as its start-up
    // call has no arguments.
    CirclifulChartOptions()->AddHTML5(ADiv);
  }
}

// Empty for circles, which has no style sheet here; both render methods then add no link.
std::string TIWZQJQCustomSimplePieChart::StyleSheetFile() const {
  switch (FChartType) {
    case spctPieChart: return "simplePieChart/pieChart/jquery.easypiechart.css";
    case spctCircliful: return "simplePieChart/circliful/jquery.circliful.css";
    default: return {};
  }
}

// The style sheet goes to the page's context and not into the tag, so it is added even when the
// base gives no tag. Only the inner div depends on the tag.
iw::TIWHTMLTagPtr TIWZQJQCustomSimplePieChart::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (const std::string sheet = StyleSheetFile(); !sheet.empty())
    ZQAddLinkFile(AContext, ZQCssUrlBase, sheet, IsDesigning());
  if (tag) {
    iw::TIWHTMLTag* div = tag->AddTag("div");
    div->AddStringParam("id", GetJQHTMLName());
    FillChartDiv(div);
  }
  return tag;
}

// There is no page context at design time, so the style sheet link is put into the tag itself.
iw::TIWHTMLTagPtr TIWZQJQCustomSimplePieChart::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  iw::TIWHTMLTag* div = tag->AddTag("div");
  div->AddStringParam("id", GetJQHTMLName());
  if (const std::string sheet = StyleSheetFile(); !sheet.empty())
    ZQAddStyleSheetLink(tag.get(), ZQGetLink(ZQCssUrlBase, sheet, true, true, true, true));
  FillChartDiv(div);
  return tag;
}

// The base's scripts are listed first and the plugin's own file last. Debug mode takes the
// readable file in place of the minified one.
void TIWZQJQCustomSimplePieChart::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  switch (FChartType) {
    case spctCircliful:
      AList->Add(debug ? "simplePieChart/circliful/jquery.circliful.js" : "simplePieChart/circliful/jquery.circliful.min.js");
      break;
    case spctCircles:
      AList->Add(debug ? "simplePieChart/circles/circles.js" : "simplePieChart/circles/circles.min.js");
      break;
    default:
      AList->Add(debug ? "simplePieChart/pieChart/jquery.easypiechart.js"
                       : "simplePieChart/pieChart/jquery.easypiechart.min.js");
  }
}

std::string TIWZQJQCustomSimplePieChart::GetRenderScript() {
  // The circles' object is the page's, declared before the ready function;
  // the start-up lines run on in one line inside it.
  std::string script;
  // For PIE1 this gives "var PIE1_JQObj;" ahead of the ready function. Declared inside, the
  // variable would be local to that function, and the update statements of later callbacks could
  // not reach it.
  if (FChartType == spctCircles)
    script = TZQScriptWriter("var ").Code(GetJQChartOptions()->PluginObjName()).Code(";").Take();
  TIWZQJScript lines;
  // The null list of changes asks for the full start-up script.
  WriteWidgetScript(&lines, nullptr);
  return script + ZQReadyScript(ZQLinesText(TZQBreaks::None, lines));
}

// Writes the start-up statement only when no list of changes is given. With a list it adds
// nothing: a changed value reaches the page through SetValue.
void TIWZQJQCustomSimplePieChart::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (!AChanged) TZQWidgetOps(AScript).Splice(GetJQChartOptions()->PluginInitJs());
}

std::string TIWZQJQCustomSimplePieChart::GetDocumentationLink() {
  switch (FChartType) {
    case spctCircliful: return "https://github.com/pguso/jquery-plugin-circliful";
    case spctCircles: return "https://github.com/lugolabs/circles";
    default: return "https://github.com/rendro/easy-pie-chart";
  }
}

}  // namespace zq
