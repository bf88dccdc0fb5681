/*
 * Builds one client script call, with the query and event name quoted as string literals and the
 * client object's name left as bare script.
 */
#include "core/framework/options/IWZQAjaxEventCall.h"

#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

std::string ZQAjaxEventCall(const std::string& AQuery, const std::string& AIWCLName, const std::string& AEvent) {
  return TZQScriptWriter("executeAjaxEvent(")
      .Str(AQuery)
      .Code(",")
      .Code(AIWCLName)
      .Code(",")
      .Str(AEvent)
      .Code(",true,null,true);")
      .Take();
}

}  // namespace zq
