// The Slimbox page: a product card (its picture and text), a customer's
// address and a product picture from the sample database, each listed in a
// Slimbox: a click on one opens it in the lightbox. "Show as a group" posts
// the page and renders it again with the three as one group, stepped
// through with previous and next and counted "Card x of y". A second page
// holds only a Slimbox over a plain label.
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "components/rich/IWZQJQSlimBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

std::string Text(db::TSQLiteQuery& AQuery, const char* AField) { return AQuery.FieldByName(AField)->GetAsString(); }

/// A PNG field as a data address.
std::string PictureUrl(db::TSQLiteQuery& AQuery, const char* AField) {
  return "data:image/png;base64," + rtl::Base64Encode(Text(AQuery, AField));
}

class TSlimBoxPage : public iw::TIWAppForm {
 public:
  explicit TSlimBoxPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Slimbox");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHint", 20, 10, 600,
                 "Click a card, the address or the picture: it opens in the lightbox.");

    TDemoQuery products = DemoQuery(nullptr, "SELECT name, category, unit_price, picture FROM products "
                                             "WHERE picture IS NOT NULL ORDER BY id LIMIT 2");
    // The product card: its picture and a few lines of text.
    auto* card = Region("RgnCard", 20, 40, 260, 120);
    Image(card, "ImgCard", 10, 10, PictureUrl(*products, "picture"), Text(*products, "name"));
    AddDemoLabel(this, card, "LblCardName", 120, 10, 130, Text(*products, "name"));
    AddDemoLabel(this, card, "LblCardCategory", 120, 40, 130, Text(*products, "category"));
    AddDemoLabel(this, card, "LblCardPrice", 120, 70, 130, "Price: " + Text(*products, "unit_price"));

    // A customer's address.
    TDemoQuery customer = DemoQuery(nullptr, "SELECT company, street, city, country FROM customers ORDER BY id LIMIT 1");
    auto* address = Region("RgnAddress", 300, 40, 260, 120);
    AddDemoLabel(this, address, "LblAddrName", 10, 10, 240, Text(*customer, "company"));
    AddDemoLabel(this, address, "LblAddrStreet", 10, 40, 240, Text(*customer, "street"));
    AddDemoLabel(this, address, "LblAddrCity", 10, 70, 240, Text(*customer, "city") + " (" + Text(*customer, "country") + ")");

    // A product picture on its own.
    products->Next();
    auto* picture = Image(this, "ImgProduct", 580, 40, PictureUrl(*products, "picture"), Text(*products, "name"));

    Box = rtl::Create<TIWZQJQSlimBox>(this);
    Box->SetName("SbCards");
    Box->GetJQSlimBoxOptions()->SetEnable(true);
    Box->GetJQSlimBoxOptions()->SetCounterText("Card {x} of {y}");
    List(card, "Product card");
    List(address, "Customer address");
    List(picture, "Product picture");

    Mode = AddDemoLabel(this, this, "LblMode", 20, 220, 400, std::string());
    Switch = AddDemoButton(this, "BtnGroup", 20, 180, 200, std::string(),
                           TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { SetGroup(!Box->GetIsGroup()); }));
    // A full post: the page is rendered again with the new links.
    Switch->GetJQButtonOptions()->GetOnClick()->SetAjax(false);
    SetGroup(false);
  }

 private:
  TIWZQJQRegion* Region(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* region = rtl::Create<TIWZQJQRegion>(this);
    region->SetName(AName);
    region->SetParent(this);
    region->SetBounds(ALeft, ATop, AWidth, AHeight);
    return region;
  }

  iw::TIWImage* Image(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, const std::string& AUrl,
                      const std::string& AAlt) {
    auto* img = rtl::Create<iw::TIWImage>(this);
    img->SetName(AName);
    img->SetParent(AParent);
    img->SetBounds(ALeft, ATop, 100, 100);
    img->SetImageURL(AUrl);
    img->SetAltText(AAlt);
    return img;
  }

  void List(vcl::TControl* AControl, const std::string& ADescription) {
    TIWZQJQSlimBoxControl* item = Box->GetControlList()->Add();
    item->SetControl(AControl);
    item->SetDescription(ADescription);
  }

  void SetGroup(bool AValue) {
    Box->SetIsGroup(AValue);
    Switch->SetCaption(AValue ? "Show one by one" : "Show as a group");
    Mode->SetCaption(AValue ? "Shown as a group: previous and next step through them." : "Shown one by one.");
  }

  TIWZQJQSlimBox* Box = nullptr;
  TIWZQJQButton* Switch = nullptr;
  iw::TIWLabel* Mode = nullptr;
};

/// Only a Slimbox over a plain label: the page helper comes with the Slimbox.
class TSlimBoxLabelPage : public iw::TIWAppForm {
 public:
  explicit TSlimBoxLabelPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Slimbox on a label");
    auto* label = AddDemoLabel(this, this, "LblPlain", 20, 20, 300, "A plain label: click it to open it.");
    auto* box = rtl::Create<TIWZQJQSlimBox>(this);
    box->SetName("SbLabel");
    box->GetJQSlimBoxOptions()->SetEnable(true);
    TIWZQJQSlimBoxControl* item = box->GetControlList()->Add();
    item->SetControl(label);
    item->SetDescription("The label");
  }
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/slimbox",
    .Title = "Slimbox",
    .Component = "TIWZQJQSlimBox",
    .Unit = "IWZQJQSlimBox",
    .Description = "A product card, a customer address and a product picture opened in a lightbox, one by one or "
                   "as a group with previous and next.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSlimBoxPage>(s); },
});

const bool registeredLabel = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/slimbox-label",
    .Title = "Slimbox on a label",
    .Component = "TIWZQJQSlimBox",
    .Unit = "IWZQJQSlimBox",
    .Description = "A page holding only a Slimbox and the plain label it opens.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSlimBoxLabelPage>(s); },
});

}  // namespace
}  // namespace zq::demo
