// The web framework's editor of colour properties (type TIWColor): the
// colour's name as value, the colour names as value list, the colour dialog
// behind "...", and a swatch beside each value.
#pragma once

#include <string>

#include "platform/ide/DesignEditors.h"
#include "platform/vcl/Graphics.h"

namespace ide {

/// Calls `AProc` with every colour identifier, in the class library's order.
void GetIWColorValues(const TPropertyEditor::TGetStrProc& AProc);

/// Draws a colour's swatch at the left of `ARect`: a square as high as the
/// row, cleared with the canvas's brush, filled with `AColor` and outlined
/// black when any of its red, green or blue bytes is above 192, else white
/// in a selected row, else in the colour itself. Pen and brush are restored.
/// Answers the square's right edge.
int DrawIWColorSwatch(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, vcl::TColor AColor, bool ASelected);

class TIWColorEditor : public TIntegerProperty {
  RTL_DECLARE_CLASS(TIWColorEditor, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  /// The colour's identifier ("clRed"), else "$00BBGGRR".
  std::string GetValue() override;
  /// A colour name, CSS colour, "$00BBGGRR" or number; other text raises
  /// EPropertyError and changes nothing.
  void SetValue(const std::string& AValue) override;
  void GetValues(const TGetStrProc& AProc) override;
  /// The colour dialog; OK stores its colour.
  void Edit() override;
  /// The swatch of the value's colour, then the value beside it.
  void ListDrawValue(const std::string& AValue, vcl::TCanvas* ACanvas, const vcl::TRect& ARect,
                     bool ASelected) override;
  /// The value drawn as a selected choice; a mixed selection as text.
  void PropDrawValue(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, bool ASelected) override;

 protected:
  /// The value when every selected object holds the same one, else "".
  std::string GetVisualValue() { return AllEqual() ? GetValue() : std::string(); }
  /// The colour a value of the list stands for.
  virtual vcl::TColor ValueToColor(const std::string& AValue);
  /// The list of chosen colours handed to every dialog of this editor.
  virtual rtl::TStrings* GetColorList();
};

}  // namespace ide
