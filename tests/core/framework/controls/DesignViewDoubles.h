// Stand-ins for the form designer's view of a control, for the tests of
// design pages: a preview window that does nothing but answer its kind of
// browser, and a paint handler that records the refreshes it was asked for.
// Header only.
#pragma once

#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"

namespace zqtest {

/// The preview window's calls; the test's class says which component it is.
class TWebBrowserCalls : public zq::IIWZQJQWebBrowser {
 public:
  /// What GetDesignBrowserType answers (1: the older embedded browser).
  int Kind = 0;
  zq::IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() override { return nullptr; }
  void SetPaintHandlerDsn(zq::IIWZQJQPaintHandlerDsn*) override {}
  void Enable() override {}
  void Disable() override {}
  void LoadBrowserFromString(const std::string&) override {}
  void NavigateStart(const std::string&) override {}
  std::unique_ptr<vcl::TBitmap> GetBitmap(void*, int, int, int, int) override { return nullptr; }
  void ExecuteJavaScriptProc(const std::string&) override {}
  std::string ExecuteJavaScriptFunc(const std::string&) override { return {}; }
  int GetDesignBrowserType() override { return Kind; }
  void* GetBrowserHandle() override { return nullptr; }
};

/// The design view's paint handler, recording what it was asked.
class TPaintHandlerDouble : public zq::IIWZQJQPaintHandlerDsn {
 public:
  std::vector<int> Delays;
  zq::TIWZQBrowserUpdatedEvent OnUpdated;
  zq::IIWZQJQWebBrowser* Browser = nullptr;
  vcl::TControl* GetControl() override { return nullptr; }
  zq::IIWZQJQWebBrowser* GetWebBrowser() override { return Browser; }
  zq::TIWZQBrowserUpdatedEvent GetOnBrowserUpdated() override { return OnUpdated; }
  void SetOnBrowserUpdated(const zq::TIWZQBrowserUpdatedEvent& AHandler) override { OnUpdated = AHandler; }
  void UpdateWebBrowser(int ADelayMs) override { Delays.push_back(ADelayMs); }
  bool HitDesignClick(ide::IDesignHostNode*) override { return false; }
};

/// While it lives, `control` is shown in a preview window of browser kind
/// `kind` that is no component (1: the older embedded browser).
class TDesignBrowserScope {
 public:
  class TPreview : public TWebBrowserCalls {
   public:
    rtl::TComponent* GetImplComponent() override { return nullptr; }
  };
  TDesignBrowserScope(zq::TIWZQJSContainer* control, int kind) : FControl(control) {
    FPreview.Kind = kind;
    FHandler.Browser = &FPreview;
    zq::ZQInitPaintHandler(FControl, &FHandler);
  }
  ~TDesignBrowserScope() { zq::ZQInitPaintHandler(FControl, nullptr); }
  TDesignBrowserScope(const TDesignBrowserScope&) = delete;
  TDesignBrowserScope& operator=(const TDesignBrowserScope&) = delete;

 private:
  zq::TIWZQJSContainer* FControl;
  TPreview FPreview;
  TPaintHandlerDouble FHandler;
};

}  // namespace zqtest
