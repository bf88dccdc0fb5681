// The SyncObjs unit: a re-entrant critical section and a scoped guard.
#pragma once

#include <mutex>

namespace rtl {

/// A lock that the owning thread may enter again (each `Enter` needs its
/// `Leave`). Also a standard Lockable, for std::lock_guard.
class TCriticalSection {
 public:
  void Enter() { FMutex.lock(); }
  void Leave() { FMutex.unlock(); }
  bool TryEnter() { return FMutex.try_lock(); }
  void Acquire() { Enter(); }
  void Release() { Leave(); }

  void lock() { Enter(); }
  void unlock() { Leave(); }
  bool try_lock() { return TryEnter(); }

 private:
  std::recursive_mutex FMutex;
};

/// Holds a critical section for one scope.
class TCriticalSectionGuard {
 public:
  explicit TCriticalSectionGuard(TCriticalSection& cs) : FCs(cs) { FCs.Enter(); }
  ~TCriticalSectionGuard() { FCs.Leave(); }
  TCriticalSectionGuard(const TCriticalSectionGuard&) = delete;
  TCriticalSectionGuard& operator=(const TCriticalSectionGuard&) = delete;

 private:
  TCriticalSection& FCs;
};

}  // namespace rtl
