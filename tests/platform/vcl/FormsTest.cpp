// Forms and message boxes nobody answers end at once with Cancel or No; an
// installed handler answers them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Forms.h"

namespace {

using namespace vcl;

TEST(Forms, UnansweredDialogsEndWithCancelOrNo) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(form->GetModalResult(), mrCancel);
  struct TCase {
    TMsgDlgButtons Buttons;
    TModalResult Result;
  } cases[] = {{mbYesNo, mrNo}, {mbOKCancel, mrCancel}, {mbYesNoCancel, mrCancel}, {{mbOK}, mrCancel}};
  for (const auto& c : cases) EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, c.Buttons), c.Result);
}

TEST(Forms, AHandlerAnswersAndIsRemovedAgain) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* item = rtl::Create<TControl>(form.get());
  item->SetName("Item1");
  auto previous = SetShowModalHandler([](TForm* f) {
    static_cast<TControl*>(f->FindComponent("Item1"))->SetHint("picked");
    return mrOk;
  });
  EXPECT_FALSE(previous);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(item->GetHint(), "picked");
  // A handler that gives no answer leaves the form cancelled.
  SetShowModalHandler([](TForm*) { return mrNone; });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  SetShowModalHandler(nullptr);
  EXPECT_EQ(form->ShowModal(), mrCancel);

  std::string asked;
  SetMessageDlgHandler([&](const std::string& m, TMsgDlgType, TMsgDlgButtons) {
    asked = m;
    return mrYes;
  });
  EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, mbYesNo), mrYes);
  EXPECT_EQ(asked, "Replace?");
  SetMessageDlgHandler(nullptr);
  EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, mbYesNo), mrNo);
}

}  // namespace
