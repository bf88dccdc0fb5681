// Which common properties a control records as changed for its next
// callback update, and the update that sends them and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/web/PageTestFixture.h"

using namespace iw;
using iwtest::AddControl;
using iwtest::PageFixture;

// Checks which common properties a control collects as changed between two answers, and the exact
// XML a callback sends for them. The first tests change controls directly and read the collected
// set. The later ones run a handler through a registered callback and compare the whole response.
// Both kinds render the page first, which leaves nothing pending, so whatever shows up afterwards
// comes from the change under test.
class AsyncChangesTest : public PageFixture {};

TEST_F(AsyncChangesTest, NamedSettersRecordTheirPropertyAndTheControlsOwnChangesNone) {
  // Changed is the exact set expected after the change, and Marked is whether the control is due
  // for an update at all. They are separate because a control's own change, such as its text,
  // marks it without recording a common property.
  struct TCase {
    const char* Name;
    std::function<void(TIWEdit&)> Change;
    TIWAsyncCommonProperties Changed;
    bool Marked;
  };
  // Bounds are recorded side by side: SetBounds(0, 0, 60, 30) gives only width and height, as the
  // edit already stands at 0, 0. Hint and show hint share one property. Setting a value the
  // control already has neither records nor marks anything.
  const TCase cases[] = {
      {"enabled", [](TIWEdit& e) { e.SetEnabled(false); }, {acpEnabled}, true},
      {"visible", [](TIWEdit& e) { e.SetVisible(false); }, {acpVisible}, true},
      {"bounds", [](TIWEdit& e) { e.SetBounds(1, 2, 3, 4); }, {acpLeft, acpTop, acpWidth, acpHeight}, true},
      {"left alone", [](TIWEdit& e) { e.SetLeft(7); }, {acpLeft}, true},
      {"width and height", [](TIWEdit& e) { e.SetBounds(0, 0, 60, 30); }, {acpWidth, acpHeight}, true},
      {"css", [](TIWEdit& e) { e.SetCss("x"); }, {acpCss}, true},
      {"z-index", [](TIWEdit& e) { e.SetZIndex(3); }, {acpZIndex}, true},
      {"cursor", [](TIWEdit& e) { e.SetCursor(c_Pointer); }, {acpCursor}, true},
      {"font", [](TIWEdit& e) { e.GetFont()->SetSize(14); }, {acpFont}, true},
      {"hint", [](TIWEdit& e) { e.SetHint("tip"); }, {acpHint}, true},
      {"show hint", [](TIWEdit& e) { e.SetShowHint(true); }, {acpHint}, true},
      {"text: the control's own", [](TIWEdit& e) { e.SetText("t"); }, {}, true},
      {"two named", [](TIWEdit& e) { e.SetEnabled(false); e.SetCss("y"); }, {acpEnabled, acpCss}, true},
      {"own and named", [](TIWEdit& e) { e.SetText("t"); e.SetZIndex(2); }, {acpZIndex}, true},
      {"same value", [](TIWEdit& e) { e.SetCss(""); }, {}, false},
      {"same hint", [](TIWEdit& e) { e.SetHint(""); }, {}, false},
      {"a full refresh", [](TIWEdit& e) { e.set_DoRefreshControl(true); }, AllAsyncCommonProperties(), true},
  };
  for (const TCase& c : cases) {
    // The sets are compared inside EXPECT_TRUE, which prints no contents, so this name is what
    // identifies a failing case.
    SCOPED_TRACE(c.Name);
    // Each case gets a new edit, freed at the end of the round, so no case sees another's changes
    // and the name can be used again.
    auto* edit = AddControl<TIWEdit>(Form, Form, "Edit1");
    Page();  // the browser has the page: nothing is pending
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties().Empty());
    c.Change(*edit);
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties() == c.Changed);
    EXPECT_EQ(edit->get_DoRefreshControl(), c.Marked);
    // The answer takes the changes.
    edit->set_DoRefreshControl(false);
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties().Empty());
    edit->Free();
  }
}

TEST_F(AsyncChangesTest, AControlMovedIntoAnotherContainerSendsEveryCommonProperty) {
  auto* region = AddControl<TIWRegion>(Form, Form, "Rgn1", 0, 0, 200, 200);
  auto* edit = AddControl<TIWEdit>(Form, Form, "Edit1");
  // Clears what creating the controls left pending; without it a full set after the move would
  // prove nothing.
  Page();
  edit->SetParent(region);
  EXPECT_TRUE(edit->GetChangedAsyncCommonProperties() == AllAsyncCommonProperties());
}

namespace {

/// A callback whose handler changes the form's label; the whole answer.
class AsyncUpdateAnswer : public PageFixture {
 protected:
  // The base fixture has to be set up first, because the form and the session are used right after
  // it.
  void SetUp() override {
    PageFixture::SetUp();
    Label = AddControl<TIWLabel>(Form, Form, "Label1", 10, 20, 80, 17);
    Label->SetCaption("before");
    // The registered name must match the one Callback posts. The lambda looks up Handler when the
    // callback runs, so a test can replace it between two callbacks.
    Session->RegisterCallBack("LABEL1.Change", TIWCallbackProc([this](rtl::TStringList*) { Handler(); }));
    Page();  // the browser has the page: nothing is pending
  }
  // Runs one callback request and returns the complete answer. Handler must be set before, since
  // calling an empty std::function throws.
  std::string Callback() {
    auto rq = Post({{"callback", "LABEL1.Change"}});
    return Dispatch(*rq, TIWRequestKind::rkCallback);
  }
  TIWLabel* Label = nullptr;
  std::function<void()> Handler;
};

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

}  // namespace

TEST_F(AsyncUpdateAnswer, ACaptionAloneSendsTheCaptionAlone) {
  Handler = [this] { Label->SetCaption("after"); };
  // No style, prop or attr entry appears, because a caption is the label's own change.
  EXPECT_EQ(Callback(), std::string(kXmlHead) +
                            R"(<response><control id="LABEL1" type="IWLABEL">)"
                            R"(<innerHTML><![CDATA[after]]></innerHTML></control></response>)");
  // Answered: the next callback sends nothing of it.
  Handler = [] {};
  // A control with nothing pending is left out entirely, rather than sent as an empty control
  // element.
  EXPECT_EQ(Callback(), std::string(kXmlHead) + "<response></response>");
}

TEST_F(AsyncUpdateAnswer, SeveralChangesSendThoseCommonPropertiesInTheirOrder) {
  // The setters run in another order than the answer, which puts disabled first and cursor last.
  // Hint and show hint together give a single title entry.
  Handler = [this] {
    Label->SetCursor(c_Pointer);
    Label->SetEnabled(false);
    Label->SetHint("Tip");
    Label->SetShowHint(true);
    Label->SetLeft(15);
    Label->SetZIndex(4);
  };
  // The caption did not change, yet innerHTML is there: a marked control sends its own content
  // along with its common properties.
  EXPECT_EQ(Callback(), std::string(kXmlHead) +
                            R"(<response><control id="LABEL1" type="IWLABEL">)"
                            R"(<prop name="disabled" value="true"/><style name="left" value="15px"/>)"
                            R"(<style name="z-index" value="4"/><attr name="title" value="Tip"/>)"
                            R"(<style name="cursor" value="pointer"/>)"
                            R"(<innerHTML><![CDATA[before]]></innerHTML></control></response>)");
  // Back as it was, in two answers: each sends what changed since the last.
  Handler = [this] { Label->SetEnabled(true); };
  // Left, z-index, title and cursor went out with the previous answer and are not repeated.
  EXPECT_EQ(Callback(), std::string(kXmlHead) +
                            R"(<response><control id="LABEL1" type="IWLABEL">)"
                            R"(<prop name="disabled" value="false"/>)"
                            R"(<innerHTML><![CDATA[before]]></innerHTML></control></response>)");
  Handler = [this] {
    // The text "Tip" is still set, but with the hint not shown the title attribute is removed.
    Label->SetShowHint(false);
    Label->SetVisible(false);
    // A setter records the change when it is made and nothing takes it back, so visibility is sent
    // though it ends as it began.
    Label->SetVisible(true);  // changed and back: sent as it stands
  };
  EXPECT_EQ(Callback(), std::string(kXmlHead) +
                            R"(<response><control id="LABEL1" type="IWLABEL">)"
                            R"(<visibility><![CDATA[visible]]></visibility><attr name="title" remove="1"/>)"
                            R"(<innerHTML><![CDATA[before]]></innerHTML></control></response>)");
}

TEST_F(AsyncUpdateAnswer, AFullRefreshSendsEveryCommonProperty) {
  Handler = [this] { Label->set_DoRefreshControl(true); };
  // The position and size are the 10, 20, 80 and 17 given in SetUp. Title is sent as a removal
  // because the label shows no hint, so the browser drops any it had.
  EXPECT_EQ(Callback(), std::string(kXmlHead) +
                            R"(<response><control id="LABEL1" type="IWLABEL">)"
                            R"(<visibility><![CDATA[visible]]></visibility><prop name="disabled" value="false"/>)"
                            R"(<style name="left" value="10px"/><style name="top" value="20px"/>)"
                            R"(<style name="width" value="80px"/><style name="height" value="17px"/>)"
                            R"(<attr name="title" remove="1"/><innerHTML><![CDATA[before]]></innerHTML>)"
                            R"(</control></response>)");
}

TEST_F(AsyncUpdateAnswer, AFontChangeSendsTheFont) {
  Label->GetIWFont()->SetEnabled(true);  // a switch, no change of its own
  Handler = [this] {
    // All three setters fall under the one font property, so the font is sent as a whole:
    // font-style and color are in the answer although the handler never touched them.
    Label->GetFont()->SetName("Arial");
    Label->GetFont()->SetSize(14);
    Label->GetFont()->SetStyle({vcl::fsBold});
  };
  EXPECT_EQ(Callback(), std::string(kXmlHead) + R"(<response><control id="LABEL1" type="IWLABEL">)"
                                                R"(<style name="font-family" value="Arial"/>)"
                                                R"(<style name="font-size" value="14pt"/>)"
                                                R"(<style name="font-weight" value="bold"/>)"
                                                R"(<style name="font-style" value="normal"/>)"
                                                R"(<style name="color" value="#000000"/>)"
                                                R"(<innerHTML><![CDATA[before]]></innerHTML></control></response>)");
}
