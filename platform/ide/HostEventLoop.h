// The design host's message loop: timers (vcl::TTimer reaches it as the
// default loop while a host runs), calls posted for the next turn, and
// descriptors watched for input (the page engine's pipe). Everything runs
// on the thread that turns the loop, one callback at a time.
//
// The loop turns only when the host asks it to (`RunFor`, `Settle`): the
// host's `wait` and `settle` commands. Nothing else pumps it, so a callback
// never runs inside another one.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "platform/vcl/ExtCtrls.h"

namespace ide {

class THostEventLoop : public vcl::IEventLoop {
 public:
  using TClock = std::chrono::steady_clock;

  THostEventLoop() = default;
  THostEventLoop(const THostEventLoop&) = delete;
  THostEventLoop& operator=(const THostEventLoop&) = delete;

  /// Calls `fn` every `intervalMs` milliseconds (0 counts as 1) until killed.
  int SetTimer(unsigned intervalMs, std::function<void()> fn) override;
  void KillTimer(int id) override;
  int ActiveTimers() const { return static_cast<int>(FTimers.size()); }

  /// Runs `fn` at the next turn of the loop.
  void Post(std::function<void()> fn);
  /// Runs `fn` whenever `fd` has input (or was closed by the other end);
  /// one watch a descriptor, a second replaces the first.
  void WatchInput(int fd, std::function<void()> fn);
  void Unwatch(int fd);
  /// Work in flight (a page that is loading) holds `Settle` back while
  /// `fn` answers true. Returns an id for `RemoveBusyCheck`.
  int AddBusyCheck(std::function<bool()> fn);
  void RemoveBusyCheck(int id);

  /// Nothing left to do: no timer, no posted call, no work in flight.
  bool Idle() const;
  /// Turns the loop for `ms` milliseconds.
  void RunFor(unsigned ms);
  /// Turns the loop until it is idle; false when it still is not after
  /// `limitMs` milliseconds.
  bool Settle(unsigned limitMs);

 private:
  struct TTimerEntry {
    TClock::time_point Due;
    std::chrono::milliseconds Interval;
    std::function<void()> Fn;
  };
  /// One turn: posted calls, then watched input, then timers due; waits
  /// for input at most until `deadline` when there was nothing to run.
  void Turn(TClock::time_point deadline);
  void RunPosted();
  bool RunDueTimers();

  std::map<int, TTimerEntry> FTimers;
  std::deque<std::function<void()>> FPosted;
  std::map<int, std::function<void()>> FWatches;
  std::map<int, std::function<bool()>> FBusy;
  int FNextId = 1;
  bool FRunning = false;
};

}  // namespace ide
