// The page's scroll bars in one of sixteen ready-made looks: a style sheet
// of the style folder ("zqscrollbars/style<n>.css") linked by the page, and
// swapped in the browser when the style changes during a callback.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"

namespace zq {

/// The looks; jqbsbsDefault leaves the browser's own scroll bars.
RTL_ENUM(TIWZQJQBrowserScrollBarStyle, jqbsbsDefault, jqbsbsStyle1, jqbsbsStyle2, jqbsbsStyle3, jqbsbsStyle4,
         jqbsbsStyle5, jqbsbsStyle6, jqbsbsStyle7, jqbsbsStyle8, jqbsbsStyle9, jqbsbsStyle10, jqbsbsStyle11,
         jqbsbsStyle12, jqbsbsStyle13, jqbsbsStyle14, jqbsbsStyle15, jqbsbsStyle16)

/// The browser scroll bars component.
class TIWZQJQBrowserScrollBars : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQBrowserScrollBars, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;

  TIWZQJQBrowserScrollBarStyle GetScrollBarsStyle() const { return FScrollBarsStyle; }
  /// During a callback the page's sheet is swapped at once.
  void SetScrollBarsStyle(TIWZQJQBrowserScrollBarStyle AValue);

  /// The sheet of a style below the style folder ("zqscrollbars/style3.css").
  static std::string GetCssFilePath(TIWZQJQBrowserScrollBarStyle AStyle);
  /// Unloads the old style's sheet and loads the new one's.
  static std::string LoadCssFileJS(TIWZQJQBrowserScrollBarStyle AOld, TIWZQJQBrowserScrollBarStyle ANew);

  /// The render, then the style's sheet (none for the default).
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 private:
  TIWZQJQBrowserScrollBarStyle FScrollBarsStyle = jqbsbsDefault;
};

}  // namespace zq
