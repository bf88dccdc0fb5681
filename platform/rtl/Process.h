// Running another program: an argument vector handed straight to the
// program (never through a shell), optional input, captured output (or the
// caller's own standard streams shared), a time limit and the exit code.
#pragma once

#include <string>
#include <vector>

namespace rtl {

struct TProcessOptions {
  std::string WorkingDir;            // "" keeps the caller's
  std::string Input;                 // written to the program's standard input
  std::vector<std::string> Env;      // "NAME=value" added to (or replacing in) the caller's environment
  int TimeoutMs = -1;                // < 0: wait as long as it runs
  bool MergeErrorIntoOutput = false; // standard error into `Output`
  std::size_t MaxOutputBytes = 64u << 20;  // each stream is cut beyond this
  /// The program reads and writes the caller's own standard input, output
  /// and error (a console tool handing its terminal on); `Input`,
  /// `MergeErrorIntoOutput` and `MaxOutputBytes` then play no part and the
  /// result's `Output` and `Error` stay empty.
  bool ShareStandardStreams = false;
};

struct TProcessResult {
  int ExitCode = -1;       // the exit status; -1 when killed by a signal
  int Signal = 0;          // the signal that ended it, 0 when it exited
  bool TimedOut = false;   // killed because the time limit passed
  std::string Output;      // standard output
  std::string Error;       // standard error (empty with MergeErrorIntoOutput)
};

/// Runs argv[0] (looked up in PATH when it has no "/") with the arguments
/// argv[1..] and waits for it. Raises `EOSError` "Cannot run "<program>":
/// <reason>" when the program cannot be started; an empty argv raises
/// `EArgumentException`.
TProcessResult ExecuteProcess(const std::vector<std::string>& argv, const TProcessOptions& options = {});

}  // namespace rtl
