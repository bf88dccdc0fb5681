// Plain pictures of controls in the form designer, for controls that are not
// shown as a live page: a base painter with its drawing primitives and the
// painters of single standard controls built on it. The live view's region
// painters (IWZQJQPaintHandlerDsn.h) draw with the same primitives.
//
// Every painter draws on the canvas the designer hands it, every time the
// designer repaints the control; nothing is kept between paints.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/classes/Classes.h"
#include "platform/ide/DesignEditors.h"
#include "platform/vcl/Graphics.h"

namespace rtl {
class TStrings;
}

namespace zq {

enum TZQArrowDirection { adUp, adDown, adLeft, adRight };
enum TZQSides { ssLeft, ssTop, ssRight, ssBottom };
using TZQSidesSet = rtl::TSet<TZQSides>;

/// A colour of a framework control as the canvas takes it; `AFallback` when
/// the control names none (clNone or -1).
vcl::TColor ZQPaintColor(vcl::TColor AColor, vcl::TColor AFallback);

/// A line too wide for `AWidth` pixels cut where a memo wraps it: after its
/// last blank, tab or line break that fits, else (a word that does not fit)
/// after the last character that fits; never inside a character, never
/// before the first. Answers the part drawn and what is left for the next
/// line (empty when the whole line fits).
std::pair<std::string, std::string> ZQWrapTextLine(vcl::TCanvas& ACanvas, const std::string& AText, int AWidth);

/// The base painter: a silver box, and the primitives the others draw with.
/// W and H below are the control's width and height.
class TIWZQPaintHandlerDsn : public ide::TIWPaintHandler {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerDsn, ide::TIWPaintHandler)
 public:
  TIWZQPaintHandlerDsn(vcl::TControl* AControl, vcl::TCanvas* ACanvas) : ide::TIWPaintHandler(AControl, ACanvas) {}
  /// The control's outline filled in silver.
  void Paint() override;

  /// The canvas font becomes `AFont` (black when it names no colour).
  void SetCanvasFont(vcl::TFont* AFont);
  /// Fills (0, 0, W, H) with `AColor` and outlines it in black.
  void DrawOutline(vcl::TColor AColor);
  void DrawOutline(int X1, int Y1, int X2, int Y2, vcl::TColor AColor);
  /// Draws the bitmap resource named by the upper-cased `AName` at (X, Y),
  /// else the one named "BLANK"; nothing when neither is compiled in.
  void DrawResource(const std::string& AName, int X, int Y);
  /// Text is drawn without its background box.
  void SetTransparent();
  /// `ALines` lines along the rectangle's edges, going inwards; the sides in
  /// `ASides` in `AColor`, the others in its darker half.
  void Draw3DBox(const vcl::TRect& ARect, int ALines, vcl::TColor AColor, TZQSidesSet ASides);
  /// A sunken silver frame round the control.
  void Draw3DBox();
  /// A raised button face in the rectangle; answers the face inside its bevel.
  vcl::TRect DrawButton(const vcl::TRect& ARect);
  /// A black triangle pointing `ADirection` inside the rectangle.
  void DrawArrow(const vcl::TRect& ARect, TZQArrowDirection ADirection);
  /// A vertical scroll bar's two buttons in the strip.
  void DrawScrollBar(const vcl::TRect& ARect);
  /// Writes the lines top-down into the rectangle until it is full; with
  /// `AWrap` a line too wide breaks at its last blank, tab or line break
  /// that fits, a word without one where it stops fitting.
  void DrawTextLines(const vcl::TRect& ARect, rtl::TStrings* ALines, bool AWrap);

 protected:
  vcl::TCanvas& Canvas() const { return *GetCanvas(); }
  int Width() const;
  int Height() const;
};

/// A non-visual component: the silver box with its palette bitmap centred.
class TIWZQPaintHandlerComponent : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerComponent, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A combo box: its field with the selected item and the drop-down button.
class TIWZQPaintHandlerComboBox : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerComboBox, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A label: its caption by its alignment; an auto-sized label that is not
/// aligned takes the caption's size on every paint.
class TIWZQPaintHandlerLabel : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerLabel, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A check box: the box (marked when checked) and the caption.
class TIWZQPaintHandlerCheckBox : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerCheckBox, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A radio button: its bullet and caption; any other control gets the base
/// picture.
class TIWZQPaintHandlerRadioButton : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerRadioButton, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A radio group: a bullet and a caption per item, in a row or a column.
class TIWZQPaintHandlerRadioGroup : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerRadioGroup, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A control holding an edit (its first owned component): the edit's field.
class TIWZQPaintHandlerEdit : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerEdit, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

/// A memo: its field with the lines wrapped, and the scroll bar's buttons.
class TIWZQPaintHandlerMemo : public TIWZQPaintHandlerDsn {
  RTL_DECLARE_CLASS(TIWZQPaintHandlerMemo, TIWZQPaintHandlerDsn)
 public:
  using TIWZQPaintHandlerDsn::TIWZQPaintHandlerDsn;
  void Paint() override;
};

}  // namespace zq
