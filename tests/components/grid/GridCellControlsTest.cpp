// Server-built cells: which columns the server fills, the per-row copies of
// a control column's template, picture and link cells and the script that
// places the cell controls after a resize.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQGridCellControls.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "platform/web/IWControls.h"
#include "tests/components/grid/GridFormFixture.h"
#include "tests/platform/rtl/TestSupport.h"

using namespace zq;
using testing::HasSubstr;

namespace {

// Fixture for a grid whose column 0 is a plain "code" column, so the first column a test appends
// is column 1. That index shows up in the expected names, as in COLREG1X0 for column 1, row 0.
class GridCellControlsTest : public zqtest::TGridFormFixture {
 protected:
  void SetUp() override {
    TGridFormFixture::SetUp();
    Grid->GetJQGridColumns()->Add()->SetName("code");
  }
  TIWZQJQGridCol* Col(TIWZQJQGridColFormatter AFormatter, const std::string& AName = "c") {
    TIWZQJQGridCol* c = Grid->GetJQGridColumns()->Add();
    c->SetName(AName);
    c->SetFormatter(AFormatter);
    return c;
  }
  // Form owns the control whatever its parent is, which is why copies are later looked up through
  // Form. The offset of 5 and 7 is deliberately not zero, so a copy placed at 0, 0 can be told
  // from one that kept the template's position.
  template <class T>
  T* Add(vcl::TWinControl* AParent, const std::string& AName, int AWidth = 100, int AHeight = 20) {
    T* c = rtl::Create<T>(Form);
    c->SetName(AName);
    c->SetParent(AParent);
    c->SetBounds(5, 7, AWidth, AHeight);
    return c;
  }
  /// Column 1: a control column of the template.
  TIWZQJQGridColFormatOptionsControl* ControlCol(vcl::TControl* ATemplate) {
    // The column is appended, so it becomes column 1 only when this is the first column added
    // after SetUp. Tests that pass C(1) afterwards rely on that.
    auto* o = Col(gcfControl, "ctrl")->GetFormatOptionsControl();
    o->SetControlTemplate(ATemplate);
    return o;
  }
  TIWZQJQGridCol* C(int AIndex) { return Grid->GetJQGridColumns()->GetItem(AIndex); }
};

// ---------------------------------------------------------------------------
// Copies of the template
// ---------------------------------------------------------------------------

TEST_F(GridCellControlsTest, CloneSuffixNamesRegionOrControlColumnAndRow) {
  // The last argument picks COLREG (true) or COLCTRL (false), then column and row follow. The X
  // between them keeps pairs apart that would otherwise read the same: 1X23 against 12X3.
  EXPECT_EQ(GetCloneControlSuffix(2, 5, false), "COLCTRL2X5");
  EXPECT_EQ(GetCloneControlSuffix(1, 0, true), "COLREG1X0");
  EXPECT_EQ(GetCloneControlSuffix(12, 340, true), "COLREG12X340");
}

// A region serves as the cell itself, so no wrapper is made and the returned cell equals the copy.
// Compare the plain control in the next test, which gets a region around it.
TEST_F(GridCellControlsTest, RegionTemplateIsCopiedWithItsChildrenIntoTheGrid) {
  auto* tpl = Add<TIWZQJQRegion>(Form, "Tpl", 200, 40);
  auto* e1 = Add<TIWZQJQEdit>(tpl, "E1");
  Add<TIWZQJQEdit>(tpl, "E2");
  e1->SetText("first");
  auto* o = ControlCol(tpl);

  // Both are filled by the call. A null clone asks for a new copy, and visible starts as true so
  // that the false seen afterwards can come from the call alone.
  vcl::TControl* clone = nullptr;
  bool visible = true;
  vcl::TControl* cell = CreateCellControl(Grid, C(1), 0, clone, visible, false, false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(cell, clone);
  // The copy's name is the template's name plus the suffix, "Tpl" and "COLREG1X0". Its parent is
  // the grid, although the template stands on the form.
  EXPECT_EQ(clone->GetName(), "TplCOLREG1X0");
  EXPECT_EQ(clone->GetParent(), Grid);
  EXPECT_FALSE(visible);
  EXPECT_EQ(clone->GetLeft(), 0);
  EXPECT_EQ(clone->GetTop(), 0);
  // Children take the same suffix as their region, so one row's copies can be found by name. They
  // must hang below the copied region, not below the template they were read from.
  auto* c1 = dynamic_cast<TIWZQJQEdit*>(Form->FindComponent("E1COLREG1X0"));
  auto* c2 = dynamic_cast<TIWZQJQEdit*>(Form->FindComponent("E2COLREG1X0"));
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c1->GetParent(), clone);
  EXPECT_EQ(c2->GetParent(), clone);
  EXPECT_EQ(c1->GetText(), "first");
  EXPECT_FALSE(static_cast<iw::TIWBaseControl*>(clone)->GetStyleRenderOptions()->GetRenderAbsolute());
  // The column's list holds the cell at the index of its row, here 0. A lookup for row 1, which
  // has no copy yet, gives null and creates nothing.
  ASSERT_EQ(o->GetControls()->GetCount(), 1);
  EXPECT_EQ(o->GetControls()->GetItem(0), clone);
  EXPECT_EQ(FindCellControl(Grid, "Tpl", 1, 0), clone);
  EXPECT_EQ(FindCellControl(Grid, "Tpl", 1, 1), nullptr);

  // The update reads the template into the existing copy.
  e1->SetText("second");
  // With the last argument true and the existing copy passed in, no second control appears: the
  // same pointer comes back, c1 is still the live child and shows the new text, and the list stays
  // at one entry.
  vcl::TControl* again = CreateCellControl(Grid, C(1), 0, clone, visible, false, true);
  EXPECT_EQ(again, cell);
  EXPECT_EQ(c1->GetText(), "second");
  EXPECT_EQ(o->GetControls()->GetCount(), 1);
}

TEST_F(GridCellControlsTest, PlainControlIsWrappedInAClippedRegionOfItsSize) {
  auto* edit = Add<iw::TIWEdit>(Form, "Ed", 120, 22);
  // The template is hidden on purpose: the copy must come out visible here even so, while the
  // visible result still reports false.
  edit->SetVisible(false);
  auto* o = ControlCol(edit);

  vcl::TControl* clone = nullptr;
  bool visible = true;
  // Two controls come out of this call: the return value is the wrapping region, and clone is the
  // edit inside it. Later code that needs the cell has to use the first.
  vcl::TControl* cell = CreateCellControl(Grid, C(1), 0, clone, visible, true, false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetName(), "EdCOLCTRL1X0");
  auto* region = dynamic_cast<TIWZQJQRegion*>(cell);
  ASSERT_NE(region, nullptr);
  // The wrapper is named after the grid, since the template's name is already used for the copy:
  // Grid1COLREG1X0 around EdCOLCTRL1X0. The grid also owns it, unlike the copies, which are found
  // through the form.
  EXPECT_EQ(region->GetName(), "Grid1COLREG1X0");
  EXPECT_EQ(region->GetOwner(), Grid);
  EXPECT_EQ(region->GetParent(), Grid);
  EXPECT_EQ(clone->GetParent(), region);
  // The size comes from the template. The 120 by 22 given above differs from the helper's default
  // of 100 by 20, so a default size would be noticed.
  EXPECT_EQ(region->GetWidth(), 120);
  EXPECT_EQ(region->GetHeight(), 22);
  EXPECT_EQ(region->GetLeft(), 0);
  EXPECT_TRUE(region->GetClip());
  EXPECT_TRUE(region->GetStyleRenderOptions()->GetRenderAbsolute());
  EXPECT_FALSE(static_cast<iw::TIWBaseControl*>(clone)->GetStyleRenderOptions()->GetRenderPosition());
  EXPECT_FALSE(visible);
  EXPECT_TRUE(clone->GetVisible());
  // The list keeps the wrapper, not the copy inside it, so freeing or hiding a list entry acts on
  // the whole cell.
  EXPECT_EQ(o->GetControls()->GetItem(0), region);
}

TEST_F(GridCellControlsTest, ColumnControlsMadeAtRenderHideHeldRowsAndAddTheRest) {
  auto* edit = Add<iw::TIWEdit>(Form, "Ed");
  auto* o = ControlCol(edit);
  o->SetCreateCellsOnRender(true);
  // The count is the total number of rows wanted, not an increment: 4 now and 10 below leave 10
  // entries, not 14.
  CreateColControls(Grid, C(1), 4);
  TIWZQJQGridColControls* list = o->GetControls();
  ASSERT_EQ(list->GetCount(), 4);
  // The held cells are shown first, because otherwise the hiding done by the next call could not
  // be seen. Their pointers are kept to prove that the rows already there are reused rather than
  // made again.
  for (int i = 0; i < 4; ++i) list->GetItem(i)->SetVisible(true);
  std::vector<vcl::TControl*> held;
  for (int i = 0; i < 4; ++i) held.push_back(list->GetItem(i));

  // Rows 0 to 3 stay the same objects and are hidden again, rows 4 to 9 are added, so after the
  // call the ten cells share one state whatever their age.
  CreateColControls(Grid, C(1), 10);
  ASSERT_EQ(list->GetCount(), 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetItem(i), held[i]) << i;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    vcl::TControl* cell = list->GetItem(i);
    EXPECT_EQ(cell->GetName(), "Grid1COLREG1X" + std::to_string(i));
    EXPECT_FALSE(cell->GetVisible());
    // The wrapper is hidden, yet the copy inside it stays visible, so showing the cell later takes
    // a change to the wrapper alone.
    auto* clone = dynamic_cast<iw::TIWEdit*>(Form->FindComponent("EdCOLCTRL1X" + std::to_string(i)));
    ASSERT_NE(clone, nullptr);
    // The copy keeps the template's visibility and position switch.
    EXPECT_TRUE(clone->GetVisible());
    EXPECT_TRUE(clone->GetStyleRenderOptions()->GetRenderPosition());
  }
}

TEST_F(GridCellControlsTest, CellControlFreedElsewhereLeavesTheList) {
  auto* o = ControlCol(Add<iw::TIWEdit>(Form, "Ed"));
  CreateColControls(Grid, C(1), 3);
  TIWZQJQGridColControls* list = o->GetControls();
  ASSERT_EQ(list->GetCount(), 3);
  // Freeing a cell directly makes the list close the gap, so index 1 now holds the cell of row 2.
  // From here on the index is no longer the row number; the row is still in the name.
  list->GetItem(1)->Free();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItem(1)->GetName(), "Grid1COLREG1X2");
  // Freeing the list frees the rest (and their copies with them).
  o->FreeControls();
  // Both owners have to be asked: the wrapper was found in the grid and its copy in the form, and
  // neither may be left over.
  EXPECT_EQ(Grid->FindComponent("Grid1COLREG1X0"), nullptr);
  EXPECT_EQ(Form->FindComponent("EdCOLCTRL1X0"), nullptr);
}

// ---------------------------------------------------------------------------
// Which columns the server fills
// ---------------------------------------------------------------------------

TEST_F(GridCellControlsTest, ColumnsAreClassifiedByFormatterEventsAndLoadType) {
  // One template serves columns 5 and 6, which differ in when their cells are made. Column 0 is
  // the fixture's "code" column, so the numbers beside the lines below start at 1.
  auto* edit = Add<TIWZQJQEdit>(Form, "Ed");
  Col(gfcImage, "img");                                                     // 1: load completed
  Col(gfcImage, "imgRow")->GetFormatOptionsImage()->SetLoadType(zqdmPerRow);  // 2
  Col(gcfShowLink, "link");                                                 // 3
  Col(gcfShowLink, "base")->GetFormatOptionsShowLink()->SetBaseLinkUrl("x.html");  // 4
  Col(gcfControl, "ctl")->GetFormatOptionsControl()->SetControlTemplate(edit);     // 5
  auto* render = Col(gcfControl, "rnd")->GetFormatOptionsControl();         // 6
  render->SetControlTemplate(edit);
  render->SetCreateCellsOnRender(true);
  Col(gcfControl, "none");  // 7: no template
  Col(gcfNumber, "num");    // 8
  TIWZQJQGridColModel* model = Grid->GetJQGridColumns();

  TZQGridColEvents all{true, true, true};
  TZQGridColEvents none;
  // The classification asks for the events column by column through a function. These two answer
  // the same for every column, so the differences below come from the column settings alone.
  auto allFn = [&](TIWZQJQGridCol*) { return all; };
  auto noneFn = [&](TIWZQJQGridCol*) { return none; };
  // Column 4 drops out because its base link lets the browser build the address, 7 because it has
  // no template and 8 because of its formatter. With the first flag false the per-row columns are
  // asked for instead, which leaves just column 2.
  EXPECT_EQ(GetDataGridCols(model, allFn, true, true), (std::vector<int>{1, 3, 5, 6}));
  EXPECT_EQ(GetDataGridCols(model, allFn, false, true), (std::vector<int>{2}));
  // Without events only the control column copied per callback stays.
  EXPECT_EQ(GetDataGridCols(model, noneFn, true, true), (std::vector<int>{5}));
  // Without events the last flag decides about the column whose cells are made at render: true
  // leaves 6 out, false brings it back beside 5.
  EXPECT_EQ(GetDataGridCols(model, noneFn, true, false), (std::vector<int>{5, 6}));
  EXPECT_EQ(GetSubmittedDataGridCols(model, noneFn, true), (std::vector<int>{6}));
  EXPECT_EQ(GetSubmittedDataGridCols(model, noneFn, false), (std::vector<int>{}));
  // A resize concerns the control columns that have a template, however their cells were made, and
  // no events are asked for. No control column here loads per row, so false gives an empty list.
  EXPECT_EQ(GetResizedDataGridCols(model, true), (std::vector<int>{5, 6}));
  EXPECT_EQ(GetResizedDataGridCols(model, false), (std::vector<int>{}));
  EXPECT_EQ(GetStaticImageGridColsWithPreview(model), (std::vector<int>{}));
  EXPECT_EQ(GetEditControlCols(model), (std::vector<int>{}));
  // An edit control counts by the edit type and the control set in the edit options. The formatter
  // has no say: column 8 remains a number column and is listed all the same.
  C(8)->SetEditType(gcetCustom);
  C(8)->GetEditOptions()->SetControl(edit);
  EXPECT_EQ(GetEditControlCols(model), (std::vector<int>{8}));
}

// ---------------------------------------------------------------------------
// Picture and link cells
// ---------------------------------------------------------------------------

TEST_F(GridCellControlsTest, PictureCellHtml) {
  auto* col = Col(gfcImage, "pic");
  auto* o = col->GetFormatOptionsImage();
  // The event reads src and width by reference, so the steps below change what it answers by
  // setting these two, without defining it again.
  std::string src;
  int width = 0;
  std::string seenRow, seenValue;
  auto event = [&](TIWZQJQGridCol* c, const std::string& row, const std::string& value, std::string& s,
                   TIWZQJQGridColImageProps& p) {
    EXPECT_EQ(c, col);
    seenRow = row;
    seenValue = value;
    s = src;
    p.Title = "T";
    p.Width = width;
  };
  bool preview = true;
  // No source, no functions: nothing.
  EXPECT_EQ(GetImageCellHtml(col, "7", "v", preview, event), "");
  EXPECT_FALSE(preview);
  EXPECT_EQ(seenRow, "7");
  EXPECT_EQ(seenValue, "v");
  // No style at height and width 0.
  src = "pic.png?a=1&b=2";
  // Both the address and the cell's value are escaped as attribute text: & becomes &amp; and the
  // quote in v"x becomes &quot;, so neither can end its attribute early.
  EXPECT_EQ(GetImageCellHtml(col, "7", "v\"x", preview, event),
            "<img src=\"pic.png?a=1&amp;b=2\" title=\"T\" cellvalue=\"v&quot;x\">");
  // Height, width and the raw style merged; class and alternative text.
  o->SetHeight(30);
  // The height comes from the column and the width from the event; both must arrive in the one
  // style attribute.
  width = 40;
  o->SetImageCssClass("thumb");
  o->GetParts().GetImageStyle()->SetRawStyle("border:0");
  auto withAlt = [&](TIWZQJQGridCol* c, const std::string& row, const std::string& value, std::string& s,
                     TIWZQJQGridColImageProps& p) {
    event(c, row, value, s, p);
    p.AltTitle = "Alt text";
    // The properties reach the event already filled from the column, so a handler may keep or
    // replace them. The raw style has gained its closing semicolon, without which the appended
    // height would run into it: border:0;height:30px;width:40px;.
    EXPECT_EQ(p.Height, 30);
    EXPECT_EQ(p.CssClass, "thumb");
    ASSERT_NE(p.Style, nullptr);
    EXPECT_EQ(p.Style->GetRawStyle(), "border:0;");
  };
  EXPECT_EQ(GetImageCellHtml(col, "7", "v", preview, withAlt),
            "<img src=\"pic.png?a=1&amp;b=2\" title=\"T\" cellvalue=\"v\" Alt=\"Alt text\" class=\"thumb\" "
            "style=\"border:0;height:30px;width:40px;\">");
  // Centered, in a link with the click function.
  o->SetHeight(0);
  // Size, class and raw style are taken back so that the img element returns to its short form and
  // the link and centering around it stand out.
  width = 0;
  o->SetImageCssClass("");
  o->GetParts().GetImageStyle()->SetRawStyle("");
  o->GetParts().SetAlignment(vcl::taCenter);
  o->GetOnClick()->SetScript("{ show(cellvalue); }");
  const std::string html = GetImageCellHtml(col, "7", "v", preview, event);
  // Both ends and the handler's call are compared, leaving open how the click function is wrapped
  // in between. The nesting is fixed: the centering div outside, then the link, then the picture.
  EXPECT_THAT(html, testing::StartsWith("<div style=\"text-align:center\"><a href=\"javascript:void(0)\" onclick=\""));
  EXPECT_THAT(html, HasSubstr("show(cellvalue)"));
  EXPECT_THAT(html, testing::EndsWith("\"><img src=\"pic.png?a=1&amp;b=2\" title=\"T\" cellvalue=\"v\"></a></div>"));
  // Without a source the link stays, empty.
  src.clear();
  o->GetParts().SetAlignment(vcl::taLeftJustify);
  // The click function alone keeps the cell alive, whereas the first call of this test, with
  // neither source nor function, gave an empty text. Left alignment needs no div.
  const std::string empty = GetImageCellHtml(col, "7", "v", preview, event);
  EXPECT_THAT(empty, testing::StartsWith("<a href=\"javascript:void(0)\" onclick=\""));
  EXPECT_THAT(empty, testing::EndsWith("\"></a>"));
}

TEST_F(GridCellControlsTest, PictureWithPreviewCarriesTheColumnsPreviewClass) {
  auto* col = Col(gfcImage, "pic");
  auto* o = col->GetFormatOptionsImage();
  o->GetParts().GetPreviewOptions()->SetEnable(true);
  bool preview = false;
  auto event = [](TIWZQJQGridCol*, const std::string&, const std::string&, std::string& s,
                  TIWZQJQGridColImageProps&) { s = "p.png"; };
  // The preview class is the column's name plus "_previewimg", so the column "pic" gives
  // pic_previewimg and its pictures can be addressed together. The empty title and value are still
  // written as attributes.
  EXPECT_EQ(GetImageCellHtml(col, "1", "", preview, event),
            "<img src=\"p.png\" title=\"\" cellvalue=\"\" class=\"pic_previewimg\">");
  EXPECT_TRUE(preview);
  o->SetImageCssClass("thumb");
  // The column's own class comes first and is kept; the two are joined by a space.
  EXPECT_THAT(GetImageCellHtml(col, "1", "", preview, event), HasSubstr("class=\"thumb pic_previewimg\""));
}

TEST_F(GridCellControlsTest, LinkCellHoldsTheValueAsText) {
  auto* col = Col(gcfShowLink, "lnk");
  auto link = [&](TIWZQJQGridCol* c, const std::string& row, const std::string&) {
    EXPECT_EQ(c, col);
    // The handler returns the address raw, with a bare & and quotes. Escaping is left to the cell
    // writer, so a handler that escaped it too would get it done twice.
    return "details.html?id=" + row + "&x=\"1\"";
  };
  // Markup in the value is shown as text, not rendered: <b>Tea</b> becomes &lt;b&gt;Tea&lt;/b&gt;.
  EXPECT_EQ(GetLinkCellHtml(col, "3", "<b>Tea</b>", link),
            "<a href=\"details.html?id=3&amp;x=&quot;1&quot;\">&lt;b&gt;Tea&lt;/b&gt;</a>");
  col->GetFormatOptionsShowLink()->SetTarget("_blank");
  EXPECT_EQ(GetLinkCellHtml(col, "3", "Tea", link), "<a href=\"details.html?id=3&amp;x=&quot;1&quot;\" target=\"_blank\">Tea</a>");
  // Without a handler of its own the column's OnGetLink gives the address (none here).
  EXPECT_EQ(GetLinkCellHtml(col, "3", "Tea"), "<a href=\"\" target=\"_blank\">Tea</a>");
}

// ---------------------------------------------------------------------------
// Placing the cell controls
// ---------------------------------------------------------------------------

TEST_F(GridCellControlsTest, AfterResizeScriptPlacesTheLoadCompletedControlColumns) {
  // The debug switch does not belong to this grid, so the guard is taken before the first change
  // to it.
  testsupport::TSettingGuard debug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  ZQForceJavascriptDebug(true);
  // There is no control column yet, so the container's script comes back untouched, without a line
  // break even though debugging is on.
  EXPECT_EQ(GetAfterResizeScript("own();", "$(\"#GRID1_JQ\")", "GRID1", Grid->GetJQGridColumns()), "own();");
  auto* edit = Add<TIWZQJQEdit>(Form, "Ed");
  auto* region = Add<TIWZQJQRegion>(Form, "Box");
  auto* e = ControlCol(edit);
  // In the expected script this alignment appears as 5, and the columns that leave it unset show
  // 0. Likewise an unset position reads "center center", against "left top" for the second column.
  e->SetControlAlign(vcl::alClient);
  auto* r = Col(gcfControl, "box")->GetFormatOptionsControl();
  r->SetControlTemplate(region);
  r->SetPosition(jqpoLeftTop);
  auto* row = Col(gcfControl, "row")->GetFormatOptionsControl();  // asked per row: not placed here
  row->SetControlTemplate(edit);
  row->SetLoadType(zqdmPerRow);
  Col(gcfControl, "plain")->GetFormatOptionsControl()->SetControlTemplate(Add<iw::TIWEdit>(Form, "Plain"));

  std::string head, tail;
  // A template's HTML name comes in two parts, so that the suffix and row can go between them: for
  // the edit ED, then COLREG and the row, then INNER. A region has an empty second part.
  ZQGridTemplateHTMLName(edit, head, tail);
  EXPECT_EQ(head + "|" + tail, "ED|INNER");
  ZQGridTemplateHTMLName(region, head, tail);
  EXPECT_EQ(head + "|" + tail, "BOX|");

  // The script gives up until the grid has finished loading, as there would be no cells to place
  // controls in. Column 3 has no line, being loaded per row. Column 4 is a plain control, so its
  // wrapper is placed, under the grid's name instead of the template's.
  const std::string lines =
      "var grd = $(\"#GRID1_JQ\");"
      "if (!grd.getLoadCompleted()) return false;"
      "grd.positionColCellControls(1,\"EDCOLREG\",\"INNER\",5,\"center center\");"
      "grd.positionColCellControls(2,\"BOXCOLREG\",\"\",0,\"left top\");"
      "grd.positionColCellControls(4,\"GRID1COLREG\",\"\",0,\"center center\");";
  // With debugging on, the one line break stands between the container's
  // script and the placing, none before the placing alone; off, none at all.
  EXPECT_EQ(GetAfterResizeScript("", "$(\"#GRID1_JQ\")", "GRID1", Grid->GetJQGridColumns()), lines);
  EXPECT_EQ(GetAfterResizeScript("own();", "$(\"#GRID1_JQ\")", "GRID1", Grid->GetJQGridColumns()),
            "own();\r\n" + lines);
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(GetAfterResizeScript("own();", "$(\"#GRID1_JQ\")", "GRID1", Grid->GetJQGridColumns()), "own();" + lines);
  EXPECT_EQ(GetAfterResizeScript("", "$(\"#GRID1_JQ\")", "GRID1", Grid->GetJQGridColumns()), lines);
}

// The leading script of a control cell: only the async render's own script
// element (its tags on lines of their own) is taken off the cell's HTML.
TEST(GridLeadingScriptTest, OnlyTheRendersOwnScriptElementIsTakenOff) {
  // Html is what goes in, Script what must be taken off and Rest what must be left behind. Where
  // Script is empty, Rest repeats Html unchanged.
  struct TCase {
    const char* Name;
    std::string Html, Script, Rest;
  };
  const std::string open = "<script type=\"text/javascript\">";
  // In the first case the breaks next to the tags and the one after the closing tag go too, while
  // the break between the two calls stays. The others each miss one condition: standing first,
  // tags on lines of their own, or a closing tag.
  const TCase cases[] = {
      {"the render's element", open + "\r\nfree(1);\r\nfree(2);\r\n</script>\r\n<div>x</div>", "free(1);\r\nfree(2);",
       "<div>x</div>"},
      {"markup first", "<div>x</div>" + open + "\r\na();\r\n</script>", "",
       "<div>x</div>" + open + "\r\na();\r\n</script>"},
      {"an element written on one line", open + "a();</script><div/>", "", open + "a();</script><div/>"},
      {"an element never closed", open + "\r\na();", "", open + "\r\na();"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The function cuts the script out of the text it is given, so it works on a copy, and the
    // rest can be compared only after the call.
    std::string html = c.Html;
    EXPECT_EQ(ZQTakeLeadingScript(html), c.Script);
    EXPECT_EQ(html, c.Rest);
  }
}

}  // namespace
