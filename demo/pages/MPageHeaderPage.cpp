// The toolbars page: a fixed header with a right "Save" button whose server
// handler counts into the status line; "Hide Save" and "Show Save" switch its
// display, "Blank Save" its visibility; "Rename" sets the header's caption to
// text with markup in it (shown as it stands). A fixed footer has three icon
// buttons, each reporting its own index to the server; "Disable Products"
// disables the second. A second page has a footer with a caption only and a
// "Back" button in its header that leads to the first page. The
// content is long enough to scroll under the fixed toolbars.
#include <string>

#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMPageFooter.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Builds the control tree of both pages once in the constructor and keeps pointers to the few
// controls that later change. A tap on a button with a handler reaches the server through a
// TIWZQEvent bound to this form, and the handler either changes options of the header or footer or
// writes into Status. Moving between the pages needs no handler: the buttons for it carry a link
// to the other page's region. The tap count lives in the form, so a newly created form starts
// again from zero.
class TMPageHeaderPage : public iw::TIWAppForm {
 public:
  explicit TMPageHeaderPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile toolbars");
    auto* page1 = AddRegion("Page1", jqmrtPage, this);
    page1->GetRegionOptionsPage()->SetTitle("Mobile toolbars");
    Header = rtl::Create<TIWZQJQMPageHeader>(this);
    Header->SetName("Hdr1");
    Header->SetParent(page1);
    TIWZQJQMPageHeaderOptions* ho = Header->GetJQMPageHeaderOptions();
    ho->SetCaption("Toolbars");
    ho->SetPosition(jqmdpFixed);
    // The button is taken from the header's options, not created here. The pointer is kept because
    // HideSave, ShowSave and BlankSave change it later.
    Save = ho->GetRightButton();
    Save->SetEnable(true);
    Save->SetCaption("Save");
    Save->SetIcon(jqmisCheck);
    Save->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, &TMPageHeaderPage::Saved));

    auto* content = AddRegion("Content1", jqmrtContent, page1);
    content->SetTabOrder(2);
    Status = rtl::Create<TDemoMobileLine>(this);
    Status->SetName("Status");
    Status->SetParent(content);
    Status->Text = "Nothing yet";
    AddButton("BtnHide", "Hide Save", content, &TMPageHeaderPage::HideSave);
    AddButton("BtnShow", "Show Save", content, &TMPageHeaderPage::ShowSave);
    AddButton("BtnBlank", "Blank Save", content, &TMPageHeaderPage::BlankSave);
    AddButton("BtnRename", "Rename", content, &TMPageHeaderPage::Rename);
    AddButton("BtnDisable", "Disable Products", content, &TMPageHeaderPage::DisableProducts);
    // A null handler gives the button an empty event, so a tap only follows the link. The target
    // is the name of the region "Page2" in upper case; if the region is renamed, this string has
    // to follow.
    AddButton("BtnPage2", "Second page", content, nullptr)->GetJQMLinkingOptions()->SetHRef("#PAGE2");
    // The number keeps the component names distinct, from Line1 to Line12.
    for (int i = 1; i <= 12; ++i) {
      auto* line = rtl::Create<TDemoMobileLine>(this);
      line->SetName("Line" + std::to_string(i));
      line->SetParent(content);
      line->Text = "Line " + std::to_string(i) + " of the content, which scrolls under the fixed toolbars.";
    }

    Footer = rtl::Create<TIWZQJQMPageFooter>(this);
    Footer->SetName("Ftr1");
    Footer->SetParent(page1);
    Footer->GetJQMPageFooterOptions()->SetPosition(jqmdpFixed);
    // The order here fixes the indexes: Customers is 0, Products 1 and Orders 2. DisableProducts
    // addresses its button by that position, so inserting or moving an entry means changing the
    // index there too.
    const std::pair<const char*, TIWZQJQMIconSet> items[] = {
        {"Customers", jqmisHome}, {"Products", jqmisGrid}, {"Orders", jqmisStar}};
    for (const auto& [caption, icon] : items) {
      TIWZQJQMPageFooterToolbarItem* item = Footer->GetJQMToolBarButtons()->Add();
      item->SetCaption(caption);
      item->SetHref("#");
      item->GetJQMButtonOptions()->SetIcon(icon);
      item->GetJQMButtonOptions()->SetIconPos(jqmipTop);
      // The three buttons share one handler, which works out from the sender which of them was
      // tapped.
      item->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(
          TIWZQEvent(this, &TMPageHeaderPage::FooterTapped));
    }

    auto* page2 = AddRegion("Page2", jqmrtPage, this);
    page2->GetRegionOptionsPage()->SetTitle("Second page");
    auto* header2 = rtl::Create<TIWZQJQMPageHeader>(this);
    header2->SetName("Hdr2");
    header2->SetParent(page2);
    header2->GetJQMPageHeaderOptions()->SetCaption("Second page");
    // The way back to the first page, sliding in reverse.
    TIWZQJQMPageHeaderButtonOptions* back = header2->GetJQMPageHeaderOptions()->GetLeftButton();
    back->SetEnable(true);
    back->SetCaption("Back");
    back->SetIcon(jqmisBack);
    // This has to match the name of the region "Page1" in upper case, as the link on the first
    // page does for "Page2".
    back->GetJQMLinkingOptions()->SetHRef("#PAGE1");
    back->GetJQMLinkingOptions()->SetDirection(true);
    auto* content2 = AddRegion("Content2", jqmrtContent, page2);
    content2->SetTabOrder(2);
    auto* text2 = rtl::Create<TDemoMobileLine>(this);
    text2->SetName("Page2Text");
    text2->SetParent(content2);
    text2->Text = "A page whose footer has a caption only.";
    auto* footer2 = rtl::Create<TIWZQJQMPageFooter>(this);
    footer2->SetName("Ftr2");
    footer2->SetParent(page2);
    footer2->GetJQMPageFooterOptions()->SetCaption("Page two");
  }

 private:
  // The form is the owner of each region, while AParent decides where it is placed: the form for a
  // page, a page for its content.
  TIWZQJQMRegion* AddRegion(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent) {
    return DemoMobileRegion(this, AName, AType, AParent);
  }
  // AHandler may be null, which yields an empty event instead of one bound to a null method. The
  // button is returned so that the caller can add more to it, as "Second page" does with its link.
  TIWZQJQMButton* AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                            void (TMPageHeaderPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    auto* b = DemoMobileButton(this, AName, ACaption, AParent, AHandler ? TIWZQEvent(this, AHandler) : TIWZQEvent());
    b->GetJQMButtonOptions()->SetInline_(true);
    b->GetJQMButtonOptions()->SetMiniSize(true);
    return b;
  }
  // The count is raised before it is shown, so the first tap gives "Saved 1 times".
  void Saved(rtl::TObject*, rtl::TStrings*) { Status->Show("Saved " + std::to_string(++Saves) + " times"); }
  // Without display the button takes no room in the header, whereas BlankSave leaves its place
  // empty.
  void HideSave(rtl::TObject*, rtl::TStrings*) { Save->SetDisplay(false); }
  // Display and visibility are separate settings, so both are restored. After "Hide Save" and then
  // "Blank Save", turning on the display alone would bring back only an empty place.
  void ShowSave(rtl::TObject*, rtl::TStrings*) {
    Save->SetDisplay(true);
    Save->SetVisible(true);
  }
  void BlankSave(rtl::TObject*, rtl::TStrings*) { Save->SetVisible(false); }
  void Rename(rtl::TObject*, rtl::TStrings*) { Header->GetJQMPageHeaderOptions()->SetCaption("<b>Orders</b> & more"); }
  void DisableProducts(rtl::TObject*, rtl::TStrings*) {
    // Index 1 is the second entry of the items list in the constructor. The handler only ever sets
    // the flag, so further taps change nothing and no button here enables Products again.
    Footer->GetJQMToolBarButtons()->GetItems(1)->GetJQMButtonOptions()->SetDisabled(true);
  }
  // The sender is not the toolbar item itself but an options object beneath it, so the item is
  // looked up through its owners. If the cast or the lookup gives null, the tap is ignored. A tap
  // on Orders shows "Footer button 2", as the index counts from zero.
  void FooterTapped(rtl::TObject* ASender, rtl::TStrings*) {
    auto* options = dynamic_cast<TIWZQJSon*>(ASender);
    auto* item = options ? options->OwnerOf<TIWZQJQMPageFooterToolbarItem>() : nullptr;
    if (item) Status->Show("Footer button " + std::to_string(item->GetIndex()));
  }

  // These pointers are set in the constructor and not changed afterwards. The controls are created
  // with the form as owner, so nothing is deleted here.
  TIWZQJQMPageHeader* Header = nullptr;
  TIWZQJQMPageHeaderButtonOptions* Save = nullptr;
  TIWZQJQMPageFooter* Footer = nullptr;
  TDemoMobileLine* Status = nullptr;
  int Saves = 0;
};

// Initialising this constant registers the page during static initialisation, before any request
// can ask for its path. The Form function creates a new form on each call, so forms share no
// counters or controls.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-toolbars",
    .Title = "Mobile toolbars",
    .Component = "TIWZQJQMPageHeader",
    .Unit = "IWZQJQMPageHeader",
    .Description = "A fixed page header with a server button and a fixed footer with a row of icon buttons.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMPageHeaderPage>(s); },
});

}  // namespace
}  // namespace zq::demo
