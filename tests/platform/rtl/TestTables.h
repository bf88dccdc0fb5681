// Table tests that must give the same results under any process locale: each
// table is one ordinary test and is also replayed by LocaleTest.cpp after the
// process has switched to a German locale.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rtltest {

using TableFn = void (*)();

inline std::vector<std::pair<std::string, TableFn>>& Tables() {
  static std::vector<std::pair<std::string, TableFn>> tables;
  return tables;
}

inline bool RegisterTable(const char* name, TableFn fn) {
  Tables().emplace_back(name, fn);
  return true;
}

}  // namespace rtltest

/// Defines a test whose body is a table that LocaleTest replays under a
/// German locale.
#define RTL_TABLE_TEST(Suite, Name)                                                       \
  static void Suite##_##Name##_Table();                                                   \
  TEST(Suite, Name) { Suite##_##Name##_Table(); }                                         \
  [[maybe_unused]] static const bool Suite##_##Name##_Registered =                        \
      ::rtltest::RegisterTable(#Suite "." #Name, &Suite##_##Name##_Table);                \
  static void Suite##_##Name##_Table()
