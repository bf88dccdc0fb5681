// The script editor's completion against a control's live design page in
// Debian's headless Chromium: the page answers the property script, the lists
// come grouped and sorted, strings quoted, and an unknown tail falls back.
// Every browser goes with its host.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>
#include <sstream>
#include <thread>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/design/IWZQJSSyncMemo.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "tests/core/design/LiveDesignSupport.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_jseditorlive {

using namespace zq;
namespace fs = std::filesystem;

/// A container with a plain design page.
class TScriptBox : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TScriptBox, TIWZQJSContainer)
 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  // A bare div is enough: the tests ask about the page's global objects, not about this element.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override { return iw::TIWHTMLTag::CreateTag("div"); }
};
RTL_DEFINE_CLASS(TScriptBox, "JSEditorLiveTest") {}

class TScriptForm : public vcl::TWinControl {
  // The form class that the designer script in SetUp names; it has to be registered before that
  // script runs.
  RTL_DECLARE_CLASS(TScriptForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
};
RTL_DEFINE_CLASS(TScriptForm, "JSEditorLiveTest") {}

class JSEditorLive : public ::testing::Test {
 protected:
  // Optional, so that TearDown can end the host and its browsers at a chosen moment, before the
  // classes are unregistered.
  std::optional<testsupport::TLiveDesignHost> Live;
  ide::TDesignHost* Host = nullptr;

  void SetUp() override {
    // The classes and the paint handler are registered first, because the script below creates the
    // form and the box by their class names.
    rtl::RegisterClasses({TScriptBox::StaticClass(), TScriptForm::StaticClass()});
    ide::IWRegisterPaintHandler("TScriptBox", TIWZQJQPaintHandlerDsn::StaticClass());
    IWZQJQChromiumRegister();
    // The page's scripts (jQuery makes the answer's hidden input) come from the web files.
    Live.emplace("zqjslive-", std::initializer_list<const char*>{"jq", "css"});
    Host = Live->Host.get();
    Design = Live->Folder.Design;
    // The function reads Design when it is called, so it follows the member and must not outlive
    // the fixture.
    Host->SetDesignFolderSource([this] { return Design.string(); });
    Live->Run("form TScriptForm TScriptForm1 ScriptForm1\nset Width 300\nset Height 200\n"
              "drop TScriptBox Box1\nset Width 120\nset Height 90\n");
    Box = dynamic_cast<TScriptBox*>(Host->Designer()->GetComponent("Box1"));
    ASSERT_NE(Box, nullptr);
    Live->ShowLivePages();
    // The browser belongs to the box's painter and is fetched after ShowLivePages. It is borrowed
    // here and must not be used once Live is reset.
    Browser = dynamic_cast<IIWZQJQPaintHandlerDsn*>(Host->Surface().PainterOf(Box))->GetWebBrowser();
    ASSERT_NE(Browser, nullptr);
  }
  void TearDown() override {
    // The host goes first, while the classes of its form and box are still registered; Host, Box
    // and Browser dangle from here on.
    Live.reset();
    ide::IWUnRegisterPaintHandler("TScriptBox");
    rtl::UnRegisterClasses({TScriptBox::StaticClass(), TScriptForm::StaticClass()});
  }
  std::unique_ptr<TIWZQJSSyncMemo> Editor(const std::string& AText) {
    std::unique_ptr<TIWZQJSSyncMemo> m(rtl::Create<TIWZQJSSyncMemo>(nullptr));
    m->SetBounds(0, 0, 476, 248);
    m->SetBrowser(Browser);
    m->SetText(AText);
    // Column 1000 lies far beyond these short lines, so the caret counts as standing at the end of
    // the text.
    m->SetCaretXY({1000, 1});
    return m;
  }

  fs::path Design;
  TScriptBox* Box = nullptr;
  IIWZQJQWebBrowser* Browser = nullptr;
};

TEST_F(JSEditorLive, DocumentPropertiesComeGroupedByKindAndSortedByName) {
  auto m = Editor("x = document.");
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  EXPECT_EQ(m->GetCodeProposal()->GetTitle(), "window.document");
  const auto items = m->GetCodeProposal()->GetItemList()->ToStringArray();
  const auto names = m->GetCodeProposal()->GetInsertList()->ToStringArray();
  // A lower bound guards the loop below, which would pass without comparing anything on an empty
  // list.
  ASSERT_GT(items.size(), 20u);
  for (std::size_t i = 1; i < items.size(); ++i) {
    // The prefix "\image{" is 7 characters long, so index 7 is the kind's digit. Comparing
    // neighbours is enough to show that the whole list is in order, and names are compared without
    // regard to case.
    const char a = items[i - 1][7], b = items[i][7];  // the kind in "\image{k}"
    ASSERT_LE(a, b) << names[i - 1] << " before " << names[i];
    if (a == b) {
      EXPECT_LE(rtl::CompareText(names[i - 1], names[i]), 0) << names[i - 1] << " before " << names[i];
    }
  }
  for (const char* expected : {"body", "title", "getElementById"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

  // The document has no property "bo", so the title shows the fallback to the object before it.
  auto bo = Editor("x = document.bo");
  ASSERT_TRUE(bo->GetCodeProposal()->Activate());
  EXPECT_EQ(bo->GetCodeProposal()->GetTitle(), "window.document");
}

TEST_F(JSEditorLive, AnObjectOfThePageListsEveryKindWithStringsQuoted) {
  // The sample is set on window because the editor asks for expressions with "window." in front.
  Browser->ExecuteJavaScriptProc(
      "window.zqSample = {name: \"it's\", count: 2, child: {}, run: function run(a, b) { return a; }, "
      "nothing: undefined};");
  auto m = Editor("zqSample.");
  ASSERT_TRUE(m->GetCodeProposal()->Activate());
  EXPECT_EQ(m->GetCodeProposal()->GetTitle(), "window.zqSample");
  EXPECT_EQ(m->GetCodeProposal()->GetInsertList()->ToStringArray(),
            (std::vector<std::string>{"count", "name", "child", "run", "nothing"}));
  // The values run parallel to the insert list. A string is quoted with its inner quote doubled,
  // and a function keeps just the text after its parameter list.
  EXPECT_EQ(m->GetValueList()->ToStringArray(),
            (std::vector<std::string>{"2", "'it''s'", "[object Object]", " { return a; }", "undefined"}));
  // The parameter names come from the list that the activation above filled, so the order of the
  // two matters. One comma after the bracket makes it parameter 1, counted from 0.
  m->SetText("zqSample.run(1, ");
  m->SetCaretXY({1000, 1});
  ASSERT_TRUE(m->GetParamsProposal()->Activate());
  EXPECT_EQ(m->GetParamsProposal()->GetParameterIndex(), 1);
  EXPECT_EQ(m->GetParamsProposal()->GetItemList()->ToStringArray(), std::vector<std::string>{"a, b"});
}

}  // namespace zqtest_jseditorlive
