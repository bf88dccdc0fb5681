// The colour picker swatch: the control's own element shows the colour and
// opens the ColorPicker plugin's popup ("ColorPicker/colorpicker.js") on a
// click, or holds the picker flat. A picked colour becomes the element's
// background and is stored as "#rrggbb" in the input named after the
// control, which the next post or callback brings back into
// JQColorPickerOptions.Color. Only "#" and six hexadecimal digits are taken
// from the browser. During a callback a new colour moves the picker
// (ColorPickerSetColor).
#pragma once

#include <string>
#include <string_view>

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/Graphics.h"

namespace zq {

class TIWZQJQCustomColorPicker;
class TIWZQJSonFunc;

/// Whether `AText` is "#" followed by exactly six hexadecimal digits (either
/// case): the only colour text the pickers take from a browser.
bool ZQIsHexColor(std::string_view AText);

/// The start-up script of a plug-in started by one statement: the writer's
/// first render in the ready function, its closing line indented one step
/// in debug mode (the colour pickers' and the hot keys' layout).
std::string ZQIndentedWidgetRenderScript(IIWZQWidgetWriter* AWriter);

/// The members of TIWZQJQColorPickerdblClickOpts.
#define ZQ_COLORPICKER_DBLCLICK_OPTIONS(X)                                 \
  X(cpdPickColor, PickColor, Boolean, Auto, "pickColor", ZQDef(false))             \
  X(cpdCloseOnDblClick, CloseOnDblClick, Boolean, Auto, "closeOnDblClick", ZQDef(false)) \
  X(cpdDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "onDblClick", ZQDef().Args("event"))
ZQ_OPTION_ENUM(TIWZQJQColorPickerdblClickOptsMember, ZQ_COLORPICKER_DBLCLICK_OPTIONS)

/// What a double click in the popup does: pick the colour (as the submit
/// button), close the popup, and a handler of its own.
class TIWZQJQColorPickerdblClickOpts : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQColorPickerdblClickOpts, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_COLORPICKER_DBLCLICK_OPTIONS)
};

/// The members of TIWZQJQColorPickerOptions.
#define ZQ_COLORPICKER_OPTIONS(X)                                                                          \
  X(cpoEventName, EventName, String, Auto, "eventName", ZQDef("click"))                                    \
  X(cpoColor, Color, Color, Setter, "color", ZQDef("#ff0000"))                                             \
  X(cpoFlat, Flat, Boolean, Auto, "flat", ZQDef(false))                                                    \
  X(cpoLivePreview, LivePreview, Boolean, Auto, "livePreview", ZQDef(true))                                \
  X(cpoShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args("colpkr"))                          \
  X(cpoBeforeShow, OnBeforeShow, Func(TIWZQJSonFunc), Auto, "onBeforeShow", ZQDef().Args("colpkr"))        \
  X(cpoHide, OnHide, Func(TIWZQJSonFunc), Auto, "onHide", ZQDef().Args("colpkr"))                          \
  X(cpoChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                                            \
    ZQDef().Args("hsb,hex,rgb").FixedScript(&TIWZQJQColorPickerOptions::ChangeFixedScript))                \
  X(cpoSubmit, OnSubmit, Func(TIWZQJSonFunc), Auto, "onSubmit",                                            \
    ZQDef().Args("hsb,hex,rgb").FixedScript(&TIWZQJQColorPickerOptions::SubmitFixedScript))                \
  X(cpoDblClickOpts, DblClickOpts, Obj(TIWZQJQColorPickerdblClickOpts), Auto, "dblClickOpts", ZQDef())     \
  X(cpoPreviewOnly, PreviewOnly, Boolean, Auto, "previewOnly", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQColorPickerOptionsMember, ZQ_COLORPICKER_OPTIONS)

/// The options of the ColorPicker plugin.
class TIWZQJQColorPickerOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQColorPickerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_COLORPICKER_OPTIONS)
  /// Stores the colour; a different one during a callback also moves the
  /// picker in the browser (the colour as a string literal).
  void SetColor(const std::string& AValue);
  /// Hooks of "onChange" (with LivePreview) and "onSubmit": first store
  /// "#" + hex in the posted input, colour the element and mark the input
  /// changed; "onSubmit" then hides the popup.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string SubmitFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning picker (null when owned by something else).
  TIWZQJQCustomColorPicker* GetColorPicker() const;
};

/// The colour picker's behaviour; TIWZQJQColorPicker publishes it.
class TIWZQJQCustomColorPicker : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomColorPicker, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomColorPicker(rtl::TComponent* AOwner);
  ~TIWZQJQCustomColorPicker() override;

  TIWZQJQColorPickerOptions* GetJQColorPickerOptions() {
    return FJQColorPickerOptions.Get(this, "JQColorPickerOptions");
  }
  void SetJQColorPickerOptions(TIWZQJQColorPickerOptions* AValue) { GetJQColorPickerOptions()->Assign(AValue); }
  bool HasJQColorPickerOptions() const { return FJQColorPickerOptions.Has(); }

  /// The control's colour: the option's colour as a colour value.
  virtual vcl::TColor get_WebColor();
  /// A different colour becomes the option's "#rrggbb".
  virtual void set_WebColor(vcl::TColor AValue);

  /// "$("#<name>").ColorPickerSetColor(<colour literal>);"
  std::string jsSetColor(const std::string& AColor);
  /// "$("#<name>").ColorPickerHide()" (no closing ";"), and the same queued.
  std::string jsHide();
  void Hide() { AddJavaScriptToResponse(jsHide(), true, true); }

  // --- overrides ----------------------------------------------------------------------
  /// The element in the colour, holding the input the colour is posted in.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The region's update only when the element itself changed.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  /// During a callback marks the colour for the one method's answer.
  void ColorChanged();
  /// Adds the HTML name: the input the picked colour is posted in.
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted "#rrggbb" becomes the colour; an empty or any other text
  /// changes nothing.
  void SetValue(const std::string& AValue) override;
  /// The value posted under the HTML name goes to SetValue.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The first render: the plugin started on the element with its options;
  /// a callback moves the picker (and the element's colour) to the colour
  /// set in it.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetPluginDestroyJs() override;
  std::string GetDocumentationLink() override { return "https://www.eyecon.ro/colorpicker/"; }

  /// The style sheet below the style folder.
  static std::string StyleSheetFile();

 protected:
  /// The widget's frame is its border's default (TIWZQFramedBorderOptions).
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  /// The region's background follows the option's colour.
  void SyncBackground();

  TZQOptionSlot<TIWZQJQColorPickerOptions> FJQColorPickerOptions;
  /// The colour's mark while a callback's answer has it to send.
  TZQChangeSet FChanges;
};

/// The published colour picker.
class TIWZQJQColorPicker : public TIWZQJQCustomColorPicker {
  RTL_DECLARE_CLASS(TIWZQJQColorPicker, TIWZQJQCustomColorPicker)

 public:
  using TIWZQJQCustomColorPicker::TIWZQJQCustomColorPicker;
};

}  // namespace zq
