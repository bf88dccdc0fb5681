// Date-format, colour and cursor conversions.
#include <gtest/gtest.h>

#include "core/framework/common/IWZQJQCommonConvert.h"

namespace {

using namespace zq;

// Checks the text converters for date formats, colours and cursors. A tokenizer takes a format
// apart from its front; the format converters go between the Delphi, JavaScript and PHP spellings;
// the colour and cursor functions go between toolkit values and web text. The tables pair an input
// with its expected text, and in the PHP tables nullptr marks a conversion that must throw.
// Converters given a second string report the separator in it, and some tests pass the same
// variable to several calls, so each call must overwrite the earlier answer.
TEST(NextDTTokTest, LettersGroupOtherCharactersStandAlone) {
  std::string f = "dd/MMyy é-x";
  // The second argument decides whether the token is consumed: with false the format stays whole,
  // with true the token is cut from its front.
  EXPECT_EQ(NextDTTok(f, false), "dd");
  EXPECT_EQ(f, "dd/MMyy é-x");
  std::vector<std::string> toks;
  // The empty token ends the loop, so the tokenizer must shorten the format on every call. "MMyy"
  // comes out as one token because different letters still group.
  for (std::string t = NextDTTok(f, true); !t.empty(); t = NextDTTok(f, true)) toks.push_back(t);
  EXPECT_EQ(toks, (std::vector<std::string>{"dd", "/", "MMyy", " ", "é", "-", "x"}));
  EXPECT_EQ(f, "");
  EXPECT_EQ(NextDTTok(f, true), "");
}

TEST(NextDTTokTest, TakesAWholeCodePointNotAByte) {
  // The escape ends at the m because m is no hex digit; a letter from a to f would be read as part
  // of it.
  std::string f = "\xE2\x80\x94mm";  // an em dash, then letters
  EXPECT_EQ(NextDTTok(f, true), "\xE2\x80\x94");
  EXPECT_EQ(f, "mm");
  std::string four = "\xF0\x9F\x93\x85";  // one four-byte character
  EXPECT_EQ(NextDTTok(four, true), "\xF0\x9F\x93\x85");
  std::string cut = "\xE2\x80";  // a truncated sequence does not read past the end
  EXPECT_EQ(NextDTTok(cut, true), "\xE2\x80");
  EXPECT_EQ(cut, "");
}

// One row for either direction: In is a Delphi format in the first table and a JavaScript one in
// the second, and Sep is the separator expected from the same call.
struct TDateCase {
  const char* In;
  const char* Out;
  const char* Sep;
};

TEST(DelphiToJSDateTest, Table) {
  // The upper-case first row shows that Delphi formats are matched without regard to case. In
  // "dddd, d mmmm yyyy" the reported separator is the blank, not the comma before it. Year letters
  // halve, so "yyyy" becomes "yy" and "yy" becomes "y".
  for (const TDateCase& c : {TDateCase{"DD/MM/YYYY", "dd/mm/yy", "/"}, TDateCase{"d-mmm-yy", "d-M-y", "-"},
                             TDateCase{"dddd, d mmmm yyyy", "DD, d MM yy", " "}, TDateCase{"ddd.m", "D.m", "."},
                             TDateCase{"dd\xE2\x80\x94mm", "dd\xE2\x80\x94mm", "\xE2\x80\x94"}}) {
    std::string sep;
    EXPECT_EQ(DelphiToJSDate(c.In, sep), c.Out) << c.In;
    EXPECT_EQ(sep, c.Sep) << c.In;
  }
  std::string sep;
  EXPECT_EQ(DelphiToJSDate("yyyy", sep), "yy");
  EXPECT_EQ(sep, "/");  // the default when there is no separator
}

TEST(DelphiToJSDateTest, FailuresNameTheFormatAsGiven) {
  // In turn: a time token in a date, letters with no separator between them, an empty format, and
  // a year of three letters.
  for (const char* bad : {"dd/mm/yyyy hh", "ddmmyyyy", "", "dd/MM/YYY"}) {
    try {
      DelphiToJSDate(bad);
      ADD_FAILURE() << bad;
    } catch (const EIWZQJQuery& e) {
      // The quoted format keeps its own case, as in "dd/MM/YYY", although matching ignores case.
      EXPECT_EQ(e.Message(), std::string("Invalid DateTime Format for converting to Javascript: \"") + bad + "\"!");
    }
  }
}

TEST(JSToDelphiDateTest, TableAndFailure) {
  for (const TDateCase& c : {TDateCase{"dd/mm/yy", "dd/mm/yyyy", "/"}, TDateCase{"DD, d MM yy", "dddd, d mmmm yyyy", " "},
                             TDateCase{"D M y", "ddd mmm yy", " "}, TDateCase{"d.m", "d.m", "."}}) {
    std::string sep;
    EXPECT_EQ(JSToDelphiDate(c.In, sep), c.Out) << c.In;
    EXPECT_EQ(sep, c.Sep) << c.In;
  }
  // Case carries meaning on this side: "M" is the short month name "mmm", while "m" is the month
  // number.
  EXPECT_THROW(JSToDelphiDate("dd/mm/YY"), EIWZQJQuery);  // case-sensitive
  try {
    JSToDelphiDate("");
    ADD_FAILURE();
  } catch (const EIWZQJQuery& e) {
    EXPECT_EQ(e.Message(), "Invalid Javascript Date Format: \"\"!");
  }
}

TEST(PHPToDelphiTest, EveryRow) {
  struct TCase {
    const char* In;
    const char* Date;      // nullptr: the date form fails
    const char* Time;      // nullptr: the time form fails
  };
  // Single PHP letters and doubled ones are both accepted, so "d" and "dd" give the same "dd". The
  // unpadded day is "j" and the unpadded month is "n". Blank and colon pass in both forms, while
  // other tokens belong to the date or to the time only.
  for (const TCase& c : {
           TCase{"j", "d", nullptr}, TCase{"d", "dd", nullptr}, TCase{"dd", "dd", nullptr}, TCase{"D", "ddd", nullptr},
           TCase{"l", "dddd", nullptr}, TCase{"m", "mm", nullptr}, TCase{"mm", "mm", nullptr}, TCase{"n", "m", nullptr},
           TCase{"M", "mmm", nullptr}, TCase{"F", "mmmm", nullptr}, TCase{"o", "yyyy", nullptr},
           TCase{"Y", "yyyy", nullptr}, TCase{"yyyy", "yyyy", nullptr}, TCase{"y", "yy", nullptr},
           TCase{"YY", "yy", nullptr}, TCase{" ", " ", " "}, TCase{"a", nullptr, "am/pm"}, TCase{"A", nullptr, "AM/PM"},
           TCase{"g", nullptr, "h"}, TCase{"G", nullptr, "h"}, TCase{"h", nullptr, "hh"}, TCase{"hh", nullptr, "hh"},
           TCase{"H", nullptr, "hh"}, TCase{"i", nullptr, "nn"}, TCase{"s", nullptr, "ss"}, TCase{"ss", nullptr, "ss"},
           TCase{":", ":", ":"}, TCase{"Ymd", nullptr, nullptr}, TCase{"", nullptr, nullptr}}) {
    // The else binds to the outer if even without braces, because the gtest macros guard against a
    // dangling else.
    if (c.Date) EXPECT_EQ(PHPToDelphiDateFmt(c.In), c.Date) << c.In;
    else EXPECT_THROW(PHPToDelphiDateFmt(c.In), EIWZQPHPToDelphiFmt) << c.In;
    if (c.Time) EXPECT_EQ(PHPToDelphiTimeFmt(c.In), c.Time) << c.In;
    else EXPECT_THROW(PHPToDelphiTimeFmt(c.In), EIWZQPHPToDelphiFmt) << c.In;
  }
}

TEST(PHPToDelphiTest, DateTimeAndSeparators) {
  std::string sep;
  // The blank and the colons that follow do not replace the slash: the first separator wins.
  EXPECT_EQ(PHPToDelphiDateTimeFmt("d/m/Y H:i:s", sep), "dd/mm/yyyy hh:nn:ss");
  EXPECT_EQ(sep, "/");
  EXPECT_EQ(PHPToDelphiDateFmt("Y-m-d", sep), "yyyy-mm-dd");
  EXPECT_EQ(sep, "-");  // the first one
  EXPECT_EQ(PHPToDelphiDateFmt("Y m", sep), "yyyy mm");
  EXPECT_EQ(sep, " ");  // a blank separates like any other character
  EXPECT_EQ(PHPToDelphiDateTimeFmt("d M y H:i", sep), "dd mmm yy hh:nn");
  EXPECT_EQ(sep, " ");
  // With no date part the colon is reported, and the blank left by the previous call is gone.
  EXPECT_EQ(PHPToDelphiDateTimeFmt("H:i", sep), "hh:nn");
  EXPECT_EQ(sep, ":");
  EXPECT_EQ(PHPToDelphiTimeFmt("H i"), "hh nn");
  try {
    PHPToDelphiDateFmt("Ymd");
    ADD_FAILURE();
  } catch (const EIWZQPHPToDelphiFmt& e) {
    EXPECT_EQ(e.Message(), "Invalid PHP Date/Time Format: \"Ymd\"!");
  }
}

TEST(DelphiToPHPTest, EveryRow) {
  struct TCase {
    const char* In;
    const char* Date;
    const char* Time;
  };
  // A lone "h" becomes the 24-hour "G", but "h:nn am/pm" gives "g:i a": the marker at the end
  // changes the hour letter before it, so hours cannot be settled token by token from the left.
  // "n" and "nn" both become "i", and a partial marker such as "am" fails.
  for (const TCase& c : {
           TCase{"d", "j", nullptr}, TCase{"dd", "d", nullptr}, TCase{"ddd", "D", nullptr}, TCase{"dddd", "l", nullptr},
           TCase{"m", "n", nullptr}, TCase{"mm", "m", nullptr}, TCase{"mmm", "M", nullptr}, TCase{"mmmm", "F", nullptr},
           TCase{"yy", "y", nullptr}, TCase{"YYYY", "Y", nullptr}, TCase{" ", " ", " "}, TCase{"h", nullptr, "G"},
           TCase{"hh", nullptr, "H"}, TCase{"n", nullptr, "i"}, TCase{"nn", nullptr, "i"}, TCase{"s", nullptr, "s"},
           TCase{"ss", nullptr, "s"}, TCase{"am/pm", nullptr, "a"}, TCase{"hh:nn", nullptr, "H:i"},
           TCase{"h:nn am/pm", nullptr, "g:i a"}, TCase{"hh:nn AM/PM", nullptr, "h:i a"}, TCase{"am", nullptr, nullptr},
           TCase{"am/p", nullptr, nullptr}, TCase{"ddmm", nullptr, nullptr}, TCase{"", nullptr, nullptr}}) {
    if (c.Date) EXPECT_EQ(DelphiToPHPDateFmt(c.In), c.Date) << c.In;
    else EXPECT_THROW(DelphiToPHPDateFmt(c.In), EIWZQDelphiToPHPFmt) << c.In;
    if (c.Time) EXPECT_EQ(DelphiToPHPTimeFmt(c.In), c.Time) << c.In;
    else EXPECT_THROW(DelphiToPHPTimeFmt(c.In), EIWZQDelphiToPHPFmt) << c.In;
  }
}

TEST(DelphiToPHPTest, DateTimeAndFailureText) {
  std::string sep;
  EXPECT_EQ(DelphiToPHPDateFmt("dd/mm/yyyy", sep), "d/m/Y");
  EXPECT_EQ(sep, "/");
  EXPECT_EQ(DelphiToPHPDateTimeFmt("dd.mm.yyyy h:nn am/pm", sep), "d.m.Y g:i a");
  EXPECT_EQ(sep, ".");
  EXPECT_EQ(DelphiToPHPDateTimeFmt("yyyy-mm-dd hh:mm"), "Y-m-d H:m");  // "mm" stays the month
  try {
    DelphiToPHPTimeFmt("hh:nn zz");
    ADD_FAILURE();
  } catch (const EIWZQDelphiToPHPFmt& e) {
    EXPECT_EQ(e.Message(), "Invalid DateTime Format for converting to PHP: \"hh:nn zz\"!");
  }
}

TEST(ColorTest, RoundTripAndEdges) {
  // A colour number holds red in its lowest byte, so 0x0000FF is written with ff first.
  EXPECT_EQ(ColorToZQColor(0x0000FF), "#ff0000");
  EXPECT_EQ(ZQColorToColor("#ff0000"), 0x0000FF);
  EXPECT_EQ(ZQColorToColor("#1A2b3C"), vcl::RGB(0x1A, 0x2B, 0x3C));
  EXPECT_EQ(ColorToZQColor(vcl::RGB(0x1A, 0x2B, 0x3C)), "#1a2b3c");
  EXPECT_EQ(ColorToZQColor(vcl::clNone), "");
  // Hash text needs exactly six hex digits, so the short "#fff" is refused too. Unusable text
  // yields clNone instead of an exception.
  for (const char* none : {"", "   ", "#fff", "#", "#12345", "#1234567", "#gg0000", "no-such-colour"})
    EXPECT_EQ(ZQColorToColor(none), vcl::clNone) << none;
  EXPECT_EQ(ZQColorToColor("clRed"), vcl::clRed);
  // Names are trimmed and also work without the cl prefix.
  EXPECT_EQ(ZQColorToColor(" red "), vcl::clRed);
}

TEST(ColorTest, ShortHashTextReadsNothingPastItsEnd) {
  // The text lives in an exactly sized heap buffer: the sanitizer reports any
  // read beyond it.
  auto* p = new char[4]{'#', 'f', 'f', 'f'};
  std::string text(p, 4);
  delete[] p;
  EXPECT_EQ(ZQColorToColor(text), vcl::clNone);
}

TEST(CursorTest, TableByOrdinalAndByCursor) {
  const char* expected[] = {"", "crosshair", "default", "pointer", "move", "e-resize", "ne-resize", "nw-resize",
                            "n-resize", "se-resize", "sw-resize", "s-resize", "w-resize", "text", "wait",
                            "pointer", "help"};
  // Ordinals 3 and 15 share "pointer", so a name does not lead back to one ordinal. Ordinal 0 is
  // empty here and "auto" when the flag is true.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(ZQCursorOrdinalToString(i, false), expected[i]) << i;
  EXPECT_EQ(ZQCursorOrdinalToString(0, true), "auto");
  // Past either end of the table the answer is "auto" even with the flag false.
  EXPECT_EQ(ZQCursorOrdinalToString(17, false), "auto");
  EXPECT_EQ(ZQCursorOrdinalToString(-1, false), "auto");

  EXPECT_EQ(ZQCursorToCss(iw::c_Pointer, false), "cursor: pointer;");
  EXPECT_EQ(ZQCursorToString(iw::c_Default, false), "");
  EXPECT_EQ(ZQCursorToString(iw::c_Default, true), "auto");
  EXPECT_EQ(ZQCursorToString(iw::c_Auto, false), "auto");
  EXPECT_EQ(ZQCursorToString(iw::c_Help, false), "help");
  EXPECT_EQ(ZQCursorToString(iw::c_CrossHair, false), "crosshair");
  EXPECT_EQ(ZQCursorToString(iw::c_Wait, false), "wait");
  EXPECT_EQ(ZQCursorToString(iw::c_SWResize, false), "sw-resize");
}

}  // namespace
