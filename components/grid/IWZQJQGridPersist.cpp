#include "components/grid/IWZQJQGridPersist.h"

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "platform/web/IWApplication.h"

namespace zq {

// ===========================================================================
// Deltas
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDelta, "IWZQJQGrid") {
  using T = TIWZQJQGridBrowserResizeDelta;
  c.Prop("Width", &T::GetWidth, &T::SetWidth).Default(0);
  c.Prop("Height", &T::GetHeight, &T::SetHeight).Default(0);
}

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDeltaIE, "IWZQJQGrid") {
  c.Redeclare("Width").Default(-7);
  c.Redeclare("Height").Default(-7);
}

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDeltaNonIE, "IWZQJQGrid") {
  c.Redeclare("Width").Default(-6);
  c.Redeclare("Height").Default(-6);
}

rtl::TPersistent* TIWZQJQGridBrowserResizeDelta::GetOwner() const { return FOwner; }

void TIWZQJQGridBrowserResizeDelta::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQJQGridBrowserResizeDelta*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// ===========================================================================
// TIWZQJQGridBrowserResize
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResize, "IWZQJQGrid") {
  using T = TIWZQJQGridBrowserResize;
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(true);
  c.Prop("DeltaIE", &T::GetDeltaIE, &T::SetDeltaIE);
  c.Prop("DeltaNonIE", &T::GetDeltaNonIE, &T::SetDeltaNonIE);
}

TIWZQJQGridBrowserResize::TIWZQJQGridBrowserResize(TIWZQJQCustomGrid* AOwner) : FGrid(AOwner) {}

TIWZQJQGridBrowserResize::~TIWZQJQGridBrowserResize() = default;

rtl::TPersistent* TIWZQJQGridBrowserResize::GetOwner() const { return FGrid; }

void TIWZQJQGridBrowserResize::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQJQGridBrowserResize*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

TIWZQJQGridBrowserResizeDeltaIE* TIWZQJQGridBrowserResize::GetDeltaIE() {
  if (!FDeltaIE) FDeltaIE = std::make_unique<TIWZQJQGridBrowserResizeDeltaIE>(this);
  return FDeltaIE.get();
}

TIWZQJQGridBrowserResizeDeltaNonIE* TIWZQJQGridBrowserResize::GetDeltaNonIE() {
  if (!FDeltaNonIE) FDeltaNonIE = std::make_unique<TIWZQJQGridBrowserResizeDeltaNonIE>(this);
  return FDeltaNonIE.get();
}

TIWZQJQGridBrowserResizeDelta* TIWZQJQGridBrowserResize::CurrentDelta() {
  iw::TIWApplication* session = FGrid ? FGrid->GetWebApplication() : nullptr;
  if (session && BrowserIsIE(&session->GetBrowser())) return GetDeltaIE();
  return GetDeltaNonIE();
}

std::string TIWZQJQGridBrowserResize::DeltaText(int AValue) {
  if (AValue == 0) return {};
  return (AValue > 0 ? "+" : "") + std::to_string(AValue);
}

std::string TIWZQJQGridBrowserResize::GetDeltaWidth() { return DeltaText(CurrentDelta()->GetWidth()); }

std::string TIWZQJQGridBrowserResize::GetDeltaHeight() { return DeltaText(CurrentDelta()->GetHeight()); }

}  // namespace zq
