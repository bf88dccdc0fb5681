/*
 * Builds JavaScript calls for the jQuery cookie plug-in as strings. The attributes live as option
 * members in the cookie object; the Ex variants first overwrite them, then the plain methods turn
 * them into the call's last argument. The static functions run the same path on a temporary
 * object, so they leave no attributes behind.
 */
#include "core/framework/jqui/IWZQJQControlCookie.h"

#include "core/framework/common/IWZQJQCommon.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCookieOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_COOKIE_OPTIONS); }

void TIWZQJQCookieOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_COOKIE_OPTIONS);
}

// Shares its table with TIWZQJQCookieOptions, so a row added there reaches both classes.
RTL_DEFINE_CLASS(TIWZQJQAjaxCookie, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_COOKIE_OPTIONS); }

void TIWZQJQAjaxCookie::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_COOKIE_OPTIONS);
}

std::string TIWZQJQAjaxCookie::GetJsPrefix() { return ZQJQuery + ".cookie"; }

std::string TIWZQJQAjaxCookie::OptionsArg() {
  ISuperObject json = GetJSon();
  // An empty result lets the callers append this unconditionally: the call then closes without a
  // dangling comma or an empty object.
  if (!json || json->GetDataType() != stObject || json->AsObject()->count() == 0) return {};
  return "," + json->AsJSon(false, true, true);
}

// With AJsValue the text goes in verbatim, so it must be one complete expression; a top-level
// comma in it would split it into further arguments.
std::string TIWZQJQAjaxCookie::JsCreateCookie(const std::string& AName, const std::string& AValue, bool AJsValue) {
  return GetJsPrefix() + "(" + ZQJsEscape(AName) + "," + (AJsValue ? AValue : ZQJsEscape(AValue)) + OptionsArg() +
         ")";
}

std::string TIWZQJQAjaxCookie::JsReadCookie(const std::string& AName) {
  // The plug-in takes a second argument as the value to write: reading
  // with the attributes would overwrite the cookie with "[object Object]".
  // The browser hands a page only the cookies of its path and domain, so a
  // read needs no attributes.
  return GetJsPrefix() + "(" + ZQJsEscape(AName) + ")";
}

// The function name is built from the alias directly, so overriding GetJsPrefix does not change
// removal.
std::string TIWZQJQAjaxCookie::JsRemoveCookie(const std::string& AName) {
  return ZQJQuery + ".removeCookie(" + ZQJsEscape(AName) + OptionsArg() + ")";
}

// Replaces all five attributes at once; values set earlier on the object do not survive.
void TIWZQJQAjaxCookie::StoreAttributes(std::int32_t AExpires, const std::string& APath, const std::string& ADomain,
                                        bool ASecure, bool ARaw) {
  SetExpires(AExpires);
  SetPath(APath);
  SetDomain(ADomain);
  SetSecure(ASecure);
  SetRaw(ARaw);
}

std::string TIWZQJQAjaxCookie::JsCreateCookieEx(const std::string& AName, const std::string& AValue, bool AJsValue,
                                                std::int32_t AExpires, const std::string& APath,
                                                const std::string& ADomain, bool ASecure, bool ARaw) {
  // Must come first, because OptionsArg reads the attributes back from this object.
  StoreAttributes(AExpires, APath, ADomain, ASecure, ARaw);
  return JsCreateCookie(AName, AValue, AJsValue);
}

std::string TIWZQJQAjaxCookie::JsReadCookieEx(const std::string& AName, const std::string& APath,
                                              const std::string& ADomain, bool ASecure, bool ARaw) {
  // The stored attributes do not alter the read script. They do affect later calls: a following
  // JsCreateCookie writes a session cookie, as expires is now 0.
  StoreAttributes(0, APath, ADomain, ASecure, ARaw);
  return JsReadCookie(AName);
}

std::string TIWZQJQAjaxCookie::JsRemoveCookieEx(const std::string& AName, const std::string& APath,
                                                const std::string& ADomain, bool ASecure, bool ARaw) {
  // Path and domain have to be stored before the call is built, since they reach removeCookie only
  // through OptionsArg.
  StoreAttributes(0, APath, ADomain, ASecure, ARaw);
  return JsRemoveCookie(AName);
}

namespace {
/// A cookie object without owner, freed when the scope ends.
struct TTempCookie {
  TIWZQJQAjaxCookie* Obj = rtl::Create<TIWZQJQAjaxCookie>(static_cast<rtl::TPersistent*>(nullptr), std::string());
  ~TTempCookie() { Obj->Free(); }
};
}  // namespace

std::string TIWZQJQAjaxCookie::JsAddCookie(const std::string& AName, const std::string& AValue, bool AJsValue,
                                           std::int32_t AExpires, const std::string& APath,
                                           const std::string& ADomain, bool ASecure, bool ARaw) {
  TTempCookie t;
  // The returned string is complete before t frees the object.
  return t.Obj->JsCreateCookieEx(AName, AValue, AJsValue, AExpires, APath, ADomain, ASecure, ARaw);
}

std::string TIWZQJQAjaxCookie::JsGetCookie(const std::string& AName, const std::string& APath,
                                           const std::string& ADomain, bool ASecure, bool ARaw) {
  TTempCookie t;
  return t.Obj->JsReadCookieEx(AName, APath, ADomain, ASecure, ARaw);
}

std::string TIWZQJQAjaxCookie::JsDeleteCookie(const std::string& AName, const std::string& APath,
                                              const std::string& ADomain, bool ASecure, bool ARaw) {
  TTempCookie t;
  return t.Obj->JsRemoveCookieEx(AName, APath, ADomain, ASecure, ARaw);
}

RTL_DEFINE_CLASS(TIWZQJQAjaxCookieList, "IWZQJQControl") {}

}  // namespace zq
