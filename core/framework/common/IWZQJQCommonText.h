// The script text helpers: the one string-literal escaper, selectors, quoting
// and the console message (part of the common unit, IWZQJQCommon.h).
#pragma once

#include <string>
#include <string_view>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace iw {
class TIWHTMLTag;
}  // namespace iw

namespace zq {

// ===========================================================================
// Script text helpers
// ===========================================================================

/// Browser console levels.
RTL_ENUM(TZQLogMessageType, zqlmtLog, zqlmtWarning, zqlmtError, zqlmtInfo)

/// Expands "<#Name#>" into a quoted id selector of the owner's component.
std::string ParseScript(rtl::TComponent* owner, const std::string& script);
/// `$("#id")` with the configured jQuery name.
std::string ZQGetJQuery(const std::string& id);
/// ZQGetJQuery(id) + "[0]".
std::string ZQGetJQueryElem(const std::string& id);
/// The id under which scripts address a control ("" when none applies).
std::string ZQGetCtrlHTMLName(rtl::TComponent* control);
/// The text as a JavaScript string literal, quotes included: the one
/// string-literal escaper of the system (the JSON writer's full escaping).
std::string ZQJsEscape(std::string_view text);
/// ZQJsEscape without its quotes.
std::string ZQJsEscapeUnquoted(std::string_view text);
/// Every CR LF replaced by a blank (or deleted with `remove`).
std::string ZQJsNoLineBreaks(std::string_view text, bool remove = false);
/// Appends ";" unless empty or already ending with one.
std::string ZQInsertSemiColon(std::string_view text);
/// The text as a quoted string: CR LF pairs deleted; with qsDouble an
/// escaped JavaScript string literal, with qsSingle QuotedStr.
std::string JQQuotedStr(std::string_view text);
/// "true" or "false".
inline std::string JQBoolStr(bool value) { return value ? "true" : "false"; }
/// Trimmed, less one pair of enclosing double quotes.
std::string ZQUnQuotedStr(std::string_view text);
inline std::string IfStr(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
inline std::string ZQIfStr(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
inline rtl::Variant ZQIfVar(bool condition, const rtl::Variant& a, const rtl::Variant& b) { return condition ? a : b; }
/// The 1-based position of the last occurrence of `sub` ending at or before
/// the 1-based position `start` (0, negative or too large: the whole text);
/// 0 when not found or `sub` is empty. Counts bytes.
int ZQInvPos(std::string_view sub, std::string_view text, int start = 0);
/// Adds a class to a blank-separated list unless it occurs in it already.
void ZQAddCssClass(const std::string& cssClass, std::string& classList, bool atFront = false);
/// `debug.<level>("Vornik: <message>");` with the message escaped.
std::string ZQLogMessage(const std::string& message, TZQLogMessageType kind = zqlmtLog);
/// Renders a framework tag with its contents to text.
std::string ZQTagToString(const iw::TIWHTMLTag* tag);
/// Puts a JSON null into an empty variable.
void CheckNilSO(ISuperObject& value);
/// The value, or a new JSON null when empty.
ISuperObject SONil2Null(const ISuperObject& value);

}  // namespace zq
