// The showcase's desktop editors script run in the design host with the
// core and desktop plug-ins: the menus it lists, the dialog it answers and
// the grid's columns it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ide/DesignHost.h"
#include "tests/ide/DesignFolderGuard.h"

namespace {

namespace fs = std::filesystem;

/// Runs the design host on the script `in` with `folder` as the current folder.
bool RunInFolder(const fs::path& folder, std::istream& in, std::ostream& out, std::ostream& err) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  bool ok = false;
  {
    ide::TDesignHost host;
    ok = host.Run(in, out, err);
  }
  fs::current_path(before);
  return ok;
}

TEST(CompsScript, AddsATabSelectsItAndOpensTheGridColumns) {
  testsupport::TDesignFolderGuard folder("zqcompsscript-");
  const fs::path demo = fs::path(ZQ_SOURCE_ROOT) / "demo" / "design";
  fs::copy_file(demo / "comps.dfm", folder.Folder() / "comps.dfm");
  std::ifstream script(demo / "comps.zqd");
  std::stringstream in;
  in << "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_COMPS_PATH " dclcomps\n" << script.rdbuf();

  std::ostringstream out, err;
  EXPECT_TRUE(RunInFolder(folder.Folder(), in, out, err));
  EXPECT_EQ(err.str(), "");
  const std::string base = testsupport::kScriptContainerVerbs;
  const std::string sheet =
      "0: &Add Tab\n"
      "1: &Select Tab...\n"
      "2: Refresh\n";
  EXPECT_EQ(out.str(), "loaded dclcore\n"
                       "loaded dclcomps\n" +
                           base + "6: &Add Tab\n7: &Select Tab...\n" + sheet +
                           "dialog Select Active Tab: OK\n" + sheet + base + "6: Columns\n" +
                           "0: OrderNo\n"
                           "1: Customer\n");
}

// The sample frame's two sheets belong to its Tabs control when the frame is
// opened: they keep their places, and the select-tab dialog lists them and
// makes the chosen one active.
TEST(CompsScript, TheSampleFramesSheetsJoinTheirTabs) {
  testsupport::TDesignFolderGuard folder("zqcompssheets-");
  const fs::path demo = fs::path(ZQ_SOURCE_ROOT) / "demo" / "design";
  fs::copy_file(demo / "comps.dfm", folder.Folder() / "comps.dfm");
  std::istringstream in("load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_COMPS_PATH " dclcomps\n"
                        "read comps.dfm TIWZQJQFrame\n"
                        "select Sheet1\nrow TabIndex\n"
                        "select Sheet2\nrow TabIndex\n"
                        "select Tabs1\nrow ActiveTabIndex\n"
                        "answer set lbTabs.ItemIndex 1\nanswer press OK\nverb 7\n"
                        "select Tabs1\nrow ActiveTabIndex\n");
  std::ostringstream out, err;
  EXPECT_TRUE(RunInFolder(folder.Folder(), in, out, err));
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "loaded dclcore\n"
            "loaded dclcomps\n"
            "TabIndex = 0\n"
            "TabIndex = 1\n"
            "ActiveTabIndex = -1\n"
            "dialog Select Active Tab: OK\n"
            "ActiveTabIndex = 1\n");
}

}  // namespace
