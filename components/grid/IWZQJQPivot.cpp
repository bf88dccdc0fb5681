/*
 * Renders a data set as a PivotTable.js table in the browser and takes back the layout the user
 * makes there. Option objects hold the settings and turn into JSON or script text, and the pivot
 * picks the set that fits its type. The render path wraps the plugin call in a start function that
 * first obtains `ptData` from a file, the data URL or the literal, in that order. In the
 * interactive form a refresh callback copies the layout into hidden inputs, whose posted values
 * are written back into the same option object, so the next render starts from the user's layout.
 * The five input suffixes are therefore shared between the callback, the list of input names and
 * the code that reads them.
 */
#include "components/grid/IWZQJQPivot.h"

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQFixedEnd.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The position is the enumeration's ordinal: jqpaSum is 3 and names[3] is "sum". A new aggregator
// has to go to the same place in both lists. The function-local static is built on the first call,
// so option tables may use it whatever the order of static initialisation.
const TZQStringArray& ZQPivotAggregatorNames() {
  static const TZQStringArray names = {
      "count", "countUnique", "listUnique", "sum", "intSum", "average", "sumOverSum", "ub80", "lb80",
      "sumAsFractionOfTotal", "sumAsFractionOfRow", "sumAsFractionOfCol", "countAsFractionOfTotal",
      "countAsFractionOfRow", "countAsFractionOfCol"};
  return names;
}

// Same rule of position as for the aggregators. The blanks matter too: a posted name has them
// removed before it is looked up among the enumeration's identifiers, which have none.
const TZQStringArray& ZQPivotRendererNames() {
  static const TZQStringArray names = {"Table", "Table Barchart", "Heatmap", "Row Heatmap", "Col Heatmap"};
  return names;
}

namespace {
// Wraps text that must reach the page as an expression, not as a quoted string.
ISuperObject RawScript(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }
}  // namespace

// ===========================================================================
// Nested option objects
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPivotAggregator, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_AGGREGATOR_OPTIONS); }

// The option list macro is expanded here, in the class registration and in the header's accessors
// and enumeration, so an option is added or moved in one place only.
void TIWZQJQPivotAggregator::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_AGGREGATOR_OPTIONS);
}

std::string TIWZQJQPivotAggregator::Script() {
  // The plugin keeps its aggregators in a table: an unquoted name would be
  // a global the page does not have, an unquoted argument a variable.
  ISuperObject args(new TSuperObject(stArray));
  // With no arguments the loop adds nothing and the script ends in `([])`, which still calls the
  // aggregator's factory with an empty list.
  TIWZQJSonSimpleArray* list = GetArguments();
  for (int i = 0; i < list->GetCount(); ++i) args->AsArray()->Add(ISuperObject(new TSuperObject(list->Get(i))));
  return TZQScriptWriter("$.pivotUtilities.aggregators[")
      .Str(ZQPivotAggregatorNames()[GetAggregatorType()])
      .Code("](")
      .Json(args, TZQJsonDialect::Setter)
      .Code(")")
      .Take();
}

// The flags and the member list are ignored: the aggregator is one expression and is written whole
// or not at all, so there is no partial form of it.
ISuperObject TIWZQJQPivotAggregator::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) {
  return RawScript(Script());
}

RTL_DEFINE_CLASS(TIWZQJQPivotLocaleStrings, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_LOCALE_STRINGS); }

void TIWZQJQPivotLocaleStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_LOCALE_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQPivotUILocaleStrings, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_UI_LOCALE_STRINGS); }

void TIWZQJQPivotUILocaleStrings::AddMembers() {
  // The base goes first because the enumeration of the members below starts at 2, after the base's
  // renderError and computeError. Adding a string to the base means raising that start value in
  // the header.
  TIWZQJQPivotLocaleStrings::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_UI_LOCALE_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQPivotRenderersOptionsLocaleStrings, "IWZQJQPivot") {
  ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_RENDERERS_LOCALE_STRINGS);
}

void TIWZQJQPivotRenderersOptionsLocaleStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_RENDERERS_LOCALE_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQPivotRenderersOptions, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_RENDERERS_OPTIONS); }

void TIWZQJQPivotRenderersOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_RENDERERS_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQPivotUIDerivedAttribute, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_DERIVED_ATTRIBUTE); }

void TIWZQJQPivotUIDerivedAttribute::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_DERIVED_ATTRIBUTE);
}

// The member's key is data, not a fixed option name, so the object is built by hand here. With the
// name "Year" and a function set, the result is a single member "Year" holding that function;
// without a function it is an empty object.
ISuperObject TIWZQJQPivotUIDerivedAttribute::GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) {
  ISuperObject result(new TSuperObject(stObject));
  const std::string name = GetAttrName();
  if (name.empty()) return result;
  // The developer's script is the whole function, declaration included.
  if (ISuperObject func = GetReturnValue()->GetJSon()) result->AsObject()->PutO(name, func);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQPivotUIDerivedAttributes, "IWZQJQPivot") {}

TIWZQJQPivotUIDerivedAttributes::TIWZQJQPivotUIDerivedAttributes(rtl::TPersistent* AOwner,
                                                                 const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPivotUIDerivedAttribute::StaticClass()) {
  // Each item yields an object with at most one member; the object form joins them into the one
  // object the plugin expects instead of an array of small ones.
  SetObjectForm(true);
}

// ===========================================================================
// The option objects
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPivotOptionsBase, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_OPTIONS_BASE); }

void TIWZQJQPivotOptionsBase::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_OPTIONS_BASE);
}

RTL_DEFINE_CLASS(TIWZQJQPivotOptions, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_OPTIONS); }

void TIWZQJQPivotOptions::AddMembers() {
  // The base's AutoSize takes the first place, and this class's enumeration starts at 1 to match,
  // so the order of the two steps must stay. The same holds for the interactive options below.
  TIWZQJQPivotOptionsBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQPivotUIOptions, "IWZQJQPivot") { ZQ_OPTION_PUBLISH(c, ZQ_PIVOT_UI_OPTIONS); }

void TIWZQJQPivotUIOptions::AddMembers() {
  TIWZQJQPivotOptionsBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PIVOT_UI_OPTIONS);
}

// With no text and both switches on, the result is
// `$.extend($.pivotUtilities.renderers,$.pivotUtilities.gchart_renderers,$.pivotUtilities.d3_renderers)`.
// `$.extend` changes its first argument and lets later ones win, so a chart renderer replaces an
// earlier one of the same name. The developer's text is put in as it stands and must be an
// expression that yields an object.
std::string TIWZQJQPivotUIOptions::RenderersScript() {
  std::string result = GetCustomRenderers();
  const bool d3 = GetD3Renderers(), google = GetGoogleChartRenderers();
  if (!d3 && !google) return result;
  result = result.empty() ? "$.extend($.pivotUtilities.renderers" : "$.extend(" + result;
  if (google) result += ",$.pivotUtilities.gchart_renderers";
  if (d3) result += ",$.pivotUtilities.d3_renderers";
  return result + ")";
}

// Writes the developer's text as script under "aggregators". It returns true even when the text is
// empty and nothing was put, unlike the two name hooks further down, which return false in that
// case.
bool TIWZQJQPivotUIOptions::AggregatorsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string text = static_cast<TIWZQJQPivotUIOptions*>(AOptions)->GetCustomAggregators();
  if (!text.empty()) AJson->AsObject()->PutO("aggregators", RawScript(text));
  return true;
}

bool TIWZQJQPivotUIOptions::RenderersValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string script = static_cast<TIWZQJQPivotUIOptions*>(AOptions)->RenderersScript();
  if (!script.empty()) AJson->AsObject()->PutO("renderers", RawScript(script));
  return true;
}

// A custom name takes the place of the enumeration's. Without one the hook writes nothing and
// returns false, which leaves the member to the enumeration value and its browser name.
bool TIWZQJQPivotUIOptions::AggregatorNameValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string name = static_cast<TIWZQJQPivotUIOptions*>(AOptions)->GetAggregatorCustomName();
  if (name.empty()) return false;
  AJson->PutS("aggregatorName", name);
  return true;
}

// Works as the aggregator's hook does, so a renderer that exists only in the custom or chart
// tables can be chosen by name.
bool TIWZQJQPivotUIOptions::RendererNameValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  const std::string name = static_cast<TIWZQJQPivotUIOptions*>(AOptions)->GetRendererCustomName();
  if (name.empty()) return false;
  AJson->PutS("rendererName", name);
  return true;
}

std::string TIWZQJQPivotUIOptions::RefreshFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // In front of the developer's script and the server's call: the callback
  // posts the layout the user has just made.
  ABefore = true;
  // The input names are built from the pivot's HTML name, so options that belong to no pivot have
  // nowhere to write to and add no script.
  auto* pivot = AOptions->OwnerOf<TIWZQJQCustomPivot>();
  if (!pivot) return {};
  TZQScriptWriter w("var $ops = ");
  w.Code(pivot->GetIDJQuery()).Code(".data(").Str("pivotUIOptions").Code(");").Break();
  // The suffixes must agree with kLayoutInputs and with the comparisons in SetValueByName.
  // `toString()` on an array joins its items with commas, which is the format SetValueByName
  // splits again.
  const std::pair<const char*, const char*> inputs[] = {
      {"_COLS", "$ops.cols.toString()"},   {"_ROWS", "$ops.rows.toString()"},
      {"_VALS", "$ops.vals.toString()"},   {"_AGGNAME", "$ops.aggregatorName"},
      {"_RENDERERNAME", "$ops.rendererName"},
  };
  // Each pass writes one call, for a pivot named PIVOT1 for instance
  // `ZQSetHiddenInputVal("PIVOT1_COLS",$ops.cols.toString());`. The name is a string literal, the
  // value an expression the browser evaluates.
  for (const auto& [suffix, value] : inputs)
    w.Code("ZQSetHiddenInputVal(").Str(pivot->InputName(suffix)).Code(",").Code(value).Code(");").Break();
  return ZQFixedFirstAndLast(w.Take(), "return true;");
}

// ===========================================================================
// The locale file
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPivotLocaleFile, "IWZQJQPivot") {
  using T = TIWZQJQPivotLocaleFile;
  c.Prop("Filename", &T::GetFilename, &T::SetFilename).Default(std::string());
  c.Prop("JSonName", &T::GetJSonName, &T::SetJSonName).Default(std::string());
}

void TIWZQJQPivotLocaleFile::SetFilename(const std::string& AValue) {
  if (AValue == FFilename) return;
  std::string name = AValue;
  // One leading separator goes because the name is later appended to "pivottable/": "/pivot.fr.js"
  // becomes "pivot.fr.js".
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) name.erase(0, 1);
  // Only a script file of the plugin's folder is linked.
  if (!name.empty() && rtl::ExtractFileExt(name) != ".js") name.clear();
  // A name that was refused arrives here empty, so it also clears the file set before; there is no
  // error to tell the caller.
  FFilename = name;
}

// Copies the two texts through the setters and keeps its own owner. A source of another class,
// null included, goes to the base.
void TIWZQJQPivotLocaleFile::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQPivotLocaleFile*>(Source)) {
    SetFilename(src->GetFilename());
    SetJSonName(src->GetJSonName());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// The pivot
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomPivot, "IWZQJQPivot") {}

RTL_DEFINE_CLASS(TIWZQJQPivot, "IWZQJQPivot") {
  using T = TIWZQJQPivot;
  c.Prop("JQPivotOptions", &T::GetJQPivotOptions, &T::SetJQPivotOptions);
  c.Prop("JQPivotUIOptions", &T::GetJQPivotUIOptions, &T::SetJQPivotUIOptions);
  c.Prop("JQPivotType", &T::GetJQPivotType, &T::SetJQPivotType).Default(jqptSimple);
  c.Prop("JQPivotData", &T::GetJQPivotData, &T::SetJQPivotData).Stored(&T::IsJQPivotDataStored);
  // The constructor sets the same value. The two have to change together, or the declared default
  // would no longer be what a new pivot starts with.
  c.Redeclare("ZQScrollStyle").Default(static_cast<int>(zqsbsAuto));
  c.Prop("JQPivotLocale", &T::GetJQPivotLocale, &T::SetJQPivotLocale).Stored(&T::HasJQPivotLocale);
}

TIWZQJQCustomPivot::TIWZQJQCustomPivot(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetZQScrollStyle(zqsbsAuto);
}

TIWZQJQCustomPivot::~TIWZQJQCustomPivot() = default;

// Created on first use, and that alone makes HasJQPivotLocale true and the property stored. Code
// that only wants to look, such as PivotJS and GetScriptLinks, therefore tests FLocale directly.
TIWZQJQPivotLocaleFile* TIWZQJQCustomPivot::GetJQPivotLocale() {
  if (!FLocale) FLocale = std::make_unique<TIWZQJQPivotLocaleFile>(this);
  return FLocale.get();
}

// The text ends up unquoted in the page's script as the value of `ptData`, so it has to be a
// well-formed data set. A parse failure and a scalar such as 42 both end in the same exception,
// raised before the assignment, which is why the old value survives.
void TIWZQJQCustomPivot::SetJQPivotData(const std::string& AValue) {
  ISuperObject parsed;
  try {
    parsed = SO(AValue);
  } catch (const std::exception&) {
    parsed = {};
  }
  // The lenient reader takes a bare word for a string: only arrays and
  // objects are data sets.
  if (!parsed || (parsed->GetDataType() != stArray && parsed->GetDataType() != stObject))
    throw EIWZQJQuery(rtl::Format("The pivot data of \"%s\" is no JSON array or object!", {GetName()}));
  // The parsed value is written out again, so what is kept is the serialiser's text and may differ
  // in form from what was passed in.
  FPivotData = parsed->AsJSon(false, true, true);
}

void TIWZQJQCustomPivot::SetOnGetPivotData(const TIWZQJQPivotGetDataEvent& AValue) {
  FOnGetPivotData = AValue;
  // The flag is worked out from both events, so clearing one of them keeps the data URL in use
  // while the other is still set.
  FRemoteSource = FOnGetPivotData.Assigned() || FOnGetPivotDataEx.Assigned();
}

void TIWZQJQCustomPivot::SetOnGetPivotDataEx(const TIWZQJQPivotGetDataExEvent& AValue) {
  FOnGetPivotDataEx = AValue;
  FRemoteSource = FOnGetPivotData.Assigned() || FOnGetPivotDataEx.Assigned();
}

// --- the data URL ------------------------------------------------------------------------

std::string TIWZQJQCustomPivot::GetPivotDataUrl() {
  // The address is registered once per pivot and then reused, so repeated renders do not add
  // further map entries.
  if (!FDataUrl.empty()) return FDataUrl;
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  // A read: bound to the session that made the pivot, dropped with it.
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session on the current thread the entry is registered with an empty session id.
  FDataUrl = AddZQJQMapEvent(FMapID, "GetPivotData", session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(this, &TIWZQJQCustomPivot::UrlHandler), mrtError, this, maReadOnly);
  return FDataUrl;
}

// If both events are set, only the one that fills a JSON object runs; the string list event is the
// fallback. With neither, both functions stay empty and the reply writer is called all the same.
void TIWZQJQCustomPivot::UrlHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*, iw::THttpReply* AReply) {
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQPivotGetDataEvent e = FOnGetPivotData)
    json = [this, e](ISuperObject& AValue) { e(this, AValue); };
  else if (TIWZQJQPivotGetDataExEvent ex = FOnGetPivotDataEx)
    lines = [this, ex](rtl::TStrings* AData) { ex(this, AData); };
  ZQWriteDataReply(AReply, json, lines, "pivot data");
}

// --- scripts -------------------------------------------------------------------------------

TIWZQJQPivotOptionsBase* TIWZQJQCustomPivot::ActiveOptions() {
  if (FPivotType == jqptPivotUI) return GetJQPivotUIOptions();
  return GetJQPivotOptions();
}

// Gives only the call on the element; `ptData` must already be in scope, which WriteWidgetScript
// sees to. The interactive form comes out like `.pivotUI(ptData,{...},false,"fr");` after the
// element.
std::string TIWZQJQCustomPivot::PivotJS() {
  auto literal = [](TIWZQJSon* AOptions) {
    // Options that produce no JSON become an empty object, since the argument's place must be
    // filled for the ones after it.
    ISuperObject json = AOptions->GetJSon();
    return json ? json : ISuperObject(new TSuperObject(stObject));
  };
  TZQScriptWriter w(TZQPart::Element(this).Code());
  if (FPivotType != jqptPivotUI)
    return w.Code(".pivot(ptData,").Json(literal(GetJQPivotOptions()), TZQJsonDialect::OptionLiteral).Code(");").Take();
  TIWZQJQPivotUIOptions* o = GetJQPivotUIOptions();
  // The plugin takes these arguments by position: the overwrite flag is written even when false,
  // because the language name has to come fourth. That name is given only when a file is set as
  // well, as the file is what registers it.
  w.Code(".pivotUI(ptData,").Json(literal(o), TZQJsonDialect::OptionLiteral).Code(",").Bool(o->GetOverwriteDataOpts());
  if (FLocale && !FLocale->GetFilename().empty() && !FLocale->GetJSonName().empty())
    w.Code(",").Str(FLocale->GetJSonName());
  return w.Code(");").Take();
}

// Only a table that is a direct child of the element is sized, and only the first one, to the
// element's height and width as measured in the browser.
std::string TIWZQJQCustomPivot::AutoSizeJs() {
  return TZQScriptWriter("var $el = ")
      .Code(GetIDJQuery())
      .Code(";")
      .Break()
      .Code("$el.children(")
      .Str("table:first")
      .Code(").css({height:$el.height(),width:$el.width()});")
      .Take();
}

std::string TIWZQJQCustomPivot::GetAfterResizeScript() {
  return ActiveOptions()->GetAutoSize() ? AutoSizeJs() : std::string();
}

std::string TIWZQJQCustomPivot::GetRenderScript() {
  // Null for the changed members asks for the first render's script, which is the only case in
  // which WriteWidgetScript writes anything. It follows the container's own script.
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQContainer::GetRenderScript() + ZQLinesText(TZQBreaks::AfterEach, lines);
}

void TIWZQJQCustomPivot::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  const std::string pivot = PivotJS();
  // One start function per pivot: a page may hold several, and a shared
  // global name would start the last one only, as often as there are pivots.
  const std::string init = "initpivot_" + GetHTMLName();
  // The function is collected in a script of its own, so that its finished text can be placed
  // ahead of the ready handler that calls it.
  TIWZQJScript start;
  {
    TZQWidgetOps f(&start);
    f.Splice("function " + init + "(){");
    // The order of the tests is the order of precedence: a file name beats the data events, and
    // these beat the literal. Every branch has to give `ptData` a value before the plugin call, as
    // a callback's parameter or as a variable.
    if (!FFileName.empty()) {
      f.Splice(TZQScriptWriter("  ").Code(ZQJQuery).Code(".getJSON(").Str(FFileName).Code(", function(ptData) {").Take());
      f.Splice("    " + pivot);
      f.Raw("  });");
    } else if (FRemoteSource) {
      f.Splice(TZQScriptWriter("  ").Code(ZQJQuery).Code(".ajax({").Take());
      // The plugin is started inside the answer: the request waits for it.
      f.Raw("    async: false,");
      f.Raw("    dataType:\"json\",");
      f.Splice(TZQScriptWriter("    url: ").Str(GetPivotDataUrl()).Code(",").Take());
      f.Raw("    success: function(data) {");
      // A null answer becomes an empty data set, so the plugin is still started and is never
      // handed null.
      f.Raw("      var ptData = data || [];");
      f.Splice(pivot);
      f.Raw("    }");
      f.Raw("  });");
    } else {
      // The literal goes in as JavaScript source, which is why SetJQPivotData accepts nothing but
      // JSON arrays and objects.
      f.Splice("    var ptData = " + FPivotData + ";");
      f.Splice("    " + pivot);
    }
    f.Raw("};");
  }
  TZQWidgetOps ops(AScript);
  // The function's lines as a script's text, then the start once the page
  // is ready (as ZQReadyScript writes it).
  ops.Splice(start.GetText());
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  TIWZQJQPivotUIOptions* ui = FPivotType == jqptPivotUI ? GetJQPivotUIOptions() : nullptr;
  // Google's loader is fetched first, then it loads the chart packages, and only its callback
  // starts the pivot; started earlier, the chart renderers would find no chart library. At design
  // time this is skipped and the pivot starts directly.
  if (!IsDesigning() && ui && ui->GetGoogleChartRenderers()) {
    ops.Splice(TZQScriptWriter(ZQJQuery).Code(".getScript(").Str(ui->GetGoogleJsAPIUrl()).Code(",function(){").Take());
    // The function is passed by name without parentheses: the loader calls it later, while the
    // branch below calls it at once.
    ops.Splice("  google.load(\"visualization\", \"1\", {packages:[\"corechart\", \"charteditor\"], \"callback\" : " +
               init + "});");
    ops.Raw("});");
  } else {
    ops.Splice("  " + init + "();");
  }
  ops.Raw("});");
}

// The order of the list is the order of dependence: the renderer files add to `$.pivotUtilities`,
// so they follow the plugin.
void TIWZQJQCustomPivot::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  auto pair = [debug](const char* AFile) { return std::string(AFile) + (debug ? ".js" : ".min.js"); };
  AList->Add(pair("pivottable/pivot"));
  if (FPivotType == jqptPivotUI) {
    TIWZQJQPivotUIOptions* ui = GetJQPivotUIOptions();
    if (ui->GetD3Renderers()) {
      // D3 goes to the very front, ahead of the files that use it. It is listed by its minified
      // name in debug mode too.
      AList->Insert(0, "pivottable/d3.v3.min.js");
      AList->Add(pair("pivottable/d3_renderers"));
    }
    if (ui->GetGoogleChartRenderers()) AList->Add(pair("pivottable/gchart_renderers"));
  }
  // Comes last because a translation registers its texts with the plugin. The file is linked for
  // both forms, though only the interactive call passes the language name.
  if (FLocale && !FLocale->GetFilename().empty()) AList->Add("pivottable/" + FLocale->GetFilename());
}

iw::TIWHTMLTagPtr TIWZQJQCustomPivot::DoRenderHTML(iw::TIWCompContext& AContext) {
  ZQAddLinkFile(AContext, ZQCssUrlBase, "pivottable/pivot.css", IsDesigning());
  if (FPivotType == jqptPivotUI && GetJQPivotUIOptions()->GetGoogleChartRenderers())
    ZQAddJSLink(AContext, "", GetJQPivotUIOptions()->GetGoogleJsAPIUrl(), IsDesigning());
  return TIWZQJQContainer::DoRenderHTML(AContext);
}

// The result is a wrapper holding the stylesheet link and the control's own tag, which gets its
// size in pixels. If the base renders nothing, the wrapper is returned with the link alone.
iw::TIWHTMLTagPtr TIWZQJQCustomPivot::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr div = iw::TIWHTMLTag::CreateTag("div");
  ZQAddStyleSheetLink(div.get(), ZQGetLink(ZQCssUrlBase, "pivottable/pivot.css", true));
  if (iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets)) {
    tag->AddStringParam("style", "width:" + std::to_string(GetWidth()) + "px;height:" + std::to_string(GetHeight()) +
                                     "px;");
    div->AddTag(std::move(tag));
  }
  return div;
}

// --- posted layout ------------------------------------------------------------------------

namespace {
const char* const kLayoutInputs[] = {"_COLS", "_ROWS", "_VALS", "_AGGNAME", "_RENDERERNAME"};

/// A posted aggregator or renderer name: the enumeration value whose
/// identifier is `APrefix` + the name with its first letter upper-cased, the
/// rest lower-cased and (for the renderers) its blanks removed, compared
/// without case, goes to `ASetName`; a name that is none goes to `ASetCustom`.
/// An empty value changes nothing.
template <class E, class FName, class FCustom>
void TakePostedName(const std::string& AValue, const char* APrefix, bool ADropBlanks, FName ASetName,
                    FCustom ASetCustom) {
  if (AValue.empty()) return;
  // For a renderer, "Row Heatmap" becomes "Row heatmap", then "Rowheatmap", and "jqprRowheatmap"
  // matches jqprRowHeatmap because case is ignored. The identifiers must go on spelling the
  // browser's names without blanks for this to work.
  std::string name = rtl::UpperCase(AValue.substr(0, 1)) + rtl::LowerCase(AValue.substr(1));
  if (ADropBlanks) name = rtl::StringReplace(name, " ", "", {rtl::rfReplaceAll});
  const auto found = rtl::GetEnumValue(RtlEnumTypeInfo(static_cast<E*>(nullptr)), APrefix + name);
  // A negative result means no such identifier. The custom setter then gets the posted text
  // untouched, since the browser looks names up by their exact spelling.
  if (found >= 0)
    ASetName(static_cast<E>(found));
  else
    ASetCustom(AValue);
}
}  // namespace

// The fixed form has no layout to post, so the extra inputs are named only for the interactive
// one; SetValueByName makes the same distinction.
void TIWZQJQCustomPivot::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  if (FPivotType != jqptPivotUI) return;
  for (const char* suffix : kLayoutInputs) AList->Add(InputName(suffix));
}

void TIWZQJQCustomPivot::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (FPivotType != jqptPivotUI) return;
  TIWZQJQPivotUIOptions* o = GetJQPivotUIOptions();
  // The names are read into a temporary list and assigned in one step at the end, so a failure
  // while reading leaves the option list whole. For example, `Region,Order Date` gives two names,
  // where a split that is not strict would also break at the blank.
  auto list = [&](TIWZQJSonSimpleArray* AList) {
    // The browser joins the names with commas alone: a blank stays part of
    // its name ("Order Date"). A list beyond the server's bounds raises and
    // the layout stays as it was.
    ApplyPostedValue([&] {
      rtl::TStringList names;
      names.SetDelimiter(',');
      names.SetQuoteChar('"');
      names.SetStrictDelimiter(true);
      ZQReadPostedList(AValue, names);
      AList->Assign(&names);
    });
  };
  if (rtl::SameText(AName, InputName("_COLS"))) {
    list(o->GetCols());
  } else if (rtl::SameText(AName, InputName("_ROWS"))) {
    list(o->GetRows());
  } else if (rtl::SameText(AName, InputName("_VALS"))) {
    list(o->GetVals());
  } else if (rtl::SameText(AName, InputName("_AGGNAME"))) {
    ApplyPostedValue([&] {
      TakePostedName<TIWZQJQPivotAggregatorEnum>(
          AValue, "jqpa", false,
          [o](TIWZQJQPivotAggregatorEnum v) {
            // The user's pick wins over a custom name set before.
            o->SetAggregatorName(v);
            // Without this, AggregatorNameValue would go on writing the old custom name, and the
            // user's choice would be lost at the next render.
            o->SetAggregatorCustomName("");
          },
          [o](const std::string& v) { o->SetAggregatorCustomName(v); });
    });
  } else if (rtl::SameText(AName, InputName("_RENDERERNAME"))) {
    ApplyPostedValue([&] {
      TakePostedName<TIWZQJQPivotRenderersEnum>(
          AValue, "jqpr", true,
          [o](TIWZQJQPivotRenderersEnum v) {
            o->SetRendererName(v);
            o->SetRendererCustomName("");
          },
          [o](const std::string& v) { o->SetRendererCustomName(v); });
    });
  }
}

// Returns the pivot's own fields to their starting values. "[]" is also what IsJQPivotDataStored
// compares with, so a reset pivot does not store its data.
void TIWZQJQCustomPivot::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  FRemoteSource = false;
  FPivotData = "[]";
  FPivotType = jqptSimple;
  FFileName.clear();
}

}  // namespace zq
