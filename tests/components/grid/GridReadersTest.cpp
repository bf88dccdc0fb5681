// The grid's JSON and XML readers and their sub-grid readers: each reader's
// defaults, what an unchanged and a changed reader write into the grid's
// option literal, and the class of each reader's sub-grid reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/components/grid/GridOptionsFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// Each test reaches the JSON and XML readers through Opts and judges them in two ways: getters and
// run-time property lookups show what a reader holds, and Literal() shows what it passes on to the
// grid. The defaults checked first carry the later tests, because a member that equals its own
// reader's default is left out of the literal. Where several changes are tried in one test,
// Renew() comes after each so that every literal is checked for one change.
class GridReadersTest : public zqtest::GridOptionsFixture {};

TEST_F(GridReadersTest, EachReaderHasTheDefaultsOfTheRepliesItReads) {
  struct Row {
    const char* What;
    TIWZQJQGridReader* Reader;
    std::string Page, Total, Records;
  };
  // Only page, total and records differ between the readers: the XML ones are selectors that go
  // through the rows element, the JSON ones plain member names.
  const std::vector<Row> rows = {
      {"json", Opts->GetJsonReader(), "page", "total", "records"},
      {"xml", Opts->GetXmlReader(), "rows>page", "rows>total", "rows>records"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    EXPECT_EQ(r.Reader->GetRow(), "row");
    EXPECT_EQ(r.Reader->GetRoot(), "rows");
    EXPECT_EQ(r.Reader->GetPage(), r.Page);
    EXPECT_EQ(r.Reader->GetTotal(), r.Total);
    EXPECT_EQ(r.Reader->GetRecords(), r.Records);
    EXPECT_EQ(r.Reader->GetCell(), "cell");
    EXPECT_EQ(r.Reader->GetId(), "[id]");
    EXPECT_EQ(r.Reader->GetUserData(), "userdata");
    EXPECT_TRUE(r.Reader->GetRepeatItems());
    EXPECT_EQ(r.Reader->GetSubGrid()->GetRoot(), "rows");
    EXPECT_EQ(r.Reader->GetSubGrid()->GetCell(), "cell");
    EXPECT_TRUE(r.Reader->GetSubGrid()->GetRepeatItems());
  }
  EXPECT_EQ(Opts->GetXmlReader()->GetSubGrid()->GetRow(), "row");
}

TEST_F(GridReadersTest, EachReaderReadsSubGridRowsWithItsOwnKindOfReader) {
  // The qualified call picks the base class's getter, so the check covers the object that code
  // holding a plain TIWZQJQGridReader pointer gets.
  EXPECT_EQ(Opts->GetJsonReader()->TIWZQJQGridReader::GetSubGrid()->ClassType(),
            TIWZQJQSubGridJsonReader::StaticClass());
  EXPECT_EQ(Opts->GetXmlReader()->TIWZQJQGridReader::GetSubGrid()->ClassType(),
            TIWZQJQSubGridXmlReader::StaticClass());
  // The published property hands out the same object.
  rtl::Variant sub = rtl::GetPropValue(Opts->GetXmlReader(), "SubGrid");
  EXPECT_EQ(sub.RawObject(), Opts->GetXmlReader()->GetSubGrid());
}

TEST_F(GridReadersTest, UnchangedReadersWriteNothing) {
  Opts->GetJsonReader()->GetSubGrid();
  Opts->GetXmlReader()->GetSubGrid()->GetRow();
  // The whole literal is compared, so even an empty reader object would fail here; asking for the
  // sub-grid readers must not count as a change.
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
}

TEST_F(GridReadersTest, ChangedMembersAreWrittenUnderTheReader) {
  struct Case {
    const char* What;
    std::function<void(TIWZQJQGridOptions*)> Set;
    std::string Expected;
  };
  // The two page cases swap the defaults: "page" is a change for the XML reader, whose default is
  // "rows>page", and "rows>page" is one for the JSON reader.
  const std::vector<Case> cases = {
      {"xml page", [](TIWZQJQGridOptions* o) { o->GetXmlReader()->SetPage("page"); }, R"("xmlReader":{"page":"page"})"},
      {"json page", [](TIWZQJQGridOptions* o) { o->GetJsonReader()->SetPage("rows>page"); },
       R"("jsonReader":{"page":"rows>page"})"},
      {"json items", [](TIWZQJQGridOptions* o) { o->GetJsonReader()->SetRepeatItems(false); },
       R"("jsonReader":{"repeatitems":false})"},
      {"xml sub-grid row", [](TIWZQJQGridOptions* o) { o->GetXmlReader()->GetSubGrid()->SetRow("line"); },
       R"("xmlReader":{"subgrid":{"row":"line"}})"},
      {"json sub-grid root", [](TIWZQJQGridOptions* o) { o->GetJsonReader()->GetSubGrid()->SetRoot("items"); },
       R"("jsonReader":{"subgrid":{"root":"items"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Set(Opts);
    EXPECT_THAT(Literal(), HasSubstr(c.Expected));
    Renew();
  }
}

TEST_F(GridReadersTest, TheXmlReadersDefaultIsNotWrittenOnTheJsonReader) {
  // Each reader compares with its own defaults.
  Opts->GetXmlReader()->SetPage("page");
  // The same value on both readers gives different results: it equals the JSON default and differs
  // from the XML one.
  Opts->GetJsonReader()->SetPage("page");
  EXPECT_THAT(Literal(), HasSubstr(R"("xmlReader":{"page":"page"})"));
  EXPECT_THAT(Literal(), Not(HasSubstr("jsonReader")));
}

TEST_F(GridReadersTest, ThePageMembersArePublishedByTheTwoReaders) {
  for (const char* prop : {"Page", "Total", "Records", "SubGrid", "Row", "Root", "Cell", "Id", "UserData",
                           "RepeatItems"}) {
    SCOPED_TRACE(prop);
    EXPECT_NE(rtl::GetPropInfo(TIWZQJQGridJsonReader::StaticClass(), prop), nullptr);
    EXPECT_NE(rtl::GetPropInfo(TIWZQJQGridXmlReader::StaticClass(), prop), nullptr);
  }
  // The base class has the getters but does not publish the property, so a lookup by name has to
  // start from one of the two derived classes.
  EXPECT_EQ(rtl::GetPropInfo(TIWZQJQGridReader::StaticClass(), "Page"), nullptr);
  rtl::SetPropValue(Opts->GetXmlReader(), "Records", rtl::Variant(std::string("count")));
  EXPECT_EQ(Opts->GetXmlReader()->GetRecords(), "count");
}

}  // namespace
