// Joins the design layer to the core's start-up: the design settings step
// and the design settings the script container's design page reads. The
// design layer sits above the control framework, so it registers itself;
// an application or design host that uses it calls IWZQDsnUtilsRegister()
// once before ZQCoreInitialize().
#pragma once

namespace zq {

/// Fills the "IWZQJQDesignSettings" start-up step (start-up: the settings
/// are created anew on first use and handed to the design page; shut-down:
/// the design controller and the settings are freed) and the
/// "IWZQJQDesignView" step (the design folder loses the design pages left
/// in it), and makes the live painters' browser hosts Chromium hosts.
/// Calling it again changes nothing.
void IWZQDsnUtilsRegister();

}  // namespace zq
