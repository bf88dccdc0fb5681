// The theme, active-tab and style dialogs, answered as the design host
// answers modal forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/design/IWZQDsnDialogs.h"
#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "tests/platform/rtl/TestSupport.h"

namespace {

using namespace zq;
namespace fs = std::filesystem;

/// Installs the answer to modal forms for one test.
class TModalAnswer {
 public:
  // Setting a handler gives back the one before, which is kept here and put back by the
  // destructor. The handler receives the form in place of a user, and its result becomes that of
  // ShowModal. Where the object's scope ends therefore decides which later forms it answers.
  explicit TModalAnswer(vcl::TShowModalHandler AHandler) : FPrevious(vcl::SetShowModalHandler(std::move(AHandler))) {}
  ~TModalAnswer() { vcl::SetShowModalHandler(std::move(FPrevious)); }

 private:
  vcl::TShowModalHandler FPrevious;
};

class ThemeFormTest : public ::testing::Test {
 protected:
  // As members, the guards are made before SetUp and destroyed after TearDown, so the old settings
  // come back only when the test's folder is no longer needed.
  testsupport::TSettingGuard FKeepRegistry{&vcl::RegistryFileName, &vcl::SetRegistryFileName};
  testsupport::TSettingGuard FKeepFilesFolder = testsupport::TSettingGuard::Environment("IWZQJQCompsFiles");

  void SetUp() override {
    // A new id in the name gives each test its own folder, so nothing left by another test can be
    // read.
    Root = fs::temp_directory_path() / ("zqdlg-" + ZQNewGUIDHTMLMapID());
    Design = Root / "design";
    // Only "smoothness" may be listed: "a.b" counts as having an extension, ".hidden" is a hidden
    // folder and "plainfile" is no folder at all.
    fs::create_directories(Design / "ui-themes" / "smoothness");
    fs::create_directories(Design / "ui-themes" / "a.b");
    fs::create_directories(Design / "ui-themes" / ".hidden");
    std::ofstream(Design / "ui-themes" / "plainfile") << "x";
    vcl::SetRegistryFileName((Root / "registry.ini").string());
    rtl::SetEnvironmentVariable("IWZQJQCompsFiles", Design.string());
  }
  void TearDown() override {
    // The shared settings are dropped before their folder goes. The error code keeps a failed
    // removal from throwing out of the clean-up.
    IWZQDsnUtilsFinalize();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  // Tells what is really on disk. The file is looked for first, because settings without a file
  // would answer with the default theme and hide that nothing was stored.
  std::string SavedTheme() {
    IWZQDsnUtilsFinalize();  // read config.ini afresh
    return fs::exists(Design / "config.ini") ? IWZQDesign()->GetTheme() : "(no config.ini)";
  }
  fs::path Root, Design;
};

TEST_F(ThemeFormTest, ListsThemeFoldersWithoutExtensionOrHiddenOnes) {
  rtl::TStringList themes;
  // The stale entry shows that loading replaces the list's content and does not add to it.
  themes.Add("stale");
  TIWZQJQThemeForm::LoadThemes(&themes);
  EXPECT_EQ(themes.ToStringArray(), std::vector<std::string>{"smoothness"});

  fs::remove_all(Design / "ui-themes");
  // A missing themes folder gives an empty list and no exception.
  TIWZQJQThemeForm::LoadThemes(&themes);
  EXPECT_EQ(themes.GetCount(), 0);
}

TEST_F(ThemeFormTest, OkStoresTheChosenThemeAtOnceAndCancelStoresNothing) {
  struct Case {
    const char* Name;
    vcl::TModalResult Answer;
    int Choose;  // -1: leave the selection as shown
    const char* Saved;
  };
  const Case cases[] = {
      {"ok", vcl::mrOk, 0, "smoothness"},
      {"cancel", vcl::mrCancel, 0, "(no config.ini)"},
      {"ok without a selection", vcl::mrOk, -1, "(no config.ini)"},
  };
  for (const auto& c : cases) {
    // Each case starts without a file and without settings in memory, or the theme stored by the
    // "ok" case would show up in the next ones.
    fs::remove(Design / "config.ini");
    IWZQDsnUtilsFinalize();
    std::unique_ptr<TIWZQJQThemeForm> form(rtl::Create<TIWZQJQThemeForm>(nullptr));
    std::string shownSelection;
    // Runs while the form counts as shown. It notes the selection first, then picks an entry
    // unless Choose is -1, and returns the button's result. Index 0 is "smoothness", the only
    // theme listed.
    TModalAnswer answer([&](vcl::TForm* f) {
      auto* tf = static_cast<TIWZQJQThemeForm*>(f);
      shownSelection = std::to_string(tf->lbThemes->GetItemIndex());
      if (c.Choose >= 0) tf->lbThemes->SetItemIndex(c.Choose);
      return c.Answer;
    });
    EXPECT_EQ(form->ShowModal(), c.Answer) << c.Name;
    EXPECT_EQ(shownSelection, "-1") << c.Name;  // the default theme "start" is not listed
    // OK with nothing selected must not even create the file, just like cancel.
    EXPECT_EQ(SavedTheme(), c.Saved) << c.Name;
  }
}

TEST_F(ThemeFormTest, ShowsTheCurrentThemeAndADoubleClickClosesWithOk) {
  // The theme is set in memory only, and the dialog must take it from the same shared settings
  // object.
  IWZQDesign()->SetTheme("smoothness");
  std::unique_ptr<TIWZQJQThemeForm> form(rtl::Create<TIWZQJQThemeForm>(nullptr));
  TModalAnswer answer([](vcl::TForm* f) {
    auto* tf = static_cast<TIWZQJQThemeForm*>(f);
    EXPECT_EQ(tf->GetTheme(), "smoothness");
    // The double click sets the form's modal result, and the handler passes that on instead of
    // choosing one itself.
    tf->lbThemes->DblClick();
    return f->GetModalResult();
  });
  EXPECT_EQ(form->ShowModal(), vcl::mrOk);
  EXPECT_EQ(SavedTheme(), "smoothness");
  EXPECT_EQ(form->GetCaption(), "Design Time Theme");
  EXPECT_EQ(form->GetClientWidth(), 313);
}

// A tab-like container: tabs with a name and a caption, one of them active.
class TTabsDouble : public IIWZQJQTabContainerDesign {
 public:
  // A tab keeps a plain pointer to the container it belongs to and does not own it.
  struct TTab : IIWZQJQTabDesign {
    TTab(std::string AName, std::string ACaption, TTabsDouble* AOwner)
        : Name(std::move(AName)), Caption(std::move(ACaption)), Owner(AOwner) {}
    std::string Name, Caption;
    TTabsDouble* Owner;
    rtl::TComponent* GetComponent() override { return nullptr; }
    IIWZQJQTabContainerDesign* GetTabContainer() override { return Owner; }
    std::string GetTabName() override { return Name; }
    std::string GetTabCaption() override { return Caption; }
  };
  // Each tab is given the address of this object, so the double must stay where it was made: the
  // tabs of a copy would still point to the original. No tabs are added later, so the addresses
  // handed out by GetTabItem stay valid.
  TTabsDouble(std::initializer_list<std::pair<const char*, const char*>> ATabs) {
    for (const auto& [name, caption] : ATabs) Tabs.emplace_back(name, caption, this);
  }
  int GetTabCount() override { return static_cast<int>(Tabs.size()); }
  IIWZQJQTabDesign* GetTabItem(int AIndex) override { return &Tabs[static_cast<size_t>(AIndex)]; }
  int GetActiveTabIndex() override { return Active; }
  // Every call is logged, also one for the tab that is already active, so tests can check the
  // number and order of activations.
  void SetActiveTabIndex(int AIndex) override {
    Active = AIndex;
    Log.push_back(AIndex);
  }
  IIWZQJQTabDesign* GetActiveTab() override { return Active >= 0 ? &Tabs[static_cast<size_t>(Active)] : nullptr; }
  IIWZQJQTabDesign* AddNew() override { return nullptr; }
  void UpdateWebBrowser(int) override {}
  std::vector<TTab> Tabs;
  // The second tab is active at first, and -1 stands for none. A double with a single tab must
  // change this before use, since index 1 would lie outside its list.
  int Active = 1;
  std::vector<int> Log;
};

TEST(SelectTabForm, ListsCaptionsOrNamesAndADoubleClickActivatesWithoutClosing) {
  TTabsDouble tabs({{"Tab1", "First"}, {"Tab2", ""}, {"Tab3", "Third"}});
  std::unique_ptr<TSelectTabForm> form(rtl::Create<TSelectTabForm>(nullptr));
  form->SetTabContainer(&tabs);
  // The second tab has an empty caption, so its name stands in for it.
  EXPECT_EQ(form->lbTabs->GetItems()->ToStringArray(), (std::vector<std::string>{"First", "Tab2", "Third"}));
  EXPECT_EQ(form->lbTabs->GetItemIndex(), 1);

  TModalAnswer answer([](vcl::TForm* f) {
    auto* tf = static_cast<TSelectTabForm*>(f);
    tf->lbTabs->SetItemIndex(2);
    // The double click activates tab 2 at once and leaves the form open. Selecting entry 0
    // activates nothing yet; that comes with the OK result, which makes the log 2, 0.
    tf->lbTabs->DblClick();
    EXPECT_EQ(f->GetModalResult(), vcl::mrNone);  // still open
    tf->lbTabs->SetItemIndex(0);
    return vcl::mrOk;  // OK pressed: the host gives the result only
  });
  EXPECT_EQ(form->ShowModal(), vcl::mrOk);
  EXPECT_EQ(tabs.Log, (std::vector<int>{2, 0}));
  EXPECT_EQ(form->btCancel->GetCancel(), true);
}

TEST(SelectTabForm, CancelAndAnEmptySelectionActivateNothing) {
  TTabsDouble tabs({{"Tab1", "First"}});
  // With no active tab the list has no selection, which is what the OK click further down needs.
  tabs.Active = -1;
  std::unique_ptr<TSelectTabForm> form(rtl::Create<TSelectTabForm>(nullptr));
  form->SetTabContainer(&tabs);
  {
    // The block ends the answer's scope. The OK button is then clicked directly, without showing
    // the form again.
    TModalAnswer answer([](vcl::TForm*) { return vcl::mrCancel; });
    form->ShowModal();
  }
  form->btOk->Click();
  EXPECT_TRUE(tabs.Log.empty());
  std::unique_ptr<TSelectTabForm> empty(rtl::Create<TSelectTabForm>(nullptr));
  empty->btOkClick(nullptr);  // no container: nothing to do
  empty->RefreshTabs();
  EXPECT_EQ(empty->lbTabs->GetItems()->GetCount(), 0);
}

TEST(StyleEditor, StyleTextsRoundTripThroughTheRows) {
  struct Case {
    const char* In;
    std::vector<std::string> Rows;
    const char* Out;
  };
  // Items end at semicolons outside quotes, and the colon parts name and value. A row without a
  // value is not written. An item holding a semicolon or a quote is written in quotes with inner
  // quotes doubled, while blanks are kept and need none. Of two "color" rows, only the last value,
  // blue, is written.
  const Case cases[] = {
      {"color:red;width:10px", {"color=red", "width=10px"}, "color:red;width:10px"},
      {"color:red;width:", {"color=red", "width="}, "color:red"},
      {"\"content:a;b\";top:1px", {"content=a;b", "top=1px"}, "\"content:a;b\";top:1px"},
      {"font-family:\"A\" B", {"font-family=\"A\" B"}, "\"font-family:\"\"A\"\" B\""},
      {" margin : 0 ;color:red;color:blue", {" margin = 0 ", "color=red", "color=blue"}, " margin : 0 ;color:blue"},
  };
  for (const auto& c : cases) {
    // A new editor is made for each case, so no rows of the case before can remain.
    std::unique_ptr<TIWZQJQStyleEditor> ed(rtl::Create<TIWZQJQStyleEditor>(nullptr));
    ed->Load(c.In);
    EXPECT_EQ(ed->ZQStyleListEditor->GetStrings()->ToStringArray(), c.Rows) << c.In;
    EXPECT_EQ(ed->GetStyle(), c.Out) << c.In;
  }
}

TEST(StyleEditor, EmptyTextKeepsRowsAndTheMenuAddsAndRemovesRows) {
  std::unique_ptr<TIWZQJQStyleEditor> ed(rtl::Create<TIWZQJQStyleEditor>(nullptr));
  // Cells are addressed by column, then row. Row 0 holds the titles, so the first style row is row
  // 1.
  EXPECT_EQ(ed->ZQStyleListEditor->GetCell(0, 0), "Attribute");
  EXPECT_EQ(ed->ZQStyleListEditor->GetCell(1, 0), "Value");
  EXPECT_EQ(ed->ZQStyleListEditor->GetPopupMenu(), ed->PopupMenu);
  ed->Remove1->Click();  // no rows: nothing happens
  ed->Load("color:red");
  // Loading an empty text leaves the rows as they are, so it cannot be used to clear the editor.
  ed->Load("");
  EXPECT_EQ(ed->GetStyle(), "color:red");

  // The new row comes after the single existing one and becomes the current row, hence 2.
  ed->Add1->Click();
  EXPECT_EQ(ed->ZQStyleListEditor->GetRow(), 2);
  ed->ZQStyleListEditor->SetCell(0, 2, "width");
  ed->ZQStyleListEditor->SetCell(1, 2, "5px");
  EXPECT_EQ(ed->GetStyle(), "color:red;width:5px");
  // Remove acts on the current row, so row 1 is chosen first to take out "color" and keep "width".
  ed->ZQStyleListEditor->SetRow(1);
  ed->Remove1->Click();
  EXPECT_EQ(ed->GetStyle(), "width:5px");
  EXPECT_EQ(ed->btnOK->GetModalResult(), vcl::mrOk);
  EXPECT_EQ(ed->btnCancel->GetModalResult(), vcl::mrCancel);
}

}  // namespace
