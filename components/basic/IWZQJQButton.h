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

#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQDefaultButton.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/jqui/IWZQJQPictureIcons.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/ImgList.h"

namespace zq {

class TIWZQJQCustomButton;
class TIWZQJQEvents;
class TIWZQJSonFunc;

/// Where the caption of an INPUT button sits.
RTL_ENUM(TIWZQJQButtonOptionsTextAlign, botaLeft, botaCenter, botaRight)
/// The browser events a button can be made to fire.
RTL_ENUM(TIWZQJQButtonAllowedTriggerEvents, jqbtnateClick)

/// The members of TIWZQJQButtonOptions. The click handler is bound with
/// ".on", the text alignment lives in the markup, the class replaces the
/// element's whole class attribute (also during a callback).
#define ZQ_BUTTON_OPTIONS(X)                                                                         \
  X(boDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                   \
  X(boText, Text, Boolean, Auto, "text", ZQDef(true))                                                \
  X(boIcons, Icons, Obj(TIWZQJQButtonIcons), Auto, "icons", ZQDef())                                 \
  X(boLabel, Label_, String, Auto, "label", ZQDef("").Value(&TIWZQJQButtonOptions::LabelValue))      \
  X(boClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                                            \
    ZQDef().Args("e").FixedScript(&TIWZQJQButtonOptions::ClickFixedScript).Owner())                  \
  X(boTextAlign, TextAlign, Enum(TIWZQJQButtonOptionsTextAlign), Auto, "textAlign",                  \
    ZQDef(botaCenter).Names({"Left", "Center", "Right"}).Unchangeable().ServerOnly())                \
  X(boHotKey, HotKey, String, Auto, "HotKey", ZQDef("").Unchangeable().ServerOnly())                 \
  X(boWrap, Wrap, Boolean, Auto, "wrap", ZQDef(false).ServerOnly())                                  \
  X(boButtonCss, ButtonCss, String, Auto, "buttonCss", ZQDef("").Owner())
ZQ_OPTION_ENUM(TIWZQJQButtonOptionsMember, ZQ_BUTTON_OPTIONS)

/// The icons of a button; the button set gives its buttons icons of a
/// subclass that addresses other elements.
class TIWZQJQButtonIcons : public TIWZQJQPictureIcons {
  RTL_DECLARE_CLASS(TIWZQJQButtonIcons, TIWZQJQPictureIcons)

 public:
  using TIWZQJQPictureIcons::TIWZQJQPictureIcons;
  /// The button the icons belong to (null when owned by something else).
  TIWZQJQCustomButton* Button() const;
  std::string GetRefClass() override;
  vcl::TCustomImageList* GetImages() override;
  void DesignTimeRefresh() override;
};

/// A button's default-button registration: switched on or off during a
/// callback, the button's one method registers or unregisters it.
class TIWZQJQButtonDefaultOptions : public TIWZQJQDefaultButtonOptions {
  RTL_DECLARE_CLASS(TIWZQJQButtonDefaultOptions, TIWZQJQDefaultButtonOptions)

 public:
  using TIWZQJQDefaultButtonOptions::TIWZQJQDefaultButtonOptions;
  /// The owning button (null when owned by something else).
  TIWZQJQCustomButton* Button() const;
  /// Stores the switch; during a callback the button's change set takes it.
  void SetEnabled(bool AValue);
};

/// The options of the jQuery UI button widget, with the click handler.
class TIWZQJQButtonOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQButtonOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// The label's value: without a label of its own the hint names the button.
  static bool LabelValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The confirmation question in front of the click handler.
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_BUTTON_OPTIONS)

  std::string GetWidgetName() const override { return "button"; }
  /// The owning button; rtl::EInvalidCast when the owner is not a button.
  TIWZQJQCustomButton* Button() const;

  /// Whether the icons object was created.
  bool HasIcons() { return IsObjStored(boIcons); }
};
using TIWZQJQButtonOptionsClass = const rtl::TClassInfo*;

/// The button's behaviour; TIWZQJQButton publishes it.
class TIWZQJQCustomButton : public TIWZQJQContainer,
                            public TIWZQActionLinkClient<TIWZQJQCustomButton>,
                            public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomButton, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomButton(rtl::TComponent* AOwner);
  ~TIWZQJQCustomButton() override;

  /// The class of the button's options (subclasses bring their own).
  virtual TIWZQJQButtonOptionsClass GetButtonOptionsClass();

  // --- properties ----------------------------------------------------------------
  TIWZQJQButtonOptions* GetJQButtonOptions() {
    return FJQButtonOptions.Get(this, "JQButtonOptions", GetButtonOptionsClass());
  }
  void SetJQButtonOptions(TIWZQJQButtonOptions* AValue) { GetJQButtonOptions()->Assign(AValue); }
  bool HasJQButtonOptions() const { return FJQButtonOptions.Has(); }
  TIWZQJQButtonDefaultOptions* GetDefault() { return Rare().Default.Get(this, "Default"); }
  void SetDefault(TIWZQJQButtonDefaultOptions* AValue) { GetDefault()->Assign(AValue); }
  bool HasDefault() const { return FRare && FRare->Default.Has(); }
  vcl::TCustomImageList* GetImages() const { return FRare ? FRare->Images : nullptr; }
  void SetImages(vcl::TCustomImageList* AValue);
  const std::string& GetConfirmationMsg() const;
  void SetConfirmationMsg(const std::string& AValue);
  /// The widget's label (the options' `label` member).
  std::string GetCaption();
  void SetCaption(const std::string& AValue);
  /// Not `disabled`: the widget's option is the one place of the state.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the widget's "disabled" option carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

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
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;

  // --- IIWControl: the image index (the rest come from the mixin) -----------------
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  /// The handler an action's execute becomes.
  TIWZQJSonFunc* ActionClick() { return GetJQButtonOptions()->GetOnClick(); }
  /// What the button shows outside its options, changed in a callback: its
  /// primary and secondary icon pictures and its default-button registration.
  enum TBrowserChange { bcPrimaryPicture, bcSecondaryPicture, bcDefault };
  /// Queues the change for the callback's answer.
  void ChangeInBrowser(TBrowserChange AChange);

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void ActionChange(rtl::TObject* Sender, bool CheckDefaults) override;
  std::unique_ptr<vcl::TControlActionLink> CreateActionLink() override;

 private:
  /// What few buttons set, made on first write.
  struct TRareSettings {
    vcl::TCustomImageList* Images = nullptr;
    std::string ConfirmationMsg;
    TZQOptionSlot<TIWZQJQButtonDefaultOptions> Default;
  };
  TRareSettings& Rare();

  /// The script of the changes queued in this callback.
  void WriteBrowserChanges(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQButtonOptions> FJQButtonOptions;
  std::unique_ptr<TRareSettings> FRare;
  /// The changes of TBrowserChange queued in a callback.
  TZQChangeSet FChanges;
};

/// The published button.
class TIWZQJQButton : public TIWZQJQCustomButton {
  RTL_DECLARE_CLASS(TIWZQJQButton, TIWZQJQCustomButton)

 public:
  using TIWZQJQCustomButton::TIWZQJQCustomButton;
};

}  // namespace zq
