// The standard widgets of dialogs: their state, the events they fire, and
// reaching them by name as a host's scripted answers do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtWidgets.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ValEdit.h"

using namespace vcl;

namespace {

// Counts the events a widget fires.
struct TEventLog : rtl::TObject {
  // Entries stand in firing order with the sender's name. Tests compare the whole list or its
  // size, so an unexpected extra event fails as well as a missing one.
  std::vector<std::string> Lines;
  // The cast is unchecked, here and in the handlers below, so they may be hooked only to events
  // whose sender is a component.
  void Clicked(rtl::TObject* s) { Lines.push_back("click " + static_cast<rtl::TComponent*>(s)->GetName()); }
  void Changed(rtl::TObject* s) { Lines.push_back("change " + static_cast<rtl::TComponent*>(s)->GetName()); }
  void Selected(rtl::TObject* s) { Lines.push_back("select " + static_cast<rtl::TComponent*>(s)->GetName()); }
  void DoubleClicked(rtl::TObject* s) { Lines.push_back("dblclick " + static_cast<rtl::TComponent*>(s)->GetName()); }
};

}  // namespace

TEST(Widgets, AButtonClickRunsItsHandlerAndClosesItsFormWithItsResult) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* panel = CreateChild<TPanel>(form.get(), form.get(), "pnl");
  // The button's parent is the panel, not the form, so its result has to reach the form through
  // the panel.
  auto* ok = CreateChild<TButton>(form.get(), panel, "btOk");
  TEventLog log;
  ok->SetOnClick(rtl::TNotifyEvent(&log, &TEventLog::Clicked));
  ok->SetModalResult(mrOk);
  ok->Click();
  EXPECT_EQ(log.Lines, std::vector<std::string>{"click btOk"});
  EXPECT_EQ(form->GetModalResult(), mrOk);

  // Without a modal result the form is left alone.
  auto* plain = CreateChild<TButton>(form.get(), form.get(), "btPlain");
  // The first click left mrOk behind. Without this reset the last check could not tell whether the
  // plain button changed the result.
  form->SetModalResult(mrNone);
  plain->Click();
  EXPECT_EQ(form->GetModalResult(), mrNone);
}

TEST(Widgets, BitButtonKindsSetCaptionResultAndKeys) {
  struct Case {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  // Close is the odd one out: it carries no modal result and is neither the default nor the cancel
  // button.
  const Case cases[] = {
      {bkOK, "OK", mrOk, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},
      {bkClose, "&Close", mrNone, false, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TBitBtn> b(rtl::Create<TBitBtn>(nullptr));
    b->SetKind(c.Kind);
    EXPECT_EQ(b->GetCaption(), c.Caption) << c.Caption;
    EXPECT_EQ(b->GetModalResult(), c.Result) << c.Caption;
    EXPECT_EQ(b->GetDefault(), c.Default) << c.Caption;
    EXPECT_EQ(b->GetCancel(), c.Cancel) << c.Caption;
  }
  // A custom kind keeps what was set by hand.
  std::unique_ptr<TBitBtn> b(rtl::Create<TBitBtn>(nullptr));
  b->SetCaption("Go");
  b->SetKind(bkCustom);
  EXPECT_EQ(b->GetCaption(), "Go");
}

TEST(Widgets, ListBoxSelectionStaysWithinItemsAndEventsFire) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* lb = CreateChild<TListBox>(form.get(), form.get(), "lb");
  TEventLog log;
  lb->SetOnClick(rtl::TNotifyEvent(&log, &TEventLog::Clicked));
  lb->SetOnDblClick(rtl::TNotifyEvent(&log, &TEventLog::DoubleClicked));
  lb->GetItems()->Add("a");
  lb->GetItems()->Add("b");
  lb->GetItems()->Add("c");
  EXPECT_EQ(lb->GetItemIndex(), -1);
  lb->SetItemIndex(2);
  EXPECT_EQ(lb->SelectedText(), "c");
  lb->SetItemIndex(3);  // past the end: nothing selected
  EXPECT_EQ(lb->GetItemIndex(), -1);
  // With nothing selected there is no text to return, so the call throws and does not give an
  // empty string.
  EXPECT_THROW(lb->SelectedText(), rtl::EStringListError);
  // Index 2 is the last of three items. After the deletion two remain, with 1 as the highest
  // index, and the selection is cleared, not moved to a neighbour.
  lb->SetItemIndex(2);
  lb->GetItems()->Delete(0);  // the selection would point past the end
  EXPECT_EQ(lb->GetItemIndex(), -1);
  // ClickItem selects the item and fires OnClick. The log ends up with just this click and the
  // double click, so the earlier SetItemIndex calls fired nothing.
  lb->ClickItem(1);
  lb->DblClick();
  EXPECT_EQ(lb->GetItemIndex(), 1);
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"click lb", "dblclick lb"}));
  lb->GetItems()->Clear();
  EXPECT_EQ(lb->GetItemIndex(), -1);
}

TEST(Widgets, ScriptedAnswersReachWidgetsByPropertyName) {
  // A host sets published properties and fires published events by name.
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* lb = CreateChild<TListBox>(form.get(), form.get(), "lb");
  auto* cb = CreateChild<TCheckBox>(form.get(), form.get(), "cb");
  auto* memo = CreateChild<TMemo>(form.get(), form.get(), "memo");
  auto* tv = CreateChild<TTreeView>(form.get(), form.get(), "tv");
  TEventLog log;
  lb->SetOnDblClick(rtl::TNotifyEvent(&log, &TEventLog::DoubleClicked));
  lb->GetItems()->SetCommaText("x,y");
  // The inner call runs first and returns the root node, which then becomes the parent of the
  // leaf.
  tv->GetItems()->AddChild(tv->GetItems()->AddChild(nullptr, "root"), "leaf");

  // From here on, widgets are found by name and changed through their published properties,
  // without the caller knowing their classes.
  rtl::SetPropValue(form->FindComponent("lb"), "ItemIndex", rtl::Variant(1));
  rtl::SetPropValue(form->FindComponent("cb"), "Checked", rtl::Variant(true));
  rtl::SetPropValue(form->FindComponent("memo"), "Text", rtl::Variant(std::string("one\r\ntwo")));
  // Selection takes an absolute position counted from 0 through the tree: the root is 0, the leaf
  // is 1.
  rtl::SetPropValue(form->FindComponent("tv"), "Selection", rtl::Variant(1));
  const rtl::TPropInfo* dbl = rtl::GetPropInfo(lb, "OnDblClick");
  ASSERT_NE(dbl, nullptr);
  // The property yields a method of no particular signature. As restores it and must name the
  // event's real one, here a single sender argument, for which the list box itself is passed.
  rtl::GetMethodProp(lb, *dbl).As<void(rtl::TObject*)>()(lb);

  EXPECT_EQ(lb->GetItemIndex(), 1);
  EXPECT_TRUE(cb->GetChecked());
  // The CRLF inside the assigned text separates two lines.
  EXPECT_EQ(memo->GetLines()->GetCount(), 2);
  EXPECT_EQ(tv->GetSelected()->GetText(), "leaf");
  EXPECT_EQ(log.Lines, std::vector<std::string>{"dblclick lb"});
}

TEST(Widgets, CheckBoxCyclesThroughItsStatesAndFiresOnChangeOnly) {
  std::unique_ptr<TCheckBox> cb(rtl::Create<TCheckBox>(nullptr));
  cb->SetName("cb");
  TEventLog log;
  cb->SetOnClick(rtl::TNotifyEvent(&log, &TEventLog::Clicked));
  cb->SetChecked(false);  // no change, no event
  EXPECT_TRUE(log.Lines.empty());
  cb->Toggle();
  EXPECT_EQ(cb->GetState(), cbChecked);
  // Graying is allowed only after the first toggle, so the box goes from unchecked to checked,
  // then back to unchecked, and only then to grayed.
  cb->SetAllowGrayed(true);
  cb->Toggle();
  EXPECT_EQ(cb->GetState(), cbUnchecked);
  cb->Toggle();
  EXPECT_EQ(cb->GetState(), cbGrayed);
  // Grayed counts as not checked, so code that must tell it from unchecked has to ask GetState.
  EXPECT_FALSE(cb->GetChecked());
  // One event for each of the three toggles; allowing the grayed state added none.
  EXPECT_EQ(log.Lines.size(), 3u);
}

TEST(Widgets, ComboBoxChoiceSetsTextAndFiresChangeSelectClick) {
  std::unique_ptr<TComboBox> cb(rtl::Create<TComboBox>(nullptr));
  cb->SetName("cb");
  TEventLog log;
  cb->SetOnClick(rtl::TNotifyEvent(&log, &TEventLog::Clicked));
  cb->SetOnChange(rtl::TNotifyEvent(&log, &TEventLog::Changed));
  cb->SetOnSelect(rtl::TNotifyEvent(&log, &TEventLog::Selected));
  cb->GetItems()->SetCommaText("red,green");
  // Choose acts as a user's pick: it sets index and text, then fires change, select and click in
  // that order.
  cb->Choose(1);
  EXPECT_EQ(cb->GetText(), "green");
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"change cb", "select cb", "click cb"}));
  cb->SetItemIndex(5);  // no such item: the typed text stays
  EXPECT_EQ(cb->GetItemIndex(), -1);
  EXPECT_EQ(cb->GetText(), "green");
}

TEST(Widgets, MemoTextAndLinesAreOneContent) {
  std::unique_ptr<TMemo> m(rtl::Create<TMemo>(nullptr));
  m->SetName("m");
  TEventLog log;
  m->SetOnChange(rtl::TNotifyEvent(&log, &TEventLog::Changed));
  m->SetText("a\r\nb");
  // The text is split at CRLF, and joining the lines again puts no line break after the last one.
  EXPECT_EQ(m->GetLines()->ToStringArray(), (std::vector<std::string>{"a", "b"}));
  m->GetLines()->Add("c");
  EXPECT_EQ(m->GetText(), "a\r\nb\r\nc");
  m->GetLines()->Clear();
  EXPECT_EQ(m->GetText(), "");
  // One change each for SetText, Add and Clear. Setting two lines at once counts as a single
  // change.
  EXPECT_EQ(log.Lines.size(), 3u);
}

TEST(Widgets, RadioGroupChoiceFiresClickAndStaysWithinItems) {
  std::unique_ptr<TRadioGroup> rg(rtl::Create<TRadioGroup>(nullptr));
  rg->SetName("rg");
  TEventLog log;
  rg->SetOnClick(rtl::TNotifyEvent(&log, &TEventLog::Clicked));
  rg->GetItems()->SetCommaText("one,two");
  rg->SetItemIndex(1);
  rg->SetItemIndex(1);
  rg->SetItemIndex(7);
  EXPECT_EQ(rg->GetItemIndex(), -1);
  // Three calls leave two events: the index goes to 1 and later from 1 to -1, while repeating 1
  // changes nothing.
  EXPECT_EQ(log.Lines.size(), 2u);
  rg->SetColumns(40);
  // A column count that is too large is cut to 16 and raises no error.
  EXPECT_EQ(rg->GetColumns(), 16);
}

TEST(Widgets, TreeViewNodesCarryDataAndDeletingTheSelectionClearsIt) {
  std::unique_ptr<TTreeView> tv(rtl::Create<TTreeView>(nullptr));
  tv->SetName("tv");
  TEventLog log;
  tv->SetOnChange(rtl::TNotifyEvent(&log, &TEventLog::Changed));
  TTreeNodes* nodes = tv->GetItems();
  // A null parent makes a top-level node. The data is a plain pointer handed back as given; the
  // tree view's address merely serves as a recognisable value.
  TTreeNode* a = nodes->AddChildObject(nullptr, "A", tv.get());
  TTreeNode* a1 = nodes->AddChild(a, "A1");
  TTreeNode* a2 = nodes->AddChild(a, "A2");
  // Add takes a sibling where AddChild takes a parent, so B lands beside A and has no parent.
  TTreeNode* b = nodes->Add(a, "B");
  nodes->AddChild(a1, "A1x");
  // Absolute positions count depth first.
  std::vector<std::string> order;
  for (TTreeNode* n : nodes->AllNodes()) order.push_back(n->GetText());
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "A1x", "A2", "B"}));
  // A2 is fourth in the whole tree, after A, A1 and A1x, so its absolute position is 3. GetIndex
  // counts among siblings only, where it follows A1 and gets 1.
  EXPECT_EQ(nodes->IndexOf(a2), 3);
  EXPECT_EQ(a2->GetIndex(), 1);
  EXPECT_EQ(nodes->GetItem(2)->GetLevel(), 2);
  EXPECT_EQ(a->GetData(), tv.get());
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_THROW(nodes->GetItem(5), rtl::EListError);

  tv->SetSelection(2);
  EXPECT_EQ(tv->GetSelected()->GetText(), "A1x");
  a1->Delete();  // takes the selected child with it
  EXPECT_EQ(tv->GetSelected(), nullptr);
  // A1 and its child A1x are gone, which leaves A, A2 and B of the five.
  EXPECT_EQ(nodes->GetCount(), 3);
  tv->SetSelected(b);
  nodes->Clear();
  EXPECT_EQ(tv->GetSelected(), nullptr);
  // Four changes of the selection: choosing A1x, losing it with its parent, choosing B, and losing
  // that in Clear.
  EXPECT_EQ(log.Lines.size(), 4u);
}

TEST(Widgets, PageControlActivatesHiddenPagesAndSkipsThemWhenStepping) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* pc = CreateChild<TPageControl>(form.get(), form.get(), "pc");
  auto* p0 = CreateChild<TTabSheet>(form.get(), pc, "p0");
  auto* p1 = CreateChild<TTabSheet>(form.get(), pc, "p1");
  auto* p2 = CreateChild<TTabSheet>(form.get(), pc, "p2");
  p1->SetTabVisible(false);
  EXPECT_EQ(pc->GetPageCount(), 3);
  // The page index counts all pages, the tab index only those with a visible tab. With p1 hidden,
  // p2 is page 2 but tab 1, and p1 has no tab index.
  EXPECT_EQ(p2->GetPageIndex(), 2);
  EXPECT_EQ(p2->GetTabIndex(), 1);
  EXPECT_EQ(p1->GetTabIndex(), -1);

  pc->SetActivePage(p1);  // a hidden tab's page can still be shown
  EXPECT_EQ(pc->GetActivePageIndex(), 1);
  pc->SetActivePage(p0);
  // Stepping from p0 passes over the hidden p1 to p2, and the next step wraps round to p0. With
  // false as second argument hidden pages count too, so p1 comes next.
  pc->SelectNextPage(true);
  EXPECT_EQ(pc->GetActivePage(), p2);
  pc->SelectNextPage(true);
  EXPECT_EQ(pc->GetActivePage(), p0);
  pc->SelectNextPage(true, false);
  EXPECT_EQ(pc->GetActivePage(), p1);

  // OnChanging may refuse.
  pc->SetOnChanging([](rtl::TObject*, bool& allow) { allow = false; });
  pc->SetActivePageIndex(0);
  // A refused change raises no error; the old page simply stays, so callers have to look at the
  // active page to know.
  EXPECT_EQ(pc->GetActivePage(), p1);
  pc->SetOnChanging(nullptr);

  // A page may be deleted directly although it was created for the form: it leaves the page
  // control's list, and the count drops from 3 to 2.
  delete p1;  // freeing the active page leaves none active
  EXPECT_EQ(pc->GetActivePage(), nullptr);
  EXPECT_EQ(pc->GetPageCount(), 2);
}

TEST(Widgets, ProgressBarKeepsPositionWithinRange) {
  std::unique_ptr<TProgressBar> pb(rtl::Create<TProgressBar>(nullptr));
  struct Step {
    int Set;
    int Expect;
  };
  // Without further settings the range is 0 to 100, and a position outside it moves to the nearer
  // end.
  for (const Step s : {Step{50, 50}, Step{150, 100}, Step{-5, 0}}) {
    pb->SetPosition(s.Set);
    EXPECT_EQ(pb->GetPosition(), s.Expect) << s.Set;
  }
  pb->SetPosition(95);
  // The step from 95 would pass the end, so the bar stops at 100 and does not wrap round.
  pb->StepIt();
  EXPECT_EQ(pb->GetPosition(), 100);
  // Narrowing the range moves the position along. A maximum of 40 pulls it down from 100, and a
  // minimum of 60 above that maximum lifts both the maximum and the position to 60.
  pb->SetMax(40);
  EXPECT_EQ(pb->GetPosition(), 40);
  pb->SetMin(60);
  EXPECT_EQ(pb->GetMax(), 60);
  EXPECT_EQ(pb->GetPosition(), 60);
}

TEST(Widgets, SplitterResizesTheControlOnItsSideNotBelowMinSize) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 600, 300);
  auto* tree = CreateChild<TTreeView>(form.get(), form.get(), "tree");
  tree->SetWidth(170);
  tree->SetAlign(alLeft);
  auto* sp = CreateChild<TSplitter>(form.get(), form.get(), "sp");
  sp->SetLeft(200);
  sp->SetMinSize(170);
  // The position 200 set above does not last: the splitter lies against the tree's right edge, at
  // its width of 170.
  ASSERT_EQ(sp->GetLeft(), 170);
  EXPECT_EQ(sp->FindControl(), tree);
  // MoveBy returns the size reached. 170 + 30 gives 200, while 200 - 100 would give 100 and is
  // held at the minimum of 170.
  EXPECT_EQ(sp->MoveBy(30), 200);
  EXPECT_EQ(tree->GetWidth(), 200);
  EXPECT_EQ(sp->MoveBy(-100), 170);
}

TEST(Widgets, ValueListEditorRowsFollowItsStrings) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* ed = CreateChild<TValueListEditor>(form.get(), form.get(), "ed");
  ed->GetStrings()->SetText("color=red\r\nwidth=10px\r\n");
  // Row 0 holds the titles, so two strings make three rows, and the entries start at row 1.
  EXPECT_EQ(ed->GetRowCount(), 3);
  EXPECT_EQ(ed->GetCell(0, 0), "Key");
  EXPECT_EQ(ed->GetKey(2), "width");
  EXPECT_EQ(ed->GetValue("color"), "red");
  // The column comes first, then the row: column 0 is the key and column 1 the value. Edits go
  // straight into the strings.
  ed->SetCell(1, 1, "blue");
  ed->SetCell(0, 2, "height");
  EXPECT_EQ(ed->GetStrings()->GetText(), "color=blue\r\nheight=10px\r\n");
  EXPECT_THROW(ed->GetCell(0, 3), rtl::EListError);

  // The row is appended, and its number is returned: 3, as rows 0 to 2 were taken. An empty key is
  // accepted at this point.
  EXPECT_EQ(ed->InsertRow("", "", true), 3);
  ed->SetRow(3);
  ed->DeleteRow(ed->GetRow());
  EXPECT_EQ(ed->GetRowCount(), 3);
  EXPECT_EQ(ed->GetRow(), 2);  // the current row stays within the entries
  // The title row is no entry and cannot be deleted.
  EXPECT_THROW(ed->DeleteRow(0), rtl::EListError);

  ed->SetKeyOptions({keyEdit, keyAdd, keyUnique});
  // With keyUnique set, a key already present is refused before anything is added, so the row
  // count stays at 3.
  EXPECT_THROW(ed->InsertRow("color", "x", true), rtl::EListError);
  EXPECT_EQ(ed->GetRowCount(), 3);

  auto* menu = rtl::Create<TPopupMenu>(form.get());
  ed->SetPopupMenu(menu);
  // The editor does not own the menu. It must drop its pointer when the menu goes, or it would
  // keep one to freed memory.
  delete menu;
  EXPECT_EQ(ed->GetPopupMenu(), nullptr);
}

TEST(Widgets, OpenDialogIsCancelledUnlessAnswered) {
  std::unique_ptr<TOpenDialog> d(rtl::Create<TOpenDialog>(nullptr));
  EXPECT_FALSE(d->Execute());
  // The handler is shared by all open dialogs, so the one replaced is kept and put back at the
  // end. The handler fills the file list, and its answer becomes the result of Execute.
  auto previous = SetOpenDialogHandler([](TOpenDialog* dlg) {
    dlg->GetFiles()->Add("/tmp/a.txt");
    dlg->GetFiles()->Add("/tmp/b.txt");
    return true;
  });
  EXPECT_TRUE(d->Execute());
  // The single file name is the first of the list when several files were chosen.
  EXPECT_EQ(d->GetFileName(), "/tmp/a.txt");
  EXPECT_EQ(d->GetFiles()->GetCount(), 2);
  SetOpenDialogHandler(previous);
}

TEST(Widgets, DragToDropsOnlyWhereTheTargetAccepts) {
  std::unique_ptr<TForm> form(rtl::Create<TForm>(nullptr));
  auto* tree = CreateChild<TTreeView>(form.get(), form.get(), "tree");
  auto* memo = CreateChild<TMemo>(form.get(), form.get(), "memo");
  std::vector<std::string> log;
  memo->SetOnDragDrop([&](rtl::TObject*, rtl::TObject* src, int x, int y) {
    log.push_back(static_cast<rtl::TComponent*>(src)->GetName() + "@" + std::to_string(x) + "," + std::to_string(y));
  });
  // A drop handler alone is not enough: without OnDragOver the target accepts nothing.
  EXPECT_FALSE(DragTo(tree, memo, 3, 4));  // nobody accepts
  memo->SetOnDragOver([](rtl::TObject*, rtl::TObject* src, int, int, TDragState, bool& accept) {
    // The answer depends on the source's actual class, so the memo refuses itself and takes the
    // tree.
    accept = dynamic_cast<TTreeView*>(src) != nullptr;
  });
  EXPECT_FALSE(DragTo(memo, memo, 3, 4));
  EXPECT_TRUE(DragTo(tree, memo, 3, 4));
  // One entry after three attempts: the refused drags never reached OnDragDrop, and the
  // coordinates arrive unchanged.
  EXPECT_EQ(log, std::vector<std::string>{"tree@3,4"});
}
