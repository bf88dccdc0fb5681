// Alert boxes of the SweetAlert library. The component renders nothing at
// page start; every box is a call of "swal" queued in the response (the
// callback's answer, else the next full render). With a server handler on
// OnBtnClick the button the visitor pressed comes back as "isConfirm".
//
// The title is shown as text and so is the message, unless HTML is set (then
// the message is HTML by design). Texts reach the script only as string
// literals.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

RTL_ENUM(TIWZQJQSweetAlertType, jqsatNone, jqsatWarning, jqsatError, jqsatSuccess, jqsatInfo)
RTL_ENUM(TIWZQJQSweetAlertAnimation, jqsaaNone, jqsaaPop, jqsaaSlideFromTop, jqsaaSlideFromBottom)

extern const char* const IWZQJQSweetAlertTypeStr[5];
extern const char* const IWZQJQSweetAlertAnimationStr[4];

class TIWZQJQCustomSweetAlert;

#define ZQ_SWAL_IMAGE_SIZE(X)                                  \
  X(sisWidth, Width, Integer, Auto, "width", ZQDef(80))        \
  X(sisHeight, Height, Integer, Auto, "height", ZQDef(80))
ZQ_OPTION_ENUM(TIWZQJQSweetAlertImageSizeMember, ZQ_SWAL_IMAGE_SIZE)

/// The size of the box's picture.
class TIWZQJQSweetAlertImageSize : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSweetAlertImageSize, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SWAL_IMAGE_SIZE)
};

#define ZQ_SWAL_OPTIONS(X)                                                                                 \
  X(saoTitle, Title, String, Auto, "title", ZQDef(""))                                                     \
  X(saoText, Text, String, Auto, "text", ZQDef(""))                                                        \
  X(saoAlertType, AlertType, Enum(TIWZQJQSweetAlertType), Auto, "type",                                    \
    ZQDef(jqsatNone).Names({"", "warning", "error", "success", "info"}))                                   \
  X(saoAllowEscapeKey, AllowEscapeKey, Boolean, Auto, "allowEscapeKey", ZQDef(true))                       \
  X(saoCustomClass, CustomClass, String, Auto, "customClass", ZQDef(""))                                   \
  X(saoAllowOutsideClick, AllowOutsideClick, Boolean, Auto, "allowOutsideClick", ZQDef(false))             \
  X(saoShowCancelButton, ShowCancelButton, Boolean, Auto, "showCancelButton", ZQDef(false))                \
  X(saoShowConfirmButton, ShowConfirmButton, Boolean, Auto, "showConfirmButton", ZQDef(true))              \
  X(saoConfirmButtonText, ConfirmButtonText, String, Auto, "confirmButtonText", ZQDef("OK"))               \
  X(saoConfirmButtonColor, ConfirmButtonColor, String, Auto, "confirmButtonColor", ZQDef("#AEDEF4"))       \
  X(saoCancelButtonText, CancelButtonText, String, Auto, "cancelButtonText", ZQDef("Cancel"))              \
  X(saoCloseOnConfirm, CloseOnConfirm, Boolean, Auto, "closeOnConfirm", ZQDef(true))                       \
  X(saoCloseOnCancel, CloseOnCancel, Boolean, Auto, "closeOnCancel", ZQDef(true))                          \
  X(saoImageSize, ImageSize, Obj(TIWZQJQSweetAlertImageSize), Auto, "imageSize", ZQDef())                  \
  X(saoTimer, Timer, Integer, Auto, "timer", ZQDef(0))                                                     \
  X(saoHTML, HTML, Boolean, Auto, "html", ZQDef(false))                                                    \
  X(saoAnimation, Animation, Enum(TIWZQJQSweetAlertAnimation), Auto, "animation",                          \
    ZQDef(jqsaaPop).Names({"none", "pop", "slide-from-top", "slide-from-bottom"}))                         \
  X(saoShowLoaderOnConfirm, ShowLoaderOnConfirm, Boolean, Auto, "showLoaderOnConfirm", ZQDef(true))        \
  X(saoOnBtnClick, OnBtnClick, Func(TIWZQJSonFunc), Auto, "onBtnClick", ZQDef().Args("isConfirm").Owner()) \
  X(saoImageUrl, ImageUrl, String, Auto, "imageUrl", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQSweetAlertOptionsMember, ZQ_SWAL_OPTIONS)

/// The box's options and its button handler.
class TIWZQJQSweetAlertOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSweetAlertOptions, TIWZQJSon)

 public:
  TIWZQJQSweetAlertOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SWAL_OPTIONS)
};

/// The SweetAlert component's behaviour; TIWZQJQSweetAlert publishes it.
class TIWZQJQCustomSweetAlert : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomSweetAlert, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomSweetAlert() override;

  TIWZQJQSweetAlertOptions* GetJQSweetAlertOptions() { return FOptions.Get(this, "JQSweetAlertOptions"); }
  void SetJQSweetAlertOptions(TIWZQJQSweetAlertOptions* AValue) { GetJQSweetAlertOptions()->Assign(AValue); }
  bool HasJQSweetAlertOptions() const { return FOptions.Has(); }
  std::string GetPluginVersion() const { return "1.1.3"; }

  /// The swal call of the current options, with the handler when it has a script.
  std::string GenerateJavascript();
  /// Queues the box; raises Exception "The title is required property!" without a title.
  void Show();
  /// A short box with the message as its title, the options untouched.
  void Error(const std::string& AMessage) { Short(AMessage, jqsatError); }
  void Warning(const std::string& AMessage) { Short(AMessage, jqsatWarning); }
  void Success(const std::string& AMessage) { Short(AMessage, jqsatSuccess); }
  void Info(const std::string& AMessage) { Short(AMessage, jqsatInfo); }
  /// The options reset, then a box of that type with a title and a message.
  void Error(const std::string& ATitle, const std::string& AMessage) { Typed(ATitle, AMessage, jqsatError); }
  void Warning(const std::string& ATitle, const std::string& AMessage) { Typed(ATitle, AMessage, jqsatWarning); }
  void Success(const std::string& ATitle, const std::string& AMessage) { Typed(ATitle, AMessage, jqsatSuccess); }
  void Info(const std::string& ATitle, const std::string& AMessage) { Typed(ATitle, AMessage, jqsatInfo); }
  /// The short call: swal("<message>", "", "<type>");
  static std::string jsShort(const std::string& AMessage, TIWZQJQSweetAlertType AType);

  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetPluginDestroyJs() override { return {}; }
  std::string GetDocumentationLink() override { return "http://t4t5.github.io/sweetalert/"; }

 private:
  void Short(const std::string& AMessage, TIWZQJQSweetAlertType AType);
  void Typed(const std::string& ATitle, const std::string& AMessage, TIWZQJQSweetAlertType AType);
  TZQOptionSlot<TIWZQJQSweetAlertOptions> FOptions;
};

/// The published SweetAlert component.
class TIWZQJQSweetAlert : public TIWZQJQCustomSweetAlert {
  RTL_DECLARE_CLASS(TIWZQJQSweetAlert, TIWZQJQCustomSweetAlert)

 public:
  using TIWZQJQCustomSweetAlert::TIWZQJQCustomSweetAlert;
};

}  // namespace zq
