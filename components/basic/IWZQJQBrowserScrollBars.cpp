/*
 * Ties the chosen scroll bar look to a style sheet: a full render links the sheet, and a change
 * during a callback sends script that swaps it. Both ways take the path from GetCssFilePath, so
 * they agree on the file.
 */
#include "components/basic/IWZQJQBrowserScrollBars.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQBrowserScrollBars, "IWZQJQBrowserScrollBars") {
  using T = TIWZQJQBrowserScrollBars;
  c.Prop("ScrollBarsStyle", &T::GetScrollBarsStyle, &T::SetScrollBarsStyle).Default(jqbsbsDefault);
}

std::string TIWZQJQBrowserScrollBars::GetCssFilePath(TIWZQJQBrowserScrollBarStyle AStyle) {
  // The enum's position is the number in the file name, so reordering the looks would point them
  // at other sheets.
  return "zqscrollbars/style" + std::to_string(static_cast<int>(AStyle)) + ".css";
}

std::string TIWZQJQBrowserScrollBars::LoadCssFileJS(TIWZQJQBrowserScrollBarStyle AOld,
                                                    TIWZQJQBrowserScrollBarStyle ANew) {
  TIWZQJScript script;
  script.Add(TZQScriptWriter("ZQUnloadFile(").Str(ZQCssUrlBase + GetCssFilePath(AOld), '\'').Code(");").Take());
  script.Add(TZQScriptWriter("ZQLoadFile(").Str(ZQCssUrlBase + GetCssFilePath(ANew), '\'').Code(");").Take());
  return script.GetText();
}

void TIWZQJQBrowserScrollBars::SetScrollBarsStyle(TIWZQJQBrowserScrollBarStyle AValue) {
  if (AValue == FScrollBarsStyle) return;
  const TIWZQJQBrowserScrollBarStyle old = FScrollBarsStyle;
  FScrollBarsStyle = AValue;
  // The field already holds the new look, hence the saved old one: going from style 2 to style 5
  // unloads style2.css and loads style5.css.
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToAjaxResponse(LoadCssFileJS(old, AValue), false, false);
}

iw::TIWHTMLTagPtr TIWZQJQBrowserScrollBars::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQComponent::RenderHTML(AContext);
  if (FScrollBarsStyle != jqbsbsDefault)
    ZQAddLinkFile(AContext, ZQCssUrlBase, GetCssFilePath(FScrollBarsStyle), GetIsDesignMode());
  return result;
}

}  // namespace zq
