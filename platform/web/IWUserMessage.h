// What the browser sees of a failure: a message written for the visitor goes
// out as it is; anything else (a database error with its SQL, a file error
// with its path, a library's exception) answers a generic text and leaves its
// detail in the server's log.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"

namespace iw {

/// A failure whose message is written for the visitor, shown by the error
/// answers of callbacks and posts as it is. Raise it from an event handler to
/// tell the user why something was refused; the framework's own refusals
/// (the packages' exception class, the disk quotas) derive from it.
RTL_DECLARE_EXCEPTION(EIWUserMessage, rtl::Exception);

/// The text the browser gets for an exception that ended a handler.
inline constexpr const char* IW_GENERIC_ERROR_TEXT = "The request could not be completed.";

/// The text of a failure for the browser: the message of an EIWUserMessage,
/// of an rtl::EConvertError (a posted value its control refuses) or of an
/// rtl::IVisitorMessage (a value the data refuses), as it is;
/// IW_GENERIC_ERROR_TEXT for any other exception, whose class and message go
/// to the server's log (standard error) with `where` in front.
std::string IWVisitorErrorText(const std::exception& e, std::string_view where);
/// True when the failure's message is written for the visitor (the three
/// kinds above): an answer shows it as a refusal rather than a fault.
bool IWIsVisitorMessage(const std::exception& e);

}  // namespace iw
