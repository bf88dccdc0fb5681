/*
 * Lays out, orders and tears down a tree of controls and ties controls to actions, and registers
 * their published properties. A change of bounds, alignment or parent ends in the parent's
 * DoAlign, which lets AlignControls hand out the client area and sends each result back through
 * SetBoundsFromAlign, so that the placing does not start another round. Parent and child share
 * state that SetParent and RemoveControl keep in step: the child list, the tab list, the count of
 * aligned children and the child's parent pointer. Action changes reach a control through its
 * action link, which passes on a value only while control and action still agree on it.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>

#include "platform/classes/CachedCast.h"
#include "platform/classes/Lists.h"

namespace vcl {

RTL_DEFINE_CLASS(TMargins, "Controls") {
  c.Prop("Left", &TMargins::GetLeft, &TMargins::SetLeft).Default(3);
  c.Prop("Top", &TMargins::GetTop, &TMargins::SetTop).Default(3);
  c.Prop("Right", &TMargins::GetRight, &TMargins::SetRight).Default(3);
  c.Prop("Bottom", &TMargins::GetBottom, &TMargins::SetBottom).Default(3);
}

RTL_DEFINE_CLASS(TControlScrollBar, "Controls") {
  c.Prop("Visible", &TControlScrollBar::GetVisible, &TControlScrollBar::SetVisible).Default(true);
  c.Prop("Range", &TControlScrollBar::GetRange, &TControlScrollBar::SetRange).Default(0);
  c.Prop("Position", &TControlScrollBar::GetPosition, &TControlScrollBar::SetPosition).Default(0);
  c.Prop("Increment", &TControlScrollBar::GetIncrement, &TControlScrollBar::SetIncrement).Default(8);
}

RTL_DEFINE_CLASS(TControl, "Controls") {
  c.Prop("Left", &TControl::GetLeft, &TControl::SetLeft);
  c.Prop("Top", &TControl::GetTop, &TControl::SetTop);
  c.Prop("Width", &TControl::GetWidth, &TControl::SetWidth);
  c.Prop("Height", &TControl::GetHeight, &TControl::SetHeight);
  c.Prop("Align", &TControl::GetAlign, &TControl::SetAlign).Default(alNone);
  c.Prop("Anchors", &TControl::GetAnchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  c.Prop("AlignWithMargins", &TControl::GetAlignWithMargins, &TControl::SetAlignWithMargins).Default(false);
  c.Prop("Margins", &TControl::GetMargins, &TControl::SetMargins);
  c.Prop("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
  c.Prop("Enabled", [](TControl* t) { return t->GetEnabled(); }, [](TControl* t, bool v) { t->SetEnabled(v); })
      .Default(true);
  c.Prop("Hint", &TControl::GetHint, &TControl::SetHint);
  // Stored only when the control has its own setting. SetShowHint clears ParentShowHint, so
  // reading back an inherited value would cut the control off from its parent.
  c.Prop("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint).Stored([](TControl* t) { return !t->GetParentShowHint(); });
  c.Prop("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint).Default(true);
  c.Prop("Cursor", &TControl::GetCursor, &TControl::SetCursor).Default(crDefault);
  c.Prop("Color", &TControl::GetColor, &TControl::SetColor).Default(clWindow);
  c.Prop("Action", &TControl::GetAction, &TControl::SetAction);
  c.Prop("OnClick", &TControl::GetOnClick, &TControl::SetOnClick);
}

RTL_DEFINE_CLASS(TWinControl, "Controls") {
  c.Prop("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop).Default(false);
  // -1 is also what GetTabOrder gives for a control missing from its parent's tab list, and
  // SetTabOrder takes any negative value as a place at the end.
  c.Prop("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder).Default(-1);
}
RTL_DEFINE_CLASS(TCustomControl, "Controls") {}
RTL_DEFINE_CLASS(TControlActionLink, "Controls") {}

// ---------------------------------------------------------------------------
// TMargins and TControlScrollBar.
// ---------------------------------------------------------------------------

void TMargins::Assign(rtl::TPersistent* source) {
  // The fields are copied directly, so four new margins cause one OnChange and one realignment
  // instead of up to four.
  if (auto* m = dynamic_cast<TMargins*>(source)) {
    FLeft = m->FLeft;
    FTop = m->FTop;
    FRight = m->FRight;
    FBottom = m->FBottom;
    if (OnChange) OnChange(this);
    if (FControl) FControl->RequestAlign();
    return;
  }
  inherited::Assign(source);
}

rtl::TPersistent* TMargins::GetOwner() const { return FControl; }

// An equal value is ignored. The parent is asked to realign only when the control uses its
// margins, as otherwise they have no effect on the layout.
void TMargins::Set(int& field, int v) {
  if (field == v) return;
  field = v;
  if (OnChange) OnChange(this);
  if (FControl && FControl->GetAlignWithMargins()) FControl->RequestAlign();
}

// Applies a slot to the control. When aligning with margins the slot is narrowed first: left 10
// and width 100 with margins of 3 give left 13 and width 94. Margins larger than the slot give a
// size of 0, not a negative one.
void TMargins::SetControlBounds(int left, int top, int width, int height, bool aligning) {
  if (!FControl) return;
  if (aligning && FControl->GetAlignWithMargins()) {
    left += FLeft;
    top += FTop;
    width -= FLeft + FRight;
    height -= FTop + FBottom;
  }
  TRect r = Bounds(left, top, std::max(0, width), std::max(0, height));
  if (aligning)
    FControl->SetBoundsFromAlign(r);
  else
    FControl->SetBoundsRect(r);
}

void TControlScrollBar::Assign(rtl::TPersistent* source) {
  if (auto* s = dynamic_cast<TControlScrollBar*>(source)) {
    // Visible goes through its setter; the other three are plain field copies, so their setters do
    // not run.
    SetVisible(s->GetVisible());
    FRange = s->FRange;
    FPosition = s->FPosition;
    FIncrement = s->FIncrement;
    return;
  }
  inherited::Assign(source);
}

rtl::TPersistent* TControlScrollBar::GetOwner() const { return FControl; }

// ---------------------------------------------------------------------------
// TControl.
// ---------------------------------------------------------------------------

TControl::TControl(rtl::TComponent* owner) : rtl::TComponent(owner) {
  // Controls care about components that go away (their action, images),
  // never about new ones: a subclass that does says SetIgnoresInserts(false).
  SetIgnoresInserts(true);
}

TControl::~TControl() {
  // Freed without Free (no BeforeDestruction): still leave the parent's lists.
  if (FParent) {
    rtl::EraseLastOf(FParent->FControls, this);
    auto& t = FParent->FTabList;
    // At this point the object is only a TControl and can no longer be cast to TWinControl, so the
    // entries are compared by their TControl address instead.
    t.erase(std::remove_if(t.begin(), t.end(), [this](TWinControl* w) { return static_cast<TControl*>(w) == this; }),
            t.end());
    FParent = nullptr;
  }
}

// Runs while the object is still whole: the action stops notifying this control, and RemoveControl
// clears FParent, which leaves the destructor nothing to unlink.
void TControl::BeforeDestruction() {
  inherited::BeforeDestruction();
  SetAction(nullptr);
  if (FParent) FParent->RemoveControl(this);
}

rtl::TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(rtl::TComponent* value) {
  if (!value) {
    SetParent(nullptr);
    return;
  }
  auto* w = dynamic_cast<TWinControl*>(value);
  if (!w) throw rtl::EInvalidOperation("Control '" + GetName() + "' has no parent window");
  SetParent(w);
}

// Moves the control between parents. The cycle check walks up from the new parent and throws
// before anything has changed. The old parent is left first, so the control is never in two child
// lists, and ControlListChange is told before the control is in the new list or has its new
// FParent.
void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  for (const TControl* p = parent; p; p = p->FParent)
    if (p == this) throw rtl::EInvalidOperation("A control cannot have itself or a child as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (!parent) return;
  parent->ControlListChange(this, true);
  parent->FControls.push_back(this);
  // RemoveControl takes this back. The count must match the children's alignments, because
  // AlignControls skips all side passes when it is 0.
  if (FAlign != alNone) ++parent->FAlignedCount;
  FParent = parent;
  if (auto* w = rtl::CachedCast<TWinControl>(this)) {
    auto& tabs = parent->FTabList;
    // A requested place beyond the end is clamped: 5 with two tabs present inserts at 2. A
    // negative value appends.
    int at = FTabOrderValue >= 0 ? std::min<int>(FTabOrderValue, static_cast<int>(tabs.size()))
                                 : static_cast<int>(tabs.size());
    tabs.insert(tabs.begin() + at, w);
  }
  // The anchor base must be taken against the new parent before it aligns, so that AnchorTo finds
  // no difference in size and leaves the control where it is.
  UpdateAnchorRules();
  parent->DoAlign(this);
  Invalidate();
}

// Negative sizes become 0, and unchanged bounds end here without Resize or Invalidate. While the
// parent is placing the control, the anchor base is kept and no new alignment is requested.
// Keeping the base lets a squeezed control recover: a width of 50 anchored on both sides in a
// parent of 200 becomes 0 at 100 and is 50 again at 200.
void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (!FAligningSelf) UpdateAnchorRules();
  Resize();
  Invalidate();
  if (!FAligningSelf && FAlign != alNone && FParent) FParent->DoAlign(this);
}

// Marks the move as the parent's own for the length of SetBounds. The local struct clears the flag
// even when an override or event throws; a flag left set would stop later moves from updating the
// anchors.
void TControl::SetBoundsFromAlign(const TRect& r) {
  FAligningSelf = true;
  struct Reset {
    bool& F;
    ~Reset() { F = false; }
  } reset{FAligningSelf};
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// Subtracts the position of each control from this one up to, but not including, the ancestor;
// null means the direct parent. A control at X 10 in a panel at X 20 turns the form's X 50 into
// 20. An ancestor not met on the way up raises an exception.
TPoint TControl::ParentToClient(TPoint p, const TWinControl* ancestor) const {
  const TControl* c = this;
  const TControl* stop = ancestor ? static_cast<const TControl*>(ancestor) : FParent;
  while (c && c != stop) {
    p.X -= c->FLeft;
    p.Y -= c->FTop;
    c = c->FParent;
  }
  if (ancestor && c != stop) throw rtl::EInvalidOperation("The control is not inside that parent");
  return p;
}

// The reverse walk of ParentToClient, adding positions: X 20 in the control of that example is X
// 50 in the form.
TPoint TControl::ClientToParent(TPoint p, const TWinControl* ancestor) const {
  const TControl* c = this;
  const TControl* stop = ancestor ? static_cast<const TControl*>(ancestor) : FParent;
  while (c && c != stop) {
    p.X += c->FLeft;
    p.Y += c->FTop;
    c = c->FParent;
  }
  if (ancestor && c != stop) throw rtl::EInvalidOperation("The control is not inside that parent");
  return p;
}

// Records the current bounds and the parent's client size as the base from which AnchorTo
// computes. Without a parent there is nothing to measure against, so the base is marked invalid.
void TControl::UpdateAnchorRules() {
  if (!FParent) {
    FAnchorValid = false;
    return;
  }
  FAnchorRect = GetBoundsRect();
  TRect pc = FParent->GetClientRect();
  FAnchorParentSize = {pc.Width(), pc.Height()};
  FAnchorValid = true;
}

// Computes bounds from the recorded base, not from the current bounds, so rounding does not add up
// over many resizes. For a control at left 100, width 50, and a parent growing from 200 to 260:
// left and right anchors give width 110, right alone gives left 160, and neither puts the centre
// at 125 * 260 / 200 = 162, so left is 137.
void TControl::AnchorTo(int pw, int ph) {
  if (FAlign != alNone) return;
  // Without a usable base the control stays put and its present bounds become the base. This also
  // keeps a zero parent size from being a divisor below.
  if (!FAnchorValid || FAnchorParentSize.cx <= 0 || FAnchorParentSize.cy <= 0) {
    UpdateAnchorRules();
    return;
  }
  const TRect& r = FAnchorRect;
  int left = r.Left, top = r.Top, width = r.Width(), height = r.Height();
  const int dx = pw - FAnchorParentSize.cx, dy = ph - FAnchorParentSize.cy;
  if (FAnchors.Contains(akRight)) {
    if (FAnchors.Contains(akLeft))
      width = std::max(0, r.Width() + dx);
    else
      left = r.Left + dx;
  } else if (!FAnchors.Contains(akLeft)) {
    // Neither side: the centre keeps its proportional place.
    left = static_cast<int>((r.Left + r.Width() / 2) * static_cast<long long>(pw) / FAnchorParentSize.cx) - r.Width() / 2;
  }
  if (FAnchors.Contains(akBottom)) {
    if (FAnchors.Contains(akTop))
      height = std::max(0, r.Height() + dy);
    else
      top = r.Top + dy;
  } else if (!FAnchors.Contains(akTop)) {
    top = static_cast<int>((r.Top + r.Height() / 2) * static_cast<long long>(ph) / FAnchorParentSize.cy) - r.Height() / 2;
  }
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  SetBoundsFromAlign(Bounds(left, top, width, height));
}

void TControl::RequestAlign() {
  if (FParent) FParent->DoAlign(this);
}

// The count changes by the difference of two truth values: alNone to alTop adds 1, alTop to alLeft
// adds 0, alTop to alNone takes 1 away.
void TControl::SetAlign(TAlign v) {
  if (v == FAlign) return;
  if (FParent) FParent->FAlignedCount += (v != alNone) - (FAlign != alNone);
  FAlign = v;
  // Placement by the parent did not update the anchor base, so it may be older than the aligned
  // bounds. Without a fresh base the next AnchorTo would move the control back.
  if (v == alNone) UpdateAnchorRules();
  RequestAlign();
}

// Takes a new base, so changing the anchors does not move the control; they act from the parent's
// next change of size.
void TControl::SetAnchors(TAnchors v) {
  if (v == FAnchors) return;
  FAnchors = v;
  UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool v) {
  if (v == FAlignWithMargins) return;
  FAlignWithMargins = v;
  if (FAlign != alNone) RequestAlign();
}

TMargins* TControl::GetMargins() {
  if (!FMargins) FMargins = CreateMargins();
  return FMargins.get();
}

std::unique_ptr<TMargins> TControl::CreateMargins() { return std::make_unique<TMargins>(this); }

void TControl::SetAutoSize(bool v) { FAutoSize = v; }

// An aligned control takes or gives up its strip when shown or hidden, so its siblings must be
// placed again. An unaligned one holds no strip.
void TControl::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  Invalidate();
  if (FAlign != alNone) RequestAlign();
}

void TControl::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Invalidate();
}

// Asks up the chain for as long as each control follows its parent. A control without a parent
// answers with its own value even when ParentShowHint is set.
bool TControl::GetShowHint() const {
  if (FParentShowHint && FParent) return FParent->GetShowHint();
  return FShowHint;
}

void TControl::SetHint(const std::string& v) {
  if (v == FHint) return;
  FHint = v;
  HintChanged();
}

void TControl::SetShowHint(bool v) {
  // An equal value still counts while the control follows its parent, because setting it also ends
  // the following.
  if (v == FShowHint && !FParentShowHint) return;
  FShowHint = v;
  FParentShowHint = false;
  HintChanged();
}

void TControl::SetParentShowHint(bool v) {
  if (v == FParentShowHint) return;
  FParentShowHint = v;
  HintChanged();
}

void TControl::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Invalidate();
}

// Created on first use and owned by the control. The handler is attached after CreateFont, so
// setting up the font there does not reach FontChanged through it.
TFont* TControl::GetFont() {
  if (!FFont) {
    FFont = CreateFont();
    FFont->OnChange = rtl::TNotifyEvent([this](rtl::TObject*) { FontChanged(); });
  }
  return FFont.get();
}

std::unique_ptr<TFont> TControl::CreateFont() { return std::make_unique<TFont>(); }

void TControl::SetText(const std::string& v) {
  if (v == FText) return;
  FText = v;
  TextChanged();
  Invalidate();
}

// The last entry of FControls is the front and the first is the back. The tab order is a separate
// list and stays as it is, but this order also settles ties between equally placed controls in
// AlignControls.
void TControl::BringToFront() {
  if (!FParent) return;
  auto& v = FParent->FControls;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& v = FParent->FControls;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.insert(v.begin(), this);
  Invalidate();
}

void TControl::Invalidate() { ++FInvalidateCount; }

TBasicAction* TControl::GetAction() const { return FActionLink ? FActionLink->GetAction() : nullptr; }

// Null drops the link; another action reuses the link already there. An action that is still
// loading fills in only properties at their defaults. The free notification is what lets
// Notification drop the link when the action is destroyed.
void TControl::SetAction(TBasicAction* v) {
  TBasicAction* old = GetAction();
  if (v == old) return;
  if (old) old->RemoveFreeNotification(this);
  if (!v) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = CreateActionLink();
  FActionLink->SetAction(v);
  FActionLink->OnChange = rtl::TNotifyEvent(this, &TControl::DoActionChange);
  ActionChange(v, v->IsLoading());
  v->FreeNotification(this);
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

void TControl::DoActionChange(rtl::TObject* sender) {
  // A change reported by anything but the present action is ignored.
  if (sender && sender == GetAction()) ActionChange(sender, false);
}

// Copies the action's properties to the control. With checkDefaults a value the control already
// has wins: a caption that is neither empty nor the control's name stays, as do a hint, a handler,
// and a disabled or hidden state. Without it, everything is overwritten. An action that is not a
// TCustomAction has nothing to copy.
void TControl::ActionChange(rtl::TObject* sender, bool checkDefaults) {
  auto* a = dynamic_cast<TCustomAction*>(sender);
  if (!a) return;
  if (!checkDefaults || FText.empty() || FText == GetName()) SetCaption(a->GetCaption());
  if (!checkDefaults || FEnabled) SetEnabled(a->GetEnabled());
  if (!checkDefaults || FHint.empty()) SetHint(a->GetHint());
  if (!checkDefaults || FVisible) SetVisible(a->GetVisible());
  if (!checkDefaults || !FOnClick) SetOnClick(a->GetOnExecute());
}

void TControl::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// A handler that differs from the action's OnExecute replaces the action. When they are the same,
// as after ActionChange copied it, the action is executed through the link and the handler is not
// also called directly. At design time, or without an action, the control's own handler runs.
void TControl::Click() {
  TBasicAction* a = GetAction();
  if (FOnClick && a && !FOnClick.SameCode(a->GetOnExecute())) {
    FOnClick(this);
  } else if (!IsDesigning() && FActionLink) {
    FActionLink->Execute(this);
  } else if (FOnClick) {
    FOnClick(this);
  }
}

void TControl::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  // The action is going away, and a link kept beyond this point would hold a dangling pointer.
  if (operation == rtl::opRemove && component && component == GetAction()) FActionLink.reset();
}

void TControl::Loaded() {
  inherited::Loaded();
  if (TBasicAction* a = GetAction()) ActionChange(a, true);
  UpdateAnchorRules();
}

// ---------------------------------------------------------------------------
// TWinControl.
// ---------------------------------------------------------------------------

TWinControl::TWinControl(rtl::TComponent* owner) : TControl(owner) {}

void TWinControl::Loaded() {
  inherited::Loaded();
  // During reading SetTabOrder can only clamp to the tabs present so far: 5 with two others lands
  // at 2. The list is therefore handed over for ordering after reading has ended.
  OrderReadControlsByTabOrder(FTabList);
}

// Taking the last child afresh on each turn keeps the loop valid even when freeing one child frees
// others as well.
void TWinControl::BeforeDestruction() {
  inherited::BeforeDestruction();  // destroying from here on: no realigning
  // A windowed control frees its children, whoever owns them.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    c->Free();  // leaves this list in its own BeforeDestruction
  }
}

TWinControl::~TWinControl() {
  // Deleted without Free: the children still go.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    // Unlinked before Free, so the child's own teardown finds no parent and does not call back
    // into this half-destroyed control.
    RemoveControl(c);
    c->Free();
  }
}

void TWinControl::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) {
  // A copy: writing a child must not see the list change under it.
  const std::vector<TControl*> controls = FControls;
  for (TControl* c : controls)
    if (c->GetOwner() == root) proc(c);
}

// Passes each owned component to proc, except those sitting in another holder that root owns too.
// With a button on a panel, both owned by the form, only the panel is passed on here; the button
// is among the panel's own children.
void GetOwnedChildren(rtl::TComponent& owner, const rtl::TGetChildProc& proc, rtl::TComponent* root) {
  for (int i = 0; i < owner.GetComponentCount(); ++i) {
    rtl::TComponent* c = owner.GetComponents(i);
    if (c->HasParent() && c->GetOwner() == root) {
      rtl::TComponent* holder = c->GetParentComponent();
      if (holder && holder != &owner && holder->GetOwner() == root) continue;
    }
    proc(c);
  }
}

TControl* TWinControl::GetControls(int index) const {
  if (index < 0 || index >= GetControlCount())
    throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FControls[static_cast<size_t>(index)];
}

// A control contains itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

// Undoes SetParent, ignoring null and controls of another parent. ControlListChange comes first,
// while the control is still listed and still has its parent, so an override can look at its
// position.
void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->FParent != this) return;
  ControlListChange(control, false);
  // Searched from the end: a parent frees its children last first.
  rtl::EraseLastOf(FControls, control);
  if (control->FAlign != alNone) --FAlignedCount;
  if (auto* w = rtl::CachedCast<TWinControl>(control)) rtl::EraseLastOf(FTabList, w);
  control->FParent = nullptr;
  control->FAnchorValid = false;
  if (!IsDestroying()) DoAlign(nullptr);
  Invalidate();
}

void TWinControl::ControlListChange(TControl*, bool) {}

// The old size is read before the base method overwrites it. Only a change of size realigns the
// children; their positions are relative to this control, so a plain move leaves them alone.
void TWinControl::SetBounds(int left, int top, int width, int height) {
  const int oldW = GetWidth(), oldH = GetHeight();
  TControl::SetBounds(left, top, width, height);
  if (GetWidth() != oldW || GetHeight() != oldH) DoAlign(nullptr);
}

// Levels nest: at level 2 only the second call realigns, making up for requests dropped meanwhile.
// Surplus calls do nothing.
void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0) DoAlign(nullptr);
}

void TWinControl::Realign() { DoAlign(nullptr); }

// Placing a child can lead back here, for example through RequestAlign; FAligning drops such calls
// instead of recursing. The flag is cleared even when placing throws.
void TWinControl::DoAlign(TControl* control) {
  if (FAlignLevel > 0 || FAligning || IsDestroying() || IsLoading()) return;
  FAligning = true;
  struct Reset {
    bool& F;
    ~Reset() { F = false; }
  } reset{FAligning};
  TRect r = GetClientRect();
  AlignControls(control, r);
}

// Leaves the values as they are, so without an override an alCustom control keeps its bounds.
void TWinControl::CustomAlignPosition(TControl*, int&, int&, int&, int&, const TRect&) {}

// Serves the sides in a fixed order, each strip shrinking rect for those after it. In a client
// area of 200 by 100, a top bar of 20 and a left panel of 50 leave an alClient control 150 by 80
// at (50, 20). Anchored controls come last and are measured against the whole client area, not
// against what is left.
void TWinControl::AlignControls(TControl* control, TRect& rect) {
  const TRect client = GetClientRect();
  // Most parents hold only controls that keep their own place: they need
  // no passes over the sides, and a control whose anchors leave it where it
  // is needs no new bounds.
  // A control that joined or changed is anchored alone when the others
  // were last anchored to this very size: they would stay where they are
  // (a form of a thousand controls is otherwise a million visits).
  if (FAlignedCount == 0) {
    const int w = client.Width(), h = client.Height();
    if (control && control->GetParent() == this && w == FAnchoredWidth && h == FAnchoredHeight) {
      control->AnchorTo(w, h);
      return;
    }
    for (TControl* c : FControls) c->AnchorTo(w, h);
    FAnchoredWidth = w;
    FAnchoredHeight = h;
    return;
  }
  // Places one control and takes its strip, margins included, out of rect: height 20 with margins
  // of 3 uses up 26, and the control stays 20 high. The min and max keep rect from turning inside
  // out when space runs out; the control itself keeps its thickness and may overlap. alClient
  // takes nothing away, so several such controls share one area.
  auto place = [&](TControl* c, TAlign a) {
    int ml = 0, mt = 0, mr = 0, mb = 0;
    if (c->GetAlignWithMargins()) {
      TMargins* m = c->GetMargins();
      ml = m->GetLeft();
      mt = m->GetTop();
      mr = m->GetRight();
      mb = m->GetBottom();
    }
    const int w = c->GetWidth() + ml + mr, h = c->GetHeight() + mt + mb;
    TRect outer;
    switch (a) {
      case alTop:
        outer = Rect(rect.Left, rect.Top, rect.Right, rect.Top + h);
        rect.Top = std::min(rect.Bottom, rect.Top + h);
        break;
      case alBottom:
        outer = Rect(rect.Left, rect.Bottom - h, rect.Right, rect.Bottom);
        rect.Bottom = std::max(rect.Top, rect.Bottom - h);
        break;
      case alLeft:
        outer = Rect(rect.Left, rect.Top, rect.Left + w, rect.Bottom);
        rect.Left = std::min(rect.Right, rect.Left + w);
        break;
      case alRight:
        outer = Rect(rect.Right - w, rect.Top, rect.Right, rect.Bottom);
        rect.Right = std::max(rect.Left, rect.Right - w);
        break;
      case alClient:
        outer = rect;
        break;
      default: {
        int l = c->GetLeft(), t = c->GetTop(), cw = c->GetWidth(), ch = c->GetHeight();
        CustomAlignPosition(c, l, t, cw, ch, rect);
        c->SetBoundsFromAlign(Bounds(l, t, cw, ch));
        return;
      }
    }
    c->SetBoundsFromAlign(Bounds(outer.Left + ml, outer.Top + mt, std::max(0, outer.Width() - ml - mr),
                                 std::max(0, outer.Height() - mt - mb)));
  };
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom}) {
    // Smaller keys are placed first, nearer the edge. Bottom and right are negated for this:
    // bottom edges at 100 and 80 give -100 and -80, so the one at 100 goes first. Client and
    // custom controls all get 0 and keep list order.
    auto key = [a](const TControl* c) {
      switch (a) {
        case alTop: return c->GetTop();
        case alBottom: return -(c->GetTop() + c->GetHeight());
        case alLeft: return c->GetLeft();
        case alRight: return -(c->GetLeft() + c->GetWidth());
        default: return 0;
      }
    };
    auto takes = [&](const TControl* c) { return c->GetAlign() == a && (c->GetVisible() || IsDesigning()); };
    // The control whose change started the alignment comes first among
    // equals, so that it takes the place it was moved to; the others keep
    // their position order, then their list order.
    std::vector<TControl*> list;
    if (control && control->GetParent() == this && takes(control)) list.push_back(control);
    for (TControl* c : FControls) {
      if (c == control || !takes(c)) continue;
      // Inserting before the first strictly larger key leaves equal controls in the order they
      // were met.
      auto at = std::find_if(list.begin(), list.end(), [&](const TControl* x) { return key(c) < key(x); });
      list.insert(at, c);
    }
    for (TControl* c : list) place(c, a);
  }
  for (TControl* c : FControls)
    if (c->GetAlign() == alNone) c->AnchorTo(client.Width(), client.Height());
  FAnchoredWidth = client.Width();
  FAnchoredHeight = client.Height();
}

// With a parent this is the actual position, not the requested one: a request for 7 among three
// other tabs reads back as 3.
int TWinControl::GetTabOrder() const {
  if (!GetParent()) return GetTabOrderValue();
  const auto& t = GetParent()->FTabList;
  auto it = std::find(t.begin(), t.end(), this);
  return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

// The request is kept even without a parent, for SetParent to use. The control is taken out before
// its place is counted, so moving A to 1 in A, B, C gives B, A, C.
void TWinControl::SetTabOrder(int v) {
  FTabOrderValue = v;
  if (!GetParent()) return;
  auto& t = GetParent()->FTabList;
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
  int at = v < 0 ? static_cast<int>(t.size()) : std::min<int>(v, static_cast<int>(t.size()));
  t.insert(t.begin() + at, this);
}

TControlScrollBar* TWinControl::GetHorzScrollBar() {
  if (!FHorzScrollBar) FHorzScrollBar = CreateScrollBar(sbHorizontal);
  return FHorzScrollBar.get();
}

TControlScrollBar* TWinControl::GetVertScrollBar() {
  if (!FVertScrollBar) FVertScrollBar = CreateScrollBar(sbVertical);
  return FVertScrollBar.get();
}

std::unique_ptr<TControlScrollBar> TWinControl::CreateScrollBar(TScrollBarKind kind) {
  return std::make_unique<TControlScrollBar>(this, kind);
}

// ---------------------------------------------------------------------------
// TControlActionLink.
// ---------------------------------------------------------------------------

TControlActionLink::TControlActionLink(TControl* client) : TActionLink(client) { AssignClient(client); }

// Null is accepted and clears the client; an object that is not a TControl is refused.
void TControlActionLink::AssignClient(rtl::TObject* client) {
  auto* c = dynamic_cast<TControl*>(client);
  if (client && !c) throw rtl::EInvalidCast("Invalid class typecast");
  FClient = c;
}

// A property counts as linked only while control and action have the same value. If both say Open,
// the control follows a new caption; if it says Load, it keeps that.
bool TControlActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && FClient->GetCaption() == CustomAction()->GetCaption();
}
bool TControlActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && FClient->GetEnabled() == CustomAction()->GetEnabled();
}
bool TControlActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && FClient->GetHint() == CustomAction()->GetHint();
}
bool TControlActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && FClient->GetVisible() == CustomAction()->GetVisible();
}
// Handlers are compared by their code, the same test Click uses to choose between handler and
// action.
bool TControlActionLink::IsOnExecuteLinked() {
  return FAction && FClient->GetOnClick().SameCode(FAction->GetOnExecute());
}

// This and the setters below must run while the action still has its old value. Once the action
// held the new one, the comparison would fail and the control would not follow.
void TControlActionLink::SetCaption(const std::string& v) {
  if (IsCaptionLinked()) FClient->SetCaption(v);
}
void TControlActionLink::SetEnabled(bool v) {
  if (IsEnabledLinked()) FClient->SetEnabled(v);
}
void TControlActionLink::SetHint(const std::string& v) {
  if (IsHintLinked()) FClient->SetHint(v);
}
void TControlActionLink::SetVisible(bool v) {
  if (IsVisibleLinked()) FClient->SetVisible(v);
}
void TControlActionLink::SetOnExecute(const rtl::TNotifyEvent& v) {
  if (IsOnExecuteLinked()) FClient->SetOnClick(v);
}

}  // namespace vcl
