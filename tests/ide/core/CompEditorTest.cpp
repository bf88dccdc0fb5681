// The common component editor, handler naming and the forms' designer module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQFrame.h"
#include "core/widgets/IWZQJQStore.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQDclCoreReg.h"
#include "platform/ide/Designer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWForm.h"
#include "tests/core/framework/OptionTestSupport.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace zqdcl;

// Every TLiveControl writes to this one log, which lives as long as the process, so it has to be
// emptied between checks: SetUp does so for each test, and a test with several steps clears it
// again before the next. An entry is the control's name and the delay asked for, in call order, so
// comparing the whole list checks who was refreshed, how often and in which order.
std::vector<std::pair<std::string, int>>& Refreshes() {
  static std::vector<std::pair<std::string, int>> log;
  return log;
}

/// A control of the live view: it records the refreshes asked of it.
class TLiveControl : public zqtest::TTestControl, public zq::IIWZQJQCompDesign {
  RTL_DECLARE_CLASS(TLiveControl, zqtest::TTestControl)
 public:
  using zqtest::TTestControl::TTestControl;
  void UpdateWebBrowser(int ADelayMs) override { Refreshes().emplace_back(GetName(), ADelayMs); }
  zq::IIWZQJQWebBrowser* GetWebBrowser() override { return nullptr; }
  std::string GetRenderScript() override { return "$(\"#BTN1\").button();"; }
  // Doc starts out empty, which the editor treats as having no documentation; a test sets it to
  // one or more links before running the documentation verb.
  std::string GetDocumentationLink() override { return Doc; }
  std::string Doc;
};
RTL_DEFINE_CLASS(TLiveControl, "CompEditorTest") {}

/// An editor with two verbs of its own, recording what runs.
class TTwoVerbEditor : public TIWZQComponentEditor {
  RTL_DECLARE_CLASS(TTwoVerbEditor, TIWZQComponentEditor)
 public:
  using TIWZQComponentEditor::TIWZQComponentEditor;
  // The indexes of these two verbs count from 0 whatever the editor puts before them. With six
  // inherited verbs, ExecuteVerb(7) arrives in ExtExecuteVerb as 1, and that is the number Ran
  // keeps.
  int GetExtVerbCount() override { return 2; }
  std::string GetExtVerb(int AIndex) override { return "Ext" + std::to_string(AIndex); }
  void ExtExecuteVerb(int AIndex) override { Ran.push_back(AIndex); }
  std::vector<int> Ran;
};
RTL_DEFINE_CLASS(TTwoVerbEditor, "CompEditorTest") {}

// Reads in binary mode so that line endings reach the comparison unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CoreDesignEditor : public ::testing::Test {
 protected:
  // TearDown itself resets just the two dialog handlers. The open command, the registry file and
  // the environment variable are left to these three guards, which as members are built before
  // SetUp changes the settings and destroyed after TearDown.
  testsupport::TSettingGuard FKeepOpenCommand{&zq::GetZQDesignOpenCommand, &zq::SetZQDesignOpenCommand};
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");

  void SetUp() override {
    // A new GUID in the name gives each test its own folder, so design files, config.ini and the
    // opener's log of one test cannot show up in another.
    Root = fs::temp_directory_path() / ("zqdcl-" + zq::ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    fs::create_directories(Design);
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
    Log = Root / "opened.txt";
    // The recording opener: appends each argument it gets on a line.
    zq::SetZQDesignOpenCommand({"/bin/sh", "-c", "printf '%s\\n' \"$@\" >> \"$0\"", Log.string()});
    // The form has no owner, so TearDown must free it. Button and most components the tests add
    // are created with the form as their owner and are not freed one by one.
    Form = rtl::Create<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    Button = rtl::Create<TLiveControl>(Form);
    Button->SetName("Button1");
    Refreshes().clear();
    // Stands in for showing a dialog: the caption is noted and Answer is returned. Answer is read
    // at each call, so a test can switch from mrOk to mrCancel between two verbs.
    vcl::SetShowModalHandler([this](vcl::TForm* f) {
      Dialogs.push_back(f->GetCaption());
      return Answer;
    });
    vcl::SetMessageDlgHandler([this](const std::string& m, vcl::TMsgDlgType, vcl::TMsgDlgButtons) {
      Dialogs.push_back(m);
      return vcl::mrOk;
    });
  }
  void TearDown() override {
    // Both handlers capture the fixture, so they must be gone before it is destroyed; a later
    // dialog would otherwise call into a dead object.
    vcl::SetShowModalHandler({});
    vcl::SetMessageDlgHandler({});
    Form->Free();
    zq::IWZQDsnUtilsFinalize();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(Root, ec);
  }
  // Returns what has been opened since the test began, not just the last call, because the opener
  // appends. Before the first opening there is no file and the result is empty.
  std::string Opened() { return fs::exists(Log) ? ReadFile(Log) : std::string(); }

  fs::path Root, Design, Log;
  vcl::TForm* Form = nullptr;
  TLiveControl* Button = nullptr;
  // This designer has no root form. Tests that create event handlers or ask for form method names
  // build their own designer on Form instead.
  ide::TFormDesigner Designer{nullptr, "TIWForm1"};
  vcl::TModalResult Answer = vcl::mrOk;
  std::vector<std::string> Dialogs;
};

std::vector<std::string> Verbs(ide::TComponentEditor& AEditor) {
  std::vector<std::string> v;
  for (int i = 0; i < AEditor.GetVerbCount(); ++i) v.push_back(AEditor.GetVerb(i));
  return v;
}

// Three kinds of component give three lengths of inherited list: six verbs for the live control
// (the last one blank), four for the store, which has no theme verb, and none for a plain
// component. The subclass verbs therefore start at 6, 4 and 0, and the ExecuteVerb calls below use
// those offsets.
TEST_F(CoreDesignEditor, BaseVerbsFollowTheComponentsInterfacesAndSubclassVerbsFollowThem) {
  TTwoVerbEditor visual(Button, &Designer);
  EXPECT_EQ(Verbs(visual), (std::vector<std::string>{"Vornik 2.8.0.181", "View Source", "Plugin Documentation",
                                                     "&Refresh", "Design Time &Theme", "", "Ext0", "Ext1"}));
  auto* store = rtl::Create<zq::TIWZQJQStore>(Form);
  TTwoVerbEditor nonVisual(store, &Designer);
  EXPECT_EQ(Verbs(nonVisual), (std::vector<std::string>{"Vornik 2.8.0.181", "View Source", "Plugin Documentation",
                                                        "&Refresh", "Ext0", "Ext1"}));
  auto* plain = rtl::Create<rtl::TComponent>(Form);
  TTwoVerbEditor bare(plain, &Designer);
  EXPECT_EQ(Verbs(bare), (std::vector<std::string>{"Ext0", "Ext1"}));
  bare.ExecuteVerb(0);
  visual.ExecuteVerb(5);  // the inherited sixth does nothing
  visual.ExecuteVerb(7);
  nonVisual.ExecuteVerb(4);
  EXPECT_EQ(bare.Ran, (std::vector<int>{0}));
  EXPECT_EQ(visual.Ran, (std::vector<int>{1}));
  EXPECT_EQ(nonVisual.Ran, (std::vector<int>{0}));
}

TEST_F(CoreDesignEditor, ViewSourceSubItemsOpenDesignFilesNamedByAGuid) {
  TIWZQComponentEditor editor(Button, &Designer);
  // Collects the added sub-items with their handlers, so the test can fire a handler directly
  // instead of clicking through a menu.
  struct TItem : ide::IMenuItem {
    std::vector<std::pair<std::string, rtl::TNotifyEvent>> Items;
    std::string GetCaption() const override { return "View Source"; }
    ide::IMenuItem* AddItem(const std::string& c, bool checked, bool enabled, rtl::TNotifyEvent e) override {
      EXPECT_FALSE(checked);
      EXPECT_TRUE(enabled);
      Items.emplace_back(c, e);
      return nullptr;
    }
    int GetCount() const override { return static_cast<int>(Items.size()); }
    ide::IMenuItem* GetItem(int) override { return nullptr; }
    bool GetChecked() const override { return false; }
    bool GetEnabled() const override { return true; }
    void Click() override {}
  } item, other;
  // Only verb 1 has sub-items; preparing the verbs on either side of it must leave the menu item
  // empty.
  editor.PrepareItem(0, &other);
  editor.PrepareItem(2, &other);
  EXPECT_EQ(other.GetCount(), 0);
  editor.PrepareItem(1, &item);
  ASSERT_EQ(item.GetCount(), 2);
  EXPECT_EQ(item.Items[0].first, "HTML");
  EXPECT_EQ(item.Items[1].first, "Script");
  // Script is opened first, so the log then holds just its path. After HTML is opened as well, the
  // second path is whatever follows the first script.size() characters.
  item.Items[1].second(nullptr);
  const std::string script = Opened();
  const std::string name = fs::path(rtl::Trim(script)).filename().string();
  EXPECT_EQ(fs::path(rtl::Trim(script)).parent_path(), Design);
  // A GUID in braces has 38 characters (36 plus the two braces) and the extension adds 4. The
  // closing brace is thus at index 37, where the next check cuts the name.
  ASSERT_EQ(name.size(), 38u + 4u) << name;
  EXPECT_EQ(name.front(), '{');
  EXPECT_EQ(name.substr(37), "}.txt");
  item.Items[0].second(nullptr);
  const std::string html = Opened().substr(script.size());
  EXPECT_EQ(html.substr(html.size() - 6), "}.htm\n");
  EXPECT_TRUE(fs::exists(rtl::Trim(html)));
}

TEST_F(CoreDesignEditor, DocumentationOpensEveryLinkOrSaysItIsMissing) {
  TIWZQComponentEditor editor(Button, &Designer);
  editor.ExecuteVerb(2);
  EXPECT_EQ(Dialogs, (std::vector<std::string>{"Documentation not avaialable!"}));
  EXPECT_EQ(Opened(), "");
  // Two links separated by a line break must reach the opener as two clean lines, without the
  // carriage return.
  Button->Doc = "https://example.org/a\r\nhttps://example.org/b";
  editor.ExecuteVerb(2);
  EXPECT_EQ(Opened(), "https://example.org/a\nhttps://example.org/b\n");
}

TEST_F(CoreDesignEditor, RefreshAndThemeAskTheLiveViewsToRenderAgain) {
  iw::TIWApplication session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  // The session is made current for this thread before the application form is created on it. At
  // the end of the test the locals go in reverse order: the editors, then freeApp, which frees the
  // form and clears the thread variable, and last the session.
  iw::gSetWebApplicationThreadVar(&session);
  auto* app = rtl::Create<iw::TIWAppForm>(session);
  struct TFree {
    rtl::TComponent* C;
    ~TFree() {
      C->Free();
      iw::gSetWebApplicationThreadVar(nullptr);
    }
  } freeApp{app};
  auto* region = rtl::Create<TLiveControl>(app);
  region->SetName("Region1");
  // Inner1 is owned by the region and not by the form, so the theme check below shows that the
  // refresh goes down through nested owners.
  auto* inner = rtl::Create<TLiveControl>(region);
  inner->SetName("Inner1");
  auto* second = rtl::Create<TLiveControl>(app);
  second->SetName("Second1");

  TIWZQComponentEditor onForm(inner, &Designer);
  // Refresh touches the edited component alone, while the theme verb reaches the live controls of
  // the whole form, each owner before what it owns: Region1, Inner1, Second1.
  onForm.ExecuteVerb(3);
  EXPECT_EQ(Refreshes(), (std::vector<std::pair<std::string, int>>{{"Inner1", 100}}));
  Refreshes().clear();
  onForm.ExecuteVerb(4);
  EXPECT_EQ(Refreshes(),
            (std::vector<std::pair<std::string, int>>{{"Region1", 100}, {"Inner1", 100}, {"Second1", 100}}));
  Refreshes().clear();
  // Cancelling the theme dialog must leave the views as they are, so nothing is logged.
  Answer = vcl::mrCancel;
  onForm.ExecuteVerb(4);
  EXPECT_TRUE(Refreshes().empty());
  Answer = vcl::mrOk;
  TIWZQComponentEditor loose(Button, &Designer);  // on a plain form: neither web form nor frame
  loose.ExecuteVerb(4);
  EXPECT_EQ(Refreshes(), (std::vector<std::pair<std::string, int>>{{"Button1", 0}}));
  // Has no expectation of its own: the step passes if a null root is accepted without a crash.
  RefreshAllDesignViews(nullptr, 100);
}

// A leading "on" is dropped in either case, even if nothing is left, as "on" gives an empty
// string. Names that lack the full prefix, such as "O" and "Click", come back unchanged.
TEST(CoreDesignNaming, TrimmedEventNames) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"OnClick", "Click"}, {"onchange", "change"}, {"O", "O"}, {"on", ""}, {"Click", "Click"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TrimEventName(in), out) << in;
}

TEST_F(CoreDesignEditor, FunctionHandlerNamesWalkTheOwnersUpToTheRoot) {
  zq::TIWZQFunc* click = Button->GetOpts()->OnClick();
  // The name is joined from the outside in: Button1, then Opts, then OnClick without its prefix.
  // The root's own name is left out.
  EXPECT_EQ(GetIWZQFuncEventName(click, Form), "Button1OptsClick");
  // Without a root in the chain the walk goes on to the form's name.
  EXPECT_EQ(GetIWZQFuncEventName(click, nullptr), "Form1Button1OptsClick");
}

TEST_F(CoreDesignEditor, ShowFuncEventMethodCreatesTheHandlerOnceThenOnlyShowsIt) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  TIWZQComponentEditor editor(Button, &designer);
  zq::TIWZQFunc* click = Button->GetOpts()->OnClick();
  ASSERT_TRUE(editor.ShowFuncEventMethod(click));
  EXPECT_TRUE(designer.IsModified());
  EXPECT_EQ(designer.GetMethodName(click->GetOnEvent().Method()), "Button1OptsClick");
  // The flag is cleared after the first call so that the second can prove it changes nothing: the
  // method is shown twice, but the method table still has one entry.
  designer.ClearModified();
  ASSERT_TRUE(editor.ShowFuncEventMethod(click));
  EXPECT_FALSE(designer.IsModified());
  EXPECT_EQ(designer.GetShownMethods(), (std::vector<std::string>{"Button1OptsClick", "Button1OptsClick"}));
  EXPECT_EQ(designer.GetMethodTable().size(), 1u);
  EXPECT_FALSE(editor.ShowFuncEventMethod(nullptr));
}

TEST_F(CoreDesignEditor, FormMethodNamesComeFromTheDesignedClassOrTheObjectsName) {
  ide::TFormDesigner designer(Form, "TIWForm1");
  TIWZQComponentEditor editor(Button, &designer);
  // Only the property's name counts: the event object's own event serves.
  const rtl::TPropInfo* onCreate = rtl::GetPropInfo(Button->GetOpts()->OnClick(), "OnEvent");
  ASSERT_NE(onCreate, nullptr);
  // For the designed form the name comes from the class given to the designer, TIWForm1 without
  // its T, and not from the form's name, Form1. Other objects use their own name; OnEvent adds
  // "Event" in both cases.
  EXPECT_EQ(editor.GetFormMethodName(Form, *onCreate), "IWForm1Event");
  EXPECT_EQ(editor.GetFormMethodName(Button, *onCreate), "Button1Event");
  auto* unnamed = rtl::Create<TLiveControl>(Form);
  // The inner catch checks the message and throws again, because EXPECT_THROW sees only the
  // exception's type.
  EXPECT_THROW(
      {
        try {
          editor.GetFormMethodName(unnamed, *onCreate);
        } catch (const ide::EDesignPropertyError& e) {
          EXPECT_STREQ(e.what(), ide::SCannotCreateName);
          throw;
        }
      },
      ide::EDesignPropertyError);
}

/// An editor whose double click is its own.
class TOwnDoubleClick : public TTwoVerbEditor {
  RTL_DECLARE_CLASS(TOwnDoubleClick, TTwoVerbEditor)
 public:
  using TTwoVerbEditor::TTwoVerbEditor;
  bool DefaultEdit() override { return Handled; }
  bool Handled = true;
};
RTL_DEFINE_CLASS(TOwnDoubleClick, "CompEditorTest") {}

TEST_F(CoreDesignEditor, DoubleClickFallsBackWhenTheSubclassDoesNotHandleIt) {
  // A plain component has no inherited verbs, so its first verb is Ext0 and a fallback double
  // click shows up in Ran as 0.
  auto* plain = rtl::Create<rtl::TComponent>(Form);
  TOwnDoubleClick editor(plain, &Designer);
  editor.Edit();
  EXPECT_TRUE(editor.Ran.empty());
  editor.Handled = false;
  editor.Edit();  // the inherited double click runs the first verb
  EXPECT_EQ(editor.Ran, (std::vector<int>{0}));
}

TEST_F(CoreDesignEditor, ModuleVerbsToggleTheSettingsAndRefreshTheViews) {
  TZQCustomModule module(Form, &Designer);
  std::vector<std::string> verbs;
  for (int i = 0; i < module.GetVerbCount(); ++i) verbs.push_back(module.GetVerb(i));
  EXPECT_EQ(verbs, (std::vector<std::string>{"Disable Design Time Render", "Disable Design Time Refresh On Load",
                                             "Design Time &Theme", "&Refresh All"}));
  // Turning off the refresh on load saves the setting to config.ini but redraws nothing, unlike
  // the render switch below, which refreshes the views. A caption names what the verb will do
  // next, so it changes to Enable once the setting is off.
  module.ExecuteVerb(1);
  EXPECT_TRUE(Refreshes().empty());
  EXPECT_NE(ReadFile(Design / "config.ini").find("RefreshOnLoad"), std::string::npos);
  EXPECT_EQ(module.GetVerb(1), "Enable Design Time Refresh On Load");
  module.ExecuteVerb(0);
  EXPECT_EQ(module.GetVerb(0), "Enable Design Time Render");
  EXPECT_EQ(Refreshes(), (std::vector<std::pair<std::string, int>>{{"Button1", 100}}));
  Refreshes().clear();
  Answer = vcl::mrCancel;
  module.ExecuteVerb(2);
  EXPECT_TRUE(Refreshes().empty());
  module.ExecuteVerb(3);
  EXPECT_EQ(Refreshes(), (std::vector<std::pair<std::string, int>>{{"Button1", 100}}));
}

// A control that is not a web control, used below to show that its class name alone can get it
// accepted.
class TChartLike : public vcl::TControl {
  RTL_DECLARE_CLASS(TChartLike, vcl::TControl)
 public:
  using vcl::TControl::TControl;
};
RTL_DEFINE_CLASS(TChartLike, "CompEditorTest") {}

TEST_F(CoreDesignEditor, ModuleAcceptsWebControlsAndNonVisualComponents) {
  TZQCustomModule module(Form, &Designer);
  EXPECT_TRUE(module.ValidateComponentClass(iw::TIWFrame::StaticClass()));
  EXPECT_TRUE(module.ValidateComponentClass(zq::TIWZQJQStore::StaticClass()));
  EXPECT_FALSE(module.ValidateComponentClass(vcl::TControl::StaticClass()));
  EXPECT_FALSE(module.ValidateComponentClass(nullptr));
  const rtl::TClassInfo* chart = TChartLike::StaticClass();
  const std::string saved = chart->Name;
  // The class information is shared by the process, so the borrowed name is put back before the
  // last check. That check then shows the same class refused under its own name.
  const_cast<rtl::TClassInfo*>(chart)->Name = "tchart";
  EXPECT_TRUE(module.ValidateComponentClass(chart));
  const_cast<rtl::TClassInfo*>(chart)->Name = saved;
  EXPECT_FALSE(module.ValidateComponentClass(chart));
}

}  // namespace

namespace {

TEST(CoreDesignRegister, PaletteEditorAndModulesAreFiledUnderThePlugin) {
  {
    // What is registered while the scope is alive is filed under this package name, which
    // WithdrawPackage uses later to take it back. The inner block ends the scope before the
    // lookups start.
    ide::TPackageScope scope("dclcore-test");
    zqdcl::DclCoreRegister();
  }
  std::vector<std::string> page;
  for (const ide::TPaletteEntry& e : ide::GetPalette())
    if (e.Package == "dclcore-test") page.push_back(e.Page + ":" + e.ComponentClass->ClassName());
  EXPECT_EQ(page, (std::vector<std::string>{"ZQ IW jQuery:TIWZQJSSyncMemo", "ZQ IW jQuery:TIWZQJQStore"}));
  std::unique_ptr<zq::TIWZQJQStore> store(rtl::Create<zq::TIWZQJQStore>(nullptr));
  EXPECT_EQ(ide::GetComponentEditorClass(store.get()), zqdcl::TIWZQComponentEditor::StaticClass());
  std::unique_ptr<zq::TIWZQJQFrame> frame(rtl::Create<zq::TIWZQJQFrame>(nullptr));
  EXPECT_EQ(ide::GetCustomModuleClass(frame.get()), zqdcl::TZQCustomModule::StaticClass());
  std::vector<std::string> wizards;
  for (ide::IOTAWizard* w : ide::GetWizards()) wizards.push_back(w->GetIDString() + " " + w->GetName());
  EXPECT_EQ(std::count(wizards.begin(), wizards.end(), "Vornik.IWZQJQFrame IWZQ Frame"), 1);
  ide::WithdrawPackage("dclcore-test");
  // Expects an empty list, so no other package may have a wizard registered in this process at
  // this point.
  EXPECT_TRUE(ide::GetWizards().empty());
  EXPECT_EQ(ide::GetCustomModuleClass(frame.get()), nullptr);
  // Asks only that the plug-in's editor is no longer chosen; unlike the module class above, the
  // result need not be null.
  EXPECT_NE(ide::GetComponentEditorClass(store.get()), zqdcl::TIWZQComponentEditor::StaticClass());
}

}  // namespace
