// The showcase pages' buttons: a button of the desktop components whose
// click calls a handler of the page.
#pragma once

#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWForm.h"

namespace zq::demo {

/// A 30 pixel high button on `AForm` that calls `AOnClick` when clicked.
inline TIWZQJQButton* AddDemoButton(iw::TIWAppForm* AForm, const char* AName, int ALeft, int ATop, int AWidth,
                                    const std::string& ACaption, const TIWZQEvent& AOnClick) {
  auto* b = rtl::Create<TIWZQJQButton>(AForm);
  b->SetName(AName);
  b->SetParent(AForm);
  b->SetBounds(ALeft, ATop, AWidth, 30);
  b->SetCaption(ACaption);
  b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(AOnClick);
  return b;
}

}  // namespace zq::demo
