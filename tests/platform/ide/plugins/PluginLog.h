// What the test plug-ins share with the tests: a log of the entries they run
// (kept in the process environment, so that it outlives every unload)
// and the classes they put on the palette.
#pragma once

#include <cstdlib>
#include <string>

namespace zqtest {

/// Appends a line to the entry log the tests read (an environment variable
/// of the process: it survives unloading and belongs to nobody).
inline void LogEntry(const std::string& ALine) {
  const char* cur = std::getenv("ZQ_TEST_PLUGIN_LOG");
  std::string v = cur ? cur : "";
  if (!v.empty()) v += ",";
  v += ALine;
  setenv("ZQ_TEST_PLUGIN_LOG", v.c_str(), 1);
}

}  // namespace zqtest
