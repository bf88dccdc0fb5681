// The Panel list page: thirty products of the sample database with their
// pictures in a panel list under a header, a sub-header before every ten of
// them, a filter edit that marks the products it finds, the "cards" scroll
// effect, one item that opens an address and one disabled product. The
// list's OnClick shows the clicked product in a label; one button renames
// the first product through UpdateHTML, another scrolls the list to its last
// item.
#include <string>

#include "components/containers/IWZQPanelList.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

constexpr int kProducts = 30;
/// The address the last item opens: a quote and a backslash stay text.
constexpr const char* kShelfUrl = "#shelf='top'\\left";

class TPanelListPage : public iw::TIWAppForm {
 public:
  explicit TPanelListPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Panel list");
    ProcessContentFile(DemoThemeSheet());

    const iw::TIWLabel* lblFilter = AddDemoLabel(this, this, "LblFilter", 20, 20, 45, "Find:");
    Filter = NamedBy(rtl::Create<iw::TIWEdit>(this), lblFilter);
    Filter->SetName("EdFilter");
    Filter->SetParent(this);
    Filter->SetBounds(70, 16, 230, 24);

    List = rtl::Create<TIWZQPanelList>(this);
    List->SetName("PlProducts");
    List->SetParent(this);
    List->SetBounds(20, 50, 280, 420);
    List->SetCaption("Products");
    List->SetItemHeight(34);
    List->SetListUseContainerSize(true);
    List->GetScrollEffect()->SetEnable(true);
    List->GetScrollEffect()->SetEffect(plseCards);
    List->GetFilterOptions()->SetFilterInput(Filter);
    // Finding one product does not click it: the label shows real clicks only.
    List->GetFilterOptions()->SetTriggerEventOnFound({});
    List->SetOnClick(TIWZQPanelListEvent(this, &TPanelListPage::ItemClicked));
    FillProducts();
    TIWZQPanelListItem* shelf = List->GetItems()->Add();
    shelf->SetCaption("Open the shelf address");
    shelf->SetUrl(kShelfUrl);
    shelf->GetPictureOptions()->SetIcon("ui-icon-extlink");
    shelf->SetHint(kShelfUrl);

    Clicked = AddDemoLabel(this, this, "LblClicked", 330, 56, 420, "Click a product");
    AddDemoButton(this, "BtnRename", 330, 90, 260, "Rename the first product",
                  TIWZQEvent(this, &TPanelListPage::RenameFirst));
    AddDemoButton(this, "BtnScroll", 330, 130, 260, "Scroll to the last item",
                  TIWZQEvent(this, &TPanelListPage::ScrollToLast));
  }

 private:
  void FillProducts() {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(
        sample, "SELECT name, category, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT ?1");
    select.BindInt64(1, kProducts);
    for (int i = 0; select.Step(); ++i) {
      if (i % 10 == 0) {
        TIWZQPanelListItem* header = List->GetItems()->Add();
        header->SetCaption("Products " + std::to_string(i + 1) + " to " + std::to_string(i + 10));
        header->SetSubHeader(true);
        header->SetOverrideItemHeight(20);
      }
      TIWZQPanelListItem* item = List->GetItems()->Add();
      item->SetCaption(select.Column(0).Bytes);
      item->SetHint(select.Column(1).Bytes);
      const std::string bytes = select.Column(2).Bytes;
      rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
      item->GetPictureOptions()->GetPicture()->LoadFromStream(stream);
      if (i == 3) {
        item->SetEnabled(false);
        item->SetHint("Out of stock");
      }
    }
  }

  void ItemClicked(rtl::TObject*, const int AItemIndex) {
    TIWZQPanelListItem* item = List->GetItems()->GetItem(static_cast<std::int16_t>(AItemIndex));
    Clicked->SetCaption("OnClick(" + std::to_string(AItemIndex) + "): " + item->GetCaption());
  }

  TIWZQPanelListItem* FirstProduct() { return List->GetItems()->GetItem(1); }

  void RenameFirst(rtl::TObject*, rtl::TStrings*) {
    TIWZQPanelListItem* item = FirstProduct();
    ++Renames;
    item->SetCaption("Renamed product " + std::to_string(Renames));
    item->UpdateHTML();
  }

  void ScrollToLast(rtl::TObject*, rtl::TStrings*) { List->ScrollTo(List->GetItems()->GetCount() - 1); }

  TIWZQPanelList* List = nullptr;
  iw::TIWEdit* Filter = nullptr;
  iw::TIWLabel* Clicked = nullptr;
  int Renames = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/panellist",
    .Title = "Panel list",
    .Component = "TIWZQPanelList",
    .Unit = "IWZQPanelList",
    .Description = "Products with their pictures under sub-headers, filtered as you type and animated while they "
                   "scroll; a click reaches the server, which renames an item in place and scrolls to the last one",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPanelListPage>(s); },
});

}  // namespace
}  // namespace zq::demo
