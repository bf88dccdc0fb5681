// The per-request state of a worker thread: which request it serves, the
// reply being built, the session bound to it and the request's flags. Set
// afresh at the start of every request and cleared at its end, so nothing
// of one request leaks into the next one the same thread serves.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace iw {

class THttpRequest;
class THttpReply;
class TIWApplication;

/// What the framework does with a request that reaches the dispatcher.
enum class TIWRequestKind {
  rkPage,      ///< full page render
  rkCallback,  ///< asynchronous callback answered with an XML response
  rkSubmit     ///< full form post
};

/// The state of the request a worker thread serves.
struct TIWRequestContext {
  THttpRequest* Request = nullptr;
  THttpReply* Reply = nullptr;
  /// The session bound to the thread (see gSetWebApplicationThreadVar).
  TIWApplication* Session = nullptr;
  /// Keeps the framework's session alive for the length of the request.
  std::shared_ptr<TIWApplication> SessionRef;
  /// The request path after the URL base and the AppID were removed.
  std::string AppPath;
  TIWRequestKind Kind = TIWRequestKind::rkPage;
  /// The session was started by this request.
  bool IsNewSession = false;
  /// The AppID came in the URL (session-in-URL).
  bool AppIDInURL = false;
  /// The framework holds the session's lock around the dispatch.
  bool SessionLocked = false;
  /// True while the request's posted inputs are delivered to their controls.
  bool ApplyingPostedInputs = false;
  /// The controls whose visibility the posted inputs changed, each with the
  /// visibility it had before (the first change counts): an event of this
  /// request is judged by what the user saw when sending it.
  std::map<const void*, bool> VisibleBeforePostedInputs;
};

/// The calling thread's request context (empty outside a request).
TIWRequestContext& CurrentRequestContext();

/// The request the calling thread serves, or null outside a request.
THttpRequest* CurrentHTTPRequestInfo();

/// Installs a fresh context for one request on the calling thread and clears
/// it again when it goes out of scope (also when an exception passes).
class TIWRequestScope {
 public:
  TIWRequestScope(THttpRequest* request, THttpReply* reply);
  ~TIWRequestScope();
  TIWRequestScope(const TIWRequestScope&) = delete;
  TIWRequestScope& operator=(const TIWRequestScope&) = delete;
  TIWRequestContext& Context() { return *FContext; }

 private:
  TIWRequestContext* FContext;
  TIWRequestContext FSaved;
};

/// The session bound to the calling thread, or null.
TIWApplication* gGetWebApplicationThreadVar();
/// Binds another session to the calling thread (null unbinds). The caller
/// keeps the session alive while it is bound and restores the previous
/// binding when done.
void gSetWebApplicationThreadVar(TIWApplication* session);

}  // namespace iw
