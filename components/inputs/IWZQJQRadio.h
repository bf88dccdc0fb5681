// The radio inputs of the desktop components. So far the framework-based
// ones: the web framework's radio button and radio group with
// the class "ui-widget", no font style and a field binding. A radio button
// reads and writes the field's Boolean; a radio group an integer field's
// value as the index, any other field's text as the text of the chosen item,
// and clears the field when nothing is chosen. After a callback the radio
// button's INPUT follows its enabled and editable state.
#pragma once

#include <memory>
#include <string>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "platform/web/IWControls.h"

namespace zq {

/// The framework's radio button with "ui-widget", no font and a field
/// binding (the field's Boolean).
class TIWZQJQCustomRadioButton : public TZQLinkedFrameworkInput<iw::TIWRadioButton, TIWZQFieldDataLink> {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioButton, iw::TIWRadioButton)

 public:
  using TZQLinkedFrameworkInput::TZQLinkedFrameworkInput;
  /// The framework's update, then the script that sets the INPUT's disabled
  /// flag to "not enabled or not editable".
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  /// `el=document.getElementById("<name>_INPUT");if(el){el.disabled=<flag>}`.
  std::string jsInputDisabled();
  void DataLinkUpdateData() override;

 protected:
  void ShowField(db::TField* AField) override;
};

/// The published framework-based radio button.
class TIWZQJQRadioButton : public TIWZQJQCustomRadioButton {
  RTL_DECLARE_CLASS(TIWZQJQRadioButton, TIWZQJQCustomRadioButton)

 public:
  using TIWZQJQCustomRadioButton::TIWZQJQCustomRadioButton;
};

/// The framework's radio group with "ui-widget", no font and a field
/// binding (an integer field's value as the index, else an item's text).
class TIWZQJQCustomRadioGroup : public TZQLinkedFrameworkInput<iw::TIWRadioGroup, TIWZQFieldDataLink> {
  RTL_DECLARE_CLASS(TIWZQJQCustomRadioGroup, iw::TIWRadioGroup)

 public:
  using TZQLinkedFrameworkInput::TZQLinkedFrameworkInput;
  void DataLinkUpdateData() override;

 protected:
  void ShowField(db::TField* AField) override;
};

/// The published framework-based radio group.
class TIWZQJQRadioGroup : public TIWZQJQCustomRadioGroup {
  RTL_DECLARE_CLASS(TIWZQJQRadioGroup, TIWZQJQCustomRadioGroup)

 public:
  using TIWZQJQCustomRadioGroup::TIWZQJQCustomRadioGroup;
};

}  // namespace zq
