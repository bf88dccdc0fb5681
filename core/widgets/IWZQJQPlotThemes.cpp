/*
 * Builds the settings of jqPlot themes on the server and turns them into script for the browser. A
 * theme writes its members as JSON and adds the style object from its slot, whose class follows
 * the chosen kind of series. The engine makes its theme list on first use and wraps calls on the
 * chart object through Guarded; the actions pass that text to Queue, while GetStartScript returns
 * it for the chart's start-up. There the registrations must precede the activation, because jqPlot
 * finds a theme by name. Colour lists start from fixed defaults and are compared with them to
 * decide whether they are stored.
 */
#include "core/widgets/IWZQJQPlotThemes.h"

#include "core/framework/options/IWZQJQResponse.h"
#include "core/widgets/IWZQJQCustomPlot.h"

namespace zq {

namespace {

// The series colours of the bar, pie and funnel styles alike. Style constructors read them, so no
// such style may be built before these namespace-scope vectors are initialised.
const std::vector<std::string> kThemeColors = {"#4bb2c5", "#EAA228", "#c5b47f", "#579575", "#839557", "#958c12",
                                               "#953579", "#4b5de4", "#d8b83f", "#ff5800", "#0085cc", "#c747a3",
                                               "#cddf54", "#FBD178", "#26B4E3", "#bd70c7"};
const std::vector<std::string> kPieHighlight = {"#81C9D6", "#F0BD68", "#D6CAA5", "#89B49E", "#A8B489", "#B4AE59",
                                                "#B471A1", "#818DEC", "#E3CD78", "#FF8A4C", "#4CA9DB", "#D77EBE",
                                                "#DCE887", "#C8A760", "#67CAEB", "#D09AD7"};
const std::vector<std::string> kFunnelHighlight = {"#93D0DC", "#F2C77E", "#DCD2B2", "#9ABFAC", "#B4BF9A", "#BFBA70",
                                                   "#BF85AE", "#939DEE", "#E7D48B", "#FF9A66", "#66B5E0", "#DD90C7",
                                                   "#E1EB98", "#C8A760", "#7CD2EE", "#D7A9DD"};
const std::vector<std::string> kBarHighlight(8, "#81C9D6");

// The entries stand in the order of TIWZQJQPlotOptionsThemeSerie. A new kind needs its place in
// both, and the count 4 that the theme constructors pass must grow too.
const rtl::TClassInfo* (*const kSeriesStyles[])() = {
    &ZQPlotClassOf<TIWZQJQPlotOptionsBarSeriesStyle>, &ZQPlotClassOf<TIWZQJQPlotOptionsLineSeriesStyle>,
    &ZQPlotClassOf<TIWZQJQPlotOptionsPieSeriesStyle>, &ZQPlotClassOf<TIWZQJQPlotOptionsFunnelSeriesStyle>};

/// A colour-list member of a style is stored only when it differs from its
/// default list.
template <class T>
void StoreColorsWhenChanged(rtl::TClassBuilder<T>& c, const char* AName) {
  c.Redeclare(AName).Stored([](T* o, int i) { return o->IsStoredList(i); });
}

/// An object keyed by axis name, later items of one axis replacing earlier.
template <class L>
ISuperObject ByAxis(L* AList, bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result(new TSuperObject(stObject));
  for (int i = 0; i < AList->GetCount(); ++i) {
    auto* item = AList->GetItem(i);
    ISuperObject json = item->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
    // Items for x, y and x again leave two keys, the x one from the third item. An item that
    // yields null keeps its key, with an empty object.
    result->AsObject()->PutO(ZQPlotAxisName(item->GetAxisType()), json ? json : ISuperObject(new TSuperObject(stObject)));
  }
  return result;
}

}  // namespace

// ===========================================================================
// Series styles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsSeriesStyleBase, "IWZQJQPlotCharts") {}
RTL_DEFINE_CLASS(TIWZQJQPlotOptionsColoredSeriesStyle, "IWZQJQPlotCharts") {}
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsLineSeriesStyleMarkerOpts, TIWZQJSon, ZQ_PLOT_LINE_STYLE_MARKER)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsLineSeriesStyle, TIWZQJQPlotOptionsSeriesStyleBase, ZQ_PLOT_LINE_STYLE)

rtl::TStrings* TIWZQJQPlotOptionsColoredSeriesStyle::GetDefaultList(int AIndex) {
  // For a new index operator[] inserts a null pointer, and the reference lets the code below fill
  // that same entry, so DefaultColors is asked once per index.
  std::unique_ptr<rtl::TStringList>& list = FDefaults[AIndex];
  if (!list) {
    list = std::make_unique<rtl::TStringList>();
    for (const std::string& c : DefaultColors(AIndex)) list->Add(c);
  }
  return list.get();
}

// The lists are compared as joined text, so order and length count as well as the colours.
// Dropping one of the eight bar highlights is enough to make that list stored.
bool TIWZQJQPlotOptionsColoredSeriesStyle::IsStoredList(int AIndex) {
  return GetSimpleArrayValue(AIndex)->GetText() != GetDefaultList(AIndex)->GetText();
}

// Runs in the constructor body of the concrete style, where the virtual DefaultColors already
// reaches that class's override. Called from the base constructor it would meet the pure virtual
// function instead.
void TIWZQJQPlotOptionsColoredSeriesStyle::FillLists(std::initializer_list<int> AIndexes) {
  for (int i : AIndexes) GetSimpleArrayValue(i)->Assign(GetDefaultList(i));
}

// Publishing comes before the two stored tests because they redeclare properties of the table.
// DefaultColors returns the theme colours for SeriesPos and the Highlight list for any other
// index.
#define ZQ_PLOT_DEFINE_COLORED_STYLE(Name, TABLE, SeriesPos, HighlightPos, Highlight) \
  RTL_DEFINE_CLASS(Name, "IWZQJQPlotCharts") {                                         \
    ZQ_OPTION_PUBLISH(c, TABLE);                                                       \
    StoreColorsWhenChanged(c, "SeriesColors");                                         \
    StoreColorsWhenChanged(c, "HighlightColors");                                      \
  }                                                                                    \
  void Name::AddMembers() {                                                            \
    TIWZQJQPlotOptionsColoredSeriesStyle::AddMembers();                                \
    ZQ_OPTION_MEMBERS(TABLE);                                                          \
  }                                                                                    \
  std::vector<std::string> Name::DefaultColors(int AIndex) {                           \
    return AIndex == (SeriesPos) ? kThemeColors : (Highlight);                         \
  }

ZQ_PLOT_DEFINE_COLORED_STYLE(TIWZQJQPlotOptionsBarSeriesStyle, ZQ_PLOT_BAR_STYLE, pbsSeriesColors,
                             pbsHighlightColors, kBarHighlight)
ZQ_PLOT_DEFINE_COLORED_STYLE(TIWZQJQPlotOptionsPieSeriesStyle, ZQ_PLOT_PIE_STYLE, ppsSeriesColors,
                             ppsHighlightColors, kPieHighlight)
ZQ_PLOT_DEFINE_COLORED_STYLE(TIWZQJQPlotOptionsFunnelSeriesStyle, ZQ_PLOT_FUNNEL_STYLE, pfsSeriesColors,
                             pfsHighlightColors, kFunnelHighlight)

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsThemeSeries, "IWZQJQPlotCharts") {}

TIWZQJQPlotOptionsThemeSeries::TIWZQJQPlotOptionsThemeSeries(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPlotOptionsSeriesStyleBase::StaticClass()) {}

// ===========================================================================
// Target, legend, title, grid, axes
// ===========================================================================

ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeTarget, TIWZQJSon, ZQ_PLOT_THEME_TARGET)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeLegend, TIWZQJSon, ZQ_PLOT_THEME_LEGEND)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeTitle, TIWZQJSon, ZQ_PLOT_THEME_TITLE)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeGrid, TIWZQJSon, ZQ_PLOT_THEME_GRID)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeAxisTickStyle, TIWZQJSon, ZQ_PLOT_THEME_TICK)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeAxisLabelStyle, TIWZQJSon, ZQ_PLOT_THEME_LABEL)
ZQ_PLOT_DEFINE_TABLE(TIWZQJQPlotOptionsThemeAxesStyles, TIWZQJSon, ZQ_PLOT_THEME_AXES)

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsThemeAxisStyle, "IWZQJQPlotCharts") {
  // Which axis is the style's key in the list, never a value of its own.
  c.Prop("AxisType", &TIWZQJQPlotOptionsThemeAxisStyle::GetAxisType, &TIWZQJQPlotOptionsThemeAxisStyle::SetAxisType)
      .Default(jqpoxyXAxis)
      .Attribute(zqpaServerOnly);
}

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsThemeAxesStyleList, "IWZQJQPlotCharts") {}

TIWZQJQPlotOptionsThemeAxesStyleList::TIWZQJQPlotOptionsThemeAxesStyleList(rtl::TPersistent* AOwner,
                                                                           const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPlotOptionsThemeAxisStyle::StaticClass()) {}

ISuperObject TIWZQJQPlotOptionsThemeAxesStyleList::GetJSonEx(bool AAllProps, bool AForceVal,
                                                             TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  if (GetCount() == 0) return {};
  return ByAxis(this, AAllProps, AForceVal, AMembers, AOnlyCount);
}

// ===========================================================================
// A theme and the list
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsTheme, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotOptionsTheme;
  // The style slot goes out as "seriesStyles" (GetJSonEx).
  c.Prop("Serie", &T::GetSerie, &T::SetSerie).Default(jqpotsLine).Attribute(zqpaServerOnly);
  // Set Serie before SeriesStyles: a change of kind replaces the style object, and values assigned
  // earlier would go with it.
  c.Prop("SeriesStyles", &T::GetSeriesStyles, &T::SetSeriesStyles).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_PLOT_THEME);
}

TIWZQJQPlotOptionsTheme::TIWZQJQPlotOptionsTheme(rtl::TCollection* Collection)
    : TIWZQJSon(Collection), FStyle(kSeriesStyles, 4, "SeriesStyles") {
  // Gives the slot its first style object. GetJSonEx calls through GetSeriesStyles without a null
  // test, so both constructors must choose a kind.
  SetSerie(jqpotsLine);
}
TIWZQJQPlotOptionsTheme::TIWZQJQPlotOptionsTheme(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName), FStyle(kSeriesStyles, 4, "SeriesStyles") {
  SetSerie(jqpotsLine);
}

void TIWZQJQPlotOptionsTheme::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLOT_THEME);
}

ISuperObject TIWZQJQPlotOptionsTheme::GetJSon() { return GetJSonEx(false, false, nullptr, false); }

ISuperObject TIWZQJQPlotOptionsTheme::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A null or non-object result has no place for another key, so it is returned as it came,
  // without seriesStyles.
  if (!json || json->GetDataType() != stObject) return json;
  // The style is read with its plain GetJSon, so the arguments of this call shape the theme's own
  // members and not the style.
  ISuperObject styles = GetSeriesStyles()->GetJSon();
  json->AsObject()->PutO("seriesStyles", styles ? styles : ISuperObject(new TSuperObject(stObject)));
  return json;
}

// The four typed getters cast to a fixed class, so check GetSerie first. On a new theme, which has
// a line style, GetLineSeriesStyles works and GetBarSeriesStyles throws.
TIWZQJQPlotOptionsBarSeriesStyle* TIWZQJQPlotOptionsTheme::GetBarSeriesStyles() const {
  return FStyle.As<TIWZQJQPlotOptionsBarSeriesStyle>();
}
TIWZQJQPlotOptionsLineSeriesStyle* TIWZQJQPlotOptionsTheme::GetLineSeriesStyles() const {
  return FStyle.As<TIWZQJQPlotOptionsLineSeriesStyle>();
}
TIWZQJQPlotOptionsPieSeriesStyle* TIWZQJQPlotOptionsTheme::GetPieSeriesStyles() const {
  return FStyle.As<TIWZQJQPlotOptionsPieSeriesStyle>();
}
TIWZQJQPlotOptionsFunnelSeriesStyle* TIWZQJQPlotOptionsTheme::GetFunnelSeriesStyles() const {
  return FStyle.As<TIWZQJQPlotOptionsFunnelSeriesStyle>();
}

RTL_DEFINE_CLASS(TIWZQJQPlotOptionsThemeList, "IWZQJQPlotCharts") {}

TIWZQJQPlotOptionsThemeList::TIWZQJQPlotOptionsThemeList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQPlotOptionsTheme::StaticClass()) {}

TIWZQJQCustomPlot* TIWZQJQPlotOptionsThemeList::GetJQPlot() const {
  // The walk starts at the owner, which is the engine for the list made by GetThemes.
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* plot = dynamic_cast<TIWZQJQCustomPlot*>(o)) return plot;
  return nullptr;
}

// ===========================================================================
// The engine
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlotThemeEngine, "IWZQJQPlotCharts") {
  using T = TIWZQJQPlotThemeEngine;
  c.Prop("Themes", &T::GetThemes, &T::SetThemes);
  c.Prop("ActiveThemeIndex", &T::GetActiveThemeIndex, &T::SetActiveThemeIndex).Default(-1);
}

TIWZQJQPlotThemeEngine::~TIWZQJQPlotThemeEngine() {
  if (FThemes) FThemes->Free();
}

TIWZQJQPlotOptionsThemeList* TIWZQJQPlotThemeEngine::GetThemes() {
  // The engine becomes the owner, which lets the list's GetJQPlot climb from there towards the
  // chart.
  if (!FThemes) FThemes = rtl::Create<TIWZQJQPlotOptionsThemeList>(static_cast<rtl::TPersistent*>(this),
                                                                   std::string("Themes"));
  return FThemes;
}

std::string TIWZQJQPlotThemeEngine::Guarded(const std::string& ACall, bool ACallOnVariable) {
  TIWZQJQCustomPlot* plot = GetJQPlot();
  // Without a chart there is no variable to call on, and the empty text returned is ignored by
  // Queue. With ACallOnVariable false, ACall is guarded without the object name in front.
  if (!plot) return {};
  return plot->DoProtectMethod(ACallOnVariable ? plot->GetJQObjectName() + ACall : ACall);
}

void TIWZQJQPlotThemeEngine::Queue(const std::string& AScript) {
  if (TIWZQJQCustomPlot* plot = GetJQPlot(); plot && !AScript.empty())
    plot->AddJavaScriptToResponse(AScript, true, true);
}

std::string TIWZQJQPlotThemeEngine::jsActivateTheme(const std::string& AName) {
  // The name goes through Str as a text value, unlike the names in jsRemoveTheme and
  // jsRenameTheme, which are script already.
  return Guarded(TZQScriptWriter(".activateTheme(").Str(AName.empty() ? "Default" : AName).Code(");").Take());
}
void TIWZQJQPlotThemeEngine::ActivateTheme(const std::string& AName) { Queue(jsActivateTheme(AName)); }

std::string TIWZQJQPlotThemeEngine::jsActivateTheme(int AThemeIndex) {
  // With three themes, -1 activates "Default", 2 the third theme, and 3 gives an empty script. A
  // listed theme without a name also ends up as "Default", through the name overload.
  if (AThemeIndex < 0) return jsActivateTheme(std::string());
  if (AThemeIndex >= GetThemes()->GetCount()) return {};
  return jsActivateTheme(GetThemes()->GetItem(AThemeIndex)->GetName());
}
void TIWZQJQPlotThemeEngine::ActivateTheme(int AThemeIndex) { Queue(jsActivateTheme(AThemeIndex)); }

std::string TIWZQJQPlotThemeEngine::jsNewTheme(const ISuperObject& AJSon) {
  // A null pointer becomes a JSON null, so AsJSon can be called and the browser receives
  // newTheme(null).
  ISuperObject json = SONil2Null(AJSon);
  return Guarded(".themeEngine.newTheme(" + json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) + ");");
}
void TIWZQJQPlotThemeEngine::NewTheme(const ISuperObject& AJSon) { Queue(jsNewTheme(AJSon)); }

std::string TIWZQJQPlotThemeEngine::jsRemoveTheme(const std::string& AName) {
  // An empty name would produce a call without an argument, so an empty text is guarded instead.
  // Callers pass 'dark' with its quotes, since dark alone would be read as a script variable.
  if (AName.empty()) return Guarded("", false);
  return Guarded(".themeEngine.remove(" + AName + ");");
}
void TIWZQJQPlotThemeEngine::RemoveTheme(const std::string& AName) { Queue(jsRemoveTheme(AName)); }

std::string TIWZQJQPlotThemeEngine::jsRenameTheme(const std::string& AOldName, const std::string& ANewName) {
  if (AOldName.empty() || ANewName.empty()) return Guarded("", false);
  return Guarded(".themeEngine.rename(" + AOldName + "," + ANewName + ");");
}
void TIWZQJQPlotThemeEngine::RenameTheme(const std::string& AOldName, const std::string& ANewName) {
  Queue(jsRenameTheme(AOldName, ANewName));
}

void TIWZQJQPlotThemeEngine::SetActiveThemeIndex(int AValue) {
  if (AValue == FActiveThemeIndex) return;
  // Stored before the chart is told, so that GetActiveThemeIndex gives the new value inside
  // ActiveThemeChanged. Outside a callback the value waits for GetStartScript.
  FActiveThemeIndex = AValue;
  if (TIWZQJQCustomPlot* plot = GetJQPlot(); plot && plot->GetGenerateAjaxResponse(nullptr)) plot->ActiveThemeChanged();
}

std::string TIWZQJQPlotThemeEngine::GetStartScript() {
  if (!HasThemes()) return {};
  std::string out;
  for (int i = 0; i < FThemes->GetCount(); ++i) {
    TIWZQJQPlotOptionsTheme* theme = FThemes->GetItem(i);
    // An unnamed theme is not registered but keeps its position. With themes a, unnamed and b,
    // index 2 registers a and b and activates b, while index 1 activates "Default".
    if (!theme->GetName().empty()) out += jsNewTheme(theme->GetJSon());
  }
  // A negative index adds no activation here, whereas jsActivateTheme(-1) would give one for
  // "Default".
  if (FActiveThemeIndex >= 0) out += jsActivateTheme(FActiveThemeIndex);
  return out;
}

void TIWZQJQPlotThemeEngine::ResetCustomProps() {
  // The list object is kept, so pointers from GetThemes stay valid. It is emptied first, so a
  // chart told by the setter finds no themes.
  if (FThemes) FThemes->Clear();
  SetActiveThemeIndex(-1);
}

}  // namespace zq
