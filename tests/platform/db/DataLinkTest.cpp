// What data links see: the notification sequence of open, scroll, edit,
// post, cancel, close and disabled controls; field data links; the data
// source's events; components that go away.
#include <gtest/gtest.h>

#include "tests/platform/db/DbFixture.h"

namespace db {
namespace {

using rtl::Variant;

/// A link that writes down every notification it gets.
class TRecordingLink : public TDataLink {
 public:
  // Entries stand in order of arrival, with the argument in parentheses where there is one. The
  // exact sequence is what the tests compare.
  std::vector<std::string> Log;
  // Hands over the entries so far and leaves the log empty, so an expectation covers just what
  // happened since the last call. Tests also call it and drop the result to skip steps they do not
  // check.
  std::vector<std::string> Take() { return std::exchange(Log, {}); }

  // The disabled state change is caught here from the raw event; the other entries come from the
  // hooks below. Its entry is written before the base call, so it stands ahead of whatever the
  // base class sets off. Leaving out the base call would cut the link off from its normal event
  // handling.
  void DataEvent(TDataEvent event, std::intptr_t info) override {
    if (event == deDisabledStateChange) Log.push_back("DisabledStateChange(" + std::to_string(info) + ")");
    TDataLink::DataEvent(event, info);
  }

 protected:
  // The new state is read from the link while the notification runs, so the log also shows that
  // the link was already switched when it was told.
  void ActiveChanged() override { Log.push_back(GetActive() ? "ActiveChanged(on)" : "ActiveChanged(off)"); }
  void CheckBrowseMode() override { Log.push_back("CheckBrowseMode"); }
  void DataSetChanged() override { Log.push_back("DataSetChanged"); }
  void EditingChanged() override { Log.push_back(GetEditing() ? "EditingChanged(on)" : "EditingChanged(off)"); }
  void LayoutChanged() override { Log.push_back("LayoutChanged"); }
  // A null field means that no single field is named, and it is logged as "nil".
  void RecordChanged(TField* f) override { Log.push_back("RecordChanged(" + (f ? f->GetFieldName() : "nil") + ")"); }
  void UpdateData() override { Log.push_back("UpdateData"); }
  void FocusControl(TField*& f) override { Log.push_back("FocusControl(" + f->GetFieldName() + ")"); }
};

using Seq = std::vector<std::string>;

// Wires a recording link to a source and the source to a query that is still closed. A test then
// drives the query and compares what reached the link at the far end of that chain.
class DataLinkTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: first the link, then the source, then the query, and
  // the connection last.
  std::shared_ptr<TSQLiteConnection> Conn = test::SampleDb();
  test::TOwned<TSQLiteQuery> Q = test::Query(Conn, "SELECT * FROM customers ORDER BY id");
  test::TOwned<TDataSource> Source = test::Make<TDataSource>();
  TRecordingLink Link;

  void SetUp() override {
    Source->SetDataSet(Q.get());
    Link.SetDataSource(Source.get());
  }
};

TEST_F(DataLinkTest, NotificationSequence) {
  // Wiring a link to a closed data set tells it nothing.
  EXPECT_EQ(Link.Take(), Seq{});
  Q->Open();
  EXPECT_EQ(Link.Take(), Seq{"ActiveChanged(on)"});
  // Every move first asks the links to finish an edit (CheckBrowseMode).
  Q->Next();
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "DataSetChanged"}));  // a scroll
  // Going from record 2 to record 10 counts as one change, however many rows are passed.
  Q->Last();
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "DataSetChanged"}));
  Q->Edit();
  // Starting an edit changes no field value, so the record notification comes without a field.
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "EditingChanged(on)", "RecordChanged(nil)"}));
  Q->FieldByName("city")->SetAsString("Bath");
  EXPECT_EQ(Link.Take(), Seq{"RecordChanged(city)"});
  Q->Post();
  // UpdateData comes ahead of EditingChanged(off), while the record can still take values. A
  // control that holds typed text writes it to the field at that point.
  EXPECT_EQ(Link.Take(), (Seq{"UpdateData", "CheckBrowseMode", "EditingChanged(off)", "DataSetChanged"}));
  Q->Edit();
  Link.Take();
  Q->Cancel();
  // Unlike Post, Cancel sends no UpdateData, so nobody is asked for input that is about to be
  // dropped.
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "EditingChanged(off)", "DataSetChanged"}));
  Q->Insert();
  // Insert brings up a different record, so the links hear DataSetChanged where Edit gave
  // RecordChanged(nil).
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "EditingChanged(on)", "DataSetChanged"}));
  Q->Cancel();
  Link.Take();
  Q->FieldByName("name")->FocusControl();
  EXPECT_EQ(Link.Take(), Seq{"FocusControl(name)"});
  Q->FieldByName("name")->SetDisplayLabel("Customer");
  EXPECT_EQ(Link.Take(), Seq{"LayoutChanged"});
  Q->Close();
  EXPECT_EQ(Link.Take(), Seq{"ActiveChanged(off)"});
}

// The calls nest by counting. The first disable is announced, the second raises the count to 2 in
// silence, the first enable lowers it to 1 in silence, and the second enable reaches 0 and speaks.
TEST_F(DataLinkTest, DisabledControlsHearOneChangeOnEnable) {
  Q->Open();
  Link.Take();
  Q->DisableControls();
  EXPECT_TRUE(Q->ControlsDisabled());
  EXPECT_EQ(Link.Take(), Seq{"DisabledStateChange(0)"});
  Q->DisableControls();  // nested: counted, not announced
  for (int i = 0; i < 3; ++i) Q->Next();
  Q->Edit();
  Q->FieldByName("city")->SetAsString("Cork");
  // Even UpdateData is held back here, as the empty log below shows. A control's pending text is
  // therefore not collected by a Post made while controls are disabled.
  Q->Post();
  Q->EnableControls();
  EXPECT_EQ(Link.Take(), Seq{});
  EXPECT_TRUE(Q->ControlsDisabled());
  Q->EnableControls();
  EXPECT_FALSE(Q->ControlsDisabled());
  // Three moves, an edit and a post shrink to one DataSetChanged. The edit began and ended in
  // between, so no EditingChanged is due.
  EXPECT_EQ(Link.Take(), (Seq{"DisabledStateChange(1)", "DataSetChanged"}));
  Q->EnableControls();  // unbalanced: ignored
  EXPECT_EQ(Link.Take(), Seq{});
}

// On enable the links learn the difference between the state before and the state now, not the
// steps that led there.
TEST_F(DataLinkTest, StateChangedWhileDisabledIsAnnouncedOnEnable) {
  Q->Open();
  Link.Take();
  Q->DisableControls();
  Q->Edit();
  Q->EnableControls();
  // The CheckBrowseMode that Edit normally sends first is missing, since it fell in the silent
  // stretch.
  EXPECT_EQ(Link.Take(), (Seq{"DisabledStateChange(0)", "DisabledStateChange(1)", "EditingChanged(on)", "DataSetChanged"}));
  Q->Cancel();
  Link.Take();
  Q->DisableControls();
  Q->Close();
  Q->EnableControls();
  // A data set closed meanwhile yields just ActiveChanged(off), with no DataSetChanged after it.
  EXPECT_EQ(Link.Take(), (Seq{"DisabledStateChange(0)", "DisabledStateChange(1)", "ActiveChanged(off)"}));
}

// The data set itself does enter edit state. The read-only link still hears the record
// notification but is not told of editing and reports that it is not editing.
TEST_F(DataLinkTest, ReadOnlyLinkNeverEdits) {
  Link.SetReadOnly(true);
  Q->Open();
  Link.Take();
  Q->Edit();
  EXPECT_EQ(Link.Take(), (Seq{"CheckBrowseMode", "RecordChanged(nil)"}));
  EXPECT_FALSE(Link.GetEditing());
  Q->Cancel();
}

TEST_F(DataLinkTest, LinkEditUsesAutoEdit) {
  Q->Open();
  // Edit on the link puts the data set into edit state and returns whether that worked. AutoEdit
  // has not been touched here, so this also fixes its default as on.
  EXPECT_TRUE(Link.Edit());
  EXPECT_EQ(Q->GetState(), dsEdit);
  Q->Cancel();
  Source->SetAutoEdit(false);
  // With AutoEdit off the link refuses by its return value, without raising, and the data set
  // stays in browse state.
  EXPECT_FALSE(Link.Edit());
  EXPECT_EQ(Q->GetState(), dsBrowse);
}

TEST_F(DataLinkTest, DataSourceEvents) {
  std::vector<std::string> log;
  Source->OnStateChange = [&](rtl::TObject*) { log.push_back("state " + std::to_string(Source->GetState())); };
  Source->OnDataChange = [&](rtl::TObject*, TField* f) { log.push_back("data " + (f ? f->GetFieldName() : "nil")); };
  Source->OnUpdateData = [&](rtl::TObject*) { log.push_back("update"); };
  Q->Open();
  Q->Edit();
  Q->FieldByName("name")->SetAsString("N");
  Q->Post();
  // State 1 is browse and state 2 is edit. Open gives the first pair, Edit the second, the
  // assignment "data name", and Post the last three, with "update" before the state goes back to
  // 1.
  EXPECT_EQ(log, (Seq{"state 1", "data nil", "state 2", "data nil", "data name", "update", "state 1", "data nil"}));
  EXPECT_TRUE(Source->IsLinkedTo(Q.get()));
  // Disabling the source makes its links inactive although the query stays open. Enabling it
  // brings them back without a new Open.
  Source->SetEnabled(false);
  EXPECT_FALSE(Link.GetActive());
  Source->SetEnabled(true);
  EXPECT_TRUE(Link.GetActive());
}

TEST_F(DataLinkTest, FreeingTheDataSetOrTheSourceDetachesEverything) {
  Q->Open();
  Link.Take();
  // The query is freed while still open. The link must hear that it went inactive, and the source
  // must not keep a pointer to it.
  Q.reset();
  EXPECT_EQ(Source->GetDataSet(), nullptr);
  EXPECT_FALSE(Link.GetActive());
  EXPECT_EQ(Link.Take(), Seq{"ActiveChanged(off)"});
  Source.reset();
  EXPECT_EQ(Link.GetDataSource(), nullptr);
}

TEST_F(DataLinkTest, OwnedComponentsGoAwayTogether) {
  auto owner = test::Make<rtl::TComponent>();
  auto* ds = rtl::Create<TSQLiteQuery>(owner.get());
  ds->SetConnection(Conn);
  ds->SetSQL("SELECT * FROM notes");
  auto* src = rtl::Create<TDataSource>(owner.get());
  src->SetDataSet(ds);
  // This link belongs to the test, not to the owner, so it outlives the source it points to and
  // has to be unhooked by it.
  TRecordingLink link;
  link.SetDataSource(src);
  ds->Open();
  EXPECT_TRUE(link.GetActive());
  owner.reset();  // frees the source and the data set, in either order
  EXPECT_EQ(link.GetDataSource(), nullptr);
}

// The data set's buffer count is the largest window of any link on any of its
// sources; links that leave stop counting.
TEST_F(DataLinkTest, BufferCountIsTheLargestLinkWindow) {
  EXPECT_EQ(Q->GetBufferCount(), 1);  // the fixture's link, default window
  auto other = test::Make<TDataSource>();
  other->SetDataSet(Q.get());
  TRecordingLink wide, narrow;
  // The windows are set before the links are attached, so attaching has to bring the sizes along.
  // The count then is the largest of 1, 10 and 3.
  wide.SetBufferCount(10);
  narrow.SetBufferCount(3);
  wide.SetDataSource(other.get());
  narrow.SetDataSource(Source.get());
  EXPECT_EQ(Q->GetBufferCount(), 10);
  wide.SetDataSource(nullptr);
  // With the wide link gone, the fixture's link (1) and the narrow one (3) remain.
  EXPECT_EQ(Q->GetBufferCount(), 3);
  narrow.SetDataSource(nullptr);
  Link.SetDataSource(nullptr);
  EXPECT_EQ(Q->GetBufferCount(), 0);  // sources without links
  other.reset();
  Source->SetDataSet(nullptr);
  EXPECT_EQ(Q->GetBufferCount(), 0);
}

// ---------------------------------------------------------------------------
// TFieldDataLink
// ---------------------------------------------------------------------------

TEST_F(DataLinkTest, FieldDataLinkFollowsItsField) {
  TFieldDataLink fl;
  std::vector<std::string> log;
  fl.OnDataChange = [&](rtl::TObject*) { log.push_back("data " + (fl.GetField() ? fl.GetField()->GetAsString() : "-")); };
  fl.OnEditingChange = [&](rtl::TObject*) { log.push_back(fl.GetEditing() ? "editing" : "browsing"); };
  // Plays the part of an edit control: when asked, it puts its text into the field.
  fl.OnUpdateData = [&](rtl::TObject*) {
    log.push_back("update");
    fl.GetField()->SetAsString("Typed in");
  };
  // The name is given before there is an open data set to look it up in. The field stays null
  // until Open and is found then.
  fl.SetFieldName("name");
  fl.SetDataSource(Source.get());
  EXPECT_EQ(fl.GetField(), nullptr);
  Q->Open();
  ASSERT_NE(fl.GetField(), nullptr);
  EXPECT_EQ(fl.GetField(), Q->FieldByName("name"));
  EXPECT_TRUE(fl.GetControlsEnabled());
  EXPECT_EQ(log, Seq{"data Alfred Futterkiste"});
  log.clear();
  Q->Next();
  EXPECT_EQ(log, Seq{"data Ana Trujillo"});
  log.clear();
  EXPECT_TRUE(fl.Edit());
  EXPECT_TRUE(fl.GetCanModify());
  // Tells the link that it holds input not yet in the field. The Post that follows collects it
  // through OnUpdateData.
  fl.Modified();
  Q->Post();
  // Edit gives the first two entries, with the old name still in place, and Post the other three.
  // The value written inside the update handler shows up as data once browsing has resumed.
  EXPECT_EQ(log, (Seq{"editing", "data Ana Trujillo", "update", "browsing", "data Typed in"}));
  EXPECT_EQ(Conn->QueryValue("SELECT name FROM customers WHERE id = 2").Bytes, "Typed in");
  Q->DisableControls();
  EXPECT_FALSE(fl.GetControlsEnabled());
  Q->EnableControls();
  // An unknown name leaves the link without a field and raises nothing, even though the data set
  // is open.
  fl.SetFieldName("missing");
  EXPECT_EQ(fl.GetField(), nullptr);
  Q->Close();
  EXPECT_EQ(fl.GetField(), nullptr);
}

TEST_F(DataLinkTest, FieldDataLinkOnAReadOnlyField) {
  auto calc = test::Query(Conn, "SELECT id, balance * 2 AS doubled FROM customers");
  // Moves the source from the fixture's query to a local one. The local query is freed before the
  // source, which counts on the detaching tested above.
  Source->SetDataSet(calc.get());
  TFieldDataLink fl;
  fl.SetFieldName("doubled");
  fl.SetDataSource(Source.get());
  calc->Open();
  EXPECT_FALSE(fl.GetCanModify());
  // A field computed by an expression cannot be changed, so the link refuses and does not even put
  // the data set into edit state.
  EXPECT_FALSE(fl.Edit());
  EXPECT_EQ(calc->GetState(), dsBrowse);
}

}  // namespace
}  // namespace db
