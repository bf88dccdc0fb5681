// The settings of one jQuery AJAX request, embedded by option objects of
// widgets that load data themselves ("ajax", "ajaxGridOptions", ...).
#pragma once

#include <string>

#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQJSonList.h"

namespace zq {

/// The response types of a request; ajdtAutomatic lets jQuery guess.
RTL_ENUM(TIWZQJQAjaxDataType, ajdtAutomatic, ajdtXML, ajdtJSON, ajdtScript, ajdtHTML, ajdtJSONP, ajdtText)
/// The HTTP methods of a request.
RTL_ENUM(TIWZQJQAjaxType, ajtGET, ajtPOST)

/// Member positions of TIWZQJQAjaxOptions.
enum TIWZQJQAjaxMember {
  amAccepts, amAsync, amBeforeSend, amCache, amComplete, amContents, amContentType, amContext, amConverters,
  amCrossDomain, amData, amDataFilter, amDataType, amError, amGlobal, amHeaders, amIfModified, amIsLocal, amJSonp,
  amJSonpCallback, amMimeType, amPassword, amProcessData, amScriptCharset, amStatusCode, amSuccess, amTimeout,
  amTraditional, amType, amUrl, amUsername, amXhr, amXhrFields
};

/// The settings object of one jQuery AJAX request (`$.ajax`).
///
/// `Username` and `Password` are browser-side values only: like every other
/// member they are written into the page's script, where anyone who opens
/// the page can read them. Use them only for credentials meant for that
/// browser (for example ones the user typed); never fill them from server
/// secrets, and prefer the session for authenticating the page's own requests.
class TIWZQJQAjaxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQAjaxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  TIWZQJQAjaxDataType GetDataType() { return static_cast<TIWZQJQAjaxDataType>(GetEnumerValue(amDataType)); }
  void SetDataType(TIWZQJQAjaxDataType AValue) { SetEnumerValue(amDataType, static_cast<rtl::Byte>(AValue)); }
  TIWZQJQAjaxType GetType_() { return static_cast<TIWZQJQAjaxType>(GetEnumerValue(amType)); }
  void SetType_(TIWZQJQAjaxType AValue) { SetEnumerValue(amType, static_cast<rtl::Byte>(AValue)); }
  std::string GetUrl() { return GetStringValue(amUrl); }
  void SetUrl(const std::string& AValue) { SetStringValue(amUrl, AValue); }
  std::string GetConverters() { return GetJSonValue(amConverters); }
  void SetConverters(const std::string& AValue) { SetJSonValue(amConverters, AValue); }
  TIWZQJSonDynObjList* GetHeaders() { return GetDynObjListValue(amHeaders); }
  TIWZQJSonFunc* GetOnSuccess() { return GetFuncValue(amSuccess); }
};

}  // namespace zq
