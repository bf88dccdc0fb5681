// The 2.5 wheel picker's list presets: the products by category on a group
// wheel and a product wheel, whose choice shows the product's price; the
// customers by country and city on three wheels, the company named on the
// last one; five product pictures on an image wheel, whose choice shows the
// product; "Select 3" choosing the third product from the server.
#include <memory>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMMobiScroll2.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Builds three wheel pickers from the sample database when the form is constructed, then answers
// their choices in callbacks. Each list item carries a database id as its value, so a handler
// takes the chosen index, reads the id from that item and queries the row again for the line of
// text it updates. The constructor has to fill the lists and create the two lines before a
// callback can run, since the handlers use these members without a null check.
class TMMobiScroll2PresetsPage : public iw::TIWAppForm {
 public:
  explicit TMMobiScroll2PresetsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Wheel picker presets");
    Data = db::TSQLiteConnection::Open(SampleDatabasePath(), true);

    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Wheel picker presets");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);

    Products = Picker("Ms2Product", content, "Product", jqms2pSelect, &TMMobiScroll2PresetsPage::ProductChosen);
    auto* select = Products->GetPresetSelectOptions();
    select->SetGroup(true);
    select->SetGroupLabel("Category");
    select->SetLabel_("Product");
    // The sort order fixes the item indexes: SelectThird's index 2 is the third row of this query,
    // not the product with id 3.
    db::TSQLiteStatement products(Data, "SELECT id, name, category FROM products ORDER BY category, name LIMIT 40");
    while (products.Step()) {
      const std::string category = products.Column(2).Bytes;
      int group = select->GetGroups()->GetIndexByName(category);
      // A group is added when its category first appears, and later products reuse its index. Two
      // products of one category followed by one of another give the group indexes 0, 0 and 1.
      if (group < 0) {
        auto* g = select->GetGroups()->Add();
        g->SetCaption(category);
        g->SetValue(category);
        group = g->GetIndex();
      }
      auto* item = select->GetItems()->Add();
      item->SetCaption(products.Column(1).Bytes);
      // The id travels as text; ProductChosen turns it back into a number for its query.
      item->SetValue(std::to_string(products.Column(0).Int));
      item->SetGroupIndex(group);
    }
    DemoMobileInlineButton(this, "BtnSelect3", "Select 3", content, TIWZQEvent(this, &TMMobiScroll2PresetsPage::SelectThird));
    Price = DemoMobileText(this, "Price", content, "Price: -");

    // The null handler leaves this picker without a select event, so a customer choice updates no
    // line on the page.
    Customers = Picker("Ms2Customer", content, "Customer", jqms2pTreeList, nullptr);
    AddCustomers(Customers->GetPresetTreeListOptions()->GetItems());

    Pictures = Picker("Ms2Picture", content, "Picture", jqms2pImageText, &TMMobiScroll2PresetsPage::PictureChosen);
    db::TSQLiteStatement pictures(
        Data, "SELECT id, name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 5");
    while (pictures.Step()) {
      auto* item = Pictures->GetPresetImageTextOptions()->GetItems()->Add();
      item->SetValue(std::to_string(pictures.Column(0).Int));
      // The entries are HTML: the product's name is escaped here.
      const std::string name = rtl::HTMLEscapeText(pictures.Column(1).Bytes);
      item->GetHTML()->Add("<img src=\"data:image/png;base64," + rtl::Base64Encode(pictures.Column(2).Bytes) +
                           "\" alt=\"" + name + "\" style=\"height:32px;vertical-align:middle\"> " + name);
    }
    Picture = DemoMobileText(this, "PictureName", content, "Picture: -");
  }

 private:
  // Shared set-up of the three pickers; AHandler may be null, and then no select event is
  // attached.
  TIWZQJQMMobiScroll2* Picker(const char* AName, vcl::TWinControl* AParent, const std::string& ACaption,
                              TIWZQJQMMobiScroll2Preset APreset,
                              void (TMMobiScroll2PresetsPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    auto* m = DemoMobilePlace<TIWZQJQMMobiScroll2>(this, AName, AParent);
    m->SetPreset(APreset);
    m->GetJQMCoreOptions()->SetCaption(ACaption);
    m->GetJQMCoreOptions()->SetTheme(jqms2tJQM);
    if (AHandler) m->GetJQMCoreOptions()->GetOnSelect()->SetOnEvent(TIWZQEvent(this, AHandler));
    return m;
  }

  /// Country, city and company of the first customers; a customer's value is its id.
  void AddCustomers(TIWZQJQMMobiScroll2TreeListItems* ATop) {
    // The rows must arrive sorted by country, then city: the loop compares each row only with the
    // entries opened last, so unsorted rows would open the same country or city twice.
    db::TSQLiteStatement customers(
        Data, "SELECT country, city, id, company FROM customers WHERE country IS NOT NULL AND city IS NOT NULL "
              "ORDER BY country, city, company LIMIT 40");
    TIWZQJQMMobiScroll2TreeListItem *country = nullptr, *city = nullptr;
    while (customers.Step()) {
      const std::string c = customers.Column(0).Bytes, t = customers.Column(1).Bytes;
      if (!country || country->GetValue() != c) {
        country = Entry(ATop, c, c);
        // Forgets the old country's city. Otherwise a city of the same name in the next country
        // would get its customers added under the previous country.
        city = nullptr;
      }
      if (!city || city->GetValue() != t) city = Entry(country->GetSubItems(), t, t);
      // The city is set by now, either kept from the row before or just created. Rows
      // France/Paris, France/Paris, Italy/Rome make two countries with one city each, holding two
      // customers and one.
      Entry(city->GetSubItems(), std::to_string(customers.Column(2).Int), customers.Column(3).Bytes);
    }
  }
  // Adds one entry and returns it, so the caller can hang the next level below it. The text is
  // escaped because it goes into the entry's HTML, while the value stays raw for the comparisons
  // in AddCustomers.
  static TIWZQJQMMobiScroll2TreeListItem* Entry(TIWZQJQMMobiScroll2TreeListItems* AItems, const std::string& AValue,
                                                const std::string& AText) {
    auto* item = AItems->Add();
    item->SetValue(AValue);
    item->GetHTML()->Add(rtl::HTMLEscapeText(AText));
    return item;
  }

  void ProductChosen(rtl::TObject*, rtl::TStrings*) {
    auto* o = Products->GetPresetSelectOptions();
    const int i = o->GetChosenIndex();
    // With no valid choice the index falls outside the list; the line returns to its dash and no
    // item is read.
    if (i < 0 || i >= o->GetItems()->GetCount()) return Price->Show("Price: -");
    const db::TSQLiteValue price = Data->QueryValue(
        "SELECT unit_price FROM products WHERE id = ?1",
        {db::TSQLiteValue::FromInt(rtl::StrToIntDef(o->GetItems()->GetItem(i)->GetValue(), 0))});
    // A NULL price shows a dash. A zero Float falls back to Int, so a price held as the integer 18
    // with Float 0 shows as 18.00, and a price of zero as 0.00.
    Price->Show(o->GetItems()->GetItem(i)->GetCaption() + ": " +
                (price.IsNull() ? std::string("-") : rtl::FormatFloat("0.00", price.Float ? price.Float : double(price.Int))));
  }
  // Indexes count from zero, so 2 is the third product. ProductChosen is called directly to bring
  // the price line up to date in the same callback.
  void SelectThird(rtl::TObject* ASender, rtl::TStrings* AParams) {
    Products->GetPresetSelectOptions()->SetItemIndex(2);
    ProductChosen(ASender, AParams);
  }
  void PictureChosen(rtl::TObject*, rtl::TStrings*) {
    auto* o = Pictures->GetPresetImageTextOptions();
    const int i = o->GetChosenIndex();
    if (i < 0 || i >= o->GetItems()->GetCount()) return Picture->Show("Picture: -");
    // The name is read from the database again because the item holds it only inside its HTML
    // markup, in escaped form.
    const db::TSQLiteValue name = Data->QueryValue(
        "SELECT name FROM products WHERE id = ?1",
        {db::TSQLiteValue::FromInt(rtl::StrToIntDef(o->GetItems()->GetItem(i)->GetValue(), 0))});
    Picture->Show("Picture: " + name.Bytes);
  }

  // Held for the life of the form, as the handlers query it long after the constructor has ended.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TIWZQJQMMobiScroll2 *Products = nullptr, *Customers = nullptr, *Pictures = nullptr;
  TDemoMobileLine *Price = nullptr, *Picture = nullptr;
};

// The constant exists for its initialiser, which registers the page during static initialisation.
// The Form function creates a new form for the application it is given.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-wheelpresets",
    .Title = "Wheel picker presets",
    .Component = "TIWZQJQMMobiScroll2",
    .Unit = "IWZQJQMMobiScroll2",
    .Description = "Products by category, customers by country and city and product pictures picked on wheels; "
                   "a choice made from the server.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMMobiScroll2PresetsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
