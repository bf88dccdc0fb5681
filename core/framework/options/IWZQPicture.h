// Pictures for the browser: graphics and image-list images written into the
// application's or the session's image cache and handed out by URL, the
// conversion of icons and bitmaps to PNG, the picture sub-object controls
// publish for their images, and the image preview plugin's options.
//
// Cache file names are built from the owning components' names and, for
// graphics made at run time, a hash of the picture's content, with every
// character outside letters, digits, "-" and "_" replaced: a name never
// leaves its cache folder, and two different pictures never share a file of
// the application cache. Files of a session's cache are served to that
// session only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/PngImage.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

// ===========================================================================
// Picture cache
// ===========================================================================

/// Registers what the picture cache needs of the web framework: the ".bmp"
/// MIME type and the guard that serves a session's cache files only to that
/// session. Runs at start-up; the cache routines call it too, so that no
/// session file is ever written without its guard. Idempotent.
void IWZQPictureInitialize();
/// Removes the guard and the MIME registration (the previous ".bmp" type is
/// put back). Runs at shut-down.
void IWZQPictureFinalize();

/// Writes `AGraphic` into the session's (`AUserCache`) or the application's
/// image cache and answers its URL; "" for a missing or empty graphic or
/// when there is no cache folder (no session, no server controller). The
/// file name is `AFileName` (sanitised) + "." + extension, else made of the
/// component's and its owners' names, `AName` and, at run time, a hash of
/// the content. An existing file is kept, except at design time and with
/// `AForce` in the session cache, where it is rewritten and the URL gets a
/// fresh "?cacheid=". Icons are written as PNG. `AFullPath` changes nothing.
std::string GraphicSaveAndGetURL(rtl::TComponent* AComponent, vcl::TGraphic* AGraphic, const std::string& AName,
                                 bool AUserCache, bool AForce, const std::string& ADefaultExt,
                                 const std::string& AFileName, bool AFullPath);
/// GraphicSaveAndGetURL with the picture's graphic.
std::string PictureSaveAndGetURL(rtl::TComponent* AComponent, vcl::TPicture* APicture, const std::string& AName,
                                 bool AUserCache, bool AForce, const std::string& ADefaultExt,
                                 const std::string& AFileName, bool AFullPath);
/// Writes image `AIndex` of `AImages` into an image cache and answers its
/// URL ("" for a missing list or an index out of range). A list with
/// IZQImage gives its named graphic; any other list is drawn into a bitmap
/// (a BMP file whatever the extension) on `ABkColor` (clNone: the list's own
/// background). The list's background colour is the same afterwards.
std::string ImageSaveAndGetURL(vcl::TCustomImageList* AImages, int AIndex, bool AUserCache, vcl::TColor ABkColor,
                               bool AForce, const std::string& ADefaultExt, const std::string& AFileName,
                               bool AFullPath);
/// Writes the picture's graphic to a new file (icons as PNG); an existing
/// file is never overwritten. Nothing for an empty picture or a graphic of
/// an unknown class.
void SaveImageToFile(const std::string& AFileName, vcl::TPicture* APicture);
/// A PNG image of the graphic that keeps its transparency: PNG images are
/// copied; transparent bitmaps get alpha 0 at their transparent colour;
/// icons keep their mask and alpha. Other classes give a blank image.
std::unique_ptr<vcl::TPngImage> ConvertGraphicToPng(const vcl::TGraphic* AGraphic);
/// The file path and URL of a cache file name: the session's cache (at
/// design time the per-user cache root and a relative URL) or the
/// application's. `AFullPath` changes nothing. Both are "" when the folder is
/// not known.
void GetCacheVars(bool AUserCache, const std::string& AFileName, std::string& AFilePath, std::string& AUrl,
                  bool ADesign, bool AFullPath = true);
/// The extension the cache writes a graphic's class under ("png", "ico",
/// "jpg", "gif", "bmp"; "" for other classes); `AConvert` tells whether the
/// graphic is written as PNG (icons).
std::string ZQGraphicExtension(const vcl::TGraphic* AGraphic, bool& AConvert);
/// The cache name of a component: its and its owners' names up to the
/// session, outermost first, "_"-joined, then "_" + `AName` + "." + `AExt`;
/// only letters, digits, "-" and "_" remain in each part.
std::string ZQComponentCacheFileName(rtl::TComponent* AComponent, const std::string& AName, const std::string& AExt);
/// Text with every character outside letters, digits, "-" and "_" as "_".
std::string ZQSanitizeCacheName(const std::string& AText);
/// 32 hexadecimal digits of the SHA-256 of a graphic's class, size and pixels.
std::string ZQGraphicContentHash(const vcl::TGraphic& AGraphic);
/// The bytes of a picture the browser posted as Base64 text, checked before
/// anything is written: EIWZQJQuery for empty text, text of more than
/// `AMaxSize` bytes, data of another type than `AFormat`, a picture whose
/// header claims more than the controller's MaxPicturePixels (refused before
/// it is decoded) and a picture that does not decode in full; with `AStrict` also for text that is not
/// canonical Base64 (rtl::TryBase64DecodeStrict).
rtl::TBytes ZQDecodePostedPicture(const std::string& ABase64, std::int64_t AMaxSize, vcl::TImageFormat AFormat,
                                  bool AStrict = false);
/// "ZQSendLargeDataToUrl([...],<url>);": posts the picture held by the
/// script variable `ADataVar` as `ADataName`, with a file's own name
/// ("filename"), to a save URL.
std::string ZQPostPictureScript(const std::string& ADataName, const std::string& ADataVar,
                                const std::string& AFileName, const std::string& AUrl);
/// SHA-256 of bytes, as 64 lower-case hexadecimal digits.
std::string ZQSha256Hex(const void* AData, std::size_t ASize);

// ===========================================================================
// The picture sub-object
// ===========================================================================

/// The picture of a control (an icon, an image): a graphic held on the server
/// and written into the image cache, or an external (or data) URL. Reports
/// changes to its owner and, during a callback, to the owning control. Can
/// save the picture to a server file, fetching it from the browser when it
/// shows only an external URL.
class TIWZQPicture : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQPicture, rtl::TPersistent)

 public:
  /// A picture of `AOwner` cached under `ARenderName` (or `ACacheName`).
  TIWZQPicture(rtl::TPersistent* AOwner, const std::string& ARenderName, bool AUserCache = false,
               const std::string& ACacheName = "");
  /// Frees the graphic and unregisters the picture's save URL.
  ~TIWZQPicture() override;

  /// From another picture every published property; else the platform's.
  void Assign(rtl::TPersistent* Source) override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }

  /// The cache URL of the graphic ("" when empty); `AExtension` "" takes the
  /// graphic's own.
  virtual std::string SaveAndGetCacheURL(bool AForceUserCache, const std::string& AExtension);
  /// Loads a PNG, BMP, JPEG or GIF told by its first bytes (others go to the
  /// platform picture's own detection, which raises for unknown formats).
  void LoadFromStream(rtl::TStream& AStream);
  /// Loads the RCDATA resource of that name compiled into the program;
  /// nothing when there is none.
  void LoadFromResourceName(const std::string& AResName);
  /// Clears `Url`, `CacheName` and the graphic.
  void ResetProps();
  /// Saves the picture to the server file `AFileName`: the graphic directly;
  /// without one, during a callback, the image the browser shows, fetched by
  /// a script that posts it to the picture's save URL (with the page's
  /// request token). The file written is always `AFileName`, whatever the
  /// browser posts, and only when the post decodes in full as the picture
  /// type `AFileName`'s extension names (".jpg"/".jpeg", ".gif", ".bmp";
  /// PNG for any other); the write counts against the session's disk quota.
  void SaveImage(const std::string& AFileName);

  // --- properties ---
  const std::string& GetUrl() const { return FUrl; }
  void SetUrl(const std::string& AValue);
  const std::string& GetRenderName() const { return FRenderName; }
  void SetRenderName(const std::string& AValue) { FRenderName = AValue; }
  vcl::TPicture* GetPicture() const { return FPicture.get(); }
  /// Assigns; an error of the assignment is discarded.
  void SetPicture(vcl::TPicture* AValue);
  vcl::TGraphic* GetGraphic() const { return FPicture->GetGraphic(); }
  void SetGraphic(const vcl::TGraphic* AValue) { FPicture->SetGraphic(AValue); }
  bool GetUserCache() const { return IsBitSet(FFlags, 0); }
  void SetUserCache(bool AValue) { FFlags = static_cast<std::uint8_t>(BitSet(FFlags, 0, AValue)); }
  bool GetForceUserCache() const { return IsBitSet(FFlags, 1); }
  void SetForceUserCache(bool AValue) { FFlags = static_cast<std::uint8_t>(BitSet(FFlags, 1, AValue)); }
  bool GetFullPath() const { return IsBitSet(FFlags, 2); }
  void SetFullPath(bool AValue) { FFlags = static_cast<std::uint8_t>(BitSet(FFlags, 2, AValue)); }
  const std::string& GetCacheName() const { return FCacheName; }
  void SetCacheName(const std::string& AValue) { FCacheName = AValue; }
  const rtl::TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const rtl::TNotifyEvent& AValue) { FOnChange = AValue; }
  /// The largest image the browser may post to the save URL, in bytes
  /// (default 16 MiB); larger posts are refused and write nothing.
  std::int64_t GetMaxSaveSize() const { return FMaxSaveSize; }
  void SetMaxSaveSize(std::int64_t AValue) { FMaxSaveSize = AValue; }

  /// The owning control (the first owner with IIWZQJSContainer), or null.
  IIWZQJSContainer* GetZQJSContainer() const;
  /// The component the picture belongs to (through collection items), or null.
  rtl::TComponent* GetComponent() const;
  std::string GetSrc() { return DoGetSrc(); }
  bool GetEmpty() const;
  int GetWidth() const { return FPicture->GetWidth(); }
  int GetHeight() const { return FPicture->GetHeight(); }
  bool GetIsNull() { return DoGetIsNull(); }
  std::string GetCssStyle() { return DoGetCssStyle(); }
  /// The data URL the browser posts a saved image to ("" before the first
  /// save from the browser).
  const std::string& GetSaveImageUrl() const { return FSaveImageUrl; }

  /// Whether `Picture` goes into the form file.
  virtual bool IsPictureStored() { return FUrl.empty(); }

 protected:
  virtual std::string DoGetSrc();
  /// Tells the control, sets ForceUserCache, then fires OnChange.
  virtual void DoChange();
  virtual bool DoGetIsNull();
  virtual std::string DoGetCssStyle();

 private:
  void PictureChanged(rtl::TObject* Sender);
  void SaveImageData(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                     iw::THttpReply* AResponse);
  std::string EnsureSaveUrl(IIWZQJSContainer* AControl);

  rtl::TPersistent* FOwner;
  std::string FUrl;
  std::string FRenderName;
  std::unique_ptr<vcl::TPicture> FPicture;
  rtl::TNotifyEvent FOnChange;
  std::uint8_t FFlags = 0;
  std::string FCacheName;
  std::string FMapID;
  std::string FSaveImageUrl;
  std::string FSaveTarget;  // the file the next browser post writes to
  std::int64_t FMaxSaveSize = 16 * 1024 * 1024;
};

/// A picture that can also show image `ImageIndex` of an image list.
class TIWZQPictureEx : public TIWZQPicture {
  RTL_DECLARE_CLASS(TIWZQPictureEx, TIWZQPicture)

 public:
  TIWZQPictureEx(rtl::TPersistent* AOwner, const std::string& ARenderName, bool AUserCache = false,
                 const std::string& ACacheName = "");
  ~TIWZQPictureEx() override;

  std::string SaveAndGetCacheURL(bool AForceUserCache, const std::string& AExtension) override;
  bool IsPictureStored() override { return FImageIndex < 0 && GetUrl().empty(); }
  /// `Empty`, unless an image list and an index are set.
  bool IsDrawEmpty() const;
  /// The graphic to draw: the own graphic; the IZQImage list's graphic; or a
  /// new bitmap of the list's image drawn on `AIconBkColor` (clNone: the
  /// list's background). Pass it to FreeDrawGraphic afterwards.
  vcl::TGraphic* GetDrawGraphic(vcl::TColor AIconBkColor);
  /// Frees a graphic GetDrawGraphic made (only those) and clears the variable.
  void FreeDrawGraphic(vcl::TGraphic*& AGraphic);

  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// The list is watched: freeing it clears the reference.
  void SetImages(vcl::TCustomImageList* AValue);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AValue);

 protected:
  std::string DoGetSrc() override;
  bool DoGetIsNull() override;
  std::string DoGetCssStyle() override;

 private:
  class TWatcher;
  vcl::TCustomImageList* FImages = nullptr;
  int FImageIndex = -1;
  std::unique_ptr<TWatcher> FWatcher;
  std::unique_ptr<vcl::TGraphic> FDrawn;  // the bitmap GetDrawGraphic made last
};

// ===========================================================================
// Image preview options
// ===========================================================================

/// The members of TIWZQJQImagePreviewOptionsDistanceFromCursor.
#define ZQ_PREVIEW_DISTANCE(X)                             \
  X(pdTop, Top, Integer, Auto, "top", ZQDef(10))           \
  X(pdLeft, Left, Integer, Auto, "left", ZQDef(10))

/// Distance of the preview from the mouse pointer.
class TIWZQJQImagePreviewOptionsDistanceFromCursor : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQImagePreviewOptionsDistanceFromCursor, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_PREVIEW_DISTANCE)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PREVIEW_DISTANCE)
};

/// The members of TIWZQJQImagePreviewOptions. `Enable` is the owner's
/// switch, never written.
#define ZQ_IMAGE_PREVIEW_OPTIONS(X)                                                                            \
  X(ipEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())                                      \
  X(ipDistanceFromCursor, DistanceFromCursor, Obj(TIWZQJQImagePreviewOptionsDistanceFromCursor), Auto,         \
    "distanceFromCursor", ZQDef())                                                                             \
  X(ipPreloadImages, PreloadImages, Boolean, Auto, "preloadImages", ZQDef(true))                               \
  X(ipOnShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args("container,link"))                     \
  X(ipOnHide, OnHide, Func(TIWZQJSonFunc), Auto, "onHide", ZQDef().Args("container"))                          \
  X(ipOnLoad, OnLoad, Func(TIWZQJSonFunc), Auto, "onLoad", ZQDef().Args("img,link"))                           \
  X(ipContainerCss, ContainerCss, String, Auto, "containerCss", ZQDef("imgPreviewContainer"))                  \
  X(ipContainerLoadingClass, ContainerLoadingClass, String, Auto, "containerLoadingClass", ZQDef("loading"))   \
  X(ipThumbPrefix, ThumbPrefix, String, Auto, "thumbPrefix", ZQDef(""))                                        \
  X(ipSrcAttr, SrcAttr, String, Auto, "srcAttr", ZQDef("src"))                                                 \
  X(ipContainerWidth, ContainerWidth, Integer, Auto, "containerWidth", ZQDef(0))                               \
  X(ipContainerHeight, ContainerHeight, Integer, Auto, "containerHeight", ZQDef(0))                            \
  X(ipImgCSS, ImgCSS, JSon, Auto, "imgCSS", ZQDef("{}"))                                                       \
  X(ipShowOnCenter, ShowOnCenter, Boolean, Auto, "showOnCenter", ZQDef(false))                                 \
  X(ipHideBodyScrollOnHover, HideBodyScrollOnHover, Boolean, Auto, "hideBodyScrollOnHover", ZQDef(false))      \
  X(ipTrackMouse, TrackMouse, Boolean, Auto, "trackMouse", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQImagePreviewMember, ZQ_IMAGE_PREVIEW_OPTIONS)

/// Options of the image preview plugin of image-showing controls.
class TIWZQJQImagePreviewOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQImagePreviewOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// Creates the options of `AOwner` published as `APropName`; the plugin is
  /// started on `AJQuerySelector` ("" takes the owning control's element).
  static TIWZQJQImagePreviewOptions* CreateSingle(rtl::TPersistent* AOwner, const std::string& APropName,
                                                  const std::string& AJQuerySelector);
  void AddMembers() override;
  /// The plugin's script file (minified unless JavaScript debugging is on).
  std::string ImagePreviewJSFile() const;
  /// "<selector>.imgPreview(<options>);".
  std::string InitPluginJS();
  const std::string& GetJqSelector() const { return FJqSelector; }
  ZQ_OPTION_ACCESSORS(ZQ_IMAGE_PREVIEW_OPTIONS)

 private:
  std::string FJqSelector;
};

}  // namespace zq
