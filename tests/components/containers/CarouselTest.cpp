// The carousel and its panels: the start-up call with its option literal
// (breakpoints, transition style, navigation texts, the raw base-width
// element, the fixed "afterMove" script), the files, the actions and where
// they go, the resize hooks, the posted current item (a render after it
// starts on that item), the items per page, the designer's pages and layout,
// and the panels' life: joining, moving, leaving, streaming in insertion order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQCarousel.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "tests/components/containers/RegionTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_carousel {

using namespace zq;

namespace {

/// The ten default breakpoints as the literal writes them.
constexpr const char* kBreakpoints =
    "itemsCustom:[[200,1],[400,2],[600,3],[800,4],[1000,5],[1200,6],[1400,7],[1600,8],[1800,9],[2000,10]]";

}  // namespace

// Gives each test a carousel 500 wide and 200 high. With the default breakpoints that width means
// two items per page, since 400 is the last breakpoint that fits, and several tests below count on
// it.
class CarouselFixture : public zqtest_region::RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    Car = iwtest::AddControl<TIWZQJQCarousel>(Form, Form, "Car1", 0, 0, 500, 200);
  }
  // The debug switch is set through a free function and not through the form, so it is put back
  // here; otherwise a test that turned it on could change the script names seen by later tests.
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    RegionFixture::TearDown();
  }
  // Creates a panel owned by the form and joins it through SetCarousel, which also sets its
  // parent. A null ACarousel stands for the fixture's own carousel.
  TIWZQJQCarouselPanel* Panel(const char* AName, TIWZQJQCustomCarousel* ACarousel = nullptr) {
    auto* p = rtl::Create<TIWZQJQCarouselPanel>(Form);
    p->SetName(AName);
    p->SetCarousel(ACarousel ? ACarousel : Car);
    return p;
  }
  // Names the panels P1, P2 and so on, in the order in which they join, so that element i of the
  // result is also panel index i of a carousel that was empty before.
  std::vector<TIWZQJQCarouselPanel*> Panels(int ACount) {
    std::vector<TIWZQJQCarouselPanel*> result;
    for (int i = 0; i < ACount; ++i) result.push_back(Panel(("P" + std::to_string(i + 1)).c_str()));
    return result;
  }
  TIWZQJQCarouselOptions* Opts() { return Car->GetJQCarouselOptions(); }

  TIWZQJQCarousel* Car = nullptr;
};

// ---------------------------------------------------------------------------
// The start-up call
// ---------------------------------------------------------------------------

TEST_F(CarouselFixture, ANewCarouselWritesTheBreakpointsTheCurrentItemReportAndItsOwnElementAsBaseWidth) {
  // The base width is written as the bare identifier CAR1, without quotes, so the browser receives
  // the element and not a string.
  EXPECT_EQ(Car->GetRenderScript(),
            std::string("$(function(){$(\"#CAR1\").owlCarousel({") + kBreakpoints +
                ",afterMove:function (elem){ZQSetHiddenInputVal(\"CAR1_CURRITEMINDEX\",this.currentItem);}"
                ",responsiveBaseWidth:CAR1});});");
}

// The developer's function is not passed on as a second handler: its body is unwrapped and
// appended to the body of the fixed one. Both statements thus share one function and one elem
// argument, with the report first.
TEST_F(CarouselFixture, TheDevelopersAfterMoveScriptFollowsTheCurrentItemReport) {
  Opts()->GetOnAfterMove()->SetScript("function (elem){console.log(elem);}");
  EXPECT_THAT(Car->GetRenderScript(),
              HasSubstr("afterMove:function (elem){ZQSetHiddenInputVal(\"CAR1_CURRITEMINDEX\",this.currentItem);"
                        "console.log(elem);}"));
}

TEST_F(CarouselFixture, OptionsAppearOnlyWhenTheyDifferFromTheirDefaults) {
  // A null Present or Absent skips that check. The single item case uses both: singleItem must be
  // written, while the responsive option it implies must not be.
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQCarouselOptions*)> Change;
    const char* Present;
    const char* Absent;
  };
  const TCase cases[] = {
      {"transition none", [](auto* o) { o->SetTransitionStyle(jqctsNone); }, nullptr, "transitionStyle"},
      {"transition goDown", [](auto* o) { o->SetTransitionStyle(jqctsGoDown); }, R"(transitionStyle:"goDown")", nullptr},
      {"transition backSlide", [](auto* o) { o->SetTransitionStyle(jqctsBackSlide); }, R"(transitionStyle:"backSlide")",
       nullptr},
      {"items 5", [](auto* o) { o->SetItems(5); }, nullptr, "items:"},
      {"items 3", [](auto* o) { o->SetItems(3); }, ",items:3,", nullptr},
      {"navigation text default", [](auto* o) { o->GetNavigationText()->SetText("prev\nnext"); }, nullptr,
       "navigationText"},
      {"navigation text changed", [](auto* o) { o->GetNavigationText()->SetText("<b>back</b>\n\"on\""); },
       R"(navigationText:["<b>back<\/b>","\"on\""])", nullptr},
      {"single item", [](auto* o) { o->SetSingleItem(true); }, "singleItem:true", "responsive:"},
      {"public members stay on the server", [](auto* o) { o->SetTheme("mine"); o->SetLazyLoad(true); }, nullptr,
       "theme"},
      {"no base width control", [](auto* o) { o->SetResponsiveBaseWidthCtrl(nullptr); }, nullptr,
       "responsiveBaseWidth"},
  };
  for (const TCase& c : cases) {
    // A fresh carousel per case keeps one change from leaking into the next. It is freed at the
    // end of the pass, which also releases the name Fresh for the following case.
    auto* fresh = rtl::Create<TIWZQJQCarousel>(Form);
    fresh->SetName("Fresh");
    c.Change(fresh->GetJQCarouselOptions());
    const std::string script = fresh->GetRenderScript();
    if (c.Present) {
      EXPECT_THAT(script, HasSubstr(c.Present)) << c.Name;
    }
    if (c.Absent) {
      EXPECT_THAT(script, Not(HasSubstr(c.Absent))) << c.Name;
    }
    fresh->Free();
  }
}

TEST_F(CarouselFixture, SingleItemMakesTheCarouselResponsive) {
  // Responsive is switched off first so that the test proves SetSingleItem turns it back on,
  // rather than finding the default value.
  Opts()->SetResponsive(false);
  Opts()->SetSingleItem(true);
  EXPECT_TRUE(Opts()->GetResponsive());
  EXPECT_TRUE(Opts()->IsBooleanStored(jqcoSingleItem));
}

TEST_F(CarouselFixture, TheBaseWidthNamesAnotherControlRawAndIsClearedWhenThatControlGoes) {
  auto* box = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "Box1", 0, 300, 800, 50);
  Opts()->SetResponsiveBaseWidthCtrl(box);
  EXPECT_THAT(Car->GetRenderScript(), HasSubstr(",responsiveBaseWidth:BOX1}"));
  // Freeing the control clears the option to null. It does not fall back to the carousel's own
  // element, so the option disappears from the script altogether.
  box->Free();
  EXPECT_EQ(Opts()->GetResponsiveBaseWidthCtrl(), nullptr);
  EXPECT_THAT(Car->GetRenderScript(), Not(HasSubstr("responsiveBaseWidth")));
}

TEST_F(CarouselFixture, TheElementCarriesItsClassesAndLinksThePluginFilesWithSingleStyleNames) {
  Panel("P1");
  const std::string html = Element(Car);
  EXPECT_THAT(html, HasSubstr(R"(class="owl-carousel owl-theme)")) << html;
  EXPECT_THAT(Links, HasSubstr("css/carousel/owl.carousel.css")) << Links;
  EXPECT_THAT(Links, HasSubstr("css/carousel/owl.theme.css")) << Links;
  EXPECT_THAT(Links, Not(HasSubstr("owl.carousel.min.css"))) << Links;
  EXPECT_THAT(Scripts, HasSubstr("jq/carousel/owl.carousel.min.js")) << Scripts;
  // The element is rendered a second time because the choice between the minified and the plain
  // script is made while rendering. The style sheets have just the one name, without a minified
  // form.
  ZQForceJavascriptDebug(true);
  Element(Car);
  EXPECT_THAT(Scripts, HasSubstr("jq/carousel/owl.carousel.js")) << Scripts;
}

TEST_F(CarouselFixture, APanelIsMarkedForTheScriptsWithTheTextTrueAndRendersNoPosition) {
  TIWZQJQCarouselPanel* p = Panel("P1");
  p->SetBounds(40, 30, 120, 90);
  const std::string html = Element(Car);
  EXPECT_THAT(html, HasSubstr(R"(carousel-panel="true" id="P1")")) << html;
  // Looks only at the 60 characters before the panel's marker attribute, where its style stands,
  // so that left or top written further off in the markup cannot fail the check. The bounds set
  // above, 40 and 30, must leave no trace there.
  std::string style = html.substr(html.find("carousel-panel") - 60);
  style = style.substr(0, style.find("carousel-panel"));
  EXPECT_THAT(style, Not(HasSubstr("left:"))) << style;
  EXPECT_THAT(style, Not(HasSubstr("top:"))) << style;
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

TEST_F(CarouselFixture, ActionScripts) {
  // All actions but one look the plugin up first and do nothing if it has not started. Play
  // triggers an event on the element instead, so it needs no such guard. The panel index goes into
  // the script unchanged, as goTo(3) and jumpTo(0) show.
  const std::string owl = R"(var owl = $("#CAR1").data("owlCarousel");)";
  EXPECT_EQ(Car->jsNext(), owl + "if (owl) { owl.next(); }");
  EXPECT_EQ(Car->jsPrevious(), owl + "if (owl) { owl.prev(); }");
  EXPECT_EQ(Car->jsStop(), owl + "if (owl) { owl.stop(); }");
  EXPECT_EQ(Car->jsGoToPanel(3), owl + "if (owl) { owl.goTo(3); }");
  EXPECT_EQ(Car->jsJumpTo(0), owl + "if (owl) { owl.jumpTo(0); }");
  EXPECT_EQ(Car->jsPlay(3000), R"($("#CAR1").trigger("owl.play",3000);)");
}

TEST_F(CarouselFixture, ActionsGoIntoTheCallbackAnswerOrTheNextPageAndRaiseOutsideEither) {
  // Walks one carousel through three states: inside a callback the scripts land in its answer,
  // outside one they wait for the next page, and in a callback that is not being processed the
  // call raises.
  Callback(true);
  Car->GoToPanel(0);
  Car->Play(2500);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(if (owl) { owl.goTo(0); })")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#CAR1").trigger("owl.play",2500);)")) << answer;
  Callback(false);
  Car->Stop();
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(if (owl) { owl.stop(); })"));
  // A callback that is over: no answer takes the script.
  Session->SetIsCallBack(true);
  // Only the callback flag has been raised here, without the processing flag, so the script can go
  // neither into an answer nor into a page. FAIL catches the case where the action silently drops
  // it.
  try {
    Car->Next();
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "The IW Session is not processing submit!");
  }
}

TEST_F(CarouselFixture, ResizeHooksResizeThePanelsAndRestartThePlugin) {
  // Runs while the element is being resized. In single item mode a panel takes the full new width,
  // otherwise the width divided by the plugin's item count and rounded: 500 with two items gives
  // 250. The selector relies on panels carrying the attribute value "true".
  EXPECT_EQ(Car->GetResizeScript(),
            "this.SetRect(ARect); var $el = $(this); var ownData = $el.data(\"owlCarousel\"); if (ownData) {   "
            "$.each($el.find(\"div[carousel-panel='true']\"),function(i,o){     var w = ownData.options.singleItem ? "
            "ARect.Width : Math.round(ARect.Width / ownData.options.items);     var newRect = new "
            "Rect(o.Rect.Left,o.Rect.Top,w,o.Rect.Height);     o.SetRect(newRect);     o.UpdateRects(newRect);   }); "
            "} return true; ");
  // Runs after the resize. The current index is read before reinit so that the plugin can jump
  // back to it; index 0 counts as false in JavaScript, so no jump is written for the first item.
  // Panel height is the element's height less that of the navigation controls, when there are any.
  EXPECT_EQ(Car->GetAfterResizeScript(),
            "var $el =  $(\"#CAR1\"); $el.data(\"owl-originalStyles\",$el.attr(\"style\")); var owl = "
            "$el.data(\"owlCarousel\"); if (typeof (owl) == \"undefined\") return false; var currIndx = owl.currentItem "
            "|| false; owl.reinit(); $el.find(\"div[carousel-panel=true]\").each(function(i,el){   var $ctrls = "
            "$el.find(\".owl-controls\"),       h = $el.height();   if ($ctrls.length > 0) {     h -= "
            "$ctrls.outerHeight(true);   }   var w = $(el).parent().width(),       arect = new Rect(0, 0, w, h);   "
            "$(el).width(w).height(h);   el.UpdateRects(arect); }); if (currIndx) { owl.jumpTo(currIndx); } ");
}

// ---------------------------------------------------------------------------
// The current item and the server event
// ---------------------------------------------------------------------------

TEST_F(CarouselFixture, ThePostedCurrentItemIsReadAsADecimalWholeNumberElseZero) {
  // The hidden input must be among the carousel's input names, or the posted value would not be
  // handed to it.
  rtl::TStringList names;
  Car->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("CAR1_CURRITEMINDEX"), 0);
  // Only a plain run of digits that fits an int is accepted. A fraction, a leading space, a
  // hexadecimal "$1F", an empty text and the too large 12345678901 all read as 0.
  const std::pair<const char*, int> cases[] = {{"7", 7}, {"0", 0}, {"2", 2}, {"x", 0},  {"", 0},
                                               {"2.5", 0}, {" 3", 0}, {"$1F", 0}, {"12345678901", 0}};
  for (const auto& [posted, expected] : cases) {
    // Posting 4 first makes the zero cases meaningful: an unreadable value must reset the index,
    // not leave the last good one standing.
    Car->SetValueByName("CAR1_CURRITEMINDEX", "4");
    Car->SetValueByName("CAR1_CURRITEMINDEX", posted);
    EXPECT_EQ(Car->GetCurrentPanelIndex(), expected) << posted;
  }
  // A value posted under another control's name is ignored. The index stays at the 0 left by the
  // last case instead of becoming 5.
  Car->SetValueByName("OTHER_CURRITEMINDEX", "5");
  EXPECT_EQ(Car->GetCurrentPanelIndex(), 0);
}

TEST_F(CarouselFixture, ARenderAfterAReportedMoveStartsOnThatItem) {
  const std::string init = std::string("$(\"#CAR1\").owlCarousel({") + kBreakpoints +
                           ",afterMove:function (elem){ZQSetHiddenInputVal(\"CAR1_CURRITEMINDEX\",this.currentItem);}"
                           ",responsiveBaseWidth:CAR1})";
  // Only a non-zero index adds the jump. "0" and the unreadable "x" both come down to the first
  // item, where the plugin starts anyway, so the call ends without one.
  const std::pair<const char*, std::string> cases[] = {
      {"2", init + ".trigger(\"owl.jumpTo\",2);"},
      {"0", init + ";"},
      {"x", init + ";"},
  };
  for (const auto& [posted, call] : cases) {
    Car->SetValueByName("CAR1_CURRITEMINDEX", posted);
    EXPECT_EQ(Car->GetRenderScript(), "$(function(){" + call + "});") << posted;
  }
}

TEST_F(CarouselFixture, AnAfterMoveHandlerRunsOnTheServer) {
  int calls = 0;
  // Assigning a server handler makes the start-up script contain the ajax call. The event is then
  // raised by its full option path, the same kind of name a browser would post.
  Opts()->GetOnAfterMove()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++calls; }));
  EXPECT_THAT(Car->GetRenderScript(), HasSubstr("executeAjaxEvent("));
  rtl::TStringList params;
  Car->CallEvent("JQCarouselOptions.OnAfterMove", &params, true);
  EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------
// Items per page and the designer's pages
// ---------------------------------------------------------------------------

TEST_F(CarouselFixture, ItemsPerPageFollowTheLastBreakpointNotWiderThanTheCarousel) {
  struct TCase {
    int Width;
    bool Single, Responsive;
    int Expected;
  };
  // 500 lies between the breakpoints 400 and 600 and gives 2, while 600 matches its own breakpoint
  // and gives 3. 150 is below the first one, so the plain item count, 5 by default, applies. 2500
  // takes the last breakpoint, 10. Single item mode gives 1, and so does a carousel that is not
  // responsive.
  const TCase cases[] = {{500, false, true, 2},  {600, false, true, 3}, {150, false, true, 5},
                         {2500, false, true, 10}, {500, true, true, 1}, {500, false, false, 1}};
  for (const TCase& c : cases) {
    Car->SetWidth(c.Width);
    // The order matters: turning single item on also turns responsive on, so the case's own
    // responsive value has to be set after it.
    Opts()->SetSingleItem(c.Single);
    Opts()->SetResponsive(c.Responsive);
    EXPECT_EQ(Car->NumItemsPerPage(), c.Expected) << c.Width << " " << c.Single << " " << c.Responsive;
  }
}

TEST_F(CarouselFixture, TheLastPageIsThePageCountLessOne) {
  Car->SetWidth(600);  // three per page
  // The number of pages is the panel count divided by three and rounded up. Five panels make two
  // pages, so the last is 1; seven make three, so it is 2. With no panels the result is 0, not -1.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {3, 0}, {5, 1}, {6, 1}, {7, 2}};
  // The carousel is kept between cases and brought to the wanted count. Each new panel is named
  // after the current count, so names stay unique as long as panels are removed from the end only.
  for (const auto& [count, expected] : cases) {
    while (Car->GetPanelCount() > count) Car->DeletePanel(Car->GetPanel(Car->GetPanelCount() - 1));
    while (Car->GetPanelCount() < count) Panel(("Q" + std::to_string(Car->GetPanelCount())).c_str());
    EXPECT_EQ(Car->GetMaxPage(), expected) << count;
  }
}

TEST_F(CarouselFixture, AnActivePageOutOfRangeBecomesTheLastOne) {
  Car->SetWidth(600);
  Panels(5);
  // Five panels at three per page make pages 0 and 1. A negative index goes to the last page as
  // well, not to the first.
  const std::pair<int, int> pages[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 1}};
  for (const auto& [index, expected] : pages) EXPECT_EQ(Car->ValidateActiveIndex(index), expected) << index;
  // In single item mode each panel is a page of its own, so the same five panels now allow 0 to 4.
  Opts()->SetSingleItem(true);
  const std::pair<int, int> panels[] = {{-1, 4}, {0, 0}, {3, 3}, {4, 4}, {5, 4}, {99, 4}};
  for (const auto& [index, expected] : panels) EXPECT_EQ(Car->ValidateActiveIndex(index), expected) << index;
}

TEST_F(CarouselFixture, AtRunTimeEveryPanelTakesOneItemsWidthRoundedHalfToEven) {
  std::vector<TIWZQJQCarouselPanel*> p = Panels(3);
  // 401 over two items is 200.5 and goes down to the even 200, while 403 gives 201.5 and goes up
  // to 202. At 300 only one item fits, so the panel takes the whole width.
  const std::pair<int, int> widths[] = {{401, 200}, {403, 202}, {500, 250}, {300, 300}};
  for (const auto& [width, expected] : widths) {
    // Setting the width is enough to lay the panels out again. Each one sits at left 0, since
    // spreading them out is left to the plugin in the browser, and 36 pixels of the height are
    // kept back for the pagination.
    Car->SetWidth(width);
    for (TIWZQJQCarouselPanel* panel : p) {
      EXPECT_EQ(panel->GetWidth(), expected) << width;
      EXPECT_EQ(panel->GetLeft(), 0) << width;
      EXPECT_EQ(panel->GetHeight(), 200 - 36) << width;
    }
  }
  // Without pagination nothing is held back and the panels get the full height of 200. Here the
  // layout is asked for explicitly.
  Opts()->SetPagination(false);
  Car->Realign();
  EXPECT_EQ(p[0]->GetHeight(), 200);
}

TEST_F(CarouselFixture, TheDesignerShowsOnePageSideBySideAndPagesThrough) {
  std::vector<TIWZQJQCarouselPanel*> p = Panels(5);  // 500 wide: two per page, three pages
  Car->SetDesigning(true);
  // Page 1 holds the third and fourth panels, at 0 and at 250, half the width of 500. The fifth
  // opens page 2 and therefore also stands at 0; what is visible is decided by the stacking order,
  // checked next.
  Car->SetActiveDTPageIndex(1);
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 1);
  EXPECT_EQ(p[2]->GetLeft(), 0);
  EXPECT_EQ(p[3]->GetLeft(), 250);
  EXPECT_EQ(p[4]->GetLeft(), 0);
  // The page's panels are in front.
  EXPECT_EQ(Car->GetControls(Car->GetControlCount() - 1), p[3]);
  EXPECT_EQ(Car->GetControls(Car->GetControlCount() - 2), p[2]);
  // Five panels in twos give pages 0 to 2, so 9 is cut back to 2, which is also where ShowLastPage
  // leads.
  Car->SetActiveDTPageIndex(9);
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 2);
  Car->ShowLastPage();
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 2);
  // The form file keeps the order of insertion whatever the designer brought to the front.
  std::vector<rtl::TComponent*> children;
  Car->GetChildren([&](rtl::TComponent* c) { children.push_back(c); }, Form);
  EXPECT_EQ(children, (std::vector<rtl::TComponent*>{p[0], p[1], p[2], p[3], p[4]}));
  // With one panel per page the last page becomes 4, and page 1 now brings the second panel to the
  // front instead of the third and fourth.
  Opts()->SetSingleItem(true);
  Car->SetActiveDTPageIndex(-1);
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 4);
  Car->SetActiveDTPageIndex(1);
  EXPECT_EQ(Car->GetControls(Car->GetControlCount() - 1), p[1]);
  Car->SetDesigning(false);
}

TEST_F(CarouselFixture, InTheDesignerANewOrDeletedPanelShowsTheLastPage) {
  std::vector<TIWZQJQCarouselPanel*> p = Panels(4);  // two per page
  Car->SetDesigning(true);
  // Four panels fill pages 0 and 1. The fifth starts page 2 on its own, at left 0, and the
  // designer moves there.
  TIWZQJQCarouselPanel* added = Car->AddNewPanel();
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 2);
  EXPECT_EQ(added->GetLeft(), 0);
  // Deleting it removes page 2, so the active page falls back to 1, where the fourth panel is at
  // 250 again. The control list is checked too, since it must shrink together with the panel list.
  Car->DeletePanel(added);
  EXPECT_EQ(Car->GetPanelCount(), 4);
  EXPECT_EQ(Car->GetActiveDTPageIndex(), 1);
  EXPECT_EQ(p[3]->GetLeft(), 250);
  EXPECT_EQ(Car->GetControlList().size(), 4u);
  Car->SetDesigning(false);
}

TEST_F(CarouselFixture, InTheDesignerOnlyPanelsMayBeInserted) {
  // Both variables start with values the call must overwrite: the refusal empties the message and
  // clears the flag, so the designer has nothing to show or to ask.
  std::string message = "x";
  bool ask = true;
  auto* stray = rtl::Create<TIWZQJQRegion>(Form);
  stray->SetName("Stray");
  EXPECT_FALSE(Car->AcceptDesignTimeControlWithin(stray, message, ask));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(ask);
  Car->SetDesigning(true);
  // Besides the question asked beforehand, the insertion itself is refused: in design mode
  // SetParent raises for a region, while a panel joins the same carousel without complaint just
  // below.
  try {
    stray->SetParent(Car);
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), R"(You cannot insert a "TIWZQJQRegion" control into "Car1"!)");
  }
  TIWZQJQCarouselPanel* p = Panel("P1");
  EXPECT_EQ(p->GetParent(), Car);
  Car->SetDesigning(false);
}

// ---------------------------------------------------------------------------
// Panels
// ---------------------------------------------------------------------------

TEST_F(CarouselFixture, NewPanelsGetTheFirstFreeNameAndJoinTheCarousel) {
  // The name is taken by a component of another class on the same form. The search for a free name
  // must go by all names there and not just by those of panels, so the first new panel becomes
  // number 2.
  auto* taken = rtl::Create<TIWZQJQRegion>(Form);
  taken->SetName("IWZQCarouselPanel1");
  TIWZQJQCarouselPanel* panel = Car->AddNewPanel();
  EXPECT_EQ(panel->GetName(), "IWZQCarouselPanel2");
  EXPECT_EQ(panel->GetParent(), Car);
  EXPECT_EQ(panel->GetCarousel(), Car);
  EXPECT_EQ(Car->GetPanelCount(), 1);
  EXPECT_EQ(panel->GetPanelIndex(), 0);
  EXPECT_EQ(panel->getTabOrder(), 0);
  EXPECT_EQ(Car->GetPanelItem(0), static_cast<IIWZQJQCarouselPanelDesign*>(panel));
  EXPECT_EQ(panel->GetPanelContainer(), static_cast<IIWZQJQCarouselPanelContainerDesign*>(Car));
  // The designer's way in returns an interface, but it takes the same path: the next free name is
  // 3 and the panel gets index 1. That leaves index 2 out of range, and asking for it raises a
  // list error.
  IIWZQJQCarouselPanelDesign* added = Car->AddNew();
  EXPECT_EQ(added->GetPanelName(), "IWZQCarouselPanel3");
  EXPECT_EQ(Car->GetPanelIndex(dynamic_cast<TIWZQJQCarouselPanel*>(added->GetComponent())), 1);
  EXPECT_THROW(Car->GetPanel(2), rtl::EListError);
  // Without an owner there is no set of names to search, so the result is empty instead of a
  // made-up name.
  auto* ownerless = rtl::Create<TIWZQJQCarousel>(static_cast<rtl::TComponent*>(nullptr));
  EXPECT_EQ(ownerless->GetPanelUniqueName(), "");
  ownerless->Free();
}

TEST_F(CarouselFixture, APanelMovedToAnotherCarouselStaysAliveAndGoesToTheEnd) {
  auto* other = iwtest::AddControl<TIWZQJQCarousel>(Form, Form, "Car2", 0, 300, 500, 200);
  TIWZQJQCarouselPanel* a = Panel("A");
  TIWZQJQCarouselPanel* b = Panel("B", other);
  // Leaving the old carousel must not free the panel. The form still finds it, both lists of the
  // old carousel are empty, and in the new one it comes after B, which was there first.
  a->SetCarousel(other);
  EXPECT_EQ(Form->FindComponent("A"), a);
  EXPECT_EQ(a->GetParent(), other);
  EXPECT_EQ(Car->GetPanelCount(), 0);
  EXPECT_TRUE(Car->GetControlList().empty());
  ASSERT_EQ(other->GetPanelCount(), 2);
  EXPECT_EQ(other->GetPanel(0), b);
  EXPECT_EQ(other->GetPanel(1), a);
  // A null carousel detaches the panel completely: no parent and index -1, yet it is still alive
  // and is used again at the end of the test.
  a->SetCarousel(nullptr);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetPanelIndex(), -1);
  EXPECT_EQ(other->GetPanelCount(), 1);
  // A freed panel leaves its carousel's lists; a freed carousel leaves no reference behind.
  b->Free();
  EXPECT_EQ(other->GetPanelCount(), 0);
  EXPECT_TRUE(other->GetControlList().empty());
  TIWZQJQCarouselPanel* c = Panel("C", other);
  // Frees the panel C along with the carousel, so c dangles from here on and is looked up by name
  // only. Panel A had left before and survives, free to join another carousel.
  other->Free();
  EXPECT_EQ(Form->FindComponent("C"), nullptr);
  a->SetCarousel(Car);
  EXPECT_EQ(Car->GetPanelCount(), 1);
  (void)c;
}

TEST_F(CarouselFixture, AFormFileKeepsThePanelsInOrderWithTheirCarousel) {
  Panel("P1");
  // Sending the second panel to the back changes the stacking order only. The copy must still have
  // it as index 1.
  Panel("P2")->SendToBack();
  Opts()->SetItems(3);
  Opts()->SetTransitionStyle(jqctsFade);
  Opts()->GetNavigationText()->SetText("back\nforth");
  // Reading a component back needs its class to be registered. The registration is undone right
  // after the clone so that it does not carry over into other tests.
  rtl::RegisterClass(TIWZQJQCarousel::StaticClass());
  auto* copy = dynamic_cast<TIWZQJQCarousel*>(rtl::CloneComponent(Car, Form, "Copy"));
  rtl::UnRegisterClass(TIWZQJQCarousel::StaticClass());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetPanelCount(), 2);
  EXPECT_EQ(copy->GetPanel(0)->GetName(), "P1Copy");
  EXPECT_EQ(copy->GetPanel(1)->GetName(), "P2Copy");
  EXPECT_EQ(copy->GetPanel(0)->GetCarousel(), copy);
  // Ten breakpoints and not twenty: the streamed list must replace the defaults that the new
  // carousel was created with, not be added to them.
  EXPECT_EQ(copy->GetJQCarouselOptions()->GetItemsCustom()->GetCount(), 10);
  const std::string script = copy->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(",items:3,"));
  EXPECT_THAT(script, HasSubstr(R"(navigationText:["back","forth"])"));
  EXPECT_THAT(script, HasSubstr(R"(transitionStyle:"fade")"));
  // The base width follows the copy. The original referred to itself, so the copy must name its
  // own element and not CAR1.
  EXPECT_THAT(script, HasSubstr("responsiveBaseWidth:CAR1COPY"));
}

}  // namespace zqtest_carousel
