// The Gantt editor's data URL on loopback in the page's own session: the
// project of the JSON event in its envelope (an empty array when the event
// leaves it unset), the lines of the Ex event as strings, and a failing
// handler's one string without the envelope.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQGantt.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/web/IWForm.h"
#include "tests/components/inputs/DataUrlTestSupport.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_ganttdata {

using namespace zq;
using zqtest_dataurl::TReply;

// Sets up one Gantt named G on the session's form and fetches its project over HTTP. Handlers are
// assigned while the session is bound, and each binding ends with its block before a request goes
// out.
class GanttDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Gantt = rtl::Create<TIWZQJQGantt>(Form);
    Gantt->SetName("G");
    Gantt->SetParent(Form);
  }
  // Builds the URL under a short binding and then sends CM=LOADPROJECT without one. An empty
  // AAppID means the fixture's own session; any other id sends the same control's URL under that
  // session.
  TReply Get(const std::string& AAppID = "") {
    std::string url;
    {
      Bound bind(Session.get());
      url = Gantt->GetUrlController();
    }
    return zqtest_dataurl::GetDataUrl(Client(), url, {{"CM", "LOADPROJECT"}}, AAppID.empty() ? AppID : AAppID);
  }
  TIWZQJQGantt* Gantt = nullptr;
};

TEST_F(GanttDataTest, TheJsonEventsProjectInItsEnvelope) {
  rtl::TObject* sender = nullptr;
  {
    Bound bind(Session.get());
    // The handler leaves its project argument untouched, which is what yields the empty array in
    // the reply.
    Gantt->SetOnGetGanttData(TIWZQJQGanttGetDataEvent([&](rtl::TObject* ASender, ISuperObject&) { sender = ASender; }));
  }
  TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"({"project":[],"ok":true})");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
  EXPECT_EQ(sender, Gantt);
  {
    Bound bind(Session.get());
    Gantt->SetOnGetGanttData(TIWZQJQGanttGetDataEvent(
        [](rtl::TObject*, ISuperObject& AJSon) { AJSon = SO(R"({"tasks":[{"name":"</script>"}]})"); }));
  }
  r = Get();
  // The reply keeps "</script>" as it is, whereas the start-up script, which stands inside a page,
  // writes it as <\/script>.
  EXPECT_EQ(r.Body, R"({"project":{"tasks":[{"name":"</script>"}]},"ok":true})");
}

TEST_F(GanttDataTest, TheExEventsLinesAsStringsWithoutAContentTypeOfJson) {
  {
    Bound bind(Session.get());
    Gantt->SetOnGetGanttDataEx(TIWZQJQGanttGetDataExEvent([](rtl::TObject*, rtl::TStrings* AData) {
      // Joined, the two lines would be one JSON object, but each arrives as its own escaped
      // string.
      AData->Add("{\"tasks\":");
      AData->Add("[]}");
    }));
  }
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"({"project":["{\"tasks\":","[]}"],"ok":true})");
  EXPECT_THAT(r.Type, Not(HasSubstr("application/json")));
}

TEST_F(GanttDataTest, AFailingHandlerAnswersOneStringWithoutTheEnvelope) {
  {
    Bound bind(Session.get());
    Gantt->SetOnGetGanttData(TIWZQJQGanttGetDataEvent(
        [](rtl::TObject*, ISuperObject&) { throw EIWZQJQuery("no \"project\" </script> here"); }));
  }
  // The status stays 200, so a caller has to look at the body: an array has no ok member, and the
  // sync script loads a project only if response.ok holds.
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"(["ERROR: no \"project\" </script> here"])");
  EXPECT_THAT(r.Type, Not(HasSubstr("application/json")));
}

TEST_F(GanttDataTest, AnotherSessionIsRefused) {
  {
    Bound bind(Session.get());
    Gantt->SetOnGetGanttDataEx(TIWZQJQGanttGetDataExEvent([](rtl::TObject*, rtl::TStrings* AData) { AData->Add("secret"); }));
  }
  // Fetching from the right session first shows that the URL and handler work, so the refusal
  // below comes from the session id alone.
  EXPECT_THAT(Get().Body, HasSubstr("secret"));
  const std::string other = NewSession();
  const TReply r = Get(other);
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

}  // namespace zqtest_ganttdata
