// The grid's column list: default names, the name index and the reserved
// names, positions and jqGrid's remapColumns array, and what a column writes
// into "colModel".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColumns.h"
#include "platform/classes/TypInfo.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

class GridColumnsTest : public ::testing::Test {
 protected:
  // The model is made without an owner or a grid, so the tests see the column list alone and
  // TearDown has to free it.
  void SetUp() override { Model = rtl::Create<TIWZQJQGridColModel>(nullptr, std::string("colModel")); }
  void TearDown() override { Model->Free(); }
  // Lists the names by collection index, which is not the display order once a position has been
  // changed.
  std::vector<std::string> Names() const {
    std::vector<std::string> r;
    for (int i = 0; i < Model->GetCount(); ++i) r.push_back(Model->GetItem(i)->GetName());
    return r;
  }
  static std::string Literal(TIWZQJQGridCol* ACol) { return ACol->GetJSon()->AsJSon(false, true, true); }
  // Returns the text of the grid's own exception. Another exception type passes through and fails
  // the test, and the fixed text for "no exception" makes a missing error show up as a plain
  // mismatch.
  static std::string Message(const std::function<void()>& AAction) {
    try {
      AAction();
    } catch (const EIWZQJQGrid& e) {
      return e.what();
    }
    return "(nothing raised)";
  }

  TIWZQJQGridColModel* Model = nullptr;
};

TEST_F(GridColumnsTest, NewColumnsAreNamedByTheFirstFreeNumberFromTheirIndex) {
  Model->Add();
  Model->Add();
  Model->Add();
  EXPECT_EQ(Names(), (std::vector<std::string>{"col0", "col1", "col2"}));
  // Two columns remain, so the new one gets index 2 and tries "col2" first. That name is taken, so
  // the number goes up to 3. The gap left by "col1" lies below the starting number and is not
  // filled.
  Model->GetItem(1)->Free();
  Model->Add();
  EXPECT_EQ(Names(), (std::vector<std::string>{"col0", "col2", "col3"}));
  // The name index must follow both changes: the new name leads to the column at place 2, and the
  // freed column's name leads nowhere.
  EXPECT_EQ(Model->GetItemByName("col3"), Model->GetItem(2));
  EXPECT_EQ(Model->GetItemByName("col1"), nullptr);
}

/// One member of an option class: its place, JSON name, published property,
/// the property's text on a new object (null: an object or function member,
/// not compared) and its flags.
struct TMemberRow {
  int Index;
  const char* Json;
  const char* Prop;
  const char* Default;
  // The defaults suit an ordinary member, so only special rows spell the flags out: "providername"
  // is not generated, and the two SQL members are unchangeable as well.
  bool Unchangeable = false, Generate = true;
};

// The count is asserted first, so a table of the wrong size stops the check before members are
// fetched by index. The assertion leaves only this function, so the calling test goes on with its
// next class.
void ExpectMembers(TIWZQJSon* AObj, int ACount, const std::vector<TMemberRow>& ARows) {
  ASSERT_EQ(AObj->GetClassData()->MemberCount(), ACount);
  for (const TMemberRow& r : ARows) {
    SCOPED_TRACE(r.Json);
    TZQJSonMember* m = AObj->GetClassData()->GetMember(r.Index);
    EXPECT_EQ(m->GetName(), r.Json);
    EXPECT_EQ(AObj->GetPropNameByIndex(r.Index), r.Prop);
    EXPECT_EQ(m->GetUnchangeable(), r.Unchangeable);
    EXPECT_EQ(m->GetGenerateJSon(), r.Generate);
    if (r.Default) {
      // Values are compared as the text of the published property: an enumeration by its
      // constant's name, as in "gaLeft", a boolean as "True" or "False", a number as "150".
      EXPECT_EQ(rtl::GetPropValue(AObj, r.Prop).AsString(), r.Default);
    }
  }
}

TEST_F(GridColumnsTest, EachColumnClassHasItsMemberTable) {
  TIWZQJQGridCol* c = Model->Add();
  // The count covers places 0 to 40, but place 2 has no row and is therefore checked only through
  // the count. The rows for "index" and "name" expect "col0" because this is the model's first
  // column.
  ExpectMembers(c, 41, {
      {0, "align", "Align", "gaLeft"},
      {1, "cellattr", "OnCellAttr", nullptr},
      {3, "datefmt", "DateFmt", "Y-m-d"},
      {4, "defval", "DefVal", ""},
      {5, "editable", "Editable", "False"},
      {6, "editoptions", "EditOptions", nullptr},
      {7, "editrules", "EditRules", nullptr},
      {8, "edittype", "EditType", "gcetText"},
      {9, "firstsortorder", "FirstSortOrder", "gcfsoDefault"},
      {10, "fixed", "Fixed", "False"},
      {11, "formoptions", "FormOptions", nullptr},
      {12, "frozen", "Frozen", "False"},
      {13, "hidedlg", "HideDlg", "False"},
      {14, "hidden", "Hidden", "False"},
      {15, "index", "Idx", "col0"},
      {16, "jsonmap", "JsonMap", ""},
      {17, "key", "Key", "False"},
      {18, "label", "Label_", ""},
      {19, "name", "Name", "col0"},
      {20, "resizable", "Resizable", "True"},
      {21, "search", "Search", "True"},
      {22, "searchoptions", "SearchOptions", nullptr},
      {23, "sortable", "Sortable", "True"},
      {24, "stype", "SType", "cstText"},
      {25, "surl", "SUrl", ""},
      {26, "title", "Title", "True"},
      {27, "width", "Width", "150"},
      {28, "xmlmap", "XmlMap", ""},
      {29, "viewable", "Viewable", "True"},
      {30, "caption", "Caption", ""},
      {31, "searchrules", "SearchRules", nullptr},
      {32, "formatter", "Formatter", "gcfNone"},
      {33, "formatoptions", "FormatOptions", nullptr},
      {34, "summaryType", "SummaryType", "gcstNone"},
      {35, "summaryTpl", "SummaryTpl", "{0}"},
      {36, "providername", "ProviderName", "", false, false},
      {37, "unformat", "OnUnformat", nullptr},
      {38, "SQLPrefix", "SQLPrefix", "", true, false},
      {39, "SQLFieldName", "SQLFieldName", "", true, false},
      {40, "captionAlign", "CaptionAlign", "gaCenter"},
  });
  // Twelve members and eleven rows: place 3 has no row here and counts only towards the total.
  ExpectMembers(c->GetSearchOptions(), 12, {
      {0, "dataUrl", "DataUrl", ""},
      {1, "buildSelect", "OnBuildSelect", nullptr},
      {2, "dataInit", "OnDataInit", nullptr},
      {4, "searchhidden", "SearchHidden", "False"},
      {5, "sopt", "SOpt", nullptr},
      {6, "searchoperators", "SearchOperators", nullptr},
      {7, "defaultValue", "DefaultValue", ""},
      {8, "value", "Value", ""},
      {9, "custom_element", "OnCustomElement", nullptr},
      {10, "custom_value", "OnCustomValue", nullptr},
      {11, "clearSearch", "ClearSearch", "True"},
  });
  ExpectMembers(c->GetSearchRules(), 11, {
      {0, "required", "Required", "False"},
      {1, "number", "Number", "False"},
      {2, "integer", "Integer_", "False"},
      {3, "minValue", "MinValue", "0"},
      {4, "maxValue", "MaxValue", "0"},
      {5, "email", "EMail", "False"},
      {6, "url", "Url", "False"},
      {7, "date", "Date", "False"},
      {8, "time", "Time", "False"},
      {9, "custom", "Custom", "False"},
      {10, "custom_func", "OnCustom", nullptr},
  });
}

TEST_F(GridColumnsTest, NamesAreCheckedAgainstTheReservedWordsAndTheOtherColumns) {
  TIWZQJQGridCol* a = Model->Add();
  TIWZQJQGridCol* b = Model->Add();
  // This differs only in case from the reserved "rows", so it is accepted, while the exact "rows"
  // is refused in the cases below.
  a->SetName("Rows");  // names are compared case-sensitively
  EXPECT_EQ(Model->GetItemByName("Rows"), a);
  struct Case {
    std::string Name, Error;
  };
  for (const Case& c : std::vector<Case>{
           {"", "Column name cannot be left empty!"},
           {"rows", "\"rows\" is a reserved word and cannot be a column name!"},
           {"_search", "\"_search\" is a reserved word and cannot be a column name!"},
           {"Rows", "A column named \"Rows\" exists already!"},
       }) {
    SCOPED_TRACE(c.Name);
    // The check must come before any change. After a refused name the column keeps its old name
    // and sort index and is still found under "col1"; a half-done rename would leave the name
    // index out of step with the column.
    EXPECT_EQ(Message([&] { b->SetName(c.Name); }), c.Error);
    EXPECT_EQ(b->GetName(), "col1");
    EXPECT_EQ(b->GetIdx(), "col1");
    EXPECT_EQ(Model->GetItemByName("col1"), b);
  }
  EXPECT_EQ(Model->GetItemByName("Rows"), a);
  // "id", the commonest key column of a table, is a column name: the row id
  // stands in its place in the requests.
  b->SetName("id");
  // The new name also becomes the sort index, as with other renames.
  EXPECT_EQ(Model->GetItemByName("id"), b);
  EXPECT_EQ(b->GetIdx(), "id");
  // "id" is in this list although SetName accepts it, so membership in the list alone does not
  // decide whether a name is refused.
  EXPECT_EQ(ZQGridReservedNames(),
            (std::vector<std::string>{"_search", "id", "nd", "oper", "page", "rows", "sidx", "sord"}));
}

TEST_F(GridColumnsTest, RenamingWritesNameAndIndexAndMovesTheIndexKey) {
  TIWZQJQGridCol* c = Model->Add();
  // One call changes three things: the name, the sort index and the key in the name index. The old
  // key "col0" has to go, or a lookup would still find the column under it.
  c->SetName("Amount");
  EXPECT_EQ(Model->GetItemByName("Amount"), c);
  EXPECT_EQ(Model->GetItemByName("col0"), nullptr);
  EXPECT_EQ(Model->GetItemByIndex("Amount"), c);
  EXPECT_THAT(Literal(c), HasSubstr("\"index\":\"Amount\""));
  EXPECT_THAT(Literal(c), HasSubstr("\"name\":\"Amount\""));
  // Here only the sort index is set, and the lookup by index moves to the new value just as the
  // lookup by name does after a rename.
  c->SetIdx("amount_sort");
  EXPECT_EQ(Model->GetItemByIndex("amount_sort"), c);
  EXPECT_EQ(Model->GetItemByIndex("Amount"), nullptr);
}

TEST_F(GridColumnsTest, ANewColumnWritesItsNameIndexAndSearchOperators) {
  // Members still at their defaults, such as the width of 150 or the left alignment, are left out.
  // The search operators are written even though nobody set them, and their order is part of the
  // expected text.
  EXPECT_EQ(Literal(Model->Add()),
            R"({"searchoptions":{"sopt":["eq","ne","bw","bn","in","ni","ew","en","cn","nc"]},"index":"col0","name":"col0"})");
}

TEST_F(GridColumnsTest, OnlyOneColumnIsTheKey) {
  TIWZQJQGridCol* a = Model->Add();
  TIWZQJQGridCol* b = Model->Add();
  a->SetKey(true);
  // Making b the key takes the mark from a, so the setter reaches into the other columns of the
  // model.
  b->SetKey(true);
  EXPECT_FALSE(a->GetKey());
  EXPECT_TRUE(b->GetKey());
  // Setting the key on the column that already has it must not clear it while the others are being
  // cleared.
  b->SetKey(true);
  EXPECT_TRUE(b->GetKey());
  // Giving up the key does not hand it back to the earlier column, so a model may have no key at
  // all.
  b->SetKey(false);
  EXPECT_FALSE(a->GetKey());
  EXPECT_FALSE(b->GetKey());
}

TEST_F(GridColumnsTest, WhatAColumnWrites) {
  struct Case {
    const char* What;
    std::function<void(TIWZQJQGridCol*)> Set;
    std::string Expected;
    // False turns the case round: the expected text must not occur in the literal.
    bool Present;
  };
  // The time and date-time formatters both go out as "date", since the distinction exists only on
  // the server side of the column. A custom summary without a handler is written as an empty
  // function. The label case shows "</script>" written with "<\/", because the plain form would
  // end a script block in the page.
  const std::vector<Case> cases = {
      {"time as date", [](TIWZQJQGridCol* c) { c->SetFormatter(gcfTime); }, "\"formatter\":\"date\"", true},
      {"date-time as date", [](TIWZQJQGridCol* c) { c->SetFormatter(gcfDateTime); }, "\"formatter\":\"date\"", true},
      {"integer", [](TIWZQJQGridCol* c) { c->SetFormatter(gcfInteger); }, "\"formatter\":\"integer\"", true},
      {"custom summary", [](TIWZQJQGridCol* c) { c->SetSummaryType(gcstCustom); }, "\"summaryType\":function(){}", true},
      {"sum", [](TIWZQJQGridCol* c) { c->SetSummaryType(gcstSum); }, "\"summaryType\":\"sum\"", true},
      {"caption", [](TIWZQJQGridCol* c) { c->SetCaption("Amount"); }, "Amount", false},
      {"server-only", [](TIWZQJQGridCol* c) {
         c->SetProviderName("P");
         c->SetSQLPrefix("T");
         c->SetSQLFieldName("F");
       }, "\"P\"", false},
      {"width", [](TIWZQJQGridCol* c) { c->SetWidth(80); }, "\"width\":80", true},
      {"label", [](TIWZQJQGridCol* c) { c->SetLabel_("</script>\""); }, R"("label":"<\/script>\"")", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case gets a new column and frees it at the end, so settings do not carry over and the
    // model is empty again for the next one.
    TIWZQJQGridCol* col = Model->Add();
    c.Set(col);
    if (c.Present)
      EXPECT_THAT(Literal(col), HasSubstr(c.Expected));
    else
      EXPECT_THAT(Literal(col), Not(HasSubstr(c.Expected)));
    col->Free();
  }
}

TEST_F(GridColumnsTest, ANewFormatterStartsWithEmptyFormatOptions) {
  TIWZQJQGridCol* c = Model->Add();
  c->SetFormatter(gcfNumber);
  EXPECT_EQ(c->GetFormatter(), gcfNumber);
  TIWZQJSon* after = c->GetFormatOptions();
  ASSERT_NE(after, nullptr);
  // The class of the options depends on the formatter, so SetFormatter has to replace the options
  // object. A pointer to the options taken before such a change should not be relied on
  // afterwards.
  EXPECT_EQ(after->ClassType(), c->GetFormatterOptionsClass(gcfNumber));
}

TEST_F(GridColumnsTest, MappingAndSQLNames) {
  TIWZQJQGridCol* c = Model->Add();
  c->SetName("Amount");
  // Without a provider name, both the mapping name and the SQL name fall back on the column's
  // name.
  EXPECT_EQ(c->GetMappingName(), "Amount");
  EXPECT_EQ(c->GetSQLName(), "Amount");
  c->SetProviderName("AMT");
  EXPECT_EQ(c->GetMappingName(), "AMT");
  EXPECT_EQ(c->GetSQLName(), "AMT");
  // For SQL the field name goes before the provider name, which in turn goes before the column
  // name. The prefix is joined on with a dot even if the field name has one already: "x" and
  // "o.amount" give "x.o.amount". The display name is not affected.
  c->SetSQLFieldName("o.amount");
  c->SetSQLPrefix("x");
  EXPECT_EQ(c->GetSQLName(), "x.o.amount");
  EXPECT_EQ(c->GetDisplayName(), "Amount");
}

TEST_F(GridColumnsTest, PositionsFollowTheDisplayOrder) {
  for (int i = 0; i < 3; ++i) Model->Add();
  EXPECT_FALSE(Model->GetHasDifferentPositions());
  EXPECT_EQ(Model->GetPosJSon(0), "[0,1,2]");
  EXPECT_EQ(Model->GetItem(1)->GetPosition(), 1);
  EXPECT_FALSE(Model->GetItem(1)->IsPositionStored());
  // Moving the last column to the front pushes the others back by one, so the positions by index
  // become 1, 2, 0. No two columns share a place.
  Model->GetItem(2)->SetPosition(0);  // shown order: col2, col0, col1
  EXPECT_TRUE(Model->GetHasDifferentPositions());
  EXPECT_EQ(Model->GetItem(0)->GetPosition(), 1);
  EXPECT_EQ(Model->GetItem(1)->GetPosition(), 2);
  EXPECT_EQ(Model->GetItem(2)->GetPosition(), 0);
  EXPECT_TRUE(Model->GetItem(2)->IsPositionStored());
  // Place by place, the index of the column shown there, after the system columns.
  EXPECT_EQ(Model->GetPosJSon(0), "[2,0,1]");
  // With two system columns, places 0 and 1 stay as they are and each column index is raised by 2:
  // 2, 0, 1 become 4, 2, 3. Listing positions by column instead would give 3, 4, 2, so this case
  // fixes the direction of the array.
  EXPECT_EQ(Model->GetPosJSon(2), "[0,1,4,2,3]");
  // After "col0" is gone, "col1" has index 0 and "col2" index 1. "col2" is still shown first,
  // which gives [1,0]; the position list must shrink and its indexes move down together.
  Model->GetItem(0)->Free();
  EXPECT_EQ(Model->GetPosList().size(), 2u);
  EXPECT_EQ(Model->GetPosJSon(0), "[1,0]");
}

TEST_F(GridColumnsTest, ASwapGivesTheSameArrayEitherWay) {
  Model->Add();
  Model->Add();
  // With two columns, the order by place and the positions by column are both 1, 0, so the result
  // is the same whichever way it is read. Raised by the two system columns, it ends in 3, 2.
  Model->GetItem(0)->SetPosition(1);
  EXPECT_EQ(Model->GetPosJSon(2), "[0,1,3,2]");
}

TEST_F(GridColumnsTest, FrozenColumns) {
  Model->Add();
  EXPECT_FALSE(Model->GetHasFrozenCols());
  // One frozen column among others is enough for the model to report it.
  Model->Add()->SetFrozen(true);
  EXPECT_TRUE(Model->GetHasFrozenCols());
}

TEST_F(GridColumnsTest, SearchOptions) {
  TIWZQJQGridCol* c = Model->Add();
  TIWZQJQGridColSearchOptions* so = c->GetSearchOptions();
  EXPECT_EQ(so->GetCol(), c);
  // Operators added to this list replace the ten default ones in what is written, and they keep
  // the order in which they were added, not an order by kind.
  so->GetSearchOperators()->Add()->SetOperation(gsoContains);
  EXPECT_EQ(so->GetJSon()->AsJSon(false, true, true), R"({"sopt":["cn"]})");
  so->GetSearchOperators()->Add()->SetOperation(gsoEqual);
  EXPECT_EQ(so->GetJSon()->AsJSon(false, true, true), R"({"sopt":["cn","eq"]})");
  so->GetSearchOperators()->Clear();
  // The operators can come from the list or from SOpt, so both are emptied before "sopt" is
  // expected to vanish from the column's literal.
  so->SetSOpt({});
  EXPECT_THAT(Literal(c), Not(HasSubstr("sopt")));
}

TEST_F(GridColumnsTest, SearchRuleBoundsCountOnlyForIntegers) {
  TIWZQJQGridColSearchRules* r = Model->Add()->GetSearchRules();
  r->SetMinValue(1);
  r->SetMaxValue(9);
  // With nothing to write, GetJSon may give null, which is taken as an empty text. Searching for
  // "Value" covers both "minValue" and "maxValue": the bounds are stored but held back while the
  // rule is not for integers.
  EXPECT_THAT(r->GetJSon() ? r->GetJSon()->AsJSon(false, true, true) : std::string(), Not(HasSubstr("Value")));
  r->SetInteger_(true);
  // Turning the integer rule on brings out the bounds set earlier, without setting them again. The
  // bounds come before "integer" here, although the member table places "integer" ahead of them.
  EXPECT_EQ(r->GetJSon()->AsJSon(false, true, true), R"({"minValue":1,"maxValue":9,"integer":true})");
}

}  // namespace
