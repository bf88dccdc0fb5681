// The settings of one jQuery AJAX request, embedded by option objects of
// widgets that load data themselves ("ajax", "ajaxGridOptions", ...).
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The response types of a request; ajdtAutomatic lets jQuery guess.
RTL_ENUM(TIWZQJQAjaxDataType, ajdtAutomatic, ajdtXML, ajdtJSON, ajdtScript, ajdtHTML, ajdtJSONP, ajdtText)
/// The HTTP methods of a request.
RTL_ENUM(TIWZQJQAjaxType, ajtGET, ajtPOST)

/// The texts of TIWZQJQAjaxDataType and TIWZQJQAjaxType.
const TZQStringArray& ZQAjaxDataTypeNames();
const TZQStringArray& ZQAjaxTypeNames();

/// The members of TIWZQJQAjaxOptions; `Converters` defaults to jQuery's own
/// converters (ZQAjaxDefaultConverters).
#define ZQ_AJAX_OPTIONS(X)                                                                                         \
  X(amAccepts, Accepts, JSon, Auto, "accepts", ZQDef("null"))                                                      \
  X(amAsync, Async, Boolean, Auto, "async", ZQDef(true))                                                           \
  X(amBeforeSend, OnBeforeSend, Func(TIWZQJSonFunc), Auto, "beforeSend", ZQDef().Args("jqXHR, settings").FixedScript()) \
  X(amCache, Cache, Boolean, Auto, "cache", ZQDef(true))                                                           \
  X(amComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "complete", ZQDef().Args("jqXHR, textStatus").FixedScript()) \
  X(amContents, Contents, JSon, Auto, "contents", ZQDef("null"))                                                   \
  X(amContentType, ContentTypeString, String, Auto, "contentType", ZQDef("application/x-www-form-urlencoded"))      \
  X(amContext, Context, String, Auto, "context", ZQDef(""))                                                        \
  X(amConverters, Converters, JSon, Auto, "converters", ZQDef(ZQAjaxDefaultConverters()))                          \
  X(amCrossDomain, CrossDomain, Boolean, Auto, "crossDomain", ZQDef(false))                                        \
  X(amData, Data, JSon, Auto, "data", ZQDef("null"))                                                               \
  X(amDataFilter, OnDataFilter, Func(TIWZQJSonFunc), Auto, "dataFilter", ZQDef().Args("data, type").FixedScript()) \
  X(amDataType, DataType, Enum(TIWZQJQAjaxDataType), Auto, "dataType", ZQDef(ajdtAutomatic).Names(ZQAjaxDataTypeNames())) \
  X(amError, OnError, Func(TIWZQJSonFunc), Auto, "error", ZQDef().Args("jqXHR, textStatus, errorThrown").FixedScript()) \
  X(amGlobal, Global, Boolean, Auto, "global", ZQDef(true))                                                        \
  X(amHeaders, Headers, DynObjList, Auto, "headers", ZQDef())                                                      \
  X(amIfModified, IfModified, Boolean, Auto, "ifModified", ZQDef(false))                                           \
  X(amIsLocal, IsLocal, Boolean, Auto, "isLocal", ZQDef(false))                                                    \
  X(amJSonp, JSonp, String, Auto, "jsonp", ZQDef(""))                                                              \
  X(amJSonpCallback, OnJSonpCallback, Func(TIWZQJSonFunc), Auto, "jsonpCallback", ZQDef().FixedScript())           \
  X(amMimeType, MimeType, String, Auto, "mimeType", ZQDef(""))                                                     \
  X(amPassword, Password, String, Auto, "password", ZQDef(""))                                                     \
  X(amProcessData, ProcessData, Boolean, Auto, "processData", ZQDef(true))                                         \
  X(amScriptCharset, ScriptCharset, String, Auto, "scriptCharset", ZQDef(""))                                      \
  X(amStatusCode, StatusCode, DynObjList, Auto, "statusCode", ZQDef())                                             \
  X(amSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "success", ZQDef().Args("data, textStatus, jqXHR").FixedScript()) \
  X(amTimeout, Timeout, Integer, Auto, "timeout", ZQDef(0))                                                        \
  X(amTraditional, Traditional, Boolean, Auto, "traditional", ZQDef(false))                                        \
  X(amType, Type_, Enum(TIWZQJQAjaxType), Auto, "type", ZQDef(ajtGET).Names(ZQAjaxTypeNames()))                     \
  X(amUrl, Url, String, Auto, "url", ZQDef(""))                                                                    \
  X(amUsername, Username, String, Auto, "username", ZQDef(""))                                                     \
  X(amXhr, OnXhr, Func(TIWZQJSonFunc), Auto, "xhr", ZQDef())                                                       \
  X(amXhrFields, XhrFields, DynObjList, Auto, "xhrFields", ZQDef())
/// jQuery's default converters, the default of `Converters`.
const char* ZQAjaxDefaultConverters();
ZQ_OPTION_ENUM(TIWZQJQAjaxMember, ZQ_AJAX_OPTIONS)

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

  ZQ_OPTION_ACCESSORS(ZQ_AJAX_OPTIONS)
};

}  // namespace zq
