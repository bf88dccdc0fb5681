// Fuzz target of the request body reader (detail::ReadRequestBody): the code
// that takes the HTTP library's multipart parts and body chunks into a
// request's fields, its spooled files (in memory, then in a temporary file)
// or its raw body, under the body limit. The input drives a stand-in of the
// library's reader: part headers and content chunks in any order and size.
// Oracle: a body within the limit arrives whole (every field, file and byte
// as sent, in order); one beyond it is answered 413; no temporary file
// outlives its request.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/web/IWHTTPConnections.h"
#include "platform/web/IWHTTPRequest.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "request body fuzz oracle: %s\n", what);
  std::abort();
}

const std::string& TempDir() {
  static const std::string dir = [] {
    std::string t = (fs::temp_directory_path() / "zq-fuzz-body-XXXXXX").string();
    if (!::mkdtemp(t.data())) Fail("no temporary folder");
    return t + "/";
  }();
  return dir;
}

struct TPart {
  httplib::MultipartFormData Head;
  std::vector<std::string> Chunks;
  std::string Content;  // the chunks joined
};

std::string ReadStream(std::istream& AIn) {
  return std::string(std::istreambuf_iterator<char>(AIn), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int kind = in.ConsumeIntegralInRange(0, 2);
  const std::int64_t limit = in.ConsumeIntegralInRange<std::int64_t>(0, 4096);
  const std::int64_t memory = in.ConsumeIntegralInRange<std::int64_t>(0, 256);
  const bool announce = in.ConsumeBool();

  // What the library would hand over: parts of chunks (multipart) or chunks.
  std::vector<TPart> parts;
  std::vector<std::string> chunks;
  std::string body;
  while (in.remaining_bytes() > 0) {
    if (kind == 0 && (parts.empty() || in.ConsumeBool())) {
      TPart p;
      p.Head.name = in.ConsumeRandomLengthString(32);
      p.Head.filename = in.ConsumeRandomLengthString(32);
      p.Head.content_type = in.ConsumeRandomLengthString(32);
      parts.push_back(std::move(p));
    } else {
      std::string chunk = in.ConsumeRandomLengthString(512);
      if (chunk.empty()) continue;  // the library hands over no empty chunk
      body += chunk;
      if (kind == 0) {
        parts.back().Content += chunk;
        parts.back().Chunks.push_back(std::move(chunk));
      } else {
        chunks.push_back(std::move(chunk));
      }
    }
  }

  {
    iw::THttpRequest request;
    request.SetMethod("POST");
    static const char* const kTypes[] = {"multipart/form-data; boundary=x", "application/x-www-form-urlencoded",
                                         "application/octet-stream"};
    request.AddHeader("Content-Type", kTypes[kind]);
    if (announce) request.AddHeader("Content-Length", std::to_string(body.size()));

    httplib::ContentReader reader(
        [&](httplib::ContentReceiver receive) {
          for (const std::string& c : chunks)
            if (!receive(c.data(), c.size())) return false;
          return true;
        },
        [&](httplib::MultipartContentHeader header, httplib::ContentReceiver receive) {
          for (const TPart& p : parts) {
            if (!header(p.Head)) return false;
            for (const std::string& c : p.Chunks)
              if (!receive(c.data(), c.size())) return false;
          }
          return true;
        });

    const int status = iw::detail::ReadRequestBody(&reader, request, limit, memory, TempDir());
    const bool tooLarge = static_cast<std::int64_t>(body.size()) > limit;
    if (tooLarge != (status == 413)) Fail("413 exactly when the body passes the limit");
    if (status != 0 && status != 413) Fail("an unexpected status");
    if (status == 0) {
      if (kind == 0) {
        std::size_t field = 0, file = 0;
        for (const TPart& p : parts) {
          if (p.Head.filename.empty()) {
            const auto& items = request.GetContentFields().Items();
            if (field >= items.size() || items[field].first != p.Head.name || items[field].second != p.Content)
              Fail("a field differs from its part");
            ++field;
          } else {
            const auto& files = request.GetFiles();
            if (file >= files.size()) Fail("a file part is missing");
            const iw::THttpFile& f = files[file++];
            if (f.GetFieldName() != p.Head.name || f.GetFileName() != p.Head.filename ||
                f.GetContentType() != p.Head.content_type)
              Fail("a file's names differ from its part");
            if (f.GetSize() != p.Content.size()) Fail("a file's size differs from its part");
            if (f.InMemory() != (p.Content.size() <= static_cast<std::uint64_t>(memory)))
              Fail("a file is spooled on the wrong side of the memory limit");
            auto s = f.OpenStream();
            if (ReadStream(*s) != p.Content) Fail("a file's bytes differ from its part");
          }
        }
        if (field != request.GetContentFields().Items().size() || file != request.GetFiles().size())
          Fail("more fields or files than parts");
      } else {
        if (request.GetRawBody() != body) Fail("the raw body differs from the chunks");
        iw::THttpFields expected;
        if (kind == 1) expected.AddUrlEncoded(body);
        if (request.GetContentFields().Items() != expected.Items()) Fail("the form fields differ from the body's");
      }
    }
  }
  // The request and its spools are gone: so are their temporary files.
  std::error_code ec;
  if (!fs::is_empty(TempDir(), ec) || ec) Fail("a temporary file outlived its request");
  return 0;
}
