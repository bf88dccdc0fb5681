// The script container in the form designer: the design page, the preview
// refresh requests through the paint handler, and the check made when a
// control is dropped into another one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "core/framework/common/IWZQJQControl.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqdsn {

using namespace zq;

/// A container with nothing of its own for the designer.
class TPlainBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TPlainBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  bool Mobile = false;
  std::string Script;
  bool GetMobile() override { return Mobile; }
  // The default empty string stands for a control with no start-up script.
  std::string GetRenderScript() override { return Script; }
  void GetScriptLinks(rtl::TStrings* AList) override {
    TIWZQJSContainer::GetScriptLinks(AList);
    AList->Add("zqbox.js");
  }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override {
    // Rendered without a page in the designer.
    EXPECT_EQ(AContext.GetPageContext(), nullptr);
    // Becomes the content of the design element, giving <div ID="BOX1"><span>box</span></div>.
    auto span = iw::TIWHTMLTag::CreateTag("span");
    span->AddText("box");
    return span;
  }
};
RTL_DEFINE_CLASS(TPlainBox, "ControlJSContainerDsnTest") {}

/// A container with its own answers to the designer's questions.
class TOwnBox : public TIWZQJSContainer, public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TOwnBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  bool Accept = false, Ask = false;
  std::string Message;
  int BrowserUpdates = 0;
  // Accept lets the control in without a question. When both Accept and Ask are false the drop is
  // refused with an error that shows Message, or a standard text if Message is empty.
  bool AcceptDesignTimeControlWithin(vcl::TControl*, std::string& AMessage, bool& AAsk) override {
    AMessage = Message;
    AAsk = Ask;
    return Accept;
  }
  bool GetInvalidateBrowserOnCreate() override { return true; }
  void DoBrowserUpdated() override { ++BrowserUpdates; }
  // The link is added to the same tag that already holds the standard sheets, so it comes after
  // them. The inherited call gives no content, which is why this control's design element is
  // empty.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override {
    // A subclass may add its own style sheet to the page.
    AStyleSheets->AddTag("link")->AddStringParam("href", "own.css");
    return IIWZQJSContainerDsn::RenderDesignHTML(AStyleSheets);
  }
};
RTL_DEFINE_CLASS(TOwnBox, "ControlJSContainerDsnTest") {}

/// A container whose bounds hooks keep it at least 30 pixels wide and
/// record what they saw; it counts its repaints.
class TBoundsBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TBoundsBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  std::vector<std::string> Calls;
  int Repaints = 0;
  // The parameters are references, so a change made here is what the framework goes on to store: a
  // requested width of 10 becomes 30.
  void BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) override {
    Calls.push_back("before " + Text(ALeft, ATop, AWidth, AHeight));
    if (AWidth < 30) AWidth = 30;
  }
  // Notes both the values passed in and those the control reports. If the two agree, the new
  // bounds were in place before this hook ran.
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    Calls.push_back("after " + Text(ALeft, ATop, AWidth, AHeight) + " now " +
                    Text(GetLeft(), GetTop(), GetWidth(), GetHeight()));
  }
  // Only counts, so a test can tell how often SetBounds asked for a repaint.
  void Repaint() override { ++Repaints; }
  static std::string Text(int l, int t, int w, int h) {
    return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," + std::to_string(h);
  }
};
RTL_DEFINE_CLASS(TBoundsBox, "ControlJSContainerDsnTest") {}

/// A design preview window (it is a control laid over the form).
class TPreview : public iw::TIWLabel, public zqtest::TWebBrowserCalls {
  RTL_DECLARE_CLASS(TPreview, iw::TIWLabel)
 public:
  using iw::TIWLabel::TIWLabel;
  // Leads from the browser interface back to the component behind it; here both are one object.
  rtl::TComponent* GetImplComponent() override { return this; }
};
RTL_DEFINE_CLASS(TPreview, "ControlJSContainerDsnTest") {}

using zqtest::TPaintHandlerDouble;

class DsnFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Box = rtl::Create<TPlainBox>(Form);
    Box->SetName("Box1");
    Box->SetParent(Form);
    // These two hooks are shared by the whole process, so each test begins with none set: no
    // settings provider and no dialog.
    ZQSetDesignSettingsProvider(nullptr);
    ZQSetDesignConfirmDialog(nullptr);
  }
  void TearDown() override {
    // The dialogs set by the tests hold references to local variables of the test body, which are
    // gone by now. They have to be removed before another test could call them.
    ZQSetDesignSettingsProvider(nullptr);
    ZQSetDesignConfirmDialog(nullptr);
    // The form goes while the session is still bound to the thread; only then is the binding taken
    // away.
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  void Settings(TIWZQDesignPageSettings s) {
    // The settings are captured by value, so a later change to the caller's variable has no effect
    // until Settings is called again.
    ZQSetDesignSettingsProvider([s] { return s; });
  }
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  testsupport::TSettingGuard FKeepMobile{GetZQIsMobile, SetZQIsMobile};
  iw::TIWAppForm* Form = nullptr;
  TPlainBox* Box = nullptr;
  // Members are destroyed only after TearDown has run, so this handler still exists while the form
  // and its controls are being freed.
  TPaintHandlerDouble Handler;
};

// ---------------------------------------------------------------------------
// Design page
// ---------------------------------------------------------------------------

TEST_F(DsnFixture, DesktopDesignPageInFull) {
  Box->Script = "$(\"#BOX1\").zqbox({});";
  // The page is compared as a whole, so the order is checked too: the widget's file has to be
  // loaded before the script that calls zqbox. The theme name passed in becomes the folder under
  // ui-themes.
  EXPECT_EQ(Box->RenderDesignHTMLPage("start"),
            R"(<html><head><meta http-equiv="Content-Type" content="text/html" charset="UTF-8">)"
            R"(<meta http-equiv="cache-control" content="no-cache"><meta http-equiv="pragma" content="no-cache">)"
            R"(<meta http-equiv="Script-Type&quot;" content="text/javascript"><style type="text/css"></style>)"
            R"(<script type="text/javascript" src="jq/zqbox.js"></script>)"
            R"(<script>$("#BOX1").zqbox({});</script><meta http-equiv="Expires" content="-1">)"
            R"(<div id="submitform_stylesheet"><link rel="stylesheet" type="text/css" href="ui-themes/start/jquery-ui.css">)"
            R"(<link rel="stylesheet" type="text/css" href="css/)" + JQZQCssFile() +
                R"("></div></head><body style="margin:0px; overflow:hidden;"><div ID="BOX1"><span>box</span></div>)"
                R"(</body></html>)");
}

// A theme name is passed as usual, but a mobile control takes no theme from it. It gets three
// sheets of its own in a fixed order.
TEST_F(DsnFixture, MobileDesignPageLinksTheMobileSheetsAndNoTheme) {
  Box->Mobile = true;
  const std::string page = Box->RenderDesignHTMLPage("start");
  EXPECT_THAT(page, Not(HasSubstr("jquery-ui.css")));
  EXPECT_THAT(page, Not(HasSubstr("ui-themes/start")));
  const std::string sheets = "<div id=\"submitform_stylesheet\">"
                             "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMCSSFileName() + "\">"
                             "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMStructureCSSFileName() + "\">"
                             "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/" + JqMCSSHelperFileName() + "\">"
                             "</div>";
  EXPECT_THAT(page, HasSubstr(sheets));
}

TEST_F(DsnFixture, DebugConsoleSheetFollowsThePackagesSheet) {
  ZQJSErrorHandler = true;
  const std::string page = Box->RenderDesignHTMLPage("smoothness");
  // Switched off straight after rendering and ahead of the checks. The switch is global, and a
  // failed ASSERT leaves the test at once, which would keep it on for the tests that follow.
  ZQJSErrorHandler = false;
  const auto theme = page.find("href=\"ui-themes/smoothness/jquery-ui.css\"");
  const auto pkg = page.find("href=\"css/" + JQZQCssFile() + "\"");
  const auto console = page.find("href=\"css/" + JQZQDebugConsoleCssFile() + "\"");
  // A text that is not found gives npos, the largest possible value. A missing theme or package
  // sheet therefore fails the comparisons below by itself, but a missing console sheet would pass
  // them and needs this check.
  ASSERT_NE(console, std::string::npos);
  EXPECT_LT(theme, pkg);
  EXPECT_LT(pkg, console);
}

TEST_F(DsnFixture, CssGivesTheDesignElementItsClass) {
  struct Case {
    std::string Css, Div;
  } cases[] = {{"", "<div ID=\"BOX1\"><span>"}, {"box big", "<div ID=\"BOX1\" class=\"box big\"><span>"}};
  for (const auto& c : cases) {
    // With an empty class the attribute is left out entirely instead of being written with no
    // value.
    Box->SetCss(c.Css);
    EXPECT_THAT(Box->RenderDesignHTMLPage("start"), HasSubstr(c.Div)) << c.Css;
  }
}

TEST_F(DsnFixture, ContentFilesBecomeScriptsOrStyleSheetsByTheirEnding) {
  TIWZQDesignPageSettings s;
  s.LoadGlobalFiles = true;
  // The ending .js counts in any mix of upper and lower case, and the empty entry is skipped. The
  // rest become style sheets, including e.json, whose ending merely begins like .js, and the name
  // js, which has no dot.
  s.GlobalContentFiles = {"a.js", "", "B.JS", "c.Js", "d.css", "/x/e.json", "js"};
  s.LoadIWFormFiles = true;
  Settings(s);
  Form->ProcessContentFile("form.js");
  Form->ProcessContentFile("form.css");
  const std::string page = Box->RenderDesignHTMLPage("start");
  // Starts with the closing tag of the sheet block and ends with the closing head tag, so nothing
  // else may stand in between. The global files keep their listed order and the form's files
  // follow them.
  const std::string expected =
      R"(</div><script type="text/javascript" src="a.js"></script>)"
      R"(<script type="text/javascript" src="B.JS"></script><script type="text/javascript" src="c.Js"></script>)"
      R"(<link rel="stylesheet" type="text/css" href="d.css"><link rel="stylesheet" type="text/css" href="/x/e.json">)"
      R"(<link rel="stylesheet" type="text/css" href="js"><script type="text/javascript" src="form.js"></script>)"
      R"(<link rel="stylesheet" type="text/css" href="form.css"></head>)";
  EXPECT_THAT(page, HasSubstr(expected));
}

TEST_F(DsnFixture, ContentFilesStayOutUnlessTheSettingsSayLoad) {
  // The file lists are filled in here but both load switches keep their defaults, so neither the
  // global file nor the form's own file may appear.
  TIWZQDesignPageSettings s;
  s.GlobalContentFiles = {"global.js"};
  Settings(s);
  Form->ProcessContentFile("form.js");
  const std::string page = Box->RenderDesignHTMLPage("start");
  EXPECT_THAT(page, Not(HasSubstr("global.js")));
  EXPECT_THAT(page, Not(HasSubstr("form.js")));
}

TEST_F(DsnFixture, SubclassAddsToTheStyleSheetsAndAnswersItsOwnQuestions) {
  auto* own = rtl::Create<TOwnBox>(Form);
  own->SetName("Own1");
  const std::string page = own->RenderDesignHTMLPage("start");
  EXPECT_THAT(page, HasSubstr("<link href=\"own.css\"></div></head>"));
  EXPECT_THAT(page, HasSubstr("<div ID=\"OWN1\"></div>"));
  // Box does not implement the designer interface, so the answer for it falls back to false.
  EXPECT_TRUE(ZQGetInvalidateBrowserOnCreate(own));
  EXPECT_FALSE(ZQGetInvalidateBrowserOnCreate(Box));
}

// ---------------------------------------------------------------------------
// Preview refresh through the paint handler
// ---------------------------------------------------------------------------

TEST_F(DsnFixture, DesignTimeRefreshAsksThePreviewOnceAfterHalfASecond) {
  // Setting the state on the form is enough, as the controls it owns take it over.
  Form->SetDesigning(true);
  ZQInitPaintHandler(Box, &Handler);
  Box->DesignTimeRefresh();
  // The handler notes the delay of each request in milliseconds. A single entry of 500 thus checks
  // the delay and the number of requests together.
  EXPECT_EQ(Handler.Delays, std::vector<int>{500});
}

TEST_F(DsnFixture, DesignTimeRefreshAsksNothingWhileLoadingOrOutsideTheDesigner) {
  // The handler is attached from the start, so the empty record at the end can only come from the
  // state the control is in.
  ZQInitPaintHandler(Box, &Handler);
  Box->DesignTimeRefresh();  // not in the designer
  Form->SetDesigning(true);
  Box->SetStateFlag(rtl::csLoading, true);
  Box->DesignTimeRefresh();
  Box->SetStateFlag(rtl::csLoading, false);
  EXPECT_TRUE(Handler.Delays.empty());
}

// The handler of the fixture is deliberately not attached. The refresh calls have to do nothing
// and the preview lookup has to return null.
TEST_F(DsnFixture, WithoutAPaintHandlerNothingIsAskedAndNothingFails) {
  Form->SetDesigning(true);
  Box->DesignTimeRefresh();
  ZQUpdateWebBrowser(Box, 10);
  EXPECT_EQ(ZQGetWebBrowser(Box), nullptr);
  EXPECT_TRUE(Handler.Delays.empty());
}

TEST_F(DsnFixture, SetBoundsRunsBothHooksAroundTheFrameworksWithTheChangedValues) {
  auto* box = rtl::Create<TBoundsBox>(Form);
  box->SetParent(Form);
  // Drops the calls recorded while the box was set up, so only the one under test is compared.
  box->Calls.clear();
  box->SetBounds(1, 2, 10, 40);
  // The first hook sees the requested width of 10 and raises it to 30. The second hook is given
  // 30, and the control itself reports 30 by then.
  EXPECT_EQ(box->Calls, (std::vector<std::string>{"before 1,2,10,40", "after 1,2,30,40 now 1,2,30,40"}));
  box->Calls.clear();
  box->SetWidth(50);  // every way of moving or sizing goes through SetBounds
  EXPECT_EQ(box->Calls, (std::vector<std::string>{"before 1,2,50,40", "after 1,2,50,40 now 1,2,50,40"}));
  EXPECT_EQ(box->Repaints, 0);  // not in the designer
}

TEST_F(DsnFixture, SetBoundsRepaintsTheLiveViewOnlyInTheDesignerWithAPaintHandler) {
  auto* box = rtl::Create<TBoundsBox>(Form);
  box->SetParent(Form);
  Form->SetDesigning(true);
  // The widths run from 40 to 43, so each call is a real change. A missing repaint then comes from
  // the state under test and not from bounds that stayed the same.
  box->SetBounds(0, 0, 40, 40);
  EXPECT_EQ(box->Repaints, 0);  // no paint handler
  ZQInitPaintHandler(box, &Handler);
  box->SetBounds(0, 0, 41, 40);
  EXPECT_EQ(box->Repaints, 1);
  box->SetStateFlag(rtl::csLoading, true);
  box->SetBounds(0, 0, 42, 40);
  box->SetStateFlag(rtl::csLoading, false);
  // Switching responses off also holds back the repaint. The call has to be paired with
  // EnableAjaxResponse below.
  box->DisableAjaxResponse();
  box->SetBounds(0, 0, 43, 40);
  box->EnableAjaxResponse();
  EXPECT_EQ(box->Repaints, 1);
  ZQInitPaintHandler(box, nullptr);
}

TEST_F(DsnFixture, PaintHandlerGivesThePreviewWindow) {
  auto* preview = rtl::Create<TPreview>(Form);
  Handler.Browser = preview;
  ZQInitPaintHandler(Box, &Handler);
  EXPECT_EQ(ZQGetWebBrowser(Box), preview);
  // The delay is handed on to the handler unchanged.
  ZQUpdateWebBrowser(Box, 20);
  EXPECT_EQ(Handler.Delays, std::vector<int>{20});
}

TEST_F(DsnFixture, RefreshOnLoadTellsTheControlItsPreviewWasRefreshed) {
  auto* own = rtl::Create<TOwnBox>(Form);
  ZQInitPaintHandler(own, &Handler);
  ASSERT_TRUE(Handler.OnUpdated.Assigned());
  // Stands for the preview reporting that it has been refreshed; the call ends in DoBrowserUpdated
  // of the control.
  Handler.OnUpdated(nullptr);
  EXPECT_EQ(own->BrowserUpdates, 1);

  TPaintHandlerDouble quiet;
  TIWZQDesignPageSettings s;
  s.RefreshOnLoad = false;
  // Has to come before the handler is attached, because that is when RefreshOnLoad decides whether
  // OnUpdated gets assigned.
  Settings(s);
  ZQInitPaintHandler(own, &quiet);
  EXPECT_FALSE(quiet.OnUpdated.Assigned());
}

TEST_F(DsnFixture, AFreedControlLeavesNoPaintHandlerBehind) {
  auto* own = rtl::Create<TOwnBox>(Form);
  ZQInitPaintHandler(own, &Handler);
  ASSERT_EQ(ZQGetPaintHandlerDsn(own), &Handler);
  vcl::TControl* gone = own;
  own->Free();
  // Freeing the control has to take its entry out of the lookup by itself, without a call from the
  // owner of the handler.
  EXPECT_EQ(ZQGetPaintHandlerDsn(gone), nullptr);
  ZQInitPaintHandler(Box, &Handler);
  // Passing null as the handler removes the entry of a control that is still alive.
  ZQInitPaintHandler(Box, nullptr);
  EXPECT_EQ(ZQGetPaintHandlerDsn(Box), nullptr);
}

// ---------------------------------------------------------------------------
// Dropping a control into a container
// ---------------------------------------------------------------------------

TEST_F(DsnFixture, DroppingALabelAsksWithTheClassAndContainerNameAndNoLeavesTheFormUnchanged) {
  Form->SetDesigning(true);
  std::string asked;
  // Begins with a kind the question does not use, so mtConfirmation can only have come from the
  // call.
  vcl::TMsgDlgType kind = vcl::mtCustom;
  ZQSetDesignConfirmDialog([&](const std::string& text, vcl::TMsgDlgType type, vcl::TMsgDlgButtons buttons) {
    asked = text;
    kind = type;
    EXPECT_EQ(buttons, vcl::mbYesNo);
    return vcl::mrNo;
  });
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  // The check runs inside SetParent, before anything is changed. Answering No raises EAbort, the
  // exception for a quiet stop, so the label is left without a parent and the box without a child.
  EXPECT_THROW(label->SetParent(Box), rtl::EAbort);
  EXPECT_EQ(asked, "You are inserting a \"TIWLabel\" control into \"Box1\". Are you sure you want to do this?");
  EXPECT_EQ(kind, vcl::mtConfirmation);
  EXPECT_EQ(label->GetParent(), nullptr);
  EXPECT_EQ(Box->GetControlCount(), 0);
}

TEST_F(DsnFixture, AnsweringYesInsertsTheControl) {
  Form->SetDesigning(true);
  ZQSetDesignConfirmDialog([](const std::string&, vcl::TMsgDlgType, vcl::TMsgDlgButtons) { return vcl::mrYes; });
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  label->SetParent(Box);
  EXPECT_EQ(label->GetParent(), Box);
}

// SetUp has removed the dialog, so there is no one to ask. That counts as a No and ends in the
// same EAbort.
TEST_F(DsnFixture, WithoutADialogNothingUnconfirmedIsInserted) {
  Form->SetDesigning(true);
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  EXPECT_THROW(label->SetParent(Box), rtl::EAbort);
  EXPECT_EQ(label->GetParent(), nullptr);
}

TEST_F(DsnFixture, RefusalRaisesWithTheContainersTextOrTheStandardOne) {
  Form->SetDesigning(true);
  auto* own = rtl::Create<TOwnBox>(Form);
  own->SetName("Own1");
  // Ask stays false, so the container refuses without a question. The error is an EIWZQJQuery that
  // carries a text to show, unlike the EAbort raised after a No.
  struct Case {
    std::string Message, Expected;
  } cases[] = {{"", "You cannot insert a \"TIWLabel\" control into \"Own1\"!"}, {"Only panels here", "Only panels here"}};
  for (const auto& c : cases) {
    own->Message = c.Message;
    // The form owns each label, so a refused one without a parent is still freed along with the
    // form.
    auto* label = rtl::Create<iw::TIWLabel>(Form);
    try {
      label->SetParent(own);
      ADD_FAILURE() << "inserted";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()), c.Expected);
    }
    EXPECT_EQ(label->GetParent(), nullptr);
  }
}

TEST_F(DsnFixture, AcceptedControlsThePreviewAndLoadingAreNeverQuestioned) {
  int asked = 0;
  // Answers No, so a question asked by mistake would show twice: in the counter and as an
  // exception from SetParent.
  ZQSetDesignConfirmDialog([&](const std::string&, vcl::TMsgDlgType, vcl::TMsgDlgButtons) {
    ++asked;
    return vcl::mrNo;
  });
  auto* own = rtl::Create<TOwnBox>(Form);
  own->Accept = true;
  // Outside the designer.
  rtl::Create<iw::TIWLabel>(Form)->SetParent(Box);
  // The insertion above had to happen before this line, since it covers the case outside the
  // designer; the ones below need the designer state.
  Form->SetDesigning(true);
  rtl::Create<iw::TIWLabel>(Form)->SetParent(own);
  rtl::Create<TPreview>(Form)->SetParent(Box);
  Box->SetStateFlag(rtl::csLoading, true);
  rtl::Create<iw::TIWLabel>(Form)->SetParent(Box);
  Box->SetStateFlag(rtl::csLoading, false);
  EXPECT_EQ(asked, 0);
  // The three are the label added outside the designer, the preview window and the label added
  // while loading. The accepted label went into the other container.
  EXPECT_EQ(Box->GetControlCount(), 3);
  EXPECT_EQ(own->GetControlCount(), 1);
}

}  // namespace zqdsn
