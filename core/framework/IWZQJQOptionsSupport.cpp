/*
 * Gives the option classes one place to ask for debug mode, script parsing and text clean-up,
 * mostly by forwarding to the common unit. The debug switch and the parse handler kept here are
 * atomic.
 */
#include "core/framework/IWZQJQOptionsSupport.h"

#include <atomic>

#include "core/framework/IWZQJQCommon.h"

namespace zq::optsupport {

namespace {
std::atomic<bool> GForceJavascriptDebug{false};
std::atomic<TParseScriptFn> GParseScript{nullptr};
}  // namespace

// Either switch is enough, so SetJavascriptDebug(false) does not end a debug mode set in the
// common unit.
bool JavascriptDebug() { return GForceJavascriptDebug.load(std::memory_order_relaxed) || ZQJavascriptDebug(); }
void SetJavascriptDebug(bool AValue) { GForceJavascriptDebug.store(AValue, std::memory_order_relaxed); }
bool ScriptDebugCatch() { return ZQScriptDebugCatch; }
void SetScriptDebugCatch(bool AValue) { ZQScriptDebugCatch = AValue; }

std::string ParseScript(const std::string& AScript, rtl::TComponent* AOwner) {
  // One load serves both test and call, so a handler replaced meanwhile cannot turn null in
  // between.
  if (TParseScriptFn fn = GParseScript.load()) return fn(AScript, AOwner);
  return zq::ParseScript(AOwner, AScript);
}

void SetParseScriptHandler(TParseScriptFn AFn) { GParseScript.store(AFn); }

std::string JsNoLineBreaks(std::string_view AText) { return ZQJsNoLineBreaks(AText); }

std::string InsertSemiColon(std::string_view AText) { return ZQInsertSemiColon(AText); }

}  // namespace zq::optsupport
