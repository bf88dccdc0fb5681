// Fixtures of the context menu and guided tour tests: a session with a form
// bound to the test's thread, test doubles of the grid and the drop-down
// (the two interfaces the menu and the tour ask their controls for), and a
// handler log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/services/IWZQJQIntro.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/FormFixture.h"

namespace zqcm {

using namespace zq;

/// A grid as the menu sees it: its selectors follow its flags, and changing
/// its menu unregisters it from the old menu and registers it with the new
/// one.
class TGridDouble : public TIWZQCustomRegion, public IIWZQJQContextMenuGridIntf {
 public:
  using TIWZQCustomRegion::TIWZQCustomRegion;
  bool Rows = true, Headers = false, Body = false;
  int Asked = 0;
  std::unique_ptr<rtl::TStringList> GetControlSelectors() override {
    ++Asked;
    auto list = std::make_unique<rtl::TStringList>();
    std::string n = GetHTMLName();
    if (Rows) list->Add("#" + n + " .ui-jqgrid-bdiv tr:not(.jqgfirstrow)");
    if (Headers) list->Add("#" + n + " .ui-jqgrid-hbox tr[role=\"rowheader\"].ui-jqgrid-labels th");
    if (Body) list->Add("#" + n + " .ui-jqgrid-bdiv");
    return list;
  }
  void SetInternalContextMenu(rtl::TComponent* AValue) override {
    if (auto* old = dynamic_cast<TIWZQJQCustomContextMenu*>(GetContextMenu())) old->RemoveInternalControl(this);
    TIWZQCustomRegion::SetInternalContextMenu(AValue);
    if (auto* menu = dynamic_cast<TIWZQJQCustomContextMenu*>(AValue)) menu->AddInternalControl(this);
  }
};

/// A drop-down: a tour step bound to it points at the widget's container.
class TDropDownDouble : public TIWZQCustomRegion, public IIWZQJQDropDownInterface {
 public:
  using TIWZQCustomRegion::TIWZQCustomRegion;
  std::string GetHTMLContainerName() override { return "s2id_" + GetHTMLName(); }
};

/// Records the server handlers that ran.
class THandlerLog : public rtl::TObject {
 public:
  int Calls = 0;
  rtl::TObject* Sender = nullptr;
  std::vector<std::string> Params;
  void OnEvent(rtl::TObject* ASender, rtl::TStrings* AParams) {
    ++Calls;
    Sender = ASender;
    Params.clear();
    for (int i = 0; i < AParams->GetCount(); ++i) Params.push_back(AParams->GetStrings(i));
  }
  void OnSimple(rtl::TObject* ASender) {
    ++Calls;
    Sender = ASender;
  }
};

/// A session with a form, bound to the test's thread.
class SessionFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  template <class T>
  T* AddRegion(const char* AName) {
    T* r = rtl::Create<T>(Form);
    r->SetName(AName);
    r->SetParent(Form);
    r->SetBounds(10, 10, 100, 40);
    return r;
  }
  /// The scripts queued for the next full render of a component.
  static std::string Submitted(TIWZQJQComponent* AComp) {
    IIWZQDispatchList* list = AComp->GetSubmitResponseScriptListIntf(false);
    return list ? list->GetScript() : std::string();
  }
  /// The scripts queued for the callback answer of a component.
  static std::string Queued(TIWZQJQComponent* AComp) {
    IIWZQDispatchList* list = AComp->GetAjaxResponseScriptListIntf(false);
    return list ? list->GetScript() : std::string();
  }
};

}  // namespace zqcm
