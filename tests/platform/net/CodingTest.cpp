// URL parsing and resolving, query-parameter coding, the multipart body and
// the decoding of text replies: no network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net/IdHTTP.h"
#include "tests/platform/net/ClientTestServer.h"

using ::testing::HasSubstr;

namespace {

using namespace net;
using nettest::RaisedClass;

TEST(CodingTest, ParamsEncodeCodesEverythingButUnreservedCharacters) {
  // A space becomes %20, never a plus, and a real plus becomes %2B. Text beyond ASCII is coded
  // byte by byte in upper-case hex, so the three bytes of the euro sign give %E2%82%AC.
  const std::pair<const char*, const char*> cases[] = {
      {"plain-text_1.0~", "plain-text_1.0~"},
      {"a b", "a%20b"},
      {"x&y=z+w", "x%26y%3Dz%2Bw"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf%C3%A9%20%E2%82%AC"},
      {"#%/?:@\"", "%23%25%2F%3F%3A%40%22"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TIdURI::ParamsEncode(in), out) << in;
}

TEST(CodingTest, URLsAreParsedOrRefused) {
  struct Case {
    const char* In;
    const char* Protocol;
    const char* Host;
    int Port;
    const char* Target;
  };
  // Scheme and host come back in lower case, a missing port becomes 443 or 80 by scheme, and a
  // missing path becomes a slash even when a query follows. The fragment is dropped, IPv6 brackets
  // are not part of the host, and spaces or non-ASCII bytes in path and query are percent-encoded.
  const Case good[] = {
      {"https://Example.COM", "https", "example.com", 443, "/"},
      {"HTTP://127.0.0.1:8080/a/b?x=1#frag", "http", "127.0.0.1", 8080, "/a/b?x=1"},
      {"https://[::1]:9443/p", "https", "::1", 9443, "/p"},
      {"http://host?q=1", "http", "host", 80, "/?q=1"},
      {"http://host/a b/\xC3\xA9?q=a b", "http", "host", 80, "/a%20b/%C3%A9?q=a%20b"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.In);
    TIdURI uri(c.In);
    EXPECT_EQ(uri.GetProtocol(), c.Protocol);
    EXPECT_EQ(uri.GetHost(), c.Host);
    EXPECT_EQ(uri.GetPort(), c.Port);
    EXPECT_EQ(uri.GetPathAndQuery(), c.Target);
  }
  // A space is repaired in a path but refused in a host. Ports must lie in 1 to 65535 with digits
  // only, user names and passwords in the URL are not accepted, and line breaks are refused so
  // that they cannot reach a request line.
  for (const char* bad : {"ftp://host/", "host/path", "https://", "https://user:pw@host/", "http://host:0/",
                          "http://host:65536/", "http://host:8x/", "http://ho st/", "http://host/a\r\nX: y",
                          "http://[::1/", "http://host\x01/"})
    EXPECT_EQ(RaisedClass([&] { TIdURI u(bad); }), "EIdURIException") << bad;
}

TEST(CodingTest, LocationsResolveAgainstTheBase) {
  TIdURI base("https://a.test:8443/dir/page?x=1");
  // A reference with only a query keeps the base path, and a plain name replaces the last segment,
  // so other turns /dir/page into /dir/other. Dot segments are then removed: /dir/../up/./x
  // becomes /up/x, and surplus parent steps stop at the root. An empty reference gives the base
  // with its query.
  const std::pair<const char*, const char*> cases[] = {
      {"http://b.test/p", "http://b.test/p"},
      {"//c.test/q", "https://c.test/q"},
      {"/root", "https://a.test:8443/root"},
      {"?y=2", "https://a.test:8443/dir/page?y=2"},
      {"other", "https://a.test:8443/dir/other"},
      {"../up/./x?z", "https://a.test:8443/up/x?z"},
      {"../../../top", "https://a.test:8443/top"},
      {"sub/", "https://a.test:8443/dir/sub/"},
      {"", "https://a.test:8443/dir/page?x=1"},
  };
  for (const auto& [ref, want] : cases) EXPECT_EQ(TIdURI::Resolve(base, ref).GetURI(), want) << ref;
}

TEST(CodingTest, MultipartBodyIsExact) {
  TIdMultiPartFormDataStream form;
  const std::string& b = form.GetBoundary();
  EXPECT_EQ(b.size(), 40u);
  // Each form draws its own boundary, so the expected body below has to be built from this form's
  // value.
  EXPECT_NE(TIdMultiPartFormDataStream().GetBoundary(), b);
  EXPECT_EQ(form.GetRequestContentType(), "multipart/form-data; boundary=" + b);
  form.AddFormField("privatekey", "k&1");
  // The quote, CR and LF in the name are percent-encoded; written raw they would close the quoted
  // name or start a new header line. The third argument adds a Content-Type line with that
  // charset.
  form.AddFormField("na\"me\r\n", "v", "utf-8");
  // The content holds a line break followed by two dashes, much like a delimiter, and ends in a
  // NUL. The explicit length of 7 keeps that NUL, and all seven bytes must come through unchanged.
  rtl::TStringStream file(std::string("A\r\n--B\0", 7));
  form.AddObject("up", "", "", file, "a\".bin");
  std::string expected = "--" + b + "\r\n" +
                         "Content-Disposition: form-data; name=\"privatekey\"\r\n"
                         "\r\n"
                         "k&1\r\n"
                         "--" + b + "\r\n" +
                         "Content-Disposition: form-data; name=\"na%22me%0D%0A\"\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n"
                         "\r\n"
                         "v\r\n"
                         "--" + b + "\r\n" +
                         "Content-Disposition: form-data; name=\"up\"; filename=\"a%22.bin\"\r\n"
                         "Content-Type: application/octet-stream\r\n"
                         "\r\n" +
                         std::string("A\r\n--B\0", 7) + "\r\n" +
                         "--" + b + "--\r\n";
  // The buffer takes its length from GetSize, so a size that disagrees with the bytes produced
  // shows up in the comparison. The rewind makes the read start at the first delimiter.
  std::string body(static_cast<std::size_t>(form.GetSize()), '\0');
  form.SetPosition(0);
  form.ReadBuffer(body.data(), form.GetSize());
  EXPECT_EQ(body, expected);
  // The form can be read as a stream, but its content comes from the Add methods alone.
  EXPECT_THROW(form.WriteString("x"), rtl::EWriteError);
}

TEST(CodingTest, MultipartFileIsReadFromDisk) {
  const std::string path = nettest::TTestPKI::Get().Folder + "/upload.txt";
  {
    // The inner scope ends this stream before AddFile opens the same path.
    rtl::TFileStream f(path, rtl::fmCreate);
    f.WriteString("file text");
  }
  TIdMultiPartFormDataStream form;
  form.AddFile("doc", path);
  std::string body(static_cast<std::size_t>(form.GetSize()), '\0');
  form.SetPosition(0);
  form.ReadBuffer(body.data(), form.GetSize());
  // Only the last component of the path is sent as the file name, so the local folder does not
  // leak into the request.
  EXPECT_THAT(body, HasSubstr("name=\"doc\"; filename=\"upload.txt\"\r\nContent-Type: application/octet-stream\r\n\r\n"
                      "file text\r\n"));
  // A missing file is reported when it is added, not later while the body is being sent.
  EXPECT_THROW(form.AddFile("doc", path + ".missing"), rtl::EFOpenError);
}

TEST(CodingTest, TextRepliesAreDecodedByTheirCharset) {
  // Charset names match in either case. A byte order mark is removed and, for plain utf-16,
  // decides the byte order. A byte that is invalid in UTF-8 becomes U+FFFD instead of failing the
  // reply. The UTF-16 inputs need explicit lengths because of their NULs, and the last literal is
  // split so that the letter a is not read as another hex digit of the escape before it.
  const std::tuple<std::string, const char*, std::string> cases[] = {
      {"caf\xC3\xA9", "", "caf\xC3\xA9"},
      {"\xEF\xBB\xBFx", "UTF-8", "x"},
      {"caf\xE9", "iso-8859-1", "caf\xC3\xA9"},
      {"\x80", "windows-1252", "\xE2\x82\xAC"},
      {"bad\xFF", "utf-8", "bad\xEF\xBF\xBD"},
      {std::string("a\0\xE9\0", 4), "utf-16le", "a\xC3\xA9"},
      {std::string("\0a\0\xE9", 4), "UTF-16BE", "a\xC3\xA9"},
      {std::string("\xFF\xFE" "a\0", 4), "utf-16", "a"},
  };
  for (const auto& [in, charset, out] : cases) EXPECT_EQ(TIdHTTP::DecodeText(in, charset), out) << charset;
  // An unsupported charset raises instead of passing the bytes on undecoded.
  EXPECT_EQ(RaisedClass([] { TIdHTTP::DecodeText("x", "koi8-r"); }), "EIdException");
}

}  // namespace
