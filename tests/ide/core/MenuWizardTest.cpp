// The "Vornik" menu: its rows, the current project, its actions; and the
// options dialog behind its first row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "ide/core/IWZQMenuWizard.h"
#include "ide/core/IWZQOptionsForm.h"
#include "platform/ide/Designer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Registry.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace zqdcl;

// One log for the whole process, because the controls have no link to the fixture; SetUp empties
// it so that no test sees the refreshes of another.
std::vector<std::pair<std::string, int>>& Refreshes() {
  static std::vector<std::pair<std::string, int>> log;
  return log;
}

/// A control of the live view: it records the refreshes asked of it.
class TMenuLiveControl : public zqtest::TTestControl, public zq::IIWZQJQCompDesign {
  RTL_DECLARE_CLASS(TMenuLiveControl, zqtest::TTestControl)
 public:
  using zqtest::TTestControl::TTestControl;
  // Nothing is drawn: the name and the delay are all that the tests compare.
  void UpdateWebBrowser(int ADelayMs) override { Refreshes().emplace_back(GetName(), ADelayMs); }
  zq::IIWZQJQWebBrowser* GetWebBrowser() override { return nullptr; }
  std::string GetRenderScript() override { return {}; }
  std::string GetDocumentationLink() override { return {}; }
};
RTL_DEFINE_CLASS(TMenuLiveControl, "MenuWizardTest") {}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads as
// empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// "caption tag image" per item, sub-items indented.
std::string MenuText(ide::TIDEMenuItem& AMenu, const std::string& AIndent = "") {
  // Goes through the sub-items by calling itself with two more spaces of indent, so the whole menu
  // can be compared as one text.
  std::string out;
  for (int i = 0; i < AMenu.GetCount(); ++i) {
    auto* item = static_cast<ide::TIDEMenuItem*>(AMenu.GetItem(i));
    out += AIndent + item->GetCaption() + " " + std::to_string(item->Tag) + " " + std::to_string(item->ImageIndex) + "\n";
    out += MenuText(*item, AIndent + "  ");
  }
  return out;
}

// The guards are members, so they exist before SetUp changes the settings and go only after
// TearDown has run. Everything a test writes lies below Root, a folder with a name of its own for
// each test.
class MenuWizard : public ::testing::Test {
 protected:
  testsupport::TSettingGuard FKeepOpenCommand{&zq::GetZQDesignOpenCommand, &zq::SetZQDesignOpenCommand};
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");
  testsupport::TSettingGuard FKeepThemeBase{zq::ZQThemeUrlBase};

  void SetUp() override {
    zq::ZQThemeUrlBase = "ui-themes/";
    Root = fs::temp_directory_path() / ("zqmenu-" + zq::ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    fs::create_directories(Design);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    // Design plays the part of the component files' folder: config.ini is written there, the
    // themes are looked for in ui-themes below it, and its files are the ones copied into a
    // project's wwwroot.
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    Log = Root / "opened.txt";
    // The argument after the script becomes the shell's $0, here the log's path, and whatever the
    // opener adds arrives as "$@". Each opened page or folder is thus appended to the log as one
    // line and no browser starts.
    zq::SetZQDesignOpenCommand({"/bin/sh", "-c", "printf '%s\\n' \"$@\" >> \"$0\"", Log.string()});
    Services = std::make_unique<ide::TIDEServices>();
    ide::SetIDEServices(Services.get());
    Refreshes().clear();
    // Answers every modal dialog: notes the caption, lets OnDialog work on the form, then returns
    // Answer. Both are looked up at that moment, so a test can change them between two dialogs.
    vcl::SetShowModalHandler([this](vcl::TForm* f) {
      Dialogs.push_back(f->GetCaption());
      if (OnDialog) OnDialog(f);
      return Answer;
    });
  }
  // The handlers and the global services pointer are reset while the objects they refer to still
  // exist. Finalizing drops the shared design settings, so the next test starts from its own
  // folder.
  void TearDown() override {
    vcl::SetShowModalHandler({});
    vcl::SetMessageDlgHandler({});
    ide::SetIDEServices(nullptr);
    zq::IWZQDsnUtilsFinalize();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  // The log exists only once something has been opened, so a missing file means nothing was.
  std::string Opened() { return fs::exists(Log) ? ReadFile(Log) : std::string(); }
  /// A project group of the given projects (file names below Root).
  void Group(const std::vector<std::string>& AProjects, const std::string& AActive = "") {
    // Group({"one", "two"}, "two") writes Active=two and the sections [one] and [two], with file
    // names such as one/one.dproj. OutputDir is relative to the project, so the output of "one" is
    // Root/one/out.
    std::string text = "[ProjectGroup]\nActive=" + AActive + "\n";
    for (const auto& p : AProjects) text += "[" + p + "]\nFileName=" + p + "/" + p + ".dproj\nOutputDir=./out\n";
    WriteFile(Root / "group.groupproj", text);
    Services->LoadProjectGroup((Root / "group.groupproj").string());
  }
  // Searched by caption on each call, because its place depends on the other items in the main
  // menu. It returns a reference, so a missing menu has to be an exception.
  ide::TIDEMenuItem& Vornik() {
    for (int i = 0; i < Services->MainMenu().GetCount(); ++i)
      if (Services->MainMenu().GetItem(i)->GetCaption() == "Vornik")
        return *static_cast<ide::TIDEMenuItem*>(Services->MainMenu().GetItem(i));
    throw std::runtime_error("no Vornik menu");
  }

  fs::path Root, Design, Log;
  std::unique_ptr<ide::TIDEServices> Services;
  vcl::TModalResult Answer = vcl::mrOk;
  std::function<void(vcl::TForm*)> OnDialog;
  std::vector<std::string> Dialogs;
};

// The wizard's lifetime is the menu's: the constructor adds it in front of Help, the last item,
// and the end of the inner block must leave just File and Help.
TEST_F(MenuWizard, BuildsTheRowsBeforeTheHostsLastItemAndTakesThemAway) {
  Services->MainMenu().InsertItem(0, "File", nullptr);
  Services->MainMenu().InsertItem(1, "Help", nullptr);
  {
    TZQMenuWizard wizard;
    EXPECT_EQ(wizard.GetIDString(), "{EBCB11A2-939C-465A-9BFE-876546DF6C30}");
    EXPECT_EQ(wizard.GetName(), "VornikMenuWizard");
    // The first number, the tag, is the row's place in the Vornik menu with separators counted;
    // the two rows below the project keep 0. The second is the image index, -1 for none. Home Page
    // has image 4 because the project's two sub-rows take 2 and 3.
    EXPECT_EQ(MenuText(Services->MainMenu()),
              "File 0 -1\n"
              "Vornik 0 -1\n"
              "  O&ptions... 0 0\n"
              "  - 1 -1\n"
              "  &Selected Project ... 2 1\n"
              "    &Open Explorer ... 0 2\n"
              "    Synchronize \"&wwwroot\" folder 0 3\n"
              "  - 3 -1\n"
              "  &Vornik - Home Page 4 4\n"
              "  Vornik - Support &Forum 5 5\n"
              "  Online Documentation 6 6\n"
              "  - 7 -1\n"
              "Help 0 -1\n");
    // The images are the table's, fuchsia gone transparent.
    ASSERT_EQ(Services->ImageList().GetCount(), 7);
    // Which picture of the table each place in the image list holds: image 0, the Options row's,
    // is picture 5. Picture 2 is not used by the menu.
    const int images[] = {5, 3, 4, 0, 1, 6, 7};
    for (int i = 0; i < 7; ++i) {
      const vcl::TRaster& got = Services->ImageList().Image(i);
      vcl::TBitmap bitmap;
      ZQMenuImage(images[i], bitmap);
      const vcl::TRaster& want = bitmap.Raster();
      // The corner pixel is background and must have become transparent, while (8, 4) lies inside
      // the drawing and must stay opaque with its colour kept.
      EXPECT_EQ(got.At(0, 0).rgbReserved, 0) << i;
      EXPECT_EQ(got.At(8, 4).rgbRed, want.At(8, 4).rgbRed) << i;
      EXPECT_EQ(got.At(8, 4).rgbBlue, want.At(8, 4).rgbBlue) << i;
      EXPECT_EQ(got.At(8, 4).rgbReserved, 255) << i;
    }
  }
  EXPECT_EQ(MenuText(Services->MainMenu()), "File 0 -1\nHelp 0 -1\n");
}

// With no items there is no last one to stand before, so the insert position must come out as 0
// and not below it.
TEST_F(MenuWizard, AnEmptyMainMenuGetsTheMenuFirst) {
  TZQMenuWizard wizard;
  ASSERT_EQ(Services->MainMenu().GetCount(), 1);
  EXPECT_EQ(Services->MainMenu().GetItem(0)->GetCaption(), "Vornik");
}

// A group's active project wins wherever the group stands in the list. Without a group a project
// counts only if it is the single one, so {P1, P2} gives none. A group with no active project also
// gives none, even with P1 beside it.
TEST(MenuWizardProject, TheGroupDecidesElseTheOnlyProject) {
  ide::TIDEProject a, p1, p2;
  a.FileName = "a";
  p1.FileName = "p1";
  p2.FileName = "p2";
  const TZQModuleRef G{true, &a}, P1{false, &p1}, P2{false, &p2};
  struct Case {
    std::vector<TZQModuleRef> Modules;
    const ide::TIDEProject* Expected;
  } cases[] = {
      {{G}, &a},      {{P1, G}, &a}, {{P1, P2, G}, &a}, {{G, P1}, &a},
      {{P1}, &p1},    {{P1, P2}, nullptr},              {{}, nullptr},
      {{TZQModuleRef{true, nullptr}, P1}, nullptr},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ZQCurrentProject(cases[i].Modules), cases[i].Expected) << i;
}

TEST_F(MenuWizard, PagesAndTheProjectFolderGoToTheOpener) {
  TZQMenuWizard wizard;
  // Clicking the top item stands for opening the menu. It is repeated after Group(), so that the
  // project rows are used in the state an opened menu leaves them in.
  Vornik().Click();
  EXPECT_FALSE(wizard.CurrentProject());
  Vornik().GetItem(2)->GetItem(0)->Click();  // no project: nothing
  Vornik().GetItem(2)->GetItem(1)->Click();
  EXPECT_TRUE(Services->ToolMessages().empty());
  // The three pages need no project, so they are opened before a group is loaded; the two project
  // rows clicked just before must leave no trace in the log or the messages.
  for (int row : {4, 5, 6}) Vornik().GetItem(row)->Click();
  // The active project is the second one, so taking simply the first would show in the log's last
  // line.
  Group({"one", "two"}, "two");
  Vornik().Click();
  ASSERT_TRUE(wizard.CurrentProject());
  Vornik().GetItem(2)->GetItem(0)->Click();
  EXPECT_EQ(Opened(),
            "https://www.vornik.example\n"
            "https://www.vornik.example/zqforum\n"
            "https://www.vornik.example/docs/_html/index.htm\n" +
                (Root / "two").string() + "/\n");
}

TEST_F(MenuWizard, SynchronizesTheCurrentProject) {
  WriteFile(Design / "js" / "app.js", "app");
  // Says Yes to the question whether wwwroot should be created; TearDown removes this handler
  // again.
  vcl::SetMessageDlgHandler([](const std::string&, vcl::TMsgDlgType, vcl::TMsgDlgButtons) { return vcl::mrYes; });
  TZQMenuWizard wizard;
  // The group names no active project, so "one" has to be found as the only project there is.
  Group({"one"});
  Vornik().Click();
  Vornik().GetItem(2)->GetItem(1)->Click();
  std::vector<std::string> texts;
  for (const auto& m : Services->ToolMessages()) texts.push_back(m.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Checking wwwroot...", "copy \"" + Design.string() + "/\" to \"" +
                                                                         (Root / "one" / "out").string() + "\""}));
  EXPECT_EQ(ReadFile(Root / "one" / "out" / "wwwroot" / "js" / "app.js"), "app");
}

TEST_F(MenuWizard, OptionsOkRefreshesTheCurrentFormAfter100ms) {
  auto* form = rtl::Create<vcl::TForm>(nullptr);
  form->SetName("Form1");
  rtl::Create<TMenuLiveControl>(form)->SetName("Live1");
  ide::TFormDesigner designer(form, "TIWForm1");
  Services->SetCurrentDesigner(&designer);
  TZQMenuWizard wizard;
  Answer = vcl::mrCancel;
  Vornik().GetItem(0)->Click();
  EXPECT_TRUE(Refreshes().empty());
  EXPECT_FALSE(fs::exists(Design / "config.ini"));
  Answer = vcl::mrOk;
  Vornik().GetItem(0)->Click();
  EXPECT_EQ(Refreshes(), (std::vector<std::pair<std::string, int>>{{"Live1", 100}}));
  EXPECT_TRUE(fs::exists(Design / "config.ini"));
  EXPECT_EQ(Dialogs, (std::vector<std::string>{"Vornik Options", "Vornik Options"}));
  // Cleared before the form is freed, so the services do not keep pointing at a designer whose
  // form is gone. The log is not emptied, and its size staying 1 shows that the third dialog
  // refreshed nothing.
  Services->SetCurrentDesigner(nullptr);
  Vornik().GetItem(0)->Click();  // no form open: saved, nothing to refresh
  EXPECT_EQ(Refreshes().size(), 1u);
  form->Free();
}

// --- the options dialog --------------------------------------------------------

using OptionsForm = MenuWizard;

// The form is released through Free(), as a VCL object, which is why the pointer has a deleter of
// its own.
TEST_F(OptionsForm, LaysOutTheTreeAndSwitchesPagesByNodeText) {
  std::unique_ptr<TVornikOptionsForm, void (*)(TVornikOptionsForm*)> form(rtl::Create<TVornikOptionsForm>(nullptr),
                                                                           [](TVornikOptionsForm* f) { f->Free(); });
  EXPECT_EQ(form->GetCaption(), "Vornik Options");
  EXPECT_EQ(form->GetClientWidth(), 533);
  EXPECT_EQ(form->GetClientHeight(), 474);
  vcl::TTreeNode* root = form->TreeView1->GetItems()->GetFirstNode();
  ASSERT_EQ(root->GetText(), "DesignTime");
  ASSERT_EQ(root->GetCount(), 2);
  EXPECT_TRUE(root->GetExpanded());
  EXPECT_EQ(form->TreeView1->GetSelected(), root->GetItem(0));
  EXPECT_EQ(form->cboBrowser->GetItems()->GetText(), "Chromium\r\nInternet Explorer\r\n");
  EXPECT_EQ(form->cboBrowser->GetItemIndex(), 0);
  // With both tabs hidden, the tree is the user's way from page to page.
  EXPECT_FALSE(form->PageControl->GetPage(0)->GetTabVisible());
  EXPECT_FALSE(form->PageControl->GetPage(1)->GetTabVisible());
  // The node's text is put in capitals and must still lead to page 1, so the match cannot depend
  // on case.
  root->GetItem(1)->SetText("RENDER OPTIONS");
  form->TreeView1->SetSelected(root->GetItem(1));
  // The handler is called by hand, so the test does not depend on whether setting the selection in
  // code raises the event.
  form->TreeView1Change(form->TreeView1);
  EXPECT_EQ(form->PageControl->GetActivePageIndex(), 1);
  form->TreeView1->SetSelected(root->GetItem(0));
  form->TreeView1Change(form->TreeView1);
  EXPECT_EQ(form->PageControl->GetActivePageIndex(), 0);
  form->TreeView1->SetSelected(root);  // the root shows no page of its own
  form->TreeView1Change(form->TreeView1);
  EXPECT_EQ(form->PageControl->GetActivePageIndex(), 0);
}

// A full round trip for each case: settings are saved, the dialog must show them, every control is
// changed, OK is answered, and the file is read again and must hold the changed values.
TEST_F(OptionsForm, LoadsAndSavesEveryControlThroughConfigIni) {
  fs::create_directories(Design / "ui-themes" / "start");
  fs::create_directories(Design / "ui-themes" / "redmond");
  // A plain file among the theme folders; the list compared below must hold the two directories
  // only.
  WriteFile(Design / "ui-themes" / "readme.txt", "not a theme");
  // The two rows differ in every field, so each setting is shown and saved from both of its
  // values.
  struct Case {
    bool Active, RefreshOnLoad, Global, IWForm;
    const char* Theme;
    zq::TIWZQDesignBrowser Browser;
  } cases[] = {
      {true, true, true, true, "redmond", zq::dbChromium},
      {false, false, false, false, "start", zq::dbIE},
  };
  for (const Case& c : cases) {
    zq::TIWZQDesign* design = zq::IWZQDesign();
    design->SetActive(c.Active);
    design->SetRefreshOnLoad(c.RefreshOnLoad);
    design->SetLoadGlobalFiles(c.Global);
    design->SetLoadIWFormFiles(c.IWForm);
    design->SetTheme(c.Theme);
    design->SetBrowser(c.Browser);
    rtl::TStringList files;
    files.Add("/js/a.js");
    files.Add("/css/b.css");
    design->SetGlobalContentFiles(&files);
    design->Save();
    // Drops the settings held in memory, so what the dialog shows next has to come from
    // config.ini.
    zq::IWZQDsnUtilsFinalize();

    // The dialog shows the file; the answer flips every control.
    OnDialog = [&](vcl::TForm* f) {
      // Runs inside ShowModal() further down, in the same pass of the loop, so the reference to
      // the case is still valid.
      auto* o = static_cast<TVornikOptionsForm*>(f);
      std::vector<std::string> themes;
      for (int i = 0; i < o->cboThemes->GetItems()->GetCount(); ++i) themes.push_back(o->cboThemes->GetItems()->Get(i));
      // The order in which a directory is listed is not fixed, hence the sort before comparing.
      std::sort(themes.begin(), themes.end());
      EXPECT_EQ(themes, (std::vector<std::string>{"redmond", "start"}));
      // The two "disable" boxes show the opposite of the stored setting. With Active true the box
      // starts clear; setting it to c.Active ticks it, and Active is saved as false. The other two
      // boxes match their setting, so they are flipped with a negation.
      EXPECT_EQ(o->chkDisableRender->GetChecked(), !c.Active);
      EXPECT_EQ(o->chkDisableRefreshOnLoad->GetChecked(), !c.RefreshOnLoad);
      EXPECT_EQ(o->chkRenderGlobalFiles->GetChecked(), c.Global);
      EXPECT_EQ(o->memoGlobalFiles->GetEnabled(), c.Global);
      EXPECT_EQ(o->chkRenderIWFormContentFiles->GetChecked(), c.IWForm);
      EXPECT_EQ(o->cboThemes->GetText(), c.Theme);
      EXPECT_EQ(o->memoGlobalFiles->GetLines()->GetText(), "/js/a.js\r\n/css/b.css\r\n");
      // The list's order is that of the enumeration, so the item index can stand for the browser's
      // value.
      EXPECT_EQ(o->cboBrowser->GetItemIndex(), static_cast<int>(c.Browser));
      o->chkDisableRender->SetChecked(c.Active);
      o->chkDisableRefreshOnLoad->SetChecked(c.RefreshOnLoad);
      o->chkRenderGlobalFiles->SetChecked(!c.Global);
      o->chkRenderIWFormContentFiles->SetChecked(!c.IWForm);
      // Theme is a plain char pointer, so one side is made a std::string to compare the text and
      // not the addresses.
      o->cboThemes->SetItemIndex(o->cboThemes->GetItems()->IndexOf(c.Theme == std::string("start") ? "redmond" : "start"));
      o->memoGlobalFiles->GetLines()->SetText("/js/c.js\r\n");
      o->cboBrowser->SetItemIndex(c.Browser == zq::dbIE ? 0 : 1);
    };
    std::unique_ptr<TVornikOptionsForm, void (*)(TVornikOptionsForm*)> form(
        rtl::Create<TVornikOptionsForm>(nullptr), [](TVornikOptionsForm* f) { f->Free(); });
    ASSERT_EQ(form->ShowModal(), vcl::mrOk);
    // A separate object and not the shared one, which could show the new values even if nothing
    // had been written.
    zq::TIWZQDesign saved;  // read back from the file
    EXPECT_EQ(saved.GetActive(), !c.Active);
    EXPECT_EQ(saved.GetRefreshOnLoad(), !c.RefreshOnLoad);
    EXPECT_EQ(saved.GetLoadGlobalFiles(), !c.Global);
    EXPECT_EQ(saved.GetLoadIWFormFiles(), !c.IWForm);
    EXPECT_EQ(saved.GetTheme(), c.Theme == std::string("start") ? "redmond" : "start");
    EXPECT_EQ(saved.GetGlobalContentFiles()->GetText(), "/js/c.js\r\n");
    EXPECT_EQ(saved.GetBrowser(), c.Browser == zq::dbIE ? zq::dbChromium : zq::dbIE);
    // The next case must not start from the shared settings of this one.
    zq::IWZQDsnUtilsFinalize();
  }
}

// No theme folder exists in this test, so "gone" cannot be in the list and the box must end up
// with no selection, -1, instead of some other theme.
TEST_F(OptionsForm, TheMemoFollowsTheGlobalFilesBoxAndAMissingThemeSelectsNone) {
  zq::IWZQDesign()->SetTheme("gone");
  zq::IWZQDesign()->SetLoadGlobalFiles(false);
  std::unique_ptr<TVornikOptionsForm, void (*)(TVornikOptionsForm*)> form(rtl::Create<TVornikOptionsForm>(nullptr),
                                                                           [](TVornikOptionsForm* f) { f->Free(); });
  // Called directly, so the controls are filled without a modal run.
  form->FormShow(form.get());
  EXPECT_EQ(form->cboThemes->GetItemIndex(), -1);
  EXPECT_FALSE(form->memoGlobalFiles->GetEnabled());
  // Starts from the disabled state and goes both ways, so enabling, disabling and enabling again
  // are each seen.
  for (bool ticked : {true, false, true}) {
    form->chkRenderGlobalFiles->SetChecked(ticked);
    EXPECT_EQ(form->memoGlobalFiles->GetEnabled(), ticked);
  }
}

TEST_F(OptionsForm, CancelSavesNothing) {
  Answer = vcl::mrCancel;
  OnDialog = [](vcl::TForm* f) { static_cast<TVornikOptionsForm*>(f)->chkDisableRender->SetChecked(true); };
  std::unique_ptr<TVornikOptionsForm, void (*)(TVornikOptionsForm*)> form(rtl::Create<TVornikOptionsForm>(nullptr),
                                                                           [](TVornikOptionsForm* f) { f->Free(); });
  EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
  EXPECT_FALSE(fs::exists(Design / "config.ini"));
  EXPECT_TRUE(zq::IWZQDesign()->GetActive());
}

}  // namespace
