// The data-aware edit: the field's text, a key in the read-only input that
// starts editing, the posted text written into the record.
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQEdit.h"
#include "tests/components/inputs/InputsDataFixture.h"

namespace zqtest_checkbox {

using namespace zq;

class EditDataFixture : public InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Edit = rtl::Create<TIWZQJQEdit>(Form);
    Edit->SetName("EDIT1");
    Edit->SetParent(Form);
  }
  TIWZQJQEdit* Edit = nullptr;
};

TEST_F(EditDataFixture, AKeyStartsEditingAndThePostWritesTheRow) {
  Edit->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
  Bind(Edit->GetFieldDataLink(), "status");
  Data->Open();
  Row(1);
  EXPECT_EQ(Edit->GetText(), "paid");
  EXPECT_TRUE(Edit->GetReadOnly());
  ASSERT_TRUE(Edit->StartEditingCondition());
  Element(Edit);
  const int before = Session->GetCallBacks().Count();
  Element(Edit);
  EXPECT_EQ(Session->GetCallBacks().Count(), before) << "registered once";
  EXPECT_GT(before, 0);
  Edit->DoStartEditing();
  EXPECT_EQ(Data->GetState(), db::dsEdit);
  EXPECT_FALSE(Edit->GetReadOnly());
  Edit->GetInnerEdit()->SetValue("sent");
  Data->Post();
  EXPECT_EQ(Stored("status", 1), "sent");
}

TEST_F(EditDataFixture, StartEditingNeedsItsCondition) {
  struct TCase {
    const char* Name;
    TIWZQFieldDataLinkStateChangeOperation Op;
    bool AutoEdit, Enabled;
  };
  const TCase cases[] = {
      {"AutoEdit off", scoReadOnly, false, true},
      {"scoEnable", scoEnable, true, true},
      {"disabled", scoReadOnly, true, false},
  };
  for (const TCase& c : cases) {
    Edit->GetFieldDataLink()->SetStateChangeOperation(c.Op);
    Bind(Edit->GetFieldDataLink(), "status");
    Source->SetAutoEdit(c.AutoEdit);
    Data->Open();
    Row(2);
    Edit->SetEnabled(c.Enabled);
    Edit->DoStartEditing();
    EXPECT_NE(Data->GetState(), db::dsEdit) << c.Name;
    Data->Close();
  }
}

}  // namespace zqtest_checkbox
