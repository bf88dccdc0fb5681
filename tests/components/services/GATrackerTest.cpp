// The analytics tracker: the whole start-up script, the command queue for one
// or more accounts, the refusal of an empty account list, the plugin's
// literal with its domains and the stored-default rules of the lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/services/IWZQJQGATracker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/classes/TypInfo.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_gatracker {

using namespace zq;

// Runs one tracker, named GA and built afresh on a form for each test, through its text-producing
// methods and compares the results with expected script. Accounts() replaces the account list and
// O() reaches the plugin options; the tests then read GetGAJSConfig for the command queue alone,
// GetRenderScript for the queue, loader and start-up call together, or the published properties
// for what would be stored. Most expected texts are exact, so they also pin order, spacing and
// escaping. The debug switch belongs to no tracker, so it has to be reset between tests.
class GATrackerTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Tracker = rtl::Create<TIWZQJQGATracker>(Form);
    Tracker->SetName("GA");
  }
  void TearDown() override {
    // TheWholeScript ends with debug still on. Without this reset a later test in the same process
    // would get CRLF-separated text where it expects spaces.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQGATrackerOptions* O() { return Tracker->GetJQGATrackerOptions(); }
  void Accounts(const std::vector<std::string>& AIds) {
    // A new tracker already holds the entry "UA-XXXXXXX-X"; without Clear that entry would stay
    // the first account.
    Tracker->GetGAAccountIDs()->Clear();
    for (const std::string& id : AIds) Tracker->GetGAAccountIDs()->Add(id);
  }
  TIWZQJQGATracker* Tracker = nullptr;
};

const std::string kLoader =
    R"((function() { var ga = document.createElement("script"); ga.type = "text/javascript"; ga.async = true; )"
    R"(ga.src = ("https:" == document.location.protocol ? "https://ssl" : "http://www") + ".google-analytics.com/ga.js"; )"
    R"(var s = document.getElementsByTagName("script")[0]; s.parentNode.insertBefore(ga, s); })(); )";

TEST_F(GATrackerTest, TheWholeScript) {
  Accounts({"UA-1234-5"});
  Tracker->SetDomain("shop.example");
  // The qualified name bypasses the tracker's own override and returns the base class's share, so
  // the expectation pins just what the tracker adds after it.
  const std::string base = Tracker->TIWZQJQComponent::GetRenderScript();
  // The queue comes before the loader: commands pushed onto the plain _gaq array wait there until
  // ga.js arrives. One of the two spaces before the closing bracket is the queue text's own
  // trailing space.
  EXPECT_EQ(Tracker->GetRenderScript(),
            base + R"(var _gaq = _gaq || []; _gaq.push( ["_setAccount", "UA-1234-5"], ["_setDomainName", "shop.example"], )"
                   R"(["_trackPageview"]  ); )" +
                kLoader + R"($(function(){ $("a").isdAnalyticsTracker( {} ); }); )");
  rtl::TStringList links;
  Tracker->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "gatracker/jquery.izilla.sd.analytics.tracker.min.js");
  // Debug changes two things at once: the queue gets CRLF line ends, and the link names the plugin
  // file without ".min".
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Tracker->GetGAJSConfig(),
            "[\"_setAccount\", \"UA-1234-5\"],\r\n[\"_setDomainName\", \"shop.example\"],\r\n[\"_trackPageview\"]\r\n");
  links.Clear();
  Tracker->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "gatracker/jquery.izilla.sd.analytics.tracker.js");
  EXPECT_EQ(Tracker->GetPluginVersion(), "1.0");
}

TEST_F(GATrackerTest, TheQueueForOneOrMoreAccounts) {
  const std::string a = R"(["_setAccount", "UA-1"], ["_setDomainName", "example.com"], )";
  const std::string b = R"(["_setAccount", "UA-2"], ["_setDomainName", "example.com"], )";
  const std::string linker = R"(["_setAllowLinker", true], )";
  const std::string view = R"(["_trackPageview"] )";
  struct TCase {
    const char* Name;
    std::vector<std::string> Accounts;
    bool Cross, Alternate;
    std::vector<std::string> AlternateIds;
    // The second block needs both flags and an alternate id. Three accounts with one alternate id
    // give blocks for UA-1 and UA-2, and UA-3 is left out; with either flag off, or no alternate
    // id, UA-1 stands alone.
    std::string Queue;
  } cases[] = {
      {"one account", {"UA-1"}, false, false, {"isd2"}, a + view},
      {"cross-domain", {"UA-1"}, true, false, {"isd2"}, a + linker + view},
      {"three accounts, both flags, one alternate id", {"UA-1", "UA-2", "UA-3"}, true, true, {"isd2"},
       a + linker + view + "," + b + linker + view},
      {"alternate off", {"UA-1", "UA-2", "UA-3"}, true, false, {"isd2"}, a + linker + view},
      {"cross-domain off", {"UA-1", "UA-2"}, false, true, {"isd2"}, a + view},
      {"no alternate id", {"UA-1", "UA-2"}, true, true, {}, a + linker + view},
      {"a quote in an id", {"UA-1\"</script>"}, false, false, {},
       R"(["_setAccount", "UA-1\"<\/script>"], ["_setDomainName", "example.com"], )" + view},
  };
  // Each row sets all four inputs again on the same tracker, so no row depends on the one before
  // it.
  for (const TCase& c : cases) {
    Accounts(c.Accounts);
    O()->SetTrackCrossDomain(c.Cross);
    O()->SetTrackAlternatePropertyIDs(c.Alternate);
    O()->GetAlternatePropertyIDs()->SetLines(c.AlternateIds);
    EXPECT_EQ(Tracker->GetGAJSConfig(), c.Queue) << c.Name;
  }
}

TEST_F(GATrackerTest, AnEmptyAccountListFails) {
  Accounts({});
  for (int i = 0; i < 2; ++i) {
    try {
      // Both entry points must throw. ADD_FAILURE is reached only when the call returns normally.
      i == 0 ? Tracker->GetGAJSConfig() : Tracker->GetRenderScript();
      ADD_FAILURE() << "not refused";
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), "You have to insert at least one account!");
    }
  }
}

TEST_F(GATrackerTest, TheLiteralAndItsDomains) {
  O()->SetTrackFilesAsEvent(true);
  O()->GetFiles()->Add(".mp3");
  O()->SetEventCategory("Out\"bound");
  O()->SetDelay(0);
  const std::string literal = R"(trackFilesAsEvent:true,eventCategory:"Out\"bound",files:[".mp3"],delay:0)";
  EXPECT_THAT(Tracker->GetRenderScript(), HasSubstr(R"($("a").isdAnalyticsTracker( {)" + literal + "} );"));
  // An empty domain list leaves the member out altogether. Once filled, it becomes one
  // comma-joined string, unlike files, which is written as an array.
  EXPECT_THAT(Tracker->GetRenderScript(), Not(HasSubstr("domains")));
  O()->GetDomains()->Add("shop.example");
  O()->GetDomains()->Add("blog.example");
  EXPECT_THAT(Tracker->GetRenderScript(),
              HasSubstr(R"($("a").isdAnalyticsTracker( {)" + literal + R"(,domains:"shop.example,blog.example"} );)"));
}

TEST_F(GATrackerTest, ListsAreStoredOnlyAwayFromTheirDefaults) {
  // An unknown property name also yields false, so the EXPECT_FALSE lines alone would not notice a
  // misspelling. The EXPECT_TRUE lines further down use the same four names and prove that the
  // properties exist.
  auto stored = [](rtl::TObject* AObj, const char* AName) {
    const rtl::TPropInfo* prop = rtl::GetPropInfo(AObj, AName);
    return prop && rtl::IsStoredProp(AObj, *prop);
  };
  ASSERT_EQ(Tracker->GetGAAccountIDs()->GetCount(), 1);
  EXPECT_EQ(Tracker->GetGAAccountIDs()->Get(0), "UA-XXXXXXX-X");
  EXPECT_FALSE(stored(Tracker, "GAAccountIDs"));
  EXPECT_FALSE(stored(Tracker, "Domain"));
  EXPECT_FALSE(stored(O(), "AlternatePropertyIDs"));
  EXPECT_FALSE(stored(O(), "DefaultFiles"));
  EXPECT_EQ(O()->GetDefaultFiles()->GetCount(), 9);
  Accounts({"UA-1234-5"});
  Tracker->SetDomain("shop.example");
  O()->GetAlternatePropertyIDs()->Add("isd3");
  O()->GetDefaultFiles()->Delete(0);
  EXPECT_TRUE(stored(Tracker, "GAAccountIDs"));
  EXPECT_TRUE(stored(Tracker, "Domain"));
  EXPECT_TRUE(stored(O(), "AlternatePropertyIDs"));
  EXPECT_TRUE(stored(O(), "DefaultFiles"));
  // Putting the default lines back makes the lists unstored again, so the rule compares contents
  // and does not remember that a change took place.
  O()->GetAlternatePropertyIDs()->SetLines(TIWZQJQGATrackerOptions::DefaultAlternatePropertyIDs());
  O()->GetDefaultFiles()->SetLines(TIWZQJQGATrackerOptions::DefaultDefaultFiles());
  EXPECT_FALSE(stored(O(), "AlternatePropertyIDs"));
  EXPECT_FALSE(stored(O(), "DefaultFiles"));
}

}  // namespace zqtest_gatracker
