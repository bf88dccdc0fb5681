// The mobile list view page on the sample database: the products under their
// category's divider, each with its picture as thumbnail, its name, category, price aside and stock as
// count bubble; a tap shows the product's name through a server handler and
// its split button opens a popup with the product. A second list filters the
// customers through its data URL (a bound LIKE query from two characters on).
// "Add" appends an item during a callback. The products scroll in their own
// scroller, which "Item 40" moves to item 40.
#include <memory>
#include <string>

#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMListView.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TMListViewPage : public iw::TIWAppForm {
 public:
  explicit TMListViewPage(iw::TIWApplication& s)
      : TIWAppForm(s), Customers(DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company TEXT", "contact TEXT", "city TEXT"}, 500)) {
    SetTitle("Mobile list view");
    // One company whose name holds markup characters: the list shows it as text.
    Customers->Execute("INSERT INTO customers (company, contact, city) VALUES (?1, ?2, ?3)",
                       {db::TSQLiteValue::FromText("Berger <b>bold</b> & Co"), db::TSQLiteValue::FromText("Eva Berger"),
                        db::TSQLiteValue::FromText("Bern")});
    auto* page = AddDemoPage(this, "ListPage", this, "Mobile list view");
    vcl::TWinControl* content = DemoParent(AddDemoContent(this, "ListContent", page));

    Popup = rtl::Create<TIWZQJQMPopup>(this);
    Popup->SetName("ProductPopup");
    Popup->SetParent(DemoParent(page));
    PopupText = DemoMobileText(this, "PopupText", Popup, "");

    Shown = DemoMobileText(this, "Tapped", content, "Tap a product");
    AddButton("BtnAdd", "Add", content, &TMListViewPage::AddItem);
    AddButton("BtnItem40", "Item 40", content, &TMListViewPage::ToItem40);

    Filtered = rtl::Create<TIWZQJQMListView>(this);
    Filtered->SetName("CustomerList");
    Filtered->SetParent(content);
    Filtered->GetJQMListViewOptions()->SetFilter(true);
    Filtered->GetJQMListViewOptions()->SetInset(true);
    Filtered->GetJQMListViewOptions()->SetFilterPlaceholder("Customers (two letters or more)");
    Filtered->GetJQMListViewOptions()->SetOnGetAutoCompleteDataEx(
        TIWZQMListViewGetDataExEvent(this, &TMListViewPage::FindCustomers));

    Products = rtl::Create<TIWZQJQMListView>(this);
    Products->SetName("ProductList");
    Products->SetParent(content);
    Products->GetJQMIScrollViewOptions()->SetEnable(true);
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement products(
        sample, "SELECT name, category, printf('%.2f', unit_price), in_stock, picture FROM products ORDER BY category, name");
    std::string category;
    while (products.Step()) {
      if (products.ColumnText(1) != category) {
        category = products.ColumnText(1);
        TIWZQJQMListItem* divider = Products->GetItems()->Add();
        divider->SetDivider(true);
        divider->SetText(category);
      }
      TIWZQJQMListItem* item = Products->GetItems()->Add();
      item->SetHeader(products.ColumnText(0));
      item->SetDescription(products.ColumnText(1));
      item->SetHeaderASide(products.ColumnText(2));
      item->SetCountBubbleStr(products.ColumnText(3));
      item->SetText("In stock: " + products.ColumnText(3));
      const std::string picture = products.Column(4).Bytes;
      rtl::TBytesStream stream(rtl::TBytes(picture.begin(), picture.end()));
      item->GetPicture()->LoadFromStream(stream);
      Tapped(item);
      TIWZQJQMListItemSplitButton* split = item->GetSplitButton();
      split->SetEnable(true);
      split->SetIcon(jqmisInfo);
      split->SetHint("Details of " + products.ColumnText(0));
      split->GetEvents()->GetOnVClick()->SetOnEvent(
          TIWZQEvent([this, item](rtl::TObject*, rtl::TStrings*) { ShowDetails(item); }));
    }
  }

 private:
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                 void (TMListViewPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    DemoMButton(this, AName, ACaption, AParent, TIWZQEvent(this, AHandler))->Classes =
        "ui-btn ui-btn-inline ui-corner-all ui-mini";
  }
  /// A tap on the item shows its name.
  void Tapped(TIWZQJQMListItem* AItem) {
    AItem->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) {
      const int index = Products->GetItems()->GetClickedItemIndex();
      if (index < 0 || index >= Products->ItemCount()) return;
      TIWZQJQMListItem* item = Products->GetItems()->GetItem(index);
      Shown->Text = "Tapped: " + (item->GetHeader().empty() ? item->GetText() : item->GetHeader());
      Shown->AjaxReRender();
    }));
  }
  void ShowDetails(TIWZQJQMListItem* AItem) {
    PopupText->Text = AItem->GetHeader() + ", " + AItem->GetDescription() + ", " + AItem->GetHeaderASide() +
                      ", " + AItem->GetCountBubbleStr() + " in stock";
    PopupText->AjaxReRender();
    Popup->GetJQMPopupOptions()->Open(ISuperObject());
  }
  /// The customers whose company holds the term (bound; "%" and "_" typed
  /// match themselves), each with its contact and city: companies of one
  /// name are told apart.
  void FindCustomers(rtl::TObject*, const std::string& ATerm, rtl::TStrings* AData) {
    std::string pattern = "%";
    for (char ch : ATerm) {
      if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
      pattern += ch;
    }
    pattern += "%";
    db::TSQLiteStatement found(Customers,
                               "SELECT company || ' (' || contact || ', ' || city || ')' FROM customers "
                               "WHERE company LIKE ?1 ESCAPE '\\' ORDER BY company, contact, city LIMIT 20");
    found.BindText(1, pattern);
    while (found.Step()) AData->Add(found.ColumnText(0));
  }
  void AddItem(rtl::TObject*, rtl::TStrings*) {
    ++Added;
    TIWZQJQMListItem* item = Products->GetItems()->Add();
    item->SetText(Added == 1 ? "it's new" : "it's new </script> " + std::to_string(Added));
    Tapped(item);
    item->InsertHTML();
  }
  void ToItem40(rtl::TObject*, rtl::TStrings*) { Products->GetJQMIScrollViewOptions()->ScrollToItemIndex(40, 300); }

  std::shared_ptr<db::TSQLiteConnection> Customers;
  TIWZQJQMListView* Products = nullptr;
  TIWZQJQMListView* Filtered = nullptr;
  TIWZQJQMPopup* Popup = nullptr;
  TDemoMobileLine* PopupText = nullptr;
  TDemoMobileLine* Shown = nullptr;
  int Added = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-listview",
    .Title = "Mobile list view",
    .Component = "TIWZQJQMListView",
    .Unit = "IWZQJQMListView",
    .Description = "The products under category dividers with side texts and count bubbles, taps and split buttons "
                   "reaching the server, a customer filter fed by the server, items appended in a callback and the "
                   "products' own scroller.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMListViewPage>(s); },
});

}  // namespace
}  // namespace zq::demo
