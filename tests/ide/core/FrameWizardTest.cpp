// The frame wizard: its dialog's choices, the unit and form texts byte for
// byte, Cancel and repeated runs.
#include <gtest/gtest.h>

#include "ide/core/IWZQFrameWizard.h"
#include "platform/vcl/Dialogs.h"

namespace {

using namespace zqdcl;

class FrameWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    FPrevious = SetZQModuleCreateHandler([this](const TIWZQJQFrameCreator& c) {
      Units.push_back(c.NewImplSource("Unit" + std::to_string(Units.size() + 1), "IWFrame" + std::to_string(Units.size() + 1),
                                      c.GetAncestorName()));
      Forms.push_back(c.NewFormFile("IWFrame" + std::to_string(Forms.size() + 1), c.GetAncestorName()));
    });
    vcl::SetShowModalHandler([this](vcl::TForm* f) {
      auto* dialog = dynamic_cast<TIWZQJQWizardForm*>(f);
      EXPECT_NE(dialog, nullptr);
      Shown.push_back(f->GetCaption() + " " + std::to_string(f->GetClientWidth()) + "x" +
                      std::to_string(f->GetClientHeight()));
      if (ClassRow >= 0) dialog->rgFrameClassType->SetItemIndex(ClassRow);
      if (TypeRow >= 0) dialog->rgFrameType->SetItemIndex(TypeRow);
      if (Answer == vcl::mrOk) dialog->BtnCreate->Click();
      return Answer;
    });
  }
  void TearDown() override {
    vcl::SetShowModalHandler({});
    SetZQModuleCreateHandler(std::move(FPrevious));
  }
  TZQModuleCreateHandler FPrevious;
  std::vector<std::string> Units, Forms, Shown;
  int ClassRow = -1, TypeRow = -1;
  vcl::TModalResult Answer = vcl::mrOk;
  TIWZQJQFrameWizard Wizard;
};

TEST_F(FrameWizard, PlainFrameWithAWebRegion) {
  ClassRow = 1;
  TypeRow = 2;
  Wizard.Execute();
  ASSERT_EQ(Units.size(), 1u);
  EXPECT_EQ(Units[0],
            "unit Unit1;\r\n"
            "\r\n"
            "interface\r\n"
            "\r\n"
            "uses\r\n"
            "  SysUtils,Classes,Controls,Forms,IWVCLBaseContainer,IWContainer,IWHTMLContainer,IWHTML40Container,"
            "IWRegion;\r\n"
            "\r\n"
            "type\r\n"
            "  TIWFrame1 = class(TFrame)\r\n"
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
  EXPECT_EQ(Forms[0],
            "object IWFrame1: TIWFrame1\r\n"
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
  EXPECT_EQ(Shown, (std::vector<std::string>{"Vornik - Frame Wizard 271x264"}));
}

TEST_F(FrameWizard, DefaultsGiveTheSuitesFrameAndRegionAndTwoRunsMakeTwoModules) {
  Wizard.Execute();
  ClassRow = 0;
  TypeRow = 1;
  Wizard.Execute();
  ASSERT_EQ(Units.size(), 2u);
  EXPECT_EQ(Units[0],
            "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n"
            "  SysUtils,Classes,Controls,IWZQFrame,IWVCLBaseContainer,IWContainer,IWHTMLContainer,IWHTML40Container,"
            "IWZQJQRegion;\r\n"
            "\r\ntype\r\n  TIWFrame1 = class(TIWZQJQFrame)\r\n    IWFrameRegion: TIWZQJQRegion;\r\n"
            "  private\r\n    { Private declarations }\r\n  public\r\n    { Public declarations }\r\n  end;\r\n"
            "\r\nimplementation\r\n\r\n{$R *.dfm}\r\n\r\nend.\r\n");
  EXPECT_EQ(Forms[0],
            "object IWFrame1: TIWFrame1\r\n  Left = 0\r\n  Top = 0\r\n  Width = 350\r\n  Height = 200\r\n"
            "  TabOrder = 0\r\n  object IWFrameRegion: TIWZQJQRegion\r\n    TabOrder = 0\r\n"
            "    Align = alClient\r\n  end\r\nend\r\n");
  EXPECT_NE(Units[1].find("  TIWFrame2 = class(TIWZQJQFrame)\r\n    IWFrameRegion: TIWZQJQDialog;\r\n"),
            std::string::npos);
}

TEST_F(FrameWizard, CancelCreatesNothingAndTheWizardDescribesItself) {
  Answer = vcl::mrCancel;
  Wizard.Execute();
  EXPECT_TRUE(Units.empty());
  EXPECT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Wizard.GetIDString(), "Vornik.IWZQJQFrame");
  EXPECT_EQ(Wizard.GetName(), "IWZQ Frame");
  EXPECT_EQ(Wizard.GetPage(), "Vornik");
  EXPECT_EQ(Wizard.GetComment(), "Create Frame");
  TIWZQJQFrameCreator creator(WizardFrameClassTypesArr[1], WizardFrameTypes[0]);
  EXPECT_EQ(creator.GetAncestorName(), "Frame");
  EXPECT_EQ(creator.GetCreatorType(), "Form");
}

TEST(FrameWizardChoice, AnIndexOutsideTheItemsIsRefused) {
  std::unique_ptr<TZQWizardChoice> choice(rtl::Create<TZQWizardChoice>(nullptr));
  choice->Items = {"a", "b"};
  choice->SetItemIndex(1);
  EXPECT_THROW(choice->SetItemIndex(2), rtl::EPropertyError);
  EXPECT_EQ(choice->GetItemIndex(), 1);
}

}  // namespace
