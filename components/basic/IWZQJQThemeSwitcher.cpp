/*
 * Shows the jQuery UI theme switcher and carries the user's choice to the next page. The options
 * build the list of themes and the links for the plugin's creation script. In the browser, the
 * select handler stores the chosen name in a hidden input. When that input comes back,
 * SetValueByName checks the name against the offered themes and makes it LoadTheme, and with the
 * lspLoadTheme preload RenderHTML links that theme's sheet. The offered list and the check have to
 * agree, or a visible theme could not be kept.
 */
#include "components/basic/IWZQJQThemeSwitcher.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include <array>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// The rows are found by enum value, so their order has to follow TIWZQJQDefaultThemes. The icon
// name is stored separately because it does not always follow the folder: "redmond" uses
// "windoze". "%s" stands for the picture size.
const std::array<TIWZQJQDefaultThemesRec, 30> kDefaultThemes = {{
    {"Black Tie", "black-tie", "theme_%s_black_tie.png"},
    {"Blitzer", "blitzer", "theme_%s_blitzer.png"},
    {"Cupertino", "cupertino", "theme_%s_cupertino.png"},
    {"Dark Hive", "dark-hive", "theme_%s_dark_hive.png"},
    {"Dot Luv", "dot-luv", "theme_%s_dot_luv.png"},
    {"Eggplant", "eggplant", "theme_%s_eggplant.png"},
    {"Excite Bike", "excite-bike", "theme_%s_excite_bike.png"},
    {"Flick", "flick", "theme_%s_flick.png"},
    {"Hot Sneaks", "hot-sneaks", "theme_%s_hot_sneaks.png"},
    {"Humanity", "humanity", "theme_%s_humanity.png"},
    {"Le Frog", "le-frog", "theme_%s_le_frog.png"},
    {"Mint Choc", "mint-choc", "theme_%s_mint_choco.png"},
    {"Overcast", "overcast", "theme_%s_overcast.png"},
    {"Pepper Grinder", "pepper-grinder", "theme_%s_pepper_grinder.png"},
    {"Redmond", "redmond", "theme_%s_windoze.png"},
    {"Smoothness", "smoothness", "theme_%s_smoothness.png"},
    {"South Street", "south-street", "theme_%s_south_street.png"},
    {"Start", "start", "theme_%s_start_menu.png"},
    {"Sunny", "sunny", "theme_%s_sunny.png"},
    {"Swanky Purse", "swanky-purse", "theme_%s_swanky_purse.png"},
    {"Trontastic", "trontastic", "theme_%s_trontastic.png"},
    {"UI Darkness", "ui-darkness", "theme_%s_ui_dark.png"},
    {"UI Lightness", "ui-lightness", "theme_%s_ui_light.png"},
    {"Vader", "vader", "theme_%s_black_matte.png"},
    {"jFace", "jface", "theme_%s_jface.png"},
    {"jFlick", "jflick", "theme_%s_jflick.png"},
    {"jMango", "jmango", "theme_%s_jmango.png"},
    {"jMetro", "jmetro", "theme_%s_jmetro.png"},
    {"jWin8", "jwin8", "theme_%s_jwin8.png"},
    {"Bootstrap", "bootstrap", "theme_%s_bootstrap.png"},
}};

// A second table with its own enum, TIWZQJQDefaultThemesEx, under the same rule of order.
const std::array<TIWZQJQDefaultThemesRec, 4> kDefaultThemesEx = {{
    {"Absolution", "absolution", "theme_%s_absolution.png"},
    {"Aristo", "aristo", "theme_%s_aristo.png"},
    {"Delta", "delta", "theme_%s_delta.png"},
    {"Selene", "selene", "theme_%s_selene.png"},
}};

/// A theme name the server links a sheet for: letters, digits, "-" and "_".
bool IsThemeFolderName(const std::string& AName) {
  // Dots and slashes are outside the accepted characters, so "../start" fails at its first one. An
  // empty name is refused as well, since it would give a link without a folder.
  if (AName.empty()) return false;
  for (const char ch : AName) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '_';
    if (!ok) return false;
  }
  return true;
}

/// A link the plugin reads: no version suffix, in design form while designing.
std::string PluginLink(const std::string& ABase, const std::string& AFile, bool ADesign) {
  return ZQGetLink(ABase, AFile, ADesign, false, true, true);
}

}  // namespace

// An enum value outside the table raises std::out_of_range rather than reading past its end.
const TIWZQJQDefaultThemesRec& ZQDefaultThemeRec(TIWZQJQDefaultThemes ATheme) {
  return kDefaultThemes.at(static_cast<std::size_t>(ATheme));
}

const TIWZQJQDefaultThemesRec& ZQDefaultThemeExRec(TIWZQJQDefaultThemesEx ATheme) {
  return kDefaultThemesEx.at(static_cast<std::size_t>(ATheme));
}

TIWZQJQDefaultThemesSet ZQAllDefaultThemes() {
  TIWZQJQDefaultThemesSet all;
  // Counts over the table, so a row added to it, with its enum value, is in the full set at once.
  for (std::size_t i = 0; i < kDefaultThemes.size(); ++i) all.Include(static_cast<TIWZQJQDefaultThemes>(i));
  return all;
}

TIWZQJQDefaultThemesExSet ZQAllDefaultThemesEx() {
  TIWZQJQDefaultThemesExSet all;
  for (std::size_t i = 0; i < kDefaultThemesEx.size(); ++i) all.Include(static_cast<TIWZQJQDefaultThemesEx>(i));
  return all;
}

// ===========================================================================
// The developer's themes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQThemeSwitcherOptionsTheme, "IWZQJQThemeSwitcher") {
  ZQ_OPTION_PUBLISH(c, ZQ_THEME_SWITCHER_THEME);
}

void TIWZQJQThemeSwitcherOptionsTheme::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_THEME_SWITCHER_THEME);
}

RTL_DEFINE_CLASS(TIWZQJQThemeSwitcherOptionsThemes, "IWZQJQThemeSwitcher") {}

TIWZQJQThemeSwitcherOptionsThemes::TIWZQJQThemeSwitcherOptionsThemes(rtl::TPersistent* AOwner,
                                                                     const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQThemeSwitcherOptionsTheme::StaticClass()) {}

// The comparison is exact, upper and lower case included.
bool TIWZQJQThemeSwitcherOptionsThemes::HasName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Items(i)->GetName() == AName) return true;
  return false;
}

// ===========================================================================
// TIWZQJQThemeSwitcherOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQThemeSwitcherOptions, "IWZQJQThemeSwitcher") {
  using T = TIWZQJQThemeSwitcherOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_THEME_SWITCHER_OPTIONS);
  // The server's choice of the built-in list, never an option of the plugin.
  c.Prop("DefaultThemes", &T::GetDefaultThemes, &T::SetDefaultThemes)
      .Stored([](T* o) { return !(o->GetDefaultThemes() == ZQAllDefaultThemes()); })
      .Attribute(zqpaServerOnly);
  // The set is saved only when it differs from the full one, which is what the constructor gives;
  // the same holds for DefaultThemes.
  c.Prop("DefaultThemesEx", &T::GetDefaultThemesEx, &T::SetDefaultThemesEx)
      .Stored([](T* o) { return !(o->GetDefaultThemesEx() == ZQAllDefaultThemesEx()); })
      .Attribute(zqpaServerOnly);
  // Published but never saved with the form.
  c.Prop("jQueryUiVersion", &T::GetjQueryUiVersion, &T::SetjQueryUiVersion).Stored(false).Attribute(zqpaServerOnly);
}

TIWZQJQThemeSwitcherOptions::TIWZQJQThemeSwitcherOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName), FDefaultThemes(ZQAllDefaultThemes()), FDefaultThemesEx(ZQAllDefaultThemesEx()) {
  // "start" is a folder name from the built-in table, not a title. The empty themes path makes
  // ThemesPathValue supply the server's own link.
  SetLoadTheme("start");
  SetThemesPath("");
}

void TIWZQJQThemeSwitcherOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_THEME_SWITCHER_OPTIONS);
}

// Callers have to expect null, as SelectFixedScript does, when the options do not belong to a
// switcher.
TIWZQJQCustomThemeSwitcher* TIWZQJQThemeSwitcherOptions::Switcher() const {
  return OwnerOf<TIWZQJQCustomThemeSwitcher>();
}

// Builds one object with title, name and icon for each selected theme, the main table first and
// the second one after it. With small images "theme_%s_start_menu.png" becomes
// "theme_30_start_menu.png", otherwise "theme_90_start_menu.png".
ISuperObject TIWZQJQThemeSwitcherOptions::GetDefaultThemeListObj() {
  ISuperObject list(new TSuperObject(stArray));
  const std::string size = GetSmallImages() ? "30" : "90";
  auto add = [&](const TIWZQJQDefaultThemesRec& ARec) {
    ISuperObject item(new TSuperObject(stObject));
    item->PutS("title", ARec.Title);
    item->PutS("name", ARec.Name);
    item->PutS("icon", rtl::StringReplace(ARec.Icon, "%s", size, {}));
    list->AsArray()->Add(item);
  };
  for (std::size_t i = 0; i < kDefaultThemes.size(); ++i)
    if (FDefaultThemes.Contains(static_cast<TIWZQJQDefaultThemes>(i))) add(kDefaultThemes[i]);
  for (std::size_t i = 0; i < kDefaultThemesEx.size(); ++i)
    if (FDefaultThemesEx.Contains(static_cast<TIWZQJQDefaultThemesEx>(i))) add(kDefaultThemesEx[i]);
  return list;
}

// Additional themes count in every case. A list in Themes replaces the built-in ones, just as
// ThemesValue leaves them out then: with only "mine" in Themes, "start" is refused unless it is an
// additional theme. The built-in tables are compared by folder name, not by title.
bool TIWZQJQThemeSwitcherOptions::OffersTheme(const std::string& AName) {
  if (GetAdditionalThemes()->HasName(AName)) return true;
  if (GetThemes()->GetCount() > 0) return GetThemes()->HasName(AName);
  for (std::size_t i = 0; i < kDefaultThemes.size(); ++i)
    if (FDefaultThemes.Contains(static_cast<TIWZQJQDefaultThemes>(i)) && AName == kDefaultThemes[i].Name) return true;
  for (std::size_t i = 0; i < kDefaultThemesEx.size(); ++i)
    if (FDefaultThemesEx.Contains(static_cast<TIWZQJQDefaultThemesEx>(i)) && AName == kDefaultThemesEx[i].Name)
      return true;
  return false;
}

namespace {
TIWZQJQThemeSwitcherOptions* SwitcherOptions(TIWZQJSon* AOptions) {
  return static_cast<TIWZQJQThemeSwitcherOptions*>(AOptions);
}
}  // namespace

// Returns true when it has put the value itself, and false with nothing put when the developer has
// set a folder. The two functions below work the same way.
bool TIWZQJQThemeSwitcherOptions::ImgPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQThemeSwitcherOptions* o = SwitcherOptions(AOptions);
  // Without a folder of its own the plugin finds its icons beside its script.
  if (!o->GetImgPath().empty()) return false;
  AJson->PutS("imgpath", PluginLink(ZQJsUrlBase, "jquery_ui/theme.switcher.images/", o->IsDesigning()));
  return true;
}

bool TIWZQJQThemeSwitcherOptions::ThemesPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQThemeSwitcherOptions* o = SwitcherOptions(AOptions);
  if (!o->GetThemesPath().empty()) return false;
  AJson->PutS("themepath", PluginLink(ZQThemeUrlBase, "", o->IsDesigning()));
  return true;
}

// The built-in list is written only while the developer's own list is empty.
bool TIWZQJQThemeSwitcherOptions::ThemesValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQThemeSwitcherOptions* o = SwitcherOptions(AOptions);
  if (o->GetThemes()->GetCount() > 0) return false;
  AJson->PutO("themes", o->GetDefaultThemeListObj());
  return true;
}

// The plugin gets a plain boolean: true for tsltForceLoadTheme, false for any other load type.
bool TIWZQJQThemeSwitcherOptions::LoadThemeTypeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  AJson->PutB("forceloadtheme", SwitcherOptions(AOptions)->GetLoadThemeType() == tsltForceLoadTheme);
  return true;
}

// The script expects the handler's "data" argument to carry the chosen theme in "name". Without an
// owning switcher there is no input to fill, and the result is empty.
std::string TIWZQJQThemeSwitcherOptions::SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomThemeSwitcher* switcher = static_cast<TIWZQJQThemeSwitcherOptions*>(AOptions)->Switcher();
  if (!switcher) return {};
  // The chosen theme goes into the hidden input, which is marked changed.
  const std::string input = switcher->HiddenInputName();
  // Collected in a script of its own first, so that the two statements can be placed inside the
  // condition.
  TIWZQJScript store;
  TZQWidgetOps(&store).StoreInput(TZQPart::Select("input[name=\"" + input + "\"]", '\''), input,
                                  TZQValue::Code("data.name"));
  // Each of its two statements is a line of the block, indented by a blank.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The condition skips the store when the event brings no data, where reading data.name would
    // fail.
    ops.RawLines({"if (data) {", " " + store.Get(0), " " + store.Get(1), "}"});
  });
}

// ===========================================================================
// TIWZQJQCustomThemeSwitcher
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomThemeSwitcher, "IWZQJQThemeSwitcher") {}

RTL_DEFINE_CLASS(TIWZQJQThemeSwitcher, "IWZQJQThemeSwitcher") {
  using T = TIWZQJQThemeSwitcher;
  c.Prop("JQThemeSwitcherOptions", &T::GetJQThemeSwitcherOptions, &T::SetJQThemeSwitcherOptions)
      .Stored(&T::HasJQThemeSwitcherOptions);
  c.Prop("Preload", &T::GetPreload, &T::SetPreload).Default(lspLoadTheme);
  c.Prop("PluginVersion", &T::GetPluginVersion, &T::SetPluginVersion).Stored(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
}

TIWZQJQCustomThemeSwitcher::TIWZQJQCustomThemeSwitcher(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetClip(false);
  SetBounds(GetLeft(), GetTop(), 120, 21);
}

// The options are freed in the destructor's body, while the switcher's other members still exist.
TIWZQJQCustomThemeSwitcher::~TIWZQJQCustomThemeSwitcher() { FJQThemeSwitcherOptions.Free(); }

// The select script, the list of input names and SetValueByName all take the name from here, so
// they cannot drift apart. A switcher "SW1" has the input "SW1_THEME".
std::string TIWZQJQCustomThemeSwitcher::HiddenInputName() { return GetHTMLName() + "_THEME"; }

// Finds the plugin's object in the element's jQuery data and calls it directly. Before the
// creation script has run there is no such object and the call fails in the browser. The name is
// written as a string literal.
std::string TIWZQJQCustomThemeSwitcher::jsSetTheme(const std::string& AName) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(this))
        .Method("data", {TZQValue::Str("plugin_themeswitcher")})
        .Method("setTheme", {TZQValue::Str(AName, '\'')});
  });
}

// An expression for use in other script; like jsSetTheme it needs the plugin to exist already.
std::string TIWZQJQCustomThemeSwitcher::jsGetTheme() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(this)).Method("data", {TZQValue::Str("plugin_themeswitcher")}).Method("getTheme");
  });
}

// The plugin draws its button from its options, so the control's size is copied there: the width
// as it is, the height as the button's height.
void TIWZQJQCustomThemeSwitcher::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  TIWZQJQThemeSwitcherOptions* o = GetJQThemeSwitcherOptions();
  o->SetWidth(AWidth);
  o->SetButtonHeight(AHeight);
}

// An empty path brings back the server's own theme link, as in the constructor.
void TIWZQJQCustomThemeSwitcher::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQThemeSwitcherOptions()->SetThemesPath("");
}

iw::TIWHTMLTagPtr TIWZQJQCustomThemeSwitcher::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, "jquery.ui.themeswitcher.css", false);
  const std::string theme = GetJQThemeSwitcherOptions()->GetLoadTheme();
  // lspEmptyTheme links a neutral sheet, its ".min" form unless debugging is on. lspLoadTheme
  // links the sheet in the theme's folder, "start/jquery-ui.css" for "start". With any other
  // setting, or an empty theme name, no theme sheet is added here.
  if (FPreload == lspEmptyTheme)
    AddLinkFile(AContext, ZQThemeUrlBase, std::string("jquery-ui-no-theme") + (ZQJavascriptDebug() ? "" : ".min") + ".css");
  else if (FPreload == lspLoadTheme && !theme.empty())
    AddLinkFile(AContext, ZQThemeUrlBase, theme + "/jquery-ui.css");
  return tag;
}

void TIWZQJQCustomThemeSwitcher::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // The preload library is listed only when the list is built on opening, and ahead of the
  // switcher's script.
  if (GetJQThemeSwitcherOptions()->GetBuildOnOpen())
    AList->Add(debug ? "jquery_ui/preloadjs-0.6.0.combined.js" : "jquery_ui/preloadjs-0.6.0.min.js");
  AList->Add(debug ? "jquery_ui/jquery.ui.themeswitcher.js" : "jquery_ui/jquery.ui.themeswitcher.min.js");
  AList->Add(JqCookiesFileName());
}

// Only the creation is written; with a list of changed options nothing goes out, so such changes
// do not reach a switcher already on the page.
void TIWZQJQCustomThemeSwitcher::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  ops.At(TZQPart::Element(this))
      .Method("themeswitcher", {TZQValue::Code(JSonLiteral(GetJQThemeSwitcherOptions()->GetJSon()))});
  // In the designer the link is made 13 pixels narrower than the control: 120 gives 107.
  if (IsDesigning())
    ops.At(TZQPart::Select(".jquery-ui-switcher-link")).Method("width", {TZQValue::Int(GetWidth() - 13)});
}

// The base's script comes first, then the widget's creation.
std::string TIWZQJQCustomThemeSwitcher::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

void TIWZQJQCustomThemeSwitcher::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Registers the hidden input as belonging to this control, so that its posted value is handed to
  // SetValueByName.
  AList->Add(HiddenInputName());
}

// The input's name is compared without regard to case, the theme's name with it: "Start" is a
// valid folder name but does not match the built-in "start". A refused value leaves LoadTheme as
// it was.
void TIWZQJQCustomThemeSwitcher::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, HiddenInputName())) return;
  // The name becomes a folder of the next page's theme link: only a theme
  // this switcher offers, with a plain folder name, is taken.
  TIWZQJQThemeSwitcherOptions* o = GetJQThemeSwitcherOptions();
  // Both tests are needed: the developer's own lists may hold names that are no plain folder
  // names, and a plain folder name need not be on offer.
  if (IsThemeFolderName(AValue) && o->OffersTheme(AValue)) o->SetLoadTheme(AValue);
}

}  // namespace zq
