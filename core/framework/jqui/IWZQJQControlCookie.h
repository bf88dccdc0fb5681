// Browser cookies through the jQuery cookie plug-in: the attributes of a
// cookie (expiry in days, path, domain, secure, raw) and the calls that
// create, read and remove one in the browser. Nothing here sends anything:
// the caller puts the returned script into a page or a callback response.
#pragma once

#include <cstdint>
#include <string>

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The members of both cookie classes. `Expires`: days until the cookie
/// expires, 0 makes a session cookie; `Raw`: the plug-in stores the value
/// without URL encoding.
#define ZQ_COOKIE_OPTIONS(X)                                        \
  X(jqckExpires, Expires, Integer, Auto, "expires", ZQDef(0))       \
  X(jqckPath, Path, String, Auto, "path", ZQDef(""))                \
  X(jqckDomain, Domain, String, Auto, "domain", ZQDef(""))          \
  X(jqckSecure, Secure, Boolean, Auto, "secure", ZQDef(false))      \
  X(jqckRaw, Raw, Boolean, Auto, "raw", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQCookieMember, ZQ_COOKIE_OPTIONS)

/// The attributes of a browser cookie as the cookie plug-in takes them.
class TIWZQJQCookieOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCookieOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  ZQ_OPTION_ACCESSORS(ZQ_COOKIE_OPTIONS)
};

/// A cookie's attributes together with the scripts that create, read and
/// remove it in the browser. Names and plain values are written as
/// JavaScript string literals, so any text (quotes, backslashes, line
/// breaks) reaches the browser unchanged and cannot end the call early.
class TIWZQJQAjaxCookie : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQAjaxCookie, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  /// The plug-in function: the jQuery alias followed by ".cookie".
  virtual std::string GetJsPrefix();

  /// Creates the cookie `AName` with `AValue`: a text (`AJsValue` False) or
  /// a JavaScript expression evaluated in the browser (`AJsValue` True).
  std::string JsCreateCookie(const std::string& AName, const std::string& AValue, bool AJsValue);
  /// Reads the cookie `AName` (the expression's value is the cookie's
  /// text); the attributes are never passed, since the plug-in would take
  /// them for a value to write.
  std::string JsReadCookie(const std::string& AName);
  /// Removes the cookie `AName`; path and domain must match its creation.
  std::string JsRemoveCookie(const std::string& AName);
  /// Stores the attributes into this object, then JsCreateCookie.
  std::string JsCreateCookieEx(const std::string& AName, const std::string& AValue, bool AJsValue,
                               std::int32_t AExpires, const std::string& APath, const std::string& ADomain,
                               bool ASecure, bool ARaw);
  /// Stores expires 0 and the attributes (for later calls), then
  /// JsReadCookie.
  std::string JsReadCookieEx(const std::string& AName, const std::string& APath, const std::string& ADomain,
                             bool ASecure, bool ARaw);
  /// Stores expires 0 and the attributes, then JsRemoveCookie.
  std::string JsRemoveCookieEx(const std::string& AName, const std::string& APath, const std::string& ADomain,
                               bool ASecure, bool ARaw);

  /// JsCreateCookieEx on a temporary cookie object.
  static std::string JsAddCookie(const std::string& AName, const std::string& AValue, bool AJsValue,
                                 std::int32_t AExpires, const std::string& APath, const std::string& ADomain,
                                 bool ASecure, bool ARaw);
  /// JsReadCookieEx on a temporary cookie object.
  static std::string JsGetCookie(const std::string& AName, const std::string& APath, const std::string& ADomain,
                                 bool ASecure, bool ARaw);
  /// JsRemoveCookieEx on a temporary cookie object.
  static std::string JsDeleteCookie(const std::string& AName, const std::string& APath, const std::string& ADomain,
                                    bool ASecure, bool ARaw);

  ZQ_OPTION_ACCESSORS(ZQ_COOKIE_OPTIONS)

 private:
  /// "," and the attributes' literal, or "" when all are defaults.
  std::string OptionsArg();
  void StoreAttributes(std::int32_t AExpires, const std::string& APath, const std::string& ADomain, bool ASecure,
                       bool ARaw);
};

/// A published list of cookies.
class TIWZQJQAjaxCookieList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQAjaxCookieList, TIWZQJSonList)

 public:
  TIWZQJQAjaxCookieList(rtl::TPersistent* AOwner, const std::string& APropName)
      : TIWZQJSonList(AOwner, APropName, TIWZQJQAjaxCookie::StaticClass()) {}

  TIWZQJQAjaxCookie* Add() { return static_cast<TIWZQJQAjaxCookie*>(TIWZQJSonList::Add()); }
  TIWZQJQAjaxCookie* Insert(int AIndex) { return static_cast<TIWZQJQAjaxCookie*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQAjaxCookie* GetItem(int AIndex) const { return dynamic_cast<TIWZQJQAjaxCookie*>(TIWZQJSonList::GetItem(AIndex)); }
};

}  // namespace zq
