// The repository wizard "IWZQ Frame": a dialog chooses the frame's class and
// the kind of its content region, a creator writes the new unit and its form
// text for the IDE's module services, which name them, write them into the
// active project and open the form.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ide/DesignIntf.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/web/IWForm.h"

namespace zqdcl {

struct TWizardFrameClassTypeRec {
  std::string AncestorIdent;
  std::string FrameClassTypeUnit;
  std::string FrameClassTypeCaption;
};

struct TWizardFrameTypeRec {
  std::string AncestorIdent;
  std::string FrameTypeUnit;
  std::string FrameTypeCaption;
};

extern const std::array<TWizardFrameClassTypeRec, 2> WizardFrameClassTypesArr;
extern const std::array<TWizardFrameTypeRec, 3> WizardFrameTypes;

/// A captioned choice of one item among several (the dialog's radio groups).
class TZQWizardChoice : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TZQWizardChoice, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
  std::vector<std::string> Items;
  int GetColumns() const { return FColumns; }
  void SetColumns(int AValue) { FColumns = AValue; }
  int GetItemIndex() const { return FItemIndex; }
  /// -1 (none) or an index of Items; anything else raises EPropertyError.
  void SetItemIndex(int AValue);

 private:
  int FColumns = 1;
  int FItemIndex = -1;
};

/// The wizard's dialog.
class TIWZQJQWizardForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TIWZQJQWizardForm, vcl::TForm)
 public:
  explicit TIWZQJQWizardForm(rtl::TComponent* AOwner);
  void FormCreate(rtl::TObject* Sender);
  void BtnCreateClick(rtl::TObject* Sender);
  void LoadFrameClassTypes();
  void LoadFrameTypes();
  TWizardFrameClassTypeRec GetFrameClassType() const { return FFrameClassType; }
  TWizardFrameTypeRec GetFrameType() const { return FFrameType; }
  /// Takes the rows the two choices point at.
  void TakeChoice();

  TZQWizardChoice* rgFrameClassType = nullptr;
  TZQWizardChoice* rgFrameType = nullptr;
  vcl::TControl* BtnCreate = nullptr;
  vcl::TControl* BtnCancel = nullptr;

 private:
  TWizardFrameClassTypeRec FFrameClassType = WizardFrameClassTypesArr[0];
  TWizardFrameTypeRec FFrameType = WizardFrameTypes[0];
};

/// The repository's gallery category of the suite's wizards ("vornik.files",
/// shown as "Vornik"); the first wizard to ask adds it. Null while no IDE
/// runs.
const ide::TGalleryCategory* ZQVornikGalleryCategory();

/// The plain frame of the platform, under the name form files and the frame
/// wizard give it.
class TFrame : public iw::TIWFrame {
  RTL_DECLARE_CLASS(TFrame, iw::TIWFrame)
 public:
  using iw::TIWFrame::TIWFrame;
};

/// Writes the texts of a new frame module.
class TIWZQJQFrameCreator : public ide::IOTAModuleCreator {
 public:
  TIWZQJQFrameCreator(TWizardFrameClassTypeRec AFrameClassType, TWizardFrameTypeRec AFrameType)
      : FFrameClassType(std::move(AFrameClassType)), FFrameType(std::move(AFrameType)) {}
  std::string GetCreatorType() override { return "Form"; }
  std::string GetAncestorName() override { return FFrameClassType.AncestorIdent; }
  /// The unit text, every line ended by CR LF.
  std::string NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                            const std::string& AAncestorIdent) override;
  /// The form text, every line ended by CR LF.
  std::string NewFormFile(const std::string& AFormIdent, const std::string& AAncestorIdent) override;

 private:
  TWizardFrameClassTypeRec FFrameClassType;
  TWizardFrameTypeRec FFrameType;
};

class TIWZQJQFrameWizard : public ide::IOTAWizard, public ide::IOTARepositoryWizard {
 public:
  std::string GetIDString() override { return "Vornik.IWZQJQFrame"; }
  std::string GetName() override { return "IWZQ Frame"; }
  std::string GetComment() override { return "Create Frame"; }
  std::string GetAuthor() override { return "Tarvolen, S.A."; }
  std::string GetPage() override { return "Vornik"; }
  std::string GetDesigner() override { return "dfm"; }
  std::string GetPersonality() override { return "Delphi.Personality"; }
  const ide::TGalleryCategory* GetGalleryCategory() override { return ZQVornikGalleryCategory(); }
  /// The icon resource "TIWZQJQFrame".
  const vcl::TIcon* GetGlyph() override;
  /// The dialog; with OK the IDE's module services create the unit and its
  /// form in the active project and open the form.
  void Execute() override;

 private:
  TWizardFrameClassTypeRec FFrameClassType = WizardFrameClassTypesArr[0];
  TWizardFrameTypeRec FFrameType = WizardFrameTypes[0];
  std::unique_ptr<vcl::TIcon> FGlyph;
};

}  // namespace zqdcl
