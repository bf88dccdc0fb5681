/*
 * Describes the settings object of one jQuery $.ajax request in two tables that must agree.
 * AddMembers creates the JavaScript members with their names and defaults, and the class
 * definition publishes properties that reach those members by position through the am constants.
 * The Add calls receive no position, so their order is what ties a property to its member.
 */
#include "core/framework/IWZQJQControlAjax.h"

namespace zq {

namespace {
// Publishes a list-valued member under AName. One pair of accessors serves several properties
// because the index registered here comes back as their argument i: Headers is registered with
// amHeaders (15), so its getter reads GetDynObjListValue(15).
template <class T>
void PublishDynList(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  c.Prop(AName, [](T* o, int i) { return o->GetDynObjListValue(i); },
         [](T* o, int i, TIWZQJSonDynObjList* v) { o->SetDynObjListValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}
// The values are JavaScript expressions such as window.String, not strict JSON, so they have to
// reach the page unquoted. The entry true tells jQuery to pass the text through unchanged.
const char* const kConverters =
    "{\"* text\": window.String, \"text html\": true, \"text json\": jQuery.parseJSON, \"text xml\": jQuery.parseXML}";
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQAjaxOptions, "IWZQJQControl") {
  PublishJSon(c, "Accepts", amAccepts);
  PublishBoolean(c, "Async", amAsync);
  PublishFunc<TIWZQJSonFunc>(c, "OnBeforeSend", amBeforeSend);
  PublishBoolean(c, "Cache", amCache);
  PublishFunc<TIWZQJSonFunc>(c, "OnComplete", amComplete);
  PublishJSon(c, "Contents", amContents);
  PublishString(c, "ContentTypeString", amContentType);
  PublishString(c, "Context", amContext);
  PublishJSon(c, "Converters", amConverters);
  PublishBoolean(c, "CrossDomain", amCrossDomain);
  PublishJSon(c, "Data", amData);
  PublishFunc<TIWZQJSonFunc>(c, "OnDataFilter", amDataFilter);
  PublishEnum<TIWZQJQAjaxDataType>(c, "DataType", amDataType);
  PublishFunc<TIWZQJSonFunc>(c, "OnError", amError);
  PublishBoolean(c, "Global", amGlobal);
  PublishDynList(c, "Headers", amHeaders);
  PublishBoolean(c, "IfModified", amIfModified);
  PublishBoolean(c, "IsLocal", amIsLocal);
  PublishString(c, "JSonp", amJSonp);
  PublishFunc<TIWZQJSonFunc>(c, "OnJSonpCallback", amJSonpCallback);
  PublishString(c, "MimeType", amMimeType);
  PublishString(c, "Password", amPassword);
  PublishBoolean(c, "ProcessData", amProcessData);
  PublishString(c, "ScriptCharset", amScriptCharset);
  PublishDynList(c, "StatusCode", amStatusCode);
  PublishFunc<TIWZQJSonFunc>(c, "OnSuccess", amSuccess);
  PublishInteger(c, "Timeout", amTimeout);
  PublishBoolean(c, "Traditional", amTraditional);
  PublishEnum<TIWZQJQAjaxType>(c, "Type_", amType);
  PublishString(c, "Url", amUrl);
  PublishString(c, "Username", amUsername);
  PublishFunc<TIWZQJSonFunc>(c, "OnXhr", amXhr);
  PublishDynList(c, "XhrFields", amXhrFields);
}

// A member inserted in the middle moves all later ones, so TIWZQJQAjaxMember has to change at the
// same place. For example, converters is the ninth Add call and amConverters is 8.
void TIWZQJQAjaxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  AddJSonMember("accepts", "null");
  AddBooleanMember("async", true);
  AddFuncMember("beforeSend", "jqXHR, settings", "", true, nullptr);
  AddBooleanMember("cache", true);
  AddFuncMember("complete", "jqXHR, textStatus", "", true, nullptr);
  AddJSonMember("contents", "null");
  AddStringMember("contentType", "application/x-www-form-urlencoded");
  AddStringMember("context", "");
  AddJSonMember("converters", kConverters);
  AddBooleanMember("crossDomain", false);
  AddJSonMember("data", "null");
  AddFuncMember("dataFilter", "data, type", "", true, nullptr);
  // The names follow the order of TIWZQJQAjaxDataType: ajdtJSON has the value 2 and picks "json".
  AddEnumMember("dataType", {"", "xml", "json", "script", "html", "jsonp", "text"}, ajdtAutomatic);
  AddFuncMember("error", "jqXHR, textStatus, errorThrown", "", true, nullptr);
  AddBooleanMember("global", true);
  AddDynObjListMember("headers");
  AddBooleanMember("ifModified", false);
  AddBooleanMember("isLocal", false);
  AddStringMember("jsonp", "");
  AddFuncMember("jsonpCallback", "", "", true, nullptr);
  AddStringMember("mimeType", "");
  AddStringMember("password", "");
  AddBooleanMember("processData", true);
  AddStringMember("scriptCharset", "");
  AddDynObjListMember("statusCode");
  AddFuncMember("success", "data, textStatus, jqXHR", "", true, nullptr);
  AddIntegerMember("timeout", 0);
  AddBooleanMember("traditional", false);
  // Parallel to TIWZQJQAjaxType, so ajtPOST (1) gives "POST".
  AddEnumMember("type", {"GET", "POST"}, ajtGET);
  AddStringMember("url", "");
  AddStringMember("username", "");
  AddFuncMember("xhr", "", "", false, nullptr);
  AddDynObjListMember("xhrFields");
}

}  // namespace zq
