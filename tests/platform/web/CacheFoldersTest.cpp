// The folders a server leaves on disk: the cache folders of processes that
// are gone (removed at start, never a live process's, never through a link,
// never another user's), the folders of sessions that ended (removed at
// start and on the sweeping timer), and the process's own cache folder
// (removed when its controller ends).
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/web/IWCacheFolders.h"
#include "tests/platform/web/WebTestServer.h"

using namespace iw;
using namespace iwtest;
namespace fs = std::filesystem;

namespace {

/// A pid no process has (above any pid_max).
constexpr const char* kDeadPid = "2147483000";

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

/// Sets a folder's last change to 2001.
void MakeOld(const fs::path& folder) {
  struct utimbuf t {};
  t.actime = t.modtime = 1000000000;
  ASSERT_EQ(::utime(folder.c_str(), &t), 0);
}

class CacheFoldersTest : public WebServerTest {};

TEST_F(CacheFoldersTest, AtStartTheCacheFoldersOfGoneProcessesAreRemovedAndNothingElse) {
  const fs::path temp = Root / "temp";
  const fs::path outside = Root / "outside";
  fs::create_directories(outside);
  Touch(outside / "keep.txt");
  const std::string parent = std::to_string(::getppid());
  struct TCase {
    std::string Name;
    enum { Folder, OldFolder, Link, File, OthersFolder } Kind;
    bool Removed;
  } cases[] = {
      {std::string("iwcache-") + kDeadPid, TCase::Folder, true},
      {"iwcache-" + std::to_string(::getpid()), TCase::Folder, false},  // this process's own
      {"iwcache-" + parent, TCase::Folder, false},                     // a running process's
      {"iwcache-" + parent + "0", TCase::OldFolder, true},              // a pid of no process, or reused
      {"iwcache-2147483001", TCase::Link, false},                       // a link: neither followed nor removed
      {"iwcache-2147483002", TCase::File, false},
      {"iwcache-2147483003", TCase::OthersFolder, false},               // another user's
      {"iwcache-", TCase::Folder, false},
      {"iwcache-12ab", TCase::Folder, false},
      {"iwcache-99999999999", TCase::Folder, false},
      {"xiwcache-2147483004", TCase::Folder, false},
  };
  fs::create_directories(temp);
  for (const TCase& c : cases) {
    const fs::path p = temp / c.Name;
    switch (c.Kind) {
      case TCase::Folder:
      case TCase::OldFolder:
      case TCase::OthersFolder:
        fs::create_directories(p / "userimgcache" / "s1");
        Touch(p / "userimgcache" / "s1" / "f.png");
        // Links inside a stale folder go with it; their targets stay.
        fs::create_directory_symlink(outside, p / "link");
        if (c.Kind == TCase::OthersFolder) {
          ASSERT_EQ(::lchown(p.c_str(), 65534, 65534), 0);
        }
        break;
      case TCase::Link:
        fs::create_directory_symlink(outside, p);
        break;
      case TCase::File:
        Touch(p);
        break;
    }
  }
  // Last changed before any process now running started.
  MakeOld(temp / ("iwcache-" + parent + "0"));

  const int removed = IWRemoveStaleCacheFolders(temp.string());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(!fs::exists(fs::symlink_status(temp / c.Name)), c.Removed);
  }
  EXPECT_EQ(removed, 2);
  EXPECT_TRUE(fs::is_regular_file(outside / "keep.txt"));
}

TEST_F(CacheFoldersTest, AFolderOfARunningProcessStartedAfterItsLastChangeIsRemoved) {
  // This test's own parent started before now: an old folder of its pid was
  // left by a process that had the pid before.
  const fs::path temp = Root / "temp";
  const fs::path reused = temp / ("iwcache-" + std::to_string(::getppid()));
  fs::create_directories(reused);
  MakeOld(reused);
  EXPECT_EQ(IWRemoveStaleCacheFolders(temp.string()), 1);
  EXPECT_FALSE(fs::exists(reused));
}

TEST_F(CacheFoldersTest, TheFoldersOfSessionsThatAreNotAliveAreRemoved) {
  const fs::path root = Root / "cache" / "userimgcache";
  const fs::path outside = Root / "outside";
  fs::create_directories(outside);
  Touch(outside / "keep.txt");
  for (const char* id : {"alive", "ended"}) {
    fs::create_directories(root / id / "queries");
    Touch(root / id / "queries" / "q.json");
  }
  fs::create_directory_symlink(outside, root / "link");
  const std::set<std::string> alive{"alive"};
  EXPECT_EQ(IWRemoveEndedSessionFolders(root.string(), [&](const std::string& id) { return alive.count(id) > 0; }),
            2);
  EXPECT_TRUE(fs::is_regular_file(root / "alive" / "queries" / "q.json"));
  EXPECT_FALSE(fs::exists(root / "ended"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "link")));
  EXPECT_TRUE(fs::is_regular_file(outside / "keep.txt"));
  // No folder yet: nothing to do.
  EXPECT_EQ(IWRemoveEndedSessionFolders((Root / "none").string(), [](const std::string&) { return false; }), 0);
}

TEST_F(CacheFoldersTest, AStartingServerRemovesTheFoldersOfSessionsItDoesNotKnow) {
  const fs::path root = Root / "cache" / "userimgcache";
  fs::create_directories(root / "from-an-earlier-run");
  Touch(root / "from-an-earlier-run" / "q.json");
  StartServer();
  EXPECT_FALSE(fs::exists(root / "from-an-earlier-run"));
  // A live session's folder stays.
  const std::string appID = NewSession();
  TIWApplicationPtr session = GSessions().LookUp(appID);
  ASSERT_TRUE(session);
  const std::string mine = session->GetUserCacheDir();
  Touch(fs::path(mine) / "f.png");
  Server->Stop();
  Server->Start();
  EXPECT_TRUE(fs::is_regular_file(fs::path(mine) / "f.png"));
  // It goes with the session.
  GSessions().Remove(session);
  EXPECT_FALSE(fs::exists(mine));
}

TEST(OwnCacheFolder, GoesWithItsControllerAndAFolderTheProgramNamedStays) {
  auto controller = std::make_unique<TIWServerControllerBase>();
  ASSERT_EQ(GServerController, controller.get());
  EXPECT_EQ(controller->GetCacheDir(), IWDefaultCacheDir());
  const fs::path own = controller->GetAppCacheDir();
  ASSERT_TRUE(fs::is_directory(own));
  controller.reset();
  EXPECT_FALSE(fs::exists(IWDefaultCacheDir()));

  const fs::path named = fs::temp_directory_path() / ("iwtest-named-cache-" + std::to_string(::getpid()));
  controller = std::make_unique<TIWServerControllerBase>();
  controller->SetCacheDir(named.string());
  controller->GetAppCacheDir();
  controller.reset();
  EXPECT_TRUE(fs::is_directory(named / "imgcache"));
  fs::remove_all(named);
}

}  // namespace
