// The mobile signature pad: the core pad (its save road, sizes and
// session-bound data URL unchanged) in a jQuery Mobile body, started again
// at every showing of its page (jQuery Mobile measures a page only while it
// is shown).
#pragma once

#include <string>

#include "core/widgets/IWZQJQSignature.h"
#include "mobile/pages/IWZQJQMFlow.h"

namespace zq {

/// The members the mobile pad adds to the pad's options.
#define ZQ_JQM_SIGNATURE_OPTIONS(X)                           \
  X(jqmsgoTheme, Theme, String, Auto, "theme", ZQDef("c"))    \
  X(jqmsgoCorners, Corners, Boolean, Auto, "corners", ZQDef(true)) \
  X(jqmsgoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))
ZQ_OPTION_ENUM_FROM(TIWZQJQMSignatureOptionsMember, sgoReadOnly + 1, ZQ_JQM_SIGNATURE_OPTIONS)

/// The pad's options with the body's look.
class TIWZQJQMSignatureOptions : public TIWZQJQSignatureOptions {
  RTL_DECLARE_CLASS(TIWZQJQMSignatureOptions, TIWZQJQSignatureOptions)

 public:
  using TIWZQJQSignatureOptions::TIWZQJQSignatureOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIGNATURE_OPTIONS)
};

/// The mobile pad's behaviour; TIWZQJQMSignature publishes it.
class TIWZQJQMCustomSignature : public TIWZQJQMFlow<TIWZQJQCustomSignature> {
  RTL_DECLARE_CLASS(TIWZQJQMCustomSignature, TIWZQJQMFlow<TIWZQJQCustomSignature>)

 public:
  /// No CSS class: the body's classes give the look.
  explicit TIWZQJQMCustomSignature(rtl::TComponent* AOwner);

  const rtl::TClassInfo* GetOptionsClass() override { return TIWZQJQMSignatureOptions::StaticClass(); }
  /// The option object, as the mobile class.
  TIWZQJQMSignatureOptions* GetJQMSignatureOptions() {
    return rtl::As<TIWZQJQMSignatureOptions>(GetJQSignatureOptions());
  }
  void SetJQMSignatureOptions(TIWZQJQMSignatureOptions* AValue) { GetJQSignatureOptions()->Assign(AValue); }

  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  /// The pad started at every "pageshow" of its page (of any page outside a
  /// page region), bound at once.
  std::string GetRenderScript() override;

 protected:
  std::string FlowStyle() override { return FlowHeightStyle(); }
};

/// The published mobile pad.
class TIWZQJQMSignature : public TIWZQJQMCustomSignature {
  RTL_DECLARE_CLASS(TIWZQJQMSignature, TIWZQJQMCustomSignature)

 public:
  using TIWZQJQMCustomSignature::TIWZQJQMCustomSignature;
};

}  // namespace zq
