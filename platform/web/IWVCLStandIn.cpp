/*
 * Keeps the parent and child links of controls in step and lays out aligned children. SetParent
 * and both destructors change the two ends together, FParent in the child and FControls in the
 * parent, and setters report real changes through virtual hooks.
 */
#include "platform/web/IWVCLStandIn.h"

#include <algorithm>

namespace iw {

RTL_DEFINE_CLASS(TControl, "Controls") {
  c.Prop("Left", &TControl::GetLeft, &TControl::SetLeft).Default(0);
  c.Prop("Top", &TControl::GetTop, &TControl::SetTop).Default(0);
  c.Prop("Width", &TControl::GetWidth, &TControl::SetWidth);
  c.Prop("Height", &TControl::GetHeight, &TControl::SetHeight);
  c.Prop("Align", &TControl::GetAlign, &TControl::SetAlign).Default(alNone);
  c.Prop("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
  c.Prop("Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
  c.Prop("Hint", &TControl::GetHint, &TControl::SetHint);
  c.Prop("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint).Default(false);
  c.Prop("TabOrder", &TControl::GetTabOrder, &TControl::SetTabOrder).Default(-1);
}

RTL_DEFINE_CLASS(TWinControl, "Controls") {}

TControl::TControl(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// Leaves the parent's list without calling ControlListChanged, so the parent keeps no pointer to a
// destroyed control.
TControl::~TControl() {
  if (FParent) {
    auto& list = FParent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    FParent = nullptr;
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw rtl::EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) {
    TWinControl* old = FParent;
    auto& list = old->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Cleared before the hook runs, so the old parent sees the control already gone.
    FParent = nullptr;
    old->ControlListChanged(this, false);
  }
  if (parent) {
    parent->FControls.push_back(this);
    FParent = parent;
    parent->ControlListChanged(this, true);
  }
}

rtl::TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(rtl::TComponent* value) {
  // A component that is not a TWinControl casts to null, which leaves the control without a
  // parent.
  SetParent(dynamic_cast<TWinControl*>(value));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Equal bounds stop here, so repeating an unchanged layout does not call BoundsChanged.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  BoundsChanged();
}

void TControl::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  TextChanged();
}

TWinControl::TWinControl(rtl::TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children may outlive the parent; with FParent null their destructors do not touch its list.
  for (TControl* c : FControls) c->FParent = nullptr;
  FControls.clear();
}

void TWinControl::AlignControls() {
  // The free rectangle, cut down by each placed child. In a 100 by 80 area, an alTop child 20 high
  // and an alLeft child 30 wide leave alClient at 30, 20 with size 70 by 60.
  int l = 0, t = 0, r = GetClientWidth(), b = GetClientHeight();
  auto place = [&](TAlign kind) {
    for (TControl* c : FControls) {
      if (!c->GetVisible() || c->GetAlign() != kind) continue;
      switch (kind) {
        case alTop: c->SetBounds(l, t, r - l, c->GetHeight()); t += c->GetHeight(); break;
        case alBottom: c->SetBounds(l, b - c->GetHeight(), r - l, c->GetHeight()); b -= c->GetHeight(); break;
        case alLeft: c->SetBounds(l, t, c->GetWidth(), b - t); l += c->GetWidth(); break;
        case alRight: c->SetBounds(r - c->GetWidth(), t, c->GetWidth(), b - t); r -= c->GetWidth(); break;
        // Takes nothing off the rectangle, so several alClient children get the same bounds; a
        // negative remainder becomes 0.
        case alClient: c->SetBounds(l, t, std::max(0, r - l), std::max(0, b - t)); break;
        default: break;
      }
    }
  };
  // Kind comes before child order: alTop takes the full width even when an alLeft child is listed
  // first.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) place(kind);
}

}  // namespace iw
