/*
 * Lets the user pick a colour from a list box and hands the choice back as text.
 * ExecuteIWColorDialog creates the form, gives it the caller's list and starting colour, and runs
 * ShowModal, which fills the rows, waits for the user and then updates both the choice and the
 * caller's list. The colour list must outlive the form, which keeps only a pointer to it.
 */
#include "platform/ide/IWColorForm.h"

#include <memory>

#include "platform/ide/IWColorEditor.h"
#include "platform/web/IWColor.h"

namespace ide {

RTL_DEFINE_CLASS(TIWColorForm, "IWColorForm") {
  c.Prop("ColorName", &TIWColorForm::GetColorName, &TIWColorForm::SetColorName);
}

TIWColorForm::TIWColorForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("IWColorForm");
  SetCaption("Select Color");
  SetClientWidth(220);
  SetClientHeight(300);
  lbColors = vcl::CreateChild<vcl::TListBox>(this, this, "lbColors");
  lbColors->SetBounds(8, 8, 204, 284);
}

std::vector<std::string> TIWColorForm::GetColors() const {
  std::vector<std::string> out;
  GetIWColorValues([&](const std::string& AName) { out.push_back(AName); });
  if (FColorList)
    for (int i = 0; i < FColorList->GetCount(); ++i) out.push_back(FColorList->Get(i));
  return out;
}

void TIWColorForm::SetColorName(const std::string& AValue) {
  iw::StringToIWColor(AValue);  // refuses text that is no colour before anything changes
  // The text is kept as given, not normalised, because ShowModal looks for this exact entry among
  // the rows.
  FColorName = AValue;
}

vcl::TModalResult TIWColorForm::ShowModal() {
  rtl::TStrings* items = lbColors->GetItems();
  items->Clear();
  for (const std::string& c : GetColors()) items->Add(c);
  const int shown = items->IndexOf(FColorName);
  lbColors->SetItemIndex(shown);
  const vcl::TModalResult r = vcl::TForm::ShowModal();
  // A pick counts only when the row differs from the one selected at the start. A colour that is
  // not in the list starts with `shown` at -1, and OK with no row picked keeps it.
  if (r == vcl::mrOk && lbColors->GetItemIndex() >= 0 && lbColors->GetItemIndex() != shown)
    FColorName = lbColors->SelectedText();
  std::string ident;
  // A named colour such as clRed is in the list already; only a colour without an identifier is
  // added, and only if its text is not there yet.
  if (r == vcl::mrOk && FColorList && !FColorName.empty() &&
      !iw::IWColorToIdent(iw::StringToIWColor(FColorName), ident) && FColorList->IndexOf(FColorName) < 0)
    FColorList->Add(FColorName);
  return r;
}

bool ExecuteIWColorDialog(rtl::TStrings* AColorList, std::string& AIdent) {
  std::unique_ptr<TIWColorForm> dialog(rtl::Create<TIWColorForm>(nullptr));
  dialog->SetColorList(AColorList);
  try {
    dialog->SetColorName(AIdent);
  } catch (const rtl::EConvertError&) {
    // A stored value the dialog cannot read starts it with nothing chosen.
  }
  if (dialog->ShowModal() != vcl::mrOk) return false;
  AIdent = dialog->GetColorName();
  return true;
}

}  // namespace ide
