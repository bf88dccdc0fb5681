// The owning control of the interaction, DOM event and cookie tests: a
// jQuery UI container named Test1 on a form of a session bound to the
// thread, publishing its DOM events as JQEvents.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace zqdd {

using namespace zq;

/// A container that also publishes DOM events.
class TDDCtl : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TDDCtl, TIWZQJQContainer)
 public:
  explicit TDDCtl(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {}
  ~TDDCtl() override { rtl::FreeAndNil(FEvents); }
  TIWZQJQEvents* GetEvents() {
    if (!FEvents)
      FEvents = static_cast<TIWZQJQEvents*>(TIWZQJSon::CreateSingle(TIWZQJQEvents::StaticClass(), this, "JQEvents"));
    return FEvents;
  }

 private:
  TIWZQJQEvents* FEvents = nullptr;
};

/// A session with a form and the container Test1 (HTML name TEST1).
class DDFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Session.GetPages().SetActiveForm(Form);
    Ctl = rtl::Create<TDDCtl>(Form);
    Ctl->SetName("Test1");
    Ctl->SetParent(Form);
  }
  void TearDown() override {
    optsupport::SetJavascriptDebug(false);
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  /// The literal of an option object, unindented with quoted names.
  static std::string Literal(TIWZQJSon* AJSon) { return AJSon->GetJSon()->AsJSon(false, true, true); }

  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                             "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TDDCtl* Ctl = nullptr;
};

}  // namespace zqdd
