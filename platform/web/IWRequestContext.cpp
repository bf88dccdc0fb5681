#include "platform/web/IWRequestContext.h"

#include <utility>

namespace iw {
namespace {
thread_local TIWRequestContext tContext;
}

TIWRequestContext& CurrentRequestContext() { return tContext; }

THttpRequest* CurrentHTTPRequestInfo() { return tContext.Request; }

TIWRequestScope::TIWRequestScope(THttpRequest* request, THttpReply* reply) : FContext(&tContext) {
  // A nested scope (a test or a handler serving a sub-request on the same
  // thread) gets a clean context and hands the outer one back afterwards.
  FSaved = std::move(tContext);
  tContext = TIWRequestContext{};
  tContext.Request = request;
  tContext.Reply = reply;
}

TIWRequestScope::~TIWRequestScope() { tContext = std::move(FSaved); }

TIWApplication* gGetWebApplicationThreadVar() { return tContext.Session; }

void gSetWebApplicationThreadVar(TIWApplication* session) { tContext.Session = session; }

}  // namespace iw
