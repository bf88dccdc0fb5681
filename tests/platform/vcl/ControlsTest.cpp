// The control tree: parents, alignment and anchors on a parent resize,
// margins, tab order, coordinates and the hooks subclasses use.
#include <gtest/gtest.h>

#include "platform/vcl/Controls.h"

using namespace vcl;

namespace {

// A windowed control that records the control-list notifications.
class TRecordingPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::vector<std::string> Log;
  // A log owned by the test, for entries that must still be readable after the panel is freed,
  // when Log is gone with it.
  std::vector<std::string>* External = nullptr;

 protected:
  // The name is read at the moment of the call, so a control has to be named before it gets its
  // parent, or the entry is a bare sign.
  void ControlListChange(TControl* c, bool inserting) override {
    Log.push_back(std::string(inserting ? "+" : "-") + c->GetName());
    if (External) External->push_back(Log.back());
  }
};

// A control whose sub-objects are its own subclasses.
class TBigFont : public TFont {
 public:
  TBigFont() { SetSize(20); }
};
class TOwnScrollBar : public TControlScrollBar {
 public:
  using TControlScrollBar::TControlScrollBar;
  // The getter itself is overridden, so the result is false whatever value is stored; seeing false
  // proves that this subclass was created.
  bool GetVisible() const override { return false; }
};
class TCustomPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int TextChanges = 0;

 protected:
  // A virtual call made from the TWinControl constructor would not reach this override, since the
  // derived part does not exist yet. The font therefore has to be created later than that.
  std::unique_ptr<TFont> CreateFont() override { return std::make_unique<TBigFont>(); }
  std::unique_ptr<TControlScrollBar> CreateScrollBar(TScrollBarKind k) override {
    return std::make_unique<TOwnScrollBar>(this, k);
  }
  void TextChanged() override { ++TextChanges; }
};

// A 200x100 parent without an owner, freed by the destructor. Controls made by Add are both owned
// and parented by it, so a test need not free them, though it may.
struct Tree {
  TRecordingPanel* Parent;
  Tree() {
    Parent = rtl::Create<TRecordingPanel>(nullptr);
    Parent->SetName("Parent");
    Parent->SetBounds(0, 0, 200, 100);
  }
  ~Tree() { Parent->Free(); }
  TControl* Add(const char* name, TRect r, TAlign align = alNone, TAnchors anchors = {akLeft, akTop}) {
    TControl* c = rtl::Create<TControl>(Parent);
    c->SetName(name);
    c->SetBoundsRect(r);
    // Bounds and anchors are set before the parent, so the control joins with its final place and
    // its anchors are measured from there. The alignment comes last, when there is a parent to
    // align in.
    c->SetAnchors(anchors);
    c->SetParent(Parent);
    c->SetAlign(align);
    return c;
  }
};

}  // namespace

TEST(Controls, AlignTableAfterParentResize) {
  Tree t;
  TControl* top = t.Add("Top", Bounds(0, 0, 10, 20), alTop);
  TControl* bottom = t.Add("Bottom", Bounds(0, 0, 10, 15), alBottom);
  TControl* left = t.Add("Left", Bounds(0, 0, 30, 10), alLeft);
  TControl* right = t.Add("Right", Bounds(0, 0, 25, 10), alRight);
  TControl* client = t.Add("Client", Bounds(0, 0, 5, 5), alClient);
  TControl* custom = t.Add("Custom", Bounds(7, 8, 9, 10), alCustom);
  // Top and bottom take the full width first, then left and right share what remains, and client
  // gets the rest. At 200x100 the middle is 100 - 20 - 15 = 65 high and the client 200 - 30 - 25 =
  // 145 wide; at 300x160 they are 125 and 245.
  struct Row {
    TControl* C;
    TRect At200x100;
    TRect At300x160;
  } rows[] = {
      {top, Bounds(0, 0, 200, 20), Bounds(0, 0, 300, 20)},
      {bottom, Bounds(0, 85, 200, 15), Bounds(0, 145, 300, 15)},
      {left, Bounds(0, 20, 30, 65), Bounds(0, 20, 30, 125)},
      {right, Bounds(175, 20, 25, 65), Bounds(275, 20, 25, 125)},
      {client, Bounds(30, 20, 145, 65), Bounds(30, 20, 245, 125)},
      {custom, Bounds(7, 8, 9, 10), Bounds(7, 8, 9, 10)},
  };
  // The parent has not been resized yet: setting the alignment alone must already place the
  // controls.
  for (const auto& r : rows) EXPECT_EQ(r.C->GetBoundsRect(), r.At200x100) << r.C->GetName();
  t.Parent->SetBounds(0, 0, 300, 160);
  for (const auto& r : rows) EXPECT_EQ(r.C->GetBoundsRect(), r.At300x160) << r.C->GetName();
}

TEST(Controls, AlignedControlsStackInPositionOrderAndSkipHidden) {
  Tree t;
  // A is added first but sits lower, at 50, while B is at 0. Position beats insertion order, so B
  // takes the top 20 pixels and A moves to 20.
  TControl* a = t.Add("A", Bounds(0, 50, 10, 10), alTop);
  TControl* b = t.Add("B", Bounds(0, 0, 10, 20), alTop);
  EXPECT_EQ(b->GetTop(), 0);
  EXPECT_EQ(a->GetTop(), 20);
  b->SetVisible(false);
  EXPECT_EQ(a->GetTop(), 0);
  // A has moved up to 0, where B was, yet B is expected above it again: A must end at 30 once B is
  // 30 high.
  b->SetVisible(true);
  // Changing an aligned control's height moves the ones after it.
  b->SetHeight(30);
  EXPECT_EQ(a->GetTop(), 30);
  EXPECT_EQ(b->GetWidth(), 200) << "the width follows the parent";
}

TEST(Controls, AnchorTableAfterParentResize) {
  Tree t;
  // The parent grows by 60 and 40. Anchored right and bottom, the control moves to 20 + 60 = 80
  // and 10 + 40 = 50; anchored on both sides it stretches to 100 and 70. Without anchors its
  // centre keeps its share of the parent: 40 of 200 becomes 52 of 260, so the left edge is 52 - 20
  // = 32, and likewise the top is 35 - 15 = 20.
  const struct {
    const char* Name;
    TAnchors Anchors;
    TRect After;  // parent from 200x100 to 260x140; control at (20,10) 40x30
  } rows[] = {
      {"LeftTop", {akLeft, akTop}, Bounds(20, 10, 40, 30)},
      {"RightBottom", {akRight, akBottom}, Bounds(80, 50, 40, 30)},
      {"AllSides", {akLeft, akTop, akRight, akBottom}, Bounds(20, 10, 100, 70)},
      {"LeftRight", {akLeft, akRight, akTop}, Bounds(20, 10, 100, 30)},
      {"None", {}, Bounds(32, 20, 40, 30)},
  };
  std::vector<TControl*> cs;
  for (const auto& r : rows) cs.push_back(t.Add(r.Name, Bounds(20, 10, 40, 30), alNone, r.Anchors));
  t.Parent->SetBounds(0, 0, 260, 140);
  for (size_t i = 0; i < cs.size(); ++i) EXPECT_EQ(cs[i]->GetBoundsRect(), rows[i].After) << rows[i].Name;
  // Back to the first size: every control is where it started.
  t.Parent->SetBounds(0, 0, 200, 100);
  for (TControl* c : cs) EXPECT_EQ(c->GetBoundsRect(), Bounds(20, 10, 40, 30)) << c->GetName();
}

TEST(Controls, AnchorsHoldAsControlsJoinAndAlignedSiblingsComeAndGo) {
  // A control that joins is anchored alone while the others were anchored
  // to the same size: every change of size or of aligned siblings must still
  // reach all of them.
  Tree t;
  // The gap to the right edge is 200 - 150 - 40 = 10, and this is the distance the anchor has to
  // keep.
  TControl* first = t.Add("First", Bounds(150, 10, 40, 30), alNone, {akRight, akTop});
  TControl* top = t.Add("Top", Bounds(0, 0, 10, 20), alTop);
  EXPECT_EQ(top->GetBoundsRect(), Bounds(0, 0, 200, 20));
  top->SetAlign(alNone);
  // While alignment is disabled the parent grows but First stays put, so First still has a move
  // owing when Second joins.
  t.Parent->DisableAlign();
  t.Parent->SetBounds(0, 0, 260, 140);
  // Second joins when the parent is already 260 wide, so its right gap is 260 - 150 - 40 = 70.
  // EnableAlign must move First by 60 and leave Second where it is.
  TControl* second = t.Add("Second", Bounds(150, 50, 40, 30), alNone, {akRight, akTop});
  t.Parent->EnableAlign();
  EXPECT_EQ(first->GetBoundsRect(), Bounds(210, 10, 40, 30)) << "anchored when the alignment came back";
  EXPECT_EQ(second->GetBoundsRect(), Bounds(150, 50, 40, 30)) << "joined at the new size";
  top->Free();
  TControl* third = t.Add("Third", Bounds(100, 90, 40, 30), alNone, {akRight, akTop});
  // The parent shrinks by 60, so First goes from 210 to 150, Second from 150 to 90 and Third from
  // 100 to 40. The tops do not change, even for Third, which now reaches below the 100-pixel
  // parent.
  t.Parent->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(first->GetBoundsRect(), Bounds(150, 10, 40, 30));
  EXPECT_EQ(second->GetBoundsRect(), Bounds(90, 50, 40, 30));
  EXPECT_EQ(third->GetBoundsRect(), Bounds(40, 90, 40, 30));
}

TEST(Controls, MarginsWhenAligningWithMargins) {
  Tree t;
  TControl* top = t.Add("Top", Bounds(0, 0, 10, 20), alTop);
  TControl* client = t.Add("Client", Bounds(0, 0, 5, 5), alClient);
  // The default margin is 3 on each side: the width is 200 - 6 = 194, and the client starts at 3 +
  // 20 + 3 = 26, leaving 74. The client does not use its own margins, so it keeps the full width.
  top->SetAlignWithMargins(true);
  EXPECT_EQ(top->GetBoundsRect(), Bounds(3, 3, 194, 20));
  EXPECT_EQ(client->GetBoundsRect(), Bounds(0, 26, 200, 74));
  top->GetMargins()->SetLeft(10);
  EXPECT_EQ(top->GetBoundsRect(), Bounds(10, 3, 187, 20));
  // With true the rectangle is taken as the outer box, margins included: the width is 100 - 10 - 3
  // = 87 and the height 40 - 3 - 3 = 34.
  top->GetMargins()->SetControlBounds(Bounds(0, 0, 100, 40), true);
  EXPECT_EQ(top->GetBoundsRect(), Bounds(10, 3, 87, 34));
}

TEST(Controls, ParentChildListAndNotifications) {
  Tree t;
  TControl* a = t.Add("A", Bounds(0, 0, 1, 1));
  TControl* b = t.Add("B", Bounds(0, 0, 1, 1));
  EXPECT_EQ(t.Parent->GetControlCount(), 2);
  EXPECT_EQ(t.Parent->GetControls(0), a);
  EXPECT_THROW(t.Parent->GetControls(2), rtl::EListError);
  // The front is the end of the list and the back is index 0. Reordering is not a list change: the
  // log checked below holds no entry for it.
  a->BringToFront();
  EXPECT_EQ(t.Parent->GetControls(1), a);
  a->SendToBack();
  EXPECT_EQ(t.Parent->GetControls(0), a);
  // Leaving the parent does not end ownership: B still belongs to the panel as a component until
  // it is freed below.
  b->SetParent(nullptr);
  EXPECT_EQ(t.Parent->GetControlCount(), 1);
  EXPECT_EQ(b->GetParent(), nullptr);
  a->Free();
  EXPECT_EQ(t.Parent->GetControlCount(), 0);
  EXPECT_EQ(t.Parent->Log, (std::vector<std::string>{"+A", "+B", "-B", "-A"}));
  // A control cannot be its own parent; the tree would otherwise contain a loop.
  EXPECT_THROW(t.Parent->SetParent(t.Parent), rtl::EInvalidOperation);
  b->Free();
}

TEST(Controls, WindowedControlFreesItsChildrenWhoeverOwnsThem) {
  TWinControl* form = rtl::Create<TWinControl>(nullptr);
  TWinControl* panel = rtl::Create<TWinControl>(form);
  panel->SetParent(form);
  TControl* label = rtl::Create<TControl>(form);  // owned by the form, parented by the panel
  label->SetParent(panel);
  EXPECT_EQ(form->GetComponentCount(), 2);
  // Freeing the panel also destroys the label, which has to take itself off the form's component
  // list; a stale entry there would be freed again with the form.
  panel->Free();
  EXPECT_EQ(form->GetComponentCount(), 0) << "the label went with its parent";
  EXPECT_EQ(form->GetControlCount(), 0);
  form->Free();

  // Freeing the parent tells it, still whole, about every child leaving.
  std::vector<std::string> log;
  TRecordingPanel* p = rtl::Create<TRecordingPanel>(nullptr);
  p->External = &log;
  TControl* x = rtl::Create<TControl>(nullptr);  // no owner: only its parent frees it
  x->SetName("X");
  x->SetParent(p);
  // After the derived destructor has run, a virtual call reaches the base version and "-X" would
  // be missing. The children must therefore leave before that point.
  p->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"+X", "-X"}));
}

TEST(Controls, CoordinatesAndWindowedTest) {
  TWinControl* form = rtl::Create<TWinControl>(nullptr);
  form->SetBounds(0, 0, 500, 500);
  TWinControl* panel = rtl::Create<TWinControl>(form);
  panel->SetParent(form);
  panel->SetBounds(10, 20, 100, 100);
  TControl* label = rtl::Create<TControl>(form);
  label->SetParent(panel);
  label->SetBounds(5, 6, 10, 10);
  // The label is at (5, 6) in the panel: 50 - 5 = 45 and 50 - 6 = 44. With the form given, the
  // panel's offset (10, 20) is taken off too, which gives (35, 24).
  EXPECT_EQ(label->ParentToClient({50, 50}), Point(45, 44));
  EXPECT_EQ(label->ParentToClient({50, 50}, form), Point(35, 24));
  // The opposite direction adds the same offsets: 1 + 5 + 10 = 16 and 1 + 6 + 20 = 27.
  EXPECT_EQ(label->ClientToParent({1, 1}, form), Point(16, 27));
  EXPECT_TRUE(panel->IsWindowed());
  EXPECT_FALSE(label->IsWindowed());
  EXPECT_EQ(panel->GetClientWidth(), 100);
  panel->SetClientHeight(80);
  EXPECT_EQ(panel->GetHeight(), 80);
  form->Free();
}

TEST(Controls, TabOrderShowHintAndState) {
  TWinControl* form = rtl::Create<TWinControl>(nullptr);
  TWinControl* a = rtl::Create<TWinControl>(form);
  TWinControl* b = rtl::Create<TWinControl>(form);
  TWinControl* c = rtl::Create<TWinControl>(form);
  // New children go to the end of the tab order, so a, b and c get 0, 1 and 2.
  for (auto* w : {a, b, c}) w->SetParent(form);
  EXPECT_EQ(c->GetTabOrder(), 2);
  // Moving c to the front pushes the others back by one, so the places stay unique and without
  // gaps.
  c->SetTabOrder(0);
  EXPECT_EQ(form->GetTabOrderList(), (std::vector<TWinControl*>{c, a, b}));
  EXPECT_EQ(a->GetTabOrder(), 1);
  b->SetParent(nullptr);
  EXPECT_EQ(form->GetTabOrderList().size(), 2u);
  b->SetParent(form);

  form->SetShowHint(true);
  EXPECT_TRUE(a->GetShowHint()) << "follows the parent";
  // Setting the value directly ends the link to the parent; b, which never set its own, keeps
  // following the form.
  a->SetShowHint(false);
  EXPECT_FALSE(a->GetParentShowHint());
  EXPECT_FALSE(a->GetShowHint());
  EXPECT_TRUE(b->GetShowHint());

  const int before = a->GetInvalidateCount();
  a->SetColor(clInfoBk);
  a->SetEnabled(false);
  EXPECT_GT(a->GetInvalidateCount(), before);
  EXPECT_EQ(a->GetColor(), clInfoBk);
  EXPECT_FALSE(a->GetEnabled());
  form->Free();
}

TEST(Controls, SubObjectsComeFromTheVirtualFactories) {
  TCustomPanel* p = rtl::Create<TCustomPanel>(nullptr);
  EXPECT_NE(dynamic_cast<TBigFont*>(p->GetFont()), nullptr);
  EXPECT_EQ(p->GetFont()->GetSize(), 20);
  EXPECT_FALSE(p->GetHorzScrollBar()->GetVisible());
  EXPECT_EQ(p->GetVertScrollBar()->GetKind(), sbVertical);
  // The second call passes the same text and must not count as a change. Text and caption are one
  // value: GetText returns what SetCaption stored last.
  p->SetText("a");
  p->SetCaption("a");
  p->SetCaption("b");
  EXPECT_EQ(p->TextChanges, 2);
  EXPECT_EQ(p->GetText(), "b");
  // A font change asks for a repaint.
  const int before = p->GetInvalidateCount();
  p->GetFont()->SetColor(clRed);
  EXPECT_EQ(p->GetInvalidateCount(), before + 1);
  p->Free();
}

TEST(Controls, PublishedPropertiesAreRegistered) {
  TControl* c = rtl::Create<TControl>(nullptr);
  c->SetAlign(alClient);
  c->SetAnchors({akLeft, akRight});
  // Enumerations read as their names and sets as bracketed lists of names; the write below takes
  // an enumeration back by name.
  EXPECT_EQ(rtl::GetPropValue(c, "Align").AsString(), "alClient");
  EXPECT_EQ(rtl::GetPropValue(c, "Anchors").AsString(), "[akLeft,akRight]");
  rtl::SetPropValue(c, "Align", rtl::Variant("alTop"));
  EXPECT_EQ(c->GetAlign(), alTop);
  rtl::SetPropValue(c, "Width", rtl::Variant(42));
  EXPECT_EQ(c->GetWidth(), 42);
  c->Free();
}
