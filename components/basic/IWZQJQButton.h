// The push button on the jQuery UI "button" widget: a click runs the
// developer's server handler through the control's callback. Icons come as
// jQuery UI icon classes or as pictures, a question can be asked before the
// click is sent, the button can be the form's default button (Enter in an
// input clicks it), an action can drive it, and caption, enabled state, text
// visibility and icons changed during a callback reach the widget without a
// new render.
#pragma once

#include <memory>
#include <string>

#include "core/framework/IWZQActionLink.h"
#include "core/framework/IWZQJQControlJQContainer.h"
#include "core/framework/IWZQJQJSon.h"
#include "platform/vcl/ImgList.h"

namespace zq {

class TIWZQJQCustomButton;
class TIWZQJQEvents;
class TIWZQJSonFunc;
class TIWZQPicture;
class TIWZQPictureEx;

/// Where the caption of an INPUT button sits.
RTL_ENUM(TIWZQJQButtonOptionsTextAlign, botaLeft, botaCenter, botaRight)
/// The browser events a button can be made to fire.
RTL_ENUM(TIWZQJQButtonAllowedTriggerEvents, jqbtnateClick)

/// Member positions of TIWZQJQButtonOptions.
enum TIWZQJQButtonOptionsMember { boDisabled, boText, boIcons, boLabel, boClick, boTextAlign, boHotKey, boWrap, boButtonCss };
/// Member positions of TIWZQJQButtonIcons.
enum TIWZQJQButtonIconsMember { biPrimary, biSecondary, biPrimaryPictureInTextSpan };
/// Member positions of TIWZQJQDefaultButtonOptions.
enum TIWZQJQDefaultButtonMember { dbEnabled, dbOrder };

/// The icons of a button: jQuery UI icon classes and, in their place or
/// beside them, a primary and a secondary picture shown through CSS rules.
/// The button set gives its buttons icons of a subclass that addresses
/// other elements through the four virtual operations.
class TIWZQJQButtonIcons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQButtonIcons, TIWZQJSon)

 public:
  TIWZQJQButtonIcons(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQButtonIcons() override;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

  /// The button the icons belong to (null when owned by something else).
  TIWZQJQCustomButton* Button() const;
  /// The id of the element the icon rules are scoped to.
  virtual std::string GetRefClass();
  /// The CSS class that shows picture `AName` ("Primary" or "Secondary").
  virtual std::string GetPictureClass(const std::string& AName);
  /// The image list the primary picture draws from.
  virtual vcl::TCustomImageList* GetImages();
  virtual void DesignTimeRefresh();

  /// Adds the picture rules: into `AContainer` as "style" elements in design
  /// mode (`AInTag`), else into the page's style section.
  void AddClasses(bool AInTag, bool ATextOn, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext);
  /// The CSS rule that shows a picture ("" when the picture shows nothing).
  std::string GetPictureRule(const std::string& AName, bool ATextOn);

  std::string GetPrimary() { return GetStringValue(biPrimary); }
  void SetPrimary(const std::string& AValue) { SetStringValue(biPrimary, AValue); }
  std::string GetSecondary() { return GetStringValue(biSecondary); }
  void SetSecondary(const std::string& AValue) { SetStringValue(biSecondary, AValue); }
  bool GetPrimaryPictureInTextSpan() { return GetBooleanValue(biPrimaryPictureInTextSpan); }
  void SetPrimaryPictureInTextSpan(bool AValue) { SetBooleanValue(biPrimaryPictureInTextSpan, AValue); }
  /// Created on first access.
  TIWZQPictureEx* GetPrimaryPicture();
  void SetPrimaryPicture(TIWZQPictureEx* AValue);
  TIWZQPicture* GetSecondaryPicture();
  void SetSecondaryPicture(TIWZQPicture* AValue);
  bool HasPrimaryPicture() const { return FPrimaryPicture != nullptr; }
  bool HasSecondaryPicture() const { return FSecondaryPicture != nullptr; }
  /// The picture's source ("" when it does not exist or shows nothing).
  std::string PrimarySrc();
  std::string SecondarySrc();

 private:
  std::unique_ptr<TIWZQPictureEx> FPrimaryPicture;
  std::unique_ptr<TIWZQPicture> FSecondaryPicture;
};

/// The options of the jQuery UI button widget, with the click handler.
class TIWZQJQButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The confirmation question in front of the click handler.
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;

  /// The owning button; rtl::EInvalidCast when the owner is not a button.
  TIWZQJQCustomButton* Button() const;
  std::string jsEnable();
  std::string jsDisable();
  std::string jsWidget();
  std::string jsRefresh();
  void Enable();
  void Disable();
  void Refresh();

  bool GetDisabled() { return GetBooleanValue(boDisabled); }
  void SetDisabled(bool AValue) { SetBooleanValue(boDisabled, AValue); }
  bool GetText() { return GetBooleanValue(boText); }
  void SetText(bool AValue) { SetBooleanValue(boText, AValue); }
  TIWZQJQButtonIcons* GetIcons() { return static_cast<TIWZQJQButtonIcons*>(GetObjValue(boIcons)); }
  void SetIcons(TIWZQJQButtonIcons* AValue) { SetObjValue(boIcons, AValue); }
  /// Whether the icons object was created.
  bool HasIcons() { return IsObjStored(boIcons); }
  std::string GetLabel_() { return GetStringValue(boLabel); }
  void SetLabel_(const std::string& AValue) { SetStringValue(boLabel, AValue); }
  TIWZQJSonFunc* GetOnClick() { return GetFuncValue(boClick); }
  TIWZQJQButtonOptionsTextAlign GetTextAlign() {
    return static_cast<TIWZQJQButtonOptionsTextAlign>(GetEnumerValue(boTextAlign));
  }
  void SetTextAlign(TIWZQJQButtonOptionsTextAlign AValue) { SetEnumerValue(boTextAlign, static_cast<rtl::Byte>(AValue)); }
  std::string GetHotKey() { return GetStringValue(boHotKey); }
  void SetHotKey(const std::string& AValue) { SetStringValue(boHotKey, AValue); }
  bool GetWrap() { return GetBooleanValue(boWrap); }
  void SetWrap(bool AValue) { SetBooleanValue(boWrap, AValue); }
  std::string GetButtonCss() { return GetStringValue(boButtonCss); }
  /// Replaces the element's whole class attribute, also during a callback.
  void SetButtonCss(const std::string& AValue);

 private:
  std::string ButtonCall(const char* AMethod);
};
using TIWZQJQButtonOptionsClass = const rtl::TClassInfo*;

/// The default-button registration of a button: while enabled, Enter in an
/// input of the form clicks the registered button with the lowest order.
class TIWZQJQDefaultButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDefaultButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  TIWZQJQCustomButton* Button() const;
  /// "<button>.vclDefaultButton(<options>);".
  std::string jsAddButton();
  /// Unregisters the button in the browser.
  std::string jsRemoveButton();

  bool GetEnabled() { return GetBooleanValue(dbEnabled); }
  /// Registers or unregisters at once during a callback.
  void SetEnabled(bool AValue);
  int GetOrder() { return GetIntegerValue(dbOrder); }
  void SetOrder(int AValue) { SetIntegerValue(dbOrder, AValue); }
};

/// The button's behaviour; TIWZQJQButton publishes it.
class TIWZQJQCustomButton : public TIWZQJQContainer, public IIWControl {
  RTL_DECLARE_CLASS(TIWZQJQCustomButton, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomButton(rtl::TComponent* AOwner);
  ~TIWZQJQCustomButton() override;

  /// The class of the button's options (subclasses bring their own).
  virtual TIWZQJQButtonOptionsClass GetButtonOptionsClass();

  // --- properties ----------------------------------------------------------------
  TIWZQJQButtonOptions* GetJQButtonOptions();
  void SetJQButtonOptions(TIWZQJQButtonOptions* AValue) { GetJQButtonOptions()->Assign(AValue); }
  bool HasJQButtonOptions() const { return FJQButtonOptions != nullptr; }
  TIWZQJQDefaultButtonOptions* GetDefault();
  void SetDefault(TIWZQJQDefaultButtonOptions* AValue) { GetDefault()->Assign(AValue); }
  bool HasDefault() const { return FDefault != nullptr; }
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue);
  const std::string& GetConfirmationMsg() const { return FConfirmationMsg; }
  void SetConfirmationMsg(const std::string& AValue) { FConfirmationMsg = AValue; }
  /// The widget's label (the options' `label` member).
  std::string GetCaption();
  void SetCaption(const std::string& AValue);
  /// Not `disabled`.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;

  // --- browser-side actions -------------------------------------------------------
  /// "<button>.trigger("click");".
  std::string jsTriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents AEvent);
  void TriggerEventInBrowser(TIWZQJQButtonAllowedTriggerEvents AEvent);
  /// The style of the widget's text span ("" when nothing is to be set).
  std::string GetSpanPictureStyle(bool AHasPrimary, bool AHasSecondary);
  /// Prepends the primary picture as an image to the widget.
  std::string GetPrimaryPictureScript();

  // --- overrides --------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;

  // --- IIWControl (the action link's view of the button) -----------------------------
  std::string GetControlCaption() override { return GetCaption(); }
  void SetControlCaption(const std::string& AValue) override { SetCaption(AValue); }
  bool GetControlEnabled() override { return GetEnabled(); }
  void SetControlEnabled(bool AValue) override { SetEnabled(AValue); }
  std::string GetControlHint() override { return GetHint(); }
  void SetControlHint(const std::string& AValue) override { SetHint(AValue); }
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  vcl::TShortCut GetControlShortCut() override { return 0; }
  void SetControlShortCut(vcl::TShortCut) override {}
  bool GetControlVisible() override { return GetVisible(); }
  void SetControlVisible(bool AValue) override { SetVisible(AValue); }
  rtl::TNotifyEvent GetControlOnClick() override;
  void SetControlOnClick(const rtl::TNotifyEvent& AValue) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void ActionChange(rtl::TObject* Sender, bool CheckDefaults) override;
  std::unique_ptr<vcl::TControlActionLink> CreateActionLink() override;

 private:
  TIWZQJQButtonOptions* FJQButtonOptions = nullptr;
  vcl::TCustomImageList* FImages = nullptr;
  std::string FConfirmationMsg;
  TIWZQJQDefaultButtonOptions* FDefault = nullptr;
};

/// The published button.
class TIWZQJQButton : public TIWZQJQCustomButton {
  RTL_DECLARE_CLASS(TIWZQJQButton, TIWZQJQCustomButton)

 public:
  using TIWZQJQCustomButton::TIWZQJQCustomButton;
};

/// A CSS string in double quotes holding exactly `AText` (for url(...)).
std::string ZQCssString(std::string_view AText);

}  // namespace zq
