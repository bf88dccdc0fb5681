// A chart's themes: named look-and-feel sets (target, title, legend, grid,
// axes, series styles) declared on the server, registered with the chart
// object when it is made, and activated, added, removed and renamed from
// server code through guarded calls.
#pragma once

#include <memory>
#include <string>

#include "core/widgets/IWZQJQPlotChartOptions.h"

namespace zq {

// The order is tied to kSeriesStyles, which lists the style classes in this sequence. The text
// alignments below likewise run in the same order as the names "left", "center", "right" in the
// title table.
RTL_ENUM(TIWZQJQPlotOptionsThemeSerie, jqpotsBar, jqpotsLine, jqpotsPie, jqpotsFunnel)
RTL_ENUM(TIWZQJQPlotOptionsThemeTitleTextAlign, jqpottaLeft, jqpottaCenter, jqpottaRight)

#define ZQ_PLOT_THEME_FONT "'Trebuchet MS',Arial,Helvetica,sans-serif"

// ---------------------------------------------------------------------------
// Series styles
// ---------------------------------------------------------------------------

/// Base of the series styles (no members of its own).
class TIWZQJQPlotOptionsSeriesStyleBase : public TIWZQJSon {
  // Line styles derive from this class directly, and bar, pie and funnel styles through the
  // coloured base. The theme's slot refers to them by this type.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsSeriesStyleBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
};

// A table like this is the single source of an option class: a row gives the member's id, property
// name, value kind, script name and default. It is expanded for the enum, the class with its
// accessors and the registration, so a new row reaches all three. The texts of Style must keep the
// order of the marker enum.
#define ZQ_PLOT_LINE_STYLE_MARKER(X)                                                                     \
  X(plmColor, Color, Color, Auto, "color", ZQDef("#4bb2c5"))                                             \
  X(plmShow, Show, Boolean, Auto, "show", ZQDef(true))                                                   \
  X(plmStyle, Style, Enum(TIWZQJQPlotMarkerOptionsStyle), Auto, "style",                                 \
    ZQDef(jqpmosFilledDiamond).Names({"diamond", "circle", "square", "x", "plus", "dash", "filledDiamond", \
                                      "filledCircle", "filledSquare"}))                                  \
  X(plmLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(1.5))                                      \
  X(plmSize, Size, Double, Auto, "size", ZQDef(4.0))                                                     \
  X(plmShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsLineSeriesStyleMarkerOptsMember, ZQ_PLOT_LINE_STYLE_MARKER)
/// The markers of a line style.
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsLineSeriesStyleMarkerOpts, TIWZQJSon, ZQ_PLOT_LINE_STYLE_MARKER)

#define ZQ_PLOT_LINE_STYLE(X)                                                                            \
  X(plsColor, Color, Color, Auto, "color", ZQDef("#4bb2c5"))                                             \
  X(plsLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(2.5))                                      \
  X(plsShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(plsFillColor, FillColor, Color, Auto, "fillColor", ZQDef("#4bb2c5"))                                 \
  X(plsShowMarker, ShowMarker, Boolean, Auto, "showMarker", ZQDef(true))                                 \
  X(plsMarkerOptions, MarkerOptions, Obj(TIWZQJQPlotOptionsLineSeriesStyleMarkerOpts), Auto, "markerOptions", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsLineSeriesStyleMember, ZQ_PLOT_LINE_STYLE)
/// The style of line series.
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsLineSeriesStyle, TIWZQJQPlotOptionsSeriesStyleBase, ZQ_PLOT_LINE_STYLE)

/// A series style with colour lists that are stored only when they differ
/// from the lists the style starts with.
class TIWZQJQPlotOptionsColoredSeriesStyle : public TIWZQJQPlotOptionsSeriesStyleBase {
  // A concrete style supplies DefaultColors and passes the ids of its colour members to FillLists.
  // After that the lists equal their defaults, and IsStoredList is false for both until one is
  // changed.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsColoredSeriesStyle, TIWZQJQPlotOptionsSeriesStyleBase)

 public:
  using TIWZQJQPlotOptionsSeriesStyleBase::TIWZQJQPlotOptionsSeriesStyleBase;
  /// The default list of member `AIndex` (made once).
  rtl::TStrings* GetDefaultList(int AIndex);
  /// Whether member `AIndex` differs from its default list.
  bool IsStoredList(int AIndex);

 protected:
  /// The colours member `AIndex` starts with.
  virtual std::vector<std::string> DefaultColors(int AIndex) = 0;
  /// Fills the colour members from their defaults (from the constructors).
  void FillLists(std::initializer_list<int> AIndexes);

 private:
  // Default lists by member id, owned by this one style object. They are the yardstick of
  // IsStoredList, so editing one through the pointer from GetDefaultList would change what counts
  // as a default.
  std::map<int, std::unique_ptr<rtl::TStringList>> FDefaults;
};

// The colour rows have no default in the table, because DefaultColors supplies it. They are marked
// Quoted, as an entry such as #4bb2c5 is no valid script value without quotes. The registration
// macro repeats the names SeriesColors and HighlightColors as texts, so renaming a row means
// changing them there too.
#define ZQ_PLOT_BAR_STYLE(X)                                                                             \
  X(pbsColor, Color, Color, Auto, "color", ZQDef("#4bb2c5"))                                             \
  X(pbsSeriesColors, SeriesColors, SimpleArray, Auto, "seriesColors", ZQDef().Quoted())                \
  X(pbsLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(2.5))                                      \
  X(pbsShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(pbsBarPadding, BarPadding, Double, Auto, "barPadding", ZQDef(2.0))                                   \
  X(pbsBarMargin, BarMargin, Double, Auto, "barMargin", ZQDef(10.0))                                     \
  X(pbsBarWidth, BarWidth, Double, Auto, "barWidth", ZQDef(15.09375))                                    \
  X(pbsHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())
// Unlike the bar and funnel tables this one has no color row, so the pie style gets no Color
// accessor from it.
#define ZQ_PLOT_PIE_STYLE(X)                                                                             \
  X(ppsSeriesColors, SeriesColors, SimpleArray, Auto, "seriesColors", ZQDef().Quoted())                \
  X(ppsPadding, Padding, Double, Auto, "padding", ZQDef(20.0))                                           \
  X(ppsSliceMargin, SliceMargin, Double, Auto, "sliceMargin", ZQDef(0.0))                                \
  X(ppsFill, Fill, Boolean, Auto, "fill", ZQDef(true))                                                   \
  X(ppsShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(ppsStartAngle, StartAngle, Double, Auto, "startAngle", ZQDef(0.0))                                   \
  X(ppsLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(2.5))                                      \
  X(ppsHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())
// Padding is a JSON object here, with 20 for each of the four sides, where the pie table has a
// single number; code cannot treat the two properties alike. The default line width is 2.0,
// against 2.5 for the other three kinds.
#define ZQ_PLOT_FUNNEL_STYLE(X)                                                                          \
  X(pfsColor, Color, Color, Auto, "color", ZQDef("#4bb2c5"))                                             \
  X(pfsLineWidth, LineWidth, Double, Auto, "lineWidth", ZQDef(2.0))                                      \
  X(pfsShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                             \
  X(pfsPadding, Padding, JSon, Auto, "padding", ZQDef("{top:20,right:20,bottom:20,left:20}"))            \
  X(pfsSectionMargin, SectionMargin, Double, Auto, "sectionMargin", ZQDef(6.0))                          \
  X(pfsSeriesColors, SeriesColors, SimpleArray, Auto, "seriesColors", ZQDef().Quoted())                \
  X(pfsHighlightColors, HighlightColors, SimpleArray, Auto, "highlightColors", ZQDef().Quoted())
// These enums have to precede the style classes below, whose inline constructors pass the colour
// ids to FillLists.
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsBarSeriesStyleMember, ZQ_PLOT_BAR_STYLE)
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsPieSeriesStyleMember, ZQ_PLOT_PIE_STYLE)
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsFunnelSeriesStyleMember, ZQ_PLOT_FUNNEL_STYLE)

/// A colour-list style: constructors fill the lists, accessors from the table.
#define ZQ_PLOT_COLORED_STYLE_CLASS(Name, TABLE, SeriesPos, HighlightPos)                                  \
  class Name : public TIWZQJQPlotOptionsColoredSeriesStyle {                                               \
    RTL_DECLARE_CLASS(Name, TIWZQJQPlotOptionsColoredSeriesStyle)                                          \
   public:                                                                                                 \
    explicit Name(rtl::TCollection* Collection) : TIWZQJQPlotOptionsColoredSeriesStyle(Collection) {       \
      FillLists({SeriesPos, HighlightPos});                                                                \
    }                                                                                                      \
    Name(rtl::TPersistent* AOwner, const std::string& APropName)                                           \
        : TIWZQJQPlotOptionsColoredSeriesStyle(AOwner, APropName) {                                        \
      FillLists({SeriesPos, HighlightPos});                                                                \
    }                                                                                                      \
    void AddMembers() override;                                                                            \
    ZQ_OPTION_ACCESSORS(TABLE)                                                                             \
   protected:                                                                                              \
    std::vector<std::string> DefaultColors(int AIndex) override;                                           \
  };

/// The style of bar series.
ZQ_PLOT_COLORED_STYLE_CLASS(TIWZQJQPlotOptionsBarSeriesStyle, ZQ_PLOT_BAR_STYLE, pbsSeriesColors, pbsHighlightColors)
/// The style of pie series.
ZQ_PLOT_COLORED_STYLE_CLASS(TIWZQJQPlotOptionsPieSeriesStyle, ZQ_PLOT_PIE_STYLE, ppsSeriesColors, ppsHighlightColors)
/// The style of funnel series.
ZQ_PLOT_COLORED_STYLE_CLASS(TIWZQJQPlotOptionsFunnelSeriesStyle, ZQ_PLOT_FUNNEL_STYLE, pfsSeriesColors,
                            pfsHighlightColors)

/// A theme's list of series styles; its items have no members, so it is
/// never written.
class TIWZQJQPlotOptionsThemeSeries : public TIWZQJSonList {
  // This is the "series" member of a theme. The style that reaches the browser is the one in the
  // theme's slot, written as "seriesStyles", so filling this list changes nothing in the theme's
  // JSON.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsThemeSeries, TIWZQJSonList)

 public:
  TIWZQJQPlotOptionsThemeSeries(rtl::TPersistent* AOwner, const std::string& APropName);
  // Null whatever the arguments and however many items there are.
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return {}; }
};

// ---------------------------------------------------------------------------
// Target, legend, title, grid, axes
// ---------------------------------------------------------------------------

#define ZQ_PLOT_THEME_TARGET(X) X(pttBackgroundColor, BackgroundColor, Color, Auto, "backgroundColor", ZQDef("transparent"))
// The classes from here to the shared axes styles come straight from their tables and are nested
// through Obj rows. A class named in an Obj row must be declared before that table is expanded,
// hence the tick and label styles come before the axes.
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeTargetMember, ZQ_PLOT_THEME_TARGET)
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeTarget, TIWZQJSon, ZQ_PLOT_THEME_TARGET)

#define ZQ_PLOT_THEME_LEGEND(X)                                          \
  X(ptlgTextColor, TextColor, Color, Auto, "textColor", ZQDef(""))      \
  X(ptlgFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(""))  \
  X(ptlgFontSize, FontSize, String, Auto, "fontSize", ZQDef(""))        \
  X(ptlgBorder, Border, String, Auto, "border", ZQDef(""))              \
  X(ptlgBackground, Background, Color, Auto, "background", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeLegendMember, ZQ_PLOT_THEME_LEGEND)
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeLegend, TIWZQJSon, ZQ_PLOT_THEME_LEGEND)

#define ZQ_PLOT_THEME_TITLE(X)                                                                   \
  X(pttiTextColor, TextColor, Color, Auto, "textColor", ZQDef("#666666"))                        \
  X(pttiFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(ZQ_PLOT_THEME_FONT))           \
  X(pttiFontSize, FontSize, String, Auto, "fontSize", ZQDef("19.2px"))                           \
  X(pttiTextAlign, TextAlign, Enum(TIWZQJQPlotOptionsThemeTitleTextAlign), Auto, "textAlign",    \
    ZQDef(jqpottaCenter).Names({"left", "center", "right"}))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeTitleMember, ZQ_PLOT_THEME_TITLE)
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeTitle, TIWZQJSon, ZQ_PLOT_THEME_TITLE)

#define ZQ_PLOT_THEME_GRID(X)                                                               \
  X(ptgDrawGridlines, DrawGridlines, Boolean, Auto, "drawGridlines", ZQDef(true))          \
  X(ptgGridLineColor, GridLineColor, Color, Auto, "gridLineColor", ZQDef("#cccccc"))       \
  X(ptgGridLineWidth, GridLineWidth, Double, Auto, "gridLineWidth", ZQDef(1.0))            \
  X(ptgBackgroundColor, BackgroundColor, Color, Auto, "backgroundColor", ZQDef("#fffdf6")) \
  X(ptgBorderColor, BorderColor, Color, Auto, "borderColor", ZQDef("#999999"))             \
  X(ptgBorderWidth, BorderWidth, Double, Auto, "borderWidth", ZQDef(2.0))                  \
  X(ptgShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeGridMember, ZQ_PLOT_THEME_GRID)
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeGrid, TIWZQJSon, ZQ_PLOT_THEME_GRID)

#define ZQ_PLOT_THEME_TICK(X)                                                          \
  X(pttkShow, Show, Boolean, Auto, "show", ZQDef(true))                                \
  X(pttkShowGridline, ShowGridline, Boolean, Auto, "showGridline", ZQDef(true))        \
  X(pttkShowLabel, ShowLabel, Boolean, Auto, "showLabel", ZQDef(true))                 \
  X(pttkShowMark, ShowMark, Boolean, Auto, "showMark", ZQDef(true))                    \
  X(pttkSize, Size, Double, Auto, "size", ZQDef(4.0))                                  \
  X(pttkBorderColor, BorderColor, Color, Auto, "textColor", ZQDef(""))                 \
  X(pttkWhiteSpace, WhiteSpace, String, Auto, "whiteSpace", ZQDef("nowrap"))           \
  X(pttkFontSize, FontSize, String, Auto, "fontSize", ZQDef("12px"))                   \
  X(pttkFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(ZQ_PLOT_THEME_FONT))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeAxisTickStyleMember, ZQ_PLOT_THEME_TICK)
/// The tick style; its `BorderColor` is the tick text colour ("textColor").
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeAxisTickStyle, TIWZQJSon, ZQ_PLOT_THEME_TICK)

#define ZQ_PLOT_THEME_LABEL(X)                                                          \
  X(ptlbTextColor, TextColor, Color, Auto, "textColor", ZQDef("#666666"))               \
  X(ptlbWhiteSpace, WhiteSpace, String, Auto, "whiteSpace", ZQDef("normal"))            \
  X(ptlbFontSize, FontSize, String, Auto, "fontSize", ZQDef("14.6667px"))               \
  X(ptlbFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(ZQ_PLOT_THEME_FONT))  \
  X(ptlbFontWeight, FontWeight, Integer, Auto, "fontWeight", ZQDef(400))
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeAxisLabelStyleMember, ZQ_PLOT_THEME_LABEL)
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeAxisLabelStyle, TIWZQJSon, ZQ_PLOT_THEME_LABEL)

#define ZQ_PLOT_THEME_AXES(X)                                                                 \
  X(ptaBorderColor, BorderColor, Color, Auto, "borderColor", ZQDef("#999999"))                \
  X(ptaBorderWidth, BorderWidth, Double, Auto, "borderWidth", ZQDef(2.0))                     \
  X(ptaTicks, Ticks, Obj(TIWZQJQPlotOptionsThemeAxisTickStyle), Auto, "ticks", ZQDef())       \
  X(ptaLabel, Label_, Obj(TIWZQJQPlotOptionsThemeAxisLabelStyle), Auto, "label", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeAxesStylesMember, ZQ_PLOT_THEME_AXES)
/// The styles all axes share.
ZQ_PLOT_TABLE_CLASS(TIWZQJQPlotOptionsThemeAxesStyles, TIWZQJSon, ZQ_PLOT_THEME_AXES)

/// The styles of one axis; which axis is never written.
class TIWZQJQPlotOptionsThemeAxisStyle : public TIWZQJQPlotOptionsThemeAxesStyles {
  // Inherits the shared table, so a single axis can carry the same members as "axesStyles":
  // border, ticks and label. AxisType stays outside the table, because the list uses it as the
  // key.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsThemeAxisStyle, TIWZQJQPlotOptionsThemeAxesStyles)

 public:
  using TIWZQJQPlotOptionsThemeAxesStyles::TIWZQJQPlotOptionsThemeAxesStyles;
  TIWZQJQPlotOptionsXYAxes GetAxisType() const { return FAxisType; }
  // No check is made against the other items of the list; a clash shows when the list is written.
  void SetAxisType(TIWZQJQPlotOptionsXYAxes AValue) { FAxisType = AValue; }

 private:
  // Must agree with the default in the class registration. A new item is an x axis style until
  // changed, so two items added without SetAxisType end up under one key, holding the second.
  TIWZQJQPlotOptionsXYAxes FAxisType = jqpoxyXAxis;
};

/// The styles of single axes, written as one object keyed by axis name.
class TIWZQJQPlotOptionsThemeAxesStyleList : public TIWZQJSonList {
  // jqPlot looks up axes by name, so the list is written as an object and not as an array.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsThemeAxesStyleList, TIWZQJSonList)

 public:
  // Fixes the item class as TIWZQJQPlotOptionsThemeAxisStyle; the casts in Add, Insert and GetItem
  // depend on it.
  TIWZQJQPlotOptionsThemeAxesStyleList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQPlotOptionsThemeAxisStyle* Add() { return static_cast<TIWZQJQPlotOptionsThemeAxisStyle*>(TIWZQJSonList::Add()); }
  TIWZQJQPlotOptionsThemeAxisStyle* Insert(int AIndex) {
    return static_cast<TIWZQJQPlotOptionsThemeAxisStyle*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQPlotOptionsThemeAxisStyle* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPlotOptionsThemeAxisStyle*>(TIWZQJSonList::GetItem(AIndex));
  }
  // Null for an empty list. With at least one item the result is an object, even if no item has
  // anything to write.
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
};

// ---------------------------------------------------------------------------
// A theme, the list and the engine
// ---------------------------------------------------------------------------

#define ZQ_PLOT_THEME(X)                                                                            \
  X(pthName, Name, String, Auto, "_name", ZQDef(""))                                                \
  X(pthTarget, Target, Obj(TIWZQJQPlotOptionsThemeTarget), Auto, "target", ZQDef())                 \
  X(pthLegend, Legend, Obj(TIWZQJQPlotOptionsThemeLegend), Auto, "legend", ZQDef())                 \
  X(pthTitle, Title, Obj(TIWZQJQPlotOptionsThemeTitle), Auto, "title", ZQDef())                     \
  X(pthSeries, Series, ObjList(TIWZQJQPlotOptionsThemeSeries), Auto, "series", ZQDef())             \
  X(pthGrid, Grid, Obj(TIWZQJQPlotOptionsThemeGrid), Auto, "grid", ZQDef())                         \
  X(pthAxesStyles, AxesStyles, Obj(TIWZQJQPlotOptionsThemeAxesStyles), Auto, "axesStyles", ZQDef()) \
  X(pthAxes, Axes, ObjList(TIWZQJQPlotOptionsThemeAxesStyleList), Auto, "axes", ZQDef())
// The script name "_name" in the table is the key from which jqPlot's newTheme takes the theme's
// name, so it cannot be changed freely. AxesStyles holds what the axes share and Axes the styles
// of single ones. "seriesStyles" has no row, because its class depends on Serie; GetJSonEx adds
// it.
ZQ_OPTION_ENUM(TIWZQJQPlotOptionsThemeMember, ZQ_PLOT_THEME)

/// One theme.
class TIWZQJQPlotOptionsTheme : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsTheme, TIWZQJSon)

 public:
  // Leaves the theme with a line style and an empty name. Until it gets a name, GetStartScript
  // skips it.
  explicit TIWZQJQPlotOptionsTheme(rtl::TCollection* Collection);
  TIWZQJQPlotOptionsTheme(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The members, then "seriesStyles" (always).
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_PLOT_THEME)

  TIWZQJQPlotOptionsThemeSerie GetSerie() const { return FStyle.Get(); }
  /// Another kind of series replaces the style object (its values are lost).
  void SetSerie(TIWZQJQPlotOptionsThemeSerie AValue) { FStyle.Set(this, AValue); }
  // A pointer kept across a SetSerie to another kind no longer refers to the theme's style, so
  // fetch it again after such a call.
  TIWZQJQPlotOptionsSeriesStyleBase* GetSeriesStyles() const { return FStyle.Options(); }
  void SetSeriesStyles(TIWZQJQPlotOptionsSeriesStyleBase* AValue) { FStyle.Assign(AValue); }
  /// The style as the class named; rtl::EInvalidCast for another kind.
  TIWZQJQPlotOptionsBarSeriesStyle* GetBarSeriesStyles() const;
  TIWZQJQPlotOptionsLineSeriesStyle* GetLineSeriesStyles() const;
  TIWZQJQPlotOptionsPieSeriesStyle* GetPieSeriesStyles() const;
  TIWZQJQPlotOptionsFunnelSeriesStyle* GetFunnelSeriesStyles() const;

 private:
  // Keeps the kind and the style object together, so a change of one goes with the other. The
  // constructors fill it in their bodies through SetSerie, which hands the theme itself to Set.
  TZQPlotRendererSlot<TIWZQJQPlotOptionsThemeSerie, TIWZQJQPlotOptionsSeriesStyleBase> FStyle;
};

/// The themes of a chart.
class TIWZQJQPlotOptionsThemeList : public TIWZQJSonList {
  // Order matters: the engine addresses the active theme by its position here, while the browser
  // knows it by name.
  RTL_DECLARE_CLASS(TIWZQJQPlotOptionsThemeList, TIWZQJSonList)

 public:
  TIWZQJQPlotOptionsThemeList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQPlotOptionsTheme* Add() { return static_cast<TIWZQJQPlotOptionsTheme*>(TIWZQJSonList::Add()); }
  // This call does not move the engine's active index. With index 1 active, an insert at 0 makes
  // index 1 mean the theme that was at 0.
  TIWZQJQPlotOptionsTheme* Insert(int AIndex) {
    return static_cast<TIWZQJQPlotOptionsTheme*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQPlotOptionsTheme* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPlotOptionsTheme*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The nearest chart up the owner chain (null when none).
  TIWZQJQCustomPlot* GetJQPlot() const;
};

/// The chart's theme engine: its themes, the one to activate, and the theme
/// actions as guarded calls on the chart object.
class TIWZQJQPlotThemeEngine : public TIWZQJQPlotBaseClass {
  // The actions come in pairs: the js form returns the script text, the other queues it for the
  // response. Neither edits the stored themes or the active index, so a later GetStartScript still
  // follows the server's settings.
  RTL_DECLARE_CLASS(TIWZQJQPlotThemeEngine, TIWZQJQPlotBaseClass)

 public:
  using TIWZQJQPlotBaseClass::TIWZQJQPlotBaseClass;
  // Frees the list, which the engine owns and which is null if GetThemes was never called.
  ~TIWZQJQPlotThemeEngine() override;

  TIWZQJQPlotOptionsThemeList* GetThemes();
  // Assigns into the engine's own list instead of taking over AValue, so a pointer obtained from
  // GetThemes earlier stays valid.
  void SetThemes(TIWZQJQPlotOptionsThemeList* AValue) { GetThemes()->Assign(AValue); }
  // Creates no list, unlike GetThemes. A true result also means FThemes can be used directly,
  // which GetStartScript relies on.
  bool HasThemes() const { return FThemes && FThemes->GetCount() > 0; }
  // The value is not limited to the list: it may be negative or lie beyond the last theme.
  // jsActivateTheme(int) deals with both ends.
  int GetActiveThemeIndex() const { return FActiveThemeIndex; }
  /// Stores the index; during a callback a new index is activated at once.
  void SetActiveThemeIndex(int AValue);

  /// Activates the theme named `AName` (a text; empty: jqPlot's "Default").
  std::string jsActivateTheme(const std::string& AName);
  // AName is not looked up in the list, so a theme registered through NewTheme can be activated
  // too.
  void ActivateTheme(const std::string& AName);
  /// Activates theme `AThemeIndex` (below 0: "Default"; beyond the list: nothing).
  std::string jsActivateTheme(int AThemeIndex);
  // Sends the activation without storing AThemeIndex. Use SetActiveThemeIndex when the start-up
  // script should activate the same theme later.
  void ActivateTheme(int AThemeIndex);
  /// Registers the theme `AJSon` (null when empty).
  std::string jsNewTheme(const ISuperObject& AJSon);
  // Registers with the chart object in the browser and leaves the server's list as it is. Such a
  // theme has no index here, is reached by name and is absent from a later start-up script.
  void NewTheme(const ISuperObject& AJSon);
  /// Removes a theme. `AName` is a script expression (a quoted name, as the
  /// browser library expects a string), inserted as it stands.
  std::string jsRemoveTheme(const std::string& AName);
  // Acts on the chart object alone. A named theme that is still in GetThemes is registered again
  // by the next start-up script.
  void RemoveTheme(const std::string& AName);
  /// Renames a theme. Both names are script expressions (quoted names),
  /// inserted as they stand.
  std::string jsRenameTheme(const std::string& AOldName, const std::string& ANewName);
  // Name in the server's list keeps its old value, and activation by index goes on using it. Set
  // Name as well when both sides have to match.
  void RenameTheme(const std::string& AOldName, const std::string& ANewName);

  /// The registrations of the named themes and the activation, for the
  /// chart's start-up script (empty without themes).
  std::string GetStartScript();
  /// No themes, none active.
  void ResetCustomProps();

 private:
  /// `ACall` on the chart variable, guarded; empty without a chart.
  std::string Guarded(const std::string& ACall, bool ACallOnVariable = true);
  // Does nothing without a chart or with an empty script, so the actions can pass on an empty
  // result, such as that of an index beyond the list, without a test.
  void Queue(const std::string& AScript);

  // Owned, and null until GetThemes is first called. Go through GetThemes or test the pointer
  // first, as HasThemes and the destructor do.
  TIWZQJQPlotOptionsThemeList* FThemes = nullptr;
  // With -1 no theme is chosen and GetStartScript adds no activation. The property's declared
  // default and ResetCustomProps use the same -1, so the three must agree.
  int FActiveThemeIndex = -1;
};

}  // namespace zq
