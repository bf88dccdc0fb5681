// The FancyBox lightbox: a non-visual component that shows other controls of
// the page, or a gallery of pictures, in a lightbox over the page. Each
// listed control gets a hidden link that the lightbox opens (clicking the
// control opens it too); the gallery's pictures are hidden links of one
// group, stepped through with the arrows. The option class also serves
// controls that open themselves in a lightbox; its server-side methods then
// act through that control.
#pragma once

#include <memory>
#include <string>

#include "components/rich/IWZQJQLightbox.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJSonFunc;
class TIWZQPictureEx;
class TIWZQJQCustomFancyBox;

/// The lightbox script file, under the folder "FancyBox/" (the packed one
/// unless JavaScript debugging is on).
std::string IWZQJQJSFancyBox();

RTL_ENUM(TIWZQJQContainerViewFancyBoxScrolling, jqibfbAuto, jqibfbYes, jqibfbNo)
RTL_ENUM(TIWZQJQContainerViewFancyBoxTitlePos, jqibtpOutside, jqibtpInside, jqibtpOver)
RTL_ENUM(TIWZQJQContainerViewFancyBoxTransition, jqibtElastic, jqibtFade, jqibtNone)
RTL_ENUM(TIWZQJQContainerViewFancyBoxAdvType, jqibatDefault, jqibatContainer, jqibatAjax, jqibatIFrame, jqibatSWF,
         jqibatInline, jqibatImage)

/// A listed control and the title of its link.
class TIWZQJQFancyBoxControl : public TIWZQJQLightboxControl {
  RTL_DECLARE_CLASS(TIWZQJQFancyBoxControl, TIWZQJQLightboxControl)

 public:
  using TIWZQJQLightboxControl::TIWZQJQLightboxControl;
};

/// Finds the lightbox that owns a list (through the owners).
TIWZQJQCustomFancyBox* ZQFancyBoxOf(rtl::TPersistent* AOwner);

/// The controls a lightbox shows.
class TIWZQJQFancyBoxControlList : public TIWZQJQLightboxControlList {
  RTL_DECLARE_CLASS(TIWZQJQFancyBoxControlList, TIWZQJQLightboxControlList)

 public:
  explicit TIWZQJQFancyBoxControlList(rtl::TPersistent* AOwner);
  TIWZQJQFancyBoxControl* Add() { return static_cast<TIWZQJQFancyBoxControl*>(TZQCollection::Add()); }
  TIWZQJQFancyBoxControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQFancyBoxControl*>(TZQCollection::GetItem(AIndex));
  }
};

/// A picture of the gallery and the title of its link.
class TIWZQJQFancyBoxImageGalleryItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQFancyBoxImageGalleryItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  ~TIWZQJQFancyBoxImageGalleryItem() override;
  void Assign(rtl::TPersistent* Source) override;

  /// Created on first read, rendered under the item's unique id.
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  const std::string& GetAlt() const { return FAlt; }
  void SetAlt(const std::string& AValue) { FAlt = AValue; }
  /// "<lightbox's Name>_IMG<index>".
  std::string GetUniqueId();

 private:
  std::unique_ptr<TIWZQPictureEx> FPicture;
  std::string FAlt;
};

/// The pictures of a lightbox's gallery.
class TIWZQJQFancyBoxImageGalleryList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQFancyBoxImageGalleryList, TZQCollection)

 public:
  explicit TIWZQJQFancyBoxImageGalleryList(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQFancyBoxImageGalleryItem* Add() {
    return static_cast<TIWZQJQFancyBoxImageGalleryItem*>(TZQCollection::Add());
  }
  TIWZQJQFancyBoxImageGalleryItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQFancyBoxImageGalleryItem*>(TZQCollection::GetItem(AIndex));
  }
  /// The "rel" of the gallery's links: "<lightbox>_vGallery".
  std::string GetGroupRel();

 private:
  rtl::TPersistent* FOwner;
};

#define ZQ_FANCYBOX_SWF_OPTIONS(X) X(fbsWMode, WMode, String, Auto, "wmode", ZQDef("transparent"))
ZQ_OPTION_ENUM(TIWZQJQContainerViewFancyBoxSWFMember, ZQ_FANCYBOX_SWF_OPTIONS)

/// The options of a Flash movie in the lightbox.
class TIWZQJQContainerViewFancyBoxSWF : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQContainerViewFancyBoxSWF, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FANCYBOX_SWF_OPTIONS)
};

/// The members of TIWZQJQFancyBoxOptions.
#define ZQ_FANCYBOX_OPTIONS(X)                                                                                   \
  X(fbPadding, Padding, Integer, Auto, "padding", ZQDef(10))                                                     \
  X(fbMargin, Margin, Integer, Auto, "margin", ZQDef(20))                                                        \
  X(fbOpacity, Opacity, Boolean, Auto, "opacity", ZQDef(false))                                                  \
  X(fbModal, Modal, Boolean, Auto, "modal", ZQDef(false))                                                        \
  X(fbCyclic, Cyclic, Boolean, Auto, "cyclic", ZQDef(false))                                                     \
  X(fbScrolling, Scrolling, Enum(TIWZQJQContainerViewFancyBoxScrolling), Auto, "scrolling",                      \
    ZQDef(jqibfbAuto).Names({"auto", "yes", "no"}))                                                              \
  X(fbWidth, Width, Integer, Auto, "width", ZQDef(560))                                                          \
  X(fbHeight, Height, Integer, Auto, "height", ZQDef(340))                                                       \
  X(fbAutoScale, AutoScale, Boolean, Auto, "autoScale", ZQDef(true))                                             \
  X(fbAutoDimensions, AutoDimensions, Boolean, Auto, "autoDimensions", ZQDef(true))                              \
  X(fbCenterOnScroll, CenterOnScroll, Boolean, Auto, "centerOnScroll", ZQDef(false))                             \
  X(fbAjax, Ajax, Obj(TIWZQJQAjaxOptions), Auto, "ajax", ZQDef())                                                \
  X(fbSWF, SWF, Obj(TIWZQJQContainerViewFancyBoxSWF), Auto, "swf", ZQDef())                                      \
  X(fbHideOnOverlayClick, HideOnOverlayClick, Boolean, Auto, "hideOnOverlayClick", ZQDef(true))                  \
  X(fbHideOnContentClick, HideOnContentClick, Boolean, Auto, "hideOnContentClick", ZQDef(false))                 \
  X(fbOverlayShow, OverlayShow, Boolean, Auto, "overlayShow", ZQDef(false))                                      \
  X(fbOverlayOpacity, OverlayOpacity, Variant, Auto, "overlayOpacity",                                           \
    ZQDef(rtl::Variant(rtl::Currency::FromScaled(3000))))                                                        \
  X(fbOverlayColor, OverlayColor, String, Auto, "overlayColor", ZQDef("#666"))                                   \
  X(fbTitleShow, TitleShow, Boolean, Auto, "titleShow", ZQDef(true))                                             \
  X(fbTitlePosition, TitlePosition, Enum(TIWZQJQContainerViewFancyBoxTitlePos), Auto, "titlePosition",           \
    ZQDef(jqibtpOutside).Names({"outside", "inside", "over"}))                                                   \
  X(fbTitleFormat, TitleFormat, Variant, Auto, "titleFormat", ZQDef(rtl::Variant::Null()))                       \
  X(fbTransitionIn, TransitionIn, Enum(TIWZQJQContainerViewFancyBoxTransition), Auto, "transitionIn",            \
    ZQDef(jqibtFade).Names({"elastic", "fade", "none"}))                                                         \
  X(fbTransitionOut, TransitionOut, Enum(TIWZQJQContainerViewFancyBoxTransition), Auto, "transitionOut",         \
    ZQDef(jqibtFade).Names({"elastic", "fade", "none"}))                                                         \
  X(fbSpeedIn, SpeedIn, Integer, Auto, "speedIn", ZQDef(300))                                                    \
  X(fbSpeedOut, SpeedOut, Integer, Auto, "speedOut", ZQDef(300))                                                 \
  X(fbChangeSpeed, ChangeSpeed, Integer, Auto, "changeSpeed", ZQDef(300))                                        \
  X(fbChangeFade, ChangeFade, String, Auto, "changeFade", ZQDef("fast"))                                         \
  X(fbEasingIn, EasingIn, String, Auto, "easingIn", ZQDef("swing"))                                              \
  X(fbEasingOut, EasingOut, String, Auto, "easingOut", ZQDef("swing"))                                           \
  X(fbShowCloseButton, ShowCloseButton, Boolean, Auto, "showCloseButton", ZQDef(true))                           \
  X(fbShowNavArrows, ShowNavArrows, Boolean, Auto, "showNavArrows", ZQDef(true))                                 \
  X(fbEnableEscapeButton, EnableEscapeButton, Boolean, Auto, "enableEscapeButton", ZQDef(true))                  \
  X(fbStart, OnStart, Func(TIWZQJSonFunc), Auto, "onStart", ZQDef())                                             \
  X(fbCancel, OnCancel, Func(TIWZQJSonFunc), Auto, "onCancel", ZQDef())                                          \
  X(fbComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "onComplete", ZQDef())                                    \
  X(fbCleanup, OnCleanup, Func(TIWZQJSonFunc), Auto, "onCleanup", ZQDef())                                       \
  X(fbClosed, OnClosed, Func(TIWZQJSonFunc), Auto, "onClosed", ZQDef())                                          \
  X(fbType, Type_, Enum(TIWZQJQContainerViewFancyBoxAdvType), Auto, "type",                                      \
    ZQDef(jqibatDefault).Names({"", "Container", "ajax", "iframe", "swf", "inline", "image"}))                   \
  X(fbHref, Href, String, Setter, "href", ZQDef(""))                                                             \
  X(fbTitle, Title, String, Auto, "title", ZQDef(""))                                                            \
  X(fbContent, Content, String, Auto, "content", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQFancyBoxOptionsMember, ZQ_FANCYBOX_OPTIONS)

/// The lightbox's options. `Enable` (the server's switch, never written) is
/// on by default and stored whenever it is off.
class TIWZQJQFancyBoxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFancyBoxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FANCYBOX_OPTIONS)

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// A link that is not http or https becomes absolute on the running page:
  /// the request's full URL with "/" and the value without its leading "/".
  void SetHref(const std::string& AValue);
  /// The owner when it is a lightbox component, else null.
  TIWZQJQCustomFancyBox* GetFancyBox() const;

  /// "$.fancybox".
  std::string GetJsPrefix();
  std::string jsCancel() { return GetJsPrefix() + ".cancel()"; }
  std::string jsCenter() { return GetJsPrefix() + ".center()"; }
  std::string jsClose() { return GetJsPrefix() + ".close()"; }
  std::string jsShowActivity() { return GetJsPrefix() + ".showActivity()"; }
  std::string jsHideActivity() { return GetJsPrefix() + ".hideActivity()"; }
  std::string jsNext() { return GetJsPrefix() + ".next()"; }
  std::string jsPrev() { return GetJsPrefix() + ".prev()"; }
  std::string jsResize() { return GetJsPrefix() + ".resize()"; }
  std::string jsPos(int AIndex) { return GetJsPrefix() + ".pos(" + std::to_string(AIndex) + ")"; }
  void Cancel() { ZQAddJavaScriptToExec(jsCancel()); }
  void Center() { ZQAddJavaScriptToExec(jsCenter()); }
  void Close() { ZQAddJavaScriptToExec(jsClose()); }
  void ShowActivity() { ZQAddJavaScriptToExec(jsShowActivity()); }
  void HideActivity() { ZQAddJavaScriptToExec(jsHideActivity()); }
  void Next() { ZQAddJavaScriptToExec(jsNext()); }
  void Prev() { ZQAddJavaScriptToExec(jsPrev()); }
  void Resize() { ZQAddJavaScriptToExec(jsResize()); }
  void Pos(int AIndex) { ZQAddJavaScriptToExec(jsPos(AIndex)); }
  /// Opens the lightbox on one element: a listed control (nothing beyond
  /// the list) or a picture of the gallery (the first beyond it); a
  /// negative index counts as 0.
  void Show(int AIndex);
  /// Sends a script: through the lightbox component, through the owning
  /// control's callback answer, or into the page's start-up code.
  void ZQAddJavaScriptToExec(const std::string& AScript);

 private:
  bool FEnable = true;
};

/// The lightbox's behaviour; TIWZQJQFancyBox publishes it.
class TIWZQJQCustomFancyBox : public TIWZQJQCustomLightbox, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomFancyBox, TIWZQJQCustomLightbox)

 public:
  explicit TIWZQJQCustomFancyBox(rtl::TComponent* AOwner);
  ~TIWZQJQCustomFancyBox() override;

  TIWZQJQFancyBoxOptions* GetJQFancyBoxOptions() { return FOptions.Get(this, "JQFancyBoxOptions"); }
  void SetJQFancyBoxOptions(TIWZQJQFancyBoxOptions* AValue) { GetJQFancyBoxOptions()->Assign(AValue); }
  TIWZQJQFancyBoxControlList* GetControlList() { return static_cast<TIWZQJQFancyBoxControlList*>(Controls()); }
  void SetControlList(TIWZQJQFancyBoxControlList* AValue) { GetControlList()->Assign(AValue); }
  TIWZQJQFancyBoxImageGalleryList* GetImageGallery();
  void SetImageGallery(TIWZQJQFancyBoxImageGalleryList* AValue) { GetImageGallery()->Assign(AValue); }
  bool HasGallery() const { return FImageGallery && FImageGallery->GetCount() > 0; }
  std::string GetPluginVersion() const { return "1.3.4"; }
  /// "<lightbox>_FancyBoxGroup".
  std::string GetGroupRel() override { return GetHTMLName() + "_FancyBoxGroup"; }

  /// Empties both lists when asked; the options back to their defaults, on.
  void ResetJSonProps(bool AClearLists);

  std::string GetDocumentationLink() override { return "http://fancybox.net/api"; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext* AContext) override;
  std::string GetRenderScript() override;
  /// The first render (while enabled): the links of the listed controls and of
  /// the gallery, each made a lightbox; Show and the options' calls go out
  /// through their own actions, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;

 protected:
  TIWZQJQLightboxControlList* NewControlList() override { return new TIWZQJQFancyBoxControlList(this); }

 private:
  TZQOptionSlot<TIWZQJQFancyBoxOptions> FOptions;
  std::unique_ptr<TIWZQJQFancyBoxImageGalleryList> FImageGallery;
};

/// The published lightbox.
class TIWZQJQFancyBox : public TIWZQJQCustomFancyBox {
  RTL_DECLARE_CLASS(TIWZQJQFancyBox, TIWZQJQCustomFancyBox)

 public:
  using TIWZQJQCustomFancyBox::TIWZQJQCustomFancyBox;
};

}  // namespace zq
