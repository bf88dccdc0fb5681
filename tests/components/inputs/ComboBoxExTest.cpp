// The select menu Ex: its markup (label, SELECT, options with groups, data
// attributes, icons), the start-up script (the option literal with "icons"
// and the fixed "change" lines, the button's size, tab index and classes),
// the browser-side actions with their texts as literals, the posted position
// mapped to the item the page showed there, the data link and the grid
// contract.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQComboBox.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/components/inputs/InputsDataFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

// Drives one menu, SM1 on a form, and compares what it writes as exact text: the markup, the
// start-up script, and the scripts of a callback's answer. Tests set properties on Menu or its
// options, then read the result through the base fixture's helpers such as Markup, Element and
// Answer. Posted input goes the other way, through SetValueByName on the hidden field
// SM1_JQ_INDEX. A posted position is read against the order last written, so the menu is rendered
// first. Callback changes are likewise made after Element and Callback, so that they show up in
// the answer.
class ComboBoxExTest : public InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Menu = rtl::Create<TIWZQJQComboBoxEx>(Form);
    Menu->SetName("SM1");
    Menu->SetParent(Form);
  }
  TIWZQJQComboBoxExOptions* Opts() { return Menu->GetJQComboBoxExOptions(); }
  /// Items "A".."C" of values "a".."c".
  void ThreeItems() {
    // The value is the caption's single letter in lower case: "B" gives caption "B" and value "b".
    for (const char* c : {"A", "B", "C"}) Menu->GetItems()->AddOption(c, std::string(1, char(std::tolower(c[0]))));
  }
  // Builds the expected text of item i. Option(1, "selected") gives caption B, the selected
  // attribute, value b and class SM1_JQ_1, in that order. Just the exact word "selected" in AExtra
  // has an effect. The order of attributes matters, because tests compare whole strings.
  static std::string Option(int i, const std::string& AExtra = "", const std::string& ACaption = "") {
    const std::string n = std::to_string(i);
    const std::string caption = ACaption.empty() ? std::string(1, char('A' + i)) : ACaption;
    return R"(<option opt-caption-ex=")" + caption + R"(")" + (AExtra == "selected" ? R"( selected="selected")" : "") +
           R"( value=")" + std::string(1, char('a' + i)) + R"(" class="SM1_JQ_)" + n + R"(">)" + caption + "</option>";
  }
  // What stands before the first option: the stylesheet link, the label (hidden, as there is no
  // caption) and the opening of the SELECT. Callers append the options and the closing tag
  // themselves.
  static std::string Head() {
    return R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/selectmenu/jquery.ui.selectmenu.min.css?v=2.8.0.181">)"
           R"(<label id="SM1_JQ_LBL" for="SM1_JQ" style="display:none;" class="ui-widget"></label>)"
           R"(<select id="SM1_JQ" style="z-index:0">)";
  }
  TIWZQJQComboBoxEx* Menu = nullptr;
};

TEST_F(ComboBoxExTest, ANewMenu) {
  EXPECT_EQ(Menu->GetWidth(), 121);
  EXPECT_EQ(Menu->GetHeight(), 21);
  EXPECT_EQ(Menu->GetSelectedIndex(), -1);
  EXPECT_EQ(Menu->GetSelectedItem(), nullptr);
  EXPECT_EQ(Menu->GetPluginVersion(), "1.5.0pre");
  EXPECT_EQ(Menu->GetCaption(), "");
  // No width was set on the options, so 121 can come just from the control. It is the same number
  // that the start-up script passes as width.
  EXPECT_EQ(Opts()->GetWidth(), 121);  // follows the control's width
  ThreeItems();
  EXPECT_EQ(Markup(Menu), Head() + Option(0) + Option(1) + Option(2) + "</select>");
  // The size goes to the element SM1_JQ-button, which the plugin creates, so that line has to
  // follow the selectmenu call. The change handler copies the chosen position into the hidden
  // field and then reports that field, not the SELECT, as changed.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){$("#SM1_JQ").selectmenu({change:function (e, object){$("input[name=SM1_JQ_INDEX]").val(object.index);)"
            R"(AddChangedControl("SM1_JQ_INDEX");},icons:[],width:121});$("#SM1_JQ-button").css({"line-height":"21px","height":"21px"});});)");
  Element(Menu);
  // With nothing selected the field starts empty; the index -1 is not written into it.
  EXPECT_THAT(Hidden, HasSubstr(R"(<input type="hidden" name="SM1_JQ_INDEX" id="SM1_JQ_INDEX" value="">)"));
  rtl::TStringList scripts;
  Menu->GetScriptLinks(&scripts);
  // The plugin's script comes last in the list, since a jQuery plugin needs the libraries it
  // extends to be loaded before it.
  EXPECT_EQ(scripts.Get(scripts.GetCount() - 1), "jquery_ui/plugins/jquery.ui.selectmenu.min.js");
}

TEST_F(ComboBoxExTest, SelectedAndGroups) {
  ThreeItems();
  // -1 means no selection, 3 is one past the last of three items and 9 is further out. Setting
  // such an index is accepted and marks no option. The search covers the whole markup;
  // "selectmenu" in the stylesheet's path does not contain "selected".
  for (int index : {-1, 3, 9}) {
    Menu->SetSelectedIndex(index);
    EXPECT_THAT(Markup(Menu), Not(HasSubstr("selected"))) << index;
  }
  Menu->SetSelectedIndex(1);
  EXPECT_EQ(Markup(Menu), Head() + Option(0) + Option(1, "selected") + Option(2) + "</select>");
  EXPECT_EQ(Menu->GetSelectedItem()->GetCaption(), "B");
  // With a group, items of no group are left out.
  TIWZQJQComboBoxExGroup* g = Menu->GetGroups()->Add();
  // The quotes in the label come out as entities, otherwise they would end the label attribute
  // early.
  g->SetLabel_("First \"one\"");
  EXPECT_EQ(g->GetName(), "Group_0");
  // Three cases at once: C joins the one existing group, A names group 5, which does not exist,
  // and B has no group. Just C is written. It keeps class SM1_JQ_2, so the class number is the
  // item's index and not its place on the page. B is still the selected item, but being left out
  // it marks nothing.
  Menu->GetItems()->GetItem(2)->SetGroupIndex(0);
  Menu->GetItems()->GetItem(0)->SetGroupIndex(5);
  EXPECT_EQ(Markup(Menu), Head() + R"(<optgroup label="First &quot;one&quot;">)" + Option(2) + "</optgroup></select>");
  EXPECT_EQ(Menu->GetGroups()->GetIndexByName("Group_0"), 0);
  // Names are compared with case, and an unknown name gives -1.
  EXPECT_EQ(Menu->GetGroups()->GetIndexByName("group_0"), -1);
}

TEST_F(ComboBoxExTest, DataAttributesAndIcons) {
  ThreeItems();
  rtl::TStrings* attrs = Menu->GetItems()->GetItem(0)->GetDataAttributes();
  // A name without the "data-" prefix gets it, and one that has it is not prefixed twice: "color"
  // becomes data-color and "data-x" stays. The quote in the value becomes an entity, and a line
  // with an empty name is dropped.
  attrs->Add("color=red");
  attrs->Add("data-x=1\"2");
  attrs->Add("=skipped");
  EXPECT_THAT(Markup(Menu), HasSubstr(R"(class="SM1_JQ_0" data-color="red" data-x="1&quot;2">A</option>)"));
  // An item with classes, one with only a picture.
  Menu->GetItems()->GetItem(1)->GetIcon()->SetIcon("ui-icon-star");
  // An icon class travels in the script's icons list. A picture adds just the "find" entry there;
  // its address goes into a style rule, checked below. The first item has neither and gets no
  // entry.
  Menu->GetItems()->GetItem(2)->GetIcon()->GetPicture()->SetUrl("/p/c.png");
  EXPECT_THAT(Menu->GetRenderScript(), HasSubstr(R"(icons:[{icon:"ui-icon-star",find:".SM1_JQ_1"},{find:".SM1_JQ_2"}])"));
  // Styles are collected by the page context while the menu is rendered into it, so they can be
  // read after RenderChild. The rule finds its item by the class SM1_JQ_2, the same one that the
  // "find" entry uses.
  iw::TIWPageContext40 page(Session.get());
  iw::TIWContainerContext cc(Form, Session.get());
  Form->RenderChild(Menu, cc, &page);
  EXPECT_THAT(page.GetStyles(), HasSubstr(R"(body .SM1_JQ_2 .ui-selectmenu-item-icon {background: url("/p/c.png") 0 0 no-repeat;})"));
}

TEST_F(ComboBoxExTest, EventsInTheLiteral) {
  ThreeItems();
  const std::string fixed = R"($("input[name=SM1_JQ_INDEX]").val(object.index);AddChangedControl("SM1_JQ_INDEX");)";
  // Without a handler these two events are absent from the literal, unlike "change", which a new
  // menu already writes.
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("select:")));
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("close:")));
  // The menu's own lines are put right after the opening brace of the select handler, so the
  // hidden field is up to date before the page's code runs. The close handler gets no such lines.
  Opts()->GetOnSelect()->SetScript("function(e, object){ window.s = 1; }");
  Opts()->GetOnClose()->SetScript("function(e, object){ window.c = 1; }");
  const std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("select:function(e, object){" + fixed + " window.s = 1; }")) << script;
  EXPECT_THAT(script, HasSubstr("close:function(e, object){ window.c = 1; }")) << script;
  EXPECT_EQ(Opts()->GetOnChange()->GetEventID(), "JQComboBoxExOptions.OnChange");
}

TEST_F(ComboBoxExTest, ButtonSizeTabIndexAndClasses) {
  ThreeItems();
  // Width and height take different ways: 200 goes into the plugin's options, 30 into the css call
  // on the button.
  Menu->SetBounds(0, 0, 200, 30);
  // The expected text fixes the order: size, disable, tab index, classes. These all work on a
  // widget that exists already, so they follow its creation inside the same ready function.
  Menu->SetEnabled(false);
  Menu->SetTabStop(false);
  Menu->SetButtonCss("big \"one\"");
  const std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("width:200"));
  EXPECT_THAT(script, HasSubstr(R"($("#SM1_JQ-button").css({"line-height":"30px","height":"30px"});)"
                                R"($("#SM1_JQ").selectmenu("disable");$("#SM1_JQ-button").attr("tabindex",-1);)"
                                R"($("#SM1_JQ-button").addClass("big \"one\"");});)"))
      << script;
  // With the tab stop on again the button gets a positive tab index, here 2, in place of -1.
  Menu->SetTabStop(true);
  Menu->SetTabIndex(true);
  EXPECT_THAT(Menu->GetRenderScript(), HasSubstr(R"($("#SM1_JQ-button").attr("tabindex",2);)"));
}

TEST_F(ComboBoxExTest, ActionTable) {
  ThreeItems();
  // Js is a function, so an action runs when the loop reaches its case and not while the table is
  // built. Script is the expected text without the closing rebuild call.
  struct TCase {
    std::function<std::string()> Js;
    const char* Script;
  };
  // Actions that change the SELECT's options or groups end with this call, because the plugin
  // shows its own list and has to build it again from the SELECT.
  const std::string re = R"($("#SM1_JQ").selectmenu();)";
  // Texts that become markup are escaped twice, first for HTML and then for the script literal:
  // v'1 turns into v&#39;1, and the slash of a closing tag gets a backslash. Removal compares
  // this.value or this.label with a literal instead of building a selector, so a value such as v']
  // needs escaping for the script alone.
  const TCase cases[] = {
      {[&] { return Opts()->jsOpen(); }, R"($("#SM1_JQ").selectmenu("open");)"},
      {[&] { return Opts()->jsClose(); }, R"($("#SM1_JQ").selectmenu("close");)"},
      {[&] { return Opts()->jsSetStatus(false); }, R"($("#SM1_JQ").selectmenu("disable");)"},
      {[&] { return Opts()->jsSetOptionStatus(true, 2); }, R"($("#SM1_JQ").selectmenu("enable",2);)"},
      {[&] { return Opts()->jsSetGroupStatus(false, 1); }, R"($("#SM1_JQ").selectmenu("disable",1,"optgroup");)"},
      {[&] { return Opts()->jsSetSelIndex(1); }, R"($("#SM1_JQ").selectmenu("index",1);)"},
      {[&] { return Opts()->jsSetValue("a\"b"); }, R"($("#SM1_JQ").selectmenu("value","a\"b");)"},
      {[&] { return Opts()->jsGetSelIndex(); }, R"($("#SM1_JQ").selectmenu("index");)"},
      {[&] { return Opts()->jsGetValue(); }, R"($("#SM1_JQ").selectmenu("value");)"},
      {[&] { return Opts()->jsAddOption("a\"b'c</script>", "v'1", true); },
       R"($("#SM1_JQ").append("<option value=\"v&#39;1\" disabled=\"disabled\">a&quot;b&#39;c&lt;\/script&gt;<\/option>");)"},
      {[&] { return Opts()->jsRemoveOptionByValue("v']"); },
       R"($("#SM1_JQ").find("option").filter(function(){return this.value==="v']";}).remove();)"},
      {[&] { return Opts()->jsRemoveALLOptions(); }, R"($("#SM1_JQ").find("option").remove().end();)"},
      {[&] { return Opts()->jsAddGroup("G'1"); }, R"($("#SM1_JQ").append("<optgroup label=\"G&#39;1\"><\/optgroup>");)"},
      {[&] { return Opts()->jsRemoveGroup("G'1"); },
       R"($("#SM1_JQ").find("optgroup").filter(function(){return this.label==="G'1";}).remove();)"},
      {[&] { return Opts()->jsAddGroupOption("G", "T", "v"); },
       R"($("#SM1_JQ").find("optgroup").filter(function(){return this.label==="G";}).append("<option value=\"v\">T<\/option>");)"},
      {[&] { return Opts()->jsRemoveGroupOptionByValue("G", "v"); },
       R"($("#SM1_JQ").find("optgroup").filter(function(){return this.label==="G";}).find("option").filter(function(){return this.value==="v";}).remove();)"},
      {[&] { return Opts()->jsRemoveALLGroups(); }, R"($("#SM1_JQ").find("optgroup").remove().end();)"},
      {[&] { return Opts()->jsRefreshItems(); },
       R"($("#SM1_JQ").html("<option value=\"a\">A<\/option><option value=\"b\">B<\/option><option value=\"c\">C<\/option>");)"},
  };
  for (const TCase& c : cases) {
    const std::string js = c.Js();
    EXPECT_THAT(js, ::testing::StartsWith(c.Script)) << js;
    // Whether the rebuild call is expected follows from the expected text itself. The "open" case
    // contains none of the three markers and must match exactly; the jsAddGroup case contains
    // .append( and must end with the rebuild call. A new action that changes the SELECT in another
    // way needs its marker added here.
    const bool rebuilds = std::string(c.Script).find(".append(") != std::string::npos ||
                          std::string(c.Script).find(".remove()") != std::string::npos ||
                          std::string(c.Script).find(".html(") != std::string::npos;
    EXPECT_EQ(js, rebuilds ? c.Script + re : std::string(c.Script)) << js;
  }
  // Empty texts give no script and queue nothing.
  EXPECT_EQ(Opts()->jsAddOption("", "v"), "");
  // One empty argument is enough, even if the other is filled.
  EXPECT_EQ(Opts()->jsAddOption("t", ""), "");
  EXPECT_EQ(Opts()->jsRemoveOptionByValue(""), "");
  EXPECT_EQ(Opts()->jsAddGroup(""), "");
  EXPECT_EQ(Opts()->jsRemoveGroup(""), "");
  EXPECT_EQ(Opts()->jsAddGroupOption("G", "", "v"), "");
  EXPECT_EQ(Opts()->jsRemoveGroupOptionByValue("", "v"), "");
}

// A caption stands on its own line above the button, inside the box: the button takes the rest of the box's height,
// at the start and whenever a callback changes the caption.
TEST_F(ComboBoxExTest, ACaptionTakesItsLineOfTheBox) {
  ThreeItems();
  Menu->SetBounds(0, 0, 200, 42);
  Menu->SetCaption("Product");
  // The label's height is known just in the browser, so the script measures it there. With a
  // visible label of 18 pixels, margins included, the button gets 42 - 18 = 24 pixels; with a
  // hidden label it gets the full 42.
  const std::string fit =
      R"((function(c){var h=42-(c.is(":visible")?c.outerHeight(true):0);)"
      R"($("#SM1_JQ-button").css({"line-height":h+"px","height":h+"px"});})($("#SM1_JQ_LBL"));)";
  // The measuring function takes the place of the fixed css call and runs after the plugin has
  // made the button.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){$("#SM1_JQ").selectmenu({change:function (e, object){$("input[name=SM1_JQ_INDEX]").val(object.index);)"
            R"(AddChangedControl("SM1_JQ_INDEX");},icons:[],width:200});)" + fit + "});");
  Element(Menu);
  Callback(true);
  Menu->SetCaption("");
  const std::string answer = Answer();
  // The label is hidden before the height is measured. In the other order it would still count as
  // visible and the button would stay too short.
  EXPECT_THAT(answer, HasSubstr(R"(<execute><![CDATA[$("#SM1_JQ_LBL").hide().text("");)" + fit + "]]></execute>"))
      << answer;
}

TEST_F(ComboBoxExTest, ScriptsOfACallback) {
  ThreeItems();
  // Gets the name Group_0, which the SetGroupStatus call below looks up.
  Menu->GetGroups()->Add();
  Element(Menu);
  Callback(true);
  // The caption of a new menu is empty already, yet setting it to empty again still sends the
  // script.
  Menu->SetCaption("");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#SM1_JQ_LBL").hide().text("");)"));
  // The caption is set with text(), so the browser shows the tag as characters. The backslash
  // keeps the closing script tag from appearing literally in the answer.
  Menu->SetCaption("Say \"hi\" </script>");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#SM1_JQ_LBL").show().text("Say \"hi\" <\/script>");)"));
  Menu->SetButtonCss("x");
  // Both changes reach the answer in order. The second removes the class that the first one added,
  // so classes do not pile up on the button.
  Menu->SetButtonCss("y");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#SM1_JQ-button").addClass("x");$("#SM1_JQ-button").removeClass("x").addClass("y");)"));
  // Of these three calls just the first yields a script: "none" names no group and the added
  // option has no text. Hence the count of one.
  Opts()->SetGroupStatus(false, "Group_0");
  Opts()->SetGroupStatus(false, "none");
  Opts()->AddOption("", "x");
  const std::string answer = Answer();
  EXPECT_EQ(Count(answer, "selectmenu("), 1) << answer;
  Opts()->SetStyle(jqcbesPopup);
  EXPECT_THAT(Answer(), HasSubstr(R"(var ui=$("#SM1_JQ"); ui.selectmenu("option","style","popup");)"));
  Menu->SetEnabled(false);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#SM1_JQ").selectmenu("disable");)"));
}

TEST_F(ComboBoxExTest, APostedPositionNamesTheItemShownThere) {
  ThreeItems();
  // Rendering fixes which item stands at which position; the posted numbers below are read against
  // that.
  Markup(Menu);
  Menu->SetValueByName("SM1_JQ_INDEX", "2");
  EXPECT_EQ(Menu->GetSelectedIndex(), 2);
  Menu->SetValueByName("SM1_JQ_INDEX", "x");  // not a number: no change
  EXPECT_EQ(Menu->GetSelectedIndex(), 2);
  Menu->SetValueByName("SM1_JQ_INDEX", "-1");
  EXPECT_EQ(Menu->GetSelectedIndex(), -1);
  // Items not in group order: the page lists C (group 0) before A and B (group 1).
  Menu->GetGroups()->Add();
  Menu->GetGroups()->Add();
  // The page order becomes C, A, B, so positions 0, 1 and 2 stand for the items 2, 0 and 1.
  Menu->GetItems()->GetItem(0)->SetGroupIndex(1);
  Menu->GetItems()->GetItem(1)->SetGroupIndex(1);
  Menu->GetItems()->GetItem(2)->SetGroupIndex(0);
  // Rendered again, because the groups have changed the order since the last markup.
  Markup(Menu);
  Menu->SetValueByName("SM1_JQ_INDEX", "1");  // the second entry shown: A
  EXPECT_EQ(Menu->GetSelectedItem()->GetCaption(), "A");
  Menu->SetValueByName("SM1_JQ_INDEX", "0");
  EXPECT_EQ(Menu->GetSelectedItem()->GetCaption(), "C");
  // And back: choosing B in a callback picks its entry, the third.
  EXPECT_EQ(Opts()->jsSetSelIndex(1), R"($("#SM1_JQ").selectmenu("index",2);)");
  Menu->SetValueByName("SM1_JQ_INDEX", "7");  // beyond the list: stored, no item
  EXPECT_EQ(Menu->GetSelectedIndex(), 7);
  EXPECT_EQ(Menu->GetSelectedItem(), nullptr);
}

TEST_F(ComboBoxExTest, BoundToATextField) {
  for (const char* v : {"new", "paid", "shipped"}) Menu->GetItems()->AddOption(v, v);
  Bind(Menu->GetFieldDataLink(), "status");
  Data->Open();
  // The field's text is looked up among the item values: "paid" is the second item.
  EXPECT_EQ(Menu->GetSelectedIndex(), 1);
  EXPECT_FALSE(Menu->GetEnabled());  // browsing
  Row(4);
  EXPECT_EQ(Menu->GetSelectedIndex(), -1);  // "bogus"
  Data->Edit();
  EXPECT_TRUE(Menu->GetEnabled());
  // The menu must have been rendered before position 2 can be mapped to "shipped".
  Markup(Menu);
  Menu->SetValueByName("SM1_JQ_INDEX", "2");
  Data->Post();
  EXPECT_EQ(Stored("status", 4), "shipped");
  Data->Edit();
  // Clearing the selection stores NULL in the field, not an empty text.
  Menu->SetValueByName("SM1_JQ_INDEX", "-1");
  Data->Post();
  EXPECT_EQ(Stored("status", 4), "NULL");
}

TEST_F(ComboBoxExTest, TheMenuIsAGridControl) {
  zqtest::TGridControlDouble grid(Menu);
  // Stops the test here if the menu does not offer the grid's interface, since the lines below use
  // it.
  ASSERT_TRUE(grid.Valid());
  // The focus goes to the plugin's button, which stands in for the SELECT on the page.
  EXPECT_EQ(grid.Editor()->jsSetFocus(), R"($("#SM1_JQ-button").focus();)");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // The grid calls this one function for both directions: "get" returns the value, and another
  // operation sets it. The argument passed in does not appear in the text.
  EXPECT_EQ(grid.ValueFunction("ignored"),
            R"(function(operation, value){if (operation=="get") {   return $("#SM1_JQ").selectmenu("value"); } else {   )"
            R"($("#SM1_JQ").selectmenu("value",value); } })");
  EXPECT_EQ(Menu->GetJQEvents()->GetJQElementID(), R"($("#SM1_JQ-button"))");
}

}  // namespace zqtest_checkbox
