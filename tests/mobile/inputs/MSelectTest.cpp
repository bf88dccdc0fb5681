// The mobile select menus: the fieldset with its menus and options, the
// start-up script (margin fix, read-only menus, the change bindings), the
// menu actions, the posted JSON of every menu's choice and the scripts the
// setters send during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMSelect.h"
#include "platform/classes/Streaming.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_mobile {
using namespace zq;

class MSelectTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    PageRegion = rtl::Create<TTestPage>(Form);
    PageRegion->SetName("Page");
    PageRegion->SetParent(Form);
  }
  /// A control in the test page with `ABoxes` menus of three items each,
  /// valued "a<box>", "b<box>", "c<box>".
  TIWZQJQMSelect* Add(int ABoxes = 1, const char* AName = "SEL") {
    auto* s = rtl::Create<TIWZQJQMSelect>(Form);
    s->SetName(AName);
    s->SetParent(PageRegion);
    // The values carry the menu's index, so the second menu of Add(2) holds a1, b1 and c1, and no
    // value occurs twice in a control. No item starts out selected.
    for (int b = 0; b < ABoxes; ++b) {
      TIWZQJQMSelectBox* box = s->GetSelectBoxList()->Add();
      for (const char* v : {"a", "b", "c"}) {
        const std::string value = v + std::to_string(b);
        box->GetItems()->AddOption("Item " + value, value, false);
      }
    }
    return s;
  }
  static TIWZQJQMSelectBox* Box(TIWZQJQMSelect* s, int i = 0) { return s->GetSelectBoxList()->GetItem(i); }
  /// The control's fieldset as it renders.
  std::string Fieldset(TIWZQJQMSelect* s) {
    const std::string html = Element(s);
    // Cuts from the first opening tag to the end of the last closing one, whose 11 characters are
    // added to its position. Without a fieldset the whole element is returned, so a failing
    // comparison shows what was rendered.
    const auto from = html.find("<fieldset");
    const auto to = html.rfind("</fieldset>");
    return from == std::string::npos ? html : html.substr(from, to + 11 - from);
  }
  static std::string FormFile(rtl::TComponent* AComponent) {
    // Writes the component as form text, with its owner handed to the writer, so that a test can
    // see which properties are stored.
    rtl::TWriter writer(AComponent->GetOwner());
    return writer.WriteComponentText(AComponent);
  }

  TTestPage* PageRegion = nullptr;
};

// ---------------------------------------------------------------------------
// Markup
// ---------------------------------------------------------------------------

TEST_F(MSelectTest, OneBoxThreeItemsShowsTheFirstWithoutStoringAnIndex) {
  auto* s = Add();
  EXPECT_EQ(Fieldset(s),
            R"(<fieldset><select name="SEL_0" id="SEL_0">)"
            R"(<option selected="selected" value="a0">Item a0</option>)"
            R"(<option value="b0">Item b0</option><option value="c0">Item c0</option></select></fieldset>)");
  // The stored index and the shown one are kept apart: -1 means that nothing was chosen, while a
  // single menu shows its first option, so the effective index is 0. The form text therefore gets
  // no ItemIndex.
  EXPECT_EQ(Box(s)->GetItemIndex_(), -1);
  EXPECT_EQ(Box(s)->GetEffectiveItemIndex(), 0);
  EXPECT_THAT(FormFile(s), Not(HasSubstr("ItemIndex")));
}

TEST_F(MSelectTest, ElementCases) {
  struct TCase {
    const char* Name;
    void (*Arrange)(TIWZQJQMSelect*);
    std::string Expected;
  } cases[] = {
      {"placeholder and index 2 both marked",
       [](TIWZQJQMSelect* s) {
         Box(s)->GetPlaceholder()->SetEnable(true);
         Box(s)->GetPlaceholder()->SetText("not shown");
         // The placeholder takes index 0 and moves the items up by one, so index 2 marks b0 and
         // not c0. The placeholder keeps its own mark as well; with two marks in a single select
         // the browser shows the later one.
         Box(s)->SetItemIndex_(2);
       },
       R"(<fieldset><select name="SEL_0" id="SEL_0">)"
       R"(<option selected="selected" value="novalue"></option>)"
       R"(<option value="a0">Item a0</option><option selected="selected" value="b0">Item b0</option>)"
       R"(<option value="c0">Item c0</option></select></fieldset>)"},
      {"placeholder not selectable, own value, nothing chosen yet in a multiple menu",
       [](TIWZQJQMSelect* s) {
         Box(s)->GetPlaceholder()->SetEnable(true);
         Box(s)->GetPlaceholder()->SetSelectable(false);
         Box(s)->GetPlaceholder()->SetValue("");
         // In a multiple menu the Selected flags of the items decide the marks, so two options can
         // carry one. The placeholder that cannot be selected is written as disabled and without a
         // mark.
         Box(s)->SetMultipleSelection(true);
         Box(s)->GetItems()->GetItem(0)->SetSelected(true);
         Box(s)->GetItems()->GetItem(2)->SetSelected(true);
         Box(s)->GetItems()->GetItem(1)->SetDisabled(true);
       },
       R"(<fieldset><select name="SEL_0" id="SEL_0" multiple="multiple" data-native-menu="false">)"
       R"(<option value="novalue" disabled="disabled"></option>)"
       R"(<option selected="selected" value="a0">Item a0</option>)"
       R"(<option value="b0" disabled="disabled">Item b0</option>)"
       R"(<option selected="selected" value="c0">Item c0</option></select></fieldset>)"},
      {"caption, orientation, a labelled read-only menu with options",
       [](TIWZQJQMSelect* s) {
         s->SetCaption("Pick <one>");
         s->SetGroupOrientation(jqmdtHorizontal);
         TIWZQJQMSelectOptions* o = Box(s)->GetJQMSelectOptions();
         o->SetCaption("Fruit & veg");
         o->SetMiniSize(true);
         o->SetIcon(jqmisStar);
         o->SetIconPos(jqmipLeft);
         o->SetOverlayTheme("b");
         o->SetTheme("c");
         o->SetCorners(false);
         // Read-only shows in the markup as the disabled attribute, and the start-up script adds
         // the look of a read-only button. The data attributes come in an order of their own, not
         // in that of the setters above.
         Box(s)->SetReadOnly(true);
         Box(s)->GetItems()->Clear();
         Box(s)->GetItems()->AddOption("Apple", "x", false);
       },
       R"(<fieldset data-type="horizontal" data-role="controlgroup"><legend>Pick &lt;one&gt;</legend>)"
       R"(<label for="SEL_0">Fruit &amp; veg</label>)"
       R"(<select name="SEL_0" id="SEL_0" disabled="disabled" data-corners="false" data-overlay-theme="b" )"
       R"(data-iconpos="left" data-theme="c" data-mini="true" data-icon="star">)"
       R"(<option selected="selected" value="x">Apple</option></select></fieldset>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new control and frees it at the end, since the name SEL is used again on
    // the same form.
    auto* s = Add();
    c.Arrange(s);
    EXPECT_EQ(Fieldset(s), c.Expected);
    s->Free();
  }
}

TEST_F(MSelectTest, ControlElementFieldContainerAndDisabledClass) {
  auto* s = Add();
  s->SetFieldContainer(true);
  s->SetCss("mine");
  s->SetEnabled(false);
  const std::string html = Element(s);
  // Compares the opening div alone, cut off before the fieldset. The class for the disabled state
  // stands ahead of the control's own class.
  EXPECT_EQ(html.substr(0, html.find("<fieldset")), R"(<div style="border-style:none;" data-role="fieldcontain" class="ui-disabled mine" id="SEL">)");
}

TEST_F(MSelectTest, MultipleSelectionSwitchesTheNativeMenuOffForGood) {
  auto* s = Add();
  TIWZQJQMSelectOptions* o = Box(s)->GetJQMSelectOptions();
  EXPECT_TRUE(o->GetNativeMenu());
  Box(s)->SetMultipleSelection(true);
  EXPECT_FALSE(o->GetNativeMenu());
  // Turning multiple selection off does not bring the native menu back: the option keeps the value
  // that the first switch gave it. The markup then has no multiple attribute but still turns the
  // native menu off.
  Box(s)->SetMultipleSelection(false);
  EXPECT_FALSE(o->GetNativeMenu());
  EXPECT_THAT(Fieldset(s), HasSubstr(R"(<select name="SEL_0" id="SEL_0" data-native-menu="false">)"));
}

TEST_F(MSelectTest, UniqueNamesAndLookups) {
  auto* s = Add(2);
  EXPECT_EQ(Box(s, 1)->GetUniqueName(), "SEL_1");
  EXPECT_EQ(s->GetSelectBoxList()->FindByName("SEL_1"), Box(s, 1));
  // Both lookups, by menu name and by item value, distinguish upper and lower case and answer null
  // when nothing matches.
  EXPECT_EQ(s->GetSelectBoxList()->FindByName("sel_1"), nullptr);
  EXPECT_EQ(Box(s)->GetItems()->GetItemByValue("b0"), Box(s)->GetItems()->GetItem(1));
  EXPECT_EQ(Box(s)->GetItems()->GetItemByValue("B0"), nullptr);
  // A new item's value is an automatic id, unique among items.
  TIWZQJQMSelectBoxItem* n1 = Box(s)->GetItems()->Add();
  TIWZQJQMSelectBoxItem* n2 = Box(s)->GetItems()->Add();
  EXPECT_FALSE(n1->GetValue().empty());
  EXPECT_NE(n1->GetValue(), n2->GetValue());
  EXPECT_EQ(n1->GetDisplayName(), n1->TZQCollectionItem::GetDisplayName());
  rtl::TStringList names;
  s->GetInputControlNames(&names);
  // One name stands for the whole control although it has two menus, because their choices travel
  // together in a single JSON text.
  EXPECT_EQ(names.GetText(), "SEL_INDEX\r\n");
}

// ---------------------------------------------------------------------------
// The item index in the form file
// ---------------------------------------------------------------------------

TEST_F(MSelectTest, ItemIndexIsStoredOnlyAwayFromItsDefault) {
  // What counts as the default depends on the menu. In a single menu with items both -1 and 0 show
  // the first item, so neither is stored. In a multiple menu 0 is a choice of its own and only -1
  // is left out.
  struct TCase {
    const char* Name;
    bool Multiple;
    bool Items;
    int Index;
    bool Stored;
  } cases[] = {
      {"single, items, -1 (shows 0)", false, true, -1, false},
      {"single, items, 0", false, true, 0, false},
      {"single, items, 2", false, true, 2, true},
      {"single, no items, -1", false, false, -1, false},
      {"single, no items, 1", false, false, 1, true},
      {"multiple, -1", true, true, -1, false},
      {"multiple, 0", true, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* s = Add(1);
    if (!c.Items) Box(s)->GetItems()->Clear();
    Box(s)->SetMultipleSelection(c.Multiple);
    Box(s)->SetItemIndex_(c.Index);
    const std::string text = FormFile(s);
    if (c.Stored)
      EXPECT_THAT(text, HasSubstr("ItemIndex = " + std::to_string(c.Index)));
    else
      EXPECT_THAT(text, Not(HasSubstr("ItemIndex")));
    s->Free();
  }
}

// ---------------------------------------------------------------------------
// Start-up script and change script
// ---------------------------------------------------------------------------

// The change binding of menu `ABox` of control SEL.
std::string ChangeBinding(int ABox) {
  // The event name carries a namespace of its own, change.SEL_0 for menu 0, so off removes just
  // this binding before on adds it again. Running the script twice leaves one handler, and other
  // change handlers stay. The handler gathers the values of all menus in the control, not just of
  // the one that changed, and writes them as JSON into the hidden field.
  const std::string u = "SEL_" + std::to_string(ABox);
  return R"($("select[name=)" + u + R"(]").off("change.)" + u + R"(").on("change.)" + u +
         R"(",function (event, ui){var selIndex = {}; $("#SEL").find("select").each(function () {)"
         R"(   var $elem = $(this);   selIndex[$elem[0].name] = $elem.val(); });)"
         R"( $("input[name=SEL_INDEX]").val(JSON.stringify(selIndex)); AddChangedControl("SEL_INDEX"); });)";
}

TEST_F(MSelectTest, FlowControlBindsEveryMenusChange) {
  auto* s = Add();
  Element(s);
  EXPECT_EQ(s->GetRenderScript(), "$(function(){ " + ChangeBinding(0) + " } );");
}

TEST_F(MSelectTest, ChangeScriptInDebugModeHasItsSevenLines) {
  auto* s = Add();
  ZQForceJavascriptDebug(true);
  std::string ignored;
  // Starts as false, so the true expected below can only have been written by the call.
  bool before = false;
  // Debug mode writes the statements on separate lines. Otherwise they are joined into one line,
  // which is the form that ChangeBinding expects.
  EXPECT_EQ(TIWZQJQMSelectBoxEvents::ChangeFixedScript(Box(s)->GetEvents(), before),
            "var selIndex = {};\r\n"
            "$(\"#SEL\").find(\"select\").each(function () {\r\n"
            "  var $elem = $(this);\r\n"
            "  selIndex[$elem[0].name] = $elem.val();\r\n"
            "});\r\n"
            "$(\"input[name=SEL_INDEX]\").val(JSON.stringify(selIndex));\r\n"
            "AddChangedControl(\"SEL_INDEX\");\r\n");
  EXPECT_TRUE(before);
  ZQForceJavascriptDebug(false);
}

TEST_F(MSelectTest, StartUpScriptCases) {
  // The placed controls, alNone and alCustom, get the margin fix: with one menu the button loses
  // its margins, with two just the first child loses its top margin. The read-only class has to
  // wait for pageinit, because the widget data it reads exists only once jQuery Mobile has built
  // the menu. While designing, these steps run in the ready function instead, the top margin is
  // 1px and the change bindings are left out.
  struct TCase {
    const char* Name;
    int Boxes;
    vcl::TAlign Align;
    bool ReadOnly;
    bool Design;
    std::string Expected;
  } cases[] = {
      {"placed, one box: no margins", 1, vcl::alNone, false, false,
       R"($(document).on("pageinit","#PAGE", function(event) {$("#SEL .ui-select .ui-btn").css("margin","0"); });)"
       "$(function(){ " + ChangeBinding(0) + " } );"},
      {"placed, two boxes: the first one's top margin", 2, vcl::alCustom, false, false,
       R"($(document).on("pageinit","#PAGE", function(event) {)"
       R"($("#SEL .ui-select").children().first().css("margin-top","0"); });)"
       "$(function(){ " + ChangeBinding(0) + ChangeBinding(1) + " } );"},
      {"flow, read-only", 1, vcl::alTop, true, false,
       R"($(document).on("pageinit","#PAGE", function(event) {)"
       R"($("#SEL_0").data("mobileSelectmenu").button.addClass("disabled-to-readonly"); });)"
       "$(function(){ " + ChangeBinding(0) + " } );"},
      {"design, one box", 1, vcl::alNone, true, true,
       R"($(function(){ $("#SEL .ui-select .ui-btn").css({"margin-top":"1px","margin-bottom":"0px"}); )"
       R"($("#SEL_0").data("mobileSelectmenu").button.addClass("disabled-to-readonly"); }); )"},
      {"design, two boxes", 2, vcl::alNone, false, true,
       R"($(function(){ $("#SEL .ui-select").children().first().css("margin-top","1px"); }); )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* s = Add(c.Boxes);
    s->SetAlign(c.Align);
    Box(s)->SetReadOnly(c.ReadOnly);
    if (c.Design) s->SetDesigning(true);
    Element(s);
    EXPECT_EQ(s->GetRenderScript(), c.Expected);
    EXPECT_EQ(s->GetAlign(), c.Align);
    s->Free();
  }
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

TEST_F(MSelectTest, ActionScripts) {
  auto* s = Add(2);
  TIWZQJQMSelectBox* b = Box(s, 1);
  // The scripts are made while the table is built, from the second menu, hence SEL_1 throughout.
  // The index row needs the js delimiter, since its text has a parenthesis followed by a quote,
  // which would end a plain raw string.
  struct TCase {
    std::string Script;
    const char* Expected;
  } cases[] = {
      {b->jsEnable(), R"($("#SEL_1").selectmenu("enable");)"},
      {b->jsDisable(), R"($("#SEL_1").selectmenu("disable");)"},
      {b->jsRefresh(), R"($("#SEL_1").selectmenu("refresh");)"},
      {b->jsOpen(), R"($("#SEL_1").selectmenu("open");)"},
      {b->jsClose(), R"($("#SEL_1").selectmenu("close");)"},
      {b->jsDisabled(true), R"($("#SEL_1").selectmenu("disable");)"},
      {b->jsDisabled(false), R"($("#SEL_1").selectmenu("enable");)"},
      {b->jsReadOnly(true), R"($("#SEL_1").data("mobileSelectmenu").button.addClass("disabled-to-readonly");)"},
      {b->jsReadOnly(false), R"($("#SEL_1").data("mobileSelectmenu").button.removeClass("disabled-to-readonly");)"},
      {b->jsSetItemIndex(3), R"js($("#SEL_1 option:eq(3)").prop("selected",true);)js"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Script, c.Expected);
  // The actions go out with the callback's answer.
  Page();
  // The page is rendered before the callback starts, so the answer holds the two actions alone,
  // joined in the order of the calls.
  Callback(true);
  b->Open();
  b->Close();
  EXPECT_EQ(Answer(), Executes(R"($("#SEL_1").selectmenu("open");$("#SEL_1").selectmenu("close");)"));
}

// ---------------------------------------------------------------------------
// The posted value
// ---------------------------------------------------------------------------

TEST_F(MSelectTest, PostedValues) {
  // A post changes only the menus it names. The items of such a menu are selected if their value
  // matches and cleared if not, so zz leaves the first menu at index -1 with 000. With the
  // placeholder on, b0 is item 1 but gets index 2, because the placeholder counts as 0. Text that
  // is not a JSON object changes nothing.
  struct TCase {
    const char* Name;
    bool Placeholder;
    const char* Posted;
    int Index0;            // the first menu's ItemIndex after
    const char* Selected0;  // its items' Selected flags after
    const char* Selected1;  // the (multiple) second menu's
  } cases[] = {
      {"single: the second item", false, R"({"SEL_0":"b0"})", 1, "010", "101"},
      {"single with placeholder: index counts it", true, R"({"SEL_0":"b0"})", 2, "010", "101"},
      {"the placeholder's value matches no item", true, R"({"SEL_0":"novalue"})", -1, "000", "101"},
      {"multiple: an array", false, R"({"SEL_1":["a1","c1"]})", -1, "100", "101"},
      {"multiple: one of them", false, R"({"SEL_1":["b1"]})", -1, "100", "010"},
      {"multiple: null clears it", false, R"({"SEL_1":null})", -1, "100", "000"},
      {"multiple: one value not in an array", false, R"({"SEL_1":"c1"})", -1, "100", "001"},
      {"a member naming no box", false, R"({"SEL_7":"b0","sel_0":"b0"})", -1, "100", "101"},
      {"a value matching no item", false, R"({"SEL_0":"zz"})", -1, "000", "101"},
      {"both menus", false, R"({"SEL_0":"c0","SEL_1":["b1"]})", 2, "001", "010"},
      {"not an object", false, "[1,2]", -1, "100", "101"},
      {"not JSON", false, "x", -1, "100", "101"},
      {"broken JSON", false, R"({"SEL_0":)", -1, "100", "101"},
      {"empty", false, "", -1, "100", "101"},
  };
  auto flags = [](TIWZQJQMSelectBox* b) {
    std::string r;
    // Gives one digit for each item in order, so 101 means that the first and the third are
    // selected.
    for (int i = 0; i < b->ItemCount(); ++i) r += b->GetItems()->GetItem(i)->GetSelected() ? '1' : '0';
    return r;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* s = Add(2);
    Box(s)->GetPlaceholder()->SetEnable(c.Placeholder);
    // The starting flags, 100 for the first menu and 101 for the second, are the values the table
    // repeats wherever a post must leave a menu alone. The two menus differ, so a choice applied
    // to the wrong one shows up.
    Box(s)->GetItems()->GetItem(0)->SetSelected(true);
    Box(s, 1)->SetMultipleSelection(true);
    Box(s, 1)->GetItems()->GetItem(0)->SetSelected(true);
    Box(s, 1)->GetItems()->GetItem(2)->SetSelected(true);
    Page();
    Callback(true);
    // Posted text comes from the browser in whatever form, so broken JSON has to be ignored and
    // must not end the request with an exception.
    EXPECT_NO_THROW(s->SetValueByName("SEL_INDEX", c.Posted));
    EXPECT_EQ(Box(s)->GetItemIndex_(), c.Index0);
    EXPECT_EQ(flags(Box(s)), c.Selected0);
    EXPECT_EQ(flags(Box(s, 1)), c.Selected1);
    // The browser shows what it posted: nothing goes back.
    EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
    Callback(false);
    s->Free();
  }
}

// ---------------------------------------------------------------------------
// Setters during a callback
// ---------------------------------------------------------------------------

TEST_F(MSelectTest, SelectedSendsItsValueAsAQuotedSelectorString) {
  auto* s = Add();
  Box(s)->GetItems()->AddOption("Odd", R"(a"] , b)", false);
  Page();
  // Outside a callback only the flag changes.
  Box(s)->GetItems()->GetItem(1)->SetSelected(true);
  Callback(true);
  Box(s)->GetItems()->GetItem(0)->SetSelected(true);
  Box(s)->GetItems()->GetItem(3)->SetSelected(false);
  // The value is quoted twice, as a string inside the selector and then as a JavaScript string, so
  // the quote in the odd value ends up behind three backslashes. Unquoted, its bracket and comma
  // would split the selector. A refresh follows each change, because the jQuery Mobile button does
  // not follow the selected property by itself.
  EXPECT_EQ(Answer(), Executes(R"($("#SEL option[value=\"a0\"]").prop("selected",true);)"
                               R"($("#SEL_0").selectmenu("refresh");)"
                               R"($("#SEL option[value=\"a\\\"] , b\"]").prop("selected",false);)"
                               R"($("#SEL_0").selectmenu("refresh");)"));
  EXPECT_TRUE(Box(s)->GetItems()->GetItem(1)->GetSelected());
}

TEST_F(MSelectTest, StateSettersInACallback) {
  auto* s = Add(2);
  Page();
  Callback(true);
  // The cases run in order on one control and build on each other: Disabled again expects no
  // script because the row before has already disabled the menu. Adding or moving a row can
  // therefore change the answers of those after it.
  struct TCase {
    const char* Name;
    void (*Act)(TIWZQJQMSelect*);
    std::string Expected;  // "" for an empty answer
  } cases[] = {
      {"ItemIndex", [](TIWZQJQMSelect* x) { Box(x, 1)->SetItemIndex_(2); },
       R"js($("#SEL_1 option:eq(2)").prop("selected",true);$("#SEL_1").selectmenu("refresh");)js"},
      {"ItemIndex to the one the page shows already", [](TIWZQJQMSelect* x) { Box(x)->SetItemIndex_(0); }, ""},
      {"Disabled", [](TIWZQJQMSelect* x) { Box(x)->SetDisabled(true); }, R"($("#SEL_0").selectmenu("disable");)"},
      {"Disabled again", [](TIWZQJQMSelect* x) { Box(x)->SetDisabled(true); }, ""},
      {"enabled again", [](TIWZQJQMSelect* x) { Box(x)->SetDisabled(false); }, R"($("#SEL_0").selectmenu("enable");)"},
      {"ReadOnly", [](TIWZQJQMSelect* x) { Box(x)->SetReadOnly(true); },
       R"($("#SEL_0").selectmenu("disable");$("#SEL_0").data("mobileSelectmenu").button.addClass("disabled-to-readonly");)"},
      {"ReadOnly off", [](TIWZQJQMSelect* x) { Box(x)->SetReadOnly(false); },
       R"($("#SEL_0").selectmenu("enable");)"
       R"($("#SEL_0").data("mobileSelectmenu").button.removeClass("disabled-to-readonly");)"},
      // The element's class carries the control's state: no update of the
      // element beside it.
      {"control disabled", [](TIWZQJQMSelect* x) { x->SetEnabled(false); }, R"($("#SEL").addClass("ui-disabled");)"},
      {"control disabled again", [](TIWZQJQMSelect* x) { x->SetEnabled(false); }, ""},
      {"control enabled", [](TIWZQJQMSelect* x) { x->SetEnabled(true); }, R"($("#SEL").removeClass("ui-disabled");)"},
      {"control disabled and enabled in one click: the last state once",
       [](TIWZQJQMSelect* x) {
         // The control is enabled both before and after this case, yet the class change is sent.
         // The answer carries the last state once and does not compare it with the state at the
         // start.
         x->SetEnabled(false);
         x->SetEnabled(true);
       },
       R"($("#SEL").removeClass("ui-disabled");)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Act(s);
    EXPECT_EQ(Answer(), c.Expected.empty() ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>"
                                           : Executes(c.Expected));
  }
}

}  // namespace zqtest_mobile
