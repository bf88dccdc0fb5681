// The first-generation reCAPTCHA: a region showing the service's image or
// audio challenge through the suite's small plugin (jquery.recaptcha.js),
// which loads the service's legacy script and copies the challenge id and the
// user's answer into two hidden inputs (H + "_CHALLENGE", H + "_RESPONSE").
// IsValid posts them with the private key and the visitor's address to the
// verification address and reads the service's two-line reply.
//
// The private key is a server setting only: it never reaches a page, a log
// line or an error text. The key and the answer travel over HTTPS with the
// client's certificate and host checks (a plain http address is refused),
// without following redirects, bounded by the two time-outs.
//
// Deprecated by the service: the designer says so when one is created.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomReCaptcha;

RTL_ENUM(TIWZQJQReCaptchaTypes, jqrctImage, jqrctAudio)

/// The service's legacy script and its verification address.
inline constexpr const char* ZQReCaptcha1ScriptUrl = "https://www.google.com/recaptcha/api/js/recaptcha_ajax.js";
inline constexpr const char* ZQReCaptcha1VerifyUrl = "https://www.google.com/recaptcha/api/verify";
/// What the designer shows when one is created.
inline constexpr const char* ZQReCaptcha1Deprecated =
    "Google replaced the old CAPTCHAs for new.\r\n\r\nTherefore, this component is deprecated, use "
    "IWZQJQGoogleReCaptcha instead.";
/// The largest reply of the verification the server reads (bytes).
inline constexpr std::size_t ZQReCaptcha1MaxReplySize = 4 * 1024;

/// The widget's own texts; each written when set.
#define ZQ_RECAPTCHA1_TRANSLATIONS(X)                                                             \
  X(jqrctrInstructionsVisual, InstructionsVisual, String, Auto, "instructions_visual", ZQDef("")) \
  X(jqrctrInstructionsAudio, InstructionsAudio, String, Auto, "instructions_audio", ZQDef(""))    \
  X(jqrctrPlayAgain, PlayAgain, String, Auto, "play_again", ZQDef(""))                            \
  X(jqrctrCantHearThis, CantHearThis, String, Auto, "cant_hear_this", ZQDef(""))                  \
  X(jqrctrVisualChallenge, VisualChallenge, String, Auto, "visual_challenge", ZQDef(""))          \
  X(jqrctrAudioChallenge, AudioChallenge, String, Auto, "audio_challenge", ZQDef(""))             \
  X(jqrctrRefreshBtn, RefreshBtn, String, Auto, "refresh_btn", ZQDef(""))                         \
  X(jqrctrHelpBtn, HelpBtn, String, Auto, "help_btn", ZQDef(""))                                  \
  X(jqrctrIncorrectTryAgain, IncorrectTryAgain, String, Auto, "incorrect_try_again", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQReCaptchaCustomTranslationsMember, ZQ_RECAPTCHA1_TRANSLATIONS)

class TIWZQJQReCaptchaCustomTranslations : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQReCaptchaCustomTranslations, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_RECAPTCHA1_TRANSLATIONS)
};

/// The texts of the service's error codes, in the order of the codes.
#define ZQ_RECAPTCHA1_ERRORS(X)                                                                                   \
  X(jqrceInvalidSitePrivateKey, InvalidSitePrivateKey, String, Auto, "invalidSitePrivateKey",                     \
    ZQDef("Invalid site private key!"))                                                                           \
  X(jqrceInvalidRequestCookie, InvalidRequestCookie, String, Auto, "invalidRequestCookie",                        \
    ZQDef("The challenge parameter of the verify script is incorrect!"))                                          \
  X(jqrceIncorrectCaptchaSol, IncorrectCaptchaSol, String, Auto, "incorrectCaptchaSol",                           \
    ZQDef("The entered CAPTCHA value is incorrect."))                                                             \
  X(jqrceCaptchaTimeout, CaptchaTimeout, String, Auto, "captchaTimeout",                                          \
    ZQDef("The entered value was received after the CAPTCHA timed out."))                                         \
  X(jqrceRecaptchaNotReachable, RecaptchaNotReachable, String, Auto, "recaptchaNotReachable",                     \
    ZQDef("Recaptcha not reachable!"))                                                                            \
  X(jqrceUnknownError, UnknownError, String, Auto, "unknown", ZQDef("Unknown error occurred!"))
ZQ_OPTION_ENUM(TIWZQJQReCaptchaErrorMsgsMember, ZQ_RECAPTCHA1_ERRORS)

class TIWZQJQReCaptchaErrorMsgs : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQReCaptchaErrorMsgs, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_RECAPTCHA1_ERRORS)
};

/// The widget's options (written) and the verification's settings (server only).
#define ZQ_RECAPTCHA1_OPTIONS(X)                                                                                  \
  X(jqrcoTheme, Theme, String, Auto, "theme", ZQDef("red"))                                                       \
  X(jqrcoLang, Lang, String, Auto, "lang", ZQDef("en"))                                                           \
  X(jqrcoTabIndex, TabIndex, Integer, Auto, "tabindex", ZQDef(0))                                                 \
  X(jqrcoCustomTranslations, CustomTranslations, Obj(TIWZQJQReCaptchaCustomTranslations), Auto,                   \
    "custom_translations", ZQDef())                                                                               \
  X(jqrcoPublicKey, PublicKey, String, Auto, "publicKey", ZQDef(""))                                              \
  X(jqrcoJSFileSource, JSFileSource, String, Auto, "jsfileurl", ZQDef(ZQReCaptcha1ScriptUrl))                     \
  X(jqrcoVerifyUrl, VerifyUrl, String, Auto, "verifyurl", ZQDef(ZQReCaptcha1VerifyUrl).ServerOnly())              \
  X(jqrcoPrivateKey, PrivateKey, String, Auto, "privateKey", ZQDef("").ServerOnly())                              \
  X(jqrcoOnCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                                           \
    ZQDef().FixedScript(&TIWZQJQReCaptchaOptions::CallbackFixedScript))                                           \
  X(jqrcoConnectTimeout, ConnectTimeout, Integer, Auto, "connectTimeout", ZQDef(2000).ServerOnly())               \
  X(jqrcoReadTimeout, ReadTimeout, Integer, Auto, "readTimeout", ZQDef(3000).ServerOnly())                        \
  X(jqrcoErrorMsgs, ErrorMsgs, Obj(TIWZQJQReCaptchaErrorMsgs), Auto, "errorMsgs", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQReCaptchaOptionsMember, ZQ_RECAPTCHA1_OPTIONS)

class TIWZQJQReCaptchaOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQReCaptchaOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_RECAPTCHA1_OPTIONS)
  /// The written members, then "hChallenge" and "hResponde": the names of the two hidden inputs.
  ISuperObject GetJSon() override;
  TIWZQJQCustomReCaptcha* GetReCaptcha() const;
  /// The callback first ties the widget to the two hidden inputs.
  static std::string CallbackFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

/// The first-generation captcha's behaviour; TIWZQJQReCaptcha publishes it.
class TIWZQJQCustomReCaptcha : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomReCaptcha, TIWZQJQContainer)

 public:
  /// A new one is 320 by 130 pixels.
  explicit TIWZQJQCustomReCaptcha(rtl::TComponent* AOwner);
  ~TIWZQJQCustomReCaptcha() override;

  TIWZQJQReCaptchaOptions* GetJQReCaptchaOptions() { return FOptions.Get(this, "JQReCaptchaOptions"); }
  void SetJQReCaptchaOptions(TIWZQJQReCaptchaOptions* AValue) { GetJQReCaptchaOptions()->Assign(AValue); }

  /// The message of the last failed verification ("" after a success).
  const std::string& GetErrorMsg() const { return FErrorMsg; }
  void SetErrorMsg(const std::string& AValue) { FErrorMsg = AValue; }
  /// The challenge id and the answer as last posted.
  const std::string& GetChallenge() const { return FChallenge; }
  const std::string& GetResponse() const { return FResponse; }
  std::string GetChallengeInputName() { return GetHTMLName() + "_CHALLENGE"; }
  std::string GetResponseInputName() { return GetHTMLName() + "_RESPONSE"; }

  /// Asks the service whether the posted answer solves the posted challenge
  /// (each call asks again). A refusal sets ErrorMsg and answers false; a
  /// network failure, a time-out, an error status or a reply that is not the
  /// service's raise.
  bool IsValid();
  /// One verification: a multipart POST of privatekey, remoteip, challenge
  /// and response (in that order) to an https address; the reply's text.
  static std::string Request(const std::string& AVerifyUrl, const std::string& APrivateKey,
                             const std::string& ARemoteIP, const std::string& AChallenge,
                             const std::string& AResponse, int AConnectTimeout, int AReadTimeout);
  /// The text of a service error code (UnknownError for any other).
  std::string GetErrorMessage(const std::string& ACode);

  std::string jsReload();
  void Reload();
  std::string jsFocusInput();
  void FocusInput();
  std::string jsShowHelp();
  void ShowHelp();
  std::string jsSwitchType(TIWZQJQReCaptchaTypes AType);
  void SwitchType(TIWZQJQReCaptchaTypes AType);

  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in the document's ready function.
  std::string GetRenderScript() override;
  /// The first render (not in design mode) makes the outer element the
  /// captcha; its calls go out through their own actions, so a callback writes
  /// nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 private:
  TZQOptionSlot<TIWZQJQReCaptchaOptions> FOptions;
  std::string FChallenge, FResponse, FErrorMsg;
};

/// The published first-generation captcha.
class TIWZQJQReCaptcha : public TIWZQJQCustomReCaptcha {
  RTL_DECLARE_CLASS(TIWZQJQReCaptcha, TIWZQJQCustomReCaptcha)

 public:
  using TIWZQJQCustomReCaptcha::TIWZQJQCustomReCaptcha;
};

}  // namespace zq
