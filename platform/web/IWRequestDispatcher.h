// The extension point of the page layer: the object that answers the
// requests addressed to the application itself (full page render, callback,
// submit). The server calls it with the session found or started, bound to
// the thread and locked. See IWServer.h for the whole request flow.
#pragma once

#include <string>
#include <string_view>

#include "platform/web/IWRequestContext.h"

namespace iw {

class THttpRequest;
class THttpReply;
class TIWApplication;

/// Answers page, callback and submit requests. The page layer installs its
/// own subclass with TIWServerControllerBase::SetDispatcher; this base answers
/// 404 to everything, so that the server works before any page layer exists.
class TIWRequestDispatcher {
 public:
  virtual ~TIWRequestDispatcher() = default;

  /// Whether `appPath` (the path after the URL base and the AppID) belongs to
  /// the application rather than to a file. Default: "/" only.
  virtual bool Accepts(const THttpRequest& request, std::string_view appPath) const;
  /// The kind of the request. Default: a "callback" query or form field makes
  /// a callback, any other POST a submit, everything else a page request.
  virtual TIWRequestKind Classify(const THttpRequest& request) const;
  /// Answers the request; the framework has set the session's IsCallBack
  /// flag from the kind. Default: refuses a callback or submit of an
  /// existing session that is not a POST (405) or lacks the page's request
  /// token in its body or comes from another origin (403; see
  /// IWRequestToken.h), and calls the kind's method below otherwise.
  virtual void Execute(TIWApplication& session, THttpRequest& request, THttpReply& reply,
                       TIWRequestKind kind);
  /// Answers a callback or a submit that comes without a live session (an
  /// expired one, or a cross-site post that carries no cookie). The server
  /// starts sessions for page requests only, so nothing runs here and no
  /// cookie is set. Default: a submit is sent on to the page's URL with 303
  /// (the browser then asks for the page with whatever session it has), a
  /// callback is answered 404.
  virtual void ExecuteWithoutSession(THttpRequest& request, THttpReply& reply, TIWRequestKind kind);

 protected:
  /// Sends a post on to the page's URL with 303: the browser then asks for
  /// the page again. With a session, a session-in-URL AppID is kept.
  static void RedirectToPage(THttpReply& reply, const TIWApplication* session = nullptr);
  /// Answers a refused callback or submit; nothing of the session ran. A
  /// callback gets the XML error answer, a submit the message as text; both
  /// with `code` (403 or 405).
  virtual void Refuse(THttpRequest& request, THttpReply& reply, TIWRequestKind kind, int code,
                      const std::string& message);
  /// Renders the session's active form as a full page. Default: 404.
  virtual void ExecutePage(TIWApplication& session, THttpRequest& request, THttpReply& reply);
  /// Dispatches a callback and writes its XML response. Default: 404.
  virtual void ExecuteCallback(TIWApplication& session, THttpRequest& request, THttpReply& reply);
  /// Applies a form post and renders the resulting page. Default: 404.
  virtual void ExecuteSubmit(TIWApplication& session, THttpRequest& request, THttpReply& reply);
};

}  // namespace iw
