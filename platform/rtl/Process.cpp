/*
 * Runs a program to its end, feeding its input and collecting its output, with an optional time
 * limit. `ExecuteProcess` makes the pipes, spawns the child, then serves all pipes from one `poll`
 * loop, so that neither side blocks on a full pipe. With shared standard streams there are no
 * pipes, and it only watches the clock. Past the limit the child is killed, and it still has to be
 * waited for. `WaitFor` collects the wait status and `Finished` turns it into an exit code or a
 * signal number.
 */
#include "platform/rtl/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>

#include "platform/rtl/Exceptions.h"

extern char** environ;

namespace rtl {

namespace {

// The English text of an error number whatever the process locale.
std::string ErrorText(int err) {
  const char* msg = strerrordesc_np(err);
  return msg ? msg : "Unknown error " + std::to_string(err);
}

// Owns both descriptors, with -1 for a closed end, so closing twice does nothing and an exception
// leaves no pipe open. Pass it by reference: a copy would close the same numbers again.
struct TPipe {
  int Fd[2] = {-1, -1};
  ~TPipe() { Close(); }
  void Close() {
    for (int& f : Fd) {
      if (f >= 0) ::close(f);
      f = -1;
    }
  }
  void CloseEnd(int i) {
    if (Fd[i] >= 0) ::close(Fd[i]);
    Fd[i] = -1;
  }
};

void MakePipe(TPipe& p) {
  // Close-on-exec keeps the parent's ends out of the child; the copies made by `dup2` on 0, 1 and
  // 2 do not inherit the flag. Otherwise the child would hold the write end of its own input and
  // never see it end.
  if (::pipe2(p.Fd, O_CLOEXEC) != 0) throw EOSError(std::string("Cannot create a pipe: ") + ErrorText(errno));
}

// A later entry replaces an earlier one of the same name but keeps its place: A=1, B=2 with the
// extra A=3 gives A=3, B=2.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::map<std::string, std::string> vars;
  std::vector<std::string> order;
  auto put = [&](const std::string& kv) {
    std::string key = kv.substr(0, kv.find('='));
    if (!vars.count(key)) order.push_back(key);
    vars[key] = kv;
  };
  for (char** e = environ; e && *e; ++e) put(*e);
  for (const auto& kv : extra) put(kv);
  std::vector<std::string> out;
  for (const auto& k : order) out.push_back(vars[k]);
  return out;
}

// The child's wait status, once it has ended; none when it cannot be waited
// for (a caller that ignores SIGCHLD has the system reap its children): how
// it ended is then unknown, and never taken for a success.
std::optional<int> WaitFor(pid_t pid) {
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) >= 0) return status;
    if (errno != EINTR) return std::nullopt;
  }
}

TProcessResult& Finished(std::optional<int> waited, TProcessResult& result) {
  // With no status both fields keep their defaults. A child ended by a signal likewise leaves
  // `ExitCode` alone and sets only `Signal`.
  if (!waited) return result;  // ExitCode stays -1
  const int status = *waited;
  if (WIFEXITED(status)) {
    result.ExitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.Signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace

TProcessResult ExecuteProcess(const std::vector<std::string>& argv, const TProcessOptions& options) {
  if (argv.empty() || argv[0].empty()) throw EArgumentException("No program to run");
  const bool shared = options.ShareStandardStreams;
  TPipe in, out, err;
  if (!shared) {
    MakePipe(in);
    MakePipe(out);
    if (!options.MergeErrorIntoOutput) MakePipe(err);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!shared) {
    posix_spawn_file_actions_adddup2(&actions, in.Fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.Fd[1], 1);
    // When merged, `err` is never opened: its ends stay -1, and the code below passes over them.
    posix_spawn_file_actions_adddup2(&actions, options.MergeErrorIntoOutput ? out.Fd[1] : err.Fd[1], 2);
  }
  if (!options.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.WorkingDir.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with default signal handling whatever the server set.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  // The signal set and mask given above take effect only with these flags.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings = MergedEnvironment(options.Env);
  std::vector<char*> env;
  // These are pointers into `envStrings`, which must stay alive and unchanged until the spawn has
  // returned; the same goes for `args` and `argv`.
  for (auto& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);

  pid_t pid = -1;
  int rc = argv[0].find('/') == std::string::npos
               ? posix_spawnp(&pid, argv[0].c_str(), &actions, &attr, args.data(), env.data())
               : posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The spawn functions return the error number instead of setting `errno`, so the message is
  // built from `rc`.
  if (rc != 0) throw EOSError("Cannot run \"" + argv[0] + "\": " + ErrorText(rc));

  TProcessResult result;
  const auto start = std::chrono::steady_clock::now();
  if (shared) {
    // Nothing to read: only the time limit needs watching while it runs.
    if (options.TimeoutMs >= 0) {
      int status = 0;
      for (;;) {
        // `WNOHANG` gives 0 while the child runs. Once this call has returned the pid the child is
        // reaped, so the status is used at once and `WaitFor` is not called again.
        pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) return Finished(status, result);
        if (w < 0 && errno != EINTR) break;
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= options.TimeoutMs) {
          ::kill(pid, SIGKILL);
          result.TimedOut = true;
          break;
        }
        ::poll(nullptr, 0, static_cast<int>(std::min<long long>(10, options.TimeoutMs - elapsed)));
      }
    }
    return Finished(WaitFor(pid), result);
  }

  in.CloseEnd(0);
  // The parent's copy of the write end has to go, or reading would never report the end of the
  // output.
  out.CloseEnd(1);
  err.CloseEnd(1);
  // Non-blocking ends so that one full pipe never stalls the others.
  for (int fd : {in.Fd[1], out.Fd[0], err.Fd[0]})
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  // With nothing to send, the child sees the end of its input at once.
  if (options.Input.empty()) in.CloseEnd(1);

  std::size_t written = 0;
  char buf[16384];
  while (out.Fd[0] >= 0 || err.Fd[0] >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out.Fd[0] >= 0) fds[n++] = {out.Fd[0], POLLIN, 0};
    if (err.Fd[0] >= 0) fds[n++] = {err.Fd[0], POLLIN, 0};
    if (in.Fd[1] >= 0) fds[n++] = {in.Fd[1], POLLOUT, 0};
    int wait = 100;
    if (options.TimeoutMs >= 0) {
      auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      if (elapsed >= options.TimeoutMs) {
        ::kill(pid, SIGKILL);
        result.TimedOut = true;
        break;
      }
      wait = static_cast<int>(std::min<long long>(wait, options.TimeoutMs - elapsed));
    }
    // An interrupted `poll` goes on to the loop below, where the zeroed `revents` make it skip
    // every entry.
    if (::poll(fds, static_cast<nfds_t>(n), wait) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == in.Fd[1]) {
        ssize_t w = ::write(in.Fd[1], options.Input.data() + written, options.Input.size() - written);
        // A pipe may take only part of the data; `written` remembers where the next write starts.
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) written = options.Input.size();  // the reader is gone
        if (written >= options.Input.size()) in.CloseEnd(1);
        continue;
      }
      TPipe& p = fds[i].fd == out.Fd[0] ? out : err;
      std::string& dest = fds[i].fd == out.Fd[0] ? result.Output : result.Error;
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      if (r > 0) {
        // Output beyond the limit is still read, then dropped, so that the child does not stall on
        // a full pipe. With a limit of 100 and 90 bytes held, a read of 50 adds 10. The limit
        // holds for each stream by itself.
        std::size_t room = options.MaxOutputBytes > dest.size() ? options.MaxOutputBytes - dest.size() : 0;
        dest.append(buf, std::min<std::size_t>(room, static_cast<std::size_t>(r)));
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        p.CloseEnd(0);
      }
    }
  }
  // Closing comes before waiting: a child still reading its input now sees the end of it, where
  // otherwise both sides could wait for each other.
  in.Close();
  out.Close();
  err.Close();
  return Finished(WaitFor(pid), result);
}

}  // namespace rtl
