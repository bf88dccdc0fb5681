// The web framework's colour editor and colour dialog: values in and out,
// the value list, the dialog's answer and the swatch's pixels.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ide/DesignHost.h"
#include "platform/ide/IWColorEditor.h"
#include "platform/ide/IWColorForm.h"
#include "platform/web/IWColor.h"

namespace {

using namespace ide;

class TSwatchHolder : public rtl::TComponent {
  RTL_DECLARE_CLASS(TSwatchHolder, rtl::TComponent)
 public:
  using rtl::TComponent::TComponent;
  vcl::TColor Color = vcl::clRed;
};
RTL_DEFINE_CLASS(TSwatchHolder, "IWColorEditorTest") {
  // Gives the property the type info TIWColor, the type that the design host test registers the
  // colour editor for.
  c.Prop("Color", &TSwatchHolder::Color, &TSwatchHolder::Color).Type(&iw::TypeInfoTIWColor);
}

// A form with a colour of its own, for the design host.
class TSwatchForm : public rtl::TDataModule {
  RTL_DECLARE_CLASS(TSwatchForm, rtl::TDataModule)
 public:
  using rtl::TDataModule::TDataModule;
  vcl::TColor Color = vcl::clRed;
};
RTL_DEFINE_CLASS(TSwatchForm, "IWColorEditorTest") {
  // The default repeats the member's initial value; keep the two equal.
  c.Prop("Color", &TSwatchForm::Color, &TSwatchForm::Color).Type(&iw::TypeInfoTIWColor).Default(vcl::clRed);
}

// One editor over several objects, as with a multiple selection. The editor is given raw pointers
// to the holders, so Holders is declared first and outlives it.
struct TColorRow {
  explicit TColorRow(int ACount = 1) {
    std::vector<TInstProp> props;
    for (int i = 0; i < ACount; ++i) {
      Holders.push_back(std::make_unique<TSwatchHolder>(nullptr));
      props.push_back({Holders.back().get(), rtl::GetPropInfo(Holders.back().get(), "Color")});
    }
    Editor.Initialize(props);
  }
  std::vector<std::unique_ptr<TSwatchHolder>> Holders;
  TIWColorEditor Editor{nullptr};
};

// Answers the next modal form with `AAnswer`, restoring the previous handler.
struct TModalAnswer {
  // The handler captures this, so the object must stay where it is until the destructor puts the
  // previous handler back. Declare it in a scope that covers just the dialogs it should answer.
  explicit TModalAnswer(std::function<vcl::TModalResult(TIWColorForm*)> AAnswer)
      : Previous(vcl::SetShowModalHandler([this, AAnswer](vcl::TForm* f) {
          ++Shown;
          auto* form = dynamic_cast<TIWColorForm*>(f);
          // A modal form of another type is counted but cancelled, without asking AAnswer.
          return form ? AAnswer(form) : vcl::mrCancel;
        })) {}
  ~TModalAnswer() { vcl::SetShowModalHandler(std::move(Previous)); }
  vcl::TShowModalHandler Previous;
  int Shown = 0;
};

TEST(IWColorEditor, TypedTextStoresTheColourAndShowsItsName) {
  // Covers a name with and without "cl", web notation, surrounding spaces, a raw number and empty
  // text. "#ff0000" is read as RRGGBB, while the digits after "$" are the stored value itself.
  struct Case {
    const char* Typed;
    vcl::TColor Stored;
    const char* Shown;
  };
  const Case cases[] = {
      {"clRed", vcl::clRed, "clRed"},        {"red", vcl::clRed, "clRed"},
      {"#ff0000", vcl::clRed, "clRed"},      {" clNavy ", vcl::clNavy, "clNavy"},
      {"$00123456", 0x123456, "$00123456"}, {"", vcl::clNone, "clNone"},
      {"clBtnFace", vcl::clBtnFace, "clBtnFace"}};
  for (const Case& c : cases) {
    TColorRow row;
    row.Editor.SetValue(c.Typed);
    EXPECT_EQ(row.Holders[0]->Color, c.Stored) << c.Typed;
    EXPECT_EQ(row.Editor.GetValue(), c.Shown) << c.Typed;
  }
}

TEST(IWColorEditor, TextThatIsNoColourRaisesAndKeepsTheColour) {
  // An unknown name, a web colour with only five digits and a number with invalid hex digits.
  for (const char* bad : {"nope", "#12345", "$zz"}) {
    // The two holders have different colours, so a write to either of them before the error would
    // show.
    TColorRow row(2);
    row.Holders[1]->Color = vcl::clBlue;
    EXPECT_THROW(row.Editor.SetValue(bad), EPropertyError) << bad;
    EXPECT_EQ(row.Holders[0]->Color, vcl::clRed);
    EXPECT_EQ(row.Holders[1]->Color, vcl::clBlue);
  }
}

TEST(IWColorEditor, OffersTheColourNamesThroughADialog) {
  TColorRow row;
  EXPECT_EQ(row.Editor.GetAttributes(), (TPropertyAttributes{paMultiSelect, paDialog, paValueList, paRevertable}));
  std::vector<std::string> values;
  row.Editor.GetValues([&](const std::string& v) { values.push_back(v); });
  const std::vector<std::string> expected = {
      "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray", "clSilver", "clRed",
      "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite", "clMoneyGreen", "clSkyBlue", "clCream",
      "clMedGray", "clActiveBorder", "clActiveCaption", "clAppWorkSpace", "clBackground",
      "clBtnFace", "clBtnHighlight", "clBtnShadow", "clBtnText", "clCaptionText", "clDefault",
      "clGradientActiveCaption", "clGradientInactiveCaption", "clGrayText", "clHighlight", "clHighlightText",
      "clHotLight", "clInactiveBorder", "clInactiveCaption", "clInactiveCaptionText", "clInfoBk", "clInfoText",
      "clMenu", "clMenuBar", "clMenuHighlight", "clMenuText", "clNone", "clScrollBar", "cl3DDkShadow", "cl3DLight",
      "clWindow", "clWindowFrame", "clWindowText"};
  // Compares the order too, which matters because the dialog tests pick list entries by index.
  EXPECT_EQ(values, expected);
}

TEST(IWColorDialog, StartsOnTheValueAndOkStoresTheChoice) {
  TColorRow row;
  std::string seen;
  std::vector<std::string> offered;
  {
    // The lambda runs inside Edit, while the dialog is open, so it copies what it sees into locals
    // that are checked afterwards.
    TModalAnswer answer([&](TIWColorForm* f) {
      seen = f->GetColorName();
      offered = f->GetColors();
      f->SetColorName("#00ff00");
      return vcl::mrOk;
    });
    row.Editor.Edit();
    EXPECT_EQ(answer.Shown, 1);
  }
  EXPECT_EQ(seen, "clRed");
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), "clBlack");
  // "#00ff00" equals clLime, so the editor shows the name and not the typed text.
  EXPECT_EQ(row.Holders[0]->Color, vcl::clLime);
  EXPECT_EQ(row.Editor.GetValue(), "clLime");
}

TEST(IWColorDialog, AColourPickedInTheListIsTheChoice) {
  TColorRow row;
  // Starts at -2 because -1 is the list's own value for "nothing selected".
  int shown = -2;
  {
    TModalAnswer answer([&](TIWColorForm* f) {
      shown = f->lbColors->GetItemIndex();
      // Only the list selection changes here; the form's colour name is never set directly.
      f->lbColors->SetItemIndex(f->lbColors->GetItems()->IndexOf("clAqua"));
      return vcl::mrOk;
    });
    row.Editor.Edit();
  }
  EXPECT_EQ(shown, 9);  // clRed, the value, is selected when the dialog shows
  EXPECT_EQ(row.Holders[0]->Color, vcl::clAqua);
}

TEST(IWColorDialog, AnsweredByADesignHostScript) {
  rtl::RegisterClass(TSwatchForm::StaticClass());
  {
    // What is registered inside this scope belongs to the package "colourdialog", so
    // WithdrawPackage can take it back by name after the run.
    TPackageScope scope("colourdialog");
    RegisterPropertyEditor(iw::TypeInfoTIWColor(), TSwatchForm::StaticClass(), "", TIWColorEditor::StaticClass());
  }
  // Answers are queued before the "dblclick" that opens the dialog and are used up by it. Index 12
  // is clBlue in the name list. The third dialog selects index 0, clBlack, but is cancelled, so
  // the second colour stays.
  std::istringstream in(
      "form TSwatchForm TSwatchForm1 SwatchForm1\n"
      "answer set lbColors.ItemIndex 12\n"
      "answer press OK\n"
      "dblclick Color\n"
      "write\n"
      "answer set IWColorForm.ColorName #123456\n"
      "answer press OK\n"
      "dblclick Color\n"
      "answer set lbColors.ItemIndex 0\n"
      "answer press Cancel\n"
      "dblclick Color\n"
      "write\n");
  std::ostringstream out, err;
  {
    TDesignHost host;
    EXPECT_TRUE(host.Run(in, out, err));
  }
  WithdrawPackage("colourdialog");
  EXPECT_EQ(err.str(), "");
  // The second number is "#123456" with red in the lowest byte: 0x563412 is 5649426.
  EXPECT_EQ(out.str(),
            "dialog Select Color: OK\n"
            "object SwatchForm1: TSwatchForm1\n"
            "  Color = 16711680\n"  // clBlue: form files hold the number
            "end\n"
            "dialog Select Color: OK\n"
            "dialog Select Color: Cancel\n"
            "object SwatchForm1: TSwatchForm1\n"
            "  Color = 5649426\n"
            "end\n");
}

TEST(IWColorDialog, CancelChangesNothing) {
  TColorRow row;
  TModalAnswer answer([](TIWColorForm* f) {
    f->SetColorName("clBlue");
    return vcl::mrCancel;
  });
  row.Editor.Edit();
  EXPECT_EQ(answer.Shown, 1);
  // The dialog's choice had already changed to clBlue; without OK it never reaches the property.
  EXPECT_EQ(row.Holders[0]->Color, vcl::clRed);
}

TEST(IWColorDialog, AColourWithoutANameJoinsTheListOnce) {
  // Shared by all the dialogs below, so the second run finds the colour already in it.
  rtl::TStringList list;
  for (int run = 0; run < 2; ++run) {
    TModalAnswer answer([](TIWColorForm* f) {
      f->SetColorName("#123456");
      return vcl::mrOk;
    });
    // Serves as both input and output: the colour the dialog starts on, then the one chosen.
    std::string ident = "clRed";
    ASSERT_TRUE(ExecuteIWColorDialog(&list, ident));
    EXPECT_EQ(ident, "#123456");
  }
  // A single line, though the colour was chosen twice.
  EXPECT_EQ(list.GetText(), "#123456\r\n");
  // A named colour never joins it; the list's colours are offered after the names.
  TModalAnswer answer([](TIWColorForm* f) {
    EXPECT_EQ(f->GetColors().back(), "#123456");
    f->SetColorName("clAqua");
    return vcl::mrOk;
  });
  std::string ident;
  ASSERT_TRUE(ExecuteIWColorDialog(&list, ident));
  // Still only "#123456", as clAqua has a name.
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(IWColorDialog, TextThatIsNoColourIsRefusedAndTheChoiceKept) {
  // The form is used without being shown, so no modal handler is needed.
  std::unique_ptr<TIWColorForm> form(rtl::Create<TIWColorForm>(nullptr));
  form->SetColorName("clRed");
  // The form raises EConvertError, whereas the editor reports bad text as EPropertyError.
  EXPECT_THROW(form->SetColorName("nope"), rtl::EConvertError);
  EXPECT_EQ(form->GetColorName(), "clRed");
}

// The swatch of a row 16 pixels high in a 100 x 16 cell on white.
TEST(IWColorEditor, SwatchBorderFollowsTheColourAndTheSelection) {
  struct Case {
    vcl::TColor Color;
    bool Selected;
    vcl::TColor Border;
  };
  const vcl::TColor dark = vcl::RGB(10, 20, 30);
  // A colour byte above 192 gives a black border, selected or not: 200 and 193 do, 192 does not.
  // Otherwise the border is white when selected and the swatch's own colour when not.
  const Case cases[] = {{vcl::RGB(200, 0, 0), false, vcl::clBlack},
                        {vcl::RGB(0, 0, 193), true, vcl::clBlack},
                        {vcl::RGB(192, 192, 192), false, vcl::RGB(192, 192, 192)},
                        {dark, true, vcl::clWhite},
                        {dark, false, dark}};
  for (const Case& c : cases) {
    vcl::TBitmap bmp(100, 16);
    vcl::TCanvas& canvas = bmp.GetCanvas();
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect({0, 0, 100, 16});
    // A colour the swatch does not use, so the checks below can tell that the pen, like the brush,
    // is put back as it was.
    canvas.Pen().SetColor(vcl::clGreen);
    // Returns the x where the swatch ends. It is a square as wide as the row is high, so 16 here.
    EXPECT_EQ(DrawIWColorSwatch(&canvas, {0, 0, 100, 16}, c.Color, c.Selected), 16);
    // The outermost ring of pixels stays untouched: the border runs from 1 to 14, so (0, 0) and
    // (15, 15) are still white.
    EXPECT_EQ(canvas.GetPixel(0, 0), vcl::clWhite) << c.Color;
    EXPECT_EQ(canvas.GetPixel(15, 15), vcl::clWhite) << c.Color;
    EXPECT_EQ(canvas.GetPixel(1, 1), c.Border) << c.Color;
    EXPECT_EQ(canvas.GetPixel(14, 8), c.Border) << c.Color;
    EXPECT_EQ(canvas.GetPixel(8, 8), c.Color) << c.Color;
    EXPECT_EQ(canvas.GetPixel(16, 8), vcl::clWhite) << c.Color;
    EXPECT_EQ(canvas.Pen().GetColor(), vcl::clGreen);
    EXPECT_EQ(canvas.Brush().GetColor(), vcl::clWhite);
    EXPECT_EQ(canvas.Brush().GetStyle(), vcl::bsSolid);
  }
}

// Looks for any pixel that is not white in columns AFromX up to but not including AToX. It expects
// a canvas 16 pixels high that was filled with white first.
bool InkIn(vcl::TCanvas& ACanvas, int AFromX, int AToX) {
  for (int x = AFromX; x < AToX; ++x)
    for (int y = 0; y < 16; ++y)
      if (ACanvas.GetPixel(x, y) != vcl::clWhite) return true;
  return false;
}

TEST(IWColorEditor, RowShowsTheSwatchWithTheNameRightOfIt) {
  TColorRow row;
  vcl::TBitmap bmp(120, 16);
  vcl::TCanvas& canvas = bmp.GetCanvas();
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect({0, 0, 120, 16});
  canvas.Font().SetColor(vcl::clBlack);
  row.Editor.PropDrawValue(&canvas, {0, 0, 120, 16}, false);
  EXPECT_EQ(canvas.GetPixel(8, 8), vcl::clRed);
  // Drawn as a selected choice: red's byte above 192 gives a black border.
  EXPECT_EQ(canvas.GetPixel(1, 1), vcl::clBlack);
  // The swatch takes columns 0 to 15, so ink from 16 on can only be the name.
  EXPECT_TRUE(InkIn(canvas, 16, 120));
}

TEST(IWColorEditor, MixedSelectionShowsNoSwatch) {
  TColorRow row(2);
  row.Holders[1]->Color = vcl::clBlue;
  vcl::TBitmap bmp(120, 16);
  vcl::TCanvas& canvas = bmp.GetCanvas();
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect({0, 0, 120, 16});
  row.Editor.PropDrawValue(&canvas, {0, 0, 120, 16}, false);
  // Red and blue share no value, so the whole cell stays white: no swatch and no text either.
  EXPECT_FALSE(InkIn(canvas, 0, 120));
}

}  // namespace
