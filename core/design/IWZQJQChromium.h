// The live view's browser host: a page of the design host's headless
// Chromium (platform/ide/ChromiumEngine.h) laid over the painted control as
// a view of the design surface. It shows the control's design page, hands a
// click into the page to its painter, answers the page's picture for
// transparent child regions and runs scripts in the page, with a hidden
// input as the way back for a script's answer.
//
// Painters get it through the browser-host maker (ZQSetDesignBrowserFactory)
// whatever the `Browser` setting says: there is no other engine. Without a
// running design host (no engine) no host is made.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Classes.h"

namespace ide {
class TChromiumPage;
}

namespace zq {

/// The id and name of the hidden input a script's answer comes back in.
inline constexpr const char* kZQReturnInputId = "id58A3A2A46539468A943D00FDD6A4FF08";

class TIWZQJQChromium : public rtl::TComponent, public IIWZQJQWebBrowser {
  RTL_DECLARE_CLASS(TIWZQJQChromium, rtl::TComponent)
 public:
  explicit TIWZQJQChromium(rtl::TComponent* AOwner);
  ~TIWZQJQChromium() override;

  rtl::TComponent* GetImplComponent() override { return this; }
  IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() override { return FPaintHandlerDsn; }
  /// The painter whose control the view lies over (null detaches).
  void SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) override;
  /// Lays the view over the painter's control, hidden until a load ends.
  void Enable() override;
  /// Takes the view away from the control.
  void Disable() override;
  /// Shows the text as the page.
  void LoadBrowserFromString(const std::string& AHTML) override;
  /// Stops a load in flight and loads the file.
  void NavigateStart(const std::string& AURL) override;
  /// The page's picture at the view's size (the arguments are not needed
  /// here); null without a page.
  std::unique_ptr<vcl::TBitmap> GetBitmap(void* ADC, int ALeft, int ATop, int AWidth, int AHeight) override;
  void ExecuteJavaScriptProc(const std::string& AScript) override;
  /// Runs the script after making sure the page holds the hidden input and
  /// has `ret` refer to it, emptied; answers the input's value then. A page
  /// without the input, a script that fails or a call that runs out of
  /// time answers "".
  std::string ExecuteJavaScriptFunc(const std::string& AScript) override;
  int GetDesignBrowserType() override;
  /// The page as an opaque handle; null before one exists.
  void* GetBrowserHandle() override;
  /// The control the view lies over; null without a painter.
  vcl::TControl* GetControl();
  /// Whether the view is laid over the control and shown.
  bool Shown() const { return FShown; }

 private:
  class TView;
  /// The page, made at the control's size on first need; null without an
  /// engine.
  ide::TChromiumPage* Page();
  void DocumentComplete();
  void PageClicked(int AX, int AY);

  IIWZQJQPaintHandlerDsn* FPaintHandlerDsn = nullptr;
  std::unique_ptr<ide::TChromiumPage> FPage;
  std::unique_ptr<TView> FView;
  vcl::TControl* FAttachedTo = nullptr;
  bool FShown = false;
};

/// Makes the live painters' hosts Chromium hosts (while a design host runs).
void IWZQJQChromiumRegister();

}  // namespace zq
