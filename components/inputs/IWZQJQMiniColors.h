// The mini colours input: a text INPUT "<name>_JQ" with a colour swatch
// beside it, or an inline picker in its place, drawn by the minicolors plugin
// ("jquery_ui/plugins/jquery.minicolors.js"). A change stores the colour in
// the hidden input "<name>_JQ_COLOR" and marks it changed; the next post or
// callback brings it into JQMiniColorsOptions.DefaultValue, so the next
// render starts from the picked colour. Only "#" and six hexadecimal digits
// are taken from the browser.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomMiniColors;
class TIWZQJSonFunc;

/// The picker's controls: a hue, brightness or saturation slider, or a wheel.
RTL_ENUM(TIWZQJQMiniColorsControl, jqmccHue, jqmccBrightness, jqmccSaturation, jqmccWheel)
/// The case of the hexadecimal digits.
RTL_ENUM(TIWZQJQMiniColorsLetterCase, jqmclcLowerCase, jqmclcUpperCase)
/// The side of the input the swatch stands on.
RTL_ENUM(TIWZQJQMiniColorsSwatchPosition, jqmcspLeft, jqmcspRight)

/// The members of TIWZQJQMiniColorsOptions. "theme" is always written
/// (its row's hook).
#define ZQ_MINICOLORS_OPTIONS(X)                                                                               \
  X(jqmcoAnimationSpeed, AnimationSpeed, Integer, Auto, "animationSpeed", ZQDef(100))                          \
  X(jqmcoAnimationEasing, AnimationEasing, String, Auto, "animationEasing", ZQDef("swing"))                    \
  X(jqmcoChangeDelay, ChangeDelay, Integer, Auto, "changeDelay", ZQDef(0))                                     \
  X(jqmcoControl, Control, Enum(TIWZQJQMiniColorsControl), Auto, "control",                                    \
    ZQDef(jqmccHue).Names({"hue", "brightness", "saturation", "wheel"}))                                       \
  X(jqmcoDefaultValue, DefaultValue, Color, Auto, "defaultValue", ZQDef(""))                                   \
  X(jqmcoHideSpeed, HideSpeed, Integer, Auto, "hideSpeed", ZQDef(100))                                         \
  X(jqmcoShowSpeed, ShowSpeed, Integer, Auto, "showSpeed", ZQDef(100))                                         \
  X(jqmcoInline, Inline_, Boolean, Setter, "inline", ZQDef(false))                                             \
  X(jqmcoLetterCase, LetterCase, Enum(TIWZQJQMiniColorsLetterCase), Auto, "letterCase",                        \
    ZQDef(jqmclcLowerCase).Names({"lowercase", "uppercase"}))                                                  \
  X(jqmcoOpacity, Opacity, Boolean, Auto, "opacity", ZQDef(false))                                             \
  X(jqmcoPosition, Position, Obj(TIWZQJQPositionOptions), Auto, "position", ZQDef())                           \
  X(jqmcoSwatchPosition, SwatchPosition, Enum(TIWZQJQMiniColorsSwatchPosition), Auto, "swatchPosition",        \
    ZQDef(jqmcspLeft).Names({"left", "right"}))                                                                \
  X(jqmcoTextField, TextField, Boolean, Auto, "textfield", ZQDef(true))                                        \
  X(jqmcoTheme, Theme, String, Auto, "theme", ZQDef("jqueryui").Value(&TIWZQJQMiniColorsOptions::ThemeValue))  \
  X(jqmcoChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                                \
    ZQDef().Args("hex, opacity").FixedScript(&TIWZQJQMiniColorsOptions::ChangeFixedScript))                    \
  X(jqmcoHide, OnHide, Func(TIWZQJSonFunc), Auto, "hide", ZQDef())                                             \
  X(jqmcoShow, OnShow, Func(TIWZQJSonFunc), Auto, "show", ZQDef())                                             \
  X(jqmcoDblClickPick, DblClickPick, Boolean, Auto, "dblClickPick", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQMiniColorsOptionsMember, ZQ_MINICOLORS_OPTIONS)

/// The options of the minicolors plugin.
class TIWZQJQMiniColorsOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMiniColorsOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MINICOLORS_OPTIONS)
  /// Stores the switch; an inline picker also sizes the control to 173 x 152.
  void SetInline_(bool AValue);
  /// The hook of "change": first stores the colour in "<name>_JQ_COLOR" and
  /// marks it changed.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The hook of "theme": written as "jqueryui" while it has its default.
  static bool ThemeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The owning input (null when owned by something else).
  TIWZQJQCustomMiniColors* GetMiniColors() const;

  /// The size of an inline picker.
  static constexpr int InlineWidth = 173;
  static constexpr int InlineHeight = 152;
};

/// The mini colours input's behaviour; TIWZQJQMiniColors publishes it.
class TIWZQJQCustomMiniColors : public TIWZQJSContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMiniColors, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomMiniColors(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMiniColors() override;

  TIWZQJQMiniColorsOptions* GetJQMiniColorsOptions() { return FJQMiniColorsOptions.Get(this, "JQMiniColorsOptions"); }
  void SetJQMiniColorsOptions(TIWZQJQMiniColorsOptions* AValue) { GetJQMiniColorsOptions()->Assign(AValue); }
  bool HasJQMiniColorsOptions() const { return FJQMiniColorsOptions.Has(); }
  /// The access key of the input (#0: none).
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  /// The hidden input of the picked colour: the jQuery HTML name + "_COLOR".
  std::string ColorInputName();

  // --- overrides ----------------------------------------------------------------------
  /// An inline picker keeps its size (except while the form loads).
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The INPUT carries the size: the element's style has none.
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted "#rrggbb" becomes DefaultValue; any other text changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The HTML name + "_JQ": the INPUT.
  std::string GetJQHTMLName() override;
  /// The first render: the plugin started on the element with its options.
  /// A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetPluginDestroyJs() override;
  std::string GetDocumentationLink() override { return "https://labs.abeautifulsite.net/jquery-minicolors/"; }

  /// The style sheet below the style folder.
  static std::string StyleSheetFile();

 private:
  TZQOptionSlot<TIWZQJQMiniColorsOptions> FJQMiniColorsOptions;
  char FHotKey = 0;
};

/// The published mini colours input.
class TIWZQJQMiniColors : public TIWZQJQCustomMiniColors {
  RTL_DECLARE_CLASS(TIWZQJQMiniColors, TIWZQJQCustomMiniColors)

 public:
  using TIWZQJQCustomMiniColors::TIWZQJQCustomMiniColors;
};

}  // namespace zq
