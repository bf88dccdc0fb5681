// The collapsible set: the blocks' markup, the set's attributes and script,
// the posted state kept in each block's Collapsed, the active block with its
// events, the blocks' indexes and the design interfaces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/BoundedRun.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Exercises the accordion in its two modes: grouped, where one active index describes the whole
// set, and ungrouped, where each block is open or closed by itself. Sets and blocks are created on
// the fixture's form, and blocks take their indexes in the order they join a set. Posted text
// enters through SetValueByName or Submit, and its effect is read from each block's Collapsed
// option, condensed by a helper into a string of letters. Markup and scripts are compared with
// literals, while the design-time test works through the tab interfaces.
class MAccordionTest : public MobileFixture {
 protected:
  TIWZQJQMAccordion* AddSet(const char* AName, bool AGrouped, vcl::TWinControl* AParent = nullptr) {
    auto* s = rtl::Create<TIWZQJQMAccordion>(Form);
    s->SetName(AName);
    s->SetParent(AParent ? AParent : Form);
    s->SetGroupTabs(AGrouped);
    return s;
  }
  // The block joins through SetJQMAccordion and needs no SetParent call. Its index is the next
  // free one, so the order of AddTab calls matters to the tests.
  TIWZQJQMAccordionTab* AddTab(TIWZQJQMAccordion* ASet, const char* AName) {
    auto* t = rtl::Create<TIWZQJQMAccordionTab>(Form);
    t->SetName(AName);
    t->SetJQMAccordion(ASet);
    return t;
  }
  // Gives one letter per block in index order, c for collapsed and o for open: "coc" means that
  // only block 1 of three is open.
  static std::string Collapsed(TIWZQJQMAccordion* ASet) {
    std::string r;
    for (int i = 0; i < ASet->GetTabCount(); ++i)
      r += ASet->GetTab(i)->GetJQMAccordionOptions()->GetCollapsed() ? "c" : "o";
    return r;
  }
};

TEST_F(MAccordionTest, TabMarkup) {
  auto* set = AddSet("Acc", true);
  auto* a = AddTab(set, "TabA");
  auto* b = AddTab(set, "TabB");
  b->SetCaption("Orders <&>");
  // Making a block active opens it, which is why only TabB carries data-collapsed="false". TabA
  // was given no caption and shows its name in the heading.
  set->SetActiveTab(b);
  EXPECT_EQ(a->GetTabIndex(), 0);
  EXPECT_EQ(b->GetTabIndex(), 1);
  EXPECT_EQ(Element(set),
            "<div style=\"border-style:none;\" data-role=\"collapsible-set\" data-corners id=\"ACC\">"
            R"(<div id="TABA_TAB" data-role="collapsible" data-acctabindex="0" class="ACC_header"><h3>TabA</h3><div id="TABA"></div></div>)"
            "\r\n"
            R"(<div id="TABB_TAB" data-collapsed="false" data-role="collapsible" data-acctabindex="1" class="ACC_header"><h3>Orders &lt;&amp;&gt;</h3><div id="TABB"></div></div>)"
            "\r\n</div>");
  // Fixed heights without a trailing semicolon; the icon's default writes nothing.
  set->SetAutoAccordionHeight(false);
  set->SetCorners(false);
  // Ungrouping removes the collapsible-set role from the outer div, and turning the corners off
  // removes data-corners, leaving only the style and the id.
  set->SetGroupTabs(false);
  a->SetHeight(120);
  a->GetJQMAccordionOptions()->SetExpandedIcon(jqmisPlus);
  a->GetJQMAccordionOptions()->SetCollapsedIcon(jqmisRightArrow);
  a->GetJQMAccordionOptions()->SetMiniSize(true);
  EXPECT_THAT(Element(set), HasSubstr(R"(<div style="border-style:none;" id="ACC">)"));
  EXPECT_THAT(Element(set),
              HasSubstr(R"(<div id="TABA_TAB" data-collapsed-icon="arrow-r" data-role="collapsible" data-mini="true" data-acctabindex="0" class="ACC_header">)"
                        R"(<h3>TabA</h3><div id="TABA" style="height:120px"></div></div>)"));
  // A block outside any set renders its own element.
  auto* loose = rtl::Create<TIWZQJQMAccordionTab>(Form);
  loose->SetName("Loose");
  loose->SetParent(Form);
  EXPECT_THAT(Element(loose), HasSubstr(R"(id="LOOSE")"));
  // The header class is built from the set's name, so a block without a set has none.
  EXPECT_EQ(Element(loose).find("_header"), std::string::npos);
}

TEST_F(MAccordionTest, Scripts) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* grouped = AddSet("Acc", true, page);
  // The script posts the index of the one header that is not collapsed. If all are closed the
  // selector finds nothing, the index is undefined and jQuery empties the input, which is the ""
  // row of GroupedPostedState.
  EXPECT_EQ(grouped->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"x($("#ACC").collapsibleset().on("collapse expand",function(){var actIndex = $("#ACC .ACC_header:not('.ui-collapsible-collapsed')").data("acctabindex");)x"
            R"(var hInput = $("input[name='ACC_STATE']");hInput.val(actIndex);AddChangedControl("ACC_STATE");});});)");
  auto* free = AddSet("Free", false, page);
  // Several blocks can be open here, so a single index would not describe the state. The helper
  // script gets the input's name and the header class instead.
  EXPECT_EQ(free->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#FREE").on("collapse expand",function(){ZQUpdateAccHiddenInput("FREE_STATE","FREE_header");});});)");
  EXPECT_THAT(Page(), HasSubstr(R"(name="FREE_STATE")"));
}

TEST_F(MAccordionTest, GroupedPostedState) {
  struct TCase {
    const char* Posted;
    int Active;
    const char* Collapsed;
  };
  // The rows run on one set, so each starts from the state the last one left. "7" names no block
  // and closes all three, as the empty string does, whereas "x" is not a number and leaves block 2
  // open.
  const TCase cases[] = {{"1", 1, "coc"}, {"7", -1, "ccc"}, {"2", 2, "cco"}, {"x", 2, "cco"}, {"", -1, "ccc"}};
  auto* set = AddSet("Acc", true);
  for (const char* n : {"T0", "T1", "T2"}) AddTab(set, n);
  for (const TCase& c : cases) {
    set->SetValueByName("acc_state", c.Posted);
    EXPECT_EQ(set->GetActiveTabIndex(), c.Active) << c.Posted;
    EXPECT_EQ(Collapsed(set), c.Collapsed) << c.Posted;
  }
}

TEST_F(MAccordionTest, UngroupedPostedState) {
  // Posted holds index=collapsed pairs, so "1=false" opens block 1. In "0=false,1=x" the first
  // pair is sound, yet block 0 stays closed: the whole text must parse before a pair is applied.
  // "2=false,9=false" does parse, so block 2 opens and only index 9 is passed over.
  struct TCase {
    const char* Posted;
    const char* Collapsed;
  };
  // Starting from "ccc" each time: a malformed value changes nothing, an
  // index naming no block is skipped.
  const TCase cases[] = {
      {"0=true,1=false,2=true", "coc"}, {"1=maybe", "ccc"},    {"9=true", "ccc"},
      {"a=true", "ccc"},                {"2=false,9=false", "cco"}, {"0=false,1=x", "ccc"},
  };
  auto* set = AddSet("Acc", false);
  for (const char* n : {"T0", "T1", "T2"}) AddTab(set, n);
  for (const TCase& c : cases) {
    // Closing all the blocks first keeps the rows independent of each other.
    for (int i = 0; i < 3; ++i) set->GetTab(i)->GetJQMAccordionOptions()->SetCollapsed(true);
    EXPECT_NO_THROW(set->SetValueByName("ACC_STATE", c.Posted));
    EXPECT_EQ(Collapsed(set), c.Collapsed) << c.Posted;
  }
}

// A NUL ends the posted state: what follows it is not read, and the reading
// ends. A state past the server's bounds is refused whole.
TEST_F(MAccordionTest, UngroupedPostedStateWithANulOrTooManyEntries) {
  using namespace std::string_literals;
  std::string tooMany;
  // The <= makes one entry more than the limit, the smallest count that must be refused. Each
  // entry would open block 0, so "ccc" afterwards shows that none was applied.
  for (int i = 0; i <= iw::TIWServerControllerBase::kDefaultMaxPostedListItems; ++i) tooMany += "0=false,";
  const struct {
    // This has to be a std::string: the s suffix on the literals keeps the bytes after a NUL,
    // which a plain char pointer would lose.
    std::string Posted;
    bool Refused;
    const char* Collapsed;
  } cases[] = {
      {"\0"s, false, "ccc"},
      {"a\0,b"s, false, "ccc"},
      {"1=false\0,2=false"s, false, "coc"},
      {"0=false,\0\0"s, false, "occ"},
      {tooMany, true, "ccc"},
  };
  auto* set = AddSet("Acc", false);
  for (const char* n : {"T0", "T1", "T2"}) AddTab(set, n);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posted.substr(0, 20));
    for (int i = 0; i < 3; ++i) set->GetTab(i)->GetJQMAccordionOptions()->SetCollapsed(true);
    // ASSERT stops the test here if the reading does not end, since the direct call below would
    // then hang. The value is applied twice, which is harmless because pairs set a state and do
    // not toggle it.
    ASSERT_TRUE(zqtest::EndsInTime([&] { set->SetValueByName("ACC_STATE", c.Posted); }));
    if (c.Refused)
      EXPECT_THROW(set->SetValueByName("ACC_STATE", c.Posted), EIWZQJQuery);
    else
      EXPECT_NO_THROW(set->SetValueByName("ACC_STATE", c.Posted));
    EXPECT_EQ(Collapsed(set), c.Collapsed);
  }
}

TEST_F(MAccordionTest, ActiveTabEvents) {
  auto* set = AddSet("Acc", true);
  auto* t0 = AddTab(set, "T0");
  auto* t1 = AddTab(set, "T1");
  auto* t2 = AddTab(set, "T2");
  std::vector<std::string> log;
  bool refuse = false;
  // The handlers reach the log and the flag through pointers, so the test can flip refuse between
  // steps. Changing hears only of the target block and may veto it, while Changed gets both
  // blocks, either of which may be null and is then logged as "-".
  struct THandlers {
    std::vector<std::string>* Log;
    bool* Refuse;
    void Changing(rtl::TObject*, TIWZQJQMAccordionTab* ATab, bool& Change) {
      Log->push_back("changing " + ATab->GetName());
      Change = !*Refuse;
    }
    void Changed(rtl::TObject*, TIWZQJQMAccordionTab* APrev, TIWZQJQMAccordionTab* ANew) {
      Log->push_back("changed " + (APrev ? APrev->GetName() : std::string("-")) + " " + (ANew ? ANew->GetName() : "-"));
    }
  } h{&log, &refuse};
  set->SetOnTabChanging(TIWZQJQMAccordionTabChangingEvent(&h, &THandlers::Changing));
  set->SetOnTabChanged(TIWZQJQMAccordionTabChangedEvent(&h, &THandlers::Changed));
  t1->Show();
  EXPECT_EQ(Collapsed(set), "coc");
  // The active block again: no event.
  set->SetActiveTabIndex(1);
  refuse = true;
  // The veto leaves T1 active and open: "changing T2" is logged with no "changed" after it.
  set->SetActiveTab(t2);
  EXPECT_EQ(set->GetActiveTab(), t1);
  EXPECT_EQ(Collapsed(set), "coc");
  refuse = false;
  // A submitted index takes the same route as a change made in code, with both events.
  set->Submit("0");
  EXPECT_EQ(set->GetActiveTab(), t0);
  EXPECT_EQ(log, (std::vector<std::string>{"changing T1", "changed - T1", "changing T2", "changing T0", "changed T1 T0"}));
}

TEST_F(MAccordionTest, IndexesCloseUpAndSwap) {
  auto* set = AddSet("Acc", true);
  auto* t0 = AddTab(set, "T0");
  auto* t1 = AddTab(set, "T1");
  auto* t2 = AddTab(set, "T2");
  EXPECT_EQ(set->GetTabCount(), 3);
  // T1 moves from 1 to 2 and T2 takes the place it left.
  t1->setTabOrder(2);
  EXPECT_EQ(t1->GetTabIndex(), 2);
  EXPECT_EQ(t2->GetTabIndex(), 1);
  // With three blocks the valid positions are 0 to 2, so -1 and 3 are ignored, and 2 is where T1
  // already stands.
  for (int bad : {-1, 3, 2}) t1->setTabOrder(bad);
  EXPECT_EQ(t1->GetTabIndex(), 2);
  set->SetActiveTab(t2);
  // Taking the active block out leaves the set with no active block instead of passing the role to
  // a neighbour. T1 drops from index 2 to 1 to close the gap.
  t2->SetJQMAccordion(nullptr);
  EXPECT_EQ(set->GetActiveTab(), nullptr);
  EXPECT_EQ(t0->GetTabIndex(), 0);
  EXPECT_EQ(t1->GetTabIndex(), 1);
  EXPECT_EQ(set->GetTabCount(), 2);
  EXPECT_EQ(set->GetTab(1), t1);
  // At run time every child control counts.
  auto* other = rtl::Create<TTestMobileControl>(Form);
  other->SetName("Other");
  other->SetParent(set);
  EXPECT_EQ(set->GetTabCount(), 3);
  std::string message;
  bool ask = true;
  // Being a child already does not help: the check goes by the kind of control. T2 is accepted
  // below although it has just left the set.
  EXPECT_FALSE(set->AcceptDesignTimeControlWithin(other, message, ask));
  EXPECT_EQ(message, "Only Accordion Tab controls accepted inside Accordion!");
  EXPECT_TRUE(set->AcceptDesignTimeControlWithin(t2, message, ask));
}

TEST_F(MAccordionTest, DesignInterfacesAndPage) {
  auto* set = AddSet("Acc", true);
  set->SetDesigning(true);
  EXPECT_EQ(set->GetWidth(), 800);
  // The set itself is the container interface, so the pointer needs no cast. Each AddNew numbers
  // the default name and makes the new block active, hence index 1 after two calls.
  IIWZQJQTabContainerDesign* design = set;
  IIWZQJQTabDesign* first = design->AddNew();
  IIWZQJQTabDesign* second = design->AddNew();
  EXPECT_EQ(first->GetTabName(), "IWZQJQMAccordionTab1");
  EXPECT_EQ(second->GetTabCaption(), "IWZQJQMAccordionTab2");
  EXPECT_EQ(second->GetTabContainer(), design);
  EXPECT_EQ(design->GetTabCount(), 2);
  EXPECT_EQ(design->GetActiveTabIndex(), 1);
  auto* tab = static_cast<TIWZQJQMAccordionTab*>(second->GetComponent());
  // The active block sits below the headers: index 1, grouped.
  EXPECT_EQ(tab->GetTop(), 1 * 42 + 42 + 10);
  EXPECT_EQ(tab->GetLeft(), 0);
  set->SetGroupTabs(false);
  design->SetActiveTabIndex(0);
  // Ungrouped, each earlier block adds a further 10 to the offset. At index 0 that term is zero
  // and the result is 42 + 10 = 52.
  EXPECT_EQ(static_cast<TIWZQJQMAccordionTab*>(first->GetComponent())->GetTop(), 0 * 42 + 42 + 0 * 10 + 10);
  // Grouping is restored because the design markup below is expected to carry the collapsible-set
  // role.
  set->SetGroupTabs(true);
  const std::string html = set->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(html, HasSubstr(R"(<h3 id="ACC-0">IWZQJQMAccordionTab1</h3>)"));
  EXPECT_THAT(html, HasSubstr(R"(<h3 id="ACC-1">IWZQJQMAccordionTab2</h3>)"));
  EXPECT_THAT(html, HasSubstr(R"(data-role="collapsible-set")"));
  set->SetDesigning(false);
}

}  // namespace zqtest_mobile
