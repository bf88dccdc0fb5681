// The radio inputs Ex bound to fields of an SQLite table: a radio button Ex
// writes its value (True into a Boolean field), reads its state in any
// letter case, and two buttons of a group on one field leave the checked
// one's value whatever order their posts arrive in; a radio group Ex reads
// and writes an integer field's index and a text field's item value, clears
// the field when nothing is chosen, and its items follow the editing state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/components/inputs/RadioTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_checkbox {

using namespace zq;

class RadioExDataTest : public RadioFixture {};

TEST_F(RadioExDataTest, AButtonWritesItsValueAndReadsItInAnyCase) {
  TIWZQJQRadioButtonEx* paid = AddButton("RB1", "status", "PAID");
  Bind(paid->GetFieldDataLink(), "status");
  Data->Open();
  EXPECT_TRUE(paid->GetChecked());  // row 1: "paid"
  Row(2);
  EXPECT_FALSE(paid->GetChecked());
  Data->Edit();
  paid->SetValueByName("RB1_JQ_DATA", "true");
  Data->Post();
  EXPECT_EQ(Stored("status", 2), "PAID");
  Row(4);
  EXPECT_FALSE(paid->GetChecked());
  // Unchecked while the field names another value: the field stays.
  Data->Edit();
  paid->SetValueByName("RB1_JQ_DATA", "false");
  Data->Post();
  EXPECT_EQ(Stored("status", 4), "bogus");
  // Unchecked while the field names this button: the field is cleared.
  Row(2);
  Data->Edit();
  paid->SetValueByName("RB1_JQ_DATA", "false");
  Data->Post();
  EXPECT_EQ(Stored("status", 2), "NULL");
  EXPECT_FALSE(paid->GetChecked());
}

TEST_F(RadioExDataTest, ABooleanFieldHoldsTrueForTheCheckedButton) {
  TIWZQJQRadioButtonEx* b = AddButton("RB1");
  Bind(b->GetFieldDataLink(), "active");
  Data->Open();
  EXPECT_TRUE(b->GetChecked());
  Row(2);
  EXPECT_FALSE(b->GetChecked());
  Data->Edit();
  b->SetValueByName("RB1_JQ_DATA", "1");
  Data->Post();
  EXPECT_EQ(Stored("active", 2), "1");
  Row(4);
  EXPECT_FALSE(b->GetChecked());  // null
  Row(1);
  Data->Edit();
  b->SetValueByName("RB1_JQ_DATA", "false");
  Data->Post();
  EXPECT_EQ(Stored("active", 1), "NULL");
}

TEST_F(RadioExDataTest, TwoButtonsOnOneFieldKeepTheCheckedOnesValueInBothOrders) {
  TIWZQJQRadioButtonEx* paid = AddButton("RB1", "status", "paid");
  TIWZQJQRadioButtonEx* fresh = AddButton("RB2", "status", "new");
  Bind(paid->GetFieldDataLink(), "status");
  Bind(fresh->GetFieldDataLink(), "status");
  Data->Open();
  EXPECT_TRUE(paid->GetChecked());
  EXPECT_FALSE(fresh->GetChecked());
  const char* orders[][2] = {{"RB1_JQ_DATA", "RB2_JQ_DATA"}, {"RB2_JQ_DATA", "RB1_JQ_DATA"}};
  for (const auto& order : orders) {
    Row(1);
    Data->Edit();
    Data->FieldByName("status")->SetAsString("paid");
    // The user chose "new": RB2 posts true, RB1 false, in either order.
    for (const char* name : order) {
      const bool chosen = std::string(name) == "RB2_JQ_DATA";
      (chosen ? fresh : paid)->SetValueByName(name, chosen ? "true" : "false");
    }
    Data->Post();
    EXPECT_EQ(Stored("status", 1), "new") << order[0] << " first";
    EXPECT_TRUE(fresh->GetChecked());
    EXPECT_FALSE(paid->GetChecked());
  }
}

TEST_F(RadioExDataTest, TheEditingStateEnablesTheButtonAlsoForReadOnly) {
  for (TIWZQFieldDataLinkStateChangeOperation op : {scoEnable, scoReadOnly}) {
    TIWZQJQRadioButtonEx* b = AddButton("RB1", "", "paid");
    b->GetFieldDataLink()->SetStateChangeOperation(op);
    Bind(b->GetFieldDataLink(), "status");
    Data->Open();
    EXPECT_FALSE(b->GetEnabled()) << op;
    Data->Edit();
    EXPECT_TRUE(b->GetEnabled()) << op;
    Data->Cancel();
    EXPECT_FALSE(b->GetEnabled()) << op;
    Data->Close();
    b->Free();
  }
  // scoNone leaves it alone, even when the data set opens.
  TIWZQJQRadioButtonEx* b = AddButton("RB1", "", "paid");
  b->GetFieldDataLink()->SetStateChangeOperation(scoNone);
  Bind(b->GetFieldDataLink(), "status");
  Data->Open();
  EXPECT_TRUE(b->GetEnabled());
}

TEST_F(RadioExDataTest, AGroupReadsAndWritesATextFieldByValue) {
  TIWZQJQRadioGroupEx* g = AddGroup(3);
  const char* values[] = {"new", "paid", "shipped"};
  for (int i = 0; i < 3; ++i) g->GetItems()->GetItem(i)->SetValue(values[i]);
  Bind(g->GetFieldDataLink(), "status");
  Data->Open();
  EXPECT_EQ(g->GetItemIndex(), 1);  // "paid"
  Row(3);
  EXPECT_EQ(g->GetItemIndex(), 2);
  Row(4);
  EXPECT_EQ(g->GetItemIndex(), -1);  // "bogus"
  Data->Edit();
  g->SetValueByName("RG1_JQ_DATA", "new");
  Data->Post();
  EXPECT_EQ(Stored("status", 4), "new");
  Data->Edit();
  g->SetValueByName("RG1_JQ_DATA", "no such item");
  Data->Post();
  EXPECT_EQ(g->GetItemIndex(), -1);
  EXPECT_EQ(Stored("status", 4), "NULL");
}

TEST_F(RadioExDataTest, AGroupReadsAndWritesAnIntegerFieldByIndex) {
  TIWZQJQRadioGroupEx* g = AddGroup(3);
  Bind(g->GetFieldDataLink(), "level");
  Data->Open();
  EXPECT_EQ(g->GetItemIndex(), 2);
  Row(3);
  EXPECT_EQ(g->GetItemIndex(), -1);  // null
  Data->Edit();
  g->SetValueByName("RG1_JQ_DATA", g->GetItems()->GetItem(1)->GetValue());
  Data->Post();
  EXPECT_EQ(Stored("level", 3), "1");
  Row(4);  // 9: no such item, nothing checked
  EXPECT_EQ(g->GetItemIndex(), 9);
  EXPECT_THAT(Markup(g), ::testing::Not(HasSubstr("checked")));
  Data->Edit();
  Data->Post();  // the post writes the group's state: none chosen clears the field
  EXPECT_EQ(Stored("level", 4), "NULL");
}

TEST_F(RadioExDataTest, AGroupsItemsFollowTheEditingState) {
  TIWZQJQRadioGroupEx* g = AddGroup(2);
  g->GetItems()->GetItem(0)->SetValue("new");
  Bind(g->GetFieldDataLink(), "status");
  Data->Open();
  EXPECT_TRUE(g->GetItems()->GetItem(0)->GetDisabled());
  EXPECT_TRUE(g->GetItems()->GetItem(1)->GetDisabled());
  EXPECT_TRUE(g->GetEnabled());  // the group itself stays enabled
  Data->Edit();
  EXPECT_FALSE(g->GetItems()->GetItem(0)->GetDisabled());
  EXPECT_FALSE(g->GetItems()->GetItem(1)->GetDisabled());
  Data->Cancel();
  EXPECT_TRUE(g->GetItems()->GetItem(1)->GetDisabled());
}

}  // namespace zqtest_checkbox
