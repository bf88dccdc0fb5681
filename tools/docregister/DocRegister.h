// The help registration tool's work, apart from its `main` so that the
// program stays a thin shell around it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace docregister {

/// Exit codes of the tool besides the registration utility's own.
inline constexpr int kNoUtility = 1;      // no IDE key leads to the utility
inline constexpr int kNoCommandFile = 2;  // "h2reg.ini" is missing beside the program
inline constexpr int kFailed = 99;        // an exception ended the work

/// Where the search for the registration utility looked and what it found.
struct TUtilitySearch {
  struct TCandidate {
    std::string Key;      // the IDE key with a "RootDir", its root first
    std::string Utility;  // the utility's path below that folder
  };
  std::string RegistryFile;  // the registry stand-in that was read
  std::string Problem;       // why it could not be read ("" when it could)
  bool RegistryFound = false;
  std::vector<TCandidate> Candidates;  // in the order they were tried
  std::string Utility;                 // the first candidate that exists; "" when none does
};

/// Looks for the registration utility under the IDE keys of the current
/// user, then of the machine, newest IDE first.
TUtilitySearch FindUtility();

/// What the user is told when the search found no utility: the registry
/// file, the keys or the utility's paths that are missing, one line each.
std::string NoUtilityMessage(const TUtilitySearch& search);

/// True when the parameters hold the removal switch: "-u" or "/u" in either
/// case.
bool IsRemoval(const std::vector<std::string>& params);

/// True when the parameters ask for the usage: "-h", "--help" or "/?".
bool IsHelp(const std::vector<std::string>& params);

/// The usage text, ended by a line break.
std::string Usage();

/// The utility's argument vector: the utility, every parameter unchanged and
/// in order, "-r" unless the removal switch is given, then "CmdFile=" and the
/// command file's path.
std::vector<std::string> UtilityArguments(const std::string& utility, const std::vector<std::string>& params,
                                          const std::string& commandFile);

/// Prints the usage when asked (and answers 0), else finds the utility,
/// runs it on "h2reg.ini" in `programDir` with the program's standard
/// streams and answers the tool's exit code: the utility's own, 128 + the
/// signal that ended it, or `kNoUtility` / `kNoCommandFile` with what is
/// missing written to `out` (nothing is started then). Failures to start
/// raise.
int Run(const std::vector<std::string>& params, const std::string& programDir, std::ostream& out);

}  // namespace docregister
