// The social wall: a region that lists a page's public posts in a scrolling
// list, drawn in the browser by our small wall plugin. The browser never asks
// the social service: the plugin asks the component's data URL, and the server
// reads the posts of the options' page id from the service with the access
// token it keeps, answering the service's JSON. The token never reaches a
// page, an answer or the log; the service's host is the process's setting
// (ZQFacebookWallSettings), never the request's.
#pragma once

#include <cstddef>
#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomFacebookWall;

RTL_ENUM(TIWZQJQFacebookWallEffect, jqfbweSlide, jqfbweFade, jqfbweNone)
RTL_ENUM(TIWZQJQFacebookWallAvatarSize, jqfbwasSquare, jqfbwasSmall, jqfbwasNormal, jqfbwasLarge)
RTL_ENUM(TIWZQJQFacebookWallStyle, jqfbsStandard, jqfbsStyle1, jqfbsStyle2)
RTL_ENUM(TIWZQJQFacebookWallScrollBars, jqfbwsbNone, jqfbwsbHoriz, jqfbwsbVert, jqfbwsbBoth)
RTL_ENUM(TIWZQJQFacebookWallLang, jqfblEN)

/// The list's class names, by TIWZQJQFacebookWallStyle.
extern const char* const IWZQJQFacebookWallStyleNames[3];

/// How the server reaches the social service: process-wide, set before the server starts.
struct TIWZQJQFacebookWallSettings {
  /// The service's host (and port), without a scheme: the server adds "https://".
  std::string Host = "graph.facebook.com";
  /// Milliseconds to connect (with the TLS handshake) and to read the whole reply.
  int ConnectTimeout = 5000;
  int ReadTimeout = 10000;
  /// The largest reply read (bytes); a larger one fails.
  std::size_t MaxReplySize = 1024 * 1024;
};
TIWZQJQFacebookWallSettings& ZQFacebookWallSettings();

/// Whether a page id may go into the service's path: letters, digits, ".", "_" and "-" only, not only dots.
bool ZQIsFacebookPageID(const std::string& AID);

// ---------------------------------------------------------------------------
// Text labels
// ---------------------------------------------------------------------------

#define ZQ_FBWALL_COUNT_LABELS(X)                                                                            \
  X(fbclSingular, Singular, String, Auto, "singular", ZQDef(DefaultSingular()))                              \
  X(fbclPlural, Plural, String, Auto, "plural", ZQDef(DefaultPlural()))
ZQ_OPTION_ENUM(TIWZQJQFacebookWallTextLabelsCountMember, ZQ_FBWALL_COUNT_LABELS)

/// A number's text in the singular and the plural ("%" stands for the number).
class TIWZQJQFacebookWallTextLabelsCount : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabelsCount, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FBWALL_COUNT_LABELS)
  virtual const char* DefaultSingular() const { return ""; }
  virtual const char* DefaultPlural() const { return ""; }
};

class TIWZQJQFacebookWallTextLabelsShares : public TIWZQJQFacebookWallTextLabelsCount {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabelsShares, TIWZQJQFacebookWallTextLabelsCount)

 public:
  using TIWZQJQFacebookWallTextLabelsCount::TIWZQJQFacebookWallTextLabelsCount;
  const char* DefaultSingular() const override { return "Shared % time"; }
  const char* DefaultPlural() const override { return "Shared % times"; }
};

class TIWZQJQFacebookWallTextLabelsLikes : public TIWZQJQFacebookWallTextLabelsCount {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabelsLikes, TIWZQJQFacebookWallTextLabelsCount)

 public:
  using TIWZQJQFacebookWallTextLabelsCount::TIWZQJQFacebookWallTextLabelsCount;
  const char* DefaultSingular() const override { return "% like"; }
  const char* DefaultPlural() const override { return "% likes"; }
};

class TIWZQJQFacebookWallTextLabelsComments : public TIWZQJQFacebookWallTextLabelsCount {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabelsComments, TIWZQJQFacebookWallTextLabelsCount)

 public:
  using TIWZQJQFacebookWallTextLabelsCount::TIWZQJQFacebookWallTextLabelsCount;
  const char* DefaultSingular() const override { return "% comment"; }
  const char* DefaultPlural() const override { return "% comments"; }
};

#define ZQ_FBWALL_TIMES_LABELS(X)                                                                  \
  X(fbtlFewSecondsAgo, FewSecondsAgo, String, Auto, "few_seconds_ago", ZQDef("A few seconds ago")) \
  X(fbtlSecondsAgo, SecondsAgo, String, Auto, "seconds_ago", ZQDef("seconds ago"))                 \
  X(fbtlMinuteAgo, MinuteAgo, String, Auto, "minute_ago", ZQDef("minute ago"))                     \
  X(fbtlMinutesAgo, MinutesAgo, String, Auto, "minutes_ago", ZQDef("minutes ago"))                 \
  X(fbtlHourAgo, HourAgo, String, Auto, "hour_ago", ZQDef("hour ago"))                             \
  X(fbtlHoursAgo, HoursAgo, String, Auto, "hours_ago", ZQDef("hours ago"))                         \
  X(fbtlDayAgo, DayAgo, String, Auto, "day_ago", ZQDef("day ago"))                                 \
  X(fbtlDaysAgo, DaysAgo, String, Auto, "days_ago", ZQDef("days ago"))
ZQ_OPTION_ENUM(TIWZQJQFacebookWallTextLabelsTimesMember, ZQ_FBWALL_TIMES_LABELS)

/// How long ago a post was written.
class TIWZQJQFacebookWallTextLabelsTimes : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabelsTimes, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FBWALL_TIMES_LABELS)
};

#define ZQ_FBWALL_TEXT_LABELS(X)                                                                       \
  X(fbtShares, Shares, Obj(TIWZQJQFacebookWallTextLabelsShares), Auto, "shares", ZQDef())              \
  X(fbtLikes, Likes, Obj(TIWZQJQFacebookWallTextLabelsLikes), Auto, "likes", ZQDef())                  \
  X(fbtComments, Comments, Obj(TIWZQJQFacebookWallTextLabelsComments), Auto, "comments", ZQDef())      \
  X(fbtLike, Like, String, Auto, "like", ZQDef("Like"))                                                \
  X(fbtComment, Comment, String, Auto, "comment", ZQDef("Write comment"))                              \
  X(fbtShare, Share, String, Auto, "share", ZQDef("Share"))                                            \
  X(fbtDays, Days, SimpleArray, Auto, "days", ZQDef().Quoted())                                        \
  X(fbtMonths, Months, SimpleArray, Auto, "months", ZQDef().Quoted())                                  \
  X(fbtTimes, Times, Obj(TIWZQJQFacebookWallTextLabelsTimes), Auto, "times", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQFacebookWallTextLabelsMember, ZQ_FBWALL_TEXT_LABELS)

/// The wall's texts.
class TIWZQJQFacebookWallTextLabels : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallTextLabels, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FBWALL_TEXT_LABELS)
};

// ---------------------------------------------------------------------------
// The options
// ---------------------------------------------------------------------------

#define ZQ_FBWALL_OPTIONS(X)                                                                                     \
  X(fbwoID, ID, String, Auto, "id", ZQDef(""))                                                                   \
  X(fbwoAccessToken, AccessToken, String, Auto, "access_token", ZQDef("").ServerOnly())                          \
  X(fbwoLimit, Limit, Integer, Auto, "limit", ZQDef(15))                                                         \
  X(fbwoTimeout, Timeout, Integer, Auto, "timeout", ZQDef(400))                                                  \
  X(fbwoSpeed, Speed, Integer, Auto, "speed", ZQDef(400))                                                        \
  X(fbwoEffect, Effect, Enum(TIWZQJQFacebookWallEffect), Auto, "effect",                                         \
    ZQDef(jqfbweSlide).Names({"slide", "fade", "none"}))                                                         \
  X(fbwoLocale, Locale, String, Auto, "locale", ZQDef("da_DK"))                                                  \
  X(fbwoDateFormat, DateFormat, String, Auto, "date_format", ZQDef("U"))                                         \
  X(fbwoAvatarSize, AvatarSize, Enum(TIWZQJQFacebookWallAvatarSize), Auto, "avatar_size",                        \
    ZQDef(jqfbwasSquare).Names({"square", "small", "normal", "large"}))                                          \
  X(fbwoMessageLength, MessageLength, Integer, Auto, "message_length", ZQDef(200))                               \
  X(fbwoShowGuestEntries, ShowGuestEntries, Boolean, Auto, "show_guest_entries", ZQDef(true))                    \
  X(fbwoStyle, Style, Enum(TIWZQJQFacebookWallStyle), Auto, "style",                                             \
    ZQDef(jqfbsStyle1).Names({"standard", "alt1", "alt2"}).ServerOnly())                                         \
  X(fbwoScrollBars, ScrollBars, Enum(TIWZQJQFacebookWallScrollBars), Auto, "scrollbars",                         \
    ZQDef(jqfbwsbVert).Names({"none", "horiz", "vert", "both"}).ServerOnly())                                    \
  X(fbwoLang, Lang, Enum(TIWZQJQFacebookWallLang), Custom, "lang", ZQDef(jqfblEN).Names({"en"}))                 \
  X(fbwoTextLabels, TextLabels, Obj(TIWZQJQFacebookWallTextLabels), Auto, "text_labels", ZQDef())                \
  X(fbwoOnComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "on_complete", ZQDef().Args(""))
ZQ_OPTION_ENUM(TIWZQJQFacebookWallOptionsMember, ZQ_FBWALL_OPTIONS)

/// The plugin's options. AccessToken stays on the server; the literal carries "modpath", the data URL
/// the plugin asks for the posts.
class TIWZQJQFacebookWallOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWallOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FBWALL_OPTIONS)
  /// English is the only language: setting it changes nothing.
  void SetLang(TIWZQJQFacebookWallLang) {}
  ISuperObject GetJSon() override;
  TIWZQJQCustomFacebookWall* GetFacebookWall() const;
};

// ---------------------------------------------------------------------------
// The component
// ---------------------------------------------------------------------------

/// The wall's behaviour; TIWZQJQFacebookWall publishes it.
class TIWZQJQCustomFacebookWall : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomFacebookWall, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomFacebookWall(rtl::TComponent* AOwner);
  ~TIWZQJQCustomFacebookWall() override;

  TIWZQJQFacebookWallOptions* GetJQFacebookWallOptions() { return FOptions.Get(this, "JQFacebookWallOptions"); }
  void SetJQFacebookWallOptions(TIWZQJQFacebookWallOptions* AValue) { GetJQFacebookWallOptions()->Assign(AValue); }

  /// The data URL the plugin asks, registered on first use ("" without a session).
  std::string GetServerUrl();
  const std::string& GetMapID();
  /// The service's address of the posts the options ask for; raises when the page id may not go into it.
  std::string GetPostsUrl();
  /// The data URL's handler: the posts of the options' page, as the service answered them.
  void PostsHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                    iw::THttpReply* AResponse);

  // --- overrides ----------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The style with the overflow the scroll bars ask for.
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in a ready function, run on in one line.
  std::string GetRenderScript() override;
  /// The first render starts the wall with its options; a callback writes
  /// nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  void ResetJSonProps() override;

 protected:
  /// The widget's frame is its border's default (TIWZQFramedBorderOptions).
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  TZQOptionSlot<TIWZQJQFacebookWallOptions> FOptions;
  std::string FMapID, FServerUrl;
};

/// The published wall.
class TIWZQJQFacebookWall : public TIWZQJQCustomFacebookWall {
  RTL_DECLARE_CLASS(TIWZQJQFacebookWall, TIWZQJQCustomFacebookWall)

 public:
  using TIWZQJQCustomFacebookWall::TIWZQJQCustomFacebookWall;
};

}  // namespace zq
