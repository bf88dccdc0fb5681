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

#include <memory>
#include <string>
#include <string_view>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "platform/ide/DesignHostNodes.h"

namespace vcl {
class TControl;
}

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

/// The live design painter of one control. While it lives it is the
/// control's paint handler (the control's own refresh requests reach it);
/// it keeps no control alive and forgets a control that is freed.
class TIWZQJQPaintHandlerDsn : public IIWZQJQPaintHandlerDsn {
 public:
  explicit TIWZQJQPaintHandlerDsn(vcl::TControl* AControl);
  ~TIWZQJQPaintHandlerDsn() override;
  TIWZQJQPaintHandlerDsn(const TIWZQJQPaintHandlerDsn&) = delete;
  TIWZQJQPaintHandlerDsn& operator=(const TIWZQJQPaintHandlerDsn&) = delete;

  /// The painted control; null once it was freed.
  vcl::TControl* GetControl() override;
  /// The browser host showing the control's design page; null before a
  /// host was attached.
  IIWZQJQWebBrowser* GetWebBrowser() override { return FWebBrowser; }
  /// Attaches the host that shows the design page (null detaches): the host
  /// is told its painter. The painter does not own the host.
  void SetWebBrowser(IIWZQJQWebBrowser* AHost);
  TIWZQBrowserUpdatedEvent GetOnBrowserUpdated() override { return FOnBrowserUpdated; }
  void SetOnBrowserUpdated(const TIWZQBrowserUpdatedEvent& AHandler) override { FOnBrowserUpdated = AHandler; }
  /// Reloads the live view: the control's design page is written anew and
  /// the host shows it (a component without a design page shows a
  /// placeholder). No host: nothing. The request is served at once,
  /// whatever the delay; a failure leaves the page the host shows.
  void UpdateWebBrowser(int ADelayMs) override;
  /// A click on `AElement`: a Chromium-style node goes to
  /// ChromiumHitDesignClick, else an Internet Explorer-style element to
  /// IEHitDesignClick; any other node (or none) answers False.
  bool HitDesignClick(ide::IDesignHostNode* AElement) override;
  /// The click as the Internet Explorer-style host reports it.
  bool IEHitDesignClick(ide::IHTMLElement* AElement);
  /// The click as the Chromium-style host reports it.
  bool ChromiumHitDesignClick(ide::ICefDomNode* ANode);

 protected:
  /// Decides on a click for both hosts. True: the click switched what the
  /// designer shows. Base: False, nothing happens.
  virtual bool DesignClick(const TIWZQDesignElement& AElement);

 private:
  TIWZQComponentRef FControl;
  IIWZQJQWebBrowser* FWebBrowser = nullptr;
  TIWZQBrowserUpdatedEvent FOnBrowserUpdated;
};

}  // namespace zq
