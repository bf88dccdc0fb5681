/*
 * Renders a region as a slide panel and serves its content on request. Writing the plugin's
 * options asks the panel for its data URL when no address is set, and this registers UrlHandler
 * under the panel's map id. A request to that URL then ends in UrlHandler, which answers with the
 * region rendered as HTML. The registration lasts until the panel is destroyed, so the map id and
 * the URL are kept together in the panel.
 */
#include "components/containers/IWZQJQSlidePanel.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// ===========================================================================
// TIWZQJQSlidePanelAjaxOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSlidePanelAjaxOptions, "IWZQJQSlidePanel") {
  ZQ_OPTION_PUBLISH(c, ZQ_SLIDEPANEL_AJAX_OPTIONS);
}

void TIWZQJQSlidePanelAjaxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SLIDEPANEL_AJAX_OPTIONS);
}

// Answers false when a Url is set and leaves the JSON alone. With an empty Url it answers true,
// even when no "url" was put because there is no owning panel or the panel is in the designer.
bool TIWZQJQSlidePanelAjaxOptions::UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQSlidePanelAjaxOptions*>(AOptions);
  if (!o->GetUrl().empty()) return false;
  // Unless the developer names an address, the content comes from the server.
  auto* panel = o->OwnerOf<TIWZQJQCustomSlidePanel>();
  // Not a plain read: the first call registers the URL, so writing the options can be what makes
  // the panel reachable.
  const std::string url = panel ? panel->GetServerUrl() : std::string();
  if (!url.empty()) AJson->AsObject()->PutS("url", url);
  return true;
}

// ===========================================================================
// TIWZQJQSlidePanelOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSlidePanelOptions, "IWZQJQSlidePanel") { ZQ_OPTION_PUBLISH(c, ZQ_SLIDEPANEL_OPTIONS); }

void TIWZQJQSlidePanelOptions::AfterConstruction() {
  TIWZQJQWidgetOptions::AfterConstruction();
  // Called for its effect, the result is dropped: the nested options carry the hook that fills in
  // the default "url", so they have to take part even if the developer never touches them.
  GetAjaxOptions();
}

void TIWZQJQSlidePanelOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SLIDEPANEL_OPTIONS);
}

// ===========================================================================
// TIWZQJQCustomSlidePanel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSlidePanel, "IWZQJQSlidePanel") {}

TIWZQJQCustomSlidePanel::~TIWZQJQCustomSlidePanel() {
  FOptions.Free();
  // The map entry is bound to this panel and must not outlive it. A filled FServerUrl is the sign
  // that it was registered; a panel whose URL was never asked for has nothing to withdraw.
  if (!FServerUrl.empty()) DelZQJQMapEvent(FMapID, "GetContent");
}

// jsCall gives the bare call; the semicolon makes it a statement that ShowPanel can queue as it
// is.
std::string TIWZQJQCustomSlidePanel::jsShowPanel() { return GetJQSlidePanelOptions()->jsCall("showPanel") + ";"; }
std::string TIWZQJQCustomSlidePanel::jsClosePanel() { return GetJQSlidePanelOptions()->jsCall("hidePanel") + ";"; }

std::string TIWZQJQCustomSlidePanel::GetServerUrl() {
  if (IsDesigning()) return {};
  if (FServerUrl.empty()) {
    // The id is kept because the destructor needs the same one to withdraw the entry.
    if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
    iw::TIWApplication* session = GetWebApplication();
    // A panel that has no session of its own falls back on the one of the running thread; without
    // either, the entry is registered with an empty session id.
    if (!session) session = iw::gGetWebApplicationThreadVar();
    FServerUrl = AddZQJQMapEvent(FMapID, "GetContent", session ? session->GetAppID() : std::string(),
                                 TIWZQJQMapEvent(this, &TIWZQJQCustomSlidePanel::UrlHandler), mrtError, this);
  }
  return FServerUrl;
}

// Action and parameters play no part: a request gets the whole region, rendered at that moment, so
// the answer shows the server's present state of the controls.
void TIWZQJQCustomSlidePanel::UrlHandler(const std::string& /*AAction*/, rtl::TStrings* /*AParams*/,
                                         iw::THttpRequest* /*ARequest*/, iw::THttpReply* AReply) {
  const std::string html = GetRenderRegionAsyncHTML(this, nullptr, false, false, rramOldMethod, "", "");
  AReply->WriteString(html);
  AReply->SetContentType("text/html; charset=utf-8");
}

iw::TIWHTMLTagPtr TIWZQJQCustomSlidePanel::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQCustomRegion::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "slidepanel/jquery.slidepanel.css", false);
  return tag;
}

void TIWZQJQCustomSlidePanel::GetScriptLinks(rtl::TStrings* AList) {
  // The region's scripts are listed first, the plugin's file after them.
  TIWZQJQCustomRegion::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "slidepanel/jquery.slidepanel.js" : "slidepanel/jquery.slidepanel.min.js");
}

std::string TIWZQJQCustomSlidePanel::GetRenderScript() {
  return TIWZQJQCustomRegion::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomSlidePanel::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCustomRegion::WriteWidgetScript(AScript, AChanged);
  // Region and plugin get the same AChanged, so one call covers both the region's changes and
  // those of the options.
  ZQWritePluginScript(AScript, GetIDJQuery(), GetJQSlidePanelOptions(), AChanged);
}

// ===========================================================================
// TIWZQJQSlidePanel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSlidePanel, "IWZQJQSlidePanel") {
  using T = TIWZQJQSlidePanel;
  ZQPublishRegion(c);
  // Stored asks the slot through HasJQSlidePanelOptions, not through the getter.
  c.Prop("JQSlidePanelOptions", &T::GetJQSlidePanelOptions, &T::SetJQSlidePanelOptions)
      .Stored(&T::HasJQSlidePanelOptions);
}

}  // namespace zq
