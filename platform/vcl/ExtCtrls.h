// Timers that run on an event loop their owner supplies (the design host's
// loop, a fake clock in tests), never on a thread of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/classes/Component.h"

namespace vcl {

/// An event loop that can call back after a time: the host's message loop.
/// Callbacks run on the loop's own thread, one at a time.
class IEventLoop {
 public:
  virtual ~IEventLoop() = default;
  /// Calls `fn` every `intervalMs` milliseconds until killed; returns the id.
  virtual int SetTimer(unsigned intervalMs, std::function<void()> fn) = 0;
  /// Stops a timer; unknown ids are ignored.
  virtual void KillTimer(int id) = 0;
};

/// Implemented by an owner (a form, a design host) that gives its timers a loop.
class IEventLoopProvider {
 public:
  virtual ~IEventLoopProvider() = default;
  virtual IEventLoop* GetEventLoop() = 0;
};

/// The loop timers use when neither they nor their owners name one; null
/// (the default) leaves such timers idle.
IEventLoop* DefaultEventLoop();
void SetDefaultEventLoop(IEventLoop* loop);

/// A loop driven by hand: time moves only in `Advance`, which runs the
/// timers that fall due in order of their time.
class TFakeEventLoop : public IEventLoop {
 public:
  int SetTimer(unsigned intervalMs, std::function<void()> fn) override;
  void KillTimer(int id) override;
  /// Moves the clock forward, firing every timer that falls due on the way
  /// (a timer fires once for each interval that passes).
  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return FNow; }
  int ActiveTimers() const { return static_cast<int>(FTimers.size()); }

 private:
  struct Entry {
    std::uint64_t Due;
    unsigned Interval;
    std::function<void()> Fn;
  };
  std::map<int, Entry> FTimers;
  std::uint64_t FNow = 0;
  int FNextId = 1;
};

/// Fires `OnTimer` every `Interval` milliseconds while enabled and given a
/// loop: its own (`SetEventLoop`), else the first owner that provides one,
/// else the default loop. A handler that disables the timer makes it one-shot.
class TTimer : public rtl::TComponent {
  RTL_DECLARE_CLASS(TTimer, rtl::TComponent)

 public:
  explicit TTimer(rtl::TComponent* owner);
  ~TTimer() override;
  void Loaded() override;

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  /// Milliseconds; 0 stops the timer.
  unsigned GetInterval() const { return FInterval; }
  void SetInterval(unsigned v);
  const rtl::TNotifyEvent& GetOnTimer() const { return FOnTimer; }
  void SetOnTimer(const rtl::TNotifyEvent& v);
  IEventLoop* GetEventLoop() const { return FLoop; }
  /// Runs the timer on this loop (null: look for one again).
  void SetEventLoop(IEventLoop* loop);

 protected:
  /// Calls `OnTimer`.
  virtual void Timer();

 private:
  IEventLoop* FindLoop() const;
  void UpdateTimer();
  bool FEnabled = true;
  unsigned FInterval = 1000;
  rtl::TNotifyEvent FOnTimer;
  IEventLoop* FLoop = nullptr;
  IEventLoop* FRunningOn = nullptr;
  int FTimerId = 0;
};

}  // namespace vcl
