// Start-up and shut-down of the core library. Nothing happens by accident
// of static initialisation: the application calls ZQCoreInitialize() once
// before its server starts and ZQCoreFinalize() after it stopped. The steps
// are a named list in the documented order; a unit that is not part of this
// library yet owns an entry whose body is a hook it fills when it joins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace zq {

/// One start-up step: the unit it belongs to and what it does.
struct TZQCoreStepInfo {
  std::string Unit;
  std::string Description;
};

/// The start-up steps, in the order they run. Shut-down runs them backwards,
/// each undoing its own work (the common unit's shut-down has an order of
/// its own, see ZQCommonShutdownSteps).
const std::vector<TZQCoreStepInfo>& ZQCoreStartupSteps();
/// The common unit's own start-up steps, in order.
const std::vector<std::string>& ZQCommonStartupSteps();
/// The common unit's shut-down steps, in order.
const std::vector<std::string>& ZQCommonShutdownSteps();

/// Fills the body of a unit's step: `AInit` runs at start-up, `AFinal` at
/// shut-down (either may be empty). Raises EIWZQJQuery for an unknown unit.
void ZQSetCoreStepHook(const std::string& AUnit, std::function<void()> AInit, std::function<void()> AFinal);

/// Runs every start-up step (once; a second call does nothing).
void ZQCoreInitialize();
/// Runs the shut-down steps (only after ZQCoreInitialize).
void ZQCoreFinalize();
bool ZQCoreInitialized();
/// What the last start-up and shut-down ran: "init:<unit>", "init:<unit>:<step>",
/// "final:<unit>", "final:<unit>:<step>" entries in order.
std::vector<std::string> ZQCoreTrace();

/// The private number settings ("." decimal, "," thousands) that version
/// numbers are read with; the platform's settings before start-up.
const rtl::TFormatSettings& ZQVersionFormatSettings();

/// Empties a per-user cache root: its files and sub-folders go, the folder
/// stays. Symbolic links are removed as links, never followed, and nothing
/// happens unless `ARoot` lies below `ACacheDir`. Answers whether it emptied.
bool ZQEmptyUserCacheRoot(const std::string& ARoot, const std::string& ACacheDir);

}  // namespace zq
