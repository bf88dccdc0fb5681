// The radio inputs Ex beside the check box fixture's box: radio buttons Ex
// "RB1", "RB2" ... and a radio group Ex "RG1" made on demand on the form,
// with the same ways to read what they write.
#pragma once

#include <string>

#include "components/inputs/IWZQJQRadio.h"
#include "tests/components/inputs/InputsDataFixture.h"

namespace zqtest_checkbox {

class RadioFixture : public InputsDataFixture {
 protected:
  /// A radio button Ex on the form.
  zq::TIWZQJQRadioButtonEx* AddButton(const std::string& AName, const std::string& AGroup = "",
                                      const std::string& AValue = "") {
    auto* b = rtl::Create<zq::TIWZQJQRadioButtonEx>(Form);
    b->SetName(AName);
    b->SetParent(Form);
    b->SetGroup(AGroup);
    b->SetValue_(AValue);
    return b;
  }
  /// The radio group Ex "RG1" with `ACount` items captioned "Item <i>".
  zq::TIWZQJQRadioGroupEx* AddGroup(int ACount) {
    auto* g = rtl::Create<zq::TIWZQJQRadioGroupEx>(Form);
    g->SetName("RG1");
    g->SetParent(Form);
    for (int i = 0; i < ACount; ++i) g->GetItems()->Add()->SetCaption("Item " + std::to_string(i));
    return g;
  }
  /// The plugin's style-sheet link at the start of a radio input's markup.
  static std::string SheetLink() {
    return R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/jquery.ui.checkbox.min.css?v=2.8.0.181">)";
  }
};

}  // namespace zqtest_checkbox
