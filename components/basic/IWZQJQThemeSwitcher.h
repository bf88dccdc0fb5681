// The theme switcher: a drop-down button ("jquery_ui/jquery.ui.themeswitcher.js")
// from which the user picks one of the jQuery UI themes. The plugin applies
// the theme in the browser (and keeps it in a cookie); every choice is
// written into the hidden input "<name>_THEME" and posted with the next
// callback or submit, so that the next full render links the chosen theme's
// sheet ("ui-themes/<theme>/jquery-ui.css") and starts the plugin with it.
// The list is the built-in table of 34 themes, filtered by two sets, or the
// developer's own list. Only a name of the switcher's own list, made of
// letters, digits, "-" and "_", is taken from the browser.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomThemeSwitcher;
class TIWZQJSonFunc;

/// Which theme sheet a full render links: none, the structure-only sheet, or LoadTheme's.
RTL_ENUM(TIWZQJQThemeSwitcherPreload, lspNone, lspEmptyTheme, lspLoadTheme)
/// The order of the list.
RTL_ENUM(TIWZQJQThemeSwitcherSortBy, jqtssbNoSort, jqtssbTitle, jqtssbName)
/// A list of names with icons, or a grid of icons.
RTL_ENUM(TIWZQJQThemeSwitcherDisplayMode, jqtsdmList, jqtsdmGrid)
/// The theme the plugin starts with: the cookie's (else LoadTheme), or LoadTheme always.
RTL_ENUM(TIWZQJQThemeSwitcherLoadType, tsltCookie, tsltForceLoadTheme)

/// The built-in themes.
RTL_ENUM(TIWZQJQDefaultThemes, jqdtBlackTie, jqdtBlitzer, jqdtCupertino, jqdtDarkHive, jqdtDotLuv, jqdtEggplant,
         jqdtExciteBike, jqdtFlick, jqdtHotSneaks, jqdtHumanity, jqdtLeFrog, jqdtMintChoc, jqdtOvercast,
         jqdtPepperGrinder, jqdtRedmond, jqdtSmoothness, jqdtSouthStreet, jqdtStart, jqdtSunny, jqdtSwankPurse,
         jqdtTrontastic, jqdtUIDarkness, jqdtUILightness, jqdtVader, jqdtjFace, jqdtjFlick, jqdtjMango, jqdtjMetro,
         jqdtjWin8, jqdtBootstrap)
/// The four further built-in themes.
RTL_ENUM(TIWZQJQDefaultThemesEx, jqdtxAbsolution, jqdtxAristo, jqdtxDelta, jqdtxSelene)
using TIWZQJQDefaultThemesSet = rtl::TSet<TIWZQJQDefaultThemes>;
using TIWZQJQDefaultThemesExSet = rtl::TSet<TIWZQJQDefaultThemesEx>;

/// One row of the built-in theme tables; "%s" in the icon is "30" for small
/// images, else "90".
struct TIWZQJQDefaultThemesRec {
  const char* Title;
  const char* Name;
  const char* Icon;
};
/// The row of a built-in theme.
const TIWZQJQDefaultThemesRec& ZQDefaultThemeRec(TIWZQJQDefaultThemes ATheme);
const TIWZQJQDefaultThemesRec& ZQDefaultThemeExRec(TIWZQJQDefaultThemesEx ATheme);
/// Every built-in theme.
TIWZQJQDefaultThemesSet ZQAllDefaultThemes();
TIWZQJQDefaultThemesExSet ZQAllDefaultThemesEx();

/// The members of TIWZQJQThemeSwitcherOptionsTheme.
#define ZQ_THEME_SWITCHER_THEME(X)                          \
  X(tstTitle, Title, String, Auto, "title", ZQDef(""))     \
  X(tstName, Name, String, Auto, "name", ZQDef(""))        \
  X(tstIcon, Icon, String, Auto, "icon", ZQDef(""))        \
  X(tstUrl, Url, String, Auto, "url", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQThemeSwitcherOptionsThemeMember, ZQ_THEME_SWITCHER_THEME)

/// One theme of a developer's list: its title, the name of its folder, its
/// icon and (optional) the address of its sheet.
class TIWZQJQThemeSwitcherOptionsTheme : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQThemeSwitcherOptionsTheme, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_THEME_SWITCHER_THEME)
};

/// A list of themes, written as a JSON array.
class TIWZQJQThemeSwitcherOptionsThemes : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQThemeSwitcherOptionsThemes, TIWZQJSonList)

 public:
  TIWZQJQThemeSwitcherOptionsThemes(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQThemeSwitcherOptionsTheme* Add() { return static_cast<TIWZQJQThemeSwitcherOptionsTheme*>(TIWZQJSonList::Add()); }
  TIWZQJQThemeSwitcherOptionsTheme* Insert(int AIndex) {
    return static_cast<TIWZQJQThemeSwitcherOptionsTheme*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQThemeSwitcherOptionsTheme* Items(int AIndex) const {
    return static_cast<TIWZQJQThemeSwitcherOptionsTheme*>(GetItem(AIndex));
  }
  /// Whether an item has this name.
  bool HasName(const std::string& AName) const;
};

/// The members of TIWZQJQThemeSwitcherOptions. "themes", "imgpath",
/// "themepath" and "forceloadtheme" are computed when the literal is written.
#define ZQ_THEME_SWITCHER_OPTIONS(X)                                                                               \
  X(tsoLoadTheme, LoadTheme, String, Auto, "loadTheme", ZQDef(""))                                                 \
  X(tsoHeight, Height, Integer, Auto, "height", ZQDef(200))                                                        \
  X(tsoWidth, Width, Integer, Auto, "width", ZQDef(150))                                                           \
  X(tsoInitialText, InitialText, String, Auto, "initialText", ZQDef("Switch Theme"))                               \
  X(tsoButtonPreText, ButtonPreText, String, Auto, "buttonPreText", ZQDef("Theme: #{themeTitle}"))                 \
  X(tsoCloseOnSelect, CloseOnSelect, Boolean, Auto, "closeOnSelect", ZQDef(true))                                  \
  X(tsoButtonHeight, ButtonHeight, Integer, Auto, "buttonHeight", ZQDef(14))                                       \
  X(tsoCookieName, CookieName, String, Auto, "cookieName", ZQDef("jquery-ui-theme"))                               \
  X(tsoOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "onOpen", ZQDef())                                                 \
  X(tsoClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef())                                              \
  X(tsoSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect", ZQDef().Args("data").FixedScript(&TIWZQJQThemeSwitcherOptions::SelectFixedScript))                \
  X(tsoImgPath, ImgPath, String, Auto, "imgPath", ZQDef("").Value(&TIWZQJQThemeSwitcherOptions::ImgPathValue))     \
  X(tsoRounded, Rounded, Boolean, Auto, "rounded", ZQDef(true))                                                    \
  X(tsoThemes, Themes, ObjList(TIWZQJQThemeSwitcherOptionsThemes), Auto, "themes",                                 \
    ZQDef().Value(&TIWZQJQThemeSwitcherOptions::ThemesValue))                                                      \
  X(tsoAdditionalThemes, AdditionalThemes, ObjList(TIWZQJQThemeSwitcherOptionsThemes), Auto, "additionalThemes",   \
    ZQDef())                                                                                                       \
  X(tsoThemesPath, ThemesPath, String, Auto, "themepath",                                                          \
    ZQDef("ui-themes/").Value(&TIWZQJQThemeSwitcherOptions::ThemesPathValue))                                      \
  X(tsoCookieExpires, CookieExpires, Integer, Auto, "cookieexpires", ZQDef(365))                                   \
  X(tsoCookiePath, CookiePath, String, Auto, "cookiepath", ZQDef("/"))                                             \
  X(tsoSortBy, SortBy, Enum(TIWZQJQThemeSwitcherSortBy), Auto, "sortby",                                           \
    ZQDef(jqtssbNoSort).Names({"false", "title", "name"}))                                                         \
  X(tsoScrollToSelected, ScrollToSelected, Boolean, Auto, "scrolltoSelected", ZQDef(true))                         \
  X(tsoSmallImages, SmallImages, Boolean, Auto, "smallimages", ZQDef(false))                                       \
  X(tsoPopupWidth, PopupWidth, Integer, Auto, "popupwidth", ZQDef(0))                                              \
  X(tsoDisplayMode, DisplayMode, Enum(TIWZQJQThemeSwitcherDisplayMode), Auto, "displaymode",                       \
    ZQDef(jqtsdmList).Names({"list", "grid"}))                                                                     \
  X(tsoBuildOnOpen, BuildOnOpen, Boolean, Auto, "BuildOnOpen", ZQDef(true))                                        \
  X(tsoLoadThemeType, LoadThemeType, Enum(TIWZQJQThemeSwitcherLoadType), Auto, "forceloadtheme",                   \
    ZQDef(tsltCookie).Names({"false", "true"}).Value(&TIWZQJQThemeSwitcherOptions::LoadThemeTypeValue))
ZQ_OPTION_ENUM(TIWZQJQThemeSwitcherOptionsMember, ZQ_THEME_SWITCHER_OPTIONS)

/// The options of the theme-switcher plugin.
class TIWZQJQThemeSwitcherOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQThemeSwitcherOptions, TIWZQJSon)

 public:
  /// LoadTheme "start", ThemesPath empty, all built-in themes.
  TIWZQJQThemeSwitcherOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_THEME_SWITCHER_OPTIONS)
  /// "imgpath": without a folder of its own, the plugin's images beside its script.
  static bool ImgPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "themepath": without a path of its own, the application's themes.
  static bool ThemesPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "themes": without a list of its own, the chosen built-in themes.
  static bool ThemesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "forceloadtheme" as a switch.
  static bool LoadThemeTypeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// onSelect first stores the chosen name in the hidden input and marks it changed.
  static std::string SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  TIWZQJQDefaultThemesSet GetDefaultThemes() const { return FDefaultThemes; }
  void SetDefaultThemes(TIWZQJQDefaultThemesSet AValue) { FDefaultThemes = AValue; }
  TIWZQJQDefaultThemesExSet GetDefaultThemesEx() const { return FDefaultThemesEx; }
  void SetDefaultThemesEx(TIWZQJQDefaultThemesExSet AValue) { FDefaultThemesEx = AValue; }
  /// The jQuery UI version the themes are made for ("1.8.23"); writing it changes nothing.
  std::string GetjQueryUiVersion() const { return "1.8.23"; }
  void SetjQueryUiVersion(const std::string&) {}

  /// The built-in list: the themes of both sets, in table order.
  ISuperObject GetDefaultThemeListObj();
  /// Whether the list the plugin offers has a theme of this name: the
  /// developer's Themes (or else the built-in themes in force) and the
  /// AdditionalThemes.
  bool OffersTheme(const std::string& AName);

  /// The owning switcher (null when owned by something else).
  TIWZQJQCustomThemeSwitcher* Switcher() const;

 private:
  TIWZQJQDefaultThemesSet FDefaultThemes;
  TIWZQJQDefaultThemesExSet FDefaultThemesEx;
};

/// The switcher's behaviour; TIWZQJQThemeSwitcher publishes it.
class TIWZQJQCustomThemeSwitcher : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomThemeSwitcher, TIWZQJQContainer)

 public:
  /// 120 by 21, not clipped, the chosen theme preloaded.
  explicit TIWZQJQCustomThemeSwitcher(rtl::TComponent* AOwner);
  ~TIWZQJQCustomThemeSwitcher() override;

  // --- properties ----------------------------------------------------------------
  TIWZQJQThemeSwitcherOptions* GetJQThemeSwitcherOptions() {
    return FJQThemeSwitcherOptions.Get(this, "JQThemeSwitcherOptions");
  }
  void SetJQThemeSwitcherOptions(TIWZQJQThemeSwitcherOptions* AValue) { GetJQThemeSwitcherOptions()->Assign(AValue); }
  bool HasJQThemeSwitcherOptions() const { return FJQThemeSwitcherOptions.Has(); }
  TIWZQJQThemeSwitcherPreload GetPreload() const { return FPreload; }
  void SetPreload(TIWZQJQThemeSwitcherPreload AValue) { FPreload = AValue; }
  /// The version of the browser plugin's interface.
  std::string GetPluginVersion() const { return "13092012"; }
  void SetPluginVersion(const std::string&) {}
  /// The name of the hidden input: the HTML name + "_THEME".
  std::string HiddenInputName();

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  /// `<element>.data("plugin_themeswitcher").setTheme('<name>');`: the
  /// browser applies the theme and reports it like a choice of the user.
  std::string jsSetTheme(const std::string& AName);
  void SetTheme(const std::string& AName) { AddJavaScriptToResponse(jsSetTheme(AName), false, true); }
  void SetTheme(TIWZQJQDefaultThemes ATheme) { SetTheme(ZQDefaultThemeRec(ATheme).Name); }
  void SetThemeEx(TIWZQJQDefaultThemesEx ATheme) { SetTheme(ZQDefaultThemeExRec(ATheme).Name); }
  /// `<element>.data("plugin_themeswitcher").getTheme();`.
  std::string jsGetTheme();

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted "_THEME" becomes LoadTheme when the switcher offers a theme of
  /// that name and it is made of letters, digits, "-" and "_"; any other
  /// value (an empty one too) changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The first render: the switcher started with its options (and, in the
  /// designer, its link sized). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override { return "http://jqueryui.com/docs/Theming/ThemeSwitcher"; }
  /// The plugin's "width" and "buttonHeight" follow the control's size.
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ResetJSonProps() override;

 private:
  TZQOptionSlot<TIWZQJQThemeSwitcherOptions> FJQThemeSwitcherOptions;
  TIWZQJQThemeSwitcherPreload FPreload = lspLoadTheme;
};

/// The published theme switcher.
class TIWZQJQThemeSwitcher : public TIWZQJQCustomThemeSwitcher {
  RTL_DECLARE_CLASS(TIWZQJQThemeSwitcher, TIWZQJQCustomThemeSwitcher)

 public:
  using TIWZQJQCustomThemeSwitcher::TIWZQJQCustomThemeSwitcher;
};

}  // namespace zq
