/*
 * Registers the properties of the panel, splitter and image controls and implements the splitter's
 * resizing. A drag enters through MoveBy, which has FindControl look up the sibling touching the
 * splitter, changes its width or height and then fires OnMoved. The splitter keeps no link to its
 * neighbour, so the search runs anew on each move, from the current positions and alignments.
 */
#include "platform/vcl/ExtWidgets.h"

#include <algorithm>

namespace vcl {

RTL_DEFINE_CLASS(TPanel, "ExtCtrls") {
  c.Prop("Caption", [](TPanel* t) { return t->GetCaption(); }, [](TPanel* t, const std::string& v) { t->SetCaption(v); });
  // The defaults repeat the initial values of the class's fields, so both have to change together.
  c.Prop("BevelOuter", &TPanel::GetBevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
  c.Prop("BevelInner", &TPanel::GetBevelInner, &TPanel::SetBevelInner).Default(bvNone);
  c.Prop("ShowCaption", &TPanel::GetShowCaption, &TPanel::SetShowCaption).Default(true);
}
RTL_DEFINE_CLASS(TSplitter, "ExtCtrls") {
  c.Prop("MinSize", &TSplitter::GetMinSize, &TSplitter::SetMinSize).Default(30);
  c.Prop("OnMoved", &TSplitter::GetOnMoved, &TSplitter::SetOnMoved);
}
RTL_DEFINE_CLASS(TImage, "ExtCtrls") {
  c.Prop("Picture", &TImage::GetPicture, &TImage::SetPicture);
  c.Prop("Stretch", &TImage::GetStretch, &TImage::SetStretch).Default(false);
  c.Prop("Center", &TImage::GetCenter, &TImage::SetCenter).Default(false);
  c.Prop("Transparent", &TImage::GetTransparent, &TImage::SetTransparent).Default(false);
}

TSplitter::TSplitter(rtl::TComponent* owner) : TControl(owner) {
  SetAlign(alLeft);
  SetWidth(3);
  SetCursor(crHSplit);
}

TControl* TSplitter::FindControl() const {
  TWinControl* parent = GetParent();
  TAlign side = GetAlign();
  if (!parent || (side != alLeft && side != alRight && side != alTop && side != alBottom)) return nullptr;
  // The aligned control touching the splitter on the side it grows from.
  TControl* best = nullptr;
  for (int i = 0; i < parent->GetControlCount(); ++i) {
    TControl* c = parent->GetControls(i);
    if (c == this || !c->GetVisible() || c->GetAlign() != side) continue;
    bool touches = false;
    switch (side) {
      case alLeft: touches = c->GetLeft() + c->GetWidth() == GetLeft(); break;
      case alRight: touches = c->GetLeft() == GetLeft() + GetWidth(); break;
      case alTop: touches = c->GetTop() + c->GetHeight() == GetTop(); break;
      default: touches = c->GetTop() == GetTop() + GetHeight(); break;
    }
    // The loop goes on after a match, so of several touching siblings the last in control order
    // wins.
    if (touches) best = c;
  }
  return best;
}

int TSplitter::MoveBy(int delta) {
  TControl* c = FindControl();
  if (!c) return 0;
  const TAlign side = GetAlign();
  const bool horizontal = side == alLeft || side == alRight;
  // A right or bottom neighbour grows against the drag: with alRight, width 100 and delta 20 it
  // becomes 80, and with delta 90 it stops at the default MinSize of 30.
  const int sign = side == alLeft || side == alTop ? 1 : -1;
  int size = std::max(FMinSize, (horizontal ? c->GetWidth() : c->GetHeight()) + sign * delta);
  if (horizontal)
    c->SetWidth(size);
  else
    c->SetHeight(size);
  if (FOnMoved) FOnMoved(this);
  return size;
}

// The picture has to exist from the start, because SetPicture copies into it through Assign.
TImage::TImage(rtl::TComponent* owner) : TControl(owner), FPicture(std::make_unique<TPicture>()) {}
TImage::~TImage() = default;

}  // namespace vcl
