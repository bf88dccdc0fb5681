// The Browser history page: three section buttons set the fragment of the
// page's address; every change of it, by a button or by the browser's Back
// and Forward, reaches the server, which shows the fragment in a label.
// "Start" clears the fragment again.
#include <string>

#include "components/basic/IWZQJQAjaxBrowserHistory.h"
#include "components/basic/IWZQJQButton.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Keeps the address fragment and a label in step by way of the server. A button click only asks
// the history component to set or clear the fragment; the label is written solely in HashChanged,
// the handler for the resulting change. Back and Forward therefore take the same path as the
// buttons, and Clicked needs no display code of its own.
class TAjaxBrowserHistoryPage : public iw::TIWAppForm {
 public:
  explicit TAjaxBrowserHistoryPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Browser history");
    ProcessContentFile(DemoThemeSheet());
    History = rtl::Create<TIWZQJQAjaxBrowserHistory>(this);
    History->SetName("History1");
    History->GetOnHashChange()->SetOnEvent(TIWZQEvent(this, &TAjaxBrowserHistoryPage::HashChanged));
    AddDemoLabel(this, this, "LblTitle", 20, 20, 700,
                 "Each section sets the page's address; the browser's Back and Forward go through them again.");
    // Places the buttons at 20, 180 and 340, each 150 wide with a gap of 10. Their names matter:
    // Clicked reads the section number from them.
    for (int i = 1; i <= 3; ++i) AddButton(("BtnSection" + std::to_string(i)).c_str(), 20 + (i - 1) * 160,
                                           "Section " + std::to_string(i));
    AddButton("BtnStart", 500, "Start");
    Info = AddDemoLabel(this, this, "LblHash", 20, 100, 700, "Hash: (none yet)");
  }

 private:
  void AddButton(const char* AName, int ALeft, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, 55, 150, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TAjaxBrowserHistoryPage::Clicked));
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is the button's options object, not the button, so the button is found through
    // its owner. If the owner is no button, the name stays empty and nothing happens.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    // "BtnSection" has 10 characters, so "BtnSection2" leaves "2" and the fragment becomes
    // "section2".
    if (name.starts_with("BtnSection")) History->AddHash("section" + name.substr(10));
    else if (name == "BtnStart") History->DeleteHash();
  }

  void HashChanged(rtl::TObject*, rtl::TStrings* AParams) {
    // An empty value, as after the fragment is cleared, is shown as "(none)".
    const std::string hash = AParams->GetValues("Hash");
    Info->SetCaption("Hash: " + (hash.empty() ? std::string("(none)") : hash));
  }

  TIWZQJQAjaxBrowserHistory* History = nullptr;
  iw::TIWLabel* Info = nullptr;
};

// The initialiser registers the page during static initialisation, before main runs; the Form
// function creates a new page for the application it is given.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/history",
    .Title = "Browser history",
    .Component = "TIWZQJQAjaxBrowserHistory",
    .Unit = "IWZQJQAjaxBrowserHistory",
    .Description = "Section buttons that set the page's address, with Back and Forward reaching the server.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TAjaxBrowserHistoryPage>(s); },
});

}  // namespace
}  // namespace zq::demo
