// The check box Ex bound to a field of an SQLite table: TrueValue/FalseValue
// written and read (in any letter case), a Boolean field, a field the link
// may not modify, null values, the posted state going into the record, the
// enabled, read-only and edit-class steps of the link's state and its events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/components/inputs/InputsDataFixture.h"

using ::testing::HasSubstr;

namespace zqtest_checkbox {

using namespace zq;

class CheckBoxExDataTest : public InputsDataFixture {
 protected:
  TIWZQCheckDataLink* Link() { return Box->GetCheckDataLink(); }
};

TEST_F(CheckBoxExDataTest, TrueValueAndFalseValueAreWrittenAndReadInAnyCase) {
  Link()->SetTrueValue("Y");
  Link()->SetFalseValue("N");
  Bind(Link(), "code");
  Data->Open();
  EXPECT_TRUE(Box->GetChecked());  // row 1: "Y"
  Data->Edit();
  Box->SetValueByName("CB1_JQ_DATA", "false");  // posted while editing: into the record
  EXPECT_EQ(Data->FieldByName("code")->GetAsString(), "N");
  Data->Post();
  EXPECT_EQ(Stored("code", 1), "N");
  EXPECT_FALSE(Box->GetChecked());
  Data->Edit();
  Box->SetChecked(true);
  Data->Post();  // the post writes the box's state
  EXPECT_EQ(Stored("code", 1), "Y");
  Row(3);
  EXPECT_TRUE(Box->GetChecked());  // "y"
  Row(2);
  EXPECT_FALSE(Box->GetChecked());
  Row(4);
  EXPECT_FALSE(Box->GetChecked());  // null
}

TEST_F(CheckBoxExDataTest, ABooleanFieldIsWrittenTrueAndFalse) {
  Bind(Link(), "active");
  Data->Open();
  EXPECT_TRUE(Box->GetChecked());
  Data->Edit();
  Box->SetValueByName("CB1_JQ_DATA", "0");
  Data->Post();
  EXPECT_EQ(Stored("active", 1), "0");
  Row(2);
  EXPECT_FALSE(Box->GetChecked());
  Data->Edit();
  Box->SetValueByName("CB1_JQ_DATA", "TRUE");
  Data->Post();
  EXPECT_EQ(Stored("active", 2), "1");
  // Browsing, a posted state stays in the box.
  Box->SetValueByName("CB1_JQ_DATA", "false");
  EXPECT_FALSE(Box->GetChecked());
  EXPECT_EQ(Stored("active", 2), "1");
}

TEST_F(CheckBoxExDataTest, AFieldTheLinkMayNotModifyShowsItsState) {
  // Such a field is not left unchecked: the box reads it as the
  // framework-based box does: display text or Boolean.
  Link()->SetReadOnly(true);
  Bind(Link(), "active");
  Data->Open();
  EXPECT_FALSE(Link()->GetCanModify());
  EXPECT_TRUE(Box->GetChecked());
  Row(2);
  EXPECT_FALSE(Box->GetChecked());
  // With a TrueValue the display text is compared.
  Link()->SetTrueValue("yes");
  Data->FieldByName("code")->SetOnGetText(db::TFieldGetTextEvent([](db::TField* f, std::string& text, bool display) {
    text = display ? (f->GetAsString() == "N" ? "YES" : "no") : f->GetAsString();
  }));
  Link()->SetFieldName("code");
  Row(1);
  EXPECT_FALSE(Box->GetChecked());
  Row(2);
  EXPECT_TRUE(Box->GetChecked());  // displayed "YES"
  Link()->SetReadOnly(false);
  Box->DataLinkDataChange();
  EXPECT_FALSE(Box->GetChecked());  // edit text "N"
}

TEST_F(CheckBoxExDataTest, EnabledFollowsTheDataSetAndEditingByStateChangeOperation) {
  Bind(Link(), "active");
  EXPECT_FALSE(Box->GetEnabled());  // a closed data set
  Data->Open();
  EXPECT_FALSE(Box->GetEnabled());  // browsing
  Data->Edit();
  EXPECT_TRUE(Box->GetEnabled());
  Data->Cancel();
  EXPECT_FALSE(Box->GetEnabled());

  Link()->SetStateChangeOperation(scoReadOnly);
  Data->Close();
  Data->Open();
  EXPECT_TRUE(Box->GetEnabled());
  EXPECT_TRUE(Opts()->GetReadOnly());
  Data->Edit();
  EXPECT_FALSE(Opts()->GetReadOnly());
  Data->Cancel();
  EXPECT_TRUE(Opts()->GetReadOnly());

  Link()->SetStateChangeOperation(scoNone);
  Opts()->SetReadOnly(false);
  Data->Edit();
  Box->SetEnabled(false);
  Data->Cancel();
  EXPECT_FALSE(Box->GetEnabled());  // editing left it alone
  Data->Close();
  EXPECT_FALSE(Box->GetEnabled());
  Data->Open();
  EXPECT_TRUE(Box->GetEnabled());  // the data set's activity still counts
  EXPECT_FALSE(Opts()->GetReadOnly());
}

TEST_F(CheckBoxExDataTest, TheEditClassAndTheStateGoToTheBrowserDuringACallback) {
  Bind(Link(), "active");
  Data->Open();
  Page();
  Callback(true);
  Data->Edit();
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#CB1").addClass("zq-datalink-editing");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#CB1_JQ").checkbox("option","disabled",false);)")) << answer;
  Data->Cancel();
  Data->Next();
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#CB1").removeClass("zq-datalink-editing");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#CB1_JQ").checkbox("option","checked",false);)")) << answer;
}

TEST_F(CheckBoxExDataTest, TheLinksEventsGetTheBox) {
  std::vector<std::string> calls;
  Link()->SetOnUpdateControl(rtl::TNotifyEvent([&](rtl::TObject* s) { calls.push_back(s == Box ? "control" : "?"); }));
  Link()->SetOnUpdateField(rtl::TNotifyEvent([&](rtl::TObject* s) { calls.push_back(s == Box ? "field" : "?"); }));
  Bind(Link(), "active");
  Data->Open();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "control");
  calls.clear();
  Data->Edit();
  Box->SetValueByName("CB1_JQ_DATA", "false");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "field"), calls.end());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "?"), 0);
}

}  // namespace zqtest_checkbox
