// The live design view's painter of a control: what the design host and
// the control see of the form designer's picture of one control. It is the
// control's paint handler, hands refresh requests to the embedded browser
// that shows the control's design page, and hears about clicks into that
// page.
//
// Painters of tab-like containers read the clicked element to switch the
// page the designer shows. The element comes from one of two kinds of
// browser host (platform/ide/DesignHostNodes.h); this unit reads both into
// one shape, TIWZQDesignElement, so that a painter decides once for both.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/ide/DesignHostNodes.h"


namespace zq {

/// A clicked page element as a painter reads it, whichever host gave it.
class TIWZQDesignElement {
 public:
  virtual ~TIWZQDesignElement() = default;
  /// The tag name as the host gives it; "" for a node that is no element.
  virtual std::string GetTagName() const = 0;
  /// Whether the tag name is `ATag`, in any case ("li", "LI").
  bool IsTag(std::string_view ATag) const;
  /// The "id" attribute; "" when there is none.
  virtual std::string GetId() const = 0;
  /// The link target of an anchor as the page wrote it; "" for others.
  virtual std::string GetLinkTarget() const = 0;
  /// The parent element; null at the top of the page.
  virtual std::unique_ptr<TIWZQDesignElement> GetParentElement() const = 0;

  /// An element of the Internet Explorer-style host (null: null).
  static std::unique_ptr<TIWZQDesignElement> OfIE(ide::IHTMLElement* AElement);
  /// A node of the Chromium-style host (null: null).
  static std::unique_ptr<TIWZQDesignElement> OfChromium(ide::ICefDomNode* ANode);
};

/// A region's plain picture: its background, its border by its style and
/// its name in the middle.
class TIWZQPaintHandlerRegion : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerRegion, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A transparent region: the part of its parent's live picture that lies
/// under it; the region's plain picture when the parent shows none.
class TIWZQPaintHandlerTransRegion : public TIWZQPaintHandlerRegion {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerTransRegion, TIWZQPaintHandlerRegion)
 public:
  using TIWZQPaintHandlerRegion::TIWZQPaintHandlerRegion;
  void Paint() override;
};

/// Makes a browser host of the kind the design settings ask for; the host's
/// GetImplComponent is what its painter frees. Null: no host can be made.
using TIWZQDesignBrowserFactory = std::function<IIWZQJQWebBrowser*(TIWZQDesignBrowser ABrowser)>;
/// Installs the maker of browser hosts (empty: none; painters then paint
/// their control white).
void ZQSetDesignBrowserFactory(TIWZQDesignBrowserFactory AFactory);

/// The live design painter of one control. While it lives it is the
/// control's paint handler (the control's own refresh requests reach it);
/// it keeps no control alive and forgets a control that is freed.
///
/// Refresh requests are gathered by a one-shot timer, so that a burst of
/// property changes loads one page. Each refresh writes a new design page
/// into the design folder; the painter deletes its earlier pages once the
/// next one has loaded, and its last one when it goes.
class TIWZQJQPaintHandlerDsn : public TIWZQPaintHandlerRegion, public IIWZQJQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQJQPaintHandlerDsn, TIWZQPaintHandlerRegion)
 public:
  /// Without a canvas the painter only serves refresh requests and clicks.
  explicit TIWZQJQPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas = nullptr);
  ~TIWZQJQPaintHandlerDsn() override;
  TIWZQJQPaintHandlerDsn(const TIWZQJQPaintHandlerDsn&) = delete;
  TIWZQJQPaintHandlerDsn& operator=(const TIWZQJQPaintHandlerDsn&) = delete;

  /// The first paint makes the host and, with RefreshOnLoad, asks for a page
  /// after 200 ms; a paint at a new size asks for one after 1000 ms. With no
  /// host or the design view off, the control is painted white.
  void Paint() override;

  /// The painted control; null once it was freed.
  vcl::TControl* GetControl() override;
  /// The browser host showing the control's design page; null before the
  /// first paint (asking never makes one).
  IIWZQJQWebBrowser* GetWebBrowser() override { return FWebBrowser; }
  /// Attaches a host made elsewhere (null detaches); the host is told its
  /// painter. The painter does not own such a host.
  void SetWebBrowser(IIWZQJQWebBrowser* AHost);
  TIWZQBrowserUpdatedEvent GetOnBrowserUpdated() override { return FOnBrowserUpdated; }
  void SetOnBrowserUpdated(const TIWZQBrowserUpdatedEvent& AHandler) override { FOnBrowserUpdated = AHandler; }
  /// Asks for a new page after `ADelayMs` (see InternalUpdateWebBrowser).
  void UpdateWebBrowser(int ADelayMs) override;
  /// The host finished loading a page: the painter's earlier pages go, then
  /// OnBrowserUpdated runs with the host as sender.
  void BrowserLoaded(rtl::TObject* ASender);
  /// A click on `AElement`: a Chromium-style node goes to
  /// ChromiumHitDesignClick, else an Internet Explorer-style element to
  /// IEHitDesignClick; any other node (or none) answers False.
  bool HitDesignClick(ide::IDesignHostNode* AElement) override;
  /// The click as the Internet Explorer-style host reports it.
  bool IEHitDesignClick(ide::IHTMLElement* AElement);
  /// The click as the Chromium-style host reports it.
  bool ChromiumHitDesignClick(ide::ICefDomNode* ANode);
  /// The refresh timer; null before the first timed request.
  vcl::TTimer* GetTimer() const { return FTimer.get(); }

 protected:
  /// Decides on a click for both hosts. True: the click switched what the
  /// designer shows. Base: False, nothing happens.
  virtual bool DesignClick(const TIWZQDesignElement& AElement);
  /// The design view off: the host goes (the next paint makes a new one).
  /// While the form loads without RefreshOnLoad: nothing. A negative delay
  /// counts as 1; 0 reloads at once and cancels a pending tick. Otherwise
  /// the timer is set anew: to the delay for the Internet Explorer setting
  /// or a forced request, else to 1 ms.
  void InternalUpdateWebBrowser(int ADelayMs, bool AForce);
  /// Shows the control's current design page (a windowed control only; any
  /// other loses its view). Failures keep the page shown.
  void InvalidateBrowser();

 private:
  vcl::TTimer* InternalGetTimer();
  void TimerTimer(rtl::TObject* ASender);
  void UpdateBrowserHTML();
  IIWZQJQWebBrowser* InternalGetWebBrowser();
  void DisableBrowser();
  void FreeObjs();
  /// Deletes the pages written before the newest (all with `AAll`).
  void DeletePages(bool AAll);

  TIWZQComponentRef FControl;
  IIWZQJQWebBrowser* FWebBrowser = nullptr;
  bool FOwnsWebBrowser = false;
  std::unique_ptr<vcl::TTimer> FTimer;
  TIWZQBrowserUpdatedEvent FOnBrowserUpdated;
  bool FPainted = false;
  int FOldWidth = 0, FOldHeight = 0;
  /// The design pages this painter wrote, oldest first.
  std::vector<std::string> FPages;
};

/// Fills the core's "IWZQJQDesignView" start-up step: at start-up and at
/// shut-down the design folder loses the design pages left in it (files
/// named by a braced GUID with ".htm" or ".txt"; never folders, links or
/// other files). Calling it again changes nothing.
void IWZQJQPaintHandlerDsnRegister();
/// The clean-up itself, on the current design folder (none: nothing).
void ZQDeleteDesignPages();

}  // namespace zq
