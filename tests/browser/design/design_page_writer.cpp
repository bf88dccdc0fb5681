// Writes the design page of a small jQuery UI button control, as the design
// view does, into the design folder named by "IWZQJQCompsFiles", and prints
// the page's file name (no folder).
//
//   IWZQJQCompsFiles=<folder> zq_design_page_writer
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQDsnUtilsRegister.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/rtl/SysUtils.h"

namespace {

using namespace zq;

/// A button widget: its inner tag is a button that the start-up script turns
/// into a jQuery UI button.
class TDesignButton : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TDesignButton, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto button = iw::TIWHTMLTag::CreateTag("button");
    button->AddStringParam("type", "button");
    button->AddText("Go <now>");
    return button;
  }
  std::string GetRenderScript() override {
    return JQueryReady(false) + "function(){" + GetIDJQuery() + ".find(\"button\").button();});";
  }
};
RTL_DEFINE_CLASS(TDesignButton, "DesignPageWriter") {}

}  // namespace

int main() {
  try {
    IWZQDsnUtilsRegister();
    ZQCoreInitialize();
    auto* button = rtl::Create<TDesignButton>(nullptr);
    button->SetDesigning(true);
    button->SetName("DesignButton1");
    button->SetCss("dsnbtn");
    const std::string file = GetDesignTempHTMLFileName(button);
    button->Free();
    // The core's shut-down clears the design pages from the folder, as the
    // IDE's does at its end; this page is handed on to the browser, so it is
    // written back once the core is down.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ZQCoreFinalize();
    std::ofstream(file, std::ios::binary) << text;
    std::printf("%s\n", rtl::ExtractFileName(file).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zq_design_page_writer: %s\n", e.what());
    return 1;
  }
}
