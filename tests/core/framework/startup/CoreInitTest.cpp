// Start-up and shut-down of the core library: the documented order of the
// units, the common unit's own order, hooks of later units, and what is left
// after shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/startup/IWZQJQPageHooks.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWServerControllerBase.h"

namespace {

using namespace zq;
namespace fs = std::filesystem;

// The library's start-up state, its step hooks and the URL settings are process-wide, so a test
// must not leave its changes behind. This fixture cleans up in TearDown alone; each test calls
// ZQCoreInitialize itself.
class CoreInitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Shut-down comes first because it empties the URL settings. Restoring them before this call
    // would lose them again.
    ZQCoreFinalize();
    // Empty functions replace the hooks. The ones set by a test refer to its local variables and
    // must not run in a later start-up.
    for (const char* unit : {"IWZQJQPicture", "IWZQJQDesignView", "IWZQJQUpload"}) ZQSetCoreStepHook(unit, {}, {});
    // Later tests of this program work with the shipped settings.
    ZQJsUrlBase = "jq/";
    ZQCssUrlBase = "css/";
    ZQThemeUrlBase = "ui-themes/";
    ZQJQuery = "$";
    IWZQJQMappingInitialize();
  }
};

TEST_F(CoreInitTest, UnitsStartInTheDocumentedOrder) {
  // The collection unit, the class hooks, the design settings, the data-URL
  // service, the pictures, the control unit, the common unit, the design
  // view and the upload unit.
  const std::vector<std::string> expected = {"IWZQClasses",   "IWZQVMTUtils", "IWZQJQDesignSettings",
                                             "IWZQJQMapping", "IWZQJQPicture", "IWZQJQControl",
                                             "IWZQJQCommon",  "IWZQJQDesignView", "IWZQJQUpload"};
  // The step table is checked before anything runs and the trace afterwards, both against the same
  // list. A unit listed in the right place but started in another one fails too.
  std::vector<std::string> names;
  for (const auto& s : ZQCoreStartupSteps()) names.push_back(s.Unit);
  EXPECT_EQ(names, expected);

  ZQCoreInitialize();
  std::vector<std::string> units;
  // A unit's entry reads "init:Name" and a step within a unit "init:Name:step". Looking for a
  // colon from index 5, just past "init:", keeps "init:IWZQJQCommon" and drops that unit's own
  // steps.
  for (const auto& e : ZQCoreTrace())
    if (e.rfind("init:", 0) == 0 && e.find(':', 5) == std::string::npos) units.push_back(e.substr(5));
  EXPECT_EQ(units, expected);

  // The common unit's own steps run in their order, within its entry.
  std::vector<std::string> common;
  // The prefix has 5 + 12 + 1 = 18 characters, so substr(18) leaves the bare step text.
  for (const auto& e : ZQCoreTrace())
    if (e.rfind("init:IWZQJQCommon:", 0) == 0) common.push_back(e.substr(18));
  EXPECT_EQ(common, ZQCommonStartupSteps());
  // The list above comes from the library itself, so a changed order there would go unnoticed.
  // These two fixed texts pin the first and the fifth step.
  EXPECT_EQ(common.front(), "stored test replaced by the published-only test");
  EXPECT_EQ(common[4], "page hooks registered");
}

TEST_F(CoreInitTest, ShutdownOrder) {
  ZQCoreInitialize();
  ZQCoreFinalize();
  std::vector<std::string> trace = ZQCoreTrace();
  std::vector<std::string> units, common;
  for (const auto& e : trace) {
    // The longer prefix has to be tested first. "final:IWZQJQCommon:page hooks unregistered" also
    // begins with "final:" and would otherwise be counted as a unit.
    if (e.rfind("final:IWZQJQCommon:", 0) == 0) common.push_back(e.substr(19));
    else if (e.rfind("final:", 0) == 0) units.push_back(e.substr(6));
  }
  // An assertion that ends the test, since front() and back() must not be called on an empty
  // vector.
  ASSERT_EQ(units.size(), ZQCoreStartupSteps().size());
  EXPECT_EQ(units.front(), "IWZQJQUpload");
  EXPECT_EQ(units.back(), "IWZQClasses");
  // Not a plain reverse: the cache root is emptied first, then the hooks go.
  EXPECT_EQ(common, (std::vector<std::string>{"per-user cache root emptied", "page hooks unregistered",
                                              "member cache and its lock released",
                                              "settings cleared and private number settings released"}));
}

TEST_F(CoreInitTest, HooksOfLaterUnitsRunInTheirPlace) {
  std::vector<std::string> order;
  // The hooks hold order by reference, so the library has to be shut down before this test
  // returns.
  ZQSetCoreStepHook("IWZQJQPicture", [&] { order.push_back("picture"); }, [&] { order.push_back("~picture"); });
  ZQSetCoreStepHook("IWZQJQDesignView", [&] { order.push_back("designview"); }, {});
  ZQSetCoreStepHook("IWZQJQUpload", [&] { order.push_back("upload"); }, [&] { order.push_back("~upload"); });
  // An unknown unit name is an error and not silently ignored.
  EXPECT_THROW(ZQSetCoreStepHook("NoSuchUnit", {}, {}), EIWZQJQuery);

  ZQCoreInitialize();
  ZQCoreInitialize();  // once only
  EXPECT_TRUE(ZQCoreInitialized());
  EXPECT_NE(iw::THandlers::Find("/IWZQJQ/IDx/Actiony"), nullptr);
  EXPECT_TRUE(ZQPageHooksRegistered());
  ZQCoreFinalize();
  // Each name appears once although start-up was called twice. Shut-down goes backwards, upload
  // before picture, and the design view is absent there because it got no second hook.
  EXPECT_EQ(order, (std::vector<std::string>{"picture", "designview", "upload", "~upload", "~picture"}));
  EXPECT_EQ(iw::THandlers::Find("/IWZQJQ/IDx/Actiony"), nullptr);
  EXPECT_FALSE(ZQPageHooksRegistered());
  EXPECT_EQ(ZQJsUrlBase, "");
  EXPECT_EQ(ZQCssUrlBase, "");
  EXPECT_EQ(ZQThemeUrlBase, "");
  EXPECT_EQ(ZQJQuery, "");
}

TEST_F(CoreInitTest, VersionNumberSettings) {
  ZQCoreInitialize();
  EXPECT_EQ(ZQVersionFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(ZQVersionFormatSettings().ThousandSeparator, ',');
}

// Works on a real folder tree: the root to be emptied lies in the cache folder, and a sibling
// folder outside holds a file that must survive. The process id in the name keeps programs running
// at the same time apart.
class CacheRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base = fs::temp_directory_path() / ("zq-cacheroot-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(Base);
    Cache = Base / "cache";
    Root = Cache / "userimgcache";
    Outside = Base / "outside";
    // Creates the parents as well, so Base, Cache and Root exist from here on. Write needs that,
    // because a file stream makes no folders.
    fs::create_directories(Root / "s1" / "deep");
    fs::create_directories(Outside);
    Write(Root / "a.png");
    Write(Root / "s1" / "b.png");
    Write(Root / "s1" / "deep" / "c.png");
    Write(Outside / "keep.txt");
    // The link sits one level down, so it is met while a subfolder is being deleted and not just
    // in the root's own listing.
    fs::create_directory_symlink(Outside, Root / "s1" / "link");
  }
  void TearDown() override { fs::remove_all(Base); }
  static void Write(const fs::path& p) { std::ofstream(p) << "x"; }

  fs::path Base, Cache, Root, Outside;
};

TEST_F(CacheRootTest, EmptiedButKeptAndLinksNotFollowed) {
  // The cache folder is given with a trailing slash here and without one in the other tests; both
  // forms have to work.
  EXPECT_TRUE(ZQEmptyUserCacheRoot(Root.string(), Cache.string() + "/"));
  EXPECT_TRUE(fs::is_directory(Root));
  EXPECT_TRUE(fs::is_empty(Root));
  EXPECT_TRUE(fs::exists(Outside / "keep.txt"));
}

TEST_F(CacheRootTest, OnlyBelowTheCacheFolder) {
  EXPECT_FALSE(ZQEmptyUserCacheRoot(Outside.string(), Cache.string()));
  EXPECT_TRUE(fs::exists(Outside / "keep.txt"));
  EXPECT_FALSE(ZQEmptyUserCacheRoot(Cache.string(), Cache.string()));  // not the cache folder itself
  EXPECT_FALSE(ZQEmptyUserCacheRoot((Cache / "missing").string(), Cache.string()));
  // A root that is itself a link to elsewhere is left alone.
  fs::create_directory_symlink(Outside, Cache / "linked");
  // By its text this path lies below the cache folder, but its target does not. Comparing the
  // strings alone would accept it.
  EXPECT_FALSE(ZQEmptyUserCacheRoot((Cache / "linked").string(), Cache.string()));
  EXPECT_TRUE(fs::exists(Outside / "keep.txt"));
}

TEST_F(CacheRootTest, ShutdownEmptiesTheControllersRoot) {
  iw::TIWServerControllerBase sc;
  // The test hands over no root path. The library has to derive it from the controller's cache
  // folder, as its userimgcache subfolder.
  sc.SetCacheDir(Cache.string());
  ZQCoreInitialize();
  ZQCoreFinalize();
  EXPECT_TRUE(fs::is_directory(Root));
  EXPECT_TRUE(fs::is_empty(Root));
  EXPECT_TRUE(fs::exists(Outside / "keep.txt"));
  // This fixture's TearDown just removes the files, so the settings emptied by shut-down are put
  // back here.
  ZQJsUrlBase = "jq/";
  ZQCssUrlBase = "css/";
  ZQThemeUrlBase = "ui-themes/";
  ZQJQuery = "$";
  IWZQJQMappingInitialize();
}

}  // namespace
