// The share buttons: a box of share buttons for one page address, drawn by
// the sharrre plugin. For googlePlus, stumbleupon and pinterest the plugin
// cannot read the share count in the browser: it asks the component's data
// URL, and the server fetches the count for the options' own Url from the
// network's count service (never for an address the browser names). With an
// analytics account the page also loads the classic analytics queue, which
// the plugin's share tracking pushes to.
#pragma once

#include <string>
#include <vector>

#include "components/services/IWZQJQAnalyticsLoader.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQTypedHolder.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomSocialButtons;
class TIWZQJQSocialButtonsOptions;

RTL_ENUM(TIWZQJQSocialButtonsOptionsShareButtonEnum, jqsbosbNone, jqsbosbGooglePlus, jqsbosbFacebook, jqsbosbTwitter,
         jqsbosbDigg, jqsbosbDelicious, jqsbosbStumbleupon, jqsbosbLinkedIn, jqsbosbPinterest)
RTL_ENUM(TIWZQJQSocialButtonsButtonBoxStyle, jqsbbbsTweet, jqsbbbsFacebook, jqsbbbsGooglePlus)
RTL_ENUM(TIWZQJQSocialButtonsSites, jqsbsGoogle, jqsbsFacebook, jqsbsTwitter, jqsbsDigg, jqsbsDelicious,
         jqsbsStumbleupon, jqsbsLinkedIn, jqsbsPinterest)
RTL_ENUM(TIWZQJQShareButtonGooglePlusSize, jqsbgpsSmall, jqsbgpsMedium, jqsbgpsStandard, jqsbgpsTall)
RTL_ENUM(TIWZQJQShareButtonFacebookAction, jqsbfbaLike, jqsbfbaRecommend)
RTL_ENUM(TIWZQJQShareButtonFacebookLayout, jqsbfblStandard, jqsbfblButtonCount, jqsbfblBoxCount)
RTL_ENUM(TIWZQJQShareButtonFacebookColorScheme, jqsbfbcsNone, jqsbfbcsLight, jqsbfbcsDark)
RTL_ENUM(TIWZQJQShareButtonFacebookFont, jqsbfbfNone, jqsbfbfArial, jqsbfbfLucidaGrande, jqsbfbfSegoeUI,
         jqsbfbfTahoma, jqsbfbfTrebuchetMS, jqsbfbfVerdana)
RTL_ENUM(TIWZQJQShareButtonTwitterCount, jqsbtwcNone, jqsbtwcHorizontal, jqsbtwcVertical)
RTL_ENUM(TIWZQJQShareButtonDeliciousSize, jqsbdlsMedium, jqsbdlsTall)
RTL_ENUM(TIWZQJQShareButtonStumbleuponLayout, jqsbsul1, jqsbsul2, jqsbsul3, jqsbsul4, jqsbsul5, jqsbsul6)
RTL_ENUM(TIWZQJQShareButtonLinkedInCounter, jqsblicNone, jqsblicRight, jqsblicTop)

/// The networks' names in the plugin ("" for None), by TIWZQJQSocialButtonsOptionsShareButtonEnum.
extern const char* const IWZQJQShareButtonNames[9];
/// The popup sites' names, by TIWZQJQSocialButtonsSites.
extern const char* const IWZQJQSocialButtonsSiteNames[8];
/// The box styles' classes, by TIWZQJQSocialButtonsButtonBoxStyle.
extern const char* const IWZQJQSocialButtonsBoxClasses[3];
/// The analytics account that means "none".
inline constexpr const char* ZQAnalyticsNoAccount = "UA-XXXXX-Y";
/// The largest reply of a count service the server reads (bytes).
inline constexpr std::size_t ZQShareCountMaxReplySize = 64 * 1024;

/// An address as a count service's query value: only what would end the value or the query, or cannot stand in
/// one, is percent-encoded ("&", "#", "+", "%", blanks, controls, anything beyond ASCII as UTF-8); ":", "/", "?",
/// "=" and the other characters a query may hold stay, so a plain address goes out as it stands.
std::string ZQShareQueryValue(const std::string& AText);

// ---------------------------------------------------------------------------
// The options of one button
// ---------------------------------------------------------------------------

#define ZQ_SHARE_BUTTON_OPTIONS(X) X(jqsbbUrl, Url, String, Auto, "url", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQShareButtonOptionsBaseMember, ZQ_SHARE_BUTTON_OPTIONS)

/// What every network's button takes: the address it shares ("" for the box's).
class TIWZQJQShareButtonOptionsBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonOptionsBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_OPTIONS)
};

#define ZQ_SHARE_BUTTON_GOOGLEPLUS_OPTIONS(X)                                                                  \
  X(jqsbgpSize, Size, Enum(TIWZQJQShareButtonGooglePlusSize), Auto, "size",                                   \
    ZQDef(jqsbgpsMedium).Names({"small", "medium", "standard", "tall"}))                                      \
  X(jqsbgpLang, Lang, String, Auto, "lang", ZQDef("en-US"))                                                   \
  X(jqsbgpAnnotation, Annotation, String, Auto, "annotation", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonGooglePlusOptionsMember, 1, ZQ_SHARE_BUTTON_GOOGLEPLUS_OPTIONS)

class TIWZQJQShareButtonGooglePlusOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonGooglePlusOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_GOOGLEPLUS_OPTIONS)
};

#define ZQ_SHARE_BUTTON_FACEBOOK_OPTIONS(X)                                                                       \
  X(jqsbfbAction, Action, Enum(TIWZQJQShareButtonFacebookAction), Auto, "action",                                \
    ZQDef(jqsbfbaLike).Names({"like", "recommend"}))                                                             \
  X(jqsbfbLayout, Layout, Enum(TIWZQJQShareButtonFacebookLayout), Auto, "layout",                                \
    ZQDef(jqsbfblButtonCount).Names({"standard", "button_count", "box_count"}))                                  \
  X(jqsbfbWidth, Width, Integer, Auto, "width", ZQDef(0).Value(&TIWZQJQShareButtonFacebookOptions::WidthValue))  \
  X(jqsbfbSend, Send, Boolean, Auto, "send", ZQDef(false).Value(&TIWZQJQShareButtonFacebookOptions::SendValue))  \
  X(jqsbfbFaces, Faces, Boolean, Auto, "faces", ZQDef(false).Value(&TIWZQJQShareButtonFacebookOptions::FacesValue)) \
  X(jqsbfbColorScheme, ColorScheme, Enum(TIWZQJQShareButtonFacebookColorScheme), Auto, "colorscheme",            \
    ZQDef(jqsbfbcsNone).Names({"", "light", "dark"}))                                                            \
  X(jqsbfbFont, Font, Enum(TIWZQJQShareButtonFacebookFont), Auto, "font",                                        \
    ZQDef(jqsbfbfNone).Names({"", "arial", "lucida grande", "segoe ui", "tahoma", "trebuchet ms", "verdana"}))   \
  X(jqsbfbLang, Lang, String, Auto, "lang", ZQDef("en_US"))                                                      \
  X(jqsbfbAppID, AppID, String, Auto, "appID", ZQDef(""))                                                        \
  X(jqsbfbWarnings, Warnings, Boolean, Auto, "warnings", ZQDef(true))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonFacebookOptionsMember, 1, ZQ_SHARE_BUTTON_FACEBOOK_OPTIONS)

class TIWZQJQShareButtonFacebookOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonFacebookOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_FACEBOOK_OPTIONS)
  /// A width other than 0 as "<n>px"; the switches, when on, as the string "true".
  static bool WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SendValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FacesValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

#define ZQ_SHARE_BUTTON_TWITTER_OPTIONS(X)                                                   \
  X(jqsbtwCount, Count, Enum(TIWZQJQShareButtonTwitterCount), Auto, "count",                \
    ZQDef(jqsbtwcNone).Names({"", "horizontal", "vertical"}))                               \
  X(jqsbtwVia, Via, String, Auto, "via", ZQDef(""))                                         \
  X(jqsbtwHashTags, HashTags, String, Auto, "hashtags", ZQDef(""))                          \
  X(jqsbtwRelated, Related, String, Auto, "related", ZQDef(""))                             \
  X(jqsbtwLang, Lang, String, Auto, "lang", ZQDef("en"))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonTwitterOptionsMember, 1, ZQ_SHARE_BUTTON_TWITTER_OPTIONS)

class TIWZQJQShareButtonTwitterOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonTwitterOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_TWITTER_OPTIONS)
};

#define ZQ_SHARE_BUTTON_DIGG_OPTIONS(X) X(jqsbdgType, Type_, String, Auto, "type", ZQDef("DiggCompact"))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonDiggOptionsMember, 1, ZQ_SHARE_BUTTON_DIGG_OPTIONS)

class TIWZQJQShareButtonDiggOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonDiggOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_DIGG_OPTIONS)
};

#define ZQ_SHARE_BUTTON_DELICIOUS_OPTIONS(X)                                  \
  X(jqsbdlSize, Size, Enum(TIWZQJQShareButtonDeliciousSize), Auto, "size", \
    ZQDef(jqsbdlsMedium).Names({"medium", "tall"}))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonDeliciousOptionsMember, 1, ZQ_SHARE_BUTTON_DELICIOUS_OPTIONS)

class TIWZQJQShareButtonDeliciousOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonDeliciousOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_DELICIOUS_OPTIONS)
};

#define ZQ_SHARE_BUTTON_STUMBLEUPON_OPTIONS(X)                                    \
  X(jqsbsuLayout, Layout, Enum(TIWZQJQShareButtonStumbleuponLayout), Auto, "layout", \
    ZQDef(jqsbsul1).Names({"1", "2", "3", "4", "5", "6"}))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonStumbleuponOptionsMember, 1, ZQ_SHARE_BUTTON_STUMBLEUPON_OPTIONS)

class TIWZQJQShareButtonStumbleuponOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonStumbleuponOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_STUMBLEUPON_OPTIONS)
};

#define ZQ_SHARE_BUTTON_LINKEDIN_OPTIONS(X)                                        \
  X(jqsbliCounter, Counter, Enum(TIWZQJQShareButtonLinkedInCounter), Auto, "counter", \
    ZQDef(jqsblicNone).Names({"", "right", "top"}))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonLinkedInOptionsMember, 1, ZQ_SHARE_BUTTON_LINKEDIN_OPTIONS)

class TIWZQJQShareButtonLinkedInOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonLinkedInOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_LINKEDIN_OPTIONS)
};

#define ZQ_SHARE_BUTTON_PINTEREST_OPTIONS(X)                                    \
  X(jqsbpiMedia, Media, String, Auto, "media", ZQDef(""))                       \
  X(jqsbpiDescription, Description, String, Auto, "description", ZQDef(""))     \
  X(jqsbpiLayout, Layout, String, Auto, "layout", ZQDef("horizontal"))
ZQ_OPTION_ENUM_FROM(TIWZQJQShareButtonPinterestOptionsMember, 1, ZQ_SHARE_BUTTON_PINTEREST_OPTIONS)

class TIWZQJQShareButtonPinterestOptions : public TIWZQJQShareButtonOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQShareButtonPinterestOptions, TIWZQJQShareButtonOptionsBase)

 public:
  using TIWZQJQShareButtonOptionsBase::TIWZQJQShareButtonOptionsBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHARE_BUTTON_PINTEREST_OPTIONS)
};

// ---------------------------------------------------------------------------
// The list of buttons
// ---------------------------------------------------------------------------

/// One share button: its network and that network's options (none for None).
class TIWZQJQSocialButtonsOptionsShareButton : public TIWZQJSonTypedHolder {
  RTL_DECLARE_CLASS(TIWZQJQSocialButtonsOptionsShareButton, TIWZQJSonTypedHolder)

 public:
  using TIWZQJSonTypedHolder::TIWZQJSonTypedHolder;
  TIWZQJQSocialButtonsOptionsShareButtonEnum GetButton() const {
    return static_cast<TIWZQJQSocialButtonsOptionsShareButtonEnum>(GetTypeOrdinal());
  }
  /// Another network replaces the options with that network's (the old settings are lost).
  void SetButton(TIWZQJQSocialButtonsOptionsShareButtonEnum AValue) { SetTypeOrdinal(AValue); }
  TIWZQJQShareButtonOptionsBase* GetButtonOptions() const {
    return static_cast<TIWZQJQShareButtonOptionsBase*>(GetOptionsObj());
  }
  /// Assigns into the current options.
  void SetButtonOptions(TIWZQJQShareButtonOptionsBase* AValue) { SetOptionsObj(AValue); }
  std::string GetDisplayName() const override;

 protected:
  int TypeCount() const override;
  const rtl::TClassInfo* OptionsClass(int AType) const override;
  const char* OptionsPropName() const override { return "ButtonOptions"; }
  int DefaultType() const override { return jqsbosbNone; }
};

class TIWZQJQSocialButtonsOptionsShareButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSocialButtonsOptionsShareButtons, TIWZQJSonList)

 public:
  TIWZQJQSocialButtonsOptionsShareButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSocialButtonsOptionsShareButton* Add() {
    return static_cast<TIWZQJQSocialButtonsOptionsShareButton*>(TIWZQJSonList::Add());
  }
  TIWZQJQSocialButtonsOptionsShareButton* Insert(int AIndex) {
    return static_cast<TIWZQJQSocialButtonsOptionsShareButton*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQSocialButtonsOptionsShareButton* GetItem(int AIndex) const {
    return static_cast<TIWZQJQSocialButtonsOptionsShareButton*>(TIWZQJSonList::GetItem(AIndex));
  }
  bool HasButton(TIWZQJQSocialButtonsOptionsShareButtonEnum AButton) const;
  TIWZQJQSocialButtonsOptions* GetSocialButtonsOptions() const;
};

// ---------------------------------------------------------------------------
// The box's options
// ---------------------------------------------------------------------------

#define ZQ_SOCIAL_BUTTONS_OPTIONS(X)                                                                                \
  X(jqsboClassName, ClassName_, String, Auto, "className", ZQDef("sharrre"))                                        \
  X(jqsboTemplate, Template, String, Auto, "template", ZQDef(""))                                                   \
  X(jqsboTitle, Title, String, Auto, "title", ZQDef(""))                                                            \
  X(jqsboUrl, Url, String, Auto, "url", ZQDef(""))                                                                  \
  X(jqsboText, Text, String, Auto, "text", ZQDef(""))                                                               \
  X(jqsboUrlCurl, UrlCurl, String, Auto, "urlCurl", ZQDef("").Value(&TIWZQJQSocialButtonsOptions::UrlCurlValue))    \
  X(jqsboCount, Count, JSon, Auto, "count", ZQDef("{}"))                                                            \
  X(jqsboTotal, Total, Integer, Auto, "total", ZQDef(0))                                                            \
  X(jqsboShorterTotal, ShorterTotal, Boolean, Auto, "shorterTotal", ZQDef(true))                                    \
  X(jqsboEnableHover, EnableHover, Boolean, Auto, "enableHover", ZQDef(true))                                       \
  X(jqsboEnableCounter, EnableCounter, Boolean, Auto, "enableCounter", ZQDef(true))                                 \
  X(jqsboEnableTracking, EnableTracking, Boolean, Auto, "enableTracking", ZQDef(false))                             \
  X(jqsboHover, OnHover, Func(TIWZQJSonFunc), Auto, "hover",                                                        \
    ZQDef().Args("api, options").FixedScript(&TIWZQJQSocialButtonsOptions::HoverFixed))                             \
  X(jqsboHide, OnHide, Func(TIWZQJSonFunc), Auto, "hide",                                                           \
    ZQDef().Args("api, options").FixedScript(&TIWZQJQSocialButtonsOptions::HideFixed))                              \
  X(jqsboClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("api, options"))                          \
  X(jqsboRender, OnRender, Func(TIWZQJSonFunc), Auto, "render", ZQDef().Args("api, options"))                       \
  X(jqsboShareButtons, ShareButtons, ObjList(TIWZQJQSocialButtonsOptionsShareButtons), Auto, "shareButtons",        \
    ZQDef().Owner())                                                                                                \
  X(jqsboGAAccountID, GAAccountID, String, Auto, "GAAccountID", ZQDef(ZQAnalyticsNoAccount).ServerOnly())           \
  X(jqsboGoogleServiceUrl, GoogleServiceUrl, String, Auto, "googleServiceUrl",                                      \
    ZQDef(ZQShareGoogleServiceUrl).ServerOnly())                                                                    \
  X(jqsboPinterestServiceUrl, PinterestServiceUrl, String, Auto, "pinterestServiceUrl",                             \
    ZQDef(ZQSharePinterestServiceUrl).ServerOnly())                                                                 \
  X(jqsboStumbleuponServiceUrl, StumbleuponServiceUrl, String, Auto, "stumbleuponServiceUrl",                       \
    ZQDef(ZQShareStumbleuponServiceUrl).ServerOnly())                                                               \
  X(jqsboConnectTimeout, ConnectTimeout, Integer, Auto, "connectTimeout", ZQDef(2000).ServerOnly())                 \
  X(jqsboReadTimeout, ReadTimeout, Integer, Auto, "readTimeout", ZQDef(4000).ServerOnly())                          \
  X(jqsboDefaultEventsOnHover, DefaultEventsOnHover, Boolean, Auto, "defaultEventsOnHover", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQSocialButtonsOptionsMember, ZQ_SOCIAL_BUTTONS_OPTIONS)

/// The count services (the googlePlus one without a key: the developer sets an address with theirs).
inline constexpr const char* ZQShareGoogleServiceUrl = "https://clients6.google.com/rpc";
inline constexpr const char* ZQSharePinterestServiceUrl = "http://api.pinterest.com/v1/urls/count.json";
inline constexpr const char* ZQShareStumbleuponServiceUrl = "http://www.stumbleupon.com/services/1.01/badge.getinfo";

class TIWZQJQSocialButtonsOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSocialButtonsOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SOCIAL_BUTTONS_OPTIONS)
  TIWZQJQSocialButtonsButtonBoxStyle GetButtonBoxStyle() const { return FButtonBoxStyle; }
  void SetButtonBoxStyle(TIWZQJQSocialButtonsButtonBoxStyle AValue) { FButtonBoxStyle = AValue; }
  /// The members, "share" (always) and "buttons" (when any) of the list's networks.
  ISuperObject GetJSon() override;
  /// Whether a button's count comes through the server (googlePlus, stumbleupon, pinterest).
  bool GetUseUrlCUrl();
  TIWZQJQCustomSocialButtons* GetSocialButtons() const;
  static bool UrlCurlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string HoverFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string HideFixed(TIWZQJSon* AOptions, bool& ABefore);

 private:
  TIWZQJQSocialButtonsButtonBoxStyle FButtonBoxStyle = jqsbbbsTweet;
};

// ---------------------------------------------------------------------------
// The component
// ---------------------------------------------------------------------------

/// The share buttons' behaviour; TIWZQJQSocialButtons publishes it.
class TIWZQJQCustomSocialButtons : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSocialButtons, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomSocialButtons(rtl::TComponent* AOwner);
  ~TIWZQJQCustomSocialButtons() override;

  TIWZQJQSocialButtonsOptions* GetJQSocialButtonsOptions() { return FOptions.Get(this, "JQSocialButtonsOptions"); }
  void SetJQSocialButtonsOptions(TIWZQJQSocialButtonsOptions* AValue) { GetJQSocialButtonsOptions()->Assign(AValue); }

  /// The data URL the plugin asks counts from, registered on first use ("" without a session).
  std::string GetServerUrl();
  const std::string& GetMapID();
  /// The googlePlus count request for the options' Url.
  ISuperObject GetGooglePlusParams();
  /// The count handler: "type" picks the network; the count is always the options' Url's.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse);

  /// For the scripts of the plugin's events (they run where `api` is the plugin's).
  std::string jsOpenPopup(TIWZQJQSocialButtonsSites ASite);
  void OpenPopup(TIWZQJQSocialButtonsSites ASite);
  std::string jsSimulateClick();
  void SimulateClick();

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The analytics loader (with an account), then WriteWidgetScript's lines
  /// in a ready function.
  std::string GetRenderScript() override;
  /// The first render starts the buttons with their options; their changes go
  /// out through their own actions, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// Hidden by opacity, never taken out of the layout.
  std::string jsSetVisibility() override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 private:
  /// The count of one network's service ("{}" when none was found).
  ISuperObject FetchCount(const std::string& AType);

  TZQOptionSlot<TIWZQJQSocialButtonsOptions> FOptions;
  std::string FMapID, FServerUrl;
};

/// The published share buttons.
class TIWZQJQSocialButtons : public TIWZQJQCustomSocialButtons {
  RTL_DECLARE_CLASS(TIWZQJQSocialButtons, TIWZQJQCustomSocialButtons)

 public:
  using TIWZQJQCustomSocialButtons::TIWZQJQCustomSocialButtons;
};

}  // namespace zq
