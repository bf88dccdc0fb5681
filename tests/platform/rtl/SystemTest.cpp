/*
 * Checks the services that touch the operating system: environment, threads, locks and child
 * processes. ExecuteProcess gets most of the attention: it takes an argument vector and options
 * and reports exit code, signal, timeout and captured text in one result. Some tests change state
 * of the whole process, such as a signal handler or a standard stream, and put it back before
 * going on.
 */
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/SyncObjs.h"
#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace {

TEST(System, EnvironmentPathsAndThreads) {
  EXPECT_TRUE(SetEnvironmentVariable("RTL_TEST_VAR", "v 1"));
  EXPECT_EQ(GetEnvironmentVariable("RTL_TEST_VAR"), "v 1");
  EXPECT_EQ(GetEnvironmentVariable("RTL_TEST_SURELY_UNSET"), "");
  EXPECT_EQ(ExtractFileName(ExecutablePath()), "test_platform_rtl");
  EXPECT_FALSE(IsRelativePath(ExecutablePath()));
  EXPECT_TRUE(IsMainThread());
  EXPECT_EQ(GetCurrentThreadId(), MainThreadID());
  // Starts as true so that a thread which stored nothing would fail the check. The join ends the
  // thread before the variable is read.
  bool otherIsMain = true;
  std::thread([&] { otherIsMain = IsMainThread(); }).join();
  EXPECT_FALSE(otherIsMain);

  UInt64 t0 = GetTickCount64();
  Sleep(20);
  // There is no upper bound, because a busy machine may wake the thread much later.
  EXPECT_GE(GetTickCount64() - t0, 20u);
}

// Entering twice needs two Leave calls. After the first one the section is still held once, which
// is why the other thread must be refused.
TEST(System, CriticalSectionIsReentrantAndExcludes) {
  TCriticalSection cs;
  cs.Enter();
  EXPECT_TRUE(cs.TryEnter());  // the owner may enter again
  cs.Leave();
  bool otherGot = true;
  std::thread([&] { otherGot = cs.TryEnter(); }).join();
  EXPECT_FALSE(otherGot);
  cs.Leave();
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        // Both guards lock the same section, so each round also tests nesting. The counter is a
        // plain int: if the section let two threads in, lost updates could leave it below 4000.
        TCriticalSectionGuard g(cs);
        std::lock_guard<TCriticalSection> again(cs);
        ++counter;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 4000);
}

TEST(System, ProcessRunsAnArgumentVectorWithoutAShell) {
  TProcessResult r = ExecuteProcess({"sh", "-c", "printf out; printf err >&2; exit 3"});
  EXPECT_EQ(r.ExitCode, 3);
  EXPECT_EQ(r.Output, "out");
  EXPECT_EQ(r.Error, "err");

  // Metacharacters reach the program as they are: no shell reads them.
  r = ExecuteProcess({"printf", "%s|", "a b", "$(echo x)", ";rm -rf /", "*"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Output, "a b|$(echo x)|;rm -rf /|*|");

  TProcessOptions input;
  // The input is 200000 characters plus the five of "\nend\n", hence 200005. Trim removes the
  // padding some versions of wc print.
  input.Input = std::string(200000, 'x') + "\nend\n";  // more than a pipe holds
  r = ExecuteProcess({"wc", "-c"}, input);
  EXPECT_EQ(Trim(r.Output), "200005");

  TProcessOptions merged;
  merged.MergeErrorIntoOutput = true;
  merged.Env = {"RTL_CHILD=child value"};
  merged.WorkingDir = "/";
  // The folder name is written to the error stream and still has to appear in Output, after the
  // echoed line.
  r = ExecuteProcess({"sh", "-c", "echo \"$RTL_CHILD\"; pwd >&2"}, merged);
  EXPECT_EQ(r.Output, "child value\n/\n");
  EXPECT_EQ(r.Error, "");

  TProcessOptions limited;
  // When the time runs out the child is killed with signal 9. A child ended by a signal has no
  // exit code, so -1 stands in for it.
  limited.TimeoutMs = 200;
  r = ExecuteProcess({"sleep", "10"}, limited);
  EXPECT_TRUE(r.TimedOut);
  EXPECT_EQ(r.Signal, 9);
  EXPECT_EQ(r.ExitCode, -1);

  // A program that cannot be started raises an exception, unlike one that runs and returns a
  // nonzero code.
  try {
    ExecuteProcess({"/no/such/program"});
    ADD_FAILURE();
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Message(), "Cannot run \"/no/such/program\": No such file or directory");
  }
  EXPECT_THROW(ExecuteProcess({}), EArgumentException);
}

// Points one of this process's standard streams at a file for the scope.
class TStreamToFile {
 public:
  // The original descriptor is duplicated before it is replaced, so the destructor can restore it.
  // Flushing first sends text still buffered by stdio to the old target and not into the file.
  TStreamToFile(int fd, const std::string& path, int flags) : FFd(fd), FSaved(::dup(fd)) {
    std::fflush(nullptr);
    int f = ::open(path.c_str(), flags, 0600);
    ::dup2(f, fd);
    ::close(f);
  }
  // Flushes again before switching back, so that text buffered during the scope lands in the file.
  ~TStreamToFile() {
    std::fflush(nullptr);
    ::dup2(FSaved, FFd);
    ::close(FSaved);
  }

 private:
  int FFd, FSaved;
};

// A caller that ignores SIGCHLD has the system reap its children, so the
// child's end cannot be learned: it is told as unknown (ExitCode -1, no
// signal), never as a success, whether it failed or not.
TEST(System, ProcessEndUnknownWhenTheCallerIgnoresChildSignals) {
  // The word struct is required, because a function of the same name hides the type. The
  // disposition applies to the whole process, so the old one is kept in saved and restored after
  // the loop.
  struct sigaction ignore {}, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &saved), 0);
  TProcessOptions shared;
  shared.ShareStandardStreams = true;
  TProcessOptions sharedTimed = shared;
  sharedTimed.TimeoutMs = 5000;
  struct Case {
    const char* Script;
    const TProcessOptions* Options;
  };
  const TProcessOptions captured;
  // The cases cover captured streams, shared streams and shared streams with a time limit. "exit
  // 0" is among them because a real success must be reported as unknown too.
  const Case cases[] = {{"exit 7", &captured}, {"exit 0", &captured}, {"exit 7", &shared}, {"exit 7", &sharedTimed}};
  for (const Case& c : cases) {
    const TProcessResult r = ExecuteProcess({"sh", "-c", c.Script}, *c.Options);
    // EXPECT lets the loop go on after a failure; an ASSERT would return before the signal
    // disposition is restored.
    EXPECT_EQ(r.ExitCode, -1) << c.Script;
    EXPECT_EQ(r.Signal, 0) << c.Script;
    EXPECT_FALSE(r.TimedOut) << c.Script;
  }
  ::sigaction(SIGCHLD, &saved, nullptr);
  // With the default disposition back, the end is known again.
  EXPECT_EQ(ExecuteProcess({"sh", "-c", "exit 7"}).ExitCode, 7);
}

// With shared streams the child reads and writes the caller's own descriptors. The Input option is
// then ignored and Output and Error stay empty, so the results are checked through the files.
TEST(System, ProcessSharesTheCallersStandardStreams) {
  std::string tmpl = GetTempPath() + "rtl-process-XXXXXX";
  const std::string dir = mkdtemp(tmpl.data());
  const std::string in = dir + "/in.txt", out = dir + "/out.txt", err = dir + "/err.txt";
  WriteAllText(in, "typed line\n");
  TProcessOptions shared;
  shared.ShareStandardStreams = true;
  shared.Input = "never written";
  TProcessResult r;
  {
    // The redirection ends with this block, before any check runs, so failure messages reach the
    // real output.
    TStreamToFile i(0, in, O_RDONLY), o(1, out, O_WRONLY | O_CREAT | O_TRUNC), e(2, err, O_WRONLY | O_CREAT | O_TRUNC);
    r = ExecuteProcess({"sh", "-c", "read l; printf 'got %s' \"$l\"; printf oops >&2; exit 5"}, shared);
  }
  EXPECT_EQ(r.ExitCode, 5);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(ReadAllText(out), "got typed line");
  EXPECT_EQ(ReadAllText(err), "oops");
  std::filesystem::remove_all(dir);

  // A signal and the time limit are told apart as with captured streams.
  r = ExecuteProcess({"sh", "-c", "kill -TERM $$"}, shared);
  EXPECT_EQ(r.Signal, 15);
  EXPECT_EQ(r.ExitCode, -1);
  EXPECT_FALSE(r.TimedOut);
  shared.TimeoutMs = 200;
  r = ExecuteProcess({"sleep", "10"}, shared);
  EXPECT_TRUE(r.TimedOut);
  EXPECT_EQ(r.Signal, 9);
  // A limit that is not reached must leave the normal result untouched.
  shared.TimeoutMs = 5000;
  r = ExecuteProcess({"true"}, shared);
  EXPECT_FALSE(r.TimedOut);
  EXPECT_EQ(r.ExitCode, 0);
}

}  // namespace
