#include "tools/docregister/DocRegister.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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
constexpr std::array<std::pair<vcl::HKEY, std::string_view>, 2> kRoots = {
    {{vcl::HKEY_CURRENT_USER, "HKEY_CURRENT_USER"}, {vcl::HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}}};
constexpr std::string_view kUtilityBelowRoot = "Help/Doc/H2Reg.exe";
constexpr std::string_view kCommandFileName = "h2reg.ini";

// How the registry file names the IDE's folder.
constexpr std::string_view kRegistryExample =
    "  [HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\14.0]\n"
    "  RootDir=/path/to/the/IDE\n";

// Why the file cannot be opened for reading ("" when it can): the registry
// stand-in takes a file it cannot read for an empty one, and the user would
// be told that it holds no key.
std::string UnreadableReason(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const char* reason = strerrordesc_np(errno);
    return reason ? reason : "error " + std::to_string(errno);
  }
  ::close(fd);
  return {};
}

}  // namespace

TUtilitySearch FindUtility() {
  TUtilitySearch search;
  try {
    search.RegistryFile = vcl::RegistryFileName();
  } catch (const vcl::ERegistryException& e) {
    search.Problem = e.Message();
    return search;
  }
  search.RegistryFound = rtl::FileExists(search.RegistryFile);
  if (!search.RegistryFound) return search;
  if (const std::string reason = UnreadableReason(search.RegistryFile); !reason.empty()) {
    search.Problem = "cannot read the registry file \"" + search.RegistryFile + "\": " + reason;
    return search;
  }
  vcl::TRegistry registry;
  for (const auto& [root, rootName] : kRoots) {
    registry.SetRootKey(root);
    for (std::string_view key : kIdeKeys) {
      if (!registry.OpenKeyReadOnly(key)) continue;
      const std::string rootDir = registry.ReadString("RootDir");
      registry.CloseKey();
      // A key without a folder would point at the file system's root.
      if (rootDir.empty()) continue;
      std::string candidate = rtl::IncludeTrailingPathDelimiter(rootDir);
      candidate += kUtilityBelowRoot;
      search.Candidates.push_back({std::string(rootName) + "\\" + std::string(key), candidate});
      if (rtl::FileExists(candidate)) {
        search.Utility = std::move(candidate);
        return search;
      }
    }
  }
  return search;
}

std::string NoUtilityMessage(const TUtilitySearch& search) {
  if (!search.Problem.empty()) return "docregister: " + search.Problem + "\n";
  if (!search.RegistryFound)
    return "docregister: no registry file \"" + search.RegistryFile +
           "\" (setting ZQ_REGISTRY_FILE); it names the IDE's folder, for example:\n" + std::string(kRegistryExample);
  if (search.Candidates.empty())
    return "docregister: no IDE key with a \"RootDir\" in \"" + search.RegistryFile +
           "\" (keys Software\\Embarcadero\\BDS\\14.0 down to Software\\Borland\\BDS\\5.0, under "
           "HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE), for example:\n" +
           std::string(kRegistryExample);
  std::string text;
  for (const TUtilitySearch::TCandidate& c : search.Candidates)
    text += "docregister: no H2Reg.exe at \"" + c.Utility + "\" (the \"RootDir\" of " + c.Key + ")\n";
  return text;
}

bool IsRemoval(const std::vector<std::string>& params) {
  for (const std::string& p : params)
    if (p.size() == 2 && (p[0] == '-' || p[0] == '/') && (p[1] == 'u' || p[1] == 'U')) return true;
  return false;
}

bool IsHelp(const std::vector<std::string>& params) {
  for (const std::string& p : params)
    if (p == "-h" || p == "--help" || p == "/?") return true;
  return false;
}

std::string Usage() {
  return "Usage: docregister [-u | /u] [parameter ...]\n"
         "       docregister -h | --help | /?\n"
         "\n"
         "Registers the components' help with the IDE's help system, or removes it\n"
         "with -u or /u (either case), by running the IDE's help registration utility\n"
         "<RootDir>/Help/Doc/H2Reg.exe on \"h2reg.ini\" beside this program. Every\n"
         "parameter reaches the utility as it stands; \"-r\" follows unless removing.\n"
         "\n"
         "<RootDir> is the value \"RootDir\" of the first IDE key, from\n"
         "Software\\Embarcadero\\BDS\\14.0 down to Software\\Borland\\BDS\\5.0, under\n"
         "HKEY_CURRENT_USER, then HKEY_LOCAL_MACHINE, whose utility exists. The keys are\n"
         "read from the registry file ~/.config/iwzqjq/registry.ini (setting\n"
         "ZQ_REGISTRY_FILE), for example:\n" +
         std::string(kRegistryExample) +
         "\n"
         "Exit codes: the utility's own; 128 + the signal that ended it; 1 no utility;\n"
         "2 no \"h2reg.ini\" beside this program; 99 the utility could not start.\n";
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

int Run(const std::vector<std::string>& params, const std::string& programDir, std::ostream& out) {
  if (IsHelp(params)) {
    out << Usage() << std::flush;
    // Help that could not be written (a full disk, a closed pipe) is no success.
    return out ? 0 : kFailed;
  }
  const TUtilitySearch search = FindUtility();
  if (search.Utility.empty()) {
    out << NoUtilityMessage(search) << std::flush;
    return kNoUtility;
  }
  // Without its own folder the tool would look for the command file in the
  // file system's root.
  if (programDir.empty()) {
    out << "docregister: cannot tell this program's own folder, where the command file \"" << kCommandFileName
        << "\" lies\n"
        << std::flush;
    return kNoCommandFile;
  }
  std::string commandFile = rtl::IncludeTrailingPathDelimiter(programDir);
  commandFile += kCommandFileName;
  if (!rtl::FileExists(commandFile)) {
    out << "docregister: no command file \"" << commandFile << "\" beside the program\n" << std::flush;
    return kNoCommandFile;
  }
  // A caller that ignores SIGCHLD hands that on: the system would then reap
  // the utility itself and its exit code would be lost.
  std::signal(SIGCHLD, SIG_DFL);
  // The utility talks to the user on the tool's own console.
  rtl::TProcessOptions options;
  options.ShareStandardStreams = true;
  const rtl::TProcessResult result =
      rtl::ExecuteProcess(UtilityArguments(search.Utility, params, commandFile), options);
  // A shell's convention, so that a caller tells a killed utility from one that failed.
  return result.Signal != 0 ? 128 + result.Signal : result.ExitCode;
}

}  // namespace docregister
