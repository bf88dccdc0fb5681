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

#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQJSonList.h"
#include "core/framework/IWZQPicture.h"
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

/// The message of an item: text, visibility and font.
class TIWZQJQLockIndicatorMsgSettings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorMsgSettings, TIWZQJSon)

 public:
  TIWZQJQLockIndicatorMsgSettings(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQLockIndicatorMsgSettings() override;
  void AddMembers() override;

  /// The message's font (14 points, "Arial, Sans-Serif, Verdana"), made on first use.
  iw::TIWFont* GetFont();
  void SetFont(iw::TIWFont* AValue);
  std::string GetMessage() { return GetStringValue(0); }
  void SetMessage(const std::string& AValue) { SetStringValue(0, AValue); }
  bool GetVisible() { return GetBooleanValue(1); }
  void SetVisible(bool AValue) { SetBooleanValue(1, AValue); }

 private:
  std::unique_ptr<iw::TIWFont> FFont;
};

/// The image of an item: a built-in animation (colour, image, size) or a
/// custom picture, and its place beside the message.
class TIWZQJQLockIndicatorImageSettings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorImageSettings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;

  TIWZQJQLockIndicatorImgColor GetTheme() { return static_cast<TIWZQJQLockIndicatorImgColor>(GetEnumerValue(0)); }
  void SetTheme(TIWZQJQLockIndicatorImgColor AValue) { SetEnumerValue(0, static_cast<rtl::Byte>(AValue)); }
  TIWZQJQLockIndicatorDefImages GetImage() { return static_cast<TIWZQJQLockIndicatorDefImages>(GetEnumerValue(1)); }
  /// Also sets Width and Height to the built-in image's size.
  void SetImage(TIWZQJQLockIndicatorDefImages AValue);
  TIWZQJQLockIndicatorImgAlign GetAlignment() { return static_cast<TIWZQJQLockIndicatorImgAlign>(GetEnumerValue(2)); }
  void SetAlignment(TIWZQJQLockIndicatorImgAlign AValue) { SetEnumerValue(2, static_cast<rtl::Byte>(AValue)); }
  int GetWidth() { return GetIntegerValue(3); }
  void SetWidth(int AValue) { SetIntegerValue(3, AValue); }
  int GetHeight() { return GetIntegerValue(4); }
  void SetHeight(int AValue) { SetIntegerValue(4, AValue); }

  /// A picture shown instead of the built-in image, made on first use
  /// (owner: the lock indicator; image list: the indicator's). Changing it
  /// in the designer replaces the built-in image and its size.
  TIWZQPictureEx* GetCustomImage();
  /// Copies the picture.
  void SetCustomImage(TIWZQPictureEx* AValue);
  /// The custom image if it was made, else null.
  TIWZQPictureEx* PeekCustomImage() const { return FCustomImage.get(); }
  /// The custom image is no plugin option.
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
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

/// One lock setting: the plugin's options, message, image, optional control
/// and position.
class TIWZQJQLockIndicatorItem : public TIWZQJQCustomLockIndicatorItem, public IIWZQLockIndicatorItem {
  RTL_DECLARE_CLASS(TIWZQJQLockIndicatorItem, TIWZQJQCustomLockIndicatorItem)

 public:
  explicit TIWZQJQLockIndicatorItem(rtl::TCollection* Collection);
  ~TIWZQJQLockIndicatorItem() override;
  /// Gives Css and OverlayCSS their start values.
  void AfterConstruction() override;
  void AddMembers() override;
  std::string GetDisplayName() const override;

  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;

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

  TIWZQJQLockIndicatorMsgSettings* GetMessageSettings() {
    return static_cast<TIWZQJQLockIndicatorMsgSettings*>(GetObjValue(0));
  }
  TIWZQJQLockIndicatorImageSettings* GetImageSetting() {
    return static_cast<TIWZQJQLockIndicatorImageSettings*>(GetObjValue(28));
  }
  std::string GetTitle() { return GetStringValue(1); }
  void SetTitle(const std::string& AValue) { SetStringValue(1, AValue); }
  std::string GetCss() { return GetJSonValue(4); }
  void SetCss(const std::string& AValue) { SetJSonValue(4, AValue); }
  std::string GetOverlayCSS() { return GetJSonValue(6); }
  void SetOverlayCSS(const std::string& AValue) { SetJSonValue(6, AValue); }
  int GetFadeOut() { return GetIntegerValue(18); }
  void SetFadeOut(int AValue) { SetIntegerValue(18, AValue); }
  TIWZQJSonFunc* GetOnUnblock() { return GetFuncValue(23); }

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
