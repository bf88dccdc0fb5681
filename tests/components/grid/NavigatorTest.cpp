// The record navigator on a small SQLite table: its buttons, how a click of
// the set reaches them, the data-set operations, the enabled state, the
// bookmark and the delete question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQMsgDialog.h"
#include "components/grid/IWZQJQNavigator.h"
#include "platform/db/SQLiteDataSet.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/platform/db/DbFixture.h"

namespace zq {
namespace {

using db::test::Make;
using db::test::TOwned;

// Drives a record navigator over a ten-row SQLite table and checks the table, the current record
// and the buttons after each step. Q feeds Source, Source feeds the navigator's data link, and a
// click arrives as a path text that leads to a button's event or to an operation on Q. Changes of
// Q come back through the link and switch the enabled states. Q starts closed, so a test that
// moves or edits opens it first. The last two tests compare the rendered page and a callback's
// answer as text.
class NavigatorTest : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    Conn->ExecuteScript("CREATE TABLE empty_t (id INTEGER PRIMARY KEY, name VARCHAR(20));");
    Nav = Add<TIWZQJQNavigator>("Nav");
    Source->SetDataSet(Q.get());
    // Q is linked while still closed, so a test that does not open it sees the navigator with its
    // standard buttons disabled.
    Nav->GetNavDataLink()->SetDataSource(Source.get());
  }
  void TearDown() override {
    // Source and Q are members of this class and are destroyed before the base fixture's part.
    // Unlinking here keeps the navigator from referring to Source once it is gone.
    Nav->GetNavDataLink()->SetDataSource(nullptr);
    ClickAnswerFixture::TearDown();
  }

  TIWZQJQNavButton* Button(TIWZQJQNavButtonType AKind) { return Nav->GetButtons()->GetButton(AKind); }
  /// Which kinds are enabled, as their published names.
  std::vector<std::string> EnabledKinds() {
    // Collects by state alone and ignores visibility, so hidden kinds such as NextPage and Append
    // turn up in the result too. The names come in the order of the kinds' values.
    std::vector<std::string> on;
    for (int k = 0; k < ZQNavStandardButtonCount; ++k)
      if (Button(static_cast<TIWZQJQNavButtonType>(k))->GetEnabled())
        on.push_back(Button(static_cast<TIWZQJQNavButtonType>(k))->PropName());
    return on;
  }
  std::string Name() { return Q->FieldByName("name")->GetAsString(); }
  int Rows(const std::string& AWhere = "1=1") {
    // A query of its own leaves the position and state of Q untouched and counts what the table
    // holds, not what Q has buffered. AWhere is pasted into the SQL as it is, so it has to be a
    // complete condition; the default 1=1 counts the whole table.
    auto count = db::test::Query(Conn, "SELECT COUNT(*) AS n FROM customers WHERE " + AWhere);
    count->Open();
    return count->FieldByName("n")->GetAsInteger();
  }
  void CallPath(const std::string& APath) {
    rtl::TStringList params;
    Nav->CallEvent(APath, &params, true);
  }

  // The order of these members matters: Q is built from Conn, and destruction runs backwards, so
  // Source goes before Q and Q before Conn.
  std::shared_ptr<db::TSQLiteConnection> Conn = db::test::SampleDb();
  TOwned<db::TSQLiteQuery> Q = db::test::Query(Conn, "SELECT * FROM customers ORDER BY id");
  TOwned<db::TDataSource> Source = Make<db::TDataSource>();
  TIWZQJQNavigator* Nav = nullptr;
};

TEST_F(NavigatorTest, NewNavigatorShowsTheMovesAndEditsAsIconsWithoutText) {
  struct Case {
    TIWZQJQNavButtonType Kind;
    const char* Icon;
    const char* Caption;
    bool Visible;
  };
  // The rows follow the kinds' numeric values, from 0 for First to 15 for Filter. The same numbers
  // are the Items index in the click paths of the later tests.
  const Case cases[] = {
      {nvbFirst, "ui-icon-seek-first", "First", true},
      {nvbPriorPage, "ui-icon-seek-prev", "Prior Page", false},
      {nvbPrior, "ui-icon-triangle-1-w", "Prior", true},
      {nvbNext, "ui-icon-triangle-1-e", "Next", true},
      {nvbNextPage, "ui-icon-seek-next", "Next Page", false},
      {nvbLast, "ui-icon-seek-end", "Last", true},
      {nvbInsert, "ui-icon-plus", "Insert", true},
      {nvbAppend, "ui-icon-plusthick", "Append", false},
      {nvbDelete, "ui-icon-minus", "Delete", true},
      {nvbEdit, "ui-icon-pencil", "Edit", true},
      {nvbPost, "ui-icon-check", "Post", true},
      {nvbCancel, "ui-icon-close", "Cancel", true},
      {nvbRefresh, "ui-icon-refresh", "Refresh", true},
      {nvbSaveBookmark, "ui-icon-lock", "Save Bookmark", false},
      {nvbGotoBookmark, "ui-icon-locked", "Goto Bookmark", false},
      {nvbFilter, "ui-icon-search", "Filter", false},
  };
  auto* fresh = Add<TIWZQJQNavigator>("Fresh");
  auto* list = fresh->Buttons();
  // Stops the test here when the count is off, because the loop below indexes the list by kind.
  ASSERT_EQ(list->GetCount(), ZQNavStandardButtonCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    TIWZQJQNavButton* b = fresh->GetButtons()->GetButton(c.Kind);
    EXPECT_EQ(b->GetButtonType(), c.Kind);
    // Compares pointers: the navigator's button and the entry of the set's list have to be the
    // same object, not two with equal contents.
    EXPECT_EQ(b->GetListButton(), list->GetItems(static_cast<int>(c.Kind)));
    EXPECT_EQ(b->GetListButton()->GetButtonType(), jqbtButton);
    EXPECT_EQ(b->GetIcon(), c.Icon);
    EXPECT_EQ(b->GetCaption(), c.Caption);
    EXPECT_EQ(b->GetVisible(), c.Visible);
    EXPECT_FALSE(b->GetShowText());
    EXPECT_TRUE(b->GetEnabled());  // nothing linked has spoken yet
  }
  EXPECT_TRUE(fresh->GetConfirmDelete());
  EXPECT_EQ(fresh->GetConfirmDeleteMessage(), "Delete Record?");
  // Linked to a closed data set: nothing can be pressed.
  EXPECT_EQ(EnabledKinds(), std::vector<std::string>{});
}

// The set's click paths name the navigator's buttons; anything that does not
// name one goes on unchanged and meets the dispatch's error.
TEST_F(NavigatorTest, ClickPathsReachTheirButtons) {
  Q->Open();
  // On the second of ten records there is something before and after, so First as well as Next is
  // enabled. On the first record a click on First would be refused as disabled.
  Q->Next();
  std::vector<std::string> ran;
  for (int k = 0; k < ZQNavStandardButtonCount; ++k) {
    std::string name = Button(static_cast<TIWZQJQNavButtonType>(k))->PropName();
    // The handler keeps its own copy of the name, since the local ends with each turn of the loop,
    // but refers to the shared list of runs.
    Nav->GetButtons()->GetButton(static_cast<TIWZQJQNavButtonType>(k))->GetOnClick()->SetOnEvent(
        TIWZQEvent([&ran, name](rtl::TObject*, rtl::TStrings*) { ran.push_back(name); }));
  }
  TIWZQJQNavButton* custom0 = Nav->GetCustomButtons()->Add();
  TIWZQJQNavButton* custom1 = Nav->GetCustomButtons()->Add();
  custom0->GetOnClick()->SetOnEvent(TIWZQEvent([&ran](rtl::TObject*, rtl::TStrings*) { ran.push_back("custom0"); }));
  custom1->GetOnClick()->SetOnEvent(TIWZQEvent([&ran](rtl::TObject*, rtl::TStrings*) { ran.push_back("custom1"); }));
  // Custom buttons follow the sixteen standard ones, which take 0 to 15, so the first custom
  // button gets 16 and the second 17.
  EXPECT_EQ(custom0->GetListButton()->GetIndex(), 16);
  EXPECT_EQ(custom1->GetListButton()->GetIndex(), 17);

  struct Case {
    const char* Path;
    const char* Runs;  // null: the dispatch refuses the path
  };
  // Index 18 is one past the last custom button, and 99999999999 does not fit a 32-bit integer.
  // The path in lower case shows that the spelling of the prefix counts. Two further forms name a
  // button without the set's index: by its name, or by its place among the custom buttons.
  const Case cases[] = {
      {"JQButtonSetOptions.Buttons.Items[3].OnClick", "Next"},
      {"JQButtonSetOptions.Buttons.Items[0].OnClick", "First"},
      {"JQButtonSetOptions.Buttons.Items[16].OnClick", "custom0"},
      {"JQButtonSetOptions.Buttons.Items[17].OnClick", "custom1"},
      {"Buttons.Next.OnClick", "Next"},
      {"CustomButtons.Items[1].OnClick", "custom1"},
      {"JQButtonSetOptions.Buttons.Items[x].OnClick", nullptr},
      {"JQButtonSetOptions.Buttons.Items[-1].OnClick", nullptr},
      {"JQButtonSetOptions.Buttons.Items[99999999999].OnClick", nullptr},
      {"JQButtonSetOptions.Buttons.Items[].OnClick", nullptr},
      {"JQButtonSetOptions.Buttons.Items[3", nullptr},
      {"JQButtonSetOptions.Buttons.Items[18].OnClick", nullptr},
      {"jqbuttonsetoptions.Buttons.Items[3].OnClick", nullptr},
      // Hidden by default: the user cannot press them.
      {"JQButtonSetOptions.Buttons.Items[7].OnClick", nullptr},
      {"JQButtonSetOptions.Buttons.Items[15].OnClick", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    ran.clear();
    if (c.Runs) {
      CallPath(c.Path);
      EXPECT_EQ(ran, std::vector<std::string>{c.Runs});
    } else {
      // The kind of exception is left open here; the test of hidden and disabled buttons pins it
      // for those two cases.
      EXPECT_ANY_THROW(CallPath(c.Path));
      EXPECT_TRUE(ran.empty());
    }
  }
}

TEST_F(NavigatorTest, HiddenOrDisabledButtonsRefuseClicks) {
  Q->Open();
  int before = Rows();
  // Enabling Append takes away one reason for a refusal, so the exception below can come from its
  // being hidden alone. Had the click gone through, Q would have left the browse state.
  Button(nvbAppend)->SetEnabled(true);  // hidden stays hidden
  EXPECT_THROW(CallPath("JQButtonSetOptions.Buttons.Items[7].OnClick"), EIWZQJQuery);
  EXPECT_EQ(Q->GetState(), db::dsBrowse);
  // With the question switched off, a Delete click that got through would remove a row at once and
  // the count would show it. With the question on, the count would stay the same either way.
  Nav->SetConfirmDelete(false);
  Button(nvbDelete)->SetEnabled(false);
  EXPECT_THROW(CallPath("JQButtonSetOptions.Buttons.Items[8].OnClick"), EIWZQJQuery);
  EXPECT_EQ(Rows(), before);
  TIWZQJQNavButton* custom = Nav->GetCustomButtons()->Add();
  bool ran = false;
  custom->GetOnClick()->SetOnEvent(TIWZQEvent([&ran](rtl::TObject*, rtl::TStrings*) { ran = true; }));
  custom->SetVisible(false);
  EXPECT_THROW(CallPath("JQButtonSetOptions.Buttons.Items[16].OnClick"), EIWZQJQuery);
  EXPECT_FALSE(ran);
  // The next click of a reachable button works.
  CallPath("JQButtonSetOptions.Buttons.Items[3].OnClick");
  EXPECT_EQ(Name(), "Ana Trujillo");
}

TEST_F(NavigatorTest, ClicksMoveAndEditTheDataSet) {
  Q->Open();
  Nav->SetConfirmDelete(false);
  // Traced by record: Next goes from 1 to 2, Last to 10, Prior to 9 and First back to 1.
  CallPath("JQButtonSetOptions.Buttons.Items[3].OnClick");
  EXPECT_EQ(Name(), "Ana Trujillo");
  CallPath("JQButtonSetOptions.Buttons.Items[5].OnClick");
  EXPECT_EQ(Name(), "Bottom-Dollar");
  CallPath("JQButtonSetOptions.Buttons.Items[2].OnClick");
  EXPECT_EQ(Name(), "Bon app'");
  CallPath("JQButtonSetOptions.Buttons.Items[0].OnClick");
  EXPECT_EQ(Name(), "Alfred Futterkiste");
  CallPath("JQButtonSetOptions.Buttons.Items[9].OnClick");  // Edit
  EXPECT_EQ(Q->GetState(), db::dsEdit);
  // A field takes a value only while the record is being edited, so the Edit click has to come
  // before this line and Post after it.
  Q->FieldByName("city")->SetAsString("Hamburg");
  CallPath("JQButtonSetOptions.Buttons.Items[10].OnClick");  // Post
  // Counted through the second query, so this proves that Post wrote to the table and did not
  // merely change Q's buffer.
  EXPECT_EQ(Rows("city = 'Hamburg'"), 1);
  CallPath("JQButtonSetOptions.Buttons.Items[3].OnClick");
  CallPath("JQButtonSetOptions.Buttons.Items[8].OnClick");  // Delete without a question
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(Rows("name = 'Ana Trujillo'"), 0);
}

TEST_F(NavigatorTest, AnAssignedEventRunsInsteadOfTheMove) {
  Q->Open();
  int calls = 0;
  rtl::TObject* sender = nullptr;
  // An assigned event replaces the built-in move, so Q stays on its first record. The sender is
  // the navigator, not the button that was clicked.
  Nav->SetOnNext(rtl::TNotifyEvent([&](rtl::TObject* s) {
    ++calls;
    sender = s;
  }));
  CallPath("JQButtonSetOptions.Buttons.Items[3].OnClick");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, Nav);
  EXPECT_EQ(Name(), "Alfred Futterkiste");
}

TEST_F(NavigatorTest, DeletingACustomButtonMovesTheNextIntoItsPlace) {
  TIWZQJQNavButton* first = Nav->GetCustomButtons()->Add();
  TIWZQJQNavButton* second = Nav->GetCustomButtons()->Add();
  first->SetCaption("one");
  second->SetCaption("two");
  EXPECT_EQ(Nav->Buttons()->GetCount(), 18);
  // Freeing the item also takes its list button out of the set: 18 entries become 17, and the
  // second button slides from 17 to 16.
  first->Free();
  EXPECT_EQ(Nav->Buttons()->GetCount(), 17);
  EXPECT_EQ(second->GetIndex(), 0);
  EXPECT_EQ(second->GetListButton()->GetIndex(), 16);
  EXPECT_EQ(Nav->Buttons()->GetItems(16)->GetLabel_(), "two");
  // A move in the collection takes the list button along.
  TIWZQJQNavButton* third = Nav->GetCustomButtons()->Add();
  third->SetCaption("three");
  // Index 0 among the custom buttons is entry 16 of the set, so the third button pushes the second
  // on to 17.
  third->SetIndex(0);
  EXPECT_EQ(Nav->Buttons()->GetItems(16)->GetLabel_(), "three");
  EXPECT_EQ(Nav->Buttons()->GetItems(17)->GetLabel_(), "two");
}

TEST_F(NavigatorTest, PageMovesUseThePageSizeOrTheLinkedWindow) {
  // Doubles the ten rows before Q is opened, so that Q sees all twenty and a page move has room.
  Conn->ExecuteScript("INSERT INTO customers (name) SELECT name || ' II' FROM customers;");  // 20 rows
  db::TDataLink window;
  // This second link on the same source stands for a grid showing ten rows; the navigator takes
  // its page length from it when its own is 0.
  window.SetBufferCount(10);
  window.SetDataSource(Source.get());
  Q->Open();
  struct Case {
    int PageSize;
    int RecNoAfterNextPage;
  };
  // From record 1, page size 0 falls back on the window's ten rows and lands on 11, while page
  // size 3 lands on 4.
  for (const Case& c : {Case{0, 11}, Case{3, 4}}) {
    SCOPED_TRACE(c.PageSize);
    Nav->SetPageSize(c.PageSize);
    Q->First();
    Nav->DoNextPage();
    EXPECT_EQ(Q->GetRecNo(), c.RecNoAfterNextPage);
  }
  Nav->SetPageSize(0);
  // The getter answers with the size in effect, 10, and not with the 0 that was set.
  EXPECT_EQ(Nav->GetPageSize(), 10);
  Q->Last();
  Nav->SetPageSize(3);
  Nav->DoPriorPage();
  // Back from record 20 by a page of 3 gives 17.
  EXPECT_EQ(Q->GetRecNo(), 17);
  window.SetDataSource(nullptr);
}

TEST_F(NavigatorTest, EnabledFollowsTheDataSetState) {
  using Names = std::vector<std::string>;
  Q->Open();
  // On the first record the three backward moves are off. Post and Cancel wait for an edit, and
  // Goto Bookmark for a saved bookmark.
  EXPECT_EQ(EnabledKinds(), (Names{"Next", "NextPage", "Last", "Insert", "Append", "Delete", "Edit", "Refresh",
                                   "SaveBookmark", "Filter"}));
  Q->Next();
  Nav->GetNavDataLink()->DoEdit();
  // In the edit state Edit gives way to Post and Cancel, while the moves stay on because the
  // second record has neighbours on both sides.
  EXPECT_EQ(EnabledKinds(), (Names{"First", "PriorPage", "Prior", "Next", "NextPage", "Last", "Insert", "Append",
                                   "Delete", "Post", "Cancel", "Refresh", "SaveBookmark", "Filter"}));
  Q->Cancel();
  Q->Last();
  EXPECT_EQ(EnabledKinds(), (Names{"First", "PriorPage", "Prior", "Insert", "Append", "Delete", "Edit", "Refresh",
                                   "SaveBookmark", "Filter"}));
  Q->Close();
  EXPECT_EQ(EnabledKinds(), Names{});
  Q->SetSQL("SELECT * FROM empty_t");
  Q->Open();
  // Without a record there is nothing to move to, delete or bookmark, yet Edit remains enabled.
  EXPECT_EQ(EnabledKinds(), (Names{"Insert", "Append", "Edit", "Refresh", "Filter"}));
}

TEST_F(NavigatorTest, BookmarkReturnsAndIsForgottenWhenItsRecordGoes) {
  Q->Open();
  // Four steps on from record 1 is record 5, Berglunds snabbköp, the name expected after the
  // return.
  Q->MoveBy(4);
  Nav->DoSaveBookmark();
  EXPECT_TRUE(Button(nvbGotoBookmark)->GetEnabled());
  Q->Last();
  Nav->DoGotoBookmark();
  EXPECT_EQ(Name(), "Berglunds snabbköp");
  // The record goes (deleted through the data set); the next change forgets it.
  Q->Delete();
  Q->First();
  EXPECT_TRUE(Nav->GetNavDataLink()->GetBookmark().empty());
  EXPECT_FALSE(Button(nvbGotoBookmark)->GetEnabled());
}

TEST_F(NavigatorTest, FilterIsNotThere) {
  Q->Open();
  try {
    Nav->DoFilter();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Not implemented yet.");
  }
  Nav->GetNavDataLink()->SetDataSource(nullptr);
  // Without a data source the method returns before it reaches the exception checked above.
  EXPECT_NO_THROW(Nav->DoFilter());  // nothing linked: nothing to do
}

// The question keeps the record it was asked about: Yes deletes that one even
// when another is current by then; No, or a record gone meanwhile, deletes
// nothing.
TEST_F(NavigatorTest, DeleteAsksAndDeletesTheRecordItAskedAbout) {
  Page();
  Q->Open();
  Q->MoveBy(2);  // Antonio Moreno
  // Asks through DoDelete and then finds the dialog among the form's components; with several of
  // them, the last one found counts.
  auto ask = [&]() -> TIWZQJQMsgDialog* {
    Nav->DoDelete();
    TIWZQJQMsgDialog* dialog = nullptr;
    for (int i = 0; i < Form->GetComponentCount(); ++i)
      if (auto* d = dynamic_cast<TIWZQJQMsgDialog*>(Form->GetComponents(i))) dialog = d;
    return dialog;
  };
  TIWZQJQMsgDialog* dialog = ask();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Rows(), 10);
  // Calling the dialog's result procedure directly plays the user's answer, with no browser
  // involved.
  dialog->GetResultProc()(dialog, vcl::mrNo);
  EXPECT_EQ(Rows(), 10);
  // Moves to Alfred Futterkiste before the Yes. A delete of the current record would hit him, so
  // the two counts by name below tell the cases apart.
  Q->First();
  dialog->GetResultProc()(dialog, vcl::mrYes);
  EXPECT_EQ(Rows(), 9);
  EXPECT_EQ(Rows("name = 'Antonio Moreno'"), 0);
  EXPECT_EQ(Rows("name = 'Alfred Futterkiste'"), 1);
  // The record is gone already: a second Yes deletes nothing more.
  dialog->GetResultProc()(dialog, vcl::mrYes);
  EXPECT_EQ(Rows(), 9);
  // Closed in between: nothing.
  Q->Close();
  dialog->GetResultProc()(dialog, vcl::mrYes);
  EXPECT_EQ(Rows(), 9);
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// Each list button starts as a push button with its icon and label and text
// hidden; on a closed data set every one starts disabled.
TEST_F(NavigatorTest, TheSetStartsEachStandardButton) {
  // The position in this table is the button's index, which also ends its HTML id: entry 3, Next,
  // is rendered as NAV_3.
  const std::pair<const char*, const char*> shown[] = {
      {"First", "ui-icon-seek-first"},       {"Prior Page", "ui-icon-seek-prev"},
      {"Prior", "ui-icon-triangle-1-w"},     {"Next", "ui-icon-triangle-1-e"},
      {"Next Page", "ui-icon-seek-next"},    {"Last", "ui-icon-seek-end"},
      {"Insert", "ui-icon-plus"},            {"Append", "ui-icon-plusthick"},
      {"Delete", "ui-icon-minus"},           {"Edit", "ui-icon-pencil"},
      {"Post", "ui-icon-check"},             {"Cancel", "ui-icon-close"},
      {"Refresh", "ui-icon-refresh"},        {"Save Bookmark", "ui-icon-lock"},
      {"Goto Bookmark", "ui-icon-locked"},   {"Filter", "ui-icon-search"},
  };
  std::string page = Page();
  for (int k = 0; k < ZQNavStandardButtonCount; ++k) {
    SCOPED_TRACE(k);
    std::string id = "NAV_" + std::to_string(k);
    // Buttons hidden by default, such as Prior Page, are looked for as well: their set-up script
    // is on the page like that of the visible ones.
    EXPECT_NE(page.find("$(\"#" + id + "\").button({label:\"" + shown[k].first + "\",icons:{primary:\"" +
                        shown[k].second + "\"},disabled:true,text:false}).click(function (event){   var url = "
                        "\"&ajaxevent=JQButtonSetOptions.Buttons.Items[" + std::to_string(k) + "].OnClick\";"),
              std::string::npos);
  }
}

// The data set closes during a callback: every standard button's disabled
// setter goes to the browser.
TEST_F(NavigatorTest, ClosingTheDataSetInACallbackDisablesTheBar) {
  Q->Open();
  AddClickedButton();
  Page();
  std::string setters;
  for (int k = 0; k < ZQNavStandardButtonCount; ++k)
    setters += "var ui=$(\"#NAV_" + std::to_string(k) +
               "\"); ui.removeClass(\"ui-state-focus\"); ui.removeClass(\"ui-state-hover\"); "
               "ui.button(\"option\",\"disabled\",true);";
  // Setters are expected for all sixteen, even for First, which was already disabled on the first
  // record.
  EXPECT_EQ(Click([this] { Q->Close(); }), Executes(setters));
  // A second callback without a change has nothing to send, so the states already sent are not
  // repeated.
  EXPECT_EQ(Click(), Nothing());
}

}  // namespace
}  // namespace zq
