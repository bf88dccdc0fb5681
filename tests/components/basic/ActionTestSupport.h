// An action list with an image list and one action "Save" (hint "Saves",
// image 2) whose execute runs the test's handler: what the action tests of
// the buttons link to.
#pragma once

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"

namespace zqtest {

struct TTestAction {
  vcl::TActionList* List = nullptr;
  vcl::TImageList* Images = nullptr;
  vcl::TAction* Action = nullptr;

  /// Creates the three components, owned by `AOwner`.
  void Create(rtl::TComponent* AOwner, const rtl::TNotifyEvent& AOnExecute) {
    List = rtl::Create<vcl::TActionList>(AOwner);
    Images = rtl::Create<vcl::TImageList>(AOwner);
    List->SetImages(Images);
    Action = rtl::Create<vcl::TAction>(AOwner);
    Action->SetActionList(List);
    Action->SetCaption("Save");
    Action->SetHint("Saves");
    Action->SetImageIndex(2);
    Action->SetOnExecute(AOnExecute);
  }
};

}  // namespace zqtest
