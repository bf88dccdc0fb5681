// Plays one callback request of the page's form through the page dispatcher,
// as the browser sends it (the fields of the post, the page's token added),
// and answers the reply's text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"

namespace zqtest {

inline std::string PlayCallback(iw::TIWApplication& ASession,
                                const std::vector<std::pair<std::string, std::string>>& AFields) {
  iw::THttpRequest rq;
  rq.SetMethod("POST");
  rq.SetTarget("/");
  for (const auto& [n, v] : AFields) rq.GetContentFields().Add(n, v);
  rq.GetContentFields().Add("IW_Token", ASession.GetRequestToken());
  iw::THttpReply reply;
  {
    iw::TIWRequestScope scope(&rq, &reply);
    scope.Context().Session = &ASession;
    ASession.SetIsCallBack(true);
    ASession.SetCallBackProcessing(true);
    iw::TIWPageDispatcher().Execute(ASession, rq, reply, iw::TIWRequestKind::rkCallback);
    ASession.SetIsCallBack(false);
    ASession.SetCallBackProcessing(false);
  }
  // The scope's end unbinds the session from the thread.
  iw::gSetWebApplicationThreadVar(&ASession);
  return reply.GetText();
}

}  // namespace zqtest
