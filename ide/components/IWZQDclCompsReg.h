// The desktop design plug-in's unit entries: the painters of the form
// designer at load, the registrations the design host asks for, and their
// removal at unload.
#pragma once

namespace zqdcl {

/// Registers the painters of the desktop controls.
void DclCompsInitialize();
/// Palette, component editors, inspector rows and designer modules of the
/// desktop components.
void DclCompsRegister();
/// Removes the painters again (the host withdraws the rest itself).
void DclCompsFinalize();

}  // namespace zqdcl
