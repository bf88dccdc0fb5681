/*
 * Paints controls in the designer: a region as a filled box with border and name, a transparent
 * region as a cut from its parent's live page, and a script control as a live browser page. For
 * the last, a paint or an update request starts a timer or refreshes at once; the refresh writes
 * the design page to a file and has the browser host load it. When the load ends, the host calls
 * back and the replaced files are deleted. FPages lists the files, newest last. Page files still
 * left in the design folder are cleared at start-up and shut-down.
 */
#include "core/design/IWZQJQPaintHandlerDsn.h"

#include <cctype>
#include <filesystem>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/rtl/SysUtils.h"
#include "core/framework/startup/IWZQJQCoreInit.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWContainer.h"

namespace zq {

namespace {

/// What the live view shows of a component without a design page.
constexpr const char* kNoDesignPage = "<html><body>Vornik</body></html>";

// Holds a bare pointer and never frees the element, so the wrapper must not outlive it; the
// Chromium wrapper below keeps the same rule.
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
  // A click can land on a node that is no element, such as text. It answers "" for tag, id and
  // link, and its parent is the way to the enclosing element.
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

// Null gives null, which is how a walk up through GetParentElement ends at the root.
std::unique_ptr<TIWZQDesignElement> TIWZQDesignElement::OfIE(ide::IHTMLElement* AElement) {
  if (!AElement) return nullptr;
  return std::make_unique<TIEElement>(AElement);
}

std::unique_ptr<TIWZQDesignElement> TIWZQDesignElement::OfChromium(ide::ICefDomNode* ANode) {
  if (!ANode) return nullptr;
  return std::make_unique<TChromiumElement>(ANode);
}

// ===========================================================================
// TIWZQPaintHandlerRegion, TIWZQPaintHandlerTransRegion
// ===========================================================================

namespace {

/// The design settings, or null where there are none (no design folder).
TIWZQDesign* Settings() {
  // A failure becomes null so that painting and timer ticks can fall back instead of raising.
  // Callers have to test the result.
  try {
    return IWZQDesign();
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool DesignActive() {
  TIWZQDesign* design = Settings();
  return design && design->GetActive();
}

TIWZQDesignBrowserFactory& BrowserFactory() {
  // A local static exists from the first call on, so a factory can be set whatever the order in
  // which global objects are built.
  static TIWZQDesignBrowserFactory factory;
  return factory;
}

/// What a region fills itself with when it names no colour.
constexpr vcl::TColor kRegionGround = vcl::RGB(250, 250, 255);

}  // namespace

void TIWZQPaintHandlerRegion::Paint() {
  auto* region = rtl::As<iw::TIWCustomRegion>(TIWPaintHandler::GetControl());
  vcl::TCanvas& c = Canvas();
  const int W = Width(), H = Height();
  const vcl::TColor ground = ZQPaintColor(region->GetColor(), kRegionGround);
  c.Brush().SetColor(ground);
  c.Brush().SetStyle(vcl::bsSolid);
  c.FillRect(vcl::Rect(1, 1, W - 1, H - 1));

  iw::TIWContainerBorderOptions* border = region->GetBorderOptions();
  const vcl::TColor regionColor = ZQPaintColor(region->GetColor(), vcl::clNone);
  // A border without a colour of its own takes the region's.
  const vcl::TColor color = vcl::ColorToRGB(ZQPaintColor(border->GetColor(), regionColor));
  const int w = border->GetNumericWidth();
  if (w > 0) {
    c.Pen().SetWidth(w);
    c.Pen().SetStyle(vcl::psSolid);
    c.Pen().SetColor(color);
    const vcl::TRect r = vcl::Rect(w, w, W - w, H - w);
    // For a region of 100 by 40, a `d` of 3 gives the rectangle from (3, 3) to (97, 37).
    auto shrunk = [&](int d) { return vcl::Rect(d, d, W - d, H - d); };
    switch (border->GetStyle()) {
      case iw::cbsDotted:
        c.Pen().SetStyle(vcl::psDot);
        c.Rectangle(r);
        break;
      case iw::cbsDashed:
        c.Pen().SetStyle(vcl::psDash);
        c.Rectangle(r);
        break;
      case iw::cbsSolid:
        c.Rectangle(r);
        break;
      case iw::cbsDouble:
        c.Pen().SetWidth(w / 3);
        c.Rectangle(shrunk(c.Pen().GetWidth()));
        c.Rectangle(shrunk(w / 3 + 1));
        break;
      case iw::cbsGroove:
        // Two boxes of half the width, one inside the other and with opposite sides named, make
        // the groove: a width of 6 gives boxes 3 wide at insets 0 and 3.
        Draw3DBox(vcl::Rect(0, 0, W, H), w / 2, color, {ssRight, ssBottom});
        Draw3DBox(shrunk(w / 2), w / 2, color, {ssLeft, ssTop});
        break;
      case iw::cbsRidge:
      case iw::cbsInset:
      case iw::cbsOutset:
        // These take the border's own colour, even when it names none.
        Draw3DBox(vcl::Rect(0, 0, W, H), w, vcl::ColorToRGB(border->GetColor()), {ssRight, ssBottom});
        break;
      default:
        break;
    }
  }
  // The fill and border left their own colours and pen on the canvas; the name needs a white
  // background.
  c.Brush().SetColor(vcl::clWhite);
  c.Brush().SetStyle(vcl::bsSolid);
  c.Pen().SetStyle(vcl::psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(vcl::clBlack);
  const std::string name = region->GetName();
  if (name.empty()) return;
  const vcl::TSize size = c.TextExtent(name);
  // The height is centred in what lies below the top border: with H = 40, w = 2 and text 12 high,
  // y is 2 + 26 / 2 = 15.
  const int x = (W - size.cx) / 2, y = w + (H - w - size.cy) / 2;
  // As a single line centred in the rectangle: only the text's own box
  // takes the white background.
  c.TextOut(x, y, name);
}

void TIWZQPaintHandlerTransRegion::Paint() {
  vcl::TControl* control = TIWPaintHandler::GetControl();
  auto* region = dynamic_cast<iw::TIWCustomRegion*>(control);
  if (DesignActive() && region && region->GetColor() == vcl::clNone) {
    IIWZQJQWebBrowser* host = nullptr;
    // The region has no page of its own; what shows through it is the page of its parent, which
    // keeps its browser host in one of two ways.
    vcl::TWinControl* parent = control->GetParent();
    if (auto* design = dynamic_cast<IIWZQJQCompDesign*>(parent))
      host = design->GetWebBrowser();
    else if (auto* container = dynamic_cast<TIWZQJSContainer*>(parent))
      host = ZQGetWebBrowser(container);
    if (host) {
      try {
        const int W = control->GetWidth(), H = control->GetHeight();
        std::unique_ptr<vcl::TBitmap> picture = host->GetBitmap(nullptr, 0, 0, W, H);
        if (picture) {
          // The picture covers the whole parent, so the region's position picks the part to copy:
          // at (20, 10) with size 100 by 40 it is (20, 10) to (120, 50).
          int x = control->GetLeft(), y = control->GetTop();
          if (control->GetAlignWithMargins()) {
            x = control->GetMargins()->GetLeft();
            y = control->GetMargins()->GetTop();
          }
          Canvas().CopyRect(vcl::Rect(0, 0, W, H), picture->GetCanvas(), vcl::Rect(x, y, x + W, y + H));
          return;
        }
      } catch (const std::exception&) {
        // The parent's picture could not be had: the plain picture instead.
      }
    }
  }
  // Reached for a region with a colour, with the design view off, and when no host or picture
  // could be had.
  TIWZQPaintHandlerRegion::Paint();
}

void ZQSetDesignBrowserFactory(TIWZQDesignBrowserFactory AFactory) { BrowserFactory() = std::move(AFactory); }

// ===========================================================================
// TIWZQJQPaintHandlerDsn
// ===========================================================================

TIWZQJQPaintHandlerDsn::TIWZQJQPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas)
    : TIWZQPaintHandlerRegion(AControl, ACanvas) {
  FControl.Set(AControl);
  // Pages need a server controller serving the design folder.
  try {
    CreateDesignController();
  } catch (const std::exception&) {
    // No design folder: the painter paints its control white.
  }
  if (auto* container = dynamic_cast<TIWZQJSContainer*>(AControl)) ZQInitPaintHandler(container, this);
}

TIWZQJQPaintHandlerDsn::~TIWZQJQPaintHandlerDsn() {
  // Stops the timer and lets go of the host before the container is unhooked.
  FreeObjs();
  // A control that outlives its painter must not call a painter that is gone.
  auto* container = dynamic_cast<TIWZQJSContainer*>(GetControl());
  // Another painter may have taken over the container by now, and its entry must stay.
  if (container && ZQGetPaintHandlerDsn(container) == this) ZQInitPaintHandler(container, nullptr);
}

vcl::TControl* TIWZQJQPaintHandlerDsn::GetControl() { return static_cast<vcl::TControl*>(FControl.Get()); }

void TIWZQJQPaintHandlerDsn::SetWebBrowser(IIWZQJQWebBrowser* AHost) {
  if (AHost == FWebBrowser) return;
  // Has to run before the new host is stored, because it releases the old one according to the old
  // ownership flag. A host set here stays the caller's and is never freed by the painter.
  FreeObjs();
  FWebBrowser = AHost;
  FOwnsWebBrowser = false;
  if (FWebBrowser) FWebBrowser->SetPaintHandlerDsn(this);
}

void TIWZQJQPaintHandlerDsn::FreeObjs() {
  // The timer goes first, since a late tick would ask for a new host. FWebBrowser is cleared
  // before the host is called, so nothing called from there finds a host about to go. The page
  // files go last, once no host of this painter shows them.
  FTimer.reset();
  if (FWebBrowser) {
    IIWZQJQWebBrowser* host = FWebBrowser;
    FWebBrowser = nullptr;
    if (host->GetPaintHandlerDsn() == this) host->SetPaintHandlerDsn(nullptr);
    if (rtl::TComponent* impl = host->GetImplComponent(); impl && FOwnsWebBrowser) impl->Free();
  }
  FOwnsWebBrowser = false;
  DeletePages(true);
}

// Deletes from the oldest on. Without AAll the newest file stays, as it is the one the host was
// last told to load: A, B, C leaves C. A file that cannot be removed is dropped from the list all
// the same, without an exception.
void TIWZQJQPaintHandlerDsn::DeletePages(bool AAll) {
  const std::size_t keep = AAll ? 0 : 1;
  while (FPages.size() > keep) {
    std::error_code ec;
    std::filesystem::remove(FPages.front(), ec);
    FPages.erase(FPages.begin());
  }
}

void TIWZQJQPaintHandlerDsn::Paint() {
  vcl::TControl* control = GetControl();
  if (!control || !GetCanvas()) return;
  IIWZQJQWebBrowser* host = InternalGetWebBrowser();
  if (!host || !DesignActive()) {
    vcl::TCanvas& c = Canvas();
    c.Brush().SetColor(vcl::clWhite);
    c.Brush().SetStyle(vcl::bsSolid);
    c.FillRect(control->GetClientRect());
    return;
  }
  // After the first paint only a change of size reloads the page. The forced delay of 1000 ms
  // starts again with each new size, so a drag of the control's edge ends in one reload.
  if (FPainted) {
    if (control->GetWidth() != FOldWidth || control->GetHeight() != FOldHeight) {
      InternalUpdateWebBrowser(1000, true);
      FOldWidth = control->GetWidth();
      FOldHeight = control->GetHeight();
    }
    return;
  }
  // Settings() is not null here, because DesignActive answers true only when there are settings.
  if (Settings()->GetRefreshOnLoad()) UpdateWebBrowser(200);
  // Set even when RefreshOnLoad is off; the page then waits for a resize or an update request.
  FPainted = true;
  FOldWidth = control->GetWidth();
  FOldHeight = control->GetHeight();
}

void TIWZQJQPaintHandlerDsn::UpdateWebBrowser(int ADelayMs) { InternalUpdateWebBrowser(ADelayMs, false); }

void TIWZQJQPaintHandlerDsn::InternalUpdateWebBrowser(int ADelayMs, bool AForce) {
  TIWZQDesign* design = Settings();
  if (!design) return;
  if (!design->GetActive()) {
    // The view is taken off the control before the host is released, and files and timer go with
    // it.
    DisableBrowser();
    FreeObjs();
    return;
  }
  vcl::TControl* control = GetControl();
  // With RefreshOnLoad off, a request during loading is dropped, not put off.
  if (!design->GetRefreshOnLoad() && control && control->IsLoading()) return;
  if (ADelayMs < 0) ADelayMs = 1;
  // Zero means now, within this call. A waiting tick is cancelled, as it would only load the page
  // a second time.
  if (ADelayMs == 0) {
    if (FTimer) FTimer->SetEnabled(false);
    InvalidateBrowser();
    return;
  }
  // UpdateWebBrowser(200) waits 200 ms with dbIE but 1 ms with dbChromium; a resize forces its
  // full delay with both.
  const unsigned interval = design->GetBrowser() == dbIE || AForce ? static_cast<unsigned>(ADelayMs) : 1u;
  vcl::TTimer* timer = InternalGetTimer();
  // A request before the tick starts the wait again.
  timer->SetEnabled(false);
  timer->SetInterval(interval);
  timer->SetEnabled(true);
}

vcl::TTimer* TIWZQJQPaintHandlerDsn::InternalGetTimer() {
  if (!FTimer) {
    FTimer = std::make_unique<vcl::TTimer>(nullptr);
    FTimer->SetEnabled(false);
    // Only a starting value: each request sets its own interval before it enables the timer.
    FTimer->SetInterval(500);
    FTimer->SetOnTimer(rtl::TNotifyEvent(this, &TIWZQJQPaintHandlerDsn::TimerTimer));
  }
  return FTimer.get();
}

void TIWZQJQPaintHandlerDsn::TimerTimer(rtl::TObject* /*ASender*/) {
  // The timer would go on ticking; turned off here, it gives one refresh for each request.
  FTimer->SetEnabled(false);
  InvalidateBrowser();
}

void TIWZQJQPaintHandlerDsn::InvalidateBrowser() {
  try {
    vcl::TControl* control = GetControl();
    if (control && control->IsWindowed()) {
      if (IIWZQJQWebBrowser* host = InternalGetWebBrowser()) {
        // The view must be attached before the load, because the Chromium host shows it at the end
        // of a load only when it is attached by then.
        host->Enable();
        UpdateBrowserHTML();
      }
    } else {
      DisableBrowser();
    }
  } catch (const std::exception&) {
    // The live view keeps the page it shows: a design page that cannot be
    // written (no design folder, a full disk) must not break the designer.
  }
}

// Needs FWebBrowser to be set, which InvalidateBrowser has made sure of. A component that is no
// control of the system has no page file and gets the fixed text.
void TIWZQJQPaintHandlerDsn::UpdateBrowserHTML() {
  const std::string fileName = GetDesignTempHTMLFileName(GetControl());
  if (fileName.empty()) {
    FWebBrowser->LoadBrowserFromString(kNoDesignPage);
    return;
  }
  // Listed before the load starts: a load that ended within the call would otherwise find the
  // previous file as the newest and keep that one.
  FPages.push_back(fileName);
  FWebBrowser->NavigateStart(fileName);
}

IIWZQJQWebBrowser* TIWZQJQPaintHandlerDsn::InternalGetWebBrowser() {
  // The factory is asked again on each call while there is no host, so a painter made before the
  // engine runs can still get one later.
  if (!FWebBrowser && BrowserFactory()) {
    TIWZQDesign* design = Settings();
    if (IIWZQJQWebBrowser* host = BrowserFactory()(design ? design->GetBrowser() : dbChromium)) {
      FWebBrowser = host;
      FOwnsWebBrowser = true;
      host->SetPaintHandlerDsn(this);
    }
  }
  return FWebBrowser;
}

void TIWZQJQPaintHandlerDsn::DisableBrowser() {
  if (FWebBrowser) FWebBrowser->Disable();
}

void TIWZQJQPaintHandlerDsn::BrowserLoaded(rtl::TObject* ASender) {
  // The new page is in, so the files before it are no longer needed; they go before the listener
  // hears of the load.
  DeletePages(false);
  if (FOnBrowserUpdated) FOnBrowserUpdated(ASender);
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

// Both browsers' clicks arrive here in the same wrapper, so a reaction need not know which one
// sent them. This one reacts to none.
bool TIWZQJQPaintHandlerDsn::DesignClick(const TIWZQDesignElement& /*AElement*/) { return false; }

// ===========================================================================
// Design pages left behind
// ===========================================================================

namespace {

bool IsHex(char AChar) { return std::isxdigit(static_cast<unsigned char>(AChar)) != 0; }

/// "{8-4-4-4-12 hexadecimal digits}" followed by ".htm" or ".txt": the
/// names the design code gives its temporary files.
bool IsDesignPageName(const std::string& AName) {
  // Braces, digits and dashes make 38 characters and the extension 4. Checking the length first
  // keeps the fixed positions below within the name.
  if (AName.size() != 38 + 4 || AName[0] != '{' || AName[37] != '}') return false;
  for (int i = 1; i < 37; ++i) {
    // With the brace at 0, the first eight digits take 1 to 8 and the dash 9; groups of four then
    // put the others at 14, 19 and 24.
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? AName[i] != '-' : !IsHex(AName[i])) return false;
  }
  const std::string ext = rtl::LowerCase(AName.substr(38));
  return ext == ".htm" || ext == ".txt";
}

// AFolder must point to the std::string with the folder's name, as ZQDeleteDesignPages passes it.
// The result is true even for a name passed over or a failed removal.
bool DeleteDesignPage(const std::string& /*ASubPath*/, const rtl::TSearchRec& ARec, void* AFolder) {
  if (!IsDesignPageName(ARec.Name)) return true;
  const std::filesystem::path path = std::filesystem::path(*static_cast<const std::string*>(AFolder)) / ARec.Name;
  std::error_code ec;
  // Only a plain file is the design code's own; a link is never followed.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
    std::filesystem::remove(path, ec);
  return true;
}

}  // namespace

void ZQDeleteDesignPages() {
  std::string folder;
  try {
    folder = IWZQDesignFolder();
  } catch (const std::exception&) {
    return;
  }
  // The mask is only a first sieve and IsDesignPageName decides, so a file like "{notes}.txt"
  // stays.
  ZQBrowseFolder(folder, "{*.*", rtl::faAnyFile & ~rtl::faDirectory, false, &DeleteDesignPage, &folder);
}

// The same clearing serves both ends: shut-down removes this run's leftovers, start-up those of a
// run that never got to its shut-down.
void IWZQJQPaintHandlerDsnRegister() { ZQSetCoreStepHook("IWZQJQDesignView", &ZQDeleteDesignPages, &ZQDeleteDesignPages); }

RTL_DEFINE_CLASS(TIWZQPaintHandlerRegion, "IWZQJQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerTransRegion, "IWZQJQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQJQPaintHandlerDsn, "IWZQJQPaintHandlerDsn") {}

}  // namespace zq
