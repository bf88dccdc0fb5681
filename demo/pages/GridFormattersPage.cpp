// The grid formatters page: twelve orders of the session's copy of the
// sample database, each column shown by a formatter. The product id is named
// by the select formatter, quantity, unit price and discount are an integer,
// a currency with its sign and a number, the order date and the shipping time
// are dates in the page's own formats, "shipped" is a check box with a check
// box in its header whose click reaches the server, the status is coloured
// by a function of the page, the order's web address is a link, every row
// shows the product picture (the preview opens on hover) and delete buttons.
// A click on a customer reaches the server with the row's id and the
// customer's name, which the page writes into a label.
//
// Cell values are text: one customer's name is markup and one address a
// script address, and both show as text.
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

using TConnection = std::shared_ptr<db::TSQLiteConnection>;

/// The customer name of order 4 in the copy: markup that must show as text.
constexpr const char* kMarkupCustomer = "<img src=x onerror=\"window.zqInjected=1\">";

/// The session's copy: the first 12 orders with their customer's name and
/// a web address each (order 6's is a script address), and the products
/// they name.
TConnection CopyOfOrders() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(R"sql(
    CREATE TABLE orders (id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL, customer VARCHAR(60) NOT NULL,
                         quantity SMALLINT NOT NULL, unit_price NUMERIC(10,2) NOT NULL, discount REAL NOT NULL,
                         order_date DATE NOT NULL, shipped DATETIME, status VARCHAR(12) NOT NULL, web VARCHAR(80));
    CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL);
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement orders(sample, R"sql(
    SELECT o.id, o.product_id, c.company, o.quantity, o.unit_price, o.discount, o.order_date, o.shipped, o.status
    FROM orders o JOIN customers c ON c.id = o.customer_id ORDER BY o.id LIMIT 12)sql");
  copy->StartTransaction();
  while (orders.Step()) {
    std::vector<db::TSQLiteValue> values;
    for (int c = 0; c < 9; ++c) values.push_back(orders.Column(c));
    values.push_back(db::TSQLiteValue::FromText("https://shop.example/orders/" + orders.ColumnText(0)));
    copy->Execute("INSERT INTO orders VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", values);
    db::TSQLiteStatement product(sample, "SELECT id, name FROM products WHERE id = ?1");
    product.Bind(1, orders.Column(1));
    if (product.Step())
      copy->Execute("INSERT OR IGNORE INTO products VALUES (?1, ?2)", {product.Column(0), product.Column(1)});
  }
  copy->Execute("UPDATE orders SET customer = ?1 WHERE id = 4", {db::TSQLiteValue::FromText(kMarkupCustomer)});
  copy->Execute("UPDATE orders SET web = 'javascript:window.zqInjected=2' WHERE id = 6");
  copy->Commit();
  return copy;
}

/// The first product picture of the sample database as a data address.
std::string ProductPictureUrl() {
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement q(sample, "SELECT picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 1");
  return q.Step() ? "data:image/png;base64," + rtl::Base64Encode(q.Column(0).Bytes) : std::string();
}

class TGridFormattersPage : public iw::TIWAppForm {
 public:
  explicit TGridFormattersPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridFormattersPage");
    SetTitle("Grid formatters");
    ProcessContentFile(DemoThemeSheet());
    FDb = CopyOfOrders();

    Clicked = AddDemoLabel(this, this, "LblClicked", 10, 8, 900, "Click a customer");
    Header = AddDemoLabel(this, this, "LblHeader", 10, 30, 900, "The header's check box was not clicked");
    Deleted = AddDemoLabel(this, this, "LblDeleted", 10, 52, 900, "No order deleted");

    Grid = rtl::Create<TIWZQJQGrid>(this);
    Grid->SetName("GrdOrders");
    Grid->SetParent(this);
    Grid->SetBounds(10, 80, 1180, 400);
    TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
    options->SetDataType(gdtJson);
    options->SetRowNum(12);
    options->SetHeight(0);
    options->SetPagerVisible(false);
    Grid->SetJQGridProviderType("Event");

    AddColumn("order_no", "Order", 50);
    TIWZQJQGridCol* product = AddColumn("product", "Product", 150);
    product->SetFormatter(gcfSelect);
    product->GetEditOptions()->SetValue(ProductNames());

    TIWZQJQGridCol* customer = AddColumn("customer", "Customer", 160);
    customer->SetFormatter(gcfLinkClick);
    TIWZQJSonFunc* click = customer->GetFormatOptionsLinkClick()->GetOnClick();
    click->SetSendAllArguments(true);
    click->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Clicked->SetCaption("Order " + AParams->GetValues("rowid") + ": " + AParams->GetValues("cellvalue"));
    }));

    TIWZQJQGridCol* quantity = AddColumn("quantity", "Qty", 50, gaRight);
    quantity->SetFormatter(gcfInteger);
    TIWZQJQGridCol* price = AddColumn("unit_price", "Unit price", 80, gaRight);
    price->SetFormatter(gcfCurrency);
    price->GetFormatOptionsCurrency()->SetPrefix("\xE2\x82\xAC ");
    price->GetFormatOptionsCurrency()->SetThousandsSeparator(",");
    TIWZQJQGridCol* discount = AddColumn("discount", "Discount", 60, gaRight);
    discount->SetFormatter(gcfNumber);
    discount->GetFormatOptionsNumber()->SetDecimalPlaces(2);

    TIWZQJQGridCol* date = AddColumn("order_date", "Ordered", 80);
    date->SetFormatter(gcfDate);
    date->GetFormatOptionsDate()->SetSrcFormat("Y-m-d");
    date->GetFormatOptionsDate()->SetNewFormatDelphi("dd.mm.yyyy");
    TIWZQJQGridCol* shipped = AddColumn("shipped", "Shipped at", 110);
    shipped->SetFormatter(gcfDateTime);
    shipped->GetFormatOptionsDateTime()->SetSrcFormat("Y-m-d H:i:s");
    shipped->GetFormatOptionsDateTime()->SetNewFormat("d.m.Y H:i");

    TIWZQJQGridCol* sent = AddColumn("is_shipped", "Shipped", 70, gaCenter);
    sent->SetSortable(false);  // a click on the header's box must not sort
    sent->SetFormatter(gcfCheckBox);
    TIWZQJQGridColFormatOptionsCheckBox* box = sent->GetFormatOptionsCheckBox();
    box->SetShowInHeader(true);
    box->GetOnHeaderCheckClick()->SetSendAllArguments(true);  // "checked" goes with the event
    box->GetOnHeaderCheckClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      Header->SetCaption("The header's check box: checked=" + AParams->GetValues("checked"));
    }));

    TIWZQJQGridCol* status = AddColumn("status", "Status", 80);
    status->SetFormatter(gcfFunction);
    status->GetFormatOptionsFunction()->GetFn()->SetScript(
        "function (cellvalue, options, rowObject) {"
        " var colours = {\"new\":\"#1565c0\",\"paid\":\"#2e7d32\",\"shipped\":\"#6a1b9a\",\"delivered\":\"#37474f\","
        "\"cancelled\":\"#c62828\"};"
        " return \"<span class='order-status' style='color:\" + (colours[cellvalue] || \"black\") + \"'>\" + "
        "$.jgrid.htmlEncode(cellvalue) + \"</span>\"; }");

    TIWZQJQGridCol* web = AddColumn("web", "Web", 170);
    web->SetFormatter(gcfLink);
    web->GetFormatOptionsLink()->SetTarget("_blank");

    TIWZQJQGridCol* picture = AddColumn("picture", "Picture", 60, gaCenter);
    picture->SetSortable(false);
    picture->SetFormatter(gcfStaticImage);
    TIWZQJQGridColFormatOptionsStaticImage* image = picture->GetFormatOptionsStaticImage();
    image->GetPicture()->SetUrl(ProductPictureUrl());
    image->SetHeight(20);
    image->GetParts().SetAlignment(vcl::taCenter);
    image->GetParts().GetPreviewOptions()->SetEnable(true);

    TIWZQJQGridCol* actions = AddColumn("actions", "", 50);
    actions->SetSortable(false);
    actions->SetFormatter(gcfActions);
    actions->GetFormatOptionsActions()->SetEditButton(false);
    // The label OnDelete wrote reaches the page with this callback.
    actions->GetFormatOptionsActions()->GetDelOptions()->GetOnAfterComplete()->SetOnEvent(
        TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));

    Grid->SetOnProviderGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                                  iw::THttpReply* AReply) {
      db::TSQLiteStatement q(FDb, "SELECT id, product_id, customer, quantity, unit_price, discount, order_date, "
                                  "ifnull(shipped, ''), shipped IS NOT NULL, status, web, '', '' FROM orders ORDER BY id");
      const int records = static_cast<int>(FDb->QueryValue("SELECT count(*) FROM orders").Int);
      DemoWriteJsonRows(AReply, DemoGridPage(records, records, 1), records, q);
    });
    Grid->SetOnProviderDelete([this](rtl::TObject*, TIWZQJQGridTransport, rtl::TStrings* AIds, iw::THttpRequest*,
                                     iw::THttpReply*) { Delete(AIds); });
    // The orders show in their table's order.
    DemoGridWithoutSorting(Grid);
  }

 private:
  TIWZQJQGridCol* AddColumn(const char* AName, const char* ACaption, int AWidth, TIWZQJQGridAlign AAlign = gaLeft) {
    TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
    col->SetName(AName);
    col->SetCaption(ACaption);
    col->SetWidth(AWidth);
    col->SetAlign(AAlign);
    return col;
  }

  /// The select formatter's list: "id:name;..." of the products the orders name.
  std::string ProductNames() {
    std::string list;
    db::TSQLiteStatement q(FDb, "SELECT id, name FROM products ORDER BY id");
    while (q.Step()) list += (list.empty() ? "" : ";") + q.ColumnText(0) + ":" + q.ColumnText(1);
    return list;
  }

  /// The delete button's request: one existing order, deleted with a bound id.
  void Delete(rtl::TStrings* AIds) {
    if (AIds->GetCount() != 1) throw EIWZQJQGrid("Delete one order at a time.");
    const std::string id = AIds->Get(0);
    const int number = rtl::StrToIntDef(id, 0);
    if (number <= 0 || std::to_string(number) != id ||
        FDb->Execute("DELETE FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(number)}) == 0)
      throw EIWZQJQGrid("There is no order " + id + ".");
    Deleted->SetCaption("Order " + id + " deleted");
  }

  TConnection FDb;
  iw::TIWLabel* Clicked;
  iw::TIWLabel* Header;
  iw::TIWLabel* Deleted;
  TIWZQJQGrid* Grid;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-formatters",
    .Title = "Grid formatters",
    .Component = "TIWZQJQGridColFormatOptions",
    .Unit = "IWZQJQGrid",
    .Description = "Orders shown by formatters: numbers, currency, dates, a select, a clickable customer, a check box "
                   "in the header, a coloured status, links, a picture with preview and delete buttons",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridFormattersPage>(s); },
});

}  // namespace
}  // namespace zq::demo
