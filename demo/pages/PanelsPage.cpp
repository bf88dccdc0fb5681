// The Panels page: a slide panel from the left whose content (an edit and a
// button) comes from the server when "Show panel" opens it, group boxes in
// both looks around a few controls, and a long section whose toolbar stays
// in view while the page scrolls until the section's footer reaches it.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQGroupBox.h"
#include "components/containers/IWZQJQSlidePanel.h"
#include "components/containers/IWZQJQStickyPanel.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// The constructor builds the whole page once; after that, button handlers change it from the
// server. Those handlers reach their controls through the member pointers, so the constructor has
// to fill each one before a click can arrive. Text typed in the slide panel travels through the
// edit to a label outside the panel. The group boxes are filled during construction and have no
// handlers. The tall region gives the page enough height to scroll, which the sticky toolbar needs
// to show its behaviour.
class TPanelsPage : public iw::TIWAppForm {
 public:
  explicit TPanelsPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Panels");
    ProcessContentFile(DemoThemeSheet());

    // The slide panel: shown and hidden by the server, its content rendered on request.
    AddButton(this, "BtnShow", 20, 20, 140, "Show panel", &TPanelsPage::ShowClicked);
    AddButton(this, "BtnHide", 180, 20, 140, "Hide panel", &TPanelsPage::HideClicked);
    // The label sits on the form rather than in the slide panel, so the greeting does not depend
    // on the panel being open. It starts empty and gets its text in GreetClicked.
    Greeting = AddDemoLabel(this, this, "LblGreeting", 340, 26, 420, "");
    Slide = rtl::Create<TIWZQJQSlidePanel>(this);
    Slide->SetName("PnlSlide");
    Slide->SetParent(this);
    Slide->SetBounds(0, 0, 260, 400);
    AddDemoLabel(this, Slide, "LblSlideTitle", 20, 20, 220, "Your name:");
    Name = rtl::Create<iw::TIWEdit>(this);
    Name->SetName("EdtName");
    Name->SetParent(Slide);
    Name->SetBounds(20, 48, 200, 24);
    AddButton(Slide, "BtnGreet", 20, 90, 200, "Greet me", &TPanelsPage::GreetClicked);
    // Shares HideClicked with the page's own "Hide panel" button, so a change to that handler
    // affects both.
    AddButton(Slide, "BtnClose", 20, 140, 200, "Close", &TPanelsPage::HideClicked);

    // Group boxes in both looks, showing the first order of the sample database.
    const std::string order = FirstOrder();
    TIWZQGroupBox* box = AddGroupBox("GbxOrder", 20, 80, zqgbtJQuery, "Order");
    AddDemoLabel(this, box, "LblOrder", 10, 40, 228, order);
    AddDemoLabel(this, box, "LblOrderNote", 10, 64, 220, "From the sample database");
    // The pointer is reused for the second box; the first keeps its labels, because they were
    // already parented to it.
    box = AddGroupBox("GbxTotals", 280, 80, zqgbtVCL, "Totals");
    // Both totals are fixed text, not computed from the order in the box beside them, so they stay
    // the same when the sample data changes.
    AddDemoLabel(this, box, "LblNet", 10, 24, 220, "Net: 440.00");
    AddDemoLabel(this, box, "LblFreight", 10, 48, 220, "Freight: 32.38");

    // A long section with a toolbar that sticks at the top of the page.
    auto* section = rtl::Create<TIWZQJQRegion>(this);
    section->SetName("RgnLong");
    section->SetParent(this);
    // The height of 3000 forces the page to scroll. The footer inside occupies 2300 to 2360, which
    // leaves 640 pixels below it, so the page can be scrolled on past the point where the toolbar
    // meets the footer.
    section->SetBounds(20, 220, 520, 3000);
    AddDemoLabel(this, section, "LblLong", 10, 70, 480, "Scroll down: the toolbar above stays in view.");
    Toolbar = rtl::Create<TIWZQJQStickyPanel>(this);
    Toolbar->SetName("PnlToolbar");
    Toolbar->SetParent(section);
    // The toolbar covers 10 to 54 inside the section, so the label at 70 starts just below its
    // resting place.
    Toolbar->SetBounds(0, 10, 520, 44);
    AddDemoLabel(this, Toolbar, "LblToolbar", 10, 12, 200, "Sticky toolbar");
    AddButton(Toolbar, "BtnRelease", 240, 6, 140, "Release", &TPanelsPage::ReleaseClicked);
    Released = AddDemoLabel(this, section, "LblReleased", 10, 100, 480, "");
    auto* footer = rtl::Create<TIWZQJQRegion>(this);
    footer->SetName("RgnFooter");
    footer->SetParent(section);
    footer->SetBounds(0, 2300, 520, 60);
    AddDemoLabel(this, footer, "LblFooter", 10, 20, 300, "End of the section");
    Toolbar->GetJQStickyPanelOptions()->GetViewport()->SetJQSelector("window");
    // The footer region has to exist by now, which is why the toolbar's options are set after both
    // controls are created.
    Toolbar->GetJQStickyPanelOptions()->GetFooterElement()->SetControl(footer);
    Toolbar->GetJQStickyPanelOptions()->SetStickClass("ui-state-highlight");
  }

 private:
  using THandler = void (TPanelsPage::*)(rtl::TObject*, rtl::TStrings*);

  // AParent decides where the button appears, while the form stays the owner wherever it is
  // placed. AHandler must be a member of this class with the THandler signature; it is bound to
  // this page instance.
  void AddButton(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, int AWidth,
                 const std::string& ACaption, THandler AHandler) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, AHandler));
  }

  // Every box gets the same 240 by 110 size, so callers choose only the position, theme and
  // header. Boxes at 20 and 280 therefore leave a gap of 20 pixels. The returned box serves as the
  // parent for its labels.
  TIWZQGroupBox* AddGroupBox(const char* AName, int ALeft, int ATop, TIWZQGroupBoxThemes ATheme,
                             const std::string& ACaption) {
    auto* box = rtl::Create<TIWZQGroupBox>(this);
    box->SetName(AName);
    box->SetParent(this);
    box->SetBounds(ALeft, ATop, 240, 110);
    box->GetGroupBoxOptions()->SetTheme(ATheme);
    box->GetGroupBoxOptions()->SetHeaderCaption(ACaption);
    return box;
  }

  /// "Order <id>: <quantity> x <product>" of the sample database's first order.
  static std::string FirstOrder() {
    // The inner join drops an order whose product row is absent, so the result is the lowest order
    // id that has a matching product. With id 1, quantity 2 and product "Lamp" the text becomes
    // "Order 1: 2 x Lamp".
    TDemoQuery q = DemoQuery(nullptr,
                             "SELECT o.id, o.quantity, p.name FROM orders o JOIN products p ON p.id = o.product_id "
                             "ORDER BY o.id LIMIT 1");
    if (q->GetEof()) return "No orders";
    return "Order " + q->FieldByName("id")->GetAsString() + ": " + q->FieldByName("quantity")->GetAsString() +
           " x " + q->FieldByName("name")->GetAsString();
  }

  void ShowClicked(rtl::TObject*, rtl::TStrings*) { Slide->ShowPanel(); }
  void HideClicked(rtl::TObject*, rtl::TStrings*) { Slide->ClosePanel(); }
  void GreetClicked(rtl::TObject*, rtl::TStrings*) {
    const std::string name = Name->GetText();
    // Only a completely empty edit gets the fallback greeting; a name made of spaces counts as a
    // name.
    Greeting->SetCaption(name.empty() ? std::string("Hello, whoever you are") : "Hello, " + name);
  }
  void ReleaseClicked(rtl::TObject*, rtl::TStrings*) {
    // Only the current sticking is undone. The viewport, footer and class set in the constructor
    // are left alone.
    Toolbar->UnStick();
    Released->SetCaption("Released: the toolbar is back in its place until the next scroll");
  }

  TIWZQJQSlidePanel* Slide = nullptr;
  TIWZQJQStickyPanel* Toolbar = nullptr;
  iw::TIWEdit* Name = nullptr;
  iw::TIWLabel *Greeting = nullptr, *Released = nullptr;
};

// The initializer is there for its side effect: the page registers itself during static
// initialization. The lambda creates a new form for the application it is given, so no control
// state is shared between forms.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/panels",
    .Title = "Panels",
    .Component = "TIWZQJQSlidePanel",
    .Unit = "IWZQJQSlidePanel",
    .Description = "A slide panel whose content comes from the server when it is shown, group boxes "
                   "(TIWZQGroupBox) in the jQuery UI and the classic look, and a toolbar (TIWZQJQStickyPanel) that "
                   "stays in view while the page scrolls.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPanelsPage>(s); },
});

}  // namespace
}  // namespace zq::demo
