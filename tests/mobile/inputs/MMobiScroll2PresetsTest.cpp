// The 2.5 wheel picker's select, tree-list and image presets: their markup,
// the start lines showing the chosen entry, the chosen entry by position and
// by a posted value, the tree's value path, and a stored position past the
// entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMMobiScroll2.h"
#include "platform/rtl/Exceptions.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

namespace {

/// The select event's fixed part of the select preset.
constexpr const char* kSelectVal =
    "onSelect:function (valueText, inst){$('input[name=MS2_JQM_DATA]').val(inst.getSelectVal()); "
    "AddChangedControl(\"MS2_JQM_DATA\"); }";

}  // namespace

// Fixture for the wheel picker's presets: a test adds a control named MS2, fills the entries of
// one preset and compares the markup, the start script or the value as exact strings. A chosen
// select entry shows in the value of the core options, in the selected option of the markup, and
// in the start lines that set the wheel and the text of the input MS2_JQM_dummy. A posted
// MS2_JQM_DATA reaches the control through SetValueByName.
class MMobiScroll2PresetsTest : public MobileFixture {
 protected:
  TIWZQJQMMobiScroll2* Add(TIWZQJQMMobiScroll2Preset APreset) {
    auto* m = rtl::Create<TIWZQJQMMobiScroll2>(Form);
    m->SetName("MS2");
    m->SetParent(Form);
    m->SetPreset(APreset);
    return m;
  }
  // The default group -1 means no group, which matters once the options have groups.
  static void AddSelectItem(TIWZQJQMMobiScroll2SelectOptions* AOptions, const char* ACaption, const char* AValue,
                            int AGroup = -1, bool ADisabled = false) {
    auto* i = AOptions->GetItems()->Add();
    i->SetCaption(ACaption);
    i->SetValue(AValue);
    i->SetGroupIndex(AGroup);
    i->SetDisabled(ADisabled);
  }
  // Returns the item so the caller can hang sub-items under it. The HTML goes into the markup as
  // it is, unlike a select caption, which is escaped.
  static TIWZQJQMMobiScroll2TreeListItem* AddTreeItem(TIWZQJQMMobiScroll2TreeListItems* AItems, const char* AValue,
                                                      const char* AHTML) {
    auto* i = AItems->Add();
    i->SetValue(AValue);
    i->GetHTML()->Add(AHTML);
    return i;
  }
  /// The start lines after the plugin's start ("" for none).
  static std::string StartLines(TIWZQJQMMobiScroll2* AControl) {
    const std::string script = AControl->GetRenderScript();
    // The first "});" closes the plugin call and is skipped by the + 3; the last 3 characters, the
    // "});" of the ready function around it, are cut off too. With no start lines the two stand
    // side by side and the result is empty. This works as long as the options before them hold no
    // "});" of their own.
    const std::string::size_type end = script.find("});");
    return script.substr(end + 3, script.size() - end - 3 - 3);
  }
};

TEST_F(MMobiScroll2PresetsTest, SelectMarkupWithoutAndWithGroups) {
  auto* m = Add(jqms2pSelect);
  auto* o = m->GetPresetSelectOptions();
  AddSelectItem(o, "Tea & <milk>", "1");
  AddSelectItem(o, "Coffee", "2", -1, true);
  // Choosing by position also sets the core value to the entry's value, "1".
  o->SetItemIndex(0);
  EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), "1");
  EXPECT_EQ(Element(m), R"(<div style="border-style:none;" id="MS2"><select name="MS2_JQM" id="MS2_JQM" style="display:none;" data-role="none">)"
                        R"(<option selected="selected" value="1">Tea &amp; &lt;milk&gt;</option>)"
                        R"(<option value="2" disabled="disabled">Coffee</option></select></div>)");
  auto* g = o->GetGroups()->Add();
  g->SetCaption("Hot");
  g->SetValue("hot");
  g = o->GetGroups()->Add();
  g->SetCaption("Cold");
  g->SetValue("cold");
  EXPECT_EQ(o->GetGroups()->GetIndexByName("cold"), 1);
  EXPECT_EQ(o->GetGroups()->GetIndexByName("warm"), -1);
  // Once groups exist, rendering goes group by group, so an entry needs the index of a group to
  // appear: Tea moves to 0, Hot, and Juice joins 1, Cold.
  o->GetItems()->GetItem(0)->SetGroupIndex(0);
  AddSelectItem(o, "Juice", "3", 1);
  // Coffee stays in no group: not rendered.
  EXPECT_EQ(Element(m), R"(<div style="border-style:none;" id="MS2"><select name="MS2_JQM" id="MS2_JQM" style="display:none;" data-role="none">)"
                        R"(<optgroup label="Hot"><option selected="selected" value="1">Tea &amp; &lt;milk&gt;</option></optgroup>)"
                        R"(<optgroup label="Cold"><option value="3">Juice</option></optgroup></select></div>)");
}

TEST_F(MMobiScroll2PresetsTest, SelectStartLinesAndItsSelectScript) {
  auto* m = Add(jqms2pSelect);
  auto* o = m->GetPresetSelectOptions();
  AddSelectItem(o, "A \"quoted\" </script>", "7");
  EXPECT_EQ(m->GetRenderScript(),
            "$(function(){$(\"#MS2_JQM\").mobiscroll().select({preset:\"select\"," + std::string(kSelectVal) + "});});");
  // The value 7 reads as JSON and goes to the wheel as a number, while the input gets the caption
  // as an escaped string. Without a choice, as just before, there are no start lines.
  o->SetItemIndex(0);
  EXPECT_EQ(StartLines(m), R"($("#MS2_JQM").mobiscroll("setValue",[7],true);)"
                           R"($("#MS2_JQM_dummy").val("A \"quoted\" <\/script>");)");
  o->SetShowInput(false);
  EXPECT_EQ(StartLines(m), R"($("#MS2_JQM").mobiscroll("setValue",[7],true);$("#MS2_JQM_dummy").css("display","none");)");
  EXPECT_THROW(o->SetItemIndex(1), rtl::EListError);
}

TEST_F(MMobiScroll2PresetsTest, TreeMarkupPathAndStartLines) {
  auto* m = Add(jqms2pTreeList);
  auto* o = m->GetPresetTreeListOptions();
  o->SetOrderedList(true);
  auto* a = AddTreeItem(o->GetItems(), "a", "<b>A</b>");
  auto* b = AddTreeItem(a->GetSubItems(), "b", "B");
  auto* c = AddTreeItem(b->GetSubItems(), "c", "C");
  auto* x = AddTreeItem(o->GetItems(), "2", "Two");
  EXPECT_EQ(Element(m), R"(<div style="border-style:none;" id="MS2"><ol name="MS2_JQM" id="MS2_JQM"><li data-val="a"><b>A</b>)"
                        R"(<ol><li data-val="b">B<ol><li data-val="c">C</li></ol></li></ol></li>)"
                        R"(<li data-val="2">Two</li></ol></div>)");
  EXPECT_EQ(StartLines(m), "");
  // The chosen item lies two levels down, and its path is built from the top item to it: a, b, c.
  // The plugin gets the path as an array, the input as text with a blank after every part, the
  // last included.
  c->SetSelected(true);
  EXPECT_EQ(o->GetSelectedItem(), c);
  EXPECT_EQ(c->GetPluginValue()->AsJSon(false, false, false), R"(["a","b","c"])");
  EXPECT_EQ(c->GetInputValueStr(), "a b c ");
  EXPECT_EQ(StartLines(m), R"($("#MS2_JQM").mobiscroll("setValue",["a","b","c"],true);$("#MS2_JQM_dummy").val("a b c ");)");
  // Depth first: an item before its sub-items, a higher item before a later top one.
  b->SetSelected(true);
  // x is at the top level and so no sibling of b: both stay selected, and the search meets b
  // first, below a.
  x->SetSelected(true);
  EXPECT_EQ(o->GetSelectedItem(), b);
  // Selecting clears the first selected sibling only.
  AddTreeItem(o->GetItems(), "3", "Three")->SetSelected(true);
  EXPECT_FALSE(x->GetSelected());
  EXPECT_TRUE(b->GetSelected());
  // A post does not choose a tree entry.
  m->SetValueByName("MS2_JQM_DATA", "[\"2\"]");
  EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), "");
}

TEST_F(MMobiScroll2PresetsTest, ImageMarkupAndStartLine) {
  auto* m = Add(jqms2pImageText);
  auto* o = m->GetPresetImageTextOptions();
  for (const char* v : {"p1", "p2"}) {
    auto* i = o->GetItems()->Add();
    i->SetValue(v);
    i->GetHTML()->Add(std::string("<img src=\"/pic/") + v + ".png\" alt=\"" + v + "\">");
    i->GetHTML()->Add(v);
  }
  o->SetItemIndex(1);
  EXPECT_EQ(Element(m), "<div style=\"border-style:none;\" id=\"MS2\"><ul name=\"MS2_JQM\" id=\"MS2_JQM\">"
                        "<li data-val=\"p1\"><img src=\"/pic/p1.png\" alt=\"p1\">\np1</li>"
                        "<li data-val=\"p2\"><img src=\"/pic/p2.png\" alt=\"p2\">\np2</li></ul></div>");
  // The input gets the value p2 and not the entry's HTML. p2 does not read as JSON, so the wheel
  // gets it as a string.
  EXPECT_EQ(StartLines(m), R"($("#MS2_JQM").mobiscroll("setValue",["p2"],true);$("#MS2_JQM_dummy").val("p2");)");
}

TEST_F(MMobiScroll2PresetsTest, PostedValuesChooseByExactValue) {
  struct TCase {
    TIWZQJQMMobiScroll2Preset Preset;
    const char* Posted;
    int Index;
  };
  const TCase cases[] = {
      {jqms2pSelect, "2", 1}, {jqms2pSelect, " 2", 0}, {jqms2pSelect, "9", 0},
      {jqms2pImageText, "2", 1}, {jqms2pImageText, "x", 0},
  };
  for (const TCase& c : cases) {
    auto* m = Add(c.Preset);
    TIWZQJQMMobiScroll2ItemIndexOptions* o = nullptr;
    if (c.Preset == jqms2pSelect) {
      AddSelectItem(m->GetPresetSelectOptions(), "One", "1");
      AddSelectItem(m->GetPresetSelectOptions(), "Two", "2");
      o = m->GetPresetSelectOptions();
    } else {
      for (const char* v : {"1", "2"}) m->GetPresetImageTextOptions()->GetItems()->Add()->SetValue(v);
      o = m->GetPresetImageTextOptions();
    }
    // The first entry is chosen beforehand, so a post that matches nothing shows as an unchanged
    // index 0: " 2" is not trimmed to 2, and 9 is no entry's value.
    o->SetItemIndex(0);
    m->SetValueByName("MS2_JQM_DATA", c.Posted);
    EXPECT_EQ(o->GetChosenIndex(), c.Index) << c.Posted;
    EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), c.Index == 1 ? "2" : "1") << c.Posted;
    m->Free();
  }
}

TEST_F(MMobiScroll2PresetsTest, StaleStoredIndexRendersWithoutAChoice) {
  auto* m = Add(jqms2pSelect);
  auto* o = m->GetPresetSelectOptions();
  AddSelectItem(o, "One", "1");
  AddSelectItem(o, "Two", "2");
  o->SetItemIndex(1);
  // Deleting the chosen entry leaves the stored index at 1 with one entry left. GetSelectedItem
  // raises on it, but rendering must not: no option is marked, the wheel still gets the kept value
  // 2, and the line with the input's caption drops out.
  o->GetItems()->Delete(1);
  EXPECT_THROW(o->GetSelectedItem(), rtl::EListError);
  EXPECT_EQ(Element(m), R"(<div style="border-style:none;" id="MS2"><select name="MS2_JQM" id="MS2_JQM" style="display:none;" data-role="none">)"
                        R"(<option value="1">One</option></select></div>)");
  EXPECT_EQ(StartLines(m), R"($("#MS2_JQM").mobiscroll("setValue",[2],true);)");
}

TEST_F(MMobiScroll2PresetsTest, WheelValueOfAJsonValueAndOfPlainText) {
  auto* m = Add(jqms2pSelect);
  // The value is read as JSON and wrapped in an array: 5 stays a number, and [1,2] becomes a
  // single element. Plain text such as word goes in as a string, while a lone brace ends up as
  // null.
  const std::pair<const char*, const char*> cases[] = {
      {"5", "[5]"}, {"\"x\"", R"(["x"])"}, {"[1,2]", "[[1,2]]"}, {"word", R"(["word"])"}, {"{", "[null]"}};
  for (const auto& [value, wheels] : cases) EXPECT_EQ(m->GetValueJSon(value)->AsJSon(false, false, false), wheels) << value;
}

}  // namespace zqtest_mobile
