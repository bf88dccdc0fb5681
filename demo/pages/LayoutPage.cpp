// The Layout page: a border layout that follows the window's width, with a north
// header holding the buttons, a west navigation pane (100 to 300 pixels)
// listing the product categories of the sample database, an east pane that
// starts closed, a south status line with a submit button and a center pane that holds a nested
// layout (a search edit above the products of the chosen category). The
// status line shows what the server knows of the panes after each button;
// "Save state" and "Load state" keep the panes in a cookie; "Submit" posts the
// page, which comes back with the panes as the user left them.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQLayout.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TLayoutPage : public iw::TIWAppForm {
 public:
  explicit TLayoutPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Layout");
    SetBounds(0, 0, 920, 600);
    ProcessContentFile(DemoThemeSheet());

    Main = rtl::Create<TIWZQJQLayout>(this);
    Main->SetName("LayMain");
    Main->SetParent(this);
    Main->SetBounds(10, 10, 900, 560);
    Main->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});

    North = AddPane(Main, "PaneNorth", vcl::alTop, 70);
    AddDemoLabel(this, North, "LblTitle", 10, 8, 400, "Products by category");
    AddButton(North, "BtnToggleWest", 10, "Toggle west", [this] { West->GetPanelOptions()->TogglePanel(); });
    AddButton(North, "BtnSizeEast", 140, "Size east 250", [this] { East->GetPanelOptions()->SizePanel(250); });
    AddButton(North, "BtnSaveState", 270, "Save state", [this] { Main->SaveState(); });
    AddButton(North, "BtnLoadState", 400, "Load state", [this] { Main->LoadState(); });
    AddButton(North, "BtnResizeNested", 530, "Resize nested", [this] { Inner->ResizeAll(); });
    // "Save state" and "Load state" keep the panes in the cookie "LAYMAIN_STATECOOKIE".
    TIWZQJQLayoutStateManagement* state = Main->GetStateManagementOptions();
    state->SetEnabled(true);
    state->SetAutoSave(false);
    state->SetAutoLoad(false);
    state->GetCookie()->SetPath("/");

    West = AddPane(Main, "PaneWest", vcl::alLeft, 200);
    West->GetPanelOptions()->SetMinSize(100);
    West->GetPanelOptions()->SetMaxSize(300);
    auto categories = DemoQuery(nullptr,
                                "SELECT category, COUNT(*) AS n FROM products GROUP BY category ORDER BY category");
    int top = 8;
    for (int i = 1; !categories->GetEof(); categories->Next(), ++i, top += 22) {
      const std::string name = "LblCategory" + std::to_string(i);
      AddDemoLabel(this, West, name.c_str(), 8, top, 180,
                   categories->FieldByName("category")->GetAsString() + " (" +
                       categories->FieldByName("n")->GetAsString() + ")");
    }

    East = AddPane(Main, "PaneEast", vcl::alRight, 180);
    East->GetPanelOptions()->SetInitClosed(true);
    AddDemoLabel(this, East, "LblEast", 8, 8, 160, "Details");

    South = AddPane(Main, "PaneSouth", vcl::alBottom, 40);
    Status = AddDemoLabel(this, South, "LblStatus", 8, 8, 640, "");
    auto* submit = rtl::Create<iw::TIWButton>(this);
    submit->SetName("BtnSubmit");
    submit->SetParent(South);
    submit->SetBounds(660, 6, 100, 26);
    submit->SetCaption("Submit");
    submit->SetOnSubmit(rtl::TNotifyEvent([this](rtl::TObject*) { ShowState("Submitted"); }));

    Center = AddPane(Main, "PaneCenter", vcl::alClient, 0);

    // The nested layout: its plugin lives on the center pane's element.
    Inner = rtl::Create<TIWZQJQLayout>(this);
    Inner->SetName("LayInner");
    Inner->SetParent(Center);
    Inner->SetAlign(vcl::alClient);
    InnerNorth = AddPane(Inner, "PaneSearch", vcl::alTop, 50);
    auto* search = rtl::Create<TIWZQJQEdit>(this);
    search->SetName("EdSearch");
    search->SetParent(InnerNorth);
    search->SetBounds(10, 10, 240, 24);
    search->SetHint("Search the products");
    InnerCenter = AddPane(Inner, "PaneProducts", vcl::alClient, 0);
    auto products = DemoQuery(nullptr, "SELECT name, unit_price FROM products ORDER BY name LIMIT 12");
    top = 8;
    for (int i = 1; !products->GetEof(); products->Next(), ++i, top += 22) {
      const std::string name = "LblProduct" + std::to_string(i);
      AddDemoLabel(this, InnerCenter, name.c_str(), 8, top, 300,
                   products->FieldByName("name")->GetAsString() + ": " +
                       products->FieldByName("unit_price")->GetAsString());
    }
    ShowState("Ready");
  }

 private:
  TIWZQJQLayoutPanelRegion* AddPane(TIWZQJQLayout* ALayout, const char* AName, vcl::TAlign AAlign, int ASize) {
    auto* pane = rtl::Create<TIWZQJQLayoutPanelRegion>(this);
    pane->SetName(AName);
    pane->SetLayout(ALayout);
    pane->SetAlign(AAlign);
    if (AAlign == vcl::alTop || AAlign == vcl::alBottom) pane->SetHeight(ASize);
    if (AAlign == vcl::alLeft || AAlign == vcl::alRight) pane->SetWidth(ASize);
    return pane;
  }

  template <class F>
  void AddButton(vcl::TWinControl* AParent, const char* AName, int ALeft, const char* ACaption, F AAction) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetBounds(ALeft, 34, 120, 26);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
        TIWZQEvent([this, ACaption, AAction](rtl::TObject*, rtl::TStrings*) {
          AAction();
          ShowState(ACaption);
        }));
  }

  /// What the server knows of the panes.
  void ShowState(const std::string& AWhat) {
    TIWZQJQLayoutPanelOptions* w = West->GetPanelOptions();
    auto closed = [](TIWZQJQLayoutPanelRegion* p) { return p->GetPanelOptions()->GetInitClosed() ? "closed" : "open"; };
    Status->SetCaption(AWhat + ": west " + std::to_string(West->GetWidth()) + "/" + std::to_string(w->GetSize()) +
                       ", north " + closed(North) + ", east " + closed(East) + " " +
                       std::to_string(East->GetPanelOptions()->GetSize()));
  }

  TIWZQJQLayout *Main = nullptr, *Inner = nullptr;
  TIWZQJQLayoutPanelRegion *North = nullptr, *West = nullptr, *East = nullptr, *South = nullptr, *Center = nullptr,
                           *InnerNorth = nullptr, *InnerCenter = nullptr;
  iw::TIWLabel* Status = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/layout",
    .Title = "Layout",
    .Component = "TIWZQJQLayout",
    .Unit = "IWZQJQLayout",
    .Description = "A border layout that follows the window: a header with the buttons, a navigation pane of "
                   "the product categories (100 to 300 px), an east pane closed at start, a status line and "
                   "a nested layout in the center; pane sizes and states reach the server and survive a post.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TLayoutPage>(s); },
});

}  // namespace
}  // namespace zq::demo
