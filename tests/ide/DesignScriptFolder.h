// Running a showcase design script (demo/design) as its README says: the
// design host program in a copy of the folder, with a design folder of its
// own, both removed at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"

namespace testsupport {

/// A copy of demo/design (Root/design) and a design folder (Root/files).
class TDesignScriptFolder {
 public:
  TDesignScriptFolder(const std::string& ASourceRoot, const std::string& AHostPath) : FHostPath(AHostPath) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq-design-scripts-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Root = pattern;
    std::filesystem::copy(std::filesystem::path(ASourceRoot) / "demo" / "design", Root / "design",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Root / "files");
  }
  ~TDesignScriptFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  TDesignScriptFolder(const TDesignScriptFolder&) = delete;
  TDesignScriptFolder& operator=(const TDesignScriptFolder&) = delete;

  /// Links the browser libraries of `AWebFiles` (www/files) into the design
  /// folder, as a developer's design folder holds them: a live page then
  /// runs its scripts.
  void LinkWebFiles(const std::filesystem::path& AWebFiles) const {
    for (const char* sub : {"jq", "css", "ui-themes"})
      if (std::filesystem::exists(AWebFiles / sub))
        std::filesystem::create_directory_symlink(AWebFiles / sub, Root / "files" / sub);
  }

  /// Runs the copy's script `AScript` after the lines `ALoad` (the plug-ins),
  /// with `AEnv` ("NAME=value") beside the design folder's setting.
  rtl::TProcessResult Run(const std::string& AScript, const std::string& ALoad,
                          std::vector<std::string> AEnv = {}) const {
    rtl::TProcessOptions options;
    options.WorkingDir = (Root / "design").string();
    options.Input = ALoad + rtl::ReadAllText((Root / "design" / AScript).string());
    AEnv.push_back("IWZQJQCompsFiles=" + (Root / "files").string());
    // The host loads the plug-ins' libraries at run time, and with them their
    // thread-local data, which the leak checker's last scan of this build's
    // sanitizer reads from a wrong range now and then and crashes. The run
    // is checked for memory faults; leaks of the host and plug-ins are
    // checked by the test programs that run the same hosts in process.
    AEnv.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    options.Env = std::move(AEnv);
    options.TimeoutMs = 120000;
    return rtl::ExecuteProcess({FHostPath}, options);
  }

  std::filesystem::path Root;

 private:
  std::string FHostPath;
};

}  // namespace testsupport
