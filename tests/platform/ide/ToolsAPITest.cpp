// The IDE services the design host offers design-time code: projects from a
// project-group file, module creation into the active project's folder only,
// the main menu, messages, gallery, splash and about entries, and the
// shell's "open" run without a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/ide/DesignHost.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/IOUtils.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own per test, removed at the end.
struct TTempFolder {
  // The tests declare their TTempFolder first, so it is destroyed last, after the services that
  // read from it.
  fs::path Path;
  TTempFolder() {
    // mkdtemp swaps the six X's for a unique suffix inside this very buffer, so pattern must be a
    // writable string and holds the real folder name once the call returns.
    std::string pattern = (fs::temp_directory_path() / "zq-ide-tools-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Path = pattern;
  }
  ~TTempFolder() { fs::remove_all(Path); }
  // Writes a file below the folder and returns its full path, ready for LoadProjectGroup. Missing
  // parent folders are made first, so "second/Unit1.pas" also brings "second" into being.
  std::string File(const std::string& ARelative, const std::string& AText) const {
    fs::path p = Path / ARelative;
    fs::create_directories(p.parent_path());
    rtl::WriteAllText(p.string(), AText);
    return p.string();
  }
};

// File names are relative to the folder of the group file. First leaves out Personality so that
// the default shows, and Active picks its project by section name, here the later one, so taking
// the first project by mistake would be noticed.
const char* GroupText =
    "[ProjectGroup]\n"
    "Active=Second\n"
    "[First]\n"
    "FileName=first/First.dproj\n"
    "Configuration=Debug\n"
    "Platform=Linux64\n"
    "[Second]\n"
    "FileName=second/Second.dproj\n"
    "Personality=Delphi.Personality\n"
    "Configuration=Release\n"
    "Platform=Win32\n"
    "OutputDir=bin\n";

// A creator as a form wizard hands it over; names it insists on are set.
class TTestCreator : public ide::IOTAModuleCreator {
 public:
  // Given without the leading T. NewImplSource adds it, so "BaseForm" turns into
  // "class(TBaseForm)".
  std::string Ancestor = "BaseForm";
  // Left unset, this and FormName leave the choice of names to CreateModule, which then numbers
  // them.
  std::string ImplFileName;
  std::string FormName;
  // Counts the FormCreated calls. A refused module has to leave it at 0.
  int Created = 0;
  std::string GetCreatorType() override { return "Form"; }
  std::string GetAncestorName() override { return Ancestor; }
  std::string GetImplFileName() override { return ImplFileName; }
  std::string GetFormName() override { return FormName; }
  std::string NewFormFile(const std::string& AFormIdent, const std::string&) override {
    return "object " + AFormIdent + ": T" + AFormIdent + "\n  Hint = 'new'\nend\n";
  }
  // The identifiers come from CreateModule after it has settled the names, so the source has to be
  // built from the arguments and not from the creator's own fields.
  std::string NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                            const std::string& AAncestorIdent) override {
    return "unit " + AModuleIdent + ";\n" + "type T" + AFormIdent + " = class(T" + AAncestorIdent + ");\n";
  }
  void FormCreated() override { ++Created; }
};

class TTestWizard : public ide::IOTAWizard {
 public:
  std::string GetIDString() override { return "test.form"; }
  std::string GetName() override { return "Test Form"; }
  // Reaches the services through the global pointer, so it can run only while a design host
  // exists. The creator is a local and is gone when Execute returns.
  void Execute() override {
    ide::IDEServices()->AddCategory("test.files", "Test");
    TTestCreator creator;
    ide::IDEServices()->CreateModule(creator);
  }
};

TEST(IDEServices, ProjectGroupFileGivesProjectsAndTheActiveOne) {
  TTempFolder tmp;
  ide::TIDEServices services;
  // Having no project loaded is a normal state that gives null, not an error.
  EXPECT_EQ(services.ActiveProject(), nullptr);
  services.LoadProjectGroup(tmp.File("group.ini", GroupText));
  ASSERT_EQ(services.Projects().size(), 2u);
  const ide::TIDEProject& first = services.Projects()[0];
  EXPECT_EQ(first.FileName, (tmp.Path / "first/First.dproj").string());
  // The [First] section names no personality, so this value is the default.
  EXPECT_EQ(first.Personality, "Delphi.Personality");
  EXPECT_EQ(first.Configuration, "Debug");
  EXPECT_EQ(first.Platform, "Linux64");
  const ide::TIDEProject* active = services.ActiveProject();
  // Addresses are compared: the active project is the element of the list itself, not a copy of
  // it.
  ASSERT_EQ(active, &services.Projects()[1]);
  // Keys without a field of their own in TIDEProject are read by name through Option. Asking for a
  // key the section lacks is not an error.
  EXPECT_EQ(active->Option("OutputDir"), "bin");
  EXPECT_EQ(active->Option("Missing"), "");

  // A bad file leaves the group read before.
  EXPECT_THROW(services.LoadProjectGroup(tmp.File("bad.ini", "[P]\nConfiguration=Debug\n")), ide::EIDEServiceError);
  // A file that cannot be read raises the same class as the section without a FileName above. The
  // two checks that follow show that neither attempt touched the loaded list or the active
  // project.
  EXPECT_THROW(services.LoadProjectGroup((tmp.Path / "none.ini").string()), ide::EIDEServiceError);
  EXPECT_EQ(services.Projects().size(), 2u);
  EXPECT_EQ(services.ActiveProject()->Configuration, "Release");
}

TEST(IDEServices, ModulesAreWrittenIntoTheActiveProjectFolderOnly) {
  TTempFolder tmp;
  ide::TIDEServices services;
  TTestCreator creator;
  // Written out as try and catch because the message text is checked too, which EXPECT_THROW
  // cannot do. FAIL leaves the test at once.
  try {
    services.CreateModule(creator);
    FAIL() << "created without a project";
  } catch (const ide::EIDEServiceError& e) {
    EXPECT_STREQ(e.what(), "No project is open");
  }
  services.LoadProjectGroup(tmp.File("group.ini", GroupText));
  // Takes the first number in advance, and also creates the project folder the modules go into.
  tmp.File("second/Unit1.pas", "taken\n");
  std::vector<std::string> opened;
  services.SetOnOpenModule([&](const ide::TCreatedModule& m) { opened.push_back(m.FormIdent); });

  // Unit1.pas is on disk, so the first free number is 2. The form name uses the same number behind
  // the ancestor's name: BaseForm and 2 give BaseForm2.
  ide::TCreatedModule m = services.CreateModule(creator);
  EXPECT_EQ(m.ModuleIdent, "Unit2");
  EXPECT_EQ(m.FormIdent, "BaseForm2");
  // The reported path has its symbolic links resolved, so the expected one goes through canonical
  // as well. That call needs an existing folder, which the Unit1.pas written above provides.
  EXPECT_EQ(m.UnitFile, (fs::canonical(tmp.Path / "second") / "Unit2.pas").string());
  EXPECT_EQ(rtl::ReadAllText(m.UnitFile), "unit Unit2;\ntype TBaseForm2 = class(TBaseForm);\n");
  EXPECT_EQ(rtl::ReadAllText(m.FormFile), "object BaseForm2: TBaseForm2\n  Hint = 'new'\nend\n");
  // The same creator can be used again: Unit1 and Unit2 are taken by now, so this one gets 3.
  EXPECT_EQ(services.CreateModule(creator).ModuleIdent, "Unit3");
  EXPECT_EQ(opened, (std::vector<std::string>{"BaseForm2", "BaseForm3"}));
  EXPECT_EQ(creator.Created, 2);

  // Names a creator insists on must be plain identifiers.
  struct TCase {
    const char* Ancestor;
    const char* Impl;
    const char* Form;
    const char* Error;
  } cases[] = {
      {"BaseForm", "../Escaped.pas", "", "Invalid unit name \"../Escaped\""},
      {"BaseForm", "sub/Unit9.pas", "", "Invalid unit name \"sub/Unit9\""},
      {"BaseForm", "", "My..Form", "Invalid form name \"My..Form\""},
      {"../Base", "", "", "Invalid ancestor name \"../Base\""},
      {"BaseForm", "Unit2.pas", "BaseForm2", "Module Unit2 exists"},
  };
  // The cases share one service object, so a refused module that was recorded anyway would show in
  // the count after the loop.
  for (const auto& c : cases) {
    // A fresh creator for each case, so that its Created counter starts at 0.
    TTestCreator bad;
    bad.Ancestor = c.Ancestor;
    bad.ImplFileName = c.Impl;
    bad.FormName = c.Form;
    try {
      // The messages quote the name without its extension: "../Escaped.pas" is refused as
      // "../Escaped". The last case has valid names, but Unit2 was created above.
      services.CreateModule(bad);
      ADD_FAILURE() << c.Error;
    } catch (const ide::EIDEServiceError& e) {
      EXPECT_STREQ(e.what(), c.Error);
    }
    EXPECT_EQ(bad.Created, 0) << c.Error;
  }
  // Seen from the project folder "second", "../Escaped.pas" would land directly in the temporary
  // folder, so that is where to look for it.
  EXPECT_FALSE(fs::exists(tmp.Path / "Escaped.pas"));
  EXPECT_EQ(services.CreatedModules().size(), 2u);
}

TEST(IDEServices, AboutEntriesCountFromOneAndGalleryKeepsOneCategoryPerId) {
  ide::TIDEServices services;
  EXPECT_EQ(services.AddPluginInfo("A", "first", nullptr), 1);
  EXPECT_EQ(services.AddPluginInfo("B", "second", nullptr), 2);
  // Numbers start at 1, so 0 belongs to no entry. Removing an unknown or already removed number
  // returns false and does not raise.
  EXPECT_FALSE(services.RemovePluginInfo(0));
  EXPECT_TRUE(services.RemovePluginInfo(1));
  EXPECT_FALSE(services.RemovePluginInfo(1));
  ASSERT_EQ(services.AboutEntries().size(), 1u);
  // The remaining entry keeps number 2 although it now stands at index 0, so a number a plug-in
  // holds stays good when another entry goes.
  EXPECT_EQ(services.AboutEntries()[0].first, 2);

  EXPECT_EQ(services.FindCategory("x.files"), nullptr);
  const ide::TGalleryCategory* c = services.AddCategory("x.files", "X");
  // A known id gives back the existing category, and the new display name is ignored.
  EXPECT_EQ(services.AddCategory("x.files", "Other"), c);
  EXPECT_EQ(c->DisplayName, "X");
  EXPECT_EQ(services.FindCategory("x.files"), c);

  // A message group has to exist before a message can name it.
  EXPECT_THROW(services.AddToolMessage("", "text", "", "Nowhere"), ide::EIDEServiceError);
}

TEST(IDEServices, ShellOpenHandsTheNameAsOneArgumentWithoutAShell) {
  TTempFolder tmp;
  ide::TIDEServices services;
  EXPECT_EQ(services.GetOpenCommand(), std::vector<std::string>{"xdg-open"});
  // touch creates a file named exactly as its argument, so the folder shows afterwards what the
  // command was given.
  services.SetOpenCommand({"touch"});
  // A shell would split this at the space and the semicolon and run a second command, "touch
  // injected".
  std::string name = (tmp.Path / "a b;touch injected").string();
  services.ShellOpen(name);
  // Checked straight after the call, so ShellOpen must not return before the command has done its
  // work.
  EXPECT_TRUE(fs::exists(name));
  EXPECT_FALSE(fs::exists(tmp.Path / "injected"));
  // A relative "injected" would end up in the working directory of the test, not in the temporary
  // folder, so both places are checked.
  EXPECT_FALSE(fs::exists("injected"));
  EXPECT_EQ(services.OpenedFiles(), std::vector<std::string>{name});
}

TEST(IDEServices, HostScriptCreatesAModuleAndShowsTheServices) {
  TTempFolder tmp;
  std::string group = tmp.File("group.ini", GroupText);
  // Only group.ini has been written so far. The wizard's module goes into this folder, which has
  // to exist by then.
  fs::create_directories(tmp.Path / "second");
  std::ostringstream out, err;
  bool ok = false;
  {
    // The host has a block of its own so that the checks after it can see IDEServices() go back to
    // null.
    ide::TDesignHost host;
    ASSERT_EQ(ide::IDEServices(), &host.Services());
    ide::TIDEServices& s = host.Services();
    // With no command set there is no program to start, but ShellOpen still records the name, and
    // "opened" prints it.
    s.SetOpenCommand({});
    vcl::TBitmap bmp;
    bmp.SetSize(16, 16);
    ide::IMenuItem* top = s.MainMenu().AddItem("Tools", false, true, nullptr);
    // AddItem returns the interface, while ImageIndex belongs to the concrete item, hence the
    // cast. The first image added gets index 0, printed as "Options [0]".
    auto* options = static_cast<ide::TIDEMenuItem*>(top->AddItem("Options", false, true, nullptr));
    options->ImageIndex = s.AddMasked(bmp, vcl::clFuchsia);
    // Runs when the script says "menu 0.1": positions count from 0, so that is the second item
    // below the first top-level one. "Checks" must be added before it is used, while "Build" needs
    // no such step.
    top->AddItem("Check", false, true, rtl::TNotifyEvent([&](rtl::TObject*) {
                   s.AddMessageGroup("Checks");
                   s.AddToolMessage("Unit1.pas", "all files present", "[ZQ]", "Checks");
                   s.AddToolMessage("", "done", "", "Build");
                   s.ShellOpen("readme.txt");
                 }));
    top->AddItem("Never", false, false, nullptr);
    s.AddSplashBitmap("Test 1.0", nullptr);
    s.AddPluginInfo("Test", "Test\r\nVersion: 1.0", nullptr);
    {
      // What is registered inside the scope belongs to "testtools", the name WithdrawPackage takes
      // it back by.
      ide::TPackageScope scope("testtools");
      ide::RegisterPackageWizard(std::make_unique<TTestWizard>());
    }
    // The failing command comes last: "menu 0.2" is the disabled item "Never", reported as if
    // there were no such item. It makes Run return false after the other output is complete.
    std::istringstream in("load " ZQ_TESTBASE_PATH "\n"
                          "group " + group + "\n"
                          "wizards\n"
                          "wizard test.form\n"
                          "modules\n"
                          "write\n"
                          "menu\n"
                          "menu 0.1\n"
                          "messages\n"
                          "gallery\n"
                          "splash\n"
                          "about\n"
                          "registry\n"
                          "opened\n"
                          "menu 0.2\n");
    ok = host.Run(in, out, err);
    ide::WithdrawPackage("testtools");
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(err.str(), "No menu item 0.2\n");
  // In a raw literal the \n of the "about" line is a backslash and an n: the entry's line break is
  // printed escaped, so that an entry stays on one line.
  EXPECT_EQ(out.str(), R"(loaded testbase
project First.dproj Delphi.Personality Debug Linux64
project Second.dproj Delphi.Personality Release Win32 *
test.form: Test Form
Test.BaseWizard: Base wizard
Unit1.pas BaseForm1: TBaseForm
object BaseForm1: TBaseForm1
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  Hint = 'new'
end
Tools
  Options [0]
  Check
  Never (disabled)
Checks: [ZQ] Unit1.pas: all files present
Build: done
test.files: Test
Test 1.0
1: Test: Test\nVersion: 1.0
Software\Embarcadero\BDS\23.0
readme.txt
)");
  EXPECT_EQ(ide::IDEServices(), nullptr);
  EXPECT_TRUE(fs::exists(tmp.Path / "second" / "Unit1.dfm"));
}

TEST(IDEServices, InsertedMenuItemsTakeTheirPlaceAndTheOpenFormIsTheCurrentDesigner) {
  ide::TDesignHost host;
  ide::TIDEMenuItem& bar = host.Services().MainMenu();
  // Traced: B alone, then A before it, then D at the end because 99 lies past it. GetCount() - 1
  // is then 2, the place of D, so C goes in front of D and the result is ABCD.
  bar.InsertItem(-1, "B", nullptr);
  bar.InsertItem(0, "A", nullptr);
  bar.InsertItem(99, "D", nullptr);
  bar.InsertItem(bar.GetCount() - 1, "C", nullptr)->Tag = 7;
  std::string captions;
  for (int i = 0; i < bar.GetCount(); ++i) captions += bar.GetItem(i)->GetCaption();
  EXPECT_EQ(captions, "ABCD");
  EXPECT_EQ(static_cast<ide::TIDEMenuItem*>(bar.GetItem(2))->Tag, 7);
  EXPECT_EQ(host.Services().GetCurrentDesigner(), nullptr);
  std::ostringstream out;
  // The "form" command finds the class by its name, so TForm has to be registered first. It is
  // taken out again right after, as the registration does not belong to this host.
  rtl::RegisterClass(vcl::TForm::StaticClass());
  host.Execute("form TForm TForm1 Form1", out);
  rtl::UnRegisterClass(vcl::TForm::StaticClass());
  EXPECT_NE(host.Designer(), nullptr);
  EXPECT_EQ(host.Services().GetCurrentDesigner(), host.Designer());
}

}  // namespace
