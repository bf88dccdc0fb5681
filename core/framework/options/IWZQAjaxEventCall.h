// The call that raises a control's server event from the browser with a
// fixed query, as a message dialog does to fetch the result it kept.
#pragma once

#include <string>

namespace zq {

/// `executeAjaxEvent("<query>",<client object>,"<event>",true,null,true);`:
/// the event `AEvent` of the control whose client object is `AIWCLName`,
/// raised in a callback of its own with `AQuery` (e.g. "&res=6").
std::string ZQAjaxEventCall(const std::string& AQuery, const std::string& AIWCLName, const std::string& AEvent);

}  // namespace zq
