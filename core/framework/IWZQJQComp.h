// The base of the system's non-visual components: a framework component
// that sits on a form or frame, renders its script links, start-up script
// and client object, routes browser events to event objects of its
// published properties and can be rendered again in place during a callback
// through a temporary region.
#pragma once

#include <string>

#include "core/framework/IWZQJQCompBase.h"
#include "core/framework/IWZQJQControlRegion.h"

namespace zq {

/// The non-visual component base.
///
/// Events reach the server only through `CallEvent`: the path is walked over
/// published properties and must end on an event object (a checked cast;
/// anything else is refused). A component that publishes a Boolean
/// "Visible" or "Enabled" property set to false refuses every event.
class TIWZQJQComponent : public TIWZQJQCompBase {
  RTL_DECLARE_CLASS(TIWZQJQComponent, TIWZQJQCompBase)

 public:
  explicit TIWZQJQComponent(rtl::TComponent* AOwner);

  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;

  /// The framework container the component renders in: its owner when that
  /// is a container, else the first control of an owning frame when that is
  /// a container, else null.
  iw::IIWBaseContainer* GetContainer();

  /// Re-renders the component during a callback (browser resize off).
  void AjaxReRender() { AjaxReRender(false, false); }
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  /// Re-renders with the lazy method and runs `AAfterLazyLoadJS` afterwards.
  void AjaxReRender(const std::string& AAfterLazyLoadJS);
  /// The full form: the component is rendered through a temporary region
  /// ("TempRegion", "TempRegion1", ...) that is gone afterwards; the
  /// component is back in its container also when the render raises.
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition, const std::string& AAfterLazyLoadJS,
                    TRenderRegionAsyncMethod AZQRenderAsyncMethod);

  /// Resets the option objects of the published properties.
  void ResetJSonProps();
};

}  // namespace zq
