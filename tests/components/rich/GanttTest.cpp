// The Gantt editor: the project literal (every task member, dates as epoch
// milliseconds of their wall clock whatever the server's zone, assignments'
// efforts in 64 bits),
// the date format, the start-up script from tasks, from the data URL or
// neither, the links, the markup with the template below the editor's
// folder, the commands and their answers, the announcement of a task made in
// a callback, loading projects and the save callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "components/rich/IWZQJQGantt.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/ClickAnswerFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_gantt {

using namespace zq;
namespace fs = std::filesystem;

/// The process's zone for one test, set back afterwards.
class ZoneScope {
 public:
  // Copies the old value into a string before setenv, which may invalidate the pointer getenv
  // returned. Without tzset the C library could go on using the zone it read earlier.
  explicit ZoneScope(const char* AZone) {
    if (const char* old = std::getenv("TZ")) FOld = old, FHad = true;
    setenv("TZ", AZone, 1);
    tzset();
  }
  ~ZoneScope() {
    // A TZ that was not set has to be removed again, because an empty TZ is not the same as none:
    // the C library reads the empty one as UTC.
    if (FHad)
      setenv("TZ", FOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string FOld;
  // Tells a TZ that was set to an empty string from one that was not set at all; FOld is empty in
  // both cases.
  bool FHad = false;
};

// Puts a button Go and a Gantt named G on the form. Most callback tests render the page first,
// change the editor inside Click, and compare the whole answer with Executes(script) or Nothing(),
// so an extra script fails them as much as a missing one.
class GanttFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Gantt = Add<TIWZQJQGantt>("G");
  }
  void TearDown() override {
    // Some tests switch debug scripts on; switching them off here keeps the compact texts that the
    // other tests compare with.
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }
  // Renders the control's tag outside a full page, through a page context and a component context
  // of its own. A null tag gives an empty string.
  std::string Markup() {
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWCompContext ctx(Gantt, nullptr, &page);
    iw::TIWHTMLTagPtr tag = Gantt->GetHtmlTag(ctx);
    return tag ? tag->Render() : std::string();
  }
  TIWZQJQGanttOptions* Opts() { return Gantt->GetJQGanttOptions(); }
  TIWZQJQGantt* Gantt = nullptr;
};

// --- the project literal -----------------------------------------------------------------

TEST_F(GanttFixture, ATaskWithNothingSetWritesEveryMemberAndItsDates) {
  ZoneScope zone("UTC");
  // Neither date is set, so both are written as day 0, which lies 25569 days before 1970: 25569
  // times 86400000 is 2209161600000, with a minus sign.
  TIWZQJQGanttTask* task = Opts()->GetTasks()->Add();
  const std::string id = task->GetID();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_NE(Opts()->GetTasks()->Add()->GetID(), id);
  // Date 0 (30 December 1899) lies before 1970: negative. (Members in the
  // JSON writer's order.)
  EXPECT_EQ(task->GetJSon()->AsJSon(false, true, true),
            R"({"assigs":[],"end":-2209161600000,"level":0,"status":"STATUS_UNDEFINED","description":"",)"
            R"("startIsMilestone":false,"id":")" + id +
                R"(","progress":0,"duration":0,"endIsMilestone":false,"depends":"","start":-2209161600000,)"
                R"("name":"","code":""})");
}

// Follows one date through each place that turns it into a number: the conversion functions, the
// announcement, the move and the project literal. The expected numbers are the same in each zone,
// so a conversion that consulted the server's local time would fail in the zones away from UTC.
TEST_F(GanttFixture, DatesAreTheWallClockWhateverTheServersZone) {
  // 1 March 2024, 09:00 (the wall clock read as UTC), and three days later.
  const rtl::TDateTime march = rtl::EncodeDate(2024, 3, 1) + rtl::EncodeTime(9, 0, 0, 0);
  // Midnight of 1 March 2024 is 1709251200000; nine hours add 32400000, which gives 1709283600000.
  // Three days add 259200000, which gives 1709542800000.
  const std::string ms = "1709283600000", moved = "1709542800000";
  // Either side of UTC, with and without summer time; the browser shows each the same day.
  const char* const zones[] = {"UTC", "America/New_York", "Asia/Tokyo", "Europe/Berlin", "Australia/Sydney"};
  Page();
  // The tasks pile up in one project, so i is also the new task's position: it is the second
  // argument of addTask and the index in the tasks array read back below.
  for (int i = 0; i < static_cast<int>(std::size(zones)); ++i) {
    SCOPED_TRACE(zones[i]);
    ZoneScope zone(zones[i]);
    EXPECT_EQ(GanttEpochMs(march), std::stoll(ms));
    EXPECT_EQ(GanttDateOfEpochMs(std::stoll(ms)), march);
    const std::string id = "t" + std::to_string(i);
    // Declared outside the first callback so that the second one can move the same task.
    TIWZQJQGanttTask* task = nullptr;
    // The announcement of a task made in a callback, then its move.
    EXPECT_EQ(Click([&] {
                task = Opts()->GetTasks()->Add();
                task->SetID(id);
                task->SetStart(march);
                task->SetEnd_(march + 1);
              }),
              Executes(R"(G_GM.addTask({"level":0,"id":")" + id + R"(","duration":0,"start":)" + ms +
                       R"(,"name":"","code":""},)" + std::to_string(i) + ");"));
    // Only the start moves. The end stays at march + 1, now before the start, and the literal
    // below still shows it there: 1709283600000 plus one day of 86400000.
    EXPECT_EQ(Click([&] { task->SetStart(march + 3); }),
              Executes("G_GM.moveTask(G_GM.getTask('" + id + "')," + moved + ");"));
    // The literal of the start-up script and the data URL; a plan the browser
    // sends back unchanged is read as the same dates.
    const ISuperObject json = SO(Opts()->GetJSon()->AsJSon(false, true, true))->GetO("tasks")->AsArray()->GetO(i);
    EXPECT_EQ(json->GetI("start"), std::stoll(moved));
    EXPECT_EQ(json->GetI("end"), std::stoll(ms) + 86400000);
    // The way back has to return exactly the same date, or a project that is merely loaded and
    // saved would drift.
    EXPECT_EQ(GanttDateOfEpochMs(json->GetI("start")), task->GetStart());
    EXPECT_EQ(GanttDateOfEpochMs(json->GetI("end")), task->GetEnd_());
  }
  ZoneScope zone("UTC");
  // Before 1970 the number is negative, not the mirror image after 1970.
  EXPECT_EQ(GanttEpochMs(rtl::EncodeDate(1969, 7, 1)), -15897600000);
  EXPECT_EQ(GanttDateOfEpochMs(-15897600000), rtl::EncodeDate(1969, 7, 1));
}

TEST_F(GanttFixture, AssignmentsWriteTheirEffortInMillisecondsAndTheirReferences) {
  TIWZQJQGanttResource* res = Opts()->GetResources()->Add();
  res->SetID("r1");
  res->SetName("Ann");
  TIWZQJQGanttRole* role = Opts()->GetRoles()->Add();
  role->SetID("p1");
  TIWZQJQGanttTask* task = Opts()->GetTasks()->Add();
  // Effort is hours and minutes turned into milliseconds: 1 hour 30 minutes is 90 times 60000, or
  // 5400000. For 700 hours the result is 2520000000, above the 32-bit signed maximum of
  // 2147483647, so the multiplication itself has to run in 64 bits.
  const struct {
    const char* Name;
    int Hours, Minutes;
    bool WithRefs;
    const char* Effort;
    const char* Refs;
  } cases[] = {
      {"an hour and a half, bare", 1, 30, false, "5400000", ""},
      {"an hour and a half, with resource and role", 1, 30, true, "5400000", R"(,"resourceId":"r1","roleId":"p1")"},
      // 32 bits overflow above about 596 hours.
      {"seven hundred hours", 700, 0, false, "2520000000", ""},
      {"seven hundred hours, with resource and role", 700, 0, true, "2520000000",
       R"(,"resourceId":"r1","roleId":"p1")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case adds another assignment to the same task, so the order of the table matters: item
    // 1, used after the loop, is the one with a resource and a role.
    TIWZQJQGanttTaskAssigsItem* a = task->GetAssigs()->Add();
    a->SetEffort(c.Hours, c.Minutes);
    if (c.WithRefs) {
      a->SetResource(res);
      a->SetRole(role);
    }
    EXPECT_EQ(a->GetID().size(), 32u);
    // References that are not set are left out altogether, not written as empty strings.
    EXPECT_EQ(a->GetJSon()->AsJSon(false, true, true),
              R"({"effort":)" + std::string(c.Effort) + R"(,"id":")" + a->GetID() + "\"" + c.Refs + "}");
  }
  // A resource that has left the project is no longer named.
  TIWZQJQGanttTaskAssigsItem* a = task->GetAssigs()->GetItem(1);
  // Clearing the list takes away the resource the assignment was given. Only resourceId disappears
  // from the literal; the roles were not cleared, so roleId stays.
  Opts()->GetResources()->Clear();
  EXPECT_EQ(a->GetJSon()->AsJSon(false, true, true),
            R"({"effort":5400000,"id":")" + a->GetID() + R"(","roleId":"p1"})");
}

// The date format and the template file are options too, but neither appears in this literal. The
// start-up script hands the date format to init instead.
TEST_F(GanttFixture, TheProjectCarriesItsListsFlagsAndColoursButNotTheServersOwnMembers) {
  // Row 2 is written as given although the project has no tasks; the number is not checked against
  // the list.
  Opts()->SetSelectedRow(2);
  Opts()->SetCanWriteOnParent(false);
  // One colour is changed and the other four keep their defaults, yet all five are written.
  Opts()->GetStatusColors()->SetDone("#123456");
  TIWZQJQGanttResource* res = Opts()->GetResources()->Add();
  res->SetID("r1");
  res->SetName("Ann");
  EXPECT_EQ(Opts()->GetJSon()->AsJSon(false, true, true),
            R"({"statuscolors":{"active":"#66FF99","suspended":"#fbb11e","undefined":"#ffffff","failed":"#660066",)"
            R"("done":"#123456"},"resources":[{"id":"r1","name":"Ann"}],"selectedRow":2,"tasks":[],"canWrite":true,)"
            R"("canWriteOnParent":false,"roles":[]})");
}

TEST_F(GanttFixture, DateFormatIsStoredInTheBrowsersNotationAndItsDefaultIsNotStored) {
  EXPECT_EQ(Opts()->GetJSDateFormat(), "dd/mm/yy");
  EXPECT_EQ(Opts()->GetDateSep(), '/');
  EXPECT_FALSE(Opts()->IsDateFormatStored());
  // Taken from the control before any change, so that it can be set again below without spelling
  // out the library's default here.
  const std::string libraryDefault = Opts()->GetDateFormat();
  // This is the text the browser side shows for the default, but given as the server-side format
  // it is a different one, and so it counts as stored.
  Opts()->SetDateFormat("dd/mm/yy");
  EXPECT_EQ(Opts()->GetDateFormat(), "dd/mm/yy");
  EXPECT_TRUE(Opts()->IsDateFormatStored());
  Opts()->SetDateFormat("dd.mm.yyyy");
  // The separator follows from the format: it was a slash under the default and becomes a dot with
  // dd.mm.yyyy, without being set itself.
  EXPECT_EQ(Opts()->GetDateSep(), '.');
  EXPECT_EQ(Opts()->GetDateFormat(), "dd.mm.yyyy");
  // Whether the format is stored depends on comparing it with the default, not on whether a setter
  // was called, so returning to the default clears it.
  Opts()->SetDateFormat(libraryDefault);
  EXPECT_EQ(Opts()->GetJSDateFormat(), "dd/mm/yy");
  EXPECT_FALSE(Opts()->IsDateFormatStored());
}

TEST_F(GanttFixture, ResourcesAndRolesAreFoundByNameInAnyCase) {
  TIWZQJQGanttResource* ann = Opts()->GetResources()->Add();
  ann->SetName("Ann Lee");
  Opts()->GetResources()->Add()->SetName("Bob");
  TIWZQJQGanttRole* pm = Opts()->GetRoles()->Add();
  pm->SetName("Manager");
  EXPECT_EQ(Opts()->GetResources()->ItemByName("ANN lee"), ann);
  // The whole name has to match: "ann" is only the beginning of "Ann Lee" and finds nothing.
  EXPECT_EQ(Opts()->GetResources()->ItemByName("ann"), nullptr);
  EXPECT_EQ(Opts()->GetRoles()->ItemByName("manager"), pm);
  // An empty name gives null here and does not fall back to the first role.
  EXPECT_EQ(Opts()->GetRoles()->ItemByName(""), nullptr);
}

// --- the control -------------------------------------------------------------------------------

TEST_F(GanttFixture, DefaultsSizeAndClasses) {
  EXPECT_EQ(Gantt->GetWidth(), 500);
  EXPECT_EQ(Gantt->GetHeight(), 500);
  EXPECT_EQ(Gantt->GetCss(), "gantt ui-widget");
  EXPECT_FALSE(Gantt->IsCssStored());
  // Storing the class works by comparison with the default: a different text is stored, and the
  // default text set again is not.
  Gantt->SetCss("gantt");
  EXPECT_TRUE(Gantt->IsCssStored());
  Gantt->SetCss("gantt ui-widget");
  EXPECT_FALSE(Gantt->IsCssStored());
  // The browser variable is the control's name with _GM added, and the scripts address the editor
  // through it.
  EXPECT_EQ(Gantt->GetGanttMasterVar(), "G_GM");
}

TEST_F(GanttFixture, BoundsSetBeforeThePageQueueNoLayoutScript) {
  // Made unnamed (as a form's code does) and sized: nothing waits for the page
  // under a name the control no longer has.
  auto* other = rtl::Create<TIWZQJQGantt>(Form);
  // The bounds deliberately come before the name. A script queued at this point would be built
  // from the name the control has now, and the page is searched for such a leftover below.
  other->SetBounds(10, 10, 300, 200);
  other->SetName("H");
  other->SetParent(Form);
  Gantt->SetBounds(0, 0, 640, 480);
  const std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("IWCTRL")));
  // The resize hook is still there, written with the final name H, so the layout is not lost by
  // queuing nothing.
  EXPECT_THAT(page, HasSubstr("HIWCL.OnZQAfterResize = function() {H_GM.resize();}"));
}

TEST_F(GanttFixture, StartUpScriptWithoutProjectWithTasksAndFromTheDataUrl) {
  // The part shared by all three forms of the script: declare the variable, load the templates,
  // create the editor, then initialise it. The closing brackets are added per case, because the
  // project loading goes between init and the end.
  const std::string head = R"(var G_GM;$(function() {  $("#ganttemplates").loadTemplates();  G_GM = new GanttMaster();)"
                           R"(  G_GM.init($("#G"),{"dateFormat":"dd\/mm\/yy"});)";
  // Neither tasks nor a data event: an empty editor.
  EXPECT_EQ(Gantt->GetRenderScript(), head + "});");

  TIWZQJQGanttTask* task = Opts()->GetTasks()->Add();
  // An HTML parser ends a script element at the first "</script>", even inside a string literal,
  // so a task name like this has to be escaped in the start-up script.
  task->SetName("</script><b>x</b>");
  const std::string project = Opts()->GetJSon()->AsJSon(true, true, true);
  EXPECT_THAT(project, HasSubstr(R"("name": "<\/script><b>x<\/b>")"));
  // The project goes in first, then a checkpoint, then a resize event.
  EXPECT_EQ(Gantt->GetRenderScript(), head + "  G_GM.loadProject(" + project + ");" + "  G_GM.checkpoint();" +
                                          R"(  $(window).trigger("resize.rc");)" + "});");

  // A data event: the project comes from the data URL, whatever the tasks.
  Gantt->SetOnGetGanttData(TIWZQJQGanttGetDataEvent([](rtl::TObject*, ISuperObject&) {}));
  // Assigning a data event is enough to switch the source; the task added above is still in the
  // options but no longer appears in the script.
  EXPECT_TRUE(Gantt->GetRemoteSource());
  // The script writes slashes as \/ within its string, so the plain URL needs the same replacement
  // before it can be compared.
  const std::string url = rtl::StringReplace(Gantt->GetUrlController(), "/", "\\/", {rtl::rfReplaceAll});
  EXPECT_THAT(url, HasSubstr("ActionGetGanttData"));
  const std::string sync = "$.getJSON(\"" + url +
                           R"(",{CM:"LOADPROJECT"},function(response){  if (response.ok) {    G_GM.loadProject(response.project);)"
                           R"(    G_GM.checkpoint();  }});)";
  EXPECT_EQ(Gantt->GetRenderScript(), head + sync + "});");
  // The command that syncs later uses the same text as the start-up script, so both must change
  // together.
  EXPECT_EQ(Gantt->jsSyncServerClient(), sync);
  // Dropping the first event returns to the local project, which leaves the Ex event to prove by
  // itself that it also switches the source.
  Gantt->SetOnGetGanttData({});
  EXPECT_FALSE(Gantt->GetRemoteSource());
  Gantt->SetOnGetGanttDataEx(TIWZQJQGanttGetDataExEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_TRUE(Gantt->GetRemoteSource());
}

TEST_F(GanttFixture, StartUpScriptInDebugHasALineEach) {
  ZQForceJavascriptDebug(true);
  // The statements are those of the empty editor in compact mode; only a CR LF after each is new.
  EXPECT_EQ(Gantt->GetRenderScript(),
            "var G_GM;\r\n$(function() {\r\n  $(\"#ganttemplates\").loadTemplates();\r\n  G_GM = new GanttMaster();\r\n"
            "  G_GM.init($(\"#G\"),{\"dateFormat\":\"dd\\/mm\\/yy\"});\r\n});\r\n");
}

TEST_F(GanttFixture, ScriptLinksLiveQueryMinifiedStoreSecondOthersByTheDebugSwitch) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    // The list also holds what the base classes add. The editor's own files are expected at the
    // end, so they are compared from there.
    Gantt->GetScriptLinks(&links);
    const std::string x = debug ? ".js" : ".min.js";
    // The order is part of the expectation: the libraries come first and ganttMaster last. The
    // livequery file keeps its minified name in both modes, while the others follow the debug
    // switch.
    const std::vector<std::string> own = {"gantt/libs/jquery.livequery.min.js",
                                          debug ? "jquery_ui/plugins/store.js" : "jquery_ui/plugins/store.min.js",
                                          "gantt/libs/jquery.resizableColumns" + x,
                                          "gantt/libs/jquery.timers" + x,
                                          "gantt/libs/platform" + x,
                                          "gantt/libs/date" + x,
                                          "gantt/libs/i18nJs" + x,
                                          "gantt/libs/JST/jquery.JST" + x,
                                          "gantt/ganttUtilities" + x,
                                          "gantt/ganttTask" + x,
                                          "gantt/ganttDrawer" + x,
                                          "gantt/ganttGridEditor" + x,
                                          "gantt/ganttMaster" + x};
    // Stops the test if the list is too short, since the starting index computed next would be
    // negative.
    ASSERT_GE(links.GetCount(), static_cast<int>(own.size()));
    const int first = links.GetCount() - static_cast<int>(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_EQ(links.GetStrings(first + static_cast<int>(i)), own[i]);
  }
}

// Works on a content folder of its own in the temporary directory, with a unique id in its name so
// that runs at the same time do not share files. The folder is deleted after the base fixture has
// been torn down.
class GanttTemplateTest : public GanttFixture {
 protected:
  void SetUp() override {
    GanttFixture::SetUp();
    Root = fs::temp_directory_path() / ("zqgantt-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Root / "jq" / "gantt" / "sub");
    // Written with CR LF line ends; the expected markup has none, so the rendering has to take
    // them out.
    Write(Root / "jq" / "gantt" / "ganttTemplate.html", "<div id=\"ganttemplates\">\r\n<p>row</p>\r\n</div>");
    Write(Root / "jq" / "gantt" / "sub" / "t.html", "<div id=\"ganttemplates\">sub</div>");
    // Lies beside the gantt folder, not in it. Because the file really exists, leaving it out of
    // the markup shows that the path was refused and not merely not found.
    Write(Root / "jq" / "x.html", "<div>outside</div>");
    Controller.SetContentPath(Root.string());
  }
  void TearDown() override {
    GanttFixture::TearDown();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(Root, ec);
  }
  // Binary mode keeps the line ends exactly as given on any platform.
  static void Write(const fs::path& APath, const std::string& AText) { std::ofstream(APath, std::ios::binary) << AText; }
  fs::path Root;
};

TEST_F(GanttTemplateTest, MarkupIsTheTwoSheetsAndTheTemplateBelowTheEditorsFolder) {
  const std::string sheets =
      R"(<link rel="stylesheet" type="text/css" media="screen" href=")" +
      ZQGetLink(ZQCssUrlBase, "gantt/platform.min.css", false, true, true, true) +
      R"("><link rel="stylesheet" type="text/css" media="screen" href=")" +
      ZQGetLink(ZQCssUrlBase, "gantt/gantt.min.css", false, true, true, true) + R"(">)";
  // An empty name stands for the default template, and a subfolder is allowed. A path that climbs
  // out, an absolute one and a missing file all give the two sheets alone, without an exception.
  const struct {
    const char* File;
    std::string Markup;
  } cases[] = {
      {"", sheets + "<div id=\"ganttemplates\"><p>row</p></div>"},
      {"sub/t.html", sheets + "<div id=\"ganttemplates\">sub</div>"},
      {"../x.html", sheets},
      {"/etc/passwd", sheets},
      {"missing.html", sheets},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    Opts()->SetTemplateFile(c.File);
    EXPECT_EQ(Markup(), c.Markup);
  }
  // A name that leads to no file is kept as set; only the empty one is reported as the default.
  EXPECT_EQ(Opts()->GetTemplateFile(), "missing.html");
  Opts()->SetTemplateFile("");
  Markup();
  EXPECT_EQ(Opts()->GetTemplateFile(), "ganttTemplate.html");
}

// --- commands and answers ---------------------------------------------------------------------

struct TCommandCase {
  const char* Name;
  // Returns the script as text, for use in the page's own scripts; Queue runs the matching method
  // in a callback. Both have to give Script, which keeps the two forms of each command from
  // drifting apart.
  std::function<std::string(TIWZQJQGantt*)> Js;
  std::function<void(TIWZQJQGantt*)> Queue;
  std::string Script;
};

TEST_F(GanttFixture, CommandScriptsAndTheirAnswers) {
  Page();
  using T = TIWZQJQGantt;
  // Most commands are events triggered on the editor's element; redraw, reset, resize, save and
  // load are calls on the editor's variable instead.
  const auto trigger = [](const char* AEvent) { return "G_GM.element.trigger(\"" + std::string(AEvent) + "\");"; };
  // The save script posts the project as projdata to G.DoSaveProject, the same callback and
  // parameter that the save test below sends by hand. In the load case the blanks around the
  // tokens disappear and "</script>" becomes <\/script>, which shows that the text is parsed and
  // not passed through.
  const TCommandCase cases[] = {
      {"delete", [](T* g) { return g->jsDeleteCurrentTask(); }, [](T* g) { g->DeleteCurrentTask(); },
       trigger("deleteCurrentTask.gantt")},
      {"indent", [](T* g) { return g->jsIndentTask(); }, [](T* g) { g->IndentTask(); },
       trigger("indentCurrentTask.gantt")},
      {"outdent", [](T* g) { return g->jsUnindentTask(); }, [](T* g) { g->UnindentTask(); },
       trigger("outdentCurrentTask.gantt")},
      {"insert above", [](T* g) { return g->jsInsertTaskAbove(); }, [](T* g) { g->InsertTaskAbove(); },
       trigger("addAboveCurrentTask.gantt")},
      {"insert below", [](T* g) { return g->jsInsertTaskBelow(); }, [](T* g) { g->InsertTaskBelow(); },
       trigger("addBelowCurrentTask.gantt")},
      {"move up", [](T* g) { return g->jsMoveUpTask(); }, [](T* g) { g->MoveUpTask(); },
       trigger("moveUpCurrentTask.gantt")},
      {"move down", [](T* g) { return g->jsMoveDownTask(); }, [](T* g) { g->MoveDownTask(); },
       trigger("moveDownCurrentTask.gantt")},
      {"undo", [](T* g) { return g->jsUndo(); }, [](T* g) { g->Undo(); }, trigger("undo.gantt")},
      {"redo", [](T* g) { return g->jsRedo(); }, [](T* g) { g->Redo(); }, trigger("redo.gantt")},
      {"zoom out", [](T* g) { return g->jsZoomMinus(); }, [](T* g) { g->ZoomMinus(); }, trigger("zoomMinus.gantt")},
      {"zoom in", [](T* g) { return g->jsZoomPlus(); }, [](T* g) { g->ZoomPlus(); }, trigger("zoomPlus.gantt")},
      {"redraw", [](T* g) { return g->jsRedraw(); }, [](T* g) { g->Redraw(); }, "G_GM.redraw();"},
      {"reset", [](T* g) { return g->jsReset(); }, [](T* g) { g->Reset(); }, "G_GM.reset();"},
      {"resize", [](T* g) { return g->jsResize(); }, [](T* g) { g->Resize(); }, "G_GM.resize();"},
      {"save", [](T* g) { return g->jsSaveProject(); }, [](T* g) { g->SaveProject(); },
       R"(var ganttdata = G_GM.saveProject();executeAjaxEvent("&projdata="+encodeURIComponent(JSON.stringify(ganttdata)),)"
       R"(GIWCL,"G.DoSaveProject",true,null,true);)"},
      {"load project: the text written again by the JSON writer",
       [](T* g) { return g->jsLoadProject(R"( {"tasks" : [{"name":"</script>'"}]} )"); },
       [](T* g) { g->LoadProject(R"( {"tasks" : [{"name":"</script>'"}]} )"); },
       R"(G_GM.loadProject({"tasks":[{"name":"<\/script>'"}]});)"},
  };
  for (const TCommandCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Js(Gantt), c.Script);
    EXPECT_EQ(Click([&] { c.Queue(Gantt); }), Executes(c.Script));
  }
  // Sync is queued only while the project comes from the data URL.
  EXPECT_EQ(Click([&] { Gantt->SyncServerClient(); }), Nothing());
  Gantt->SetOnGetGanttDataEx(TIWZQJQGanttGetDataExEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(Click([&] { Gantt->SyncServerClient(); }), Executes(Gantt->jsSyncServerClient()));
}

TEST_F(GanttFixture, ReadOnlyLocksTheProjectOnScreenWithoutReloadingIt) {
  // Gives the server a project of its own, so that a reload sent by mistake would show up in the
  // answer.
  Opts()->GetTasks()->Add()->SetName("Server's copy");
  Page();
  EXPECT_EQ(Gantt->jsAllowEditing(false), "G_GM.setCanWrite(false);");
  // The browser keeps its project: no loadProject of the server's copy.
  EXPECT_EQ(Click([&] { Gantt->AllowEditing(false); }), Executes("G_GM.setCanWrite(false);"));
  EXPECT_FALSE(Opts()->GetCanWrite());
  // The option follows the command, so a page rendered again starts locked as well.
  EXPECT_THAT(Page(), HasSubstr(R"("canWrite": false)"));
  EXPECT_EQ(Click([&] { Gantt->AllowEditing(true); }), Executes("G_GM.setCanWrite(true);"));
  EXPECT_TRUE(Opts()->GetCanWrite());
}

TEST_F(GanttFixture, SaveScriptBreaksItsLineInDebug) {
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Gantt->jsSaveProject(),
            "var ganttdata = G_GM.saveProject();\r\nexecuteAjaxEvent(\"&projdata=\"+encodeURIComponent("
            "JSON.stringify(ganttdata)),GIWCL,\"G.DoSaveProject\",true,null,true);");
}

TEST_F(GanttFixture, AfterResizeTheEditorLaysItselfOut) {
  EXPECT_EQ(Gantt->GetAfterResizeScript(), "G_GM.resize();");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Gantt->GetAfterResizeScript(), "G_GM.resize();\r\n");
}

TEST_F(GanttFixture, NewBoundsInACallbackAreOneAnswerOfTheEditor) {
  Page();
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQGantt*)> Change;
    std::string Answer;
  };
  // The cases run in order on one control, starting from 500 by 500, and each builds on the one
  // before. The width of 640 therefore shows up again in the height case, and the last case
  // repeats the bounds the previous one ended with.
  const TCase cases[] = {
      // A move: the editor lays itself out again.
      {"left", [](TIWZQJQGantt* g) { g->SetLeft(g->GetLeft() + 5); }, Executes("G_GM.resize();")},
      {"top", [](TIWZQJQGantt* g) { g->SetTop(g->GetTop() + 5); }, Executes("G_GM.resize();")},
      // A new size: the element's size, then the layout; no update of the region's own.
      {"width", [](TIWZQJQGantt* g) { g->SetWidth(640); },
       Executes(R"($("#G").css("height","500px").css("width","640px"); G_GM.resize();)")},
      {"height", [](TIWZQJQGantt* g) { g->SetHeight(480); },
       Executes(R"($("#G").css("height","480px").css("width","640px"); G_GM.resize();)")},
      // Several changes and the layout asked for: each once, with the last size.
      {"several", [](TIWZQJQGantt* g) {
         // Two sets of bounds with a layout request between them: 700 by 400 is never sent, and
         // the three requests for a layout become one.
         g->SetBounds(0, 0, 700, 400);
         g->Resize();
         g->SetBounds(10, 10, 720, 410);
       },
       Executes(R"($("#G").css("height","410px").css("width","720px"); G_GM.resize();)")},
      {"the same bounds", [](TIWZQJQGantt* g) { g->SetBounds(10, 10, 720, 410); }, Nothing()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click([&] { c.Change(Gantt); }), c.Answer);
  }
}

TEST_F(GanttFixture, LoadProjectTakesOnlyJsonAndQueuesNothingElse) {
  Page();
  // Empty text is not an error: it gives no script and queues nothing, unlike the invalid texts
  // below.
  EXPECT_EQ(Gantt->jsLoadProject(std::string()), "");
  EXPECT_EQ(Click([&] { Gantt->LoadProject(std::string()); }), Nothing());
  for (const char* bad : {"{bad", "[1,2]", "{\"tasks\":[]} x", "alert(1)"}) {
    SCOPED_TRACE(bad);
    bool raised = false;
    // The exception is caught inside the callback, so the callback ends normally and its answer
    // can show that nothing was queued before the text was refused.
    const std::string answer = Click([&] {
      try {
        Gantt->LoadProject(std::string(bad));
      } catch (const EIWZQJQuery& e) {
        raised = true;
        EXPECT_STREQ(e.what(), "The Gantt project is not a JSON object");
      }
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(answer, Nothing());
  }
}

TEST_F(GanttFixture, LoadProjectFromFileReadsTheDevelopersFile) {
  Page();
  try {
    Gantt->LoadProjectFromFile("/nonexistent/zq-gantt-project.json");
    // Reached only if the call returns normally, which would otherwise let the test pass.
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "File not exists!");
  }
  const fs::path file = fs::temp_directory_path() / ("zqgantt-" + ZQNewGUIDHTMLMapID() + ".json");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // editor reads it.
  std::ofstream(file) << R"({"tasks":[{"name":"Plan"}],"canWrite":false})";
  EXPECT_EQ(Click([&] { Gantt->LoadProjectFromFile(file.string()); }),
            Executes(R"(G_GM.loadProject({"tasks":[{"name":"Plan"}],"canWrite":false});)"));
  fs::remove(file);
}

// --- tasks made and moved in a callback ---------------------------------------------------------

TEST_F(GanttFixture, ATaskAddedInACallbackIsAnnouncedWithItsValuesAtTheEnd) {
  ZoneScope zone("UTC");
  // Added before the page is rendered, so the browser already has it and the new task is announced
  // at position 1.
  Opts()->GetTasks()->Add()->SetID("first");
  Page();
  TIWZQJQGanttTask* task = nullptr;
  const std::string answer = Click([&] {
    // Everything set after Add still reaches the announcement, so it has to be written when the
    // callback ends and not at the moment of adding.
    task = Opts()->GetTasks()->Add();
    // The apostrophe tests two kinds of quoting: in the announcement the id stands in double
    // quotes and stays as it is, but in moveTask it stands in single quotes and must become \'.
    task->SetID("t'2");
    task->SetName("Launch </script>");
    task->SetCode("L1");
    task->SetLevel(1);
    task->SetDuration(3);
    // Its start travels in the announcement: no move of a task the browser lacks.
    task->SetStart(rtl::EncodeDate(2024, 3, 1));
  });
  EXPECT_EQ(answer, Executes(R"(G_GM.addTask({"level":1,"id":"t'2","duration":3,"start":1709251200000,)"
                             R"("name":"Launch <\/script>","code":"L1"},1);)"));
  // Announced: a later move is sent, with the id as a string literal.
  EXPECT_EQ(Click([&] { task->SetStart(rtl::EncodeDate(2024, 3, 4)); }),
            Executes(R"(G_GM.moveTask(G_GM.getTask('t\'2'),1709510400000);)"));
  // The same start again sends nothing; the end is never sent.
  EXPECT_EQ(Click([&] {
              // The start is compared with the one already held, so an equal value sends no second
              // move.
              task->SetStart(rtl::EncodeDate(2024, 3, 4));
              task->SetEnd_(rtl::EncodeDate(2024, 3, 9));
            }),
            Nothing());
}

TEST_F(GanttFixture, ATaskAddedAndFreedInOneCallbackSendsNothing) {
  Page();
  // The pending announcement has to go together with the task; otherwise the end of the callback
  // would work with an object that no longer exists.
  EXPECT_EQ(Click([&] { delete Opts()->GetTasks()->Add(); }), Nothing());
  EXPECT_EQ(Click([&] {
              Opts()->GetTasks()->Add();
              // The same rule when the whole data is cleared and not one task deleted.
              Gantt->ClearData();
            }),
            Nothing());
}

TEST_F(GanttFixture, TasksAddedOutsideACallbackAreOnlyInTheProject) {
  Page();
  TIWZQJQGanttTask* task = Opts()->GetTasks()->Add();
  task->SetName("Offline");
  // Outside a callback a new start queues no move either; the next click answers with nothing and
  // the page carries the task inside its project.
  task->SetStart(rtl::EncodeDate(2024, 3, 1));
  EXPECT_EQ(Click(), Nothing());
  const std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("addTask")));
  EXPECT_THAT(page, Not(HasSubstr("moveTask")));
  EXPECT_THAT(page, HasSubstr("\"name\": \"Offline\""));
}

// --- the save callback ------------------------------------------------------------------------

TEST_F(GanttFixture, TheSaveCallbackHandsAValidProjectToTheHandler) {
  int calls = 0;
  std::string got;
  Gantt->SetOnSaveProject(TIWZQJQGanttSaveProjectEvent([&](rtl::TObject* ASender, const std::string& AData) {
    EXPECT_EQ(ASender, Gantt);
    // Counted so that the refused projects below can be shown not to reach the handler a second
    // time.
    ++calls;
    got = AData;
  }));
  Page();
  const std::string project = R"({"tasks":[{"id":"a","name":"<b>x</b>"}],"selectedRow":0})";
  Dispatch(*Post({{"callback", "G.DoSaveProject"}, {"projdata", project}}), iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(calls, 1);
  // The handler receives the posted text unchanged, character for character, and not a version
  // written again by the JSON writer.
  EXPECT_EQ(got, project);
  // What is no project never reaches the handler: the browser is told why
  // and keeps its project.
  for (const char* bad : {"", "{bad", "[]", R"({"tasks":"x"})", R"({"name":"no tasks"})"}) {
    SCOPED_TRACE(bad);
    // The five texts are an empty one, a malformed one, an array, an object whose tasks is a
    // string and an object without tasks. Each is answered with an error element in an ordinary
    // response.
    const std::string answer =
        Dispatch(*Post({{"callback", "G.DoSaveProject"}, {"projdata", bad}}), iw::TIWRequestKind::rkCallback);
    EXPECT_EQ(answer, zqtest::kAnswerHead + "<response><error><![CDATA[The Gantt project sent is not valid: a JSON "
                                            "object with a \"tasks\" array is expected]]></error></response>");
    EXPECT_EQ(calls, 1);
  }
  // Without a handler a save is accepted and ignored.
  Gantt->SetOnSaveProject({});
  EXPECT_NO_THROW(
      Dispatch(*Post({{"callback", "G.DoSaveProject"}, {"projdata", project}}), iw::TIWRequestKind::rkCallback));
}

TEST_F(GanttFixture, ResetEmptiesTheProjectAndDropsTheDataEvents) {
  Opts()->GetTasks()->Add();
  Opts()->GetResources()->Add();
  // Moves the flag away from its default of true, so that the last check can tell a reset from a
  // value that was never touched.
  Opts()->SetCanWrite(false);
  Gantt->SetOnGetGanttData(TIWZQJQGanttGetDataEvent([](rtl::TObject*, ISuperObject&) {}));
  Gantt->ResetJSonProps();
  // Follows from the event being dropped, since the source is remote only while a data event is
  // assigned.
  EXPECT_FALSE(Gantt->GetRemoteSource());
  EXPECT_FALSE(Gantt->GetOnGetGanttData().Assigned());
  EXPECT_EQ(Opts()->GetTasks()->GetCount(), 0);
  EXPECT_EQ(Opts()->GetResources()->GetCount(), 0);
  EXPECT_TRUE(Opts()->GetCanWrite());
}

// Uses no fixture, so the types have to be known without a form or a session having been made.
TEST(GanttUnitTest, TheEditorsFileTypesAreRegistered) {
  const std::pair<const char*, const char*> cases[] = {
      {".svg", "image/svg+xml"},
      {".eot", "application/vnd.ms-fontobject"},
      {".otf", "application/octet-stream"},
      {".ttf", "application/octet-stream"},
      {".woff", "application/x-font-woff"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(iw::TIWMimeTypes::GetAsString(file), type) << file;
}

}  // namespace zqtest_gantt
