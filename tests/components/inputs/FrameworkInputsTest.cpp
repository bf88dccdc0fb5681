// The framework-based check box, radio button and radio group:
// size, class and no font, the check box's class text, the radio button's
// INPUT after a callback, and their field bindings on an SQLite table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQRadio.h"
#include "platform/classes/TypInfo.h"
#include "tests/components/inputs/InputsDataFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

// Checks a check box, a radio button and a radio group on a page and against an SQLite table.
// SetUp puts one of each on the form, over the base fixture's table, and leaves the query closed,
// so each data test binds a link and opens it itself. A value then goes from the current row into
// the control, and a posted or assigned one goes back between Edit and Post, after which the
// database itself is read. The other tests look at markup, callback answers and property defaults.
class FrameworkInputsTest : public InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Check = iwtest::AddControl<TIWZQJQCheckBox>(Form, Form, "FCB1", 10, 40, 100, 21);
    Radio = iwtest::AddControl<TIWZQJQRadioButton>(Form, Form, "RB1", 10, 70, 100, 21);
    Group = iwtest::AddControl<TIWZQJQRadioGroup>(Form, Form, "RG1", 10, 100, 100, 21);
    // The order fixes the indexes the tests count on: new is 0, paid 1 and shipped 2, while the
    // "bogus" of row 4 matches none.
    for (const char* item : {"new", "paid", "shipped"}) Group->GetItems()->Add(item);
  }
  /// What a form file writes of a property.
  static bool Written(rtl::TObject* AObj, const char* AName) {
    // A property counts as written only when it exists, is stored and differs from its default; a
    // name without property information gives false too.
    const rtl::TPropInfo* p = rtl::GetPropInfo(AObj, AName);
    return p && rtl::IsStoredProp(AObj, *p) && !rtl::IsDefaultPropValue(AObj, *p);
  }

  TIWZQJQCheckBox* Check = nullptr;
  TIWZQJQRadioButton* Radio = nullptr;
  TIWZQJQRadioGroup* Group = nullptr;
};

TEST_F(FrameworkInputsTest, NewInputsAre100By21InUiWidgetWithoutFont) {
  // The list's type is spelled out because the three pointers have different classes, from which
  // no common element type could be deduced.
  for (iw::TIWBaseControl* c : std::initializer_list<iw::TIWBaseControl*>{
           rtl::Create<TIWZQJQCheckBox>(Form), rtl::Create<TIWZQJQRadioButton>(Form), rtl::Create<TIWZQJQRadioGroup>(Form)}) {
    const std::string name = c->ClassType()->Name;
    EXPECT_EQ(c->GetWidth(), 100) << name;
    EXPECT_EQ(c->GetHeight(), 21) << name;
    EXPECT_EQ(c->GetCss(), "ui-widget") << name;
    EXPECT_FALSE(Written(c, "Css")) << name;
    EXPECT_FALSE(Written(c, "Enabled")) << name;
    EXPECT_FALSE(c->GetStyleRenderOptions()->GetRenderFont()) << name;
    c->SetCss("other");
    EXPECT_TRUE(Written(c, "Css")) << name;
  }
  // The check box's switches are its own class, whose font default is off.
  iw::TIWStyleRenderOptions* options = Check->GetStyleRenderOptions();
  EXPECT_EQ(options->ClassType(), TIWCheckBoxStyleRenderOptions::StaticClass());
  EXPECT_FALSE(Written(options, "RenderFont"));
  EXPECT_EQ(Radio->GetStyleRenderOptions()->ClassType(), iw::TIWStyleRenderOptions::StaticClass());
}

TEST_F(FrameworkInputsTest, NoFontStyleIsRenderedAndTheCheckBoxClassEndsWithItsName) {
  Check->GetIWFont()->SetName("Arial");
  // An enabled, named font is what would normally reach the markup, so its absence below comes
  // from the render switch and not from an empty font.
  Check->GetIWFont()->SetEnabled(true);
  Check->SetCaption("Discontinued");
  const std::string box = Element(Check);
  EXPECT_THAT(box, Not(HasSubstr("font"))) << box;
  EXPECT_THAT(box, HasSubstr(R"(class="ui-widget FCB1CSS ")")) << box;
  Radio->GetIWFont()->SetName("Arial");
  Radio->GetIWFont()->SetEnabled(true);
  const std::string radio = Element(Radio);
  EXPECT_THAT(radio, Not(HasSubstr("font"))) << radio;
  EXPECT_THAT(radio, HasSubstr(R"(class="ui-widget")")) << radio;
  // The framework's own check box writes the font.
  auto* plain = iwtest::AddControl<iw::TIWCheckBox>(Form, Form, "Plain", 0, 0, 100, 21);
  plain->GetIWFont()->SetName("Arial");
  plain->GetIWFont()->SetEnabled(true);
  EXPECT_THAT(Element(plain), HasSubstr("font-family:Arial"));
}

TEST_F(FrameworkInputsTest, ACallbackSetsTheRadioButtonsInputToItsState) {
  Page();
  Callback(true);
  EXPECT_EQ(Radio->jsInputDisabled(), R"(el=document.getElementById("RB1_INPUT");if(el){el.disabled=false})");
  Radio->SetEnabled(false);
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[el=document.getElementById("RB1_INPUT");if(el){el.disabled=true}]]>)"))
      << answer;
  Radio->SetEnabled(true);
  // Enabled is true again here, so the disabled input comes from Editable alone: the input is live
  // only when both are true.
  Radio->set_Editable(false);
  EXPECT_THAT(Answer(), HasSubstr(R"(if(el){el.disabled=true})"));
  Radio->set_Editable(true);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(el=document.getElementById("RB1_INPUT");if(el){el.disabled=false})"))
      << answer;
  EXPECT_THAT(Answer(), Not(HasSubstr("RB1_INPUT")));  // nothing changed, nothing sent
}

TEST_F(FrameworkInputsTest, TheCheckBoxWritesItsTextsAndPostsIntoTheRecord) {
  TIWZQCheckDataLink* link = Check->GetDataLink();
  link->SetTrueValue("Y");
  link->SetFalseValue("N");
  Bind(link, "code");
  Data->Open();
  EXPECT_TRUE(Check->GetChecked());
  Data->Edit();
  // Row 1 holds "Y" and shows as checked; the posted "off" unchecks the box, and Post writes the
  // link's false text, "N".
  Check->SetValue("off");  // the framework's posted value
  Data->Post();
  EXPECT_EQ(Stored("code", 1), "N");
  // Row 3 holds a lower-case "y" against the true text "Y", so the match has to ignore case.
  Row(3);
  EXPECT_TRUE(Check->GetChecked());  // "y"
  // Without texts the Boolean.
  link->SetTrueValue("");
  link->SetFalseValue("");
  link->SetFieldName("active");
  Data->Edit();
  Check->SetChecked(false);
  Data->Post();
  EXPECT_EQ(Stored("active", 3), "0");
}

TEST_F(FrameworkInputsTest, AFieldTheLinkMayNotModifyIsReadByItsDisplayText) {
  TIWZQCheckDataLink* link = Check->GetDataLink();
  link->SetTrueValue("Shown");
  link->SetReadOnly(true);
  Data->Open();
  // The handler gives "Shown" for display and the stored "Y" for editing, so the check state tells
  // which of the two was compared with the true text "Shown".
  Data->FieldByName("code")->SetOnGetText(db::TFieldGetTextEvent([](db::TField* f, std::string& text, bool display) {
    text = display ? "Shown" : f->GetAsString();
  }));
  Bind(link, "code");
  EXPECT_TRUE(Check->GetChecked());
  link->SetReadOnly(false);
  Check->DataLinkDataChange();
  EXPECT_FALSE(Check->GetChecked());  // the edit text "Y"
}

TEST_F(FrameworkInputsTest, TheRadioButtonReadsAndWritesTheBoolean) {
  Bind(Radio->GetDataLink(), "active");
  Data->Open();
  EXPECT_TRUE(Radio->GetChecked());
  Row(2);
  EXPECT_FALSE(Radio->GetChecked());
  Data->Edit();
  Radio->SetValue("RB1");  // the framework posts the checked button's name
  Data->Post();
  EXPECT_EQ(Stored("active", 2), "1");
  // Row 4 holds null in active, which reads as unchecked.
  Row(4);
  EXPECT_FALSE(Radio->GetChecked());
}

TEST_F(FrameworkInputsTest, TheRadioGroupWritesTextOrIndexAndClearsOnNone) {
  Bind(Group->GetDataLink(), "status");
  Data->Open();
  EXPECT_EQ(Group->GetItemIndex(), 1);  // "paid"
  Data->Edit();
  // Status is a text field, so index 2 is stored as its entry, "shipped"; level, further down, is
  // a number and stores the index itself.
  Group->SetValue("2");  // posted index
  Data->Post();
  EXPECT_EQ(Stored("status", 1), "shipped");
  Data->Edit();
  Group->SetItemIndex(-1);
  Data->Post();
  EXPECT_EQ(Stored("status", 1), "NULL");
  Row(4);
  EXPECT_EQ(Group->GetItemIndex(), -1);  // "bogus" is no entry

  Group->GetDataLink()->SetFieldName("level");
  Row(1);
  EXPECT_EQ(Group->GetItemIndex(), 2);
  Data->Edit();
  Group->SetItemIndex(0);
  Data->Post();
  EXPECT_EQ(Stored("level", 1), "0");
  Row(3);
  EXPECT_EQ(Group->GetItemIndex(), -1);  // null
  // An index beyond the entries (taken away after it was chosen) clears the text field.
  Group->GetDataLink()->SetFieldName("status");
  Row(2);
  Data->Edit();
  // Row 2 holds "new". Index 2 is valid when chosen but has no entry by the time of Post, so null
  // is written and the old text does not stay.
  Group->SetItemIndex(2);
  Group->GetItems()->Delete(2);
  Data->Post();
  EXPECT_EQ(Stored("status", 2), "NULL");
}

TEST_F(FrameworkInputsTest, WithScoNoneEditingLeavesEnabledAloneButOpeningAndClosingDoNot) {
  // A braced list in a range-for needs elements of one type; the cast brings the check box's
  // derived link to the base type the other two already have.
  for (TIWZQFieldDataLink* link : {static_cast<TIWZQFieldDataLink*>(Check->GetDataLink()), Radio->GetDataLink(),
                                   Group->GetDataLink()})
    link->SetStateChangeOperation(scoNone);
  Bind(Check->GetDataLink(), "active");
  Bind(Radio->GetDataLink(), "active");
  Bind(Group->GetDataLink(), "status");
  auto enabled = [&] {
    return std::string(Check->GetEnabled() ? "1" : "0") + (Radio->GetEnabled() ? "1" : "0") + (Group->GetEnabled() ? "1" : "0");
  };
  Data->Open();
  EXPECT_EQ(enabled(), "111");
  // Set by hand against what opening gave, so that a change made by Edit or Cancel would show up
  // as a 1.
  Check->SetEnabled(false);
  Radio->SetEnabled(false);
  Group->SetEnabled(false);
  Data->Edit();
  Data->Cancel();
  EXPECT_EQ(enabled(), "000");
  Data->Close();
  Data->Open();
  EXPECT_EQ(enabled(), "111");
  Data->Close();
  EXPECT_EQ(enabled(), "000");
  // With scoEnable (the default) they follow editing.
  for (TIWZQFieldDataLink* link : {static_cast<TIWZQFieldDataLink*>(Check->GetDataLink()), Radio->GetDataLink(),
                                   Group->GetDataLink()})
    link->SetStateChangeOperation(scoEnable);
  Data->Open();
  EXPECT_EQ(enabled(), "000");
  Data->Edit();
  EXPECT_EQ(enabled(), "111");
  Data->Cancel();
  EXPECT_EQ(enabled(), "000");
}

}  // namespace zqtest_checkbox
