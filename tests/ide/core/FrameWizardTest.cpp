// The frame wizard: its dialog's choices, the unit and form texts byte for
// byte, Cancel and repeated runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ide/core/IWZQFrameWizard.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/IOUtils.h"
#include "platform/vcl/Dialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace zqdcl;

// Each test has a project of its own in a temporary folder; the wizard's
// modules are written there by the IDE services.
class FrameWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zq-frame-wizard-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on the pattern is the folder's real name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    fs::create_directories(Folder / "p");
    // The project's file name is relative to the folder of group.ini, which is why the modules are
    // expected below Folder / "p".
    rtl::WriteAllText((Folder / "group.ini").string(), "[Project1]\nFileName=p/Project1.dproj\n");
    Services.LoadProjectGroup((Folder / "group.ini").string());
    FPreviousServices = ide::SetIDEServices(&Services);
    // Stands in for the user: it notes the caption and client size, makes the choices and gives
    // the answer. ClassRow, TypeRow and Answer are read when the dialog opens, so a test can
    // change them between two runs.
    vcl::SetShowModalHandler([this](vcl::TForm* f) {
      auto* dialog = dynamic_cast<TIWZQJQWizardForm*>(f);
      EXPECT_NE(dialog, nullptr);
      Shown.push_back(f->GetCaption() + " " + std::to_string(f->GetClientWidth()) + "x" +
                      std::to_string(f->GetClientHeight()));
      if (ClassRow >= 0) dialog->rgFrameClassType->SetItemIndex(ClassRow);
      if (TypeRow >= 0) dialog->rgFrameType->SetItemIndex(TypeRow);
      // Create is pressed only for an OK answer; on Cancel the dialog closes with its choices made
      // but not confirmed.
      if (Answer == vcl::mrOk) dialog->BtnCreate->Click();
      return Answer;
    });
  }
  // The handler holds this fixture's address and the IDE services point at its member, so both are
  // taken back before the fixture goes. The error code keeps a failed removal from throwing.
  void TearDown() override {
    vcl::SetShowModalHandler({});
    ide::SetIDEServices(FPreviousServices);
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
  // The unit and form texts of the created modules, in order.
  std::vector<std::string> Units() const {
    // Read from the files on disk, so the comparisons cover what was written, line ends included.
    std::vector<std::string> out;
    for (const auto& m : Services.CreatedModules()) out.push_back(rtl::ReadAllText(m.UnitFile));
    return out;
  }
  std::vector<std::string> Forms() const {
    std::vector<std::string> out;
    for (const auto& m : Services.CreatedModules()) out.push_back(rtl::ReadAllText(m.FormFile));
    return out;
  }
  fs::path Folder;
  ide::TIDEServices Services;
  ide::TIDEServices* FPreviousServices = nullptr;
  std::vector<std::string> Shown;
  // -1 leaves the dialog's own default selected.
  int ClassRow = -1, TypeRow = -1;
  vcl::TModalResult Answer = vcl::mrOk;
  // Constructed with the fixture, before SetUp installs Services, so it has to look up the IDE
  // when it is called and not when it is made.
  TIWZQJQFrameWizard Wizard;
};

// Class row 1 is the plain TFrame and type row 2 the TIWRegion. Each choice shows in two places of
// the unit: the class name in the declaration and its unit in the uses clause, here Forms and
// IWRegion.
TEST_F(FrameWizard, PlainFrameWithAWebRegion) {
  ClassRow = 1;
  TypeRow = 2;
  Wizard.Execute();
  auto units = Units();
  auto forms = Forms();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(Services.CreatedModules()[0].UnitFile, (Folder / "p" / "Unit1.pas").string());
  EXPECT_EQ(Services.CreatedModules()[0].FormFile, (Folder / "p" / "Unit1.dfm").string());
  EXPECT_EQ(units[0],
            "unit Unit1;\r\n"
            "\r\n"
            "interface\r\n"
            "\r\n"
            "uses\r\n"
            "  SysUtils,Classes,Controls,Forms,IWVCLBaseContainer,IWContainer,IWHTMLContainer,IWHTML40Container,"
            "IWRegion;\r\n"
            "\r\n"
            "type\r\n"
            "  TFrame1 = class(TFrame)\r\n"
            "    IWFrameRegion: TIWRegion;\r\n"
            "  private\r\n"
            "    { Private declarations }\r\n"
            "  public\r\n"
            "    { Public declarations }\r\n"
            "  end;\r\n"
            "\r\n"
            "implementation\r\n"
            "\r\n"
            "{$R *.dfm}\r\n"
            "\r\n"
            "end.\r\n");
  // The number follows the unit: Unit1 holds Frame1 of class TFrame1. The region carries no bounds
  // of its own, since alClient makes it fill the frame.
  EXPECT_EQ(forms[0],
            "object Frame1: TFrame1\r\n"
            "  Left = 0\r\n"
            "  Top = 0\r\n"
            "  Width = 350\r\n"
            "  Height = 200\r\n"
            "  TabOrder = 0\r\n"
            "  object IWFrameRegion: TIWRegion\r\n"
            "    TabOrder = 0\r\n"
            "    Align = alClient\r\n"
            "  end\r\n"
            "end\r\n");
  // One entry means that the dialog was shown once in the run.
  EXPECT_EQ(Shown, (std::vector<std::string>{"Vornik - Frame Wizard 271x264"}));
}

// The first run leaves both rows at -1 and so shows the defaults. The second selects class row 0,
// the same frame class, and type row 1, which puts a TIWZQJQDialog in the region's place.
TEST_F(FrameWizard, DefaultsGiveTheSuitesFrameAndRegionAndTwoRunsMakeTwoModules) {
  Wizard.Execute();
  ClassRow = 0;
  TypeRow = 1;
  Wizard.Execute();
  auto units = Units();
  auto forms = Forms();
  ASSERT_EQ(units.size(), 2u);
  // Same layout as for the plain frame; only the ancestor, the region's class and their units
  // differ, IWZQFrame standing where Forms stood and IWZQJQRegion where IWRegion did.
  EXPECT_EQ(units[0],
            "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n"
            "  SysUtils,Classes,Controls,IWZQFrame,IWVCLBaseContainer,IWContainer,IWHTMLContainer,IWHTML40Container,"
            "IWZQJQRegion;\r\n"
            "\r\ntype\r\n  TIWZQJQFrame1 = class(TIWZQJQFrame)\r\n    IWFrameRegion: TIWZQJQRegion;\r\n"
            "  private\r\n    { Private declarations }\r\n  public\r\n    { Public declarations }\r\n  end;\r\n"
            "\r\nimplementation\r\n\r\n{$R *.dfm}\r\n\r\nend.\r\n");
  EXPECT_EQ(forms[0],
            "object IWZQJQFrame1: TIWZQJQFrame1\r\n  Left = 0\r\n  Top = 0\r\n  Width = 350\r\n  Height = 200\r\n"
            "  TabOrder = 0\r\n  object IWFrameRegion: TIWZQJQRegion\r\n    TabOrder = 0\r\n"
            "    Align = alClient\r\n  end\r\nend\r\n");
  // The second run must take the next free number in the unit's name and in the class alike: Unit2
  // with TIWZQJQFrame2.
  EXPECT_EQ(Services.CreatedModules()[1].ModuleIdent, "Unit2");
  // The first unit was compared as a whole, so here the parts that change are enough.
  EXPECT_NE(units[1].find("unit Unit2;\r\n"), std::string::npos);
  EXPECT_NE(units[1].find("  TIWZQJQFrame2 = class(TIWZQJQFrame)\r\n    IWFrameRegion: TIWZQJQDialog;\r\n"),
            std::string::npos);
}

TEST_F(FrameWizard, CancelCreatesNothingAndTheWizardDescribesItself) {
  Answer = vcl::mrCancel;
  Wizard.Execute();
  EXPECT_TRUE(Services.CreatedModules().empty());
  EXPECT_FALSE(fs::exists(Folder / "p" / "Unit1.pas"));
  // The dialog did appear, so it is the Cancel answer that kept the module from being created.
  EXPECT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Wizard.GetIDString(), "Vornik.IWZQJQFrame");
  EXPECT_EQ(Wizard.GetName(), "IWZQ Frame");
  EXPECT_EQ(Wizard.GetPage(), "Vornik");
  EXPECT_EQ(Wizard.GetComment(), "Create Frame");
  TIWZQJQFrameCreator creator(WizardFrameClassTypesArr[1], WizardFrameTypes[0]);
  // The ancestor is given without the leading T: "Frame" stands for the TFrame of the unit text.
  EXPECT_EQ(creator.GetAncestorName(), "Frame");
  EXPECT_EQ(creator.GetCreatorType(), "Form");
}

// The category belongs to the IDE services and is shared. Asking again, even from another wizard,
// must return the same object and not add a second one under the same ID.
TEST_F(FrameWizard, TheRepositoryItemStandsInTheVornikCategoryWithItsIcon) {
  const ide::TGalleryCategory* category = Wizard.GetGalleryCategory();
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->IDString, "vornik.files");
  EXPECT_EQ(category->DisplayName, "Vornik");
  // A second wizard asking finds the same category.
  TIWZQJQFrameWizard other;
  EXPECT_EQ(other.GetGalleryCategory(), category);
  EXPECT_EQ(Services.Categories().size(), 1u);
  const vcl::TIcon* glyph = Wizard.GetGlyph();
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->GetWidth(), 32);
  EXPECT_EQ(glyph->GetHeight(), 32);
  // Without an IDE there is no gallery, and a wizard run writes nothing.
  ide::SetIDEServices(nullptr);
  EXPECT_EQ(ZQVornikGalleryCategory(), nullptr);
  // Answer is still mrOk here, so it is the absence of an IDE and not a Cancel that leaves the
  // module list empty.
  Wizard.Execute();
  ide::SetIDEServices(&Services);
  EXPECT_TRUE(Services.CreatedModules().empty());
}

// With two items the highest index is 1, so 2, the count itself, is the first one refused. The
// check comes before the change: after the exception the choice is still 1.
TEST(FrameWizardChoice, AnIndexOutsideTheItemsIsRefused) {
  std::unique_ptr<TZQWizardChoice> choice(rtl::Create<TZQWizardChoice>(nullptr));
  choice->Items = {"a", "b"};
  choice->SetItemIndex(1);
  EXPECT_THROW(choice->SetItemIndex(2), rtl::EPropertyError);
  EXPECT_EQ(choice->GetItemIndex(), 1);
}

}  // namespace
