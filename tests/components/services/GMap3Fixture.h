// A session with a form and one Google map "M1", for the map's tests.
#pragma once

#include <string>

#include "components/services/IWZQJQGMap3.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/web/IWForm.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest {

/// A session with a form and one map "M1" (HTML name M1).
class GMap3Fixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Map = rtl::Create<zq::TIWZQJQGMap3>(Form);
    Map->SetName("M1");
    Map->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    zq::ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  zq::TIWZQJQGMap3Options* O() { return Map->GetJQGMapV3Options(); }
  /// The literal as the map's start-up script writes it.
  std::string Literal() {
    zq::ISuperObject json = O()->GetJSon();
    return json->AsJSon(O()->JSonIdent(), O()->JSonEscape(), O()->JSonNameQuote());
  }
  template <class T>
  T* Add(const char* AName) {
    auto* c = rtl::Create<T>(Form);
    c->SetName(AName);
    c->SetParent(Form);
    Answer();  // the browser has it
    return c;
  }
  zq::TIWZQJQGMap3* Map = nullptr;
};

}  // namespace zqtest
