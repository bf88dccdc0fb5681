// A click on a button whose handler changes the tabs and their sheets,
// driven through the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/containers/IWZQJQTabs.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;
const std::string& kHead = zqtest::kAnswerHead;

class TabsCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Tabs = rtl::Create<TIWZQJQTabs>(Form);
    Tabs->SetName("Tabs1");
    Tabs->SetParent(Form);
    Tabs->SetBounds(10, 40, 400, 300);
    A = AddSheet("TabA");
    B = AddSheet("TabB");
    AddClickedButton();
    Page();  // the browser has the page: nothing is pending
  }
  TIWZQJQTab* AddSheet(const char* AName) {
    auto* t = rtl::Create<TIWZQJQTab>(Form);
    t->SetName(AName);
    t->SetTabs(Tabs);
    return t;
  }


 public:
  TIWZQJQTabs* Tabs = nullptr;
  TIWZQJQTab *A = nullptr, *B = nullptr;
};

TEST_F(TabsCallbackAnswer, EachChangeOnceWithItsLastValue) {
  struct TCase {
    const char* Name;
    std::function<void(TabsCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"a caption set twice and an alignment: one text, one style",
       [](TabsCallbackAnswer& f) {
         f.A->SetCaption("One");
         f.A->SetCaptionAlign(jqtcaCenter);
         f.A->SetCaption("Two \"</script>\"");
       },
       std::string(kHead) +
           R"js(<response><execute><![CDATA[$("#TABA_A").contents().filter(function(){return this.nodeType===3;}))js"
           R"js(.remove().end().end().append(document.createTextNode("Two \"<\/script>\"")); )js"
           R"js($("#TABA_A").css("text-align","center");]]></execute></response>)js"},
      {"a header width and back to the header's own",
       [](TabsCallbackAnswer& f) {
         f.B->SetHeaderWidth(90);
         f.B->SetHeaderWidth(-1);
       },
       std::string(kHead) + R"js(<response><execute><![CDATA[$("#TABB_A").css("width","");]]></execute></response>)js"},
      {"an option, a sheet's header and the active sheet, in the order of their first change",
       [](TabsCallbackAnswer& f) {
         f.Tabs->GetJQTabOptions()->SetCollapsible(true);
         f.B->SetHeaderWidth(120);
         f.Tabs->SetActiveTab(f.B);
       },
       std::string(kHead) +
           R"js(<response><execute><![CDATA[var ui=$("#TABS1"); ui.tabs("option","collapsible",true); )js"
           R"js($("#TABB_A").css("width","120px");$("#TABS1").tabs("select",1);]]></execute></response>)js"},
      {"a sheet disabled and a tab added",
       [](TabsCallbackAnswer& f) {
         f.A->SetEnabled(false);
         f.Tabs->AjaxAddTab("New", "#new");
       },
       std::string(kHead) +
           R"js(<response><execute><![CDATA[$("#TABS1").tabs("disable",0);$("#TABS1").tabs("add","#new","New");]]>)js"
           R"js(</execute><control id="TABA" type="IWREGION">)js"
           R"js(<prop name="disabled" value="true"/></control></response>)js"},
      {"the tabs disabled and enabled again: the widget's option alone, no update of the region beside it",
       [](TabsCallbackAnswer& f) {
         f.Tabs->SetEnabled(false);
         f.Tabs->SetEnabled(true);
       },
       std::string(kHead) +
           R"js(<response><execute><![CDATA[var ui=$("#TABS1"); ui.tabs("option","disabled",false);]]></execute>)js"
           R"js(</response>)js"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Handler = [this, &c] { c.Change(*this); };
    EXPECT_EQ(Click(), c.Answer);
  }
  // Nothing changed: nothing to answer.
  Handler = nullptr;
  EXPECT_EQ(Click(), std::string(kHead) + "<response></response>");
}

TEST_F(TabsCallbackAnswer, ASheetFreedAfterItsChangeSendsNothingOfIt) {
  Handler = [this] {
    A->SetCaption("Gone soon");
    A->Free();
  };
  EXPECT_EQ(Click(), std::string(kHead) + "<response></response>");
}

// The browser's remove renumbers the tabs after the closed one; the hidden
// input still holds the number its select stored before, and with the next
// request would open another sheet than the one shown.
TEST_F(TabsCallbackAnswer, AClosedTabLeavesTheServersActiveSheetInTheInput) {
  TIWZQJQTab* c = AddSheet("TabC");
  for (TIWZQJQTab* t : {A, B, c}) t->SetTabFlag(3, true);
  Tabs->GetJQTabOptions()->GetOnTabClose()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  Tabs->SetActiveTab(A);
  Page();
  auto close = [this](const char* AIndex, const char* AStored) {
    auto rq = Post({{"callback", "TABS1.DoAjaxRequest"},
                    {"ajaxevent", "JQTabOptions.OnTabClose"},
                    {"$Arg_Index", AIndex},
                    {"TABS1_DATA", AStored},
                    {"IW_Changed", "TABS1_DATA"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  };
  // The active first sheet: the next one takes over, and is the first now.
  EXPECT_EQ(close("0", "0"),
            Executes(R"js($("#TABS1").tabs("select",1);$("#TABS1").tabs("remove",0);)js"
                     R"js($('input[name=\"TABS1_DATA\"]').val(0);AddChangedControl("TABS1_DATA");)js"));
  EXPECT_EQ(Tabs->GetActiveTab(), B);
  // A sheet before the active one: the active one moves down a place.
  Tabs->SetActiveTab(c);
  Page();
  EXPECT_EQ(close("0", "1"),
            Executes(R"js($("#TABS1").tabs("remove",0);)js"
                     R"js($('input[name=\"TABS1_DATA\"]').val(0);AddChangedControl("TABS1_DATA");)js"));
  EXPECT_EQ(Tabs->GetActiveTab(), c);
}

}  // namespace
