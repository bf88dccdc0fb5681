// The grid's layout helpers: the browser-resize corrections, pixel deltas
// (one pair for Internet Explorer, one for the other browsers) that the
// grid's resize scripts add to the size they compute.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/Persistent.h"

namespace zq {

class TIWZQJQCustomGrid;
class TIWZQJQGridBrowserResize;

/// A pair of pixel corrections (width, height).
class TIWZQJQGridBrowserResizeDelta : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDelta, rtl::TPersistent)

 public:
  explicit TIWZQJQGridBrowserResizeDelta(TIWZQJQGridBrowserResize* AOwner = nullptr, int ADefault = 0)
      : FOwner(AOwner), FWidth(ADefault), FHeight(ADefault) {}
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* ASource) override;
  int GetWidth() const { return FWidth; }
  void SetWidth(int AValue) { FWidth = AValue; }
  int GetHeight() const { return FHeight; }
  void SetHeight(int AValue) { FHeight = AValue; }

 private:
  TIWZQJQGridBrowserResize* FOwner;
  int FWidth;
  int FHeight;
};

/// The corrections of Internet Explorer: -7 by default.
class TIWZQJQGridBrowserResizeDeltaIE : public TIWZQJQGridBrowserResizeDelta {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDeltaIE, TIWZQJQGridBrowserResizeDelta)

 public:
  explicit TIWZQJQGridBrowserResizeDeltaIE(TIWZQJQGridBrowserResize* AOwner = nullptr)
      : TIWZQJQGridBrowserResizeDelta(AOwner, -7) {}
};

/// The corrections of the other browsers: -6 by default.
class TIWZQJQGridBrowserResizeDeltaNonIE : public TIWZQJQGridBrowserResizeDelta {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResizeDeltaNonIE, TIWZQJQGridBrowserResizeDelta)

 public:
  explicit TIWZQJQGridBrowserResizeDeltaNonIE(TIWZQJQGridBrowserResize* AOwner = nullptr)
      : TIWZQJQGridBrowserResizeDelta(AOwner, -6) {}
};

/// How the grid follows the browser window: whether it does (`Active`) and
/// the corrections added to the computed width and height.
class TIWZQJQGridBrowserResize : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridBrowserResize, rtl::TPersistent)

 public:
  explicit TIWZQJQGridBrowserResize(TIWZQJQCustomGrid* AOwner = nullptr);
  ~TIWZQJQGridBrowserResize() override;
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomGrid* GetGrid() const { return FGrid; }
  void Assign(rtl::TPersistent* ASource) override;

  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  TIWZQJQGridBrowserResizeDeltaIE* GetDeltaIE();
  void SetDeltaIE(TIWZQJQGridBrowserResizeDeltaIE* AValue) { GetDeltaIE()->Assign(AValue); }
  TIWZQJQGridBrowserResizeDeltaNonIE* GetDeltaNonIE();
  void SetDeltaNonIE(TIWZQJQGridBrowserResizeDeltaNonIE* AValue) { GetDeltaNonIE()->Assign(AValue); }

  /// The width correction of the current request's browser as script text:
  /// "+12", "-7", or "" for none.
  std::string GetDeltaWidth();
  /// The same for the height.
  std::string GetDeltaHeight();
  /// A correction as script text ("+n", "-n", "" for 0).
  static std::string DeltaText(int AValue);

 private:
  /// The deltas of the browser of the grid's session (the other browsers'
  /// without one).
  TIWZQJQGridBrowserResizeDelta* CurrentDelta();

  TIWZQJQCustomGrid* FGrid;
  bool FActive = true;
  std::unique_ptr<TIWZQJQGridBrowserResizeDeltaIE> FDeltaIE;
  std::unique_ptr<TIWZQJQGridBrowserResizeDeltaNonIE> FDeltaNonIE;
};

}  // namespace zq
