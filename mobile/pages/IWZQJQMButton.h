// The jQuery Mobile button: a link styled as a button (an "a" with
// "data-role" button) or an input (submit, reset, image, button). Its look is
// written as data attributes and changes made in a callback go out as setter
// scripts; a link button can open a page, popup or dialog of the same form
// without a round trip. The options serve the label, the footer toolbar and
// the message dialog as well.
#pragma once

#include <array>
#include <string>

#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMButtonType, jqmbtSubmit, jqmbtReset, jqmbtImage, jqmbtButton, jqmbtButtonLink)

/// The "type" of an input button per button type ("" for the link).
extern const std::array<const char*, 5> IWZQJQMCustomButtonTypeStr;

/// The events a button binds.
class TIWZQJQMButtonEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMButtonEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

#define ZQ_JQM_BUTTON_OPTIONS(X)                                                                                  \
  X(jqmboCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                                 \
  X(jqmboIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisNone).Names(ZQJQMIconSetArray()))           \
  X(jqmboIconPos, IconPos, Enum(TIWZQJQMIconPosition), Auto, "iconpos",                                          \
    ZQDef(jqmipLeft).Names({"left", "right", "top", "bottom", "notext"}))                                         \
  X(jqmboIconShadow, IconShadow, Boolean, Auto, "iconshadow", ZQDef(true))                                        \
  X(jqmboInline, Inline_, Boolean, Auto, "inline", ZQDef(false))                                                  \
  X(jqmboMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                                 \
  X(jqmboShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                                    \
  X(jqmboTheme, Theme, String, Auto, "theme", ZQDef(""))                                                          \
  X(jqmboEvents, Events, Obj(TIWZQJQMButtonEvents), Auto, "Events", ZQDef().Owner())                              \
  X(jqmboUseAjax, UseAjax, Boolean, Auto, "ajax", ZQDef(true))                                                    \
  X(jqmboLabel, Label_, String, Auto, "label", ZQDef("").Owner())                                                 \
  X(jqmboDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false).Owner())
ZQ_OPTION_ENUM(TIWZQJQMButtonOptionsMember, ZQ_JQM_BUTTON_OPTIONS)

/// The look and behaviour of a mobile button. The caption and the disabled
/// state are the button's markup (text, class), never data attributes.
class TIWZQJQMButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMButtonOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_BUTTON_OPTIONS)

  TIWZQJQMButtonType GetButtonType() const { return FButtonType; }
  void SetButtonType(TIWZQJQMButtonType AValue) { FButtonType = AValue; }

  /// A link button whose link has an href (jQuery Mobile has nothing to
  /// refresh on it).
  virtual bool GetIsBtnLink();
  /// The owning control's element as a jQuery expression.
  virtual std::string GetJQMButtonID();

  /// Enables or disables the button: a link by its class, an input by its
  /// widget.
  void WriteEnabled(TZQWidgetOps& AOps, bool AEnabled);
  std::string jsEnable();
  std::string jsDisable();
  std::string jsRefresh();
  void Enable();
  void Disable();
  void Refresh();

 private:
  bool IsLink() const { return FButtonType == jqmbtButtonLink; }

  TIWZQJQMButtonType FButtonType = jqmbtButtonLink;
};

/// The setters of a button's changed options (a button, a footer's button, a
/// label as button), on "var ui=<the button's element>;": the disabled state
/// as a class (a link) or the widget's state, the caption as text, the other
/// members as the link's button markup or the input widget's options.
void ZQJQMButtonSetters(TZQWidgetOps& AOps, TIWZQJQMButtonOptions* AOptions, TIWZQResponseMemberList* AChanged);

/// The button control.
class TIWZQJQMCustomButton : public TIWZQJQMContainer,
                             public IIWJQMLinkingOptions,
                             public IIWZQJSContainerDsn,
                             public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomButton, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomButton(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomButton() override;

  TIWZQJQMButtonOptions* GetJQMButtonOptions() { return FOptions.Get(this, "JQMButtonOptions"); }
  void SetJQMButtonOptions(TIWZQJQMButtonOptions* AValue) { GetJQMButtonOptions()->Assign(AValue); }
  TIWZQJQMLinkingOptions* GetJQMLinkingOptions();
  void SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue);
  bool HasJQMLinkingOptions() const { return FLinkingOptions != nullptr; }
  /// "("#<id>")".
  std::string GetJQHTMLElement();
  std::string GetCaption() { return GetJQMButtonOptions()->GetLabel_(); }
  void SetCaption(const std::string& AValue) { GetJQMButtonOptions()->SetLabel_(AValue); }

  /// One state with the options' Disabled.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the options' disabled setter carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void RenderComponents(iw::TIWContainerContext&, iw::TIWPageContext40*) override {}
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the events; a callback writes the changed
  /// options (ZQJQMButtonSetters).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string AfterAjaxReRenderJS() override;
  /// The design view: an input button with the caption and the look.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;

  // IIWJQMLinkingOptions
  std::string GetElementID() override { return GetJQHTMLName(); }
  TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() override { return GetJQMLinkingOptions(); }

 protected:
  /// The height jQuery Mobile gives the button, whatever was asked.
  void BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQMButtonOptions> FOptions;
  TIWZQJQMLinkingOptions* FLinkingOptions = nullptr;
  bool FPlaced = false;  // positioned (not in the flow) in the current render
};

/// The published button.
class TIWZQJQMButton : public TIWZQJQMCustomButton {
  RTL_DECLARE_CLASS(TIWZQJQMButton, TIWZQJQMCustomButton)

 public:
  using TIWZQJQMCustomButton::TIWZQJQMCustomButton;
};

}  // namespace zq
