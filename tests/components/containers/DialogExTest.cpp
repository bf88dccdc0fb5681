// The extended dialog: the plugin's literal after the dialog's start-up
// script (the default double click and title bar written as false), the
// window resize after a maximize and a restore, the actions in and outside
// a callback and the plugin's script linked once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/containers/IWZQJQDialogEx.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dialog_ex {
using namespace zq;

// Gives each test an extended dialog named "Dlx", written as DLX in the page. The tests change its
// options and then look at one of three outputs: the plugin's literal, the answer of a callback
// run through During(), or the full page from Page().
class DialogExFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Dlg = rtl::Create<TIWZQJQDialogEx>(Form);
    Dlg->SetName("Dlx");
    Dlg->SetParent(Form);
  }
  // The debug switch outlives a single test, so it is turned off here, where it also happens after
  // a failed assertion.
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQCustomDialogExOptions* Opts() { return Dlg->GetJQDialogExOptions(); }
  /// The plugin's literal.
  std::string Literal() { return Dlg->JSonLiteral(Opts()->GetJSon()); }

  TIWZQJQDialogEx* Dlg = nullptr;
  /// The events the defaults write: maximize and restore carry the window's resize.
  const std::string Events =
      R"(events:{restore:function (evt, dlg){$(window).resize();},maximize:function (evt, dlg){$(window).resize();}})";
};

// The plugin's start must be the very end of the script and the dialog's start the very beginning,
// which fixes their order without spelling out what lies between.
TEST_F(DialogExFixture, ThePluginStartsAfterTheDialog) {
  const std::string s = Dlg->GetRenderScript();
  const std::string plugin =
      R"($(function(){$("#DLX").dialogExtend({titlebar:false,dblclick:false,)" + Events + "});});";
  // This has to stop the test: with a shorter script the unsigned subtraction below would wrap
  // around and substr would throw.
  ASSERT_GE(s.size(), plugin.size());
  EXPECT_EQ(s.substr(s.size() - plugin.size()), plugin);
  EXPECT_EQ(s.find(R"($(function(){$("#DLX").dialog({)"), 0u);
}

// In the expected literals "@" stands for the events member, which is the same in each row and is
// filled in before the comparison.
TEST_F(DialogExFixture, LiteralTable) {
  struct TCase {
    const char* Name;
    void (*Change)(TIWZQJQCustomDialogExOptions*);
    const char* Literal;
  };
  // The members' order is the literal's own (as in every option literal).
  const TCase cases[] = {
      {"defaults", [](TIWZQJQCustomDialogExOptions*) {}, "{titlebar:false,dblclick:false,@}"},
      {"double click maximizes",
       [](TIWZQJQCustomDialogExOptions* o) { o->SetDblClick(jqdedcMaximize); },
       R"({titlebar:false,dblclick:"maximize",@})"},
      {"no title bar", [](TIWZQJQCustomDialogExOptions* o) { o->SetTitleBar(jqdetbNone); },
       R"({titlebar:"none",dblclick:false,@})"},
      {"transparent title bar, double click collapses",
       [](TIWZQJQCustomDialogExOptions* o) {
         o->SetTitleBar(jqdetbTransparent);
         o->SetDblClick(jqdedcCollapse);
       },
       R"({titlebar:"transparent",dblclick:"collapse",@})"},
      {"buttons",
       [](TIWZQJQCustomDialogExOptions* o) {
         o->SetMaximize(true);
         // False is written out here, while the defaults row has no close member, and it lands
         // behind the events although maximize comes first.
         o->SetClose(false);
       },
       "{maximize:true,titlebar:false,dblclick:false,@,close:false}"},
      {"an icon", [](TIWZQJQCustomDialogExOptions* o) { o->GetIcons()->SetRestore("ui-icon-arrow-4"); },
       R"({icons:{restore:"ui-icon-arrow-4"},titlebar:false,dblclick:false,@})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Makes the rows independent of each other, since they all work on the same options object.
    Opts()->ResetProps();
    c.Change(Opts());
    std::string expected = c.Literal;
    // Each row needs its "@": without one, find returns npos and replace throws.
    expected.replace(expected.find('@'), 1, Events);
    EXPECT_EQ(Literal(), expected);
  }
}

TEST_F(DialogExFixture, MaximizeAndRestoreEndWithTheWindowsResize) {
  // A developer's handler is a whole function; the resize goes after its body.
  Opts()->GetEvents()->GetOnMaximize()->SetScript("function (evt, dlg){grow();}");
  // The developer's body grow(); and the resize end up inside one function, while restore, which
  // has no script of its own, holds just the resize.
  const std::string lit = Literal();
  EXPECT_THAT(lit, HasSubstr("maximize:function (evt, dlg){grow();$(window).resize();}"));
  EXPECT_THAT(lit, HasSubstr("restore:function (evt, dlg){$(window).resize();}"));
  EXPECT_THAT(lit, Not(HasSubstr("minimize:function")));
}

// Follows an action down both roads: called inside During() it is part of that answer, in the
// order of the calls; called outside it waits for the next page.
TEST_F(DialogExFixture, ActionsGoToTheCallbackOrTheNextRender) {
  const std::string answer = During([&] {
    Opts()->MaximizeDlgEx();
    Opts()->Restore();
  });
  EXPECT_THAT(answer, HasSubstr(R"($("#DLX").dialogExtend("maximize");$("#DLX").dialogExtend("restore");)"));
  // Only returns the expression that asks for the state; the caller has to place it in a script.
  EXPECT_EQ(Opts()->jsState(), R"($("#DLX").dialogExtend("state"))");
  Opts()->Collapse();
  EXPECT_THAT(Page(), HasSubstr(R"($("#DLX").dialogExtend("collapse");)"));
}

TEST_F(DialogExFixture, ThePluginIsLinkedOnce) {
  // A second dialog of the same kind on the same form asks for the same plugin file, which gives
  // the count below its meaning.
  auto* second = rtl::Create<TIWZQJQDialogEx>(Form);
  second->SetName("Dly");
  second->SetParent(Form);
  const std::string page = Page();
  EXPECT_EQ(Count(page, "jquery_ui/plugins/jquery.dialogextend.min.js"), 1);
  EXPECT_THAT(page, Not(HasSubstr("jquery.dialogextend.js")));
  // Debug mode swaps the minified file for the full one. The links are collected directly from the
  // dialog, and IndexOf gives a negative number for an entry that is not in the list.
  ZQForceJavascriptDebug(true);
  rtl::TStringList links;
  Dlg->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("jquery_ui/plugins/jquery.dialogextend.js"), 0);
  EXPECT_LT(links.IndexOf("jquery_ui/plugins/jquery.dialogextend.min.js"), 0);
}

TEST_F(DialogExFixture, ExtendedOptionsQueueNoSetters) {
  const std::string answer = During([&] {
    Opts()->SetMaximize(true);
    Opts()->SetDblClick(jqdedcMinimize);
    Opts()->GetIcons()->SetClose("ui-icon-close");
  });
  // The changes are not lost: the same three values show up in the literal of the next full
  // render.
  EXPECT_THAT(answer, Not(HasSubstr("dialogExtend")));
  EXPECT_THAT(Page(), HasSubstr(R"(dialogExtend({maximize:true,icons:{close:"ui-icon-close"},titlebar:false,dblclick:"minimize",)"));
}

}  // namespace zqtest_dialog_ex
