// The accordion: the start-up literal (open pane, collapsing, animation,
// icons, the fixed scripts of both render modes, the multi-toggle handler),
// the pane markup, the display lines under the form layout, the actions and
// setters during a callback, the design page, pane order, detaching, the
// change veto and the posted position of the opened pane.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/containers/IWZQJQAccordion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWLayout.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_accordion {
using namespace zq;

/// A form with the accordion "Acc1" (HTML name ACC1) and its panes A, B, C.
class AccordionFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The two handlers are attached after the panes have joined, so building the fixture leaves Log
  // empty. Acc, A, B and C are assigned afresh on each call, which Fresh relies on.
  void SetUp() override {
    TFormFixture::SetUp();
    Acc = rtl::Create<TIWZQJQAccordion>(Form);
    Acc->SetName("Acc1");
    Acc->SetParent(Form);
    A = AddPane("PaneA");
    B = AddPane("PaneB");
    C = AddPane("PaneC");
    // A case sets Refuse before it opens a pane, and the handler then writes false into the change
    // argument, which vetoes the opening. The line is logged before the answer is given, so a
    // refused attempt still shows up in Log.
    Acc->SetOnTabChanging([this](rtl::TObject*, TIWZQJQAccordionTab* t, bool& change) {
      Log.push_back("changing " + Name(t));
      change = !Refuse;
    });
    // Logs the pane before and the pane after, with "nil" where there is none: opening A with
    // nothing open gives "changed nil>PaneA".
    Acc->SetOnTabChanged([this](rtl::TObject*, TIWZQJQAccordionTab* p, TIWZQJQAccordionTab* n) {
      Log.push_back("changed " + Name(p) + ">" + Name(n));
    });
  }
  /// A new form with a new accordion and panes, for the next case of a table.
  void Fresh() {
    // Log and Refuse belong to the test and not to the form, so they are reset by hand between
    // TearDown and SetUp. Pointers to controls taken before this call belong to the old form and
    // must not be used afterwards.
    TearDown();
    Log.clear();
    Refuse = false;
    SetUp();
  }
  // Panes take their positions in the order of the calls, so A, B and C start at 0, 1 and 2. The
  // form owns the pane, and SetAccordion is what makes it a pane of Acc. SetName also provides the
  // caption as long as none is set, which is why the markup cases find "PaneB" as header text.
  TIWZQJQAccordionTab* AddPane(const char* AName) {
    auto* t = rtl::Create<TIWZQJQAccordionTab>(Form);
    t->SetName(AName);
    t->SetAccordion(Acc);
    return t;
  }
  static std::string Name(TIWZQJQAccordionTab* t) { return t ? t->GetName() : std::string("nil"); }
  TIWZQJQAccordionOptions* Opts() { return Acc->GetJQAccordionOptions(); }
  /// The option literal between "accordion(" and ");".
  std::string Literal() {
    // Cuts the text from the end of the head to the first "});" after it. An expected script may
    // therefore hold "); }" with a blank, as the server call does, but a "});" inside an option
    // would cut the literal short. The head is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    const std::string s = Acc->GetRenderScript();
    const std::string head = "$(function(){$(\"#ACC1\").accordion({";
    EXPECT_EQ(s.rfind(head, 0), 0u) << s;
    const std::size_t end = s.find("});", head.size());
    return s.substr(head.size(), end - head.size());
  }
  // The option holds either a number or a text, so it is compared as a string: "0" for the first
  // pane, "first child" when no pane is open and the accordion is not collapsible.
  std::string ActiveOption() { return rtl::VarToStr(Opts()->GetActive()); }

  TIWZQJQAccordion* Acc = nullptr;
  TIWZQJQAccordionTab *A = nullptr, *B = nullptr, *C = nullptr;
  std::vector<std::string> Log;
  bool Refuse = false;
};

/// The fixed "changestart" script with RenderAllTabs on.
const std::string kChangeStart =
    R"(changestart:function (event, ui){if (ui) { $('input[name=\"ACC1_DATA\"]').val(ui.options.active);)"
    R"(AddChangedControl("ACC1_DATA"); }})";
// Header and autoHeight end the literal in the start-up cases. MultiToggle spells them out
// instead, because there disabled:true stands between the two. The selector matches the pane
// markup, where each h3 sits in a div of its own below the accordion.
const std::string kTail = R"(header:"> div > h3",autoHeight:false)";

// Each case compares the whole literal, so the order of the options is fixed too: animated before
// active, then collapsible or the developer's change handler, then changestart, icons and the
// tail.
TEST_F(AccordionFixture, StartUpLiteral) {
  struct TCase {
    const char* Name;
    std::function<void(AccordionFixture&)> Setup;
    std::string Literal;
  };
  const TCase cases[] = {
      {"no open pane: the first child", [](AccordionFixture&) {},
       R"(active:"first child",)" + kChangeStart + "," + kTail},
      {"no open pane, collapsible: none", [](AccordionFixture& f) { f.Opts()->SetCollapsible(true); },
       "active:false,collapsible:true," + kChangeStart + "," + kTail},
      {"the open pane's position", [](AccordionFixture& f) { f.Acc->SetActiveTab(f.C); },
       "active:2," + kChangeStart + "," + kTail},
      {"positions count the visible panes",
       [](AccordionFixture& f) {
         // C is opened at position 2 and B is hidden only afterwards. The visible panes are then A
         // at 0 and C at 1, so the literal must say 1, the position the browser counts.
         f.Acc->SetActiveTab(f.C);
         f.B->SetVisible(false);
       },
       "active:1," + kChangeStart + "," + kTail},
      {"no animation is the Boolean false", [](AccordionFixture& f) { f.Opts()->SetAnimated(jqaeDisable); },
       R"(animated:false,active:"first child",)" + kChangeStart + "," + kTail},
      {"the bouncing slide", [](AccordionFixture& f) { f.Opts()->SetAnimated(jqaeBounceSlide); },
       R"(animated:"bounceslide",active:"first child",)" + kChangeStart + "," + kTail},
      {"both icons empty: no icons",
       [](AccordionFixture& f) {
         // Both classes have to be empty to get icons:false. The next case sets the header class
         // alone and gets an icons object with that one member.
         f.Opts()->GetIcons()->SetHeader("");
         f.Opts()->GetIcons()->SetHeaderSelected("");
       },
       R"(active:"first child",)" + kChangeStart + ",icons:false," + kTail},
      {"one icon given", [](AccordionFixture& f) { f.Opts()->GetIcons()->SetHeader("ui-icon-plus"); },
       R"(active:"first child",)" + kChangeStart + R"(,icons:{header:"ui-icon-plus"},)" + kTail},
      {"a developer's change handler; the start's pane stored before the developer's script and the server's call",
       [](AccordionFixture& f) {
         // OnChange has no fixed part while all panes are rendered, so its function goes out
         // unchanged. For OnChangeStart only the body log(2); is taken and set between the two
         // generated parts. The position must be in the hidden input before executeAjaxEvent runs,
         // or the request would carry the old value. Assigning a server event is what adds the url
         // lines.
         f.Opts()->GetOnChange()->SetScript("function (event, ui){log(1);}");
         f.Opts()->GetOnChangeStart()->SetScript("function (event, ui){log(2);}");
         f.Opts()->GetOnChangeStart()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
       },
       R"(active:"first child",change:function (event, ui){log(1);},changestart:function (event, ui){)"
       R"(if (ui) { $('input[name=\"ACC1_DATA\"]').val(ui.options.active);AddChangedControl("ACC1_DATA"); }log(2);  )"
       R"(var url = "&ajaxevent=JQAccordionOptions.OnChangeStart";   )"
       R"(executeAjaxEvent(url,ACC1IWCL,"ACC1.DoAjaxRequest",true,null,true); },)" +
           kTail},
      {"RenderAllTabs off: fade out, then post the visible position",
       [](AccordionFixture& f) {
         // Without the closed panes' controls in the page, the browser has to fetch the pane from
         // the server. So the fixed script moves from changestart, which now only fades the
         // accordion out, to change, which submits the new position.
         f.Opts()->SetRenderAllTabs(false);
         f.Acc->SetActiveTab(f.B);
       },
       R"(active:1,change:function (event, ui){  if (ui) {   var uiactive = ui.options.active;    )"
       R"(SubmitClickConfirm("ACC1",uiactive,true,"");  }},changestart:function (event, ui){$(this).fadeOut(500);},)" +
           kTail},
  };
  for (const TCase& c : cases) {
    // Options set by one case would leak into the next literal, so each case gets a new accordion
    // before its set-up runs.
    Fresh();
    c.Setup(*this);
    EXPECT_EQ(Literal(), c.Literal) << c.Name;
  }
}

TEST_F(AccordionFixture, MultiToggle) {
  A->SetCaption("A");
  Acc->SetActiveTab(A);
  // Drops the two lines logged for opening A, so that the check below sees only what switching the
  // mode on raises.
  Log.clear();
  Opts()->SetMultiToggle(true);
  // Switched on: every pane closed, the widget collapsible and disabled.
  EXPECT_EQ(Acc->GetActiveTab(), nullptr);
  // There is no "changing" line: closing the open pane is reported but not put to the veto
  // handler.
  EXPECT_EQ(Log, (std::vector<std::string>{"changed PaneA>nil"}));
  EXPECT_TRUE(Opts()->GetCollapsible());
  // A disabled widget does not act on header clicks itself. That leaves them to the click handler
  // in the start-up script, which slides one pane without closing the others.
  EXPECT_FALSE(Acc->GetEnabled());
  EXPECT_EQ(Acc->GetRenderScript(),
            "$(function(){$(\"#ACC1\").accordion({active:false,collapsible:true," + kChangeStart +
                R"(,header:"> div > h3",disabled:true,autoHeight:false});)"
                R"($("#ACC1 h3.ui-accordion-header").click(function(){var _this = $(this);)"
                R"($("span.ui-icon", _this).toggleClass("ui-icon-triangle-1-e ui-icon-triangle-1-s");)"
                R"(_this.next().slideToggle();return false;});});)");
  // These scripts remove one icon class and add the other instead of toggling, so a pane that is
  // already in the wanted state keeps the right icon. The single-pane script further down triggers
  // a click and therefore does toggle.
  EXPECT_EQ(Opts()->jsMultiToggleTabs(true),
            R"(var headers = $("#ACC1 h3.ui-accordion-header");$("span.ui-icon", headers).)"
            R"(removeClass("ui-icon-triangle-1-e").addClass("ui-icon-triangle-1-s");headers.next().slideDown();)");
  EXPECT_EQ(Opts()->jsMultiToggleTabs(false),
            R"(var headers = $("#ACC1 h3.ui-accordion-header");$("span.ui-icon", headers).)"
            R"(removeClass("ui-icon-triangle-1-s").addClass("ui-icon-triangle-1-e");headers.next().slideUp();)");
  // Position 2 is C, found by the id of its outer div, PANEC_TAB. Positions outside 0 to 2 give an
  // empty script instead of a selector that matches nothing.
  EXPECT_EQ(Opts()->jsMultiToggleTab(2), R"($("h3:first","#PANEC_TAB").trigger("click");)");
  EXPECT_EQ(Opts()->jsMultiToggleTab(3), "");
  EXPECT_EQ(Opts()->jsMultiToggleTab(-1), "");
  // A class text stays a string literal.
  Opts()->GetIcons()->SetHeader("a\"b");
  // Without the backslash the quote in the class name would end the JavaScript string early and
  // break the whole script.
  EXPECT_THAT(Opts()->jsMultiToggleTabs(true), HasSubstr(R"(removeClass("a\"b"))"));
  // With the mode off, both script methods return an empty text and the start-up script loses its
  // click handler.
  Opts()->SetMultiToggle(false);
  EXPECT_EQ(Opts()->jsMultiToggleTabs(true), "");
  EXPECT_EQ(Opts()->jsMultiToggleTab(0), "");
  EXPECT_THAT(Acc->GetRenderScript(), Not(HasSubstr("click(")));
}

TEST_F(AccordionFixture, TheFixedScriptsBreakTheirLinesInDebugMode) {
  struct DebugOff {
    // The debug switch outlives the test, and the other tests expect scripts without line breaks.
    // Resetting it in a destructor also covers leaving the test by an exception.
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  Opts()->SetRenderAllTabs(false);
  // Passed by reference and starting as true, so the check after the call proves that
  // ChangeFixedScript itself sets it to false.
  bool before = true;
  // The line break stands between the lines, none after the last.
  EXPECT_EQ(TIWZQJQAccordionOptions::ChangeFixedScript(Opts(), before),
            "  if (ui) {\r\n   var uiactive = ui.options.active;\r\n"
            "    SubmitClickConfirm(\"ACC1\",uiactive,true,\"\");\r\n  }");
  EXPECT_FALSE(before);
  Opts()->SetMultiToggle(true);
  EXPECT_EQ(Acc->MultiToggleHandler(),
            "$(\"#ACC1 h3.ui-accordion-header\").click(function(){\r\nvar _this = $(this);\r\n"
            "$(\"span.ui-icon\", _this).toggleClass(\"ui-icon-triangle-1-e ui-icon-triangle-1-s\");\r\n"
            "_this.next().slideToggle();\r\nreturn false;\r\n});");
}

TEST_F(AccordionFixture, ActionsAndSettersDuringACallback) {
  // -1 stands for no pane and becomes the Boolean false in the script; any position from 0 up
  // would go out as a number, as 2 does below.
  EXPECT_EQ(Opts()->jsActivate(-1), R"($("#ACC1").accordion("activate",false))");
  EXPECT_EQ(Opts()->jsActivate(2), R"($("#ACC1").accordion("activate",2))");
  EXPECT_EQ(Opts()->jsWidget(), R"($("#ACC1").accordion("widget"))");
  EXPECT_EQ(Acc->GetPluginDestroyJs(), R"($("#ACC1").accordion("destroy");)");
  EXPECT_EQ(Acc->GetDocumentationLink(), "http://api.jqueryui.com/1.8/accordion/");
  // The form is rendered once first, because the setters below are to be tested against a page the
  // browser already has.
  Page();
  // Multi-toggle scripts are not queued while the mode is off.
  EXPECT_THAT(During([&] {
                // The calls come back in the order they were made, joined in one execute block.
                // The expected text ends right after "resize", which shows that the two
                // multi-toggle calls added nothing.
                Opts()->Enable();
                Opts()->Disable();
                Opts()->Activate(1);
                Opts()->Resize();
                Opts()->MultiToggleTabs(true);
                Opts()->MultiToggleTab(0);
              }),
              HasSubstr(R"(<execute><![CDATA[$("#ACC1").accordion("enable");$("#ACC1").accordion("disable");)"
                        R"($("#ACC1").accordion("activate",1);$("#ACC1").accordion("resize");]]></execute>)"));
  // A pane opened on the server reaches the widget; a caption stays text.
  const std::string answer = During([&] {
    // The caption is set through text(), so the browser shows the tags as characters instead of
    // building elements from them. The slash in the closing tag is escaped as well, since "</" can
    // end a script block in HTML.
    A->SetCaption("<b>x</b>");
    A->SetEnabled(false);
    Acc->SetActiveTab(C);
  });
  EXPECT_THAT(answer, HasSubstr(R"($("a",$("#PANEA_TAB")).text("<b>x<\/b>");)"
                                R"($("#PANEA_TAB h3:first-child").addClass("vorn-disable-events ui-state-disabled");)"
                                R"(var ui=$("#ACC1"); ui.accordion("option","active",2);)"));
  EXPECT_THAT(During([&] { A->SetEnabled(true); }),
              HasSubstr(R"($("#PANEA_TAB h3:first-child").removeClass("vorn-disable-events ui-state-disabled");)"));
  // The accordion's state travels in the widget's option, not as a prop.
  EXPECT_THAT(During([&] { Acc->SetEnabled(false); }), Not(HasSubstr(R"(name="disabled")")));
}

TEST_F(AccordionFixture, PaneMarkup) {
  struct TCase {
    const char* Name;
    std::function<void(AccordionFixture&)> Setup;
    std::string PaneB;
  };
  // PANEB_TAB is the outer div with header and content, which the scripts address to reach the
  // header. PANEB is the inner box that holds the controls.
  const std::string head = R"h(<div id="PANEB_TAB" name="PANEB_TAB"><h3><a href="javascript:void(0)">PaneB</a></h3>)h";
  // The height of 50 is a new pane's own; with SetAccordionHeight it gives way to the accordion's
  // 300. Scroll styles do not touch this box, they only change the overflow of the padding div
  // around it.
  const std::string box = R"(style="height:50px;width:298px;border-style: none;border-width:0px;position:relative;" name="PANEB" id="PANEB">)";
  const TCase cases[] = {
      {"scroll style 0", [](AccordionFixture&) {},
       head + R"(<div style="padding:0px;overflow:hidden;"><div )" + box + "</div></div></div>"},
      {"scroll style 1", [](AccordionFixture& f) { f.B->SetScrollBars(iw::ssAuto); },
       head + R"(<div style="padding:0px;overflow:auto;"><div )" + box + "</div></div></div>"},
      {"scroll style 2", [](AccordionFixture& f) { f.B->SetScrollBars(iw::ssScroll); },
       head + R"(<div style="padding:0px;overflow:scroll;"><div )" + box + "</div></div></div>"},
      {"scroll style 3", [](AccordionFixture& f) { f.B->SetScrollBars(iw::ssVertical); },
       head + R"(<div style="padding:0px;overflow-x:hidden;overflow-y:scroll;"><div )" + box + "</div></div></div>"},
      {"scroll style 4", [](AccordionFixture& f) { f.B->SetScrollBars(iw::ssHorizontal); },
       head + R"(<div style="padding:0px;overflow-x:scroll;overflow-y:hidden;"><div )" + box + "</div></div></div>"},
      {"a disabled pane's header", [](AccordionFixture& f) { f.B->SetEnabled(false); },
       R"(<div id="PANEB_TAB" name="PANEB_TAB"><h3 class="vorn-disable-events ui-state-disabled">)"
       R"h(<a href="javascript:void(0)">PaneB</a></h3><div style="padding:0px;overflow:hidden;"><div )h" +
           box + "</div></div></div>"},
      {"the accordion's height", [](AccordionFixture& f) { f.Opts()->SetAccordionHeight(true); },
       head + R"(<div style="padding:0px;overflow:hidden;"><div style="height:300px;width:298px;)"
              R"(border-style: none;border-width:0px;position:relative;" name="PANEB" id="PANEB"></div></div></div>)"},
      {"a caption is text", [](AccordionFixture& f) { f.B->SetCaption("<i>B</i>"); },
       R"h(<div id="PANEB_TAB" name="PANEB_TAB"><h3><a href="javascript:void(0)">&lt;i&gt;B&lt;/i&gt;</a></h3>)h"
       R"(<div style="padding:0px;overflow:hidden;"><div )" +
           box + "</div></div></div>"},
  };
  for (const TCase& c : cases) {
    Fresh();
    c.Setup(*this);
    EXPECT_THAT(Page(), HasSubstr(c.PaneB)) << c.Name;
  }
  // A hidden pane renders nothing; the accordion's own box keeps its height.
  Fresh();
  // The page is searched for the bare "PANEB", so neither markup nor a script line may mention the
  // hidden pane.
  B->SetVisible(false);
  const std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("PANEB")));
  EXPECT_THAT(page, HasSubstr(R"(<div style="position:absolute;left:0px;top:0px;width:300px;height:300px;)"));
  // The input starts out empty and stays so until the changestart script stores a position. An
  // empty value posted back leaves the open pane as it is, as PostedPosition checks.
  EXPECT_THAT(page, HasSubstr(R"(<input type="hidden" name="ACC1_DATA" id="ACC1_DATA" value="">)"));
}

TEST_F(AccordionFixture, WhichControlsRender) {
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  label->SetName("LblC");
  label->SetParent(C);
  label->SetCaption("in C");
  // Opening A makes C a closed pane, so the label in C shows whether closed panes render their
  // controls.
  Acc->SetActiveTab(A);
  // All panes render their controls by default.
  EXPECT_THAT(Page(), HasSubstr("in C"));
  // RenderAllTabs off: a closed pane's box is empty, the open one's is not.
  Opts()->SetRenderAllTabs(false);
  std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("in C")));
  EXPECT_THAT(page, HasSubstr(R"(name="PANEC" id="PANEC"></div>)"));
  Acc->SetActiveTab(C);
  EXPECT_THAT(Page(), HasSubstr("in C"));
}

TEST_F(AccordionFixture, DisplayLinesOnlyUnderTheFormLayout) {
  Acc->SetActiveTab(B);
  std::string page = Page();
  // Closed panes: shown for the widget's set-up, hidden once rendered; the open pane: neither.
  EXPECT_THAT(page, HasSubstr(R"($("#PANEA").parent().css("display","block");)"));
  EXPECT_THAT(page, HasSubstr(R"($("#PANEA").parent().css("display","none");)"));
  EXPECT_THAT(page, HasSubstr(R"($("#PANEC").parent().css("display","none");)"));
  EXPECT_THAT(page, Not(HasSubstr(R"($("#PANEB").parent())")));
  // Only A gets the HTML layout manager. Its display lines vanish while those of C remain, so the
  // choice is made pane by pane and not for the whole accordion.
  iw::TIWLayoutMgr* html = iw::NewLayoutMgrHTML(Form);
  A->SetLayoutMgr(html);
  page = Page();
  EXPECT_THAT(page, Not(HasSubstr(R"($("#PANEA").parent())")));
  EXPECT_THAT(page, HasSubstr(R"($("#PANEC").parent().css("display","none");)"));
}

TEST_F(AccordionFixture, DesignPage) {
  // In the design page the h3 carries an id made of the accordion's name and the pane's position.
  // The designer's click handler reads the position back from it, so the two formats must change
  // together; the running page has no such ids.
  const std::string page = Acc->RenderDesignHTMLPage("base");
  EXPECT_THAT(page, HasSubstr(R"h(<div ID="ACC1"><div><h3 id="ACC1-0"><a href="javascript:void(0)">PaneA</a></h3>)h"
                              R"(<div style="padding:0px;"><div id="PANEA" style="height:50px"></div></div></div>)"
                              R"h(<div><h3 id="ACC1-1"><a href="javascript:void(0)">PaneB</a></h3>)h"));
  // With the accordion's height every pane's box takes it.
  Opts()->SetAccordionHeight(true);
  EXPECT_THAT(Acc->RenderDesignHTMLPage("base"), HasSubstr(R"(<div id="PANEC" style="height:300px"></div>)"));
  // A pane that belongs to no accordion has no position and no header, and renders as a bare div.
  auto* loose = rtl::Create<TIWZQJQAccordionTab>(Form);
  loose->SetName("Loose");
  EXPECT_EQ(loose->RenderDesignTag()->Render(), R"(<div id="LOOSE"></div>)");
  std::string message;
  bool ask = true;
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  // A refusal fills in the message for the designer. The loose pane is accepted below although it
  // has not joined yet, so the check goes by the kind of control.
  EXPECT_FALSE(Acc->AcceptDesignTimeControlWithin(label, message, ask));
  EXPECT_EQ(message, "Only Accordion Tab controls accepted inside Accordion!");
  EXPECT_TRUE(Acc->AcceptDesignTimeControlWithin(loose, message, ask));
  EXPECT_TRUE(Acc->GetInvalidateBrowserOnCreate());
}

TEST_F(AccordionFixture, PaneOrder) {
  struct TCase {
    int NewIndex;
    const char* Order;
  };
  // Each case moves C from position 2.
  const TCase cases[] = {{0, "PaneC,PaneB,PaneA"}, {1, "PaneA,PaneC,PaneB"}, {2, "PaneA,PaneB,PaneC"},
                         {3, "PaneA,PaneB,PaneC"}, {-1, "PaneA,PaneB,PaneC"}};
  for (const TCase& c : cases) {
    Fresh();
    // The pane changes places with the one at the new position, it is not inserted there. Moving C
    // from 2 to 0 gives C, B, A, where an insertion would give C, A, B. Positions 3 and -1 lie
    // outside the list and change nothing.
    C->SetTabIndex(c.NewIndex);
    std::string order;
    for (int i = 0; i < Acc->GetTabCount(); ++i) order += (i ? "," : "") + Name(Acc->GetTab(i));
    EXPECT_EQ(order, c.Order) << c.NewIndex;
  }
  // The page follows the positions.
  Fresh();
  C->SetTabIndex(0);
  const std::string page = Page();
  EXPECT_LT(page.find("PANEC_TAB"), page.find("PANEA_TAB"));
  EXPECT_EQ(Acc->GetTab(7), nullptr);
  // Without an accordion the value is kept as it is.
  auto* loose = rtl::Create<TIWZQJQAccordionTab>(Form);
  // With no list of panes to check against, 9 is stored unchanged. The visible position and the
  // accordion's own lookup both answer -1 for a pane that is not in an accordion.
  loose->SetTabIndex(9);
  EXPECT_EQ(loose->GetTabIndex(), 9);
  EXPECT_EQ(loose->GetVisibleTabIndex(), -1);
  EXPECT_EQ(Acc->GetTabIndex(loose), -1);
}

TEST_F(AccordionFixture, DetachingAPaneClosesTheOpenPane) {
  struct TCase {
    const char* Name;
    std::function<void(AccordionFixture&)> Detach;
    const char* Order;
  };
  const TCase cases[] = {
      {"the open pane", [](AccordionFixture& f) { f.B->SetAccordion(nullptr); }, "PaneA,PaneC"},
      {"another pane", [](AccordionFixture& f) { f.A->SetAccordion(nullptr); }, "PaneB,PaneC"},
      {"a freed pane", [](AccordionFixture& f) { f.C->Free(); }, "PaneA,PaneB"},
  };
  for (const TCase& c : cases) {
    Fresh();
    Acc->SetActiveTab(B);
    Log.clear();
    // The open pane closes even when a different pane leaves, as the second and third cases show
    // with A and C. After the case that frees C, the member C points to nothing usable until SetUp
    // assigns a new pane.
    c.Detach(*this);
    EXPECT_EQ(Acc->GetActiveTab(), nullptr) << c.Name;
    EXPECT_EQ(Log, (std::vector<std::string>{"changed PaneB>nil"})) << c.Name;
    EXPECT_EQ(ActiveOption(), "first child") << c.Name;
    std::string order;
    for (int i = 0; i < Acc->GetTabCount(); ++i) order += (i ? "," : "") + Name(Acc->GetTab(i));
    EXPECT_EQ(order, c.Order) << c.Name;
  }
}

TEST_F(AccordionFixture, AVetoKeepsTheOpenPane) {
  Acc->SetActiveTab(A);
  // The question names the pane to be opened and comes before the change; the report follows once
  // the pane is open.
  EXPECT_EQ(Log, (std::vector<std::string>{"changing PaneA", "changed nil>PaneA"}));
  Log.clear();
  Refuse = true;
  Acc->SetActiveTab(C);
  EXPECT_EQ(Acc->GetActiveTab(), A);
  // The widget's option must be left alone too, or the next page would open C while the server
  // still holds A.
  EXPECT_EQ(ActiveOption(), "0");
  EXPECT_EQ(Log, (std::vector<std::string>{"changing PaneC"}));
  // Closing every pane is not asked.
  Log.clear();
  // Refuse is still true here, so this also shows that a veto cannot keep a pane from being
  // closed.
  Acc->SetActiveTabIndex(-1);
  EXPECT_EQ(Log, (std::vector<std::string>{"changed PaneA>nil"}));
  // Nothing is raised for the open pane again.
  Refuse = false;
  Acc->SetActiveTabIndex(1);
  Log.clear();
  B->Show();
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Acc->GetActiveTabIndex(), 1);
}

TEST_F(AccordionFixture, PostedPosition) {
  struct TCase {
    const char* Posted;
    // A pointer to member lets the table name a pane of the fixture; null means that no pane is
    // open afterwards. The loop tests for null first, since a null member pointer must not be
    // applied.
    TIWZQJQAccordionTab* AccordionFixture::*Expected;
  };
  // Panes A, B (hidden), C; each case starts with A open.
  const TCase cases[] = {
      {"1", &AccordionFixture::C}, {"0", &AccordionFixture::A}, {"x", &AccordionFixture::A},
      {"", &AccordionFixture::A},  {"false", &AccordionFixture::A}, {"2", nullptr},
      {"-1", nullptr},             {"1.5", &AccordionFixture::A},
  };
  rtl::TStringList names;
  Acc->GetInputControlNames(&names);
  EXPECT_EQ(names.GetCommaText(), "ACC1_DATA");
  for (const TCase& c : cases) {
    // With B hidden the visible positions are A at 0 and C at 1, so "1" opens C. "2" and "-1" are
    // numbers without a visible pane and close the open one. "x", "1.5", "false" and the empty
    // text are not whole numbers and leave A open.
    B->SetVisible(false);
    Acc->SetActiveTab(A);
    Acc->SetValueByName("ACC1_DATA", c.Posted);
    EXPECT_EQ(Acc->GetActiveTab(), c.Expected ? this->*c.Expected : nullptr) << c.Posted;
  }
  // A disabled pane's header takes no clicks: its position is ignored.
  Acc->SetActiveTab(A);
  // C still counts as position 1 while disabled; the value is understood, but not followed.
  C->SetEnabled(false);
  Acc->SetValueByName("ACC1_DATA", "1");
  EXPECT_EQ(Acc->GetActiveTab(), A);
  C->SetEnabled(true);
  // A posted position sends no setter back, a veto keeps the pane.
  Page();
  // The browser has already opened the pane itself, so an accordion call in the answer would only
  // repeat it.
  EXPECT_THAT(During([&] { Acc->SetValueByName("ACC1_DATA", "1"); }), Not(HasSubstr("accordion(")));
  EXPECT_EQ(Acc->GetActiveTab(), C);
  Refuse = true;
  Acc->SetValueByName("ACC1_DATA", "0");
  EXPECT_EQ(Acc->GetActiveTab(), C);
  // C keeps the visible position 1 because B is still hidden.
  EXPECT_EQ(ActiveOption(), "1");
}

// The pane a header click opened reaches the server with the next request;
// refused there, the browser goes back to the pane the server kept.
TEST_F(AccordionFixture, ARefusedPostedPaneSendsTheBrowserBackToTheServersPane) {
  Acc->SetActiveTab(B);
  Page();
  Refuse = true;
  // "2" names C, which the handler refuses. The browser already shows C at that point, so the
  // answer activates 1, the position of B.
  EXPECT_THAT(During([&] { Acc->SetValueByName("ACC1_DATA", "2"); }), HasSubstr(R"($("#ACC1").accordion("activate",1);)"));
  EXPECT_EQ(Acc->GetActiveTab(), B);
  // Taken, or naming no pane: nothing goes back.
  Refuse = false;
  // The order matters: "2" opens C, then "x" is ignored, and the check after the loop still finds
  // C.
  for (const char* posted : {"2", "x"}) {
    SCOPED_TRACE(posted);
    EXPECT_THAT(During([&] { Acc->SetValueByName("ACC1_DATA", posted); }), Not(HasSubstr("accordion(")));
  }
  EXPECT_EQ(Acc->GetActiveTab(), C);
}

TEST_F(AccordionFixture, PostedPositionByRenderMode) {
  B->SetVisible(false);
  // With RenderAllTabs on the form post's parameter is not the accordion's road.
  Acc->Submit("1");
  EXPECT_EQ(Acc->GetActiveTab(), nullptr);
  // Each render mode listens to one way only. With all panes rendered, the hidden input counts and
  // Submit does nothing. With the option off, SetValueByName is ignored and Submit takes the
  // position, matching the script that submits on change.
  Opts()->SetRenderAllTabs(false);
  Acc->SetValueByName("ACC1_DATA", "1");
  EXPECT_EQ(Acc->GetActiveTab(), nullptr);
  Acc->Submit("1");
  EXPECT_EQ(Acc->GetActiveTab(), C);
  Acc->Submit("0");
  EXPECT_EQ(Acc->GetActiveTab(), A);
  Acc->Submit("false");
  EXPECT_EQ(Acc->GetActiveTab(), A);
}

TEST_F(AccordionFixture, NewPanesAndNames) {
  EXPECT_EQ(Acc->GetTabCount(), 3);
  EXPECT_EQ(A->GetCaption(), "PaneA");
  // From here on the caption differs from the name, so the renaming below must not overwrite it.
  A->SetCaption("First");
  A->SetName("PaneA2");
  EXPECT_EQ(A->GetCaption(), "First");
  // The name is only proposed, not reserved: it moves on to number 2 once AddNewTab has created a
  // pane with number 1.
  EXPECT_EQ(Acc->GetTabUniqueName(), "IWZQAccordionTab1");
  TIWZQJQAccordionTab* added = Acc->AddNewTab();
  EXPECT_EQ(added->GetName(), "IWZQAccordionTab1");
  EXPECT_EQ(added->GetCaption(), "IWZQAccordionTab1");
  EXPECT_EQ(added->GetTabIndex(), 3);
  // A new pane goes to the end, at position 3 after the three of the fixture, and is opened at
  // once.
  EXPECT_EQ(Acc->GetActiveTab(), added);
  EXPECT_EQ(Acc->GetTabUniqueName(), "IWZQAccordionTab2");
  // The design interfaces.
  IIWZQJQTabContainerDesign* design = Acc;
  EXPECT_EQ(design->GetTabCount(), 4);
  EXPECT_EQ(design->GetTabItem(1)->GetTabName(), "PaneB");
  EXPECT_EQ(design->GetActiveTab()->GetTabCaption(), "IWZQAccordionTab1");
  // The pane hands back the same interface pointer, so a caller can go from a pane to its
  // container and compare the two directly.
  EXPECT_EQ(design->GetTabItem(0)->GetTabContainer(), design);
  design->SetActiveTabIndex(0);
  EXPECT_EQ(design->GetActiveTabIndex(), 0);
  // A new pane: height 50, inset border of width 1, no stored border by default values.
  auto* pane = rtl::Create<TIWZQJQAccordionTab>(Form);
  EXPECT_EQ(pane->GetHeight(), 50);
  EXPECT_EQ(pane->GetBorderOptions()->GetNumericWidth(), 1);
  EXPECT_EQ(pane->GetBorderOptions()->GetStyle(), iw::cbsInset);
  EXPECT_TRUE(pane->IsBorderOptionsStored());
  EXPECT_EQ(Acc->GetWidth(), 300);
  EXPECT_EQ(Acc->GetHeight(), 300);
  EXPECT_TRUE(Acc->GetLoadHidden());
  EXPECT_NE(rtl::GetClass("TIWZQJQAccordionTab"), nullptr);
}


// A form file names the open pane by reference; panes join their accordion by
// reference too, and the reader resolves the two in whatever order it reads them.
TEST(AccordionFormFile, TheOpenPaneReadsBack) {
  // The reader creates components from the class names in the text, so the classes have to be
  // registered before the form is read.
  rtl::RegisterClasses({TIWZQJQAccordion::StaticClass(), TIWZQJQAccordionTab::StaticClass(),
                        iw::TIWAppForm::StaticClass()});
  std::unique_ptr<iw::TIWApplication> session = iwtest::NewTestSession();
  iw::gSetWebApplicationThreadVar(session.get());
  // The form's name matters beyond the lookup: it becomes the first part of the reference
  // "MainForm.Second" when the accordion is written back.
  const auto readForm = [&](const std::string& AText) {
    auto* form = rtl::Create<iw::TIWAppForm>(*session);
    form->SetName("MainForm");
    rtl::ReadComponentFromString(AText, form);
    return form;
  };
  // The open pane's reference comes before the panes it names join.
  iw::TIWAppForm* form = readForm(R"(object MainForm: TIWAppForm
  object Acc1: TIWZQJQAccordion
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    ActiveTab = Second
  end
  object First: TIWZQJQAccordionTab
    Caption = 'One'
    Accordion = Acc1
  end
  object Second: TIWZQJQAccordionTab
    Caption = 'Two'
    Accordion = Acc1
  end
end
)");
  auto* acc = static_cast<TIWZQJQAccordion*>(form->FindComponent("Acc1"));
  ASSERT_NE(acc, nullptr);
  // ASSERT stops the test here, as the next line goes through the pointer.
  ASSERT_NE(acc->GetActiveTab(), nullptr);
  EXPECT_EQ(acc->GetActiveTab()->GetCaption(), "Two");
  // Written back, the accordion names the same pane.
  EXPECT_THAT(rtl::ComponentToString(acc), HasSubstr("ActiveTab = MainForm.Second"));
  // The form goes first, while the session is still set for the thread. The thread variable is
  // then cleared before the session object is destroyed at the end of the test, so it does not
  // keep a dangling pointer.
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

}  // namespace zqtest_accordion
