// The core design plug-in's unit entries: start-up of the core, the
// registrations the design host asks for, and shut-down.
#pragma once

namespace zqdcl {

/// The palette page of the suite.
inline constexpr const char* ZQPalettePage = "ZQ IW jQuery";

/// Starts the core (design settings step first) as the core's units do.
void DclCoreInitialize();
/// Palette, component editor, designer modules, wizards, splash and about
/// entries of the core.
void DclCoreRegister();
/// Removes the about entry and shuts the core down.
void DclCoreFinalize();

}  // namespace zqdcl
