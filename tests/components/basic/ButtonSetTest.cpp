// The button set: its markup, start-up script and literals, the posted
// states of radio groups and check boxes (crafted posts included), the
// setters during a callback, the click road, pictures, actions, context
// menus and the teardown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButtons.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ActnList.h"
#include "tests/components/basic/ActionTestSupport.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_buttonset {

using namespace zq;

using THandlers = zqtest::THandlerLog;

/// A session with a form and one set "BS1" (HTML name BS1).
class ButtonSetFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The table tests call this again after freeing the form, to give each case a new form with an
  // empty set.
  void SetUp() override {
    TFormFixture::SetUp();
    Set = rtl::Create<TIWZQJQButtonSet>(Form);
    Set->SetName("BS1");
    Set->SetParent(Form);
  }
  // The button goes to the end of the list, and its index there forms its id: the first is BS1_0.
  // The default group -1 is also what a new button has by itself.
  TIWZQJQListButton* Add(TIWZQJQButtonType AType, const std::string& ALabel, int AGroup = -1) {
    TIWZQJQListButton* b = Set->Buttons()->Add();
    b->SetButtonType(AType);
    b->SetLabel_(ALabel);
    b->SetGroupIndex(AGroup);
    return b;
  }
  /// Radio A and B in group 0, radio C in group 1, check box D, push button E.
  void AddStandardButtons() {
    // The positions matter to the tests that use these: A to E get the indexes 0 to 4, so the
    // check box is BS1_3 and the push button BS1_4.
    Add(jqbtRadio, "A", 0);
    Add(jqbtRadio, "B", 0);
    Add(jqbtRadio, "C", 1);
    Add(jqbtCheckBox, "D");
    Add(jqbtButton, "E");
  }
  TIWZQJQListButton* Item(int i) { return Set->Buttons()->GetItems(i); }
  // Renders the set alone, without a page around it. The style rules it adds to the page context
  // are kept in Styles, replacing those of the last call. A set that yields no tag gives an empty
  // string.
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Set, nullptr, &page);
    iw::TIWHTMLTagPtr t = Set->GetHtmlTag(ctx);
    Styles = page.GetStyles();
    return t ? t->Render() : std::string();
  }
  // The options of button i as the literal that its widget is started with.
  std::string Literal(int i) { return Item(i)->GetJSon()->AsJSon(false, true, false); }
  // One digit for each button in list order: "10100" means that A and C of the standard buttons
  // are checked.
  std::string Checked() {
    std::string s;
    for (int i = 0; i < Set->Buttons()->GetCount(); ++i) s += Item(i)->GetChecked() ? "1" : "0";
    return s;
  }

  TIWZQJQButtonSet* Set = nullptr;
  // Filled by Tag(), so call that before reading it.
  std::string Styles;
};

// ---------------------------------------------------------------------------
// Markup
// ---------------------------------------------------------------------------

TEST_F(ButtonSetFixture, EmptyListRendersAndWritesNothing) {
  EXPECT_EQ(Tag(), "");
  EXPECT_EQ(Set->GetRenderScript(), "");
  // Asking for the list must make no difference: with no buttons in it there is still no markup
  // and no script.
  Set->Buttons();
  EXPECT_EQ(Tag(), "");
  EXPECT_EQ(Set->GetRenderScript(), "");
  rtl::TStringList names;
  Set->GetInputControlNames(&names);
  EXPECT_EQ(names.GetCount(), 0);
}

// Radio buttons and check boxes render as an input and a label, where the label carries the text,
// hint and size; a push button is one element that carries these itself, its text left to the
// widget. The input's name is the set's name with G and the group for a radio button, so group 2
// gives BS1_G2, and the button's own id for a check box.
TEST_F(ButtonSetFixture, ElementTable) {
  struct TCase {
    const char* Name;
    std::function<void(ButtonSetFixture&)> Setup;
    const char* Html;
  };
  const TCase cases[] = {
      {"radio", [](ButtonSetFixture& f) { f.Add(jqbtRadio, "One", 0); },
       R"(<input type="radio" id="BS1_0" name="BS1_G0"><label for="BS1_0" style="height: 21px;" class="box-size-fix">One</label>)"},
      {"checked radio with a hint",
       [](ButtonSetFixture& f) {
         TIWZQJQListButton* b = f.Add(jqbtRadio, "One", 2);
         b->SetChecked(true);
         b->SetHint("Pick \"one\"");
       },
       R"(<input type="radio" id="BS1_0" name="BS1_G2" checked="checked"><label title="Pick &quot;one&quot;" for="BS1_0" style="height: 21px;" class="box-size-fix">One</label>)"},
      {"check box posts under its id", [](ButtonSetFixture& f) { f.Add(jqbtCheckBox, "Bold"); },
       R"(<input type="checkBox" id="BS1_0" name="BS1_0"><label for="BS1_0" style="height: 21px;" class="box-size-fix">Bold</label>)"},
      {"push button has no content", [](ButtonSetFixture& f) { f.Add(jqbtButton, "Go")->SetHint("Runs"); },
       R"(<button type="button" id="BS1_0" title="Runs" style="height: 21px;"></button>)"},
      {"width in percent",
       [](ButtonSetFixture& f) {
         TIWZQJQListButton* b = f.Add(jqbtButton, "Go");
         // The unit applies to the width alone: 50 becomes "50%" while the height stays in pixels.
         b->SetWidth(50);
         b->SetWidthUnit(jqcssPercentage);
       },
       R"(<button type="button" id="BS1_0" style="width: 50%;height: 21px;"></button>)"},
      {"position and width in pixels",
       [](ButtonSetFixture& f) {
         TIWZQJQListButton* b = f.Add(jqbtCheckBox, "X");
         b->SetLeft(3);
         b->SetTop(4);
         b->SetWidth(80);
       },
       R"(<input type="checkBox" id="BS1_0" name="BS1_0"><label for="BS1_0" style="left: 3px;top: 4px;width: 80px;height: 21px;" class="box-size-fix">X</label>)"},
      {"an invisible button keeps its index",
       [](ButtonSetFixture& f) {
         // No markup is written for it, but it still counts: the button after it is BS1_1 and not
         // BS1_0, so ids keep matching list positions.
         f.Add(jqbtButton, "Hidden")->SetVisible(false);
         f.Add(jqbtButton, "Shown");
       },
       R"(<button type="button" id="BS1_1" style="height: 21px;"></button>)"},
      {"label and hint are text",
       [](ButtonSetFixture& f) { f.Add(jqbtCheckBox, "Don't <b>")->SetHint("<i>'x'</i>"); },
       R"(<input type="checkBox" id="BS1_0" name="BS1_0"><label title="&lt;i&gt;&#39;x&#39;&lt;/i&gt;" for="BS1_0" style="height: 21px;" class="box-size-fix">Don&#39;t &lt;b&gt;</label>)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The set is owned by the form and goes with it; SetUp then makes both again, so that ids
    // start at BS1_0 in each case.
    Form->Free();
    SetUp();
    c.Setup(*this);
    EXPECT_EQ(Tag(), c.Html);
    // None of the cases has a picture, so no style rule may turn up.
    EXPECT_EQ(Styles, "");
  }
}

TEST_F(ButtonSetFixture, DesignHeightIsTwoPixelsLess) {
  Add(jqbtButton, "Go");
  // While designing, the button is drawn at the set's height less two: 21 - 2 = 19.
  Set->SetDesigning(true);
  EXPECT_EQ(Tag(), R"(<button type="button" id="BS1_0" style="height: 19px;"></button>)");
  iw::TIWHTMLTagPtr design = Set->RenderDesignHTML(nullptr);
  ASSERT_TRUE(design);
  // Searching backwards from position 0 can match only at the very start, so this checks what the
  // markup begins with, and the failure message prints all of it.
  EXPECT_EQ(design->Render().rfind(R"(<div ID="BS1" style="padding:0;margin:0;"><button type="button" id="BS1_0")", 0), 0u)
      << design->Render();
}

TEST_F(ButtonSetFixture, PictureRulesAreScopedToTheSet) {
  TIWZQJQListButton* b = Add(jqbtButton, "Go");
  b->GetIcons()->GetSecondaryPicture()->SetUrl("/img/s.png");
  Add(jqbtButton, "Plain");
  // Called for the style rules it leaves in Styles; the markup is not looked at.
  Tag();
  // The rule starts with #BS1, which limits it to elements inside this set. The second button has
  // no picture and adds no rule.
  EXPECT_EQ(Styles,
            "#BS1 .BS1_0_SecondaryClass { background-image:url(\"/img/s.png\");background-size:100% auto;}\r\n");
  // The widget gets the name of the class as its icon, not the address of the picture.
  EXPECT_EQ(Literal(0), R"({label:"Go",icons:{secondary:"BS1_0_SecondaryClass"}})");
  // The class name follows from the button's id and the icon's place, and is there even when that
  // place has no picture.
  EXPECT_EQ(b->GetIcons()->GetPictureClass("Primary"), "BS1_0_PrimaryClass");
  EXPECT_EQ(b->GetIcons()->GetRefClass(), "BS1");
}

// ---------------------------------------------------------------------------
// Start-up script and literals
// ---------------------------------------------------------------------------

TEST_F(ButtonSetFixture, StartUpScript) {
  THandlers h;
  Add(jqbtRadio, "A", 0);
  Add(jqbtCheckBox, "B")->SetChecked(true);
  // With no label and the text switched off, the script passes the label "notext".
  TIWZQJQListButton* go = Add(jqbtButton, "");
  go->SetText(false);
  // A handler on the server is what adds the executeAjaxEvent call to this button's click. It
  // names the button by its index, Items[2].
  go->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  // The buttons come first, each made into a widget with its click function and caption fix, and
  // the set is started after them. A click on a radio button writes its index into the inputs of
  // its group and marks the group's name as changed; a check box just marks its own id. These
  // marks are what makes the posted values count on the server. The line height 21px is the set's
  // height.
  EXPECT_EQ(Set->GetRenderScript(),
            "$(function(){"
            R"($("#BS1_0").button({label:"A"}).click(function (event){)"
            R"($("input[name=\"BS1_G0\"]").val( 0);AddChangedControl("BS1_G0");});)"
            R"($("label[for=BS1_0]").find(".ui-button-text").css({"padding-top":0,"padding-bottom":0,"line-height":"21px"});)"
            R"($("#BS1_1").button({label:"B",checked:true}).click(function (event){AddChangedControl("BS1_1");});)"
            R"($("label[for=BS1_1]").find(".ui-button-text").css({"padding-top":0,"padding-bottom":0,"line-height":"21px"});)"
            R"($("#BS1_2").button({label:"notext",text:false}).click(function (event){)"
            R"(   var url = "&ajaxevent=JQButtonSetOptions.Buttons.Items[2].OnClick";)"
            R"(   executeAjaxEvent(url,BS1IWCL,"BS1.DoAjaxRequest",true,null,true); } );)"
            R"($("#BS1_2").removeAttr("title");)"
            R"($("#BS1_2").find(".ui-button-text").css({"padding-top":0,"padding-bottom":0,"line-height":"21px"});)"
            R"($("#BS1").buttonset();});)");
}

// The literal holds what differs from the defaults, so an untouched button gives {}. Labels are
// escaped for HTML, since the widget writes them as markup, and then for the script. The
// apostrophe stays as it is here, while the rendered label has it as &#39;.
TEST_F(ButtonSetFixture, LiteralTable) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQListButton*)> Setup;
    const char* Literal;
  };
  const TCase cases[] = {
      {"defaults", [](TIWZQJQListButton*) {}, "{}"},
      {"label", [](TIWZQJQListButton* b) { b->SetLabel_("Go"); }, R"({label:"Go"})"},
      {"text off without label", [](TIWZQJQListButton* b) { b->SetText(false); }, R"({label:"notext",text:false})"},
      {"text off keeps its label",
       [](TIWZQJQListButton* b) {
         // The label is set after the text is switched off, and the real one still wins over
         // "notext".
         b->SetText(false);
         b->SetLabel_("Go");
       },
       R"({label:"Go",text:false})"},
      {"width in percent",
       [](TIWZQJQListButton* b) {
         b->SetWidth(50);
         // Only the unit reaches the literal; the width itself is written into the element's
         // style.
         b->SetWidthUnit(jqcssPercentage);
       },
       R"({widthUnit:"%"})"},
      {"server-only members stay out",
       [](TIWZQJQListButton* b) {
         // These settings shape the markup or the handling on the server, and the widget is not
         // told of them.
         b->SetButtonType(jqbtCheckBox);
         b->SetGroupIndex(3);
         b->SetLeft(1);
         b->SetTop(2);
         b->SetVisible(false);
         b->SetHint("h");
       },
       "{}"},
      {"the widget writes its label as HTML: markup is escaped",
       [](TIWZQJQListButton* b) { b->SetLabel_("Don't <b>\"x\"</b></script>"); },
       R"({label:"Don't &lt;b&gt;\"x\"&lt;\/b&gt;&lt;\/script&gt;"})"},
      {"disabled and checked", [](TIWZQJQListButton* b) {
         b->SetDisabled(true);
         b->SetChecked(true);
       },
       R"({checked:true,disabled:true})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form->Free();
    SetUp();
    c.Setup(Set->Buttons()->Add());
    EXPECT_EQ(Literal(0), c.Literal);
  }
}

TEST_F(ButtonSetFixture, NewButtonsHaveTheirDefaults) {
  TIWZQJQListButton* b = Set->Buttons()->Add();
  // Inserting at the front moves the older button along. Ids are worked out from the current
  // position, so `b` becomes BS1_1 although it was added first.
  TIWZQJQListButton* first = Set->Buttons()->Insert(0);
  EXPECT_EQ(b->GetButtonType(), jqbtRadio);
  EXPECT_EQ(b->GetGroupIndex(), -1);
  EXPECT_TRUE(b->GetText());
  EXPECT_TRUE(b->GetVisible());
  EXPECT_EQ(b->GetWidth(), 0);
  EXPECT_EQ(b->GetWidthUnit(), jqcssPixels);
  EXPECT_EQ(first->HTMLID(), "BS1_0");
  EXPECT_EQ(b->HTMLID(), "BS1_1");
  EXPECT_EQ(Set->GetWidth(), 75);
  EXPECT_EQ(Set->GetHeight(), 21);
  EXPECT_TRUE(Set->GetLoadHidden());
  EXPECT_EQ(Set->GetJQHTMLName(), "BS1");
  EXPECT_EQ(Set->GetJQButtonSetOptions()->GetJSon()->AsJSon(false, true, false), "{}");
}

// ---------------------------------------------------------------------------
// Posted states
// ---------------------------------------------------------------------------

TEST_F(ButtonSetFixture, InputNamesOncePerGroupAndPerCheckBox) {
  AddStandardButtons();
  rtl::TStringList names;
  Set->GetInputControlNames(&names);
  // A and B share a group and give one name, C gives the second and the check box its own id. The
  // push button posts no value and has no name here.
  EXPECT_EQ(names.GetText(), "BS1_G0\r\nBS1_G1\r\nBS1_3\r\n");
  // Names are compared without regard to case.
  EXPECT_TRUE(Set->IsForThisControl("bs1_g1"));
  EXPECT_FALSE(Set->IsForThisControl("BS1_4"));
}

// A group's value is the index of a button in the whole set, not within its group: C is the only
// one in group 1 and is checked by the value 2. The value counts only if it is a plain number
// naming a radio button of that same group; otherwise the states stay as they were. A check box
// takes "on" in lower case, and neither "ON" nor "true" checks it.
TEST_F(ButtonSetFixture, PostedValueTable) {
  struct TCase {
    const char* Name;
    const char* Input;
    const char* Value;
    const char* Checked;  // A B C D E after the post; before: A and C checked, D unchecked
  };
  const TCase cases[] = {
      {"group value checks its button, unchecks the group", "BS1_G0", "1", "01100"},
      {"the other group keeps its state", "BS1_G1", "2", "10100"},
      {"the checked button again", "BS1_G0", "0", "10100"},
      {"names are not case sensitive", "bs1_g0", "1", "01100"},
      {"out of range", "BS1_G0", "7", "10100"},
      {"negative", "BS1_G0", "-1", "10100"},
      {"not a number", "BS1_G0", "1x", "10100"},
      {"blank around", "BS1_G0", " 1", "10100"},
      {"empty", "BS1_G0", "", "10100"},
      {"a check box's index", "BS1_G0", "3", "10100"},
      {"a radio button of another group", "BS1_G0", "2", "10100"},
      {"a push button's index", "BS1_G0", "4", "10100"},
      {"check box on", "BS1_3", "on", "10110"},
      {"check box in another case", "BS1_3", "ON", "10100"},
      {"check box true", "BS1_3", "true", "10100"},
      {"a radio button's id", "BS1_0", "off", "10100"},
      {"a push button's id", "BS1_4", "on", "10100"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form->Free();
    SetUp();
    AddStandardButtons();
    // A and C are checked first so that a wrongly accepted value would show up as a change from
    // "10100".
    Item(0)->SetChecked(true);
    Item(2)->SetChecked(true);
    // Goes straight to the set, without the page dispatcher; ButtonSetPost covers the way through
    // a real request.
    Set->SetValueByName(c.Input, c.Value);
    EXPECT_EQ(Checked(), c.Checked);
  }
  // Off after on.
  Set->SetValueByName("BS1_3", "on");
  // Carries on with the set of the last case, which left D unchecked.
  Set->SetValueByName("BS1_3", "off");
  EXPECT_EQ(Checked(), "10100");
}

TEST_F(ButtonSetFixture, CheckingARadioButtonInCodeUnchecksItsGroup) {
  AddStandardButtons();
  Item(0)->SetChecked(true);
  Item(2)->SetChecked(true);
  Item(3)->SetChecked(true);
  // Takes the check from A, which shares group 0. C is in another group and D is a check box, so
  // both keep theirs.
  Item(1)->SetChecked(true);
  EXPECT_EQ(Checked(), "01110");
  // Unchecking does not bring A back: a group may have no checked button at all.
  Item(1)->SetChecked(false);
  EXPECT_EQ(Checked(), "00110");
}

// Sends clicks through the page dispatcher, so that posted values and the click arrive in one
// request. The handler on the third button records the states as it finds them, which shows
// whether the values were applied before it ran. The set has three radio buttons in group 0 and a
// check box at index 3.
class ButtonSetPost : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Set = rtl::Create<TIWZQJQButtonSet>(Form);
    Set->SetName("BS1");
    Set->SetParent(Form);
    for (int i = 0; i < 3; ++i) {
      // The type is not set here, as a new button is a radio button by default.
      TIWZQJQListButton* b = Set->Buttons()->Add();
      b->SetLabel_(std::string(1, static_cast<char>('A' + i)));
      b->SetGroupIndex(0);
    }
    Set->Buttons()->Add()->SetButtonType(jqbtCheckBox);
    // The starting state is "1000", which the page shows before the first click.
    Set->Buttons()->GetItems(0)->SetChecked(true);
    Set->Buttons()->GetItems(2)->GetOnClick()->SetOnEvent(TIWZQEvent(this, &ButtonSetPost::Clicked));
    Page();
  }
  // Builds Seen afresh on each run, so a test can empty it beforehand to learn whether the handler
  // was called.
  void Clicked(rtl::TObject*, rtl::TStrings*) {
    Seen = "";
    for (int i = 0; i < 4; ++i) Seen += Set->Buttons()->GetItems(i)->GetChecked() ? "1" : "0";
  }
  // Posts the fields along with a click on the third button. AChanged lists the names the browser
  // marks as changed, separated by commas; a field left out of it is posted but not applied.
  std::string Click(const std::string& AChanged, std::vector<std::pair<std::string, std::string>> AFields) {
    AFields.push_back({"callback", "BS1.DoAjaxRequest"});
    AFields.push_back({"ajaxevent", "JQButtonSetOptions.Buttons.Items[2].OnClick"});
    AFields.push_back({"IW_Changed", AChanged});
    auto rq = Post(AFields);
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  TIWZQJQButtonSet* Set = nullptr;
  std::string Seen;
};

TEST_F(ButtonSetPost, TheHandlerSeesThePostedStatesAndNothingIsSentBack) {
  const std::string answer = Click("BS1_G0,BS1_3", {{"BS1_G0", "2"}, {"BS1_3", "on"}});
  // The value 2 checks C and unchecks A, and "on" checks the box, all before the handler looks.
  EXPECT_EQ(Seen, "0011");
  // The browser already shows what it posted, so the new states must not come back as setters.
  EXPECT_THAT(answer, Not(HasSubstr("ui.prop"))) << answer;
  // Crafted values change nothing, and the next click still works.
  Click("BS1_G0,BS1_3", {{"BS1_G0", "3"}, {"BS1_3", "ON"}});
  // 3 is the index of the check box and "ON" is in the wrong case, so C and D stay checked.
  EXPECT_EQ(Seen, "0011");
  Click("BS1_G0,BS1_3", {{"BS1_G0", "0"}, {"BS1_3", "off"}});
  EXPECT_EQ(Seen, "1000");
  // Values not marked changed are not applied.
  Click("", {{"BS1_G0", "1"}});
  // The value 1 would have checked B, but its name is missing from the changed list.
  EXPECT_EQ(Seen, "1000");
}

TEST_F(ButtonSetPost, ClicksAreRefusedWhileTheSetIsHiddenOrDisabled) {
  // A click on the untouched set first shows that the handler is reached at all; without it the
  // empty results below would prove nothing.
  Click("", {});
  EXPECT_EQ(Seen, "1000");
  for (auto change : {std::function<void()>([this] { Set->SetVisible(false); }),
                      std::function<void()>([this] { Set->SetEnabled(false); })}) {
    // Both are switched back on so that each round tests one reason for refusing: the first a
    // hidden set, the second a disabled one.
    Set->SetVisible(true);
    Set->SetEnabled(true);
    change();
    Seen = "";
    Click("", {});
    EXPECT_EQ(Seen, "");
  }
}

// ---------------------------------------------------------------------------
// Changes during a callback
// ---------------------------------------------------------------------------

TEST_F(ButtonSetFixture, CheckedSetterSendsThePropertyAndRefreshesTheSet) {
  Add(jqbtCheckBox, "A");
  // The page is made first so that what Answer() returns stems from the change alone.
  Page();
  // From here on changes are treated as made during a callback and are answered with script.
  Callback(true);
  Item(0)->SetChecked(true);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(<![CDATA[var ui=$("#BS1_0"); ui.prop("checked",true); $("#BS1").buttonset("refresh");]]>)"))
      << answer;
  // The checked state is a property of the input and not an option of the widget; the refresh then
  // makes the set redraw from it.
  EXPECT_THAT(answer, Not(HasSubstr("\"option\""))) << answer;
}

TEST_F(ButtonSetFixture, RadioCheckedInAHandlerMovesTheGroup) {
  Add(jqbtRadio, "A", 0)->SetChecked(true);
  Add(jqbtRadio, "B", 0);
  Page();
  Callback(true);
  // The handler touches B only. The browser must still be told about A, which the server unchecked
  // as part of the group.
  Item(1)->SetChecked(true);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BS1_1"); ui.prop("checked",true); $("#BS1").buttonset("refresh");)"))
      << answer;
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BS1_0"); ui.prop("checked",false);)")) << answer;
}

TEST_F(ButtonSetFixture, LabelSetterFixesTheCaption) {
  Add(jqbtRadio, "A", 0);
  Add(jqbtButton, "B");
  Page();
  Callback(true);
  // Setting the label makes the widget write its text span again, so the padding and line height
  // from the start-up script have to be sent once more after it.
  Item(0)->SetLabel_("Don't <b>");
  std::string answer = Answer();
  EXPECT_NE(answer.find(R"(var ui=$("#BS1_0"); ui.button("option","label","Don't &lt;b&gt;"); )"
                        R"($("label[for=BS1_0]").find(".ui-button-text").css({"padding-top":0,"padding-bottom":0,"line-height":"21px"});)"),
            std::string::npos)
      << answer;
  // The focus and hover classes are taken off before the button is disabled.
  Item(1)->SetDisabled(true);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BS1_1"); ui.removeClass("ui-state-focus"); ui.removeClass("ui-state-hover"); )"
                        R"(ui.button("option","disabled",true);)"))
      << answer;
  // Icons are sent together as one "icons" object, even when just the primary one changed.
  Item(1)->GetIcons()->SetPrimary("ui-icon-gear");
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#BS1_1"); ui.button("option","icons",{"primary":"ui-icon-gear"});)"))
      << answer;
}

TEST_F(ButtonSetFixture, PictureChangeAndSetActions) {
  TIWZQJQListButton* b = Add(jqbtButton, "Go");
  // Set before the page is made, so that the later address replaces a picture the browser already
  // has.
  b->GetIcons()->GetPrimaryPicture()->SetUrl("/img/a.png");
  Page();
  Callback(true);
  // The single quote needs no escape, since both the CSS string and the script literal are in
  // double quotes; the slashes still become \/.
  b->GetIcons()->GetPrimaryPicture()->SetUrl("/img/')b.png");
  Set->GetJQButtonSetOptions()->Disable();
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"X($(".BS1_0_PrimaryClass").css("background-image","url(\"\/img\/')b.png\")");)X"))
      << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#BS1").buttonset("disable");)")) << answer;
  TIWZQJQButtonSetOptions* o = Set->GetJQButtonSetOptions();
  // The js methods return the bare call without a semicolon, for use inside a larger script,
  // whereas Disable() above puts a finished statement into the answer.
  EXPECT_EQ(o->jsEnable(), R"($("#BS1").buttonset("enable"))");
  EXPECT_EQ(o->jsWidget(), R"($("#BS1").buttonset("widget"))");
  EXPECT_EQ(o->jsRefresh(), R"($("#BS1").buttonset("refresh"))");
  EXPECT_EQ(Set->GetDocumentationLink(), "http://api.jqueryui.com/button/");
}

TEST_F(ButtonSetFixture, DestroyScript) {
  Add(jqbtRadio, "A", 0);
  Add(jqbtButton, "B");
  const std::string destroy = Set->GetPluginDestroyJs();
  // The buttons' widgets are destroyed in list order and the set's own comes last. Only the end of
  // the script is compared, so other statements may stand before it.
  EXPECT_TRUE(destroy.ends_with(R"($("#BS1_0").button("destroy");$("#BS1_1").button("destroy");$("#BS1").buttonset("destroy");)"))
      << destroy;
}

// ---------------------------------------------------------------------------
// Events, actions, context menus, ownership
// ---------------------------------------------------------------------------

TEST_F(ButtonSetFixture, ClickReachesTheButtonsHandler) {
  THandlers h;
  AddStandardButtons();
  Item(4)->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  rtl::TStringList params;
  // The index in the event name picks the button, here 4 for the push button E.
  params.Add("ajaxevent=JQButtonSetOptions.Buttons.Items[4].OnClick");
  Set->DoAjaxRequest(&params);
  EXPECT_EQ(h.Clicks, 1);
  // The sender is the button itself, not the set that received the request.
  EXPECT_EQ(h.LastSender, Item(4));
  rtl::TStringList missing;
  // The set has five buttons, so index 9 names none: the request raises an exception and no
  // handler runs.
  missing.Add("ajaxevent=JQButtonSetOptions.Buttons.Items[9].OnClick");
  EXPECT_ANY_THROW(Set->DoAjaxRequest(&missing));
  EXPECT_EQ(h.Clicks, 1);
}

using ButtonSetActionFixture = zqtest::TWithTestAction<ButtonSetFixture, THandlers>;

TEST_F(ButtonSetActionFixture, ButtonFollowsItsAction) {
  TIWZQJQListButton* b = Add(jqbtButton, "");
  // Linking takes over the caption and the image index of the action, and the set takes the image
  // list of the action's list. The action's hint "Saves" is not copied; the button's own stays
  // empty.
  b->SetAction(Action);
  EXPECT_EQ(b->GetLabel_(), "Save");
  EXPECT_EQ(b->GetHint(), "");
  EXPECT_EQ(Set->GetImages(), Images);
  EXPECT_EQ(b->GetControlImageIndex(), 2);
  EXPECT_EQ(b->GetIcons()->GetPrimaryPicture()->GetImages(), Images);
  // Later changes of the action reach the button too, not just its state at the moment of linking.
  Action->SetEnabled(false);
  EXPECT_TRUE(b->GetDisabled());
  Action->SetCaption("Store");
  EXPECT_EQ(b->GetLabel_(), "Store");
  rtl::TStringList params;
  params.Add("ajaxevent=JQButtonSetOptions.Buttons.Items[0].OnClick");
  Set->SetEnabled(true);
  // Enabled again so that the click below is carried out.
  Action->SetEnabled(true);
  Set->DoAjaxRequest(&params);
  EXPECT_EQ(H.Executes, 1);
  // With an action linked, the click executes it, and its handler sees the action as sender and
  // not the button.
  EXPECT_EQ(H.LastSender, Action);
  // The action and the image list are freed while still in use, and the references to them must be
  // cleared, or the button and the set would be left with dangling pointers.
  Action->Free();
  EXPECT_EQ(b->GetAction(), nullptr);
  Images->Free();
  EXPECT_EQ(Set->GetImages(), nullptr);
}

TEST_F(ButtonSetFixture, ContextMenuOpensOnTheLabel) {
  auto* menu = rtl::Create<TIWZQJQContextMenu>(Form);
  menu->SetName("Menu1");
  Add(jqbtButton, "A");
  TIWZQJQListButton* b = Add(jqbtCheckBox, "B");
  b->SetContextMenu(menu);
  TZQSelectorStringList* selectors = menu->GetJQContextMenuOptions()->GetSelectorStringList();
  ASSERT_EQ(selectors->GetCount(), 1);
  // For a check box the menu is tied to the label, which is the part shown as the button, and not
  // to the input.
  EXPECT_EQ(selectors->Get(0), "label[for='BS1_1']");
  b->SetContextMenu(nullptr);
  // Unlinking has to take the selector out again, or the menu would go on opening for this button.
  EXPECT_EQ(selectors->GetCount(), 0);
  b->SetContextMenu(menu);
  // This time the menu goes first, and the button must drop its pointer to it.
  menu->Free();
  EXPECT_EQ(b->GetContextMenu(), nullptr);
  b->ShowContextMenuOnCenter();  // nothing without a menu
}

TEST_F(ButtonSetFixture, ListOwnedByAnythingElseRaisesInvalidCast) {
  // Declared before the options, so it is destroyed after them and outlives what it owns in name.
  rtl::TComponent owner(nullptr);
  std::unique_ptr<TIWZQJSon> o(
      TIWZQJSon::CreateSingle(TIWZQJQButtonSetOptions::StaticClass(), &owner, "JQButtonSetOptions"));
  auto* opts = static_cast<TIWZQJQButtonSetOptions*>(o.get());
  // The options find their set by casting their owner, which is a plain component here, so the
  // cast raises.
  EXPECT_THROW(opts->ButtonSet(), rtl::EInvalidCast);
  TIWZQJQListButton* b = opts->GetButtons()->Add();
  // Adding a button works without a set, but its id is built from the set's name, so asking for it
  // fails in the same way.
  EXPECT_THROW(b->HTMLID(), rtl::EInvalidCast);
}

// Renders the set as part of a whole page, where its markup and its start-up script must both
// arrive; Tag() above shows the markup alone.
TEST_F(ButtonSetFixture, FullPageCarriesTheSetOnce) {
  AddStandardButtons();
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"($("#BS1").buttonset();)"));
  EXPECT_THAT(page, HasSubstr(R"(<input type="radio" id="BS1_1" name="BS1_G0">)"));
  EXPECT_THAT(page, Not(HasSubstr("<form onSubmit")));
  EXPECT_THAT(page, HasSubstr("zqloading"));
}

}  // namespace zqtest_buttonset
