// The Lists page: a selectable list of twelve products with their pictures
// from the sample database (one with a jQuery UI icon, one whose picture
// comes by URL), custom "Selecting" and "Selected" looks, a button that shows
// the names of the selected products and one that changes the URL picture
// during a callback; a sortable list of the order statuses whose OnStop
// handler moves the status on the server and shows the server's order, and
// one rendered disabled that a button makes sortable during a callback.
#include <cstddef>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQSelectableList.h"
#include "components/inputs/IWZQJQSortableList.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

constexpr int kProducts = 12;

class TListsPage : public iw::TIWAppForm {
 public:
  explicit TListsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Lists");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblSelect", 20, 20, 420, "Select products (click, Ctrl+click or drag a lasso):");
    Products = rtl::Create<TIWZQJQSelectableList>(this);
    Products->SetName("SlProducts");
    Products->SetParent(this);
    Products->SetBounds(20, 50, 320, kProducts * 41);
    Products->SetItemHeight(36);
    FillProducts();
    TIWZQJQSelectableListStyle* style = Products->GetListStyle();
    style->GetSelecting()->AddStyle("background", "#FECA40");
    style->GetSelected()->AddStyle("background", "#F39814");
    style->GetSelected()->AddStyle("color", "white");

    AddDemoButton(this, "BtnShowSelected", 360, 50, 240, "Show selected products",
                  TIWZQEvent(this, &TListsPage::ShowSelected));
    AddDemoButton(this, "BtnChangePicture", 360, 90, 240, "Change the web picture",
                  TIWZQEvent(this, &TListsPage::ChangePicture));
    Selection = AddDemoLabel(this, this, "LblSelection", 360, 130, 380, "Nothing shown yet");

    AddDemoLabel(this, this, "LblSort", 760, 20, 360, "Drag the order statuses into your order:");
    Statuses = AddSortable("SoStatuses", 760, 50);
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(sample, "SELECT status FROM orders GROUP BY status ORDER BY MIN(id)");
    while (select.Step()) Statuses->GetItems()->Add()->SetCaption(select.Column(0).Bytes);
    Statuses->GetItems()->Items(0)->SetImageCss("ui-icon ui-icon-arrowthick-2-n-s");
    Statuses->GetJQSortableOptions()->SetAxis("y");
    Statuses->GetJQSortableOptions()->GetOnStop()->SetOnEvent(TIWZQEvent(this, &TListsPage::StatusMoved));
    Order = AddDemoLabel(this, this, "LblOrder", 760, 260, 380, "");
    ShowOrder("Server order: ");

    AddDemoLabel(this, this, "LblLocked", 760, 300, 360, "A list rendered disabled:");
    Locked = AddSortable("SoLocked", 760, 330);
    for (const char* caption : {"Morning", "Noon", "Evening"}) Locked->GetItems()->Add()->SetCaption(caption);
    Locked->GetJQSortableOptions()->SetDisabled(true);
    AddDemoButton(this, "BtnUnlock", 1000, 330, 150, "Make it sortable", TIWZQEvent(this, &TListsPage::Unlock));
  }

 private:
  void FillProducts() {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(sample, "SELECT name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT ?1");
    select.BindInt64(1, kProducts);
    for (int i = 0; select.Step(); ++i) {
      TIWZQJQSelectableItem* item = Products->GetItems()->Add();
      item->SetCaption(select.Column(0).Bytes);
      const std::string bytes = select.Column(1).Bytes;
      if (i == kProducts - 2) {
        // One product shows a jQuery UI icon instead of its picture.
        item->SetUIIcon("ui-icon-star");
      } else if (i == kProducts - 1) {
        // One comes by URL: the browser inserts it. The other picture the
        // button switches to is this product's own, as a data address.
        item->GetPicture()->SetUrl(WebPicture);
        OtherPicture = "data:image/png;base64," + rtl::Base64Encode(std::string_view(bytes));
        item->SetCaptionPaddingLeft(36);
      } else {
        rtl::TBytesStream stream(rtl::TBytes(bytes.begin(), bytes.end()));
        item->GetPicture()->LoadFromStream(stream);
      }
    }
  }

  TIWZQJQSortableList* AddSortable(const char* AName, int ALeft, int ATop) {
    auto* list = rtl::Create<TIWZQJQSortableList>(this);
    list->SetName(AName);
    list->SetParent(this);
    list->SetBounds(ALeft, ATop, 220, 200);
    return list;
  }

  /// The browser's items keep the index they had at the page's last full
  /// render until the next one: the statuses in that order name the dragged
  /// one, however the server has moved them since.
  void DoRender() override {
    RenderedStatuses.clear();
    for (int i = 0; i < Statuses->GetItems()->GetCount(); ++i)
      RenderedStatuses.push_back(Statuses->GetItems()->Items(i));
    TIWAppForm::DoRender();
  }

  void StatusMoved(rtl::TObject*, rtl::TStrings* AParams) {
    // The browser says which item moved where; indexes that are no position
    // of an item move nothing.
    const int count = static_cast<int>(RenderedStatuses.size());
    int from = -1, to = -1;
    if (!rtl::TryStrToInt(AParams->GetValues("originalIndex"), from) ||
        !rtl::TryStrToInt(AParams->GetValues("newIndex"), to) || from < 0 || from >= count || to < 0 || to >= count)
      return ShowOrder("Move refused; server order: ");
    RenderedStatuses[static_cast<std::size_t>(from)]->SetIndex(to);
    ShowOrder("Moved " + std::to_string(from) + " to " + std::to_string(to) + "; server order: ");
  }

  void ShowOrder(const std::string& APrefix) {
    std::string order;
    for (int i = 0; i < Statuses->GetItems()->GetCount(); ++i)
      order += (i ? ", " : "") + Statuses->GetItems()->Items(i)->GetCaption();
    Order->SetCaption(APrefix + order);
  }

  void Unlock(rtl::TObject*, rtl::TStrings*) { Locked->GetJQSortableOptions()->SetDisabled(false); }

  void ShowSelected(rtl::TObject*, rtl::TStrings*) {
    std::string names;
    for (int i = 0; i < Products->GetItems()->GetCount(); ++i)
      if (TIWZQJQSelectableItem* item = Products->GetItems()->Items(i); item->GetSelected())
        names += (names.empty() ? "" : ", ") + item->GetCaption();
    Selection->SetCaption(names.empty() ? "Selected: none" : "Selected: " + names);
  }

  void ChangePicture(rtl::TObject*, rtl::TStrings*) {
    TIWZQPictureEx* picture = Products->GetItems()->Items(kProducts - 1)->GetPicture();
    picture->SetUrl(picture->GetUrl() == WebPicture ? OtherPicture : WebPicture);
  }

  const std::string WebPicture = DemoUrl("/favicon.ico");
  std::string OtherPicture;
  TIWZQJQSelectableList* Products = nullptr;
  TIWZQJQSortableList *Statuses = nullptr, *Locked = nullptr;
  std::vector<TIWZQJQSortableItem*> RenderedStatuses;
  iw::TIWLabel *Selection = nullptr, *Order = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/lists",
    .Title = "Lists",
    .Component = "TIWZQJQSelectableList",
    .Unit = "IWZQJQSelectableList",
    .Description = "A selectable list of products with their pictures, an icon and a picture by URL: the server "
                   "gets the selection and changes the URL picture during a callback; sortable lists whose drags "
                   "reach the server, one made sortable during a callback",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TListsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
