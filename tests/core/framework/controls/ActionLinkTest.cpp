// Action links of controls and items, and the child-tag search.
#include <gtest/gtest.h>

#include "core/framework/controls/IWZQActionLink.h"

namespace zqtest_actions {

using namespace zq;

/// A control that is an action client.
class TTestButton : public vcl::TControl, public IIWControl {
  RTL_DECLARE_CLASS(TTestButton, vcl::TControl)

 public:
  using vcl::TControl::TControl;
  // Each accessor forwards to the control's own property, so a value pushed by the action link and
  // one set directly with SetCaption or SetHint land in the same place.
  std::string GetControlCaption() override { return GetCaption(); }
  void SetControlCaption(const std::string& v) override { SetCaption(v); }
  bool GetControlEnabled() override { return GetEnabled(); }
  void SetControlEnabled(bool v) override { SetEnabled(v); }
  std::string GetControlHint() override { return GetHint(); }
  void SetControlHint(const std::string& v) override { SetHint(v); }
  int GetControlImageIndex() override { return ImageIndex; }
  void SetControlImageIndex(int v) override { ImageIndex = v; }
  vcl::TShortCut GetControlShortCut() override { return ShortCut; }
  void SetControlShortCut(vcl::TShortCut v) override { ShortCut = v; }
  bool GetControlVisible() override { return GetVisible(); }
  void SetControlVisible(bool v) override { SetVisible(v); }
  rtl::TNotifyEvent GetControlOnClick() override { return GetOnClick(); }
  void SetControlOnClick(const rtl::TNotifyEvent& v) override { SetOnClick(v); }
  // Plain fields without a setter that could notify the link. After a direct assignment the link
  // can learn of the change only by reading the value back through the IIWControl getters.
  int ImageIndex = -1;
  vcl::TShortCut ShortCut = 0;

 protected:
  // Supplies the link that SetAction puts on the button. The tests cast GetActionLink() to this
  // type, so returning another link class would break those casts.
  std::unique_ptr<vcl::TControlActionLink> CreateActionLink() override {
    return std::make_unique<TIWZQControlActionLink>(this);
  }
};
RTL_DEFINE_CLASS(TTestButton, "ActionLinkTest") {}

/// An item (not a control) that is an action client.
class TTestItem : public rtl::TObject, public IIWControl {
  RTL_DECLARE_CLASS(TTestItem, rtl::TObject)

 public:
  std::string GetControlCaption() override { return Caption; }
  void SetControlCaption(const std::string& v) override { Caption = v; }
  bool GetControlEnabled() override { return Enabled; }
  void SetControlEnabled(bool v) override { Enabled = v; }
  std::string GetControlHint() override { return Hint; }
  void SetControlHint(const std::string& v) override { Hint = v; }
  int GetControlImageIndex() override { return ImageIndex; }
  void SetControlImageIndex(int v) override { ImageIndex = v; }
  vcl::TShortCut GetControlShortCut() override { return ShortCut; }
  void SetControlShortCut(vcl::TShortCut v) override { ShortCut = v; }
  bool GetControlVisible() override { return Visible; }
  void SetControlVisible(bool v) override { Visible = v; }
  rtl::TNotifyEvent GetControlOnClick() override { return OnClick; }
  void SetControlOnClick(const rtl::TNotifyEvent& v) override { OnClick = v; }
  std::string Caption, Hint;
  bool Enabled = true, Visible = true;
  int ImageIndex = -1;
  vcl::TShortCut ShortCut = 0;
  rtl::TNotifyEvent OnClick;
};
RTL_DEFINE_CLASS(TTestItem, "ActionLinkTest") {}

/// Owner of click handlers.
class THandlers : public rtl::TObject {
 public:
  void Run(rtl::TObject*) { ++Runs; }
  void Other(rtl::TObject*) {}
  int Runs = 0;
};

// The action and the buttons are created with &Owner and the tests never free them, so their
// lifetime is tied to this component.
class ActionLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Action = new vcl::TAction(&Owner);
    Action->SetCaption("Save");
    Action->SetHint("Saves");
    Action->SetImageIndex(2);
    Action->SetShortCut(vcl::ShortCut('S', vcl::scCtrl));
    // Bound to Run on H. The handler tests vary the object and the method separately against this
    // pair.
    Action->SetOnExecute(rtl::TNotifyEvent(&H, &THandlers::Run));
  }
  rtl::TComponent Owner{nullptr};
  vcl::TAction* Action = nullptr;
  THandlers H;
};

TEST_F(ActionLinkTest, ButtonCaptionFollowsTheActionUntilSetByHand) {
  auto* b = new TTestButton(&Owner);
  b->SetAction(Action);
  ASSERT_NE(dynamic_cast<TIWZQControlActionLink*>(b->GetActionLink()), nullptr);
  EXPECT_EQ(b->GetCaption(), "Save");
  // A property follows as long as the client's value still equals the action's old one. The button
  // shows "Save", the action's caption before this change, so "Store" is copied over.
  Action->SetCaption("Store");
  EXPECT_EQ(b->GetCaption(), "Store");
  // Breaks the match: the button now holds "Mine" while the action holds "Store", so the next
  // caption change must leave the button alone.
  b->SetCaption("Mine");
  Action->SetCaption("Keep");
  EXPECT_EQ(b->GetCaption(), "Mine");
  // The other properties still follow.
  Action->SetEnabled(false);
  // Linking is decided per property, so losing the caption link must not stop enabled, hint or
  // visible from following.
  EXPECT_FALSE(b->GetEnabled());
  Action->SetHint("New hint");
  EXPECT_EQ(b->GetHint(), "New hint");
  Action->SetVisible(false);
  EXPECT_FALSE(b->GetVisible());
}

TEST_F(ActionLinkTest, ShortCutAndImageReachAButton) {
  auto* b = new TTestButton(&Owner);
  // Shortcut and image are set to the action's values before linking, so both count as linked when
  // the action changes them afterwards.
  b->ShortCut = Action->GetShortCut();
  b->ImageIndex = 2;
  b->SetAction(Action);
  Action->SetShortCut(vcl::ShortCut('Q', vcl::scCtrl));
  EXPECT_EQ(b->ShortCut, vcl::ShortCut('Q', vcl::scCtrl));
  Action->SetImageIndex(5);
  EXPECT_EQ(b->ImageIndex, 5);
  b->ImageIndex = 7;  // set by hand: no longer linked
  Action->SetImageIndex(6);
  EXPECT_EQ(b->ImageIndex, 7);
}

TEST_F(ActionLinkTest, HandlerLinkedByCodeOnly) {
  auto* b = new TTestButton(&Owner);
  b->SetAction(Action);
  auto* link = static_cast<TIWZQControlActionLink*>(b->GetActionLink());
  THandlers other;
  // The link compares the method and not the object: Run on another THandlers still counts as
  // linked, while Other on the action's own H does not.
  b->SetOnClick(rtl::TNotifyEvent(&other, &THandlers::Run));  // same code, other object
  EXPECT_TRUE(link->IsOnExecuteLinked());
  b->SetOnClick(rtl::TNotifyEvent(&H, &THandlers::Other));
  EXPECT_FALSE(link->IsOnExecuteLinked());
  EXPECT_FALSE(link->IsCheckedLinked());
  EXPECT_FALSE(link->IsHelpLinked());
  // TTestButton has two bases, so the cast gives the address of its IIWControl part, which is the
  // pointer type the link hands out.
  EXPECT_EQ(link->GetActionControl(), static_cast<IIWControl*>(b));
}

TEST_F(ActionLinkTest, ControlWithoutTheInterfaceIsRefused) {
  vcl::TControl plain(nullptr);
  try {
    // The constructor itself must throw, because a plain TControl has no IIWControl part. The next
    // line is reached only if it does not.
    TIWZQControlActionLink link(&plain);
    ADD_FAILURE();
  } catch (const rtl::Exception& e) {
    // The text is compared in full, including the spelling "Classe" and the run-time class name of
    // the refused control.
    EXPECT_EQ(e.Message(), "Classe \"TControl\" does not support the interface IIWControl!");
  }
}

TEST_F(ActionLinkTest, ItemFollowsButNotItsShortCut) {
  TTestItem item;
  // The item starts with the same values as the action, so each property counts as linked before
  // the first change. Without this the item would look edited by hand and would not follow.
  item.Caption = "Save";
  item.Hint = "Saves";
  item.ImageIndex = 2;
  item.ShortCut = Action->GetShortCut();
  item.OnClick = Action->GetOnExecute();
  TIWZQActionLink link(&item);
  link.SetAction(Action);
  EXPECT_EQ(link.GetClient(), &item);
  Action->SetCaption("Store");
  Action->SetHint("Stores");
  Action->SetImageIndex(3);
  Action->SetEnabled(false);
  Action->SetVisible(false);
  EXPECT_EQ(item.Caption, "Store");
  EXPECT_EQ(item.Hint, "Stores");
  EXPECT_EQ(item.ImageIndex, 3);
  EXPECT_FALSE(item.Enabled);
  EXPECT_FALSE(item.Visible);
  // The shortcut equalled the action's until here, so a mismatch cannot explain why it stays put:
  // the item link does not pass shortcuts on at all.
  const vcl::TShortCut before = item.ShortCut;
  Action->SetShortCut(vcl::ShortCut('Q', vcl::scCtrl));
  EXPECT_EQ(item.ShortCut, before);
  THandlers other;
  Action->SetOnExecute(rtl::TNotifyEvent(&other, &THandlers::Other));
  // SameCode checks that the item took over the method Other. It had Run before, so an update that
  // was not passed on would fail here.
  EXPECT_TRUE(item.OnClick.SameCode(rtl::TNotifyEvent(&other, &THandlers::Other)));
  // Detaches the link while it and the item still exist. The action belongs to the fixture and
  // outlives both of these locals.
  link.SetAction(nullptr);
}

TEST_F(ActionLinkTest, ItemLinkRefusesAClientWithoutTheInterface) {
  rtl::TComponent notAClient(nullptr);
  // Owning or being a component is not enough; the client must also implement IIWControl, and the
  // check happens on construction.
  EXPECT_THROW(TIWZQActionLink link(&notAClient), rtl::Exception);
}

// The tree is div with p (holding a span), a text, SPAN, and section > div > em. Tag names are
// written in mixed case on purpose: "span" has to find "SPAN" and "EM" has to find "em". The texts
// lie between the tags, so the search must pass over children that are not tags.
TEST(HTMLTagTest, GetItemByTag) {
  TIWZQHTMLTag root("div");
  iw::TIWHTMLTag* p = root.AddTag("p");
  p->AddText("text first");
  iw::TIWHTMLTag* inner = p->AddTag("span");
  root.AddText("between");
  iw::TIWHTMLTag* direct = root.AddTag("SPAN");
  iw::TIWHTMLTag* deep = root.AddTag("section")->AddTag("div")->AddTag("em");

  EXPECT_EQ(root.GetItemByTag("span", false), direct);  // only direct children
  EXPECT_EQ(root.GetItemByTag("span", true), inner);    // depth first, before the next sibling
  EXPECT_EQ(root.GetItemByTag("EM", true), deep);
  EXPECT_EQ(root.GetItemByTag("em", false), nullptr);
  EXPECT_EQ(root.GetItemByTag("table", true), nullptr);
  EXPECT_EQ(root.GetItemByTag("P", false), p);
}

}  // namespace zqtest_actions
