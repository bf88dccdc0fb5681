// The repository wizard "IWZQ Frame": a dialog chooses the frame's class and
// the kind of its content region, a creator writes the new unit and its form
// text for the host, which names them and opens the form.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ide/DesignIntf.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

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

/// Writes the texts of a new frame module.
class TIWZQJQFrameCreator {
 public:
  TIWZQJQFrameCreator(TWizardFrameClassTypeRec AFrameClassType, TWizardFrameTypeRec AFrameType)
      : FFrameClassType(std::move(AFrameClassType)), FFrameType(std::move(AFrameType)) {}
  std::string GetCreatorType() const { return "Form"; }
  std::string GetAncestorName() const { return FFrameClassType.AncestorIdent; }
  /// The unit text, every line ended by CR LF.
  std::string NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                            const std::string& AAncestorIdent) const;
  /// The form text, every line ended by CR LF.
  std::string NewFormFile(const std::string& AFormIdent, const std::string& AAncestorIdent) const;

 private:
  TWizardFrameClassTypeRec FFrameClassType;
  TWizardFrameTypeRec FFrameType;
};

/// Where a creator goes to become a module of the project.
using TZQModuleCreateHandler = std::function<void(const TIWZQJQFrameCreator&)>;
/// Installs the module creation of the host; answers the previous one.
TZQModuleCreateHandler SetZQModuleCreateHandler(TZQModuleCreateHandler AHandler);

class TIWZQJQFrameWizard : public ide::IOTAWizard {
 public:
  std::string GetIDString() override { return "Vornik.IWZQJQFrame"; }
  std::string GetName() override { return "IWZQ Frame"; }
  std::string GetComment() { return "Create Frame"; }
  std::string GetAuthor() { return "Tarvolen, S.A."; }
  std::string GetPage() { return "Vornik"; }
  std::string GetDesigner() { return "dfm"; }
  std::string GetPersonality() { return "Delphi.Personality"; }
  /// The dialog; with OK a creator of the chosen rows goes to the host.
  void Execute() override;

 private:
  TWizardFrameClassTypeRec FFrameClassType = WizardFrameClassTypesArr[0];
  TWizardFrameTypeRec FFrameType = WizardFrameTypes[0];
};

}  // namespace zqdcl
