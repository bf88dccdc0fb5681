#include "platform/web/IWRequestDispatcher.h"

#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"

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

TIWRequestKind TIWRequestDispatcher::Classify(const THttpRequest& request) const {
  if (request.GetQueryFields().IndexOfName("callback") >= 0 ||
      request.GetContentFields().IndexOfName("callback") >= 0)
    return TIWRequestKind::rkCallback;
  if (request.GetMethod() == "POST") return TIWRequestKind::rkSubmit;
  return TIWRequestKind::rkPage;
}

void TIWRequestDispatcher::Execute(TIWApplication& session, THttpRequest& request,
                                   THttpReply& reply, TIWRequestKind kind) {
  switch (kind) {
    case TIWRequestKind::rkCallback: ExecuteCallback(session, request, reply); break;
    case TIWRequestKind::rkSubmit: ExecuteSubmit(session, request, reply); break;
    case TIWRequestKind::rkPage: ExecutePage(session, request, reply); break;
  }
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
