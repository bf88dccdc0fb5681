#include "platform/web/IWServer.h"

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>


#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWCacheFolders.h"
#include "platform/web/IWCompression.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWHTTPConnections.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestDispatcher.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Helpers

// A decoded path that could leave a served folder.
bool IsUnsafePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

void PlainAnswer(THttpReply& reply, int code, std::string_view text) {
  reply.ResetReplyType();
  reply.SetCode(code);
  reply.SetContentType("text/plain; charset=utf-8");
  reply.WriteString(text);
}

// The text of a refused request body (ReadBody's status).
const char* BodyRefusal(int status) {
  return status == 413 ? "Payload Too Large" : status == 408 ? "Request Timeout" : "Bad Request";
}

std::string HexOf(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return buf;
}

// "Vary: Accept-Encoding" on an answer whose coding depends on the request
// (kept beside any other Vary the reply has).
void AddVaryAcceptEncoding(httplib::Response& res) {
  auto it = res.headers.find("Vary");
  if (it == res.headers.end()) res.headers.emplace("Vary", "Accept-Encoding");
  else if (it->second.find("Accept-Encoding") == std::string::npos) it->second += ", Accept-Encoding";
}

// Answers with compressed bytes: their coding, and the representation's own
// entity tag.
void SendCompressed(httplib::Response& res, std::shared_ptr<const std::string> packed, const std::string& type,
                    TIWContentEncoding encoding) {
  res.set_header("Content-Encoding", ContentEncodingName(encoding));
  auto etag = res.headers.find("ETag");
  if (etag != res.headers.end() && etag->second.size() >= 2 && etag->second.back() == '"')
    etag->second.insert(etag->second.size() - 1, ETagSuffix(encoding));
  const std::size_t size = packed->size();
  res.set_content_provider(size, type, [packed](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    sink.write(packed->data() + offset, std::min(length, packed->size() - offset));
    return true;
  });
}

// Serves `rel` below `root` when it names a regular file; answers whether it
// did (a refused path counts as answered).
bool ServeStatic(const std::string& root, std::string_view rel, const THttpRequest& request,
                 THttpReply& reply, const std::string& forcedType = "") {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(fs::path(root), ec);
  if (ec) return false;
  while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
  if (rel.empty()) return false;
  fs::path real = fs::weakly_canonical(base / fs::path(std::string(rel)), ec);
  if (ec) return false;
  fs::path inside = real.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..") {
    // A link inside the folder that points outside it.
    PlainAnswer(reply, 403, "Forbidden");
    return true;
  }
  struct stat st{};
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::int64_t mtime = st.st_mtim.tv_sec;
  const std::string etag = "\"" + HexOf(size) + "-" +
                           HexOf(static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ull +
                                 static_cast<std::uint64_t>(st.st_mtim.tv_nsec)) +
                           "\"";
  reply.SetHeader("ETag", etag);
  reply.SetHeader("Last-Modified", HttpDate(mtime));
  reply.SetHeader("Accept-Ranges", "bytes");
  reply.SetHeader("Cache-Control", "no-cache");
  std::string type = forcedType.empty() ? TIWMimeTypes::ForFileName(real.string()) : forcedType;

  // Conditional GET: If-None-Match wins over If-Modified-Since. The tag of
  // a compressed copy validates the file too, and the answer names it.
  std::string inm = request.GetHeader("If-None-Match");
  bool notModified = false;
  if (!inm.empty()) {
    std::string matched = MatchingETag(inm, etag);
    notModified = !matched.empty();
    if (notModified) reply.SetHeader("ETag", matched);
  } else {
    std::int64_t ims = ParseHttpDate(request.GetHeader("If-Modified-Since"));
    notModified = ims >= 0 && mtime <= ims;
  }
  if (notModified) {
    reply.SetCode(304);
    return true;
  }

  std::string range = request.GetHeader("Range");
  std::string ifRange = request.GetHeader("If-Range");
  if (!range.empty() && !ifRange.empty() && ifRange != etag && ifRange != HttpDate(mtime))
    range.clear();  // the browser's copy is stale: send the whole file
  if (range.rfind("bytes=", 0) == 0 && range.find(',') == std::string::npos) {
    std::string rangeText = range.substr(6);
    auto dash = rangeText.find('-');
    bool ok = dash != std::string::npos;
    std::uint64_t first = 0, last = size ? size - 1 : 0;
    if (ok) {
      std::string a = rangeText.substr(0, dash), b = rangeText.substr(dash + 1);
      try {
        if (a.empty()) {  // suffix: the last b bytes
          std::uint64_t n = std::stoull(b);
          if (n == 0) ok = false;
          else first = n >= size ? 0 : size - n;
        } else {
          first = std::stoull(a);
          if (!b.empty()) last = std::min<std::uint64_t>(std::stoull(b), size ? size - 1 : 0);
          if (!b.empty() && std::stoull(b) < first) ok = false;
        }
      } catch (...) {
        ok = false;
      }
    }
    if (ok && (size == 0 || first >= size)) {
      reply.SetCode(416);
      reply.SetHeader("Content-Range", "bytes */" + std::to_string(size));
      reply.SetContentType(type);
      return true;
    }
    if (ok) {
      reply.SetCode(206);
      reply.SetHeader("Content-Range", "bytes " + std::to_string(first) + "-" +
                                           std::to_string(last) + "/" + std::to_string(size));
      reply.SendFilePart(real.string(), first, last - first + 1);
      reply.SetContentType(type);
      return true;
    }
  }
  // Several ranges or an unreadable Range header: the whole file (RFC 9110
  // lets a server ignore Range).
  reply.SendFilePart(real.string(), 0, size);
  reply.SetContentType(type);
  return true;
}

// Every answer: no type sniffing, framed only by pages of its own origin
// (unless the application set these headers itself).
void SetSecurityHeaders(httplib::Response& res) {
  static const std::pair<const char*, const char*> headers[] = {
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "SAMEORIGIN"},
      {"Content-Security-Policy", "frame-ancestors 'self'"},
  };
  for (const auto& [name, value] : headers)
    if (!res.has_header(name)) res.headers.emplace(name, value);
}

// How the answers to one request are compressed.
struct TCompressionPlan {
  TIWContentEncoding Encoding = TIWContentEncoding::ceIdentity;  ///< what the request accepts best
  bool Enabled = false;
  int Level = 0;              ///< of Encoding
  std::int64_t MinSize = 0;   ///< smaller answers go as they are
  TIWCompressedFileCache* Files = nullptr;  ///< compressed static files (null: none)

  // Whether an answer of this type and size is compressed for some request
  // (and so varies with Accept-Encoding).
  bool Applies(const std::string& type, std::uint64_t size) const {
    return Enabled && size >= static_cast<std::uint64_t>(std::max<std::int64_t>(0, MinSize)) &&
           IsCompressibleType(type);
  }
};

void ToResponse(THttpReply& reply, httplib::Response& res, const TCompressionPlan& plan = {}) {
  res.status = reply.GetCode();
  if (!reply.GetCodeText().empty()) {
    // httplib's server writes the standard reason phrase whatever the reply
    // says; scripts read the text from this header instead.
    res.reason = reply.GetCodeText();
    res.headers.emplace("X-Status-Text", reply.GetCodeText());
  }
  for (const auto& [name, value] : reply.GetHeaders()) {
    if (name == "Content-Length" || name == "Content-Type") continue;
    res.headers.emplace(name, value);
  }
  SetSecurityHeaders(res);
  for (const auto& cookie : reply.GetCookies()) res.headers.emplace("Set-Cookie", cookie.ToHeaderValue());
  std::string type = reply.GetContentType();
  // An answer the application encoded itself goes as it is.
  const bool mayCompress = !res.has_header("Content-Encoding") && res.status != 206;
  switch (reply.GetBodyKind()) {
    case TIWReplyBody::rbNone:
      if (!type.empty()) res.set_header("Content-Type", type);
      break;
    case TIWReplyBody::rbText: {
      if (type.empty()) type = MIME_HTML;
      const std::string& text = reply.GetText();
      if (mayCompress && plan.Applies(type, text.size())) {
        AddVaryAcceptEncoding(res);
        if (plan.Encoding != TIWContentEncoding::ceIdentity) {
          // A text with a strong tag is the same bytes every time: compressed
          // once, like a static file.
          auto etag = res.headers.find("ETag");
          const bool fixed = plan.Files && etag != res.headers.end() && etag->second.starts_with('"');
          std::shared_ptr<const std::string> packed;
          if (fixed) {
            packed = plan.Files->GetText(etag->second, text, plan.Encoding, plan.Level);
          } else {
            auto own = std::make_shared<std::string>();
            if (CompressText(text, plan.Encoding, plan.Level, *own)) packed = std::move(own);
          }
          if (packed && packed->size() < text.size()) {
            SendCompressed(res, std::move(packed), type, plan.Encoding);
            break;
          }
        }
      }
      // The body is handed over, not copied.
      res.body = reply.TakeText();
      res.set_header("Content-Type", type);
      break;
    }
    case TIWReplyBody::rbStream: {
      std::shared_ptr<std::istream> stream = reply.TakeStream();
      if (type.empty()) type = "application/octet-stream";
      if (!stream) break;
      if (reply.GetStreamSize() >= 0) {
        res.set_content_provider(
            static_cast<std::size_t>(reply.GetStreamSize()), type,
            [stream](std::size_t, std::size_t length, httplib::DataSink& sink) {
              char buf[64 * 1024];
              stream->read(buf, static_cast<std::streamsize>(std::min(length, sizeof buf)));
              auto n = stream->gcount();
              if (n <= 0) return false;
              sink.write(buf, static_cast<std::size_t>(n));
              return true;
            });
      } else {
        res.set_chunked_content_provider(type, [stream](std::size_t, httplib::DataSink& sink) {
          char buf[64 * 1024];
          stream->read(buf, sizeof buf);
          auto n = stream->gcount();
          if (n > 0) sink.write(buf, static_cast<std::size_t>(n));
          if (!*stream) sink.done();
          return true;
        });
      }
      break;
    }
    case TIWReplyBody::rbFile: {
      if (type.empty()) type = TIWMimeTypes::ForFileName(reply.GetFilePath());
      if (mayCompress && reply.GetFileOffset() == 0 && plan.Applies(type, reply.GetFileLength())) {
        // A whole file: its compressed copy from the cache.
        AddVaryAcceptEncoding(res);
        struct stat st{};
        std::shared_ptr<const std::string> packed;
        if (plan.Encoding != TIWContentEncoding::ceIdentity && plan.Files &&
            ::stat(reply.GetFilePath().c_str(), &st) == 0 &&
            static_cast<std::uint64_t>(st.st_size) == reply.GetFileLength())
          packed = plan.Files->Get(reply.GetFilePath(), reply.GetFileLength(),
                                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                                   plan.Encoding, plan.Level);
        if (packed && packed->size() < reply.GetFileLength()) {
          SendCompressed(res, std::move(packed), type, plan.Encoding);
          break;
        }
      }
      int fd = ::open(reply.GetFilePath().c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        res.status = 404;
        res.set_content("Not Found", "text/plain; charset=utf-8");
        break;
      }
      const std::uint64_t base = reply.GetFileOffset();
      res.set_content_provider(
          static_cast<std::size_t>(reply.GetFileLength()), type,
          [fd, base](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            char buf[64 * 1024];
            ssize_t n = ::pread(fd, buf, std::min(length, sizeof buf),
                                static_cast<off_t>(base + offset));
            if (n <= 0) return false;
            sink.write(buf, static_cast<std::size_t>(n));
            return true;
          },
          [fd](bool) { ::close(fd); });
      break;
    }
  }
}

// Counts a session's request for as long as the framework works on it.
class TActiveRequest {
 public:
  explicit TActiveRequest(TIWApplication* s) : FSession(s) {
    if (FSession) FSession->BeginRequest();
  }
  ~TActiveRequest() {
    if (FSession) FSession->EndRequest();
  }

 private:
  TIWApplication* FSession;
};

}  // namespace

// ---------------------------------------------------------------------------

// Set by a request whose answer must end its connection (a body left unread),
// and by every request the server's handler saw: one it did not see was
// answered by the HTTP library alone (a request it could not parse), and its
// connection ends too.
thread_local bool tCloseAfter = false;
thread_local bool tHandled = false;

struct TIWServer::TImpl {
  TIWServerControllerBase& Controller;
  TIWServerSettings Settings;
  std::unique_ptr<detail::THttpProcessor> Http;
  std::unique_ptr<detail::TIWConnections> Connections;
  std::thread Sweeper;
  std::mutex SweepLock;
  std::condition_variable SweepWake;
  bool Stopping = false;
  std::atomic<int> Port{0};
  std::string TempDir;
  std::unique_ptr<TIWCompressedFileCache> Files;

  TImpl(TIWServerControllerBase& c, TIWServerSettings s) : Controller(c), Settings(std::move(s)) {}

  void Handle(const httplib::Request& req, httplib::Response& res,
              const httplib::ContentReader* reader);
  void Route(const httplib::Request& req, httplib::Response& res,
             const httplib::ContentReader* reader, TIWRequestContext& ctx, THttpRequest& request,
             THttpReply& reply);
  int ReadBody(const httplib::ContentReader* reader, THttpRequest& request, std::int64_t limit) {
    return detail::ReadRequestBody(reader, request, limit, Settings.InMemoryBodyLimit, TempDir);
  }
  TIWApplicationPtr FindSession(TIWRequestContext& ctx, const THttpRequest& request,
                                const std::string& urlAppID);
  // A new session for the request, with its cookie; null when the limits
  // refuse one, with the refusal answered.
  TIWApplicationPtr StartSession(TIWRequestContext& ctx, const THttpRequest& request,
                                 THttpReply& reply);
  void Bind(TIWRequestContext& ctx, TIWApplicationPtr session);
  void ServeCache(std::string_view rest, const THttpRequest& request, const std::string& urlAppID,
                  THttpReply& reply);
};

void TIWServer::TImpl::Handle(const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader* reader) {
  // httplib applies Range headers to any reply it sends, and compresses
  // whatever Accept-Encoding allows at its own cost: ranges and codings are
  // ours.
  auto& wire = const_cast<httplib::Request&>(req);
  wire.ranges.clear();
  TCompressionPlan plan;
  plan.Enabled = Controller.GetCompression();
  if (plan.Enabled) {
    std::string accepted;
    for (auto [it, end] = wire.headers.equal_range("Accept-Encoding"); it != end; ++it)
      accepted += (accepted.empty() ? "" : ",") + it->second;
    plan.Encoding = ChooseContentEncoding(accepted);
    plan.Level = plan.Encoding == TIWContentEncoding::ceBrotli ? Controller.GetBrotliQuality()
                                                               : Controller.GetGzipLevel();
    plan.MinSize = Controller.GetCompressionMinSize();
    plan.Files = Files.get();
  }
  THttpRequest request;
  THttpReply reply;
  TIWRequestScope scope(&request, &reply);
  bool closeConnection = false;
  try {
    request.SetMethod(req.method);
    request.SetRemoteAddr(req.remote_addr);
    request.SetServerPort(req.local_port);
    for (const auto& [name, value] : req.headers) {
      // httplib adds the socket's addresses as pseudo headers.
      if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
          name == "LOCAL_PORT")
        continue;
      request.AddHeader(name, value);
    }
    if (request.GetHost().empty())
      request.SetHost(req.local_addr + ":" + std::to_string(req.local_port));
    request.SetTarget(req.target);
    if (req.method == "GET" || req.method == "HEAD" || req.method == "POST") {
      Route(req, res, reader, scope.Context(), request, reply);
    } else {
      PlainAnswer(reply, 405, "Method Not Allowed");
      reply.SetHeader("Allow", "GET, HEAD, POST");
    }
    // A body left unread puts the connection out of step.
    closeConnection = reply.GetCode() == 413 || reply.GetCode() == 400 || reply.GetCode() == 405 ||
                      reply.GetCode() == 408;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "iw: %s %s: %s\n", req.method.c_str(), req.path.c_str(), e.what());
    PlainAnswer(reply, 500, "Internal Server Error");
  }
  wire.headers.erase("Accept-Encoding");
  try {
    ToResponse(reply, res, plan);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "iw: reply of %s: %s\n", req.path.c_str(), e.what());
    res = httplib::Response();
    res.status = 500;
    res.set_content("Internal Server Error", "text/plain; charset=utf-8");
    SetSecurityHeaders(res);
  }
  if (closeConnection) res.set_header("Connection", "close");
  tCloseAfter = closeConnection;
  tHandled = true;
}

void TIWServer::TImpl::Route(const httplib::Request&, httplib::Response&,
                             const httplib::ContentReader* reader, TIWRequestContext& ctx,
                             THttpRequest& request, THttpReply& reply) {
  const std::string& path = request.GetPath();
  if (IsUnsafePath(path)) return PlainAnswer(reply, 403, "Forbidden");

  // 2. URL base
  std::string appPath = path;
  const std::string& base = Controller.GetURLBase();
  if (!base.empty()) {
    if (path == base) appPath = "/";
    else if (path.size() > base.size() && path.starts_with(base) && path[base.size()] == '/')
      appPath = path.substr(base.size());
    else return PlainAnswer(reply, 404, "Not Found");
  }

  // 3. AppID in the URL
  std::string urlAppID;
  if (Controller.GetSessionInURL()) {
    auto end = appPath.find('/', 1);
    std::string_view first = std::string_view(appPath).substr(1, end == std::string::npos ? std::string::npos : end - 1);
    if (IWIsAppID(first)) {
      urlAppID = std::string(first);
      appPath = end == std::string::npos ? "/" : appPath.substr(end);
      ctx.AppIDInURL = true;
    }
  }
  ctx.AppPath = appPath;

  // 4. The file cache
  if (appPath.starts_with(TIWAppCache::CachePathPrefix)) {
    ServeCache(std::string_view(appPath).substr(TIWAppCache::CachePathPrefix.size()), request, urlAppID, reply);
    return;
  }

  const bool isRead = request.GetMethod() == "GET" || request.GetMethod() == "HEAD";
  const std::string& contentPath = Controller.GetContentPath();

  // 5. Content handlers
  if (auto handler = THandlers::Find(appPath)) {
    std::string localFile;
    {
      std::error_code ec;
      fs::path candidate = fs::path(contentPath) / appPath.substr(1);
      if (fs::is_regular_file(candidate, ec)) localFile = candidate.string();
    }
    if (!handler->GetFileMustExist() || !localFile.empty()) {
      std::int64_t limit = handler->GetMaxBodySize() >= 0 ? handler->GetMaxBodySize() : Settings.MaxBodySize;
      if (int status = ReadBody(reader, request, limit)) {
        return PlainAnswer(reply, status, BodyRefusal(status));
      }
      TIWApplicationPtr session = FindSession(ctx, request, urlAppID);
      if (!session && handler->GetRequiresSessionStart() && isRead) {
        session = StartSession(ctx, request, reply);
        if (!session) return;
      }
      Bind(ctx, session);
      TActiveRequest active(session.get());
      THttpFields params;
      for (const auto& [n, v] : request.GetQueryFields().Items()) params.Add(n, v);
      for (const auto& [n, v] : request.GetContentFields().Items()) params.Add(n, v);
      if (handler->Execute(request, reply, localFile, session.get(), params)) return;
    }
  }

  // 6. Static files
  if (isRead) {
    if (appPath.starts_with("/imgcache/") || appPath.starts_with("/userimgcache/")) {
      if (ServeStatic(Controller.GetCacheDir(), appPath, request, reply)) return;
    } else if (ServeStatic(contentPath, appPath, request, reply)) {
      return;
    }
  }

  // 7. The page layer
  auto dispatcher = Controller.GetDispatcher();
  if (!dispatcher->Accepts(request, appPath)) return PlainAnswer(reply, 404, "Not Found");
  if (int status = ReadBody(reader, request, Settings.MaxBodySize))
    return PlainAnswer(reply, status, BodyRefusal(status));
  TIWApplicationPtr session = FindSession(ctx, request, urlAppID);
  ctx.Kind = dispatcher->Classify(request);
  if (!session) {
    // Only a page request starts a session: a callback or a post without one
    // (expired, or a cross-site post that carries no cookie) runs nothing and
    // sets no cookie.
    if (ctx.Kind != TIWRequestKind::rkPage)
      return dispatcher->ExecuteWithoutSession(request, reply, ctx.Kind);
    session = StartSession(ctx, request, reply);
    if (!session) return;
    if (Controller.GetSessionInURL() && isRead) {
      // The page's own links are relative to the AppID segment: move the
      // browser there before anything renders.
      std::string target = base + "/" + session->GetAppID() + appPath;
      if (!request.GetQuery().empty()) target += "?" + request.GetQuery();
      reply.SendRedirect(target);
      return;
    }
  }
  Bind(ctx, session);
  TActiveRequest active(session.get());
  if (!session->TryLock(Controller.GetSessionLockTimeout()))
    return PlainAnswer(reply, 503, "Server Busy!");
  struct Unlocker {
    TIWApplication& S;
    TIWRequestContext& C;
    ~Unlocker() {
      S.SetCallBackProcessing(false);
      C.SessionLocked = false;
      S.Unlock();
    }
  } unlocker{*session, ctx};
  ctx.SessionLocked = true;
  session->SetIsCallBack(ctx.Kind == TIWRequestKind::rkCallback);
  session->SetCallBackProcessing(ctx.Kind == TIWRequestKind::rkCallback);
  dispatcher->Execute(*session, request, reply, ctx.Kind);
}

int detail::ReadRequestBody(const httplib::ContentReader* reader, THttpRequest& request, std::int64_t limit,
                            std::int64_t inMemoryLimit, const std::string& tempDir) {
  if (!reader) return 0;
  const std::uint64_t memoryLimit = static_cast<std::uint64_t>(std::max<std::int64_t>(0, inMemoryLimit));
  const bool multipart = request.GetContentType().rfind("multipart/form-data", 0) == 0;
  if (request.GetContentLength() > limit) {
    // Reading a moderately oversized body keeps the connection in step for
    // the client; a huge one is left unread and the connection closed.
    if (request.GetContentLength() <= limit + 8 * 1024 * 1024) {
      auto discard = [](const char*, std::size_t) { return true; };
      if (multipart)
        (*reader)([](const httplib::MultipartFormData&) { return true; }, discard);
      else
        (*reader)(discard);
    }
    return 413;
  }
  std::uint64_t total = 0;
  bool tooLarge = false;
  auto count = [&](std::size_t n) {
    total += n;
    if (total > static_cast<std::uint64_t>(limit)) tooLarge = true;
    return !tooLarge;
  };
  bool ok = true;
  if (multipart) {
    std::shared_ptr<TIWContentSpool> spool;
    std::string fieldName, fileName, fileType, value;
    bool isFile = false, open = false;
    auto close = [&] {
      if (!open) return;
      if (isFile) {
        spool->Finish();
        request.AddFile(THttpFile(fieldName, fileName, fileType, spool));
        spool.reset();
      } else {
        request.GetContentFields().Add(fieldName, value);
      }
      open = false;
    };
    ok = (*reader)(
        [&](const httplib::MultipartFormData& part) {
          close();
          fieldName = part.name;
          fileName = part.filename;
          fileType = part.content_type;
          isFile = !part.filename.empty();
          value.clear();
          if (isFile) spool = std::make_shared<TIWContentSpool>(tempDir, memoryLimit);
          open = true;
          return true;
        },
        [&](const char* data, std::size_t n) {
          if (!count(n)) return false;
          if (isFile) spool->Append(data, n);
          else value.append(data, n);
          return true;
        });
    if (ok) close();
  } else {
    auto spool = std::make_shared<TIWContentSpool>(tempDir, memoryLimit);
    ok = (*reader)([&](const char* data, std::size_t n) {
      if (!count(n)) return false;
      spool->Append(data, n);
      return true;
    });
    if (ok) {
      spool->Finish();
      if (request.GetContentType().rfind("application/x-www-form-urlencoded", 0) == 0)
        request.GetContentFields().AddUrlEncoded(spool->ReadAll());
      request.SetBody(std::move(spool));
    }
  }
  if (tooLarge) return 413;
  if (!ok && detail::BodyTimedOut()) return 408;
  return ok ? 0 : 400;
}

TIWApplicationPtr TIWServer::TImpl::FindSession(TIWRequestContext&, const THttpRequest& request,
                                                const std::string& urlAppID) {
  std::string appID = Controller.GetSessionInURL()
                          ? urlAppID
                          : request.GetCookieFields().Values(IW_SESSION_COOKIE);
  if (!IWIsAppID(appID)) return nullptr;
  TIWApplicationPtr session = GSessions().LookUp(appID);
  if (session) session->MarkReturned();
  return session;
}

TIWApplicationPtr TIWServer::TImpl::StartSession(TIWRequestContext& ctx, const THttpRequest& request,
                                                 THttpReply& reply) {
  TIWSessionLimits limits;
  limits.MaxSessions = Controller.GetMaxSessions();
  limits.SessionPrefixIPv4 = Controller.GetSessionPrefixIPv4();
  limits.SessionPrefixIPv6 = Controller.GetSessionPrefixIPv6();
  limits.MaxSessionsPerAddress = Controller.GetMaxSessionsPerAddress();
  limits.NewSessionsPerAddress = Controller.GetNewSessionsPerAddress();
  limits.NewSessionsInterval = Controller.GetNewSessionsInterval();
  // Full: sessions past their time may still be on the list, and they go
  // before a never-used one that is still within its grace time.
  if (limits.MaxSessions > 0 && GSessions().Count() >= limits.MaxSessions) GSessions().ExpireSessions();
  TIWSessionRefusal refusal = TIWSessionRefusal::srNone;
  TIWApplicationPtr session = GSessions().New(request.GetUserAgent(), IWVisitorAddress(request), limits, &refusal);
  if (!session) {
    if (refusal == TIWSessionRefusal::srFull) {
      PlainAnswer(reply, 503, "Server Busy!");
    } else {
      // One address asks for more than its share: it may come back later.
      PlainAnswer(reply, 429, "Too Many Requests");
      reply.SetHeader("Retry-After", std::to_string(std::max(1, limits.NewSessionsInterval)));
    }
    return nullptr;
  }
  ctx.IsNewSession = true;
  if (!Controller.GetSessionInURL()) {
    const std::string& base = Controller.GetURLBase();
    THTTPCookie cookie(IW_SESSION_COOKIE, session->GetAppID(), base.empty() ? "/" : base, 0,
                       false, true);
    cookie.SameSite = "Lax";
    reply.AddCookie(std::move(cookie));
  }
  return session;
}

void TIWServer::TImpl::Bind(TIWRequestContext& ctx, TIWApplicationPtr session) {
  ctx.Session = session.get();
  ctx.SessionRef = std::move(session);
}

void TIWServer::TImpl::ServeCache(std::string_view rest, const THttpRequest& request, const std::string& urlAppID,
                                  THttpReply& reply) {
  auto slash = rest.find('/');
  std::string_view token = rest.substr(0, slash);
  TIWAppCache::TEntry entry;
  if (!TIWAppCache::TakeForServing(token, entry)) return PlainAnswer(reply, 404, "Not Found");
  if (entry.CacheType == TCacheType::ctSession) {
    // A session's file goes to that session alone.
    TIWRequestContext none;
    TIWApplicationPtr session = FindSession(none, request, urlAppID);
    if (!session || session->GetID() != entry.SessionID) return PlainAnswer(reply, 404, "Not Found");
  }
  if (entry.CacheType == TCacheType::ctOneTime) {
    // Read now: the file goes right after this one download.
    std::ifstream in(entry.FileName, std::ios::binary);
    if (!in) return PlainAnswer(reply, 404, "Not Found");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    TIWAppCache::DeleteCachedFile(entry.FileName);
    reply.WriteString(data);
  } else {
    struct stat st{};
    if (::stat(entry.FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return PlainAnswer(reply, 404, "Not Found");
    reply.SendFilePart(entry.FileName, 0, static_cast<std::uint64_t>(st.st_size));
  }
  reply.SetContentType(entry.ContentType.empty() ? TIWMimeTypes::ForFileName(entry.FileName)
                                                 : entry.ContentType);
  reply.SetHeader("Cache-Control", "private, no-store");
}

// ---------------------------------------------------------------------------

TIWServer::TIWServer(TIWServerControllerBase& controller, TIWServerSettings settings)
    : FImpl(std::make_unique<TImpl>(controller, std::move(settings))) {}

TIWServer::~TIWServer() { Stop(); }

const TIWServerSettings& TIWServer::GetSettings() const { return FImpl->Settings; }

int TIWServer::GetPort() const { return FImpl->Port.load(); }

bool TIWServer::IsRunning() const { return FImpl->Connections && FImpl->Connections->IsRunning(); }

TIWConnectionStats TIWServer::GetConnectionStats() const {
  return FImpl->Connections ? FImpl->Connections->GetStats() : TIWConnectionStats{};
}

namespace {

// Freed memory stays with the heaps up to `retained` bytes (glibc otherwise
// trims a heap's free top at 128 KiB, and every request faults it in again).
void RetainFreedMemory(std::int64_t retained) {
#if defined(__GLIBC__)
  if (retained <= 0) return;
  // The largest threshold glibc takes; below it, blocks come from the heaps.
  constexpr std::int64_t kDirectBlock = 32 * 1024 * 1024;
  const auto clamp = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, std::numeric_limits<int>::max())); };
  ::mallopt(M_MMAP_THRESHOLD, clamp(std::min(retained, kDirectBlock)));
  ::mallopt(M_TRIM_THRESHOLD, clamp(retained));
#else
  (void)retained;
#endif
}

/// Removes the folders of sessions that ended (or of an earlier run of the
/// same cache folder) from the controller's "userimgcache/".
void RemoveEndedSessionFolders(const TIWServerControllerBase& controller) {
  // The live ids are read once, at the first question: after the folders
  // were listed, as the sweep needs.
  std::optional<std::vector<std::string>> alive;
  IWRemoveEndedSessionFolders(controller.GetUserCacheRoot(), [&alive](const std::string& id) {
    if (!alive) alive = GSessions().SessionIDs();
    return std::binary_search(alive->begin(), alive->end(), id);
  });
}

}  // namespace

void TIWServer::Start() {
  TImpl& d = *FImpl;
  if (d.Connections) throw rtl::EInvalidOperation("The server is already running");
  // What earlier servers left: the cache folders of processes that are gone,
  // the folders of sessions that are not alive.
  {
    std::error_code tempError;
    const fs::path temp = fs::temp_directory_path(tempError);
    if (!tempError) IWRemoveStaleCacheFolders(temp.string());
    RemoveEndedSessionFolders(d.Controller);
  }
  RetainFreedMemory(d.Settings.RetainedFreeMemory);
  // A controller with a main form gets the page layer unless it has its own.
  InstallPageLayerIfNeeded(d.Controller);
  d.TempDir = d.Settings.TempPath.empty() ? d.Controller.GetCacheDir() + "upload/" : d.Settings.TempPath;
  std::error_code ec;
  fs::create_directories(d.TempDir, ec);
  fs::create_directories(d.Controller.GetCacheDir() + "imgcache", ec);
  // Marked as changed now: a folder of this pid that a gone process left is
  // this process's from now on, and no other server takes it for stale.
  fs::last_write_time(d.Controller.GetCacheDir(), fs::file_time_type::clock::now(), ec);

  d.Files = d.Controller.GetCompressedFilesCacheSize() > 0
                ? std::make_unique<TIWCompressedFileCache>(d.Controller.GetCompressedFilesCacheSize())
                : nullptr;
  auto http = std::make_unique<detail::THttpProcessor>();
  http->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, d.Settings.KeepAliveMaxCount)));
  http->set_keep_alive_timeout(d.Settings.KeepAliveTimeout);
  http->set_read_timeout(d.Settings.ReadTimeout, 0);
  // Requests without a body are answered before httplib's own routing.
  http->set_pre_routing_handler([&d](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE")
      return httplib::Server::HandlerResponse::Unhandled;
    d.Handle(req, res, nullptr);
    return httplib::Server::HandlerResponse::Handled;
  });
  auto withBody = [&d](const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader& reader) { d.Handle(req, res, &reader); };
  const char* any = R"([\s\S]*)";
  http->Post(any, withBody);
  http->Put(any, withBody);
  http->Patch(any, withBody);
  http->Delete(any, withBody);

  const TIWServerControllerBase& c = d.Controller;
  detail::TIWConnectionSettings cs;
  cs.Host = c.GetBoundIP();
  cs.Port = c.GetPort();
  cs.MinWorkers = d.Settings.MinWorkers;
  cs.MaxWorkers = d.Settings.MaxWorkers;
  cs.KeepAliveTimeout = d.Settings.KeepAliveTimeout;
  cs.KeepAliveMaxCount = d.Settings.KeepAliveMaxCount;
  cs.FollowUpWaitMicroseconds = d.Settings.FollowUpWaitMicroseconds;
  cs.HeaderTimeout = c.GetHeaderTimeout();
  cs.MaxHeaderCount = c.GetMaxHeaderCount();
  cs.MaxHeaderBytes = c.GetMaxHeaderBytes();
  cs.MaxConnections = c.GetMaxConnections();
  cs.MaxConnectionsPerAddress = c.GetMaxConnectionsPerAddress();
  cs.TrustedProxies = c.GetTrustedProxyList();
  cs.BodyTimeout = d.Settings.BodyTimeout;
  cs.MinBodyRate = d.Settings.MinBodyRate;
  cs.BodyBufferSize = static_cast<std::size_t>(std::max<std::int64_t>(0, d.Settings.BodyBufferSize));
  cs.Now = [&c] { return c.Now(); };
  auto connections = std::make_unique<detail::TIWConnections>(std::move(cs), *http, [] {
    bool close = tCloseAfter || !tHandled;
    tCloseAfter = tHandled = false;
    return close;
  });
  const int port = connections->Bind();
  if (port <= 0)
    throw rtl::EOSError("Cannot listen on " + c.GetBoundIP() + ":" + std::to_string(c.GetPort()));
  d.Port = port;
  d.Http = std::move(http);
  d.Connections = std::move(connections);
  d.Http->Begin();
  d.Connections->Start();
  if (d.Controller.GetApplicationURL().empty())
    d.Controller.SetApplicationURL("http://" + c.GetBoundIP() + ":" + std::to_string(port) +
                                   d.Controller.GetURLBase() + "/");
  if (d.Settings.SessionSweepInterval > 0) {
    {
      std::lock_guard lock(d.SweepLock);
      d.Stopping = false;
    }
    d.Sweeper = std::thread([&d] {
      std::unique_lock lock(d.SweepLock);
      while (!d.SweepWake.wait_for(lock, std::chrono::seconds(d.Settings.SessionSweepInterval),
                                   [&] { return d.Stopping; })) {
        lock.unlock();
        GSessions().ExpireSessions();
        RemoveEndedSessionFolders(d.Controller);
        lock.lock();
      }
    });
  }
}

void TIWServer::Stop() {
  TImpl& d = *FImpl;
  if (!d.Connections) return;
  {
    std::lock_guard lock(d.SweepLock);
    d.Stopping = true;
  }
  d.SweepWake.notify_all();
  if (d.Sweeper.joinable()) d.Sweeper.join();
  // Returns once waiting connections are closed and the requests in
  // progress have been answered.
  d.Connections->Stop();
  d.Connections.reset();
  d.Http->End();
  d.Http.reset();
  d.Port = 0;
}

void TIWServer::Run() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked before the threads start, so that only sigwait below sees them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  Start();
  std::fprintf(stderr, "Serving %s\n", FImpl->Controller.GetApplicationURL().c_str());
  int sig = 0;
  sigwait(&signals, &sig);
  Stop();
}

void TIWServer::Run(const std::string& contentPath, int port, TIWMainFormFactory mainForm) {
  TIWServerControllerBase controller;
  controller.SetContentPath(contentPath);
  controller.SetPort(port);
  controller.SetMainFormFactory(std::move(mainForm));
  TIWServer server(controller);
  server.Run();
}

}  // namespace iw
