// The showcase's design scripts of the desktop plug-in (demo/design), run by
// the design host program in a copy of the folder after the core and the
// desktop plug-in: their whole output.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/ide/DesignFolderGuard.h"
#include "tests/ide/DesignPicture.h"
#include "tests/ide/DesignScriptFolder.h"

namespace {

namespace fs = std::filesystem;

// The copy, with the showcase database beside the scripts; design pages stay
// below the design folder.
struct TCompsScriptFolder : testsupport::TDesignScriptFolder {
  // The base class has already copied demo/design when this body runs, so Root/design exists.
  // copy_file without options throws if the target is there, so demo/design must not contain a
  // sample.sqlite of its own.
  TCompsScriptFolder() : TDesignScriptFolder(ZQ_SOURCE_ROOT, ZQ_DESIGN_HOST_PATH) {
    fs::copy_file(ZQ_SAMPLE_DB, Root / "design" / "sample.sqlite");
  }
  // The output of a script that runs through.
  std::string Run(const std::string& AScript) const {
    // The base class is named because this Run hides the inherited one. The load lines are put in
    // front of the script's text, the core before the desktop plug-in.
    rtl::TProcessResult r = TDesignScriptFolder::Run(
        AScript, "load " ZQ_DCL_CORE_PATH " dclcore\nload " ZQ_DCL_COMPS_PATH " dclcomps\n", {"ZQ_DESIGN_LOCAL_ONLY=1"});
    // A failed run is reported but the output is still returned, so the caller's comparison also
    // shows how far the script got.
    EXPECT_EQ(r.Error, "") << AScript;
    EXPECT_EQ(r.ExitCode, 0) << AScript;
    return r.Output;
  }
};

// What the host prints for the two load lines, and so the start of each expected output below.
constexpr const char* kLoaded = "loaded dclcore\nloaded dclcomps\n";

TEST(CompsDesignScripts, JSEditorOpensOnTheButtonsClickScriptAndAsksForCompletion) {
  TCompsScriptFolder folder;
  // Has to be done before Run, since the host process reads the folder while the script runs. The
  // other tests here work without these links.
  folder.LinkWebFiles(ZQ_WWW_FILES);
  // The members of the Button's live page's "document", one line each, in
  // the browser's own set: the lines around them are asserted whole.
  const std::string out = folder.Run("jseditor.zqd");
  const std::string head = std::string(kLoaded) +
                           "Script = function(event, ui) {\r\n"
                           "  document.title = 'Sent';\r\n"
                           "} ...\n"
                           "completion window.document\n";
  const std::string tail = "dialog JS Editor: Cancel\n";
  // Must hold before the list is cut out, because the offsets below take the length of this head
  // for granted.
  ASSERT_EQ(out.substr(0, head.size()), head);
  // Keeps head and tail from overlapping and the unsigned subtractions below from wrapping round.
  // On a shorter output substr would otherwise be given a huge start position and throw.
  ASSERT_GE(out.size(), head.size() + tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  std::istringstream items(out.substr(head.size(), out.size() - head.size() - tail.size()));
  int count = 0;
  bool title = false;
  // The count goes up in the loop header, so it is the expected number of the current line and,
  // after the loop, the number of lines read.
  for (std::string line; std::getline(items, line); ++count) {
    // A search limited to position 0 is a starts-with test: the first line must begin with "  0:
    // ", the second with "  1: ", with no gap or extra line between them.
    EXPECT_EQ(line.rfind("  " + std::to_string(count) + ": ", 0), 0u) << line;
    title = title || line.find(" title : ") != std::string::npos;
  }
  EXPECT_GT(count, 100);
  EXPECT_TRUE(title) << "document.title listed";
  // The form's picture once settled: the Button's and the Grid's live pages
  // over their rectangles, not the white the painters show before a page.
  const auto picture = testsupport::LoadDesignPicture((folder.Root / "design" / "jseditor.png").string());
  // The size is settled first because ColoursIn clips to the picture: a smaller picture would
  // quietly shrink the rectangles examined below.
  ASSERT_EQ(picture->GetWidth(), 640);
  ASSERT_EQ(picture->GetHeight(), 480);
  // A plain fill gives one colour and a fill with a one-colour frame gives two, so a third shows
  // that more was painted.
  EXPECT_GT(testsupport::ColoursIn(*picture, vcl::Bounds(16, 16, 120, 30)).size(), 2u) << "Button1";
  EXPECT_GT(testsupport::ColoursIn(*picture, vcl::Bounds(16, 64, 400, 240)).size(), 2u) << "Grid1";
}

TEST(CompsDesignScripts, ButtonVerbsDoubleClickDesignTimeRenderAndTheFrameWizard) {
  TCompsScriptFolder folder;
  // The Button's verbs: the six every control of the live view shows.
  EXPECT_EQ(folder.Run("button.zqd"), std::string(kLoaded) + testsupport::kScriptContainerVerbs +
                                           "IWZQJQButton1JQButtonOptionsClick: TMethod\n"
                                           "0: Enable Design Time Render\n"
                                           "1: Disable Design Time Refresh On Load\n"
                                           "2: Design Time &Theme\n"
                                           "3: &Refresh All\n"
                                           "project SampleProject.dproj Delphi.Personality Debug Linux64 *\n"
                                           "dialog Vornik - Frame Wizard: OK\n"
                                           "Unit1.pas IWZQJQFrame1: TIWZQJQFrame\n"
                                           "object IWZQJQFrame1: TIWZQJQFrame1\n"
                                           "  Left = 0\n"
                                           "  Top = 0\n"
                                           "  Width = 350\n"
                                           "  Height = 200\n"
                                           "  TabOrder = 0\n"
                                           "  object IWFrameRegion: TIWZQJQRegion\n"
                                           "    Left = 0\n"
                                           "    Top = 0\n"
                                           "    Width = 100\n"
                                           "    Height = 100\n"
                                           "    Align = alClient\n"
                                           "    TabStop = True\n"
                                           "    TabOrder = 0\n"
                                           "    Version = '1.0'\n"
                                           "  end\n"
                                           "end\n");
  // The wizard wrote into the copy's project; the render switch was saved.
  EXPECT_TRUE(fs::exists(folder.Root / "design" / "project" / "Unit1.pas"));
  // The host was given Root/files as its design folder, so the switch is saved there and not
  // beside the scripts.
  EXPECT_NE(rtl::ReadAllText((folder.Root / "files" / "config.ini").string()).find("Active=0"), std::string::npos);
}

TEST(CompsDesignScripts, EventsRowTreeAndItsLeafMakingTheHandler) {
  TCompsScriptFolder folder;
  // Thirteen events of two lines each, in alphabetical order, as the expanded row lists them. No
  // handler is assigned yet, so nothing follows "OnEvent =".
  std::string jqEvents;
  for (const char* e : {"OnBlur", "OnChange", "OnClick", "OnDblClick", "OnFocus", "OnKeyDown", "OnKeyPress",
                        "OnKeyUp", "OnMouseOut", "OnMouseOver", "OnMouseUp", "OnMouseWheel", "OnSelect"})
    jqEvents += std::string("    ") + e + " = (TIWZQJSonFunc)\n      OnEvent =\n";
  // The tree is printed before the handler exists, so its OnClick leaf is empty. Afterwards the
  // same leaf shows Button1JQButtonOptionsClick, and the last line shows that method among the
  // form's methods.
  EXPECT_EQ(folder.Run("events.zqd"), std::string(kLoaded) +
                                           "Events = (TIWZQJQButton)\n"
                                           "  OnAfterRenderHTML =\n"
                                           "  JQButtonOptions = (TIWZQJQButtonOptions)\n"
                                           "    OnClick = (TIWZQJSonFunc)\n"
                                           "      OnEvent =\n"
                                           "  JQEvents = (TIWZQJQEvents)\n" +
                                           jqEvents +
                                           "OnClick = (TIWZQJSonFunc)\n"
                                           "  OnEvent = Button1JQButtonOptionsClick\n"
                                           "Button1JQButtonOptionsClick: TMethod\n");
}

TEST(CompsDesignScripts, GridColumnNamedByANumericFieldOfTheCustomers) {
  TCompsScriptFolder folder;
  // The choices in brackets are the same before and after the column is renamed, so one text
  // serves both lines.
  const std::string fields = " [id|company|contact|email|street|city|country|since|credit_limit|active|notes]\n";
  // Only the name is chosen from the list. Caption, right alignment and the editable state then
  // follow from the numeric field credit_limit.
  EXPECT_EQ(folder.Run("props.zqd"), std::string(kLoaded) +
                                          "0: col1\n"
                                          "Name = col1" + fields +
                                          "Name = credit_limit" + fields +
                                          "Caption = credit_limit\n"
                                          "Align = gaRight [gaLeft|gaCenter|gaRight]\n"
                                          "Editable = True [False|True]\n");
}

}  // namespace
