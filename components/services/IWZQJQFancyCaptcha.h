// The drag-the-icon captcha: the browser plugin (FancyCaptcha/jquery.captcha.js)
// shows a row of icons and a circle and asks the user to drag the named icon
// into the circle. The server decides which icon: the plugin posts to the
// component's data URL ("GetUrl"), which draws the wanted index (from the
// operating system's secure generator), remembers it and answers it as text;
// the index of the dropped icon comes back in the input "captcha" with every
// submit and callback, and Validated tells whether it was the wanted one.
//
// A weak check by nature: the challenge names the winning index to the page,
// so a script written for this page passes it; it stops blind form posts
// only. A challenge is spent by its first answer, right or wrong (the next
// try needs a new challenge, which a callback's answer asks for), and one
// captcha draws at most ZQFancyCaptchaLimits().MaxTries challenges. The input
// name is fixed: two captchas on one page share it.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomFancyCaptcha;

/// The name of the input the plugin writes the dropped index into.
inline constexpr const char* ZQFancyCaptchaInput = "captcha";

/// What one drag captcha allows a visitor (process-wide, set before the
/// server starts).
struct TIWZQJQFancyCaptchaLimits {
  /// Challenges one captcha draws in its life, each spent by one answer; past
  /// them its data URL answers -1 and it never validates again (0: no limit).
  int MaxTries = 10;
};
TIWZQJQFancyCaptchaLimits& ZQFancyCaptchaLimits();

#define ZQ_FANCYCAPTCHA_OPTIONS(X)                                                                                \
  X(jqfcoBorderColor, BorderColor, String, Auto, "borderColor", ZQDef("").Unchangeable())                         \
  X(jqfcoCaptchaDir, CaptchaDir, String, Auto, "captchaDir",                                                      \
    ZQDef("captcha").Unchangeable().Value(&TIWZQJQFancyCaptchaOptions::CaptchaDirValue))                          \
  X(jqfcoUrl, Url, String, Auto, "url",                                                                           \
    ZQDef("captcha/captcha.php").Unchangeable().Value(&TIWZQJQFancyCaptchaOptions::UrlValue))                     \
  X(jqfcoText, Text, String, Auto, "text",                                                                        \
    ZQDef("Verify that you are a human,<br />drag <span>scissors</span> into the circle.").Unchangeable())        \
  X(jqfcoItems, Items, SimpleArray, Auto, "items", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQFancyCaptchaOptionsMember, ZQ_FANCYCAPTCHA_OPTIONS)

/// The plugin's options. Text is the developer's markup (the plugin puts the
/// wanted item's name into its span as text).
class TIWZQJQFancyCaptchaOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFancyCaptchaOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FANCYCAPTCHA_OPTIONS)
  TIWZQJQCustomFancyCaptcha* GetFancyCaptcha() const;
  std::string GetJsPrefix() { return ".captcha"; }
  /// An empty Url: the component's data URL ("" in the designer).
  static bool UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// An empty CaptchaDir: the folder of the suite's icons.
  static bool CaptchaDirValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The drag captcha's behaviour; TIWZQJQFancyCaptcha publishes it.
class TIWZQJQCustomFancyCaptcha : public TIWZQJQContainer, public IIWZQWidgetWriter, public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomFancyCaptcha, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomFancyCaptcha(rtl::TComponent* AOwner);
  ~TIWZQJQCustomFancyCaptcha() override;

  TIWZQJQFancyCaptchaOptions* GetJQFancyCaptchaOptions() { return FOptions.Get(this, "JQFancyCaptchaOptions"); }
  void SetJQFancyCaptchaOptions(TIWZQJQFancyCaptchaOptions* AValue) { GetJQFancyCaptchaOptions()->Assign(AValue); }
  /// The wanted item's index, -1 while no challenge is current (none asked
  /// for yet, or the last one answered).
  int GetCurrentCaptchaItemIndex() const { return FCurrentCaptchaItemIndex; }
  /// Whether the last posted answer was the wanted item of a current
  /// challenge.
  bool GetValidated() const { return FValidated; }
  /// The challenges drawn so far (bounded by ZQFancyCaptchaLimits().MaxTries).
  int GetTries() const { return FTries; }

  const std::string& GetMapID();
  /// The data URL the plugin asks for a challenge, registered once ("" in the designer).
  std::string GetServerUrl();
  /// The data URL's handler: draws the wanted index and answers it as text
  /// (-1 without items or once the tries are used up).
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse);

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render starts the captcha with its options (an answer in a
  /// callback starts it again: CreateScript); a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 private:
  /// The plugin's create call with the options literal.
  std::string CreateScript();

  TZQOptionSlot<TIWZQJQFancyCaptchaOptions> FOptions;
  std::string FMapID, FServerUrl;
  int FCurrentCaptchaItemIndex = -1;
  int FTries = 0;
  bool FValidated = false;
};

/// The published drag captcha.
class TIWZQJQFancyCaptcha : public TIWZQJQCustomFancyCaptcha {
  RTL_DECLARE_CLASS(TIWZQJQFancyCaptcha, TIWZQJQCustomFancyCaptcha)

 public:
  using TIWZQJQCustomFancyCaptcha::TIWZQJQCustomFancyCaptcha;
};

}  // namespace zq
