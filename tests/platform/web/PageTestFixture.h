// A controller, a session bound to the thread and helpers to build requests
// and render pages, for the page layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"
#include "tests/platform/web/TestSession.h"

namespace iwtest {

/// Adds a framework control to a form.
template <class T>
T* AddControl(iw::TIWForm* form, vcl::TWinControl* parent, const char* name, int l = 0, int t = 0, int w = 50,
              int h = 20) {
  T* c = rtl::Create<T>(form);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(l, t, w, h);
  return c;
}

/// A framework control with inputs: the input interface answered with
/// nothing, for tests to fill in what they look at.
class TStubInputControl : public iw::TIWCustomControl, public iw::IIWInputControl {
 public:
  using iw::TIWCustomControl::TIWCustomControl;
  void SetValue(const std::string&) override {}
  void SetFileValue(const iw::THttpFile&) override {}
  bool get_Editable() override { return true; }
  void set_Editable(bool) override {}
  bool get_NonEditableAsLabel() override { return false; }
  void set_NonEditableAsLabel(bool) override {}
  void GetInputControlNames(rtl::TStrings*) override {}
  bool IsForThisControl(const std::string&) override { return false; }
};

class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Session = NewTestSession();
    iw::gSetWebApplicationThreadVar(Session.get());
    Form = rtl::Create<iw::TIWAppForm>(*Session);
    Form->SetName("MainForm");
    Form->Show();
  }
  void TearDown() override {
    Session.reset();
    iw::gSetWebApplicationThreadVar(nullptr);
  }

  /// The form's page as HTML.
  std::string Page() {
    iw::TIWRenderStream s;
    Form->RenderPage(s);
    return s.Extract();
  }

  /// A POST with form fields, the way the page script sends it (with the
  /// session's request token unless `withToken` is false).
  std::unique_ptr<iw::THttpRequest> Post(const std::vector<std::pair<std::string, std::string>>& fields,
                                         bool withToken = true) {
    auto r = std::make_unique<iw::THttpRequest>();
    r->SetMethod("POST");
    r->SetTarget("/");
    for (const auto& [n, v] : fields) r->GetContentFields().Add(n, v);
    if (withToken) r->GetContentFields().Add("IW_Token", Session->GetRequestToken());
    return r;
  }

  /// Runs a request of `kind` through the page dispatcher; answers the body.
  std::string Dispatch(iw::THttpRequest& request, iw::TIWRequestKind kind, bool newSession = false) {
    iw::THttpReply reply;
    iw::TIWRequestScope scope(&request, &reply);
    scope.Context().IsNewSession = newSession;
    scope.Context().Session = Session.get();
    Session->SetIsCallBack(kind == iw::TIWRequestKind::rkCallback);
    Session->SetCallBackProcessing(kind == iw::TIWRequestKind::rkCallback);
    iw::TIWPageDispatcher dispatcher;
    dispatcher.Execute(*Session, request, reply, kind);
    Session->SetIsCallBack(false);
    Session->SetCallBackProcessing(false);
    LastCode = reply.GetCode();
    return reply.GetText();
  }

  iw::TIWServerControllerBase Controller;
  std::unique_ptr<iw::TIWApplication> Session;
  iw::TIWAppForm* Form = nullptr;
  int LastCode = 0;
};

}  // namespace iwtest
