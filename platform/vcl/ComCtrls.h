// Tree views, page controls and progress bars, as state and events without
// painting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/StdCtrls.h"

namespace vcl {

class TTreeNodes;
class TTreeView;

/// A node of a tree view: a text, an object it stands for (not owned) and
/// child nodes it owns.
class TTreeNode {
 public:
  TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::string text, rtl::TObject* data)
      : FOwner(owner), FParent(parent), FText(std::move(text)), FData(data) {}
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& GetText() const { return FText; }
  void SetText(const std::string& v) { FText = v; }
  rtl::TObject* GetData() const { return FData; }
  void SetData(rtl::TObject* v) { FData = v; }
  TTreeNode* GetParent() const { return FParent; }
  int GetCount() const { return static_cast<int>(FChildren.size()); }
  /// Child by position; EListError out of range.
  TTreeNode* GetItem(int index) const;
  bool HasChildren() const { return !FChildren.empty(); }
  /// Position among its siblings.
  int GetIndex() const;
  /// 0 for a top-level node.
  int GetLevel() const;
  bool GetExpanded() const { return FExpanded; }
  void SetExpanded(bool v) { FExpanded = v; }
  TTreeNodes* GetOwner() const { return FOwner; }
  /// Frees the node and its children.
  void Delete();

 private:
  friend class TTreeNodes;
  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::string FText;
  rtl::TObject* FData;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

/// The nodes of a tree view. Absolute positions count depth first.
class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView* view) : FView(view) {}
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;
  ~TTreeNodes();

  /// Appends a child of `parent` (null: a top-level node).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, rtl::TObject* data);
  /// Appends a sibling of `sibling` (null: a top-level node).
  TTreeNode* Add(TTreeNode* sibling, const std::string& text) {
    return AddChild(sibling ? sibling->GetParent() : nullptr, text);
  }
  void Delete(TTreeNode* node);
  void Clear();
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  int GetUpdateCount() const { return FUpdateCount; }
  /// All nodes.
  int GetCount() const;
  /// Node by absolute position; EListError out of range.
  TTreeNode* GetItem(int index) const;
  /// Absolute position of a node, -1 when it is not here.
  int IndexOf(const TTreeNode* node) const;
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }
  int GetRootCount() const { return static_cast<int>(FRoots.size()); }
  TTreeNode* GetRoot(int index) const;
  /// Every node, depth first.
  std::vector<TTreeNode*> AllNodes() const;

 private:
  friend class TTreeNode;
  TTreeView* FView;
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
  int FUpdateCount = 0;
};

/// A tree of nodes with one selected node.
class TTreeView : public TWinControl {
  RTL_DECLARE_CLASS(TTreeView, TWinControl)

 public:
  explicit TTreeView(rtl::TComponent* owner);
  ~TTreeView() override;
  TTreeNodes* GetItems() { return &FItems; }
  TTreeNode* GetSelected() const { return FSelected; }
  /// Selects a node (null: none) and fires OnChange when that changed.
  void SetSelected(TTreeNode* node);
  /// The selected node's absolute position, -1 without one.
  int GetSelection() const { return FItems.IndexOf(FSelected); }
  /// Selects by absolute position; a position outside the nodes selects none.
  void SetSelection(int index);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  /// dmAutomatic: a node can be dragged onto a drop target.
  TDragMode GetDragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }
  const rtl::TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const rtl::TNotifyEvent& v) { FOnChange = v; }
  const rtl::TNotifyEvent& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(const rtl::TNotifyEvent& v) { FOnDblClick = v; }
  void DblClick();

 private:
  friend class TTreeNodes;
  /// A node (and its children) is about to go.
  void NodeDeleting(TTreeNode* node);
  TTreeNodes FItems;
  TTreeNode* FSelected = nullptr;
  bool FReadOnly = false;
  TDragMode FDragMode = dmManual;
  rtl::TNotifyEvent FOnChange;
  rtl::TNotifyEvent FOnDblClick;
};

class TPageControl;

/// A page of a page control; its tab may be hidden while the page stays.
class TTabSheet : public TWinControl {
  RTL_DECLARE_CLASS(TTabSheet, TWinControl)

 public:
  using TWinControl::TWinControl;
  ~TTabSheet() override;
  TPageControl* GetPageControl() const;
  void SetPageControl(TPageControl* v);
  bool GetTabVisible() const { return FTabVisible; }
  void SetTabVisible(bool v) { FTabVisible = v; }
  /// Position among its page control's pages, -1 without one.
  int GetPageIndex() const;
  /// Position among the visible tabs, -1 when hidden or without a page control.
  int GetTabIndex() const;

 private:
  bool FTabVisible = true;
};

/// Pages (its tab sheet children, in child order), one of them active.
class TPageControl : public TWinControl {
  RTL_DECLARE_CLASS(TPageControl, TWinControl)

 public:
  explicit TPageControl(rtl::TComponent* owner);
  int GetPageCount() const { return static_cast<int>(Pages().size()); }
  /// Page by position; EListError out of range.
  TTabSheet* GetPage(int index) const;
  TTabSheet* GetActivePage() const { return FActivePage; }
  /// Makes a page of this control active (null: none), whether its tab shows
  /// or not; OnChanging may refuse, OnChange follows a change.
  void SetActivePage(TTabSheet* page);
  int GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }
  /// A position outside the pages makes none active.
  void SetActivePageIndex(int index);
  /// The next (or previous) page after the active one, wrapping; with
  /// `visibleOnly` pages whose tab is hidden are passed over.
  TTabSheet* FindNextPage(TTabSheet* current, bool forward, bool visibleOnly) const;
  void SelectNextPage(bool forward, bool visibleOnly = true);
  using TChangingEvent = rtl::TDelegate<void(rtl::TObject* Sender, bool& AllowChange)>;
  const TChangingEvent& GetOnChanging() const { return FOnChanging; }
  void SetOnChanging(const TChangingEvent& v) { FOnChanging = v; }
  const rtl::TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const rtl::TNotifyEvent& v) { FOnChange = v; }

 protected:
  void ControlListChange(TControl* control, bool inserting) override;

 private:
  friend class TTabSheet;
  std::vector<TTabSheet*> Pages() const;
  TTabSheet* FActivePage = nullptr;
  TChangingEvent FOnChanging;
  rtl::TNotifyEvent FOnChange;
};

RTL_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)

/// A progress bar; Position stays within Min and Max.
class TProgressBar : public TWinControl {
  RTL_DECLARE_CLASS(TProgressBar, TWinControl)

 public:
  using TWinControl::TWinControl;
  int GetMin() const { return FMin; }
  void SetMin(int v);
  int GetMax() const { return FMax; }
  void SetMax(int v);
  int GetPosition() const { return FPosition; }
  void SetPosition(int v);
  int GetStep() const { return FStep; }
  void SetStep(int v) { FStep = v; }
  /// Moves by Step (by `delta`), staying within Min and Max.
  void StepIt() { SetPosition(FPosition + FStep); }
  void StepBy(int delta) { SetPosition(FPosition + delta); }
  TProgressBarStyle GetStyle() const { return FStyle; }
  void SetStyle(TProgressBarStyle v) { FStyle = v; }
  int GetMarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(int v) { FMarqueeInterval = v; }

 private:
  int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  TProgressBarStyle FStyle = pbstNormal;
  int FMarqueeInterval = 10;
};

}  // namespace vcl
