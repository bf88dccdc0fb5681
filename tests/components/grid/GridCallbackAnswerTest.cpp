// A click on a button whose handler drives the grid, through the page
// dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/platform/web/PageTestFixture.h"

namespace {

using namespace zq;

// Answers are compared from their first byte, so the expected texts need this declaration with its
// line end.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Holds a page with one button and one grid and plays clicks on the button. The button's event is
// bound once to OnClick, which runs whatever Handler currently holds, so a test changes the
// handler between clicks while page, grid and column state carry on from one click to the next.
class GridCallbackAnswer : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Button = rtl::Create<TIWZQJQButton>(Form);
    Button->SetName("BtnA");
    Button->SetParent(Form);
    // The event is bound before the page is rendered, and the fixture itself is the receiver, so
    // it has to outlive the button's use.
    Button->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &GridCallbackAnswer::OnClick));
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    Grid->SetBounds(0, 40, 400, 300);
    // The first column added; both tests address it in the scripts by its name, Amount.
    Amount = Grid->GetJQGridColumns()->Add();
    Amount->SetName("Amount");
    Page();  // the browser has the page: nothing is pending
  }
  void OnClick(rtl::TObject*, rtl::TStrings*) {
    // An empty Handler makes the click do nothing instead of throwing std::bad_function_call.
    if (Handler) Handler();
  }
  /// The answer of a click on BtnA.
  std::string Click() {
    // The callback is addressed by the button's name in capitals, and ajaxevent gives the path of
    // the event within the button: its options object, then OnClick.
    auto rq = Post({{"callback", "BTNA.DoAjaxRequest"}, {"ajaxevent", "JQButtonOptions.OnClick"}});
    // The request kind decides what comes back: the XML answer of a callback, not a whole page.
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }

  TIWZQJQButton* Button = nullptr;
  TIWZQJQGrid* Grid = nullptr;
  TIWZQJQGridCol* Amount = nullptr;
  std::function<void()> Handler;
};

// Each answer is compared in full, so it shows both what was sent and that nothing else was. The
// cases run on one grid in this order; the first one, with an empty response, proves that loading
// the page left nothing to send.
TEST_F(GridCallbackAnswer, WhatAHandlerChangesReachesTheGridOnce) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"nothing", [] {}, kHead + "<response></response>"},
      {"the caption set twice and the grid hidden",
       [this] {
         // For a property the last value wins: "First" does not appear in the answer. The caption
         // and the grid state share one block, guarded by a test that the grid exists on the page.
         Grid->GetJQGridOptions()->SetCaption("First");
         Grid->GetJQGridOptions()->SetCaption("Orders \"</script>");
         Grid->GetJQGridOptions()->SetGridState(gsHidden);
       },
       kHead + R"(<response><execute><![CDATA[var ui=$("#GRID1_JQ"); if (ui.length > 0) { )"
                 R"(ui.setCaption("Orders \"<\/script>"); ui.setGridState("hidden"); };]]></execute></response>)"},
      {"a reload asked twice",
       [this] {
         // Here the first request wins, unlike with properties: the reload goes out without
         // current:true although the second call asks for it.
         Grid->GetJQGridOptions()->ReloadGrid(false);
         Grid->GetJQGridOptions()->ReloadGrid(true);
       },
       kHead + R"(<response><execute><![CDATA[$("#GRID1_JQ").jqGrid().trigger("reloadGrid");]]></execute></response>)"},
      {"a column's label and its hiding",
       [this] {
         // Label and hiding are written as the plugin's own calls, setLabel and hideCol, in one
         // block for the column.
         Amount->SetLabel_("Sum");
         Amount->SetHidden(true);
       },
       kHead + R"(<response><execute><![CDATA[var ui=$("#GRID1_JQ"); ui.setLabel("Amount","Sum"); ui.hideCol("Amount");]]>)"
                 R"(</execute></response>)"},
      {"a column's width and a grid option, each by its object setter",
       [this] {
         // The width has no call of its own and goes out through setColProp. Column and options
         // each write their own block, which is why var ui appears twice in this answer.
         Amount->SetWidth(90);
         Grid->GetJQGridOptions()->SetRowNum(50);
         // Replaces the 50 before the answer is written, so the page receives rowNum 40 alone.
         Grid->GetJQGridOptions()->SetRowNum(40);
       },
       kHead + R"(<response><execute><![CDATA[var ui=$("#GRID1_JQ"); ui.setColProp("Amount",{"width":90});)"
                 R"(var ui=$("#GRID1_JQ"); if (ui.length > 0) { ui.jqGrid("setGridParam",{"rowNum":40}); };]]>)"
                 R"(</execute></response>)"},
      {"the header row hidden and inline editing on: the grid's own switches, no grid parameter",
       [this] {
         // The header is hidden through the page's elements, by way of the surrounding view, and
         // the inline switch on the next line adds nothing to the answer.
         Grid->GetJQGridOptions()->SetColumnHeaders(false);
         Grid->GetJQGridOptions()->SetInlineEditing(true);
       },
       kHead + R"(<response><execute><![CDATA[var ui=$("#GRID1_JQ"); if (ui.length > 0) { )"
                 R"(var gview = $("#GRID1_JQ").parents("div.ui-jqgrid-view"); )"
                 R"(gview.children("div.ui-jqgrid-hdiv").hide(); };]]></execute></response>)"},
      {"the navigator's add form and a disabled button",
       [this] {
         // The dialog opens as the plugin's form for a new row. The button disabled next is found
         // by its id, add_ followed by the grid's id, and gets the style class for disabled
         // elements.
         Grid->GetJQGridNav()->ShowAddDialog();
         Grid->GetJQGridNav()->SetEnableNavButton(gnsbAdd, false);
       },
       kHead + R"(<response><execute><![CDATA[$("#GRID1_JQ").editGridRow('new',{"onClose":function (formid){return true;}});)"
                 R"($("#add_GRID1_JQ").addClass("ui-state-disabled");]]></execute></response>)"},
  };
  for (const TCase& c : cases) {
    // Names the case in a failure message, since the answers alone are hard to tell apart.
    SCOPED_TRACE(c.Name);
    Handler = c.Change;
    EXPECT_EQ(Click(), c.Answer);
  }
}

// HideCol and ShowCol do two things: they queue the script for the page and set Hidden on the
// server's column. Without the second, the next render would bring a hidden column back.
TEST_F(GridCallbackAnswer, TheServersOwnHideAndShowAreTheColumnsHiddenAndARenderKeepsThem) {
  TIWZQJQGridCol* city = Grid->GetJQGridColumns()->Add();
  city->SetName("City");
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
    // State expected after the click for both columns, including one the case does not name.
    bool AmountHidden, CityHidden;
    std::string ColModel;
  };
  // A column of the column model as the grid's render writes it.
  auto col = [](const std::string& AName, bool AHidden) {
    // Hidden is written only when true, so a visible column has no such key. The keys stand in the
    // order the grid writes them, because the comparison is between texts.
    return R"({"searchoptions":{"sopt":["eq","ne","bw","bn","in","ni","ew","en","cn","nc"]},"index":")" + AName +
           "\"," + (AHidden ? R"("hidden":true,)" : "") + R"("name":")" + AName + "\"}";
  };
  const std::string cdata = kHead + "<response><execute><![CDATA[";
  const std::string end = "]]></execute></response>";
  // The cases build on each other: in the second, Amount is still hidden from the first although
  // the handler names City. The unknown name Nope is passed on to the page and changes no column
  // here.
  const TCase cases[] = {
      {"one column hidden", [this] { Grid->GetJQGridOptions()->HideCol("Amount"); },
       cdata + R"($("#GRID1_JQ").hideCol("Amount");)" + end, true, false,
       "[" + col("Amount", true) + "," + col("City", false) + "]"},
      {"two hidden, one of them unknown",
       [this] { Grid->GetJQGridOptions()->HideCol(std::vector<std::string>{"City", "Nope"}); },
       cdata + R"($("#GRID1_JQ").hideCol(["City","Nope"]);)" + end, true, true,
       "[" + col("Amount", true) + "," + col("City", true) + "]"},
      {"both shown again", [this] { Grid->GetJQGridOptions()->ShowCol(std::vector<std::string>{"Amount", "City"}); },
       cdata + R"($("#GRID1_JQ").showCol(["Amount","City"]);)" + end, false, false,
       "[" + col("Amount", false) + "," + col("City", false) + "]"},
      {"one hidden and shown in one handler",
       [this] {
         // These two calls are not merged into a final state. Both scripts go out in the order of
         // the calls, and the column ends up visible on the page and on the server.
         Grid->GetJQGridOptions()->HideCol("City");
         Grid->GetJQGridOptions()->ShowCol("City");
       },
       cdata + R"($("#GRID1_JQ").hideCol("City");$("#GRID1_JQ").showCol("City");)" + end, false, false,
       "[" + col("Amount", false) + "," + col("City", false) + "]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Handler = c.Change;
    EXPECT_EQ(Click(), c.Answer);
    EXPECT_EQ(Amount->GetHidden(), c.AmountHidden);
    EXPECT_EQ(city->GetHidden(), c.CityHidden);
    // The column model of the grid's next render.
    EXPECT_EQ(Grid->GetJQGridOptions()->GetJSon()->AsObject()->GetO("colModel")->AsJSon(false, true, true), c.ColModel);
  }
}

}  // namespace
