// The handler log of the control tests, and an action list with an image list and one action "Save" (hint "Saves",
// image 2) whose execute runs the test's handler: what the action tests of
// the buttons link to.
#pragma once

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"

namespace zqtest {

/// Counts the server handlers a test's controls call and keeps the last sender.
class THandlerLog : public rtl::TObject {
 public:
  void Click(rtl::TObject* Sender, rtl::TStrings*) {
    ++Clicks;
    LastSender = Sender;
  }
  void Simple(rtl::TObject* Sender) {
    ++Simples;
    LastSender = Sender;
  }
  void Execute(rtl::TObject* Sender) {
    ++Executes;
    LastSender = Sender;
  }
  int Clicks = 0, Simples = 0, Executes = 0;
  rtl::TObject* LastSender = nullptr;
};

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

/// A control fixture `Base` (with its `Form`) plus the test action, whose
/// execute runs `Handlers::Execute` of `H`.
template <class Base, class Handlers>
class TWithTestAction : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Test.Create(this->Form, rtl::TNotifyEvent(&H, &Handlers::Execute));
    List = Test.List;
    Images = Test.Images;
    Action = Test.Action;
  }
  TTestAction Test;
  vcl::TActionList* List = nullptr;
  vcl::TImageList* Images = nullptr;
  vcl::TAction* Action = nullptr;
  Handlers H;
};

}  // namespace zqtest
