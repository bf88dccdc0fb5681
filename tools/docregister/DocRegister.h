// The help registration tool's work, apart from its `main` so that the
// program stays a thin shell around it.
#pragma once

#include <string>
#include <vector>

namespace docregister {

/// Exit codes of the tool besides the registration utility's own.
inline constexpr int kNoUtility = 1;      // no IDE key leads to the utility
inline constexpr int kNoCommandFile = 2;  // "h2reg.ini" is missing beside the program
inline constexpr int kFailed = 99;        // an exception ended the work

/// The first registration utility that exists as a file, looked for under the
/// IDE keys of the current user, then of the machine, newest IDE first; ""
/// when there is none.
std::string FindUtility();

/// True when the parameters hold the removal switch: "-u" or "/u" in either
/// case.
bool IsRemoval(const std::vector<std::string>& params);

/// The utility's argument vector: the utility, every parameter unchanged and
/// in order, "-r" unless the removal switch is given, then "CmdFile=" and the
/// command file's path.
std::vector<std::string> UtilityArguments(const std::string& utility, const std::vector<std::string>& params,
                                          const std::string& commandFile);

/// Finds the utility, runs it on "h2reg.ini" in `programDir` with the
/// program's standard streams and answers the tool's exit code: the
/// utility's own, 128 + the signal that ended it, or `kNoUtility` /
/// `kNoCommandFile` (nothing is started then). Failures to start raise.
int Run(const std::vector<std::string>& params, const std::string& programDir);

}  // namespace docregister
