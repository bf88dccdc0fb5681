/*
 * Paints a form's controls into one bitmap and finds the control under a point, keeping for each
 * control an entry with its painter, canvas and view. Sync walks the tree from the root and makes
 * the entries; PaintInto and HitTest walk it with the same client offsets and the same BehindView
 * test, so that picture and clicks agree. Entries are keyed by raw control pointers, so EntryOf
 * asks for a free notification for each control it adds, and Forget drops the entry when the
 * notice comes.
 */
#include "platform/ide/DesignSurface.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace ide {

// The painter keeps a pointer to this entry's canvas, so Canvas is declared before Painter:
// members are destroyed in reverse order, and the painter goes first.
struct TDesignSurface::TEntry {
  vcl::TBitmap Canvas{0, 0, vcl::pf32bit};
  std::unique_ptr<TIWPaintHandler> Painter;
  // Set once the factory was asked. A null Painter with this flag set means the control's class
  // has none, and Sync does not ask again.
  bool PainterMade = false;
  // Not owned. It stays here until it is detached or replaced, or until the entry goes.
  IDesignView* View = nullptr;
  bool ViewShown = false;
};

/// Hears that a control of the form was freed, so that its painter and view
/// go before anybody paints it again.
class TDesignSurface::TWatcher : public rtl::TComponent {
 public:
  explicit TWatcher(TDesignSurface& ASurface) : rtl::TComponent(nullptr), FSurface(ASurface) {}

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    rtl::TComponent::Notification(AComponent, AOperation);
    // The control is told as a bare component: its control part is gone.
    if (AOperation == rtl::opRemove) FSurface.Forget(AComponent);
  }

 private:
  TDesignSurface& FSurface;
};

namespace {

// Not owned either. Swapping it with exchange hands the caller the former surface, which it can
// put back later.
std::atomic<TDesignSurface*> gSurface{nullptr};

/// The part of `ASource` that lands inside `AClip` when drawn at `AOrigin`,
/// blended over `ATarget` by its alpha.
void Compose(vcl::TBitmap& ATarget, const vcl::TRaster& ASource, vcl::TPoint AOrigin, const vcl::TRect& AClip) {
  const vcl::TRect dest = vcl::IntersectRect(
      vcl::Bounds(AOrigin.X, AOrigin.Y, ASource.Width, ASource.Height), AClip);
  if (dest.IsEmpty()) return;
  // Only the visible part is copied. A source 40 wide drawn at X 10 with a clip that starts at 20
  // gives dest.Left 20, so reading starts at source column 20 - 10 = 10.
  vcl::TRaster part(dest.Width(), dest.Height());
  for (int y = 0; y < part.Height; ++y)
    for (int x = 0; x < part.Width; ++x)
      part.At(x, y) = ASource.At(dest.Left - AOrigin.X + x, dest.Top - AOrigin.Y + y);
  ATarget.GetCanvas().PutRaster(dest, part, true);
}

/// What a control without painter shows: a thin frame and its name.
void PaintPlain(vcl::TControl* AControl, vcl::TCanvas& ACanvas) {
  const int w = AControl->GetWidth(), h = AControl->GetHeight();
  // With a clear brush the rectangle fills nothing, so the parent shows through inside the frame.
  ACanvas.Brush().SetStyle(vcl::bsClear);
  ACanvas.Pen().SetColor(vcl::clGray);
  ACanvas.Pen().SetWidth(1);
  ACanvas.Rectangle(0, 0, w, h);
  const std::string name = AControl->GetName();
  if (name.empty()) return;
  ACanvas.SetBkMode(vcl::TRANSPARENT);
  ACanvas.Font().SetColor(vcl::clBlack);
  // The name is centred: 20 wide in a control of 50 it starts at 15. A name wider than the control
  // gets a negative start, 50 in 30 giving -10, and loses both ends to the text rectangle.
  const vcl::TSize size = ACanvas.TextExtent(name);
  ACanvas.TextRect(vcl::Rect(1, 1, w - 1, h - 1), (w - size.cx) / 2, (h - size.cy) / 2, name);
}

/// Where the designer shows a component of the form that is no control
/// (stores, data sets, timers): an icon and its name below it.
struct TNonVisualIcon {
  rtl::TComponent* Component;
  vcl::TRect Face;
  vcl::TPoint NameAt;
};

/// The icons of the form's components that are no controls, side by side
/// along the form's bottom edge in the form's order, as the IDE lays them
/// over the form; names measured with `ACanvas`'s font.
std::vector<TNonVisualIcon> NonVisualIcons(vcl::TControl* ARoot, vcl::TCanvas& ACanvas) {
  constexpr int kIcon = 28, kGap = 8;
  std::vector<TNonVisualIcon> icons;
  // Counted up from the bottom edge. With a height of 200 and text 13 high, top is 200 - 28 - 13 -
  // 8 = 151; the icon ends at 179 and the name starts at 180.
  const int top = ARoot->GetHeight() - kIcon - ACanvas.TextExtent("Wg").cy - kGap;
  int left = kGap;
  for (int i = 0; i < ARoot->GetComponentCount(); ++i) {
    rtl::TComponent* comp = ARoot->GetComponents(i);
    // Subcomponents and components without a name get no icon and take up no slot, so they do not
    // shift the others.
    if (dynamic_cast<vcl::TControl*>(comp) || comp->GetName().empty() ||
        comp->GetComponentStyle().Contains(rtl::csSubComponent))
      continue;
    const int textWidth = ACanvas.TextExtent(comp->GetName()).cx;
    // The wider of icon and name sets the slot, and the other is centred in it. A name 50 wide at
    // left 8 puts the icon at 8 + 11 = 19 and the next slot at 8 + 50 + 8 = 66.
    const int slot = std::max(kIcon, textWidth);
    icons.push_back({comp, vcl::Bounds(left + (slot - kIcon) / 2, top, kIcon, kIcon),
                     {left + (slot - textWidth) / 2, top + kIcon + 1}});
    left += slot + kGap;
  }
  return icons;
}

/// Draws the icons: a raised button face with the class's palette bitmap
/// (or the blank one) on it, the name below.
void PaintNonVisual(vcl::TControl* ARoot, vcl::TCanvas& ACanvas) {
  ACanvas.Font().SetColor(vcl::clBlack);
  ACanvas.Pen().SetWidth(1);
  for (const TNonVisualIcon& icon : NonVisualIcons(ARoot, ACanvas)) {
    const vcl::TRect& f = icon.Face;
    ACanvas.SetBkMode(vcl::OPAQUE);
    ACanvas.Brush().SetStyle(vcl::bsSolid);
    ACanvas.Brush().SetColor(vcl::clSilver);
    ACanvas.Pen().SetColor(vcl::clSilver);
    ACanvas.Rectangle(f);
    ACanvas.Pen().SetColor(vcl::clWhite);
    // The edge is one continuous line: each LineTo starts where the last one ended, so the order
    // matters. White runs up the left side and along the top, then gray goes down the right side
    // and back along the bottom.
    ACanvas.MoveTo(f.Left, f.Bottom - 1);
    ACanvas.LineTo(f.Left, f.Top);
    ACanvas.LineTo(f.Right - 1, f.Top);
    ACanvas.Pen().SetColor(vcl::clGray);
    ACanvas.LineTo(f.Right - 1, f.Bottom - 1);
    ACanvas.LineTo(f.Left, f.Bottom - 1);
    std::string image = rtl::UpperCase(icon.Component->ClassName());
    if (!rtl::FindResource(image, vcl::RT_BITMAP)) image = "BLANK";
    // Asked again because the name may now be the blank one; if that is not there either, the face
    // stays empty.
    if (rtl::FindResource(image, vcl::RT_BITMAP)) {
      vcl::TBitmap bitmap;
      bitmap.LoadFromResourceName(image);
      ACanvas.Draw(f.Left + (f.Width() - bitmap.GetWidth()) / 2, f.Top + (f.Height() - bitmap.GetHeight()) / 2,
                   bitmap);
    }
    ACanvas.SetBkMode(vcl::TRANSPARENT);
    ACanvas.TextOut(icon.NameAt.X, icon.NameAt.Y, icon.Component->GetName());
  }
}

}  // namespace

TDesignSurface* DesignSurface() { return gSurface.load(); }
TDesignSurface* SetDesignSurface(TDesignSurface* ASurface) { return gSurface.exchange(ASurface); }

TDesignSurface::TDesignSurface() : FWatcher(std::make_unique<TWatcher>(*this)) {}

// Released here in the body, while FWatcher still exists: ReleaseAll calls it for each entry.
TDesignSurface::~TDesignSurface() { ReleaseAll(); }

void TDesignSurface::ReleaseAll() {
  // Taken out of the map first: a painter that goes may detach its view.
  auto entries = std::move(FEntries);
  // A moved-from map is only promised to be valid, not empty, so it is cleared explicitly.
  FEntries.clear();
  for (auto& [control, entry] : entries) {
    // The watcher lives on after a change of form, so its tie to each control of the old form is
    // cut here. The keys are still live controls, since Forget has removed the freed ones.
    FWatcher->RemoveFreeNotification(control);
    entry.reset();
  }
}

// The old entries go before the root changes, so no painter of the former form is left when Sync
// makes those of the new one. A null root leaves the map empty.
void TDesignSurface::SetRoot(vcl::TControl* ARoot, IDesigner* ADesigner) {
  ReleaseAll();
  FRoot = ARoot;
  FDesigner = ADesigner;
  if (FRoot) FWatcher->FreeNotification(FRoot);
  Sync();
}

TDesignSurface::TEntry& TDesignSurface::EntryOf(vcl::TControl* AControl) {
  // Indexing adds an empty slot for an unknown control, and filling it registers the notification
  // just once. The returned reference survives later insertions, but not Forget or ReleaseAll for
  // that control.
  auto& slot = FEntries[AControl];
  if (!slot) {
    slot = std::make_unique<TEntry>();
    FWatcher->FreeNotification(AControl);
  }
  return *slot;
}

void TDesignSurface::Forget(rtl::TComponent* AComponent) {
  if (FRoot && static_cast<rtl::TComponent*>(FRoot) == AComponent) FRoot = nullptr;
  // A linear search, since the map's key is a control pointer and the component can no longer be
  // cast back to one.
  auto it = std::find_if(FEntries.begin(), FEntries.end(),
                         [&](const auto& e) { return static_cast<rtl::TComponent*>(e.first) == AComponent; });
  if (it == FEntries.end()) return;
  // The entry leaves the map before its painter is destroyed, so a painter that calls DetachView
  // on its way out finds nothing and does not touch a half-erased element.
  std::unique_ptr<TEntry> entry = std::move(it->second);
  FEntries.erase(it);
  entry.reset();
}

void TDesignSurface::Sync() {
  if (!FRoot) return;
  // An explicit stack replaces recursion. The order of the visits does not matter, and controls
  // already known are only passed through to reach their children.
  std::vector<vcl::TControl*> todo{FRoot};
  while (!todo.empty()) {
    vcl::TControl* c = todo.back();
    todo.pop_back();
    TEntry& e = EntryOf(c);
    if (!e.PainterMade) {
      // Set before the factory runs, so a painter that calls back into Sync while it is being made
      // is not made twice.
      e.PainterMade = true;
      e.Painter = IWCreatePaintHandler(c, &e.Canvas.GetCanvas());
    }
    if (auto* w = dynamic_cast<vcl::TWinControl*>(c))
      for (int i = 0; i < w->GetControlCount(); ++i) todo.push_back(w->GetControls(i));
  }
}

// A hidden view hides no children, and neither does a painter that does not implement
// IDesignViewLayers: its children all lie in front.
bool TDesignSurface::BehindView(const TEntry* AParent, vcl::TControl* AChild) {
  if (!AParent || !AParent->View || !AParent->ViewShown) return false;
  auto* layers = dynamic_cast<IDesignViewLayers*>(AParent->Painter.get());
  return layers && layers->ChildBehindView(AChild);
}

TIWPaintHandler* TDesignSurface::PainterOf(vcl::TControl* AControl) {
  // Gives a control that has just joined the form its painter first. One outside the root's tree
  // may have no entry, and null comes back.
  Sync();
  auto it = FEntries.find(AControl);
  return it == FEntries.end() ? nullptr : it->second->Painter.get();
}

void TDesignSurface::PaintInto(vcl::TControl* AControl, vcl::TBitmap& ATarget, vcl::TPoint AOrigin,
                               const vcl::TRect& AClip) {
  const int w = AControl->GetWidth(), h = AControl->GetHeight();
  // A control without area is skipped together with its children, which could not show outside its
  // client area anyway.
  if (w <= 0 || h <= 0) return;
  TEntry& e = EntryOf(AControl);
  // A fresh, transparent canvas: what the painter leaves shows the parent.
  e.Canvas.SetRaster(vcl::TRaster(w, h));
  vcl::TCanvas& canvas = e.Canvas.GetCanvas();
  // The painter may have changed brush, pen and background mode last time, so each paint starts
  // again from the same state.
  canvas.Brush().SetStyle(vcl::bsSolid);
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.Pen().SetColor(vcl::clBlack);
  canvas.SetBkMode(vcl::OPAQUE);
  if (e.Painter)
    e.Painter->Paint();
  else
    PaintPlain(AControl, canvas);
  Compose(ATarget, e.Canvas.Raster(), AOrigin, AClip);

  const vcl::TRect client = AControl->GetClientRect();
  // The control's own picture is placed at AOrigin, its view and children at the client origin. A
  // control at (100, 50) whose client area starts at (2, 20) puts a child with Left 5 and Top 5 at
  // (107, 75).
  const vcl::TPoint clientOrigin{AOrigin.X + client.Left, AOrigin.Y + client.Top};
  const vcl::TRect clip =
      vcl::IntersectRect(AClip, vcl::Bounds(clientOrigin.X, clientOrigin.Y, client.Width(), client.Height()));
  if (e.View && e.ViewShown && !clip.IsEmpty())
    if (auto picture = e.View->TakePicture(client.Width(), client.Height()))
      Compose(ATarget, picture->Raster(), clientOrigin, clip);
  if (auto* win = dynamic_cast<vcl::TWinControl*>(AControl))
    for (int i = 0; i < win->GetControlCount(); ++i) {
      // Later children are painted over earlier ones. Visibility is tested for children only, so
      // the control that Paint was asked for is drawn even when it is not visible.
      vcl::TControl* child = win->GetControls(i);
      if (!child->GetVisible() || BehindView(&e, child)) continue;
      PaintInto(child, ATarget, {clientOrigin.X + child->GetLeft(), clientOrigin.Y + child->GetTop()}, clip);
    }
}

std::unique_ptr<vcl::TBitmap> TDesignSurface::Paint(vcl::TControl* AControl) {
  if (!FRoot) throw rtl::Exception("No form is open");
  Sync();
  vcl::TControl* c = AControl ? AControl : FRoot;
  auto out = std::make_unique<vcl::TBitmap>(c->GetWidth(), c->GetHeight());
  // Opaque white, so whatever the painters leave transparent ends up white.
  out->SetRaster(vcl::TRaster(c->GetWidth(), c->GetHeight(), vcl::TRGBQuad{255, 255, 255, 255}));
  PaintInto(c, *out, {0, 0}, vcl::Rect(0, 0, c->GetWidth(), c->GetHeight()));
  // Drawn last to lie on top, and only for the whole form, because the icons are placed in the
  // form's coordinates.
  if (c == FRoot) PaintNonVisual(FRoot, out->GetCanvas());
  return out;
}

TDesignHit TDesignSurface::HitTest(int AX, int AY) {
  TDesignHit hit;
  if (!FRoot) return hit;
  hit.Control = FRoot;
  hit.ClientPoint = {AX, AY};
  vcl::TPoint p{AX, AY};  // in the client coordinates of hit.Control
  while (true) {
    const vcl::TRect client = hit.Control->GetClientRect();
    // One step down the tree per pass. With a client area starting at (2, 20), the point (30, 60)
    // becomes (28, 40); a child at (8, 10) then receives it as (20, 30) and takes off its own
    // client offset in the next pass.
    p = {p.X - client.Left, p.Y - client.Top};
    hit.ClientPoint = p;
    auto* win = dynamic_cast<vcl::TWinControl*>(hit.Control);
    vcl::TControl* next = nullptr;
    const auto entry = FEntries.find(hit.Control);
    const TEntry* parent = entry == FEntries.end() ? nullptr : entry->second.get();
    // On a border or caption no child can be hit, just as painting clips children to the client
    // area.
    if (win && p.X >= 0 && p.Y >= 0 && p.X < client.Width() && p.Y < client.Height())
      for (int i = win->GetControlCount() - 1; i >= 0 && !next; --i) {
        // Taken from last to first, the reverse of the paint order, so the topmost child wins.
        vcl::TControl* child = win->GetControls(i);
        if (child->GetVisible() && child->GetBoundsRect().Contains(p) && !BehindView(parent, child)) next = child;
      }
    if (!next) break;
    p = {p.X - next->GetLeft(), p.Y - next->GetTop()};
    hit.Control = next;
  }
  // The search ended here, so no child covers the point; the view gets it only inside the client
  // area, not on the frame.
  const vcl::TRect client = hit.Control->GetClientRect();
  auto it = FEntries.find(hit.Control);
  if (it != FEntries.end() && it->second->View && it->second->ViewShown && hit.ClientPoint.X >= 0 &&
      hit.ClientPoint.Y >= 0 && hit.ClientPoint.X < client.Width() && hit.ClientPoint.Y < client.Height())
    hit.View = it->second->View;
  return hit;
}

rtl::TComponent* TDesignSurface::Click(int AX, int AY) {
  if (!FRoot) throw rtl::Exception("No form is open");
  Sync();
  // The icons of the components that are no controls lie over the form.
  vcl::TBitmap measure(1, 1);
  // Slot widths depend on the font, so this canvas must have the same font as the one Paint draws
  // on; both are those of new bitmaps with their font size untouched. Only the icon's face takes
  // the click, not its name.
  for (const TNonVisualIcon& icon : NonVisualIcons(FRoot, measure.GetCanvas()))
    if (icon.Face.Contains({AX, AY})) {
      if (FDesigner) FDesigner->SelectComponent(icon.Component);
      return icon.Component;
    }
  TDesignHit hit = HitTest(AX, AY);
  if (FDesigner) FDesigner->SelectComponent(hit.Control);
  if (hit.View) hit.View->Click(hit.ClientPoint.X, hit.ClientPoint.Y);
  return hit.Control;
}

void TDesignSurface::AttachView(vcl::TControl* AControl, IDesignView* AView) {
  // May come before Sync has met the control: the entry is made with PainterMade still false, so
  // the painter follows later.
  TEntry& e = EntryOf(AControl);
  e.View = AView;
  e.ViewShown = false;
}

void TDesignSurface::DetachView(vcl::TControl* AControl) {
  // Looks up without creating, so a painter detaching while it is destroyed does not bring its
  // entry back.
  auto it = FEntries.find(AControl);
  if (it == FEntries.end()) return;
  it->second->View = nullptr;
  it->second->ViewShown = false;
}

void TDesignSurface::ShowView(vcl::TControl* AControl) {
  auto it = FEntries.find(AControl);
  // Without a view the call is dropped and not remembered; a view attached later starts hidden.
  if (it != FEntries.end() && it->second->View) it->second->ViewShown = true;
}

void TDesignSurface::HideView(vcl::TControl* AControl) {
  auto it = FEntries.find(AControl);
  if (it != FEntries.end()) it->second->ViewShown = false;
}

IDesignView* TDesignSurface::ViewOf(vcl::TControl* AControl) {
  auto it = FEntries.find(AControl);
  return it == FEntries.end() ? nullptr : it->second->View;
}

bool TDesignSurface::ViewShown(vcl::TControl* AControl) {
  auto it = FEntries.find(AControl);
  return it != FEntries.end() && it->second->View && it->second->ViewShown;
}

}  // namespace ide
