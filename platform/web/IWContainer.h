// Framework containers: `TIWContainer` (children, non-visual components,
// container context, layout manager) and the region (`TIWCustomRegion`,
// `TIWRegion`), a positioned box with borders whose children are laid out
// by its own layout manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web/IWBaseControl.h"

namespace iw {

class TIWLayoutMgr;

/// A framework control that holds other framework controls and components.
class TIWContainer : public TIWBaseControl, public IIWHTML40Container {
  RTL_DECLARE_CLASS(TIWContainer, TIWBaseControl)

 public:
  explicit TIWContainer(rtl::TComponent* owner);
  ~TIWContainer() override;

  std::string ContainerPrefix() override;
  void IWAddComponent(rtl::TComponent* component) override;
  void IWRemoveComponent(rtl::TComponent* component) override;
  int get_IWComponentsCount() override { return static_cast<int>(FIWComponents.size()); }
  rtl::TComponent* get_IWComponents(int index) override { return FIWComponents.at(index); }
  void InitContainerContext(TIWApplication* session) override;
  TIWContainerContext* GetContainerContext() override { return FContainerContext.get(); }
  /// Forgets the container context (after a render).
  void ClearContainerContext() { FContainerContext.reset(); }
  /// Renders the children (visible ones, or hidden ones when the container
  /// renders invisible controls), frames looked through, then the
  /// components added with IWAddComponent.
  void RenderComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) override;
  void ForceAlign() override { Realign(); }
  /// The callback updates inside the container: only the controls marked
  /// for the answer (TIWBaseControl::MarkForAsyncAnswer) and the containers
  /// and visible frames above them are visited, in tree order; the
  /// non-visual components are asked every time. The answer is the one a
  /// walk that asks every control gives (RenderAsyncComponentsVisitingAll).
  void RenderAsyncComponents(TIWContainerContext& containerContext, TIWPageContext40* pageContext) override;
  /// The same updates found by asking every renderable child
  /// (get_DoRefreshControl), marked or not: the yardstick of the marked walk.
  void RenderAsyncComponentsVisitingAll(TIWContainerContext& containerContext, TIWPageContext40* pageContext);
  /// Runs after each child's tag was rendered.
  virtual void DoPostRenderProcessing(TIWHTMLTag* tag, TIWCompContext& context, rtl::TComponent* child);

  /// The layout manager that places the children (null: absolute positions).
  TIWLayoutMgr* GetLayoutMgr() const { return FLayoutMgr; }
  void SetLayoutMgr(TIWLayoutMgr* value);
  /// Renders one child into a container context; answers its context.
  TIWCompContext* RenderChild(rtl::TComponent* child, TIWContainerContext& containerContext,
                              TIWPageContext40* pageContext);
  /// The framework components inside the container, in render order.
  std::vector<rtl::TComponent*> RenderableChildren();
  /// Gives the page a hidden input, empty, for every name the control lists
  /// (GetInputControlNames) that neither its markup nor the page holds yet; a
  /// control that has a value to start with adds its input itself
  /// (TIWPageContext40::AddHiddenField) while it renders.
  static void AddMissingHiddenInputs(IIWInputControl& input, TIWHTMLTag* tag, TIWPageContext40& page);

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  /// Lays the rendered children out into `tag` with the layout manager.
  void LayoutChildren(TIWHTMLTag& tag, TIWContainerContext& containerContext, TIWPageContext40* pageContext);

 private:
  /// The marked walk over the children of `parent` (the container itself or
  /// a frame looked through).
  void RenderMarkedChildren(vcl::TWinControl& parent, TIWContainerContext& containerContext,
                            TIWPageContext40* pageContext);
  /// One child of the marked walk: its update when it is marked and due,
  /// then the inside of a container with marks inside.
  void RenderMarkedChild(TIWBaseControl& child, TIWContainerContext& containerContext,
                         TIWPageContext40* pageContext);
  /// The update of one component when get_DoRefreshControl answers true,
  /// its flag reset after.
  static void RenderAsyncUpdate(rtl::TComponent* component, IIWBaseHTMLComponent& html,
                                TIWContainerContext& containerContext, TIWPageContext40* pageContext);

  std::vector<rtl::TComponent*> FIWComponents;
  std::unique_ptr<TIWContainerContext> FContainerContext;
  TIWLayoutMgr* FLayoutMgr = nullptr;
};

/// How a box shows content that does not fit: clipped, scroll bars when
/// needed, always both scroll bars, only the vertical one, only the
/// horizontal one.
RTL_ENUM(TIWScrollStyle, ssNone, ssAuto, ssScroll, ssVertical, ssHorizontal)

/// Border styles of a region.
RTL_ENUM(TIWContainerBorderStyle, cbsNone, cbsSolid, cbsDotted, cbsDashed, cbsDouble, cbsGroove, cbsRidge,
         cbsInset, cbsOutset)

/// The border and background of a region; builds the region's frame tag.
class TIWContainerBorderOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWContainerBorderOptions, rtl::TPersistent)

 public:
  TIWContainerBorderOptions() = default;
  void Assign(rtl::TPersistent* source) override;
  TIWColor GetColor() const { return FColor; }
  void SetColor(TIWColor v) { FColor = v; }
  int GetNumericWidth() const { return FNumericWidth; }
  void SetNumericWidth(int v) { FNumericWidth = v; }
  /// Width of a 3D-looking border (used when NumericWidth is 0).
  int GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { FBorderWidth = v; }
  TIWContainerBorderStyle GetStyle() const { return FStyle; }
  void SetStyle(TIWContainerBorderStyle v) { FStyle = v; }
  /// Takes what the next frame tag needs from the region.
  void PrepareForRender(TIWColor webColor, bool hScrollVisible, bool vScrollVisible);
  /// A "div" whose style attribute holds border, background and overflow.
  TIWHTMLTagPtr CreateFrameTag() const;
  /// The style text of the frame tag.
  std::string FrameStyle() const;

 private:
  TIWColor FColor = vcl::clNone;
  int FNumericWidth = 0, FBorderWidth = 0;
  TIWContainerBorderStyle FStyle = cbsNone;
  TIWColor FWebColor = vcl::clNone;
  bool FHScroll = false, FVScroll = false;
};

/// A region: a positioned box holding controls.
class TIWCustomRegion : public TIWContainer, public IIWHTML40Control {
  RTL_DECLARE_CLASS(TIWCustomRegion, TIWContainer)

 public:
  explicit TIWCustomRegion(rtl::TComponent* owner);
  ~TIWCustomRegion() override;

  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  std::string RenderCSSClass(TIWCompContext& context) override;
  std::string RenderStyle(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWREGION"; }
  /// Containers size themselves: left, top, width, height and z-index (2 to
  /// 6) are not among their common properties.
  TIWAsyncCommonProperties GetAsyncCommonProperties() override;
  /// Whether RenderAsync sends height and width.
  virtual bool RenderAsyncSize() { return true; }
  /// Whether this update sends height and width: the region sends them
  /// (RenderAsyncSize) and one of them changed.
  bool RenderAsyncSizeDue() {
    return RenderAsyncSize() && GetStyleRenderOptions()->GetRenderSize() &&
           AsyncCommonPropertiesChanged({acpWidth, acpHeight});
  }
  /// Whether RenderAsync sends the border style.
  virtual bool RenderAsyncBorders() { return true; }

  /// The border options (made through CreateBorderOptions on first use).
  TIWContainerBorderOptions* GetBorderOptions();
  void SetBorderOptions(TIWContainerBorderOptions* value) { GetBorderOptions()->Assign(value); }
  /// Children outside the box are clipped (class " IWCLIPCONTROL").
  bool GetClip() const { return FClip; }
  void SetClip(bool value) { FClip = value; }

 protected:
  /// The border options object of a new region (subclasses swap the class).
  virtual std::unique_ptr<TIWContainerBorderOptions> CreateBorderOptions();
  /// Replaces the border options by a new object of CreateBorderOptions
  /// holding the same values: a subclass whose override brings another
  /// class calls it from its constructor (the bases' constructors made the
  /// object before the override answered).
  void RenewBorderOptions();

 private:
  std::unique_ptr<TIWContainerBorderOptions> FBorderOptions;
  bool FClip = false;
};

/// The region placed on forms and frames.
class TIWRegion : public TIWCustomRegion {
  RTL_DECLARE_CLASS(TIWRegion, TIWCustomRegion)

 public:
  using TIWCustomRegion::TIWCustomRegion;
};

}  // namespace iw
