// Controls: a parent-child tree of rectangles with alignment, anchors and
// margins, the visual state the web controls render (visibility, enabled
// state, colour, font, hint, cursor, tab order) and the link to an action.
// There is no window system: painting requests are recorded, not carried out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

RTL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
RTL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = rtl::TSet<TAnchorKind>;
RTL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
RTL_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

/// Mouse cursor shapes, numbered as the platform numbers them.
using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                         crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                         crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
                         crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                         crSizeAll = -22;

class TControl;
class TWinControl;

/// The components `owner` writes to a form file when written under `root`:
/// all it owns, except those their parent component writes itself (a
/// control's holder, a menu item's menu or item, when owned by `root`).
void GetOwnedChildren(rtl::TComponent& owner, const rtl::TGetChildProc& proc, rtl::TComponent* root);

/// After a form file was read: the controls of a tab-order `list` that came
/// from it (still loading, with a stored tab order) take, among the places
/// they hold, the order of their stored tab orders. A file lists controls in
/// child order, so the places they were read in say nothing of their tab
/// order. Controls made otherwise keep their places.
template <class Control>
void OrderReadControlsByTabOrder(std::vector<Control*>& list) {
  std::vector<std::size_t> places;
  std::vector<Control*> read;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->IsLoading() && list[i]->GetTabOrderValue() >= 0) {
      places.push_back(i);
      read.push_back(list[i]);
    }
  std::stable_sort(read.begin(), read.end(),
                   [](const Control* a, const Control* b) { return a->GetTabOrderValue() < b->GetTabOrderValue(); });
  for (std::size_t k = 0; k < places.size(); ++k) list[places[k]] = read[k];
}

/// The space kept around a control that aligns with margins.
class TMargins : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TMargins, rtl::TPersistent)

 public:
  explicit TMargins(TControl* control = nullptr) : FControl(control) {}
  void Assign(rtl::TPersistent* source) override;
  rtl::TPersistent* GetOwner() const override;

  int GetLeft() const { return FLeft; }
  void SetLeft(int v) { Set(FLeft, v); }
  int GetTop() const { return FTop; }
  void SetTop(int v) { Set(FTop, v); }
  int GetRight() const { return FRight; }
  void SetRight(int v) { Set(FRight, v); }
  int GetBottom() const { return FBottom; }
  void SetBottom(int v) { Set(FBottom, v); }
  /// Sets the control's bounds so that the control with its margins fills the
  /// given rectangle (when `aligning` and the control aligns with margins).
  void SetControlBounds(int left, int top, int width, int height, bool aligning = false);
  void SetControlBounds(const TRect& r, bool aligning = false) {
    SetControlBounds(r.Left, r.Top, r.Width(), r.Height(), aligning);
  }

  rtl::TNotifyEvent OnChange;

 private:
  void Set(int& field, int v);
  TControl* FControl;
  int FLeft = 3, FTop = 3, FRight = 3, FBottom = 3;
};

/// A scroll bar of a scrolling control; only its settings are kept.
class TControlScrollBar : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TControlScrollBar, rtl::TPersistent)

 public:
  TControlScrollBar(TControl* control, TScrollBarKind kind) : FControl(control), FKind(kind) {}
  void Assign(rtl::TPersistent* source) override;
  rtl::TPersistent* GetOwner() const override;
  TScrollBarKind GetKind() const { return FKind; }
  virtual bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool v) { FVisible = v; }
  int GetRange() const { return FRange; }
  void SetRange(int v) { FRange = v < 0 ? 0 : v; }
  int GetPosition() const { return FPosition; }
  void SetPosition(int v) { FPosition = v < 0 ? 0 : v; }
  int GetIncrement() const { return FIncrement; }
  void SetIncrement(int v) { FIncrement = v; }

 private:
  TControl* FControl;
  TScrollBarKind FKind;
  bool FVisible = true;
  int FRange = 0, FPosition = 0, FIncrement = 8;
};

class TControlActionLink;

/// A rectangle in a parent, with its visual state. Sub-objects that
/// subclasses replace by their own class (font, margins, action link) are
/// made by virtual factories when first used. Its owner does not tell it of
/// new components (SetIgnoresInserts).
class TControl : public rtl::TComponent {
  RTL_DECLARE_CLASS(TControl, rtl::TComponent)

 public:
  explicit TControl(rtl::TComponent* owner);
  ~TControl() override;
  void BeforeDestruction() override;

  // --- tree -----------------------------------------------------------------
  TWinControl* GetParent() const { return FParent; }
  /// Moves the control into another parent's control list (nullptr takes it
  /// out); raises EInvalidOperation for a parent inside this control.
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  rtl::TComponent* GetParentComponent() const override;
  void SetParentComponent(rtl::TComponent* value) override;
  /// True for windowed controls (`TWinControl` and descendants).
  virtual bool IsWindowed() const { return false; }

  // --- bounds ---------------------------------------------------------------
  int GetLeft() const { return FLeft; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  int GetTop() const { return FTop; }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  int GetWidth() const { return FWidth; }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  int GetHeight() const { return FHeight; }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  /// Moves and sizes the control; the parent realigns its controls and a
  /// windowed control its own children.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect GetBoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  int GetClientWidth() const { return GetClientRect().Width(); }
  void SetClientWidth(int v) { SetWidth(FWidth - GetClientWidth() + v); }
  int GetClientHeight() const { return GetClientRect().Height(); }
  void SetClientHeight(int v) { SetHeight(FHeight - GetClientHeight() + v); }
  /// A point in the coordinates of `ancestor` (the parent by default) as a
  /// point of this control's client area.
  TPoint ParentToClient(TPoint p, const TWinControl* ancestor = nullptr) const;
  /// The inverse of `ParentToClient`.
  TPoint ClientToParent(TPoint p, const TWinControl* ancestor = nullptr) const;

  // --- alignment --------------------------------------------------------------
  TAlign GetAlign() const { return FAlign; }
  virtual void SetAlign(TAlign v);
  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors v);
  bool GetAlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool v);
  TMargins* GetMargins();
  void SetMargins(TMargins* v) { GetMargins()->Assign(v); }
  bool GetAutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool v);

  // --- state ------------------------------------------------------------------
  bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& v);
  /// The own setting, or the parent's while `ParentShowHint` holds.
  bool GetShowHint() const;
  /// Sets the own setting and stops following the parent.
  void SetShowHint(bool v);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor v) { FCursor = v; }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor v);
  TFont* GetFont();
  void SetFont(TFont* v) { GetFont()->Assign(v); }
  /// The font when GetFont made one, else null (nothing is made).
  TFont* PeekFont() const { return FFont.get(); }
  /// The text (also published as Caption by controls that show one).
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& v);
  const std::string& GetCaption() const { return FText; }
  void SetCaption(const std::string& v) { SetText(v); }

  /// Moves the control to the end (top) or start (bottom) of its parent's list.
  void BringToFront();
  void SendToBack();
  /// Records that the control needs painting.
  virtual void Invalidate();
  /// Invalidate and paint at once (here the same as Invalidate).
  virtual void Repaint() { Invalidate(); }
  int GetInvalidateCount() const { return FInvalidateCount; }

  // --- actions ----------------------------------------------------------------
  TBasicAction* GetAction() const;
  /// Links the control to an action (nullptr unlinks); the control takes
  /// the action's caption, enabled state, hint, visibility and handler.
  void SetAction(TBasicAction* v);
  TControlActionLink* GetActionLink() const { return FActionLink.get(); }
  /// Asks the action link to update the action (its OnUpdate).
  virtual void InitiateAction();
  const rtl::TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(const rtl::TNotifyEvent& v) { FOnClick = v; }
  /// Runs the action when the click handler is the action's, else OnClick.
  virtual void Click();

  int GetTabOrderValue() const { return FTabOrderValue; }

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  void Loaded() override;
  /// Copies the action's properties; with `checkDefaults` only into
  /// properties that still have their defaults.
  virtual void ActionChange(rtl::TObject* sender, bool checkDefaults);
  void DoActionChange(rtl::TObject* sender);
  /// The action link a control makes: subclasses return their own class.
  virtual std::unique_ptr<TControlActionLink> CreateActionLink();
  virtual std::unique_ptr<TFont> CreateFont();
  virtual std::unique_ptr<TMargins> CreateMargins();
  /// Runs after the text changed.
  virtual void TextChanged() {}
  virtual void FontChanged() { Invalidate(); }
  /// Runs after the hint or the hint switches changed (nothing to paint).
  virtual void HintChanged() {}
  /// Runs after the control moved or was resized.
  virtual void Resize() {}
  /// Remembers the current bounds and parent size for anchoring.
  void UpdateAnchorRules();
  void RequestAlign();
  /// Sets the stored tab order only (the parent's tab list is left alone):
  /// for controls whose tab order lives in a list of their own.
  void SetTabOrderValue(int v) { FTabOrderValue = v; }

 private:
  friend class TWinControl;
  friend class TMargins;
  void SetBoundsFromAlign(const TRect& r);
  void AnchorTo(int parentWidth, int parentHeight);

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  bool FAlignWithMargins = false;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  std::string FHint;
  TCursor FCursor = crDefault;
  TColor FColor = clWindow;
  std::string FText;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TMargins> FMargins;
  std::unique_ptr<TControlActionLink> FActionLink;
  rtl::TNotifyEvent FOnClick;
  int FInvalidateCount = 0;
  int FTabOrderValue = -1;
  // Anchoring: the bounds last set by hand and the parent's client size then.
  TRect FAnchorRect;
  TSize FAnchorParentSize;
  bool FAnchorValid = false;
  bool FAligningSelf = false;
};

/// A control that holds child controls: their order, their alignment in its
/// client area and their tab order.
class TWinControl : public TControl {
  RTL_DECLARE_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(rtl::TComponent* owner);
  ~TWinControl() override;
  /// Frees the child controls while this control is still whole.
  void BeforeDestruction() override;

  bool IsWindowed() const override { return true; }
  int GetControlCount() const { return static_cast<int>(FControls.size()); }
  /// Child control by position (child order); EListError out of range.
  TControl* GetControls(int index) const;
  bool ContainsControl(const TControl* control) const;
  void InsertControl(TControl* control) { control->SetParent(this); }
  void RemoveControl(TControl* control);

  void SetBounds(int left, int top, int width, int height) override;
  /// A form file holds the controls inside this one nested in it: the child
  /// controls owned by `root`, in child order.
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;
  /// The children read with it stand in their stored tab order.
  void Loaded() override;
  /// Applies alignment and anchors to every child now.
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool v) { FTabStop = v; }
  /// Position among the parent's windowed children in tab order; -1 without parent.
  int GetTabOrder() const;
  void SetTabOrder(int v);
  /// The windowed children in tab order.
  std::vector<TWinControl*> GetTabOrderList() const { return FTabList; }
  /// The scroll bar of a side, made through `CreateScrollBar` on first use.
  TControlScrollBar* GetHorzScrollBar();
  TControlScrollBar* GetVertScrollBar();
  void SetHorzScrollBar(TControlScrollBar* v) { GetHorzScrollBar()->Assign(v); }
  void SetVertScrollBar(TControlScrollBar* v) { GetVertScrollBar()->Assign(v); }

 protected:
  /// Places the aligned children in `rect` (the client area on entry; the
  /// part left over on return) and anchors the others. `control` is the one
  /// whose change started the alignment, or nullptr.
  virtual void AlignControls(TControl* control, TRect& rect);
  /// Where an alCustom child goes; the default leaves it where it is.
  virtual void CustomAlignPosition(TControl* control, int& left, int& top, int& width, int& height,
                                   const TRect& alignRect);
  /// Told before a control joins (`inserting`) or leaves the child list.
  virtual void ControlListChange(TControl* control, bool inserting);
  virtual std::unique_ptr<TControlScrollBar> CreateScrollBar(TScrollBarKind kind);
  void AdjustClientRect(TRect&) const {}

 private:
  friend class TControl;
  void DoAlign(TControl* control);
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  int FAlignLevel = 0;
  bool FAligning = false;
  /// Children whose Align is not alNone.
  int FAlignedCount = 0;
  /// The client size of the last pass that anchored every child (-1: none).
  int FAnchoredWidth = -1, FAnchoredHeight = -1;
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
};

/// A windowed control that can be focused and shows its children (the base
/// of panels and forms in the designer).
class TCustomControl : public TWinControl {
  RTL_DECLARE_CLASS(TCustomControl, TWinControl)

 public:
  using TWinControl::TWinControl;
};

/// The action link of a control: a property is linked while the control's
/// value equals the action's; the handler while the click handler has the
/// action's code.
class TControlActionLink : public TActionLink {
  RTL_DECLARE_CLASS(TControlActionLink, TActionLink)

 public:
  explicit TControlActionLink(TControl* client);
  TControl* GetClient() const { return FClient; }

  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  bool IsCheckedLinked() override { return false; }
  bool IsGroupIndexLinked() override { return false; }
  bool IsHelpContextLinked() override { return false; }
  bool IsHelpLinked() override { return false; }
  void SetCaption(const std::string& v) override;
  void SetEnabled(bool v) override;
  void SetHint(const std::string& v) override;
  void SetVisible(bool v) override;
  void SetOnExecute(const rtl::TNotifyEvent& v) override;

 protected:
  void AssignClient(rtl::TObject* client) override;
  TControl* FClient = nullptr;
};

}  // namespace vcl
