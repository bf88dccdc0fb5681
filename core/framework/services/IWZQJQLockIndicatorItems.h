// The items of a lock indicator: what the blocking plugin (jquery.blockUI)
// shows while a callback or a submit runs, and how. Each item is an option
// object whose members are the plugin's options, plus a message, a loading
// image, an optional control to block instead of the page and where to place
// the block. An item writes the script that blocks or unblocks with its
// options; the lock indicator component puts these scripts into per-event
// functions of the page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Classes.h"

namespace iw {
class TIWFont;
}

namespace zq {

class TIWZQJQCustomLockIndicator;
class TIWZQJQLockIndicators;

RTL_ENUM(TIWZQJQLockIndicatorImgColor, jqlisBlack, jqlisBlue, jqlisGreen, jqlisPink, jqlisRed)
RTL_ENUM(TIWZQJQLockIndicatorImgAlign, jqliiaLeft, jqliiaRight, jqliiaTop, jqliiaBottom)
RTL_ENUM(TIWZQJQLockIndicatorDefImages, jqlidiNone, jqlidiLoading1, jqlidiLoading2, jqlidiLoading3, jqlidiLoading4,
         jqlidiLoading5, jqlidiLoading6, jqlidiLoading7, jqlidiLoading8, jqlidiLoading9, jqlidiLoading10,
         jqlidiLoading11, jqlidiLoading12, jqlidiLoading13, jqlidiLoading14, jqlidiLoading15, jqlidiLoading16,
         jqlidiLoading17, jqlidiLoading18, jqlidiLoading19, jqlidiLoading20)
RTL_ENUM(TIWZQJQLockPositions, jqlpLeftTop, jqlpLeftCenter, jqlpLeftBottom, jqlpCenterTop, jqlpCenterCenter,
         jqlpCenterBottom, jqlpRightTop, jqlpRightCenter, jqlpRightBottom)

/// A built-in loading animation: file name and size in pixels.
struct TIWZQJQLockIndicatorDefImgRec {
  const char* ImageName;
  int Width;
  int Height;
};

/// Colour folder names by TIWZQJQLockIndicatorImgColor.
extern const std::array<const char*, 5> IWZQJQLockIndicatorStyleStr;
/// Position texts ("left top" ...) by TIWZQJQLockPositions.
extern const std::array<const char*, 9> IWZQJQLockPositionsStr;
/// The built-in images by TIWZQJQLockIndicatorDefImages.
extern const std::array<TIWZQJQLockIndicatorDefImgRec, 21> IWZQJQLockIndicatorDefImgList;

/// The type under which event functions hold the item that locks the page.
class TIWZQJQCustomLockIndicatorItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCustomLockIndicatorItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
};

/// The members of TIWZQJQLockIndicatorMsgSettings.
#define ZQ_LOCK_MESSAGE(X)                                                  \
  X(lmMessage, Message, String, Auto, "message", ZQDef("Please wait..."))   \
  X(lmVisible, Visible, Boolean, Auto, "visible", ZQDef(true))

/// The message of an item: text, visibility and font.
class TIWZQJQLockIndicatorMsgSettings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorMsgSettings, TIWZQJSon)

 public:
  TIWZQJQLockIndicatorMsgSettings(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQLockIndicatorMsgSettings() override;
  ZQ_OPTION_ENUM(TMember, ZQ_LOCK_MESSAGE)
  void AddMembers() override;

  /// The message's font (14 points, "Arial, Sans-Serif, Verdana"), made on first use.
  iw::TIWFont* GetFont();
  void SetFont(iw::TIWFont* AValue);
  ZQ_OPTION_ACCESSORS(ZQ_LOCK_MESSAGE)

 private:
  std::unique_ptr<iw::TIWFont> FFont;
};

/// The members of TIWZQJQLockIndicatorImageSettings. None is a plugin
/// option: they shape the message markup.
#define ZQ_LOCK_IMAGE(X)                                                                                   \
  X(liTheme, Theme, Enum(TIWZQJQLockIndicatorImgColor), Auto, "Theme",                                     \
    ZQDef(jqlisBlack).Names(ZQLockIndicatorStyleNames()).ServerOnly())                                     \
  X(liImage, Image, Enum(TIWZQJQLockIndicatorDefImages), Setter, "image",                                  \
    ZQDef(jqlidiNone).Names(ZQLockIndicatorImageNames()).ServerOnly())                                     \
  X(liAlignment, Alignment, Enum(TIWZQJQLockIndicatorImgAlign), Auto, "imageAlign",                        \
    ZQDef(jqliiaLeft).Names({"Left", "Right", "Top", "Bottom"}).ServerOnly())                              \
  X(liWidth, Width, Integer, Auto, "width", ZQDef(0).ServerOnly())                                         \
  X(liHeight, Height, Integer, Auto, "height", ZQDef(0).ServerOnly())
/// The colour folder names and the built-in image names, as enumeration texts.
TZQStringArray ZQLockIndicatorStyleNames();
TZQStringArray ZQLockIndicatorImageNames();

/// The image of an item: a built-in animation (colour, image, size) or a
/// custom picture, and its place beside the message.
class TIWZQJQLockIndicatorImageSettings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorImageSettings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_LOCK_IMAGE)
  void AddMembers() override;

  ZQ_OPTION_ACCESSORS(ZQ_LOCK_IMAGE)
  /// Also sets Width and Height to the built-in image's size.
  void SetImage(TIWZQJQLockIndicatorDefImages AValue);

  /// A picture shown instead of the built-in image, made on first use
  /// (owner: the lock indicator; image list: the indicator's). Changing it
  /// in the designer replaces the built-in image and its size.
  TIWZQPictureEx* GetCustomImage();
  /// Copies the picture.
  void SetCustomImage(TIWZQPictureEx* AValue);
  /// The custom image if it was made, else null.
  TIWZQPictureEx* PeekCustomImage() const { return FCustomImage.get(); }
  /// The lock indicator component found by walking the owners.
  TIWZQJQCustomLockIndicator* GetLockIndicator();

 private:
  void CustomImageChanged(rtl::TObject* Sender);

  std::unique_ptr<TIWZQPictureEx> FCustomImage;
};

class TIWZQJQLockIndicatorItem;

/// Where a block is placed (jQuery UI position arguments).
class TIWZQJQLockPositionOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQLockPositionOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQLockPositionOptions(TIWZQJQLockIndicatorItem* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;

  TIWZQJQLockPositions GetPosition() const { return FPosition; }
  void SetPosition(TIWZQJQLockPositions AValue) { FPosition = AValue; }
  /// Position relative to the item's control instead of the window.
  bool GetInElement() const { return FInElement; }
  void SetInElement(bool AValue) { FInElement = AValue; }
  /// Whether the lock script places the block at all.
  bool GetUseSettings() const { return FUseSettings; }
  void SetUseSettings(bool AValue) { FUseSettings = AValue; }
  /// {of, my, at} for the position utility.
  ISuperObject GetJSon();
  TIWZQJQLockIndicatorItem* GetLockIndicatorItem() const { return FOwner; }
  /// Copies Position, InElement and UseSettings.
  void Assign(rtl::TPersistent* Source) override;

 private:
  TIWZQJQLockIndicatorItem* FOwner;
  TIWZQJQLockPositions FPosition = jqlpCenterCenter;
  bool FInElement = false;
  bool FUseSettings = true;
};

/// The event functions that use an item (not owned).
class TIWZQJQLockIndicatorFuncs {
 public:
  /// Answers the position of the new entry.
  int Add(TIWZQFunc* AFunc);
  void Remove(TIWZQFunc* AFunc);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TIWZQFunc* GetItem(int AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }

 private:
  std::vector<TIWZQFunc*> FItems;
};

/// The members of TIWZQJQLockIndicatorItem. `Css` and `OverlayCSS` start
/// away from their defaults (see AfterConstruction).
#define ZQ_LOCK_ITEM(X)                                                                                      \
  X(liMessageSettings, MessageSettings, Obj(TIWZQJQLockIndicatorMsgSettings), Auto, "messageSetting",        \
    ZQDef().Owner())                                                                                         \
  X(liTitle, Title, String, Auto, "title", ZQDef("").Value(&TIWZQJQLockIndicatorItem::TitleValue))           \
  X(liDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(true))                                         \
  X(liTheme, Theme, Boolean, Auto, "theme", ZQDef(false))                                                    \
  X(liCss, Css, JSon, Auto, "css", ZQDef(ZQLockIndicatorDefaultCss()))                                       \
  X(liThemedCSS, ThemedCSS, JSon, Auto, "themedCSS", ZQDef(R"({"width":"30%","top":"40%","left":"35%"})"))   \
  X(liOverlayCSS, OverlayCSS, JSon, Auto, "overlayCSS",                                                      \
    ZQDef(R"({"backgroundColor":"#000","opacity":0.6,"cursor":"wait"})"))                                    \
  X(liCursorReset, CursorReset, String, Auto, "cursorReset", ZQDef(""))                                      \
  X(liGrowlCSS, GrowlCSS, JSon, Auto, "growlCSS", ZQDef(ZQLockIndicatorDefaultGrowlCss()))                   \
  X(liIFrameSrc, IFrameSrc, String, Auto, "iframeSrc", ZQDef(""))                                            \
  X(liForceIframe, ForceIframe, Boolean, Auto, "forceIframe", ZQDef(false))                                  \
  X(liBaseZ, BaseZ, Integer, Auto, "baseZ", ZQDef(1000))                                                     \
  X(liCenterX, CenterX, Boolean, Auto, "centerX", ZQDef(true))                                               \
  X(liCenterY, CenterY, Boolean, Auto, "centerY", ZQDef(true))                                               \
  X(liAllowBodyStretch, AllowBodyStretch, Boolean, Auto, "allowBodyStretch", ZQDef(true))                    \
  X(liBindEvents, BindEvents, Boolean, Auto, "bindEvents", ZQDef(true))                                      \
  X(liConstrainTabKey, ConstrainTabKey, Boolean, Auto, "constrainTabKey", ZQDef(true))                       \
  X(liFadeIn, FadeIn, Integer, Auto, "fadeIn", ZQDef(200))                                                   \
  X(liFadeOut, FadeOut, Integer, Auto, "fadeOut", ZQDef(400))                                                \
  X(liTimeout, Timeout, Integer, Auto, "timeout", ZQDef(0))                                                  \
  X(liShowOverlay, ShowOverlay, Boolean, Auto, "showOverlay", ZQDef(true))                                   \
  X(liFocusInput, FocusInput, Boolean, Auto, "focusInput", ZQDef(true))                                      \
  X(liOnBlock, OnBlock, Func(TIWZQJSonFunc), Auto, "onBlock", ZQDef())                                       \
  X(liOnUnblock, OnUnblock, Func(TIWZQJSonFunc), Auto, "onUnblock", ZQDef().Args("element, options"))        \
  X(liQuirksmodeOffsetHack, QuirksmodeOffsetHack, Integer, Auto, "quirksmodeOffsetHack", ZQDef(4))           \
  X(liBlockMsgClass, BlockMsgClass, String, Auto, "blockMsgClass", ZQDef("blockMsg"))                        \
  X(liIgnoreIfBlocked, IgnoreIfBlocked, Boolean, Auto, "ignoreIfBlocked", ZQDef(false))                      \
  X(liOnOverlayClick, OnOverlayClick, Func(TIWZQJSonFunc), Auto, "onOverlayClick", ZQDef())                  \
  X(liImageSetting, ImageSetting, Obj(TIWZQJQLockIndicatorImageSettings), Auto, "imageSettings", ZQDef())    \
  X(liFocusableElements, FocusableElements, String, Auto, "focusableElements", ZQDef(":input:enabled:visible"))
/// The defaults of `Css` and `GrowlCSS`.
const char* ZQLockIndicatorDefaultCss();
const char* ZQLockIndicatorDefaultGrowlCss();

/// One lock setting: the plugin's options, message, image, optional control
/// and position.
class TIWZQJQLockIndicatorItem : public TIWZQJQCustomLockIndicatorItem, public IIWZQLockIndicatorItem {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorItem, TIWZQJQCustomLockIndicatorItem)

 public:
  explicit TIWZQJQLockIndicatorItem(rtl::TCollection* Collection);
  ~TIWZQJQLockIndicatorItem() override;
  ZQ_OPTION_ENUM(TMember, ZQ_LOCK_ITEM)
  /// Gives Css and OverlayCSS their start values.
  void AfterConstruction() override;
  void AddMembers() override;
  std::string GetDisplayName() const override;

  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  /// The hook of "title": null when empty.
  static bool TitleValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

  /// The item's name, or "<component HTML name>_<position>" when none is set.
  std::string GetName() const;
  void SetName(const std::string& AValue) { FName = AValue; }
  bool IsNameStored() const { return !FName.empty(); }
  /// The control blocked instead of the page (null: the page).
  rtl::TComponent* GetControl() const { return FControl; }
  void SetControl(rtl::TComponent* AValue);
  /// The control's HTML name; "" without a control.
  std::string GetControlHTMLName() const;
  TIWZQJQLockPositionOptions* GetPositionOptions();
  /// The position options if they were made, else null.
  TIWZQJQLockPositionOptions* PeekPositionOptions() const { return FPositionOptions.get(); }
  void SetPositionOptions(TIWZQJQLockPositionOptions* AValue);
  TIWZQJQLockIndicators* GetListOwner() const;
  TIWZQJQCustomLockIndicator* GetIndicator() const;

  ZQ_OPTION_ACCESSORS(ZQ_LOCK_ITEM)

  /// The image source: the custom picture, else the built-in animation's
  /// link below the style base; "" without either.
  std::string GetImageSrc();
  /// The markup shown in the block: image and message span.
  std::string GetMessageHTML();
  /// The plugin options of a lock (AUnload false) or an unlock.
  std::string GetPropSettings(bool AUnload);
  /// The script that blocks (AUnload false) or unblocks.
  std::string GetJQueryScript(bool AUnload);
  /// Blocks now: in the callback response during a callback, else with the next render.
  void Lock();
  void Unlock();
  void AddFunc(TIWZQFunc* AFunc);
  void DelFunc(TIWZQFunc* AFunc);
  /// The event functions using the item, or null before the first one.
  TIWZQJQLockIndicatorFuncs* GetFuncs() const { return FFuncs.get(); }

  // IIWZQLockIndicatorItem
  rtl::TComponent* GetLockIndicator() override;
  int GetItemPosition() override { return GetIndex(); }
  bool GetOwnedByServerController() override;
  void AddEventFunc(TIWZQFunc* AFunc) override { AddFunc(AFunc); }
  void RemoveEventFunc(TIWZQFunc* AFunc) override { DelFunc(AFunc); }

 private:
  ISuperObject AddMessage(ISuperObject AJson);

  rtl::TComponent* FControl = nullptr;
  std::string FName;
  std::unique_ptr<TIWZQJQLockPositionOptions> FPositionOptions;
  std::unique_ptr<TIWZQJQLockIndicatorFuncs> FFuncs;
};

/// The items of a lock indicator component.
class TIWZQJQLockIndicators : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicators, TIWZQJSonList)

 public:
  TIWZQJQLockIndicators(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQLockIndicatorItem* Add() { return static_cast<TIWZQJQLockIndicatorItem*>(TIWZQJSonList::Add()); }
  TIWZQJQLockIndicatorItem* Insert(int AIndex) {
    return static_cast<TIWZQJQLockIndicatorItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQLockIndicatorItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQLockIndicatorItem*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first item whose Name equals AName (any case), or null.
  TIWZQJQLockIndicatorItem* ItemByName(const std::string& AName) const;
  /// Every item bound to AComponent loses its control.
  void ControlDestroyed(rtl::TComponent* AComponent);
  /// The owning component.
  TIWZQJQCustomLockIndicator* GetLockIndicator() const;

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;
};

}  // namespace zq
