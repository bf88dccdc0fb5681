// The showcase's design scripts of the desktop plug-in (demo/design), run by
// the design host program in a copy of the folder after the core and the
// desktop plug-in: their whole output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ide/DesignScriptFolder.h"

namespace {

namespace fs = std::filesystem;

// The copy, with the showcase database beside the scripts; design pages stay
// below the design folder.
struct TCompsScriptFolder : testsupport::TDesignScriptFolder {
  TCompsScriptFolder() : TDesignScriptFolder(ZQ_SOURCE_ROOT, ZQ_DESIGN_HOST_PATH) {
    fs::copy_file(ZQ_SAMPLE_DB, Root / "design" / "sample.sqlite");
  }
  // The output of a script that runs through.
  std::string Run(const std::string& AScript) const {
    rtl::TProcessResult r = TDesignScriptFolder::Run(
        AScript, "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_COMPS_PATH " dclcomps\n", {"ZQ_DESIGN_LOCAL_ONLY=1"});
    EXPECT_EQ(r.Error, "") << AScript;
    EXPECT_EQ(r.ExitCode, 0) << AScript;
    return r.Output;
  }
};

constexpr const char* kLoaded = "loaded dclcore\nloaded dclcomps\n";

TEST(CompsDesignScripts, EventsRowTreeAndItsLeafMakingTheHandler) {
  TCompsScriptFolder folder;
  std::string jqEvents;
  for (const char* e : {"OnBlur", "OnChange", "OnClick", "OnDblClick", "OnFocus", "OnKeyDown", "OnKeyPress",
                        "OnKeyUp", "OnMouseOut", "OnMouseOver", "OnMouseUp", "OnMouseWheel", "OnSelect"})
    jqEvents += std::string("    ") + e + " = (TIWZQJSonFunc)\n      OnEvent =\n";
  EXPECT_EQ(folder.Run("events.zqd"), std::string(kLoaded) +
                                           "Events = (TIWZQJQButton)\n"
                                           "  OnAfterRenderHTML =\n"
                                           "  JQButtonOptions = (TIWZQJQButtonOptions)\n"
                                           "    OnClick = (TIWZQJSonFunc)\n"
                                           "      OnEvent =\n"
                                           "  JQEvents = (TIWZQJQEvents)\n" +
                                           jqEvents +
                                           "OnClick = (TIWZQJSonFunc)\n"
                                           "  OnEvent = Button1JQButtonOptionsClick\n"
                                           "Button1JQButtonOptionsClick: TMethod\n");
}

}  // namespace
