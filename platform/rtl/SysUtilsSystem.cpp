// Environment, thread identity and clocks.
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

// The value is the pthread handle, not the kernel's thread number, and may be reused once a thread
// has ended.
std::uint64_t ThreadIdOfCaller() { return static_cast<std::uint64_t>(pthread_self()); }

// Taken while static initialisers run, which happens on the main thread.
const std::uint64_t GMainThreadId = ThreadIdOfCaller();

}  // namespace

// An unset variable and an empty one both give an empty string.
std::string GetEnvironmentVariable(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

bool SetEnvironmentVariable(const std::string& name, const std::string& value) {
  // The 1 makes setenv overwrite an existing value.
  return !name.empty() && ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

std::string ExecutablePath() {
  std::string buf(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0) return {};
  // readlink writes no terminator, so its count sets the length.
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

std::uint64_t MainThreadID() { return GMainThreadId; }
std::uint64_t GetCurrentThreadId() { return ThreadIdOfCaller(); }
bool IsMainThread() { return ThreadIdOfCaller() == GMainThreadId; }

UInt64 GetTickCount64() {
  using namespace std::chrono;
  // The steady clock ignores changes to the system time, but its starting point is arbitrary: only
  // differences mean anything.
  return static_cast<UInt64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction survives one wrap: 10 -
// 4294967290 gives 16.
Cardinal GetTickCount() { return static_cast<Cardinal>(GetTickCount64()); }

void Sleep(Cardinal milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace rtl
