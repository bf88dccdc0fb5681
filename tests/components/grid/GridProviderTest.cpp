// The provider base: reading every grid request into its data, the three
// steps of each action, the event provider, the registry, the rows-document
// helpers and the format settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/platform/rtl/GermanLocale.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace zq;

/// A request's parameters, in the order the browser sent them.
std::unique_ptr<rtl::TStringList> Params(const std::vector<std::string>& ALines) {
  auto list = std::make_unique<rtl::TStringList>();
  // The order of the lines matters: the provider decides by position which parameters are fields
  // or toolbar rules.
  for (const std::string& line : ALines) list->Add(line);
  return list;
}

// Turns an exception of the runtime library into "Class: message", so that a table can compare
// both at once. An empty text means nothing was raised; other exception types pass through and
// fail the test.
std::string ErrorOf(const std::function<void()>& AFn) {
  try {
    AFn();
  } catch (const rtl::Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return "";
}

class GridProviderTest : public ::testing::Test {
 protected:
  // The sender is a plain component and not a grid, so these tests see what the provider does when
  // it finds no grid settings. Neither object has an owner, so TearDown frees both.
  void SetUp() override {
    Provider = rtl::Create<TIWZQJQGridCustomProvider>(nullptr);
    Sender = rtl::Create<rtl::TComponent>(nullptr);
  }
  void TearDown() override {
    Provider->Free();
    Sender->Free();
  }
  void Dispatch(TIWZQJQGridAction AAction, const std::vector<std::string>& ALines) {
    // The parameter list lives until DispatchAction has returned, which is long enough because the
    // steps run inside that call. Request and Reply are members and keep their state over several
    // dispatches of one test.
    auto params = Params(ALines);
    Provider->DispatchAction(Sender, gtXML, AAction, params.get(), &Request, &Reply);
  }
  /// The search data of a search request (a copy of what the events saw).
  struct TSeen {
    TIWZQJQProviderSearchKind Kind = skClear;
    std::string GroupOp;
    std::vector<std::string> Rules;  // "name op value"
    int Groups = 0;
  };
  // Sets a search handler that copies what it is given, runs the request and returns the copy.
  // Copying is needed because the search data belongs to the running action and is gone when the
  // dispatch ends.
  TSeen Search(const std::vector<std::string>& ALines) {
    TSeen seen;
    Provider->SetOnSearch([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData* d, iw::THttpRequest*,
                              iw::THttpReply*) {
      seen.Kind = d->GetKind();
      // A cleared search has no filter. Leaving here keeps the group operator and the rules empty,
      // which the "clear" case expects.
      if (!d->GetFilterAssigned()) return;
      seen.GroupOp = ZQSearchGroupOpText(d->GetFilter()->GetGroupOp());
      TIWZQJQProviderSearchRules* rules = d->GetFilter()->GetRules();
      for (int i = 0; i < rules->GetCount(); ++i) {
        TIWZQJQProviderSearchRule* r = rules->GetItem(i);
        // A rule is flattened to its name, operator code and value, such as "name cn Tom". A rule
        // without a value ends in a space, as "a nu " does.
        seen.Rules.push_back(r->GetName() + " " + ZQSearchOperatorCode(r->GetOper()) + " " + r->GetValue());
      }
      // The groups are asked for only after checking that they were assigned; a filter without
      // them counts as 0.
      seen.Groups = d->GetFilter()->GetGroupsAssigned() ? d->GetFilter()->GetGroups()->GetCount() : 0;
    });
    Dispatch(gaSearch, ALines);
    return seen;
  }

  TIWZQJQGridCustomProvider* Provider = nullptr;
  rtl::TComponent* Sender = nullptr;
  iw::THttpRequest Request;
  iw::THttpReply Reply;
};

// ---------------------------------------------------------------------------
// Reading the requests
// ---------------------------------------------------------------------------

TEST_F(GridProviderTest, GetRequests) {
  // A case with an Error expects that the event does not run at all, so its other expected values
  // are not looked at.
  struct Case {
    std::vector<std::string> Lines;
    int Rows, Page;
    std::string SortIdx;
    TIWZQJQGridSortOrder Order;
    int Level;
    std::string NodeId, Error;
  };
  const std::string noRows = "EIWZQJQGridProvider: Rows not sent by jqGrid plugin!";
  // With rows=0 the page size comes from totalrows, here 50, and an error follows when neither
  // gives a positive number. A page that is missing or unreadable becomes 1. The level is -1 when
  // n_level is missing, empty or unreadable.
  const std::vector<Case> cases = {
      // jqGrid 4.6's first request of a grid.
      {{"_search=false", "nd=1734220000000", "rows=20", "page=1", "sidx=name", "sord=desc"},
       20, 1, "name", gsoDesc, -1, "", ""},
      {{"rows=0", "totalrows=50", "page=3"}, 50, 3, "", gsoAsc, -1, "", ""},
      {{"rows=x"}, 0, 0, "", gsoAsc, 0, "", noRows},
      {{"rows=-4", "totalrows=0"}, 0, 0, "", gsoAsc, 0, "", noRows},
      {{"page=2"}, 0, 0, "", gsoAsc, 0, "", noRows},
      // The order is compared with case; names are found in any case.
      {{"ROWS=10", "sord=DESC"}, 10, 1, "", gsoAsc, -1, "", ""},
      {{"rows=10", "page=x", "sord=desc"}, 10, 1, "", gsoDesc, -1, "", ""},
      // Tree grid: the level and the node.
      {{"rows=10", "nodeid=12", "n_level=2"}, 10, 1, "", gsoAsc, 2, "12", ""},
      {{"rows=10", "nodeid=12", "n_level="}, 10, 1, "", gsoAsc, -1, "12", ""},
      {{"rows=10", "n_level=x"}, 10, 1, "", gsoAsc, -1, "", ""},
      // The first of two lines of a name counts.
      {{"rows=10", "sidx=a", "sidx=b"}, 10, 1, "a", gsoAsc, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Lines));
    TIWZQJQProviderGetData seen;
    // Tells a request that was refused from one whose data merely equals the defaults.
    bool called = false;
    Provider->SetOnGet([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData* d, iw::THttpRequest*,
                           iw::THttpReply*) {
      // The values are copied one by one into an object of the test, because the event's data does
      // not outlive the dispatch.
      called = true;
      seen.Rows = d->Rows;
      seen.Page = d->Page;
      seen.SortIdx = d->SortIdx;
      seen.SortOrder = d->SortOrder;
      seen.Level = d->Level;
      seen.NodeId = d->NodeId;
    });
    EXPECT_EQ(ErrorOf([&] { Dispatch(gaGet, c.Lines); }), c.Error);
    EXPECT_EQ(called, c.Error.empty());
    // For a refused request there is no data to compare.
    if (!called) continue;
    EXPECT_EQ(seen.Rows, c.Rows);
    EXPECT_EQ(seen.Page, c.Page);
    EXPECT_EQ(seen.SortIdx, c.SortIdx);
    EXPECT_EQ(seen.SortOrder, c.Order);
    EXPECT_EQ(seen.Level, c.Level);
    EXPECT_EQ(seen.NodeId, c.NodeId);
  }
}

TEST_F(GridProviderTest, AddEditAndCellEditFields) {
  struct Case {
    TIWZQJQGridAction Action;
    std::vector<std::string> Lines;
    std::string Id;
    // The fields are expected in the order in which they were posted.
    std::vector<std::string> Fields;  // "name=value"
  };
  // The reading goes from the front and ends at the first line named exactly "oper" or "id". In
  // {name, id, price, oper} the price therefore comes too late and is no field, while "Oper" with
  // a capital is one.
  const std::vector<Case> cases = {
      // Form add and edit of jqGrid 4.6: the fields, then oper and id.
      {gaAdd, {"name=Tom", "price=5", "oper=add", "id=_empty"}, "", {"name=Tom", "price=5"}},
      {gaEdit, {"name=Tom", "price=5", "oper=edit", "id=7"}, "7", {"name=Tom", "price=5"}},
      // The fields stop at the first oper or id; later ones are not fields.
      {gaAdd, {"name=Tom", "price=5", "oper=add", "id=_empty", "note=x"}, "", {"name=Tom", "price=5"}},
      {gaAdd, {"name=Tom", "id=_empty", "price=5", "oper=add"}, "", {"name=Tom"}},
      // Exact case: "Oper" is a field.
      {gaAdd, {"Oper=x", "oper=add"}, "", {"Oper=x"}},
      // Inline save: the row's fields, oper, id.
      {gaEdit, {"name=Ann", "price=6.5", "oper=edit", "id=12"}, "12", {"name=Ann", "price=6.5"}},
      // Cell edit: the cell, the row id, oper.
      {gaCellEdit, {"price=6,5", "id=7", "oper=edit"}, "7", {"price=6,5"}},
      // A value may hold "=" and may be empty.
      {gaEdit, {"expr=a=b", "note=", "oper=edit", "id=3"}, "3", {"expr=a=b", "note="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Lines));
    std::vector<std::string> fields;
    // This mark stays if neither event runs, so a lost dispatch cannot pass for an add, whose
    // expected id is empty.
    std::string id = "<none>";
    bool cellEdit = false;
    // Takes the add data and serves the edit event too, as edit data can be passed as add data.
    auto collect = [&](TIWZQJQProviderAddData* d) {
      for (int i = 0; i < d->GetFieldValues()->GetCount(); ++i)
        fields.push_back(d->GetFieldValues()->GetItem(i)->GetName() + "=" + d->GetFieldValues()->GetItem(i)->GetValue());
    };
    Provider->SetOnAdd([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData* d, iw::THttpRequest*,
                           iw::THttpReply*) { collect(d); id = ""; });
    Provider->SetOnEdit([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* d, iw::THttpRequest*,
                            iw::THttpReply*) {
      collect(d);
      id = d->GetID();
      // Form edit and cell edit both end in the edit event, and this flag is what tells them apart
      // there.
      cellEdit = d->GetCellEdit();
    });
    Dispatch(c.Action, c.Lines);
    EXPECT_EQ(fields, c.Fields);
    EXPECT_EQ(id, c.Id);
    EXPECT_EQ(cellEdit, c.Action == gaCellEdit);
  }
}

/// A form with a grid and an event provider.
class GridProviderOfAGridTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    // The form has to exist first, since it owns the grid and the provider. For that reason
    // neither is freed here.
    TFormFixture::SetUp();
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    Provider = rtl::Create<TIWZQJQGridEventProvider>(Form);
  }
  /// The posted fields and the id as the edit or add steps see them.
  std::vector<std::string> Posted(rtl::TObject* ASender, TIWZQJQGridAction AAction,
                                  const std::vector<std::string>& ALines) {
    std::vector<std::string> seen;
    auto collect = [&](TIWZQJQProviderAddData* d) {
      for (int i = 0; i < d->GetFieldValues()->GetCount(); ++i)
        seen.push_back(d->GetFieldValues()->GetItem(i)->GetName() + "=" + d->GetFieldValues()->GetItem(i)->GetValue());
    };
    // Both events are set for each call, whatever the action, so the result shows which of them
    // ran: an edit adds a last entry with the id, an add does not.
    Provider->SetOnAdd([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData* d, iw::THttpRequest*,
                           iw::THttpReply*) { collect(d); });
    Provider->SetOnEdit([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData* d, iw::THttpRequest*,
                            iw::THttpReply*) {
      collect(d);
      seen.push_back("id " + d->GetID());
    });
    auto params = Params(ALines);
    iw::THttpRequest request;
    iw::THttpReply reply;
    // The sender is passed on because the provider takes column names, the key column and the
    // encoding setting from it when it is a grid.
    Provider->DispatchAction(ASender, gtXML, AAction, params.get(), &request, &reply);
    return seen;
  }
  TIWZQJQGrid* Grid = nullptr;
  TIWZQJQGridEventProvider* Provider = nullptr;
};

// A grid with a column named "id": jqGrid posts the row id in that column's
// place; the fields after it are still fields, and the row id is the edit's.
TEST_F(GridProviderOfAGridTest, AColumnNamedIdTakesTheRowIdInItsPlace) {
  for (const char* name : {"id", "name", "price"}) Grid->GetJQGridColumns()->Add()->SetName(name);
  // With a column named "id" the row id no longer ends the fields. The reading goes past id=7,
  // takes name and price, and stops at oper; 7 is given as the edit's id and not as a field.
  EXPECT_THAT(Posted(Grid, gaEdit, {"id=7", "name=Tom", "price=5", "oper=edit"}),
              ElementsAre("name=Tom", "price=5", "id 7"));
  EXPECT_THAT(Posted(Grid, gaCellEdit, {"price=6", "id=7", "oper=edit"}), ElementsAre("price=6", "id 7"));
  // The placeholder id of a new row is left out of the fields too, although a column bears that
  // name.
  EXPECT_THAT(Posted(Grid, gaAdd, {"id=_empty", "name=Ann", "oper=add"}), ElementsAre("name=Ann"));
  // Without such a column the fields stop at the row id, as jqGrid puts it after them.
  Grid->GetJQGridColumns()->GetItemByName("id")->SetName("code");
  // With the column renamed, "id" ends the fields again, so price=5 behind it is dropped.
  EXPECT_THAT(Posted(Grid, gaAdd, {"name=Ann", "id=_empty", "price=5", "oper=add"}), ElementsAre("name=Ann"));
}

TEST_F(GridProviderOfAGridTest, PostedValuesAreDecodedWhileTheGridEncodesThem) {
  // jqGrid's htmlEncode turns & " < > into entities; exactly that is undone.
  const std::vector<std::string> form = {"name=Tom &amp; Jerry &lt;b&gt;", "note=&quot;x&quot; &amp;lt; &#39; a & b",
                                         "oper=edit", "id=a&amp;b"};
  // Each text is decoded once: "&amp;lt;" becomes "&lt;" and not "<". "&#39;" and a bare "&" stay,
  // as they are not among the four entities. The row id is not decoded.
  const std::vector<std::string> decoded = {"name=Tom & Jerry <b>", "note=\"x\" &lt; &#39; a & b", "id a&amp;b"};
  const std::vector<std::string> asPosted = {"name=Tom &amp; Jerry &lt;b&gt;",
                                             "note=&quot;x&quot; &amp;lt; &#39; a & b", "id a&amp;b"};
  // The decoding hangs on this default; if it changed, the checks below would fail for a reason
  // that is hard to see.
  ASSERT_TRUE(Grid->GetJQGridOptions()->GetAutoEncode());
  EXPECT_EQ(Posted(Grid, gaEdit, form), decoded);
  EXPECT_THAT(Posted(Grid, gaCellEdit, {"price=&lt;5&gt;", "id=7", "oper=edit"}), ElementsAre("price=<5>", "id 7"));
  EXPECT_THAT(Posted(Grid, gaAdd, {"name=&lt;i&gt;", "oper=add", "id=_empty"}), ElementsAre("name=<i>"));
  // Another sender, or the grid with AutoEncode off, posts values as typed.
  EXPECT_EQ(Posted(Form, gaEdit, form), asPosted);
  // The same post now comes through untouched, since with the setting off the browser no longer
  // encodes and decoding would alter what the user typed.
  Grid->GetJQGridOptions()->SetAutoEncode(false);
  EXPECT_EQ(Posted(Grid, gaEdit, form), asPosted);
  EXPECT_THAT(Posted(Grid, gaAdd, {"name=&lt;i&gt;", "oper=add"}), ElementsAre("name=&lt;i&gt;"));
}

TEST_F(GridProviderOfAGridTest, RowEditingWithAKeyColumnGivesTheKeyAsTheRowId) {
  // jqGrid's row editing posts the row's id under the key column's name instead of "id".
  TIWZQJQGridCol* key = Grid->GetJQGridColumns()->Add();
  key->SetName("code");
  key->SetKey(true);
  Grid->GetJQGridColumns()->Add()->SetName("name");
  // The key column keeps its place among the fields, and its value is used as the row id as well.
  EXPECT_THAT(Posted(Grid, gaEdit, {"name=Ann", "code=A-7", "oper=edit"}), ElementsAre("name=Ann", "code=A-7", "id A-7"));
  // "id" wins when posted; another sender or a grid without a key column has no id.
  EXPECT_THAT(Posted(Grid, gaEdit, {"name=Ann", "code=A-7", "oper=edit", "id=9"}),
              ElementsAre("name=Ann", "code=A-7", "id 9"));
  // The key column is known from the grid's columns, so with the form as sender the id stays empty
  // and only the fields arrive.
  EXPECT_THAT(Posted(Form, gaEdit, {"name=Ann", "code=A-7", "oper=edit"}), ElementsAre("name=Ann", "code=A-7", "id "));
  // Now no column is marked as key, so the grid as sender gives no id either.
  key->SetKey(false);
  EXPECT_THAT(Posted(Grid, gaEdit, {"name=Ann", "code=A-7", "oper=edit"}), ElementsAre("name=Ann", "code=A-7", "id "));
}

TEST_F(GridProviderOfAGridTest, ToolbarRulesTakeTheGridsToolbarSettings) {
  std::string groupOp;
  std::vector<std::string> rules;
  Provider->SetOnSearch([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData* d, iw::THttpRequest*,
                            iw::THttpReply*) {
    groupOp = ZQSearchGroupOpText(d->GetFilter()->GetGroupOp());
    // The handler serves several searches, so the rules of the last one have to go first.
    rules.clear();
    for (int i = 0; i < d->GetFilter()->GetRules()->GetCount(); ++i) {
      TIWZQJQProviderSearchRule* r = d->GetFilter()->GetRules()->GetItem(i);
      rules.push_back(r->GetName() + " " + ZQSearchOperatorCode(r->GetOper()) + " " + r->GetValue());
    }
  });
  // Puts the paging parameters in front, ending with "sord", because the toolbar's fields are
  // those that come after it.
  auto search = [&](rtl::TObject* ASender, std::vector<std::string> ATail) {
    std::vector<std::string> lines = {"_search=true", "nd=1", "rows=20", "page=1", "sidx=", "sord=asc"};
    lines.insert(lines.end(), ATail.begin(), ATail.end());
    auto params = Params(lines);
    iw::THttpRequest request;
    iw::THttpReply reply;
    Provider->DispatchAction(ASender, gtXML, gaSearch, params.get(), &request, &reply);
  };
  // A new toolbar: AND, "contains".
  search(Grid, {"name=Tom", "price=5"});
  EXPECT_EQ(groupOp, "AND");
  // The parameters are visited from the end, so price comes before name although it was posted
  // second.
  EXPECT_THAT(rules, ElementsAre("price cn 5", "name cn Tom"));
  // The operators are posted before the values here. price takes "ge" from sopt, and name, which
  // sopt does not mention, falls back to the toolbar's default.
  search(Grid, {R"(sopt={"price":"ge"})", R"(sdata={"name":"Tom","price":"5"})"});
  // The rules come from the members of a JSON object, and the test does not rely on their order.
  EXPECT_THAT(rules, ::testing::UnorderedElementsAre("price ge 5", "name cn Tom"));
  Grid->GetJQGridToolbarSearch()->SetGroupOp(soOR);
  Grid->GetJQGridToolbarSearch()->SetDefaultSearch(gsoDoesntContain);
  search(Grid, {"name=Tom"});
  EXPECT_EQ(groupOp, "OR");
  EXPECT_THAT(rules, ElementsAre("name nc Tom"));
  // Set back to "equal", the toolbar has to give "eq"; the choice made before must not linger.
  Grid->GetJQGridToolbarSearch()->SetDefaultSearch(gsoEqual);
  search(Grid, {"name=Tom"});
  EXPECT_THAT(rules, ElementsAre("name eq Tom"));
  // Another sender: OR and "equal".
  Grid->GetJQGridToolbarSearch()->SetGroupOp(soAND);
  Grid->GetJQGridToolbarSearch()->SetDefaultSearch(gsoContains);
  search(Form, {"name=Tom"});
  EXPECT_EQ(groupOp, "OR");
  EXPECT_THAT(rules, ElementsAre("name eq Tom"));
}

TEST_F(GridProviderTest, FieldValuesFoundByNameInAnyCase) {
  TIWZQJQProviderAddData data;
  TIWZQJQProviderFieldValue* first = data.GetFieldValues()->Add();
  first->SetName("Price");
  data.GetFieldValues()->Add()->SetName("price");
  // The two names differ in case alone, and the first one added is found.
  EXPECT_EQ(data.GetFieldValues()->GetItemByName("PRICE"), first);
  EXPECT_EQ(data.GetFieldValues()->GetItemByName("qty"), nullptr);
}

TEST_F(GridProviderTest, DeleteSubGetExportAndImage) {
  std::vector<std::string> ids;
  Provider->SetOnDelete([&](rtl::TObject*, TIWZQJQGridTransport, rtl::TStrings* AIDs, iw::THttpRequest*,
                            iw::THttpReply*) { ids = AIDs->ToStringArray(); });
  Dispatch(gaDelete, {"oper=del", "id=3,5,7"});
  EXPECT_THAT(ids, ElementsAre("3", "5", "7"));
  // An empty id gives an empty list and not a list with one empty entry.
  Dispatch(gaDelete, {"oper=del", "id="});
  EXPECT_TRUE(ids.empty());
  // Split at commas only; double quotes keep a comma.
  Dispatch(gaDelete, {"oper=del", "id=a b,\"c,d\""});
  EXPECT_THAT(ids, ElementsAre("a b", "c,d"));

  std::string parent = "<none>";
  Provider->SetOnSubGet([&](rtl::TObject*, TIWZQJQGridTransport, const std::string& AParentID, iw::THttpRequest*,
                            iw::THttpReply*) { parent = AParentID; });
  // The sub-grid request carries the parent row under "id", and the event gets it as a plain text.
  Dispatch(gaSubGet, {"nd=1", "id=42"});
  EXPECT_EQ(parent, "42");

  struct ExportCase {
    std::vector<std::string> Lines;
    std::string Filename;
    bool Hidden;
    int Rows;
  };
  // The file name is what follows "Filename=" inside the oper value. Without that part the whole
  // value is used, so "Excel" becomes the name, while an empty "Filename=" stays empty. A hidden
  // columns value that is no boolean counts as false and raises nothing.
  const std::vector<ExportCase> exports = {
      // The export URL: the oper value carries the file name.
      {{"oper=Excel&Filename=report.xls", "_search=false", "rows=20", "page=1", "sidx=name", "sord=asc",
        "exportHiddenCols=true"},
       "report.xls", true, 20},
      {{"oper=Excel", "rows=0", "totalrows=7", "exportHiddenCols=maybe"}, "Excel", false, 7},
      {{"oper=Excel&Filename=", "rows=5"}, "", false, 5},
  };
  for (const ExportCase& c : exports) {
    SCOPED_TRACE(::testing::PrintToString(c.Lines));
    TIWZQJQProviderExportExcelData seen;
    Provider->SetOnExportExcel([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderExportExcelData* d,
                                   iw::THttpRequest*, iw::THttpReply*) {
      seen.Filename = d->Filename;
      seen.ExportHiddenColumns = d->ExportHiddenColumns;
      seen.Rows = d->Rows;
    });
    Dispatch(gaExportExcel, c.Lines);
    EXPECT_EQ(seen.Filename, c.Filename);
    EXPECT_EQ(seen.ExportHiddenColumns, c.Hidden);
    EXPECT_EQ(seen.Rows, c.Rows);
  }
  // An export is paged like a get request, so it is refused in the same way when no row count was
  // sent.
  EXPECT_EQ(ErrorOf([&] { Dispatch(gaExportExcel, {"oper=Excel&Filename=a.xls"}); }),
            "EIWZQJQGridProvider: Rows not sent by jqGrid plugin!");

  std::string image;
  // Unlike the other events, this one is given no transport.
  Provider->SetOnGetImage([&](rtl::TObject*, TIWZQJQProviderGetImageData* d, iw::THttpRequest*, iw::THttpReply*) {
    image = d->GetName() + "|" + d->GetID() + "|" + d->GetCellValue();
  });
  Dispatch(gaGetImage, {"name=Photo", "id=9", "cell=a.png"});
  EXPECT_EQ(image, "Photo|9|a.png");
}

TEST_F(GridProviderTest, SearchRequests) {
  struct Case {
    std::string Name;
    std::vector<std::string> Lines;
    TIWZQJQProviderSearchKind Kind;
    std::string GroupOp;
    std::vector<std::string> Rules;
    int Groups;
  };
  // The paging part of a real request; "sord" has to be its last entry, so that what a case adds
  // falls into the toolbar's range.
  const std::vector<std::string> head = {"_search=true", "nd=1", "rows=20", "page=1", "sidx=", "sord=asc"};
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> lines = head;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  // "_search=false" means a clear whatever else was sent. Otherwise a searchField makes it simple,
  // filters make it complex, and the rest is a toolbar search. The group operator is read in any
  // case, and one that is unknown, such as XOR, becomes OR. Without "sord" there is no start mark,
  // so rows and _search turn into rules as well.
  const std::vector<Case> cases = {
      {"clear", {"_search=false", "rows=20", "sord=asc", "name=Tom"}, skClear, "", {}, 0},
      {"simple",
       {"_search=true", "rows=20", "searchField=name", "searchString=O'Brien", "searchOper=bw"},
       skSimple, "OR", {"name bw O'Brien"}, 0},
      {"complex",
       with({R"(filters={"groupOp":"and","rules":[{"field":"name","op":"cn","data":"To"},)"
             R"({"field":"price","op":"ge","data":"5"}],"groups":[{"groupOp":"OR","rules":[]},{"rules":[]}]})"}),
       skComplex, "AND", {"name cn To", "price ge 5"}, 2},
      {"complex XOR is OR", with({R"(filters={"groupOp":"XOR","rules":[{"field":"a","op":"nu"}]})"}), skComplex,
       "OR", {"a nu "}, 0},
      // Toolbar: the parameters after "sord", visited from the end.
      {"toolbar fields", with({"name=Tom", "price=5"}), skToolbar, "OR", {"price eq 5", "name eq Tom"}, 0},
      // sopt after sdata has no rules to change yet; before it, it has.
      {"toolbar sdata then sopt",
       with({R"(sdata={"name":"Tom"})", R"(sopt={"name":"cn"})"}), skToolbar, "OR", {"name eq Tom"}, 0},
      {"toolbar sopt then sdata",
       with({R"(sopt={"NAME":"cn","other":"ne"})", R"(sdata={"name":"Tom"})"}), skToolbar, "OR", {"name cn Tom"}, 0},
      // An sdata that is no object is a field like any other.
      {"toolbar sdata no object", with({"sdata=[1,2]"}), skToolbar, "OR", {"sdata eq [1,2]"}, 0},
      {"toolbar without sord", {"_search=true", "rows=20", "name=Tom"}, skToolbar, "OR",
       {"name eq Tom", "rows eq 20", "_search eq true"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case sets its own handler and gets a new result, so nothing carries over from the case
    // before.
    TSeen seen = Search(c.Lines);
    EXPECT_EQ(seen.Kind, c.Kind);
    EXPECT_EQ(seen.GroupOp, c.GroupOp);
    EXPECT_EQ(seen.Rules, c.Rules);
    EXPECT_EQ(seen.Groups, c.Groups);
  }
}

TEST_F(GridProviderTest, SearchRequestErrors) {
  // The request is read completely before the first step runs, so a request that cannot be read
  // must not reach the event.
  Provider->SetOnSearch([](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData*, iw::THttpRequest*,
                           iw::THttpReply*) { FAIL() << "no step runs for a bad request"; });
  struct Case {
    std::vector<std::string> Lines;
    std::string Error;
  };
  // A missing _search reads as an empty text and gives the same error as an empty one. Operator
  // codes are compared with case, so "EQ" is refused, and a rule without "op" is refused as an
  // empty code. Nested groups are checked like the outer filter.
  const std::vector<Case> cases = {
      {{"rows=20", "_search="}, "EConvertError: '' is not a valid boolean value"},
      {{"rows=20", "_search=maybe"}, "EConvertError: 'maybe' is not a valid boolean value"},
      {{"rows=20"}, "EConvertError: '' is not a valid boolean value"},
      {{"_search=true"}, "EIWZQJQGridProvider: Rows not sent by jqGrid plugin!"},
      {{"rows=20", "_search=true", "searchField=a", "searchOper=EQ"},
       "EIWZQJQGridProvider: Search operator not supported: \"EQ\"!"},
      {{"rows=20", "_search=true", R"(filters={"rules":[{"field":"a","op":"EQ","data":"1"}]})"},
       "EIWZQJQGridProvider: Search operator not supported: \"EQ\"!"},
      {{"rows=20", "_search=true", R"(filters={"rules":[{"field":"a","data":"1"}]})"},
       "EIWZQJQGridProvider: Search operator not supported: \"\"!"},
      {{"rows=20", "_search=true", "sord=asc", R"(sopt={"a":"xx"})", R"(sdata={"a":"1"})"},
       "EIWZQJQGridProvider: Search operator not supported: \"xx\"!"},
      {{"rows=20", "_search=true", "filters=[1]"}, "EIWZQJQGridProvider: Search filter is no JSON object!"},
      {{"rows=20", "_search=true", "filters=not json"}, "EIWZQJQGridProvider: Search filter is no JSON object!"},
      {{"rows=20", "_search=true", R"(filters={"rules":[1]})"}, "EIWZQJQGridProvider: Search rule is no JSON object!"},
      {{"rows=20", "_search=true", R"(filters={"groups":["x"]})"},
       "EIWZQJQGridProvider: Search filter is no JSON object!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Lines));
    EXPECT_EQ(ErrorOf([&] { Dispatch(gaSearch, c.Lines); }), c.Error);
  }
}

TEST_F(GridProviderTest, NestedFilterGroups) {
  TIWZQJQProviderSearchData data;
  // Called directly, without a request, to fill the filter that belongs to the search data.
  TIWZQJQGridCustomProvider::JSonToFilter(
      SO(R"({"groupOp":"AND","rules":[{"field":"a","op":"eq","data":"1"}],)"
         R"("groups":[{"groupOp":"OR","groups":[{"rules":[{"field":"b","op":"in","data":"x,y"}]}]}]})"),
      data.GetFilter());
  // Goes down two levels: from the AND filter to its OR group, and from there to the group that
  // holds the rule for "b".
  TIWZQJQProviderSearchFilter* deep = data.GetFilter()->GetGroups()->GetItem(0)->GetGroups()->GetItem(0);
  EXPECT_EQ(deep->GetRules()->GetItem(0)->GetName(), "b");
  EXPECT_EQ(deep->GetRules()->GetItem(0)->GetOper(), sopIsIn);
  // The list of an "in" rule is kept as one text; splitting it is left to whoever uses the rule.
  EXPECT_EQ(deep->GetRules()->GetItem(0)->GetValue(), "x,y");
  // A list of groups knows the filter it belongs to, which gives a way back up the tree.
  EXPECT_EQ(data.GetFilter()->GetGroups()->GetItem(0)->GetGroups()->GetSearchFilter(),
            data.GetFilter()->GetGroups()->GetItem(0));
}

TEST(GridSearchOperators, CodesAndRules) {
  // The order has to match that of the operator enumeration, because the loop casts the index:
  // "eq" is 0 and "nn" is 15. An operator inserted in the middle needs its code at the same place
  // here.
  const std::vector<std::string> codes = {"eq", "ne", "lt", "le", "gt", "ge", "bw", "bn",
                                          "in", "ni", "ew", "en", "cn", "nc", "nu", "nn"};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    EXPECT_EQ(TIWZQJQGridCustomProvider::StrToOper(codes[i]), static_cast<TIWZQJQProviderSearchOperator>(i));
    // Checks the way back as well, so text and value have to be exact opposites.
    EXPECT_EQ(ZQSearchOperatorCode(static_cast<TIWZQJQProviderSearchOperator>(i)), codes[i]);
  }
  // The rule index: names in any case, duplicates kept, renames followed.
  TIWZQJQProviderSearchRules rules;
  TIWZQJQProviderSearchRule* first = rules.Add("Name");
  rules.Add("name");
  // The second name differs in case alone and is still kept as a rule of its own.
  EXPECT_EQ(rules.GetCount(), 2);
  // Which of the two duplicates is found is left open; the check asks for one of them.
  EXPECT_NE(rules.GetItemByName("NAME"), nullptr);
  first->SetName("price");
  EXPECT_EQ(rules.GetItemByName("PRICE"), first);
  // After the rename, "name" has to lead to the rule that still has it and not to the renamed one.
  EXPECT_NE(rules.GetItemByName("name"), first);
  rules.GetItem(1)->Free();
  // Freeing a rule also takes it out of the index; a leftover entry would point to freed memory.
  EXPECT_EQ(rules.GetItemByName("name"), nullptr);
}

// ---------------------------------------------------------------------------
// The steps
// ---------------------------------------------------------------------------

/// Text of a step's data argument: pointers by address, texts as they are.
std::string Describe(const void* p) { return rtl::Format("%p", {p}); }
std::string Describe(const std::string& s) { return s; }
// The transport is an enumeration and ends up here through its conversion to a number.
std::string Describe(int v) { return std::to_string(v); }

TEST_F(GridProviderTest, EachActionRunsBeforeMainAfterWithTheSameArguments) {
  std::vector<std::string> log;
  // Makes a handler that writes its name and its arguments to the log. The handler takes any
  // number of arguments, so one maker fits steps with different signatures.
  auto step = [&](const std::string& AName) {
    // The name is copied into the handler because the handler outlives the call that made it; the
    // log is shared by reference.
    return [&log, AName](rtl::TObject* ASender, auto... AArgs) {
      std::string line = AName + " " + Describe(ASender);
      ((line += " " + Describe(AArgs)), ...);
      log.push_back(line);
    };
  };
// The setters differ only in the action's name, so the macro pastes that name into the three of
// them and into the texts for the log.
#define ZQ_TEST_STEPS(Name)                          \
  Provider->SetOnBefore##Name(step("before" #Name)); \
  Provider->SetOn##Name(step("main" #Name));         \
  Provider->SetOnAfter##Name(step("after" #Name));
  ZQ_TEST_STEPS(Get)
  ZQ_TEST_STEPS(Search)
  ZQ_TEST_STEPS(Add)
  ZQ_TEST_STEPS(Edit)
  ZQ_TEST_STEPS(Delete)
  ZQ_TEST_STEPS(SubGet)
  ZQ_TEST_STEPS(ExportExcel)
  ZQ_TEST_STEPS(GetImage)
#undef ZQ_TEST_STEPS

  const std::vector<std::pair<TIWZQJQGridAction, std::string>> actions = {
      {gaGet, "Get"},       {gaSearch, "Search"},       {gaAdd, "Add"},
      {gaEdit, "Edit"},     {gaCellEdit, "Edit"},       {gaDelete, "Delete"},
      {gaSubGet, "SubGet"}, {gaExportExcel, "ExportExcel"}, {gaGetImage, "GetImage"},
  };
  for (const auto& [action, name] : actions) {
    SCOPED_TRACE(name);
    log.clear();
    // One set of parameters serves all the actions: search needs _search and rows, get and export
    // need rows, and the others can read the id.
    Dispatch(action, {"_search=false", "rows=10", "id=4"});
    ASSERT_EQ(log.size(), 3u);
    // The arguments logged by the first step are the measure for the other two. Data objects are
    // logged by address, so the three steps must be handed the very same object.
    const std::string args = log[0].substr(log[0].find(' '));
    EXPECT_EQ(log[0], "before" + name + args);
    EXPECT_EQ(log[1], "main" + name + args);
    EXPECT_EQ(log[2], "after" + name + args);
    // Comparing the lines with each other would not notice a wrong sender or reply, so both are
    // looked up here as well.
    EXPECT_THAT(args, HasSubstr(Describe(Sender)));
    EXPECT_THAT(args, HasSubstr(Describe(&Reply)));
  }
}

TEST_F(GridProviderTest, AStepThatRaisesStopsTheActionAndFreesItsData) {
  // The sanitizer build reports the data object if it were kept.
  bool after = false;
  Provider->SetOnGet([](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                        iw::THttpReply*) { throw EIWZQJQGridProvider("source down"); });
  Provider->SetOnAfterGet([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                              iw::THttpReply*) { after = true; });
  // The exception reaches the caller with its class and message unchanged.
  EXPECT_EQ(ErrorOf([&] { Dispatch(gaGet, {"rows=10"}); }), "EIWZQJQGridProvider: source down");
  // A failure in the main step also keeps the step after it from running.
  EXPECT_FALSE(after);
  Provider->SetOnBeforeAdd([](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData* d, iw::THttpRequest*,
                              iw::THttpReply*) {
    // The data is filled before the first step, so a before event can already judge the posted
    // fields.
    ASSERT_EQ(d->GetFieldValues()->GetCount(), 1);
    throw EIWZQJQGridProvider("refused");
  });
  EXPECT_EQ(ErrorOf([&] { Dispatch(gaAdd, {"name=x", "oper=add"}); }), "EIWZQJQGridProvider: refused");
  Provider->SetOnBeforeSearch([](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData* d,
                                 iw::THttpRequest*, iw::THttpReply*) {
    ASSERT_EQ(d->GetFilter()->GetRules()->GetCount(), 1);
    throw EIWZQJQGridProvider("refused");
  });
  // The single parameter after "sord" makes the one toolbar rule that the event above expects.
  EXPECT_EQ(ErrorOf([&] { Dispatch(gaSearch, {"rows=10", "_search=true", "sord=asc", "a=1"}); }),
            "EIWZQJQGridProvider: refused");
}

TEST_F(GridProviderTest, MainStepsWithoutEvents) {
  // The texts are those of the base provider's main steps. The empty one for the export means that
  // its step ends without an error even if no event is set.
  const std::vector<std::pair<TIWZQJQGridAction, std::string>> cases = {
      {gaGet, "Get not Implemented!"},       {gaSearch, "Search not Implemented!"},
      {gaAdd, "Add not Implemented!"},       {gaEdit, "Edit not Implemented!"},
      {gaCellEdit, "Edit not Implemented!"}, {gaDelete, "Delete not Implemented!"},
      {gaSubGet, "SubGet not Implemented!"}, {gaGetImage, "GetImage not Implemented!"},
      {gaExportExcel, ""},
  };
  // Created without an owner and freed further down, once its own event has been tried.
  TIWZQJQGridEventProvider* events = rtl::Create<TIWZQJQGridEventProvider>(nullptr);
  for (const auto& [action, message] : cases) {
    SCOPED_TRACE(message);
    auto params = Params({"_search=false", "rows=10", "id=4"});
    EXPECT_EQ(ErrorOf([&] { Provider->DispatchAction(Sender, gtXML, action, params.get(), &Request, &Reply); }),
              message.empty() ? "" : "EIWZQJQGridProvider: " + message);
    // The event provider answers nothing and raises nothing, but keeps the
    // base's image step.
    EXPECT_EQ(ErrorOf([&] { events->DispatchAction(Sender, gtXML, action, params.get(), &Request, &Reply); }),
              action == gaGetImage ? "EIWZQJQGridProvider: " + message : "");
  }
  // None of the calls above may have written to the shared reply, neither text nor content type.
  EXPECT_EQ(Reply.GetText(), "");
  EXPECT_EQ(Reply.GetContentType(), iw::THttpReply().GetContentType());

  // With its event the event provider's step is the base's.
  int got = 0;
  events->SetOnGet([&](rtl::TObject* s, TIWZQJQGridTransport t, TIWZQJQProviderGetData* d, iw::THttpRequest*,
                       iw::THttpReply*) {
    EXPECT_EQ(s, Sender);
    // The transport is handed on as given; the rest of this test uses XML, so JSON shows that it
    // is not fixed.
    EXPECT_EQ(t, gtJSON);
    got = d->Rows;
  });
  auto params = Params({"rows=15"});
  events->DispatchAction(Sender, gtJSON, gaGet, params.get(), &Request, &Reply);
  EXPECT_EQ(got, 15);
  events->Free();

  // The base cannot find a row and says so with an error, while the call for the current row just
  // gives an empty text.
  EXPECT_EQ(ErrorOf([&] { Provider->LocateRowId(Sender, "1"); }), "EIWZQJQGridProvider: Not Implemented!");
  EXPECT_EQ(Provider->GetCurrentRowID(Sender), "");
  std::string src = "s", title = "t", alt = "a";
  EXPECT_FALSE(Provider->DoGetImageProps(Sender, nullptr, src, title, alt));
  // The three texts come back as they went in, so a caller can go on with its own values when the
  // result is false.
  EXPECT_EQ(src + title + alt, "sta");
  std::string loaded;
  // Without an event the call does nothing; the same call below, with the event set, brings the
  // id.
  Provider->DoLoadSubGridData("7");
  Provider->SetOnLoadSubGridData([&](rtl::TObject* s, const std::string& id) {
    // This event has the provider itself as its sender, not the grid's component used elsewhere.
    EXPECT_EQ(s, Provider);
    loaded = id;
  });
  Provider->DoLoadSubGridData("7");
  EXPECT_EQ(loaded, "7");
}

TEST_F(GridProviderTest, WriteJSonSuccess) {
  Provider->WriteJSonSuccess(&Reply);
  EXPECT_EQ(Reply.GetText(), R"({"success":true})");
  // The body is JSON, but it is sent under the type text/html.
  EXPECT_EQ(Reply.GetContentType(), "text/html");
}

TEST_F(GridProviderTest, RequestDataToJson) {
  TIWZQJQProviderSearchData search;
  search.Rows = 20;
  search.Page = 2;
  search.SortIdx = "name";
  search.SortOrder = gsoDesc;
  search.SetKind(skToolbar);
  ISuperObject json = search.ToJson();
  // Guards the lines below, which go straight through the pointer.
  ASSERT_TRUE(json);
  EXPECT_EQ(json->AsObject()->GetI("Rows"), 20);
  EXPECT_EQ(json->AsObject()->GetI("Page"), 2);
  EXPECT_EQ(json->AsObject()->GetS("SortIdx"), "name");
  // Enumerations are written as numbers, so their order is part of the format: descending is 1
  // here, and the toolbar kind below is 3.
  EXPECT_EQ(json->AsObject()->GetI("SortOrder"), 1);
  // The level is 0 because this object was filled by hand; the -1 for a missing level comes from
  // reading a request.
  EXPECT_EQ(json->AsObject()->GetI("Level"), 0);
  EXPECT_EQ(json->AsObject()->GetI("Kind"), 3);

  TIWZQJQProviderEditData edit;
  edit.SetID("7");
  TIWZQJQProviderFieldValue* field = edit.GetFieldValues()->Add();
  field->SetName("name");
  field->SetValue("Tom \"</script>");
  json = edit.ToJson();
  EXPECT_EQ(json->AsObject()->GetS("ID"), "7");
  EXPECT_FALSE(json->AsObject()->GetB("CellEdit"));
  // The text is compared as a whole, so the value has to come before the name, and the slash in
  // "</script>" has to be escaped.
  EXPECT_EQ(json->AsObject()->GetO("FieldValues")->AsJSon(false, true, true),
            R"([{"Value":"Tom \"<\/script>","Name":"name"}])");

  TIWZQJQProviderExportExcelData excel;
  excel.Filename = "report.xls";
  excel.ExportHiddenColumns = true;
  json = excel.ToJson();
  EXPECT_EQ(json->AsObject()->GetS("Filename"), "report.xls");
  EXPECT_TRUE(json->AsObject()->GetB("ExportHiddenColumns"));

  TIWZQJQProviderGetImageData image;
  image.CellValue = "a.png";
  EXPECT_EQ(image.ToJson()->AsObject()->GetS("CellValue"), "a.png");
}

// ---------------------------------------------------------------------------
// The registry
// ---------------------------------------------------------------------------

class TCollectionStandIn : public TIWZQJQGridCustomProvider {
  // Gives the class its runtime class object and name, which the registry uses for lookups by
  // class and by class name.
  RTL_DECLARE_CLASS(TCollectionStandIn, TIWZQJQGridCustomProvider)
 public:
  using TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider;
};
RTL_DEFINE_CLASS(TCollectionStandIn, "GridProviderTest") {}

TEST(GridProviderRegistry, NamesAndClasses) {
  // The event provider's unit registers it.
  EXPECT_EQ(GridProviderClassByName("event"), TIWZQJQGridEventProvider::StaticClass());
  EXPECT_EQ(GridProviderNameByClass(TIWZQJQGridEventProvider::StaticClass()), "Event");
  // Other units may have registered providers as well, so the test compares with this count
  // instead of a fixed number.
  const int before = GridProviderClassCount();

  RegisterGridProviderClass("StandIn", TCollectionStandIn::StaticClass());
  RegisterGridProviderClass("StandIn", TIWZQJQGridEventProvider::StaticClass());
  RegisterGridProviderClass("STANDIN", TIWZQJQGridEventProvider::StaticClass());
  EXPECT_EQ(GridProviderClassCount(), before + 1);
  EXPECT_EQ(GridProviderClassByName("standin"), TCollectionStandIn::StaticClass());
  // This lookup goes by the name of the class and not by the registered name, also in any case.
  EXPECT_EQ(GridProviderClassByClassName("tcollectionstandin"), TCollectionStandIn::StaticClass());
  EXPECT_EQ(GridProviderNameByClass(TCollectionStandIn::StaticClass()), "StandIn");
  // An empty or unknown name gives null and raises nothing, so a caller has to check the result.
  EXPECT_EQ(GridProviderClassByName(""), nullptr);
  EXPECT_EQ(GridProviderClassByName("Nothing"), nullptr);
  EXPECT_EQ(GridProviderClassByClassName(""), nullptr);
  EXPECT_EQ(GridProviderNameByClass(nullptr), "");
  // The base class was never registered itself, so it has no name although classes derived from it
  // do.
  EXPECT_EQ(GridProviderNameByClass(TIWZQJQGridCustomProvider::StaticClass()), "");

  // Sorted by name.
  std::vector<std::string> names;
  for (int i = 0; i < GridProviderClassCount(); ++i) {
    std::string name;
    // The name comes back through the second argument; the class that the call returns is not
    // needed here.
    GridProviderClass(i, name);
    names.push_back(name);
  }
  // The order ignores case, as the lookups do. A comparison with case could call a properly sorted
  // list unsorted.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](auto& a, auto& b) { return rtl::CompareText(a, b) < 0; }));

  // A registered class makes its provider.
  rtl::TComponent* made = GridProviderClassByName("StandIn")->CreateComponent(nullptr);
  // The registry's class object has to make the derived provider and not just some component.
  EXPECT_TRUE(made->Is<TCollectionStandIn>());
  made->Free();

  UnregisterGridProviderClass(TCollectionStandIn::StaticClass());
  // The second call finds nothing to remove and must not disturb the rest. The registry is shared
  // by the whole program, so the entry has to go before other tests run.
  UnregisterGridProviderClass(TCollectionStandIn::StaticClass());
  EXPECT_EQ(GridProviderClassCount(), before);
  EXPECT_EQ(GridProviderClassByName("StandIn"), nullptr);
}

// ---------------------------------------------------------------------------
// Rows documents
// ---------------------------------------------------------------------------

TEST(GridPagingRule, Table) {
  struct Case {
    int Records, Rows, Page;
    int WantPage, Total, First, End;
  };
  // First counts from 0 and End is the index after the last row. 45 records at 10 a page make 5
  // pages, so page 5 covers 40 to 45 and page 6 falls back to page 1. Pages 0 and -2 are reported
  // as asked but start at row 0. The largest int as page size must not overflow when pages are
  // rounded up.
  const std::vector<Case> cases = {
      {0, 10, 1, 1, 0, 0, 0},      // an empty source answers page 1 of 0
      {45, 10, 1, 1, 5, 0, 10},    {45, 10, 5, 5, 5, 40, 45},  {45, 10, 6, 1, 5, 0, 10},
      {50, 10, 5, 5, 5, 40, 50},   {3, 10, 0, 0, 1, 0, 3},     {3, 10, -2, -2, 1, 0, 3},
      {7, 2147483647, 1, 1, 1, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Records) + "/" + std::to_string(c.Rows) + "/" + std::to_string(c.Page));
    TIWZQJQGridPaging p = ZQGridPaging(c.Records, c.Rows, c.Page);
    EXPECT_EQ(p.Page, c.WantPage);
    EXPECT_EQ(p.Total, c.Total);
    EXPECT_EQ(p.Records, c.Records);
    EXPECT_EQ(p.First, c.First);
    EXPECT_EQ(p.End, c.End);
  }
  // A page size of 0 is refused with the provider's own error, before it could become a division
  // by zero.
  EXPECT_EQ(ErrorOf([] { ZQGridPaging(5, 0, 1); }), "EIWZQJQGridProvider: Rows not sent by jqGrid plugin!");
}

/// A provider that writes the rows documents of its grids.
class TRowsProvider : public TIWZQJQGridCustomProvider {
 public:
  using TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider;
  /// Two rows of page 1 of a two-record source, with the summaries.
  std::string Write(rtl::TObject* AGrid, TIWZQJQGridOptions* AOptions, iw::THttpReply* AReply) {
    // Receives a new document when the grid has no cache entry and then owns it until the end of
    // this method. For a cached grid it stays empty, and doc points into the cache.
    std::unique_ptr<vcl::TXMLDocument> fresh;
    vcl::TXMLDocument* doc = BeginRowsDocument(AGrid, false, fresh);
    // Two records with 20 rows a page fit on page 1, so the loop runs from 0 to 2.
    TIWZQJQGridPaging paging = ZQGridPaging(2, 20, 1);
    vcl::TXMLNode rows = WriteRowsHeader(doc, paging);
    // The summaries have to be written between the header and the first row, because the elements
    // appear in the order in which they are added.
    WriteColSummaries(AGrid, AOptions, rows);
    for (int i = paging.First; i < paging.End; ++i) {
      vcl::TXMLNode row = rows.AddChild("row");
      row.SetAttribute("id", std::to_string(i + 1));
      // Both texts hold characters with a meaning in XML; the document escapes them, so they are
      // given raw.
      row.AddChild("cell").SetText(i == 0 ? "Tom & Jerry" : "<b>");
    }
    SetTopRowId("1");
    // Puts page, last page and record count into the options, where the test reads them back.
    StoreGridPaging(AOptions, paging);
    SendXMLDocument(doc, AReply);
    // Tells the test which document was used, judged by whether a new one was made.
    return fresh ? "fresh" : "cached";
  }
};

class GridRowsDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Provider = rtl::Create<TRowsProvider>(nullptr);
    Options = rtl::Create<TIWZQJQGridOptions>(nullptr, std::string("JQGridOptions"));
    // A plain component is enough here, as the grid only serves as the key of the cache and as the
    // sender of the events.
    Grid = rtl::Create<rtl::TComponent>(nullptr);
    // One column without a summary and two with different types, so a test can see which columns
    // are asked for.
    const std::vector<std::pair<std::string, TIWZQJQGridColSummaryType>> cols = {
        {"name", gcstNone}, {"price", gcstSum}, {"qty", gcstCount}};
    for (const auto& [name, summary] : cols) {
      TIWZQJQGridCol* col = Options->GetColModel()->Add();
      col->SetName(name);
      col->SetSummaryType(summary);
    }
    // Gives the third column another name towards the provider. The single-column event gets this
    // one, while the lists and the reply keep "qty".
    Options->GetColModel()->GetItem(2)->SetProviderName("Quantity");
  }
  void TearDown() override {
    Provider->Free();
    Options->Free();
    Grid->Free();
  }
  std::string Reply() {
    iw::THttpReply reply;
    // Each call uses a new reply but the same provider and options, so what a test changes in
    // between is all that can differ.
    Provider->Write(Grid, Options, &reply);
    EXPECT_EQ(reply.GetContentType(), "application/xml; charset=utf-8");
    return reply.GetText();
  }
  TRowsProvider* Provider = nullptr;
  TIWZQJQGridOptions* Options = nullptr;
  rtl::TComponent* Grid = nullptr;
};

TEST_F(GridRowsDocumentTest, RowsReplyAndItsCache) {
  iw::THttpReply reply;
  // Without an entry the reply goes into a fresh document.
  EXPECT_EQ(Provider->Write(Grid, Options, &reply), "fresh");
  EXPECT_EQ(reply.GetText(),
            R"(<rows><page>1</page><total>1</total><records>2</records>)"
            R"(<row id="1"><cell>Tom &amp; Jerry</cell></row><row id="2"><cell>&lt;b&gt;</cell></row></rows>)");
  EXPECT_EQ(Options->GetPage(), 1);
  EXPECT_EQ(Options->GetLastPage(), 1);
  EXPECT_EQ(Options->GetRecords(), 2);
  EXPECT_EQ(Provider->GetTopRowId(), "1");
  // The grid has no cache entry yet, so nothing of the written document is kept and the count is
  // 0.
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 0);

  // From here on the grid has a cache entry, and the same call has to write into it.
  Provider->GetGridList()->Add(Grid, false);
  iw::THttpReply again;
  EXPECT_EQ(Provider->Write(Grid, Options, &again), "cached");
  // The reply must not depend on whether the document was cached.
  EXPECT_EQ(again.GetText(), reply.GetText());
  // The cache holds one page, not two.
  Provider->Write(Grid, Options, &again);
  // The page has now been written into the cache twice. The count is 2 and not 4 because the
  // document is emptied before each page.
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 2);
  // Rows are counted from 0, so index 1 is the second row, which has the id "2".
  EXPECT_EQ(Provider->GetRowId(Grid, false, 1), "2");
}

TEST_F(GridRowsDocumentTest, ColumnSummaries) {
  std::vector<std::string> calls;
  auto summaries = [&](rtl::TObject* s, TIWZQJQStrArray& names, TIWZQJQVarArray& values) {
    EXPECT_EQ(s, Grid);
    calls.push_back("summaries");
    // The name column has no summary type and is not asked for.
    EXPECT_THAT(names, ElementsAre("price", "qty"));
    ASSERT_EQ(values.size(), 2u);
    // The values start as Null, and one left that way writes no element. Here price gets 12.5 and
    // qty nothing.
    EXPECT_TRUE(values[0].IsNull() && values[1].IsNull());
    values[0] = rtl::Variant(12.5);
    // qty stays Null: no element for it.
  };
  auto summariesEx = [&](rtl::TObject*, TIWZQJQProviderGetColSummaryItems* items) {
    calls.push_back("summariesEx");
    ASSERT_EQ(items->GetCount(), 2);
    // Item 1 is qty, as the list again holds just the two columns with a summary.
    items->GetItem(1)->SetValue(rtl::Variant(3));
  };
  auto summary = [&](rtl::TObject*, const std::string& name, TIWZQJQGridColSummaryType type, rtl::Variant& v) {
    calls.push_back("summary " + name);
    // Only the sum gets an answer. For qty the event runs too, but the value stays unset and no
    // element is written.
    if (type == gcstSum) v = rtl::Variant("<7>");
  };
  const std::string head = R"(<rows><page>1</page><total>1</total><records>2</records>)";

  // footerrow alone writes nothing, events or not.
  Provider->SetOnGetColSummaries(summaries);
  Provider->SetOnGetColSummariesEx(summariesEx);
  Provider->SetOnGetColSummary(summary);
  Options->SetFooterRow(true);
  EXPECT_THAT(Reply(), HasSubstr(head + "<row "));
  Options->SetFooterRow(false);
  // With the footer row off again, this tests the other setting by itself; summaries need both.
  Options->SetUserDataOnFooter(true);
  EXPECT_THAT(Reply(), HasSubstr(head + "<row "));
  // The events were set all along, so an empty log shows that they are not even called while one
  // setting is missing.
  EXPECT_TRUE(calls.empty());

  Options->SetFooterRow(true);
  EXPECT_THAT(Reply(), HasSubstr(head + R"(<userdata name="price">12.5</userdata><row )"));
  // Taking away the event that answered lets the next one in the order have its turn, step by step
  // down to none.
  Provider->SetOnGetColSummaries(nullptr);
  EXPECT_THAT(Reply(), HasSubstr(head + R"(<userdata name="qty">3</userdata><row )"));
  Provider->SetOnGetColSummariesEx(nullptr);
  EXPECT_THAT(Reply(), HasSubstr(head + R"(<userdata name="price">&lt;7&gt;</userdata><row )"));
  Provider->SetOnGetColSummary(nullptr);
  EXPECT_THAT(Reply(), HasSubstr(head + "<row "));
  // One event per reply, in that precedence; the single-column event gets
  // the mapping name.
  EXPECT_THAT(calls, ElementsAre("summaries", "summariesEx", "summary price", "summary Quantity"));
}

// ---------------------------------------------------------------------------
// Format settings
// ---------------------------------------------------------------------------

void CheckFormatSettings() {
  const rtl::TFormatSettings& xml = ZQXmlFormatSettings();
  // One-digit month, day, minutes and seconds show whether the formats fill up with zeros.
  const rtl::TDateTime when = rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0);
  EXPECT_EQ(rtl::FormatDateTime(xml.ShortDateFormat + " " + xml.LongTimeFormat, when, xml), "2024-03-05 14:07:09");
  EXPECT_EQ(rtl::FormatDateTime(xml.ShortTimeFormat, when, xml), "14:07");
  EXPECT_EQ(rtl::FloatToStr(1234.5, xml), "1234.5");
  // The grouping sign is checked as well, since a locale can swap comma and point.
  EXPECT_EQ(rtl::FormatFloat("#,##0.00", 1234.5, xml), "1,234.50");
  // A summary value as a rows document writes it.
  vcl::TXMLDocument doc;
  // The value is set as a number and not as text, so the document itself has to turn it into text.
  doc.AddChild("userdata").SetNodeValue(rtl::Variant(1234.5));
  EXPECT_EQ(doc.GetXML(), "<userdata>1234.5</userdata>");
  // Posted numbers are read with the server's settings.
  EXPECT_EQ(ZQSysFormatSettings().DecimalSeparator, rtl::FormatSettings.DecimalSeparator);
  // This function runs under two locales, so "6.5" has to be read as six and a half under the
  // German one too.
  EXPECT_DOUBLE_EQ(rtl::StrToFloat("6.5", ZQSysFormatSettings()), 6.5);
}

TEST(GridProviderFormatSettings, RepliesIndependentOfTheLocale) {
  // The first run shows that the checks hold before the locale changes; a failure in the second
  // can then be put down to the locale.
  CheckFormatSettings();
  rtltest::GermanLocale german;
  // A machine without this locale fails the test here; otherwise the second run would pass without
  // testing anything new.
  ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
  CheckFormatSettings();
}

}  // namespace
