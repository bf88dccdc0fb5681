// The slide panel: a region handed to our jquery.slidepanel plugin, which
// slides it in from an edge of the page, pushing the page aside or lying
// over it. Its content is loaded when it is shown: by default from its own
// data URL ("GetContent"), where the server renders the panel with its
// child controls.
#pragma once

#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomSlidePanel;
class TIWZQJSonFunc;

/// The page edge the panel slides in from (the name keeps its historic spelling).
RTL_ENUM(TIWZQJQSlidePanelOrientaton, jqspoLeft, jqspoTop, jqspoRight, jqspoBottom)
/// Whether the panel pushes the page aside or lies over it.
RTL_ENUM(TIWZQJQSlidePanelMode, jqspmPush, jqspmOverlay)

/// The members of TIWZQJQSlidePanelAjaxOptions. An empty `Url` is written as
/// the panel's own data URL (its row's value hook).
#define ZQ_SLIDEPANEL_AJAX_OPTIONS(X)                                                                  \
  X(jqspaUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQSlidePanelAjaxOptions::UrlValue))      \
  X(jqspaDataType, DataType, Enum(TIWZQJQAjaxDataType), Auto, "dataType",                              \
    ZQDef(ajdtAutomatic).Names(ZQAjaxDataTypeNames()))                                                 \
  X(jqspaSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "success", ZQDef().Args("data, textStatus, jqXHR")) \
  X(jqspaError, OnError, Func(TIWZQJSonFunc), Auto, "error", ZQDef().Args("jqXHR, textStatus, errorThrown"))
ZQ_OPTION_ENUM(TIWZQJQSlidePanelAjaxOptionsMember, ZQ_SLIDEPANEL_AJAX_OPTIONS)

/// Where the panel's content comes from when it is shown.
class TIWZQJQSlidePanelAjaxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSlidePanelAjaxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SLIDEPANEL_AJAX_OPTIONS)
  /// An empty Url: "url" is the panel's data URL.
  static bool UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The members of TIWZQJQSlidePanelOptions.
#define ZQ_SLIDEPANEL_OPTIONS(X)                                                                            \
  X(jqspOrientation, Orientation, Enum(TIWZQJQSlidePanelOrientaton), Auto, "orientation",                   \
    ZQDef(jqspoLeft).Names({"left", "top", "right", "bottom"}))                                             \
  X(jqspMode, Mode, Enum(TIWZQJQSlidePanelMode), Auto, "mode", ZQDef(jqspmPush).Names({"push", "overlay"})) \
  X(jqspIsStatic, IsStatic, Boolean, Auto, "isStatic", ZQDef(true))                                         \
  X(jqspAjaxOptions, AjaxOptions, Obj(TIWZQJQSlidePanelAjaxOptions), Auto, "ajaxOptions", ZQDef())          \
  X(jqspPanelContainerCss, PanelContainerCss, JSon, Auto, "panelCss", ZQDef("null"))
ZQ_OPTION_ENUM(TIWZQJQSlidePanelOptionsMember, ZQ_SLIDEPANEL_OPTIONS)

/// The options of the slidepanel plugin; every change is sent as a setter
/// (the panel writes them).
class TIWZQJQSlidePanelOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSlidePanelOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AfterConstruction() override;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "slidepanel"; }
  ZQ_OPTION_ACCESSORS(ZQ_SLIDEPANEL_OPTIONS)
};

/// The slide panel's behaviour; TIWZQJQSlidePanel publishes it.
class TIWZQJQCustomSlidePanel : public TIWZQJQCustomRegion {
  RTL_DECLARE_CLASS(TIWZQJQCustomSlidePanel, TIWZQJQCustomRegion)

 public:
  using TIWZQJQCustomRegion::TIWZQJQCustomRegion;
  /// Frees the options and withdraws the data URL.
  ~TIWZQJQCustomSlidePanel() override;

  TIWZQJQSlidePanelOptions* GetJQSlidePanelOptions() { return FOptions.Get(this, "JQSlidePanelOptions"); }
  void SetJQSlidePanelOptions(TIWZQJQSlidePanelOptions* AValue) { GetJQSlidePanelOptions()->Assign(AValue); }
  bool HasJQSlidePanelOptions() const { return FOptions.Has(); }

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  std::string jsShowPanel();
  void ShowPanel() { ZQSendStatements(GetJQSlidePanelOptions(), jsShowPanel()); }
  std::string jsClosePanel();
  void ClosePanel() { ZQSendStatements(GetJQSlidePanelOptions(), jsClosePanel()); }

  // --- the data URL -------------------------------------------------------------------
  /// The panel's "GetContent" data URL, registered on first use for the
  /// session of the thread ("" in the designer).
  std::string GetServerUrl();
  /// Whether the data URL is registered.
  bool HasServerUrl() const { return !FServerUrl.empty(); }
  /// Answers the panel rendered with its child controls, as HTML.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);

  // --- rendering ------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The plugin started with its literal, or the region's changes and the
  /// changed options' setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 private:
  TZQOptionSlot<TIWZQJQSlidePanelOptions> FOptions;
  std::string FMapID, FServerUrl;
};

/// The published slide panel.
class TIWZQJQSlidePanel : public TIWZQJQCustomSlidePanel {
  RTL_DECLARE_CLASS(TIWZQJQSlidePanel, TIWZQJQCustomSlidePanel)

 public:
  using TIWZQJQCustomSlidePanel::TIWZQJQCustomSlidePanel;
};

}  // namespace zq
