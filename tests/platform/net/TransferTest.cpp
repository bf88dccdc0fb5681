// What the transfer layer brings besides plain requests: a name lookup bound
// by the connect time-out, compressed replies, a proxy named by the
// environment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/net/IdHTTP.h"
#include "platform/web/IWCompression.h"
#include "tests/platform/net/ClientTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using namespace net;
using nettest::RaisedClass;
using nettest::TTestPKI;

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override { TIdHTTP::SetDefaultCAFile(TTestPKI::Get().CAFile); }
  // Constructed before SetUp runs, so the test CA file is not mistaken for the value to restore.
  testsupport::TSettingGuard FKeepCAFile{&TIdHTTP::GetDefaultCAFile, &TIdHTTP::SetDefaultCAFile};
};

TEST_F(TransferTest, NameLookupThatNeverAnswersFailsWithinTheConnectTimeOut) {
  nettest::TClientTestServer good(true);
  for (const char* scheme : {"http", "https"}) {
    SCOPED_TRACE(scheme);
    TIdHTTP client;
    // The two limits differ on purpose: ending before 3 seconds shows that the lookup is charged
    // to the 1000 ms connect limit and not to the 5000 ms read limit.
    client.SetConnectTimeout(1000);
    client.SetReadTimeout(5000);
    auto start = std::chrono::steady_clock::now();
    std::string message;
    EXPECT_EQ(RaisedClass([&] { client.Get(std::string(scheme) + "://" + nettest::NeverAnsweringHost() + "/"); },
                          &message),
              "EIdConnectTimeout");
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    // The message names the host, so a caller can tell which lookup failed.
    EXPECT_THAT(message, HasSubstr(nettest::NeverAnsweringHost()));
    EXPECT_EQ(client.Get(good.Url("/text")), "h\xC3\xA9llo w\xC3\xB6rld");  // the client goes on working
  }
}

TEST_F(TransferTest, CompressedRepliesAreDecodedAndTheLimitCountsDecodedBytes) {
  nettest::TLoopbackServer server(TTestPKI::Get().Server);
  const std::string text(5000, 'z');
  std::string gzip;
  ASSERT_TRUE(iw::CompressText(text, iw::TIWContentEncoding::ceGzip, 6, gzip));
  // Keeps the compressed size far below the 4999-byte limit set later, so that the refusal can
  // only come from the decoded size.
  ASSERT_LT(gzip.size(), 1000u);
  // Filled by the handler through its reference capture and read only after the reply has arrived.
  std::string offered;
  server.Server().Get("/gzip", [&](const httplib::Request& req, httplib::Response& res) {
    offered = req.get_header_value("Accept-Encoding");
    res.set_header("Content-Encoding", "gzip");
    res.set_content(gzip, "application/octet-stream");
  });
  server.Start();

  TIdHTTP client;
  rtl::TStringStream out;
  client.Get(server.Url("/gzip"), out);
  EXPECT_EQ(out.DataString(), text);
  EXPECT_THAT(offered, HasSubstr("gzip"));
  // The length reported is that of the decoded text, while the raw headers still show the encoding
  // the server sent.
  EXPECT_EQ(client.Response().GetContentLength(), 5000);
  EXPECT_EQ(client.Response().RawHeaders().GetValue("Content-Encoding"), "gzip");

  // A small compressed body that unpacks past the limit is refused.
  client.SetMaxResponseSize(4999);
  // The limit is one byte below the 5000 decoded bytes. A fresh stream shows that a refused reply
  // leaves nothing behind in the caller's output.
  rtl::TStringStream refused;
  EXPECT_EQ(RaisedClass([&] { client.Get(server.Url("/gzip"), refused); }), "EIdResponseTooLarge");
  EXPECT_EQ(refused.GetSize(), 0);
}

TEST_F(TransferTest, ProxyFromTheEnvironmentIsUsedOnlyWhenTheSettingSaysSo) {
  testsupport::TSettingGuard keepSetting(&TIdHTTP::GetProxyFromEnvironment, &TIdHTTP::SetProxyFromEnvironment);
  std::vector<testsupport::TSettingGuard> keepEnvironment;
  // Both spellings are cleared, and the exemption lists with them, so that the environment of the
  // machine running the tests can neither add a proxy nor bypass the one set below.
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY", "no_proxy",
                           "NO_PROXY"}) {
    // The guard has to be taken before the variable is unset, or there would be no earlier value
    // to put back.
    keepEnvironment.push_back(testsupport::TSettingGuard::Environment(name));
    ::unsetenv(name);
  }
  nettest::TClientTestServer server(true);
  nettest::TConnectProxy proxy;
  ::setenv("https_proxy", proxy.Url().c_str(), 1);
  // Cutting the scheme and then everything from the first slash leaves host:port, which is the
  // form a CONNECT line carries.
  const std::string target = server.Url("/text").substr(std::string("https://").size());
  const std::string connect = "CONNECT " + target.substr(0, target.find('/')) + " HTTP/1.1";

  EXPECT_FALSE(TIdHTTP::GetProxyFromEnvironment());
  TIdHTTP direct;
  EXPECT_EQ(direct.Get(server.Url("/text")), "h\xC3\xA9llo w\xC3\xB6rld");
  // The variable is already set here, so an empty list shows that the setting, off by default,
  // keeps it from being used.
  EXPECT_TRUE(proxy.RequestLines().empty());

  TIdHTTP::SetProxyFromEnvironment(true);
  TIdHTTP proxied;
  EXPECT_EQ(proxied.Get(server.Url("/text")), "h\xC3\xA9llo w\xC3\xB6rld");
  // Exactly one tunnel is opened, and the proxy sees the host and port but not the path.
  EXPECT_THAT(proxy.RequestLines(), ElementsAre(connect));
  // One request came directly and one through the tunnel.
  EXPECT_EQ(server.Seen().size(), 2u);

  // Through the tunnel the server's certificate is still checked.
  nettest::TLoopbackServer other(TTestPKI::Get().OtherCA);
  other.Start();
  TIdHTTP checked;
  EXPECT_EQ(RaisedClass([&] { checked.Get(other.Url()); }), "EIdTLSVerifyError");
  // The second CONNECT shows that the failing request did go through the proxy and was rejected on
  // the certificate afterwards.
  EXPECT_EQ(proxy.RequestLines().size(), 2u);
}

}  // namespace
