// The container of mobile applications, in one of three roles: a jQuery
// Mobile page (its page events bound on the document for the page's id, so
// they also fire for a page loaded later), the page's content area (one
// column of the tablet layout, or stretched to the window's height), or a
// plain block in the flow.
#pragma once

#include <memory>
#include <string>

#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMIScrollView.h"

namespace zq {

RTL_ENUM(TIWZQJQMRegionType, jqmrtRegion, jqmrtPage, jqmrtContent)
RTL_ENUM(TIWZQJQMRegionOptionsContentType, jqmroctDefault, jqmroctPrimary, jqmroctSecondary)

#define ZQ_JQM_PAGE_EVENTS(X)                                                                                    \
  X(jqmpeBeforeCreate, OnPageBeforeCreate, Func(TIWZQJSonFunc), Auto, "pagebeforecreate", ZQDef().Args("event")) \
  X(jqmpeCreate, OnPageCreate, Func(TIWZQJSonFunc), Auto, "pagecreate", ZQDef().Args("event"))                  \
  X(jqmpeInit, OnPageInit, Func(TIWZQJSonFunc), Auto, "pageinit", ZQDef().Args("event"))                        \
  X(jqmpeBeforeChange, OnPageBeforeChange, Func(TIWZQJSonFunc), Auto, "pagebeforechange", ZQDef())             \
  X(jqmpeChange, OnPageChange, Func(TIWZQJSonFunc), Auto, "pagechange", ZQDef())                               \
  X(jqmpeChangeFailed, OnPageChangeFailed, Func(TIWZQJSonFunc), Auto, "pagechangefailed", ZQDef())             \
  X(jqmpeBeforeLoad, OnPageBeforeLoad, Func(TIWZQJSonFunc), Auto, "pagebeforeload", ZQDef().Args("event, data")) \
  X(jqmpeLoad, OnPageLoad, Func(TIWZQJSonFunc), Auto, "pageload", ZQDef())                                     \
  X(jqmpeLoadFailed, OnPageLoadFailed, Func(TIWZQJSonFunc), Auto, "pageloadfailed", ZQDef())                   \
  X(jqmpeBeforeShow, OnPageBeforeShow, Func(TIWZQJSonFunc), Auto, "pagebeforeshow", ZQDef())                   \
  X(jqmpeBeforeHide, OnPageBeforeHide, Func(TIWZQJSonFunc), Auto, "pagebeforehide", ZQDef())                   \
  X(jqmpeShow, OnPageShow, Func(TIWZQJSonFunc), Auto, "pageshow", ZQDef().Args("event, ui"))                   \
  X(jqmpeHide, OnPageHide, Func(TIWZQJSonFunc), Auto, "pagehide", ZQDef().Args("event, ui"))                   \
  X(jqmpeScrollStart, OnScrollStart, Func(TIWZQJSonFunc), Auto, "scrollstart", ZQDef())                        \
  X(jqmpeScrollStop, OnScrollStop, Func(TIWZQJSonFunc), Auto, "scrollstop", ZQDef())                           \
  X(jqmpeOrientationChange, OnOrientationChange, Func(TIWZQJSonFunc), Auto, "orientationchange", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQMPageEventsMember, ZQ_JQM_PAGE_EVENTS)

/// The events of a page, delegated from the document to the page's id.
class TIWZQJQMPageEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPageEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// Each event with a handler delegated from the document to the page of
  /// id `APageID`: "$(document).on("<event>","#<id>",<handler>);".
  void WriteBindings(TZQWidgetOps& AOps, const std::string& APageID);
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PAGE_EVENTS)
};

class TIWZQJQMCustomRegion;

/// The options of a role; the role itself is written as "role".
class TIWZQJQMRegionOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMRegionOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  virtual std::string GetRole() const { return {}; }
  /// The scroller of the role (null for a page).
  virtual TIWZQJQMIScrollViewOptions* GetScroller() { return nullptr; }
  /// The published role follows the class: a value read from a form file
  /// is ignored.
  void SetRole(const std::string&) {}
  ISuperObject GetJSon() override;
  TIWZQJQMCustomRegion* Region() const;
};

#define ZQ_JQM_PAGE_OPTIONS(X)                                                                 \
  X(jqmpoDOMCache, DOMCache, Boolean, Auto, "dom-cache", ZQDef(false))                         \
  X(jqmpoOverlayTheme, OverlayTheme, String, Auto, "overlay-theme", ZQDef(""))                 \
  X(jqmpoTheme, Theme, String, Auto, "theme", ZQDef(""))                                       \
  X(jqmpoTitle, Title, String, Auto, "title", ZQDef(""))                                       \
  X(jqmpoPageEvents, PageEvents, Obj(TIWZQJQMPageEvents), Auto, "pageEvents", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMRegionOptionsPageMember, ZQ_JQM_PAGE_OPTIONS)

/// A page: "data-role" page, "data-url" its id, and what was changed.
class TIWZQJQMRegionOptionsPage : public TIWZQJQMRegionOptions {
  RTL_DECLARE_CLASS(TIWZQJQMRegionOptionsPage, TIWZQJQMRegionOptions)

 public:
  using TIWZQJQMRegionOptions::TIWZQJQMRegionOptions;
  void AddMembers() override;
  std::string GetRole() const override { return "page"; }
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PAGE_OPTIONS)
};

#define ZQ_JQM_CONTENT_OPTIONS(X)                                                                 \
  X(jqmcoTheme, Theme, String, Auto, "theme", ZQDef("c"))                                         \
  X(jqmcoContentType, ContentType, Enum(TIWZQJQMRegionOptionsContentType), Auto, "contentType",   \
    ZQDef(jqmroctDefault).Names({"", "content-primary", "content-secondary"}).ServerOnly())       \
  X(jqmcoFullHeight, FullHeight, Boolean, Auto, "fullHeight", ZQDef(false))                      \
  X(jqmcoIScrollViewOptions, IScrollViewOptions, Obj(TIWZQJQMIScrollViewOptions), Auto, "iscrollOptions", \
    ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMRegionOptionsContentMember, ZQ_JQM_CONTENT_OPTIONS)

/// A content area.
class TIWZQJQMRegionOptionsContent : public TIWZQJQMRegionOptions {
  RTL_DECLARE_CLASS(TIWZQJQMRegionOptionsContent, TIWZQJQMRegionOptions)

 public:
  using TIWZQJQMRegionOptions::TIWZQJQMRegionOptions;
  void AddMembers() override;
  std::string GetRole() const override { return "content"; }
  TIWZQJQMIScrollViewOptions* GetScroller() override { return GetIScrollViewOptions(); }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_CONTENT_OPTIONS)
};

#define ZQ_JQM_PLAIN_REGION_OPTIONS(X)                                                                    \
  X(jqmroRenderHeight, RenderHeight, Boolean, Auto, "renderHeight", ZQDef(true))                          \
  X(jqmroIScrollViewOptions, IScrollViewOptions, Obj(TIWZQJQMIScrollViewOptions), Auto, "iscrollOptions", \
    ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMRegionOptionsRegionMember, ZQ_JQM_PLAIN_REGION_OPTIONS)

/// A plain block.
class TIWZQJQMRegionOptionsRegion : public TIWZQJQMRegionOptions {
  RTL_DECLARE_CLASS(TIWZQJQMRegionOptionsRegion, TIWZQJQMRegionOptions)

 public:
  using TIWZQJQMRegionOptions::TIWZQJQMRegionOptions;
  void AddMembers() override;
  TIWZQJQMIScrollViewOptions* GetScroller() override { return GetIScrollViewOptions(); }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_PLAIN_REGION_OPTIONS)
};

/// The region in its role.
class TIWZQJQMCustomRegion : public TIWZQJQContainer, public IIWZQJQMPage, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomRegion, TIWZQJQContainer)

 public:
  explicit TIWZQJQMCustomRegion(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomRegion() override;

  bool IsJQMPage() override { return FRegionType == jqmrtPage; }
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return false; }
  bool RenderAsyncSize() override { return false; }
  /// Realigns the controls of the nearest parent that is not a frame (a
  /// frame only groups its controls) with this region as the one changed,
  /// then applies the region's own bounds again; idle while loading.
  void AdjustSize();
  /// A page's events are bound at once; a content area's or plain block's
  /// bindings wait for its page's "pagecreate".
  std::string GetRenderScript() override;
  /// The first render binds the page's events, or the content's full
  /// height and the scroller's events; a callback: the scroller's setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// iScroll and the scroller widget, when the role scrolls its content.
  void GetScriptLinksAfterJQM(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// A page writes its children in tab order (header, content, footer as
  /// the designer reads them), whatever order they were added in.
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;

  /// Re-renders the region and lets jQuery Mobile enhance the new markup.
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  void AjaxReRender() { AjaxReRender(false, true); }

  TIWZQJQMRegionType GetRegionType() const { return FRegionType; }
  /// A new role takes a new options object: the old values are lost.
  void SetRegionType(TIWZQJQMRegionType AValue);
  TIWZQJQMRegionOptions* GetRegionOptions();
  void SetRegionOptions(TIWZQJQMRegionOptions* AValue) { GetRegionOptions()->Assign(AValue); }
  /// The options of one role; another role's view raises EInvalidCast.
  TIWZQJQMRegionOptionsPage* GetRegionOptionsPage();
  TIWZQJQMRegionOptionsContent* GetRegionOptionsContent();
  TIWZQJQMRegionOptionsRegion* GetRegionOptionsRegion();
  /// The scroller of the role when it is enabled, else null.
  TIWZQJQMIScrollViewOptions* EnabledScroller();

 private:
  TZQOptionSlot<TIWZQJQMRegionOptions> FRegionOptions;
  TIWZQJQMRegionType FRegionType = jqmrtRegion;
  bool FRendered = false;
  vcl::TAlign FSavedAlign = vcl::alNone;
};

/// The published region.
class TIWZQJQMRegion : public TIWZQJQMCustomRegion {
  RTL_DECLARE_CLASS(TIWZQJQMRegion, TIWZQJQMCustomRegion)

 public:
  using TIWZQJQMCustomRegion::TIWZQJQMCustomRegion;
};

}  // namespace zq
