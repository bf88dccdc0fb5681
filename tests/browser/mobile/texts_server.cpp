// A mobile page whose texts hold quotes, slashes, markup characters and
// letters beyond ASCII: the page's title and the pull texts of a list view's
// scroller, both handed to jQuery Mobile as "data-" attributes.
//
//   zq_mobile_texts_test_server <port> <content folder>
#include <string>

#include "core/framework/startup/IWZQJQCoreInit.h"
#include "mobile/inputs/IWZQJQMListView.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

/// The text as typed; the test names it the same.
const char* const kTyped = "Say \"hi\" / it's <b>bold</b> & Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";

class TTextsForm : public iw::TIWAppForm {
 public:
  explicit TTextsForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Texts");
    auto* page = zqtest::Add<TIWZQJQMRegion>(this, this, "Page", 0, 0, 375, 600);
    page->SetRegionType(jqmrtPage);
    page->GetRegionOptionsPage()->SetTitle(kTyped);
    auto* content = zqtest::Add<TIWZQJQMRegion>(this, page, "Content", 0, 0, 375, 500);
    content->SetRegionType(jqmrtContent);
    auto* list = zqtest::Add<TIWZQJQMListView>(this, content, "List", 0, 0, 375, 300);
    for (const char* text : {"Tea", "Coffee", "Water"}) list->GetItems()->Add()->SetText(text);
    TIWZQJQMListIScrollViewOptions* scroller = list->GetJQMIScrollViewOptions();
    scroller->SetEnable(true);
    scroller->SetUsePull(true);
    scroller->SetPullDownResetText(kTyped);
    scroller->SetPullUpResetText(std::string(kTyped) + " \\ up");
  }
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTextsForm>,
                               {.BeforeRun = zq::ZQCoreInitialize, .AfterRun = zq::ZQCoreFinalize});
}
