/*
 * Forwards each switch and script routine to the common unit, except that ParseScript first tries
 * a replaceable handler held in an atomic pointer.
 */
#include "core/framework/common/IWZQJQOptionsSupport.h"

#include <atomic>

#include "core/framework/common/IWZQJQCommon.h"

namespace zq::optsupport {

namespace {
std::atomic<TParseScriptFn> GParseScript{nullptr};
}  // namespace

bool JavascriptDebug() { return ZQJavascriptDebug(); }
void SetJavascriptDebug(bool AValue) { ZQForceJavascriptDebug(AValue); }
bool ScriptDebugCatch() { return ZQScriptDebugCatch; }
void SetScriptDebugCatch(bool AValue) { ZQScriptDebugCatch = AValue; }

std::string ParseScript(const std::string& AScript, rtl::TComponent* AOwner) {
  // The handler is loaded once into a local, so a concurrent SetParseScriptHandler(nullptr) cannot
  // clear it between test and call.
  if (TParseScriptFn fn = GParseScript.load()) return fn(AScript, AOwner);
  return zq::ParseScript(AOwner, AScript);
}

void SetParseScriptHandler(TParseScriptFn AFn) { GParseScript.store(AFn); }

std::string JsNoLineBreaks(std::string_view AText) { return ZQJsNoLineBreaks(AText); }

std::string InsertSemiColon(std::string_view AText) { return ZQInsertSemiColon(AText); }

}  // namespace zq::optsupport
