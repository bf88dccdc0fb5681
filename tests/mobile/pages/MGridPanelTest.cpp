// The layout grid: the grid and block classes (a fifth block of its own),
// the flow layout, the panel markup, panel lookup at design and run time,
// the design arrangement, panels moving between grids and the panels the
// grid accepts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/pages/IWZQJQMGridPanel.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Covers the layout grid in its two modes. At run time the grid only writes classes, and the
// browser arranges the blocks; at design time the grid computes each panel's bounds itself.
// AddGrid builds a grid with a given number of columns and panels, and the tests read its markup,
// look panels up by index, or switch it with SetDesigning and call Realign before checking
// positions. Panel names are numbered across the form rather than per grid, so the expected ids
// depend on how many panels were made before.
class MGridPanelTest : public MobileFixture {
 protected:
  TIWZQJQMGridPanel* AddGrid(const char* AName, TIWZQJQMGridPanelColumns AColumns, int APanels) {
    auto* g = rtl::Create<TIWZQJQMGridPanel>(Form);
    g->SetName(AName);
    g->SetParent(Form);
    g->SetMaxColumns(AColumns);
    for (int i = 0; i < APanels; ++i) g->AddNewPanel();
    return g;
  }
};

/// The form designer's browser view, placed inside the grid it shows.
class TBrowserView : public vcl::TWinControl, public zqtest::TWebBrowserCalls {
 public:
  using vcl::TWinControl::TWinControl;
  // The view is control and interface in one object, so it hands out itself as the component
  // behind the interface.
  rtl::TComponent* GetImplComponent() override { return this; }
};

// The expected markup of a panel with default settings. AN is the number in the panel's name,
// counted from 1, not its index in the grid.
std::string Block(const char* ABlock, int AN) {
  return std::string(R"(<div class=")") + ABlock + R"(" id="IWZQJQMPANEL)" + std::to_string(AN) +
         R"("><div style="border-style:none;" class="ui-bar ui-bar-e"></div></div>)";
}

TEST_F(MGridPanelTest, NewGrid) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 0);
  EXPECT_EQ(g->GetHeight(), 16);
  EXPECT_EQ(g->GetAlign(), vcl::alTop);
  EXPECT_EQ(g->GetJQHTMLName(), "GRID_JQM");
  EXPECT_TRUE(g->GetMobile());
  EXPECT_FALSE(g->GetHTML5());
  EXPECT_FALSE(g->RenderAsyncSize());
}

TEST_F(MGridPanelTest, ThreeColumnsFivePanels) {
  // The block letters start again after each full row: the fourth panel has index 3, and 3 mod 3
  // is 0, which gives block a. Every panel is followed by a CR LF, the last one too.
  auto* g = AddGrid("Grid", jqmgpc3Columns, 5);
  // Flowing: no position, and the align is back afterwards.
  EXPECT_EQ(Element(g), R"(<div style="border-style:none;" class="ui-grid-b" id="GRID">)" + Block("ui-block-a", 1) +
                            "\r\n" + Block("ui-block-b", 2) + "\r\n" + Block("ui-block-c", 3) + "\r\n" +
                            Block("ui-block-a", 4) + "\r\n" + Block("ui-block-b", 5) + "\r\n</div>");
  EXPECT_EQ(g->GetAlign(), vcl::alTop);
  // The grid's own class joins the grid class.
  g->SetCss("products");
  EXPECT_THAT(Element(g), ::testing::StartsWith(R"(<div style="border-style:none;" class="ui-grid-b products" id="GRID">)"));
}

TEST_F(MGridPanelTest, BlockAndGridClasses) {
  struct TCase {
    TIWZQJQMGridPanelColumns Columns;
    const char* Grid;
    const char* Blocks[6];
  } cases[] = {
      {jqmgpc2Columns, "ui-grid-a", {"ui-block-a", "ui-block-b", "ui-block-a", "ui-block-b", "ui-block-a", "ui-block-b"}},
      {jqmgpc4Columns, "ui-grid-c", {"ui-block-a", "ui-block-b", "ui-block-c", "ui-block-d", "ui-block-a", "ui-block-b"}},
      // The fifth column: jQuery Mobile's fifth block, not past the table.
      {jqmgpc5Columns, "ui-grid-d", {"ui-block-a", "ui-block-b", "ui-block-c", "ui-block-d", "ui-block-e", "ui-block-a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Grid);
    EXPECT_EQ(ZQJQMGridClass(c.Columns), c.Grid);
    // The enumeration starts at two columns with ordinal 0, hence the + 2: jqmgpc5Columns is 3 and
    // gives 5. Six indexes are tried so that even five columns wrap round once: index 5 mod 5 is
    // 0, block a again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ZQJQMBlockClass(i, static_cast<int>(c.Columns) + 2), c.Blocks[i]);
  }
  auto* g = AddGrid("Grid", jqmgpc5Columns, 5);
  EXPECT_EQ(Element(g->GetPanel(4)), Block("ui-block-e", 5));
}

TEST_F(MGridPanelTest, PlacedGridKeepsItsPosition) {
  // These two alignments keep the grid where it was put; the default alTop renders without a
  // position.
  for (vcl::TAlign align : {vcl::alNone, vcl::alCustom}) {
    auto* g = AddGrid("Grid", jqmgpc2Columns, 0);
    g->SetAlign(align);
    g->SetBounds(10, 20, 300, 40);
    EXPECT_THAT(Element(g), ::testing::StartsWith(R"(<div style="position:absolute;left:10px;top:20px;width:300px;height:40px;)"));
    EXPECT_EQ(g->GetAlign(), align);
    g->Free();
  }
}

TEST_F(MGridPanelTest, PanelMarkup) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 2);
  TIWZQJQMGridPanelRegion* p = g->GetPanel(1);
  EXPECT_EQ(p->GetAlign(), vcl::alCustom);
  // The grid arranges its panels itself, so a panel ignores a change of alignment and stays
  // alCustom.
  p->SetAlign(vcl::alTop);
  EXPECT_EQ(p->GetAlign(), vcl::alCustom);
  p->SetCss("wide");
  // The two classes land on different elements: Css joins the block class on the outer div,
  // BlockClass replaces the bar classes on the inner one.
  p->SetBlockClass("ui-body ui-body-d");
  EXPECT_EQ(Element(p), R"(<div class="ui-block-b wide" id="IWZQJQMPANEL2"><div style="border-style:none;" class="ui-body ui-body-d"></div></div>)");
  // The default block class is not stored.
  const rtl::TPropInfo* prop = rtl::GetPropInfo(p->ClassType(), "BlockClass");
  ASSERT_NE(prop, nullptr);
  // The first panel still has the default class and the second a changed one, so only the second
  // would be written to a form file.
  EXPECT_FALSE(rtl::IsStoredProp(g->GetPanel(0), *prop));
  EXPECT_TRUE(rtl::IsStoredProp(p, *prop));
}

TEST_F(MGridPanelTest, IndexAndLookupAtRunAndDesignTime) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 3);
  // A control that is no panel (run time: every child counts).
  auto* other = rtl::Create<TTestMobileControl>(Form);
  other->SetName("Other");
  other->SetParent(g);
  auto* last = g->AddNewPanel();
  EXPECT_EQ(last->GetName(), "IWZQJQMPanel4");
  // Three panels, then Other, then the last panel. At run time Other counts, so the last panel has
  // index 4 of 5; at design time it is passed over, which gives index 3 of 4.
  struct TCase {
    bool Design;
    int LastIndex, Count;
  } cases[] = {{false, 4, 5}, {true, 3, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Design);
    g->SetDesigning(c.Design, false);
    EXPECT_EQ(g->GetPanelIndex(last), c.LastIndex);
    EXPECT_EQ(g->GetPanelCountValue(), c.Count);
    EXPECT_EQ(g->GetPanel(c.LastIndex), last);
    // At design time Other and the last panel both get 3, as three panels stand before each of
    // them. An index alone therefore does not tell that a control is a panel.
    EXPECT_EQ(g->GetPanelIndex(other), 3);
  }
  g->SetDesigning(false, false);
  // A position held by something other than a panel gives null just as one past the end does, so a
  // run-time loop up to the panel count has to check each result.
  EXPECT_EQ(g->GetPanel(3), nullptr);  // the other control
  EXPECT_EQ(g->GetPanel(9), nullptr);
  EXPECT_EQ(last->GetPanelIndex(), 4);
}

TEST_F(MGridPanelTest, DesignArrangementTwoColumnsThreeRows) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 5);
  g->SetAlign(vcl::alNone);
  g->SetBounds(0, 0, 300, 300);
  g->SetDesigning(true, false);
  g->Realign();
  // Five panels in two columns need three rows, so a cell is 300 / 2 = 150 wide and 300 / 3 = 100
  // high. Index 4 falls in column 4 mod 2 = 0 and row 4 / 2 = 2, which puts it at 0, 200.
  const int expected[5][4] = {{0, 0, 150, 100}, {150, 0, 150, 100}, {0, 100, 150, 100}, {150, 100, 150, 100},
                              {0, 200, 150, 100}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    TIWZQJQMGridPanelRegion* p = g->GetPanel(i);
    EXPECT_EQ(p->GetLeft(), expected[i][0]);
    EXPECT_EQ(p->GetTop(), expected[i][1]);
    EXPECT_EQ(p->GetWidth(), expected[i][2]);
    EXPECT_EQ(p->GetHeight(), expected[i][3]);
  }
  // Three columns: at design time the grid arranges again at once.
  g->SetMaxColumns(jqmgpc3Columns);
  // Now there are two rows, with cells 100 wide and 150 high. Index 4 is in column 1 of row 1, at
  // 100, 150, without another call to Realign.
  EXPECT_EQ(g->GetPanel(4)->GetLeft(), 100);
  EXPECT_EQ(g->GetPanel(4)->GetTop(), 150);
}

TEST_F(MGridPanelTest, DesignPage) {
  auto* g = AddGrid("Grid", jqmgpc3Columns, 4);
  g->SetAlign(vcl::alNone);
  g->SetCss("products");
  g->SetBounds(0, 0, 300, 200);
  g->SetDesigning(true, false);
  g->Realign();
  g->GetPanel(1)->SetBlockClass("ui-body ui-body-d");
  // Four panels in three columns, two rows: each 100 by 100, the box 32 narrower and 16 lower.
  iw::TIWHTMLTag sheets("head");
  const std::string box = R"(<div class="ui-bar ui-bar-e" style="width:68px;height:84px;"></div>)";
  // The design markup differs from the run-time one: the id attribute is in upper case, no line
  // breaks follow the panels, each box has a fixed size, and the grid's own class products does
  // not appear.
  EXPECT_EQ(g->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="GRID" class="ui-grid-b">)"
            R"(<div ID="IWZQJQMPANEL1" class="ui-block-a">)" + box + "</div>" +
            R"(<div ID="IWZQJQMPANEL2" class="ui-block-b"><div class="ui-body ui-body-d" style="width:68px;height:84px;"></div></div>)" +
            R"(<div ID="IWZQJQMPANEL3" class="ui-block-c">)" + box + "</div>" +
            R"(<div ID="IWZQJQMPANEL4" class="ui-block-a">)" + box + "</div></div>");
  // Five columns: the fifth block has its own class.
  auto* five = AddGrid("Five", jqmgpc5Columns, 5);
  five->SetDesigning(true, false);
  // The first grid took the numbers 1 to 4, so the fifth panel of this one is number 9.
  EXPECT_THAT(five->RenderDesignHTML(&sheets)->Render(),
              ::testing::HasSubstr(R"(<div ID="IWZQJQMPANEL9" class="ui-block-e">)"));
  g->SetDesigning(false, false);
  five->SetDesigning(false, false);
}

TEST_F(MGridPanelTest, DesignBrowserViewIsNoPanel) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 2);
  g->SetAlign(vcl::alNone);
  g->SetBounds(0, 0, 300, 200);
  g->SetDesigning(true, false);
  auto* view = rtl::Create<TBrowserView>(Form);
  // The view becomes a child of the grid like a panel would, so the grid has to tell the two apart
  // by what the control is.
  view->SetParent(g);
  // Not listed, so it takes no cell: the panels keep two columns of one row.
  EXPECT_EQ(g->GetControlList().size(), 2u);
  // Its own alignment is the usual one: it fills the grid.
  view->SetAlign(vcl::alClient);
  EXPECT_EQ(view->GetBoundsRect(), vcl::Bounds(0, 0, 300, 200));
  g->Realign();
  // Two panels in two columns make one row of 150 by 200 cells. Had the view taken a cell, there
  // would be two rows and the height would be 100.
  EXPECT_EQ(g->GetPanel(1)->GetBoundsRect(), vcl::Bounds(150, 0, 150, 200));
  iw::TIWHTMLTag sheets("head");
  // The box is 150 - 32 = 118 wide and 200 - 16 = 184 high. Matching the end of the text also
  // shows that the view adds no markup after the last panel.
  EXPECT_THAT(g->RenderDesignHTML(&sheets)->Render(), ::testing::EndsWith(R"(<div ID="IWZQJQMPANEL2" class="ui-block-b">)"
                                                                          R"(<div class="ui-bar ui-bar-e" style="width:118px;height:184px;"></div></div></div>)"));
  // Taking the view out again must not take a panel off the list with it.
  view->SetParent(nullptr);
  EXPECT_EQ(g->GetControlList().size(), 2u);
  g->SetDesigning(false, false);
}

TEST_F(MGridPanelTest, DesignInterfaces) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 1);
  g->SetDesigning(true, false);
  // The designer works through these interfaces, so the panel made here must be the same object
  // that the grid's own lookup returns.
  IIWZQJQMGridPanelContainerDesign* design = g;
  IIWZQJQMGridPanelDesign* added = design->AddNew();
  EXPECT_EQ(added->GetPanelName(), "IWZQJQMPanel2");
  EXPECT_EQ(added->GetPanelContainer(), design);
  EXPECT_EQ(design->GetPanelCount(), 2);
  EXPECT_EQ(design->GetPanelItem(1), added);
  // An index past the end gives null here too.
  EXPECT_EQ(design->GetPanelItem(2), nullptr);
  EXPECT_EQ(added->GetComponent(), g->GetPanel(1));
  g->SetDesigning(false, false);
}

TEST_F(MGridPanelTest, RunTimeColumnChangeLeavesThePanelsWhereTheyAre) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 3);
  g->SetAlign(vcl::alNone);
  g->SetBounds(0, 0, 300, 300);
  // Index 2 is the telling one: in two columns it starts the second row, in three it would end the
  // first, so an arrangement at run time would move it.
  const vcl::TRect before = g->GetPanel(2)->GetBoundsRect();
  g->SetMaxColumns(jqmgpc3Columns);
  EXPECT_EQ(g->GetPanel(2)->GetBoundsRect(), before);
  EXPECT_EQ(g->GetMaxColumns(), jqmgpc3Columns);
}

TEST_F(MGridPanelTest, PanelMovesBetweenGridsAlive) {
  auto* a = AddGrid("A", jqmgpc2Columns, 3);
  auto* b = AddGrid("B", jqmgpc3Columns, 1);
  TIWZQJQMGridPanelRegion* moving = a->GetPanel(1);
  // One call changes the parent and both grids' lists; if the first list kept the panel, two grids
  // would claim it.
  moving->SetPanels(b);
  // Off the first list, on the second, the same object.
  EXPECT_EQ(a->GetControlList().size(), 2u);
  EXPECT_EQ(b->GetControlList().size(), 2u);
  EXPECT_EQ(b->GetControlList().back(), moving);
  EXPECT_EQ(moving->GetPanels(), b);
  EXPECT_EQ(moving->GetParent(), b);
  // The second grid already had one panel, so the newcomer is appended at index 1.
  EXPECT_EQ(moving->GetPanelIndex(), 1);
  // The gap closes: the third panel moves up from index 2 to 1 and keeps its name.
  EXPECT_EQ(a->GetPanel(1)->GetName(), "IWZQJQMPanel3");
  // Removing a panel takes it off the list; the grid going leaves a panel without grid.
  a->DeletePanel(a->GetPanel(0));
  EXPECT_EQ(a->GetControlList().size(), 1u);
  b->DeletePanel(moving);
  EXPECT_EQ(b->GetControlList().size(), 1u);
}

TEST_F(MGridPanelTest, PanelClassIsRegisteredForFormFiles) {
  // A form file names its classes as text, so a panel can be loaded only if its class is found
  // under exactly this name.
  EXPECT_EQ(rtl::FindClass("TIWZQJQMGridPanelRegion"), TIWZQJQMGridPanelRegion::StaticClass());
}

TEST_F(MGridPanelTest, OnlyPanelsAreAccepted) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 1);
  std::string message;
  // Starts as true so that the false at the end must have been set by the grid.
  bool ask = true;
  EXPECT_TRUE(g->AcceptDesignTimeControlWithin(g->GetPanel(0), message, ask));
  auto* other = rtl::Create<TTestMobileControl>(Form);
  // The control has no parent yet: the grid judges it before it is placed, and gives the reason in
  // message.
  EXPECT_FALSE(g->AcceptDesignTimeControlWithin(other, message, ask));
  EXPECT_EQ(message, "Only Grid Panels are accepted inside GridPanel!");
  EXPECT_FALSE(ask);
}

TEST_F(MGridPanelTest, FormFileKeepsThePanelOrder) {
  auto* g = AddGrid("Grid", jqmgpc2Columns, 3);
  std::vector<std::string> names;
  // Form files are read back in the order in which children are reported, and a panel's column
  // follows from its place in that order.
  g->GetChildren([&](rtl::TComponent* c) { names.push_back(c->GetName()); }, Form);
  EXPECT_EQ(names, (std::vector<std::string>{"IWZQJQMPanel1", "IWZQJQMPanel2", "IWZQJQMPanel3"}));
  names.clear();
  // With the grid as root nothing is reported, since the panels belong to the form and are written
  // with it.
  g->GetChildren([&](rtl::TComponent* c) { names.push_back(c->GetName()); }, g);
  EXPECT_TRUE(names.empty());
}

}  // namespace zqtest_mobile
