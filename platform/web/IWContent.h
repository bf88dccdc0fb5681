// Content handlers: objects that answer requests for a path of their own
// (data URLs, downloads, uploads) outside the page/callback protocol, and the
// registry the server looks them up in.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace iw {

class THttpRequest;
class THttpReply;
class THttpFields;
class TIWApplication;

/// Base of content handlers. The server calls `Execute` on the worker thread
/// with the request's session bound to the thread but NOT locked: a handler
/// that works on the session's state takes the session's lock itself
/// (TIWSessionLock) BEFORE it looks up anything of the session to call.
class TContentBase {
 public:
  TContentBase() = default;
  virtual ~TContentBase() = default;
  TContentBase(const TContentBase&) = delete;
  TContentBase& operator=(const TContentBase&) = delete;

  /// Answers the request. `pathName` is the local file the request path
  /// names in the content folder ("" when it names none); `session` is the
  /// request's session or null; `params` holds the query fields followed by
  /// the form fields. Answers whether the request was handled; when it was
  /// not, the server goes on as if no handler matched.
  virtual bool Execute(THttpRequest& request, THttpReply& reply, const std::string& pathName,
                       TIWApplication* session, THttpFields& params) = 0;

  /// Whether the handler is called only for paths naming an existing file of
  /// the content folder (default true). Handlers of virtual paths clear it.
  bool GetFileMustExist() const { return FFileMustExist; }
  void SetFileMustExist(bool value) { FFileMustExist = value; }
  /// Whether a request without a valid session starts one for the handler
  /// (default false: the handler gets null).
  bool GetRequiresSessionStart() const { return FRequiresSessionStart; }
  void SetRequiresSessionStart(bool value) { FRequiresSessionStart = value; }
  /// The largest request body the handler accepts, in bytes; -1 (default)
  /// takes the server's limit. Larger requests are answered 413.
  std::int64_t GetMaxBodySize() const { return FMaxBodySize; }
  void SetMaxBodySize(std::int64_t value) { FMaxBodySize = value; }

 private:
  bool FFileMustExist = true;
  bool FRequiresSessionStart = false;
  std::int64_t FMaxBodySize = -1;
};

/// The process-wide registry of content handlers by path. A handler
/// registered with a path and no file answers every request path that
/// starts with the path ("/IWZQJQ/" answers "/IWZQJQ/ID.../Action..."); with
/// a file it answers that path exactly. Paths are matched after the URL base
/// and the AppID have been removed, case-sensitively; the longest match wins.
class THandlers {
 public:
  /// Registers a handler, taking ownership; an earlier handler of the same
  /// path and file is replaced. Answers the handler.
  static TContentBase* Add(std::string_view path, std::string_view file,
                           std::unique_ptr<TContentBase> handler);
  /// Removes the handler of a path and file; answers whether there was one.
  /// A request already running in the handler finishes first.
  static bool Remove(std::string_view path, std::string_view file = "");
  /// The handler answering a request path (after URL base and AppID), or
  /// null. The handler stays alive while the caller holds it.
  static std::shared_ptr<TContentBase> Find(std::string_view appPath);
  /// Number of registered handlers.
  static int Count();
};

}  // namespace iw
