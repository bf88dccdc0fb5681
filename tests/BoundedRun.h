// A guard for tests of work that must end: the work is tried first in a child
// process under an alarm, so a run that loops (and fills memory) ends with
// the child instead of holding up the test program. Once the child came back
// the test does the work itself and checks what it did.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace zqtest {

/// Whether `AWork` ends within `ASeconds` (an exception counts as an end).
/// Call it where no other thread of the test program holds a lock the work
/// needs.
inline bool EndsInTime(const std::function<void()>& AWork, unsigned ASeconds = 3) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(ASeconds);
    try {
      AWork();
    } catch (...) {
    }
    ::_exit(0);  // no exit handlers: the leak check belongs to the parent
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zqtest
