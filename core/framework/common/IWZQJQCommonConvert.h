// Conversions between the server's notations and the browser widgets' ones:
// date-time formats (the platform's pattern letters, the jQuery UI datepicker's
// and PHP's date function's), colours (TColor and CSS colour text) and the web
// framework's cursors (CSS cursor keywords). Pure functions.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWColor.h"

namespace zq {

/// The next token of a date-time format: "" for an empty format; the longest
/// run of ASCII letters when the format starts with one; otherwise its first
/// character (one whole UTF-8 code point). With `ARemove` the token is cut
/// from the front of `AFormat`.
std::string NextDTTok(std::string& AFormat, bool ARemove);

// The separators below are one character (one code point) as text; "" is the
// platform's character 0 ("no separator").

/// Platform date format to the jQuery UI datepicker's ("dd/mm/yyyy" ->
/// "dd/mm/yy"); `ASeparator` receives the last non-letter ("/" when none).
/// Raises EIWZQJQuery for a format it cannot translate.
std::string DelphiToJSDate(const std::string& AFormat, std::string& ASeparator);
std::string DelphiToJSDate(const std::string& AFormat);
/// The datepicker's format back to the platform's (case-sensitive). Raises
/// EIWZQJQuery for a format it cannot translate.
std::string JSToDelphiDate(const std::string& AFormat, std::string& ASeparator);
std::string JSToDelphiDate(const std::string& AFormat);

/// PHP date() formats to the platform's; `ASeparator` receives the first
/// non-letter of a date form ("" when none). Raise EIWZQPHPToDelphiFmt.
std::string PHPToDelphiDateFmt(const std::string& AFormat, std::string& ASeparator);
std::string PHPToDelphiDateFmt(const std::string& AFormat);
std::string PHPToDelphiTimeFmt(const std::string& AFormat);
std::string PHPToDelphiDateTimeFmt(const std::string& AFormat, std::string& ASeparator);
std::string PHPToDelphiDateTimeFmt(const std::string& AFormat);

/// Platform formats to PHP date() formats; "am/pm" makes the hour 12-hour.
/// Raise EIWZQDelphiToPHPFmt.
std::string DelphiToPHPDateFmt(const std::string& AFormat, std::string& ASeparator);
std::string DelphiToPHPDateFmt(const std::string& AFormat);
std::string DelphiToPHPTimeFmt(const std::string& AFormat);
std::string DelphiToPHPDateTimeFmt(const std::string& AFormat, std::string& ASeparator);
std::string DelphiToPHPDateTimeFmt(const std::string& AFormat);

/// CSS colour text to a colour: "" or blanks give clNone; "#rrggbb" is read
/// as hexadecimal (any other text after "#" gives clNone); anything else goes
/// to the web framework's colour-name parser, and text it does not know gives
/// clNone. Never raises.
vcl::TColor ZQColorToColor(const std::string& AText);
/// "#rrggbb" (lower case) of $00BBGGRR; "" for clNone. System colour
/// constants are not resolved.
std::string ColorToZQColor(vcl::TColor AColor);

/// The CSS keyword of the browser cursor table by its position (0 is "no
/// cursor": "auto" with `AAutoAsText`, else ""; 1 "crosshair", 2 "default",
/// 3 "pointer", 4 "move", 5-12 the resize cursors e, ne, nw, n, se, sw, s, w,
/// 13 "text", 14 "wait", 15 "pointer", 16 "help"; any other "auto").
std::string ZQCursorOrdinalToString(int AOrdinal, bool AAutoAsText);
/// The CSS keyword of a framework cursor: c_Default is "no cursor" (see
/// above), c_Auto "auto", the others their CSS names.
std::string ZQCursorToString(iw::TIWCursor ACursor, bool AAutoAsText);
/// "cursor: <keyword>;".
std::string ZQCursorToCss(iw::TIWCursor ACursor, bool AAutoAsText);

}  // namespace zq
