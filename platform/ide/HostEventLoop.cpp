/*
 * Runs posted calls, input callbacks and timers on the caller's thread, one Turn at a time. A turn
 * runs the posted calls, waits in poll until input or the nearest due time, then fires the due
 * timers. RunFor turns for a given time and Settle until Idle holds; both take the running flag,
 * so a callback cannot start either of them again.
 */
#include "platform/ide/HostEventLoop.h"

#include <poll.h>

#include <algorithm>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace ide {

namespace {

/// Marks the loop running for a scope: a callback that tried to turn the
/// loop again would run other callbacks inside itself.
class TRunningScope {
 public:
  explicit TRunningScope(bool& AFlag) : FFlag(AFlag) {
    // Raised before the flag is touched, and a constructor that throws gets no destructor call, so
    // the outer scope's flag stays set.
    if (FFlag) throw rtl::Exception("The design host's loop is running already");
    FFlag = true;
  }
  ~TRunningScope() { FFlag = false; }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

int THostEventLoop::SetTimer(unsigned intervalMs, std::function<void()> fn) {
  const std::chrono::milliseconds interval(intervalMs ? intervalMs : 1);
  // Timers and busy checks draw from one counter, so an id never stands for both.
  const int id = FNextId++;
  FTimers[id] = TTimerEntry{TClock::now() + interval, interval, std::move(fn)};
  return id;
}

void THostEventLoop::KillTimer(int id) { FTimers.erase(id); }

void THostEventLoop::Post(std::function<void()> fn) { FPosted.push_back(std::move(fn)); }

void THostEventLoop::WatchInput(int fd, std::function<void()> fn) { FWatches[fd] = std::move(fn); }

void THostEventLoop::Unwatch(int fd) { FWatches.erase(fd); }

int THostEventLoop::AddBusyCheck(std::function<bool()> fn) {
  const int id = FNextId++;
  FBusy[id] = std::move(fn);
  return id;
}

void THostEventLoop::RemoveBusyCheck(int id) { FBusy.erase(id); }

bool THostEventLoop::Idle() const {
  // Timers repeat until killed, so a single live one keeps the loop from being idle. Input watches
  // do not count.
  if (!FTimers.empty() || !FPosted.empty()) return false;
  return std::none_of(FBusy.begin(), FBusy.end(), [](const auto& b) { return b.second(); });
}

void THostEventLoop::RunPosted() {
  // Calls posted meanwhile wait for the next turn.
  std::deque<std::function<void()>> now;
  now.swap(FPosted);
  for (auto& fn : now) fn();
}

bool THostEventLoop::RunDueTimers() {
  const TClock::time_point now = TClock::now();
  // Collected first because callbacks may add or kill timers during the run. Sorting fires the
  // earliest first, with equal times in order of id.
  std::vector<std::pair<TClock::time_point, int>> due;
  for (const auto& [id, t] : FTimers)
    if (t.Due <= now) due.emplace_back(t.Due, id);
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    // The next due time is set before the callback runs. With interval 10, due at 100 and now 135,
    // it is max(110, 136) = 136.
    auto it = FTimers.find(id);
    if (it == FTimers.end()) continue;  // killed by an earlier callback
    // A timer late by more than its interval fires once, not once a missed tick.
    it->second.Due = std::max(it->second.Due + it->second.Interval, now + std::chrono::milliseconds(1));
    std::function<void()> fn = it->second.Fn;  // the callback may kill its own timer
    fn();
  }
  return !due.empty();
}

void THostEventLoop::Turn(TClock::time_point deadline) {
  RunPosted();
  TClock::time_point until = deadline;
  for (const auto& [id, t] : FTimers) until = std::min(until, t.Due);
  // A posted call that posted another must not leave it waiting, so poll returns at once.
  if (!FPosted.empty()) until = TClock::now();
  std::vector<pollfd> fds;
  for (const auto& [fd, fn] : FWatches) fds.push_back(pollfd{fd, POLLIN, 0});
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - TClock::now()).count();
  // The cast drops fractions, so one millisecond is added: 4.6 ms becomes 4, then 5, and poll does
  // not wake just before the timer is due. A time already past gives 0.
  const int timeout = static_cast<int>(std::clamp<long long>(wait + (wait > 0 ? 1 : 0), 0, 60000));
  if (!fds.empty()) {
    if (::poll(fds.data(), fds.size(), timeout) > 0)
      for (const pollfd& p : fds) {
        // Hang-up and error also run the callback, so its owner hears of them.
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        auto it = FWatches.find(p.fd);
        if (it == FWatches.end()) continue;
        // A copy, so the callback may unwatch its own descriptor while it runs.
        std::function<void()> fn = it->second;
        fn();
      }
  } else if (timeout > 0) {
    ::poll(nullptr, 0, timeout);
  }
  RunDueTimers();
}

void THostEventLoop::RunFor(unsigned ms) {
  TRunningScope running(FRunning);
  const TClock::time_point end = TClock::now() + std::chrono::milliseconds(ms);
  do {
    Turn(end);
  } while (TClock::now() < end);
  // Timers fire at the end of a turn; this runs what the last ones posted.
  RunPosted();
}

bool THostEventLoop::Settle(unsigned limitMs) {
  TRunningScope running(FRunning);
  const TClock::time_point end = TClock::now() + std::chrono::milliseconds(limitMs);
  // Idle is tested before the limit, so a loop with nothing left to do returns true even with a
  // limit of 0.
  while (!Idle()) {
    if (TClock::now() >= end) return false;
    // Short turns: a busy check may turn false without input to wake us.
    Turn(std::min(end, TClock::now() + std::chrono::milliseconds(20)));
  }
  return true;
}

}  // namespace ide
