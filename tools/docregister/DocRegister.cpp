#include "tools/docregister/DocRegister.h"

#include <array>
#include <string_view>

#include "platform/rtl/Process.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"

namespace docregister {

namespace {

// The IDE versions that carry the help utility, newest first (there never was
// a 13.0).
constexpr std::array<std::string_view, 9> kIdeKeys = {
    "Software\\Embarcadero\\BDS\\14.0", "Software\\Embarcadero\\BDS\\12.0", "Software\\Embarcadero\\BDS\\11.0",
    "Software\\Embarcadero\\BDS\\10.0", "Software\\Embarcadero\\BDS\\9.0",  "Software\\Embarcadero\\BDS\\8.0",
    "Software\\CodeGear\\BDS\\7.0",     "Software\\CodeGear\\BDS\\6.0",     "Software\\Borland\\BDS\\5.0"};
constexpr std::array<vcl::HKEY, 2> kRoots = {vcl::HKEY_CURRENT_USER, vcl::HKEY_LOCAL_MACHINE};
constexpr std::string_view kUtilityBelowRoot = "Help/Doc/H2Reg.exe";
constexpr std::string_view kCommandFileName = "h2reg.ini";

}  // namespace

std::string FindUtility() {
  vcl::TRegistry registry;
  for (vcl::HKEY root : kRoots) {
    registry.SetRootKey(root);
    for (std::string_view key : kIdeKeys) {
      if (!registry.OpenKeyReadOnly(key)) continue;
      const std::string rootDir = registry.ReadString("RootDir");
      registry.CloseKey();
      // A key without a folder would point at the file system's root.
      if (rootDir.empty()) continue;
      std::string candidate = rtl::IncludeTrailingPathDelimiter(rootDir);
      candidate += kUtilityBelowRoot;
      if (rtl::FileExists(candidate)) return candidate;
    }
  }
  return {};
}

bool IsRemoval(const std::vector<std::string>& params) {
  for (const std::string& p : params)
    if (p.size() == 2 && (p[0] == '-' || p[0] == '/') && (p[1] == 'u' || p[1] == 'U')) return true;
  return false;
}

std::vector<std::string> UtilityArguments(const std::string& utility, const std::vector<std::string>& params,
                                          const std::string& commandFile) {
  std::vector<std::string> argv;
  argv.reserve(params.size() + 3);
  argv.push_back(utility);
  argv.insert(argv.end(), params.begin(), params.end());
  if (!IsRemoval(params)) argv.emplace_back("-r");
  argv.push_back("CmdFile=" + commandFile);
  return argv;
}

int Run(const std::vector<std::string>& params, const std::string& programDir) {
  const std::string utility = FindUtility();
  if (utility.empty()) return kNoUtility;
  std::string commandFile = rtl::IncludeTrailingPathDelimiter(programDir);
  commandFile += kCommandFileName;
  if (!rtl::FileExists(commandFile)) return kNoCommandFile;
  // The utility talks to the user on the tool's own console.
  rtl::TProcessOptions options;
  options.ShareStandardStreams = true;
  const rtl::TProcessResult result = rtl::ExecuteProcess(UtilityArguments(utility, params, commandFile), options);
  // A shell's convention, so that a caller tells a killed utility from one that failed.
  return result.Signal != 0 ? 128 + result.Signal : result.ExitCode;
}

}  // namespace docregister
