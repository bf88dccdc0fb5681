// The paint canvas: a region in which the visitor draws with wPaint
// (rectangles, ellipses, lines, free hand, text and an eraser, with fill and
// stroke colours, line width and font chosen from its menu). The server sets
// the plugin up, changes its settings during callbacks, clears the drawing
// and copies it into an image as a data URL; the drawing itself never
// travels to the server.
#pragma once

#include <string>

#include "components/rich/IWZQJQImage.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;

/// What a press on the canvas draws.
RTL_ENUM(TIWZQJQWPaintOptionsMode, jqwpomRectangle, jqwpomEllipse, jqwpomLine, jqwpomPencil, jqwpomEraser)
/// How the menu's buttons line up.
RTL_ENUM(TIWZQJQWPaintOptionsMenuOrientation, jqwpmoHorizontal, jqwpmoVertical)
/// The menu's buttons.
RTL_ENUM(TIWZQJQWPaintOptionsMenuBtn, jqwpombUndo, jqwpombRedo, jqwpombClear, jqwpombRectangle, jqwpombEllipse,
         jqwpombLine, jqwpombPencil, jqwpombText, jqwpombEraser, jqwpombFillColor, jqwpombLineWidth,
         jqwpombStrokeColor)

/// The members of TIWZQJQWPaintOptionsMenuTooltips.
#define ZQ_WPAINT_TOOLTIPS(X)                                                                       \
  X(wptUndo, UndoTooltip, String, Auto, "undo", ZQDef("undo"))                                        \
  X(wptRedo, RedoTooltip, String, Auto, "redo", ZQDef("redo"))                                        \
  X(wptClear, ClearTooltip, String, Auto, "clear", ZQDef("clear"))                                    \
  X(wptRectangle, RectangleTooltip, String, Auto, "rectangle", ZQDef("rectangle"))                    \
  X(wptEllipse, EllipseTooltip, String, Auto, "ellipse", ZQDef("ellipse"))                            \
  X(wptLine, LineTooltip, String, Auto, "line", ZQDef("line"))                                        \
  X(wptPencil, PencilTooltip, String, Auto, "pencil", ZQDef("pencil"))                                \
  X(wptText, TextTooltip, String, Auto, "text", ZQDef("text"))                                        \
  X(wptEraser, EraserTooltip, String, Auto, "eraser", ZQDef("eraser"))                                \
  X(wptFillColor, FillColorTooltip, String, Auto, "fillColor", ZQDef("fill color"))                   \
  X(wptLineWidth, LineWidthTooltip, String, Auto, "lineWidth", ZQDef("line width"))                   \
  X(wptStrokeColor, StrokeColorTooltip, String, Auto, "strokeColor", ZQDef("stroke color"))           \
  X(wptBold, TextBoldTooltip, String, Auto, "bold", ZQDef("bold"))                                    \
  X(wptItalic, TextItalicTooltip, String, Auto, "italic", ZQDef("italic"))                            \
  X(wptUnderline, TextUnderLineTooltip, String, Auto, "underline", ZQDef("underline"))                \
  X(wptFontSize, TextFontSizeTooltip, String, Auto, "fontSize", ZQDef("font size"))                   \
  X(wptFontFamily, TextFontFamilyTooltip, String, Auto, "fontFamily", ZQDef("font family"))
ZQ_OPTION_ENUM(TIWZQJQWPaintOptionsMenuTooltipsMember, ZQ_WPAINT_TOOLTIPS)

/// The menu's button titles ("menuTitles").
class TIWZQJQWPaintOptionsMenuTooltips : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWPaintOptionsMenuTooltips, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_WPAINT_TOOLTIPS)
};

/// The members of TIWZQJQWPaintOptions.
#define ZQ_WPAINT_OPTIONS(X)                                                                                   \
  X(wpoMode, Mode, Enum(TIWZQJQWPaintOptionsMode), Auto, "mode",                                                \
    ZQDef(jqwpomPencil).Names({"Rectangle", "Ellipse", "Line", "Pencil", "Eraser"}))                             \
  X(wpoLineWidthMin, LineWidthMin, Integer, Auto, "lineWidthMin", ZQDef(0))                                     \
  X(wpoLineWidthMax, LineWidthMax, Integer, Auto, "lineWidthMax", ZQDef(10))                                    \
  X(wpoLineWidth, LineWidth, Integer, Auto, "lineWidth", ZQDef(2))                                              \
  X(wpoFillStyle, FillStyle, Color, Auto, "fillStyle", ZQDef("#FFFFFF"))                                        \
  X(wpoStrokeStyle, StrokeStyle, Color, Auto, "strokeStyle", ZQDef("#FFFF00"))                                  \
  X(wpoFontSizeMin, FontSizeMin, Integer, Auto, "fontSizeMin", ZQDef(8))                                        \
  X(wpoFontSizeMax, FontSizeMax, Integer, Auto, "fontSizeMax", ZQDef(20))                                       \
  X(wpoFontSize, FontSize, Integer, Auto, "fontSize", ZQDef(12))                                                \
  X(wpoFontFamilyOptions, FontFamilyOptions, SimpleArray, Auto, "fontFamilyOptions", ZQDef().Quoted())          \
  X(wpoFontFamily, FontFamily, String, Auto, "fontFamily", ZQDef(""))                                           \
  X(wpoFontTypeBold, FontTypeBold, Boolean, Auto, "fontTypeBold", ZQDef(false))                                 \
  X(wpoFontTypeItalic, FontTypeItalic, Boolean, Auto, "fontTypeItalic", ZQDef(false))                           \
  X(wpoFontTypeUnderline, FontTypeUnderline, Boolean, Auto, "fontTypeUnderline", ZQDef(false))                  \
  X(wpoImage, Image, String, Auto, "image", ZQDef(""))                                                          \
  X(wpoImageBg, ImageBg, String, Auto, "imageBg", ZQDef(""))                                                    \
  X(wpoDrawDown, OnDrawDown, Func(TIWZQJSonFunc), Auto, "drawDown", ZQDef().Args("e"))                          \
  X(wpoDrawMove, OnDrawMove, Func(TIWZQJSonFunc), Auto, "drawMove", ZQDef().Args("e"))                          \
  X(wpoDrawUp, OnDrawUp, Func(TIWZQJSonFunc), Auto, "drawUp", ZQDef().Args("e"))                                \
  X(wpoMenuOffsetX, MenuOffsetX, Integer, Auto, "menuOffsetX", ZQDef(2))                                        \
  X(wpoMenuOffsetY, MenuOffsetY, Integer, Auto, "menuOffsetY", ZQDef(2))                                        \
  X(wpoDisableMobileDefaults, DisableMobileDefaults, Boolean, Auto, "disableMobileDefaults", ZQDef(false))      \
  X(wpoMenuCss, MenuCss, String, Auto, "menuCss", ZQDef("ui-widget-content"))                                   \
  X(wpoMenu, Menu, SimpleArray, Auto, "Menu", ZQDef().Quoted().Value(&TIWZQJQWPaintOptions::MenuValue))        \
  X(wpoMenuToolTips, MenuToolTips, Obj(TIWZQJQWPaintOptionsMenuTooltips), Auto, "menuTitles", ZQDef())          \
  X(wpoMenuOrientation, MenuOrientation, Enum(TIWZQJQWPaintOptionsMenuOrientation), Auto, "menuOrientation",   \
    ZQDef(jqwpmoHorizontal).Names({"horizontal", "vertical"}))
ZQ_OPTION_ENUM(TIWZQJQWPaintOptionsMember, ZQ_WPAINT_OPTIONS)

/// The wPaint option literal. A change during a callback becomes a call
/// `wPaint("<name>",<value>)`, but for "imageBg", which the plugin reads at
/// its start only.
class TIWZQJQWPaintOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWPaintOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// A new canvas has every menu button.
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_WPAINT_OPTIONS)
  std::string GetPluginVersion() const { return "1.13.1"; }
  /// The menu buttons' names in their order ("undo", ... "strokeColor").
  static const std::vector<std::string>& DefaultMenu();
  /// Whether `Menu` differs from DefaultMenu (only then is it stored).
  bool MenuStored();
  /// The menu is written whether stored or not: the plugin builds it from it.
  static bool MenuValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
};

/// The canvas's behaviour; TIWZQJQWPaint publishes it.
class TIWZQJQCustomWPaint : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomWPaint, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomWPaint(rtl::TComponent* AOwner);
  ~TIWZQJQCustomWPaint() override;

  TIWZQJQWPaintOptions* GetJQWPaintOptions() { return FOptions.Get(this, "JQWPaintOptions"); }
  void SetJQWPaintOptions(TIWZQJQWPaintOptions* AValue) { GetJQWPaintOptions()->Assign(AValue); }

  /// "<canvas>.wPaint("clear")".
  std::string jsClear();
  void Clear();
  /// "<canvas>.wPaint("image")": the drawing as a PNG data URL.
  std::string jsGetImageData();
  /// Puts the drawing into `AImage` ("var wpData = ...;"), or, with
  /// `AData`, the developer's script expression `AData` (never text of a
  /// request: it is written as it stands).
  void ExportToImage(TIWZQJQCustomImage* AImage, const std::string& AData = "");

  std::string GetDocumentationLink() override { return "http://wpaint.websanova.com/"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in the ready function: the plugin's start
  /// ends its line, the menu's class runs on to the function's end.
  std::string GetRenderScript() override;
  /// The plugin started with its literal and the menu's class, or the
  /// changed settings as `wPaint("<name>",<value>)` calls.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 protected:
  /// The widget's frame is its border's default (TIWZQFramedBorderOptions).
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  TZQOptionSlot<TIWZQJQWPaintOptions> FOptions;
};

/// The published canvas.
class TIWZQJQWPaint : public TIWZQJQCustomWPaint {
  RTL_DECLARE_CLASS(TIWZQJQWPaint, TIWZQJQCustomWPaint)

 public:
  using TIWZQJQCustomWPaint::TIWZQJQCustomWPaint;
};

}  // namespace zq
