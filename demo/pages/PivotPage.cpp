// The Pivot page: an interactive pivot of the sample database's first 500
// orders (country, category, status, order date, quantity, amount), read
// from the server through the pivot's data URL, with the D3 renderers
// (a treemap) beside the tables; "Read layout" makes a callback and a label
// shows the rows, columns, values and aggregator the server then holds.
// Below, a fixed pivot of the quantity of the first 200 orders by category
// and status, from a literal in the page; one more record of its literal
// carries markup and a closing script tag as its category.
#include <cstdint>
#include <string>

#include "components/grid/IWZQJQPivot.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TPivotPage : public iw::TIWAppForm {
 public:
  explicit TPivotPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Pivot");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblOrders", 20, 20, 760,
                 "The first 500 orders: drag attributes into rows and columns, pick an aggregator and a renderer.");
    Orders = rtl::Create<TIWZQJQPivot>(this);
    Orders->SetName("PIVOTORDERS");
    Orders->SetParent(this);
    Orders->SetBounds(20, 44, 940, 460);
    Orders->SetJQPivotType(jqptPivotUI);
    TIWZQJQPivotUIOptions* ui = Orders->GetJQPivotUIOptions();
    ui->SetD3Renderers(true);
    ui->GetRows()->Add("Category");
    ui->GetCols()->Add("Status");
    Orders->SetOnGetPivotData(TIWZQJQPivotGetDataEvent(this, &TPivotPage::OrderRows));

    int left = 20;
    AddDemoButton(this, this, "BTNLAYOUT", left, 516, 130, "Read layout", [this] { ShowLayout(); });
    Layout = AddDemoLabel(this, this, "LBLLAYOUT", 160, 520, 800, "");
    ShowLayout();

    AddDemoLabel(this, this, "LblQuantity", 20, 560, 760,
                 "Quantity of the first 200 orders by category and status (a fixed pivot from a literal):");
    Quantity = rtl::Create<TIWZQJQPivot>(this);
    Quantity->SetName("PIVOTQUANTITY");
    Quantity->SetParent(this);
    Quantity->SetBounds(20, 584, 940, 300);
    TIWZQJQPivotOptions* fixed = Quantity->GetJQPivotOptions();
    fixed->GetRows()->Add("Category");
    fixed->GetCols()->Add("Status");
    fixed->GetAggregator()->SetAggregatorType(jqpaSum);
    fixed->GetAggregator()->GetArguments()->Add("Quantity");
    Quantity->SetJQPivotData(QuantityRows());
  }

 private:
  /// The interactive pivot's records, one object per order.
  void OrderRows(rtl::TObject*, ISuperObject& AJson) {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement rows(sample,
                              "SELECT c.country, p.category, o.status, o.order_date, o.quantity, "
                              "ROUND(o.quantity * o.unit_price * (1 - o.discount), 2) "
                              "FROM orders o JOIN customers c ON c.id = o.customer_id "
                              "JOIN products p ON p.id = o.product_id WHERE o.id <= 500 ORDER BY o.id");
    AJson = ISuperObject(new TSuperObject(stArray));
    while (rows.Step()) {
      ISuperObject r(new TSuperObject(stObject));
      r->PutS("Country", rows.Column(0).Bytes);
      r->PutS("Category", rows.Column(1).Bytes);
      r->PutS("Status", rows.Column(2).Bytes);
      // A name with a blank is a member name, not a path.
      r->AsObject()->PutO("Order Date", ISuperObject(new TSuperObject(rows.Column(3).Bytes)));
      r->PutI("Quantity", rows.Column(4).Int);
      // A whole amount as an integer: the writer gives a whole double as
      // "378.", which script reads and JSON.parse does not.
      const double amount = rows.ColumnDouble(5);
      if (amount == static_cast<double>(static_cast<std::int64_t>(amount)))
        r->PutI("Amount", static_cast<std::int64_t>(amount));
      else
        r->PutD("Amount", amount);
      AJson->AsArray()->Add(r);
    }
  }

  /// The fixed pivot's literal: category, status and quantity of the first
  /// 200 orders, and one record whose category is markup.
  static std::string QuantityRows() {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement rows(sample,
                              "SELECT p.category, o.status, o.quantity FROM orders o "
                              "JOIN products p ON p.id = o.product_id WHERE o.id <= 200 ORDER BY o.id");
    ISuperObject data(new TSuperObject(stArray));
    auto add = [&](const std::string& ACategory, const std::string& AStatus, std::int64_t AQuantity) {
      ISuperObject r(new TSuperObject(stObject));
      r->PutS("Category", ACategory);
      r->PutS("Status", AStatus);
      r->PutI("Quantity", AQuantity);
      data->AsArray()->Add(r);
    };
    while (rows.Step()) add(rows.Column(0).Bytes, rows.Column(1).Bytes, rows.Column(2).Int);
    add("</script><b>x", "new", 1);
    return data->AsJSon(false, true, true);
  }

  /// The layout the server holds (posted with every callback of the page).
  void ShowLayout() {
    TIWZQJQPivotUIOptions* ui = Orders->GetJQPivotUIOptions();
    auto names = [](TIWZQJSonSimpleArray* AList) {
      std::string text;
      for (int i = 0; i < AList->GetCount(); ++i) text += (i ? ", " : "") + AList->Get(i);
      return text.empty() ? std::string("none") : text;
    };
    const std::string aggregator =
        ui->GetAggregatorCustomName().empty()
            ? rtl::GetEnumName(RtlEnumTypeInfo(static_cast<TIWZQJQPivotAggregatorEnum*>(nullptr)),
                               ui->GetAggregatorName())
            : ui->GetAggregatorCustomName();
    Layout->SetCaption("Rows: " + names(ui->GetRows()) + " | Cols: " + names(ui->GetCols()) +
                       " | Vals: " + names(ui->GetVals()) + " | Aggregator: " + aggregator);
  }

  TIWZQJQPivot *Orders = nullptr, *Quantity = nullptr;
  iw::TIWLabel* Layout = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DataTools,
    .Path = "/pivot",
    .Title = "Pivot",
    .Component = "TIWZQJQPivot",
    .Unit = "IWZQJQPivot",
    .Description = "An interactive pivot of the orders read from the server, with D3 charts, whose layout "
                   "the server reads back, and a fixed pivot of the quantities from a literal",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPivotPage>(s); },
});

}  // namespace
}  // namespace zq::demo
