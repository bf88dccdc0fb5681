/*
 * Translates date-time formats between notations by cutting the text into tokens and looking each
 * one up, and converts colours and cursors to and from CSS text. A token is a whole run of letters
 * or one other character, so codes must be separated: "yyyymmdd" is a single unknown token and
 * raises. The datepicker conversions and PHPToDelphi hand a rule to Translate; DelphiToPHP has its
 * own loop, because one token there can use up the next two. The public PHP functions only choose
 * a TForm, which decides whether date codes, time codes or both are accepted.
 */
#include "core/framework/common/IWZQJQCommonConvert.h"

#include <functional>

#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes,
// so that malformed text still advances).
std::size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  // 0xC0 and 0xC1 never start valid UTF-8, so they fall through to 1 together with stray
  // continuation bytes.
  if (lead >= 0xC2) return 2;
  return 1;
}

// A token that is one character other than an ASCII letter.
bool IsSeparatorToken(const std::string& tok) {
  // The size test refuses a sequence cut off at the end of the text: a lone 0xE2 announces three
  // bytes but is one, so it is no separator and the format fails.
  return !tok.empty() && !IsAsciiLetter(tok[0]) && tok.size() == CodePointLength(static_cast<unsigned char>(tok[0]));
}

// DateTime satisfies both HasDate and HasTime. The date rules are tried first, so "m" and "mm" are
// the month; minutes are "n" in platform formats and "i" in PHP ones.
enum class TForm { Date, Time, DateTime };
bool HasDate(TForm f) { return f != TForm::Time; }
bool HasTime(TForm f) { return f != TForm::Date; }

template <class E>
[[noreturn]] void Fail(const char* message, const std::string& format) {
  throw E(rtl::Format(message, {format}));
}

// Translates token by token with `rule` (token -> translation, or nullptr for
// "no rule"); an empty format fails too.
template <class E>
std::string Translate(std::string work, const std::string& original, const char* message,
                      const std::function<const char*(const std::string&)>& rule) {
  // Without this test an empty format would quietly give an empty result. The error quotes the
  // original, since the working text may have been lower-cased.
  if (work.empty()) Fail<E>(message, original);
  std::string result;
  // NextDTTok takes at least one byte from a non-empty text, so the loop ends, and an empty token
  // can only mean the end.
  for (std::string tok = NextDTTok(work, true); !tok.empty(); tok = NextDTTok(work, true)) {
    const char* t = rule(tok);
    if (!t) Fail<E>(message, original);
    // Copied before the next rule call, as the pointer may lead into a buffer that the next
    // separator overwrites.
    result += t;
  }
  return result;
}

const char* const kJSMessage = "Invalid DateTime Format for converting to Javascript: \"%s\"!";
const char* const kJSBackMessage = "Invalid Javascript Date Format: \"%s\"!";
const char* const kPHPMessage = "Invalid PHP Date/Time Format: \"%s\"!";
const char* const kToPHPMessage = "Invalid DateTime Format for converting to PHP: \"%s\"!";

std::string PHPToDelphi(const std::string& AFormat, TForm form, std::string& ASeparator) {
  ASeparator.clear();
  std::string sepSeen;
  std::string keep;  // the separator token returned as its own translation
  std::string out = Translate<EIWZQPHPToDelphiFmt>(AFormat, AFormat, kPHPMessage, [&](const std::string& t) -> const char* {
    if (HasDate(form)) {
      if (t == "j") return "d";
      if (t == "d" || t == "dd") return "dd";
      if (t == "D") return "ddd";
      if (t == "l") return "dddd";
      if (t == "m" || t == "mm") return "mm";
      if (t == "n") return "m";
      if (t == "M") return "mmm";
      if (t == "F") return "mmmm";
      if (t == "o" || t == "Y" || t == "yyyy") return "yyyy";
      if (t == "y" || t == "YY") return "yy";
    }
    if (t == " ") {
      // A blank is a separator like any other: "j F Y" separates by blanks.
      if (HasDate(form) && sepSeen.empty()) sepSeen = t;
      return " ";
    }
    if (HasTime(form)) {
      if (t == "a") return "am/pm";
      if (t == "A") return "AM/PM";
      // 12-hour "g" and 24-hour "G" both become "h"; only an am/pm code in the result tells them
      // apart. Thus "g:i A" gives "h:nn AM/PM" and "G:i" gives "h:nn".
      if (t == "g" || t == "G") return "h";
      if (t == "h" || t == "hh" || t == "H") return "hh";
      if (t == "i") return "nn";
      if (t == "s" || t == "ss") return "ss";
    }
    if (IsSeparatorToken(t)) {
      // Only the first separator is kept: "D, d/m/Y" becomes "ddd, dd/mm/yyyy" and reports ",".
      // The Time form reports none.
      if (HasDate(form) && sepSeen.empty()) sepSeen = t;
      keep = t;
      return keep.c_str();
    }
    return nullptr;
  });
  ASeparator = sepSeen;
  return out;
}

std::string DelphiToPHP(const std::string& AFormat, TForm form, std::string& ASeparator) {
  ASeparator.clear();
  std::string work = rtl::LowerCase(AFormat);
  if (work.empty()) Fail<EIWZQDelphiToPHPFmt>(kToPHPMessage, AFormat);
  std::string result, sep;
  bool twelveHour = false;
  std::size_t hourPos = std::string::npos;
  for (std::string t = NextDTTok(work, true); !t.empty(); t = NextDTTok(work, true)) {
    const char* r = nullptr;
    if (HasDate(form)) {
      if (t == "d") r = "j";
      else if (t == "dd") r = "d";
      else if (t == "ddd") r = "D";
      else if (t == "dddd") r = "l";
      else if (t == "m") r = "n";
      else if (t == "mm") r = "m";
      else if (t == "mmm") r = "M";
      else if (t == "mmmm") r = "F";
      else if (t == "yy") r = "y";
      else if (t == "yyyy") r = "Y";
    }
    if (!r && t == " ") r = " ";
    if (!r && HasTime(form)) {
      if (t == "am") {
        // "am/pm" arrives as three tokens, so the other two are taken here; the slash would
        // otherwise be read as a separator. Anything but "/" and "pm" after "am" raises.
        if (NextDTTok(work, true) != "/" || NextDTTok(work, true) != "pm") Fail<EIWZQDelphiToPHPFmt>(kToPHPMessage, AFormat);
        twelveHour = true;
        r = "a";
      } else if (t == "h" || t == "hh") {
        hourPos = result.size();
        r = t == "h" ? "G" : "H";
      } else if (t == "n" || t == "nn") {
        r = "i";
      } else if (t == "s" || t == "ss") {
        r = "s";
      }
    }
    if (r) {
      result += r;
      continue;
    }
    if (!IsSeparatorToken(t)) Fail<EIWZQDelphiToPHPFmt>(kToPHPMessage, AFormat);
    if (HasDate(form) && sep.empty()) sep = t;
    result += t;
  }
  // The hour letter is settled last, because am/pm may come after it. "hh:nn am/pm" first becomes
  // "H:i a" with hourPos 0, then "h:i a". Both hour codes are one byte, so replacing one character
  // is enough.
  if (twelveHour && hourPos != std::string::npos) result[hourPos] = result[hourPos] == 'H' ? 'h' : 'g';
  ASeparator = sep;
  return result;
}

}  // namespace

std::string NextDTTok(std::string& AFormat, bool ARemove) {
  if (AFormat.empty()) return {};
  std::size_t n = 0;
  if (IsAsciiLetter(AFormat[0])) {
    while (n < AFormat.size() && IsAsciiLetter(AFormat[n])) ++n;
  } else {
    n = std::min(AFormat.size(), CodePointLength(static_cast<unsigned char>(AFormat[0])));
  }
  std::string tok = AFormat.substr(0, n);
  if (ARemove) AFormat.erase(0, n);
  return tok;
}

std::string DelphiToJSDate(const std::string& AFormat, std::string& ASeparator) {
  // Starts as "/" and is replaced by each non-letter, so the last one wins: "ddd, dd/mm/yyyy"
  // gives "D, dd/mm/yy" and reports "/".
  std::string sep = "/", keep;
  std::string out = Translate<EIWZQJQuery>(rtl::LowerCase(AFormat), AFormat, kJSMessage, [&](const std::string& t) -> const char* {
    if (t == "d" || t == "dd" || t == "m" || t == "mm") return t == "d" ? "d" : t == "dd" ? "dd" : t == "m" ? "m" : "mm";
    if (t == "ddd") return "D";
    if (t == "dddd") return "DD";
    if (t == "mmm") return "M";
    if (t == "mmmm") return "MM";
    // The datepicker's year codes are half as long: its "y" is two digits and its "yy" four.
    if (t == "yy") return "y";
    if (t == "yyyy") return "yy";
    if (IsSeparatorToken(t)) {
      sep = keep = t;
      return keep.c_str();
    }
    return nullptr;
  });
  // Set only after success: when a token raises, the caller's separator is untouched. The PHP
  // conversions differ, as they clear it at the start.
  ASeparator = sep;
  return out;
}

std::string DelphiToJSDate(const std::string& AFormat) {
  std::string sep;
  return DelphiToJSDate(AFormat, sep);
}

std::string JSToDelphiDate(const std::string& AFormat, std::string& ASeparator) {
  std::string sep = "/", keep;
  // The text is not lower-cased, because case carries meaning here: "d" is the day number and "D"
  // the day name.
  std::string out = Translate<EIWZQJQuery>(AFormat, AFormat, kJSBackMessage, [&](const std::string& t) -> const char* {
    if (t == "d") return "d";
    if (t == "dd") return "dd";
    if (t == "m") return "m";
    if (t == "mm") return "mm";
    if (t == "D") return "ddd";
    if (t == "DD") return "dddd";
    if (t == "M") return "mmm";
    if (t == "MM") return "mmmm";
    if (t == "y") return "yy";
    if (t == "yy") return "yyyy";
    if (IsSeparatorToken(t)) {
      sep = keep = t;
      return keep.c_str();
    }
    return nullptr;
  });
  ASeparator = sep;
  return out;
}

std::string JSToDelphiDate(const std::string& AFormat) {
  std::string sep;
  return JSToDelphiDate(AFormat, sep);
}

std::string PHPToDelphiDateFmt(const std::string& AFormat, std::string& ASeparator) {
  return PHPToDelphi(AFormat, TForm::Date, ASeparator);
}
std::string PHPToDelphiDateFmt(const std::string& AFormat) {
  std::string sep;
  return PHPToDelphi(AFormat, TForm::Date, sep);
}
std::string PHPToDelphiTimeFmt(const std::string& AFormat) {
  std::string sep;
  return PHPToDelphi(AFormat, TForm::Time, sep);
}
std::string PHPToDelphiDateTimeFmt(const std::string& AFormat, std::string& ASeparator) {
  return PHPToDelphi(AFormat, TForm::DateTime, ASeparator);
}
std::string PHPToDelphiDateTimeFmt(const std::string& AFormat) {
  std::string sep;
  return PHPToDelphi(AFormat, TForm::DateTime, sep);
}

std::string DelphiToPHPDateFmt(const std::string& AFormat, std::string& ASeparator) {
  return DelphiToPHP(AFormat, TForm::Date, ASeparator);
}
std::string DelphiToPHPDateFmt(const std::string& AFormat) {
  std::string sep;
  return DelphiToPHP(AFormat, TForm::Date, sep);
}
std::string DelphiToPHPTimeFmt(const std::string& AFormat) {
  std::string sep;
  return DelphiToPHP(AFormat, TForm::Time, sep);
}
std::string DelphiToPHPDateTimeFmt(const std::string& AFormat, std::string& ASeparator) {
  return DelphiToPHP(AFormat, TForm::DateTime, ASeparator);
}
std::string DelphiToPHPDateTimeFmt(const std::string& AFormat) {
  std::string sep;
  return DelphiToPHP(AFormat, TForm::DateTime, sep);
}

// Empty, malformed and unknown text all give clNone, so a caller cannot tell them apart by the
// result.
vcl::TColor ZQColorToColor(const std::string& AText) {
  const std::string text = rtl::Trim(AText);
  if (text.empty()) return vcl::clNone;
  if (text[0] == '#') {
    // Exactly six hexadecimal digits; shorter or longer text is not read.
    if (text.size() != 7) return vcl::clNone;
    int rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      const char c = text[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return vcl::clNone;
      // Each digit shifts the earlier ones up by four bits: "#FF8000" builds 0xFF8000, and the
      // channels below come out as 255, 128 and 0.
      rgb = rgb << 4 | d;
    }
    return vcl::RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
  }
  try {
    return iw::StringToIWColor(text);
  } catch (const std::exception&) {
    return vcl::clNone;
  }
}

std::string ColorToZQColor(vcl::TColor AColor) {
  // clNone is a marker, not a colour; its bytes would otherwise be written out like those of an
  // ordinary one.
  if (AColor == vcl::clNone) return {};
  static const char* const kHex = "0123456789abcdef";
  std::string s = "#";
  for (int v : {vcl::GetRValue(AColor), vcl::GetGValue(AColor), vcl::GetBValue(AColor)}) {
    // Two digits per channel, the high one first, so a value of 10 gives "0a" and the text is
    // always seven characters long.
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

std::string ZQCursorOrdinalToString(int AOrdinal, bool AAutoAsText) {
  static const char* const kNames[] = {nullptr,     "crosshair", "default",   "pointer",   "move",     "e-resize",
                                       "ne-resize", "nw-resize", "n-resize",  "se-resize", "sw-resize", "s-resize",
                                       "w-resize",  "text",      "wait",      "pointer",   "help"};
  // Must come before the table is read: entry 0 is a null pointer, from which no string may be
  // built.
  if (AOrdinal == 0) return AAutoAsText ? "auto" : "";
  if (AOrdinal < 0 || AOrdinal >= static_cast<int>(std::size(kNames))) return "auto";
  return kNames[AOrdinal];
}

std::string ZQCursorToString(iw::TIWCursor ACursor, bool AAutoAsText) {
  // The framework's cursor kinds at their places in the table above.
  int ordinal = -1;
  // A cursor without a case keeps -1, which ZQCursorOrdinalToString answers with "auto" whatever
  // AAutoAsText says; only c_Default depends on that flag. Positions 2 and 15 are not reached from
  // here.
  switch (ACursor) {
    case iw::c_Default: ordinal = 0; break;
    case iw::c_Auto: ordinal = -1; break;
    case iw::c_CrossHair: ordinal = 1; break;
    case iw::c_Pointer: ordinal = 3; break;
    case iw::c_Move: ordinal = 4; break;
    case iw::c_EResize: ordinal = 5; break;
    case iw::c_NEResize: ordinal = 6; break;
    case iw::c_NWResize: ordinal = 7; break;
    case iw::c_NResize: ordinal = 8; break;
    case iw::c_SEResize: ordinal = 9; break;
    case iw::c_SWResize: ordinal = 10; break;
    case iw::c_SResize: ordinal = 11; break;
    case iw::c_WResize: ordinal = 12; break;
    case iw::c_Text: ordinal = 13; break;
    case iw::c_Wait: ordinal = 14; break;
    case iw::c_Help: ordinal = 16; break;
  }
  return ZQCursorOrdinalToString(ordinal, AAutoAsText);
}

std::string ZQCursorToCss(iw::TIWCursor ACursor, bool AAutoAsText) {
  return rtl::Format("cursor: %s;", {ZQCursorToString(ACursor, AAutoAsText)});
}

}  // namespace zq
