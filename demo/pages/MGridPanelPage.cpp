// The layout grid page: a three-column grid of five panels showing products
// of the sample database (name, price, stock), a five-column grid of five
// small panels, a horizontal control group "Prev", "Next", "Last" whose
// server handlers move through the products, and a vertical mini group of two
// buttons. The lines of text are small flow controls of this page.
#include <algorithm>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMControlGroup.h"
#include "mobile/pages/IWZQJQMGridPanel.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

// Shows a window of five consecutive products, read from the sample database, and moves that
// window on the server. The constructor builds both grids, the two button groups and the info
// line, then counts the products and fills the texts for the first time. Each button passes a
// wanted start offset to ShowProducts, which has Fill load the texts and then re-renders the lines
// that changed. First and Count are the shared state: the buttons compute their offsets from them,
// and Fill alone moves First.
class TMGridPanelPage : public iw::TIWAppForm {
 public:
  explicit TMGridPanelPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile layout grid");
    auto* page = rtl::Create<TIWZQJQMRegion>(this);
    page->SetName("Page1");
    page->SetParent(this);
    page->SetRegionType(jqmrtPage);
    page->GetRegionOptionsPage()->SetTitle("Mobile layout grid");
    auto* content = rtl::Create<TIWZQJQMRegion>(this);
    content->SetName("Content1");
    content->SetParent(page);
    content->SetRegionType(jqmrtContent);

    // Five products in three columns.
    Products = rtl::Create<TIWZQJQMGridPanel>(this);
    Products->SetName("ProductGrid");
    Products->SetParent(content);
    Products->SetMaxColumns(jqmgpc3Columns);
    for (int i = 0; i < 5; ++i) {
      TIWZQJQMGridPanelRegion* panel = Products->AddNewPanel();
      Lines[i] = rtl::Create<TDemoMobileLine>(this);
      Lines[i]->SetName("Product" + std::to_string(i + 1));
      Lines[i]->SetParent(panel);
    }
    // Five small blocks in five columns.
    auto* small = rtl::Create<TIWZQJQMGridPanel>(this);
    small->SetName("SmallGrid");
    small->SetParent(content);
    small->SetMaxColumns(jqmgpc5Columns);
    for (int i = 0; i < 5; ++i) {
      auto* t = rtl::Create<TDemoMobileLine>(this);
      t->SetName("Small" + std::to_string(i + 1));
      t->SetParent(small->AddNewPanel());
      t->Text = std::string(1, static_cast<char>('A' + i));
    }

    // Moving through the products.
    auto* moves = rtl::Create<TIWZQJQMControlGroup>(this);
    moves->SetName("MoveGroup");
    moves->SetParent(content);
    moves->GetJQMControlGroupOptions()->SetType_(jqmcgtHorizontal);
    moves->GetJQMControlGroupOptions()->GetOnCreate()->SetScript("function(event, ui){ window.zqMoveGroupMade = true; }");
    // The actions capture the page, not the numbers, so First and Count are read at the click.
    // That is why these buttons can be made before Count is queried further down. Offsets may run
    // past either end here, since Fill limits them.
    AddButton("BtnPrev", "Prev", moves, [this] { ShowProducts(First - 5); });
    AddButton("BtnNext", "Next", moves, [this] { ShowProducts(First + 5); });
    AddButton("BtnLast", "Last", moves, [this] { ShowProducts(Count - 5); });
    auto* mini = rtl::Create<TIWZQJQMControlGroup>(this);
    mini->SetName("MiniGroup");
    mini->SetParent(content);
    mini->GetJQMControlGroupOptions()->SetMini(true);
    AddButton("BtnFirst", "First", mini, [this] { ShowProducts(0); });
    AddButton("BtnAgain", "Again", mini, [this] { ShowProducts(First); });
    Info = rtl::Create<TDemoMobileLine>(this);
    Info->SetName("GridInfo");
    Info->SetParent(content);
    // Count has to be set before Fill, which limits the offset with it, and Fill also writes to
    // Lines and Info, so this step comes after all controls exist. The count is taken once per
    // page object.
    TDemoQuery q = DemoQuery(nullptr, "SELECT count(*) FROM products");
    Count = q->GetFields()->GetField(0)->GetAsInteger();
    Fill(0);
  }

 private:
  // A template because each lambda has a type of its own.
  template <class F>
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent, F AAction) {
    auto* b = rtl::Create<TIWZQJQMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetCaption(ACaption);
    // The action is copied into the event's lambda, so it outlives this call; the sender and
    // parameters are dropped.
    b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(
        TIWZQEvent([AAction](rtl::TObject*, rtl::TStrings*) { AAction(); }));
  }
  /// The five products from `AFirst` on (bound to the table) into the panels' texts, each price in cents.
  void Fill(int AFirst) {
    // Keeps the window inside the table. With 23 products and First at 15, "Next" asks for 20 and
    // gets 18, so products 19 to 23 show; "Prev" then goes to 13. With fewer than five products
    // the upper limit is negative and the outer max makes it 0.
    First = std::max(0, std::min(AFirst, Count - 5));
    TDemoQuery q = DemoQuery(nullptr, "SELECT name, unit_price, in_stock FROM products ORDER BY id LIMIT 5 OFFSET ?",
                             false);
    q->SetParam("1", rtl::Variant(First));
    q->Open();
    // Runs five times even when fewer rows come back, so a panel without a product is emptied and
    // keeps no text from the previous window.
    for (int i = 0; i < 5; ++i, q->Next())
      Lines[i]->Text = q->GetEof() ? std::string()
                                   : q->FieldByName("name")->GetAsString() + ": " +
                                         rtl::FormatFloat("0.00", q->FieldByName("unit_price")->GetAsFloat(),
                                                          rtl::TFormatSettings::Invariant()) +
                                         ", " +
                                         std::to_string(q->FieldByName("in_stock")->GetAsInteger()) + " in stock";
    Info->Text = "Products " + std::to_string(First + 1) + " to " + std::to_string(First + 5) + " of " +
                 std::to_string(Count);
  }
  // Fill only changes the texts on the server; these calls bring them to the browser during a
  // callback. The constructor calls Fill directly, as the page is yet to be rendered.
  void ShowProducts(int AFirst) {
    Fill(AFirst);
    for (TDemoMobileLine* t : Lines) t->AjaxReRender();
    Info->AjaxReRender();
  }

  TIWZQJQMGridPanel* Products = nullptr;
  TDemoMobileLine* Lines[5] = {};
  TDemoMobileLine* Info = nullptr;
  // Zero-based offset of the first product shown; the info line adds 1.
  int First = 0;
  int Count = 0;
};

// Initialising this constant registers the page when the program starts. The Form function makes a
// new page object at each call, so First and Count are not shared between pages.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-grid",
    .Title = "Mobile layout grid",
    .Component = "TIWZQJQMGridPanel",
    .Unit = "IWZQJQMGridPanel",
    .Description = "Products of the sample database in a three-column grid, a five-column grid, and control groups "
                   "whose buttons move through the products on the server.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMGridPanelPage>(s); },
});

}  // namespace
}  // namespace zq::demo
