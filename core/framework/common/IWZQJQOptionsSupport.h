// The switches and script routines of the common unit as the option
// machinery reads them, behind one narrow header.
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/Classes.h"

namespace zq::optsupport {

/// JavaScript debug mode (the server controller's switch): indented literals,
/// CR LF line ends in built scripts.
bool JavascriptDebug();
/// Forces debug mode on without a server controller (tests, tools).
void SetJavascriptDebug(bool AValue);
/// Wraps event handlers in try/catch while debugging.
bool ScriptDebugCatch();
void SetScriptDebugCatch(bool AValue);

/// Replaces component references in a developer's script; `AOwner` is the
/// form or frame that owns the components.
using TParseScriptFn = std::string (*)(const std::string& AScript, rtl::TComponent* AOwner);
std::string ParseScript(const std::string& AScript, rtl::TComponent* AOwner);
/// Replaces the script parser (null: the common unit's ParseScript).
void SetParseScriptHandler(TParseScriptFn AFn);

/// The text with its line breaks replaced by blanks.
std::string JsNoLineBreaks(std::string_view AText);
/// Appends ";" unless the text already ends with one.
std::string InsertSemiColon(std::string_view AText);

}  // namespace zq::optsupport
