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

TEST(CompsScript, AddsATabSelectsItAndOpensTheGridColumns) {
  testsupport::TDesignFolderGuard folder("zqcompsscript-");
  const fs::path demo = fs::path(ZQ_SOURCE_ROOT) / "demo" / "design";
  fs::copy_file(demo / "comps.dfm", folder.Folder() / "comps.dfm");
  std::ifstream script(demo / "comps.zqd");
  std::stringstream in;
  in << "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_COMPS_PATH " dclcomps\n" << script.rdbuf();

  const fs::path before = fs::current_path();
  fs::current_path(folder.Folder());
  std::ostringstream out, err;
  bool ok = false;
  {
    ide::TDesignHost host;
    ok = host.Run(in, out, err);
  }
  fs::current_path(before);
  EXPECT_TRUE(ok);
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

}  // namespace
