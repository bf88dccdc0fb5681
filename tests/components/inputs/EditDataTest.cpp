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

// The input is read-only until the callback's answer makes it writable: the
// hook runs on keydown and hands every key to the page function, which keeps
// the keys typed meanwhile (the first one included) and types them in then.
TEST_F(EditDataFixture, TheStartEditingHookHandsEveryKeyToThePage) {
  Edit->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
  Bind(Edit->GetFieldDataLink(), "status");
  Data->Open();
  iw::TIWPageContext40 page(Session.get());
  iw::TIWContainerContext cc(Form, Session.get());
  Form->RenderChild(Edit, cc, &page);
  EXPECT_EQ(page.GetInitProc(),
            "$(\"#EDIT1INNER\").keydown(function(e) {if ($(this)[0].readOnly)  "
            "ZQStartEditingKey(this,e,IsAlphaNumericKey(e),EDIT1IWCL,\"EDIT1.DoStartEditing\");return true; });\r\n");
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

TEST_F(EditDataFixture, OpeningTakesOverTheFieldsSizeMaskAndAlignment) {
  Bind(Edit->GetFieldDataLink(), "status");
  Data->Open();
  db::TField* status = Data->FieldByName("status");
  ASSERT_EQ(status->GetSize(), 12);
  EXPECT_EQ(Edit->GetMaxLength(), 12);
  // A MaxLength equal to the field's size goes back to 0 when the form is
  // loaded; another one stays.
  Edit->Loaded();
  EXPECT_EQ(Edit->GetMaxLength(), 0);
  Edit->SetMaxLength(5);
  Edit->Loaded();
  EXPECT_EQ(Edit->GetMaxLength(), 5);
  Edit->SetMaxLength(0);
  // The field's mask and alignment come over when the link (re)opens.
  status->SetEditMask("aaaa");
  status->SetAlignment(db::taRightJustify);
  Edit->GetFieldDataLink()->SetDataSource(nullptr);
  Bind(Edit->GetFieldDataLink(), "status");
  EXPECT_TRUE(Edit->MaskEnabled());
  EXPECT_EQ(Edit->GetMaskOptions()->GetMask(), "aaaa");
  EXPECT_EQ(Edit->GetAlignment(), vcl::taRightJustify);
  EXPECT_EQ(Edit->GetText(), "paid");
  // A number field brings no size; a null value switches the mask off.
  auto rebind = [&](const char* AField) {
    Edit->GetFieldDataLink()->SetDataSource(nullptr);
    Edit->GetFieldDataLink()->SetFieldName(AField);
    Edit->GetFieldDataLink()->SetDataSource(Source.get());
  };
  Edit->SetMaxLength(0);
  rebind("level");
  EXPECT_EQ(Edit->GetMaxLength(), 0);
  Row(3);
  rebind("level");
  EXPECT_FALSE(Edit->MaskEnabled());
  EXPECT_EQ(Edit->GetText(), "");
}

}  // namespace zqtest_checkbox
