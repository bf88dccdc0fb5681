#include "core/design/IWZQPaintHandlerDsn.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWControls.h"

namespace zq {

using vcl::TColor;
using vcl::TRect;

namespace {

/// The colour with red, green and blue halved: the shaded sides of a box.
TColor DarkHalf(TColor AColor) {
  // System colours must be resolved first, since their raw values hold no usable red, green and
  // blue parts.
  const TColor c = vcl::ColorToRGB(AColor);
  return vcl::RGB(vcl::GetRValue(c) / 2, vcl::GetGValue(c) / 2, vcl::GetBValue(c) / 2);
}

void SolidPen(vcl::TCanvas& ACanvas, TColor AColor) {
  ACanvas.Pen().SetStyle(vcl::psSolid);
  ACanvas.Pen().SetWidth(1);
  ACanvas.Pen().SetColor(AColor);
}

void SolidBrush(vcl::TCanvas& ACanvas, TColor AColor) {
  ACanvas.Brush().SetColor(AColor);
  ACanvas.Brush().SetStyle(vcl::bsSolid);
}

// Testing single bytes is fine for UTF-8, because the bytes of a multi-byte character are all
// above the ASCII range and cannot match.
bool IsBreak(char AChar) { return AChar == ' ' || AChar == '\t' || AChar == '\n' || AChar == '\r'; }

/// The font a framework control draws its text with.
vcl::TFont* WebFont(vcl::TControl* AControl) { return AControl->GetFont(); }

}  // namespace

// Unset colours, clNone or -1, give the fallback exactly as passed in, so a caller may pass clNone
// and test for it afterwards. Any other colour comes back resolved to plain RGB.
TColor ZQPaintColor(TColor AColor, TColor AFallback) {
  if (AColor == vcl::clNone || AColor == -1) return AFallback;
  return vcl::ColorToRGB(AColor);
}

// Splits off the part of the text that fits the width and returns it with the remainder; the two
// joined give the text back unchanged. With room for four characters, "ab cd" first cuts after "ab
// c", then backs up to the space and yields "ab " and "cd". The break character stays at the end
// of the first part.
std::pair<std::string, std::string> ZQWrapTextLine(vcl::TCanvas& ACanvas, const std::string& AText, int AWidth) {
  // Positions count characters, never bytes: a cut never splits one.
  std::vector<std::size_t> at{0};
  for (std::size_t p = 0; p < AText.size();) {
    rtl::Utf8Next(AText, p);
    at.push_back(p);
  }
  // `at` holds the byte offset of each character boundary, including the end, so it has one entry
  // more than there are characters.
  const std::size_t n = at.size() - 1;
  // The search stops at one character even if that is too wide. The first part of a non-empty text
  // is therefore never empty, which DrawTextLines relies on to make progress.
  std::size_t d = n;
  while (d > 1 && ACanvas.TextWidth(std::string_view(AText).substr(0, at[d])) > AWidth) --d;
  if (d >= n) return {AText, std::string()};
  std::size_t k = d;
  while (k >= 1 && !IsBreak(AText[at[k - 1]])) --k;
  // With no break character in the fitting part, k reaches 0 and the word is cut where the width
  // ends.
  if (k >= 1) d = k;
  return {AText.substr(0, at[d]), AText.substr(at[d])};
}

// ===========================================================================
// TIWZQPaintHandlerDsn
// ===========================================================================

int TIWZQPaintHandlerDsn::Width() const { return GetControl()->GetWidth(); }
int TIWZQPaintHandlerDsn::Height() const { return GetControl()->GetHeight(); }

void TIWZQPaintHandlerDsn::Paint() { DrawOutline(vcl::clSilver); }

// A null font leaves the canvas font in place. A font colour that is unset becomes black, so text
// always has a real colour.
void TIWZQPaintHandlerDsn::SetCanvasFont(vcl::TFont* AFont) {
  if (AFont) Canvas().Font().Assign(AFont);
  if (ZQPaintColor(Canvas().Font().GetColor(), vcl::clNone) == vcl::clNone) Canvas().Font().SetColor(vcl::clBlack);
}

void TIWZQPaintHandlerDsn::DrawOutline(TColor AColor) { DrawOutline(0, 0, Width(), Height(), AColor); }

// X2 and Y2 are exclusive, as in FillRect, so the black line runs at X2 - 1 and Y2 - 1 to stay
// inside the filled area.
void TIWZQPaintHandlerDsn::DrawOutline(int X1, int Y1, int X2, int Y2, TColor AColor) {
  vcl::TCanvas& c = Canvas();
  SolidBrush(c, vcl::ColorToRGB(AColor));
  c.FillRect(vcl::Rect(X1, Y1, X2, Y2));
  SolidPen(c, vcl::clBlack);
  c.Polyline({{X1, Y1}, {X2 - 1, Y1}, {X2 - 1, Y2 - 1}, {X1, Y2 - 1}, {X1, Y1}});
}

void TIWZQPaintHandlerDsn::DrawResource(const std::string& AName, int X, int Y) {
  // Lookup is by upper-case name, falling back to the bitmap "BLANK". If that does not exist
  // either, nothing is drawn.
  std::string name = rtl::UpperCase(AName);
  if (!rtl::FindResource(name, vcl::RT_BITMAP)) name = "BLANK";
  if (!rtl::FindResource(name, vcl::RT_BITMAP)) return;
  vcl::TBitmap bitmap;
  bitmap.LoadFromResourceName(name);
  Canvas().Draw(X, Y, bitmap);
}

void TIWZQPaintHandlerDsn::SetTransparent() { Canvas().SetBkMode(vcl::TRANSPARENT); }

// Sides listed in ASides get the full colour and the others the halved one; silver, 192 per
// channel, gives 96 for the dark sides. Each further line lies one pixel inside the previous one.
// The lines run on Right and Bottom themselves, so callers pass a rectangle one pixel smaller than
// the area. Only the pen changes, and it keeps the colour of the bottom side.
void TIWZQPaintHandlerDsn::Draw3DBox(const TRect& ARect, int ALines, TColor AColor, TZQSidesSet ASides) {
  vcl::TCanvas& c = Canvas();
  const TColor light = vcl::ColorToRGB(AColor);
  const TColor dark = DarkHalf(AColor);
  SolidPen(c, light);
  auto side = [&](TZQSides ASide) { c.Pen().SetColor(ASides.Contains(ASide) ? light : dark); };
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  for (int i = 0; i < ALines; ++i) {
    side(ssLeft);
    c.MoveTo(L + i, T + i);
    c.LineTo(L + i, B - i);
    side(ssTop);
    c.MoveTo(L + i, T + i);
    c.LineTo(R - i, T + i);
    side(ssRight);
    c.MoveTo(R - i, T + i);
    c.LineTo(R - i, B - i);
    side(ssBottom);
    c.MoveTo(L + i, B - i);
    // LineTo leaves out its end point, so the extra pixel is what fills the bottom right corner.
    c.LineTo(R - i + 1, B - i);
  }
}

void TIWZQPaintHandlerDsn::Draw3DBox() {
  Draw3DBox(vcl::Rect(0, 0, Width() - 1, Height() - 1), 1, vcl::clSilver, {ssRight, ssBottom});
}

// Returns the area inside the bevel, which callers hand to DrawArrow. A rectangle under two pixels
// in either direction has no room for a bevel and gives an empty result.
TRect TIWZQPaintHandlerDsn::DrawButton(const TRect& ARect) {
  // The face with a one-pixel bevel: lit along the top and left, shaded
  // along the bottom and right, the shade taking the two far corners.
  vcl::TCanvas& c = Canvas();
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  SolidBrush(c, vcl::ColorToRGB(vcl::clBtnFace));
  c.FillRect(ARect);
  if (R - L < 2 || B - T < 2) return vcl::Rect(L, T, L, T);
  SolidBrush(c, vcl::ColorToRGB(vcl::clBtnHighlight));
  c.FillRect(vcl::Rect(L, T, R - 1, T + 1));
  c.FillRect(vcl::Rect(L, T, L + 1, B - 1));
  SolidBrush(c, vcl::ColorToRGB(vcl::clBtnShadow));
  c.FillRect(vcl::Rect(L, B - 1, R, B));
  c.FillRect(vcl::Rect(R - 1, T, R, B));
  SolidBrush(c, vcl::ColorToRGB(vcl::clBtnFace));
  return vcl::Rect(L + 1, T + 1, R - 1, B - 1);
}

// Fixed margins shape the triangle, so up and down arrows need more than 10 pixels of height and 6
// of width. In a 13 by 14 area at 0, 0, adDown has its tip at 6, 9 and its base at height 5 from 3
// to 10.
void TIWZQPaintHandlerDsn::DrawArrow(const TRect& ARect, TZQArrowDirection ADirection) {
  vcl::TCanvas& c = Canvas();
  SolidBrush(c, vcl::clBlack);
  SolidPen(c, vcl::clBlack);
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const int cx = (L + R) / 2, cy = (T + B) / 2;
  switch (ADirection) {
    case adUp:
      c.Polygon({{cx, T + 5}, {R - 3, B - 5}, {L + 3, B - 5}, {cx, T + 5}});
      break;
    case adDown:
      c.Polygon({{cx, B - 5}, {R - 3, T + 5}, {L + 3, T + 5}, {cx, B - 5}});
      break;
    case adLeft:
      c.Polygon({{L + 3, cy}, {R - 3, T + 2}, {R - 3, B - 2}, {L + 3, cy}});
      break;
    case adRight:
      c.Polygon({{L + 3, T + 2}, {R - 3, cy}, {L + 3, B - 2}, {L + 3, T + 2}});
      break;
  }
}

void TIWZQPaintHandlerDsn::DrawScrollBar(const TRect& ARect) {
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  DrawArrow(DrawButton(vcl::Rect(L, T + 1, R, 18)), adUp);
  DrawArrow(DrawButton(vcl::Rect(L, B - 16, R, B - T + 1)), adDown);
}

// Draws lines downwards until the text ends or the next line would start at or below the bottom. A
// null list draws nothing. When wrapping, the remainder of a line is carried into the next round,
// and the index moves on only once nothing remains.
void TIWZQPaintHandlerDsn::DrawTextLines(const TRect& ARect, rtl::TStrings* ALines, bool AWrap) {
  vcl::TCanvas& c = Canvas();
  c.Brush().SetStyle(vcl::bsClear);
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const int count = ALines ? ALines->GetCount() : 0;
  int y = T;
  int i = 0;
  std::string rest;
  bool hasRest = false;
  while (y < B && i < count) {
    std::string text = AWrap && hasRest ? rest : ALines->GetStrings(i);
    // An empty line is measured as a space so that it still takes up a row's height.
    if (text.empty()) text = " ";
    const int h = c.TextHeight(text);
    hasRest = false;
    if (AWrap) {
      auto [line, left] = ZQWrapTextLine(c, text, R - L);
      hasRest = !left.empty();
      text = std::move(line);
      rest = std::move(left);
    }
    c.TextRect(vcl::Rect(L, y, R - L, y + h), L, y, text);
    if (!hasRest) ++i;
    y += h;
  }
}

// ===========================================================================
// Painters of single controls
// ===========================================================================

void TIWZQPaintHandlerComponent::Paint() {
  DrawOutline(vcl::clSilver);
  // The bitmap is looked up by the control's class name and centred as a 24 by 24 image: a control
  // 100 wide puts it at x = 38.
  DrawResource(GetControl()->ClassName(), (Width() - 24) / 2, (Height() - 24) / 2);
}

void TIWZQPaintHandlerComboBox::Paint() {
  auto* combo = rtl::As<iw::TIWComboBox>(GetControl());
  vcl::TCanvas& c = Canvas();
  const int W = Width(), H = Height();
  // The box leaves a silver pen behind, which then outlines the empty field drawn below.
  Draw3DBox();
  SetCanvasFont(WebFont(combo));
  SolidBrush(c, ZQPaintColor(combo->GetColor(), vcl::clWhite));
  rtl::TStringList* items = combo->GetItems();
  const int index = combo->GetItemIndex();
  // An index of -1 or past the end means no selection, and only the empty field is drawn.
  if (index < 0 || index >= items->GetCount()) {
    c.Rectangle(2, 2, W - 18, H - 2);
  } else {
    const std::string item = items->GetStrings(index);
    const std::string text = combo->GetItemsHaveValues() ? items->GetValues(items->GetNames(index)) : item;
    c.TextRect(vcl::Rect(2, 2, W - 18, H - 2), 2, 2, text);
  }
  DrawArrow(DrawButton(vcl::Rect(W - 17, H - 18, W - 2, H - 2)), adDown);
}

// Painting can also resize the control: with auto-size on and no alignment to a side, the label
// takes its size from the measured text. An aligned label keeps the size it has.
void TIWZQPaintHandlerLabel::Paint() {
  auto* label = rtl::As<iw::TIWCustomLabel>(GetControl());
  vcl::TCanvas& c = Canvas();
  const TColor back = ZQPaintColor(label->GetColor(), vcl::clNone);
  if (back == vcl::clNone) {
    // Without a background colour the brush is cleared, so whatever lies beneath shows through the
    // text.
    c.Brush().SetStyle(vcl::bsClear);
  } else {
    SolidBrush(c, back);
    c.FillRect(vcl::Rect(0, 0, Width(), Height()));
  }
  SetCanvasFont(WebFont(label));
  const std::string text = label->GetCaption();
  const int textWidth = c.TextWidth(text), textHeight = c.TextHeight(text);
  const bool aligned = label->GetAlign() != vcl::alNone;
  const bool autoSize = !aligned && label->GetAutoSize();
  int w = Width();
  if (autoSize) {
    w = textWidth;
    // Left-justified text gets a tenth more width, cut to whole pixels: 55 becomes 60.
    if (label->GetAlignment() == vcl::taLeftJustify) w = static_cast<int>(textWidth * 1.1);
  }
  int x = 0;
  if (label->GetAlignment() == vcl::taRightJustify)
    x = w - textWidth;
  else if (label->GetAlignment() == vcl::taCenter)
    x = w / 2 - textWidth / 2;
  c.TextRect(vcl::Rect(x, 0, w, textHeight), x, 0, text);
  if (autoSize) {
    label->SetWidth(w);
    label->SetHeight(textHeight);
  }
}

void TIWZQPaintHandlerCheckBox::Paint() {
  auto* box = rtl::As<iw::TIWCheckBox>(GetControl());
  vcl::TCanvas& c = Canvas();
  Draw3DBox(vcl::Rect(1, 1, 14, 14), 1, vcl::clSilver, {ssRight, ssBottom});
  SolidBrush(c, vcl::clWhite);
  c.Rectangle(3, 3, 13, 13);
  SetCanvasFont(WebFont(box));
  // The caption must not fill its background, so the white brush used for the box is cleared
  // first.
  c.Brush().SetStyle(vcl::bsClear);
  c.TextRect(vcl::Rect(20, 2, Width() - 1, Height() - 2), 20, 2, box->GetCaption());
  // The tick comes last because it needs a black pen and brush, which would otherwise spoil the
  // box and caption.
  if (box->GetChecked()) {
    SolidPen(c, vcl::clBlack);
    SolidBrush(c, vcl::clBlack);
    c.Polygon({{5, 7}, {5, 9}, {7, 11}, {11, 7}, {11, 5}, {7, 9}, {5, 7}});
  }
}

void TIWZQPaintHandlerRadioButton::Paint() {
  // A control of another class is accepted here and gets the plain outline instead.
  auto* button = dynamic_cast<iw::TIWRadioButton*>(GetControl());
  if (!button) {
    TIWZQPaintHandlerDsn::Paint();
    return;
  }
  vcl::TCanvas& c = Canvas();
  SolidPen(c, vcl::clBlack);
  c.Brush().SetStyle(vcl::bsClear);
  SetCanvasFont(WebFont(button));
  // Centring uses the height of a fixed letter, so the caption's content does not move it. With a
  // height of 21 and text 13 high, y is 4.
  const int y = (Height() - c.TextHeight("O")) / 2;
  DrawResource(button->GetChecked() ? "RadioButtonChecked" : "RadioButtonUnchecked", 2, y);
  c.TextOut(16, y, button->GetCaption());
}

void TIWZQPaintHandlerRadioGroup::Paint() {
  auto* group = rtl::As<iw::TIWRadioGroup>(GetControl());
  rtl::TStringList* items = group->GetItems();
  // This check must come first, since the measurements below read item 0.
  if (items->GetCount() == 0) {
    DrawOutline(vcl::clSilver);
    return;
  }
  vcl::TCanvas& c = Canvas();
  SetTransparent();
  SetCanvasFont(WebFont(group));
  int x = 0, y = 0;
  // Rows are at least 12 pixels high plus a gap of 2, so text 10 high puts the rows at 0, 14 and
  // 28.
  const int lineHeight = std::max(c.TextHeight(items->GetStrings(0)), 12);
  const int step = c.TextWidth(items->GetStrings(0));
  for (int i = 0; i < items->GetCount(); ++i) {
    DrawResource(i == group->GetItemIndex() ? "RadioButtonChecked" : "RadioButtonUnchecked", x, y);
    c.TextOut(x + 14, y, items->GetStrings(i));
    if (group->GetLayout() == iw::glHorizontal)
      x += step + 18;
    else
      y += lineHeight + 2;
  }
}

// The edit is the first component owned by the painted control, not the control itself, so size,
// font and text all come from that inner edit. A control that owns no components raises
// EInvalidCast.
void TIWZQPaintHandlerEdit::Paint() {
  vcl::TControl* control = GetControl();
  if (control->GetComponentCount() == 0) throw rtl::EInvalidCast("Invalid class typecast");
  auto* edit = rtl::As<iw::TIWEdit>(control->GetComponents(0));
  vcl::TCanvas& c = Canvas();
  const int w = edit->GetWidth(), h = edit->GetHeight();
  SetCanvasFont(WebFont(edit));
  SolidBrush(c, ZQPaintColor(edit->GetBGColor(), vcl::clWhite));
  SolidPen(c, vcl::clBlack);
  c.Rectangle(0, 0, w, h);
  // Drawn after the rectangle, the box recolours its top and left border; the silver right and
  // bottom lines fall just inside the black ones.
  Draw3DBox(vcl::Rect(0, 0, w - 2, h - 2), 1, vcl::clSilver, {ssRight, ssBottom});
  const std::string text = edit->GetText();
  const int textWidth = c.TextWidth(text);
  // For text 40 wide in an edit of 100, x is 2 on the left, 58 on the right and 32 centred.
  int x = 2;
  if (edit->GetAlignment() == vcl::taRightJustify)
    x = w - textWidth - 2;
  else if (edit->GetAlignment() == vcl::taCenter)
    x = w / 2 - textWidth / 2 + 2;
  c.TextRect(vcl::Rect(x, 2, std::min(w - 2, x + textWidth), h - 2), x, 2, text);
}

void TIWZQPaintHandlerMemo::Paint() {
  auto* memo = rtl::As<iw::TIWMemo>(GetControl());
  vcl::TCanvas& c = Canvas();
  const int W = Width(), H = Height();
  // Set before the box on purpose or not, this brush survives it, as Draw3DBox touches only the
  // pen; the rectangle below then fills with the memo's colour.
  SolidBrush(c, ZQPaintColor(memo->GetColor(), vcl::clWhite));
  Draw3DBox();
  c.Rectangle(2, 2, W - 16, H - 2);
  SetCanvasFont(WebFont(memo));
  DrawTextLines(vcl::Rect(3, 2, W - 15, H - 1), memo->GetLines(), true);
  // The text area ends at W - 15 whether or not the bar is shown, so switching the bar does not
  // change the wrapping.
  if (memo->GetVertScrollBar()) DrawScrollBar(vcl::Rect(W - 16, 1, W - 1, H - 1));
}

RTL_DEFINE_CLASS(TIWZQPaintHandlerDsn, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerComponent, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerComboBox, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerLabel, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerCheckBox, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerRadioButton, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerRadioGroup, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerEdit, "IWZQPaintHandlerDsn") {}
RTL_DEFINE_CLASS(TIWZQPaintHandlerMemo, "IWZQPaintHandlerDsn") {}

}  // namespace zq
