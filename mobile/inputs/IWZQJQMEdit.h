// The text input of mobile pages: an HTML5 input of one of fourteen types or
// a text area, enhanced by jQuery Mobile's text-input widget. The browser
// value travels back in a hidden input ("<name>_JQM_DATA"); a number is read
// with a decimal comma or point, and changes made during a callback go back
// to the browser as setter scripts.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

class TIWZQStyle;

RTL_ENUM(TIWZQJQMEditType, jqmetText, jqmetPassword, jqmetNumber, jqmetEmail, jqmetUrl, jqmetTel, jqmetTime,
         jqmetDate, jqmetMonth, jqmetWeek, jqmetDateTime, jqmetDateTimeLocal, jqmetColor, jqmetTextArea, jqmetSearch)
RTL_ENUM(TIWZQJQMEditTypeTextAreaOptionsWrap, jqmettawSoft, jqmettawHard)
RTL_ENUM(TIWZQJQMEditTypeTextAreaOptionsScrollBar, jqmettasbNone, jqmettasbAuto, jqmettasbVertical,
         jqmettasbHorizontal, jqmettasbBoth)

/// The `type` attribute text of each input type.
TZQStringArray ZQJQMEditTypeArray();

/// The number format `Text` reads and writes numbers in: a copy of the
/// process's format settings taken once when the library is loaded.
rtl::TFormatSettings& ZQJQMEditFormatSettings();

/// The events of a text input; with `PreventKeyboard` the focus is taken
/// away again, so that no on-screen keyboard opens.
class TIWZQJQMEditEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMEditEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string FocusFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

class TIWZQJQMCustomEdit;
class TIWZQJQMEditOptions;

#define ZQ_JQM_EDIT_TYPE_OPTIONS(X)                                                          \
  X(jqmetoDisabled, OwnDisabled, Boolean, Hidden, "disabled", ZQDef(false).Owner())          \
  X(jqmetoMaxLength, MaxLength, Integer, Auto, "maxlength", ZQDef(2147483647))               \
  X(jqmetoReadOnly, ReadOnly, Boolean, Auto, "ReadOnly", ZQDef(false))                       \
  X(jqmetoAutocomplete, Autocomplete, Boolean, Auto, "autocomplete", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQMEditTypeBaseOptionsMember, ZQ_JQM_EDIT_TYPE_OPTIONS)

/// The settings of one input type. The attribute members go to the browser
/// as attribute setters during a callback.
class TIWZQJQMEditTypeBaseOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMEditTypeBaseOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  /// The edit writes the changes (attribute setters on the input).
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_EDIT_TYPE_OPTIONS)
  /// The edit options' `Disabled`: one switch for the whole input.
  bool GetDisabled();
  void SetDisabled(bool AValue);
  TIWZQJQMCustomEdit* Edit() const;
};
using TIWZQJQMEditTypeBaseOptionsClass = const rtl::TClassInfo*;

#define ZQ_JQM_PLAIN_EDIT_TYPE(Name)                                       \
  class Name : public TIWZQJQMEditTypeBaseOptions {                         \
    RTL_DECLARE_CLASS(Name, TIWZQJQMEditTypeBaseOptions)                    \
                                                                            \
   public:                                                                  \
    using TIWZQJQMEditTypeBaseOptions::TIWZQJQMEditTypeBaseOptions;         \
  };
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeTextOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypePasswordOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeEMailOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeUrlOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeTelOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeTimeOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeDateOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeMonthOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeWeekOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeDateTimeOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeDateTimeLocalOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeColorOptions)
ZQ_JQM_PLAIN_EDIT_TYPE(TIWZQJQMEditTypeSearchOptions)
#undef ZQ_JQM_PLAIN_EDIT_TYPE

#define ZQ_JQM_EDIT_NUMBER_OPTIONS(X)                                \
  X(jqmenoMax, Max, Double, Auto, "max", ZQDef(0.0))                 \
  X(jqmenoMin, Min, Double, Auto, "min", ZQDef(0.0))                 \
  X(jqmenoStep, Step, Double, Auto, "step", ZQDef(0.0))              \
  X(jqmenoValue, Value, Double, Auto, "value", ZQDef(0.0))           \
  X(jqmenoZeroAsEmpty, ZeroAsEmpty, Boolean, Auto, "zeroAsEmpty", ZQDef(false))
ZQ_OPTION_ENUM_FROM(TIWZQJQMEditTypeNumberOptionsMember, 4, ZQ_JQM_EDIT_NUMBER_OPTIONS)

class TIWZQJQMEditTypeNumberOptions : public TIWZQJQMEditTypeBaseOptions {
  RTL_DECLARE_CLASS(TIWZQJQMEditTypeNumberOptions, TIWZQJQMEditTypeBaseOptions)

 public:
  using TIWZQJQMEditTypeBaseOptions::TIWZQJQMEditTypeBaseOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_EDIT_NUMBER_OPTIONS)
};

class TIWZQJQMEditTypeTextAreaOptions;

/// The lines of a text area; every change is sent to the browser during a
/// callback.
class TZQTextAreaLines : public TZQStringList {
  RTL_DECLARE_CLASS(TZQTextAreaLines, TZQStringList)

 public:
  explicit TZQTextAreaLines(TIWZQJQMEditTypeTextAreaOptions* AOwner = nullptr) : FOwner(AOwner) {}
  /// The browser's value set to the whole text.
  std::string ValueScript(rtl::TObject* ASender, const std::string& AKey);

 protected:
  void Changed() override;

 private:
  TIWZQJQMEditTypeTextAreaOptions* FOwner;
};

#define ZQ_JQM_EDIT_TEXTAREA_OPTIONS(X)                                                      \
  X(jqmetaoRows, Rows, Integer, Auto, "rows", ZQDef(0))                                      \
  X(jqmetaoWrap, Wrap, Enum(TIWZQJQMEditTypeTextAreaOptionsWrap), Auto, "wrap",             \
    ZQDef(jqmettawSoft).Names({"soft", "hard"}))
ZQ_OPTION_ENUM_FROM(TIWZQJQMEditTypeTextAreaOptionsMember, 4, ZQ_JQM_EDIT_TEXTAREA_OPTIONS)

class TIWZQJQMEditTypeTextAreaOptions : public TIWZQJQMEditTypeBaseOptions {
  RTL_DECLARE_CLASS(TIWZQJQMEditTypeTextAreaOptions, TIWZQJQMEditTypeBaseOptions)

 public:
  using TIWZQJQMEditTypeBaseOptions::TIWZQJQMEditTypeBaseOptions;
  ~TIWZQJQMEditTypeTextAreaOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_EDIT_TEXTAREA_OPTIONS)
  TZQTextAreaLines* GetLines();
  void SetLines(TZQTextAreaLines* AValue);
  bool HasLines() const { return FLines != nullptr; }
  int GetMaxHeight() const { return FMaxHeight; }
  /// During a callback the browser follows at once.
  void SetMaxHeight(int AValue);
  TIWZQJQMEditTypeTextAreaOptionsScrollBar GetScrollBar() const { return FScrollBar; }
  void SetScrollBar(TIWZQJQMEditTypeTextAreaOptionsScrollBar AValue) { FScrollBar = AValue; }
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::unique_ptr<TZQTextAreaLines> FLines;
  int FMaxHeight = 0;
  TIWZQJQMEditTypeTextAreaOptionsScrollBar FScrollBar = jqmettasbNone;
};

#define ZQ_JQM_EDIT_OPTIONS(X)                                                                    \
  X(jqmeoMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                 \
  X(jqmeoPreventFocusZoom, PreventFocusZoom, Boolean, Auto, "preventFocusZoom", ZQDef(false))     \
  X(jqmeoTheme, Theme, String, Auto, "theme", ZQDef(""))                                          \
  X(jqmeoPlaceHolder, PlaceHolder, String, Auto, "PlaceHolder", ZQDef("").Owner())                \
  X(jqmeoEditPattern, EditPattern, String, Auto, "EditPattern", ZQDef("").Owner())                \
  X(jqmeoEditType, EditType, Enum(TIWZQJQMEditType), Setter, "EditType",                          \
    ZQDef(jqmetText).Names(ZQJQMEditTypeArray()).Owner())                                         \
  X(jqmeoEvents, Events, Obj(TIWZQJQMEditEvents), Auto, "Events", ZQDef().Owner())                \
  X(jqmeoAjaxSubmit, AjaxSubmit, Boolean, Auto, "ajaxSubmit", ZQDef(false).ServerOnly())          \
  X(jqmeoPreventKeyboard, PreventKeyboard, Boolean, Auto, "PreventKeyboard", ZQDef(false).Owner()) \
  X(jqmeoClearBtn, ClearBtn, Boolean, Auto, "clearBtn", ZQDef(false))                             \
  X(jqmeoClearBtnText, ClearBtnText, String, Auto, "clearBtnText", ZQDef("clear text"))           \
  X(jqmeoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQMEditOptionsMember, ZQ_JQM_EDIT_OPTIONS)

/// The options of the text-input widget, written as data attributes; the
/// settings of the current input type hang below them.
class TIWZQJQMEditOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMEditOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  ~TIWZQJQMEditOptions() override;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "textinput"; }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_EDIT_OPTIONS)

  /// Another type takes a fresh type-option object: the old settings go.
  void SetEditType(TIWZQJQMEditType AValue);
  bool GetFieldContainer() const { return FFieldContainer; }
  void SetFieldContainer(bool AValue) { FFieldContainer = AValue; }
  TIWZQJQMEditTypeBaseOptions* GetEditTypeOptions();
  void SetEditTypeOptions(TIWZQJQMEditTypeBaseOptions* AValue) { GetEditTypeOptions()->Assign(AValue); }
  /// The typed views; another type's view raises EInvalidCast.
  TIWZQJQMEditTypeTextOptions* GetTextOptions();
  TIWZQJQMEditTypePasswordOptions* GetPasswordOptions();
  TIWZQJQMEditTypeNumberOptions* GetNumberOptions();
  TIWZQJQMEditTypeEMailOptions* GetEMailOptions();
  TIWZQJQMEditTypeUrlOptions* GetUrlOptions();
  TIWZQJQMEditTypeTelOptions* GetTelOptions();
  TIWZQJQMEditTypeTimeOptions* GetTimeOptions();
  TIWZQJQMEditTypeDateOptions* GetDateOptions();
  TIWZQJQMEditTypeMonthOptions* GetMonthOptions();
  TIWZQJQMEditTypeWeekOptions* GetWeekOptions();
  TIWZQJQMEditTypeDateTimeOptions* GetDateTimeOptions();
  TIWZQJQMEditTypeDateTimeLocalOptions* GetDateTimeLocalOptions();
  TIWZQJQMEditTypeColorOptions* GetColorOptions();
  TIWZQJQMEditTypeTextAreaOptions* GetTextAreaOptions();
  TIWZQJQMEditTypeSearchOptions* GetSearchOptions();
  void Assign(rtl::TPersistent* Source) override;

 private:
  TZQOptionSlot<TIWZQJQMEditTypeBaseOptions> FTypeOptions;
  bool FFieldContainer = false;
};

/// The text input.
class TIWZQJQMCustomEdit : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomEdit, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomEdit(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomEdit() override;

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the events and the copy of the value into the
  /// hidden input; a callback writes the changed options of the widget (its
  /// disabled look, its setters) or of the input type (attributes), after
  /// one "var ui=" line, and the value set by the server.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The posted browser value (a number read with a comma or a point).
  void SetValue(const std::string& AValue) override;
  std::string GetDocumentationLink() override { return "https://api.jquerymobile.com/textinput/"; }

  TIWZQJQMEditOptions* GetJQMEditOptions() { return FOptions.Get(this, "JQMEditOptions"); }
  void SetJQMEditOptions(TIWZQJQMEditOptions* AValue) { GetJQMEditOptions()->Assign(AValue); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  TIWZQStyle* GetInputStyle();
  void SetInputStyle(TIWZQStyle* AValue);
  /// A number in the captured number format; empty for 0 with ZeroAsEmpty.
  std::string GetText();
  /// During a callback the browser's value follows, changed or not.
  void SetText(const std::string& AValue);

 private:
  std::string DataInputName() { return GetJQHTMLName() + "_DATA"; }
  /// The widget's changed options on "ui": its disabled look, its setters.
  static void WriteOptionChanges(TZQWidgetOps& AOps, const TZQPart& AUi, TIWZQJQMEditOptions* AOptions,
                                 TIWZQResponseMemberList* AChanged);
  /// The input type's changed members on "ui", as attributes.
  static void WriteTypeChanges(TZQWidgetOps& AOps, const TZQPart& AUi, TIWZQJQMEditTypeBaseOptions* AType,
                               TIWZQResponseMemberList* AChanged);

  TZQOptionSlot<TIWZQJQMEditOptions> FOptions;
  std::string FCaption;
  std::unique_ptr<TIWZQStyle> FInputStyle;
  std::string FText;
  /// The value to send in the callback answer.
  TZQChangeSet FChanges;
};

/// The published text input.
class TIWZQJQMEdit : public TIWZQJQMCustomEdit {
  RTL_DECLARE_CLASS(TIWZQJQMEdit, TIWZQJQMCustomEdit)

 public:
  using TIWZQJQMCustomEdit::TIWZQJQMCustomEdit;
};

}  // namespace zq
