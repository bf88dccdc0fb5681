// The image: one picture inside a region of the page, from the picture
// property (a graphic or a URL), from a blob or graphic field through the
// data link, or swapped by a script during a callback. It can take the
// picture's size, fit the picture proportionally into the control, centre
// it, carry a title and a click handler, and start the hover preview and the
// jQuery Zoom plugin. Other components recognise it by
// IIWZQJQCustomImageInterface and put their pictures into it.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQFunc;
class TIWZQJSonFunc;
class TIWZQPicture;
class TIWZQJQImagePreviewOptions;
class TIWZQJQCustomImage;

/// The "align" attribute of the img element (ialNone: none).
RTL_ENUM(TIWZQJQImageAlignment, ialNone, ialLeft, ialRight, ialMiddle, ialTop, ialBottom)
/// What starts the zoom.
RTL_ENUM(TIWZQJQImageZoomerON, jqizoMouseOver, jqizoGrab, jqizoClick, jqizoToggle)

/// Raised after the image's Enabled changed.
using TIWZQStateChangedEvent = rtl::TDelegate<void(rtl::TObject* Sender, bool ANewState)>;

/// The members of TIWZQJQImageZoomerOptions; `Enable` is the image's switch
/// for the plugin and never written.
#define ZQ_IMAGE_ZOOMER_OPTIONS(X)                                                                    \
  X(izEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())                              \
  X(izOn, On_, Enum(TIWZQJQImageZoomerON), Auto, "on",                                                 \
    ZQDef(jqizoMouseOver).Names({"mouseover", "grab", "click", "toggle"}))                             \
  X(izDuration, Duration, Integer, Auto, "duration", ZQDef(120))                                       \
  X(izTouch, Touch, Boolean, Auto, "touch", ZQDef(true))                                               \
  X(izMagnify, Magnify, Double, Auto, "magnify", ZQDef(1.0))                                           \
  X(izCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback", ZQDef())                            \
  X(izZoomIn, OnZoomIn, Func(TIWZQJSonFunc), Auto, "onZoomIn", ZQDef())                                \
  X(izZoomOut, OnZoomOut, Func(TIWZQJSonFunc), Auto, "onZoomOut", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQImageZoomerMember, ZQ_IMAGE_ZOOMER_OPTIONS)

/// The jQuery Zoom plugin's options. `Target` names the control whose
/// element receives the enlarged picture (written as the raw DOM element).
class TIWZQJQImageZoomerOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQImageZoomerOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ISuperObject GetJSon() override;
  void Assign(rtl::TPersistent* Source) override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_IMAGE_ZOOMER_OPTIONS)

  vcl::TControl* GetTarget() const { return FTarget; }
  void SetTarget(vcl::TControl* AValue);
  /// The plugin file (minified unless JavaScript debugging is on).
  std::string GetZoomerJSFile() const;
  /// "<outer element>.zoom(<options>);".
  std::string InitPluginJS();

 private:
  vcl::TControl* FTarget = nullptr;
};

/// Drag, drop and resize act on the image's outer element.
class TIWZQJQImageDragOptions : public TIWZQJQDragOptions {
  RTL_DECLARE_CLASS(TIWZQJQImageDragOptions, TIWZQJQDragOptions)
 public:
  using TIWZQJQDragOptions::TIWZQJQDragOptions;
  std::string GetJQHTMLName() override;
};
class TIWZQJQImageDropOptions : public TIWZQJQDropOptions {
  RTL_DECLARE_CLASS(TIWZQJQImageDropOptions, TIWZQJQDropOptions)
 public:
  using TIWZQJQDropOptions::TIWZQJQDropOptions;
  std::string GetJQHTMLName() override;
};
class TIWZQJQImageResizeOptions : public TIWZQJQResizeOptions {
  RTL_DECLARE_CLASS(TIWZQJQImageResizeOptions, TIWZQJQResizeOptions)
 public:
  using TIWZQJQResizeOptions::TIWZQJQResizeOptions;
  std::string GetJQHTMLName() override;
};

/// The width and height style of a picture of `AWidth` x `AHeight` fitted
/// into a `ABoxWidth` x `ABoxHeight` control keeping its aspect ratio (a
/// square counts as taller than wide): "width:100px;height:50px;".
std::string ZQImageFitStyle(int AWidth, int AHeight, int ABoxWidth, int ABoxHeight);

/// The image's behaviour; TIWZQJQImage publishes it.
class TIWZQJQCustomImage : public TIWZQJQContainer,
                           public IIWZQWidgetWriter,
                           public IIWZQFuncAdapter,
                           public IIWZQJQCustomImageInterface,
                           public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomImage, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomImage(rtl::TComponent* AOwner);
  ~TIWZQJQCustomImage() override;

  /// The picture, created on first use (cached under the HTML name).
  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  TIWZQFunc* GetOnClick();
  void SetOnClick(TIWZQFunc* AValue);
  bool HasOnClick() const { return FOnClick != nullptr; }
  TIWZQJQImagePreviewOptions* GetPreviewOptions();
  void SetPreviewOptions(TIWZQJQImagePreviewOptions* AValue);
  bool HasPreviewOptions() const { return FPreviewOptions.Has(); }
  TIWZQJQImageZoomerOptions* GetZoomOptions() { return FZoomOptions.Get(this, "ZoomOptions"); }
  void SetZoomOptions(TIWZQJQImageZoomerOptions* AValue) { GetZoomOptions()->Assign(AValue); }
  bool HasZoomOptions() const { return FZoomOptions.Has(); }

  bool GetAutoImageSize() const { return FAutoImageSize; }
  void SetAutoImageSize(bool AValue);
  /// A change during a callback sets the img element's title.
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue);
  TIWZQJQImageAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TIWZQJQImageAlignment AValue) { FAlignment = AValue; }
  bool GetForceCreateDOMElem() const { return FForceCreateDOMElem; }
  void SetForceCreateDOMElem(bool AValue) { FForceCreateDOMElem = AValue; }
  const std::string& GetImageCss() const { return FImageCss; }
  void SetImageCss(const std::string& AValue) { FImageCss = AValue; }
  bool GetProportional() const { return FProportional; }
  void SetProportional(bool AValue);
  bool GetCenter() const { return FCenter; }
  void SetCenter(bool AValue);
  const TIWZQStateChangedEvent& GetOnStateChanged() const { return FOnStateChanged; }
  void SetOnStateChanged(const TIWZQStateChangedEvent& AValue) { FOnStateChanged = AValue; }
  /// A change raises OnStateChanged.
  void SetEnabled(bool AValue) override;
  /// With AutoImageSize the control only moves.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  /// The script that puts a new source into the img element: `ASrc` a
  /// script expression (`AJSVar`) or a text written as a string literal.
  std::string jsAjaxSetImageSource(const std::string& ASrc, bool AJSVar);
  /// Refreshes the design view (design mode only).
  void PictureChanged(rtl::TObject* Sender = nullptr);
  /// Writes the picture to a server file (see TIWZQPicture::SaveImage).
  void SaveImage(const std::string& AFileName);
  bool SendAjaxResponse() { return GetGenerateAjaxResponse(nullptr); }
  /// The picture a field shows was written to the session's cache: its URL.
  void UpdateFromField();

  // --- IIWZQFuncAdapter (the click event) ---------------------------------------
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override { return TIWZQJQContainer::GetHTMLName(); }
  std::string GetIWCLName() override { return TIWZQJQContainer::GetIWCLName(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

  // --- render -------------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_IMG"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override;
  /// The first render: the plugins' start-up calls (proportional fit, preview,
  /// zoom) in one entry; a callback writes the changes queued in it (a new
  /// source, a new title) in one entry.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetAfterResizeScript() override;
  /// Fits the picture again from its own natural size.
  std::string jsResizeProportional();
  /// The plugins' start-up calls run on in one text ("" when none starts).
  std::string PluginsScript();
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetPluginDestroyJs() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  const rtl::TClassInfo* GetJQDragOptionsClass() override { return TIWZQJQImageDragOptions::StaticClass(); }
  const rtl::TClassInfo* GetJQDropOptionsClass() override { return TIWZQJQImageDropOptions::StaticClass(); }
  const rtl::TClassInfo* GetJQResizeOptionsClass() override { return TIWZQJQImageResizeOptions::StaticClass(); }

  // --- data link ----------------------------------------------------------------------
  void DataLinkActiveChange() override;
  void DataLinkDataChange() override;
  void ResetJSonProps() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// What a callback changes of the img element.
  enum TImageChange { icPicture, icTitle };
  /// The script of a change queued in a callback.
  virtual std::string ChangeScript(TImageChange AChange);

 private:
  /// Queues the change for the callback's answer (nothing outside a callback).
  void ChangeInBrowser(TImageChange AChange);
  /// Shows the field's picture, or clears the URL for a missing, null or
  /// non-picture field.
  void FieldTest();
  std::string SizeStyle();

  std::unique_ptr<TIWZQPicture> FPicture;
  std::unique_ptr<TIWZQFunc> FOnClick;
  TZQOptionSlot<TIWZQJQImagePreviewOptions> FPreviewOptions;
  TZQOptionSlot<TIWZQJQImageZoomerOptions> FZoomOptions;
  bool FAutoImageSize = false;
  bool FForceCreateDOMElem = true;
  bool FProportional = false;
  bool FCenter = false;
  TIWZQJQImageAlignment FAlignment = ialNone;
  std::string FTitle;
  std::string FImageCss;
  std::string FFieldFile;  // the cache file the data link wrote last
  TIWZQStateChangedEvent FOnStateChanged;
  /// The changes of TImageChange queued in a callback.
  TZQChangeSet FChanges;
};

/// The published image.
class TIWZQJQImage : public TIWZQJQCustomImage {
  RTL_DECLARE_CLASS(TIWZQJQImage, TIWZQJQCustomImage)

 public:
  using TIWZQJQCustomImage::TIWZQJQCustomImage;
};

}  // namespace zq
