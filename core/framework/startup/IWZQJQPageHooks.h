// The core's page adaptations. Every page passes through one of the
// framework's three layout objects; the core installs factories so that each
// new one is the core's subclass, which adapts the page's script section: it
// adds the lock indicators' progress scripts, optionally runs the client
// object initialisation from the ready handler, drops the framework's masked
// input plug-in, puts the system's jQuery in place on mobile pages, announces
// the debug mode and (form layout) sets or removes the body's resize handler.
#pragma once

#include <string>

#include "platform/web/IWLayout.h"

namespace zq {

class TIWZQJQCustomLockIndicator;

/// Form layout with the core's page adaptations.
class TIWZQLayoutMgrForm : public iw::TIWLayoutMgrForm {
  RTL_DECLARE_CLASS(TIWZQLayoutMgrForm, iw::TIWLayoutMgrForm)

 public:
  using iw::TIWLayoutMgrForm::TIWLayoutMgrForm;
  std::string ScriptSection(iw::TIWPageContext40& pageContext) override;
  /// The framework's processing; then a form's body gets "onResize" only
  /// without ZQResizeFix.
  void ProcessControls(iw::TIWContainerContext& containerContext, iw::TIWPageContext40& pageContext) override;
};

/// Template processing with the core's page adaptations.
class TIWZQTemplateProcessorHTML : public iw::TIWTemplateProcessorHTML {
  RTL_DECLARE_CLASS(TIWZQTemplateProcessorHTML, iw::TIWTemplateProcessorHTML)

 public:
  using iw::TIWTemplateProcessorHTML::TIWTemplateProcessorHTML;
  std::string ScriptSection(iw::TIWPageContext40& pageContext) override;
};

/// Document-flow layout with the core's page adaptations.
class TIWZQLayoutMgrHTML : public iw::TIWLayoutMgrHTML {
  RTL_DECLARE_CLASS(TIWZQLayoutMgrHTML, iw::TIWLayoutMgrHTML)

 public:
  using iw::TIWLayoutMgrHTML::TIWLayoutMgrHTML;
  std::string ScriptSection(iw::TIWPageContext40& pageContext) override;
};

/// Puts the three factories in place (start-up) / takes them away again.
void ZQRegisterPageHooks();
void ZQUnregisterPageHooks();
/// Whether the factories are in place.
bool ZQPageHooksRegistered();

/// The lock indicator "IWZQJQLockIndicator1" of a component (a form or the
/// server controller), or null.
TIWZQJQCustomLockIndicator* ZQFindLockIndicator(rtl::TComponent* AOwner);

/// The progress scripts of the two lock indicators as one script block
/// ("" when neither exists). Exposed for tests.
std::string ZQLockIndicatorPageScript(TIWZQJQCustomLockIndicator* AServerIndicator,
                                      TIWZQJQCustomLockIndicator* AFormIndicator);

/// A script block of a page text: the "<script " before the first occurrence
/// of `ASearch` at or after `AFrom`, up to the following "</script>" (and its
/// line break). Answers false when there is none. Positions count from 0.
bool ZQFindScriptBlock(const std::string& AText, const std::string& ASearch, std::size_t AFrom, std::size_t& ABegin,
                       std::size_t& AEnd);

}  // namespace zq
