/*
 * Renders a region whose markup, ready script and linked files come from four string lists,
 * created on first access and treated as empty while absent. RenderHTML builds the region and adds
 * the linked files to the page, while GetHtmlTag supplies the markup. The ready script travels
 * apart from them: WriteWidgetScript wraps it in a handler, and GetRenderScript appends that
 * handler to the container's own script.
 */
#include "components/basic/IWZQJQHTMLSnippet.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The other six switches keep the defaults of the suite's controls.
RTL_DEFINE_CLASS(TIWZQHTMLSnippetStyleRenderOptions, "IWZQJQHTMLSnippet") { c.Redeclare("RenderSize").Default(false); }

// Has to agree with the default declared for RenderSize above: the constructor decides what a new
// object holds, the declaration what counts as unchanged.
TIWZQHTMLSnippetStyleRenderOptions::TIWZQHTMLSnippetStyleRenderOptions() { SetRenderSize(false); }

RTL_DEFINE_CLASS(TIWZQHTMLSnippet, "IWZQJQHTMLSnippet") {
  using T = TIWZQHTMLSnippet;
  c.Prop("ClipRegion", &T::GetClipRegion, &T::SetClipRegion).Default(false);
  c.Prop("HTMLCode", &T::GetHTMLCode, &T::SetHTMLCode);
  c.Prop("JSOnDocReady", &T::GetJSOnDocReady, &T::SetJSOnDocReady);
  c.Prop("JSFileList", &T::GetJSFileList, &T::SetJSFileList);
  c.Prop("CSSFileList", &T::GetCSSFileList, &T::SetCSSFileList);
}

// Matches the declared default of ClipRegion, which reads and writes this same clip setting.
TIWZQHTMLSnippet::TIWZQHTMLSnippet(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) { SetClip(false); }

TIWZQHTMLSnippet::~TIWZQHTMLSnippet() = default;

std::unique_ptr<iw::TIWStyleRenderOptions> TIWZQHTMLSnippet::CreateStyleRenderOptions() {
  return std::make_unique<TIWZQHTMLSnippetStyleRenderOptions>();
}

// Takes the owning pointer by reference, so the new list stays in the caller's field.
TZQStringList* TIWZQHTMLSnippet::ListOf(std::unique_ptr<TZQStringList>& AList) {
  if (!AList) AList = std::make_unique<TZQStringList>();
  return AList.get();
}

TZQStringList* TIWZQHTMLSnippet::GetHTMLCode() {
  if (!FHTMLCode) {
    ListOf(FHTMLCode);
    // In the designer an edit of the markup shows at once.
    if (IsDesigning()) FHTMLCode->SetOnChange(rtl::TNotifyEvent(this, &TIWZQHTMLSnippet::HTMLCodeChanged));
  }
  return FHTMLCode.get();
}

void TIWZQHTMLSnippet::HTMLCodeChanged(rtl::TObject*) { DesignTimeRefresh(); }

iw::TIWHTMLTagPtr TIWZQHTMLSnippet::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJSContainer::RenderHTML(AContext);
  const bool design = IsDesigning();
  // A blank line names no file: it would link the site's root.
  auto each = [](TZQStringList* AList, auto&& AAdd) {
    // A list that was never created ends the loop at once. Names are trimmed, so " a.js " links
    // "a.js".
    for (int i = 0; AList && i < AList->GetCount(); ++i)
      if (std::string file = rtl::Trim(AList->Get(i)); !file.empty()) AAdd(file);
  };
  each(FCSSFileList.get(), [&](const std::string& f) { ZQAddLinkFile(AContext, "", f, design); });
  each(FJSFileList.get(), [&](const std::string& f) { ZQAddJSLink(AContext, "", f, design); });
  return result;
}

iw::TIWHTMLTagPtr TIWZQHTMLSnippet::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("");
  if (FHTMLCode) tag->AddRawText(FHTMLCode->GetText());
  return tag;
}

void TIWZQHTMLSnippet::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Counts lines, not characters: a list holding one blank line still writes a handler.
  if (AChanged || !FJSOnDocReady || FJSOnDocReady->GetCount() == 0) return;
  // The developer's script ends as its lines end: the handler closes right
  // after it, one entry.
  TZQScriptWriter w(ZQJQuery);
  w.Code("(function(){").Break();
  w.Code(ParseScript(GetOwner(), FJSOnDocReady->GetText())).Code("})");
  TZQWidgetOps(AScript).Splice(w.Take());
}

std::string TIWZQHTMLSnippet::GetRenderScript() {
  TIWZQJScript lines;
  // The null change list passed below selects the first-render path; with an empty ready script
  // nothing is added to the container's script.
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJSContainer::GetRenderScript() + ZQLinesText(TZQBreaks::None, lines);
}

}  // namespace zq
