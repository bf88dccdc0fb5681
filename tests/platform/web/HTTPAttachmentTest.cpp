// A download's headers: the name only offered for saving, never choosing the
// type, and no name able to reshape the header.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/web/IWHTTPAttachment.h"
#include "platform/web/IWHTTPReply.h"

namespace {

using namespace iw;

// Sends a small HTML body as a download under awkward names and checks the resulting headers. The
// content type comes from the given type, or application/octet-stream when that is empty, never
// from the name's extension.
TEST(HttpAttachment, AnyBodyBecomesADownloadOfItsOwnTypeWhateverTheName) {
  const struct {
    const char* Name;
    const char* Type;
    const char* ContentType;
    const char* Disposition;
  } cases[] = {
      {"x.html", "application/vnd.ms-excel", "application/vnd.ms-excel",
       "attachment; filename=\"x.html\"; filename*=UTF-8''x.html"},
      {"page.svg", "", "application/octet-stream", "attachment; filename=\"page.svg\"; filename*=UTF-8''page.svg"},
      {"a\"b\\c\r\nSet-Cookie: x=1", "text/csv", "text/csv",
       "attachment; filename=\"a_b_c__Set-Cookie: x=1\"; filename*=UTF-8''a%22b%5Cc%0D%0ASet-Cookie%3A%20x%3D1"},
      {"\xC3\xA4.xls", "", "application/octet-stream", "attachment; filename=\"__.xls\"; filename*=UTF-8''%C3%A4.xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THttpReply reply;
    // The second argument is the body's length: the text is 25 characters.
    reply.SendStream(std::make_unique<std::istringstream>("<script>alert(1)</script>"), 25);
    SetAttachment(reply, c.Name, c.Type);
    EXPECT_EQ(reply.GetContentType(), c.ContentType);
    // In the plain filename a quote, backslash, CR, LF or non-ASCII byte becomes an underscore, so
    // the two bytes of "ä" give "__.xls". The filename* form keeps the real name, percent-encoded
    // as UTF-8.
    EXPECT_EQ(reply.GetHeader("Content-Disposition"), c.Disposition);
    EXPECT_EQ(reply.GetHeader("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(reply.GetBodyKind(), TIWReplyBody::rbStream);
  }
  EXPECT_EQ(ContentDisposition(false, "r.pdf"), "inline; filename=\"r.pdf\"; filename*=UTF-8''r.pdf");
}

}  // namespace
