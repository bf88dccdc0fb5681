// Design folder, design settings, design pages and "open with".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace zq;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the UTF-16 check needs. A missing file gives an
// empty text too, so whether a file exists has to be checked separately.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A control whose design page is a small document.
class TPageControl : public zqtest::TTestControl {
 public:
  using zqtest::TTestControl::TTestControl;
  // The theme is added as an HTML comment, which shows the tests which theme was passed in. An
  // empty Page stands for a control with nothing to show.
  std::string RenderDesignHTMLPage(const std::string& theme) override {
    return Page.empty() ? std::string() : Page + "<!--" + theme + "-->";
  }
  std::string Page = "<html><body><button class=\"ui-button\">Go</button></body></html>";
};

class DesignTest : public ::testing::Test {
 protected:
  // Process-wide settings the tests change, back as they were after each test.
  testsupport::TSettingGuard FKeepOpenCommand{&GetZQDesignOpenCommand, &SetZQDesignOpenCommand};
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");

  void SetUp() override {
    Root = fs::temp_directory_path() / ("zqdsn-" + ZQNewGUIDHTMLMapID());
    // The blank in the folder name makes every test also run with a path that would break if it
    // were split at blanks.
    Design = Root / "design files";
    fs::create_directories(Design);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
  }
  void TearDown() override {
    IWZQDsnUtilsFinalize();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  // The registry is a file in the test's own folder by now, so no real key is touched. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void SetRegistry(vcl::HKEY root, const std::string& value) {
    vcl::TRegistry reg;
    reg.SetRootKey(root);
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Tarvolen\\Delphi\\IWZQComps", true));
    reg.WriteString("files", value);
  }
  fs::path Root, Design;
};

// The environment variable comes first, then the current user's key, then the machine's key. A
// source naming a missing folder is passed over, and an empty value counts as none. When nothing
// is left, an exception with the full hint is thrown.
TEST_F(DesignTest, FolderRulesInOrder) {
  EXPECT_EQ(IWZQDesignFolder(), Design.string() + "/");
  // A variable naming a missing folder is skipped.
  rtl::SetEnvironmentVariable("IWZQJQCompsFiles", (Root / "missing").string());
  const fs::path machine = Root / "machine", user = Root / "user";
  fs::create_directories(machine);
  fs::create_directories(user);
  SetRegistry(vcl::HKEY_LOCAL_MACHINE, machine.string());
  EXPECT_EQ(IWZQDesignFolder(), machine.string() + "/");
  SetRegistry(vcl::HKEY_CURRENT_USER, user.string());
  EXPECT_EQ(IWZQDesignFolder(), user.string() + "/");
  // The user's key still exists but names a missing folder, so the search must go on to the
  // machine's key instead of stopping.
  SetRegistry(vcl::HKEY_CURRENT_USER, (Root / "gone").string());
  EXPECT_EQ(IWZQDesignFolder(), machine.string() + "/");
  SetRegistry(vcl::HKEY_LOCAL_MACHINE, "");
  try {
    IWZQDesignFolder();
    ADD_FAILURE();
  } catch (const EIWZQJQuery& e) {
    EXPECT_EQ(e.Message(),
              "Design Folder not defined. Add Delphi Environment Variable IWZQJQCompsFiles, or Registry key "
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarvolen\\Delphi\\IWZQComps");
  }
  // The settings live in the design folder, so asking for them fails in the same way when there is
  // none.
  EXPECT_THROW(IWZQDesign(), EIWZQJQuery);
}

TEST_F(DesignTest, SettingsDefaultsAndRoundTrip) {
  TIWZQDesign* d = IWZQDesign();
  // Repeated calls give the same shared object until it is finalized.
  EXPECT_EQ(IWZQDesign(), d);
  EXPECT_TRUE(d->GetActive());
  EXPECT_TRUE(d->GetRefreshOnLoad());
  EXPECT_EQ(d->GetTheme(), "start");
  EXPECT_FALSE(d->GetLoadGlobalFiles());
  EXPECT_FALSE(d->GetLoadIWFormFiles());
  EXPECT_EQ(d->GetGlobalContentFiles()->GetCount(), 0);
  EXPECT_EQ(d->GetBrowser(), dbChromium);  // no config.ini

  d->SetActive(false);
  d->SetRefreshOnLoad(false);
  d->SetTheme("ui-darkness");
  d->SetLoadGlobalFiles(true);
  d->SetLoadIWFormFiles(true);
  // The names hold a blank, a comma and quotes, because the list is stored as text in which those
  // characters could be taken for separators.
  rtl::TStringList files;
  files.Add("js/app.js");
  files.Add("my files/with blank.css");
  files.Add("odd,\"name\".js");
  d->SetGlobalContentFiles(&files);
  d->SetBrowser(dbIE);
  d->Save();
  const std::string ini = ReadFile(Design / "config.ini");
  EXPECT_THAT(ini, HasSubstr("[IWZQJQComps]"));
  EXPECT_THAT(ini, HasSubstr("Active=0"));
  EXPECT_THAT(ini, HasSubstr("Browser=dbIE"));

  // A second object made directly reads config.ini by itself, so these values can only come from
  // the file and not from the shared object.
  TIWZQDesign again;
  EXPECT_FALSE(again.GetActive());
  EXPECT_FALSE(again.GetRefreshOnLoad());
  EXPECT_EQ(again.GetTheme(), "ui-darkness");
  EXPECT_TRUE(again.GetLoadGlobalFiles());
  EXPECT_TRUE(again.GetLoadIWFormFiles());
  EXPECT_EQ(again.GetGlobalContentFiles()->GetText(), files.GetText());
  EXPECT_EQ(again.GetBrowser(), dbIE);
}

// Browser names are compared without regard to case, and an unknown name falls back to dbChromium.
TEST_F(DesignTest, BrowserNames) {
  EXPECT_EQ(TIWZQDesign::StrToBrowser("DBie"), dbIE);
  EXPECT_EQ(TIWZQDesign::StrToBrowser("dbChromium"), dbChromium);
  EXPECT_EQ(TIWZQDesign::StrToBrowser("netscape"), dbChromium);
  // Active=7 checks that a number other than 0 and 1 is still read as true.
  std::ofstream(Design / "config.ini") << "[IWZQJQComps]\nBrowser=DBIE\nActive=7\nTheme=base\n";
  TIWZQDesign d;
  EXPECT_EQ(d.GetBrowser(), dbIE);
  EXPECT_TRUE(d.GetActive());
  EXPECT_EQ(d.GetTheme(), "base");
}

TEST_F(DesignTest, DesignPagesAreNewFilesInTheDesignFolder) {
  TPageControl control(nullptr);
  const std::string a = GetDesignTempHTMLFileName(&control);
  const std::string b = GetDesignTempHTMLFileName(&control);
  EXPECT_NE(a, b);
  EXPECT_EQ(rtl::ExtractFilePath(a), Design.string() + "/");
  EXPECT_TRUE(rtl::MatchesMask(rtl::ExtractFileName(a), "{*-*-*-*-*}.htm")) << a;
  // The file has the document type in front of the page, while the string form below gives the
  // page alone. Both are made with the default theme "start".
  EXPECT_EQ(ReadFile(a), "<!DOCTYPE HTML>" + control.Page + "<!--start-->");
  EXPECT_EQ(GetDesignTempHTMLString(&control), control.Page + "<!--start-->");
  // Making a design page has also created the design controller and set it as the global server
  // controller. Finalizing at the end must clear that pointer again.
  ASSERT_NE(GetDesignController(), nullptr);
  EXPECT_EQ(iw::GServerController, GetDesignController());
  EXPECT_EQ(GetDesignController()->GetContentPath(), Design.string() + "/");
  EXPECT_TRUE(GetDesignController()->GetIsDesign());

  control.Page.clear();
  EXPECT_EQ(ReadFile(GetDesignTempHTMLFileName(&control)), "");
  // A component that is no control with a design page gives an empty name and an empty text, not
  // an error.
  rtl::TComponent plain(nullptr);
  EXPECT_EQ(GetDesignTempHTMLFileName(&plain), "");
  EXPECT_EQ(GetDesignTempHTMLString(&plain), "");
  IWZQDsnUtilsFinalize();
  EXPECT_EQ(iw::GServerController, nullptr);
}

TEST_F(DesignTest, OpenWithPassesTheFileNameAsOneArgument) {
  // With "sh -c", the first argument after the script becomes $0, so the log path goes there and
  // only the file name arrives in "$@". Each argument is written with a "|" after it, so a name
  // split at its blank would show two bars.
  const fs::path log = Root / "args.txt";
  // The test command records its arguments; the file name never meets a shell.
  SetZQDesignOpenCommand({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", log.string()});
  // If a shell ever read this name as a command, the part in $( ) would run and leave a file
  // "pwned" in the current folder.
  const std::string odd = (Root / "a b;$(touch pwned).txt").string();
  OpenFileAs(odd);
  EXPECT_EQ(ReadFile(log), odd + "|");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));

  // The text is "A", "é" and an emoji beyond 16 bits. It takes four units, 0041, 00E9, D83D and
  // DE00, written low byte first, which makes 8 bytes. The expected string needs its length given
  // because it contains zero bytes.
  const std::string f = OpenDesignTempString("A\xC3\xA9\xF0\x9F\x98\x80", ".txt");
  EXPECT_EQ(ReadFile(log), f + "|");
  EXPECT_EQ(ReadFile(f), std::string("A\0\xE9\0\x3D\xD8\x00\xDE", 8));  // UTF-16 units, no byte order mark
  // An empty text writes no file, yet the command is still started with the name.
  const std::string none = OpenDesignTempString("", ".txt");
  EXPECT_FALSE(fs::exists(none));
  EXPECT_EQ(ReadFile(log), none + "|");
}

}  // namespace
