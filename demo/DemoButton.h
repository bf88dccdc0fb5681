// The showcase pages' buttons: a button of the desktop components whose
// click calls a handler of the page, alone or in a row of buttons.
#pragma once

#include <functional>
#include <string>
#include <utility>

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

/// A button of `AForm` in `AParent` at (ALeft, ATop) whose click runs
/// `AOnClick` on the server; `ALeft` moves past it (and a gap of 6).
inline TIWZQJQButton* AddDemoButton(iw::TIWAppForm* AForm, vcl::TWinControl* AParent, const char* AName, int& ALeft,
                                    int ATop, int AWidth, const char* ACaption, std::function<void()> AOnClick) {
  auto* button = rtl::Create<TIWZQJQButton>(AForm);
  button->SetName(AName);
  button->SetParent(AParent);
  button->SetBounds(ALeft, ATop, AWidth, 28);
  ALeft += AWidth + 6;
  button->SetCaption(ACaption);
  button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
      TIWZQEvent([run = std::move(AOnClick)](rtl::TObject*, rtl::TStrings*) { run(); }));
  return button;
}

}  // namespace zq::demo
