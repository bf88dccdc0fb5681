// The small pie chart page: a pie of the share of discontinued products, a
// half circliful circle and a circles ring; "+10" adds ten to each value in
// a callback (the pie's ring and label and the circles text follow; the
// circliful circle keeps what it was drawn with); the chart-type list draws
// the first chart again as another type in a callback.
#include <algorithm>
#include <cmath>
#include <string>

#include "components/rich/IWZQJQSimplePieChart.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWControls.h"

namespace zq::demo {
namespace {

class TSimplePieChartPage : public iw::TIWAppForm {
 public:
  explicit TSimplePieChartPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Small pie charts");
    ProcessContentFile(DemoThemeSheet());
    TDemoQuery share = DemoQuery(nullptr, "SELECT 100.0 * SUM(discontinued) / COUNT(*) AS share FROM products");
    // One decimal: the charts that show the value itself (circles, circliful) show it as read.
    const double discontinued = std::round(share->FieldByName("share")->GetAsFloat() * 10) / 10;

    Pie = AddChart("ChartPie", 20, spctPieChart);
    TIWZQJQPieChartOptions* pie = Pie->PieChartOptions();
    pie->SetBarColor("#b00000");
    pie->SetLineWidth(8);
    pie->SetTextSuffix("% discontinued");
    Pie->SetValue(discontinued);

    Circliful = AddChart("ChartCircliful", 200, spctCircliful);
    TIWZQJQCirclifulChartOptions* circliful = Circliful->CirclifulChartOptions();
    circliful->SetIsHalf(true);
    circliful->SetInfo("sample");
    circliful->SetFgColor("#2e5e8a");
    Circliful->SetValue(30);

    Circles = AddChart("ChartCircles", 380, spctCircles);
    TIWZQJQCirclesChartOptions* circles = Circles->CirclesChartOptions();
    circles->SetWidth(12);
    circles->SetValuePrefix("");
    Circles->SetValue(40);

    int left = 20;
    AddDemoButton(this, this, "BtnPlus", left, 200, 80, "+10", [this] { AddTen(); });

    Types = rtl::Create<iw::TIWComboBox>(this);
    Types->SetName("CmbPieType");
    Types->SetParent(this);
    Types->SetBounds(120, 200, 160, 24);
    Types->SetHint("Chart type of the first chart");
    for (const char* type : {"Pie chart", "Circliful", "Circles"}) Types->GetItems()->Add(type);
    Types->SetItemIndex(0);
    Types->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TSimplePieChartPage::TypeChanged));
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

  /// The first chart as the chosen type, with its look, drawn again in the callback.
  void TypeChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Types->GetItemIndex();
    if (index < spctPieChart || index > spctCircles) return;
    Pie->SetChartType(static_cast<TIWZQJQSimplePieChartType>(index));
    switch (Pie->GetChartType()) {
      case spctPieChart: {
        TIWZQJQPieChartOptions* pie = Pie->PieChartOptions();
        pie->SetBarColor("#b00000");
        pie->SetLineWidth(8);
        pie->SetTextSuffix("% discontinued");
        break;
      }
      case spctCircliful:
        Pie->CirclifulChartOptions()->SetInfo("discontinued");
        Pie->CirclifulChartOptions()->SetFgColor("#b00000");
        break;
      case spctCircles:
        Pie->CirclesChartOptions()->SetWidth(12);
        Pie->CirclesChartOptions()->SetValuePrefix("");
        break;
    }
    // Drawn again where it stands, inside the page's content block.
    Pie->AjaxReRender(false, true);
  }

  void AddTen() {
    for (TIWZQJQSimplePieChart* chart : {Pie, Circliful, Circles})
      chart->SetValue(chart->GetValue() + 10 > 100 ? chart->GetValue() + 10 - 100 : chart->GetValue() + 10);
  }

  TIWZQJQSimplePieChart *Pie = nullptr, *Circliful = nullptr, *Circles = nullptr;
  iw::TIWComboBox* Types = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/simplepiechart",
    .Title = "Small pie charts",
    .Component = "TIWZQJQSimplePieChart",
    .Unit = "IWZQJQSimplePieChart",
    .Description = "The share of discontinued products as a pie, beside a half circliful circle and a circles ring "
                   "with sample values; \"+10\" moves them in a callback; the chart-type list draws the first one "
                   "again as another type, in its place.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSimplePieChartPage>(s); },
});

}  // namespace
}  // namespace zq::demo
