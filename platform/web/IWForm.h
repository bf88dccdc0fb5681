// Forms and frames. A form is the page: it renders itself and its controls
// through its layout manager into a full HTML page, keeps the page context
// of its last render and answers the session's callbacks and posts. A frame
// groups controls (its first control is its region, "IWFrameRegion") and
// gives their HTML names a prefix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web/IWContainer.h"

namespace iw {

class TIWLayoutMgr;

/// A form of the framework (the page of a session).
class TIWForm : public TIWContainer, public IIWForm {
  RTL_DECLARE_CLASS(TIWForm, TIWContainer)

 public:
  /// A form class made by reference (the form designer's) takes its session.
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    if constexpr (std::is_constructible_v<T, TIWApplication&>) b.template Constructor<TIWForm, TIWApplication&>();
  }

  /// Creates the form for a session; the session frees it when it ends.
  explicit TIWForm(TIWApplication& session);
  ~TIWForm() override;
  /// Its controls go while the form is named as the one being freed: what
  /// they unregister is this form's, whichever form is shown.
  void BeforeDestruction() override;

  TIWForm* GetIWForm() override { return this; }
  /// The form's file holds the components it owns.
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;
  /// The controls read from the form's file stand in their stored tab order.
  void Loaded() override;
  TIWApplication& GetSession() const { return FSession; }
  std::string get_HTMLName() override;
  std::string ContainerPrefix() override;

  /// Makes the form the one the browser shows.
  virtual void Show();
  /// Shows the form shown before this one again.
  virtual void Hide();
  /// Frees the form once the current request has ended.
  void Release();

  /// Renders the whole page into `stream` (DoRender, then the layout).
  void RenderPage(TIWRenderStream& stream);
  /// Called before the form renders a page.
  virtual void DoRender();
  /// The page context of the last render (null before it).
  TIWPageContext40* GetPageContext() const { return FPageContext.get(); }
  /// Creates a fresh page context for the session.
  TIWPageContext40& InitPageContext();
  void ResetPageContext() { FPageContext.reset(); }
  /// The layout manager used for the page (made through the layout factory
  /// when none was set).
  TIWLayoutMgr* GetPageLayoutMgr();

  /// Whether a region is rendered as a changed part only (no: full trees).
  virtual bool CheckUpdateTree(TIWContainer* /*region*/) { return false; }
  void DoPostRenderProcessing(TIWHTMLTag* tag, TIWCompContext& context, rtl::TComponent* child) override;
  /// Sets the URL the submit form posts to.
  void SetFormAction(const std::string& action);

  /// Controls owned by the form, in tab order as the developer set it (a
  /// control joins when it is first placed).
  std::vector<TIWBaseControl*>& GetTabOrderList() { return FTabOrderList; }
  /// The tab order the page uses ("tabindex" values), filled before a render.
  std::vector<TIWBaseControl*>& GetRealTabOrders() { return FRealTabOrders; }
  const std::vector<TIWBaseControl*>& GetRealTabOrders() const { return FRealTabOrders; }
  /// Fills the real list: the tab-order list walked container by container
  /// (see TabOrderChildren); a container is walked, not numbered; any other
  /// control is numbered when it has a tab order.
  virtual void FillRealTabOrders();
  /// The framework controls whose nearest framework container is
  /// `container`, in tab order (each by its place in its owner's tab-order
  /// list; frames in between are looked through; controls without a place
  /// come last, in child order).
  static std::vector<TIWBaseControl*> TabOrderChildren(vcl::TWinControl* container);
  void ClearRealTabOrders() { FRealTabOrders.clear(); }
  /// The control that has the focus when the page loads (null: none).
  TIWBaseControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(TIWBaseControl* control) { FActiveControl = control; }

  /// Content files (scripts, style sheets) of the page, each once.
  const std::vector<std::string>& GetContentFiles() const { return FContentFiles; }
  /// Adds a content file to the page: ".css" as a style sheet, anything
  /// else as a script.
  virtual void ProcessContentFile(const std::string& url);
  /// Initialisation text waiting for the next page or re-render.
  std::string& PendingInitText() { return FPendingInit; }

  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  TIWColor GetBGColor() const { return FBGColor; }
  void SetBGColor(TIWColor value) { FBGColor = value; }
  /// Whether the page reads right to left (widgets that know the direction
  /// take their right-to-left look); off by default.
  bool GetRightToLeft() const { return FRightToLeft; }
  void SetRightToLeft(bool value) { FRightToLeft = value; }
  const rtl::TNotifyEvent& GetOnRender() const { return FOnRender; }
  void SetOnRender(const rtl::TNotifyEvent& value) { FOnRender = value; }

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;

 private:
  TIWApplication& FSession;
  std::unique_ptr<TIWPageContext40> FPageContext;
  TIWLayoutMgr* FDefaultLayout = nullptr;  // owned as a component
  std::vector<TIWBaseControl*> FTabOrderList, FRealTabOrders;
  TIWBaseControl* FActiveControl = nullptr;
  std::vector<std::string> FContentFiles;
  std::string FPendingInit, FTitle;
  TIWColor FBGColor = vcl::clNone;
  bool FRightToLeft = false;
  rtl::TNotifyEvent FOnRender;
};

/// The application's forms derive from this.
class TIWAppForm : public TIWForm {
  RTL_DECLARE_CLASS(TIWAppForm, TIWForm)

 public:
  explicit TIWAppForm(TIWApplication& session) : TIWForm(session) {}
};

/// A frame: a group of controls on a form whose HTML names carry its name
/// as prefix. Its first control is, by convention, its region named
/// "IWFrameRegion".
class TIWFrame : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TIWFrame, vcl::TWinControl)

 public:
  explicit TIWFrame(rtl::TComponent* owner);
  /// The upper-cased name, prefixed by the enclosing frames' prefixes.
  std::string ContainerPrefix() const;
  /// The frame's region (the first control when it is a region), or null.
  TIWCustomRegion* GetFrameRegion() const;
  /// Tab order of the controls inside the frame.
  std::vector<TIWBaseControl*>& GetTabOrderList() { return FTabOrderList; }
  /// A frame moved with marked controls inside tells its new containers.
  void SetParent(vcl::TWinControl* parent) override;
  /// A frame's file holds the components it owns, as a form's does.
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;
  /// The controls read from the frame's file stand in their stored tab order.
  void Loaded() override;

 private:
  std::vector<TIWBaseControl*> FTabOrderList;
};

}  // namespace iw
