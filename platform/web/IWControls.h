// The framework's standard controls: edit, memo, labels, combo box, check
// box, radio button and group, image, link and button. Each renders its
// element through the tag tree, posts its value back through the input
// interfaces and sends its changes in callbacks as a "control" update.
#pragma once

#include <string>

#include "platform/web/IWBaseControl.h"

namespace iw {

class THttpFile;

/// Base of controls with one posted input named by the HTML name.
class TIWInputBase : public TIWCustomControl, public IIWInputControl {
  RTL_DECLARE_CLASS(TIWInputBase, TIWCustomControl)

 public:
  explicit TIWInputBase(rtl::TComponent* owner);
  void SetValue(const std::string& value) override { SetTextFromBrowser(value); }
  void SetFileValue(const THttpFile&) override {}
  bool get_Editable() override { return FEditable; }
  void set_Editable(bool value) override;
  bool get_NonEditableAsLabel() override { return FNonEditableAsLabel; }
  void set_NonEditableAsLabel(bool value) override { FNonEditableAsLabel = value; }
  void GetInputControlNames(rtl::TStrings* names) override;
  bool IsForThisControl(const std::string& name) override;
  /// The name of the posted input.
  virtual std::string InputName() { return get_HTMLName(); }
  /// Borders and padding count in the control's width and height, as in
  /// the designer.
  std::string RenderStyle(TIWCompContext& context) override;
  bool GetEditable() const { return FEditable; }
  void SetEditable(bool v) { set_Editable(v); }
  bool GetNonEditableAsLabel() const { return FNonEditableAsLabel; }
  void SetNonEditableAsLabel(bool v) { FNonEditableAsLabel = v; }

 protected:
  std::string AsyncInputName() override { return InputName(); }
  /// Whether the control renders as a label (not editable, shown as text).
  bool RendersAsLabel() const { return !FEditable && FNonEditableAsLabel; }

 private:
  bool FEditable = true, FNonEditableAsLabel = false;
};

/// A one-line text input.
class TIWEdit : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWEdit, TIWInputBase)

 public:
  explicit TIWEdit(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWEDIT"; }

  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int v) { FMaxLength = v; Invalidate(); }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; Invalidate(); }
  /// Shows the text as a password field.
  bool GetPasswordPrompt() const { return FPasswordPrompt; }
  void SetPasswordPrompt(bool v) { FPasswordPrompt = v; }
  /// An empty text stops a post that asks for validation.
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool v) { FRequired = v; }
  /// Whether Enter in the edit validates the page before it posts.
  bool GetDoSubmitValidation() const { return FDoSubmitValidation; }
  void SetDoSubmitValidation(bool v) { FDoSubmitValidation = v; }
  TIWColor GetFocusColor() const { return FFocusColor; }
  void SetFocusColor(TIWColor v) { FFocusColor = v; }
  TIWColor GetBGColor() const { return FBGColor; }
  void SetBGColor(TIWColor v) { FBGColor = v; Invalidate(); }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }
  bool GetAutocomplete() const { return FAutocomplete; }
  void SetAutocomplete(bool v) { FAutocomplete = v; }

 private:
  int FMaxLength = 0;
  bool FReadOnly = false, FPasswordPrompt = false, FRequired = false, FDoSubmitValidation = true;
  bool FAutocomplete = true;
  TIWColor FFocusColor = vcl::clNone, FBGColor = vcl::clNone;
  TAlignment FAlignment = vcl::taLeftJustify;
};

/// A multi-line text input.
class TIWMemo : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWMemo, TIWInputBase)

 public:
  explicit TIWMemo(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWMEMO"; }
  /// The text as lines (a copy made from the text; change it with SetLines).
  rtl::TStringList* GetLines();
  /// Sets the text from lines, joined by CR LF (no line break at the end).
  void SetLines(rtl::TStrings* lines);
  bool GetHorizScrollBar() const { return FHorizScrollBar; }
  void SetHorizScrollBar(bool v) { FHorizScrollBar = v; }
  bool GetVertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(bool v) { FVertScrollBar = v; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; Invalidate(); }

 private:
  rtl::TStringList FLines;
  bool FHorizScrollBar = false, FVertScrollBar = true, FReadOnly = false;
};

/// Text shown in the page; escaped unless RawText.
class TIWCustomLabel : public TIWCustomControl {
  RTL_DECLARE_CLASS(TIWCustomLabel, TIWCustomControl)

 public:
  explicit TIWCustomLabel(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  /// A "control" element of type "IWLABEL" with an "innerHTML" child.
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWLABEL"; }
  std::string RenderStyle(TIWCompContext& context) override;
  /// The caption as HTML (escaped, line breaks as "<br>", unless raw).
  std::string CaptionHTML() const;
  bool GetRawText() const { return FRawText; }
  void SetRawText(bool v) { FRawText = v; Invalidate(); }
  /// Whether the size follows the text (no width and height written).
  bool GetAutoSize() const { return FAutoSizeText; }
  void SetAutoSize(bool v) { FAutoSizeText = v; }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Invalidate(); }

 private:
  bool FRawText = false, FAutoSizeText = true;
  TAlignment FAlignment = vcl::taLeftJustify;
};

/// The label placed on forms.
class TIWLabel : public TIWCustomLabel {
  RTL_DECLARE_CLASS(TIWLabel, TIWCustomLabel)

 public:
  using TIWCustomLabel::TIWCustomLabel;
};

/// A drop-down list. With ItemsHaveValues, items are "caption=value" and
/// the value is posted; otherwise the index.
class TIWComboBox : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWComboBox, TIWInputBase)

 public:
  explicit TIWComboBox(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWCOMBOBOX"; }
  void SetValue(const std::string& value) override;
  rtl::TStringList* GetItems() { return &FItems; }
  /// Call after changing Items during a callback.
  void ItemsChanged() { Invalidate(); }
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  bool GetItemsHaveValues() const { return FItemsHaveValues; }
  void SetItemsHaveValues(bool v) { FItemsHaveValues = v; }
  /// The caption and the posted value of an item.
  std::string ItemCaption(int index) const;
  std::string ItemValue(int index) const;

 private:
  std::string OptionsHTML() const;
  rtl::TStringList FItems;
  int FItemIndex = -1;
  bool FItemsHaveValues = false;
};

/// A check box with a caption; posts "on" or "off".
class TIWCheckBox : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWCheckBox, TIWInputBase)

 public:
  explicit TIWCheckBox(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWCHECKBOX"; }
  void SetValue(const std::string& value) override;
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);

 private:
  bool FChecked = false;
};

/// A radio button; buttons with the same Group exclude each other. Its
/// INPUT element's id is the HTML name + "_INPUT"; it posts its HTML name
/// under the group's name when checked.
class TIWRadioButton : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWRadioButton, TIWInputBase)

 public:
  explicit TIWRadioButton(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWRADIOBUTTON"; }
  std::string InputName() override;
  void SetValue(const std::string& value) override;
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);
  const std::string& GetGroup() const { return FGroup; }
  void SetGroup(const std::string& v) { FGroup = v; }

 private:
  bool FChecked = false;
  std::string FGroup;
};

/// How a radio group lays out its buttons.
RTL_ENUM(TIWRadioGroupLayout, glHorizontal, glVertical)

/// A group of radio buttons, one per item; posts the checked item's index.
class TIWRadioGroup : public TIWInputBase {
  RTL_DECLARE_CLASS(TIWRadioGroup, TIWInputBase)

 public:
  explicit TIWRadioGroup(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWRADIOGROUP"; }
  void SetValue(const std::string& value) override;
  rtl::TStringList* GetItems() { return &FItems; }
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  TIWRadioGroupLayout GetLayout() const { return FLayout; }
  void SetLayout(TIWRadioGroupLayout v) { FLayout = v; }

 private:
  std::string ButtonsHTML();
  rtl::TStringList FItems;
  int FItemIndex = -1;
  TIWRadioGroupLayout FLayout = glVertical;
};

/// An image shown from a URL.
class TIWImage : public TIWCustomControl {
  RTL_DECLARE_CLASS(TIWImage, TIWCustomControl)

 public:
  explicit TIWImage(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWIMAGE"; }
  const std::string& GetImageURL() const { return FImageURL; }
  void SetImageURL(const std::string& v) { FImageURL = v; Invalidate(); }
  const std::string& GetAltText() const { return FAltText; }
  void SetAltText(const std::string& v) { FAltText = v; }

 private:
  std::string FImageURL, FAltText;
};

/// A link: to a URL, or (without one) a full post that runs OnClick.
class TIWLink : public TIWCustomControl {
  RTL_DECLARE_CLASS(TIWLink, TIWCustomControl)

 public:
  explicit TIWLink(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWLINK"; }
  void Submit(const std::string& param) override;
  const std::string& GetURL() const { return FURL; }
  void SetURL(const std::string& v) { FURL = v; }
  /// Whether the post asks for the page's validation first.
  bool GetDoSubmitValidation() const { return FDoSubmitValidation; }
  void SetDoSubmitValidation(bool v) { FDoSubmitValidation = v; }

 private:
  std::string FURL;
  bool FDoSubmitValidation = false;
};

/// A push button: a full post that runs OnClick (or only its async events).
class TIWButton : public TIWCustomControl {
  RTL_DECLARE_CLASS(TIWButton, TIWCustomControl)

 public:
  explicit TIWButton(rtl::TComponent* owner);
  TIWHTMLTagPtr RenderHTML(TIWCompContext& context) override;
  TIWHTMLTagPtr RenderAsync(TIWCompContext& context) override;
  std::string GetAsyncType() override { return "IWBUTTON"; }
  void Submit(const std::string& param) override;
  /// Text of a confirmation asked before the post ("" = none).
  const std::string& GetConfirmation() const { return FConfirmation; }
  void SetConfirmation(const std::string& v) { FConfirmation = v; }
  bool GetDoSubmitValidation() const { return FDoSubmitValidation; }
  void SetDoSubmitValidation(bool v) { FDoSubmitValidation = v; }

 private:
  std::string FConfirmation;
  bool FDoSubmitValidation = true;
};

}  // namespace iw
