// jQuery Mobile's global settings: a form holds one component that writes
// every setting the developer changed into a "mobileinit" handler bound
// before jQuery Mobile loads (it reads them only then), with the developer's
// own "mobileinit" script, and shows or hides the loading indicator from the
// server.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/pages/IWZQJQMConst.h"

namespace zq {

class TIWZQJQCustomGlobalConfig;

#define ZQ_JQM_GLOBAL_OPTIONS(X)                                                                                  \
  X(jqgcActiveBtnClass, ActiveBtnClass, String, Auto, "activeBtnClass", ZQDef("ui-btn-active"))                   \
  X(jqgcActivePageClass, ActivePageClass, String, Auto, "activePageClass", ZQDef("ui-page-active"))               \
  X(jqgcAjaxEnabled, AjaxEnabled, Boolean, Auto, "ajaxEnabled", ZQDef(true))                                      \
  X(jqgcAllowCrossDomainPages, AllowCrossDomainPages, Boolean, Auto, "allowCrossDomainPages", ZQDef(false))       \
  X(jqgcAutoInitializePage, AutoInitializePage, Boolean, Auto, "autoInitializePage", ZQDef(true))                 \
  X(jqgcButtonMarkupHoverDelay, ButtonMarkupHoverDelay, Integer, Auto, "hoverDelay", ZQDef(200))                  \
  X(jqgcDefaultDialogTransition, DefaultDialogTransition, Enum(TIWZQJQMTransition), Auto, "defaultDialogTransition", \
    ZQDef(jqmtPop).Names(ZQJQMTransitionArray()))                                                                 \
  X(jqgcDefaultPageTransition, DefaultPageTransition, Enum(TIWZQJQMTransition), Auto, "defaultPageTransition",    \
    ZQDef(jqmtFade).Names(ZQJQMTransitionArray()))                                                                \
  X(jqgcGetMaxScrollForTransition, GetMaxScrollForTransition, Integer, Auto, "getMaxScrollForTransition", ZQDef(3)) \
  X(jqgcHashListeningEnabled, HashListeningEnabled, Boolean, Auto, "hashListeningEnabled", ZQDef(true))           \
  X(jqgcIgnoreContentEnabled, IgnoreContentEnabled, Boolean, Auto, "ignoreContentEnabled", ZQDef(false))          \
  X(jqgcLinkBindingEnabled, LinkBindingEnabled, Boolean, Auto, "linkBindingEnabled", ZQDef(true))                 \
  X(jqgcMaxTransitionWidth, MaxTransitionWidth, JSon, Auto, "maxTransitionWidth", ZQDef("false"))                 \
  X(jqgcMinScrollBack, MinScrollBack, Integer, Auto, "minScrollBack", ZQDef(250))                                 \
  X(jqgcNS, NS, String, Auto, "ns", ZQDef(""))                                                                    \
  X(jqgcPageLoadErrorMessage, PageLoadErrorMessage, String, Auto, "pageLoadErrorMessage", ZQDef("Error Loading Page")) \
  X(jqgcPageLoadErrorMessageTheme, PageLoadErrorMessageTheme, String, Auto, "pageLoadErrorMessageTheme", ZQDef("e")) \
  X(jqgcPhonegapNavigationEnabled, PhonegapNavigationEnabled, Boolean, Auto, "phonegapNavigationEnabled",         \
    ZQDef(false))                                                                                                 \
  X(jqgcPushStateEnabled, PushStateEnabled, Boolean, Auto, "pushStateEnabled", ZQDef(true))                       \
  X(jqgcSubPageUrlKey, SubPageUrlKey, String, Auto, "subPageUrlKey", ZQDef("ui-page"))                            \
  X(jqgcOnMobileInit, OnMobileInit, Func(TIWZQJSonFunc), Auto, "mobileinit", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQGlobalConfigOptionsMember, ZQ_JQM_GLOBAL_OPTIONS)

/// The settings under "$.mobile.", each written when changed.
class TIWZQJQGlobalConfigOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGlobalConfigOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_GLOBAL_OPTIONS)
};

#define ZQ_JQM_LOADING_OPTIONS(X)                                                  \
  X(jqglTheme, Theme, String, Auto, "theme", ZQDef("a"))                           \
  X(jqglText, Text, String, Auto, "text", ZQDef("loading"))                        \
  X(jqglTextOnly, TextOnly, Boolean, Auto, "textonly", ZQDef(false))               \
  X(jqglTextVisible, TextVisible, Boolean, Auto, "textVisible", ZQDef(false))      \
  X(jqglHtml, Html, String, Auto, "html", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGlobalConfigLoadingOptionsMember, ZQ_JQM_LOADING_OPTIONS)

/// The loading indicator's defaults; shown and hidden from the server.
class TIWZQJQGlobalConfigLoadingOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGlobalConfigLoadingOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  TIWZQJQCustomGlobalConfig* GlobalConfig() const;
  /// "$.mobile.loading("show");" and its queued form.
  std::string jsShowLoading();
  void ShowLoading();
  std::string jsCloseLoading();
  void CloseLoading();
  ZQ_OPTION_ACCESSORS(ZQ_JQM_LOADING_OPTIONS)
};

class TIWZQJQCustomGlobalConfig : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGlobalConfig, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomGlobalConfig() override;

  TIWZQJQGlobalConfigLoadingOptions* GetGlobalConfigLoadingOptions() {
    return FLoading.Get(this, "GlobalConfigLoadingOptions");
  }
  void SetGlobalConfigLoadingOptions(TIWZQJQGlobalConfigLoadingOptions* AValue) {
    GetGlobalConfigLoadingOptions()->Assign(AValue);
  }
  TIWZQJQGlobalConfigOptions* GetGlobalConfigOptions() { return FOptions.Get(this, "GlobalConfigOptions"); }
  void SetGlobalConfigOptions(TIWZQJQGlobalConfigOptions* AValue) { GetGlobalConfigOptions()->Assign(AValue); }

  /// The component sits on a jQuery Mobile page: it links the mobile set
  /// (the desktop set's jQuery UI would replace jQuery Mobile's button,
  /// slider and dialog widgets).
  bool GetMobile() override { return true; }
  /// The "mobileinit" handler with every changed setting.
  std::string GetRenderScript() override;
  /// The first render: an assignment per changed setting (strings as
  /// literals); jQuery Mobile reads its settings once, as it loads.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// Writes the settings into the page head ahead of jQuery Mobile's file
  /// (a handler bound after it loaded would never run).
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetDocumentationLink() override { return "http://api.jquerymobile.com/global-config/"; }

 private:
  TZQOptionSlot<TIWZQJQGlobalConfigLoadingOptions> FLoading;
  TZQOptionSlot<TIWZQJQGlobalConfigOptions> FOptions;
  bool FInHead = false;
};

class TIWZQJQGlobalConfig : public TIWZQJQCustomGlobalConfig {
  RTL_DECLARE_CLASS(TIWZQJQGlobalConfig, TIWZQJQCustomGlobalConfig)

 public:
  using TIWZQJQCustomGlobalConfig::TIWZQJQCustomGlobalConfig;
};

}  // namespace zq
