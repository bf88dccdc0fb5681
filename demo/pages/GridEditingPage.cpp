// The grid editing page, on the session's own copy of a few products and
// orders of the sample database.
//
// Products are edited cell by cell: the name as text, the category chosen
// from a list the server sends ("EditSelData"), the unit price under a
// number rule, "discontinued" as a check box, the unit the product is sold
// in with the page's drop-down as the editor. The user may move the columns
// by dragging their headers. Each saved cell reaches the
// page's OnEdit, which checks the value, stores it (bound into the UPDATE)
// and writes what it stored into a label; a value it refuses is answered
// with its reason and nothing is stored.
//
// Orders are edited a row at a time (selecting a row opens it, selecting
// another gives the first up; Enter saves, Escape gives up): the order date
// with a date picker, the customer with an autocomplete over the customers
// (the typed text bound as a parameter of the lookup; many customers share a
// company name, so each is shown and chosen with its number, "Novak GmbH
// #24", and a row saved with its customer untouched keeps it), the quantity in a
// custom editor of two inputs (the number and a button that doubles it) and
// the status with the page's drop-down as the editor.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoGridRows.h"
#include "demo/DemoGrids.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Unicode.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

using TConnection = std::shared_ptr<db::TSQLiteConnection>;

/// The order statuses of the sample database.
const std::vector<std::string>& Statuses() {
  static const std::vector<std::string> list = {"new", "paid", "shipped", "delivered", "cancelled"};
  return list;
}

/// The units products are sold in (the session's copy gives each product one).
const std::vector<std::string>& Units() {
  static const std::vector<std::string> list = {"piece", "box", "crate", "kg"};
  return list;
}

bool OneOf(const std::vector<std::string>& AList, const std::string& AText) {
  for (const std::string& s : AList)
    if (s == AText) return true;
  return false;
}

/// The session's copy: 12 products, 12 orders and the customers' names.
TConnection CopyOfSample() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(R"sql(
    CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, category VARCHAR(30) NOT NULL,
                           unit_price NUMERIC(10,2) NOT NULL, discontinued BOOLEAN NOT NULL DEFAULT 0,
                           unit VARCHAR(10) NOT NULL DEFAULT 'piece');
    CREATE TABLE categories (name VARCHAR(30) PRIMARY KEY);
    CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60) NOT NULL);
    CREATE TABLE orders (id INTEGER PRIMARY KEY, order_date DATE NOT NULL, customer_id INTEGER NOT NULL,
                         quantity SMALLINT NOT NULL, status VARCHAR(12) NOT NULL);
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  auto copyRows = [&](const char* ASelect, const char* AInsert, int AColumns) {
    db::TSQLiteStatement select(sample, ASelect);
    while (select.Step()) {
      std::vector<db::TSQLiteValue> values;
      for (int c = 0; c < AColumns; ++c) values.push_back(select.Column(c));
      copy->Execute(AInsert, values);
    }
  };
  copy->StartTransaction();
  copyRows("SELECT id, name, category, unit_price, discontinued FROM products ORDER BY id LIMIT 12",
           "INSERT INTO products (id, name, category, unit_price, discontinued) VALUES (?1, ?2, ?3, ?4, ?5)", 5);
  copy->Execute("UPDATE products SET unit = CASE id % 4 WHEN 1 THEN 'piece' WHEN 2 THEN 'box' WHEN 3 THEN 'crate' "
                "ELSE 'kg' END");
  copyRows("SELECT DISTINCT category FROM products", "INSERT INTO categories VALUES (?1)", 1);
  // A category whose name is markup: the list shows it as text.
  copy->Execute("INSERT INTO categories VALUES (?1)", {db::TSQLiteValue::FromText("<b>Bio</b> & \"Fine\"")});
  copyRows("SELECT id, company FROM customers", "INSERT INTO customers VALUES (?1, ?2)", 2);
  copyRows("SELECT id, order_date, customer_id, quantity, status FROM orders ORDER BY id LIMIT 12",
           "INSERT INTO orders VALUES (?1, ?2, ?3, ?4, ?5)", 5);
  copy->Commit();
  return copy;
}

/// A refused edit: the grid shows the message.
[[noreturn]] void Refuse(const std::string& AMessage) { throw EIWZQJQGrid(AMessage); }

/// A whole number in [AMin, AMax] or a refusal naming `AWhat`.
std::int64_t WholeNumber(const std::string& AText, const std::string& AWhat, std::int64_t AMin, std::int64_t AMax) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(AText.c_str(), &end, 10);
  if (AText.empty() || *end || errno || v < AMin || v > AMax)
    Refuse(AWhat + " must be a whole number from " + std::to_string(AMin) + " to " + std::to_string(AMax) + ".");
  return v;
}

/// A price of 0 to 100,000 with at most two decimals, written with digits
/// and at most one decimal point (no blanks, sign, exponent or hexadecimal:
/// the cell shows what was typed), or a refusal.
double Price(const std::string& AText) {
  const std::size_t point = AText.find('.');
  const bool decimal = AText.find_first_not_of("0123456789.") == std::string::npos &&
                       AText.find_first_of("0123456789") != std::string::npos &&
                       (point == std::string::npos || AText.find('.', point + 1) == std::string::npos);
  char* end = nullptr;
  const double v = std::strtod(AText.c_str(), &end);
  if (!decimal || *end || !std::isfinite(v) || v < 0 || v > 100000 || std::fabs(v * 100 - std::round(v * 100)) > 1e-6)
    Refuse("Unit price must be a number from 0 to 100000 with at most two decimals.");
  return v;
}

/// A text of 1 to 60 characters (code points, not bytes), or a refusal.
std::string Name(const std::string& AText) {
  if (AText.empty() || rtl::CodePointCount(AText) > 60) Refuse("Name must have 1 to 60 characters.");
  return AText;
}

/// A date "YYYY-MM-DD" of a real day, or a refusal.
std::string Date(const std::string& AText) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (AText.size() != 10 || std::sscanf(AText.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || y < 1900 ||
      m < 1 || m > 12 || d < 1 || d > rtl::DaysInAMonth(static_cast<rtl::Word>(y), static_cast<rtl::Word>(m)))
    Refuse("Order date must be a date YYYY-MM-DD.");
  return AText;
}

class TGridEditingPage : public iw::TIWAppForm {
 public:
  explicit TGridEditingPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("GridEditingPage");
    SetTitle("Grid editing");
    ProcessContentFile(DemoThemeSheet());
    FDb = CopyOfSample();

    AddDemoLabel(this, this, "LblProductsHint", 10, 8, 700,
                 "Products: click a cell, change it, Enter saves it (Escape gives up). Drag a header to move its "
                 "column.");
    Saved = AddDemoLabel(this, this, "LblSaved", 10, 30, 900, "Nothing saved yet");
    Products = MakeGrid("GrdProducts", 56, 330);
    TIWZQJQGridOptions* products = Products->GetJQGridOptions();
    products->SetCellEdit(true);
    products->SetSortable(true);
    AddColumn(Products, "product", "Id", 50);
    TIWZQJQGridCol* name = AddColumn(Products, "name", "Name", 220, true);
    name->GetEditRules()->SetRequired(true);
    TIWZQJQGridCol* category = AddColumn(Products, "category", "Category", 140, true);
    category->SetEditType(gcetSelect);
    category->SetOnGetEditSelectData([this](rtl::TObject*, TIWZQJQGridCol*, rtl::TStrings* AData) {
      db::TSQLiteStatement q(FDb, "SELECT name FROM categories ORDER BY name");
      while (q.Step()) AData->Add(q.ColumnText(0) + "=" + q.ColumnText(0));
    });
    TIWZQJQGridCol* price = AddColumn(Products, "unit_price", "Unit price", 100, true);
    price->SetAlign(gaRight);
    price->GetEditRules()->SetRequired(true);
    price->GetEditRules()->SetNumber(true);
    TIWZQJQGridCol* discontinued = AddColumn(Products, "discontinued", "Discontinued", 100, true);
    discontinued->SetAlign(gaCenter);
    discontinued->SetEditType(gcetCheckBox);
    discontinued->GetEditOptions()->SetValue("1:0");
    discontinued->SetFormatter(gcfCheckBox);
    // A click on the box itself edits the cell and saves it.
    discontinued->GetFormatOptionsCheckBox()->SetDisabled(false);
    AddColumn(Products, "unit", "Unit", 130, true)
        ->GetEditOptions()
        ->SetControl(MakeListEditor("DdUnit", 740, Units()));
    Products->SetOnProviderGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*,
                                      iw::THttpRequest*, iw::THttpReply* AReply) {
      db::TSQLiteStatement q(FDb, "SELECT id, name, category, printf('%.2f', unit_price), discontinued, unit "
                                  "FROM products ORDER BY id");
      WriteAllRows(q, "products", AReply);
    });
    Products->SetOnProviderEdit([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* AData,
                                       iw::THttpRequest*, iw::THttpReply*) { EditProduct(AData); });
    // The label changed by OnEdit reaches the page with the callback of the saved cell.
    products->GetOnAfterSaveCell()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));

    AddDemoLabel(this, this, "LblOrdersHint", 10, 400, 900,
                 "Orders: select a row to edit it; Enter saves the row, Escape gives it up.");
    Orders = MakeGrid("GrdOrders", 426, 330);
    TIWZQJQGridOptions* orders = Orders->GetJQGridOptions();
    orders->SetInlineEditing(true);
    AddColumn(Orders, "order_no", "Order", 60);
    TIWZQJQGridCol* date = AddColumn(Orders, "order_date", "Order date", 110, true);
    date->GetEditOptions()->GetDatePickerOptions()->SetDisabled(false);
    date->GetEditOptions()->GetDatePickerOptions()->SetDateFormat("yyyy-mm-dd");
    TIWZQJQGridCol* customer = AddColumn(Orders, "customer", "Customer", 260, true);
    customer->GetEditOptions()->GetAutoCompleteOptions()->SetDisabled(false);
    customer->GetEditOptions()->GetAutoCompleteOptions()->SetMinLength(2);
    customer->GetEditOptions()->GetAutoCompleteOptions()->SetSourceRemote(true);
    Orders->SetOnGetAutoCompleteData([this](TIWZQJQGridColAutoCompleteOptions*, TIWZQJQGridCol*,
                                            const std::string& ATerm, ISuperObject& AJson) {
      AJson = Companies(ATerm);
    });
    TIWZQJQGridCol* quantity = AddColumn(Orders, "quantity", "Quantity", 150, true);
    quantity->SetAlign(gaRight);
    quantity->SetEditType(gcetCustom);
    TIWZQJQGridColEditOptionsCustomElemList* elements = quantity->GetEditOptions()->GetCustomElements();
    TIWZQJQGridColEditOptionsCustomElem* number = elements->Add();
    number->SetName("quantity_value");
    number->SetElemType(jqgceocetText);
    number->GetElemOptions()->SetPrimaryElement(true);
    number->GetElemOptions()->SetStyle("{\"width\":\"60px\"}");
    TIWZQJQGridColEditOptionsCustomElem* twice = elements->Add();
    twice->SetName("quantity_double");
    twice->SetElemType(jqgceocetButton);
    twice->GetElemOptions()->SetValue_("x2");
    twice->GetOnClick()->SetScript("var n = jQuery(this).prev(); n.val(2 * (parseInt(n.val(), 10) || 0));");
    AddColumn(Orders, "status", "Status", 120, true)
        ->GetEditOptions()
        ->SetControl(MakeListEditor("DdStatus", 770, Statuses()));
    Orders->SetOnProviderGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*,
                                    iw::THttpRequest*, iw::THttpReply* AReply) {
      db::TSQLiteStatement q(FDb, "SELECT o.id, o.order_date, c.company || ' #' || c.id, o.quantity, o.status "
                                  "FROM orders o JOIN customers c ON c.id = o.customer_id ORDER BY o.id");
      WriteAllRows(q, "orders", AReply);
    });
    Orders->SetOnProviderEdit([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* AData,
                                     iw::THttpRequest*, iw::THttpReply*) { EditOrder(AData); });
    // Both grids show their rows in the tables' order.
    DemoGridWithoutSorting(Products);
    DemoGridWithoutSorting(Orders);
  }

 private:
  TIWZQJQGrid* MakeGrid(const char* AName, int ATop, int AHeight) {
    auto* grid = rtl::Create<TIWZQJQGrid>(this);
    grid->SetName(AName);
    grid->SetParent(this);
    grid->SetBounds(10, ATop, 760, AHeight);
    TIWZQJQGridOptions* options = grid->GetJQGridOptions();
    options->SetDataType(gdtJson);
    options->SetRowNum(12);
    options->SetHeight(0);
    options->SetPagerVisible(false);
    grid->SetJQGridProviderType("Event");
    return grid;
  }

  static TIWZQJQGridCol* AddColumn(TIWZQJQGrid* AGrid, const char* AName, const char* ACaption, int AWidth,
                                   bool AEditable = false) {
    TIWZQJQGridCol* col = AGrid->GetJQGridColumns()->Add();
    col->SetName(AName);
    col->SetCaption(ACaption);
    col->SetWidth(AWidth);
    col->SetEditable(AEditable);
    return col;
  }

  /// Every row of `ATable` (read by `AQuery`) as one page.
  void WriteAllRows(db::TSQLiteStatement& AQuery, const char* ATable, iw::THttpReply* AReply) {
    const int records = static_cast<int>(FDb->QueryValue(std::string("SELECT count(*) FROM ") + ATable).Int);
    DemoWriteJsonRows(AReply, DemoGridPage(records, records, 1), records, AQuery);
  }

  /// A drop-down of `AItems` that edits a column: hidden until a cell or a row takes it in.
  TIWZQJQDropDown* MakeListEditor(const char* AName, int ATop, const std::vector<std::string>& AItems) {
    auto* editor = rtl::Create<TIWZQJQDropDown>(this);
    editor->SetName(AName);
    editor->SetParent(this);
    editor->SetBounds(10, ATop, 130, 26);
    editor->SetVisible(false);
    for (const std::string& s : AItems) editor->GetItems()->AddOption(s, s);
    return editor;
  }

  /// The customers whose company name holds `ATerm` (a bound parameter,
  /// LIKE's wildcards taken literally), at most ten, as a JSON array of
  /// "<company> #<id>".
  ISuperObject Companies(const std::string& ATerm) {
    std::string pattern = "%";
    for (char c : ATerm) pattern += c == '%' || c == '_' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    pattern += "%";
    db::TSQLiteStatement q(FDb, "SELECT company || ' #' || id FROM customers WHERE company LIKE ?1 ESCAPE '\\' "
                                "ORDER BY company, id LIMIT 10");
    q.BindText(1, pattern);
    ISuperObject list(new TSuperObject(stArray));
    while (q.Step()) list->AsArray()->Add(ISuperObject(new TSuperObject(q.ColumnText(0))));
    return list;
  }

  /// The row `AId` of `ATable`, or a refusal.
  std::int64_t ExistingRow(const char* ATable, const std::string& AId) {
    const std::int64_t id = WholeNumber(AId, "The row id", 1, 1LL << 53);
    if (FDb->QueryValue(std::string("SELECT count(*) FROM ") + ATable + " WHERE id = ?1", {db::TSQLiteValue::FromInt(id)})
            .Int == 0)
      Refuse("There is no row " + AId + ".");
    return id;
  }

  /// A cell of a product: every posted field checked first, then stored in one UPDATE.
  void EditProduct(TIWZQJQProviderEditData* AData) {
    const std::int64_t id = ExistingRow("products", AData->GetID());
    std::string sets, shown;
    std::vector<db::TSQLiteValue> values;
    TIWZQJQProviderFieldValues* fields = AData->GetFieldValues();
    for (int i = 0; i < fields->GetCount(); ++i) {
      const std::string& field = fields->GetItem(i)->GetName();
      const std::string& text = fields->GetItem(i)->GetValue();
      db::TSQLiteValue value;
      if (field == "name") {
        value = db::TSQLiteValue::FromText(Name(text));
      } else if (field == "category") {
        if (FDb->QueryValue("SELECT count(*) FROM categories WHERE name = ?1", {db::TSQLiteValue::FromText(text)}).Int == 0)
          Refuse("Category \"" + text + "\" is not one of the list.");
        value = db::TSQLiteValue::FromText(text);
      } else if (field == "unit_price") {
        value = db::TSQLiteValue::FromFloat(Price(text));
      } else if (field == "discontinued") {
        if (text != "1" && text != "0") Refuse("Discontinued must be 1 or 0.");
        value = db::TSQLiteValue::FromInt(text == "1");
      } else if (field == "unit") {
        if (!OneOf(Units(), text)) Refuse("Unit \"" + text + "\" is not one of the list.");
        value = db::TSQLiteValue::FromText(text);
      } else {
        Refuse("Products have no field \"" + field + "\" to edit.");
      }
      values.push_back(value);
      sets += (sets.empty() ? "" : ", ") + field + " = ?" + std::to_string(values.size());
      shown += (shown.empty() ? "" : ", ") + field + " = " + text;
    }
    if (values.empty()) Refuse("Nothing to save.");
    values.push_back(db::TSQLiteValue::FromInt(id));
    FDb->Execute("UPDATE products SET " + sets + " WHERE id = ?" + std::to_string(values.size()), values);
    Saved->SetCaption("Product " + std::to_string(id) + ": " + shown);
  }

  /// Whether customer `AId` is the company `ACompany`.
  bool IsCustomer(std::int64_t AId, const std::string& ACompany) {
    return FDb->QueryValue("SELECT count(*) FROM customers WHERE id = ?1 AND company = ?2",
                           {db::TSQLiteValue::FromInt(AId), db::TSQLiteValue::FromText(ACompany)})
               .Int == 1;
  }

  /// The customer the posted text names for order `AOrder`: the one whose
  /// number ends it, as the list offers them ("Novak GmbH #24"); else, for a
  /// bare company name, the order's own customer when it is that company
  /// (the row saved for another field), else the only customer of that name.
  /// A name several customers share is refused: the user chooses one.
  db::TSQLiteValue Customer(std::int64_t AOrder, const std::string& AText) {
    const std::size_t mark = AText.rfind(" #");
    const std::string digits = mark == std::string::npos ? std::string() : AText.substr(mark + 2);
    if (!digits.empty() && digits.size() <= 15 && digits.find_first_not_of("0123456789") == std::string::npos) {
      const std::int64_t id = std::stoll(digits);
      if (IsCustomer(id, AText.substr(0, mark))) return db::TSQLiteValue::FromInt(id);
    }
    const std::int64_t own =
        FDb->QueryValue("SELECT customer_id FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(AOrder)}).Int;
    if (IsCustomer(own, AText)) return db::TSQLiteValue::FromInt(own);
    const db::TSQLiteValue company = db::TSQLiteValue::FromText(AText);
    const std::int64_t named = FDb->QueryValue("SELECT count(*) FROM customers WHERE company = ?1", {company}).Int;
    if (named == 0) Refuse("There is no customer \"" + AText + "\".");
    if (named > 1) Refuse("Several customers are called \"" + AText + "\": choose one from the list.");
    return FDb->QueryValue("SELECT id FROM customers WHERE company = ?1", {company});
  }

  /// A row of an order: the four fields checked, then stored in one UPDATE.
  void EditOrder(TIWZQJQProviderEditData* AData) {
    const std::int64_t id = ExistingRow("orders", AData->GetID());
    auto field = [AData](const char* AName) -> std::string {
      TIWZQJQProviderFieldValue* f = AData->GetFieldValues()->GetItemByName(AName);
      if (!f) Refuse(std::string("The field \"") + AName + "\" is missing.");
      return f->GetValue();
    };
    const std::string date = Date(field("order_date"));
    const db::TSQLiteValue customer = Customer(id, field("customer"));
    const std::int64_t quantity = WholeNumber(field("quantity"), "Quantity", 1, 9999);
    const std::string status = field("status");
    if (!OneOf(Statuses(), status)) Refuse("Status \"" + status + "\" is not one of the list.");
    FDb->Execute("UPDATE orders SET order_date = ?1, customer_id = ?2, quantity = ?3, status = ?4 WHERE id = ?5",
                 {db::TSQLiteValue::FromText(date), customer, db::TSQLiteValue::FromInt(quantity),
                  db::TSQLiteValue::FromText(status), db::TSQLiteValue::FromInt(id)});
  }

  TConnection FDb;
  iw::TIWLabel* Saved;
  TIWZQJQGrid* Products;
  TIWZQJQGrid* Orders;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Grid,
    .Path = "/grid-editing",
    .Title = "Grid editing",
    .Component = "TIWZQJQGridColEditOptions",
    .Unit = "IWZQJQGrid",
    .Description = "Products edited cell by cell (text, server list, number rule, check box, drop-down; columns can "
                   "be moved) and orders a row at a time (date picker, autocomplete, custom editor, drop-down)",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TGridEditingPage>(s); },
});

}  // namespace
}  // namespace zq::demo
