// The reCAPTCHA base: a region that shows the widget of the reCAPTCHA service
// (rendered explicitly by the service's browser script) and checks the
// user's answer on the server. When the user solves the challenge, the
// widget's callback sends the response token through the control's own
// callback ("<name>.DoInternalCallback"); the server posts it with the
// site's secret key to the service's verification address and raises
// OnSuccess or OnFailure. The desktop and mobile components derive from it
// and name the browser script that loads the service's script.
//
// The secret key is a server setting only: it is never written into the
// page, a script, a log or an error text. The verification runs over HTTPS
// with the client's certificate and host checks (the secret travels on that
// channel, and a forged success would let anyone pass), blocking the
// callback's worker at most the connect plus the read time-out.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQGoogleReCaptchaBase;

RTL_ENUM(TIWZQJQGoogleReCaptchaTheme, grcLight, grcDark)
RTL_ENUM(TIWZQJQGoogleReCaptchaType, grcImage, grcAudio)

/// Raised when the service refused the answer, with the texts of its error
/// codes (one per line).
using TIWZQJQGoogleReCaptchaFailureEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AErrorMsg)>;

/// The service's script (the query names the page's ready callback).
inline constexpr const char* ZQReCaptchaScriptUrl = "https://www.google.com/recaptcha/api.js";
/// The service's verification address.
inline constexpr const char* ZQReCaptchaVerifyUrl = "https://www.google.com/recaptcha/api/siteverify";

/// The members of TIWZQJQGoogleReCaptchaErrorsStrings: the texts of the
/// service's error codes (never sent to the browser).
#define ZQ_GRECAPTCHA_ERRORS(X)                                                                                   \
  X(grceMissingInputSecret, MissingInputSecret, String, Auto, "missingInputSecret",                               \
    ZQDef("The secret parameter is missing."))                                                                    \
  X(grceInvalidInputSecret, InvalidInputSecret, String, Auto, "invalidInputSecret",                               \
    ZQDef("The secret parameter is invalid or malformed."))                                                       \
  X(grceMissingInputResponse, MissingInputResponse, String, Auto, "missingInputResponse",                         \
    ZQDef("The response parameter is missing."))                                                                  \
  X(grceInvalidInputResponse, InvalidInputResponse, String, Auto, "invalidInputResponse",                         \
    ZQDef("The response parameter is invalid or malformed."))
ZQ_OPTION_ENUM(TIWZQJQGoogleReCaptchaErrorsStringsMember, ZQ_GRECAPTCHA_ERRORS)

/// The texts of the service's error codes.
class TIWZQJQGoogleReCaptchaErrorsStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGoogleReCaptchaErrorsStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRECAPTCHA_ERRORS)
  /// The text of a service error code ("invalid-input-secret"); "" for a
  /// code without one.
  std::string MessageOf(const std::string& ACode);
};

/// The members of TIWZQJQGoogleReCaptchaOptions: the widget's parameters
/// (written) and the server's verification settings (never written).
#define ZQ_GRECAPTCHA_OPTIONS(X)                                                                                  \
  X(grcoSiteKey, SiteKey, String, Auto, "sitekey", ZQDef(""))                                                     \
  X(grcoTheme, Theme, Enum(TIWZQJQGoogleReCaptchaTheme), Auto, "theme", ZQDef(grcLight).Names({"light", "dark"})) \
  X(grcoType, Type_, Enum(TIWZQJQGoogleReCaptchaType), Auto, "type", ZQDef(grcImage).Names({"image", "audio"}))   \
  X(grcoSecretKey, SecretKey, String, Auto, "secretkey", ZQDef("").ServerOnly())                                  \
  X(grcoAPIUrl, APIUrl, String, Auto, "apiurl", ZQDef(ZQReCaptchaVerifyUrl).ServerOnly())                         \
  X(grcoConnectionTimeout, ConnectionTimeout, Integer, Auto, "connectionTimeout", ZQDef(2000).ServerOnly())       \
  X(grcoReadTimeout, ReadTimeout, Integer, Auto, "readTimeout", ZQDef(3000).ServerOnly())                         \
  X(grcoErrorsStrings, ErrorsStrings, Obj(TIWZQJQGoogleReCaptchaErrorsStrings), Auto, "errorsStrings",            \
    ZQDef().ServerOnly())                                                                                         \
  X(grcoLangCode, LangCode, String, Auto, "hl", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGoogleReCaptchaOptionsMember, ZQ_GRECAPTCHA_OPTIONS)

/// The widget's options and the verification's settings.
class TIWZQJQGoogleReCaptchaOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGoogleReCaptchaOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The written members, then the function "callback" that hands the
  /// widget's response to the control's callback.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRECAPTCHA_OPTIONS)
  /// The owning control (null when owned by anything else).
  TIWZQJQGoogleReCaptchaBase* ReCaptcha() const;
};

/// The reCAPTCHA control's behaviour (H: the HTML name; the widget's element
/// is H + "_GRC", its id goes back in the hidden input H + "_GRUID").
class TIWZQJQGoogleReCaptchaBase : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQGoogleReCaptchaBase, TIWZQJQContainer)

 public:
  /// A new control is 320 by 130 pixels.
  explicit TIWZQJQGoogleReCaptchaBase(rtl::TComponent* AOwner);
  ~TIWZQJQGoogleReCaptchaBase() override;
  void BeforeDestruction() override;

  TIWZQJQGoogleReCaptchaOptions* GetJQGoogleReCaptchaOptions() {
    return FJQGoogleReCaptchaOptions.Get(this, "JQGoogleReCaptchaOptions",
                                         TIWZQJQGoogleReCaptchaOptions::StaticClass());
  }
  void SetJQGoogleReCaptchaOptions(TIWZQJQGoogleReCaptchaOptions* AValue) {
    GetJQGoogleReCaptchaOptions()->Assign(AValue);
  }
  bool HasJQGoogleReCaptchaOptions() const { return FJQGoogleReCaptchaOptions.Has(); }
  /// The result of the last verification; cleared at every render, reset and
  /// new response.
  bool GetIsValid() const { return FIsValid; }
  /// The widget id the browser's render call returned ("" until posted; only
  /// a decimal integer is taken).
  const std::string& GetUID() const { return FUID; }
  const rtl::TNotifyEvent& GetOnSuccess() const { return FOnSuccess; }
  void SetOnSuccess(const rtl::TNotifyEvent& AValue) { FOnSuccess = AValue; }
  const TIWZQJQGoogleReCaptchaFailureEvent& GetOnFailure() const { return FOnFailure; }
  void SetOnFailure(const TIWZQJQGoogleReCaptchaFailureEvent& AValue) { FOnFailure = AValue; }

  /// The element of the widget (H + "_GRC").
  std::string GetWidgetElementID() { return GetHTMLName() + "_GRC"; }
  /// The hidden input of the widget id (H + "_GRUID").
  std::string GetUIDInputName() { return GetHTMLName() + "_GRUID"; }
  /// The callback the widget's response goes to (H + ".DoInternalCallback").
  std::string GetInternalOnCallbackName() { return GetRegisterCallbackName("DoInternalCallback"); }
  /// The address of the service's script for this control.
  std::string GetScriptUrl();

  /// Clears IsValid; "grecaptcha.reset(<id>);" once the browser posted the
  /// widget's id, else "".
  std::string jsReset();
  /// Queues jsReset in the callback's answer (raises outside a callback).
  void Reset();

  /// One HTTPS POST of the fields secret, remoteip and response (in that
  /// order) to AUrl; answers the reply's text. Errors of the connection and
  /// a status other than 2xx raise. Certificates and host names are checked.
  static std::string Verify(const std::string& AUrl, const std::string& ASecret, const std::string& ARemoteIP,
                            const std::string& AResponse, int AConnectTimeout, int AReadTimeout);

  /// The name of the component's own browser script ("" here).
  virtual std::string IWZQJQGoogleReCaptchaJS() { return {}; }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The page's load callback of the widget around the one method's lines,
  /// called at once when the service's script is there, else once it loaded.
  std::string GetRenderScript() override;
  /// The first render: the widget rendered on its element with its options,
  /// its id handed to the hidden input. A callback writes nothing (the
  /// widget takes its options only when it is rendered).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;

 protected:
  /// The widget's callback: verifies the posted response ("resp", the token
  /// as a JSON string) and raises the events.
  virtual void DoInternalCallback(rtl::TStringList* AParams);

 private:
  /// Raises the events for the service's reply.
  void HandleReply(const std::string& AReply);

  TZQOptionSlot<TIWZQJQGoogleReCaptchaOptions> FJQGoogleReCaptchaOptions;
  bool FIsValid = false;
  std::string FUID;
  rtl::TNotifyEvent FOnSuccess;
  TIWZQJQGoogleReCaptchaFailureEvent FOnFailure;
  TZQOwnCallBack FInternalCallback;
};

}  // namespace zq
