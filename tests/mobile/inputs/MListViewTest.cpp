// The mobile list view: items by kind (divider, text only, with header,
// side text and description, count bubble, right icon, split button), the
// read-only list's links on the "li", the list element with its options,
// the start-up script, the tap's position posted back, an item's markup and
// JSON, an item appended during a callback, the remote filter's data URL and
// the list in its own scroller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQPicture.h"
#include "mobile/inputs/IWZQJQMListView.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Fixture for the list view: SetUp puts one list named LV on a page region, and tests add items in
// order and compare markup, scripts and callback answers as exact strings. The name runs through
// the ids: LV for the holder, LV_JQM for the ul element, and LV_ plus the position for an item, so
// the first item is LV_0. Tests of a callback render the page first, then call Callback(true) and
// read the queued statements with Answer.
class MListViewTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    PageRegion = rtl::Create<TTestPage>(Form);
    PageRegion->SetName("Page");
    PageRegion->SetParent(Form);
    List = rtl::Create<TIWZQJQMListView>(Form);
    List->SetName("LV");
    List->SetParent(PageRegion);
  }
  TIWZQJQMListItem* AddItem(const std::string& AText) {
    TIWZQJQMListItem* item = List->GetItems()->Add();
    item->SetText(AText);
    return item;
  }
  /// The list element as it renders.
  std::string ListElement() {
    const std::string html = Element(List);
    // Cuts from the opening ul to the last closing one; rfind gives the start of the closing tag
    // and 5 is that tag's length. The holder div and whatever it puts around the list stay out.
    const auto from = html.find("<ul");
    return html.substr(from, html.rfind("</ul>") + 5 - from);
  }

  TTestPage* PageRegion = nullptr;
  TIWZQJQMListView* List = nullptr;
};

TEST_F(MListViewTest, ItemCases) {
  struct TCase {
    const char* Name;
    void (*Arrange)(TIWZQJQMListItem*);
    const char* Expected;
  } cases[] = {
      {"text only", [](TIWZQJQMListItem*) {}, R"(<li id="LV_0" zqjqm-itemindex="0"><a>Tea &amp; &lt;b&gt;</a></li>)"},
      {"with a description the text moves into a paragraph",
       [](TIWZQJQMListItem* i) { i->SetDescription("Green"); },
       R"(<li id="LV_0" zqjqm-itemindex="0"><a><p>Green</p><p>Tea &amp; &lt;b&gt;</p></a></li>)"},
      {"header, side text, count bubble, theme, filter text, class",
       [](TIWZQJQMListItem* i) {
         // The calls do not decide the order in the markup: header, side text, count bubble and
         // then the text have fixed places inside the anchor, and class, theme and filter text
         // become attributes of the li.
         i->SetHeader("Drinks");
         i->SetHeaderASide("4.50");
         i->SetCountBubbleStr("12");
         i->SetTheme("b");
         i->SetFilterText("tea");
         i->SetCssClass("mine");
       },
       R"(<li id="LV_0" zqjqm-itemindex="0" class="mine" data-theme="b" data-filtertext="tea"><a><h3>Drinks</h3>)"
       R"(<p class="ui-li-aside">4.50</p><span class="ui-li-count">12</span><p>Tea &amp; &lt;b&gt;</p></a></li>)"},
      {"a divider: the text in the li, its count bubble, no header",
       [](TIWZQJQMListItem* i) {
         i->SetDivider(true);
         i->SetHeader("not shown");
         i->SetCountBubbleStr("3");
       },
       R"(<li id="LV_0" zqjqm-itemindex="0" data-role="list-divider"><span class="ui-li-count">3</span>Tea &amp; &lt;b&gt;</li>)"},
      {"a thumbnail first", [](TIWZQJQMListItem* i) {
         i->GetPicture()->SetUrl("/pics/tea.png");
         i->SetHeader("Tea");
       },
       R"(<li id="LV_0" zqjqm-itemindex="0"><a><img src="/pics/tea.png" alt=""><h3>Tea</h3><p>Tea &amp; &lt;b&gt;</p></a></li>)"},
      {"no right icon", [](TIWZQJQMListItem* i) { i->SetRightIcon(jqmisNone); },
       R"(<li id="LV_0" zqjqm-itemindex="0" data-icon="false"><a>Tea &amp; &lt;b&gt;</a></li>)"},
      {"another right icon", [](TIWZQJQMListItem* i) { i->SetRightIcon(jqmisStar); },
       R"(<li id="LV_0" zqjqm-itemindex="0" data-icon="star"><a>Tea &amp; &lt;b&gt;</a></li>)"},
      {"a link and a split button",
       [](TIWZQJQMListItem* i) {
         // The item's link stays on the first anchor. The split button is a second anchor without
         // an href; its hint serves as both title and text, and its theme goes on that anchor and
         // not on the li.
         i->GetJQMLinkingOptions()->SetHRef("#detail");
         i->GetSplitButton()->SetEnable(true);
         i->GetSplitButton()->SetIcon(jqmisGear);
         i->GetSplitButton()->SetHint("More");
         i->GetSplitButton()->SetTheme("a");
       },
       R"(<li id="LV_0" zqjqm-itemindex="0"><a href="#detail">Tea &amp; &lt;b&gt;</a>)"
       R"(<a id="LV_0_0" data-iconpos="notext" data-icon="gear" data-theme="a" title="More">More</a></li>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TIWZQJQMListItem* item = AddItem("Tea & <b>");
    c.Arrange(item);
    EXPECT_EQ(item->GetHTML(), c.Expected);
    // Clearing makes the next case's item the first again, which the expected LV_0 and item index
    // 0 depend on.
    List->GetItems()->Clear();
  }
}

TEST_F(MListViewTest, OldFormFilesCountBubbleIsReadAsText) {
  // The reader creates the list from the class name in the text, so the class is registered first.
  rtl::RegisterClass(TIWZQJQMListView::StaticClass());
  auto* form = rtl::Create<iw::TIWAppForm>(*Session);
  form->SetName("OldForm");
  rtl::ReadComponentFromString(R"(object OldForm: TIWAppForm
  object LV1: TIWZQJQMListView
    Items = <
      item
        Text = 'Tea'
        CountBubble = 7
      end>
  end
end
)",
                               form);
  auto* list = dynamic_cast<TIWZQJQMListView*>(form->FindComponent("LV1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItems()->GetItem(0)->GetCountBubbleStr(), "7");
  rtl::TWriter writer(form);
  // The number 7 of the old CountBubble property was read into the string property, and writing
  // uses the new name alone, so a form loaded and saved loses the old one. The second check looks
  // for "CountBubble =" with the blank, which does not match CountBubbleStr.
  const std::string text = writer.WriteComponentText(list);
  EXPECT_THAT(text, HasSubstr("CountBubbleStr = '7'"));
  EXPECT_THAT(text, testing::Not(HasSubstr("CountBubble =")));
  form->Free();
}

TEST_F(MListViewTest, ReadOnlyListPutsTheLinkOnTheItem) {
  List->GetJQMListViewOptions()->SetReadOnly_(true);
  TIWZQJQMListItem* item = AddItem("Tea");
  item->GetJQMLinkingOptions()->SetHRef("#x");
  // The relation type turns into data-rel next to the href. In a list that is not read-only the
  // href sits on the anchor inside the li instead.
  item->GetJQMLinkingOptions()->SetRelType(jqmrtDialog);
  EXPECT_EQ(item->GetHTML(), R"(<li id="LV_0" zqjqm-itemindex="0" href="#x" data-rel="dialog">Tea</li>)");
}

TEST_F(MListViewTest, SplitButtonNameOfTheThirdItem) {
  // Three items are needed because the button's name repeats the item's position: LV_0_0 of the
  // first item would also fit a fixed zero at the end, LV_2_2 does not.
  for (const char* t : {"a", "b", "c"}) AddItem(t);
  EXPECT_EQ(List->GetItems()->GetItem(2)->GetSplitButton()->GetUniqueName(), "LV_2_2");
}

TEST_F(MListViewTest, ListElementWithOptions) {
  AddItem("Tea");
  EXPECT_EQ(ListElement(), R"(<ul id="LV_JQM" data-role="listview" style=""><li id="LV_0" zqjqm-itemindex="0"><a>Tea</a></li></ul>)");
  List->GetListStyle()->SetIWStyle("color:red;margin-top:2px;");
  EXPECT_THAT(ListElement(), HasSubstr(R"(<ul id="LV_JQM" data-role="listview" style="color:red;margin-top:2px;">)"));
  // The fix replaces the style's own top margin: margin-top:2px gives way to 15px at top and
  // bottom.
  List->SetFixJQMMargins(true);
  TIWZQJQMListViewOptions* o = List->GetJQMListViewOptions();
  o->SetInset(true);
  o->SetCountTheme("a");
  EXPECT_THAT(ListElement(), HasSubstr(R"(<ul id="LV_JQM" data-role="listview" style="color:red;margin-top:15px;margin-bottom:15px;")"));
  EXPECT_THAT(ListElement(), HasSubstr(R"( data-count-theme="a")"));
  EXPECT_THAT(ListElement(), HasSubstr(R"( data-inset="true")"));
  // With the filter on, the list keeps its own top margin of 2px and gets just the bottom one,
  // while a class on the holder marks the fix. The stored style stays as it was set, because the
  // fix works on the text being rendered.
  o->SetFilter(true);
  const std::string html = Element(List);
  EXPECT_THAT(html, HasSubstr(R"(style="color:red;margin-top:2px;margin-bottom:15px;")"));
  EXPECT_EQ(List->GetListStyle()->GetRawStyle(), "color:red;margin-top:2px;");
  EXPECT_THAT(html, HasSubstr(R"(class="ui-listview-filter-fix-margins")"));
  EXPECT_THAT(html, HasSubstr(R"(data-filter="true")"));
}

TEST_F(MListViewTest, SplitIconTexts) {
  struct TCase {
    TIWZQJQMIconSet Icon;
    const char* Attribute;  // "" for none
  } cases[] = {
      {jqmisRightArrow, ""}, {jqmisGear, R"( data-split-icon="gear")"}, {jqmisSearch, R"( data-split-icon="search")"},
      {jqmisBars, ""},       {jqmisEdit, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Icon);
    // One list serves the whole loop, so a case also shows that the former icon's attribute is
    // gone: jqmisBars after jqmisSearch leaves none.
    List->GetJQMListViewOptions()->SetSplitIcon(c.Icon);
    const std::string list = ListElement();
    const std::string open = list.substr(0, list.find('>') + 1);
    EXPECT_EQ(open, std::string(R"(<ul id="LV_JQM" data-role="listview" style="")") + c.Attribute + ">");
  }
}

TEST_F(MListViewTest, StartUpScriptBindsItemsTheFilterAndReportsTheTap) {
  TIWZQJQMListItem* item = AddItem("Tea");
  item->GetEvents()->GetOnTap()->SetScript("function(event, ui){t();}");
  // Enabling the split button adds the guard to the item's own tap and vclick handlers. closest
  // finds the touched anchor and prev looks for an anchor before it: the split button has one, so
  // the handler returns; the main anchor has none, so the handler runs on.
  item->GetSplitButton()->SetEnable(true);
  List->GetJQMListViewOptions()->GetOnBeforeFilter()->SetScript("function(e, data){f();}");
  Element(List);
  const std::string report =
      R"($("input[name=LV_JQM_ITEMINDEX]").val($(event.currentTarget).attr("zqjqm-itemindex"));AddChangedControl("LV_JQM_ITEMINDEX");)";
  // A touch on the split button, inside the item's element, is not the item's.
  const std::string splitGuard = R"(if ($(event.target).closest("a",event.currentTarget).prev("a").length) return;)";
  // The bindings sit inside pageinit, which jQuery Mobile fires once the page is initialised, and
  // follow a fixed order: the item's events, its position report, the split button, the list's
  // filter.
  EXPECT_EQ(List->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE", function(event) {)"
            R"($("#LV_0").off("tap.LV_0").on("tap.LV_0",function(event, ui){)" + splitGuard +
            R"(if ($(this).hasClass("ui-disabled")) return false;t();});)"
            R"($("#LV_0").off("vclick.LV_0").on("vclick.LV_0",function (event, ui){)" + splitGuard + report + "});" +
            R"($("#LV_0_0").off("vclick.LV_0_0").on("vclick.LV_0_0",function (event, ui){)" + report + "});" +
            R"($("#LV_JQM").off("listviewbeforefilter.LV_JQM").on("listviewbeforefilter.LV_JQM",function(e, data){f();});});)");
  rtl::TStringList names;
  List->GetInputControlNames(&names);
  EXPECT_EQ(names.GetText(), "LV_JQM_ITEMINDEX\r\n");
  // The posted position; anything else leaves it.
  EXPECT_EQ(List->GetItems()->GetClickedItemIndex(), -1);
  // The number is stored as posted: the list holds one item and still 3 is taken. "x" is no number
  // and leaves the 3 in place. Before the first post the index is -1.
  List->SetValueByName("LV_JQM_ITEMINDEX", "3");
  EXPECT_EQ(List->GetItems()->GetClickedItemIndex(), 3);
  List->SetValueByName("LV_JQM_ITEMINDEX", "x");
  EXPECT_EQ(List->GetItems()->GetClickedItemIndex(), 3);
}

TEST_F(MListViewTest, ItemJSON) {
  TIWZQJQMListItem* item = AddItem("Tea");
  // Markup and handlers travel as JSON strings, so quotes are escaped and the slash of a closing
  // tag gets a backslash. This item has no split button, so its vclick text starts with the report
  // and has no guard in front.
  EXPECT_EQ(item->GetItemJSON()->AsJSon(false, false, true),
            R"({"lvitemhtml":"<li id=\"LV_0\" zqjqm-itemindex=\"0\"><a>Tea<\/a><\/li>","lvitemevents":{"vclick":"function (event, ui){)"
            R"($(\"input[name=LV_JQM_ITEMINDEX]\").val($(event.currentTarget).attr(\"zqjqm-itemindex\"));AddChangedControl(\"LV_JQM_ITEMINDEX\");}"}})");
}

TEST_F(MListViewTest, InsertHTMLAppendsALiteralInACallbackOnly) {
  Page();
  // Added after the page was rendered, so the browser does not have this item yet and its li has
  // to be sent.
  TIWZQJQMListItem* item = AddItem("it's new </script>");
  item->InsertHTML();
  EXPECT_EQ(Session->GetCallBackResponse().Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  Callback(true);
  // The statements depend on their order: append puts the li into the list, refresh lets jQuery
  // Mobile style it, and the binding then finds LV_0 by its id. The text is escaped twice, first
  // for HTML, where the apostrophe becomes an entity, and then for the script literal, where the
  // quotes around the id get a backslash.
  item->InsertHTML();
  EXPECT_EQ(Answer(),
            Executes(R"($("#LV_JQM").append("<li id=\"LV_0\" zqjqm-itemindex=\"0\"><a>it&#39;s new &lt;\/script&gt;<\/a><\/li>");)"
                     R"($("#LV_JQM").listview("refresh");)"
                     R"($("#LV_0").off("vclick.LV_0").on("vclick.LV_0",function (event, ui){)"
                     R"($("input[name=LV_JQM_ITEMINDEX]").val($(event.currentTarget).attr("zqjqm-itemindex"));)"
                     R"(AddChangedControl("LV_JQM_ITEMINDEX");});)"));
}

TEST_F(MListViewTest, ScrollToAnItem) {
  for (const char* t : {"a", "b", "c"}) AddItem(t);
  Page();
  Callback(true);
  // Index 2 is the last valid one of three items. With the scroller off the page itself is
  // scrolled, to the top offset of the item's element.
  List->ScrollToItemIndex(2);
  EXPECT_EQ(Answer(), Executes(R"($.mobile.silentScroll($("#LV_2").offset().top);)"));
  struct TCase {
    const char* Name;
    void (*Act)(TIWZQJQMListView*);
    const char* Message;
  } cases[] = {
      {"no item", [](TIWZQJQMListView* l) { l->ScrollToItem(nullptr); }, "The item is not assigned!"},
      {"index = count", [](TIWZQJQMListView* l) { l->ScrollToItemIndex(3); }, "Invalid item index!"},
      {"negative index", [](TIWZQJQMListView* l) { l->ScrollToItemIndex(-1); }, "Invalid item index!"},
      {"scroller: no item", [](TIWZQJQMListView* l) { l->GetJQMIScrollViewOptions()->ScrollToItem(nullptr, 0); },
       "The item is not assigned!"},
      {"scroller: index = count",
       [](TIWZQJQMListView* l) { l->GetJQMIScrollViewOptions()->ScrollToItemIndex(3, 0); }, "Invalid item index!"},
      {"scroller: negative index",
       [](TIWZQJQMListView* l) { l->GetJQMIScrollViewOptions()->ScrollToItemIndex(-1, 0); }, "Invalid item index!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      // The scroller's methods check item and index although the scroller is off, so both ways
      // give the same messages.
      c.Act(List);
      ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refused call must leave no statement behind, or the next answer would carry a scroll to an
    // item that does not exist.
    EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  }
}

TEST_F(MListViewTest, ActionsAndTheRemoteSource) {
  TIWZQJQMListViewOptions* o = List->GetJQMListViewOptions();
  EXPECT_EQ(o->jsRefresh(), R"($("#LV_JQM").listview("refresh");)");
  EXPECT_EQ(o->jsChildPages(), R"($("#LV_JQM").listview("childPages");)");
  rtl::TStringList params;
  params.Add("q=ber");
  // Calls the handler directly in place of a request and joins content type and body, so one
  // string shows both. The params list stands for the query, where q carries the typed term.
  auto ask = [&]() {
    iw::THttpReply reply;
    o->UrlHandler("GetListviewSource", &params, nullptr, &reply);
    return reply.GetContentType() + " " + reply.GetText();
  };
  // Kept for comparing differences, so mappings that exist already do not disturb the test.
  const int before = ZQJQMapEventCount();
  std::string seen;
  const TIWZQMListViewGetDataExEvent lines = [&seen](rtl::TObject*, const std::string& ATerm, rtl::TStrings* AData) {
    seen = ATerm;
    AData->Add("a");
    AData->Add("b \"c\"");
  };
  o->SetOnGetAutoCompleteDataEx(lines);
  // Setting the handler again must reuse the mapping: the count rises by one, not by two.
  o->SetOnGetAutoCompleteDataEx(lines);
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
  const std::string url = o->GetUrl();
  EXPECT_THAT(url, HasSubstr("ActionGetListviewSource"));
  EXPECT_EQ(ask(), R"(application/json ["a","b \"c\""])");
  EXPECT_EQ(seen, "ber");
  // The filter's handler asks the URL, a literal, from two characters on.
  bool before_ = false;
  // The slashes of the URL are written with a backslash in the script literal, which is why the
  // expected text replaces them.
  EXPECT_EQ(TIWZQJQMListViewOptions::BeforeFilterFixedScript(o, before_),
            "ZQListviewGetRemoteSource(this,e,data,\"" + rtl::StringReplace(url, "/", "\\/", {rtl::rfReplaceAll}) +
                "\",2);");
  // An exception does not escape the handler: its message becomes the single entry of the array,
  // and the answer remains valid JSON.
  o->SetOnGetAutoCompleteDataEx(
      [](rtl::TObject*, const std::string&, rtl::TStrings*) { throw rtl::Exception("No customers today"); });
  EXPECT_EQ(ask(), R"(application/json ["ERROR: No customers today"])");
  // This event takes over from the Ex one, which would still answer with the error. It adds
  // nothing, so the array is empty, and the URL stays the same after the change.
  o->SetOnGetAutoCompleteData([](rtl::TObject*, const std::string&, ISuperObject&) {});
  EXPECT_EQ(ask(), "application/json []");
  EXPECT_EQ(o->GetUrl(), url);
  // With both events cleared the mapping is released, so the count is back at its start, and the
  // URL and the filter script are empty.
  o->SetOnGetAutoCompleteData(nullptr);
  o->SetOnGetAutoCompleteDataEx(nullptr);
  EXPECT_EQ(ZQJQMapEventCount(), before);
  EXPECT_EQ(o->GetUrl(), "");
  EXPECT_EQ(TIWZQJQMListViewOptions::BeforeFilterFixedScript(o, before_), "");
}

TEST_F(MListViewTest, ListInItsScroller) {
  AddItem("Tea");
  List->GetListStyle()->SetIWStyle("color:red;margin:4px;");
  List->SetFixJQMMargins(true);
  TIWZQJQMListViewOptions* o = List->GetJQMListViewOptions();
  o->SetFilter(true);
  TIWZQJQMListIScrollViewOptions* s = List->GetJQMIScrollViewOptions();
  s->SetUsePull(true);
  s->SetPullDownClass("down");
  s->SetPullDownResetText("Pull & more");
  s->SetTopOffset(10);
  // Off: no widget, the blocks alone (empty: nothing drives them).
  EXPECT_EQ(Element(List),
            R"(<div style="border-style:none;" class="ui-listview-filter-fix-margins" id="LV">)" R"(<div class="down"><span class="iscroll-pull-icon"></span><span class="iscroll-pull-label"></span></div>)"
            R"(<ul id="LV_JQM" data-role="listview" style="color:red;margin:4px;margin-bottom:15px;" data-filter="true">)"
            R"(<li id="LV_0" zqjqm-itemindex="0"><a>Tea</a></li></ul>)" R"(<div class="iscroll-pullup"><span class="iscroll-pull-icon"></span><span class="iscroll-pull-label"></span></div></div>)");
  // Switching the scroller on drops the margin:4px from the list's style, where it stayed while
  // the scroller was off; the bottom margin of the fix remains and display:inline is added.
  s->SetEnable(true);
  // The handler is bound on the holder LV, which carries the scroller, and not on the list LV_JQM.
  // The script's last statement also takes the margin off the filter box inside that holder.
  s->GetEvents()->GetOnPullDown()->SetScript("function(e){more();}");
  // On: the wrapper gets the mark and the options that differ; the list
  // inside it no margin of its own.
  EXPECT_EQ(Element(List),
            R"(<div style="width:100%; display: inline-block;border-style:none;" class="ui-listview-filter-fix-margins")"
            R"( data-iscroll data-pull-down-reset-text="Pull &amp; more" data-top-offset="10" data-pull-down-class="down")"
            R"( id="LV">)" R"(<div class="down"><span class="iscroll-pull-icon"></span><span class="iscroll-pull-label"></span></div>)"
            R"(<ul id="LV_JQM" data-role="listview" style="color:red;margin-bottom:15px;display:inline;" data-filter="true">)"
            R"(<li id="LV_0" zqjqm-itemindex="0"><a>Tea</a></li></ul>)" R"(<div class="iscroll-pullup"><span class="iscroll-pull-icon"></span><span class="iscroll-pull-label"></span></div></div>)");
  EXPECT_EQ(List->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE", function(event) {)"
            R"($("#LV_0").off("vclick.LV_0").on("vclick.LV_0",function (event, ui){)"
            R"($("input[name=LV_JQM_ITEMINDEX]").val($(event.currentTarget).attr("zqjqm-itemindex"));)"
            R"(AddChangedControl("LV_JQM_ITEMINDEX");});)"
            R"($("#LV").bind("iscroll_onpulldown",function(e){more();});)"
            R"($("#LV .ui-listview-filter").css("margin","0");});)");
  // The widget's scripts after jQuery Mobile, its style sheets in the page.
  EXPECT_EQ(Header,
            "<script type=\"text/javascript\" src=\"/jq/mobile.core/jquery.mobile-1.3.2.min.js?v=2.8.0.181\"></script>\n"
            "<script type=\"text/javascript\" src=\"/jq/iscrollview/iscroll.min.js?v=2.8.0.181\"></script>\n"
            "<script type=\"text/javascript\" src=\"/jq/iscrollview/jquery.mobile.iscrollview.min.js?v=2.8.0.181\"></script>\n");
  EXPECT_THAT(Page(), testing::AllOf(HasSubstr("iscrollview/jquery.mobile.iscrollview.css"),
                                     HasSubstr("iscrollview/jquery.mobile.iscrollview-pull.css")));
}

TEST_F(MListViewTest, ScrollerBringsAnItemIntoView) {
  for (const char* t : {"a", "b", "c"}) AddItem(t);
  TIWZQJQMListIScrollViewOptions* s = List->GetJQMIScrollViewOptions();
  s->SetEnable(true);
  Page();
  Callback(true);
  // With the scroller on, the list's own method goes through the widget instead of silentScroll
  // and hands 300 on as the last argument. The [0] passes the plain element and not the jQuery
  // object. The three calls land in one answer, in the order they were made.
  List->ScrollToItemIndex(2, 300);
  s->ScrollToItem(List->GetItems()->GetItem(1), 0);
  s->Refresh();
  EXPECT_EQ(Answer(), Executes(R"(var sEl = $("#LV_2")[0];$("#LV").iscrollview("scrollToElement",sEl,300);)"
                               R"(var sEl = $("#LV_1")[0];$("#LV").iscrollview("scrollToElement",sEl,0);)"
                               R"($("#LV").iscrollview("refresh");)"));
}

}  // namespace zqtest_mobile
