/*
 * Implements a tree view with its nodes, a page control with its tab sheets, and a progress bar,
 * and registers their properties. Tree nodes own their children, and removal goes through the node
 * collection, which has the view drop an affected selection before memory is freed. The page
 * control keeps no page list of its own: pages are the tab sheets among its child controls, so
 * page order is child order. Its active page is a plain pointer that is cleared when the sheet
 * leaves or is destroyed. The progress bar's limit setters finish in SetPosition, which keeps the
 * position in range.
 */
#include "platform/vcl/ComCtrls.h"

#include <algorithm>
#include <functional>

#include "platform/classes/Lists.h"

namespace vcl {

RTL_DEFINE_CLASS(TTreeView, "ComCtrls") {
  c.Prop("DragMode", &TTreeView::GetDragMode, &TTreeView::SetDragMode).Default(dmManual);
  c.Prop("ReadOnly", &TTreeView::GetReadOnly, &TTreeView::SetReadOnly).Default(false);
  // The index follows from the selected node, so its Stored test answers false for every tree
  // view.
  c.Prop("Selection", &TTreeView::GetSelection, &TTreeView::SetSelection).Stored([](TTreeView*) { return false; });
  c.Prop("OnChange", &TTreeView::GetOnChange, &TTreeView::SetOnChange);
  c.Prop("OnDblClick", &TTreeView::GetOnDblClick, &TTreeView::SetOnDblClick);
}
RTL_DEFINE_CLASS(TTabSheet, "ComCtrls") {
  c.Prop("Caption", [](TTabSheet* t) { return t->GetCaption(); },
         [](TTabSheet* t, const std::string& v) { t->SetCaption(v); });
  c.Prop("TabVisible", &TTabSheet::GetTabVisible, &TTabSheet::SetTabVisible).Default(true);
  // This is the parent seen as a page control, so it is not stored as a value of its own.
  c.Prop("PageControl", &TTabSheet::GetPageControl, &TTabSheet::SetPageControl).Stored([](TTabSheet*) { return false; });
}
RTL_DEFINE_CLASS(TPageControl, "ComCtrls") {
  // ActivePage and ActivePageIndex set the same state; the index is marked as not stored, which
  // leaves the choice to ActivePage.
  c.Prop("ActivePage", &TPageControl::GetActivePage, &TPageControl::SetActivePage);
  c.Prop("ActivePageIndex", &TPageControl::GetActivePageIndex, &TPageControl::SetActivePageIndex)
      .Stored([](TPageControl*) { return false; });
  c.Prop("OnChanging", &TPageControl::GetOnChanging, &TPageControl::SetOnChanging);
  c.Prop("OnChange", &TPageControl::GetOnChange, &TPageControl::SetOnChange);
}
RTL_DEFINE_CLASS(TProgressBar, "ComCtrls") {
  c.Prop("Min", &TProgressBar::GetMin, &TProgressBar::SetMin).Default(0);
  c.Prop("Max", &TProgressBar::GetMax, &TProgressBar::SetMax).Default(100);
  c.Prop("Position", &TProgressBar::GetPosition, &TProgressBar::SetPosition).Default(0);
  c.Prop("Step", &TProgressBar::GetStep, &TProgressBar::SetStep).Default(10);
  c.Prop("Style", &TProgressBar::GetStyle, &TProgressBar::SetStyle).Default(pbstNormal);
  c.Prop("MarqueeInterval", &TProgressBar::GetMarqueeInterval, &TProgressBar::SetMarqueeInterval).Default(10);
}

// ---------------------------------------------------------------------------
// Tree nodes

TTreeNode* TTreeNode::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) rtl::RaiseListIndexError(index);
  return FChildren[static_cast<size_t>(index)].get();
}

int TTreeNode::GetIndex() const {
  // Siblings are the parent's children, or the collection's roots for a node without a parent. The
  // position is searched for on each call, so it stays right after deletions.
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

int TTreeNode::GetLevel() const {
  int level = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent) ++level;
  return level;
}

// The node is destroyed inside this call, so neither it nor its children may be used afterwards.
void TTreeNode::Delete() { FOwner->Delete(this); }

TTreeNodes::~TTreeNodes() = default;

// A null parent adds a root. Nodes are allocated one by one, so the returned pointer stays valid
// while the list grows, until the node or an ancestor is deleted.
TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, rtl::TObject* data) {
  auto& list = parent ? parent->FChildren : FRoots;
  list.push_back(std::make_unique<TTreeNode>(this, parent, text, data));
  return list.back().get();
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (!node || node->FOwner != this) return;
  // Must come before the erase: the view follows parent links up from its selection, and those
  // nodes have to be alive still.
  if (FView) FView->NodeDeleting(node);
  auto& list = node->FParent ? node->FParent->FChildren : FRoots;
  auto it = std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
  // Erasing the owning pointer frees the node together with its whole subtree.
  if (it != list.end()) list.erase(it);
}

void TTreeNodes::Clear() {
  // The selection is dropped while the nodes still exist, so an OnChange handler runs before they
  // are freed.
  if (FView) FView->SetSelected(nullptr);
  FRoots.clear();
}

// Lists each parent before its children, depth first; this order defines the absolute index. Roots
// A (with children B and C) and D give A 0, B 1, C 2, D 3.
std::vector<TTreeNode*> TTreeNodes::AllNodes() const {
  std::vector<TTreeNode*> out;
  std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk = [&](const auto& list) {
    for (const auto& n : list) {
      out.push_back(n.get());
      walk(n->FChildren);
    }
  };
  walk(FRoots);
  return out;
}

// Walks the whole tree on each call, as GetItem does, so a loop over both is quadratic; take
// AllNodes once instead.
int TTreeNodes::GetCount() const { return static_cast<int>(AllNodes().size()); }

TTreeNode* TTreeNodes::GetItem(int index) const {
  auto all = AllNodes();
  if (index < 0 || index >= static_cast<int>(all.size())) rtl::RaiseListIndexError(index);
  return all[static_cast<size_t>(index)];
}

// Compares pointers only, so a node of another tree gives -1.
int TTreeNodes::IndexOf(const TTreeNode* node) const {
  if (!node) return -1;
  auto all = AllNodes();
  auto it = std::find(all.begin(), all.end(), node);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

TTreeNode* TTreeNodes::GetRoot(int index) const {
  if (index < 0 || index >= GetRootCount()) rtl::RaiseListIndexError(index);
  return FRoots[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------------------
// Tree view

TTreeView::TTreeView(rtl::TComponent* owner) : TWinControl(owner), FItems(this) { SetTabStop(true); }

TTreeView::~TTreeView() {
  // The nodes go without telling a view that is half gone.
  FSelected = nullptr;
  FOnChange = nullptr;
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (node == FSelected) return;
  // Assigned before the event, so the handler already sees the new selection. Selecting the same
  // node again fires nothing.
  FSelected = node;
  if (FOnChange) FOnChange(this);
}

void TTreeView::SetSelection(int index) {
  // The index counts as in AllNodes; a value out of range, such as -1, clears the selection.
  SetSelected(index >= 0 && index < FItems.GetCount() ? FItems.GetItem(index) : nullptr);
}

void TTreeView::NodeDeleting(TTreeNode* node) {
  // Climbs from the selection to its root, because deleting any ancestor frees the selected node
  // too.
  for (TTreeNode* p = FSelected; p; p = p->GetParent())
    if (p == node) {
      SetSelected(nullptr);
      return;
    }
}

void TTreeView::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

// ---------------------------------------------------------------------------
// Pages

TTabSheet::~TTabSheet() {
  // Also when freed without leaving its parent first.
  if (TPageControl* pc = GetPageControl(); pc && pc->FActivePage == this) pc->FActivePage = nullptr;
}

// Null when the sheet has no parent or sits in some other kind of control.
TPageControl* TTabSheet::GetPageControl() const { return dynamic_cast<TPageControl*>(GetParent()); }

void TTabSheet::SetPageControl(TPageControl* v) { SetParent(v); }

int TTabSheet::GetPageIndex() const {
  TPageControl* pc = GetPageControl();
  if (!pc) return -1;
  for (int i = 0; i < pc->GetPageCount(); ++i)
    if (pc->GetPage(i) == this) return i;
  return -1;
}

// Counts only the visible tabs in front of this one, and gives -1 for a hidden sheet. With pages
// A, hidden B and C, sheet C has page index 2 but tab index 1.
int TTabSheet::GetTabIndex() const {
  TPageControl* pc = GetPageControl();
  if (!pc || !FTabVisible) return -1;
  int n = 0;
  for (int i = 0; i < pc->GetPageCount(); ++i) {
    TTabSheet* p = pc->GetPage(i);
    if (p == this) return n;
    if (p->GetTabVisible()) ++n;
  }
  return -1;
}

TPageControl::TPageControl(rtl::TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

// Built anew from the child controls on each call; children that are not tab sheets are skipped.
std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> out;
  for (int i = 0; i < GetControlCount(); ++i)
    if (auto* p = dynamic_cast<TTabSheet*>(GetControls(i))) out.push_back(p);
  return out;
}

TTabSheet* TPageControl::GetPage(int index) const {
  auto pages = Pages();
  if (index < 0 || index >= static_cast<int>(pages.size())) rtl::RaiseListIndexError(index);
  return pages[static_cast<size_t>(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A sheet of another parent is ignored without an event; null is accepted and means no active
  // page.
  if (page && page->GetParent() != this) return;
  if (page == FActivePage) return;
  bool allow = true;
  // The handler can veto by clearing `allow`, and FActivePage still holds the old page while it
  // runs.
  if (FOnChanging) FOnChanging(this, allow);
  if (!allow) return;
  FActivePage = page;
  if (FOnChange) FOnChange(this);
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < GetPageCount() ? GetPage(index) : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool forward, bool visibleOnly) const {
  auto pages = Pages();
  const int n = static_cast<int>(pages.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (pages[static_cast<size_t>(i)] == current) start = i;
  // An unknown or null `current` starts just outside the range in effect, so the first step lands
  // on page 0 going forward and on the last page going back.
  if (start < 0) start = forward ? n - 1 : 0;
  int i = start;
  for (int k = 0; k < n; ++k) {
    // Adding n - 1 keeps the operand from going negative: with three pages, back from 0 gives 2.
    // The n-th step returns to the start, so a sole visible page finds itself.
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    if (!visibleOnly || pages[static_cast<size_t>(i)]->GetTabVisible()) return pages[static_cast<size_t>(i)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool forward, bool visibleOnly) {
  if (TTabSheet* p = FindNextPage(FActivePage, forward, visibleOnly)) SetActivePage(p);
}

void TPageControl::ControlListChange(TControl* control, bool inserting) {
  inherited::ControlListChange(control, inserting);
  // Set directly, without OnChanging or OnChange, since the sheet is leaving and a handler could
  // not veto that.
  if (!inserting && control == FActivePage) FActivePage = nullptr;
}

// ---------------------------------------------------------------------------

void TProgressBar::SetMin(int v) {
  FMin = v;
  // Moves the other limit along so that FMin <= FMax, which std::clamp requires. From 0..100 at
  // position 40, SetMin(120) makes Max and Position 120 as well.
  if (FMax < FMin) FMax = FMin;
  SetPosition(FPosition);
}

void TProgressBar::SetMax(int v) {
  FMax = v;
  if (FMin > FMax) FMin = FMax;
  // Clamps the old position again, as the new range may no longer contain it.
  SetPosition(FPosition);
}

void TProgressBar::SetPosition(int v) { FPosition = std::clamp(v, FMin, FMax); }

}  // namespace vcl
