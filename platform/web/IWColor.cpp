/*
 * Converts colours and cursors to and from text, leaving colour names and notations to the vcl
 * helpers and mapping cursors in a plain switch.
 */
#include "platform/web/IWColor.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace iw {

TIWColor StringToIWColor(std::string_view text) {
  std::string t = rtl::Trim(text);
  // Trimming comes first, so text of blanks alone also gives clNone and never reaches the parser
  // that throws.
  if (t.empty()) return vcl::clNone;
  // The two parsers that answer false on failure run before the one that raises, whose exception
  // would end the search.
  vcl::TColor c;
  if (vcl::IdentToColor(t, c)) return c;
  if (vcl::TryWebColorStrToColor(t, c)) return c;
  return vcl::StringToColor(t);  // "$..." and decimal; raises EConvertError
}

std::string IWColorToString(TIWColor color) { return vcl::ColorToString(color); }

const rtl::TTypeInfo* TypeInfoTIWColor() {
  static const rtl::TTypeInfo* const t = rtl::MakeOrdinalTypeInfo("TIWColor", rtl::otSLong);
  return t;
}

bool IWColorToIdent(TIWColor color, std::string& ident) { return vcl::ColorToIdent(color, ident); }

std::string IWColorToRGBString(TIWColor color) {
  // clDefault also gives empty text, before any conversion is tried.
  if (color == vcl::clNone || color == vcl::clDefault) return "";
  return vcl::ColorToWebColorStr(color);
}

std::string IWCursorToCSS(TIWCursor cursor) {
  switch (cursor) {
    case c_Default: return "";
    case c_Auto: return "auto";
    case c_CrossHair: return "crosshair";
    case c_Pointer: return "pointer";
    case c_Move: return "move";
    case c_EResize: return "e-resize";
    case c_NEResize: return "ne-resize";
    case c_NWResize: return "nw-resize";
    case c_NResize: return "n-resize";
    case c_SEResize: return "se-resize";
    case c_SWResize: return "sw-resize";
    case c_SResize: return "s-resize";
    case c_WResize: return "w-resize";
    case c_Text: return "text";
    case c_Wait: return "wait";
    case c_Help: return "help";
  }
  // Each enumerator returns above; without a default label, compilers can warn when a new cursor
  // lacks its case.
  return "";
}

}  // namespace iw
