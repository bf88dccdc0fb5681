// The Responsive list page: twelve product tiles of the sample database
// (picture, name and price) as a grid that wraps with the window, or as
// rows; the user switches with the list's own switch (the server hears it
// through OnSetView), "Switch view" switches it from the server during a
// callback, "Which view?" asks the server, and "Post the page" renders the
// page anew with the view the server holds.
#include <string>

#include "components/containers/IWZQJQResponsiveList.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TResponsiveListPage : public iw::TIWAppForm {
 public:
  explicit TResponsiveListPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Responsive list");
    ProcessContentFile(DemoThemeSheet());

    AddDemoButton(this, "BtnSwitch", 20, 20, 140, "Switch view", TIWZQEvent(this, &TResponsiveListPage::Switch));
    AddDemoButton(this, "BtnAsk", 170, 20, 140, "Which view?", TIWZQEvent(this, &TResponsiveListPage::Ask));
    TIWZQJQButton* post =
        AddDemoButton(this, "BtnPost", 320, 20, 140, "Post the page", TIWZQEvent(this, &TResponsiveListPage::Ask));
    post->GetJQButtonOptions()->GetOnClick()->SetAjax(false);
    Status = AddDemoLabel(this, this, "LblView", 480, 25, 300, "");

    List = rtl::Create<TIWZQJQResponsiveList>(this);
    List->SetName("RlProducts");
    List->SetParent(this);
    List->SetBounds(20, 60, 660, 440);
    // The list follows the window's width: more tiles in a row on a wider one.
    List->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    TIWZQJQResponsiveListOptions* o = List->GetJQResponsiveListOptions();
    o->SetItemWidth(170);
    o->SetItemHeight(110);
    o->SetPadding(4);
    o->GetOnSetView()->SetOnEvent(TIWZQEvent(this, &TResponsiveListPage::Chosen));
    AddProducts();
    Report("View on the server: ");
  }

 private:
  /// A tile per product: its picture, its name and its price.
  void AddProducts() {
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(
        db, "SELECT name, printf('%.2f', unit_price), picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 12");
    for (int i = 1; select.Step(); ++i) {
      const std::string n = std::to_string(i);
      auto* item = rtl::Create<TIWZQJQResponsiveListItem>(this);
      item->SetName("RliProduct" + n);
      item->SetList(List);
      auto* picture = rtl::Create<TIWZQJQImage>(this);
      picture->SetName("ImgTile" + n);
      picture->SetParent(item);
      picture->SetBounds(8, 8, 48, 48);
      picture->SetProportional(true);
      picture->GetPicture()->SetUrl("data:image/png;base64," + rtl::Base64Encode(select.Column(2).Bytes));
      picture->SetHint(select.Column(0).Bytes);
      AddDemoLabel(this, item, ("LblTileName" + n).c_str(), 8, 62, 156, select.Column(0).Bytes);
      AddDemoLabel(this, item, ("LblTilePrice" + n).c_str(), 8, 84, 156, "Price: " + select.Column(1).Bytes);
    }
  }

  std::string ViewName() {
    return IWZQJQResponsiveListViewStr[List->GetJQResponsiveListOptions()->GetView()];
  }
  void Report(const std::string& AText) { Status->SetCaption(AText + ViewName()); }

  void Chosen(rtl::TObject*, rtl::TStrings*) { Report("The browser chose "); }
  void Ask(rtl::TObject*, rtl::TStrings*) { Report("View on the server: "); }
  void Switch(rtl::TObject*, rtl::TStrings*) {
    TIWZQJQResponsiveListOptions* o = List->GetJQResponsiveListOptions();
    o->SetView(o->GetView() == rlvGrid ? rlvList : rlvGrid);
    Report("The server switched to ");
  }

  TIWZQJQResponsiveList* List = nullptr;
  iw::TIWLabel* Status = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/responsive-list",
    .Title = "Responsive list",
    .Component = "TIWZQJQResponsiveList",
    .Unit = "IWZQJQResponsiveList",
    .Description = "Twelve product tiles from the sample database as a grid that wraps with the window or as "
                   "rows, switched by the user (the server hears it) or by the server during a callback",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TResponsiveListPage>(s); },
});

}  // namespace
}  // namespace zq::demo
