// The output-folder rules and the copy of the web files into a project's
// "wwwroot".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "ide/core/IWZQWebFilesSync.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Registry.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace zqdcl;

// Builds a Delphi project by default and gives it a second option, "final". The table below
// expects that value whenever the output folder counts as unset, so a result of /p/proj/final
// shows that the fallback was taken.
ide::TIDEProject Project(std::string AOutputDir, std::string APersonality = "Delphi.Personality") {
  ide::TIDEProject p;
  p.FileName = "/p/proj/App.dproj";
  p.Personality = std::move(APersonality);
  p.Configuration = "Debug";
  p.Platform = "Linux64";
  p.Options = {{"OutputDir", std::move(AOutputDir)}, {"FinalOutputDir", "final"}};
  return p;
}

// Each row goes from the raw option to the final path. Variable names match in any letter case and
// doubled slashes collapse: "$(ZQROOT)/$(Zqroot)x" expands to "/srv/web//srv/webx" and ends as
// "/srv/web/srv/webx". Relative results are put under the project's folder, but the one-character
// values "x" and "/" come back as they are. The text "false" counts as unset for the C++
// personality only, and an unknown variable stays in the path as text.
TEST(WebFilesOutput, FollowsTheRules) {
  struct Case {
    const char* OutputDir;
    const char* Personality;
    const char* Expected;
  } cases[] = {
      {"./sub", "Delphi.Personality", "/p/proj/sub"},
      {"$(Platform)/$(Config)", "Delphi.Personality", "/p/proj/Linux64/Debug"},
      {"$(PLATFORM)//$(config)", "Delphi.Personality", "/p/proj/Linux64/Debug"},
      {"$(ZQROOT)/$(Zqroot)x", "Delphi.Personality", "/srv/web/srv/webx"},
      {"x", "Delphi.Personality", "x"},
      {"/", "Delphi.Personality", "/"},
      {"/srv//out", "Delphi.Personality", "/srv/out"},
      {"  bin  ", "Delphi.Personality", "/p/proj/bin"},
      {"", "Delphi.Personality", "/p/proj/final"},
      {"false", "CPlusPlusBuilder.Personality", "/p/proj/final"},
      {"false", "Delphi.Personality", "/p/proj/false"},
      {"$(Unknown)", "Delphi.Personality", "/p/proj/$(Unknown)"},
  };
  rtl::TStringList vars;
  vars.Add("ZQROOT=/srv/web");
  vars.Add("Config=Release");  // the active configuration wins
  for (const Case& c : cases)
    EXPECT_EQ(GetOutputDirectory(Project(c.OutputDir, c.Personality), vars), c.Expected) << c.OutputDir;
  ide::TIDEProject none = Project("");
  // Clearing the options drops "final" too, so nothing is left to fall back on and the result is
  // the project's own folder, this time with a trailing slash.
  none.Options.clear();
  EXPECT_EQ(GetOutputDirectory(none, vars), "/p/proj/");
}

// A file that can't be opened reads as an empty string, so a missing copy shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces existing content. The temporary stream closes at the
// end of its statement, so a caller can set the file's time right afterwards; writing again moves
// that time, which is why the tests set it after each write.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every test works in a folder of its own: "design" is the source, "proj" holds the project and
// "proj/out/wwwroot" is the target. SetUp installs handlers and a services pointer that refer to
// this object, so TearDown has to take them out before the object goes.
class WebFilesSync : public ::testing::Test {
 protected:
  // Field initialisers run before SetUp, so the three guards are built while the registry file
  // name and the variables still have their outside values.
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  testsupport::TSettingGuard FKeepEnv = testsupport::TSettingGuard::Environment("ZQ_SYNC_TEST");

  void SetUp() override {
    Root = fs::temp_directory_path() / ("zqsync-" + zq::ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    WriteFile(Design / "config.ini", "[IWZQJQComps]\n");
    WriteFile(Design / "top.txt", "top");
    // The source mixes what is copied with what is not. The files directly in the design folder,
    // its top-level "imgcache" and "UserImgCache" and the ".git" folder stay behind, while the
    // "imgcache" nested in "js" is copied.
    WriteFile(Design / "imgcache" / "a.png", "a");
    WriteFile(Design / "UserImgCache" / "b.png", "b");
    WriteFile(Design / "js" / "app.js", "app");
    WriteFile(Design / "js" / "imgcache" / "c.png", "c");
    WriteFile(Design / "css" / "themes" / "start" / "x.css", "x");
    fs::create_directories(Design / ".git");
    WriteFile(Design / ".git" / "HEAD", "ref");
    // Registry reads and writes go to a file inside the test's own folder, which TearDown deletes
    // with the rest.
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    Proj.FileName = (Root / "proj" / "App.dproj").string();
    Proj.Options = {{"OutputDir", "./out"}};
    WWWRoot = Root / "proj" / "out" / "wwwroot";
    // Only the project's folder is made. "out" and "wwwroot" are missing on purpose, so the copy
    // has to ask first and then create them; App.dproj itself is never written, only its path is
    // used.
    fs::create_directories(Root / "proj");
    Services = std::make_unique<ide::TIDEServices>();
    ide::SetIDEServices(Services.get());
    // Answer is read when the question comes, not here, so a test can change it after SetUp. Asked
    // keeps the texts in order and shows how often the user was disturbed.
    vcl::SetMessageDlgHandler([this](const std::string& m, vcl::TMsgDlgType, vcl::TMsgDlgButtons) {
      Asked.push_back(m);
      return Answer;
    });
  }
  void TearDown() override {
    vcl::SetMessageDlgHandler({});
    vcl::SetOpenDialogHandler({});
    // The pointer is taken back while Services is still alive, since the fixture destroys that
    // object only after TearDown.
    ide::SetIDEServices(nullptr);
    zq::IWZQDsnUtilsFinalize();
    std::error_code ec;
    // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(Root, ec);
  }
  /// The tool messages as "file|text" lines (all carry the one prefix).
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const ide::TToolMessage& m : Services->ToolMessages()) {
      EXPECT_EQ(m.Prefix, "IWZQJQ");
      EXPECT_EQ(m.Group, "Build");
      out.push_back(m.FileName + "|" + m.Text);
    }
    return out;
  }
  // Lists files relative to "wwwroot", sorted because directory iteration has no fixed order. A
  // missing "wwwroot" gives an empty list, and a directory is not listed even if it has a file's
  // name.
  std::vector<std::string> Copied() {
    std::vector<std::string> out;
    if (!fs::exists(WWWRoot)) return out;
    for (auto& e : fs::recursive_directory_iterator(WWWRoot))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), WWWRoot).string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The second message of a run that copies. It has no file part, hence the leading bar; the
  // source ends in a slash, and the target named is the output folder, not "wwwroot".
  std::string Head() { return "|copy \"" + Design.string() + "/\" to \"" + (Root / "proj" / "out").string() + "\""; }

  fs::path Root, Design, WWWRoot;
  ide::TIDEProject Proj;
  std::unique_ptr<ide::TIDEServices> Services;
  vcl::TModalResult Answer = vcl::mrYes;
  std::vector<std::string> Asked;
};

TEST_F(WebFilesSync, CopiesTheSubFoldersKeepingTheirTimes) {
  // Thirty hours back, a copy that got the current time instead of the source's can't pass the
  // comparison below.
  fs::last_write_time(Design / "js" / "app.js", fs::file_time_type::clock::now() - std::chrono::hours(30));
  CheckWWWFiles(Proj);
  EXPECT_EQ(Asked, std::vector<std::string>{"Do you want to create and synchronize \"wwwroot\" folder in \"App.dproj\" output?"});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|Checking wwwroot...", Head()}));
  EXPECT_EQ(Copied(), (std::vector<std::string>{"css/themes/start/x.css", "js/app.js", "js/imgcache/c.png"}));
  EXPECT_EQ(fs::last_write_time(WWWRoot / "js" / "app.js"), fs::last_write_time(Design / "js" / "app.js"));
  EXPECT_EQ(ReadFile(WWWRoot / "js" / "app.js"), "app");

  // A second run asks nothing and copies nothing: a target of the same time
  // keeps its (changed) content.
  auto stamp = fs::last_write_time(WWWRoot / "js" / "app.js");
  WriteFile(WWWRoot / "js" / "app.js", "kept");
  // Writing "kept" changed the time, so the old stamp is put back; otherwise the second run would
  // see a difference and copy the file again.
  fs::last_write_time(WWWRoot / "js" / "app.js", stamp);
  Asked.clear();
  CheckWWWFiles(Proj);
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(ReadFile(WWWRoot / "js" / "app.js"), "kept");

  // Older or newer: copied again.
  for (auto shift : {-std::chrono::hours(2), std::chrono::hours(2)}) {
    // The content differs from the source as well, so "app" afterwards proves a real copy. With a
    // shift of plus two hours the target is newer than the source and is still replaced.
    WriteFile(WWWRoot / "js" / "app.js", "stale");
    fs::last_write_time(WWWRoot / "js" / "app.js", stamp + shift);
    CheckWWWFiles(Proj);
    EXPECT_EQ(ReadFile(WWWRoot / "js" / "app.js"), "app");
    EXPECT_EQ(fs::last_write_time(WWWRoot / "js" / "app.js"), stamp);
  }
}

TEST_F(WebFilesSync, NoToCreatingCopiesNothing) {
  Answer = vcl::mrNo;
  CheckWWWFiles(Proj);
  EXPECT_EQ(Asked.size(), 1u);
  EXPECT_FALSE(fs::exists(WWWRoot));
}

TEST_F(WebFilesSync, AFailedCopyIsReported) {
  // A directory standing where a file should go makes just this one copy fail. The run reports it
  // and goes on with the other files.
  fs::create_directories(WWWRoot / "js" / "app.js");
  CheckWWWFiles(Proj);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|Checking wwwroot...", Head(),
                                                  (WWWRoot / "js" / "app.js").string() + "|not copied: Is a directory"}));
  EXPECT_EQ(Copied(), (std::vector<std::string>{"css/themes/start/x.css", "js/imgcache/c.png"}));
}

TEST_F(WebFilesSync, WritesNothingThroughALink) {
  fs::path outside = Root / "outside";
  fs::create_directories(outside);
  struct Case {
    fs::path Link;
    std::string Refused;  // the target refused
  } cases[] = {
      {WWWRoot / "js", (WWWRoot / "js").string()},
      {WWWRoot / "css" / "themes", (WWWRoot / "css" / "themes").string()},
      {WWWRoot, (WWWRoot / "css").string()},
  };
  // The link sits at a sub-folder, one level deeper, and at "wwwroot" itself. In the last case the
  // refused target is "css" below the link, while the message still names "wwwroot" as the link.
  for (const Case& c : cases) {
    // Removing the tree deletes the link but not the folder it points to, so "outside" is the same
    // folder in each round.
    fs::remove_all(Root / "proj" / "out");
    fs::create_directories(c.Link.parent_path());
    fs::create_directory_symlink(outside, c.Link);
    Services = std::make_unique<ide::TIDEServices>();
    // The assignment above destroyed the previous services object, so the new one must be
    // registered before the next run uses the pointer. It also starts with an empty message list.
    ide::SetIDEServices(Services.get());
    CheckWWWFiles(Proj);
    EXPECT_TRUE(fs::is_empty(outside)) << c.Link;
    std::vector<std::string> msgs = Messages();
    std::string refusal = c.Refused + "|refused: the path leads through the link \"" + c.Link.string() + "\"";
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), refusal), msgs.end()) << c.Link;
  }
}

TEST_F(WebFilesSync, LinksInTheDesignFolderAreNotCopied) {
  WriteFile(Root / "secret.txt", "secret");
  fs::create_symlink(Root / "secret.txt", Design / "js" / "secret.txt");
  // The link points to a parent of the design folder, so following it would lead back into the
  // design folder again and again.
  fs::create_directory_symlink(Root, Design / "js" / "up");
  CheckWWWFiles(Proj);
  EXPECT_EQ(Copied(), (std::vector<std::string>{"css/themes/start/x.css", "js/app.js", "js/imgcache/c.png"}));
  // The listing in Copied does not descend into linked directories, so a copied "up" link would go
  // unnoticed there and needs this check of its own.
  EXPECT_FALSE(fs::exists(WWWRoot / "js" / "up"));
}

TEST_F(WebFilesSync, WithoutADesignFolderAsksForTheFilesList) {
  rtl::SetEnvironmentVariable("IWZQJQCompsFiles", (Root / "missing").string());
  std::vector<std::string> dialogs;
  std::string chosen;
  // Plays the user: an empty choice cancels the dialog, any other is confirmed. Both strings are
  // captured by reference, so changing "chosen" later steers the next run.
  vcl::SetOpenDialogHandler([&](vcl::TOpenDialog* d) {
    dialogs.push_back(d->GetTitle() + "|" + d->GetFilter() + "|" + d->GetDefaultExt());
    d->SetFileName(chosen);
    return !chosen.empty();
  });
  CheckWWWFiles(Proj);
  EXPECT_EQ(dialogs, std::vector<std::string>{"Vornik files location|wwwfiles.txt|*.txt"});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|Checking wwwroot...", "|Canceled"}));

  vcl::TRegistry reg;
  reg.SetRootKey(vcl::HKEY_CURRENT_USER);
  chosen = (Root / "gone" / "wwwfiles.txt").string();
  Services = std::make_unique<ide::TIDEServices>();
  ide::SetIDEServices(Services.get());
  CheckWWWFiles(Proj);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|Checking wwwroot...", (Root / "gone").string() + "/|not found canceled"}));
  // A folder that doesn't exist is not remembered: the key is still missing after the failed
  // choice.
  EXPECT_FALSE(reg.KeyExists("SOFTWARE\\Tarvolen\\Delphi\\IWZQComps"));

  // No wwwfiles.txt exists in the design folder. Only the folder part of the chosen name matters,
  // and it is stored with a trailing slash.
  chosen = (Design / "wwwfiles.txt").string();
  CheckWWWFiles(Proj);
  ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\Tarvolen\\Delphi\\IWZQComps"));
  EXPECT_EQ(reg.ReadString("files"), Design.string() + "/");
  EXPECT_EQ(Copied(), (std::vector<std::string>{"css/themes/start/x.css", "js/app.js", "js/imgcache/c.png"}));
}

TEST_F(WebFilesSync, EnvironmentThenTheIDEsVariables) {
  rtl::SetEnvironmentVariable("ZQ_SYNC_TEST", "from-env");
  vcl::TRegistry reg;
  reg.SetRootKey(vcl::HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(Services->GetBaseRegistryKey() + "\\Environment Variables", true));
  reg.WriteString("ZQ_SYNC_TEST", "from-ide");
  reg.WriteString("ZQ_SYNC_ONLY_IDE", "ide");
  rtl::TStringList vars;
  // An entry that was in the list before the call must be gone afterwards, so the list is rebuilt
  // and not added to.
  vars.Add("stale=1");
  ReadEnvVariables(&vars);
  EXPECT_EQ(vars.IndexOfName("stale"), -1);
  EXPECT_EQ(vars.GetValues("ZQ_SYNC_TEST"), "from-ide");
  EXPECT_EQ(vars.GetValues("ZQ_SYNC_ONLY_IDE"), "ide");
  EXPECT_EQ(vars.GetValues("PATH"), rtl::GetEnvironmentVariable("PATH"));
  // This overload gets no list and has to collect the variables itself. The option expands to
  // "ide/from-ide", where the IDE's value has beaten the environment's, and is then put under the
  // project's folder.
  Proj.Options = {{"OutputDir", "$(zq_sync_only_ide)/$(ZQ_SYNC_TEST)"}};
  EXPECT_EQ(GetOutputDirectory(Proj), (Root / "proj" / "ide" / "from-ide").string());
}

TEST(WebFilesProgress, RunsTheCopyWithItselfAndCannotBeClosed) {
  // The form has no owner, so the test frees it at the end.
  auto* bar = rtl::Create<TIWZQJQIDEProgressBar>(nullptr);
  EXPECT_EQ(bar->GetCaption(), "Synchronizing \"wwwroot\" folder");
  EXPECT_EQ(bar->pbar->GetStyle(), vcl::pbstMarquee);
  EXPECT_EQ(bar->lblInfo->GetCaption(), "");
  TCopyRec rec;
  rec.SourceFolder = "/s/";
  bar->SetCopyRec(rec);
  rtl::TObject* sender = nullptr;
  std::string source;
  // The handler gets the form as sender and the record set before, and ShowModal returns mrOk once
  // it has run without anyone pressing a button. ShowProgress cuts the path down to the file name,
  // "app.js".
  bar->SetOnExecute([&](rtl::TObject* s, TCopyRec& r) {
    sender = s;
    source = r.SourceFolder;
    static_cast<TIWZQJQIDEProgressBar*>(s)->ShowProgress("/t/wwwroot/js/app.js");
  });
  EXPECT_EQ(bar->ShowModal(), vcl::mrOk);
  EXPECT_EQ(sender, bar);
  EXPECT_EQ(source, "/s/");
  EXPECT_EQ(bar->lblInfo->GetCaption(), "app.js");
  EXPECT_FALSE(bar->FormCloseQuery());
  bar->Free();
}

}  // namespace
