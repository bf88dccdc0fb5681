/*
 * Builds a loopback web server whose routes give fixed or path-derived replies, and keeps a log of
 * what arrived. The constructor registers the routes first and starts the server last. Most
 * handlers pass the request to Record, which copies the interesting headers and the body into
 * FSeen under FMutex; Seen hands tests a copy under the same lock. The size and chunked pages
 * answer without recording, and a request that matches no route leaves no entry either, so counts
 * taken from Seen cover the recording routes only.
 */
#include "tests/platform/net/ClientTestServer.h"

namespace nettest {

TClientTestServer::TClientTestServer(bool secure)
    : FServer(secure ? std::make_unique<TLoopbackServer>(TTestPKI::Get().Server)
                     : std::make_unique<TLoopbackServer>()) {
  httplib::Server& s = FServer->Server();
  auto record = [this](const httplib::Request& req) { Record(req, req.body); };
  s.Get("/text", [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.set_content("h\xC3\xA9llo w\xC3\xB6rld", "text/plain; charset=utf-8");
  });
  s.Get("/latin1", [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.set_content("caf\xE9", "text/plain; charset=ISO-8859-1");
  });
  s.Get("/bytes", [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    // The length is given because the string starts with a NUL, which would otherwise end it at
    // once.
    res.set_content(std::string("\0\r\n--\xFF", 6), "application/octet-stream");
  });
  // A handler that takes a ContentReader gets the body in pieces instead of in req.body, so the
  // pieces are joined here before recording. Returning true asks for the next piece.
  auto echo = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    reader([&](const char* data, size_t size) {
      body.append(data, size);
      return true;
    });
    Record(req, body);
    res.set_content("ok", "text/plain");
  };
  s.Post("/echo", echo);
  s.Put("/echo", echo);
  // Without a ContentReader httplib parses the multipart body itself into req.files. Each part
  // becomes one line of name, file name, content type and content, so a plain field a with value 1
  // is recorded as a|||1.
  s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
    std::string parsed;
    for (const auto& [name, file] : req.files)
      parsed += name + "|" + file.filename + "|" + file.content_type + "|" + file.content + "\n";
    Record(req, parsed);
    res.set_content("ok", "text/plain");
  });
  s.Get(R"(/status/(\d+))", [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.status = std::stoi(req.matches[1]);
    res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  // The target comes from the query, already percent-decoded by httplib, so callers must encode it
  // when they build the URL.
  auto redirect = [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.status = std::stoi(req.matches[1]);
    res.set_header("Location", req.get_param_value("to"));
    res.set_content("moved", "text/plain");
  };
  s.Get(R"(/redirect/(\d+))", redirect);
  s.Post(R"(/redirect/(\d+))", redirect);
  s.Put(R"(/redirect/(\d+))", redirect);
  s.Get("/loop", [record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.status = 302;
    res.set_header("Location", "/loop");
  });
  s.Get(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
  });
  s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // Shared ownership keeps the total alive after this handler returns, since the provider runs
    // later.
    auto total = std::make_shared<std::size_t>(std::stoul(req.matches[1]));
    // Called again with a growing offset until done. For a total of 100000 it writes 65536 bytes,
    // then 34464, and ends at offset 100000; a total of 0 ends on the first call.
    res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
      if (offset >= *total) {
        sink.done();
        return true;
      }
      std::string chunk(std::min<std::size_t>(65536, *total - offset), 'x');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  FServer->Start();
}

void TClientTestServer::Record(const httplib::Request& req, std::string body) {
  TSeenRequest seen{req.method,
                    req.path,
                    req.get_header_value("Content-Type"),
                    req.get_header_value("Authorization"),
                    req.get_header_value("X-Custom"),
                    req.get_header_value("User-Agent"),
                    req.get_header_value("Accept"),
                    std::move(body)};
  // Handlers run on the server's threads while the test reads from its own. The entry is built
  // before the lock is taken, so only the append is guarded.
  std::lock_guard lock(FMutex);
  FSeen.push_back(std::move(seen));
}

}  // namespace nettest
