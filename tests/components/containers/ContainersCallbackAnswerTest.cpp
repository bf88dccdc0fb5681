// A click on a button whose handler changes a container, driven through the
// page dispatcher: the whole callback answer is checked, one test per
// container.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQCarousel.h"
#include "components/containers/IWZQJQGroupBox.h"
#include "components/containers/IWZQJQLayout.h"
#include "components/containers/IWZQJQResponsiveList.h"
#include "components/containers/IWZQJQSlidePanel.h"
#include "components/containers/IWZQJQStickyPanel.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJQWizard.h"
#include "components/containers/IWZQPanelList.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/platform/web/PageTestFixture.h"

namespace {

using namespace zq;

// Each expected answer is compared as a whole, so each one starts with this prolog, line break
// included.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Supplies a button whose server click runs whatever Handler holds. A test creates its container,
// then hands Check a list of changes, and each change is played inside a callback that went
// through the dispatcher.
class ContainersCallbackAnswer : public iwtest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Clicked = iwtest::AddControl<TIWZQJQButton>(Form, Form, "Btn");
    Clicked->SetCaption("Change");
    // Setting a server handler on the option's click event is what lets the posted event name
    // reach OnClick.
    Clicked->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &ContainersCallbackAnswer::OnClick));
  }
  // Handler is empty until Check sets it, and calling an empty std::function would throw.
  void OnClick(rtl::TObject*, rtl::TStrings*) {
    if (Handler) Handler();
  }

 public:
  // Change runs on the server during the click. Answer is the complete expected text, so anything
  // extra the container sends fails the case too.
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  /// Renders the page (the browser has it: nothing is pending), then clicks
  /// once per case and compares each answer whole.
  void Check(const std::vector<TCase>& ACases) {
    Page();
    // The cases share one page, and the changes of one stay in force for the next. Order therefore
    // matters: in the group box test the second answer still carries the width set by the first
    // case.
    for (const TCase& c : ACases) {
      SCOPED_TRACE(c.Name);
      Handler = c.Change;
      // The callback names the button by its upper-case HTML name, and ajaxevent gives the option
      // path of the event to raise.
      auto rq = Post({{"callback", "BTN.DoAjaxRequest"}, {"ajaxevent", "JQButtonOptions.OnClick"}});
      EXPECT_EQ(Dispatch(*rq, iw::TIWRequestKind::rkCallback), c.Answer);
    }
  }
  /// An item of the form named `AName`, joined to its container by `AJoin`.
  template <class T, class F>
  T* Item(const std::string& AName, F&& AJoin) {
    // The form owns the item; joining the container is left to AJoin. It runs after the name is
    // set, so the container already sees the final name.
    auto* item = rtl::Create<T>(Form);
    item->SetName(AName);
    AJoin(item);
    return item;
  }
  // Owned by the form, like the items that the tests create.
  TIWZQJQButton* Clicked = nullptr;
  std::function<void()> Handler;
};

TEST_F(ContainersCallbackAnswer, ResponsiveList) {
  auto* list = iwtest::AddControl<TIWZQJQResponsiveList>(Form, Form, "Rl1", 0, 0, 500, 400);
  TIWZQJQResponsiveListOptions* o = list->GetJQResponsiveListOptions();
  // Of the three view changes only the final "list" goes out, and the grid in between leaves no
  // trace. The tile sizes and the padding have no script of their own, so a callback that changes
  // nothing else answers with an empty response.
  Check({
      {"the view set twice and the tile size: the view once, with its last value",
       [o] {
         o->SetView(rlvList);
         o->SetItemWidth(220);
         o->SetView(rlvGrid);
         o->SetView(rlvList);
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#RL1").data("zqResponsiveList"); ui.setView("list");)js"
           R"js(]]></execute></response>)js"},
      {"only what waits for the next render: nothing goes",
       [o] {
         o->SetItemHeight(90);
         o->SetPadding(3);
       },
       kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, GroupBox) {
  auto* box = iwtest::AddControl<TIWZQGroupBox>(Form, Form, "Gb1", 10, 40, 300, 200);
  // The two dimensions take different routes. The width goes out as a script because the header
  // element must follow the box, whereas the height goes through the control's element update.
  // That update writes width as well, hence the 320px from the first case in the second answer.
  Check({
      {"wider: the box's width and its header's in one script", [box] { box->SetWidth(320); },
       kHead + R"js(<response><execute><![CDATA[$("#GB1").css("width","320px"); $("#GB1_HEADER").css("width","320px");)js"
                 R"js(]]></execute></response>)js"},
      {"taller: the box's element update alone", [box] { box->SetHeight(250); },
       kHead + R"(<response><control id="GB1" type="IWREGION"><style name="height" value="250px"/>)"
                 R"(<style name="width" value="320px"/></control></response>)"},
  });
}

TEST_F(ContainersCallbackAnswer, SheetIcon) {
  auto* tabs = iwtest::AddControl<TIWZQJQTabs>(Form, Form, "Tabs1", 10, 40, 400, 300);
  // The sheets are created before the page is rendered, so the browser already has their elements
  // when the first click comes.
  const auto join = [tabs](TIWZQJQTab* t) { t->SetTabs(tabs); };
  TIWZQJQTab* sheets[2] = {Item<TIWZQJQTab>("TabA", join), Item<TIWZQJQTab>("TabB", join)};
  TIWZQJQTabIcon* a = sheets[0]->GetIcon();
  TIWZQJQTabIcon* b = sheets[1]->GetIcon();
  // Builds the expected script for one icon: find the span in the sheet's link, create it if it is
  // missing, then set class and style. AClass and AStyle must be ready-made JavaScript literals,
  // with their quotes and escapes.
  const auto refresh = [](const std::string& AId, const std::string& AClass, const std::string& AStyle) {
    return "var $tabIconSpan = $(\"#" + AId + "\").find(\"span.zq-icon\");if ($tabIconSpan.length == 0) {" +
           "$tabIconSpan = $(\"<span></span>\").prependTo($(\"#" + AId + "\"));}" +
           "$tabIconSpan.attr(\"class\"," + AClass + ").attr(\"style\"," + AStyle + ");";
  };
  Check({
      {"two icons, the first set twice: each span once, with its last class",
       [a, b] {
         // Sheet A is set, then B, then A again. A's script keeps its first place ahead of B's but
         // carries the last class. The quote and the closing script tag in that class must arrive
         // escaped, as \" and <\/script>.
         a->SetUIIcon("ui-icon-star");
         b->SetUIIcon("ui-icon-home");
         a->SetUIIcon("ui-icon-x\"</script>");
       },
       kHead + "<response><execute><![CDATA[" +
           refresh("TABA_A", R"("zq-icon ui-icon ui-icon-x\"<\/script>")", R"("display:inline-block; float:left;")") +
           refresh("TABB_A", R"("zq-icon ui-icon ui-icon-home")", R"("display:inline-block; float:left;")") +
           "]]></execute></response>"},
      {"the icon's side alone waits for the next render", [a] { a->SetIconPos(jqtipRight); },
       kHead + "<response></response>"},
      {"an icon changed, then its sheet freed: the span goes with its sheet",
       [&sheets] {
         // Queues a span update and frees the sheet within the same callback. The update must be
         // withdrawn with it, since its target is gone. The array is captured by reference so that
         // the slot can be cleared.
         sheets[1]->GetIcon()->SetUIIcon("ui-icon-trash");
         sheets[1]->Free();
         sheets[1] = nullptr;
       },
       kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, SlidePanel) {
  auto* panel = iwtest::AddControl<TIWZQJQSlidePanel>(Form, Form, "Panel1", 0, 0, 240, 300);
  TIWZQJQSlidePanelOptions* o = panel->GetJQSlidePanelOptions();
  Check({
      {"shown, its edge set twice and its address: the setters in one item, each once",
       [o, panel] {
         // The first setter opens the shared item of option changes, and showPanel is queued
         // behind it. The address and the second orientation come later in the code but join that
         // first item, so the browser gets the options before the panel is shown.
         o->SetOrientation(jqspoTop);
         panel->ShowPanel();
         o->GetAjaxOptions()->SetUrl("/p.html?a=\"</script>");
         o->SetOrientation(jqspoBottom);
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#PANEL1"); ui.slidepanel("option","orientation","bottom"); )js"
           R"js(ui.slidepanel("option","ajaxOptions",{"url":"\/p.html?a=\"<\/script>"});)js"
           R"js($("#PANEL1").slidepanel("showPanel");]]></execute></response>)js"},
      {"closed", [panel] { panel->ClosePanel(); },
       kHead + R"js(<response><execute><![CDATA[$("#PANEL1").slidepanel("hidePanel");]]></execute></response>)js"},
      {"a background picture set twice, an edge between: the picture once, where it was first queued",
       [o, panel] {
         // The picture is an item of its own, queued before the edge. Setting it again replaces
         // the text but not the place. The address is quoted twice, first for CSS and then for
         // JavaScript, so a quote in it ends up as \\\" in the answer.
         panel->GetBackground()->SetUrl("/a.png");
         o->SetOrientation(jqspoRight);
         panel->GetBackground()->SetUrl("/b \"(1)\".png");
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#PANEL1").css("background","url(\"\/b \\\"(1)\\\".png\")");)js"
           R"js(var ui=$("#PANEL1"); ui.slidepanel("option","orientation","right");]]></execute></response>)js"},
  });
}

TEST_F(ContainersCallbackAnswer, Wizard) {
  auto* wiz = iwtest::AddControl<TIWZQJQWizard>(Form, Form, "W1", 10, 10, 400, 300);
  TIWZQJQWizardStep* steps[3] = {};
  // The steps are named from Step0 to Step2, so steps[1] is STEP1 in the expected script.
  for (int i = 0; i < 3; ++i)
    steps[i] = Item<TIWZQJQWizardStep>("Step" + std::to_string(i), [wiz](TIWZQJQWizardStep* s) { s->SetWizard(wiz); });
  Check({
      {"moved on, a step removed, a step's icon set twice, finished",
       [wiz, &steps] {
         // Actions and the icon share one queue. The icon's script stands between next and remove,
         // where it was first queued, and shows the later class ui-icon-check. Remove(2) takes out
         // the third step, counted from zero, so the second one and its pending icon stay.
         wiz->Next();
         steps[1]->GetIcon()->SetUIIcon("ui-icon-star");
         wiz->Remove(2);
         steps[1]->GetIcon()->SetUIIcon("ui-icon-check");
         wiz->Finish();
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#W1").steps("next");)js"
           R"js(var $tabIconSpan = $("#STEP1_A").find("span.zq-icon");if ($tabIconSpan.length == 0) {)js"
           R"js($tabIconSpan = $("<span></span>").prependTo($("#STEP1_A"));})js"
           R"js($tabIconSpan.attr("class","zq-icon ui-icon ui-icon-check").attr("style","display:inline-block; float:left;");)js"
           R"js($("#W1").steps("remove",2);$("#W1").steps("finish");]]></execute></response>)js"},
      {"its options wait for the next render", [wiz] { wiz->GetJQWizardOptions()->SetManuallyNavigation(true); },
       kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, Layout) {
  auto* lay = iwtest::AddControl<TIWZQJQLayout>(Form, Form, "Lay1", 0, 0, 600, 400);
  TIWZQJQLayoutPanelRegion* panes[2] = {};
  // The alignment decides the pane's name in the scripts: the left one becomes "west" and the
  // client one the center.
  const std::pair<const char*, vcl::TAlign> places[] = {{"West1", vcl::alLeft}, {"Center1", vcl::alClient}};
  for (int i = 0; i < 2; ++i)
    panes[i] = Item<TIWZQJQLayoutPanelRegion>(places[i].first, [&](TIWZQJQLayoutPanelRegion* p) {
      // Each pane joins its layout first and gets its alignment after that.
      p->SetLayout(lay);
      p->SetAlign(places[i].second);
    });
  TIWZQJQLayoutPanelOptions* west = panes[0]->GetPanelOptions();
  TIWZQJQLayoutPanelOptions* center = panes[1]->GetPanelOptions();
  Check({
      {"the pane actions in order, the center's left out, then the layout's",
       [=] {
         // Each action is a script of its own and the order of the calls is kept. The toggle of
         // the center pane writes nothing, the false given to ShowPanel becomes the second
         // argument of show, and SaveState goes out with three empty texts.
         west->ClosePanel();
         center->TogglePanel();
         west->ShowPanel(false);
         west->SizePanel(250);
         lay->SaveState();
         lay->ResizeAll();
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#LAY1").layout().close("west");$("#LAY1").layout().show("west",false);)js"
           R"js($("#LAY1").layout().sizePane("west",250);$("#LAY1").layout().saveCookie("","","");)js"
           R"js($("#LAY1").layout().resizeAll();]]></execute></response>)js"},
      {"its options wait for the next render", [=] { west->SetSize(300); }, kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, Carousel) {
  auto* car = iwtest::AddControl<TIWZQJQCarousel>(Form, Form, "Car1", 0, 0, 600, 200);
  // Each action but Play starts with this lookup. It is repeated per action because each script
  // must work on its own.
  const std::string owl = R"js(var owl = $("#CAR1").data("owlCarousel");)js";
  Check({
      {"moved, played and stopped: each action once, in order",
       [car] {
         // Nothing is merged here, since each action counts. Scripts that end in a closing brace
         // are followed by a semicolon in the answer; the one for Play already ends with its own
         // and gets no second.
         car->Next();
         car->GoToPanel(3);
         car->Play(500);
         car->Stop();
       },
       kHead + "<response><execute><![CDATA[" + owl + "if (owl) { owl.next(); };" + owl + "if (owl) { owl.goTo(3); };" +
           R"js($("#CAR1").trigger("owl.play",500);)js" + owl + "if (owl) { owl.stop(); };]]></execute></response>"},
      {"its options wait for the next render", [car] { car->GetJQCarouselOptions()->SetItems(2); },
       kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, PanelList) {
  auto* list = iwtest::AddControl<TIWZQPanelList>(Form, Form, "PL1", 10, 10, 200, 300);
  // Set before the page is rendered. Because of the hover class, the script that replaces an item
  // must also bind the mouse handlers again, as replacing the element removes the old ones.
  list->SetHoverClass("hot");
  TIWZQPanelListItem* items[2] = {list->GetItems()->Add(), list->GetItems()->Add()};
  items[0]->SetCaption("One");
  items[1]->SetCaption("Two");
  Check({
      {"an item's class, another's caption shown anew, then a scroll to it",
       [&items, list] {
         // The class travels alone as an attribute change. The caption goes inside the complete
         // markup that UpdateHTML sends for the item. ScrollTo first resets the list to the top,
         // because the item's position is measured relative to the scrolled list.
         items[0]->SetItemCss("odd \"x\"");
         items[1]->SetCaption("Three");
         items[1]->UpdateHTML();
         list->ScrollTo(1);
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#PL1_0").attr("class","odd \"x\"");)js"
           R"js($("#PL1_1").replaceWith("<li data-pnlindex=\"1\" ID=\"PL1_1\" onclick=\"\" )js"
           R"js(style=\"height:14px;cursor:default;\" class=\"panellist-nav-item-li\"><span ID=\"PL1_1_A\" )js"
           R"js(class=\"vorn-pl-span-container\" style=\"height: 14px;\"><span class=\"vorn-pl-span-text\" )js"
           R"js(ID=\"PL1_1_TEXT\">Three<\/span><\/span><\/li>");)js"
           R"js($("#PL1_1").bind("mouseover", function() {$(this).addClass("hot");}))js"
           R"js(.bind("mouseout", function() {$(this).removeClass("hot");});)js"
           R"js($("#PL1").scrollTop(0).scrollTop($("#PL1_1").position().top);]]></execute></response>)js"},
      {"an item's class set twice and another shown anew twice: each once, with the item's last state",
       [&items] {
         // The markup is requested before the caption becomes "Four" and again afterwards, yet it
         // appears once and shows "Four". The class likewise goes out once, as "b", and keeps its
         // place before the markup.
         items[0]->SetItemCss("a");
         items[1]->UpdateHTML();
         items[1]->SetCaption("Four");
         items[0]->SetItemCss("b");
         items[1]->UpdateHTML();
       },
       kHead +
           R"js(<response><execute><![CDATA[$("#PL1_0").attr("class","b");)js"
           R"js($("#PL1_1").replaceWith("<li data-pnlindex=\"1\" ID=\"PL1_1\" onclick=\"\" )js"
           R"js(style=\"height:14px;cursor:default;\" class=\"panellist-nav-item-li\"><span ID=\"PL1_1_A\" )js"
           R"js(class=\"vorn-pl-span-container\" style=\"height: 14px;\"><span class=\"vorn-pl-span-text\" )js"
           R"js(ID=\"PL1_1_TEXT\">Four<\/span><\/span><\/li>");)js"
           R"js($("#PL1_1").bind("mouseover", function() {$(this).addClass("hot");}))js"
           R"js(.bind("mouseout", function() {$(this).removeClass("hot");});]]></execute></response>)js"},
      {"an item changed, then deleted: nothing of it goes",
       [list] {
         // The pointer is no longer valid after Delete. Both pending scripts address the item by
         // its id, so they must be dropped together with it.
         TIWZQPanelListItem* gone = list->GetItems()->GetItem(1);
         gone->SetItemCss("gone");
         gone->UpdateHTML();
         list->GetItems()->Delete(1);
       },
       kHead + "<response></response>"},
  });
}

TEST_F(ContainersCallbackAnswer, StickyPanel) {
  auto* panel = iwtest::AddControl<TIWZQJQStickyPanel>(Form, Form, "Toolbar", 0, 40, 400, 40);
  TIWZQJQStickyPanelOptions* o = panel->GetJQStickyPanelOptions();
  Check({
      {"the offset set twice and the width kept: the setters in one item, then released",
       [o, panel] {
         // The offset keeps its first place in the shared item but takes the last value, 12,
         // followed by the width option. The release is a separate script that checks for the
         // plugin's state before calling it.
         o->SetTopOffset(10);
         o->SetSetWidthOnStick(true);
         o->SetTopOffset(12);
         panel->UnStick();
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#TOOLBAR"); ui.stickOnScroll("option","topOffset",12); )js"
           R"js(ui.stickOnScroll("option","setWidthOnStick",true);)js"
           R"js(var $el = $("#TOOLBAR");if ($el.data("stickyPanel.state")) { $el.stickyPanel("unstick"); };)js"
           R"js(]]></execute></response>)js"},
      {"a background picture", [panel] { panel->GetBackground()->SetUrl("/s.png"); },
       kHead + R"js(<response><execute><![CDATA[$("#TOOLBAR").css("background","url(\"\/s.png\")");]]></execute></response>)js"},
      {"the background picture cleared", [panel] { panel->GetBackground()->SetUrl(""); },
       kHead + R"js(<response><execute><![CDATA[$("#TOOLBAR").css("background","url(\"\")");]]></execute></response>)js"},
  });
}

TEST_F(ContainersCallbackAnswer, Accordion) {
  auto* acc = iwtest::AddControl<TIWZQJQAccordion>(Form, Form, "Acc1", 0, 0, 300, 300);
  TIWZQJQAccordionTab* tabs[2] = {};
  // The panes become PANE0 and PANE1, and their headers are addressed with the suffix _TAB.
  for (int i = 0; i < 2; ++i)
    tabs[i] = Item<TIWZQJQAccordionTab>("Pane" + std::to_string(i), [acc](TIWZQJQAccordionTab* t) { t->SetAccordion(acc); });
  TIWZQJQAccordionOptions* o = acc->GetJQAccordionOptions();
  Check({
      {"an option, a pane's caption and its look when disabled, then a pane opened",
       [&] {
         // Disabling a pane shows up twice: as a script that puts classes on its header, and as
         // the disabled property in its element update, which comes after all scripts. The caption
         // is written with text(), so the tag in it stays visible text; quote and closing script
         // tag are still escaped for the script literal.
         o->SetCollapsible(true);
         tabs[1]->SetCaption("Two <b>\"</script>");
         tabs[1]->SetEnabled(false);
         o->Activate(1);
         o->Resize();
       },
       kHead +
           R"js(<response><execute><![CDATA[var ui=$("#ACC1"); ui.accordion("option","collapsible",true);)js"
           R"js( $("a",$("#PANE1_TAB")).text("Two <b>\"<\/script>");)js"
           R"js($("#PANE1_TAB h3:first-child").addClass("vorn-disable-events ui-state-disabled");)js"
           R"js($("#ACC1").accordion("activate",1);$("#ACC1").accordion("resize");]]></execute>)js"
           R"js(<control id="PANE1" type="IWREGION"><prop name="disabled" value="true"/></control></response>)js"},
      {"closed by the server", [o] { o->Activate(-1); },
       kHead + R"js(<response><execute><![CDATA[$("#ACC1").accordion("activate",false);]]></execute></response>)js"},
      {"a pane's caption set twice and its look switched twice: each once, with its last value",
       [&] {
         // The pane was already disabled by the first case. Switching it on and off again ends in
         // the same state, yet the look and the property are sent once more. The caption goes out
         // only as "B".
         tabs[0]->SetCaption("A");
         tabs[1]->SetEnabled(true);
         tabs[0]->SetCaption("B");
         tabs[1]->SetEnabled(false);
       },
       kHead +
           R"js(<response><execute><![CDATA[$("a",$("#PANE0_TAB")).text("B");)js"
           R"js($("#PANE1_TAB h3:first-child").addClass("vorn-disable-events ui-state-disabled");]]></execute>)js"
           R"js(<control id="PANE1" type="IWREGION"><prop name="disabled" value="true"/></control></response>)js"},
      {"a pane changed, then freed: nothing of it goes",
       [&] {
         // Freeing the pane must withdraw all that was pending for it: the caption script, the
         // header classes and the element update. The slot is cleared so that no freed pointer
         // stays in the array.
         tabs[0]->SetCaption("Gone");
         tabs[0]->SetEnabled(false);
         tabs[0]->Free();
         tabs[0] = nullptr;
       },
       kHead + "<response></response>"},
  });
}

}  // namespace
