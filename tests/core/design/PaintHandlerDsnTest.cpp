// The live design painter of a control: it is the control's paint handler
// while it lives, reloads the live view through the browser host attached
// to it, and hands a clicked element to its decision in one shape whichever
// host gave it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "tests/platform/ide/DesignHostNodeDoubles.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_painthandlerdsn {

using namespace zq;
namespace fs = std::filesystem;
using zqtest::TFakePage;
using zqtest::THostKind;

/// A container with a small design element.
class TBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  // The refresh test looks for this element, rendered as a span around the word box, in the page
  // file the painter writes.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto span = iw::TIWHTMLTag::CreateTag("span");
    span->AddText("box");
    return span;
  }
};
RTL_DEFINE_CLASS(TBox, "PaintHandlerDsnTest") {}

/// A browser host that records what it was asked.
class THost : public IIWZQJQWebBrowser {
 public:
  std::vector<std::string> Calls;
  // Not owned. The painter enters itself here when the host is attached and must clear it when it
  // is detached or destroyed; the page tests check both.
  IIWZQJQPaintHandlerDsn* Painter = nullptr;
  rtl::TComponent* GetImplComponent() override { return nullptr; }
  IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() override { return Painter; }
  void SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) override { Painter = AHandler; }
  void Enable() override {}
  void Disable() override {}
  // Loads and navigations go into one list with a prefix each, so a test sees which way the
  // painter took and in which order.
  void LoadBrowserFromString(const std::string& AHTML) override { Calls.push_back("load " + AHTML); }
  void NavigateStart(const std::string& AURL) override { Calls.push_back("navigate " + AURL); }
  std::unique_ptr<vcl::TBitmap> GetBitmap(void*, int, int, int, int) override { return nullptr; }
  void ExecuteJavaScriptProc(const std::string&) override {}
  std::string ExecuteJavaScriptFunc(const std::string&) override { return {}; }
  int GetDesignBrowserType() override { return 0; }
  void* GetBrowserHandle() override { return nullptr; }
};

/// A painter that writes down the tag and id of every element its
/// decision sees, and takes the clicks its `Take` names.
class TListeningPainter : public TIWZQJQPaintHandlerDsn {
 public:
  using TIWZQJQPaintHandlerDsn::TIWZQJQPaintHandlerDsn;
  std::vector<std::string> Seen;
  std::string Take;

 protected:
  // Builds one line from tag, id and link target, then the ancestors from the inside out, for
  // example "A# #next < LI < DIV". The separators stay when a part is empty, so a span with only
  // an id gives "SPAN#S1 " with a trailing space. The answer comes from IsTag, which must match
  // whatever the case: the tests take "a" for an element named "A".
  bool DesignClick(const TIWZQDesignElement& AElement) override {
    std::string line = AElement.GetTagName() + "#" + AElement.GetId() + " " + AElement.GetLinkTarget();
    for (auto p = AElement.GetParentElement(); p; p = p->GetParentElement()) line += " < " + p->GetTagName();
    Seen.push_back(line);
    return AElement.IsTag(Take);
  }
};

/// A node of both hosts at once: the Chromium-style reading must win.
class TBothNode : public ide::ICefDomNode, public ide::IHTMLElement {
 public:
  ide::TCefDomNodeType GetType() override { return ide::TCefDomNodeType::Element; }
  // The two interfaces give different tag names, so the recorded line shows through which of them
  // the node was read.
  std::string GetElementTagName() override { return "CHROMIUM"; }
  ide::ICefDomNode* GetParent() override { return nullptr; }
  bool HasElementAttribute(const std::string&) override { return false; }
  std::string GetElementAttribute(const std::string&) override { return {}; }
  std::string GetTagName() override { return "IE"; }
  ide::IHTMLElement* GetParentElement() override { return nullptr; }
  std::string GetId() override { return {}; }
};

// Gives each test a session bound to the thread, a form and a box on it. The box is owned by the
// form, so freeing the form frees it too. A test that frees the box itself must set the pointer to
// null and leave the form to TearDown.
class PaintHandlerDsnFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session is bound before the form and the box are created, and TearDown unbinds it only
    // after they are freed, so their whole life passes with a current session.
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Box = rtl::Create<TBox>(Form);
    Box->SetName("Box1");
    Box->SetParent(Form);
  }
  void TearDown() override {
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TBox* Box = nullptr;
};

// Covers both orders of destruction: first the painter goes before its control, then the control
// goes before its painter.
TEST_F(PaintHandlerDsnFixture, WhileItLivesThePainterIsTheControlsPaintHandler) {
  {
    TListeningPainter painter(Box);
    EXPECT_EQ(painter.GetControl(), Box);
    EXPECT_EQ(ZQGetPaintHandlerDsn(Box), &painter);
    EXPECT_EQ(painter.GetWebBrowser(), nullptr) << "no host until one is attached";
  }
  EXPECT_EQ(ZQGetPaintHandlerDsn(Box), nullptr) << "a painter that is gone is not called";
  TListeningPainter painter(Box);
  // The painter is still alive here and must drop its pointer to the box by itself.
  Box->Free();
  Box = nullptr;
  EXPECT_EQ(painter.GetControl(), nullptr) << "a freed control is forgotten";
  // With neither a control nor a host the refresh has nothing to work on; the call only has to
  // return without touching the freed box.
  painter.UpdateWebBrowser(0);
}

TEST_F(PaintHandlerDsnFixture, TheClickedElementIsReadTheSameFromBothHosts) {
  for (THostKind host : {THostKind::IE, THostKind::Chromium}) {
    SCOPED_TRACE(zqtest::HostKindName(host));
    // A new painter for each host starts with an empty record, so the same expected lines hold for
    // both.
    TListeningPainter painter(Box);
    painter.Take = "a";
    TFakePage page(host);
    // The chain is given from the outermost element inwards, and the node returned is the
    // innermost one, the anchor that was clicked. Each entry holds tag, id and link target.
    ide::IDesignHostNode* anchor = page.Chain({{"DIV", "BOX1"}, {"LI", "BOX1-2"}, {"A", "", "#next"}});
    EXPECT_TRUE(painter.HitDesignClick(anchor)) << "the decision's answer is the click's";
    // The span is given a link target too, yet the recorded line ends after the id: the target is
    // dropped for a tag other than an anchor.
    EXPECT_FALSE(painter.HitDesignClick(page.Chain({{"SPAN", "S1", "#ignored"}})))
        << "only an anchor has a link target";
    EXPECT_EQ(painter.Seen, (std::vector<std::string>{"A# #next < LI < DIV", "SPAN#S1 "}));
  }
}

TEST_F(PaintHandlerDsnFixture, AChromiumStyleNodeIsReadFirstAndAnythingElseAnswersFalse) {
  TListeningPainter painter(Box);
  painter.Take = "CHROMIUM";
  TBothNode both;
  EXPECT_TRUE(painter.HitDesignClick(&both));
  // The same node now reads as "IE", which differs from the tag the painter takes, so the answer
  // turns to false although the decision was asked.
  EXPECT_FALSE(painter.IEHitDesignClick(&both)) << "the Internet Explorer-style reading on demand";
  TFakePage page(THostKind::IE);
  EXPECT_FALSE(painter.HitDesignClick(page.Foreign()));
  EXPECT_FALSE(painter.HitDesignClick(nullptr));
  EXPECT_FALSE(painter.IEHitDesignClick(nullptr));
  EXPECT_FALSE(painter.ChromiumHitDesignClick(nullptr));
  // Only two lines for six calls: the foreign node and the null pointers are turned away before
  // they reach the decision.
  EXPECT_EQ(painter.Seen, (std::vector<std::string>{"CHROMIUM# ", "IE# "}));
}

// Without an override the decision declines even an anchor inside a list item, so a painter has to
// opt in to clicks.
TEST_F(PaintHandlerDsnFixture, ThePlainPainterTakesNoClick) {
  TIWZQJQPaintHandlerDsn painter(Box);
  for (THostKind host : {THostKind::IE, THostKind::Chromium}) {
    TFakePage page(host);
    EXPECT_FALSE(painter.HitDesignClick(page.Chain({{"LI", "BOX1-1"}, {"A"}})));
  }
}

// Adds a temporary design folder and registry file for tests in which the painter writes pages.
// The guards are members, so they are set up before SetUp changes the settings and end after
// TearDown has removed the folder.
class PaintHandlerDsnPageFixture : public PaintHandlerDsnFixture {
 protected:
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");

  void SetUp() override {
    PaintHandlerDsnFixture::SetUp();
    Root = fs::temp_directory_path() / ("zqpainter-" + ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    fs::create_directories(Design);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
  }
  void TearDown() override {
    // The form goes first, then the design utilities are finalized, and the folder is deleted
    // last, when nothing created by the test needs it any more.
    PaintHandlerDsnFixture::TearDown();
    IWZQDsnUtilsFinalize();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  fs::path Root, Design;
};

TEST_F(PaintHandlerDsnPageFixture, ARefreshShowsANewlyWrittenDesignPage) {
  TIWZQJQPaintHandlerDsn painter(Box);
  painter.UpdateWebBrowser(0);  // no host: nothing to do
  THost host;
  // Attaching links both sides: the painter keeps the host, and the host is told its painter.
  painter.SetWebBrowser(&host);
  EXPECT_EQ(painter.GetWebBrowser(), &host);
  EXPECT_EQ(host.Painter, &painter) << "the host knows its painter";
  Box->SetDesigning(true);
  vcl::TFakeEventLoop loop;
  // The fake loop stands in for the real one, so the 500 ms delay passes at once through Advance.
  // It is a local object and must be taken out again before it goes out of scope.
  vcl::SetDefaultEventLoop(&loop);
  ZQUpdateWebBrowser(Box, 500);  // the control's own request, served by the timer
  loop.Advance(500);
  vcl::SetDefaultEventLoop(nullptr);
  // The default loop is already removed, so this second navigation has to happen directly, without
  // a timer.
  painter.UpdateWebBrowser(0);
  // The calls are indexed below, so a wrong count must end the test here.
  ASSERT_EQ(host.Calls.size(), 2u);
  for (const std::string& call : host.Calls) {
    ASSERT_EQ(call.rfind("navigate ", 0), 0u) << call;
    // 9 is the length of "navigate " with its space; the rest is the path of the page file.
    const fs::path file = call.substr(9);
    EXPECT_EQ(file.parent_path(), Design);
    EXPECT_EQ(file.extension(), ".htm");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("<!DOCTYPE HTML><html>", 0), 0u);
    EXPECT_THAT(text, HasSubstr("<span>box</span>"));
  }
  EXPECT_NE(host.Calls[0], host.Calls[1]) << "every refresh writes a new page";
  painter.SetWebBrowser(nullptr);
  EXPECT_EQ(host.Painter, nullptr);
}

TEST_F(PaintHandlerDsnPageFixture, AControlWithoutDesignPageShowsThePlaceholder) {
  // A plain label is not one of the containers that render a design page, so the painter hands the
  // host a fixed text instead of navigating to a file.
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  THost host;
  {
    // The inner block ends the painter while the host lives on, so the host's pointer can be
    // checked afterwards.
    TIWZQJQPaintHandlerDsn painter(label);
    painter.SetWebBrowser(&host);
    painter.UpdateWebBrowser(0);
  }
  EXPECT_EQ(host.Calls, std::vector<std::string>{"load <html><body>Vornik</body></html>"});
  EXPECT_EQ(host.Painter, nullptr) << "a painter that is gone leaves its host";
}

}  // namespace zqtest_painthandlerdsn
