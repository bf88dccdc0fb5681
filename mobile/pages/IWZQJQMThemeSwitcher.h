// The theme switcher: a link on a mobile page that opens a dialog listing
// jQuery Mobile themes; the theme picked is loaded in the browser and kept in
// a cookie. The browser's work is the theme switcher plug-in's; the control
// writes its opening link, its option literal and its scripts.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQOptionTable.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMConst.h"

namespace zq {

// The order is tied to the names in the "closeBtn" row of the dialog table, which are picked by
// position: jqmtsdcbLeft is 1 and gives "left", the second of "none", "left", "right". A new value
// needs its name at the same place in that row.
RTL_ENUM(TIWZQJQMThemeSwitcherDialogCloseBtn, jqmtsdcbNone, jqmtsdcbLeft, jqmtsdcbRight)

/// The plug-in's script file.
std::string IWZQJQMThemeSwitcherJS();

// Each row gives the member's enum value, accessor name, type, mode, key in the literal and
// default. The same rows feed the enum, the accessors, the member table and the published
// properties, so one edit here changes them all. The key is what the browser sees and may differ
// from the accessor: Inline_ is written as "inline" and MiniSize as "mini". The "iconpos" names
// must follow the order of TIWZQJQMIconPosition.
#define ZQ_JQM_THEMESWITCHER_BTN(X)                                                                            \
  X(jqmtsbCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                             \
  X(jqmtsbIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisGear).Names(ZQJQMIconSetArray()))        \
  X(jqmtsbIconPos, IconPos, Enum(TIWZQJQMIconPosition), Auto, "iconpos",                                       \
    ZQDef(jqmipLeft).Names({"left", "right", "top", "bottom", "notext"}))                                      \
  X(jqmtsbIconShadow, IconShadow, Boolean, Auto, "iconshadow", ZQDef(true))                                    \
  X(jqmtsbInline, Inline_, Boolean, Auto, "inline", ZQDef(true))                                               \
  X(jqmtsbMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                             \
  X(jqmtsbShadow, Shadow, Boolean, Auto, "shadow", ZQDef(false))                                               \
  X(jqmtsbTheme, Theme, String, Auto, "theme", ZQDef("d"))
// Built from the rows above, so moving or inserting a row shifts the values of the members after
// it.
ZQ_OPTION_ENUM(TIWZQJQMThemeSwitcherBtnOptionsMember, ZQ_JQM_THEMESWITCHER_BTN)

/// The look of the opening button.
class TIWZQJQMThemeSwitcherBtnOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMThemeSwitcherBtnOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_THEMESWITCHER_BTN)
};

// These rows become the nested "dialogSettings" object of the main options. The accessor
// CloseBtnPos goes out under the key "closeBtn", as a name and not as a number.
#define ZQ_JQM_THEMESWITCHER_DIALOG(X)                                                                 \
  X(jqmtsdTheme, Theme, String, Auto, "theme", ZQDef("a"))                                             \
  X(jqmtsdHeaderTitle, HeaderTitle, String, Auto, "headerTitle", ZQDef("Switch Theme:"))               \
  X(jqmtsdHeaderTheme, HeaderTheme, String, Auto, "headerTheme", ZQDef("b"))                           \
  X(jqmtsdContentTheme, ContentTheme, String, Auto, "contentTheme", ZQDef("c"))                        \
  X(jqmtsdCloseBtnPos, CloseBtnPos, Enum(TIWZQJQMThemeSwitcherDialogCloseBtn), Auto, "closeBtn",       \
    ZQDef(jqmtsdcbLeft).Names({"none", "left", "right"}))
ZQ_OPTION_ENUM(TIWZQJQMThemeSwitcherDialogOptionsMember, ZQ_JQM_THEMESWITCHER_DIALOG)

/// The theme dialog.
class TIWZQJQMThemeSwitcherDialogOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMThemeSwitcherDialogOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_THEMESWITCHER_DIALOG)
};

// Declared ahead of its definition because the "themesPath" row below refers to a static method of
// this class, through the alias.
class TIWZQJQMThemeSwitcherOptions;
using TZQThemeSwitcherT = TIWZQJQMThemeSwitcherOptions;

// Transition, Text and Hidden are marked ServerOnly: the control uses them itself when it builds
// the link and its style, so they have to be set before rendering. Themes has no default in its
// row; AfterConstruction fills it. The "themesPath" row hands its output to ThemesPathValue
// instead of writing the stored string as it is. The button and dialog rows hold whole option
// objects, written under "buttonSettings" and "dialogSettings".
#define ZQ_JQM_THEMESWITCHER_OPTIONS(X)                                                                        \
  X(jqmtsoThemes, Themes, SimpleArray, Auto, "themes", ZQDef().Quoted())                                       \
  X(jqmtsoThemesPath, ThemesPath, String, Auto, "themesPath",                                                  \
    ZQDef("/").Value(&TZQThemeSwitcherT::ThemesPathValue))                                                     \
  X(jqmtsoTransition, Transition, Enum(TIWZQJQMTransition), Auto, "transition",                                \
    ZQDef(jqmtPop).Names(ZQJQMTransitionArray()).ServerOnly())                                                 \
  X(jqmtsoButtonOptions, ButtonOptions, Obj(TIWZQJQMThemeSwitcherBtnOptions), Auto, "buttonSettings", ZQDef()) \
  X(jqmtsoDialogOptions, DialogOptions, Obj(TIWZQJQMThemeSwitcherDialogOptions), Auto, "dialogSettings",       \
    ZQDef())                                                                                                   \
  X(jqmtsoText, Text, String, Auto, "text", ZQDef("Switch theme").ServerOnly())                                \
  X(jqmtsoJQMVersion, JQMVersion, String, Auto, "jqmVersion", ZQDef("1.3.2"))                                  \
  X(jqmtsoCookieName, CookieName, String, Auto, "cookiename", ZQDef("jquery-mobile-theme"))                    \
  X(jqmtsoCookieExpires, CookieExpires, Integer, Auto, "cookieexpires", ZQDef(365))                            \
  X(jqmtsoCookiePath, CookiePath, String, Auto, "cookiepath", ZQDef("/"))                                      \
  X(jqmtsoCloseOnSelect, CloseOnSelect, Boolean, Auto, "closeOnSelect", ZQDef(true))                           \
  X(jqmtsoLoadTheme, LoadTheme, String, Auto, "loadtheme", ZQDef("default"))                                   \
  X(jqmtsoHidden, Hidden, Boolean, Auto, "hidden", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMThemeSwitcherOptionsMember, ZQ_JQM_THEMESWITCHER_OPTIONS)

/// The plug-in's options: the eight themes under the style base's
/// "ui-themes/" unless changed.
class TIWZQJQMThemeSwitcherOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMThemeSwitcherOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Gives every new object its list of themes and its folder, which is why a fresh object's path
  // is not the "/" its row declares. Code that wants other themes has to remove these names, since
  // adding only extends the list.
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_THEMESWITCHER_OPTIONS)
  /// The themes' folder as the page links it (nothing when empty).
  static bool ThemesPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

// Holds all the behaviour of the switcher but publishes no property of its own, so a descendant
// decides what to expose. As a widget writer it supplies the plug-in call through
// WriteWidgetScript, while GetRenderScript ties that script to the page's creation event.
class TIWZQJQMCustomThemeSwitcher : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomThemeSwitcher, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  ~TIWZQJQMCustomThemeSwitcher() override;

  // The slot is given the control and the property name along with the request, so reach the
  // options through this getter rather than through FOptions directly.
  TIWZQJQMThemeSwitcherOptions* GetJQMThemeSwitcherOptions() { return FOptions.Get(this, "JQMThemeSwitcherOptions"); }
  // Copies the values into the control's own options object; the caller's object is not adopted
  // and stays the caller's to free.
  void SetJQMThemeSwitcherOptions(TIWZQJQMThemeSwitcherOptions* AValue) { GetJQMThemeSwitcherOptions()->Assign(AValue); }

  /// The opening link's id.
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  // Gives the link the same "_JQM" name as id and as name: a control whose HTML name is "SW1" gets
  // "SW1_JQM" for both.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  // Returns the inherited result untouched when that is null. Otherwise it rewrites the tag's
  // style from the tag's own text, then the control's stored style if it has entries, then the
  // Hidden option.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The plug-in call on the link, run when its page is created.
  std::string GetRenderScript() override { return WidgetRenderScript(this, "pagecreate"); }
  /// The first render starts the plug-in on the link with its options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 private:
  // The one options object behind the tag, its style and the plug-in call.
  TZQOptionSlot<TIWZQJQMThemeSwitcherOptions> FOptions;
};

// Adds only the published JQMThemeSwitcherOptions property; rendering and scripts are inherited
// unchanged.
class TIWZQJQMThemeSwitcher : public TIWZQJQMCustomThemeSwitcher {
  RTL_DECLARE_CLASS(TIWZQJQMThemeSwitcher, TIWZQJQMCustomThemeSwitcher)

 public:
  using TIWZQJQMCustomThemeSwitcher::TIWZQJQMCustomThemeSwitcher;
};

}  // namespace zq
