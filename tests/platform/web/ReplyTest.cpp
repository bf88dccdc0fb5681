// Requests, replies, cookies, MIME types and browsers without a server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWMimeTypes.h"

using ::testing::HasSubstr;

using namespace iw;

// Checks the request and reply classes, the content spool, the MIME table, browser detection and
// the session lock by calling them directly. Most tests work on local objects. The MIME table is
// reached through static calls and outlives a test, so the type registered there is removed again,
// and the files written to the temporary directory are gone when their tests end. The last test
// needs extra threads, because the lock treats its holder differently from others.
TEST(HttpFields, KeepOrderAndRepeatsAndFollowTheValuesRule) {
  THttpFields f;
  // The fields land as 0 "b=1", 1 "A=x y", 2 "b=2", 3 "flag", 4 "c=a b": both %20 and + decode to
  // a blank, and a name without "=" still counts as a field.
  f.AddUrlEncoded("b=1&A=x%20y&b=2&flag&c=a+b");
  ASSERT_EQ(5, f.Count());
  EXPECT_EQ("b=1", f.Strings(0));
  EXPECT_EQ("x y", f.Values("a"));  // case-insensitive by default
  EXPECT_EQ("", f.Values("flag"));
  EXPECT_EQ("a b", f.Values("c"));
  EXPECT_EQ("b", f.Names(2));
  f.SetCaseSensitive(true);
  EXPECT_EQ(-1, f.IndexOfName("a"));
  // Writing changes the first match: index 0 becomes 9 while the second "b" at index 2 keeps its
  // 2.
  f.SetValues("b", "9");
  EXPECT_EQ("9", f.ValueFromIndex(0));
  EXPECT_EQ("2", f.ValueFromIndex(2));
  f.SetValues("b", "");  // an empty value removes the first "b"
  // Removal moves the later fields up, so "A" goes from index 1 to 0.
  EXPECT_EQ("A", f.Names(0));
  f.SetValues("new", "v");
  EXPECT_EQ("new=v", f.Strings(f.Count() - 1));
}

TEST(HttpRequest, TargetHeadersAndCookies) {
  THttpRequest rq;
  rq.AddHeader("Host", "example.test:8080");
  rq.AddHeader("Cookie", "IW_SESSIONID=ABC; theme=\"dark\"; x=a%3Bb");
  // The length is larger than 32 bits can hold, so it has to be parsed and returned as a 64-bit
  // number.
  rq.AddHeader("Content-Length", "12345678901");
  rq.SetTarget("/app/p%20q?x=1&y=%2F#frag");
  // The path is answered decoded, but the query stays encoded until it is split into fields;
  // decoding it earlier could turn an encoded "&" or "=" into a separator. The fragment belongs to
  // neither.
  EXPECT_EQ("/app/p q", rq.GetPathInfo());
  EXPECT_EQ("x=1&y=%2F", rq.GetQuery());
  EXPECT_EQ("/", rq.GetQueryFields().Values("y"));
  EXPECT_EQ("http://example.test:8080/app/p%20q?x=1&y=%2F#frag", rq.GetURL());
  EXPECT_EQ("ABC", rq.GetCookieFields().Values("IW_SESSIONID"));
  EXPECT_EQ("dark", rq.GetCookieFields().Values("theme"));
  EXPECT_EQ("a%3Bb", rq.GetCookieFields().Values("x"));  // readers decode
  EXPECT_EQ("", rq.GetCookieFields().Values("iw_sessionid"));  // cookie names match exactly
  EXPECT_EQ(12345678901LL, rq.GetContentLength());
  EXPECT_EQ("12345678901", rq.GetHeader("content-length"));
}

TEST(HttpRequest, OnlyASemicolonAndABlankSeparateCookies) {
  // The header as the HTTP library passes it on: percent-decoded.
  THttpRequest rq;
  rq.AddHeader("Cookie", "IW_SESSIONID=ABC; grid_GridSize=width=482;height=338; last=1;");
  EXPECT_EQ("ABC", rq.GetCookieFields().Values("IW_SESSIONID"));
  // The semicolon before "height" has no blank after it, so it stays in the value, and the first
  // "=" ends the name. The semicolon that closes the header is not part of the value of "last".
  EXPECT_EQ("width=482;height=338", rq.GetCookieFields().Values("grid_GridSize"));
  EXPECT_EQ("", rq.GetCookieFields().Values("height"));
  EXPECT_EQ("1", rq.GetCookieFields().Values("last"));
}

TEST(ContentSpool, SpillsToATemporaryFileAboveTheLimit) {
  std::string tmp = std::filesystem::temp_directory_path().string();
  std::string file;
  {
    TIWContentSpool spool(tmp, 8);
    spool.Append("1234", 4);
    EXPECT_TRUE(spool.InMemory());
    // 4 + 5 = 9 bytes exceed the limit of 8, so the content moves to a file, including the four
    // bytes held in memory until now.
    spool.Append("56789", 5);
    spool.Finish();
    EXPECT_FALSE(spool.InMemory());
    // The name is copied out because the spool is destroyed at the end of the block and deletes
    // its file then.
    file = spool.FileName();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ("123456789", spool.ReadAll());
    EXPECT_EQ(9u, spool.Size());
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(HttpCookie, HeaderText) {
  struct Case { THTTPCookie Cookie; const char* Expected; };
  // The fourth argument, 0, means no expiry, so no Expires attribute is written. In the table
  // below, an empty path likewise drops the Path attribute.
  THTTPCookie flags("sid", "A1", "/app", 0, true, true);
  flags.SameSite = "Lax";
  THTTPCookie domain("n", "v");
  domain.Domain = "example.test";
  Case cases[] = {
      {THTTPCookie("name", "value"), "name=value; Path=/"},
      {flags, "sid=A1; Path=/app; Secure; HttpOnly; SameSite=Lax"},
      {THTTPCookie("x", "a;b c\"%", ""), "x=a%3Bb%20c%22%25"},
      {domain, "n=v; Path=/; Domain=example.test"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Expected, c.Cookie.ToHeaderValue());
  THTTPCookie expiring("e", "1", "/", 25569.0 + 1.0);  // a local date
  // The date is local, so its text in GMT depends on the machine's time zone; the test looks just
  // for the attribute.
  EXPECT_THAT(expiring.ToHeaderValue(), HasSubstr("; Expires="));
  THTTPCookie bad("b", "1", "/; Domain=evil");
  // A value is percent-encoded, but a path with a semicolon is refused, since it would add an
  // attribute of its own. The check comes when the header text is built, not in the constructor.
  EXPECT_THROW(bad.ToHeaderValue(), rtl::EArgumentException);
}

TEST(HttpReply, HeadersRefuseLineBreaksAndResetKeepsThem) {
  THttpReply rp;
  // A line break would end the header and let the rest of the text pass as another one; the status
  // text is held to the same rule.
  EXPECT_THROW(rp.SetHeader("X-A", "1\r\nSet-Cookie: evil=1"), rtl::EArgumentException);
  EXPECT_THROW(rp.SetCodeText("OK\r\nX: y"), rtl::EArgumentException);
  rp.SetHeader("X-A", "1");
  rp.AddHeader("X-A", "2");
  // Replaces both earlier values, and the name matches regardless of case, which leaves one
  // header.
  rp.SetHeader("x-a", "3");
  EXPECT_EQ(1u, rp.GetHeaders().size());
  rp.SetCode(500);
  rp.SetContentType("application/json");
  rp.WriteString("{}");
  rp.AddCookie(THTTPCookie("c", "1"));
  // Status, content type and body return to their defaults, while headers and cookies survive.
  rp.ResetReplyType();
  EXPECT_EQ(200, rp.GetCode());
  EXPECT_EQ("", rp.GetContentType());
  EXPECT_EQ(TIWReplyBody::rbNone, rp.GetBodyKind());
  EXPECT_EQ("3", rp.GetHeader("X-A"));
  EXPECT_EQ(1u, rp.GetCookies().size());
}

TEST(HttpReply, SendFileNamesTheFileSafely) {
  auto path = std::filesystem::temp_directory_path() / "iw-reply-test.pdf";
  // The temporary stream closes at the end of this statement, so the four bytes are written before
  // SendFile takes the length.
  std::ofstream(path) << "%PDF";
  THttpReply rp;
  // With an empty type argument the type comes from the extension. In the plain filename, quotes,
  // CR, LF and each of the two bytes of the umlaut become "_", hence five after "Q1"; filename*
  // carries the exact name as percent-encoded UTF-8.
  rp.SendFile(path.string(), true, "", "Bericht \"Q1\"\r\n\xC3\xA4.pdf");
  EXPECT_EQ("application/pdf", rp.GetContentType());
  EXPECT_EQ("attachment; filename=\"Bericht _Q1_____.pdf\"; "
            "filename*=UTF-8''Bericht%20%22Q1%22%0D%0A%C3%A4.pdf",
            rp.GetHeader("Content-Disposition"));
  EXPECT_EQ(4u, rp.GetFileLength());
  rp.SendFile(path.string());
  // rfind with position 0 tests for a prefix. By default the file is shown inline under its own
  // name.
  EXPECT_EQ(0u, rp.GetHeader("Content-Disposition").rfind("inline; filename=\"iw-reply-test.pdf\"", 0));
  std::filesystem::remove(path);
  EXPECT_THROW(rp.SendFile(path.string()), rtl::EFOpenError);
}

TEST(HttpDate, RoundTrips) {
  EXPECT_EQ("Sun, 06 Nov 1994 08:49:37 GMT", HttpDate(784111777));
  EXPECT_EQ(784111777, ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"));
  EXPECT_EQ(-1, ParseHttpDate("yesterday"));
}

TEST(MimeTypes, RegisterReplaceAndUnregister) {
  EXPECT_EQ("text/css", TIWMimeTypes::GetAsString(".CSS"));
  EXPECT_EQ("text/html", TIWMimeTypes::GetAsString("html"));
  EXPECT_EQ(std::string(MIME_HTML), "text/html");
  // The last argument decides whether an existing entry is replaced; with false, the later call
  // leaves it alone. The leading dot and the case of the extension do not matter.
  TIWMimeTypes::RegisterType(".pdfv", MIME_HTML, true);
  EXPECT_EQ("text/html", TIWMimeTypes::ForFileName("/x/viewer.PDFV"));
  TIWMimeTypes::RegisterType(".pdfv", "text/plain", false);  // kept
  EXPECT_EQ("text/html", TIWMimeTypes::GetAsString("pdfv"));
  TIWMimeTypes::RegisterType("pdfv", "text/plain", true);
  EXPECT_EQ("text/plain", TIWMimeTypes::GetAsString("pdfv"));
  TIWMimeTypes::UnregisterType(".pdfv");
  EXPECT_FALSE(TIWMimeTypes::IsRegistered("pdfv"));
  // A file name without a known type gets the generic binary type, whereas GetAsString answers an
  // empty string for an empty extension.
  EXPECT_EQ("application/octet-stream", TIWMimeTypes::ForFileName("noext"));
  EXPECT_EQ("", TIWMimeTypes::GetAsString(""));
}

TEST(Browser, KindAndVersionFromTheUserAgent) {
  // The markers overlap, so the order of the checks matters: Chrome's text also contains "Safari",
  // and Internet Explorer 11 has no "MSIE" and shares "rv:" with Firefox. Safari's version comes
  // from "Version/17.1", not from the number after "Safari/", and is cut to 17.
  struct Case { const char* UA; const char* Kind; double Version; } cases[] = {
      {"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; Trident/4.0)", "InternetExplorer", 8},
      {"Mozilla/5.0 (Windows NT 6.1; Trident/7.0; rv:11.0) like Gecko", "InternetExplorer", 11},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:115.0) Gecko/20100101 Firefox/115.0", "Firefox", 115},
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36", "Chrome", 120},
      {"Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36 Edg/120.0", "Chrome", 120},
      {"Mozilla/5.0 (Macintosh) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.1 Safari/605.1.15", "Safari", 17},
      {"curl/8.0", "Other", 0},
      {"", "Other", 0},
  };
  for (const auto& c : cases) {
    auto b = TBrowser::FromUserAgent(c.UA);
    EXPECT_STREQ(c.Kind, b->GetName()) << c.UA;
    EXPECT_EQ(c.Version, b->GetVersion()) << c.UA;
  }
  EXPECT_NE(nullptr, dynamic_cast<TInternetExplorer*>(TBrowser::FromUserAgent(cases[0].UA).get()));
}

TEST(Session, LockIsReentrantForItsHolderAndTimesOutForOthers) {
  TIWApplication s("ID", "APPID", "", "127.0.0.1");
  s.Lock();
  EXPECT_TRUE(s.TryLock());
  // Locks are counted: this releases the second one, and the session is still held by the first.
  s.Unlock();
  bool other = true;
  // join makes the result visible before it is read. "other" starts as true, so false can come
  // only from the failed attempt after its 20 ms wait.
  std::thread([&] { other = s.TryLock(20); }).join();
  EXPECT_FALSE(other);
  s.Unlock();
  // The lock belongs to the thread that took it, so that thread has to release it before it ends.
  std::thread([&] { other = s.TryLock(0); if (other) s.Unlock(); }).join();
  EXPECT_TRUE(other);
}
