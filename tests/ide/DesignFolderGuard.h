// Running plug-ins in the design host from a test: a design folder of its
// own (the pages and config.ini they write land in a fresh temporary folder,
// removed and the setting restored when the guard goes) and a script run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestSupport.h"

namespace testsupport {

class TDesignFolderGuard {
 public:
  explicit TDesignFolderGuard(const std::string& APrefix)
      : FKeep(TSettingGuard::Environment("IWZQJQCompsFiles")),
        FFolder(std::filesystem::temp_directory_path() / (APrefix + zq::ZQNewGUIDHTMLMapID())) {
    std::filesystem::create_directories(FFolder);
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", FFolder.string());
  }
  ~TDesignFolderGuard() {
    std::error_code ec;
    std::filesystem::remove_all(FFolder, ec);
  }
  TDesignFolderGuard(const TDesignFolderGuard&) = delete;
  TDesignFolderGuard& operator=(const TDesignFolderGuard&) = delete;

  const std::filesystem::path& Folder() const { return FFolder; }

 private:
  TSettingGuard FKeep;
  std::filesystem::path FFolder;
};

/// The base verbs the suite's component editor shows for a script container,
/// a control of the live view (as the host's "verbs" prints them; the last
/// one is the host's own, without a caption).
inline constexpr const char* kScriptContainerVerbs =
    "0: About Vornik 2.8.0.181\n"
    "1: View Source\n"
    "  1.0: HTML\n"
    "  1.1: Script\n"
    "2: Plugin Documentation\n"
    "3: &Refresh\n"
    "4: Design Time &Theme\n"
    "5: \n";

/// Runs a design host script that must end without an error in `AHost`
/// and answers what it printed.
inline std::string RunDesignScript(ide::TDesignHost& AHost, const std::string& AScript) {
  std::istringstream in(AScript);
  std::ostringstream out, err;
  EXPECT_TRUE(AHost.Run(in, out, err));
  EXPECT_EQ(err.str(), "");
  return out.str();
}

/// The same in a host of its own.
inline std::string RunDesignHost(const std::string& AScript) {
  ide::TDesignHost host;
  return RunDesignScript(host, AScript);
}

}  // namespace testsupport
