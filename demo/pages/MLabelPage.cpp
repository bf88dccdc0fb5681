// The mobile labels and groups page on the sample database: labels for the
// first customer (the company as plain text, the shop's phone line as a
// telephone link, the e-mail address as a mail link, the city as a map link
// opening in a new window) and "Details", a label as a button that opens a
// popup with the customer's contact in the browser; a radio group of the
// order statuses whose change shows how many orders have that status; a
// check group of the product categories whose change shows how many products
// the checked ones hold. "Disable 2", "Hide 3" and "Check all" act on the
// check group's boxes in a callback ("Check all" on the enabled, visible
// ones only), "Rename" sets the company label's text.
#include <string>

#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMCheckButtons.h"
#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/inputs/IWZQJQMRadioButtons.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TMLabelPage : public iw::TIWAppForm {
 public:
  explicit TMLabelPage(iw::TIWApplication& s)
      : TIWAppForm(s), Sample(db::TSQLiteConnection::Open(SampleDatabasePath(), true)) {
    SetTitle("Mobile labels and groups");
    auto* page = AddDemoPage(this, "LabelPage", this, "Mobile labels and groups");
    vcl::TWinControl* content = DemoParent(AddDemoContent(this, "LabelContent", page));

    db::TSQLiteStatement customer(Sample, "SELECT company, email, city, country, contact, street FROM customers "
                                          "ORDER BY id LIMIT 1");
    customer.Step();
    Company = AddLabel("Company", content, customer.ColumnText(0), jqmlStandard, "");
    // The sample customers have no phone numbers: the shop's own line.
    AddLabel("Phone", content, "Call the shop", jqmlPhoneNumber, "+49 30 1234567");
    AddLabel("Email", content, customer.ColumnText(1), jqmlEMail, customer.ColumnText(1));
    TIWZQJQMLabel* city = AddLabel("City", content, customer.ColumnText(2), jqmlGoogleMap, "");
    city->GetLabelOptions()->GetGoogleMapOptions()->SetLocation(customer.ColumnText(2) + ", " + customer.ColumnText(3));
    city->GetLabelOptions()->GetGoogleMapOptions()->SetTarget(gmotBlank);

    auto* popup = rtl::Create<TIWZQJQMPopup>(this);
    popup->SetName("DetailsPopup");
    popup->SetParent(DemoParent(page));
    DemoMobileText(this, "DetailsText", popup, customer.ColumnText(4) + ", " + customer.ColumnText(5));
    TIWZQJQMLabel* details = AddLabel("Details", content, "Details", jqmlStandard, "");
    details->GetLabelAsButtonOptions()->SetApply(true);
    details->GetLabelAsButtonOptions()->GetJQMLinkingOptions()->SetLinkToControl(popup);

    Statuses = rtl::Create<TIWZQJQMRadioButtons>(this);
    Statuses->SetName("Statuses");
    Statuses->SetParent(content);
    Statuses->GetJQMRadioButtonsOptions()->SetCaption("Order status");
    db::TSQLiteStatement statuses(Sample, "SELECT DISTINCT status FROM orders ORDER BY status");
    while (statuses.Step()) {
      TIWZQJQMRadioButton* item = Statuses->GetRadioButtons()->Add();
      item->SetCaption(statuses.ColumnText(0));
      item->SetValue(statuses.ColumnText(0));
    }
    Statuses->GetJQMRadioButtonsOptions()->GetEvents()->GetOnChange()->SetOnEvent(
        TIWZQEvent(this, &TMLabelPage::StatusChanged));
    StatusCount = DemoMobileText(this, "StatusCount", content, "Choose a status");

    Categories = rtl::Create<TIWZQJQMCheckButtons>(this);
    Categories->SetName("Categories");
    Categories->SetParent(content);
    Categories->GetJQMCheckButtonsOptions()->SetCaption("Product categories");
    Categories->GetJQMCheckButtonsOptions()->SetMiniSize(true);
    db::TSQLiteStatement categories(Sample, "SELECT DISTINCT category FROM products ORDER BY category");
    while (categories.Step()) {
      TIWZQJQMCheckButton* item = Categories->GetCheckButtons()->Add();
      item->SetCaption(categories.ColumnText(0));
      item->SetValue(categories.ColumnText(0));
    }
    Categories->GetJQMCheckButtonsOptions()->GetEvents()->GetOnChange()->SetOnEvent(
        TIWZQEvent(this, &TMLabelPage::CategoriesChanged));
    ProductCount = DemoMobileText(this, "ProductCount", content, "0 products in 0 categories");

    AddButton("BtnDisable2", "Disable 2", content, &TMLabelPage::DisableTwo);
    AddButton("BtnHide3", "Hide 3", content, &TMLabelPage::HideThree);
    AddButton("BtnCheckAll", "Check all", content, &TMLabelPage::CheckAll);
    AddButton("BtnRename", "Rename", content, &TMLabelPage::Rename);
  }

 private:
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                 void (TMLabelPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    DemoMButton(this, AName, ACaption, AParent, TIWZQEvent(this, AHandler))->Classes =
        "ui-btn ui-btn-inline ui-corner-all ui-mini";
  }
  TIWZQJQMLabel* AddLabel(const char* AName, vcl::TWinControl* AParent, const std::string& AText,
                          TIWZQJQMLabelType AType, const std::string& AValue) {
    auto* l = rtl::Create<TIWZQJQMLabel>(this);
    l->SetName(AName);
    l->SetParent(AParent);
    l->SetText(AText);
    l->GetLabelOptions()->SetLabelType(AType);
    l->GetLabelOptions()->SetValue(AValue);
    l->SetAdditionStyle("display:block;margin:.4em 0;");
    return l;
  }
  /// The number of rows `ASql` counts for one bound text.
  long long Count(const char* ASql, const std::string& AText) {
    db::TSQLiteStatement count(Sample, ASql);
    count.BindText(1, AText);
    return count.Step() ? std::stoll(count.ColumnText(0)) : 0;
  }
  void ShowText(TDemoMobileLine* AText, const std::string& AValue) {
    AText->Text = AValue;
    AText->AjaxReRender();
  }

  void StatusChanged(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQMRadioButton* item = Statuses->GetRadioButtons()->GetItem(Statuses->GetSelectedIndex());
    const long long n = Count("SELECT COUNT(*) FROM orders WHERE status = ?1", item->GetValue());
    ShowText(StatusCount, std::to_string(n) + " orders " + item->GetCaption());
  }
  void CategoriesChanged(rtl::TObject*, rtl::TStrings*) {
    long long products = 0;
    int checked = 0;
    for (int i = 0; i < Categories->GetCheckButtons()->GetCount(); ++i) {
      TIWZQJQMCheckButton* item = Categories->GetCheckButtons()->GetItem(i);
      if (!item->GetChecked()) continue;
      ++checked;
      products += Count("SELECT COUNT(*) FROM products WHERE category = ?1", item->GetValue());
    }
    ShowText(ProductCount, std::to_string(products) + " products in " + std::to_string(checked) + " categories");
  }
  void DisableTwo(rtl::TObject*, rtl::TStrings*) { Categories->GetCheckButtons()->GetItem(2)->SetDisabled(true); }
  void HideThree(rtl::TObject*, rtl::TStrings*) { Categories->GetCheckButtons()->GetItem(3)->SetVisible(false); }
  // Only the boxes the user can see and tap: a disabled or hidden box keeps its state, since the user could not
  // undo the check there.
  void CheckAll(rtl::TObject* ASender, rtl::TStrings* AParams) {
    for (int i = 0; i < Categories->GetCheckButtons()->GetCount(); ++i) {
      TIWZQJQMCheckButton* item = Categories->GetCheckButtons()->GetItem(i);
      if (item->GetVisible() && !item->GetDisabled()) item->SetChecked(true);
    }
    CategoriesChanged(ASender, AParams);
  }

  void Rename(rtl::TObject*, rtl::TStrings*) { Company->SetText("Smith & Sons <b>"); }

  std::shared_ptr<db::TSQLiteConnection> Sample;
  TIWZQJQMLabel* Company = nullptr;
  TIWZQJQMRadioButtons* Statuses = nullptr;
  TDemoMobileLine* StatusCount = nullptr;
  TIWZQJQMCheckButtons* Categories = nullptr;
  TDemoMobileLine* ProductCount = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-labels",
    .Title = "Mobile labels and groups",
    .Component = "TIWZQJQMLabel",
    .Unit = "IWZQJQMLabel",
    .Description = "Labels as text, phone, mail and map links and as a button opening a popup; a radio group of the "
                   "order statuses and a check group of the product categories whose changes count on the server; "
                   "boxes disabled, hidden and checked and a label renamed in callbacks.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMLabelPage>(s); },
});

}  // namespace
}  // namespace zq::demo
