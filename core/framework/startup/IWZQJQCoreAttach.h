// The control unit's part of start-up: every request a server controller
// serves must run in a fresh per-thread request state. The request-state
// dispatcher can only wrap the dispatcher the page layer (or the
// application) installed, so the wrapping happens when a controller is
// attached, and at start-up for a controller that already exists.
#pragma once

namespace iw {
class TIWServerControllerBase;
}

namespace zq {

/// Installs the page layer when the controller has a main form and no
/// dispatcher of its own, then wraps its dispatcher in the request-state
/// dispatcher (once). A controller that still has only the framework's
/// bare dispatcher is left alone (wrapping it would keep the page layer
/// out) and the answer is false. Call it after the controller is set up
/// and before its server starts.
bool ZQCoreAttachController(iw::TIWServerControllerBase& AController);
/// Start-up step of the control unit: attaches the framework's current
/// controller, when there is one.
void IWZQJQControlInitialize();
/// Shut-down step of the control unit: the current controller gets back the
/// dispatcher that was wrapped.
void IWZQJQControlFinalize();

}  // namespace zq
