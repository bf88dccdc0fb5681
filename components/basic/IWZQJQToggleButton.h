// The toggle button: an on/off switch drawn by the Toggles plugin
// ("toggles/toggles.js") on the control's DIV, with a theme style sheet
// ("toggles/themes/toggle-modern.css" unless another is chosen) or jQuery UI
// classes. Every change of the switch is written into the hidden input
// "<name>_DATA", so the next post brings the state back (ON_Active); a server
// handler of OnToggle receives the new state as "active". The switch can be
// bound to a field: a Boolean, or the texts TrueValue and FalseValue.
#pragma once

#include <string>

#include "components/inputs/IWZQJQCheckBox.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomToggleButton;
class TIWZQJSonFunc;

/// A compact switch, or one that shows both texts ("select").
RTL_ENUM(TIWZQJQToggleButtonType, jqtbtCompact, jqtbtSelect)

/// The members of TIWZQJQToggleButtonTextOptions.
#define ZQ_TOGGLE_BUTTON_TEXT_OPTIONS(X)                    \
  X(tbtOn, ON_TEXT, String, Auto, "on", ZQDef("ON"))       \
  X(tbtOff, OFF_TEXT, String, Auto, "off", ZQDef("OFF"))
ZQ_OPTION_ENUM(TIWZQJQToggleButtonTextOptionsMember, ZQ_TOGGLE_BUTTON_TEXT_OPTIONS)

/// The texts of the two positions.
class TIWZQJQToggleButtonTextOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQToggleButtonTextOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TOGGLE_BUTTON_TEXT_OPTIONS)
};

/// The members of TIWZQJQToggleButtonOptions. The toggle handler is bound
/// with ".on" by the button, never written into the literal.
#define ZQ_TOGGLE_BUTTON_OPTIONS(X)                                                                          \
  X(tboDrag, Drag, Boolean, Auto, "drag", ZQDef(true))                                                       \
  X(tboClick, Click, Boolean, Auto, "click", ZQDef(true))                                                    \
  X(tboText, Text, Obj(TIWZQJQToggleButtonTextOptions), Auto, "text", ZQDef())                               \
  X(tboOn, ON_Active, Boolean, Auto, "on", ZQDef(false))                                                     \
  X(tboAnimate, Animate, Integer, Auto, "animate", ZQDef(250))                                               \
  X(tboTransition, Transition, String, Auto, "transition", ZQDef("ease-in-out"))                             \
  X(tboType, ToggleType, Enum(TIWZQJQToggleButtonType), Auto, "type", ZQDef(jqtbtCompact).Names({"compact", "select"})) \
  X(tboToggle, OnToggle, Func(TIWZQJSonFunc), Auto, "toggle", ZQDef().Args("e, active").FixedScript(&TIWZQJQToggleButtonOptions::ToggleFixedScript).Owner()) \
  X(tboDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                          \
  X(tboJQueryUI, JQueryUI, Boolean, Auto, "jqueryui", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQToggleButtonOptionsMember, ZQ_TOGGLE_BUTTON_OPTIONS)

/// The options of the Toggles plugin, the theme style sheet and the toggle
/// handler. A change during a callback sends the whole literal again.
class TIWZQJQToggleButtonOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQToggleButtonOptions, TIWZQJSon)

 public:
  /// The theme "toggle-modern.css" in "themes/"; the toggle handler sends the
  /// new state as "active".
  TIWZQJQToggleButtonOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TOGGLE_BUTTON_OPTIONS)
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return true; }
  /// "var ui=<element>;" and "ui.toggles(<whole literal>);".
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The toggle handler first writes the new state into the hidden input.
  static std::string ToggleFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  /// The folder of the theme sheets below "toggles/" (default "themes/").
  const std::string& GetThemeFolder() const { return FThemeFolder; }
  void SetThemeFolder(const std::string& AValue) { FThemeFolder = AValue; }
  /// The theme's style file ("toggle-modern.css"); its name without the
  /// extension is the element's theme class. A change during a callback swaps
  /// the sheet (keeping the old one while another switch shows it) and the
  /// class in the browser; otherwise the next render shows it.
  const std::string& GetTheme() const { return FTheme; }
  void SetTheme(const std::string& AValue);
  /// The theme class of a style file name: the name without its extension.
  static std::string ThemeClass(const std::string& AFileName);
  /// The address of a theme file below the style folder (no version suffix).
  std::string ThemeLink(const std::string& AFileName);

  /// The owning button (null when owned by something else).
  TIWZQJQCustomToggleButton* Button() const;

 private:
  std::string FThemeFolder;
  std::string FTheme;
};

/// The field link of a toggle button: the field texts that stand for on and
/// off, or (when blank) the field's Boolean.
class TIWZQToggleButtonDataLink : public TIWZQCheckDataLink {
  RTL_DECLARE_CLASS(TIWZQToggleButtonDataLink, TIWZQCheckDataLink)

 public:
  using TIWZQCheckDataLink::TIWZQCheckDataLink;
  /// The field as a switch position: off when the link may not modify the
  /// field, else the field's edit text against TrueValue (any case) or its
  /// Boolean.
  bool ReadActive() const { return GetCanModify() && ReadChecked(); }
};

/// The toggle button's behaviour; TIWZQJQToggleButton publishes it.
class TIWZQJQCustomToggleButton : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomToggleButton, TIWZQJQContainer)

 public:
  /// 50 by 22, scroll bars inherited.
  explicit TIWZQJQCustomToggleButton(rtl::TComponent* AOwner);
  ~TIWZQJQCustomToggleButton() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQToggleButtonOptions* GetJQToggleButtonOptions() {
    return FJQToggleButtonOptions.Get(this, "JQToggleButtonOptions");
  }
  void SetJQToggleButtonOptions(TIWZQJQToggleButtonOptions* AValue) { GetJQToggleButtonOptions()->Assign(AValue); }
  bool HasJQToggleButtonOptions() const { return FJQToggleButtonOptions.Has(); }
  /// The container's data link, a TIWZQToggleButtonDataLink.
  TIWZQToggleButtonDataLink* GetToggleDataLink();
  void SetToggleDataLink(TIWZQToggleButtonDataLink* AValue) { GetToggleDataLink()->Assign(AValue); }

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  /// "<element>.toggles(<literal>);" (in the designer with its size).
  std::string jsInit();
  /// "<element>.trigger("toggleOn");" or "toggleOff": the browser switches
  /// and reports the change; ON_Active follows when it is posted back.
  std::string jsSetButtonState(bool AActive);
  void SetButtonState(bool AActive) { AddJavaScriptToResponse(jsSetButtonState(AActive), false, true); }
  /// "<element>.togglesState(true|false);".
  std::string jsSetDisabled(bool ADisabled);
  void SetDisabled(bool ADisabled) { AddJavaScriptToResponse(jsSetDisabled(ADisabled), false, true); }
  /// The name of the hidden input: the jQuery HTML name + "_DATA".
  std::string HiddenInputName();
  /// The theme class the element carries ("" in jQuery UI mode or without a theme).
  std::string ThemeClass();
  /// Whether another switch of the same owner shows the theme file `AFileName`.
  bool ThemeInUse(const std::string& AFileName);
  /// The theme changed in a callback from `AShown`: the one method swaps the
  /// sheet and the class once, from the theme the browser shows to the last.
  void ThemeChanged(const std::string& AShown);

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted "_DATA" that reads as a Boolean ("true"/"false" in any case, or
  /// a number) sets ON_Active; any other text changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  const rtl::TClassInfo* GetDataLinkClass() override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The switch started with its literal and its toggle handler bound, or
  /// in a callback started again with all its options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://simontabor.com/labs/toggles/"; }
  /// The class keeps the theme class (and the disabled mark) after a change of Css.
  std::string ResponseEvent(rtl::TObject* ASender, const std::string& AKey) override;
  void DataLinkActiveChange() override;
  void DataLinkEditingChange() override;
  void DataLinkDataChange() override;
  void DataLinkUpdateData() override;

 private:
  TZQLinkedInput LinkedInput();
  /// "<element>.toggles(<literal>);" (in the designer with its size).
  void WriteInit(TZQWidgetOps& AOps);
  void WriteThemeChange(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQToggleButtonOptions> FJQToggleButtonOptions;
  /// The theme changed in this callback (one row) and the theme the browser
  /// showed before it.
  TZQChangeSet FThemeChanges;
  std::string FThemeShown;
};

/// The published toggle button.
class TIWZQJQToggleButton : public TIWZQJQCustomToggleButton {
  RTL_DECLARE_CLASS(TIWZQJQToggleButton, TIWZQJQCustomToggleButton)

 public:
  using TIWZQJQCustomToggleButton::TIWZQJQCustomToggleButton;
};

}  // namespace zq
