// The form designer's picture of a form: every control is drawn by the
// painter registered for its class name (IWRegisterPaintHandler), one
// painter a control, made when the surface first meets the control and
// freed with it. A painter draws on a canvas of its control's size.
//
// Paint order of a control: its painter (a control without one gets a thin
// frame and its name), then a view attached to it, then its children in
// child order. Children are clipped to their parent's client area. Over the
// whole form, the components that are no controls show as icons with their
// names, side by side along the form's bottom edge.
//
// A view stands for a browser window laid over a control: it covers the
// control's client area, behind the control's children, and shows a page.
// Whoever owns the view (a live painter) attaches and detaches it, shows and
// hides it; the surface draws the view's picture, taken when it paints, and
// hands it the clicks that land on it. A painter may keep some children of
// its control behind the shown view (IDesignViewLayers): those are neither
// drawn nor hit while the view is shown.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignIntf.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace ide {

/// A page laid over a control's client area.
class IDesignView {
 public:
  virtual ~IDesignView() = default;
  /// The page's picture at the given size; null while there is none.
  virtual std::unique_ptr<vcl::TBitmap> TakePicture(int AWidth, int AHeight) = 0;
  /// A left click at a point of the view: pressed and released, count 1.
  virtual void Click(int AX, int AY) = 0;
};

/// Implemented by a painter whose control keeps some of its children behind
/// the view laid over it, as a browser window hides the child windows sent
/// behind it.
class IDesignViewLayers {
 public:
  virtual ~IDesignViewLayers() = default;
  /// True when `AChild`, a child of the painter's control, lies behind the
  /// control's view.
  virtual bool ChildBehindView(vcl::TControl* AChild) = 0;
};

/// What lies under a point of the form.
struct TDesignHit {
  /// The topmost control there (children behind a shown view do not
  /// count); the form outside every control.
  vcl::TControl* Control = nullptr;
  /// The point in the control's client coordinates.
  vcl::TPoint ClientPoint;
  /// The shown view the point lands on (not on a child); null for none.
  IDesignView* View = nullptr;
};

class TDesignSurface {
 public:
  TDesignSurface();
  ~TDesignSurface();
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  /// Shows `ARoot` (not owned; null: nothing) whose selection `ADesigner`
  /// keeps; painters are made for its controls at once. The painters and
  /// views of the form shown before are let go.
  void SetRoot(vcl::TControl* ARoot, IDesigner* ADesigner);
  vcl::TControl* GetRoot() const { return FRoot; }
  /// Makes painters for controls that joined the form since.
  void Sync();
  /// The painter of a control; null when its class has none.
  TIWPaintHandler* PainterOf(vcl::TControl* AControl);

  /// The picture of the form, or of `AControl` with its children, at its
  /// size. Raises when no form is shown.
  std::unique_ptr<vcl::TBitmap> Paint(vcl::TControl* AControl = nullptr);
  /// The control under a point of the form (form coordinates).
  TDesignHit HitTest(int AX, int AY);
  /// A click at a point of the form: the control under it is selected in
  /// the designer; on a shown view the click also goes to the page, in the
  /// view's coordinates. On the icon of a component that is no control (the
  /// form's picture shows them along its bottom edge) that component is
  /// selected. Returns the selected component.
  rtl::TComponent* Click(int AX, int AY);

  /// Lays `AView` (not owned) over the control's client area, hidden; it
  /// replaces a view attached before.
  void AttachView(vcl::TControl* AControl, IDesignView* AView);
  /// Takes the view away; nothing when none is attached.
  void DetachView(vcl::TControl* AControl);
  void ShowView(vcl::TControl* AControl);
  void HideView(vcl::TControl* AControl);
  /// The view attached to a control; null for none.
  IDesignView* ViewOf(vcl::TControl* AControl);
  bool ViewShown(vcl::TControl* AControl);

 private:
  struct TEntry;
  class TWatcher;
  TEntry& EntryOf(vcl::TControl* AControl);
  /// `AChild` lies behind the shown view of its parent, whose entry is `AParent`.
  static bool BehindView(const TEntry* AParent, vcl::TControl* AChild);
  void Forget(rtl::TComponent* AComponent);
  void ReleaseAll();
  void PaintInto(vcl::TControl* AControl, vcl::TBitmap& ATarget, vcl::TPoint AOrigin, const vcl::TRect& AClip);

  vcl::TControl* FRoot = nullptr;
  IDesigner* FDesigner = nullptr;
  std::map<vcl::TControl*, std::unique_ptr<TEntry>> FEntries;
  std::unique_ptr<TWatcher> FWatcher;
};

/// The surface of the running design host (null while none runs): where a
/// live painter lays its view.
TDesignSurface* DesignSurface();
/// Makes `ASurface` the running host's surface; returns the one before.
TDesignSurface* SetDesignSurface(TDesignSurface* ASurface);

}  // namespace ide
