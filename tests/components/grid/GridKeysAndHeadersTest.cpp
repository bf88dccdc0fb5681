// The grid's key bindings and column group headers: owned objects made on
// first read, their start-up calls, the reset, and a form file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "tests/components/grid/GridFormFixture.h"
#include "tests/platform/web/PageTestFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// Fixture for the key bindings and group headers of the inherited Grid. Reading either object
// through its getter creates it, so tests that care about existence peek first. Sel is the jQuery
// selection of the table element GRID1_JQ, with which the exact start-up calls expected below
// begin.
class GridKeysAndHeaders : public zqtest::TGridFormFixture {
 public:
  /// A header over `ACount` columns from `AStart`.
  TIWZQJQGridGrHeader* AddHeader(const char* AStart, int ACount, const char* ATitle) {
    TIWZQJQGridGrHeader* header = Grid->GetJQGridGroupHeader()->GetGroupHeaders()->Add();
    header->SetStartColumnName(AStart);
    header->SetNumberOfColumns(ACount);
    header->SetTitleText(ATitle);
    return header;
  }
  const std::string Sel = ZQJQuery + "(\"#GRID1_JQ\")";
};

// The peek and has calls must stay ahead of the two getters. A getter makes the object, and from
// then on peek returns that same pointer.
TEST_F(GridKeysAndHeaders, NeitherObjectExistsUntilRead) {
  EXPECT_EQ(Grid->PeekJQGridBindKeys(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridGroupHeader(), nullptr);
  EXPECT_FALSE(Grid->HasJQGridBindKeys());
  EXPECT_FALSE(Grid->HasJQGridGroupHeader());
  TIWZQJQGridBindKeys* keys = Grid->GetJQGridBindKeys();
  TIWZQJQGridGroupHeader* header = Grid->GetJQGridGroupHeader();
  EXPECT_EQ(keys, Grid->PeekJQGridBindKeys());
  EXPECT_EQ(header, Grid->PeekJQGridGroupHeader());
  EXPECT_EQ(keys->GetPropName(), "JQGridBindKeys");
  EXPECT_EQ(header->GetPropName(), "JQGridGroupHeader");
  // The container is handed out as an interface pointer, so Grid is cast to the same type before
  // the two are compared.
  EXPECT_EQ(keys->GetZQJSContainer(), static_cast<IIWZQJSContainer*>(Grid));
  // Existing is not enough for a start-up call: fresh bindings are inactive and a fresh header
  // object holds no headers, so both scripts are empty.
  EXPECT_EQ(keys->GetRenderScript(), "");
  EXPECT_EQ(header->GetRenderScript(), "");
  // Outside a grid there is no call to make.
  auto* loose = rtl::Create<TIWZQJQGridBindKeys>(nullptr, std::string("JQGridBindKeys"));
  // An inactive object gives an empty script, as checked above, so this one is activated to make
  // it need its grid.
  loose->SetActive(true);
  EXPECT_THROW(loose->GetRenderScript(), rtl::EInvalidCast);
  // It was created with a null owner, so the test frees it itself.
  loose->Free();
}

// Settings made while inactive are kept: the row scrolling and the enter function set first appear
// in the script as soon as Active is turned on.
TEST_F(GridKeysAndHeaders, KeysAreBoundOnlyWhileActive) {
  TIWZQJQGridBindKeys* keys = Grid->GetJQGridBindKeys();
  keys->SetScrollingRows(false);
  keys->GetOnEnter()->SetScript("function(rowid){go(rowid);}");
  EXPECT_EQ(Grid->GetJQGridBindKeys()->GetRenderScript(), "");
  keys->SetActive(true);
  EXPECT_EQ(Grid->GetJQGridBindKeys()->GetRenderScript(),
            Sel + R"(.jqGrid("bindKeys",{onEnter:function(rowid){go(rowid);},scrollingRows:false});)");
  // An empty function text and the value true for scrollingRows both drop out of the literal,
  // which leaves the bare braces expected next.
  keys->GetOnEnter()->SetScript("");
  keys->SetScrollingRows(true);
  // Active with nothing set still binds the arrow keys.
  EXPECT_EQ(Grid->GetJQGridBindKeys()->GetRenderScript(), Sel + R"(.jqGrid("bindKeys",{});)");
  // The grid's reset reaches the bindings in place: the keys pointer read before it is still used
  // afterwards, and Active is off again.
  Grid->ResetJSonProps();
  EXPECT_FALSE(keys->GetActive());
  EXPECT_EQ(Grid->GetJQGridBindKeys()->GetRenderScript(), "");
}

TEST_F(GridKeysAndHeaders, EnterReachesTheServerWithTheRowId) {
  TIWZQJQGridBindKeys* keys = Grid->GetJQGridBindKeys();
  keys->SetActive(true);
  TIWZQJSonFunc* enter = keys->GetOnEnter();
  // The pair supplies both the function's parameter list and the request field, so the row id
  // travels as &rowid= with its value URL-encoded.
  enter->GetBrowserParams()->AddParam("rowid", "rowid");
  // The handler does nothing because only the generated browser script is examined; no script text
  // is set on the function in this test.
  enter->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = Grid->GetJQGridBindKeys()->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("onEnter:function (rowid){"));
  // The event name joins the owning object's property name, JQGridBindKeys, to the function's own
  // name, OnEnter.
  EXPECT_THAT(script, HasSubstr(R"(var url = "&ajaxevent=JQGridBindKeys.OnEnter";)"));
  EXPECT_THAT(script, HasSubstr(R"(url = url + "&rowid="+encodeURIComponent(rowid);)"));
  EXPECT_THAT(script, HasSubstr(R"("GRID1.DoAjaxRequest")"));
}

TEST_F(GridKeysAndHeaders, HeadersAreSetWhileThereAreSome) {
  // An option on its own makes no call; the script stays empty until a header is added.
  Grid->GetJQGridGroupHeader()->SetUseColSpanStyle(true);
  EXPECT_EQ(Grid->GetJQGridGroupHeader()->GetRenderScript(), "");
  AddHeader("unitprice", 2, "Price");
  EXPECT_EQ(Grid->GetJQGridGroupHeader()->GetRenderScript(),
            Sel + R"(.jqGrid("setGroupHeaders",{useColSpanStyle:true,groupHeaders:[{numberOfColumns:2,)"
                  R"(titleText:"Price",startColumnName:"unitprice"}]});)");
  // useColSpanStyle is still true after the clear, so the empty script shows that the number of
  // headers alone decides whether the call is made.
  Grid->GetJQGridGroupHeader()->GetGroupHeaders()->Clear();
  EXPECT_EQ(Grid->GetJQGridGroupHeader()->GetRenderScript(), "");
}

TEST_F(GridKeysAndHeaders, TitlesStayInsideTheirLiteral) {
  // The title holds two closing script tags and a quote. Written raw, the first tag would end the
  // page's script element and the quote would end the string.
  AddHeader("a", 1, "</script><script>x()</script>\"");
  const std::string script = Grid->GetJQGridGroupHeader()->GetRenderScript();
  // In a JavaScript string an escaped slash means a plain slash, so the title reads the same while
  // the HTML parser finds no closing tag. The opening tag needs no change.
  EXPECT_THAT(script, HasSubstr(R"(titleText:"<\/script><script>x()<\/script>\"")"));
  EXPECT_THAT(script, Not(HasSubstr("</script>")));
}

TEST_F(GridKeysAndHeaders, AFormFileKeepsBothObjects) {
  Grid->GetJQGridBindKeys()->SetActive(true);
  // False is the value that differs from the default, so it shows that the setting itself went
  // through the file.
  Grid->GetJQGridBindKeys()->SetScrollingRows(false);
  AddHeader("unitprice", 2, "Price");
  const std::string text = rtl::ComponentToString(Grid);
  EXPECT_THAT(text, HasSubstr("JQGridBindKeys.Active = True"));
  auto* grid = iwtest::AddControl<TIWZQJQGrid>(Form, Form, "Grid2");
  rtl::ReadComponentFromString(text, grid);
  // Asked before the getter is used, since the getter would create the object and hide that the
  // file had not brought it back.
  ASSERT_TRUE(grid->HasJQGridBindKeys());
  EXPECT_TRUE(grid->GetJQGridBindKeys()->GetActive());
  EXPECT_FALSE(grid->GetJQGridBindKeys()->GetScrollingRows());
  // This has to stop the test on failure, because the next line reads item 0.
  ASSERT_EQ(grid->GetJQGridGroupHeader()->GetGroupHeaders()->GetCount(), 1);
  EXPECT_EQ(grid->GetJQGridGroupHeader()->GetGroupHeaders()->GetItem(0)->GetTitleText(), "Price");
  // Objects never read stay out of the file.
  auto* plain = iwtest::AddControl<TIWZQJQGrid>(Form, Form, "Grid3");
  EXPECT_THAT(rtl::ComponentToString(plain), Not(HasSubstr("JQGridBindKeys")));
}

}  // namespace
