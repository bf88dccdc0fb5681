// The Chart page: orders per month of the sample database as a line chart
// (date axis, point labels, trend line, highlighter, cursor zoom) whose zoom
// follows a small overview chart once "Link zoom" links them; revenue per
// product category as a pie with data labels and as bars with rotated canvas
// ticks, both fed by the server's data handler; a block chart of products.
// Below, one small chart of every other kind jqPlot draws.
// Buttons call the chart actions: replot, re-initialise with another year,
// move a series to the front, switch the theme, reset the axes, move a
// block, draw the chart into an image. A click on a bar reaches the server,
// and so does the new value of a point dragged in the small dragging chart.
// The orders chart replots when the window resizes it.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQPlot.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/json/IWZQJSSuperObject.h"
#include "demo/DemoPages.h"
#include "demo/PageFrame.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

using TConnection = std::shared_ptr<db::TSQLiteConnection>;

ISuperObject Array() { return ISuperObject(new TSuperObject(stArray)); }

/// [[x, y], ...] pairs of the query's first two columns (x text, y number).
ISuperObject Pairs(const TConnection& ADb, const char* ASql, const std::vector<db::TSQLiteValue>& AParams = {}) {
  db::TSQLiteStatement q(ADb, ASql);
  for (std::size_t i = 0; i < AParams.size(); ++i) q.Bind(static_cast<int>(i) + 1, AParams[i]);
  ISuperObject series = Array();
  while (q.Step()) {
    ISuperObject point = Array();
    point->AsArray()->Add(ISuperObject(new TSuperObject(q.ColumnText(0))));
    point->AsArray()->Add(ISuperObject(new TSuperObject(q.ColumnDouble(1))));
    series->AsArray()->Add(point);
  }
  return series;
}

/// The orders of each month of `AYear` and those of them cancelled: two
/// series of [first day of the month, count].
ISuperObject MonthlyOrders(const TConnection& ADb, int AYear) {
  ISuperObject data = Array();
  for (const char* where : {"", " AND status = 'cancelled'"}) {
    const std::string sql = std::string("SELECT substr(order_date, 1, 7) || '-01', count(*) FROM orders "
                                        "WHERE substr(order_date, 1, 4) = ?1") +
                            where + " GROUP BY 1 ORDER BY 1";
    data->AsArray()->Add(Pairs(ADb, sql.c_str(), {db::TSQLiteValue::FromText(std::to_string(AYear))}));
  }
  return data;
}

/// Revenue per product category: one series of [category, revenue].
ISuperObject CategoryRevenue(const TConnection& ADb) {
  ISuperObject data = Array();
  data->AsArray()->Add(Pairs(ADb,
                             "SELECT p.category, round(sum(o.quantity * o.unit_price * (1 - o.discount)), 2) "
                             "FROM orders o JOIN products p ON p.id = o.product_id GROUP BY 1 ORDER BY 1"));
  return data;
}

class TChartPage : public iw::TIWAppForm {
 public:
  explicit TChartPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Chart");
    // As wide as its anchored charts with their margin: they keep 20 px to the window's right edge.
    SetWidth(1020);
    ProcessContentFile(DemoThemeSheet());
    Db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    // Orders per month: static data written into the page.
    // The legend stands left of the grid, inside the chart's box: the grid starts about where the overview's does.
    Orders = AddChart("ChartOrders", 20, 20, 980, 300);
    Orders->SetJQPlotData(MonthlyOrders(Db, Year)->AsJSon(false, true, true));
    TIWZQJQPlotOptions* o = Orders->GetJQPlotOptions();
    o->GetTitle()->SetText(TitleOf(Year));
    TIWZQJQPlotOptionsSeriesDefaults* all = o->GetSeries()->Add();
    all->SetLabel_("Orders");
    all->GetPointLabels()->SetShow(true);
    TIWZQJQPlotOptionsSeriesDefaults* cancelled = o->GetSeries()->Add();
    cancelled->SetLabel_("Cancelled");
    cancelled->GetTrendline()->SetShow(false);
    MonthAxis(o);
    o->GetLegend()->SetShow(true);
    o->GetLegend()->SetLocation(jqpooNW);
    o->GetLegend()->SetPlacement(jqplpOutsideGrid);
    o->GetHighLighter()->SetShow(true);
    o->GetCursor()->SetShow(true);
    o->GetCursor()->SetZoom(true);
    o->GetCursor()->SetShowTooltip(false);
    Orders->SetJQReDrawAfterResize(true);
    Orders->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    TIWZQJQPlotOptionsTheme* night = Orders->GetJQThemeEngine()->GetThemes()->Add();
    night->SetName("Night");
    night->GetGrid()->SetBackgroundColor("#1f2a36");
    night->GetGrid()->SetGridLineColor("#3c4b5c");
    night->GetTitle()->SetTextColor("#e0e6ee");

    // The overview: the same orders, small; its zoom drives the orders chart once linked.
    Overview = AddChart("ChartOverview", 90, 330, 910, 110);
    Overview->SetJQReDrawAfterResize(true);
    Overview->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    Overview->SetJQPlotData(Orders->GetJQPlotData());
    TIWZQJQPlotOptions* v = Overview->GetJQPlotOptions();
    v->GetSeriesDefaults()->SetShowMarker(false);
    v->GetSeriesDefaults()->GetTrendline()->SetShow(false);
    MonthAxis(v);
    v->GetCursor()->SetShow(true);
    v->GetCursor()->SetZoom(true);
    v->GetCursor()->SetShowTooltip(false);

    // Revenue per category from the data handler, as a pie and as bars.
    Pie = AddChart("ChartPie", 20, 500, 320, 280);
    Pie->SetOnGetJQPlotData([this](rtl::TObject*, ISuperObject& AData) { AData = CategoryRevenue(Db); });
    TIWZQJQPlotOptions* p = Pie->GetJQPlotOptions();
    p->GetTitle()->SetText("Revenue per category");
    p->GetSeriesDefaults()->SetRenderer(jqprPieRenderer);
    p->GetSeriesDefaults()->GetTrendline()->SetShow(false);
    p->GetSeriesDefaults()->GetPieRendererOptions()->SetShowDataLabels(true);
    p->GetLegend()->SetShow(true);
    p->GetLegend()->SetLocation(jqpooE);
    p->GetLegend()->SetXOffset(4);
    p->GetLegend()->SetPlacement(jqplpOutsideGrid);

    Bars = AddChart("ChartBars", 350, 500, 320, 280);
    Bars->SetOnGetJQPlotData([this](rtl::TObject*, ISuperObject& AData) { AData = CategoryRevenue(Db); });
    TIWZQJQPlotOptions* b = Bars->GetJQPlotOptions();
    b->GetTitle()->SetText("Revenue per category");
    b->GetSeriesDefaults()->SetRenderer(jqprBarRenderer);
    b->GetSeriesDefaults()->GetTrendline()->SetShow(false);
    b->GetSeriesDefaults()->GetBarRendererOptions()->SetVaryBarColor(true);
    TIWZQJQPlotOptionsAxesItem* bx = b->GetAxes()->Add();
    bx->SetAxisType(jqpoxyXAxis);
    bx->GetOptions()->SetAxesRender(jqparCategoryAxisRenderer);
    bx->GetOptions()->SetTickRenderer(jqptrCanvasAxisTickRenderer);
    bx->GetOptions()->GetTickCanvasAxisOptions()->SetAngle(-30);
    bx->GetOptions()->GetTickCanvasAxisOptions()->SetFontSize("9pt");
    // The bars stand on zero: their heights compare as the revenues do.
    TIWZQJQPlotOptionsAxesItem* by = b->GetAxes()->Add();
    by->SetAxisType(jqpoxyYAxis);
    by->GetOptions()->SetMin(rtl::Variant(0));
    TIWZQJSonFunc* click = Bars->GetJQPlotEvents()->GetOnDataClick();
    click->SetOnEvent(TIWZQEvent(this, &TChartPage::BarClicked));
    click->GetBrowserParams()->AddParam("series", "seriesIndex");
    click->GetBrowserParams()->AddParam("point", "pointIndex");

    // Products as blocks: price against stock.
    Blocks = AddChart("ChartBlocks", 680, 500, 320, 280);
    Blocks->SetJQPlotData(
        "[[[40.96,87,\"Olives\"],[46.35,195,\"Mustard\"],[34.24,354,\"Fresh mustard\"],[84.44,110,\"Cheese\"]]]");
    TIWZQJQPlotOptions* k = Blocks->GetJQPlotOptions();
    k->GetTitle()->SetText("Price and stock");
    k->GetSeriesDefaults()->SetRenderer(jqprBlockRenderer);
    k->GetSeriesDefaults()->GetTrendline()->SetShow(false);
    k->GetAxesDefaults()->SetMin(rtl::Variant(0));
    k->GetAxesDefaults()->SetMax(rtl::Variant(400));

    struct TAction {
      const char* Name;
      const char* Caption;
    };
    int left = 20;
    for (const TAction& a : {TAction{"BtnReplot", "Replot"}, TAction{"BtnYear", "Another year"},
                             TAction{"BtnFront", "To front"}, TAction{"BtnTheme", "Night theme"},
                             TAction{"BtnResetAxes", "Reset axes"}, TAction{"BtnLinkZoom", "Link zoom"},
                             TAction{"BtnMoveBlock", "Move block"}, TAction{"BtnToImage", "To image"}}) {
      auto* button = rtl::Create<TIWZQJQButton>(this);
      button->SetName(a.Name);
      button->SetParent(this);
      button->SetBounds(left, 455, 115, 30);
      button->SetCaption(a.Caption);
      button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TChartPage::Clicked));
      left += 120;
    }
    Clicked_ = AddDemoLabel(this, this, "LblClicked", 20, 790, 650, "Click a bar.");
    Image = rtl::Create<TIWZQJQImage>(this);
    Image->SetName("ImgChart");
    Image->SetParent(this);
    Image->SetBounds(20, 820, 490, 150);
    Image->SetHint("The chart drawn as a picture");
    // The chart's picture keeps its aspect within the box: the chart is as wide as the window.
    Image->SetImageCss(kFitPictureClass);
    AddKinds(1000);
  }

 private:
  static std::string TitleOf(int AYear) { return "Orders per month, " + std::to_string(AYear); }

  /// One small chart of every other kind jqPlot draws, each with the data
  /// form its renderer reads.
  void AddKinds(int ATop) {
    AddDemoLabel(this, this, "LblKinds", 20, ATop, 600, "More kinds of charts:");
    int index = 0;
    auto kind = [&](const char* AName, const char* ATitle, const char* AData) {
      TIWZQJQPlot* chart = AddChart(AName, 20 + (index % 4) * 250, ATop + 30 + (index / 4) * 210, 240, 200);
      ++index;
      chart->SetJQPlotData(AData);
      TIWZQJQPlotOptions* o = chart->GetJQPlotOptions();
      o->GetTitle()->SetText(ATitle);
      o->GetSeriesDefaults()->GetTrendline()->SetShow(false);
      return o;
    };
    kind("ChartDonut", "Donut", R"([[["Tea",3],["Coffee",5],["Juice",2]],[["Tea",4],["Coffee",2],["Juice",4]]])")
        ->GetSeriesDefaults()
        ->SetRenderer(jqprDonutRenderer);
    kind("ChartFunnel", "Funnel", R"([[["Visits",100],["Carts",60],["Orders",30],["Paid",25]]])")
        ->GetSeriesDefaults()
        ->SetRenderer(jqprFunnelRenderer);
    kind("ChartBubble", "Bubble", R"([[[11,123,1236,"North"],[45,92,1067,"South"],[24,104,1176,"East"]]])")
        ->GetSeriesDefaults()
        ->SetRenderer(jqprBubbleRenderer);
    TIWZQJQPlotOptions* gauge = kind("ChartGauge", "Meter gauge", "[[62]]");
    gauge->GetSeriesDefaults()->SetRenderer(jqprMeterGaugeRenderer);
    gauge->GetSeriesDefaults()->GetMeterGaugeRendererOptions()->SetMin(0);
    gauge->GetSeriesDefaults()->GetMeterGaugeRendererOptions()->SetMax(100);
    TIWZQJQPlotOptions* ohlc =
        kind("ChartOHLC", "Open, high, low, close",
             R"([[["2024-01-02",10,12,9,11],["2024-01-03",11,13.5,10,12.5],["2024-01-04",12.5,13,11,11.5],)"
             R"(["2024-01-05",11.5,14,11,13.5]]])");
    ohlc->GetSeriesDefaults()->SetRenderer(jqprOHLCRenderer);
    ohlc->GetSeriesDefaults()->GetOHLCRendererOptions()->SetCandleStick(true);
    MonthAxis(ohlc);
    ohlc->GetAxes()->GetItem(0)->GetOptions()->GetTickAxisOptions()->SetFormatString("%d");
    TIWZQJQPlotOptions* mekko = kind("ChartMekko", "Mekko",
                                     R"([[["Pasture",7],["Barn",5],["Ring",1]],[["Pasture",2],["Barn",6],["Ring",3]],)"
                                     R"([["Pasture",4],["Barn",2],["Ring",5]]])");
    mekko->GetSeriesDefaults()->SetRenderer(jqprMekkoRenderer);
    mekko->GetAxesDefaults()->SetAxesRender(jqparMekkoAxisRenderer);
    kind("ChartBezier", "Bezier curve", "[[[0,1],[2,2,4,0.5,6,0]],[[0,5],[2,6,5,1,6,0.5]]]")
        ->GetSeriesDefaults()
        ->SetRenderer(jqprBezierCurveRenderer);
    TIWZQJQPlotOptions* log = kind("ChartLog", "Log axis", "[[[1,10],[2,100],[3,1000],[4,10000]]]");
    TIWZQJQPlotOptionsAxesItem* y = log->GetAxes()->Add();
    y->SetAxisType(jqpoxyYAxis);
    y->GetOptions()->SetAxesRender(jqparLogAxisRenderer);
    TIWZQJQPlotOptions* legend = kind("ChartLegend", "Labels and legend", "[[3,7,9,1],[5,3,2,6]]");
    legend->GetAxesDefaults()->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
    legend->GetAxesDefaults()->SetLabel_("Units");
    legend->GetLegend()->SetShow(true);
    legend->GetLegend()->SetLegendRenderer(jqplrEnhancedLegendRenderer);
    legend->GetLegend()->SetPlacement(jqplpOutsideGrid);
    TIWZQJQPlotOptions* drag = kind("ChartDrag", "Dragging and overlay", "[[3,7,9,1,4]]");
    drag->GetDragable()->SetEnable(true);
    drag->GetDragable()->SetConstrainTo(jqpcoctY);
    // A point dropped is clicked where it lands: the click tells the server its new value.
    if (auto* chart = dynamic_cast<TIWZQJQPlot*>(FindComponent("ChartDrag"))) {
      TIWZQJSonFunc* dropped = chart->GetJQPlotEvents()->GetOnDataClick();
      dropped->SetOnEvent(TIWZQEvent(this, &TChartPage::PointMoved));
      dropped->GetBrowserParams()->AddParam("point", "pointIndex");
      dropped->GetBrowserParams()->AddParam("value", "data[1]");
    }
    drag->GetCanvasOverlay()->SetShow(true);
    drag->GetCanvasOverlay()->GetObjects()->GetHorizontalLine()->SetY("5");
  }

  /// A date x axis that names the months.
  static void MonthAxis(TIWZQJQPlotOptions* AOptions) {
    TIWZQJQPlotOptionsAxesItem* x = AOptions->GetAxes()->Add();
    x->SetAxisType(jqpoxyXAxis);
    x->GetOptions()->SetAxesRender(jqparDateAxisRenderer);
    x->GetOptions()->GetTickAxisOptions()->SetFormatString("%b");
  }

  TIWZQJQPlot* AddChart(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* chart = rtl::Create<TIWZQJQPlot>(this);
    chart->SetName(AName);
    chart->SetParent(this);
    chart->SetBounds(ALeft, ATop, AWidth, AHeight);
    return chart;
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnReplot") {
      Orders->Replot(SO("{resetAxes:true}"));
    } else if (name == "BtnYear") {
      Year = Year == 2022 ? 2024 : Year - 1;
      ISuperObject title(new TSuperObject());
      title->PutS("text", TitleOf(Year));
      ISuperObject options(new TSuperObject());
      options->PutO("title", title);
      Orders->ReInitialize(MonthlyOrders(Db, Year), options);
    } else if (name == "BtnFront") {
      Orders->MoveSeriesToFront(1);
    } else if (name == "BtnTheme") {
      Night = !Night;
      Orders->GetJQThemeEngine()->ActivateTheme(Night ? "Night" : "");
      button->SetCaption(Night ? "Default theme" : "Night theme");
    } else if (name == "BtnResetAxes") {
      Orders->ResetAxesScale(true, nullptr);
      Orders->Replot(nullptr);
    } else if (name == "BtnLinkZoom") {
      Orders->GetJQPlotOptions()->GetCursor()->ZoomProxy(Orders, Overview);
    } else if (name == "BtnMoveBlock") {
      Blocks->GetJQPlotOptions()->GetSeriesDefaults()->GetBlockRendererOptions()->MoveBlock(0, 60, 300, -1);
    } else if (name == "BtnToImage") {
      Orders->ChartToImage(Image);
    }
  }

  /// The bar the browser names: series and point indexes from the page,
  /// checked against the data before they are used.
  void BarClicked(rtl::TObject*, rtl::TStrings* AParams) {
    const ISuperObject data = CategoryRevenue(Db);
    int series = -1, point = -1;
    if (!AParams || !rtl::TryStrToInt(AParams->GetValues("series"), series) ||
        !rtl::TryStrToInt(AParams->GetValues("point"), point) || series < 0 ||
        series >= data->AsArray()->Length() || point < 0 ||
        point >= data->AsArray()->GetO(series)->AsArray()->Length()) {
      Clicked_->SetCaption("That is no bar of the chart.");
      return;
    }
    const ISuperObject bar = data->AsArray()->GetO(series)->AsArray()->GetO(point);
    Clicked_->SetCaption("Clicked: " + bar->AsArray()->GetO(0)->AsString() + " (series " + std::to_string(series) +
                         ", point " + std::to_string(point) + ")");
  }

  void PointMoved(rtl::TObject*, rtl::TStrings* AParams) {
    int point = -1;
    double value = 0;
    if (!AParams || !rtl::TryStrToInt(AParams->GetValues("point"), point) || point < 0 || point > 4 ||
        !rtl::TryStrToFloat(AParams->GetValues("value"), value, rtl::TFormatSettings::Invariant())) {
      Clicked_->SetCaption("That is no point of the chart.");
      return;
    }
    Clicked_->SetCaption("Point " + std::to_string(point) + " is at " +
                         rtl::FormatFloat("0.00", value, rtl::TFormatSettings::Invariant()));
  }

  TConnection Db;
  int Year = 2024;
  bool Night = false;
  TIWZQJQPlot* Orders = nullptr;
  TIWZQJQPlot* Overview = nullptr;
  TIWZQJQPlot* Pie = nullptr;
  TIWZQJQPlot* Bars = nullptr;
  TIWZQJQPlot* Blocks = nullptr;
  TIWZQJQImage* Image = nullptr;
  iw::TIWLabel* Clicked_ = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::SharedWidgets,
    .Path = "/chart",
    .Title = "Chart",
    .Component = "TIWZQJQPlot",
    .Unit = "IWZQJQPlot",
    .Description = "Orders and revenue of the sample database as line, pie, bar and block charts driven from the "
                   "server.",
    .Folder = "components/containers",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TChartPage>(s); },
});

}  // namespace
}  // namespace zq::demo
