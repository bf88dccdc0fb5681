// The slider: the jQuery UI "slider" widget on the control's own DIV. The
// user picks a whole number, or a range of two, by dragging the handles; the
// browser writes the value (or both values, joined by a comma) into the
// hidden input "<name>_DATA" after every change and the server reads it back
// into the options' Value (or Values). While the handle moves the slider can
// copy the value into another control of the form: a label, an edit or a
// framework combo box (whose selected entry follows the handle), through a
// text template such as "Speed: {value} km/h".
//
// The template is developer text, never a visitor's: its literal parts go
// into the page as string literals, but a placeholder other than {value},
// {values[0]} and {values[1]} is written as script.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJQCustomSlider;
class TIWZQJQSliderOptions;
class TIWZQJSonFunc;

/// The direction the slider's bar runs.
RTL_ENUM(TIWZQJQSliderOptionsOrientation, jqsooHorizontal, jqsooVertical)

/// Where the value goes while the handle moves, and as what text.
class TIWZQJQCustomSliderOutputOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQCustomSliderOutputOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQCustomSliderOutputOptions(TIWZQJQSliderOptions* AOptions);
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQSliderOptions* GetOptions() const { return FOptions; }

  /// The control that receives the value; null when none or after it was
  /// freed. A framework combo box makes the slider a "min" range whose top
  /// position is the combo box's last entry.
  vcl::TControl* GetOutputControl() const;
  void SetOutputControl(vcl::TControl* AValue);
  /// The template of the copied text ("{value}", "{values[0]} - {values[1]}").
  const std::string& GetFormatValue() const { return FFormatValue; }
  void SetFormatValue(const std::string& AValue) { FFormatValue = AValue; }
  /// No output control, the template "{value}".
  void ResetProps();
  /// Forgets `AComponent` when it is the output control (a freed control
  /// is forgotten by itself).
  void RemoveControl(rtl::TComponent* AComponent);

 private:
  TIWZQJQSliderOptions* FOptions;
  TIWZQComponentRef FOutputControl;
  std::string FFormatValue = "{value}";
};

/// The JavaScript expression of a template: its literal parts as
/// single-quoted string literals joined with "+" to the placeholders;
/// {value} (or, with `AWithValues`, {values[0]} and {values[1]}) read the
/// widget's ui object, any other placeholder stays script.
/// "Speed: {value} km/h" gives 'Speed: '+ui.value+' km/h'.
std::string ZQSliderFormatExpression(const std::string& ATemplate, bool AWithValues);

/// The members of TIWZQJQSliderOptions. "change" always stores the value in
/// the hidden input first; "slide" copies it into the output control after
/// the developer's script. UseUIHeight stays on the server.
#define ZQ_SLIDER_OPTIONS(X)                                                                           \
  X(soDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                     \
  X(soAnimate, Animate, Variant, Auto, "animate", ZQDef(rtl::Variant(false)))                          \
  X(soMax, Max, Integer, Auto, "max", ZQDef(100))                                                      \
  X(soMin, Min, Integer, Auto, "min", ZQDef(0))                                                        \
  X(soOrientation, Orientation, Enum(TIWZQJQSliderOptionsOrientation), Auto, "orientation",            \
    ZQDef(jqsooHorizontal).Names({"horizontal", "vertical"}))                                          \
  X(soRange, Range, Variant, Auto, "range", ZQDef(rtl::Variant(false)))                                \
  X(soStep, Step, Integer, Auto, "step", ZQDef(1))                                                     \
  X(soValue, Value, Integer, Auto, "value", ZQDef(0))                                                  \
  X(soValues, Values, SimpleArray, Auto, "values", ZQDef())                                            \
  X(soCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                \
  X(soStart, OnStart, Func(TIWZQJSonFunc), Auto, "start", ZQDef().Args("event, ui"))                   \
  X(soSlide, OnSlide, Func(TIWZQJSonFunc), Auto, "slide",                                               \
    ZQDef()                                                                                            \
        .Args("event, ui")                                                                             \
        .FixedScript(&TIWZQJQSliderOptions::SlideFixedScript)                                          \
        .Value(&TIWZQJQSliderOptions::SlideValue))                                                     \
  X(soChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                            \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQSliderOptions::ChangeFixedScript))                   \
  X(soStop, OnStop, Func(TIWZQJSonFunc), Auto, "stop", ZQDef().Args("event, ui"))                      \
  X(soUseUIHeight, UseUIHeight, Boolean, Custom, "useUIHeight", ZQDef(true).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQSliderOptionsMember, ZQ_SLIDER_OPTIONS)

/// The options of the slider widget, with the output options.
class TIWZQJQSliderOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSliderOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQSliderOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQSliderOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SLIDER_OPTIONS)
  void SetUseUIHeight(bool AValue) { SetBooleanValue(soUseUIHeight, AValue); }
  std::string GetWidgetName() const override { return "slider"; }
  /// "change" first stores the value in the hidden input.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// "slide" copies the value into the output control after the developer's script.
  static std::string SlideFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// "slide" is written only when it copies the value or has a script or
  /// handler of its own.
  static bool SlideValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

  /// The owning slider; rtl::EInvalidCast when the owner is none.
  TIWZQJQCustomSlider* Slider() const;
  TIWZQJQCustomSliderOutputOptions* GetOutputOptions() { return &FOutputOptions; }
  void SetOutputOptions(TIWZQJQCustomSliderOutputOptions* AValue) { FOutputOptions.Assign(AValue); }
  /// Whether Range, read as text, is the Boolean true (a two-handle range).
  bool IsTwoHandleRange();

 private:
  /// The "slide" line that copies the value into the output control ("" without one).
  std::string OutputScript();
  TIWZQJQCustomSliderOutputOptions FOutputOptions;
};

/// The slider's behaviour; TIWZQJQSlider publishes it.
class TIWZQJQCustomSlider : public TIWZQJQContainer,
                            public IIWZQJQGridControl,
                            public IIWZQWidgetWriter,
                            public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomSlider, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomSlider(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSlider() override;

  TIWZQJQSliderOptions* GetJQSliderOptions() { return FJQSliderOptions.Get(this, "JQSliderOptions"); }
  void SetJQSliderOptions(TIWZQJQSliderOptions* AValue) { GetJQSliderOptions()->Assign(AValue); }
  bool HasJQSliderOptions() const { return FJQSliderOptions.Has(); }
  /// Not `disabled`: the widget's option is the one place of the state.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  /// The posted input: "<name>_DATA".
  std::string HiddenInputName() { return GetJQHTMLName() + "_DATA"; }
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// A whole number sets Value; "a,b" with two whole numbers sets Values;
  /// anything else changes nothing.
  void SetValue(const std::string& AValue) override;

  // --- IIWZQJQGridControl: the cell value is the handle's value -------------------------
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }

  // --- render ----------------------------------------------------------------------------
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  /// The container's style with the slider's width, and its height unless
  /// the widget's style sheet gives it.
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  bool RenderAsyncBorders() override { return false; }
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;

 private:
  TZQOptionSlot<TIWZQJQSliderOptions> FJQSliderOptions;
};

/// The published slider.
class TIWZQJQSlider : public TIWZQJQCustomSlider {
  RTL_DECLARE_CLASS(TIWZQJQSlider, TIWZQJQCustomSlider)

 public:
  using TIWZQJQCustomSlider::TIWZQJQCustomSlider;
};

}  // namespace zq
