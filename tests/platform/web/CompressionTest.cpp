// Compressed answers: the coding a request's Accept-Encoding gets, which
// answers are compressed, static files compressed once per version, and the
// bounded cache of their compressed copies.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/web/IWCompression.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWScriptFiles.h"
#include "tests/platform/web/WebTestServer.h"

using namespace iw;
using namespace iwtest;

namespace {

/// Text that compresses, `n` bytes long, different for each `seed`.
std::string Text(std::size_t n, int seed = 0) {
  std::string s;
  for (int i = 0; s.size() < n; ++i)
    s += "<div id=\"c" + std::to_string(i * 7 + seed) + "\" class=\"item\">Item " + std::to_string(i + seed) + "</div>\n";
  s.resize(n);
  return s;
}

constexpr auto kNone = TIWContentEncoding::ceIdentity;
constexpr auto kGzip = TIWContentEncoding::ceGzip;
constexpr auto kBr = TIWContentEncoding::ceBrotli;

}  // namespace

TEST(ContentEncodingTest, AcceptEncodingChoosesTheCoding) {
  struct Case {
    const char* Header;
    TIWContentEncoding Expected;
  } cases[] = {
      {"", kNone},
      {"gzip, deflate, br", kBr},            // Chromium
      {"gzip, deflate, br, zstd", kBr},      // newer Chromium
      {"gzip, deflate", kGzip},
      {"deflate", kNone},                    // not produced
      {"identity", kNone},
      {"*", kBr},
      {"*;q=0", kNone},
      {"br;q=0, gzip", kGzip},
      {"br;q=0", kNone},
      {"gzip;q=0, br;q=0, *", kNone},        // "*" stands for codings not named
      {"gzip;q=0.8, br;q=0.5", kGzip},
      {"gzip;q=0.5, br;q=0.5", kBr},         // a tie goes to the smaller
      {"br;q=0.001", kBr},
      {"gzip;q=0.5, identity", kNone},       // identity named with more weight
      {"gzip, identity;q=0.5", kGzip},
      {"gzip;q=0.5, *", kBr},                // br through "*"
      {"x-gzip", kGzip},
      {"GZIP", kGzip},
      {"  br  ;  q=1.0 ", kBr},
      {"br;Q=0", kNone},
      {"br;q=2, gzip", kGzip},               // an unreadable weight drops the element
      {"br;q=abc, gzip;q=0.1", kGzip},
      {"br;q=0., gzip", kGzip},               // "0." weighs 0
      {"br;q=0.0001", kNone},                // more than three decimals: unreadable
      {"br;level=1", kBr},                   // other parameters are ignored
      {",,br,,", kBr},
      {"gzip;q=0, deflate", kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(c.Expected), static_cast<int>(ChooseContentEncoding(c.Header))) << c.Header;
}

TEST(ContentEncodingTest, OnlyTypesThatGainAreCompressed) {
  struct Case {
    const char* Type;
    bool Compressible;
  } cases[] = {
      {"text/html; charset=utf-8", true}, {"text/css", true},        {"text/javascript", true},
      {"application/json", true},         {"application/xml", true}, {"image/svg+xml", true},
      {"application/ld+json", true},      {"TEXT/PLAIN", true},      {"image/x-icon", true},
      {"font/ttf", true},                 {"image/png", false},      {"image/jpeg", false},
      {"image/webp", false},              {"font/woff2", false},     {"font/woff", false},
      {"application/zip", false},         {"application/gzip", false}, {"video/mp4", false},
      {"application/pdf", false},         {"application/octet-stream", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Compressible, IsCompressibleType(c.Type)) << c.Type;
}

TEST(CompressedFileCacheTest, CompressesAFileOncePerVersionAndStaysWithinItsLimit) {
  const auto dir = std::filesystem::temp_directory_path() / ("iwcache-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto version = [](const std::string& path, std::uint64_t& size, std::int64_t& mtime) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    size = static_cast<std::uint64_t>(st.st_size);
    mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  };
  // A cache that holds three copies and a half.
  std::string expected;
  ASSERT_TRUE(CompressText(Text(20000, 0), kGzip, 6, expected));
  const auto limit = static_cast<std::int64_t>(expected.size() * 7 / 2);
  TIWCompressedFileCache cache(limit);
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    paths.push_back((dir / ("f" + std::to_string(i) + ".html")).string());
    std::ofstream(paths.back(), std::ios::binary) << Text(20000, i);
  }
  std::uint64_t size = 0;
  std::int64_t mtime = 0;
  version(paths[0], size, mtime);
  auto first = cache.Get(paths[0], size, mtime, kGzip, 6);
  ASSERT_TRUE(first);
  EXPECT_EQ(expected, *first);
  // The same version again: the same copy, not compressed anew.
  EXPECT_EQ(first.get(), cache.Get(paths[0], size, mtime, kGzip, 6).get());
  // Another coding is another copy.
  auto br = cache.Get(paths[0], size, mtime, kBr, 5);
  ASSERT_TRUE(br);
  EXPECT_NE(*first, *br);
  for (const auto& p : paths) {
    version(p, size, mtime);
    EXPECT_TRUE(cache.Get(p, size, mtime, kGzip, 6)) << p;
    EXPECT_LE(cache.GetBytes(), limit);
  }
  EXPECT_GE(cache.GetCount(), 2);
  EXPECT_LE(cache.GetCount(), 3);
  // The most recent ones stayed, the oldest gave way.
  version(paths[11], size, mtime);
  auto last = cache.Get(paths[11], size, mtime, kGzip, 6);
  EXPECT_EQ(last.get(), cache.Get(paths[11], size, mtime, kGzip, 6).get());

  // A version the file no longer has is not served from its current bytes.
  version(paths[1], size, mtime);
  EXPECT_FALSE(cache.Get(paths[1], size + 1, mtime, kGzip, 6));
  EXPECT_FALSE(cache.Get(paths[1], size, mtime - 1, kGzip, 6));
  EXPECT_FALSE(cache.Get((dir / "missing.html").string(), size, mtime, kGzip, 6));
  // A copy bigger than the whole cache is not kept.
  const std::string big = (dir / "big.html").string();
  {
    std::string noise;
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>('!' + (x = x * 1103515245 + 12345) % 90);
    std::ofstream(big, std::ios::binary) << noise;
  }
  version(big, size, mtime);
  EXPECT_FALSE(cache.Get(big, size, mtime, kGzip, 6));
  EXPECT_LE(cache.GetBytes(), limit);
  EXPECT_FALSE(cache.Get(paths[0], size, mtime, kNone, 0));

  // Texts under a key: the same bytes are compressed once; other bytes under
  // the key are not answered with the old copy.
  const std::string a = Text(5000, 1), b = Text(5000, 2);
  auto ca = cache.GetText("\"tag\"", a, kGzip, 6);
  ASSERT_TRUE(ca);
  EXPECT_EQ(ca.get(), cache.GetText("\"tag\"", a, kGzip, 6).get());
  std::string cb;
  ASSERT_TRUE(CompressText(b, kGzip, 6, cb));
  EXPECT_EQ(cb, *cache.GetText("\"tag\"", b, kGzip, 6));
  EXPECT_LE(cache.GetBytes(), limit);
  std::filesystem::remove_all(dir);
}

// --- on the server ---

TEST_F(WebServerTest, AnswersAreCompressedAsTheRequestAccepts) {
  const std::string page = Text(50000);
  std::string type = "text/html; charset=utf-8";
  std::string body = page;
  Dispatcher->OnExecute = [&](TIWApplication&, THttpRequest&, THttpReply& rp, TIWRequestKind) {
    rp.SetContentType(type);
    rp.WriteString(body);
  };
  StartServer();
  auto cli = Client();  // decodes what it gets
  struct Case {
    const char* Accept;
    const char* Encoding;
  } cases[] = {
      {"gzip, deflate, br", "br"}, {"gzip", "gzip"}, {"identity", ""}, {"br;q=0", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    httplib::Headers headers;
    if (*c.Accept) headers.emplace("Accept-Encoding", c.Accept);
    auto res = cli.Get("/", headers);
    ASSERT_TRUE(res) << c.Accept;
    EXPECT_EQ(200, res->status) << c.Accept;
    EXPECT_EQ(c.Encoding, res->get_header_value("Content-Encoding")) << c.Accept;
    EXPECT_EQ(page, res->body) << c.Accept;
    EXPECT_EQ("Accept-Encoding", res->get_header_value("Vary")) << c.Accept;
  }
  // The bytes on the wire: brotli at the default quality is no bigger than
  // gzip at level 6.
  httplib::Client raw("127.0.0.1", Server->GetPort());
  raw.set_decompress(false);
  auto br = raw.Get("/", {{"Accept-Encoding", "br"}});
  auto gz = raw.Get("/", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(br && gz);
  std::string gzip6;
  ASSERT_TRUE(CompressText(page, kGzip, 6, gzip6));
  EXPECT_EQ(gzip6, gz->body);
  EXPECT_LE(br->body.size(), gzip6.size());

  // What is not compressed: small answers, compressed types, a server
  // without compression.
  struct Plain {
    std::string Type, Body;
  } plains[] = {{"text/html", Text(1023)}, {"image/png", Text(50000)}, {"application/zip", Text(50000)}};
  for (const auto& p : plains) {
    type = p.Type;
    body = p.Body;
    auto res = raw.Get("/", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(res) << p.Type;
    EXPECT_FALSE(res->has_header("Content-Encoding")) << p.Type;
    EXPECT_EQ(p.Body, res->body) << p.Type;
  }
  type = "text/html";
  body = page;
  Controller->SetCompression(false);
  auto off = raw.Get("/", {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->has_header("Content-Encoding"));
  EXPECT_EQ(page, off->body);
}

TEST_F(WebServerTest, StaticFilesGoCompressedWithTheirValidators) {
  const std::string css = Text(30000);
  WriteFile("site.css", css);
  WriteFile("logo.png", Text(30000));
  WriteFile("small.css", "body{}");
  StartServer();
  auto cli = Client();
  httplib::Client raw("127.0.0.1", Server->GetPort());
  raw.set_decompress(false);
  const httplib::Headers chromium{{"Accept-Encoding", "gzip, deflate, br"}};

  auto plain = cli.Get("/site.css");
  ASSERT_TRUE(plain);
  const std::string etag = plain->get_header_value("ETag");
  EXPECT_FALSE(plain->has_header("Content-Encoding"));
  EXPECT_EQ("Accept-Encoding", plain->get_header_value("Vary"));

  for (const char* accept : {"br", "gzip"}) {
    auto res = cli.Get("/site.css", {{"Accept-Encoding", accept}});
    ASSERT_TRUE(res) << accept;
    EXPECT_EQ(accept, res->get_header_value("Content-Encoding"));
    EXPECT_EQ(css, res->body) << accept;
    EXPECT_EQ("text/css", res->get_header_value("Content-Type"));
    EXPECT_EQ("Accept-Encoding", res->get_header_value("Vary"));
    EXPECT_FALSE(res->get_header_value("Last-Modified").empty());
    // Each representation has its own tag; either validates the file.
    const std::string tag = res->get_header_value("ETag");
    EXPECT_NE(etag, tag) << accept;
    auto again = raw.Get("/site.css", {{"Accept-Encoding", accept}, {"If-None-Match", tag}});
    EXPECT_EQ(304, again->status) << accept;
    EXPECT_EQ(tag, again->get_header_value("ETag")) << accept;
    EXPECT_TRUE(again->body.empty());
  }
  EXPECT_EQ(304, raw.Get("/site.css", {{"Accept-Encoding", "br"}, {"If-None-Match", etag}})->status);
  EXPECT_EQ(200, raw.Get("/site.css", {{"Accept-Encoding", "br"}, {"If-None-Match", "\"old-br\""}})->status);

  // Ranges are parts of the file as it is.
  auto part = raw.Get("/site.css", {{"Accept-Encoding", "br"}, {"Range", "bytes=10-19"}});
  EXPECT_EQ(206, part->status);
  EXPECT_FALSE(part->has_header("Content-Encoding"));
  EXPECT_EQ(css.substr(10, 10), part->body);
  // Compressed types and small files go as they are.
  for (const char* path : {"/logo.png", "/small.css"}) {
    auto res = raw.Get(path, chromium);
    EXPECT_EQ(200, res->status) << path;
    EXPECT_FALSE(res->has_header("Content-Encoding")) << path;
  }
  // A HEAD answer announces what a GET would send.
  auto head = raw.Head("/site.css", chromium);
  auto get = raw.Get("/site.css", chromium);
  EXPECT_EQ("br", head->get_header_value("Content-Encoding"));
  EXPECT_EQ(std::to_string(get->body.size()), head->get_header_value("Content-Length"));
}

TEST_F(WebServerTest, AChangedStaticFileIsNotServedStale) {
  WriteFile("app.js", Text(20000, 1));
  StartServer();
  auto cli = Client();
  const httplib::Headers br{{"Accept-Encoding", "br"}};
  auto first = cli.Get("/app.js", br);
  ASSERT_TRUE(first);
  EXPECT_EQ(Text(20000, 1), first->body);
  // Same size, other bytes, a later time.
  const auto path = Root / "www" / "app.js";
  const auto when = std::filesystem::last_write_time(path);
  WriteFile("app.js", Text(20000, 2));
  std::filesystem::last_write_time(path, when + std::chrono::seconds(2));
  auto second = cli.Get("/app.js", br);
  ASSERT_TRUE(second);
  EXPECT_EQ("br", second->get_header_value("Content-Encoding"));
  EXPECT_EQ(Text(20000, 2), second->body);
  EXPECT_NE(first->get_header_value("ETag"), second->get_header_value("ETag"));
  // The old tag no longer validates.
  EXPECT_EQ(200, cli.Get("/app.js", {{"Accept-Encoding", "br"}, {"If-None-Match", first->get_header_value("ETag")}})
                     ->status);
}

TEST_F(WebServerTest, ThePageScriptsGoCompressedWithATagOfTheirBytes) {
  THandlers::Add("/js/", "", std::make_unique<TIWScriptFilesHandler>());
  StartServer();
  std::string_view script;
  ASSERT_TRUE(FindEmbeddedScript("IWPage.js", script));
  auto cli = Client();
  auto res = cli.Get("/js/IWPage.js", {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_EQ("br", res->get_header_value("Content-Encoding"));
  EXPECT_EQ(script, res->body);
  const std::string tag = res->get_header_value("ETag");
  ASSERT_TRUE(tag.ends_with("-br\""));
  auto plain = cli.Get("/js/IWPage.js");
  EXPECT_EQ(script, plain->body);
  EXPECT_FALSE(plain->has_header("Content-Encoding"));
  EXPECT_NE(tag, plain->get_header_value("ETag"));
  // Either tag validates the browser's copy.
  for (const std::string& t : {tag, plain->get_header_value("ETag")}) {
    auto again = cli.Get("/js/IWPage.js", {{"Accept-Encoding", "br"}, {"If-None-Match", t}});
    EXPECT_EQ(304, again->status) << t;
    EXPECT_TRUE(again->body.empty()) << t;
  }
  EXPECT_EQ(200, cli.Get("/js/IWPage.js", {{"If-None-Match", "\"0000000000000000\""}})->status);
  THandlers::Remove("/js/");
}
