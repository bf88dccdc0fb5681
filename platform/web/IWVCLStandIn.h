// The control base of the web framework: parent chain, child list, bounds,
// alignment and anchors, visibility and the other control basics. The
// visual class library has no controls yet; this is the least of them the
// web framework needs, in its own namespace, until `vcl::TControl` exists
// and these classes can derive from (or be replaced by) it.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Component.h"

namespace iw {

RTL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
RTL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = rtl::TSet<TAnchorKind>;
/// Text alignment of labels and edits.
RTL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

class TWinControl;

/// A control: a component with a parent, bounds and the basic visual
/// properties. The owner frees it; the parent only lists it.
class TControl : public rtl::TComponent {
  RTL_DECLARE_CLASS(TControl, rtl::TComponent)

 public:
  explicit TControl(rtl::TComponent* owner);
  ~TControl() override;

  TWinControl* GetParent() const { return FParent; }
  /// Moves the control into another parent's child list (null: none).
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  rtl::TComponent* GetParentComponent() const override;
  void SetParentComponent(rtl::TComponent* value) override;

  int GetLeft() const { return FLeft; }
  int GetTop() const { return FTop; }
  int GetWidth() const { return FWidth; }
  int GetHeight() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  /// Sets position and size at once; every bounds change goes through here.
  virtual void SetBounds(int left, int top, int width, int height);

  TAlign GetAlign() const { return FAlign; }
  virtual void SetAlign(TAlign value) { FAlign = value; }
  TAnchors GetAnchors() const { return FAnchors; }
  virtual void SetAnchors(TAnchors value) { FAnchors = value; }

  bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool value) { FVisible = value; }
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool value) { FEnabled = value; }
  bool GetTabStop() const { return FTabStop; }
  virtual void SetTabStop(bool value) { FTabStop = value; }
  int GetTabOrder() const { return FTabOrder; }
  virtual void SetTabOrder(int value) { FTabOrder = value; }
  const std::string& GetHint() const { return FHint; }
  virtual void SetHint(const std::string& value) { FHint = value; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value) { FParentShowHint = value; }

  /// The control's text (edits) or caption (labels, buttons): one value.
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& value);
  const std::string& GetCaption() const { return FText; }
  void SetCaption(const std::string& value) { SetText(value); }

 protected:
  /// Called after the text changed.
  virtual void TextChanged() {}
  /// Called after the bounds changed.
  virtual void BoundsChanged() {}

 private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  bool FVisible = true, FEnabled = true, FTabStop = false, FShowHint = false, FParentShowHint = true;
  int FTabOrder = -1;
  std::string FHint, FText;
};

/// A control that holds child controls, in child order.
class TWinControl : public TControl {
  RTL_DECLARE_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(rtl::TComponent* owner);
  /// Detaches the remaining children (their owner frees them).
  ~TWinControl() override;

  int GetControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* GetControls(int index) const { return FControls.at(index); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  /// The client size that aligned children share.
  virtual int GetClientWidth() const { return GetWidth(); }
  virtual int GetClientHeight() const { return GetHeight(); }
  /// Lays the aligned children out in the client area (alTop, alBottom,
  /// alLeft, alRight, then alClient), as the page script does in the browser.
  virtual void AlignControls();

 protected:
  /// Called after a child joined or left.
  virtual void ControlListChanged(TControl* /*control*/, bool /*inserting*/) {}

 private:
  friend class TControl;
  std::vector<TControl*> FControls;
};

}  // namespace iw
