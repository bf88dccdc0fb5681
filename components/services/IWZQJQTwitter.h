// The tweet list: a region that lists tweets, drawn in the browser by the
// tweet plugin. The browser never calls the tweet service itself: the plugin
// posts each API call (host, path, parameters) to the component's data URL,
// and the server asks the service for an application token with the
// developer's key and secret, makes the call with it and answers the
// service's reply in an envelope {"response", "code", "info"}.
//
// The server relays to one host only, the options' TwitterApiUrl, and only
// the paths the plugin asks for; the key, the secret and the token never
// reach a page, an answer or the log.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/classes/Classes.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomTwitter;

/// The host names of the tweet service (no scheme: the server adds "https://").
inline constexpr const char* ZQTwitterSiteHost = "twitter.com";
inline constexpr const char* ZQTwitterApiHost = "api.twitter.com";
/// The style sheet a tweet list links unless told otherwise.
inline constexpr const char* ZQTwitterDefaultCss = "twitter/jquery.twitter.css";
/// The largest request document the data URL reads (bytes).
inline constexpr std::size_t ZQTwitterMaxRequestSize = 16 * 1024;
/// The largest reply of the service the server reads (bytes).
inline constexpr std::size_t ZQTwitterMaxReplySize = 2 * 1024 * 1024;

#define ZQ_TWITTER_OPTIONS(X)                                                                                   \
  X(twoUsername, Username, SimpleArray, Auto, "username", ZQDef().Quoted())                                     \
  X(twoListId, ListId, Integer, Auto, "list_id", ZQDef(0))                                                      \
  X(twoList, List, String, Auto, "list", ZQDef(""))                                                             \
  X(twoFavorites, Favorites, Boolean, Auto, "favorites", ZQDef(false))                                          \
  X(twoQuery, Query, String, Auto, "query", ZQDef(""))                                                          \
  X(twoAvatarSize, AvatarSize, Integer, Auto, "avatar_size", ZQDef(0))                                          \
  X(twoCount, Count, Integer, Auto, "count", ZQDef(3))                                                          \
  X(twoFetch, Fetch, Integer, Auto, "fetch", ZQDef(0))                                                          \
  X(twoPage, Page, Integer, Auto, "page", ZQDef(1))                                                             \
  X(twoRetweets, Retweets, Boolean, Auto, "retweets", ZQDef(false))                                             \
  X(twoIntroText, IntroText, String, Auto, "intro_text", ZQDef("Latest Tweets"))                                \
  X(twoOutroText, OutroText, String, Auto, "outro_text", ZQDef(""))                                             \
  X(twoJoinText, JoinText, String, Auto, "join_text", ZQDef(""))                                                \
  X(twoAutoJoinTextDefault, AutoJoinTextDefault, String, Auto, "auto_join_text_default", ZQDef("i said,"))      \
  X(twoAutoJoinTextEd, AutoJoinTextEd, String, Auto, "auto_join_text_ed", ZQDef("i"))                           \
  X(twoAutoJoinTextIng, AutoJoinTextIng, String, Auto, "auto_join_text_ing", ZQDef("i am"))                     \
  X(twoAutoJoinTextReply, AutoJoinTextReply, String, Auto, "auto_join_text_reply", ZQDef("i replied to"))       \
  X(twoAutoJoinTextUrl, AutoJoinTextUrl, String, Auto, "auto_join_text_url", ZQDef("i was looking at"))         \
  X(twoLoadingText, LoadingText, String, Auto, "loading_text", ZQDef("Loading tweets"))                         \
  X(twoRefreshInterval, RefreshInterval, Integer, Auto, "refresh_interval", ZQDef(0))                           \
  X(twoTwitterUrl, TwitterUrl, String, Auto, "twitter_url", ZQDef(ZQTwitterSiteHost))                           \
  X(twoTwitterApiUrl, TwitterApiUrl, String, Auto, "twitter_api_url", ZQDef(ZQTwitterApiHost))                  \
  X(twoTwitterSearchUrl, TwitterSearchUrl, String, Auto, "twitter_search_url", ZQDef(ZQTwitterApiHost))         \
  X(twoTemplate, Template, String, Auto, "template", ZQDef("{avatar}{time}{join}{text}"))                       \
  X(twoComparator, Comparator, Func(TIWZQJSonFunc), Auto, "comparator", ZQDef().Args("tweet1, tweet2"))         \
  X(twoFilter, Filter, Func(TIWZQJSonFunc), Auto, "filter", ZQDef().Args("tweet"))                              \
  X(twoLoaded, OnLoaded, Func(TIWZQJSonFunc), Auto, "loaded", ZQDef().ServerOnly())                             \
  X(twoLoadOnInit, LoadOnInit, Boolean, Auto, "loadOnInit", ZQDef(true))                                        \
  X(twoOnError, OnError, Func(TIWZQJSonFunc), Auto, "onError", ZQDef().Args("jqXHR, statusCode, errorMessage"))
ZQ_OPTION_ENUM(TIWZQJQTwitterOptionsMember, ZQ_TWITTER_OPTIONS)

/// The plugin's options; the literal also carries "modpath", the data URL.
class TIWZQJQTwitterOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTwitterOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TWITTER_OPTIONS)
  ISuperObject GetJSon() override;
  TIWZQJQCustomTwitter* GetJQTwitter() const;
};

/// The developer's credentials at the tweet service. Server only.
class TIWZQJQTwitterAuthOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQTwitterAuthOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQTwitterAuthOptions(rtl::TComponent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetApiKey() const { return FApiKey; }
  void SetApiKey(const std::string& AValue) { FApiKey = AValue; }
  const std::string& GetApiSecret() const { return FApiSecret; }
  void SetApiSecret(const std::string& AValue) { FApiSecret = AValue; }

 private:
  rtl::TComponent* FOwner;
  std::string FApiKey, FApiSecret;
};

/// The time-outs of each outgoing call, in milliseconds.
class TIWZQJQTwitterConnectionOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQTwitterConnectionOptions, rtl::TPersistent)

 public:
  static constexpr int DefaultConnectTimeout = 30000;
  static constexpr int DefaultReadTimeout = 10000;
  explicit TIWZQJQTwitterConnectionOptions(rtl::TComponent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  int GetConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(int AValue) { FConnectTimeout = AValue; }
  int GetReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int AValue) { FReadTimeout = AValue; }

 private:
  rtl::TComponent* FOwner;
  int FConnectTimeout = DefaultConnectTimeout;
  int FReadTimeout = DefaultReadTimeout;
};

/// The tweet list's behaviour; TIWZQJQTwitter publishes it.
class TIWZQJQCustomTwitter : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomTwitter, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomTwitter(rtl::TComponent* AOwner);
  ~TIWZQJQCustomTwitter() override;

  TIWZQJQTwitterOptions* GetJQTwitterOptions() { return FOptions.Get(this, "JQTwitterOptions"); }
  void SetJQTwitterOptions(TIWZQJQTwitterOptions* AValue) { GetJQTwitterOptions()->Assign(AValue); }
  TIWZQJQTwitterAuthOptions* GetJQTwitterAuthOptions();
  void SetJQTwitterAuthOptions(TIWZQJQTwitterAuthOptions* AValue) { GetJQTwitterAuthOptions()->Assign(AValue); }
  TIWZQJQTwitterConnectionOptions* GetJQTwitterConnectionOptions();
  void SetJQTwitterConnectionOptions(TIWZQJQTwitterConnectionOptions* AValue) {
    GetJQTwitterConnectionOptions()->Assign(AValue);
  }
  const std::string& GetJQTwitterCssFileName() const { return FCssFileName; }
  /// An empty name sets the default sheet back.
  void SetJQTwitterCssFileName(const std::string& AValue);

  /// The data URL the plugin posts to, registered on first use ("" without a session).
  std::string GetServerUrl();
  const std::string& GetMapID();
  /// "https://" + TwitterApiUrl + "/oauth2/token"; raises "Invalid twitter api url." without a host.
  std::string GetTwitterTokenURL();
  /// The API URL of one relayed call from the posted document ("" without a "request" object). The
  /// host must be TwitterApiUrl and the path one the plugin sends; anything else raises.
  std::string BuildURLFromParams(const ISuperObject& ARequest);
  /// The data URL's handler: the two outgoing calls and the envelope.
  void ProcessRequest(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                      iw::THttpReply* AResponse);

  /// Loads the list again in the browser.
  std::string jsLoad();
  void Load();

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in a ready function, run on in one line.
  std::string GetRenderScript() override;
  /// The first render starts the tweets' list with its options; Load and the
  /// resize go out through their own scripts, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetAfterResizeScript() override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 private:
  /// The API answer as the envelope's text.
  std::string Relay(const std::string& AApiUrl);

  TZQOptionSlot<TIWZQJQTwitterOptions> FOptions;
  TIWZQJQTwitterAuthOptions* FAuth = nullptr;
  TIWZQJQTwitterConnectionOptions* FConnection = nullptr;
  std::string FMapID, FServerUrl;
  std::string FCssFileName = ZQTwitterDefaultCss;
};

/// The published tweet list.
class TIWZQJQTwitter : public TIWZQJQCustomTwitter {
  RTL_DECLARE_CLASS(TIWZQJQTwitter, TIWZQJQCustomTwitter)

 public:
  using TIWZQJQCustomTwitter::TIWZQJQCustomTwitter;
};

}  // namespace zq
