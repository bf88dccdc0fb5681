// The web framework's colour dialog: a list of the colour names and of the
// colours a design session has chosen besides them (a list the caller keeps
// across dialogs), and the chosen colour's identifier, picked in the list or
// typed.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace ide {

class TIWColorForm : public vcl::TForm {
  RTL_DECLARE_CLASS(TIWColorForm, vcl::TForm)
 public:
  explicit TIWColorForm(rtl::TComponent* AOwner);

  /// The caller's list of colours chosen earlier (not owned; null: none).
  rtl::TStrings* GetColorList() const { return FColorList; }
  void SetColorList(rtl::TStrings* AValue) { FColorList = AValue; }
  /// What the dialog offers: the colour names, then the list's colours.
  std::vector<std::string> GetColors() const;
  /// The chosen colour: a colour name, "$00BBGGRR" or a CSS colour. Text
  /// that names no colour raises EConvertError and keeps the choice.
  const std::string& GetColorName() const { return FColorName; }
  void SetColorName(const std::string& AValue);
  /// Lists the colours in lbColors with the chosen one selected; on OK an
  /// entry picked there becomes the choice, and a chosen colour without a
  /// name joins the colour list (once).
  vcl::TModalResult ShowModal() override;

  vcl::TListBox* lbColors;

 private:
  rtl::TStrings* FColorList = nullptr;
  std::string FColorName;
};

/// Runs the colour dialog on `AColorList` with `AIdent` chosen first; on OK
/// answers true with the chosen identifier in `AIdent`. The dialog is freed
/// in every case.
bool ExecuteIWColorDialog(rtl::TStrings* AColorList, std::string& AIdent);

}  // namespace ide
