// Request, cookie, cache, MIME and identifier helpers of the common unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Releases through Free() instead of delete. unique_ptr invokes its deleter just for a non-null
// pointer, so no null check is needed here.
struct TFree {
  void operator()(rtl::TObject* o) const { o->Free(); }
};

TEST(ZQRequestHelpers, MimeTable) {
  struct Case {
    const char* Ext;
    const char* Type;
  } cases[] = {{"png", "image/png"},
               {".PNG", "image/png"},
               {"Png", "image/png"},
               {"..png", ""},
               {"", ""},
               {"js", "application/x-javascript"},
               {"wbmxl", "application/vnd.wap.wbxml"},
               {"wbxml", ""},
               {"so", "application/octet-stream"},
               {"t", "application/x-troff"},
               {"jpe", "image/jpeg"},
               {"movie", "video/x-sgi-movie"},
               {"ice", "x-conference/x-cooltalk"},
               {"silo", "model/mesh"},
               {"unknown", ""}};
  // One leading dot is optional and case is ignored, so "Png" and ".PNG" both find image/png.
  // "..png" still has a dot once the first is dropped and finds nothing. Unknown and empty
  // extensions give an empty string, not a fallback type.
  for (const auto& c : cases) EXPECT_EQ(ZQGetContentTypeForExtension(c.Ext), c.Type) << c.Ext;
}

// The result is put together from parts: the scheme of Url, or http when it has none, the name in
// Host without its port, then the chosen port and the document.
TEST(ZQRequestHelpers, FullUrlTakesThePortAndOnlyAHost) {
  struct Case {
    const char* Url;
    const char* Host;
    // A Port of 0 means none was given and RequestPort is used; any other value wins. With 9000
    // and 0 the link gets :9000, with 9000 and 443 it gets :443. The port written in Url or Host
    // (8080) is not used.
    int RequestPort, Port;
    const char* Expected;
  } cases[] = {
      {"http://h:8080/x", "h:8080", 9000, 0, "http://h:9000/doc.html"},
      {"http://h:8080/x", "h:8080", 9000, 443, "http://h:443/doc.html"},
      {"https://h/x", "h", 8443, 0, "https://h:8443/doc.html"},
      {"noscheme", "h", 80, 0, "http://h:80/doc.html"},
      {"http://[::1]:81/", "[::1]:81", 82, 0, "http://[::1]:82/doc.html"},
      // Anything but host[:port] in the Host header is not trusted.
      {"http://x/", "evil.example/<script>", 80, 0, "http://127.0.0.1:80/doc.html"},
      {"http://x/", "a b", 80, 0, "http://127.0.0.1:80/doc.html"},
      {"http://x/", "", 80, 0, "http://127.0.0.1:80/doc.html"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZQGetRequestFullUrl(c.Url, c.Host, "", "doc.html", c.RequestPort, c.Port), c.Expected) << c.Host;
  iw::TIWServerControllerBase controller;
  controller.SetApplicationURL("http://app.example:8888/");
  EXPECT_EQ(ZQGetRequestFullUrl("http://x/", "bad host", "", "d", 80, 0), "http://app.example:80/d");
  iw::THttpRequest request;
  request.SetHost("site.example:1234");
  request.SetServerPort(5678);
  request.SetTarget("/page");
  // The request overload follows the same port rule: the server port 5678 replaces the 1234 of the
  // Host value.
  EXPECT_EQ(ZQGetRequestFullUrl(&request, "a.html"), "http://site.example:5678/a.html");
  EXPECT_EQ(ZQGetRequestFullUrl(nullptr, "a.html"), "");
  // Behind a trusted proxy: the visitor's scheme, host and port, never the instance's port.
  controller.SetTrustedProxies("127.0.0.1");
  // The peer address now matches the controller's proxy list, so the forwarded headers count. The
  // forwarded host names no port, so the https scheme decides it: 443, not the server port 5678.
  request.SetRemoteAddr("127.0.0.1");
  request.AddHeader("X-Forwarded-Proto", "https");
  request.AddHeader("X-Forwarded-Host", "app.example.org");
  EXPECT_EQ(ZQGetRequestFullUrl(&request, "a.html"), "https://app.example.org:443/a.html");
  // Here the forwarded host brings its own port, which wins over the server port: 9000, not 8081.
  // No forwarded scheme is set, so it stays http.
  iw::THttpRequest withPort;
  withPort.SetRemoteAddr("127.0.0.1");
  withPort.SetHost("127.0.0.1:8081");
  withPort.SetServerPort(8081);
  withPort.AddHeader("X-Forwarded-Host", "127.0.0.1:9000");
  EXPECT_EQ(ZQGetRequestFullUrl(&withPort, "a.html"), "http://127.0.0.1:9000/a.html");
  // The same headers from a peer that is no trusted proxy change nothing.
  withPort.SetRemoteAddr("127.0.0.7");
  // Only the peer address differs from the check before, so the change of result comes from the
  // proxy list alone: back to the Host name and server port 8081.
  EXPECT_EQ(ZQGetRequestFullUrl(&withPort, "a.html"), "http://127.0.0.1:8081/a.html");
}

TEST(ZQRequestHelpers, Paths) {
  EXPECT_EQ(ZQRemoveSlash("/a/b"), "a/b");
  EXPECT_EQ(ZQRemoveSlash("a"), "a");
  // To count as relative a path needs a separator that is not in front: "img/a.png" passes, while
  // an empty text, a bare "a", a leading backslash and a drive path do not.
  EXPECT_FALSE(IsRelativePath(""));
  EXPECT_FALSE(IsRelativePath("\\x"));
  EXPECT_FALSE(IsRelativePath("a"));
  EXPECT_FALSE(IsRelativePath("c:\\x"));
  EXPECT_TRUE(IsRelativePath("img/a.png"));
  // A full URL comes back untouched, including the double slash after its scheme, whereas in
  // "a//b" the doubled slash is merged.
  EXPECT_EQ(ZQCheckRelativePath("https://x/y"), "https://x/y");
  EXPECT_EQ(ZQCheckRelativePath("a//b"), "a/b");  // no session: no prefix
}

TEST(ZQRequestHelpers, RequestFieldsAndCookies) {
  iw::THttpRequest request;
  request.SetTarget("/p?Name=q");
  request.AddHeader("Cookie", "na%20me=v%20al; plain=1");
  // The lookup ignores case unless the third argument is true, so "name" finds the query field
  // "Name".
  EXPECT_EQ(ZQGetRequestField(&request, "name"), "q");
  EXPECT_EQ(ZQGetRequestField(&request, "name", true), "");  // switched to case-sensitive
  ZQSetRequestField(&request, "Name", "r");
  EXPECT_EQ(ZQGetRequestField(&request, "Name"), "r");
  // "f" exists only among the content fields, so finding it shows that a POST request is looked up
  // there.
  request.SetMethod("POST");
  request.GetContentFields().Add("f", "1");
  EXPECT_EQ(ZQGetRequestField(&request, "f"), "1");
  // Cookie name and value are both percent-decoded: "na%20me=v%20al" is asked for as "na me" and
  // gives "v al".
  EXPECT_EQ(ZQGetCookieValue("na me", &request), "v al");
  EXPECT_EQ(ZQGetCookieValue("plain", &request), "1");
  EXPECT_EQ(ZQGetCookieValue("absent", &request), "");
  EXPECT_EQ(ZQGetCookieValue("plain"), "");  // no current request
}

TEST(ZQRequestHelpers, CookiesCarryPathSecureAndHttpOnly) {
  iw::THttpReply reply;
  rtl::TStringList values;
  values.Add("a=1");
  values.Add("b=two");
  // Each name=value entry becomes one cookie with the defaults: path "/" and neither flag set.
  ZQSetCookieValues(&values, &reply);
  ASSERT_EQ(reply.GetCookies().size(), 2u);
  EXPECT_EQ(reply.GetCookies()[0].Path, "/");
  EXPECT_FALSE(reply.GetCookies()[0].Secure);
  EXPECT_FALSE(reply.GetCookies()[0].HttpOnly);
  ZQSetCookieValue("fileDownload", "true", &reply, 0, "/dl", "", true);
  // The reference points into the reply's cookie list. Finish with it before the next cookie is
  // added, since a growing list may move its elements.
  const iw::THTTPCookie& c = reply.GetCookies().back();
  EXPECT_EQ(c.Path, "/dl");
  EXPECT_THAT(c.ToHeaderValue(), HasSubstr("; Secure"));
  EXPECT_THAT(c.ToHeaderValue(), Not(HasSubstr("HttpOnly")));
  ZQSetCookieValue("s", "x", &reply, 0, "", "", false, true);
  EXPECT_THAT(reply.GetCookies().back().ToHeaderValue(), HasSubstr("HttpOnly"));
  // The casts choose the overload. A bare nullptr would fit the reply and the application version
  // equally well and would not compile.
  ZQSetCookieValue("none", "x", static_cast<iw::THttpReply*>(nullptr));  // no reply: nothing
  ZQSetCookieValue("none", "x", static_cast<iw::TIWApplication*>(nullptr));
  EXPECT_EQ(ZQGetCookieBasePath(), "/");
}

TEST(ZQRequestHelpers, CacheFoldersAndUniqueFiles) {
  char tmpl[] = "/tmp/zqcacheXXXXXX";
  // mkdtemp writes the generated name into its argument, which is why tmpl is a writable array and
  // not a string literal.
  std::string root = mkdtemp(tmpl);
  {
    // The inner block ends the life of the controller and the session before the folder is removed
    // from disk.
    iw::TIWServerControllerBase controller;
    controller.SetCacheDir(root);
    controller.SetURLBase("/app");
    EXPECT_EQ(ZQGetAppCacheDir(), root + "/imgcache/");
    EXPECT_EQ(ZQGetUserCacheDir(true), root + "/userimgcache/");
    EXPECT_EQ(ZQGetUserCacheDir(false), "");  // no session
    EXPECT_EQ(ZQGetAppCacheUrl(false), "/app/imgcache/");
    // With both flags set the link is relative: the /app base of the line above is left out.
    EXPECT_EQ(ZQGetAppCacheUrl(true, true), "imgcache/");
    EXPECT_EQ(ZQGetUserCacheUrl(true), "userimgcache/");

    iw::TIWApplication session("CACHEID0123", "SECRETAPPID", "Mozilla/5.0 Chrome/120.0", "127.0.0.1");
    // The cache helpers take no session argument; they find it through this thread variable. The
    // call that gave an empty string above now gives a folder.
    iw::gSetWebApplicationThreadVar(&session);
    std::string dir = ZQGetUserCacheDir(false);
    // Named by the session's cache id, never by its credential.
    EXPECT_THAT(dir, HasSubstr("CACHEID0123"));
    EXPECT_THAT(dir, Not(HasSubstr("SECRETAPPID")));
    EXPECT_EQ(ZQGetUserCacheUrl(false), "/app/userimgcache/CACHEID0123/");
    std::string f1 = ZQNewCacheFile("png", "img");
    std::string f2 = ZQNewCacheFile(".png", "img");
    // Same prefix and same extension, with or without its dot, must still give two different
    // names.
    EXPECT_NE(f1, f2);
    EXPECT_EQ(rtl::ExtractFileExt(f1), ".png");
    // rfind with position 0 is a starts-with test: the new file lies inside the session's own
    // folder.
    EXPECT_EQ(f1.rfind(dir, 0), 0u);
    // Unbind before the session goes out of scope, or the thread would keep a pointer to a
    // destroyed object.
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  std::system(("rm -rf " + root).c_str());
}

TEST(ZQRequestHelpers, Base64) {
  auto stream = ZQBase64Decode("aGVsbG8=");
  EXPECT_EQ(stream->GetSize(), 5);
  // Decoding leaves the position at the end, so a caller that wants to read the stream has to
  // rewind it first. The check below goes through Memory() and does not depend on the position.
  EXPECT_EQ(stream->GetPosition(), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream->Memory()), 5), "hello");
  char tmpl[] = "/tmp/zqb64XXXXXX";
  int fd = mkstemp(tmpl);
  // mkstemp returns an open descriptor along with the file. Only the name is wanted, so it is
  // closed at once.
  close(fd);
  ZQSaveBase64Data(tmpl, "aGk=");
  EXPECT_EQ(rtl::FileSize(tmpl), 2);
  // Empty data still rewrites the file: the two bytes of "hi" saved before are gone, not left
  // standing.
  ZQSaveBase64Data(tmpl, "");
  EXPECT_EQ(rtl::FileSize(tmpl), 0);
  std::remove(tmpl);
}

TEST(ZQRequestHelpers, Browsers) {
  auto ie9 = iw::TBrowser::FromUserAgent("Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1)");
  auto ie10 = iw::TBrowser::FromUserAgent("Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.2)");
  auto ff = iw::TBrowser::FromUserAgent("Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0");
  // Version 9 lies between the two narrower checks, being neither 10 nor at most 8, so just the
  // general test holds.
  EXPECT_TRUE(BrowserIsIE(ie9.get()));
  EXPECT_FALSE(BrowserIsIE10(ie9.get()));
  EXPECT_FALSE(BrowserIsLTEIE8(ie9.get()));
  EXPECT_TRUE(BrowserIsIE10(ie10.get()));
  EXPECT_TRUE(BrowserIsFirefox(ff.get()));
  EXPECT_FALSE(BrowserIsChrome(ff.get()));
  EXPECT_FALSE(BrowserIsIE(nullptr));
}

// Gives a component an id of its own for cache names. GetUniqueCacheName uses it in place of the
// component name and strips the braces, so "{AB-12}" appears as AB-12.
class TCacheOwner : public rtl::TComponent, public IIWZQCache {
 public:
  using rtl::TComponent::TComponent;
  std::string GetCacheID() override { return "{AB-12}"; }
};

TEST(ZQRequestHelpers, UniqueNames) {
  std::unique_ptr<rtl::TComponent, TFree> form(rtl::Create<rtl::TComponent>(nullptr));
  form->SetName("MainForm");
  auto* header = rtl::Create<rtl::TComponent>(form.get());
  header->SetName("Header");
  auto* logo = rtl::Create<rtl::TComponent>(header);
  logo->SetName("Logo");
  // The name is built along the owner chain from the outermost owner down to the component, joined
  // by underscores, with the suffix last. Dots and slashes in the suffix become underscores as
  // well.
  EXPECT_EQ(GetUniqueCacheName(logo, "png"), "MainForm_Header_Logo_png");
  EXPECT_EQ(GetUniqueCacheName(logo, ""), "MainForm_Header_Logo");
  EXPECT_EQ(GetUniqueCacheName(logo, "a.b/c"), "MainForm_Header_Logo_a_b_c");
  auto* cached = rtl::Create<TCacheOwner>(form.get());
  auto* img = rtl::Create<rtl::TComponent>(cached);
  img->SetName("Img");
  EXPECT_EQ(GetUniqueCacheName(img, ""), "MainForm_AB-12_Img");
  auto* unnamed = rtl::Create<rtl::TComponent>(header);
  std::string name = GetUniqueCacheName(unnamed, "");
  // A component without a name gets a generated part, so only the fixed beginning can be compared.
  EXPECT_EQ(name.rfind("MainForm_Header_INSTANCE", 0), 0u) << name;

  for (const char* n : {"Button", "Button1", "Button2"}) rtl::Create<rtl::TComponent>(form.get())->SetName(n);
  // A free name is returned as it is, as with "Edit". A taken one gets the first free number:
  // Button, Button1 and Button2 exist, which leaves Button3.
  EXPECT_EQ(ZQFindUniqueComponentName(form.get(), "Button"), "Button3");
  EXPECT_EQ(ZQFindUniqueComponentName(form.get(), "Edit"), "Edit");
}

TEST(ZQRequestHelpers, Identifiers) {
  EXPECT_EQ(ZQEmptyGUIDString(), "{00000000-0000-0000-0000-000000000000}");
  std::string id = ZQNewGUIDHTMLMapID();
  ASSERT_EQ(static_cast<int>(id.size()), ZQGUIDHTMLMapIDLen());
  // The map id is bare uppercase hex, without braces or hyphens. The cast matters because the
  // ctype functions are undefined for negative char values.
  for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::islower(c)) << id;
  std::string braced = ZQNewGUIDString();
  // 32 hex digits, 4 hyphens and 2 braces make 38.
  EXPECT_EQ(braced.size(), 38u);
  EXPECT_EQ(braced.front(), '{');
  EXPECT_NE(ZQNewGUIDString(), braced);
  std::string auto1 = ZQGenAutoID();
  EXPECT_EQ(auto1.rfind("autoid", 0), 0u);
  EXPECT_GT(std::stoll(auto1.substr(6)), 1600000000LL);
  EXPECT_THROW(IW12_Version(), EIWZQJQuery);  // no server controller
  iw::TIWServerControllerBase controller;
  // EXPECT_THROW would not show the message, so the exception is caught by hand; ADD_FAILURE
  // covers a call that returns normally.
  try {
    IW12_Version();
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid IW12 version: \"14.2.0\"!");
  }
}

TEST(ZQRequestHelpers, RandomStringsDoNotCollide) {
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    std::string s = ZQRandomString(7);
    ASSERT_EQ(s.size(), 7u);
    for (char c : s) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << s;
    seen.insert(s);
  }
  // If the characters come from all 62 letters and digits, there are about 3.5 trillion strings of
  // length 7 against some 50 million pairs in 10000 draws. A repeat is then far more likely a
  // generator fault than chance.
  EXPECT_EQ(seen.size(), 10000u);
  EXPECT_EQ(ZQRandomString(0), "");
  EXPECT_EQ(ZQRandomString(-3), "");
}

}  // namespace
