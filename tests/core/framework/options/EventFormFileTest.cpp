// Event objects read from form files of earlier versions: names no longer
// published become AjaxQueued and browser parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/core/framework/OptionTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zqtest;

namespace {

// Reads short form texts into a control and checks that old names of an event object land in its
// present properties: AjaxAsync sets AjaxQueued, and the lines of Params become browser
// parameters. Read() adds the object header and the closing "end", so a test gives only property
// lines, each ending in a line break. Func points into the same control and shows the result, and
// repeated reads build on what earlier ones left there.
struct EventFormFileTest : ::testing::Test {
  ~EventFormFileTest() override { Ctrl->Free(); }
  void Read(const std::string& AProps) { rtl::ReadComponentFromString("object C: TTestControl\n" + AProps + "end\n", Ctrl); }
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TIWZQJSonFunc* Func = Ctrl->GetOpts()->OnClick();
};

TEST_F(EventFormFileTest, AjaxAsyncIsReadIntoAjaxQueued) {
  Read("  Opts.OnClick.AjaxAsync = True\n");
  EXPECT_TRUE(Func->GetAjaxQueued());
  // Property names match whatever their case, and a False that is read overwrites the True from
  // before.
  Read("  Opts.OnClick.ajaxasync = False\n");
  EXPECT_FALSE(Func->GetAjaxQueued());
}

TEST_F(EventFormFileTest, OtherNamesAreReadAsBrowserParameterLines) {
  Read(R"(  Opts.OnClick.Script = 'a()'
  Opts.OnClick.Params = (
    'row=ui.item.data("row")'
    'no equals sign'
    'expr=a==b'
    '')
)");
  TIWZQBrowserParams* ps = Func->GetBrowserParams();
  // Four lines give two parameters, since the one without an equals sign and the empty one are
  // skipped. The split is at the first equals sign, so "expr=a==b" keeps "a==b" as its script.
  ASSERT_EQ(ps->GetCount(), 2);
  struct {
    const char* Name;
    const char* Script;
  } expected[] = {{"row", R"(ui.item.data("row"))"}, {"expr", "a==b"}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ps->GetItem(i)->GetServerName(), expected[i].Name);
    EXPECT_EQ(ps->GetItem(i)->GetBrowserScript(), expected[i].Script);
    EXPECT_TRUE(ps->GetItem(i)->GetSendJSon());
  }
  EXPECT_EQ(Func->GetScript(), "a()");
  // Never written back under the old names.
  std::string text = rtl::ComponentToString(Ctrl);
  EXPECT_THAT(text, Not(HasSubstr(".Params")));
  EXPECT_THAT(text, HasSubstr("BrowserParams"));
}

TEST_F(EventFormFileTest, DataOfTheWrongKindFailsWithTheReadersError) {
  // In the last case the kinds are right, but "a" and "A" count as the same name, and the failure
  // is reported with the path of the property.
  struct {
    const char* Props;
    const char* Message;
  } cases[] = {
      {"  Opts.OnClick.Params = 'row=1'\n", "Invalid property value: list expected"},
      {"  Opts.OnClick.Params = (\n    12)\n", "Invalid property value: string expected"},
      {"  Opts.OnClick.AjaxAsync = 'yes'\n", "Invalid property value: Boolean expected"},
      {"  Opts.OnClick.Params = (\n    'a=1'\n    'A=2')\n", "Error reading C.Opts.OnClick.Params"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.Props);
      ADD_FAILURE() << c.Props;
    } catch (const rtl::EReadError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.Message));
    }
  }
}

TEST_F(EventFormFileTest, OnlyTheReaderIsOffered) {
  // The writer sees no extra property, so a written form reads back alike.
  Read("  Opts.OnClick.Script = 'a()'\n  Opts.OnClick.AjaxAsync = True\n");
  std::string text = rtl::ComponentToString(Ctrl);
  EXPECT_EQ(text, "object C: TTestControl\n  Opts.OnClick.Script = 'a()'\n  Opts.OnClick.AjaxQueued = True\nend\n");
  // Cleared first, so that the True checked below can only have come from the text.
  Func->SetAjaxQueued(false);
  rtl::ReadComponentFromString(text, Ctrl);
  EXPECT_TRUE(Func->GetAjaxQueued());
}

}  // namespace
