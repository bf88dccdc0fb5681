/*
 * Runs timers on an event loop and supplies a loop whose clock is moved by hand. Each TTimer
 * setter that changes a condition for running ends in UpdateTimer, which drops the old
 * registration and makes a new one if the timer may run. The loop then calls back into Timer,
 * which fires the handler.
 */
#include "platform/vcl/ExtCtrls.h"

#include <atomic>

namespace vcl {

namespace {
std::atomic<IEventLoop*> gDefaultLoop{nullptr};
}  // namespace

IEventLoop* DefaultEventLoop() { return gDefaultLoop.load(); }
void SetDefaultEventLoop(IEventLoop* loop) { gDefaultLoop.store(loop); }

int TFakeEventLoop::SetTimer(unsigned intervalMs, std::function<void()> fn) {
  int id = FNextId++;
  // An interval of 0 counts as 1, since Advance would never get past a timer whose due time stands
  // still.
  FTimers[id] = Entry{FNow + (intervalMs ? intervalMs : 1), intervalMs ? intervalMs : 1, std::move(fn)};
  return id;
}

void TFakeEventLoop::KillTimer(int id) { FTimers.erase(id); }

void TFakeEventLoop::Advance(std::uint64_t ms) {
  const std::uint64_t target = FNow + ms;
  while (true) {
    auto next = FTimers.end();
    // Picks the earliest due timer; on a tie the lower id wins. With an interval of 10 set at time
    // 0, Advance(25) fires at 10 and 20, leaving 30 due.
    for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
      if (it->second.Due <= target && (next == FTimers.end() || it->second.Due < next->second.Due)) next = it;
    if (next == FTimers.end()) break;
    FNow = next->second.Due;
    // Rescheduled before the call, because the handler may erase this entry.
    next->second.Due += next->second.Interval;
    // The handler may kill or set timers: call a copy.
    std::function<void()> fn = next->second.Fn;
    fn();
  }
  FNow = target;
}

RTL_DEFINE_CLASS(TTimer, "ExtCtrls") {
  c.Prop("Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled).Default(true);
  c.Prop("Interval", [](TTimer* t) { return static_cast<int>(t->GetInterval()); },
         [](TTimer* t, int v) { t->SetInterval(v < 0 ? 0u : static_cast<unsigned>(v)); })
      .Default(1000);
  c.Prop("OnTimer", &TTimer::GetOnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TTimer::~TTimer() {
  // The registered callback holds a bare `this`, so it must not outlive the timer.
  if (FTimerId && FRunningOn) FRunningOn->KillTimer(FTimerId);
}

void TTimer::Loaded() {
  inherited::Loaded();
  UpdateTimer();
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
  if (v == FInterval) return;
  FInterval = v;
  UpdateTimer();
}

void TTimer::SetOnTimer(const rtl::TNotifyEvent& v) {
  FOnTimer = v;
  UpdateTimer();
}

void TTimer::SetEventLoop(IEventLoop* loop) {
  FLoop = loop;
  UpdateTimer();
}

IEventLoop* TTimer::FindLoop() const {
  if (FLoop) return FLoop;
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* p = dynamic_cast<IEventLoopProvider*>(o))
      if (IEventLoop* l = p->GetEventLoop()) return l;
  return DefaultEventLoop();
}

void TTimer::UpdateTimer() {
  // Killed on the loop that issued the id, as FLoop may already name another. Restarting also
  // begins a full new interval.
  if (FTimerId && FRunningOn) FRunningOn->KillTimer(FTimerId);
  FTimerId = 0;
  FRunningOn = nullptr;
  if (!FEnabled || FInterval == 0 || !FOnTimer || IsLoading() || IsDesigning()) return;
  IEventLoop* loop = FindLoop();
  if (!loop) return;
  FRunningOn = loop;
  FTimerId = loop->SetTimer(FInterval, [this] { Timer(); });
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

}  // namespace vcl
