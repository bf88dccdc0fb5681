// The Radio page: three radio buttons Ex in the group "size" and one alone,
// whose changes reach the server (the label shows each state the server
// holds); a radio group Ex of the eight product categories in two columns,
// each with the picture of a product of that category from the sample
// database, whose click checks the category and raises the picture's own
// server event; the group is bound to products.category of the session's
// own copy of a few products, with record buttons (its items and their
// pictures take clicks while the row is edited); a button chooses no
// category and renames the first one (quotes and "</script>" in the new
// caption) during a callback.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQRadio.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's own copy of the first products (id, name, category).
std::shared_ptr<db::TSQLiteConnection> CopyOfProducts() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(
      "CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, category VARCHAR(30));");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT id, name, category FROM products ORDER BY id LIMIT 16");
  while (select.Step())
    copy->Execute("INSERT INTO products VALUES (?1, ?2, ?3)", {select.Column(0), select.Column(1), select.Column(2)});
  return copy;
}

const char* const kRenamed = "Beverages \"cold\" </script>";

class TRadioPage : public iw::TIWAppForm {
 public:
  explicit TRadioPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName(DemoFormName("/radio"));  // before the pictures the constructor makes
    SetTitle("Radio");
    ProcessContentFile(DemoThemeSheet());

    AddLabel("LblSizes", 20, 20, 700, "Radio buttons Ex of the group \"size\" and one alone: each change reaches the server.");
    Small = AddRadio("RbSmall", 20, 50, "Small", "size", "S");
    Medium = AddRadio("RbMedium", 130, 50, "Medium", "size", "M");
    Large = AddRadio("RbLarge", 240, 50, "Large", "size", "L");
    Gift = AddRadio("RbGift", 380, 50, "Gift wrap", "", "gift");
    Medium->SetChecked(true);
    Sizes = AddLabel("LblSize", 20, 80, 700, "");
    ShowSizes();

    AddLabel("LblCategories", 20, 120, 900,
             "A radio group Ex of the product categories, bound to products.category (Edit, choose, Post); "
             "a click on a picture raises its own event:");
    Categories = rtl::Create<TIWZQJQRadioGroupEx>(this);
    Categories->SetName("RgCategory");
    Categories->SetParent(this);
    Categories->SetBounds(20, 150, 440, 190);
    Categories->SetColumns(2);
    Categories->GetTagSepStyle()->SetIWStyle("line-height:38px");
    TDemoQuery pictures = DemoQuery(nullptr,
                                    "SELECT category, picture FROM products WHERE id IN "
                                    "(SELECT MIN(id) FROM products GROUP BY category) ORDER BY category");
    for (; !pictures->GetEof(); pictures->Next()) {
      TIWZQJQRadioGroupItem* item = Categories->GetItems()->Add();
      const std::string category = pictures->FieldByName("category")->GetAsString();
      item->SetCaption(category);
      item->SetValue(category);
      TIWZQJQRadioGroupPictureOptions* picture = item->GetPictureOptions();
      const std::string bytes = pictures->FieldByName("picture")->GetAsString();
      rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
      picture->GetPicture()->LoadFromStream(stream);
      picture->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TRadioPage::PictureClicked));
    }

    Data = CopyOfProducts();
    Products = DemoQuery(Data, "SELECT id, name, category FROM products ORDER BY id");
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetDataSet(Products.get());
    // The link's own setting: the items (and their pictures) take clicks
    // while the row is edited (Edit, choose, Post).
    Categories->GetFieldDataLink()->SetDataSource(source);
    Categories->GetFieldDataLink()->SetFieldName("category");

    Product = AddLabel("LblProduct", 480, 150, 480, "");
    Picture = AddLabel("LblPicture", 480, 180, 480, "No picture clicked yet");
    Choice = AddLabel("LblChoice", 480, 210, 480, "");

    int left = 20;
    for (const char* name : {"Prior", "Next", "Edit", "Post", "Cancel"}) {
      AddButton((std::string("Btn") + name).c_str(), left, 360, 90, name);
      left += 100;
    }
    AddButton("BtnShow", 20, 400, 160, "Show the choice");
    AddButton("BtnNone", 200, 400, 260, "No choice, rename the first");
    ShowRow();
  }

 private:
  iw::TIWLabel* AddLabel(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    return AddDemoLabel(this, this, AName, ALeft, ATop, AWidth, ACaption);
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TRadioPage::ButtonClicked));
  }

  TIWZQJQRadioButtonEx* AddRadio(const char* AName, int ALeft, int ATop, const std::string& ACaption,
                                 const std::string& AGroup, const std::string& AValue) {
    auto* b = rtl::Create<TIWZQJQRadioButtonEx>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 110, 21);
    b->SetCaption(ACaption);
    b->SetGroup(AGroup);
    b->SetValue_(AValue);
    b->GetJQRadioOptions()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TRadioPage::RadioChanged));
    return b;
  }

  void RadioChanged(rtl::TObject*, rtl::TStrings*) { ShowSizes(); }

  void ShowSizes() {
    auto state = [](TIWZQJQRadioButtonEx* b) { return b->GetCaption() + "=" + (b->GetChecked() ? "true" : "false"); };
    Sizes->SetCaption("size: " + state(Small) + " " + state(Medium) + " " + state(Large) + "; alone: " + state(Gift));
  }

  void PictureClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* options = dynamic_cast<TIWZQJQRadioGroupPictureOptions*>(Sender);
    if (!options) return;
    Picture->SetCaption("Picture of " + options->GetItem()->GetValue() + " clicked");
    ShowChoice();
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnNone") {
      TIWZQJQRadioGroupItem* first = Categories->GetItems()->GetItem(0);
      Categories->SetItemIndex(-1);
      first->SetCaption(first->GetCaption() == kRenamed ? std::string("Beverages") : std::string(kRenamed));
    }
    if (name == "BtnPrior") Products->Prior();
    if (name == "BtnNext") Products->Next();
    if (name == "BtnEdit") Products->Edit();
    if (name == "BtnPost") Products->Post();
    if (name == "BtnCancel") Products->Cancel();
    ShowRow();
  }

  void ShowChoice() {
    const int index = Categories->GetItemIndex();
    const bool chosen = index >= 0 && index < Categories->GetItems()->GetCount();
    Choice->SetCaption("ItemIndex=" + std::to_string(index) +
                       (chosen ? " (" + Categories->GetItems()->GetItem(index)->GetValue() + ")" : std::string()));
  }

  /// The current product and what the session's database holds for it.
  void ShowRow() {
    const db::TSQLiteValue stored =
        Data->QueryValue("SELECT category FROM products WHERE id = ?1",
                         {db::TSQLiteValue::FromInt(Products->FieldByName("id")->GetAsInteger())});
    Product->SetCaption("product " + Products->FieldByName("id")->GetAsString() + " " +
                        Products->FieldByName("name")->GetAsString() +
                        ": stored category=" + (stored.IsNull() ? std::string("null") : stored.Bytes));
    ShowChoice();
  }

  TIWZQJQRadioButtonEx *Small = nullptr, *Medium = nullptr, *Large = nullptr, *Gift = nullptr;
  TIWZQJQRadioGroupEx* Categories = nullptr;
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Products;
  iw::TIWLabel *Sizes = nullptr, *Product = nullptr, *Picture = nullptr, *Choice = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/radio",
    .Title = "Radio",
    .Component = "TIWZQJQRadioGroupEx",
    .Unit = "IWZQJQRadio",
    .Description = "Radio buttons Ex in a named group and alone, and a radio group Ex of the product categories in "
                   "two columns with pictures that raise their own events, bound to sample rows",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TRadioPage>(s); },
});

}  // namespace
}  // namespace zq::demo
