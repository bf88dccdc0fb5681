// The check boxes of the desktop components.
//
// The check box Ex is a two-state input drawn by our
// jquery.ui.checkbox plugin: an INPUT of type "checkbox" with a caption LABEL
// before or after it inside the control's DIV. The server keeps the checked
// state, the disabled and read-only flags and a highlight style in the option
// object, the caption and the value attribute in the control. Every change in
// the browser is written into the hidden input "<name>_JQ_DATA" and marked
// changed, so the next callback or post brings it back (SetValue), and a box
// bound to a field posts it into the record. It edits grid cells through
// IIWZQJQGridControl, and other components read and set it with
// GetChecked/SetChecked.
//
// The framework-based check box is the web framework's own check
// box with the class "ui-widget", no font style and a field binding.
//
// Both read and write a field through TIWZQCheckDataLink (TrueValue and
// FalseValue, or the Boolean); the data-link steps every data-aware input of
// this unit and of IWZQJQRadio shares are ZQLinkedInput*.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq {

class TIWZQJQCustomCheckBoxEx;
class TIWZQJSonFunc;

/// The highlight of a plugin-drawn box: the jQuery UI state class put on it.
RTL_ENUM(TIWZQJQCheckRadioStyle, jqcrDefault, jqcrHighlight, jqcrError)
/// Where the caption of a check box Ex goes.
RTL_ENUM(TIWZQJQCheckBoxExCaptionPos, jqcpLeft, jqcpRight)

/// The plugin's script below the script folder (plain with the JavaScript
/// debug switch, else minified). Shared by the check box, radio button and
/// radio group Ex.
std::string IWZQJQUIComboBoxJSFile();
/// The plugin's style sheet below the style folder.
std::string IWZQJQUIComboBoxCSSFile();
/// Appends to `ATag` the "link" element of the plugin's style sheet, for
/// the inputs that bring it with their own markup.
void ZQAddCheckRadioSheetLink(iw::TIWHTMLTag* ATag, bool ADesigning);
/// The three lines that store the script expression `AValue` in the hidden
/// input `AInput` and mark it changed, each followed by the debug line
/// break: the input's selector (in single quotes), ".val(<AValue>);" and
/// the changed mark. The name goes in as string literals.
std::string ZQHiddenInputStoreScript(const std::string& AInput, const std::string& AValue);
/// The three lines that store a box's state ("checked" of the plugin on
/// `AElement`) in the hidden input `AInput` and mark it changed, each
/// followed by the debug line break.
std::string ZQCheckStateInputScript(const std::string& AElement, const std::string& AInput);
/// The body of a grid editor's `function(operation, value)` for a box on
/// `AElement`: "get" answers the checked or unchecked text of
/// "<checked>:<unchecked>", anything else checks the box when the value
/// equals the checked text. The texts go in as string literals.
std::string ZQCheckGridValueScript(const std::string& AElement, const std::string& AValue);

// ===========================================================================
// Data link
// ===========================================================================

/// A field link of a two-state input: the field texts that stand for checked
/// and unchecked, or (when the text is blank) the field's Boolean.
class TIWZQCheckDataLink : public TIWZQFieldDataLink {
  RTL_DECLARE_CLASS(TIWZQCheckDataLink, TIWZQFieldDataLink)

 public:
  explicit TIWZQCheckDataLink(rtl::TPersistent* AOwner);

  const std::string& GetFalseValue() const { return FFalseValue; }
  void SetFalseValue(const std::string& AValue) { FFalseValue = AValue; }
  const std::string& GetTrueValue() const { return FTrueValue; }
  void SetTrueValue(const std::string& AValue) { FTrueValue = AValue; }

  /// The field as a checked state: with a TrueValue (not blank) whether the
  /// field's text equals it in any letter case (the edit text when the link
  /// can modify the field, else the display text), otherwise the field's
  /// Boolean. False without a field or for a null value.
  bool ReadChecked() const;
  /// Writes a state into the field: the TrueValue or FalseValue as edit text
  /// when that text is not blank, else the Boolean; then OnUpdateField with
  /// `AControl`.
  void WriteChecked(bool AChecked, rtl::TObject* AControl);

 private:
  std::string FFalseValue, FTrueValue;
};

/// What a data-aware input of these units is to its link's steps.
struct TZQLinkedInput {
  /// The control (its design mode; the sender of OnUpdateControl).
  rtl::TComponent* Control = nullptr;
  /// The jQuery expression of the element that carries StateEditCss.
  std::string Element;
  std::function<bool()> GetEnabled;
  std::function<void(bool)> SetEnabled;
  /// Applies the link's editing state for an operation other than scoNone.
  std::function<void(TIWZQFieldDataLinkStateChangeOperation AOperation, bool AEditing)> ApplyEditing;
  /// Shows the field; null: there is no field or its value is null.
  std::function<void(db::TField* AField)> ShowField;
  /// Whether opening or closing the data set moves Enabled (outside the
  /// designer) before the editing state is applied.
  bool EnableByActive = true;
};

/// The data set opened or closed (or the source changed): only with a data
/// set, Enabled follows whether it is active (outside the designer, unless
/// the input says otherwise), the
/// editing state is applied (unless scoNone) with active-and-editing, the
/// edit class follows Enabled (outside the designer), the field is shown and
/// OnUpdateControl runs.
void ZQLinkedInputActiveChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink);
/// The record changed: unless the link's controls are disabled, the field is
/// shown and OnUpdateControl runs.
void ZQLinkedInputDataChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink);
/// Editing started or ended: unless scoNone, the editing state is applied and
/// the edit class follows Enabled.
void ZQLinkedInputEditingChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink);

/// A plugin-drawn input bound to a field: after the base's own hooks, the
/// shared steps with what the input says of itself and its link.
template <class TBase>
class TZQLinkedJQInput : public TBase {
 public:
  using TBase::TBase;
  void DataLinkActiveChange() override {
    TBase::DataLinkActiveChange();
    ZQLinkedInputActiveChange(LinkedInput(), LinkedField());
  }
  void DataLinkEditingChange() override {
    TBase::DataLinkEditingChange();
    ZQLinkedInputEditingChange(LinkedInput(), LinkedField());
  }
  void DataLinkDataChange() override {
    TBase::DataLinkDataChange();
    ZQLinkedInputDataChange(LinkedInput(), LinkedField());
  }

 protected:
  virtual TZQLinkedInput LinkedInput() = 0;
  /// The input's link (created on first use).
  virtual TIWZQFieldDataLink* LinkedField() = 0;
};

// ===========================================================================
// Check box Ex
// ===========================================================================

/// The members of TIWZQJQCheckExOptions. Both functions get the plugin's
/// object as "obj"; their fixed script stores the state in the hidden input
/// first.
#define ZQ_CHECK_EX_OPTIONS(X)                                                                          \
  X(jqceoClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick",                                         \
    ZQDef().Args("obj").FixedScript(&TIWZQJQCheckExOptions::ClickFixedScript))                         \
  X(jqceoChange, OnChange, Func(TIWZQJSonFunc), Auto, "onChange",                                      \
    ZQDef().Args("obj").FixedScript(&TIWZQJQCheckExOptions::ChangeFixedScript))                        \
  X(jqceoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                  \
  X(jqceoChecked, Checked, Boolean, Auto, "checked", ZQDef(false))                                     \
  X(jqceoStyle, Style, Enum(TIWZQJQCheckRadioStyle), Auto, "style",                                    \
    ZQDef(jqcrDefault).Names({"", "ui-state-highlight", "ui-state-error"}))                            \
  X(jqceoReadOnly, ReadOnly, Boolean, Auto, "readonly", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQCheckExOptionsMember, ZQ_CHECK_EX_OPTIONS)

/// The options of the jquery.ui.checkbox plugin of a check box Ex.
class TIWZQJQCheckExOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQCheckExOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// The lines that store the state in the hidden input, first: "onChange"
  /// always, "onClick" with a script or handler of its own.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_CHECK_EX_OPTIONS)
  std::string GetWidgetName() const override { return "checkbox"; }
  /// The owning box; rtl::EInvalidCast when the owner is none.
  TIWZQJQCustomCheckBoxEx* CheckButton() const;
};
using TIWZQJQCheckExOptionsClass = const rtl::TClassInfo*;

/// The check box Ex's behaviour; TIWZQJQCheckBoxEx publishes it.
class TIWZQJQCustomCheckBoxEx : public TZQLinkedJQInput<TIWZQJQContainer>,
                                public IIWZQWidgetWriter,
                                public IIWZQJSContainerDsn,
                                public IIWZQJQGridControl {
  RTL_DECLARE_CLASS(TIWZQJQCustomCheckBoxEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomCheckBoxEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomCheckBoxEx() override;

  /// The options class a subclass would use (the getter of JQCheckExOptions
  /// does not consult it).
  virtual TIWZQJQCheckExOptionsClass GetOptionsClass();

  // --- properties ----------------------------------------------------------------
  TIWZQJQCheckExOptions* GetJQCheckExOptions() { return FJQCheckExOptions.Get(this, "JQCheckExOptions"); }
  void SetJQCheckExOptions(TIWZQJQCheckExOptions* AValue) { GetJQCheckExOptions()->Assign(AValue); }
  bool HasJQCheckExOptions() const { return FJQCheckExOptions.Has(); }
  /// The state (option "checked"); nothing goes to the browser.
  bool GetChecked() { return GetJQCheckExOptions()->GetChecked(); }
  /// Sets the state; during a callback its setter goes to the browser even
  /// when the state did not change.
  void SetChecked(bool AValue) { GetJQCheckExOptions()->SetChecked(AValue); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  const std::string& GetValue() const { return FValue; }
  void SetValue_(const std::string& AValue);
  TIWZQJQCheckBoxExCaptionPos GetCaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TIWZQJQCheckBoxExCaptionPos AValue);
  /// The data link (created on first use as a TIWZQCheckDataLink).
  TIWZQCheckDataLink* GetCheckDataLink();
  void SetCheckDataLink(TIWZQCheckDataLink* AValue) { GetCheckDataLink()->Assign(AValue); }
  /// Not "disabled"; setting it moves the framework's Enabled too.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the plugin's "disabled" carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- browser-side actions -------------------------------------------------------
  /// `$("#<jq name>").checkbox("setValue",<text>);` (the text as a literal).
  std::string jsSetCheckValue(const std::string& AValue);
  void SetCheckValue(const std::string& AValue);
  /// `$("#<jq name>").checkbox("setCaption",<text>);` (the text as a literal).
  std::string jsSetCheckCaption(const std::string& ACaption);
  void SetCheckCaption(const std::string& ACaption);
  /// The container's visibility and the display of the plugin's box.
  std::string jsSetVisibility() override;
  /// The name of the hidden input: the jQuery HTML name + "_DATA".
  std::string HiddenInputName();
  /// The three lines that store the state in the hidden input and mark it
  /// changed, each followed by the debug line break.
  std::string HiddenInputScript();

  // --- IIWZQJQGridControl ------------------------------------------------------------
  /// The body of `function(operation, value)`: "get" answers the checked or
  /// unchecked text of "<checked>:<unchecked>", anything else checks the box
  /// when the value equals the checked text.
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override { return TIWZQJQContainer::jsSetFocus(); }
  std::string jsBeforeDetach(bool /*ACancel*/, const std::string& /*AValue*/) override { return {}; }
  std::string jsAfterAttach() override { return {}; }

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPostedValueName() override { return HiddenInputName(); }
  /// A posted "true"/"false" (any case) or number sets the state (and the
  /// record through the link); any other text changes nothing.
  void SetValue(const std::string& AValue) override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  void DataLinkUpdateData() override;
  std::string GetDocumentationLink() override;

 protected:
  TZQLinkedInput LinkedInput() override;
  TIWZQFieldDataLink* LinkedField() override { return GetCheckDataLink(); }

 private:
  /// What the box shows outside its options, changed in a callback.
  enum TBrowserChange { bcCaption, bcValue };
  /// Queues the change for the callback's answer (nothing outside a callback).
  void ChangeInBrowser(TBrowserChange AChange);

  TZQOptionSlot<TIWZQJQCheckExOptions> FJQCheckExOptions;
  TIWZQJQCheckBoxExCaptionPos FCaptionPosition = jqcpRight;
  std::string FCaption, FValue;
  /// The changes of TBrowserChange queued in a callback.
  TZQChangeSet FChanges;
};

/// The published check box Ex.
class TIWZQJQCheckBoxEx : public TIWZQJQCustomCheckBoxEx {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxEx, TIWZQJQCustomCheckBoxEx)

 public:
  using TIWZQJQCustomCheckBoxEx::TIWZQJQCustomCheckBoxEx;
};

/// The text a posted check state reads as: a number ("." decimal separator)
/// is False for zero and True otherwise; "True"/"False" in any case; any
/// other text (the empty one too) does not convert.
bool ZQTryPostedCheckState(const std::string& AText, bool& AChecked);

// ===========================================================================
// Framework-based check box
// ===========================================================================

/// The style switches of the framework-based inputs: the seven the
/// framework renders by, the font off by default.
class TIWCheckBoxStyleRenderOptions : public iw::TIWStyleRenderOptions {
  RTL_DECLARE_CLASS(TIWCheckBoxStyleRenderOptions, iw::TIWStyleRenderOptions)

 public:
  TIWCheckBoxStyleRenderOptions() = default;
};

/// Sets up a framework-based input: 100 by 21, the class
/// "ui-widget", no font style.
void ZQInitFrameworkInput(iw::TIWBaseControl* AControl);
/// Whether a framework-based input's Css is stored (differs from "ui-widget").
bool ZQFrameworkInputCssStored(const iw::TIWBaseControl* AControl);

/// What the framework-based inputs share: 100 by 21,
/// "ui-widget", no font; the field link of class `TLink` (created on first
/// use, freed with the control), the posted value going into the record, the
/// data-link steps and the focus; style switches of class `TRenderOptions`
/// (void: the framework's). A subclass shows the field and writes it.
template <class TBase, class TLink, class TRenderOptions = void>
class TZQLinkedFrameworkInput : public TBase, public IIWZQDBContainer {
 public:
  explicit TZQLinkedFrameworkInput(rtl::TComponent* AOwner) : TBase(AOwner) { ZQInitFrameworkInput(this); }
  ~TZQLinkedFrameworkInput() override {
    // Emptied first: the link's last notifications find no link.
    FDataLink.reset();
  }

  TLink* GetDataLink() {
    if (!FDataLink) FDataLink = std::make_unique<TLink>(this);
    return FDataLink.get();
  }
  void SetDataLink(TLink* AValue) { GetDataLink()->Assign(AValue); }
  bool HasDataLink() const { return FDataLink != nullptr; }

  /// The framework's handling, then the state goes into the record.
  void SetValue(const std::string& AValue) override {
    TBase::SetValue(AValue);
    if (FDataLink) FDataLink->Update();
  }

  rtl::TComponent* GetImplComponent() override { return this; }
  void DataLinkActiveChange() override {
    if (FDataLink) ZQLinkedInputActiveChange(LinkedInput(), FDataLink.get());
  }
  void DataLinkEditingChange() override {
    if (FDataLink) ZQLinkedInputEditingChange(LinkedInput(), FDataLink.get());
  }
  void DataLinkDataChange() override {
    if (FDataLink) ZQLinkedInputDataChange(LinkedInput(), FDataLink.get());
  }
  /// The framework's: the form focuses the control.
  void SetFocus() override {
    if (iw::TIWForm* form = this->OwnerForm()) form->SetActiveControl(this);
  }

 protected:
  /// Shows the field (null: none, or a null value).
  virtual void ShowField(db::TField* AField) = 0;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    TBase::Notification(AComponent, AOperation);
    if (AOperation == rtl::opRemove && FDataLink) FDataLink->CheckRemove(AComponent);
  }
  TLink* Link() const { return FDataLink.get(); }
  /// Made while the framework constructor runs, so answered here.
  std::unique_ptr<iw::TIWStyleRenderOptions> CreateStyleRenderOptions() override {
    if constexpr (std::is_void_v<TRenderOptions>)
      return TBase::CreateStyleRenderOptions();
    else
      return std::make_unique<TRenderOptions>();
  }

 private:
  TZQLinkedInput LinkedInput() {
    TZQLinkedInput in;
    in.Control = this;
    in.Element = TZQPart::Id(this->get_HTMLName()).Code();
    in.GetEnabled = [this] { return this->GetEnabled(); };
    in.SetEnabled = [this](bool AValue) { this->SetEnabled(AValue); };
    in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation, bool AEditing) { this->SetEnabled(AEditing); };
    in.ShowField = [this](db::TField* AField) { ShowField(AField); };
    return in;
  }

  std::unique_ptr<TLink> FDataLink;
};

/// The framework's check box with "ui-widget", no font and a field binding
/// (TrueValue and FalseValue, or the Boolean).
class TIWZQJQCustomCheckBox
    : public TZQLinkedFrameworkInput<iw::TIWCheckBox, TIWZQCheckDataLink, TIWCheckBoxStyleRenderOptions> {
  RTL_DECLARE_CLASS(TIWZQJQCustomCheckBox, iw::TIWCheckBox)

 public:
  using TZQLinkedFrameworkInput::TZQLinkedFrameworkInput;
  /// The framework's class text, then " <HTML name>CSS " (ending in a blank).
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  void DataLinkUpdateData() override;

 protected:
  void ShowField(db::TField* AField) override;
};

/// The published framework-based check box.
class TIWZQJQCheckBox : public TIWZQJQCustomCheckBox {
  RTL_DECLARE_CLASS(TIWZQJQCheckBox, TIWZQJQCustomCheckBox)

 public:
  using TIWZQJQCustomCheckBox::TIWZQJQCustomCheckBox;
};

/// An item of a choice list (a radio group's button, a select menu's
/// entry): a caption, a value and a disabled flag. A new item's value is made
/// up and is no key; a value given to the item keys it in its list (key 0).
/// The derived item publishes the three with its own setters.
class TZQChoiceItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TZQChoiceItem, TZQIndexedCollectionItem)

 public:
  explicit TZQChoiceItem(rtl::TCollection* ACollection);
  /// From an item of the same class: every published property.
  void Assign(rtl::TPersistent* Source) override;
  /// The caption, else the collection item's name.
  std::string GetDisplayName() const override;
  const std::string& GetCaption() const { return FCaption; }
  bool GetDisabled() const { return FDisabled; }

 protected:
  /// Stores `AValue` as the value and the item's key in its list.
  void KeyValue(const std::string& AValue);

  std::string FCaption, FValue;
  bool FDisabled = false;
};

/// An item of a list with option groups (a select menu's entry, a
/// multi-select's option): caption, value and disabled flag set as they
/// are, and the position of its group (-1: none).
class TZQGroupedChoiceItem : public TZQChoiceItem {
  RTL_DECLARE_CLASS(TZQGroupedChoiceItem, TZQChoiceItem)

 public:
  explicit TZQGroupedChoiceItem(rtl::TCollection* ACollection) : TZQChoiceItem(ACollection) {}
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetValue() const { return FValue; }
  /// Stores the value and keys the item by it.
  void SetValue(const std::string& AValue) {
    if (AValue != FValue) KeyValue(AValue);
  }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue) { FGroupIndex = AValue; }

 private:
  int FGroupIndex = -1;
};

}  // namespace zq
