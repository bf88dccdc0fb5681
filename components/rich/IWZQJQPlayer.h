// The media player: an HTML5 video or audio element with its sources (and,
// when asked, a Flash fallback object), turned into a MediaElement.js 2.x
// player with its control bar, skins and media events. Server code plays,
// pauses and changes the skin during callbacks. No inputs are posted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomPlayer;

/// Video or audio.
RTL_ENUM(TIWZQJQPlayerType, jqptVideo, jqptAudio)
/// How much the browser loads before play.
RTL_ENUM(TIWZQJQPlayerPreload, jqpplNone, jqpplAuto, jqpplMetadata)
/// The control bar's look.
RTL_ENUM(TIWZQJQPlayerSkin, jqppsDefault, jqppsTed, jqppsWMP)
/// The kinds of media a source may hold, named for the developer.
RTL_ENUM(TIWZQJQPlayerMediaType, jqpmtVideoMP4, jqpmtVideoWebM, jqpmtVideoOGV, jqpmtAudioMP3, jqpmtAudioOGA,
         jqpmtAudioWav)

/// The "preload" attribute's texts, by TIWZQJQPlayerPreload.
extern const char* const IWZQJQPlayerPreloadStr[3];
/// The skins' class names, by TIWZQJQPlayerSkin ("" for the default look).
extern const char* const IWZQJQPlayerSkinStr[3];

// ---------------------------------------------------------------------------
// Media events
// ---------------------------------------------------------------------------

/// The members of TIWZQJQPlayerEvents.
#define ZQ_PLAYER_EVENTS(X)                                                                                 \
  X(jqpeLoadedData, OnLoadedData, Func(TIWZQJSonFunc), Auto, "loadeddata", ZQDef().Args("e"))               \
  X(jqpeProgress, OnProgress, Func(TIWZQJSonFunc), Auto, "progress", ZQDef().Args("e"))                     \
  X(jqpeTimeUpdate, OnTimeUpdate, Func(TIWZQJSonFunc), Auto, "timeupdate", ZQDef().Args("e"))               \
  X(jqpeSeeked, OnSeeked, Func(TIWZQJSonFunc), Auto, "seeked", ZQDef().Args("e"))                           \
  X(jqpeCanPlay, OnCanPlay, Func(TIWZQJSonFunc), Auto, "canplay", ZQDef().Args("e"))                        \
  X(jqpePlay, OnPlay, Func(TIWZQJSonFunc), Auto, "play", ZQDef().Args("e"))                                 \
  X(jqpePlaying, OnPlaying, Func(TIWZQJSonFunc), Auto, "playing", ZQDef().Args("e"))                        \
  X(jqpePause, OnPause, Func(TIWZQJSonFunc), Auto, "pause", ZQDef().Args("e"))                              \
  X(jqpeLoadedMetaData, OnLoadedMetaData, Func(TIWZQJSonFunc), Auto, "loadedmetadata", ZQDef().Args("e"))   \
  X(jqpeEnded, OnEnded, Func(TIWZQJSonFunc), Auto, "ended", ZQDef().Args("e"))                              \
  X(jqpeVolumeChange, OnVolumeChange, Func(TIWZQJSonFunc), Auto, "volumechange", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TIWZQJQPlayerEventsMember, ZQ_PLAYER_EVENTS)

/// The media element's event handlers; they reach the browser as listeners
/// the player's "success" handler adds.
class TIWZQJQPlayerEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlayerEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLAYER_EVENTS)
};

// ---------------------------------------------------------------------------
// Player options
// ---------------------------------------------------------------------------

/// The members of TIWZQJQPlayerOptions.
#define ZQ_PLAYER_OPTIONS(X)                                                                                   \
  X(jqpoDefaultVideoWidth, DefaultVideoWidth, Integer, Auto, "defaultVideoWidth", ZQDef(480))                  \
  X(jqpoDefaultVideoHeight, DefaultVideoHeight, Integer, Auto, "defaultVideoHeight", ZQDef(270))               \
  X(jqpoVideoWidth, VideoWidth, Integer, Auto, "videoWidth", ZQDef(-1))                                        \
  X(jqpoVideoHeight, VideoHeight, Integer, Auto, "videoHeight", ZQDef(-1))                                     \
  X(jqpoAudioWidth, AudioWidth, Integer, Auto, "audioWidth", ZQDef(400))                                       \
  X(jqpoAudioHeight, AudioHeight, Integer, Auto, "audioHeight", ZQDef(30))                                     \
  X(jqpoStartVolume, StartVolume, Double, Auto, "startVolume", ZQDef(0.8))                                     \
  X(jqpoLoop, Loop, Boolean, Auto, "loop", ZQDef(false))                                                       \
  X(jqpoEnableAutosize, EnableAutosize, Boolean, Auto, "enableAutosize", ZQDef(true))                          \
  X(jqpoFeatures, Features, SimpleArray, Auto, "features", ZQDef().Quoted())                                   \
  X(jqpoAlwaysShowControls, AlwaysShowControls, Boolean, Auto, "alwaysShowControls", ZQDef(false))             \
  X(jqpoIPadUseNativeControls, IPadUseNativeControls, Boolean, Auto, "iPadUseNativeControls", ZQDef(false))    \
  X(jqpoIPhoneUseNativeControls, IPhoneUseNativeControls, Boolean, Auto, "iPhoneUseNativeControls",            \
    ZQDef(false))                                                                                              \
  X(jqpoAndroidUseNativeControls, AndroidUseNativeControls, Boolean, Auto, "AndroidUseNativeControls",         \
    ZQDef(false))                                                                                              \
  X(jqpoAlwaysShowHours, AlwaysShowHours, Boolean, Auto, "alwaysShowHours", ZQDef(false))                      \
  X(jqpoShowTimecodeFrameCount, ShowTimecodeFrameCount, Boolean, Auto, "showTimecodeFrameCount", ZQDef(false)) \
  X(jqpoFramesPerSecond, FramesPerSecond, Integer, Auto, "framesPerSecond", ZQDef(25))                         \
  X(jqpoEnableKeyboard, EnableKeyboard, Boolean, Auto, "enableKeyboard", ZQDef(true))                          \
  X(jqpoPauseOtherPlayers, PauseOtherPlayers, Boolean, Auto, "pauseOtherPlayers", ZQDef(true))                 \
  X(jqpoAutoSize, AutoSize, Boolean, Auto, "AutoSize", ZQDef(false).ServerOnly())                              \
  X(jqpoEvents, Events, Obj(TIWZQJQPlayerEvents), Auto, "events", ZQDef().ServerOnly())                        \
  X(jqpoSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "success",                                              \
    ZQDef().Args("mediaElement, domObject").FixedScript(&TIWZQJQPlayerOptions::SuccessFixedScript))            \
  X(jqpoError, OnError, Func(TIWZQJSonFunc), Auto, "error", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQPlayerOptionsMember, ZQ_PLAYER_OPTIONS)

/// The player's option literal ("pluginPath" added by the object itself).
class TIWZQJQPlayerOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQPlayerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// A new player has the default control bar.
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PLAYER_OPTIONS)
  /// The members, then "pluginPath": where the player finds its fallback players.
  ISuperObject GetJSon() override;
  /// The control bar's parts in their order ("playpause", ... "fullscreen").
  static const std::vector<std::string>& DefaultFeatures();
  /// Whether `Features` differs from DefaultFeatures (only then is it stored).
  bool FeaturesStored();
  /// The owning player (null when owned by something else).
  TIWZQJQCustomPlayer* GetPlayer() const;
  /// One listener line per event with a handler, after the developer's
  /// "success" script.
  static std::string SuccessFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

// ---------------------------------------------------------------------------
// Media sources and the Flash fallback
// ---------------------------------------------------------------------------

/// One source of the media element.
class TIWZQJQPlayerMediaFile : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQPlayerMediaFile, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;

  const std::string& GetSrc() const { return FSrc; }
  void SetSrc(const std::string& AValue) { FSrc = AValue; }
  const std::string& GetOverrideType() const { return FOverrideType; }
  void SetOverrideType(const std::string& AValue) { FOverrideType = AValue; }
  /// The MIME type by the extension of `Src` and the kind of player; "" for
  /// an extension the player's kind does not know.
  std::string GetDetectedType() const;
  /// `OverrideType` when set, else the detected type.
  std::string GetMediaType() const;

 private:
  std::string FSrc;
  std::string FOverrideType;
};

/// The sources of a player, in the order the browser tries them.
class TIWZQJQPlayerMediaSources : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQPlayerMediaSources, TZQCollection)

 public:
  explicit TIWZQJQPlayerMediaSources(TIWZQJQCustomPlayer* APlayer);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQPlayerMediaFile* Add() { return static_cast<TIWZQJQPlayerMediaFile*>(TZQCollection::Add()); }
  TIWZQJQPlayerMediaFile* GetItem(int AIndex) const {
    return static_cast<TIWZQJQPlayerMediaFile*>(TZQCollection::GetItem(AIndex));
  }
  TIWZQJQCustomPlayer* GetPlayer() const { return FPlayer; }

 private:
  TIWZQJQCustomPlayer* FPlayer;
};

/// The text of the fallback picture's title unless the developer gives another.
inline constexpr const char* kZQPlayerImageTitle = "No video playback capabilities";

/// The Flash fallback object inside the media element.
class TIWZQJQCompatibilityOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQCompatibilityOptions, rtl::TPersistent)

 public:
  TIWZQJQCompatibilityOptions() = default;
  void Assign(rtl::TPersistent* Source) override;
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  const std::string& GetMediaSrc() const { return FMediaSrc; }
  void SetMediaSrc(const std::string& AValue) { FMediaSrc = AValue; }
  const std::string& GetImageSrc() const { return FImageSrc; }
  void SetImageSrc(const std::string& AValue) { FImageSrc = AValue; }
  const std::string& GetImageTitle() const { return FImageTitle; }
  void SetImageTitle(const std::string& AValue) { FImageTitle = AValue; }
  bool ImageTitleStored() const { return FImageTitle != kZQPlayerImageTitle; }

 private:
  bool FEnable = false;
  std::string FMediaSrc;
  std::string FImageSrc;
  std::string FImageTitle = kZQPlayerImageTitle;
};

// ---------------------------------------------------------------------------
// The player
// ---------------------------------------------------------------------------

/// The player's behaviour; TIWZQJQPlayer publishes it.
class TIWZQJQCustomPlayer : public TIWZQJSContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomPlayer, TIWZQJSContainer)

 public:
  explicit TIWZQJQCustomPlayer(rtl::TComponent* AOwner);
  ~TIWZQJQCustomPlayer() override;
  void Loaded() override;
  bool GetPlayerLoaded() const { return FPlayerLoaded; }

  TIWZQJQPlayerOptions* GetJQPlayerOptions() { return FOptions.Get(this, "JQPlayerOptions"); }
  void SetJQPlayerOptions(TIWZQJQPlayerOptions* AValue) { GetJQPlayerOptions()->Assign(AValue); }
  TIWZQJQPlayerType GetJQPlayerType() const { return FPlayerType; }
  void SetJQPlayerType(TIWZQJQPlayerType AValue) { FPlayerType = AValue; }
  TIWZQJQPlayerMediaSources* GetJQPlayerMediaSources();
  void SetJQPlayerMediaSources(TIWZQJQPlayerMediaSources* AValue) { GetJQPlayerMediaSources()->Assign(AValue); }
  TIWZQJQPlayerPreload GetPreLoad() const { return FPreLoad; }
  void SetPreLoad(TIWZQJQPlayerPreload AValue) { FPreLoad = AValue; }
  const std::string& GetPosterURL() const { return FPosterURL; }
  void SetPosterURL(const std::string& AValue) { FPosterURL = AValue; }
  TIWZQJQCompatibilityOptions* GetJQCompatibilityOptions();
  void SetJQCompatibilityOptions(TIWZQJQCompatibilityOptions* AValue) { GetJQCompatibilityOptions()->Assign(AValue); }
  TIWZQJQPlayerSkin GetJQPlayerSkin() const { return FSkin; }
  /// Stores the skin; during a callback the player changes to it (once per
  /// answer, with the last skin set).
  void SetJQPlayerSkin(TIWZQJQPlayerSkin AValue);
  /// Script lines the developer runs before the player is made (developer
  /// code, written as it stands: never text of a request).
  TZQStringList* GetOnBeforeInitScript();
  void SetOnBeforeInitScript(TZQStringList* AValue) { GetOnBeforeInitScript()->Assign(AValue); }

  /// "<media>.data("mediaelementplayer")".
  std::string GetPluginObject();
  std::string jsPlay();
  void Play();
  std::string jsPause();
  void Pause();
  std::string jsChangeSkin(TIWZQJQPlayerSkin ASkin);
  void ChangeSkin(TIWZQJQPlayerSkin ASkin);

  // --- overrides ----------------------------------------------------------------------
  /// The media element: the HTML name + "_MEDIA".
  std::string GetJQHTMLName() override { return GetHTMLName() + "_MEDIA"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in a ready function.
  std::string GetRenderScript() override;
  /// The first render: the script before the start, the player's start and
  /// the skin's call; the skin and the playing go out through their own
  /// actions, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://mediaelementjs.com/"; }
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  /// The keyed answer item of a skin change: the skin held when the answer is written.
  std::string SkinResponse(rtl::TObject* ASender, const std::string& AKey);

 private:
  TZQOptionSlot<TIWZQJQPlayerOptions> FOptions;
  std::unique_ptr<TIWZQJQPlayerMediaSources> FSources;
  std::unique_ptr<TIWZQJQCompatibilityOptions> FCompatibility;
  std::unique_ptr<TZQStringList> FBeforeInitScript;
  TIWZQJQPlayerType FPlayerType = jqptVideo;
  TIWZQJQPlayerPreload FPreLoad = jqpplNone;
  TIWZQJQPlayerSkin FSkin = jqppsDefault;
  std::string FPosterURL;
  bool FPlayerLoaded = false;
};

/// The published player.
class TIWZQJQPlayer : public TIWZQJQCustomPlayer {
  RTL_DECLARE_CLASS(TIWZQJQPlayer, TIWZQJQCustomPlayer)

 public:
  using TIWZQJQCustomPlayer::TIWZQJQCustomPlayer;
};

/// The unit's start-up: the media types its files are served with. Counted:
/// the table is filled on the first call only.
void IWZQJQPlayerInitialize();
void IWZQJQPlayerFinalize();

}  // namespace zq
