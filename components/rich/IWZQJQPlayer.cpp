/*
 * Renders an audio or video tag with its sources and starts the MediaElement.js plugin on it.
 * RenderHTML builds the markup and links the style sheets, and GetRenderScript gets the start-up
 * lines from WriteWidgetScript, which reads the option literal, the developer's script and the
 * skin. After that, playing, pausing and skin changes travel as separate calls on the plugin
 * object kept in the element's data. The player type set on the component decides the tag, the
 * MIME type detection and which pair of size options follows the bounds.
 */
#include "components/rich/IWZQJQPlayer.h"

#include <atomic>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWMimeTypes.h"

namespace zq {

// Both arrays are indexed by the enum's ordinal, in RenderHTML and jsChangeSkin, so their order
// and length have to follow the enums.
const char* const IWZQJQPlayerPreloadStr[3] = {"none", "auto", "metadata"};
const char* const IWZQJQPlayerSkinStr[3] = {"", "mejs-ted", "mejs-wmp"};

// ===========================================================================
// Events and options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlayerEvents, "IWZQJQPlayer") { ZQ_OPTION_PUBLISH(c, ZQ_PLAYER_EVENTS); }

void TIWZQJQPlayerEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLAYER_EVENTS);
}

RTL_DEFINE_CLASS(TIWZQJQPlayerOptions, "IWZQJQPlayer") {
  ZQ_OPTION_PUBLISH(c, ZQ_PLAYER_OPTIONS);
  // A list has no simple default value to compare with, so a predicate decides whether Features is
  // saved.
  c.Redeclare("Features").Stored(&TIWZQJQPlayerOptions::FeaturesStored);
}

const std::vector<std::string>& TIWZQJQPlayerOptions::DefaultFeatures() {
  static const std::vector<std::string> features = {"playpause", "progress", "current",   "duration",
                                                    "tracks",    "volume",   "fullscreen"};
  return features;
}

// Fills the list before any saved value or code can change it, so an untouched player starts with
// the seven default controls.
void TIWZQJQPlayerOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetFeatures()->SetLines(DefaultFeatures());
}

void TIWZQJQPlayerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PLAYER_OPTIONS);
}

// Removing "tracks", for example, makes the list differ and be stored; an unchanged list is left
// out and comes back through AfterConstruction.
bool TIWZQJQPlayerOptions::FeaturesStored() { return !GetFeatures()->SameLines(DefaultFeatures()); }

TIWZQJQCustomPlayer* TIWZQJQPlayerOptions::GetPlayer() const {
  return const_cast<TIWZQJQPlayerOptions*>(this)->OwnerOf<TIWZQJQCustomPlayer>();
}

ISuperObject TIWZQJQPlayerOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // Options that yield no object still need one here, because pluginPath is written in every case,
  // even when all other members are at their defaults.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  TIWZQJQCustomPlayer* player = GetPlayer();
  json->PutS("pluginPath",
             ZQGetLink(ZQJsUrlBase + "me-player/", "", player && player->IsDesigning(), false, true, true));
  return json;
}

// Builds the listener lines for the plugin's success handler. An entry named "play" with function
// f gives mediaElement.addEventListener("play",f,false), so the text has to stand where
// mediaElement is in scope. The result is empty when no event is set.
std::string TIWZQJQPlayerOptions::SuccessFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* options = static_cast<TIWZQJQPlayerOptions*>(AOptions);
  const rtl::TPropInfo* events = rtl::GetPropInfo(options, "Events");
  // The check goes through the published property, so the name "Events" has to match the one in
  // the option table. Unstored events end the work before any JSON is built.
  if (!events || !rtl::IsStoredProp(options, *events)) return {};
  ISuperObject json = options->GetEvents()->GetJSon();
  if (!json || json->GetDataType() != stObject || !json->AsObject() || json->AsObject()->IsEmpty()) return {};
  return ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& ops) {
    json->AsObject()->ForEach([&](const TSuperAvlEntry& e) {
      const ISuperObject& handler = e.Value();
      // Leaving the lambda skips this entry alone; the loop goes on with the next one.
      if (!handler || handler->GetDataType() != stFunction) return;
      const std::string text = handler->AsJSon(false, false, false);
      if (text.empty()) return;
      ops.At(TZQPart::Expr("mediaElement"))
          .Method("addEventListener", {TZQValue::Str(e.Name), TZQValue::Code(text), TZQValue::Bool(false)});
    });
  });
}

// ===========================================================================
// Media sources
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPlayerMediaFile, "IWZQJQPlayer") {
  using T = TIWZQJQPlayerMediaFile;
  c.Prop("Src", &T::GetSrc, &T::SetSrc).Default(std::string());
  // Computed from Src and the player type at each read, hence no setter and nothing to save.
  c.Prop("DetectedType", &T::GetDetectedType).Stored(false);
  c.Prop("OverrideType", &T::GetOverrideType, &T::SetOverrideType).Default(std::string());
}

// A source of the same class is copied through its published properties, so a new published
// property is covered without a change here. Other sources are left to the base class.
void TIWZQJQPlayerMediaFile::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQPlayerMediaFile*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

// The player type picks the table and the lower-cased extension the row. "Clip.MP4" gives
// "video/mp4" in a video player but an empty text in an audio player, whose table has no ".mp4". A
// file outside a player's collection is treated as video.
std::string TIWZQJQPlayerMediaFile::GetDetectedType() const {
  static const std::pair<const char*, const char*> kAudio[] = {
      {".mp3", "audio/mpeg"}, {".wav", "audio/wav"}, {".oga", "audio/ogg"}};
  static const std::pair<const char*, const char*> kVideo[] = {
      {".mp4", "video/mp4"}, {".webm", "video/webm"}, {".ogv", "video/ogg"}};
  const auto* sources = dynamic_cast<TIWZQJQPlayerMediaSources*>(GetCollection());
  const TIWZQJQCustomPlayer* player = sources ? sources->GetPlayer() : nullptr;
  const bool audio = player && player->GetJQPlayerType() == jqptAudio;
  const std::string ext = rtl::LowerCase(rtl::ExtractFileExt(FSrc));
  for (const auto& [e, type] : audio ? kAudio : kVideo)
    if (ext == e) return type;
  return {};
}

// The override wins even when detection would succeed. An empty result makes RenderHTML leave out
// the type attribute, so the browser has to find out the format itself.
std::string TIWZQJQPlayerMediaFile::GetMediaType() const {
  return FOverrideType.empty() ? GetDetectedType() : FOverrideType;
}

RTL_DEFINE_CLASS(TIWZQJQPlayerMediaSources, "IWZQJQPlayer") {}

// The player creates and owns this collection; FPlayer is a plain pointer back, which lets a file
// reach the player type through its collection.
TIWZQJQPlayerMediaSources::TIWZQJQPlayerMediaSources(TIWZQJQCustomPlayer* APlayer)
    : TZQCollection(TIWZQJQPlayerMediaFile::StaticClass()), FPlayer(APlayer) {}

rtl::TPersistent* TIWZQJQPlayerMediaSources::GetOwner() const { return FPlayer; }

RTL_DEFINE_CLASS(TIWZQJQCompatibilityOptions, "IWZQJQPlayer") {
  using T = TIWZQJQCompatibilityOptions;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("MediaSrc", &T::GetMediaSrc, &T::SetMediaSrc).Default(std::string());
  c.Prop("ImageSrc", &T::GetImageSrc, &T::SetImageSrc).Default(std::string());
  c.Prop("ImageTitle", &T::GetImageTitle, &T::SetImageTitle).Stored(&T::ImageTitleStored);
}

void TIWZQJQCompatibilityOptions::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQCompatibilityOptions*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// The player
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomPlayer, "IWZQJQPlayer") {}

RTL_DEFINE_CLASS(TIWZQJQPlayer, "IWZQJQPlayer") {
  using T = TIWZQJQPlayer;
  c.Prop("JQPlayerOptions", &T::GetJQPlayerOptions, &T::SetJQPlayerOptions);
  c.Prop("JQPlayerType", &T::GetJQPlayerType, &T::SetJQPlayerType).Default(jqptVideo);
  c.Prop("JQPlayerMediaSources", &T::GetJQPlayerMediaSources, &T::SetJQPlayerMediaSources);
  c.Prop("PreLoad", &T::GetPreLoad, &T::SetPreLoad).Default(jqpplNone);
  c.Prop("PosterURL", &T::GetPosterURL, &T::SetPosterURL).Default(std::string());
  c.Prop("JQCompatibilityOptions", &T::GetJQCompatibilityOptions, &T::SetJQCompatibilityOptions);
  c.Prop("OnBeforeInitScript", &T::GetOnBeforeInitScript, &T::SetOnBeforeInitScript);
}

TIWZQJQCustomPlayer::TIWZQJQCustomPlayer(rtl::TComponent* AOwner) : TIWZQJSContainer(AOwner) {
  // Has to equal the published default of JQPlayerType: a value at its default isn't saved, so the
  // constructor is what restores it.
  FPlayerType = jqptVideo;
}

TIWZQJQCustomPlayer::~TIWZQJQCustomPlayer() { FOptions.Free(); }

void TIWZQJQCustomPlayer::Loaded() {
  TIWZQJSContainer::Loaded();
  // Set after the inherited work, so bounds applied while the component is being loaded don't
  // overwrite the saved audio or video sizes in AfterSetBounds.
  FPlayerLoaded = true;
}

// Created on first access and therefore never null; the same pattern serves the compatibility
// options and the script list below.
TIWZQJQPlayerMediaSources* TIWZQJQCustomPlayer::GetJQPlayerMediaSources() {
  if (!FSources) FSources = std::make_unique<TIWZQJQPlayerMediaSources>(this);
  return FSources.get();
}

TIWZQJQCompatibilityOptions* TIWZQJQCustomPlayer::GetJQCompatibilityOptions() {
  if (!FCompatibility) FCompatibility = std::make_unique<TIWZQJQCompatibilityOptions>();
  return FCompatibility.get();
}

TZQStringList* TIWZQJQCustomPlayer::GetOnBeforeInitScript() {
  if (!FBeforeInitScript) FBeforeInitScript = std::make_unique<TZQStringList>();
  return FBeforeInitScript.get();
}

// Returns script text, not an object: the expression that fetches the plugin instance from the
// element's data. It finds an instance only once the start-up call has run in the browser.
std::string TIWZQJQCustomPlayer::GetPluginObject() {
  return ZQMethodCallText(TZQPart::Element(this), "data", {TZQValue::Str("mediaelementplayer")});
}

std::string TIWZQJQCustomPlayer::jsPlay() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(GetPluginObject())).Method("play"); });
}

void TIWZQJQCustomPlayer::Play() { AddJavaScriptToResponse(jsPlay(), true, true); }

std::string TIWZQJQCustomPlayer::jsPause() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(GetPluginObject())).Method("pause"); });
}

void TIWZQJQCustomPlayer::Pause() { AddJavaScriptToResponse(jsPause(), true, true); }

std::string TIWZQJQCustomPlayer::jsChangeSkin(TIWZQJQPlayerSkin ASkin) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Expr(GetPluginObject())).Method("changeSkin", {TZQValue::Str(IWZQJQPlayerSkinStr[ASkin])});
  });
}

// Changes the skin in the browser but not FSkin, so the next full render goes back to the stored
// one. SetJQPlayerSkin is the way to make a change last.
void TIWZQJQCustomPlayer::ChangeSkin(TIWZQJQPlayerSkin ASkin) {
  AddJavaScriptToResponse(jsChangeSkin(ASkin), true, true);
}

void TIWZQJQCustomPlayer::SetJQPlayerSkin(TIWZQJQPlayerSkin AValue) {
  if (AValue == FSkin) return;
  FSkin = AValue;
  // One keyed item: a skin set twice in a callback is sent once, the last.
  if (GetGenerateAjaxResponse(nullptr))
    AddJavaScriptToAjaxResponse("JQPlayerSkin", TIWZQAjaxReponseScriptEvent(this, &TIWZQJQCustomPlayer::SkinResponse),
                                false, true);
}

// Reads FSkin when the response is built, not when the property was set. Going from "mejs-ted" to
// "mejs-wmp" within one callback therefore sends "mejs-wmp".
std::string TIWZQJQCustomPlayer::SkinResponse(rtl::TObject*, const std::string&) { return jsChangeSkin(FSkin); }

void TIWZQJQCustomPlayer::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJSContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  if (!FPlayerLoaded) return;
  TIWZQJQPlayerOptions* o = GetJQPlayerOptions();
  // With AutoSize on, the size options keep their own values whatever the region's bounds are.
  if (o->GetAutoSize()) return;
  // Just the pair for the current type is written: resizing a video player to 640 by 360 sets
  // VideoWidth and VideoHeight and leaves the audio sizes alone.
  if (FPlayerType == jqptAudio) {
    o->SetAudioWidth(AWidth);
    o->SetAudioHeight(AHeight);
  } else {
    o->SetVideoWidth(AWidth);
    o->SetVideoHeight(AHeight);
  }
}

iw::TIWHTMLTagPtr TIWZQJQCustomPlayer::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJSContainer::RenderHTML(AContext);
  const bool debug = ZQJavascriptDebug();
  const bool design = IsDesigning();
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                debug ? "me-player/mediaelementplayer.css" : "me-player/mediaelementplayer.min.css", design);
  ZQAddLinkFile(AContext, ZQCssUrlBase, debug ? "me-player/mejs-skins.css" : "me-player/mejs-skins.min.css", design);
  TIWZQJQPlayerMediaSources* sources = GetJQPlayerMediaSources();
  // Without sources the plain container is returned; the style sheets are linked by then, so they
  // reach the page in either case.
  if (!result || sources->GetCount() == 0) return result;
  // Attribute values go through the tag's own escaping.
  iw::TIWHTMLTag* media = result->AddTag(FPlayerType == jqptAudio ? "audio" : "video");
  media->AddStringParam("id", GetJQHTMLName());
  media->AddStringParam("style", "width:100%;height:100%;");
  media->AddStringParam("controls", "controls");
  media->AddStringParam("preload", IWZQJQPlayerPreloadStr[FPreLoad]);
  if (!FPosterURL.empty()) media->AddStringParam("poster", FPosterURL);
  // The tags keep the collection's order, which matters because a browser takes the first source
  // it can play: the preferred format belongs first.
  for (int i = 0; i < sources->GetCount(); ++i) {
    TIWZQJQPlayerMediaFile* file = sources->GetItem(i);
    if (file->GetSrc().empty()) continue;
    iw::TIWHTMLTag* source = media->AddTag("source");
    source->AddStringParam("src", ZQGetLink("", file->GetSrc(), design, true, true, true));
    if (const std::string type = file->GetMediaType(); !type.empty()) source->AddStringParam("type", type);
  }
  TIWZQJQCompatibilityOptions* compat = GetJQCompatibilityOptions();
  // Placed inside the media tag, after the sources, where browsers that know audio and video
  // ignore it; it is fallback content for the others.
  if (compat->GetEnable()) {
    iw::TIWHTMLTag* object = media->AddTag("object");
    object->AddStringParam("type", "application/x-shockwave-flash");
    object->AddStringParam("data", "flashmediaelement.swf");
    iw::TIWHTMLTag* movie = object->AddTag("param");
    movie->AddStringParam("name", "movie");
    movie->AddStringParam("value", "flashmediaelement.swf");
    if (!compat->GetMediaSrc().empty()) {
      iw::TIWHTMLTag* vars = object->AddTag("param");
      vars->AddStringParam("name", "flashvars");
      vars->AddStringParam("value", "controls=true&file=" + compat->GetMediaSrc());
    }
    // Nested in the object tag, so the image in turn stands in when the object can't be shown.
    if (!compat->GetImageSrc().empty()) {
      iw::TIWHTMLTag* img = object->AddTag("img");
      img->AddStringParam("src", compat->GetImageSrc());
      if (!compat->GetImageTitle().empty()) img->AddStringParam("title", compat->GetImageTitle());
    }
  }
  return result;
}

void TIWZQJQCustomPlayer::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJSContainer::GetScriptLinks(AList);
  // The same debug switch selects the style sheets in RenderHTML, so script and styles are both
  // readable or both minified.
  AList->Add(ZQJavascriptDebug() ? "me-player/mediaelement-and-player.js" : "me-player/mediaelement-and-player.min.js");
}

std::string TIWZQJQCustomPlayer::GetRenderScript() {
  TIWZQJScript lines;
  // The null list asks for the full start-up script. Breaks go between the lines, and the joined
  // text is then wrapped to run when the page is ready.
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::Between, lines));
}

void TIWZQJQCustomPlayer::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // Changed options write nothing for an open player; the skin, play and pause calls take their
  // own way into the response.
  if (AChanged) return;
  TIWZQJQPlayerOptions* o = GetJQPlayerOptions();
  ISuperObject json = o->GetJSon();
  const std::string literal = json ? json->AsJSon(false, true, true) : "{}";
  TZQWidgetOps ops(AScript);
  // The developer's own script, by design.
  if (FBeforeInitScript && FBeforeInitScript->GetCount() > 0) ops.Splice(FBeforeInitScript->GetText());
  // Has to come after the developer's script, which may prepare things for it, and before the skin
  // call, which needs the instance this line creates.
  ops.At(TZQPart::Element(this)).Method("mediaelementplayer", {TZQValue::Code(literal)});
  // The skin's call, or an empty entry: the last line, with the line break
  // before it and none after.
  ops.Splice(FSkin != jqppsDefault ? jsChangeSkin(FSkin) : std::string());
}

// ===========================================================================
// Unit registration
// ===========================================================================

namespace {
std::atomic<int> gPlayerUnitCount{0};
}  // namespace

void IWZQJQPlayerInitialize() {
  if (gPlayerUnitCount++ != 0) return;
  iw::TIWMimeTypes::RegisterType(".svg", "image/svg+xml", true);
  iw::TIWMimeTypes::RegisterType(".mp4", "video/mp4", true);
  iw::TIWMimeTypes::RegisterType(".webm", "video/webm", true);
}

// Just lowers the count; the media types stay registered after the last end. A start that finds
// the count back at 0 registers them again.
void IWZQJQPlayerFinalize() { --gPlayerUnitCount; }

namespace {
/// The unit's start-up, run once however many units share it.
struct TPlayerUnit {
  TPlayerUnit() { IWZQJQPlayerInitialize(); }
  ~TPlayerUnit() { IWZQJQPlayerFinalize(); }
} gPlayerUnit;
}  // namespace

}  // namespace zq
