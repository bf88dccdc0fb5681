// The spin edit: the edit whose INPUT is a number with up and down buttons
// (the spinner plugin, "jquery_ui/plugins/jquery.ui.spinner.js").
//
// The server reads and writes the number as `Value` (the INPUT's text
// without the spinner's prefix and suffix, read as the spinner reads it; a
// text that is no number is refused, never read as 0), refuses a Value
// outside Min and Max, sends a changed range to the plugin during a
// callback, and queues the spinner's actions: increment, decrement, set
// value, enable, show buttons, update size.
// Everything else (inner edit, decorations, data link, posted text) is the
// edit's.
//
// Min and Max are written into the page as they stand: a number as a
// number, a text as script (a text bound is the developer's expression,
// never a visitor's input).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

/// When the spinner's buttons show.
RTL_ENUM(TIWZQJQSpinOptionsShowOn, jqsposoAlways, jqsposoFocus, jqsposoHover, jqsposoBoth)

/// The members of TIWZQJQSpinOptions.
#define ZQ_SPIN_OPTIONS(X)                                                                                     \
  X(jqspMin, Min, Variant, Auto, "min", ZQDef(rtl::Variant::Null()).Value(&TIWZQJQSpinOptions::MinValue))     \
  X(jqspMax, Max, Variant, Auto, "max", ZQDef(rtl::Variant::Null()).Value(&TIWZQJQSpinOptions::MaxValue))     \
  X(jqspAllowNull, AllowNull, Boolean, Auto, "allowNull", ZQDef(false))                                        \
  X(jqspGroup, Group, String, Auto, "group", ZQDef(""))                                                        \
  X(jqspPoint, Point, String, Auto, "point", ZQDef("."))                                                       \
  X(jqspPrefix, Prefix, String, Auto, "prefix", ZQDef(""))                                                     \
  X(jqspSuffix, Suffix, String, Auto, "suffix", ZQDef(""))                                                     \
  X(jqspPlaces, Places, Integer, Auto, "places", ZQDef(0))                                                     \
  X(jqspStep, Step, Double, Auto, "step", ZQDef(1.0))                                                          \
  X(jqspLargeStep, LargeStep, Double, Auto, "largeStep", ZQDef(10.0))                                          \
  X(jqspMouseWheel, MouseWheel, Boolean, Auto, "mouseWheel", ZQDef(true))                                      \
  X(jqspIncrement, Increment, String, Auto, "increment", ZQDef("slow"))                                        \
  X(jqspClassName, ClassName_, String, Auto, "className", ZQDef(""))                                           \
  X(jqspShowOn, ShowOn, Enum(TIWZQJQSpinOptionsShowOn), Auto, "showOn",                                        \
    ZQDef(jqsposoAlways).Names({"always", "focus", "hover", "both"}))                                          \
  X(jqspUpIconClass, UpIconClass, String, Auto, "upIconClass", ZQDef("ui-icon-triangle-1-n"))                  \
  X(jqspDownIconClass, DownIconClass, String, Auto, "downIconClass", ZQDef("ui-icon-triangle-1-s"))            \
  X(jqspFormat, OnFormat, Func(TIWZQJSonFunc), Auto, "format", ZQDef().Args("num, places"))                    \
  X(jqspParse, OnParse, Func(TIWZQJSonFunc), Auto, "parse", ZQDef().Args("val"))                               \
  X(jqspReadOnly, ReadOnly, Boolean, Auto, "readOnly", ZQDef(false))

/// The spinner plugin's options. It writes its own setters: a range changed
/// in one callback goes to the plugin bound by bound, then the plugin
/// applies it.
class TIWZQJQSpinOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSpinOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_SPIN_OPTIONS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SPIN_OPTIONS)

  static std::string PluginVersion() { return "1.25"; }
  /// Min and Max as script: the text of the value, nothing for Null.
  static bool MinValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MaxValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The text a bound is written and reported with ("" for Null).
  static std::string BoundText(const rtl::Variant& AValue);
};

/// The spin edit's behaviour; TIWZQJQSpinEdit publishes it.
class TIWZQJQCustomSpinEdit : public TIWZQJQCustomEdit {
  RTL_DECLARE_CLASS(TIWZQJQCustomSpinEdit, TIWZQJQCustomEdit)

 public:
  explicit TIWZQJQCustomSpinEdit(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSpinEdit() override;

  TIWZQJQSpinOptions* GetJQSpinOptions() { return FSpinOptions.Get(this, "JQSpinOptions"); }
  void SetJQSpinOptions(TIWZQJQSpinOptions* AValue) { GetJQSpinOptions()->Assign(AValue); }

  /// The number the INPUT shows, read as the spinner reads it: its text
  /// without Prefix and Suffix, Point as the decimal separator, and the
  /// thousands separator (Group, else "." beside a decimal comma and ","
  /// beside any other point) only between the digits in threes
  /// ("1.234,50"); "." also stands for another decimal point where it cannot
  /// be a group. 0 for an empty text; a text that is no number raises
  /// rtl::EConvertError "'<text>' is not a valid number" (never read as 0).
  double GetValue();
  /// Writes the number with Point as the decimal separator; a number above
  /// a Max or below a Min that is not Null raises EIWZQJQuery and leaves the
  /// text as it was.
  void SetValue_(double AValue);

  // --- actions: the script, and the same queued -------------------------------------
  /// "<alias>("#<input>").spinner".
  std::string SpinnerCall();
  /// "<alias>("#<input>").spinner("<method>"[,<args>])".
  std::string SpinnerMethod(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  std::string jsIncrement();
  void Increment();
  std::string jsDecrement();
  void Decrement();
  std::string jsSetSpinValue(int AValue);
  void SetSpinValue(int AValue);
  std::string jsSetEnable(bool AEnable);
  void SetEnable(bool AEnable);
  std::string jsShowButtons(bool AShow, bool AAnimation);
  void ShowButtons(bool AShow, bool AAnimation);
  std::string jsUpdateSize();

  // --- overrides ----------------------------------------------------------------------
  void SetEnabled(bool AValue) override;
  bool GetReadOnly() const override;
  /// During a callback the spinner's option carries it (the inner edit
  /// sends no update of its own for it).
  void SetReadOnly(bool AValue) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The edit's script; in a callback the spinner's changed options when they are the change.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetAfterResizeScript() override;
  static std::string SpinnerPluginFile();

 protected:
  /// The spinner's "enable" or "disable": the INPUT and its buttons.
  void WriteInputSwitch(TZQWidgetOps& AOps) override;

 private:
  /// The spinner's start-up on the edit's input (its border, the widget
  /// with its options), after the edit's own; its changes are the spin
  /// edit's (WriteWidgetScript).
  void WriteSpinner(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQSpinOptions> FSpinOptions;
};

/// The published spin edit.
class TIWZQJQSpinEdit : public TIWZQJQCustomSpinEdit {
  RTL_DECLARE_CLASS(TIWZQJQSpinEdit, TIWZQJQCustomSpinEdit)

 public:
  using TIWZQJQCustomSpinEdit::TIWZQJQCustomSpinEdit;
};

}  // namespace zq
