// Helpers every test executable may use: a guard that puts a process-wide
// setting back when a test ends, and a matcher for text that must or must not
// contain a part.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

/// Keeps a process-wide setting for the scope: saves it when made and puts it
/// back when the scope ends, also when a failed assertion ends the test early.
/// Set the value the test needs after making the guard.
class TSettingGuard {
 public:
  /// A setting held in a variable (rtl::FormatSettings, a global switch).
  template <class T>
  explicit TSettingGuard(T& variable) : FRestore([&variable, saved = variable]() mutable { variable = std::move(saved); }) {}
  /// A setting behind a getter and a setter.
  template <class Get, class Set>
  TSettingGuard(Get get, Set set) : FRestore([set, saved = get()]() { set(saved); }) {}
  /// An environment variable (set or not); TZ takes effect again at once.
  static TSettingGuard Environment(const char* name) {
    const char* value = std::getenv(name);
    std::optional<std::string> saved;
    if (value) saved = value;
    return TSettingGuard([name = std::string(name), saved] {
      if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
      else ::unsetenv(name.c_str());
      ::tzset();
    });
  }
  TSettingGuard(TSettingGuard&& other) noexcept : FRestore(std::exchange(other.FRestore, nullptr)) {}
  TSettingGuard(const TSettingGuard&) = delete;
  TSettingGuard& operator=(const TSettingGuard&) = delete;
  TSettingGuard& operator=(TSettingGuard&&) = delete;
  ~TSettingGuard() {
    if (FRestore) FRestore();
  }

 private:
  explicit TSettingGuard(std::function<void()> restore) : FRestore(std::move(restore)) {}
  std::function<void()> FRestore;
};

/// Sets the time zone (TZ) for the scope.
class TTimeZoneGuard {
 public:
  explicit TTimeZoneGuard(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  TSettingGuard FSaved = TSettingGuard::Environment("TZ");
};

/// Text that contains `part` when `present` is true, else text without it.
inline ::testing::Matcher<const std::string&> HasSubstrIf(bool present, const std::string& part) {
  if (present) return ::testing::HasSubstr(part);
  return ::testing::Not(::testing::HasSubstr(part));
}

}  // namespace testsupport
