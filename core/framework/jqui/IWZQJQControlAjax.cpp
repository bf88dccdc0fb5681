/*
 * Builds the jQuery AJAX settings object from one option table, which supplies both its published
 * properties and its members.
 */
#include "core/framework/jqui/IWZQJQControlAjax.h"

namespace zq {

const char* ZQAjaxDefaultConverters() {
  return "{\"* text\": window.String, \"text html\": true, \"text json\": jQuery.parseJSON, \"text xml\": "
         "jQuery.parseXML}";
}

const TZQStringArray& ZQAjaxDataTypeNames() {
  // Order must follow TIWZQJQAjaxDataType: ajdtJSON is 2, and "json" stands at index 2.
  static const TZQStringArray names{"", "xml", "json", "script", "html", "jsonp", "text"};
  return names;
}

const TZQStringArray& ZQAjaxTypeNames() {
  static const TZQStringArray names{"GET", "POST"};
  return names;
}

RTL_DEFINE_CLASS(TIWZQJQAjaxOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_AJAX_OPTIONS); }

void TIWZQJQAjaxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_AJAX_OPTIONS);
}

}  // namespace zq
