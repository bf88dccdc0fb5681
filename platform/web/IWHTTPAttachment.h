// Answers that the browser saves instead of showing: a download's headers,
// whatever the name the file is offered under. One road for every download
// of the suite (the grid's export, the file download widget, sent files).
#pragma once

#include <string>
#include <string_view>

namespace iw {

class THttpReply;

/// The value of a "Content-Disposition" header ("attachment" or "inline")
/// offering `name`: a plain ASCII fallback (quotes, backslashes and control
/// bytes as "_") plus the exact UTF-8 name percent-encoded (RFC 6266), so
/// that no quote or line break in the name can reshape the header.
std::string ContentDisposition(bool attachment, std::string_view name);

/// Makes `reply` a download, whatever its body: "Content-Disposition:
/// attachment" offering `name`, the type `contentType` ("": the neutral
/// "application/octet-stream") and "X-Content-Type-Options: nosniff". The
/// name is only offered for saving; it never chooses how the browser shows
/// the body, so a name such as "x.html" cannot make it a page of the site.
void SetAttachment(THttpReply& reply, std::string_view name, const std::string& contentType);

}  // namespace iw
