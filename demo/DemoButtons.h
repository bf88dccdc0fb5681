// Buttons of the showcase's pages: a button whose click runs a server
// handler, placed in a row of buttons.
#pragma once

#include <functional>
#include <utility>

#include "components/basic/IWZQJQButton.h"
#include "platform/web/IWForm.h"

namespace zq::demo {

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
