#include "core/design/IWZQJQPaintHandlerDsn.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

namespace zq {

namespace {

/// What the live view shows of a component without a design page.
constexpr const char* kNoDesignPage = "<html><body>Vornik</body></html>";

class TIEElement : public TIWZQDesignElement {
 public:
  explicit TIEElement(ide::IHTMLElement* AElement) : FElement(AElement) {}
  std::string GetTagName() const override { return FElement->GetTagName(); }
  std::string GetId() const override { return FElement->GetId(); }
  std::string GetLinkTarget() const override {
    auto* anchor = rtl::Supports<ide::IHTMLAnchorElement>(FElement);
    return anchor ? anchor->GetHref() : std::string();
  }
  std::unique_ptr<TIWZQDesignElement> GetParentElement() const override {
    return OfIE(FElement->GetParentElement());
  }

 private:
  ide::IHTMLElement* FElement;
};

class TChromiumElement : public TIWZQDesignElement {
 public:
  explicit TChromiumElement(ide::ICefDomNode* ANode) : FNode(ANode) {}
  std::string GetTagName() const override { return FNode->IsElement() ? FNode->GetElementTagName() : std::string(); }
  std::string GetId() const override { return Attribute("id"); }
  // Read from anchors only, as the other host can.
  std::string GetLinkTarget() const override { return IsTag("A") ? Attribute("href") : std::string(); }
  std::unique_ptr<TIWZQDesignElement> GetParentElement() const override { return OfChromium(FNode->GetParent()); }

 private:
  std::string Attribute(const std::string& AName) const {
    return FNode->IsElement() ? FNode->GetElementAttribute(AName) : std::string();
  }
  ide::ICefDomNode* FNode;
};

}  // namespace

// ===========================================================================
// TIWZQDesignElement
// ===========================================================================

bool TIWZQDesignElement::IsTag(std::string_view ATag) const { return rtl::SameText(GetTagName(), ATag); }

std::unique_ptr<TIWZQDesignElement> TIWZQDesignElement::OfIE(ide::IHTMLElement* AElement) {
  if (!AElement) return nullptr;
  return std::make_unique<TIEElement>(AElement);
}

std::unique_ptr<TIWZQDesignElement> TIWZQDesignElement::OfChromium(ide::ICefDomNode* ANode) {
  if (!ANode) return nullptr;
  return std::make_unique<TChromiumElement>(ANode);
}

// ===========================================================================
// TIWZQJQPaintHandlerDsn
// ===========================================================================

TIWZQJQPaintHandlerDsn::TIWZQJQPaintHandlerDsn(vcl::TControl* AControl) {
  FControl.Set(AControl);
  if (auto* container = dynamic_cast<TIWZQJSContainer*>(AControl)) ZQInitPaintHandler(container, this);
}

TIWZQJQPaintHandlerDsn::~TIWZQJQPaintHandlerDsn() {
  SetWebBrowser(nullptr);
  // A control that outlives its painter must not call a painter that is gone.
  auto* container = dynamic_cast<TIWZQJSContainer*>(GetControl());
  if (container && ZQGetPaintHandlerDsn(container) == this) ZQInitPaintHandler(container, nullptr);
}

vcl::TControl* TIWZQJQPaintHandlerDsn::GetControl() { return static_cast<vcl::TControl*>(FControl.Get()); }

void TIWZQJQPaintHandlerDsn::SetWebBrowser(IIWZQJQWebBrowser* AHost) {
  if (AHost == FWebBrowser) return;
  if (FWebBrowser && FWebBrowser->GetPaintHandlerDsn() == this) FWebBrowser->SetPaintHandlerDsn(nullptr);
  FWebBrowser = AHost;
  if (FWebBrowser) FWebBrowser->SetPaintHandlerDsn(this);
}

void TIWZQJQPaintHandlerDsn::UpdateWebBrowser(int /*ADelayMs*/) {
  if (!FWebBrowser) return;
  try {
    const std::string fileName = GetDesignTempHTMLFileName(GetControl());
    if (fileName.empty())
      FWebBrowser->LoadBrowserFromString(kNoDesignPage);
    else
      FWebBrowser->NavigateStart(fileName);
  } catch (const std::exception&) {
    // The live view keeps the page it shows: a design page that cannot be
    // written (no design folder, a full disk) must not break the designer.
  }
}

bool TIWZQJQPaintHandlerDsn::HitDesignClick(ide::IDesignHostNode* AElement) {
  if (auto* node = rtl::Supports<ide::ICefDomNode>(AElement)) return ChromiumHitDesignClick(node);
  if (auto* element = rtl::Supports<ide::IHTMLElement>(AElement)) return IEHitDesignClick(element);
  return false;
}

bool TIWZQJQPaintHandlerDsn::IEHitDesignClick(ide::IHTMLElement* AElement) {
  std::unique_ptr<TIWZQDesignElement> element = TIWZQDesignElement::OfIE(AElement);
  return element && DesignClick(*element);
}

bool TIWZQJQPaintHandlerDsn::ChromiumHitDesignClick(ide::ICefDomNode* ANode) {
  std::unique_ptr<TIWZQDesignElement> element = TIWZQDesignElement::OfChromium(ANode);
  return element && DesignClick(*element);
}

bool TIWZQJQPaintHandlerDsn::DesignClick(const TIWZQDesignElement& /*AElement*/) { return false; }

}  // namespace zq
