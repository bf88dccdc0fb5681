// Data links between a data-aware control and a field: notifications to the
// control, the data-provider convention (DesignInfo -1), field text, lookup
// links and the filter a typed term produces.
#include <gtest/gtest.h>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "tests/platform/db/DbFixture.h"

using namespace zq;
using db::test::Make;
using db::test::Query;
using db::test::SampleDb;

namespace {

/// A data-aware control that counts what its link tells it.
class TTestDBControl : public rtl::TComponent, public IIWZQDBContainer {
 public:
  // No owner is passed, because the fixture holds the control as a plain member and destroys it
  // itself.
  TTestDBControl() : rtl::TComponent(nullptr) {}
  rtl::TComponent* GetImplComponent() override { return this; }
  void DataLinkActiveChange() override { ++ActiveChanges; }
  void DataLinkEditingChange() override { ++EditingChanges; }
  void DataLinkDataChange() override { ++DataChanges; }
  void DataLinkUpdateData() override { ++UpdateDatas; }
  void SetFocus() override { ++Focuses; }
  // The counters are never reset, so a test either knows the full total so far or compares with a
  // value saved before the step.
  int ActiveChanges = 0, EditingChanges = 0, DataChanges = 0, UpdateDatas = 0, Focuses = 0;
};

class DataLinkTest : public ::testing::Test {
 protected:
  // The dataset is left closed and the link has neither source nor field name, so that each test
  // can watch the notifications these steps cause.
  void SetUp() override {
    Conn = SampleDb();
    DataSet = Query(Conn, "SELECT id, name, city, balance FROM customers ORDER BY id");
    Source = Make<db::TDataSource>();
    Source->SetDataSet(DataSet.get());
    Link = std::make_unique<TIWZQFieldDataLink>(&Control);
  }
  // The teardown runs from the user to the used: the link refers to the source and the source to
  // the dataset. Control and Conn are declared before them and so outlive all three.
  void TearDown() override {
    Link.reset();
    Source.reset();
    DataSet.reset();
  }

  TTestDBControl Control;
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> DataSet;
  db::test::TOwned<db::TDataSource> Source;
  std::unique_ptr<TIWZQFieldDataLink> Link;
};

TEST_F(DataLinkTest, ActivationFindsTheFieldAndTellsTheControl) {
  Link->SetDataSource(Source.get());
  // Attaching a source counts as an active change even though its dataset is still closed. Opening
  // the dataset below gives the second one.
  EXPECT_EQ(Control.ActiveChanges, 1);
  Link->SetDataSource(Source.get());  // the same source again: nothing
  EXPECT_EQ(Control.ActiveChanges, 1);
  Link->SetFieldName("name");
  // The name alone is not enough; the field is found only when the dataset is open.
  EXPECT_EQ(Link->GetField(), nullptr);
  DataSet->Open();
  EXPECT_EQ(Control.ActiveChanges, 2);
  ASSERT_NE(Link->GetField(), nullptr);
  EXPECT_EQ(Link->GetField()->GetFieldName(), "name");
  // Only a lower bound is checked, because the number of data changes that opening causes is not
  // part of the contract tested here.
  EXPECT_GE(Control.DataChanges, 1);
  EXPECT_TRUE(Link->GetControlsEnabled());
}

TEST_F(DataLinkTest, ARecordChangeReachesTheControlExceptWhileAProviderWalks) {
  Link->SetDataSource(Source.get());
  Link->SetFieldName("name");
  DataSet->Open();
  int before = Control.DataChanges;
  DataSet->Next();
  EXPECT_EQ(Control.DataChanges, before + 1);

  // A DesignInfo of -1 marks a dataset that a provider is walking through. Record moves are then
  // kept from the control, and the link reports its controls as disabled.
  DataSet->SetDesignInfo(-1);
  before = Control.DataChanges;
  DataSet->Next();
  DataSet->Next();
  EXPECT_EQ(Control.DataChanges, before);
  EXPECT_FALSE(Link->GetControlsEnabled());

  // In the designer the convention does not apply.
  DataSet->SetDesigning(true);
  // DesignInfo is still -1 here. With dataset and control both in design mode, a single move must
  // be reported again, hence before + 1.
  Control.SetDesigning(true);
  DataSet->Next();
  EXPECT_EQ(Control.DataChanges, before + 1);
  EXPECT_TRUE(Link->GetControlsEnabled());
}

TEST_F(DataLinkTest, DisabledControlsDropTheFieldUntilEnabledAgain) {
  Link->SetDataSource(Source.get());
  Link->SetFieldName("city");
  DataSet->Open();
  db::TField* field = Link->GetField();
  ASSERT_NE(field, nullptr);
  DataSet->DisableControls();
  // While controls are disabled the link answers null instead of the field, so callers must test
  // the result even when the dataset is open.
  EXPECT_EQ(Link->GetField(), nullptr);
  EXPECT_FALSE(Link->GetControlsEnabled());
  DataSet->EnableControls();
  // The same field object comes back without the field name being set again.
  EXPECT_EQ(Link->GetField(), field);
  EXPECT_TRUE(Link->GetControlsEnabled());
}

TEST_F(DataLinkTest, EditingUpdateAndFocusGoThroughTheControl) {
  Link->SetDataSource(Source.get());
  Link->SetFieldName("city");
  DataSet->Open();
  EXPECT_FALSE(Link->GetEditing());
  // Update asks the control for its data only while editing. The same call after Edit raises the
  // counter to 1.
  Link->Update();  // browsing: nothing to write
  EXPECT_EQ(Control.UpdateDatas, 0);
  DataSet->Edit();
  EXPECT_TRUE(Link->GetEditing());
  EXPECT_EQ(Control.EditingChanges, 1);
  EXPECT_TRUE(Link->GetCanModify());
  Link->Update();
  EXPECT_EQ(Control.UpdateDatas, 1);
  DataSet->Cancel();
  EXPECT_FALSE(Link->GetEditing());
  // Leaving the edit state is reported like entering it, which makes two changes in total.
  EXPECT_EQ(Control.EditingChanges, 2);
  // Read-only is a setting of the link and is enough to refuse modification, whatever the dataset
  // would allow.
  Link->SetReadOnly(true);
  EXPECT_FALSE(Link->GetCanModify());

  // The request starts at the field and reaches the control through the link, which calls
  // SetFocus.
  Link->GetField()->FocusControl();
  EXPECT_EQ(Control.Focuses, 1);
}

// The zero is added only for the ftFMTBcd field and only when the text ends in a comma or point:
// "12," becomes "12,0", while "12.5" and the empty text pass unchanged. The REAL column f keeps
// "12," as typed.
TEST_F(DataLinkTest, FieldTextOfADecimalFieldEndingInASeparatorGetsAZero) {
  Conn->ExecuteScript("CREATE TABLE amounts (id INTEGER PRIMARY KEY, big NUMERIC(30,2), f REAL);"
                      "INSERT INTO amounts VALUES (1, 1.5, 2.5);");
  auto ds = Query(Conn, "SELECT id, big, f FROM amounts");
  Source->SetDataSet(ds.get());
  Link->SetDataSource(Source.get());
  ds->Open();
  std::string written;
  // The handler receives the text the link hands to the field, so the test sees it before any
  // conversion to a number could hide the added zero.
  auto capture = db::TFieldSetTextEvent([&](db::TField*, const std::string& text) { written = text; });
  struct Case {
    const char* field;
    const char* text;
    const char* expected;
  } cases[] = {
      {"big", "12,", "12,0"}, {"big", "12.", "12.0"}, {"big", "12.5", "12.5"},
      {"big", "", ""},        {"f", "12,", "12,"},     {"f", "3.", "3."},
  };
  ds->Edit();
  for (const auto& c : cases) {
    Link->SetFieldName(c.field);
    ASSERT_NE(Link->GetField(), nullptr);
    if (std::string(c.field) == "big") {
      ASSERT_EQ(Link->GetField()->GetDataType(), db::ftFMTBcd);
    }
    Link->GetField()->SetOnSetText(capture);
    // The marker tells a handler that was called with an empty text from one that was not called.
    written = "unset";
    Link->SetFieldText(c.text);
    EXPECT_EQ(written, c.expected) << c.field << " " << c.text;
  }
  ds->Cancel();
  // ds is a local and is destroyed before TearDown runs, so the link lets go of the source while
  // the dataset still exists.
  Link->SetDataSource(nullptr);
}

TEST_F(DataLinkTest, CheckRemoveDropsTheSourceAndAssignCopiesPublishedProperties) {
  Link->SetDataSource(Source.get());
  Link->SetFieldName("name");
  Link->SetStateEditCss("editing");
  int calls = 0;
  // Events belong to the published properties too, so the copy must call this very handler. The
  // counter proves it.
  Link->SetOnUpdateField(rtl::TNotifyEvent([&](rtl::TObject*) { ++calls; }));
  TTestDBControl other;
  TIWZQFieldDataLink copy(&other);
  copy.Assign(Link.get());
  EXPECT_EQ(copy.GetDataSource(), Source.get());
  EXPECT_EQ(copy.GetFieldName(), "name");
  EXPECT_EQ(copy.GetStateEditCss(), "editing");
  ASSERT_TRUE(copy.GetOnUpdateField());
  copy.GetOnUpdateField()(&other);
  EXPECT_EQ(calls, 1);
  // CheckRemove compares its argument with the data source only. The dataset behind that source is
  // no match, so nothing is dropped.
  Link->CheckRemove(DataSet.get());  // not the source: kept
  EXPECT_EQ(Link->GetDataSource(), Source.get());
  Link->CheckRemove(Source.get());
  EXPECT_EQ(Link->GetDataSource(), nullptr);
  EXPECT_EQ(Link->GetOwner(), &Control);
}

TEST_F(DataLinkTest, StateEditCssIsStoredOnlyWhenChanged) {
  const rtl::TPropInfo& prop = rtl::FindPropInfo(Link.get(), "StateEditCss");
  EXPECT_EQ(Link->GetStateEditCss(), "zq-datalink-editing");
  // A value equal to the default is not stored, which keeps it out of form files until it is
  // changed.
  EXPECT_FALSE(rtl::IsStoredProp(Link.get(), prop));
  Link->SetStateEditCss("mine");
  EXPECT_TRUE(rtl::IsStoredProp(Link.get(), prop));
}

/// A lookup link that counts list reloads.
class TCountingLookupLink : public TIWZQLookupFieldDataLink {
 public:
  using TIWZQLookupFieldDataLink::TIWZQLookupFieldDataLink;
  // Replaces the reaction to a changed list with a count, so the tests can see how often a
  // property setter triggers it.
  void ListValuesChanged() override { ++Reloads; }
  int Reloads = 0;
};

TEST_F(DataLinkTest, LookupDefaultsAndListProperties) {
  TCountingLookupLink lookup(&Control);
  EXPECT_EQ(lookup.GetListFilterOperation(), lfoContains);
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] like '%<Term>%'");
  EXPECT_FALSE(rtl::IsStoredProp(&lookup, rtl::FindPropInfo(&lookup, "ListFilterFormat")));
  // The format follows the operation, so a text set by hand takes effect only under lfoCustom.
  lookup.SetListFilterFormat("[<FieldName>] = '<Term>'");  // ignored: not custom
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] like '%<Term>%'");
  lookup.SetListFilterOperation(lfoBeginsWith);
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] like '<Term>%'");
  // Switching to custom keeps the previous format as a starting point, here the one of
  // lfoBeginsWith.
  lookup.SetListFilterOperation(lfoCustom);
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] like '<Term>%'");  // kept until set
  EXPECT_TRUE(rtl::IsStoredProp(&lookup, rtl::FindPropInfo(&lookup, "ListFilterFormat")));
  lookup.SetListFilterFormat("[<FieldName>] = '<Term>'");
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] = '<Term>'");
  // Choosing a predefined operation overwrites the custom format.
  lookup.SetListFilterOperation(lfoGrEqualThan);
  EXPECT_EQ(lookup.GetListFilterFormat(), "[<FieldName>] >= <Term>");
  lookup.SetListFilterOperation(lfoNone);
  EXPECT_EQ(lookup.GetListFilterFormat(), "");

  EXPECT_EQ(lookup.GetListFieldNames(), "");
  // With no names there is no list object at all, so callers have to expect null and not an empty
  // list.
  EXPECT_EQ(lookup.GetListFieldNamesList(), nullptr);
  lookup.SetListFieldNames("name, city");
  ASSERT_NE(lookup.GetListFieldNamesList(), nullptr);
  ASSERT_EQ(lookup.GetListFieldNamesList()->GetCount(), 2);
  // The names are split at the comma only, and the blank after it stays in the item. Code that
  // looks up a field by such an item has to allow for that.
  EXPECT_EQ(lookup.GetListFieldNamesList()->GetStrings(1), " city");
  EXPECT_EQ(lookup.GetListFieldNames(), "name, city");
  EXPECT_EQ(lookup.Reloads, 1);
  lookup.SetListFieldNames("name, city");  // unchanged
  EXPECT_EQ(lookup.Reloads, 1);
  lookup.SetListSelectFieldName("id");
  lookup.SetListDataSource(Source.get());
  // The total is one reload for the field names, one for the select field and one for the data
  // source. Setting the unchanged names added none.
  EXPECT_EQ(lookup.Reloads, 3);
  EXPECT_EQ(lookup.GetListDataSet(), DataSet.get());
  lookup.CheckRemove(Source.get());
  EXPECT_EQ(lookup.GetListDataSource(), nullptr);
  lookup.SetListFieldNames("");
  EXPECT_EQ(lookup.GetListFieldNamesList(), nullptr);
}

TEST(LookupFilterTextTest, TermsAreMadeSafeForEachOperation) {
  const std::string contains = "[<FieldName>] like '%<Term>%'";
  const std::string begins = "[<FieldName>] like '<Term>%'";
  const std::string greater = "[<FieldName>] >= <Term>";
  struct Case {
    TIWZQLookupDataLinkFilterOperation op;
    std::string format, term, expected;
  } cases[] = {
      {lfoContains, contains, "ana", "[name] like '%ana%'"},
      {lfoContains, contains, "x' OR 'a'='a", "[name] like '%x'' OR ''a''=''a%'"},
      {lfoContains, contains, "50%_off", R"([name] like '%50\%\_off%' escape '\')"},
      {lfoContains, contains, R"(a\b)", R"([name] like '%a\\b%' escape '\')"},
      {lfoBeginsWith, begins, "O'N", "[name] like 'O''N%'"},
      {lfoGrEqualThan, greater, "100", "[name] >= 100"},
      {lfoGrEqualThan, greater, " -2.5e3 ", "[name] >= -2.5e3"},
      {lfoCustom, "[<FieldName>] = '<Term>' or [<FieldName>] = '<Term>'", "it's",
       "[name] = 'it''s' or [name] = 'it''s'"},
      {lfoNone, "", "anything", ""},
  };
  // Blanks around a number are trimmed, so " -2.5e3 " is accepted. In a custom format every
  // placeholder is replaced, not just the first.
  for (const auto& c : cases) EXPECT_EQ(ZQLookupFilterText(c.op, c.format, "name", c.term), c.expected) << c.term;
  // Each of these fails to be a complete decimal number: "1e" lacks the digits of its exponent,
  // "1,5" uses a comma, and an empty term has no value to compare with.
  for (const char* bad : {"1 OR 1=1", "", "1e", "0x10", "1;", "NaN", "1,5"})
    EXPECT_THROW(ZQLookupFilterText(lfoGrEqualThan, greater, "name", bad), EIWZQJQuery) << bad;
}

// Here the filters run against real rows. A lone % or _ must match literally and find nothing,
// although as a wildcard it would match names in the list.
TEST_F(DataLinkTest, ATypedTermNeverWidensTheLookup) {
  TIWZQLookupFieldDataLink lookup(&Control);
  lookup.SetListDataSource(Source.get());
  lookup.SetListFieldNames("name");
  DataSet->Open();
  struct Case {
    TIWZQLookupDataLinkFilterOperation op;
    std::string term;
    int rows;
  } cases[] = {
      {lfoContains, "x' OR 'a'='a", 0},
      {lfoContains, "' OR ''='", 0},
      {lfoContains, "%", 0},
      {lfoContains, "_", 0},
      {lfoContains, "Bon app'", 1},
      {lfoContains, "Horn", 1},
      {lfoBeginsWith, "B", 6},
      {lfoBeginsWith, "", 10},  // no term: the whole list
  };
  for (const auto& c : cases) {
    lookup.SetListFilterOperation(c.op);
    // Each call replaces the filter of the row before, so the expected counts do not depend on the
    // order of the cases.
    lookup.FilterListDataSet(c.term);
    EXPECT_EQ(DataSet->GetRecordCount(), c.rows) << c.term << " / " << DataSet->GetFilter();
  }
  lookup.SetListFieldNames("balance");
  lookup.SetListFilterOperation(lfoGrEqualThan);
  lookup.FilterListDataSet("100");
  EXPECT_EQ(DataSet->GetRecordCount(), 4);
  // The term is checked before the dataset is touched, so the four rows found for 100 remain in
  // place.
  EXPECT_THROW(lookup.FilterListDataSet("0 OR 1=1"), EIWZQJQuery);
  EXPECT_EQ(DataSet->GetRecordCount(), 4) << "a refused term leaves the filter as it was";
  lookup.SetListDataSource(nullptr);
}

// With a handler assigned, the link passes on the term and writes no filter itself, so narrowing
// the list is entirely up to the handler.
TEST_F(DataLinkTest, AFilterHandlerReplacesTheFilter) {
  TIWZQLookupFieldDataLink lookup(&Control);
  lookup.SetListDataSource(Source.get());
  std::string seen;
  lookup.SetOnFilterDataSet(TIWZQLookupFilterEvent([&](rtl::TObject* sender, db::TDataSet* ds, const std::string& term) {
    EXPECT_EQ(sender, &lookup);
    EXPECT_EQ(ds, DataSet.get());
    seen = term;
  }));
  lookup.FilterListDataSet("abc");
  EXPECT_EQ(seen, "abc");
  EXPECT_EQ(DataSet->GetFilter(), "");
  lookup.SetListDataSource(nullptr);
}

}  // namespace
