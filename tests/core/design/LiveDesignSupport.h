// Tests that show live design pages in headless Chromium: a design folder of
// their own (its jq/, css/ and ui-themes/ lead to the web files), pages kept
// to that folder, a design host on it, and the check that no browser process
// outlives the host.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "tests/platform/rtl/TestSupport.h"

namespace testsupport {

/// A temporary design folder (Root/design) with the registry file beside it,
/// named by the settings while it lives; the settings come back and the
/// folder goes with it.
class TLiveDesignFolder {
 public:
  explicit TLiveDesignFolder(const std::string& APrefix,
                             std::initializer_list<const char*> AWebFolders = {"jq", "css", "ui-themes"})
      : Root(std::filesystem::temp_directory_path() / (APrefix + zq::ZQNewGUIDHTMLMapID())), Design(Root / "design") {
    std::filesystem::create_directories(Design);
    for (const char* sub : AWebFolders)
      if (std::filesystem::exists(std::filesystem::path(ZQ_WWW_FILES) / sub))
        std::filesystem::create_directory_symlink(std::filesystem::path(ZQ_WWW_FILES) / sub, Design / sub);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    rtl::SetEnvironmentVariable("ZQ_DESIGN_LOCAL_ONLY", "1");
  }
  ~TLiveDesignFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  TLiveDesignFolder(const TLiveDesignFolder&) = delete;
  TLiveDesignFolder& operator=(const TLiveDesignFolder&) = delete;

 private:
  TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  TSettingGuard FKeepFilesFolder = TSettingGuard::Environment("IWZQJQCompsFiles");
  TSettingGuard FKeepLocal = TSettingGuard::Environment("ZQ_DESIGN_LOCAL_ONLY");

 public:
  const std::filesystem::path Root;
  const std::filesystem::path Design;
};

/// The process group of the host's browser, 0 when none was started.
inline pid_t BrowserGroup(ide::TDesignHost* AHost) {
  return AHost && ide::DesignEngine() ? AHost->Engine().ProcessGroup() : 0;
}

/// After the host has gone: no process of its browser's group is left.
inline void ExpectBrowserGroupGone(pid_t AGroup) {
  if (!AGroup) return;
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = ::kill(-AGroup, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "browser processes left in group " << AGroup;
}

/// A design host with the core's hooks on a live design folder of its own.
/// When it goes, the host and its browser go (checked), then the live
/// painters' browser maker and the design settings.
class TLiveDesignHost {
 public:
  explicit TLiveDesignHost(const std::string& APrefix,
                           std::initializer_list<const char*> AWebFolders = {"jq", "css", "ui-themes"})
      : Folder(APrefix, AWebFolders), Host(std::make_unique<ide::TDesignHost>()), Hooks(std::make_unique<ide::TCoreDesignHooks>(*Host)) {}
  ~TLiveDesignHost() {
    const pid_t group = BrowserGroup(Host.get());
    Hooks.reset();
    Host.reset();
    ExpectBrowserGroupGone(group);
    zq::ZQSetDesignBrowserFactory(nullptr);
    zq::IWZQDsnUtilsFinalize();
  }
  TLiveDesignHost(const TLiveDesignHost&) = delete;
  TLiveDesignHost& operator=(const TLiveDesignHost&) = delete;

  /// Runs a host script that must end without an error; its output.
  std::string Run(const std::string& AScript) {
    std::istringstream in(AScript);
    std::ostringstream out, err;
    EXPECT_TRUE(Host->Run(in, out, err)) << AScript << err.str();
    return out.str();
  }
  /// The first paint asks for the live pages; the loop serves them.
  void ShowLivePages() {
    Host->Surface().Paint();
    ASSERT_TRUE(Host->Loop().Settle(20000));
  }

  TLiveDesignFolder Folder;
  std::unique_ptr<ide::TDesignHost> Host;
  std::unique_ptr<ide::TCoreDesignHooks> Hooks;
};

}  // namespace testsupport
