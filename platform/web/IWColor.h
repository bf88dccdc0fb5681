// Colours and cursors of the web framework: conversions between the
// framework's colour type, colour names and CSS colour text, and the cursor
// kinds with their CSS names.
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/TypInfo.h"
#include "platform/vcl/Graphics.h"

namespace iw {

/// The framework's colour: a class library colour ($00BBGGRR, clNone for "no
/// colour", system colours allowed).
using TIWColor = vcl::TColor;
/// The type information the framework's colour properties publish: an
/// integer named "TIWColor", so that a colour editor registered for that
/// type takes them and no other integers.
const rtl::TTypeInfo* TypeInfoTIWColor();

/// A colour from its text: a colour name ("clRed"), a CSS colour ("#ff0000",
/// "#f00", "red"), "$00BBGGRR" hexadecimal or a decimal number; "" and
/// "clNone" give clNone. Throws rtl::EConvertError for anything else.
TIWColor StringToIWColor(std::string_view text);
/// The colour as its name ("clRed") when it has one, else "$00BBGGRR".
std::string IWColorToString(TIWColor color);
/// The name of a named colour; false when it has none.
bool IWColorToIdent(TIWColor color, std::string& ident);
/// The class library colour of a framework colour (the same value).
inline vcl::TColor toTColor(TIWColor color) { return color; }
/// The CSS colour text: "#rrggbb" (system colours resolved); "" for clNone.
std::string IWColorToRGBString(TIWColor color);

/// The mouse cursor a control shows.
enum TIWCursor {
  c_Default, c_Auto, c_CrossHair, c_Pointer, c_Move, c_EResize, c_NEResize, c_NWResize, c_NResize,
  c_SEResize, c_SWResize, c_SResize, c_WResize, c_Text, c_Wait, c_Help
};
RTL_ENUM_INFO(TIWCursor, c_Default, c_Auto, c_CrossHair, c_Pointer, c_Move, c_EResize, c_NEResize, c_NWResize,
              c_NResize, c_SEResize, c_SWResize, c_SResize, c_WResize, c_Text, c_Wait, c_Help)

/// The CSS "cursor" value of a cursor; "" for c_Default (nothing written).
std::string IWCursorToCSS(TIWCursor cursor);

}  // namespace iw
