// Forms and message boxes nobody answers end at once with Cancel or No; an
// installed handler answers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Streaming.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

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

// A form file holds each menu item inside its menu or item and each control
// inside the control that holds it, once, and reads them back there.
TEST(Forms, AFormFileNestsMenuItemsAndControlsOnce) {
  for (const rtl::TClassInfo* c : {TMainMenu::StaticClass(), TMenuItem::StaticClass(), TWinControl::StaticClass()})
    rtl::RegisterClass(c);
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  form->SetName("Form1");
  auto* menu = rtl::Create<TMainMenu>(form.get());
  menu->SetName("MainMenu1");
  auto item = [&](TMenuItem* AParent, const char* AName) {
    auto* m = rtl::Create<TMenuItem>(form.get());
    m->SetName(AName);
    AParent->Add(m);
    return m;
  };
  TMenuItem* view = item(menu->GetItems(), "MnuView");
  item(view, "MnuZoom");
  auto* box = rtl::Create<TWinControl>(form.get());
  box->SetName("Box");
  box->SetParent(form.get());
  auto* inner = rtl::Create<TWinControl>(form.get());
  inner->SetName("Inner");
  inner->SetParent(box);

  const std::string text = rtl::ComponentToString(form.get());
  std::string outline;
  for (std::size_t at = 0; (at = text.find("object ", at)) != std::string::npos; at += 7)
    outline += std::to_string(at - text.rfind('\n', at) - 1) + ":" + text.substr(at + 7, text.find(':', at) - at - 7) + " ";
  EXPECT_EQ(outline, "0:Form1 2:MainMenu1 4:MnuView 6:MnuZoom 2:Box 4:Inner ") << text;

  std::unique_ptr<TForm> copy(rtl::Create<TForm>(nullptr));
  rtl::ReadComponentFromString(text, copy.get());
  auto* readMenu = dynamic_cast<TMainMenu*>(copy->FindComponent("MainMenu1"));
  ASSERT_NE(readMenu, nullptr);
  ASSERT_EQ(readMenu->GetItems()->GetCount(), 1);
  EXPECT_EQ(readMenu->GetItems()->GetItems(0)->GetName(), "MnuView");
  EXPECT_EQ(readMenu->GetItems()->GetItems(0)->GetCount(), 1);
  EXPECT_EQ(dynamic_cast<TControl*>(copy->FindComponent("Inner"))->GetParent(), copy->FindComponent("Box"));
  EXPECT_EQ(rtl::ComponentToString(copy.get()), text);
}

// A tab order set against the order the controls were made in: the file
// holds the controls in their child order, each with its place, and reading
// it gives every control its place back, whichever order the places come in.
TEST(Forms, AFormFileKeepsTheTabOrderOfItsControls) {
  rtl::RegisterClass(TWinControl::StaticClass());
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  form->SetName("Form1");
  const char* const names[] = {"First", "Second", "Third", "Fourth"};
  std::vector<TWinControl*> made;
  for (const char* name : names) {
    auto* c = rtl::Create<TWinControl>(form.get());
    c->SetName(name);
    c->SetParent(form.get());
    made.push_back(c);
  }
  // Tab runs Third, Fourth, Second, First: the places read 3, 2, 0, 1.
  made[0]->SetTabOrder(3);
  made[1]->SetTabOrder(2);
  made[2]->SetTabOrder(0);
  const std::vector<int> places{3, 2, 0, 1};
  for (std::size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i]->GetTabOrder(), places[i]) << names[i];

  const std::string text = rtl::ComponentToString(form.get());
  std::unique_ptr<TForm> copy(rtl::Create<TForm>(nullptr));
  rtl::ReadComponentFromString(text, copy.get());
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(dynamic_cast<TWinControl*>(copy->FindComponent(names[i]))->GetTabOrder(), places[i]) << names[i];
  EXPECT_EQ(rtl::ComponentToString(copy.get()), text);
}
