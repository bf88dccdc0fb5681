// Requests and replies over http and https against loopback servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

#include "platform/classes/StringList.h"
#include "platform/net/IdHTTP.h"
#include "tests/platform/net/ClientTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;

namespace {

using namespace net;
using nettest::RaisedClass;
using nettest::TClientTestServer;
using nettest::TTestPKI;

class ClientTest : public ::testing::Test {
 protected:
  // Makes the default trust the test CA, so a plain client accepts the loopback servers. The guard
  // below is built together with the fixture, before SetUp runs, and so has already noted the old
  // value.
  void SetUp() override { TIdHTTP::SetDefaultCAFile(TTestPKI::Get().CAFile); }
  /// The process-wide CA file, back to what it was after each test.
  testsupport::TSettingGuard FKeepCAFile{&TIdHTTP::GetDefaultCAFile, &TIdHTTP::SetDefaultCAFile};
};

// One request: Call performs it and gives back what the client received, and the other fields say
// what the client must return and what the server must have seen.
struct RequestCase {
  const char* Name;
  std::function<std::string(TIdHTTP&, const TClientTestServer&)> Call;
  std::string Returned;
  const char* Method;
  const char* ContentType;  // as the server received it ("" for none)
  std::string Body;         // raw request body as the server received it
};

TEST_F(ClientTest, RequestsArriveAndRepliesReturnOverHttpsAndHttp) {
  const RequestCase cases[] = {
      {"GET text", [](TIdHTTP& c, const TClientTestServer& s) { return c.Get(s.Url("/text")); },
       "h\xC3\xA9llo w\xC3\xB6rld", "GET", "", ""},
      {"GET text in ISO-8859-1", [](TIdHTTP& c, const TClientTestServer& s) { return c.Get(s.Url("/latin1")); },
       "caf\xC3\xA9", "GET", "", ""},
      {"GET to a stream keeps the bytes",
       [](TIdHTTP& c, const TClientTestServer& s) {
         // The body starts with a zero byte, so the expected string needs its explicit length of
         // 6. The stream overload must pass such bytes on without any character conversion.
         rtl::TStringStream out;
         c.Get(s.Url("/bytes"), out);
         return out.DataString();
       },
       std::string("\0\r\n--\xFF", 6), "GET", "", ""},
      {"POST fields in order, form-coded",
       [](TIdHTTP& c, const TClientTestServer& s) {
         rtl::TStringList fields;
         // A field is split at its first equals sign and the rest is coded: "b=1+1=2" becomes
         // "b=1%2B1%3D2", a blank becomes a plus, and the accented letter becomes its two UTF-8
         // bytes. A field without a value keeps its equals sign.
         for (const char* f : {"a=x&y", "b=1+1=2", "c=blank here", "d=\xC3\xA9", "e="}) fields.Add(f);
         return c.Post(s.Url("/echo"), fields);
       },
       "ok", "POST", "application/x-www-form-urlencoded", "a=x%26y&b=1%2B1%3D2&c=blank+here&d=%C3%A9&e="},
      {"POST a stream with the request's content type",
       [](TIdHTTP& c, const TClientTestServer& s) {
         rtl::TStringStream body(R"({"k":"v"})");
         body.SetPosition(body.GetSize());  // sent whole whatever its position
         c.Request().SetContentType("application/json");
         return c.Post(s.Url("/echo"), body);
       },
       "ok", "POST", "application/json", R"({"k":"v"})"},
      {"PUT a stream",
       [](TIdHTTP& c, const TClientTestServer& s) {
         rtl::TStringStream body("<model/>");
         // A stream goes out as it is even under the form type: "<model/>" must arrive without
         // form coding.
         c.Request().SetContentType("application/x-www-form-urlencoded");
         rtl::TStringStream out;
         c.Put(s.Url("/echo"), body, out);
         return out.DataString();
       },
       "ok", "PUT", "application/x-www-form-urlencoded", "<model/>"},
  };
  for (bool secure : {true, false}) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(std::string(secure ? "https: " : "http: ") + tc.Name);
      // A new server for each case, so that its list of seen requests holds this one alone.
      TClientTestServer server(secure);
      TIdHTTP client;
      std::string returned = tc.Call(client, server);
      EXPECT_EQ(returned, tc.Returned);
      EXPECT_EQ(client.GetResponseCode(), 200);
      EXPECT_EQ(client.GetResponseText(), "HTTP/1.1 200 OK");
      auto seen = server.Seen();
      // Guards the indexing below, and also shows that the client sent the request once and did
      // not repeat it.
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].Method, tc.Method);
      EXPECT_EQ(seen[0].ContentType, tc.ContentType);
      EXPECT_EQ(seen[0].Body, tc.Body);
      EXPECT_EQ(seen[0].UserAgent, "Mozilla/3.0 (compatible; Indy Library)");
    }
  }
}

TEST_F(ClientTest, ReplyHeadersAreRead) {
  TClientTestServer server(true);
  TIdHTTP client;
  client.Get(server.Url("/latin1"));
  // The type comes without its parameters. The character set from the same header is read
  // separately.
  EXPECT_EQ(client.Response().GetContentType(), "text/plain");
  EXPECT_EQ(client.Response().GetCharSet(), "ISO-8859-1");
  // Counts the bytes sent and not the text returned: the accented letter is one byte in ISO-8859-1
  // but two in the UTF-8 string Get gives back.
  EXPECT_EQ(client.Response().GetContentLength(), 4);
  EXPECT_EQ(client.GetURL(), server.Url("/latin1"));
}

TEST_F(ClientTest, MultipartFieldAndBinaryFileArriveIntact) {
  TClientTestServer server(true);
  // Holds what could confuse a multipart reader: line breaks, a line starting with two dashes, a
  // zero byte and a byte that is not valid UTF-8. The length of 33 is the 32 bytes written here
  // plus the literal's closing zero.
  const std::string binary("line one\r\n--not a boundary\r\n\0\xFF--", 33);
  rtl::TBytesStream file(rtl::TBytes(binary.begin(), binary.end()));
  TIdMultiPartFormDataStream form;
  // The literal is split because c is a hexadecimal digit: in one piece, the escape \xA9 would
  // swallow the letter after it.
  form.AddFormField("privatekey", "s\xC3\xA9" "cret & more");
  form.AddObject("upload", "application/octet-stream", "", file, "data.bin");
  TIdHTTP client;
  client.Request().SetContentType("text/plain");  // a multipart post sends its own
  EXPECT_EQ(client.Post(server.Url("/form"), form), "ok");
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  // The form's own content type carries the boundary the server needs to separate the parts, so it
  // has to win over the text/plain set above.
  EXPECT_EQ(seen[0].ContentType, form.GetRequestContentType());
  // The server notes a part as name, file name, type and content. The plain field has neither a
  // file name nor a type, hence the three bars in a row.
  EXPECT_EQ(seen[0].Body, "privatekey|||s\xC3\xA9" "cret & more\n"
                          "upload|data.bin|application/octet-stream|" + binary + "\n");
}

TEST_F(ClientTest, ErrorStatusRaisesWithCodeAndBody) {
  TClientTestServer server(true);
  TIdHTTP client;
  // One client goes through both errors, so the second round also shows that a raised status does
  // not block the next request.
  for (int code : {404, 500}) {
    SCOPED_TRACE(code);
    try {
      client.Get(server.Url("/status/" + std::to_string(code)));
      ADD_FAILURE() << "no exception";
    } catch (const EIdHTTPProtocolException& e) {
      EXPECT_EQ(e.GetErrorCode(), code);
      EXPECT_EQ(e.GetErrorMessage(), "status " + std::to_string(code));
      // The exception's message is the status line, while GetErrorMessage holds the body of the
      // reply.
      EXPECT_EQ(e.Message(), code == 404 ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 500 Internal Server Error");
      EXPECT_EQ(client.GetResponseCode(), code);
    }
  }
  EXPECT_EQ(client.Get(server.Url("/text")), "h\xC3\xA9llo w\xC3\xB6rld");  // usable again
}

TEST_F(ClientTest, CredentialsAndHeadersAreSent) {
  TClientTestServer server(true);
  TIdHTTP client;
  client.Request().SetBasicAuthentication(true);
  client.Request().SetUsername("key");
  client.Request().SetPassword("s\xC3\xA9" "cret");
  client.Request().SetAccept("application/json");
  client.Request().SetUserAgent("Mozilla/4.0");
  client.Request().CustomHeaders().AddValue("X-Custom", "Bearer abc");
  client.Request().SetContentType("application/json");
  client.Get(server.Url("/text"));
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ContentType, "application/json");
  // Base64 of the user name, a colon and the password, with the accented letter as two UTF-8
  // bytes.
  EXPECT_EQ(seen[0].Authorization, "Basic a2V5OnPDqWNyZXQ=");
  EXPECT_EQ(seen[0].Custom, "Bearer abc");
  EXPECT_EQ(seen[0].Accept, "application/json");
  EXPECT_EQ(seen[0].UserAgent, "Mozilla/4.0");
  // Clear drops the custom headers and the authentication flag along with the rest. The next test
  // relies on this to get rid of a bad value.
  client.Request().Clear();
  EXPECT_EQ(client.Request().CustomHeaders().GetCount(), 0);
  EXPECT_FALSE(client.Request().GetBasicAuthentication());
}

TEST_F(ClientTest, HeaderInjectionIsRefused) {
  TIdHTTP client;
  // AddValue checks at once: a line break in the value or a blank in the name is refused before
  // anything is stored for sending.
  EXPECT_THROW(client.Request().CustomHeaders().AddValue("X-A", "v\r\nX-B: w"), EIdException);
  EXPECT_THROW(client.Request().CustomHeaders().AddValue("X A", "v"), EIdException);
  TClientTestServer server(false);
  // The setter takes the text without complaint. The refusal comes when the request is about to be
  // sent.
  client.Request().SetUserAgent("agent\r\nX-Injected: 1");
  EXPECT_EQ(RaisedClass([&] { client.Get(server.Url("/text")); }), "EIdException");
  // Without this the bad user agent would still be set, and the next Get would fail for the wrong
  // reason.
  client.Request().Clear();
  // A well-formed header, so AddValue accepts it, but Get refuses to send a length that competes
  // with the client's own.
  client.Request().CustomHeaders().AddValue("Content-Length", "0");
  EXPECT_EQ(RaisedClass([&] { client.Get(server.Url("/text")); }), "EIdException");
  // Shows that both calls failed before a request reached the server.
  EXPECT_TRUE(server.Seen().empty());
}

// --- certificates ---------------------------------------------------------

struct TLSCase {
  const char* Name;
  const nettest::TKeyPair* Certificate;
  // Chooses between the server's address and its name in the URL, as the certificate is matched
  // against whichever the URL uses.
  bool UseLocalhost;
  const char* Expected;  // class name, "" for success
  const char* MessagePart;
};

TEST_F(ClientTest, ServerCertificatesAreVerifiedBeforeAnyRequestByte) {
  const TTestPKI& pki = TTestPKI::Get();
  const TLSCase cases[] = {
      {"test CA, by address", &pki.Server, false, "", ""},
      {"test CA, by name", &pki.Server, true, "", ""},
      {"another CA", &pki.OtherCA, false, "EIdTLSVerifyError", "untrusted chain"},
      {"another host name", &pki.OtherHost, false, "EIdTLSVerifyError", "name mismatch"},
      {"another host name, by name", &pki.OtherHost, true, "EIdTLSVerifyError", "name mismatch"},
      {"expired", &pki.Expired, false, "EIdTLSVerifyError", "expired"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.Name);
    nettest::TLoopbackServer server(*tc.Certificate);
    int requests = 0;
    // Counts the requests that get through. Routes are set up before Start, so the server is
    // complete when the first connection arrives.
    server.Server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.set_content("in", "text/plain");
    });
    server.Start();
    TIdHTTP client;
    std::string message;
    std::string url = tc.UseLocalhost ? server.LocalhostUrl() : server.Url();
    // RaisedClass returns the name of the exception class, or an empty string when nothing was
    // raised, and puts the exception's text into message.
    EXPECT_EQ(RaisedClass([&] { client.Get(url); }, &message), tc.Expected);
    EXPECT_THAT(message, HasSubstr(tc.MessagePart));
    // Expected[0] is the terminating zero when success is expected, so the count is 1 then and 0
    // for a refused certificate.
    EXPECT_EQ(requests, tc.Expected[0] ? 0 : 1);
  }
}

TEST_F(ClientTest, CertificateFaultsAreToldApart) {
  const TTestPKI& pki = TTestPKI::Get();
  const std::pair<const nettest::TKeyPair*, TIdCertificateFault> cases[] = {
      {&pki.OtherCA, TIdCertificateFault::UntrustedChain},
      {&pki.OtherHost, TIdCertificateFault::NameMismatch},
      {&pki.Expired, TIdCertificateFault::Expired},
  };
  for (const auto& [cert, fault] : cases) {
    // No route is needed, because the connection has to fail before a request is sent.
    nettest::TLoopbackServer server(*cert);
    server.Start();
    TIdHTTP client;
    // Catches the verification class alone. An exception of some other class leaves the test body,
    // and googletest reports that as a failure.
    try {
      client.Get(server.Url());
      ADD_FAILURE() << "no exception";
    } catch (const EIdTLSVerifyError& e) {
      EXPECT_EQ(e.GetFault(), fault) << e.Message();
    }
  }
}

TEST_F(ClientTest, CAFilePerClientAndProcessWide) {
  const TTestPKI& pki = TTestPKI::Get();
  nettest::TLoopbackServer other(pki.OtherCA);
  other.Server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("in", "text/plain"); });
  other.Start();
  TIdHTTP client;
  EXPECT_EQ(RaisedClass([&] { client.Get(other.Url()); }), "EIdTLSVerifyError");  // process-wide: the test CA
  // The client's own file takes the place of the process-wide one, so the same client and server
  // now get along.
  client.SetCAFile(pki.OtherCAFile);
  EXPECT_EQ(client.Get(other.Url()), "in");

  TClientTestServer server(true);
  // Changes a process-wide setting in the middle of a test. The fixture's guard puts it back
  // afterwards.
  TIdHTTP::SetDefaultCAFile("");  // the system's store does not know the test CA
  TIdHTTP plain;
  std::string message;
  EXPECT_EQ(RaisedClass([&] { plain.Get(server.Url("/text")); }, &message), "EIdTLSVerifyError");
  EXPECT_THAT(message, HasSubstr("untrusted chain"));

  // A CA file that cannot be read is a setup error and not a verdict on the server, so the class
  // is EIdTLSError and not EIdTLSVerifyError.
  plain.SetCAFile(pki.Folder + "/missing.pem");
  EXPECT_EQ(RaisedClass([&] { plain.Get(server.Url("/text")); }), "EIdTLSError");
  EXPECT_TRUE(server.Seen().empty());
}

TEST_F(ClientTest, ServersBelowTLS12AreRefused) {
  nettest::TLoopbackServer server(TTestPKI::Get().Server);
  // The cast holds because a server built with a certificate is an SSLServer. The context has to
  // be adjusted before Start.
  SSL_CTX* ctx = static_cast<httplib::SSLServer&>(server.Server()).ssl_context();
  // At higher security levels OpenSSL may itself decline these old versions. Level 0 makes the
  // server willing, so the refusal has to come from the client.
  SSL_CTX_set_security_level(ctx, 0);
  SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
  SSL_CTX_set_max_proto_version(ctx, TLS1_1_VERSION);
  int requests = 0;
  server.Server().Get("/", [&](const httplib::Request&, httplib::Response&) { ++requests; });
  server.Start();
  TIdHTTP client;
  std::string message;
  EXPECT_EQ(RaisedClass([&] { client.Get(server.Url()); }, &message), "EIdTLSError");
  EXPECT_THAT(message, HasSubstr("handshake"));
  EXPECT_EQ(requests, 0);
}

// --- size and load --------------------------------------------------------

TEST_F(ClientTest, ReplyBodiesOverTheLimitAreRefused) {
  TClientTestServer server(true);
  struct SizeCase {
    const char* Path;
    // 0 stands for leaving the client's default limit in place, as SetMaxResponseSize is then not
    // called.
    std::size_t Limit;
    bool Refused;
  };
  // 20 times 1048576, that is 20971520 bytes, which the default limit must refuse.
  const std::string big = std::to_string(20u << 20);
  // The limit itself is still allowed: 1000 bytes pass a limit of 1000, and 1001 do not.
  const SizeCase cases[] = {
      {"/size/", 0, true},  {"/chunked/", 0, true},  {"/size/1000", 1000, false}, {"/size/1001", 1000, true},
      {"/chunked/1000", 1000, false}, {"/chunked/1001", 1000, true},
  };
  for (const auto& tc : cases) {
    std::string path = tc.Path;
    // A path ending in a slash gets the large size added, so "/size/" becomes "/size/20971520".
    if (path.back() == '/') path += big;
    SCOPED_TRACE(path);
    TIdHTTP client;
    if (tc.Limit) client.SetMaxResponseSize(tc.Limit);
    rtl::TMemoryStream out;
    EXPECT_EQ(RaisedClass([&] { client.Get(server.Url(path), out); }), tc.Refused ? "EIdResponseTooLarge" : "");
    // A refused reply must leave the stream empty, with no part of the body written to it.
    EXPECT_EQ(out.GetSize(), tc.Refused ? 0 : 1000);
  }
}

TEST_F(ClientTest, ManyThreadsEachWithAClient) {
  TClientTestServer server(true);
  constexpr int threads = 8, requests = 20;
  // Holds the threads back until the last of the eight has arrived, so that their requests really
  // overlap.
  std::latch start(threads);
  std::vector<std::thread> pool;
  // Every thread writes its own element, so the counters need no lock. They are read after the
  // joins.
  std::vector<int> good(threads, 0);
  for (int t = 0; t < threads; ++t) {
    // t is captured by value because the loop goes on changing it. The references to the other
    // locals stay valid since the threads are joined before the test ends.
    pool.emplace_back([&, t] {
      TIdHTTP client;
      start.arrive_and_wait();
      for (int i = 0; i < requests; ++i) {
        rtl::TStringList fields;
        fields.Add("thread=" + std::to_string(t));
        if (client.Get(server.Url("/text")) == "h\xC3\xA9llo w\xC3\xB6rld" &&
            client.Post(server.Url("/echo"), fields) == "ok")
          ++good[t];
      }
    });
  }
  for (auto& th : pool) th.join();
  for (int t = 0; t < threads; ++t) EXPECT_EQ(good[t], requests) << "thread " << t;
  // Two requests per round, 8 threads and 20 rounds make 320, so none was lost or sent twice.
  EXPECT_EQ(server.Seen().size(), 2u * threads * requests);
}

}  // namespace
