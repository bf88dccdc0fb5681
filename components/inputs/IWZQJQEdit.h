// The edit: the one-line text input of the desktop components.
//
// The edit is a region that hosts a framework edit (TIWInnerEdit, named
// after the edit with "Inner" appended: EDIT1 -> EDIT1Inner, HTML name
// EDIT1INNER). The INPUT carries the text; the region carries the layout,
// the option objects, the start-up script and the hidden inputs. Up to eight
// browser plugins decorate the INPUT: a mask, a watermark, a format, the form
// validation, a popup box, e-mail address completion, a price format
// (currency) and a clear button, each switched on by its option object.
//
// The posted text comes to the inner edit; the validity of the form comes in
// "<input id>_ISVALID" (case-sensitive name, Boolean values only) and the
// currency's plain digits in "<input id>_UNMASKED".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/inputs/IWZQJQInputDecorations.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWControls.h"

namespace zq {

class TIWZQJQCustomEdit;
class TIWZQJQValidateOptions;
class TIWZQJQPopupBoxOptions;

/// The number formats the currency text is read and written with: "." as
/// decimal and "," as thousands separator.
const rtl::TFormatSettings& ZQEditCurrencyFormatSettings();

// ===========================================================================
// Option classes of the edit
// ===========================================================================

/// The members of TIWZQJQEditCurrencyOptions. `Enable` is the edit's switch.
#define ZQ_EDIT_CURRENCY_OPTIONS(X)                                                         \
  X(ecPrefix, Prefix, String, Auto, "prefix", ZQDef("US$ "))                                \
  X(ecSuffix, Suffix, String, Auto, "suffix", ZQDef(""))                                    \
  X(ecCentsSeparator, CentsSeparator, String, Auto, "centsSeparator", ZQDef("."))           \
  X(ecThousandsSeparator, ThousandsSeparator, String, Auto, "thousandsSeparator", ZQDef(",")) \
  X(ecLimit, Limit, Integer, Auto, "limit", ZQDef(0))                                        \
  X(ecCentsLimit, CentsLimit, Integer, Auto, "centsLimit", ZQDef(2))                        \
  X(ecClearPrefix, ClearPrefix, Boolean, Auto, "clearPrefix", ZQDef(false))                 \
  X(ecClearSufix, ClearSufix, Boolean, Auto, "clearSufix", ZQDef(false))                    \
  X(ecAllowNegative, AllowNegative, Boolean, Auto, "allowNegative", ZQDef(false))           \
  X(ecInsertPlusSign, InsertPlusSign, Boolean, Auto, "insertPlusSign", ZQDef(false))        \
  X(ecClearOnEmpty, ClearOnEmpty, Boolean, Auto, "clearOnEmpty", ZQDef(false))              \
  X(ecEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())

/// The price-format plugin's options and the conversions between the
/// server's number text and the digit string the plugin formats.
class TIWZQJQEditCurrencyOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEditCurrencyOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_EDIT_CURRENCY_OPTIONS)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_EDIT_CURRENCY_OPTIONS)

  /// The server-side text: trimmed, only digits, the minus sign when
  /// AllowNegative and the first character of `ASeparator`.
  std::string ConvertToText(const std::string& AValue, const std::string& ASeparator);
  /// The digits the plugin shows: integer digits then exactly CentsLimit
  /// fraction digits, rounded half up (carry into the integer digits).
  std::string ConvertToPluginValue(const std::string& AValue);
  /// "<input>.unpriceFormat().priceFormat({...});" (quoted member names).
  std::string jsInitPlugin();
  /// Takes the price format off the input when it has one.
  std::string jsUnformat();
  void Unformat();
  static std::string CurrencyPluginFile();

  /// The server-side text while the currency is on.
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }

 private:
  std::string FText;
};

/// The members of TIWZQJQEditEMailAutoCompleteOptions.
#define ZQ_EDIT_EMAIL_OPTIONS(X)                                         \
  X(eaSuggClass, SuggClass, String, Auto, "suggClass", ZQDef("eac-sugg")) \
  X(eaDomains, Domains, SimpleArray, Custom, "domains", ZQDef().Quoted())

/// The e-mail address completion plugin's options.
class TIWZQJQEditEMailAutoCompleteOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEditEMailAutoCompleteOptions, TIWZQJSon)

 public:
  TIWZQJQEditEMailAutoCompleteOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ZQ_OPTION_ENUM(TMember, ZQ_EDIT_EMAIL_OPTIONS)
  void AddMembers() override;
  /// Starts with the default domains.
  void AfterConstruction() override;
  ZQ_OPTION_ACCESSORS(ZQ_EDIT_EMAIL_OPTIONS)
  void SetDomains(TIWZQJSonSimpleArray* AValue) { SetSimpleArrayValue(eaDomains, AValue); }
  ISuperObject GetJSon() override;

  /// The 21 mail providers' host names the completion starts with.
  static const std::vector<std::string>& DefaultDomains();
  /// Whether Domains differs from the default list.
  bool IsDomainsStored();
  /// "<ASel or the input>.emailautocomplete({...});".
  std::string RenderScript(const std::string& ASel = {});
  static std::string EMailAutoCompleteJs();
  TIWZQJQCustomEdit* GetJQEdit() const;

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  bool GetEnableValidateRule() const { return FEnableValidateRule; }
  /// Switches the edit's validation and its one e-mail rule on or off.
  void SetEnableValidateRule(bool AValue);

 private:
  bool FEnable = false;
  bool FEnableValidateRule = false;
};

/// The edit's mask: the target is the edit's INPUT.
class TIWZQJQEditMaskOptions : public TIWZQJQInputMaskOptions {
  RTL_DECLARE_CLASS(TIWZQJQEditMaskOptions, TIWZQJQInputMaskOptions)

 public:
  using TIWZQJQInputMaskOptions::TIWZQJQInputMaskOptions;
  std::string GetTargetHTMLName() override;
};

/// The edit's watermark: the target is the edit's INPUT.
class TIWZQJQEditWatermarkOptions : public TIWZQJQInputWatermarkOptions {
  RTL_DECLARE_CLASS(TIWZQJQEditWatermarkOptions, TIWZQJQInputWatermarkOptions)

 public:
  using TIWZQJQInputWatermarkOptions::TIWZQJQInputWatermarkOptions;
  std::string GetTargetHTMLName() override;
};

/// The edit's own class of the clear-button options.
class TIWZQJQEditClearButtonOptions : public TIWZQJQClearButtonOptions {
  RTL_DECLARE_CLASS(TIWZQJQEditClearButtonOptions, TIWZQJQClearButtonOptions)

 public:
  using TIWZQJQClearButtonOptions::TIWZQJQClearButtonOptions;
};

// ===========================================================================
// The inner edit
// ===========================================================================

/// The framework edit inside the edit: it renders the INPUT and receives
/// the posted text.
class TIWInnerEdit : public iw::TIWEdit {
  RTL_DECLARE_CLASS(TIWInnerEdit, iw::TIWEdit)

 public:
  explicit TIWInnerEdit(rtl::TComponent* AOwner);
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// The INPUT's class list (none when empty).
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  bool get_ShouldRenderTabOrder() override { return false; }
  /// The framework stores the text; the currency keeps its server text and
  /// a linked field gets the value.
  void SetValue(const std::string& AValue) override;
  /// Stores the switch; during a callback the edit's row of it is marked.
  void SetAutocomplete(bool AValue);
  /// The class list of the INPUT (the plain input class first, the disabled
  /// state last).
  std::string InputClassList();
  TIWZQJQCustomEdit* OwnerEdit() const;
};

// ===========================================================================
// The edit
// ===========================================================================

/// The edit's behaviour; TIWZQJQEdit publishes it.
class TIWZQJQCustomEdit : public TIWZQJQContainer,
                          public IIWZQJQGridControl,
                          public IIWZQJQValidate,
                          public IIWZQJSContainerDsn,
                          public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomEdit, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomEdit(rtl::TComponent* AOwner);
  ~TIWZQJQCustomEdit() override;

  TIWInnerEdit* GetInnerEdit() const { return FInnerEdit; }
  /// The inner edit's async events (GetOnAsyncChange, ...).
#define ZQ_EDIT_ASYNC_EVENT(Name, kind) IW_DELEGATE_ASYNC_EVENT(FInnerEdit, Name)
  IW_EDIT_ASYNC_EVENTS(ZQ_EDIT_ASYNC_EVENT)
#undef ZQ_EDIT_ASYNC_EVENT

  // --- option objects (created on first read; setters copy) ---------------------------
  TIWZQJQEditMaskOptions* GetMaskOptions() { return FMaskOptions.Get(this, "MaskOptions"); }
  void SetMaskOptions(TIWZQJQEditMaskOptions* AValue) { GetMaskOptions()->Assign(AValue); }
  TIWZQJQEditWatermarkOptions* GetWatermarkOptions();
  void SetWatermarkOptions(TIWZQJQEditWatermarkOptions* AValue) { GetWatermarkOptions()->Assign(AValue); }
  TIWZQJQFormatOptions* GetFormatOptions() { return FFormatOptions.Get(this, "FormatOptions"); }
  void SetFormatOptions(TIWZQJQFormatOptions* AValue) { GetFormatOptions()->Assign(AValue); }
  TIWZQJQValidateOptions* GetJQValidateOptions();
  void SetJQValidateOptions(TIWZQJQValidateOptions* AValue);
  TIWZQJQPopupBoxOptions* GetJQPopupBoxOptions();
  void SetJQPopupBoxOptions(TIWZQJQPopupBoxOptions* AValue);
  TIWZQJQEditEMailAutoCompleteOptions* GetEMailAutoCompleteOptions() {
    return FEMailOptions.Get(this, "EMailAutoCompleteOptions");
  }
  void SetEMailAutoCompleteOptions(TIWZQJQEditEMailAutoCompleteOptions* AValue) {
    GetEMailAutoCompleteOptions()->Assign(AValue);
  }
  TIWZQJQEditCurrencyOptions* GetCurrencyOptions() { return FCurrencyOptions.Get(this, "CurrencyOptions"); }
  void SetCurrencyOptions(TIWZQJQEditCurrencyOptions* AValue) { GetCurrencyOptions()->Assign(AValue); }
  TIWZQJQEditClearButtonOptions* GetClearButton() { return FClearButton.Get(this, "ClearButton"); }
  void SetClearButton(TIWZQJQEditClearButtonOptions* AValue) { GetClearButton()->Assign(AValue); }
  TIWZQStyle* GetInputStyle();
  void SetInputStyle(TIWZQStyle* AValue);
  bool HasInputStyle() const { return FInputStyle != nullptr; }

  /// Whether each decoration is on (false while its object does not exist).
  bool MaskEnabled() const;
  bool WatermarkEnabled() const;
  bool FormatEnabled() const;
  bool ValidateEnabled() const;
  bool PopupBoxEnabled() const;
  bool EMailEnabled() const;
  bool CurrencyEnabled() const;
  bool ClearButtonShown() const;

  // --- properties ---------------------------------------------------------------------
  /// The text: the inner edit's with CharCase applied, the currency's server
  /// text while the currency is on.
  std::string GetText();
  /// Stores the text without CR and LF; the same text changes nothing.
  void SetText(const std::string& AValue);
  TIWZQCharCase GetCharCase() const { return FCharCase; }
  void SetCharCase(TIWZQCharCase AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }
  bool GetEnabled() const override;
  /// During a callback the edit's one item switches the INPUT and its
  /// labels (the inner edit sends no update of its own for it).
  void SetEnabled(bool AValue) override;
  virtual bool GetReadOnly() const;
  virtual void SetReadOnly(bool AValue);
  bool GetPasswordPrompt() const { return FInnerEdit->GetPasswordPrompt(); }
  /// True also switches the mask and the e-mail completion off.
  void SetPasswordPrompt(bool AValue);
  bool GetAutocomplete() const { return FInnerEdit->GetAutocomplete(); }
  void SetAutocomplete(bool AValue) { FInnerEdit->SetAutocomplete(AValue); }
  int GetMaxLength() const { return FInnerEdit->GetMaxLength(); }
  void SetMaxLength(int AValue) { FInnerEdit->SetMaxLength(AValue); }
  vcl::TAlignment GetAlignment() const { return FInnerEdit->GetAlignment(); }
  void SetAlignment(vcl::TAlignment AValue) { FInnerEdit->SetAlignment(AValue); }
  /// The class of the INPUT (the inner edit's Css).
  const std::string& GetInputCss() const { return FInnerEdit->GetCss(); }
  /// Sets the INPUT's class; during a callback its row is sent once, with
  /// the last value.
  void SetCss(const std::string& AValue) override;
  /// Marks one of the edit's rows (its class, disabled state, autocomplete,
  /// text, read-only state) in the change set during a callback: the answer
  /// has one item of the edit's changes, each once, in the order of its
  /// first change.
  void RowChanged(int ARow);
  /// The start-up script (`AChanged` null), or the changed rows and the
  /// plugins that follow them (the currency's format, the clear button).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- operations ---------------------------------------------------------------------
  std::string CheckCharCase(const std::string& AText) const;
  void Select() override;
  std::string GetStartEditingRegisterCallbackName();
  /// The start-editing callback: only while the edit is visible and enabled
  /// and its link still starts editing on a key in a read-only input.
  void DoStartEditing();
  /// Whether the edit starts editing its record on a key (scoReadOnly on an
  /// AutoEdit source with a data set).
  bool StartEditingCondition();
  void SetInnerEditName();
  /// A MaxLength equal to the size of the linked text field goes back to 0,
  /// so that opening the data set takes the field's size afresh.
  void ResetMaxLength();

  // --- interfaces ---------------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& /*AValue*/) override { return GetDefaultCustomValueScript(); }
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }
  std::string InputHTMLName() override { return GetJQHTMLName(); }

  // --- overrides ----------------------------------------------------------------------
  void SetName(const std::string& AValue) override;
  void Loaded() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  bool RenderAsyncSize() override { return false; }
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  /// The designer's element: an INPUT showing the text in the edit's size.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void Dispose() override;
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  std::string GetAfterResizeScript() override;
  std::string GetPluginDestroyJs() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  TIWZQFieldDataLink* GetFieldDataLink();
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;
  void DataLinkUpdateControl();
  std::string GetDocumentationLink() override;

 protected:
  /// The INPUT switched on or off in a callback: its "disabled" attribute
  /// (the spin edit's spinner switches it with its buttons).
  virtual void WriteInputSwitch(TZQWidgetOps& AOps);

 private:
  TIWInnerEdit* FInnerEdit = nullptr;
  TZQOptionSlot<TIWZQJQEditMaskOptions> FMaskOptions;
  std::unique_ptr<TIWZQJQEditWatermarkOptions> FWatermarkOptions;
  TZQOptionSlot<TIWZQJQFormatOptions> FFormatOptions;
  TZQOptionSlot<TIWZQJQValidateOptions> FValidateOptions;
  TZQOptionSlot<TIWZQJQPopupBoxOptions> FPopupBoxOptions;
  char FHotKey = 0;
  std::unique_ptr<TIWZQStyle> FInputStyle;
  TIWZQCharCase FCharCase = zqccNormal;
  TZQOptionSlot<TIWZQJQEditEMailAutoCompleteOptions> FEMailOptions;
  TZQOptionSlot<TIWZQJQEditCurrencyOptions> FCurrencyOptions;
  TZQOptionSlot<TIWZQJQEditClearButtonOptions> FClearButton;
  bool FStartEditingRegistered = false;
  TZQChangeSet FChanges;
};

/// Publishes what the edit and the spin edit share; `ADefaultCss` is the
/// class of the INPUT that is not stored.
template <class T>
void ZQPublishEditProperties(rtl::TClassBuilder<T>& c, const std::string& ADefaultCss) {
  c.Prop("DataLink", &T::GetFieldDataLink, [](T* e, TIWZQFieldDataLink* v) { e->GetFieldDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("Alignment", [](T* e) { return e->GetAlignment(); }, [](T* e, vcl::TAlignment v) { e->SetAlignment(v); })
      .Default(vcl::taLeftJustify);
  c.Prop("Css", [](T* e) { return e->GetInputCss(); }, [](T* e, std::string v) { e->SetCss(v); });
  c.Redeclare("Css").Stored([ADefaultCss](T* e) { return e->GetInputCss() != ADefaultCss; });
  c.Prop("Enabled", [](T* e) { return e->GetEnabled(); }, [](T* e, bool v) { e->SetEnabled(v); }).Default(true);
  c.Prop("MaskOptions", &T::GetMaskOptions, &T::SetMaskOptions);
  c.Prop("MaxLength", [](T* e) { return e->GetMaxLength(); }, [](T* e, int v) { e->SetMaxLength(v); }).Default(0);
  c.Prop("PasswordPrompt", &T::GetPasswordPrompt, &T::SetPasswordPrompt).Default(false);
  c.Prop("ReadOnly", [](T* e) { return e->GetReadOnly(); }, [](T* e, bool v) { e->SetReadOnly(v); }).Default(false);
  c.Prop("WatermarkOptions", &T::GetWatermarkOptions, &T::SetWatermarkOptions);
  c.Prop("FormatOptions", &T::GetFormatOptions, &T::SetFormatOptions);
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("JQPopupBoxOptions", &T::GetJQPopupBoxOptions, &T::SetJQPopupBoxOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  IW_EDIT_ASYNC_EVENTS(IW_PUBLISH_ASYNC_EVENT)
  c.Prop("OnSubmit", [](T* e) { return e->GetInnerEdit()->GetOnSubmit(); },
         [](T* e, rtl::TNotifyEvent v) { e->GetInnerEdit()->SetOnSubmit(v); });
}

/// The published edit.
class TIWZQJQEdit : public TIWZQJQCustomEdit {
  RTL_DECLARE_CLASS(TIWZQJQEdit, TIWZQJQCustomEdit)

 public:
  using TIWZQJQCustomEdit::TIWZQJQCustomEdit;
};

}  // namespace zq
