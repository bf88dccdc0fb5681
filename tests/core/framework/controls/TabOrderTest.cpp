// Tab order of the script container and of the application form: the
// owner's tab-order list, the real tab order a page numbers "tabindex" from,
// and the walk that makes each script control one stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zq;

namespace {

/// A script control that puts its real tab index on its tag, as controls
/// with an element of their own do.
class TTabCtl : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TTabCtl, TIWZQJSContainer)

 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  void RenderRealTabIndex(iw::TIWHTMLTag* ATag, int AIndex) override {
    Seen.push_back(AIndex);
    ATag->AddIntegerParam("data-tab", AIndex);
  }
  std::vector<int> Seen;
  bool Mobile = false;
  bool GetMobile() override { return Mobile; }
  void SetLoadingState(bool AOn) { SetStateFlag(rtl::csLoading, AOn); }
};
RTL_DEFINE_CLASS(TTabCtl, "TabOrderTest") {}

class TabFixture : public zqtest::TFormFixture<TIWZQAppForm> {
 public:
  template <class C>
  C* Add(const char* AName, vcl::TWinControl* AParent, rtl::TComponent* AOwner = nullptr) {
    C* c = rtl::Create<C>(AOwner ? AOwner : Form);
    c->SetName(AName);
    c->SetParent(AParent);
    return c;
  }
  static std::vector<std::string> NamesOf(const std::vector<iw::TIWBaseControl*>& AList) {
    std::vector<std::string> names;
    for (iw::TIWBaseControl* c : AList) names.push_back(c->GetName());
    return names;
  }
  std::vector<std::string> RealNames() { return NamesOf(Form->GetRealTabOrders()); }
  std::vector<std::string> ListNames() { return NamesOf(Form->GetTabOrderList()); }
  std::string Page() {
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    return s.Extract();
  }
};

using Names = std::vector<std::string>;

// ---------------------------------------------------------------------------
// getTabOrder / setTabOrder
// ---------------------------------------------------------------------------

TEST_F(TabFixture, ControlsJoinTheirOwnersListInPlacingOrder) {
  auto* a = Add<TTabCtl>("A", Form);
  auto* b = Add<TTabCtl>("B", Form);
  auto* e = Add<iw::TIWEdit>("E", a);  // owned by the form, placed in A
  EXPECT_EQ(ListNames(), (Names{"A", "B", "E"}));
  EXPECT_EQ(a->getTabOrder(), 0);
  EXPECT_EQ(b->getTabOrder(), 1);
  // The published TabOrder reads through the same road.
  EXPECT_EQ(rtl::GetOrdProp(b, *rtl::GetPropInfo(b->ClassType(), "TabOrder")), 1);
  e->Free();
  EXPECT_EQ(ListNames(), (Names{"A", "B"}));
}

TEST_F(TabFixture, AControlLeavesTheListsWhenTakenOffOrFreed) {
  // Owned by nobody, placed on the form: the form hears nothing of its end.
  auto* loose = rtl::Create<iw::TIWEdit>(nullptr);
  loose->SetName("Loose");
  loose->SetParent(Form);
  auto* kept = Add<iw::TIWEdit>("Kept", Form);
  EXPECT_EQ(ListNames(), (Names{"Loose", "Kept"}));
  Form->ReFillRealTabOrders();
  loose->Free();
  EXPECT_EQ(ListNames(), Names{"Kept"});
  EXPECT_EQ(RealNames(), Names{"Kept"});
  kept->SetParent(nullptr);
  EXPECT_EQ(ListNames(), Names{});
  kept->SetParent(Form);
  EXPECT_EQ(ListNames(), Names{"Kept"});
}

TEST_F(TabFixture, WithoutOwnerFormOrFrameTheStoredValueAnswers) {
  TTabCtl* loose = rtl::Create<TTabCtl>(nullptr);
  loose->setTabOrder(7);
  EXPECT_EQ(loose->getTabOrder(), 7);
  loose->Free();
}

TEST_F(TabFixture, SetTabOrderBeyondTheListAppendsAndStoresTheValueItself) {
  auto* a = Add<TTabCtl>("A", Form);
  Add<TTabCtl>("B", Form);
  Add<TTabCtl>("C", Form);
  a->setTabOrder(10);
  EXPECT_EQ(ListNames(), (Names{"B", "C", "A"}));
  EXPECT_EQ(a->GetTabOrderValue(), 10);
  EXPECT_EQ(a->getTabOrder(), 2);
}

TEST_F(TabFixture, SetTabOrderInsideTheListInsertsThere) {
  Add<TTabCtl>("A", Form);
  Add<TTabCtl>("B", Form);
  auto* c = Add<TTabCtl>("C", Form);
  c->setTabOrder(0);
  EXPECT_EQ(ListNames(), (Names{"C", "A", "B"}));
  EXPECT_EQ(c->GetTabOrderValue(), 0);
}

TEST_F(TabFixture, MinusOneAndLoadingAppendAndStoreTheNewIndex) {
  auto* a = Add<TTabCtl>("A", Form);
  Add<TTabCtl>("B", Form);
  auto* c = Add<TTabCtl>("C", Form);
  a->setTabOrder(-1);
  EXPECT_EQ(ListNames(), (Names{"B", "C", "A"}));
  EXPECT_EQ(a->GetTabOrderValue(), 2);
  // While loading the value is stored but the control only appends.
  c->SetLoadingState(true);
  c->setTabOrder(0);
  c->SetLoadingState(false);
  EXPECT_EQ(ListNames(), (Names{"B", "A", "C"}));
  EXPECT_EQ(c->GetTabOrderValue(), 0);
  // Any other negative value counts as -1 (no slot before the first).
  c->setTabOrder(-5);
  EXPECT_EQ(ListNames(), (Names{"B", "A", "C"}));
  EXPECT_EQ(c->GetTabOrderValue(), 2);
}

// Read from a form file, the controls append in the file's order and keep
// their stored places; the form then puts them in the order of those places.
TEST_F(TabFixture, AFormFileReadsBackTheTabOrderSetAgainstThePlacingOrder) {
  rtl::RegisterClass(TTabCtl::StaticClass());
  Add<TTabCtl>("A", Form);
  auto* b = Add<TTabCtl>("B", Form);
  auto* c = Add<TTabCtl>("C", Form);
  c->setTabOrder(0);
  b->setTabOrder(1);
  ASSERT_EQ(ListNames(), (Names{"C", "B", "A"}));
  const std::string text = rtl::ComponentToString(Form);

  auto* copy = rtl::Create<TIWZQAppForm>(Session);
  rtl::ReadComponentFromString(text, copy);
  EXPECT_EQ(NamesOf(copy->GetTabOrderList()), (Names{"C", "B", "A"}));
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}

TEST_F(TabFixture, AControlWithoutTabOrderOnlyForgetsItsStoredValue) {
  auto* a = Add<TTabCtl>("A", Form);
  Add<TTabCtl>("B", Form);
  a->SetTabStop(false);
  a->setTabOrder(1);
  EXPECT_EQ(ListNames(), (Names{"A", "B"}));
  EXPECT_EQ(a->GetTabOrderValue(), -1);
}

TEST_F(TabFixture, FrameControlsUseTheFramesList) {
  auto* frame = Add<iw::TIWFrame>("Frame1", Form);
  auto* x = Add<TTabCtl>("X", frame, frame);
  auto* y = Add<TTabCtl>("Y", frame, frame);
  EXPECT_EQ(ListNames(), Names{});
  EXPECT_EQ(frame->GetTabOrderList(), (std::vector<iw::TIWBaseControl*>{x, y}));
  y->setTabOrder(0);
  EXPECT_EQ(frame->GetTabOrderList(), (std::vector<iw::TIWBaseControl*>{y, x}));
  EXPECT_EQ(x->getTabOrder(), 1);
  x->Free();
  EXPECT_EQ(frame->GetTabOrderList(), (std::vector<iw::TIWBaseControl*>{y}));
}

TEST_F(TabFixture, AMobileControlInTheDesignerCountsInReadingOrder) {
  auto* a = Add<TTabCtl>("A", Form);
  auto* b = Add<TTabCtl>("B", Form);
  auto* c = Add<TTabCtl>("C", Form);
  a->SetBounds(50, 100, 10, 10);
  b->SetBounds(90, 10, 10, 10);
  c->SetBounds(20, 10, 10, 10);
  for (TTabCtl* t : {a, b, c}) {
    t->Mobile = true;
    t->SetDesigning(true, false);
  }
  EXPECT_EQ(c->getTabOrder(), 0);
  EXPECT_EQ(b->getTabOrder(), 1);
  EXPECT_EQ(a->getTabOrder(), 2);
  // At run time a mobile control answers the framework's value.
  a->SetDesigning(false, false);
  EXPECT_EQ(a->getTabOrder(), a->iw::TIWBaseControl::getTabOrder());
}

// ---------------------------------------------------------------------------
// Real tab order and rendering
// ---------------------------------------------------------------------------

TEST_F(TabFixture, ReFillWalksFrameworkContainersButNotScriptControls) {
  auto* first = Add<iw::TIWEdit>("First", Form);
  auto* box = Add<TTabCtl>("Box", Form);
  Add<iw::TIWEdit>("InBox", box);  // inside a script control: not a stop of its own
  auto* region = Add<iw::TIWRegion>("Region", Form);
  Add<iw::TIWEdit>("InRegion", region);
  auto* quiet = Add<iw::TIWEdit>("Quiet", Form);
  quiet->SetTabStop(false);
  auto* last = Add<TTabCtl>("Last", region);
  // The developer's order decides, not the placing order.
  last->setTabOrder(0);
  first->setTabOrder(10);
  Form->ReFillRealTabOrders();
  EXPECT_EQ(ListNames(), (Names{"Last", "Box", "InBox", "Region", "InRegion", "Quiet", "First"}));
  EXPECT_EQ(RealNames(), (Names{"Box", "Last", "InRegion", "First"}));
  EXPECT_EQ(Form->GetRealTabOrders().front(), box);
  // The framework's own walk treats script controls as plain containers:
  // walked, not numbered.
  Form->iw::TIWForm::FillRealTabOrders();
  EXPECT_EQ(RealNames(), (Names{"InBox", "InRegion", "First"}));
}

TEST_F(TabFixture, RenderedPageNumbersTabindexFromTheRealList) {
  auto* box = Add<TTabCtl>("Box", Form);
  Add<iw::TIWEdit>("Edit1", Form);
  auto* off = Add<TTabCtl>("Off", Form);
  off->SetTabStop(false);
  // A framework control is not numbered, even when given a tab order (as
  // its form file gives it): Tab reaches it in the page's order.
  auto* placed = Add<iw::TIWEdit>("Edit0", Form);
  rtl::SetOrdProp(placed, *rtl::GetPropInfo(placed, "TabOrder"), 1);
  const std::string page = Page();
  // The script control's own box is no tab stop; its real index goes to
  // RenderRealTabIndex (one-based).
  EXPECT_EQ(box->Seen, std::vector<int>{1});
  EXPECT_THAT(page, HasSubstr(R"(id="BOX" data-tab="1")"));
  EXPECT_THAT(page, Not(HasSubstr(R"(id="BOX" tabindex)")));
  EXPECT_TRUE(off->Seen.empty());
  EXPECT_THAT(page,
              HasSubstr(R"(<div style="position:absolute;left:0px;top:0px;width:0px;height:0px;border-style:none;")"
                      R"( id="BOX" data-tab="1"></div>)"));
  EXPECT_THAT(page,
              HasSubstr(R"(<input type="text" name="EDIT1" id="EDIT1" value="" style="position:absolute;left:0px;)"
                      R"(top:0px;width:121px;height:21px;box-sizing:border-box;text-align:left;">)"));
  EXPECT_THAT(page,
              HasSubstr(R"(<input type="text" name="EDIT0" id="EDIT0" value="" style="position:absolute;left:0px;)"
                      R"(top:0px;width:121px;height:21px;box-sizing:border-box;text-align:left;">)"));
  EXPECT_THAT(page, Not(HasSubstr("tabindex")));
  EXPECT_THAT(page, HasSubstr(R"(border-style:none;" id="OFF"></div>)"));
  EXPECT_TRUE(Form->GetRealTabOrders().empty()) << "the list lives for one render";
}

// ---------------------------------------------------------------------------
// TIWZQAppForm
// ---------------------------------------------------------------------------

struct TEventLog {
  std::vector<std::pair<std::string, rtl::TObject*>> Calls;
  void Shown(rtl::TObject* Sender) { Calls.emplace_back("show", Sender); }
  void Hidden(rtl::TObject* Sender) { Calls.emplace_back("hide", Sender); }
};

TEST_F(TabFixture, ShowAndHideRunTheFrameworkThenTheEvents) {
  TEventLog log;
  auto* other = rtl::Create<TIWZQAppForm>(Session);
  other->SetOnShow(rtl::TNotifyEvent(&log, &TEventLog::Shown));
  other->SetOnHide(rtl::TNotifyEvent(&log, &TEventLog::Hidden));
  other->Show();
  EXPECT_EQ(Session.GetPages().GetActiveForm(), other);
  other->Hide();
  EXPECT_EQ(Session.GetPages().GetActiveForm(), Form);
  using Call = std::pair<std::string, rtl::TObject*>;
  EXPECT_EQ(log.Calls, (std::vector<Call>{{"show", other}, {"hide", other}}));
  // Without handlers nothing else happens.
  Form->Show();
  EXPECT_EQ(log.Calls.size(), 2u);
  other->Free();
  EXPECT_TRUE(rtl::IsPublishedProp(Form, "OnShow") && rtl::IsPublishedProp(Form, "OnHide"));
}

TEST_F(TabFixture, DoRenderRefillsBeforeTheFrameworksRender) {
  auto* box = Add<TTabCtl>("Box", Form);
  Add<iw::TIWEdit>("InBox", box);
  std::vector<std::string> seen;
  struct TSpy {
    TabFixture* F;
    std::vector<std::string>* Out;
    void Render(rtl::TObject*) { *Out = F->RealNames(); }
  } spy{this, &seen};
  Form->SetOnRender(rtl::TNotifyEvent(&spy, &TSpy::Render));
  Form->GetRealTabOrders().clear();
  Form->DoRender();
  EXPECT_EQ(seen, Names{"Box"});
}

}  // namespace
