/*
 * Sorts a request for the application into page, callback or submit, refuses callbacks and submits
 * that fail the method, origin or token check, and hands the rest to one overridable method per
 * kind. The server asks Accepts, then Classify, then calls Execute with a bound, locked session or
 * ExecuteWithoutSession when there is none. Execute and the redirect read the thread's request
 * context, so it must be filled before they run.
 */
#include "platform/web/IWRequestDispatcher.h"

#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestToken.h"
#include "platform/web/IWServerControllerBase.h"

namespace iw {
namespace {
void NotFound(THttpReply& reply) {
  reply.ResetReplyType();
  reply.SetCode(404);
  reply.SetContentType("text/plain");
  reply.WriteString("Not Found");
}
}  // namespace

bool TIWRequestDispatcher::Accepts(const THttpRequest&, std::string_view appPath) const {
  return appPath == "/" || appPath.empty();
}

// The form fields are searched too, so the body must have been read before this call. The callback
// test comes first: a POST with a "callback" field is no submit, and a GET with "?callback=x" is a
// callback, which Execute answers with 405 in an existing session.
TIWRequestKind TIWRequestDispatcher::Classify(const THttpRequest& request) const {
  if (request.GetQueryFields().IndexOfName("callback") >= 0 ||
      request.GetContentFields().IndexOfName("callback") >= 0)
    return TIWRequestKind::rkCallback;
  if (request.GetMethod() == "POST") return TIWRequestKind::rkSubmit;
  return TIWRequestKind::rkPage;
}

void TIWRequestDispatcher::Execute(TIWApplication& session, THttpRequest& request,
                                   THttpReply& reply, TIWRequestKind kind) {
  // Callbacks and submits change state: a post of the session's own page
  // only. A request that started its session is left to the kinds' methods
  // (they answer it with the new page or the reload answer, running nothing).
  if (kind != TIWRequestKind::rkPage && !CurrentRequestContext().IsNewSession) {
    if (request.GetMethod() != "POST") {
      reply.SetHeader("Allow", "POST");
      return Refuse(request, reply, kind, 405, "Callbacks and submits must be posted");
    }
    // Only the body field counts here: a token in the header or the query does not let a callback
    // or submit through.
    const std::string why = TIWRequestToken::Refusal(request, session, tpBodyField);
    if (!why.empty()) return Refuse(request, reply, kind, 403, why);
  }
  switch (kind) {
    case TIWRequestKind::rkCallback: ExecuteCallback(session, request, reply); break;
    case TIWRequestKind::rkSubmit: ExecuteSubmit(session, request, reply); break;
    case TIWRequestKind::rkPage: ExecutePage(session, request, reply); break;
  }
}

void TIWRequestDispatcher::Refuse(THttpRequest&, THttpReply& reply, TIWRequestKind kind, int code,
                                  const std::string& message) {
  reply.ResetReplyType();  // headers stay
  reply.SetCode(code);
  reply.SetCodeText(code == 405 ? "Method Not Allowed" : "Forbidden");
  reply.SetHeader("Cache-Control", "no-cache, no-store");
  if (kind == TIWRequestKind::rkCallback) {
    // The callback answer's error form: the page script reports the message.
    reply.SetContentType("text/xml; charset=utf-8");
    reply.WriteString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><error>" + XMLCData(message) +
                      "</error></response>");
  } else {
    reply.SetContentType("text/plain; charset=utf-8");
    reply.WriteString(message);
  }
}

void TIWRequestDispatcher::ExecuteWithoutSession(THttpRequest&, THttpReply& reply, TIWRequestKind kind) {
  if (kind != TIWRequestKind::rkSubmit) return NotFound(reply);
  // No session is passed, so a dead AppID from the URL is left out of the target.
  RedirectToPage(reply);
}

void TIWRequestDispatcher::RedirectToPage(THttpReply& reply, const TIWApplication* session) {
  const TIWRequestContext& ctx = CurrentRequestContext();
  const std::string& appPath = ctx.AppPath;
  std::string target = GServerController ? GServerController->GetURLBase() : std::string();
  // With base "/app", AppID "ID" taken from the URL and path "/", the target becomes "/app/ID/".
  if (session && ctx.AppIDInURL) target += "/" + session->GetAppID();
  target += appPath.empty() ? std::string("/") : appPath;
  reply.SendRedirect(target);
  // Set after SendRedirect so that 303 is the code that stands; it makes the browser fetch the
  // target with GET instead of repeating the post.
  reply.SetCode(303);
}

void TIWRequestDispatcher::ExecutePage(TIWApplication&, THttpRequest&, THttpReply& reply) {
  NotFound(reply);
}
void TIWRequestDispatcher::ExecuteCallback(TIWApplication&, THttpRequest&, THttpReply& reply) {
  NotFound(reply);
}
void TIWRequestDispatcher::ExecuteSubmit(TIWApplication&, THttpRequest&, THttpReply& reply) {
  NotFound(reply);
}

}  // namespace iw
