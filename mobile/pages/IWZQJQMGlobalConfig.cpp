/*
 * Turns the settings of two option objects into one script that binds a "mobileinit" handler, and
 * puts it into the page head. RenderHTML drives this: it runs the base render with FInHead set,
 * clears the flag, then calls GetRenderScript, which gathers the assignments through
 * WriteWidgetScript and puts the developer's own script in front. The loading options also work
 * apart from rendering: they send show and hide calls to the response through the component that
 * owns them.
 */
#include "mobile/pages/IWZQJQMGlobalConfig.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The option table in the header feeds the enum, the accessors, the published properties and the
// members alike, so a new setting is one more row there.
RTL_DEFINE_CLASS(TIWZQJQGlobalConfigOptions, "IWZQJQMGlobalConfig") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_GLOBAL_OPTIONS); }

void TIWZQJQGlobalConfigOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_GLOBAL_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQGlobalConfigLoadingOptions, "IWZQJQMGlobalConfig") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_LOADING_OPTIONS);
}

void TIWZQJQGlobalConfigLoadingOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_LOADING_OPTIONS);
}

TIWZQJQCustomGlobalConfig* TIWZQJQGlobalConfigLoadingOptions::GlobalConfig() const {
  return OwnerOf<TIWZQJQCustomGlobalConfig>();
}

std::string TIWZQJQGlobalConfigLoadingOptions::jsShowLoading() {
  return TZQScriptWriter(ZQJQuery).Code(".mobile.loading(").Str("show").Code(");").Take();
}

std::string TIWZQJQGlobalConfigLoadingOptions::jsCloseLoading() {
  return TZQScriptWriter(ZQJQuery).Code(".mobile.loading(").Str("hide").Code(");").Take();
}

// Without an owning component there is no response to write to, and the call does nothing.
void TIWZQJQGlobalConfigLoadingOptions::ShowLoading() {
  if (TIWZQJQCustomGlobalConfig* c = GlobalConfig()) c->AddJavaScriptToResponse(jsShowLoading(), true, true);
}

void TIWZQJQGlobalConfigLoadingOptions::CloseLoading() {
  if (TIWZQJQCustomGlobalConfig* c = GlobalConfig()) c->AddJavaScriptToResponse(jsCloseLoading(), true, true);
}

RTL_DEFINE_CLASS(TIWZQJQCustomGlobalConfig, "IWZQJQMGlobalConfig") {}

RTL_DEFINE_CLASS(TIWZQJQGlobalConfig, "IWZQJQMGlobalConfig") {
  using T = TIWZQJQGlobalConfig;
  c.Prop("GlobalConfigLoadingOptions", &T::GetGlobalConfigLoadingOptions, &T::SetGlobalConfigLoadingOptions);
  c.Prop("GlobalConfigOptions", &T::GetGlobalConfigOptions, &T::SetGlobalConfigOptions);
}

TIWZQJQCustomGlobalConfig::~TIWZQJQCustomGlobalConfig() = default;

std::string TIWZQJQCustomGlobalConfig::GetRenderScript() {
  // A call made during the base's render gets no script, so the handler is not written a second
  // time outside the head.
  if (FInHead) return {};
  TIWZQJScript settings;
  WriteWidgetScript(&settings, nullptr);
  std::string result;
  // The handler is a function: the mobileinit binding calls it (a bare
  // function text in the binding's body would not parse).
  if (ISuperObject init = GetGlobalConfigOptions()->GetOnMobileInit()->GetJSon())
    result = JSOnMobileInit(TZQScriptWriter("(").Code(init->AsString()).Code(")();").Take());
  return result + TZQScriptWriter()
                      .Break()
                      .Code(ZQJQuery)
                      .Code("(document).bind(")
                      .Str("mobileinit")
                      .Code(",function(){")
                      .Break()
                      .Code(ZQLinesText(TZQBreaks::None, settings))
                      .Code("});")
                      .Take();
}

void TIWZQJQCustomGlobalConfig::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  // Strings go out as literals: a setting holding a quote keeps the handler
  // whole.
  const std::string mobile = TZQScriptWriter(ZQJQuery).Code(".mobile.").Take();
  TZQWidgetOps ops(AScript);
  ops.Splice(ISuperObjectToStr(GetGlobalConfigOptions()->GetJSon(), mobile));
  ops.Splice(ISuperObjectToStr(GetGlobalConfigLoadingOptions()->GetJSon(), mobile + "loader.prototype.options."));
}

iw::TIWHTMLTagPtr TIWZQJQCustomGlobalConfig::RenderHTML(iw::TIWCompContext& AContext) {
  FInHead = true;
  iw::TIWHTMLTagPtr tag;
  try {
    tag = inherited::RenderHTML(AContext);
  } catch (...) {
    // Left set after a failed render, the flag would make later calls of GetRenderScript return
    // nothing.
    FInHead = false;
    throw;
  }
  FInHead = false;
  iw::TIWPageContext40* page = AContext.GetPageContext();
  if (IsDesigning() || !page) return tag;
  rtl::TStringList* head = page->GetExtraHeader();
  const std::string mobile = iw::HTMLEncode(ZQGetLink(ZQJsUrlBase, JQMobileJSFile(), false, true, true, true));
  int at = head->GetCount();
  for (int i = 0; i < head->GetCount(); ++i)
    if (head->Get(i).find(mobile) != std::string::npos) {
      at = i;
      break;
    }
  head->Insert(at, "<script type=\"text/javascript\">" + GetRenderScript() + "</script>");
  return tag;
}

}  // namespace zq
