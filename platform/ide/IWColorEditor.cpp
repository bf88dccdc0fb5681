/*
 * Converts a colour property between its stored number and text, and draws it for the property
 * list. GetValue reads the first selected object, SetValue parses text and writes the result to
 * each selected one, and Edit sends the same text through the colour dialog and back into
 * SetValue. A row with a value is drawn as a swatch first, with the inherited drawing filling the
 * space the swatch leaves.
 */
#include "platform/ide/IWColorEditor.h"

#include "platform/ide/IWColorForm.h"
#include "platform/web/IWColor.h"

namespace ide {

RTL_DEFINE_CLASS(TIWColorEditor, "IWColorEditor") {}

void GetIWColorValues(const TPropertyEditor::TGetStrProc& AProc) {
  using namespace vcl;
  // The named colours in the order of the class library's colour table;
  // the names come from the web framework (clLtGray and clDkGray are other
  // names of clSilver and clGray, which the list holds once).
  static constexpr TColor kColors[] = {
      clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow,
      clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray,
      clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace, clBtnHighlight, clBtnShadow,
      clBtnText, clCaptionText, clDefault, clGradientActiveCaption, clGradientInactiveCaption, clGrayText,
      clHighlight, clHighlightText, clHotLight, clInactiveBorder, clInactiveCaption, clInactiveCaptionText,
      clInfoBk, clInfoText, clMenu, clMenuBar, clMenuHighlight, clMenuText, clNone, clScrollBar, cl3DDkShadow,
      cl3DLight, clWindow, clWindowFrame, clWindowText};
  std::string ident;
  // A colour for which the web framework has no identifier is left out of the list, so the list
  // can be shorter than the table.
  for (TColor c : kColors)
    if (iw::IWColorToIdent(c, ident)) AProc(ident);
}

// For a row 16 high starting at Left 0, `right` is 16: the outer square covers 0 to 16 and the
// coloured one 1 to 15, which leaves a one-pixel margin in the row's own background.
int DrawIWColorSwatch(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, vcl::TColor AColor, bool ASelected) {
  const int right = ARect.Left + (ARect.Bottom - ARect.Top);
  const vcl::TColor oldPen = ACanvas->Pen().GetColor();
  const vcl::TColor oldBrush = ACanvas->Brush().GetColor();
  const vcl::TBrushStyle oldBrushStyle = ACanvas->Brush().GetStyle();
  // The pen takes the brush's colour so that the clearing square shows no outline of its own.
  ACanvas->Pen().SetColor(oldBrush);
  ACanvas->Rectangle(ARect.Left, ARect.Top, right, ARect.Bottom);
  const vcl::TColor rgb = vcl::ColorToRGB(AColor);
  vcl::TColor border = AColor;
  // The test is strictly above 192: clRed (255, 0, 0) gets a black outline, while clSilver (192,
  // 192, 192) gets white when selected and its own colour otherwise.
  if (vcl::GetRValue(rgb) > 192 || vcl::GetGValue(rgb) > 192 || vcl::GetBValue(rgb) > 192) border = vcl::clBlack;
  else if (ASelected) border = vcl::clWhite;
  ACanvas->Brush().SetColor(AColor);
  ACanvas->Pen().SetColor(border);
  ACanvas->Rectangle(ARect.Left + 1, ARect.Top + 1, right - 1, ARect.Bottom - 1);
  ACanvas->Pen().SetColor(oldPen);
  ACanvas->Brush().SetColor(oldBrush);
  // The style goes back after the colour, so the saved style holds even if setting a colour alters
  // it.
  ACanvas->Brush().SetStyle(oldBrushStyle);
  return right;
}

TPropertyAttributes TIWColorEditor::GetAttributes() {
  return {paMultiSelect, paDialog, paValueList, paRevertable};
}

std::string TIWColorEditor::GetValue() {
  return iw::IWColorToString(iw::toTColor(static_cast<vcl::TColor>(rtl::GetOrdProp(GetComponent(0), *GetPropInfo()))));
}

void TIWColorEditor::SetValue(const std::string& AValue) {
  vcl::TColor c;
  try {
    c = iw::StringToIWColor(AValue);
  } catch (const rtl::EConvertError&) {
    throw EPropertyError(SInvalidPropertyValue);
  }
  // Parsing is finished by now, so unreadable text has raised before the first object is written.
  for (int i = 0; i < GetPropCount(); ++i) rtl::SetOrdProp(GetComponent(i), *GetPropInfo(), c);
  Modified();
}

void TIWColorEditor::GetValues(const TGetStrProc& AProc) { GetIWColorValues(AProc); }

rtl::TStrings* TIWColorEditor::GetColorList() {
  // One list serves all editors that do not override this method, and it lives until the program
  // ends; dialogs only borrow it.
  static rtl::TStringList list;
  return &list;
}

void TIWColorEditor::Edit() {
  std::string ident = GetValue();
  if (ExecuteIWColorDialog(GetColorList(), ident)) SetValue(ident);
}

vcl::TColor TIWColorEditor::ValueToColor(const std::string& AValue) {
  try {
    return iw::StringToIWColor(AValue);
  } catch (const rtl::EConvertError&) {
    // Text that is no colour must not raise while a row is being painted.
    return vcl::clNone;
  }
}

void TIWColorEditor::ListDrawValue(const std::string& AValue, vcl::TCanvas* ACanvas, const vcl::TRect& ARect,
                                   bool ASelected) {
  const int right = DrawIWColorSwatch(ACanvas, ARect, ValueToColor(AValue), ASelected);
  TIntegerProperty::ListDrawValue(AValue, ACanvas, vcl::TRect{right, ARect.Top, ARect.Right, ARect.Bottom},
                                  ASelected);
}

void TIWColorEditor::PropDrawValue(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, bool ASelected) {
  const std::string value = GetVisualValue();
  // A mixed selection shows as plain (empty) text, as any row does.
  if (value.empty()) TIntegerProperty::ListDrawValue(value, ACanvas, ARect, ASelected);
  else ListDrawValue(value, ACanvas, ARect, true);
}

}  // namespace ide
