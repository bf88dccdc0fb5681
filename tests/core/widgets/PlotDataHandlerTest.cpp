// The chart's data URL on loopback, in the page's own session: the data of
// either data handler as JSON, a failing handler's one-string answer, no
// handler no answer, and another session refused.
#include <gmock/gmock.h>

#include <stdexcept>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/widgets/IWZQJQCustomPlot.h"
#include "platform/db/DBErrors.h"
#include "platform/web/IWForm.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_plotdata {

using namespace zq;

struct TReply {
  int Status = 0;
  std::string Body;
  std::string Type;
};

class PlotDataHandlerTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Plot = rtl::Create<TIWZQJQCustomPlot>(Form);
    Plot->SetName("Chart1");
    Plot->SetParent(Form);
  }
  /// The URL, made in the session as the page render makes it.
  std::string Url() {
    Bound bind(Session.get());
    return Plot->GetJQPlotOptions()->GetDataRendererUrl();
  }
  /// Asks for the data as the page's data function does (a GET, the cookie).
  TReply Get(const std::string& AAppID = "") {
    const std::string url = Url();
    auto res = Client().Get(url, iwtest::CookieHeader(AAppID.empty() ? AppID : AAppID));
    TReply r;
    if (!res) return r;
    r.Status = res->status;
    r.Body = res->body;
    r.Type = res->get_header_value("Content-Type");
    return r;
  }
  void OnData(const TIWZQJQPlotGetDataEvent& AEvent) {
    Bound bind(Session.get());
    Plot->SetOnGetJQPlotData(AEvent);
  }
  void OnDataEx(const TIWZQJQPlotGetDataExEvent& AEvent) {
    Bound bind(Session.get());
    Plot->SetOnGetJQPlotDataEx(AEvent);
  }

  TIWZQJQCustomPlot* Plot = nullptr;
};

TEST_F(PlotDataHandlerTest, AnEmptyValueIsAnEmptyArrayOfJson) {
  OnData([](rtl::TObject*, ISuperObject&) {});
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "[]");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
}

TEST_F(PlotDataHandlerTest, TheHandlersDataIsPlainJson) {
  TIWZQJQCustomPlot* seen = nullptr;
  OnData([&seen](rtl::TObject* Sender, ISuperObject& AJSon) {
    seen = dynamic_cast<TIWZQJQCustomPlot*>(Sender);
    AJSon = SO(R"([[["2026-01-01",3],["2026-02-01",5]],[{"name":"a</script>"}]])");
  });
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"([[["2026-01-01",3],["2026-02-01",5]],[{"name":"a<\/script>"}]])");
  EXPECT_EQ(seen, Plot);
}

TEST_F(PlotDataHandlerTest, LinesAreStrings) {
  OnDataEx([](rtl::TObject*, rtl::TStrings* AData) {
    AData->Add("1");
    AData->Add("2");
  });
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"(["1","2"])");
}

TEST_F(PlotDataHandlerTest, AFailingHandlerAnswersOneErrorString) {
  OnData([](rtl::TObject*, ISuperObject&) { throw EIWZQJQuery("No orders for this year"); });
  TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"(["ERROR: No orders for this year"])");
  // A database's own words (table names, paths) stay in the log.
  OnData([](rtl::TObject*, ISuperObject&) { throw db::EDatabaseError("no such table: secret_orders"); });
  r = Get();
  EXPECT_EQ(r.Body, R"(["ERROR: The data could not be read."])");
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

TEST_F(PlotDataHandlerTest, WithoutHandlerNothingIsWritten) {
  OnData([](rtl::TObject*, ISuperObject&) {});
  OnData(nullptr);
  const TReply r = Get();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "");
}

TEST_F(PlotDataHandlerTest, TheUrlIsMadeOnceAndServesItsSessionAlone) {
  OnData([](rtl::TObject*, ISuperObject& AJSon) { AJSon = SO("[[1,2]]"); });
  const std::string url = Url();
  EXPECT_EQ(Url(), url);
  EXPECT_EQ(Get().Body, "[[1,2]]");
  const std::string other = NewSession();
  ASSERT_NE(other, AppID);
  const TReply r = Get(other);
  EXPECT_THAT(r.Body, Not(HasSubstr("[[1,2]]")));
  EXPECT_NE(r.Status, 200);
}

}  // namespace zqtest_plotdata
