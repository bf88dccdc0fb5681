// The small pie chart page: a pie of the share of discontinued products, a
// half circliful circle and a circles ring; "+10" adds ten to each value in
// a callback (the pie's ring and label and the circles text follow; the
// circliful circle keeps what it was drawn with).
#include <algorithm>
#include <string>

#include "components/rich/IWZQJQSimplePieChart.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TSimplePieChartPage : public iw::TIWAppForm {
 public:
  explicit TSimplePieChartPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Small pie charts");
    ProcessContentFile(DemoThemeSheet());
    TDemoQuery share = DemoQuery(nullptr, "SELECT 100.0 * SUM(discontinued) / COUNT(*) AS share FROM products");
    const double discontinued = share->FieldByName("share")->GetAsFloat();

    Pie = AddChart("ChartPie", 20, spctPieChart);
    TIWZQJQPieChartOptions* pie = Pie->PieChartOptions();
    pie->SetBarColor("#b00000");
    pie->SetLineWidth(8);
    pie->SetTextSuffix("% discontinued");
    Pie->SetValue(discontinued);

    Circliful = AddChart("ChartCircliful", 200, spctCircliful);
    TIWZQJQCirclifulChartOptions* circliful = Circliful->CirclifulChartOptions();
    circliful->SetIsHalf(true);
    circliful->SetInfo("in stock");
    circliful->SetFgColor("#2e5e8a");
    Circliful->SetValue(30);

    Circles = AddChart("ChartCircles", 380, spctCircles);
    TIWZQJQCirclesChartOptions* circles = Circles->CirclesChartOptions();
    circles->SetWidth(12);
    circles->SetValuePrefix("");
    Circles->SetValue(40);

    int left = 20;
    AddDemoButton(this, this, "BtnPlus", left, 200, 80, "+10", [this] { AddTen(); });
  }

 private:
  TIWZQJQSimplePieChart* AddChart(const char* AName, int ALeft, TIWZQJQSimplePieChartType AType) {
    auto* chart = rtl::Create<TIWZQJQSimplePieChart>(this);
    chart->SetName(AName);
    chart->SetParent(this);
    chart->SetChartType(AType);
    chart->SetBounds(ALeft, 20, 150, 150);
    return chart;
  }

  void AddTen() {
    for (TIWZQJQSimplePieChart* chart : {Pie, Circliful, Circles})
      chart->SetValue(chart->GetValue() + 10 > 100 ? chart->GetValue() + 10 - 100 : chart->GetValue() + 10);
  }

  TIWZQJQSimplePieChart *Pie = nullptr, *Circliful = nullptr, *Circles = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/simplepiechart",
    .Title = "Small pie charts",
    .Component = "TIWZQJQSimplePieChart",
    .Unit = "IWZQJQSimplePieChart",
    .Description = "The share of discontinued products as a pie, a half circliful circle and a circles ring; "
                   "\"+10\" moves them in a callback.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSimplePieChartPage>(s); },
});

}  // namespace
}  // namespace zq::demo
