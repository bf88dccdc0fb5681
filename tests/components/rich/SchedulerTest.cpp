// The scheduler on a page: its start-up script with the locale and the
// option literal, the design view's literal, the calendar's scripts, the
// view sent in a callback, the posted view, the server events and the
// context menu over the event boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQScheduler.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWForm.h"
#include "tests/components/ClickAnswerFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_scheduler {

using namespace zq;

// Gives a test the button "Go" and a scheduler named "S", both added through the base fixture. The
// name matters: the expected scripts address the calendar as "#S", its hidden input as S_VIEW and
// its server calls as "S.DoAjaxRequest", so renaming S breaks those comparisons.
class SchedulerFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    S = Add<TIWZQJQScheduler>("S");
  }
  void TearDown() override {
    // Undoes the debug switch that one test turns on. The switch is set through a free function
    // and not through the fixture, so without this the line breaks of debug output could reach the
    // exact comparisons of a later test.
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }

 public:
  TIWZQJQSchedulerOptions* Opts() { return S->GetJQSchedulerOptions(); }
  /// The literal the calendar is made with.
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  /// The four data URLs as the literal writes them.
  std::string Urls() {
    auto esc = [](const std::string& u) {
      std::string out;
      for (char c : u) out += c == '/' ? std::string("\\/") : std::string(1, c);
      return out;
    };
    return "quickAddUrl:\"" + esc(S->GetServerAddUrl()) + "\",quickUpdateUrl:\"" + esc(S->GetServerUpdUrl()) +
           "\",quickDeleteUrl:\"" + esc(S->GetServerDelUrl()) + "\",";
  }

  TIWZQJQScheduler* S = nullptr;
};

/// A server event's handler as the calendar gets it: the chosen data sent as "Data".
std::string ServerCall(const char* AEvent) {
  // The text starts just after the handler's opening brace and ends with the closing one, so a
  // caller writes "function (data){" and may put code of its own before it, as the view change
  // does. With "OnEdit" the request carries ajaxevent=JQSchedulerOptions.OnEdit, the name the
  // server event test posts.
  return std::string(R"(   var url = "&ajaxevent=JQSchedulerOptions.)") + AEvent +
         R"("; url = url + "&Data="+encodeURIComponent(JSON.stringify(data));   )"
         R"(executeAjaxEvent(url,SIWCL,"S.DoAjaxRequest",true,null,true); })";
}

TEST_F(SchedulerFixture, TheStartUpScriptMergesTheLocaleThenMakesTheCalendar) {
  // 7 December 2015, 9:05 is expected below as new Date(2015,11,7,9,5,0), because JavaScript
  // counts months from 0.
  Opts()->SetShowDay(rtl::EncodeDate(2015, 12, 7) + rtl::EncodeTime(9, 5, 0, 0));
  // One changed text is enough to bring the locale into the script. The hint comes out as
  // time:"Zeit", together with the day and month names and the date format, while unchanged texts
  // such as "New event" stay out.
  S->GetJQSchedulerLocale()->SetHintTime("Zeit");
  const std::string url = S->GetServerGetUrl();
  // The 32 characters after "/ID" are read from the scheduler's own URL, since the expected script
  // can't name them in advance. The 3 skips the marker itself.
  const std::string id = url.substr(url.find("/ID") + 3, 32);
  // Builds the quoted URL as the literal writes it, with "/" as "\/". For "Add" it ends in
  // ActionAdd. The four actions are expected to share one ID.
  auto urlOf = [&](const char* AAction) { return R"("\/IWZQJQ\/ID)" + id + "Action" + AAction + "\""; };
  // The whole script is compared, so the order of the options counts as well as their values. The
  // locale is merged into i18n.xgcalendar before bcalendar runs, so the calendar is made with the
  // changed texts already in place.
  EXPECT_EQ(S->GetRenderScript(),
            R"($(function(){i18n.xgcalendar = $.extend(true,i18n.xgcalendar,{)"
            R"(dialogViewEventDaysNames:["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],)"
            R"(dialogViewEventMonthsNames:["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"],)"
            R"(dialogViewEventFullDaysNames:["Monday","Tuesday","Wednesday","Thursday","Friday","Saturday","Sunday"],)"
            R"(dateformat:{Md3:"LL d",month_index:0,separator:"\/",fulldayvalue:"M\/d\/yyyy",fulldayshow:"LL d yyyy",)"
            R"(Md:"W M\/d",year_index:2,day_index:1},)"
            R"(dialogViewEventFullMonthsNames:["January","February","March","April","May","June","July","August",)"
            R"("September","October","November","December"],time:"Zeit"});)"
            R"($("#S").bcalendar({url:)" + urlOf("Get") + ",quickAddUrl:" + urlOf("Add") +
                ",intervalTime:15,DeleteCmdhandler:function (data,callback){" + ServerCall("OnDelete") +
                " ,quickUpdateUrl:" + urlOf("Update") +
                ",showday:new Date(2015,11,7,9,5,0),height:300,ViewCmdhandler:function (data){" +
                ServerCall("OnView") + " ,EditCmdhandler:function (data){" + ServerCall("OnEdit") +
                R"( ,ViewChangeCmdhandler:function (data){var _view = data[0], res;switch(_view){ case "day": res = 0; )"
                R"(break; case "week": res = 1; break; case "month": res = 2; break;}ZQSetHiddenInputVal("S_VIEW", res);)" +
                ServerCall("OnViewChange") + ",hourFormat:24,quickDeleteUrl:" + urlOf("Delete") + "});});");
}

TEST_F(SchedulerFixture, WithoutALocaleTheCalendarKeepsItsOwnTexts) {
  // Nothing of the locale was changed here, and so the script must not touch the i18n object at
  // all.
  EXPECT_THAT(S->GetRenderScript(), Not(HasSubstr("i18n")));
}

TEST_F(SchedulerFixture, TheLiteralFollowsHeightDesignAndDataHandler) {
  EXPECT_THAT(Literal(), HasSubstr("height:300,"));
  // A height of 0 is not sent as a number: the literal then says height:false, where the
  // scheduler's usual 300 is written as it is.
  S->SetBounds(S->GetLeft(), S->GetTop(), S->GetWidth(), 0);
  EXPECT_THAT(Literal(), HasSubstr("height:false,"));

  // The handler does nothing; that one is assigned is enough to turn the calendar's event cache
  // off.
  S->SetOnGetData(TIWZQSchedulerGetDataEvent([](rtl::TObject*, rtl::TDateTime, rtl::TDateTime, TIWZQJQSchedulerView) {}));
  EXPECT_THAT(Literal(), HasSubstr("cacheEvents:false"));

  // The literal carries half of the minutes set: 45 becomes 22.5, so the half must not be cut to
  // an integer.
  Opts()->SetIntervalTime(45);
  Opts()->SetHourFormat(shf12H);
  EXPECT_THAT(Literal(), HasSubstr("intervalTime:22.5,"));
  EXPECT_THAT(Literal(), HasSubstr("hourFormat:12,"));

  // The designer's view loads by itself and has no data URLs.
  S->SetDesigning(true);
  const std::string design = Literal();
  EXPECT_THAT(design, HasSubstr("autoload:true,"));
  // The search respects case, so "url:" finds the plain option and not the end of "quickAddUrl:".
  // That is why the other three names are looked for separately.
  for (const char* url : {"url:", "quickAddUrl", "quickUpdateUrl", "quickDeleteUrl"})
    EXPECT_THAT(design, Not(HasSubstr(url))) << url;
  S->SetDesigning(false);
}

TEST_F(SchedulerFixture, OwnUrlsAndColourSetsAreWrittenAsGiven) {
  // A URL of the developer's own takes the place of the generated one. Its slashes are escaped
  // like the others, which turns "</script>" into "<\/script>" and keeps the browser from ending
  // the script element inside the string.
  Opts()->SetUrl("/events</script>");
  // Two colours of the set are given, yet the literal holds three: "#FFFFFF" fills the place of
  // the one left unset.
  TIWZQJQSchedulerColorArrayItem* set = Opts()->GetColorArray()->Add();
  set->SetHeaderBg("#336699");
  set->SetEventBg("#99CCFF");
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr(R"(url:"\/events<\/script>")"));
  EXPECT_THAT(literal, HasSubstr(R"(colorArray:[["#336699","#99CCFF","#FFFFFF"]])"));
}

TEST_F(SchedulerFixture, TheViewChangeHandlerStoresTheViewFirst) {
  // Debug mode puts line breaks into the script. The handler turns the view's name in data[0] into
  // 0, 1 or 2 and stores it in the hidden input S_VIEW, with the same numbers by which a posted
  // view is read back. Storing it ahead of the server call lets that request find the new view in
  // the input.
  ZQForceJavascriptDebug(true);
  EXPECT_THAT(Literal(), HasSubstr("ViewChangeCmdhandler:function (data){var _view = data[0], res;\r\n"
                                   "switch(_view){\r\n case \"day\": res = 0; break;\r\n"
                                   " case \"week\": res = 1; break;\r\n case \"month\": res = 2; break;\r\n}\r\n"
                                   "ZQSetHiddenInputVal(\"S_VIEW\", res);\r\n"));
}

TEST_F(SchedulerFixture, BrowserActionsOfTheCalendar) {
  // The added 0.5 is noon. The time is dropped, and the month is written as 11 for December.
  EXPECT_EQ(Opts()->jsGotoDate(rtl::EncodeDate(2015, 12, 7) + 0.5), R"($("#S").gotoDate(new Date(2015,11,7)))");
  EXPECT_EQ(Opts()->jsNextRange(), R"($("#S").nextRange();)");
  EXPECT_EQ(Opts()->jsPreviousRange(), R"($("#S").previousRange();)");
  // The two forms differ: false calls the reload of the calendar in place, true makes the calendar
  // again with the whole current literal.
  EXPECT_EQ(Opts()->jsReload(false), R"($("#S").reload())");
  EXPECT_EQ(Opts()->jsReload(true), R"($("#S").bcalendar()" + Literal() + ")");
  // The spelling "swtichView" is the method name the script has to carry; writing it the usual way
  // here would break the comparison.
  EXPECT_EQ(Opts()->jsSwitchView(svDay), R"($("#S").swtichView("day"))");
}

TEST_F(SchedulerFixture, ACallbackSendsTheNewViewAndTheActions) {
  // The page is rendered first, so that the changes below happen in callbacks on a page the
  // browser already has, and just the differences are sent.
  Page();
  // One change made during a callback and the complete answer it must produce. Name describes the
  // case.
  struct TCase {
    const char* Name;
    std::function<void(SchedulerFixture&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"the view", [](SchedulerFixture& f) { f.Opts()->SetView(svMonth); },
       Executes(R"($("#S").swtichView("month");)")},
      {"another option has no setter", [](SchedulerFixture& f) { f.Opts()->SetLineHeight(30); }, Nothing()},
      {"a date and a reload",
       [](SchedulerFixture& f) {
         // Both actions travel in one script, in the order they were called. 31 January 2016
         // becomes new Date(2016,0,31), and the semicolons that the single action texts lack are
         // added between them.
         f.Opts()->GotoDate(rtl::EncodeDate(2016, 1, 31));
         f.Opts()->Reload(false);
       },
       Executes(R"($("#S").gotoDate(new Date(2016,0,31));$("#S").reload();)")},
  };
  ExpectAnswers(*this, cases);
}

TEST_F(SchedulerFixture, APostedViewSelectsOneOfTheThree) {
  rtl::TStringList names;
  S->GetInputControlNames(&names);
  // The input's name has to be among those the scheduler claims. IndexOf gives a negative number
  // for a missing one.
  EXPECT_GE(names.IndexOf("S_VIEW"), 0);
  struct TCase {
    const char* Value;
    TIWZQJQSchedulerView View;
  };
  // The values run on one scheduler, so their order matters: "x" is no number and the view is
  // still svMonth, as "2" left it. "3" and "-1" lie outside the three views and end on svDay.
  for (const TCase& c : {TCase{"2", svMonth}, TCase{"x", svMonth}, TCase{"0", svDay}, TCase{"3", svDay},
                         TCase{"-1", svDay}, TCase{"1", svWeek}}) {
    // The name is given in lower case although the input is S_VIEW, so the match must ignore case.
    S->SetValueByName("s_view", c.Value);
    EXPECT_EQ(Opts()->GetView(), c.View) << c.Value;
  }
}

TEST_F(SchedulerFixture, ServerEventsReachTheDevelopersHandlerWithTheData) {
  std::string data;
  // The handler stores the parameter in the local string, which outlives the dispatch below.
  Opts()->GetOnEdit()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) {
    data = AParams->GetValues("Data");
  }));
  Page();
  // Builds by hand the request that the calendar's script would send: the callback names the
  // scheduler's HTML name with DoAjaxRequest, and ajaxevent names the event within its options.
  // Both must agree with the text in ServerCall.
  auto rq = Post({{"callback", S->GetHTMLName() + ".DoAjaxRequest"},
                  {"ajaxevent", "JQSchedulerOptions.OnEdit"},
                  {"Data", R"(["7","Talk"])"}});
  Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  // The data arrives as the JSON text that was posted; parsing it is left to the handler.
  EXPECT_EQ(data, R"(["7","Talk"])");
  EXPECT_THAT(Literal(), HasSubstr("EditCmdhandler:function (data){"));
  EXPECT_THAT(Literal(), HasSubstr("JSON.stringify(data)"));
}

TEST_F(SchedulerFixture, TheContextMenuLearnsTheEventBoxesAndGivesThemBack) {
  auto* menu = rtl::Create<TIWZQJQContextMenu>(Form);
  menu->SetName("Menu1");
  TIWZQJQContextMenuOptions* o = menu->GetJQContextMenuOptions();
  // The selector and the parameter "other" stand for what a developer put into the menu. They are
  // there to show that letting go of the menu removes the scheduler's additions and nothing else.
  o->GetSelectorStringList()->AddSelector(".mine");
  o->GetEvents()->GetShow()->GetBrowserParams()->AddParam("other", "opt.x");
  S->SetEventContextMenu(menu);
  // The scheduler appends its two selectors after the one already present, so existing entries
  // keep their place.
  EXPECT_EQ(o->GetSelectorStringList()->GetText(),
            ".mine\r\n.tg-timedevents div.chip\r\n.mv-event-container div.rb-o\r\n");
  // The added parameter lets the menu's show event learn which event box was clicked: it reads
  // "eventid" from the element that triggered the menu. The ASSERT guards the pointer used on the
  // next line.
  TIWZQBrowserParam* p = o->GetEvents()->GetShow()->GetBrowserParams()->GetItemByName("_eventid");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetBrowserScript(), R"(opt.$trigger.data("eventid"))");

  S->SetEventContextMenu(nullptr);
  EXPECT_EQ(o->GetSelectorStringList()->GetText(), ".mine\r\n");
  EXPECT_EQ(o->GetEvents()->GetShow()->GetBrowserParams()->GetItemByName("_eventid"), nullptr);
  EXPECT_NE(o->GetEvents()->GetShow()->GetBrowserParams()->GetItemByName("other"), nullptr);

  // A freed menu is dropped.
  S->SetEventContextMenu(menu);
  // After this the menu must not be touched. The scheduler has to have cleared its own pointer, or
  // it would keep the address of a destroyed object.
  menu->Free();
  EXPECT_EQ(S->GetEventContextMenu(), nullptr);
}

// The menu's file holds the parameter the scheduler gave it: the form reads
// back with one, and writes the same file again.
TEST_F(SchedulerFixture, AFormFileWithTheEventMenuReadsBack) {
  auto* menu = rtl::Create<TIWZQJQContextMenu>(Form);
  menu->SetName("Menu1");
  S->SetEventContextMenu(menu);
  // The reader creates components by the class names in the text, so their classes have to be
  // registered first. The button is included because SetUp put "Go" on the form.
  rtl::RegisterClasses({TIWZQJQButton::StaticClass(), TIWZQJQContextMenu::StaticClass(), TIWZQJQScheduler::StaticClass()});
  const std::string text = rtl::ComponentToString(Form);
  // The menu is stored as a reference by name; the reader has to find the component of that name
  // to restore the link.
  ASSERT_NE(text.find("EventContextMenu = Menu1"), std::string::npos) << text;
  auto* copy = rtl::Create<iw::TIWAppForm>(*Session);
  rtl::ReadComponentFromString(text, copy);
  auto* readMenu = dynamic_cast<TIWZQJQContextMenu*>(copy->FindComponent("Menu1"));
  auto* readS = dynamic_cast<TIWZQJQScheduler*>(copy->FindComponent("S"));
  ASSERT_NE(readMenu, nullptr);
  ASSERT_NE(readS, nullptr);
  EXPECT_EQ(readS->GetEventContextMenu(), readMenu);
  // The file already holds "_eventid", and linking the menu while reading would add it too. A
  // count of 1 shows that the two don't pile up.
  EXPECT_EQ(readMenu->GetJQContextMenuOptions()->GetEvents()->GetShow()->GetBrowserParams()->GetCount(), 1);
  // Writing the copy must give the same text again, which also catches doubled selectors or other
  // values that grow with a round trip.
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}

TEST_F(SchedulerFixture, ThePageLinksTheCalendarsFiles) {
  rtl::TStringList links;
  S->GetScriptLinks(&links);
  const int tmpl = links.IndexOf("wdCalendar/jquery.tmpl.min.js");
  // A missing file would give a negative index, and the neighbours' expected positions would then
  // mean nothing, so the test stops here.
  ASSERT_GE(tmpl, 0);
  // The three files must follow one another directly: templates, language, calendar.
  EXPECT_EQ(links.IndexOf("wdCalendar/wdCalendar_lang_US.min.js"), tmpl + 1);
  EXPECT_EQ(links.IndexOf("wdCalendar/jquery.calendar.min.js"), tmpl + 2);
  EXPECT_THAT(Page(), HasSubstr("wdCalendar/calendar.min.css"));
  S->SetDesigning(true);
  // The design view carries the style sheet link in its own markup, with "css/" in front of the
  // path.
  EXPECT_THAT(S->RenderDesignHTML(nullptr)->Render(),
              HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href="css/wdCalendar/calendar.min.css")"));
  S->SetDesigning(false);
}

/// The merge of a whole locale into the calendar's texts; the values that
/// differ between the two languages of the test are given.
std::string WholeLocale(const char* ATime, const char* AMonday, const char* AWorking, const char* ASeparator,
                        int AMonthIndex, int ADayIndex) {
  // The arguments go into the literal unchanged, so they must come already escaped, like
  // "M\/d\/yyyy". The two indexes are the places of month and day in the working format, counted
  // from 0: month first gives 0 and 1, day first gives 1 and 0.
  return std::string(R"(i18n.xgcalendar = $.extend(true,i18n.xgcalendar,{repeat_event:"Repeat event",)"
                     R"(allday_event:"All day event",data_format_error:"Data format error! ",update_detail:"Edit details",)"
                     R"(dialogViewEventDaysNames:["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],)"
                     R"(dialogViewEventMonthsNames:["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"],)"
                     R"(click_to_detail:"View details",day_plural:"days",i_undefined:"Undefined",create_event:"Create event",)"
                     R"(to_date_view:"Click to the view of current date",)"
                     R"(confirm_delete_event_or_all:"Do you want to all repeated events or only this event?",)"
                     R"(new_event:"New event",)"
                     R"(dialogViewEventFullDaysNames:["Monday","Tuesday","Wednesday","Thursday","Friday","Saturday","Sunday"],)"
                     R"(dateformat:{wed:"Wed",tue:"Tue",thu:"Thu",sun:"Sun",sep:"Sep",sat:"Sat",oct:"Oct",nov:"Nov",mon:")") +
         AMonday +
         R"(",may:"May",mar:"Mar",jun:"Jun",jul:"Jul",jan:"Jan",fri:"Fri",feb:"Feb",dec:"Dec",aug:"Aug",apr:"Apr",)"
         R"(Md3:"LL d",month_index:)" +
         std::to_string(AMonthIndex) + R"(,separator:")" + ASeparator + R"(",fulldayvalue:")" + AWorking +
         R"(",fulldayshow:"LL d yyyy",Md:"W M\/d",year_index:2,day_index:)" + std::to_string(ADayIndex) +
         R"(},dialogTitleViewEvent:"View event",location:"Location",others:"Others",dialogTitleNewEvent:"New event",)"
         R"(content:"Subject:",confirm_delete_event:"Do you confirm to delete this event? ",event:"Event",)"
         R"(participant:"Participant",i_delete:"Delete",example:"e.g., meeting at room 107",)"
         R"(dialogViewEventFullMonthsNames:["January","February","March","April","May","June","July","August",)"
         R"("September","October","November","December"],view_no_ready:"View is not ready",time:")" +
         ATime +
         R"(",item:"",get_data_exception:"Exception when getting data",)"
         R"(invalid_title:"Event Subject can not be blank or contains ($<>)!"});)";
}

TEST_F(SchedulerFixture, ALanguageChangedInACallbackReachesTheCalendar) {
  // Rendering comes first here too: the language changes after the calendar exists on the page.
  Page();
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQSchedulerLocale*)> Change;
    std::string Merge;
  };
  // The cases build on each other: the first leaves German texts in the calendar, which the second
  // has to overwrite.
  const TCase cases[] = {
      {"another language: its texts, names and working format",
       [](TIWZQJQSchedulerLocale* L) {
         L->SetHintTime("Zeit");
         L->SetFormTitleEdit("Termin bearbeiten");  // the editor's own: never sent
         // From "dd.mm.yyyy" come the separator ".", the month at place 1 and the day at place 0.
         // The month letters are sent as capitals, "dd.MM.yyyy".
         L->GetDateFormat()->SetWorkingFormat("dd.mm.yyyy");
         // This changes "mon" within dateformat; the "Mon" in dialogViewEventDaysNames is a
         // separate text and stays.
         L->GetDateFormat()->SetMonday("Mo");
       },
       WholeLocale("Zeit", "Mo", R"(dd.MM.yyyy)", ".", 1, 0)},
      // The defaults are sent as well: they overwrite the last language's texts.
      {"back to the defaults", [](TIWZQJQSchedulerLocale* L) { L->ResetProps(); },
       WholeLocale("Time", "Mon", R"(M\/d\/yyyy)", R"(\/)", 0, 1)},
  };
  for (const TCase& c : cases) {
    // The change and ApplyLocale both run inside the click, so their script lands in that
    // callback's answer.
    const std::string answer = Click([&] {
      c.Change(S->GetJQSchedulerLocale());
      S->ApplyLocale();
    });
    // Merging the texts does not redraw anything by itself, so the calendar is made again after
    // it. The literal is taken after the click and thus reflects the changed state.
    EXPECT_EQ(answer, Executes(c.Merge + R"($("#S").bcalendar()" + Literal() + ");")) << c.Name;
  }
}

}  // namespace zqtest_scheduler
