// The plain pictures of controls in the form designer: the drawing
// primitives as pixel tables on small canvases, and what each control's
// painter shows of its properties.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/design/IWZQPaintHandlerDsn.h"
#include "platform/ide/DesignEditors.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"

namespace zqtest_fallbackpainters {

using namespace zq;
using vcl::TColor;

// Differs from clBlack and from the other legend colours, so a pixel that still holds it was never
// drawn on. The pixel tables show it as '.'.
constexpr TColor kGround = vcl::RGB(1, 2, 3);

/// A canvas of its own size, filled with a colour no painter uses.
struct TSheet {
  TSheet(int W, int H) : Bitmap(W, H) {
    // The brush keeps this colour after the fill, so a painter that fills without choosing a brush
    // of its own leaves no trace and its test fails.
    Bitmap.GetCanvas().Brush().SetColor(kGround);
    Bitmap.GetCanvas().FillRect(vcl::Rect(0, 0, W, H));
  }
  vcl::TCanvas& Canvas() { return Bitmap.GetCanvas(); }
  TColor At(int X, int Y) { return Canvas().GetPixel(X, Y); }
  /// The picture as rows of letters, one per pixel: the legend's letter of
  /// the pixel's colour, "?" for any other colour.
  std::vector<std::string> Rows(const std::map<TColor, char>& ALegend) {
    // The result is indexed rows[y][x], with the top row first, so a table in a test reads like
    // the picture itself.
    std::vector<std::string> rows;
    for (int y = 0; y < Bitmap.GetHeight(); ++y) {
      std::string row;
      for (int x = 0; x < Bitmap.GetWidth(); ++x) {
        auto it = ALegend.find(At(x, y));
        // An unforeseen colour becomes '?' instead of being dropped, which keeps the columns
        // aligned and makes the comparison fail at the right place.
        row += it == ALegend.end() ? '?' : it->second;
      }
      rows.push_back(row);
    }
    return rows;
  }
  /// Whether any pixel of the rectangle differs from `AColor`.
  bool Inked(const vcl::TRect& ARect, TColor AColor) {
    // Right and Bottom are exclusive: Rect(3, 3, 61, 17) covers x 3 to 60 and y 3 to 16. An empty
    // rectangle counts as not inked.
    for (int y = ARect.Top; y < ARect.Bottom; ++y)
      for (int x = ARect.Left; x < ARect.Right; ++x)
        if (At(x, y) != AColor) return true;
    return false;
  }
  /// Whether the rectangle holds the same pixels on both sheets.
  bool Same(TSheet& AOther, const vcl::TRect& ARect) {
    // Both sheets are read at the same coordinates, so both must be large enough for the
    // rectangle. An empty rectangle counts as the same.
    for (int y = ARect.Top; y < ARect.Bottom; ++y)
      for (int x = ARect.Left; x < ARect.Right; ++x)
        if (At(x, y) != AOther.At(x, y)) return false;
    return true;
  }
  vcl::TBitmap Bitmap;
};

/// A region of the given size: a control to hand the base primitives.
class PaintersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session becomes the thread's application before the form is created from it. TearDown
    // goes the other way round and frees the form while the session is still set.
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
  }
  void TearDown() override {
    Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  // The form is both owner and parent of the new control, so a test needn't free it: it goes with
  // the form in TearDown.
  template <class T>
  T* Make(int W, int H) {
    T* c = rtl::Create<T>(Form);
    c->SetParent(Form);
    c->SetBounds(0, 0, W, H);
    return c;
  }
  // As a member of the fixture, the session exists before SetUp runs and is destroyed after
  // TearDown has freed the form that was built on it.
  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "test",
                             "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
};

// The odd blue channel pins the rounding of the halved colour: 200, 100, 51 becomes 100, 50, 25,
// so 25.5 is cut down and not rounded up.
const TColor kLight = vcl::RGB(200, 100, 51);
const TColor kDark = vcl::RGB(100, 50, 25);

// The box's corner (5, 5) is inclusive here: the last row and column of the 6 x 6 sheet are drawn.
// A second line runs one pixel further in, from (1, 1) to (4, 4), and a count of zero or less
// draws nothing.
TEST_F(PaintersFixture, A3DBoxDrawsItsLinesInwardsWithTheOtherSidesHalvedInColour) {
  struct Case {
    int Lines;
    std::vector<std::string> Rows;
  };
  const std::vector<Case> cases = {
      {0, {"......", "......", "......", "......", "......", "......"}},
      {-1, {"......", "......", "......", "......", "......", "......"}},
      {1, {"DDDDDL", "D....L", "D....L", "D....L", "D....L", "LLLLLL"}},
      {2, {"DDDDDL", "DDDDLL", "DD..LL", "DD..LL", "DLLLLL", "LLLLLL"}},
  };
  auto* region = Make<iw::TIWRegion>(6, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines);
    // A fresh sheet per case keeps the lines of one case out of the next; the region can be shared
    // because the drawing goes to the sheet.
    TSheet sheet(6, 6);
    TIWZQPaintHandlerDsn painter(region, &sheet.Canvas());
    // The set names the sides that take the given colour, while top and left get the halved one.
    // At the top right and bottom left corners, where the two meet, the given colour wins.
    painter.Draw3DBox(vcl::Rect(0, 0, 5, 5), c.Lines, kLight, {ssRight, ssBottom});
    EXPECT_EQ(sheet.Rows({{kGround, '.'}, {kLight, 'L'}, {kDark, 'D'}}), c.Rows);
  }
}

// Without arguments the box covers the whole 5 x 4 control with one line. Its dark sides are
// silver halved, 192 / 2 = 96 in each channel. The base picture is a black outline around a silver
// filling.
TEST_F(PaintersFixture, TheDefault3DBoxIsASunkenSilverFrameAndTheBasePictureASilverBox) {
  auto* region = Make<iw::TIWRegion>(5, 4);
  const std::map<TColor, char> legend{{kGround, '.'}, {vcl::clSilver, 's'}, {vcl::RGB(96, 96, 96), 'd'},
                                      {vcl::clBlack, 'k'}};
  TSheet sunken(5, 4);
  TIWZQPaintHandlerDsn(region, &sunken.Canvas()).Draw3DBox();
  EXPECT_EQ(sunken.Rows(legend), (std::vector<std::string>{"dddds", "d...s", "d...s", "sssss"}));
  TSheet base(5, 4);
  TIWZQPaintHandlerDsn(region, &base.Canvas()).Paint();
  EXPECT_EQ(base.Rows(legend), (std::vector<std::string>{"kkkkk", "ksssk", "ksssk", "kkkkk"}));
}

// The up and down arrows take rows 5 to 8 and the left and right ones rows 2 to 11, all within
// columns 3 to 8. The tables also hold ground pixels between filling and outline, such as (6, 6)
// in the down arrow, so a change to the canvas's polygon filling shows up here as well as a change
// to the painter.
TEST_F(PaintersFixture, AnArrowIsABlackTrianglePointingItsWay) {
  struct Case {
    TZQArrowDirection Direction;
    std::vector<std::string> Rows;
  };
  // The box (0, 0, 11, 13): centre (5, 6); the canvas fills what lies
  // inside the points (by pixel centres) and outlines it.
  const std::vector<Case> cases = {
      {adUp, {"...........", "...........", "...........", "...........", "...........", ".....#.....",
              "....###....", "...#####...", "...######..", "...........", "...........", "...........",
              "..........."}},
      {adDown, {"...........", "...........", "...........", "...........", "...........", "...######..",
                "....##.#...", "....#.#....", ".....#.....", "...........", "...........", "...........",
                "..........."}},
      {adLeft, {"...........", "...........", ".......##..", "......###..", ".....####..", "....#####..",
                "...######..", "....#####..", ".....####..", "......###..", ".......##..", "........#..",
                "..........."}},
      {adRight, {"...........", "...........", "...#.......", "...##......", "...####....", "...#####...",
                 "...####.#..", "...###.#...", "...##.#....", "...#.#.....", "...##......", "...#.......",
                 "..........."}},
  };
  auto* region = Make<iw::TIWRegion>(11, 13);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Direction));
    TSheet sheet(11, 13);
    TIWZQPaintHandlerDsn(region, &sheet.Canvas()).DrawArrow(vcl::Rect(0, 0, 11, 13), c.Direction);
    EXPECT_EQ(sheet.Rows({{kGround, '.'}, {vcl::clBlack, '#'}}), c.Rows);
  }
}

// Here the right and bottom edges are exclusive, unlike in the 3D box: Rect(1, 0, 6, 5) covers
// columns 1 to 5, and column 0 keeps the ground. The returned rectangle is one pixel smaller on
// each side, which is the area left for the face's contents.
TEST_F(PaintersFixture, AButtonIsARaisedFaceWithItsInnerRectangle) {
  auto* region = Make<iw::TIWRegion>(6, 5);
  TSheet sheet(6, 5);
  const vcl::TRect inner = TIWZQPaintHandlerDsn(region, &sheet.Canvas()).DrawButton(vcl::Rect(1, 0, 6, 5));
  EXPECT_EQ(inner, vcl::Rect(2, 1, 5, 4));
  // The button colours are system colour constants, not plain RGB values. They have to be resolved
  // first, or they would never equal what GetPixel returns and would show as '?'.
  EXPECT_EQ(sheet.Rows({{kGround, '.'},
                        {vcl::ColorToRGB(vcl::clBtnFace), 'f'},
                        {vcl::ColorToRGB(vcl::clBtnHighlight), 'h'},
                        {vcl::ColorToRGB(vcl::clBtnShadow), 's'}}),
            (std::vector<std::string>{".hhhhs", ".hfffs", ".hfffs", ".hfffs", ".sssss"}));
}

// --- bitmaps by name ---------------------------------------------------------

/// A component class without a palette bitmap of its own.
class TNoPicture : public iw::TIWRegion {
  RTL_DECLARE_CLASS(TNoPicture, iw::TIWRegion)
 public:
  using iw::TIWRegion::TIWRegion;
};
RTL_DEFINE_CLASS(TNoPicture, "FallbackPaintersTest") {}

/// A component class with a palette bitmap: a 24 x 24 red tile.
class TRedPicture : public iw::TIWRegion {
  RTL_DECLARE_CLASS(TRedPicture, iw::TIWRegion)
 public:
  using iw::TIWRegion::TIWRegion;
};
RTL_DEFINE_CLASS(TRedPicture, "FallbackPaintersTest") {}

// The initialiser of this namespace-scope constant registers the bitmap while the program starts,
// before a test asks for it. The result itself isn't read.
const bool kRedRegistered = [] {
  // The registration gets a bare pointer and a size. The static buffer keeps those bytes valid for
  // the rest of the run, whether or not they are copied.
  static const rtl::TBytes bytes = [] {
    vcl::TBitmap red(24, 24);
    red.GetCanvas().Brush().SetColor(vcl::clRed);
    red.GetCanvas().FillRect(vcl::Rect(0, 0, 24, 24));
    return red.SaveToBytes();
  }();
  // The resource name is the class name in capitals. Renaming TRedPicture without this string
  // would make the painter fall back to the blank bitmap.
  return rtl::RegisterResource("TREDPICTURE", vcl::RT_BITMAP, bytes.data(), bytes.size());
}();

// The palette bitmap lies on top of the base picture, so the black outline and the silver filling
// stay visible around it. A 24 x 24 tile in 30 x 28 covers x 3 to 26 and y 2 to 25, and the probes
// sit on both sides of two opposite corners.
TEST_F(PaintersFixture, AComponentShowsItsPaletteBitmapCentredAndAnUnknownOneTheBlankBitmap) {
  const TColor blankFrame = vcl::RGB(160, 160, 160);
  {
    auto* known = Make<TRedPicture>(30, 28);
    TSheet sheet(30, 28);
    TIWZQPaintHandlerComponent(known, &sheet.Canvas()).Paint();
    EXPECT_EQ(sheet.At(0, 0), vcl::clBlack);
    EXPECT_EQ(sheet.At(2, 1), vcl::clSilver);
    EXPECT_EQ(sheet.At(3, 2), vcl::clRed) << "at ((30 - 24) div 2, (28 - 24) div 2)";
    EXPECT_EQ(sheet.At(26, 25), vcl::clRed);
    EXPECT_EQ(sheet.At(27, 26), vcl::clSilver);
  }
  auto* unknown = Make<TNoPicture>(30, 30);
  TSheet sheet(30, 30);
  TIWZQPaintHandlerComponent(unknown, &sheet.Canvas()).Paint();
  // The blank bitmap's frame starts at (3, 3), where a centred 24 x 24 picture begins in a 30 x 30
  // control, and its lighter inside starts one pixel further in.
  EXPECT_EQ(sheet.At(3, 3), blankFrame);
  EXPECT_EQ(sheet.At(4, 4), vcl::RGB(224, 224, 224));
  EXPECT_EQ(sheet.At(2, 2), vcl::clSilver);
}

// --- single controls -----------------------------------------------------------

// The box's corner (16 x 16): a sunken frame, a white square outlined in the
// frame's last pen, and the mark.
const std::vector<std::string> kUnchecked = {"................", ".ddddddddddddds.", ".d............s.", ".d.ssssssssss.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.swwwwwwwws.s.", ".d.ssssssssss.s.", ".d............s.", ".ssssssssssssss.", "................"};
// Equal to the unchecked picture except for the tick, which lies in rows 5 to 11 and columns 5 to
// 11. The '.' ring between the frame and the square is ground that the painter leaves alone.
const std::vector<std::string> kChecked = {"................", ".ddddddddddddds.", ".d............s.", ".d.ssssssssss.s.", ".d.swwwwwwwws.s.", ".d.swwwwww##s.s.", ".d.swwwww###s.s.", ".d.sw#ww##w#s.s.", ".d.sw####w#ws.s.", ".d.sw###w#wws.s.", ".d.sww#w#wwws.s.", ".d.swww#wwwws.s.", ".d.ssssssssss.s.", ".d............s.", ".ssssssssssssss.", "................"};

TEST_F(PaintersFixture, ACheckBoxIsMarkedWhenChecked) {
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    auto* box = Make<iw::TIWCheckBox>(40, 16);
    // With an empty caption no text can reach into the 16 columns that are compared.
    box->SetCaption("");
    box->SetChecked(checked);
    TSheet sheet(40, 16);
    TIWZQPaintHandlerCheckBox(box, &sheet.Canvas()).Paint();
    EXPECT_EQ(sheet.At(1, 1), vcl::RGB(96, 96, 96)) << "the box is sunken";
    EXPECT_EQ(sheet.At(14, 14), vcl::clSilver);
    std::vector<std::string> square;
    // Rows are cut to the width of the box's corner, so what the painter does further right isn't
    // checked here.
    for (const std::string& row : sheet.Rows({{kGround, '.'}, {vcl::clBlack, '#'}, {vcl::clWhite, 'w'},
                                              {vcl::clSilver, 's'}, {vcl::RGB(96, 96, 96), 'd'}}))
      square.push_back(row.substr(0, 16));
    EXPECT_EQ(square, checked ? kChecked : kUnchecked);
  }
}

// Handed a control that is no radio button, the painter doesn't fail but draws the base picture,
// black outline and silver filling. A real radio button then gets a grey ring with a white or
// black centre.
TEST_F(PaintersFixture, ARadioButtonPainterShowsTheBasePictureOfAnyOtherClass) {
  auto* edit = Make<iw::TIWEdit>(8, 6);
  TSheet sheet(8, 6);
  TIWZQPaintHandlerRadioButton(edit, &sheet.Canvas()).Paint();
  EXPECT_EQ(sheet.At(0, 0), vcl::clBlack);
  EXPECT_EQ(sheet.At(3, 3), vcl::clSilver);

  auto* radio = Make<iw::TIWRadioButton>(40, 20);
  radio->SetCaption("");
  for (bool checked : {false, true}) {
    radio->SetChecked(checked);
    TSheet face(40, 20);
    TIWZQPaintHandlerRadioButton(radio, &face.Canvas()).Paint();
    // The bullet is centred by the height of a text line. The height is asked of the canvas after
    // painting, so it is measured with the font the painter left there. With a height of 13, say,
    // y is 3 and the bullet's centre is (7, 8).
    const int y = (20 - face.Canvas().TextHeight("O")) / 2;
    EXPECT_EQ(face.At(2 + 5, y + 5), checked ? vcl::clBlack : vcl::clWhite) << "the bullet at (2, y)";
    EXPECT_EQ(face.At(2, y + 6), vcl::RGB(128, 128, 128));
  }
}

// Both -1 and an index beyond the items give the plain field. With values switched on, the item
// "two=2" shows the part after the equals sign, otherwise the whole string.
TEST_F(PaintersFixture, AComboBoxShowsTheSelectedItemOrAnEmptyField) {
  auto* combo = Make<iw::TIWComboBox>(80, 20);
  combo->SetColor(vcl::clYellow);
  combo->GetItems()->SetText("one=1\ntwo=2");
  struct Case {
    int Index;
    bool Values;
    std::string Shown;  // "" for the empty field
  };
  for (const Case& c : std::vector<Case>{{-1, false, ""}, {5, false, ""}, {1, false, "two=2"}, {1, true, "2"}}) {
    SCOPED_TRACE(c.Index);
    // The index is set while the items are still there; for 5 they are emptied afterwards.
    combo->SetItemIndex(c.Index);
    if (c.Index == 5) combo->GetItems()->SetText("");  // the index now lies beyond the items
    combo->SetItemsHaveValues(c.Values);
    TSheet sheet(80, 20);
    TIWZQPaintHandlerComboBox(combo, &sheet.Canvas()).Paint();
    // One combo box serves all cases, so the items have to be back before the next one selects
    // index 1.
    if (c.Index == 5) combo->GetItems()->SetText("one=1\ntwo=2");
    // The field as it should look: the brush and the text at (2, 2).
    TSheet field(80, 20);
    // The expected text is drawn with the combo box's own font and colour, so the pixels can be
    // compared one by one whatever font the machine provides.
    field.Canvas().Font().Assign(combo->GetFont());
    field.Canvas().Brush().SetColor(vcl::clYellow);
    field.Canvas().FillRect(vcl::Rect(3, 3, 61, 17));
    field.Canvas().TextRect(vcl::Rect(2, 2, 62, 18), 2, 2, c.Shown);
    // The compared area ends before the drop-down button and leaves out the frame, which the
    // probes below cover.
    EXPECT_TRUE(sheet.Same(field, vcl::Rect(3, 3, 61, 17)));
    EXPECT_EQ(sheet.At(70, 2), vcl::ColorToRGB(vcl::clBtnHighlight)) << "the drop-down button";
    EXPECT_EQ(sheet.At(70, 10), vcl::clBlack) << "its arrow";
    EXPECT_EQ(sheet.At(0, 0), vcl::RGB(96, 96, 96)) << "the sunken frame";
  }
}

// Painting itself resizes the label. The extra ten percent is cut to whole pixels: a text 75 wide
// gives 82. A label without auto size, or one aligned to the top, keeps its bounds.
TEST_F(PaintersFixture, AnAutoSizedLabelTakesItsTextsSizeTenPercentWiderWhenLeftAligned) {
  struct Case {
    vcl::TAlignment Alignment;
    bool AutoSize;
    vcl::TAlign Align;
    bool Resized;
  };
  const std::vector<Case> cases = {{vcl::taLeftJustify, true, vcl::alNone, true},
                                   {vcl::taRightJustify, true, vcl::alNone, true},
                                   {vcl::taCenter, true, vcl::alNone, true},
                                   {vcl::taLeftJustify, false, vcl::alNone, false},
                                   {vcl::taLeftJustify, true, vcl::alTop, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Alignment) * 10 + c.AutoSize);
    auto* label = Make<iw::TIWLabel>(200, 40);
    label->SetCaption("Wide caption");
    label->SetAlignment(c.Alignment);
    label->SetAutoSize(c.AutoSize);
    label->SetAlign(c.Align);
    // Read after SetAlign, which may change the bounds by itself, so that the later comparison
    // shows what painting alone did.
    const int W = label->GetWidth(), H = label->GetHeight();
    TSheet sheet(W, H);
    TIWZQPaintHandlerLabel(label, &sheet.Canvas()).Paint();
    // Measuring draws nothing, so one pixel is enough. It takes the label's font, which keeps the
    // expected size independent of the painter's canvas.
    TSheet measure(1, 1);
    measure.Canvas().Font().Assign(label->GetFont());
    const int tw = measure.Canvas().TextWidth("Wide caption"), th = measure.Canvas().TextHeight("Wide caption");
    if (c.Resized) {
      EXPECT_EQ(label->GetWidth(), c.Alignment == vcl::taLeftJustify ? static_cast<int>(tw * 1.1) : tw);
      EXPECT_EQ(label->GetHeight(), th);
    } else {
      EXPECT_EQ(label->GetWidth(), W);
      EXPECT_EQ(label->GetHeight(), H);
    }
    // Freed at once, so that the next case's label is laid out on a form without this one.
    label->Free();
  }
}

// The distance between bullets comes from the first caption alone: "b" and "c" are far narrower
// than "First", yet stand the same step apart.
TEST_F(PaintersFixture, AHorizontalRadioGroupStepsByTheFirstItemsWidth) {
  auto* group = Make<iw::TIWRadioGroup>(300, 40);
  group->GetItems()->SetText("First\nb\nc");
  group->SetItemIndex(1);
  group->SetLayout(iw::glHorizontal);
  TSheet sheet(300, 40);
  TIWZQPaintHandlerRadioGroup(group, &sheet.Canvas()).Paint();
  TSheet measure(1, 1);
  measure.Canvas().Font().Assign(group->GetFont());
  const int step = measure.Canvas().TextWidth("First") + 18;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sheet.At(i * step, 6), vcl::RGB(128, 128, 128)) << "a bullet's ring";
    EXPECT_EQ(sheet.At(i * step + 5, 5), i == 1 ? vcl::clBlack : vcl::clWhite) << "checked: the item index";
  }
  group->SetLayout(iw::glVertical);
  TSheet column(300, 40);
  TIWZQPaintHandlerRadioGroup(group, &column.Canvas()).Paint();
  // A row is as high as the text but at least 12, plus 2. With a text height of 13 the step is 15,
  // and the second bullet's ring is probed at (0, 21).
  const int h = std::max(measure.Canvas().TextHeight("First"), 12) + 2;
  EXPECT_EQ(column.At(0, h + 6), vcl::RGB(128, 128, 128));
  EXPECT_EQ(column.At(5, h + 5), vcl::clBlack);
  EXPECT_EQ(column.At(step + 5, 5), kGround) << "nothing to the right in a column";

  // The group is still vertical and its item index still 1, yet without items the painter falls
  // back to the base picture.
  group->GetItems()->SetText("");
  TSheet empty(6, 6);
  TIWZQPaintHandlerRadioGroup(group, &empty.Canvas()).Paint();
  EXPECT_EQ(empty.At(2, 2), vcl::clSilver) << "no items: the silver box";
}

TEST_F(PaintersFixture, AnEditHolderDrawsItsInnerEdit) {
  auto* holder = Make<iw::TIWRegion>(100, 50);
  // The holder is made the edit's owner, and no parent is set: ownership is enough for the painter
  // to find it.
  auto* edit = rtl::Create<iw::TIWEdit>(holder);
  edit->SetBounds(0, 0, 40, 20);
  edit->SetBGColor(vcl::clYellow);
  TSheet sheet(100, 50);
  TIWZQPaintHandlerEdit(holder, &sheet.Canvas()).Paint();
  EXPECT_EQ(sheet.At(0, 0), vcl::RGB(96, 96, 96));
  // The 40 x 20 edit ends at (39, 19) with a black line and a silver one inside it. The rest of
  // the 100 x 50 holder stays unpainted.
  EXPECT_EQ(sheet.At(39, 19), vcl::clBlack) << "the edit's own size, not the holder's";
  EXPECT_EQ(sheet.At(38, 18), vcl::clSilver);
  EXPECT_EQ(sheet.At(20, 10), vcl::clYellow);
  EXPECT_EQ(sheet.At(41, 21), kGround);

  auto* empty = Make<iw::TIWRegion>(10, 10);
  TSheet none(10, 10);
  // A holder that owns no edit is an error, not an empty picture: the painter throws.
  EXPECT_THROW(TIWZQPaintHandlerEdit(empty, &none.Canvas()).Paint(), rtl::EInvalidCast);
}

// The blank or tab stays at the end of the line, so line and rest joined give back the text. Cuts
// fall between UTF-8 characters, not between their bytes. Even a width of 0 takes one character,
// so a caller that wraps in a loop always gets on.
TEST_F(PaintersFixture, AMemoLineWrapsAtTheLastBlankOrTabAndALongWordIsCut) {
  TSheet sheet(1, 1);
  vcl::TCanvas& c = sheet.Canvas();
  // Widths are measured on the canvas that is also handed to the wrapping, so the cases hold for
  // any font.
  auto width = [&](const std::string& s) { return c.TextWidth(s); };
  struct Case {
    std::string Text;
    int Width;
    std::string Line, Rest;
  };
  const std::vector<Case> cases = {
      {"short", width("short"), "short", ""},
      {"one two three", width("one two th"), "one two ", "three"},
      {"one\ttwo", width("one\ttw"), "one\t", "two"},
      {"abcdefgh", width("abcde"), "abcde", "fgh"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4", width("\xC3\xA4\xC3\xB6"), "\xC3\xA4\xC3\xB6", "\xC3\xBC\xC3\xA4"},
      {"wide", 0, "w", "ide"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Text);
    EXPECT_EQ(ZQWrapTextLine(c, k.Text, k.Width), std::make_pair(k.Line, k.Rest));
  }
}

TEST_F(PaintersFixture, AMemoShowsItsLinesInItsFieldAndTheScrollBarsButtons) {
  auto* memo = Make<iw::TIWMemo>(60, 60);
  memo->SetColor(vcl::clYellow);
  memo->SetText("");
  TSheet sheet(60, 60);
  TIWZQPaintHandlerMemo(memo, &sheet.Canvas()).Paint();
  EXPECT_EQ(sheet.At(0, 0), vcl::RGB(96, 96, 96));
  EXPECT_EQ(sheet.At(20, 30), vcl::clYellow);
  EXPECT_EQ(sheet.At(44, 2), vcl::ColorToRGB(vcl::clBtnHighlight)) << "the up button from y = 2";
  EXPECT_EQ(sheet.At(50, 10), vcl::clBlack) << "its arrow";
  EXPECT_EQ(sheet.At(50, 51), vcl::clBlack) << "the down button's arrow";
  memo->SetVertScrollBar(false);
  TSheet plain(60, 60);
  TIWZQPaintHandlerMemo(memo, &plain.Canvas()).Paint();
  // Without the scroll bar its strip isn't given to the field: the pixel is ground, not yellow.
  EXPECT_EQ(plain.At(50, 10), kGround);

  memo->SetText("a b c d e f g h i j k l m n o p");
  TSheet text(60, 60);
  // The second row lies between one and two text heights below y = 2. With a height of 13 that is
  // y 15 to 27, which would be plain yellow if the line were cut off instead of wrapped.
  TIWZQPaintHandlerMemo(memo, &text.Canvas()).Paint();
  EXPECT_TRUE(text.Inked(vcl::Rect(3, 2 + text.Canvas().TextHeight("a"), 40, 2 + 2 * text.Canvas().TextHeight("a")),
                         vcl::clYellow))
      << "the long line goes on in the second row";
}

// Each class is built through its class information with a control and a canvas, without naming
// the C++ type. One check box serves them all, since nothing is painted and construction accepts a
// control of another kind.
TEST_F(PaintersFixture, ThePaintersAreRegisteredClassesWithTheDesignersConstructor) {
  auto* box = Make<iw::TIWCheckBox>(20, 20);
  TSheet sheet(20, 20);
  for (const rtl::TClassInfo* cls :
       {TIWZQPaintHandlerDsn::StaticClass(), TIWZQPaintHandlerComponent::StaticClass(),
        TIWZQPaintHandlerComboBox::StaticClass(), TIWZQPaintHandlerLabel::StaticClass(),
        TIWZQPaintHandlerCheckBox::StaticClass(), TIWZQPaintHandlerRadioButton::StaticClass(),
        TIWZQPaintHandlerRadioGroup::StaticClass(), TIWZQPaintHandlerEdit::StaticClass(),
        TIWZQPaintHandlerMemo::StaticClass()}) {
    // The caller owns the painter that Construct returns, so it is freed at the end of each turn.
    std::unique_ptr<ide::TIWPaintHandler> p(
        cls->Construct<ide::TIWPaintHandler, vcl::TControl*, vcl::TCanvas*>(box, &sheet.Canvas()));
    ASSERT_NE(p, nullptr) << cls->Name;
    EXPECT_EQ(p->GetControl(), box);
  }
}

}  // namespace zqtest_fallbackpainters
