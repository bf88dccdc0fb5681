// The region container: the general panel of the desktop components, a
// framework region rendered as a DIV with the jQuery UI widget classes that
// holds child controls. It adds a background picture or a linear gradient
// written per browser family, appearance settings that hide single borders
// and round the corners, the choice whether the framework's own border style
// is rendered (full render and callback update), and, for a region aligned
// to an edge of its parent, a splitter: a grip the user drags, whose new
// position and size come back in the page's hidden input "<name>_data" and
// are applied on the server (then OnSplit runs). The slide and sticky
// panels, the layout panes, the group-box header, the responsive-list items
// and other subsystems' panels derive from it and rely on its constructor
// defaults, RenderHTML, GetFlag/SetFlag and its Css handling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/classes/Classes.h"

namespace iw {
class TIWApplication;
}  // namespace iw

namespace zq {

class TIWZQPicture;
class TIWZQJQCustomRegion;

/// The borders of a region the appearance settings can hide.
RTL_ENUM(TZQJQAppearanceBorders, jqasbTop, jqasbLeft, jqasbRight, jqasbBottom)
using TZQJQAppearanceBordersSet = rtl::TSet<TZQJQAppearanceBorders>;
/// The direction a linear gradient runs in (from the start colour).
RTL_ENUM(TIWZQGradientOrientation, gotoBottom, gotoRight, gotoTop, gotoLeft)

/// The class of a region's element without the corner class.
inline constexpr const char* ZQRegionDefaultCss = "ui-widget ui-widget-content";

/// The class the framework renders for a control less the control's own
/// `ACss` in front: for controls that write their class attribute themselves.
std::string ZQClassMarksWithoutCss(std::string AClass, const std::string& ACss);

/// Which borders of a region show and whether its corners are rounded.
class TZQJQAppearanceSettings : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TZQJQAppearanceSettings, rtl::TPersistent)

 public:
  explicit TZQJQAppearanceSettings(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* ASource) override;

  /// All four borders by default (the property keeps its historic spelling).
  TZQJQAppearanceBordersSet GetBorderVisibilty() const { return FBorderVisibilty; }
  void SetBorderVisibilty(TZQJQAppearanceBordersSet AValue) { FBorderVisibilty = AValue; }
  bool IsBorderVisibiltyStored() const { return !AllBordersVisible(); }
  bool AllBordersVisible() const;
  bool GetCorners() const { return FCorners; }
  void SetCorners(bool AValue) { FCorners = AValue; }

  /// Adds "ui-corner-all" to the tag's class (when Corners and missing) and
  /// sets each hidden border to "0px" in its style; nothing for a null tag.
  void ApplyOptions(iw::TIWHTMLTag* ATag);

 private:
  rtl::TPersistent* FOwner;
  TZQJQAppearanceBordersSet FBorderVisibilty{jqasbTop, jqasbLeft, jqasbRight, jqasbBottom};
  bool FCorners = true;
};

/// A background running from one colour to another, written in the form the
/// browser of the session understands.
class TIWZQLinearGradient : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQLinearGradient, rtl::TPersistent)

 public:
  explicit TIWZQLinearGradient(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// From another gradient every published property; else the platform's.
  void Assign(rtl::TPersistent* ASource) override;

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  TIWZQGradientOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TIWZQGradientOrientation AValue) { FOrientation = AValue; }
  vcl::TColor GetStartColor() const { return FStartColor; }
  void SetStartColor(vcl::TColor AValue) { FStartColor = AValue; }
  vcl::TColor GetEndColor() const { return FEndColor; }
  void SetEndColor(vcl::TColor AValue) { FEndColor = AValue; }

  /// The style declaration of the gradient for the browser of `AApplication`
  /// (without a closing ";"): the "-ms-" form for Internet Explorer 10, the
  /// filter for other Internet Explorers, "-moz-" for Firefox, "-webkit-"
  /// for Chrome and Safari, "" for any other browser or no session.
  std::string GetStyleAttr(const iw::TIWApplication* AApplication) const;

 private:
  rtl::TPersistent* FOwner;
  bool FEnabled = false;
  TIWZQGradientOrientation FOrientation = gotoBottom;
  vcl::TColor FStartColor = vcl::clNone;
  vcl::TColor FEndColor = vcl::clNone;
};

/// The border options of a region (and of the group box): no border.
class TIWZQRegionBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQRegionBorderOptions, TIWZQContainerBorderOptions)

 public:
  using TIWZQContainerBorderOptions::TIWZQContainerBorderOptions;
};

/// The region's behaviour; TIWZQJQRegion publishes it.
class TIWZQJQCustomRegion : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomRegion, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomRegion(rtl::TComponent* AOwner);
  ~TIWZQJQCustomRegion() override;

  // --- the region's own flags: 0 Splitter, 1 ZQRenderAsyncSize, 2 ZQRenderIWBorders ---
  bool GetFlag(int ABit) const { return IsBitSet(FRegionFlags, static_cast<std::uint8_t>(ABit)); }
  void SetFlag(int ABit, bool AValue);
  bool GetSplitter() const { return GetFlag(0); }
  void SetSplitter(bool AValue) { SetFlag(0, AValue); }
  bool GetZQRenderAsyncSize() const { return GetFlag(1); }
  void SetZQRenderAsyncSize(bool AValue) { SetFlag(1, AValue); }
  /// Flag 2, but false whenever appearance settings exist that hide a border.
  bool GetZQRenderIWBorders(int ABit = 2) const;
  void SetZQRenderIWBorders(bool AValue) { SetFlag(2, AValue); }

  // --- owned objects (created on first read; setters copy) ---------------------------
  TIWZQPicture* GetBackground();
  void SetBackground(TIWZQPicture* AValue);
  bool HasBackground() const { return FBackground != nullptr; }
  TIWZQBackgroundType GetBackgroundType() const { return FBackgroundType; }
  void SetBackgroundType(TIWZQBackgroundType AValue) { FBackgroundType = AValue; }
  TIWZQLinearGradient* GetLinearGradient();
  void SetLinearGradient(TIWZQLinearGradient* AValue);
  bool HasLinearGradient() const { return FLinearGradient != nullptr; }
  TZQJQAppearanceSettings* GetZQAppearanceSettings();
  void SetZQAppearanceSettings(TZQJQAppearanceSettings* AValue);
  bool HasZQAppearanceSettings() const { return FAppearance != nullptr; }
  const rtl::TNotifyEvent& GetOnSplit() const { return FOnSplit; }
  void SetOnSplit(const rtl::TNotifyEvent& AValue) { FOnSplit = AValue; }

  // --- Css: an emptied class survives the form file as "@" ----------------------------
  /// The class; "@" for an empty class while the region is written to a form file.
  std::string GetCss() const;
  /// "@" read from a form file is the empty class.
  void SetCss(const std::string& AValue) override;
  bool IsCssStored() const { return GetCss() != ZQRegionDefaultCss; }

  // --- rendering ------------------------------------------------------------------------
  /// The background (picture, else an enabled gradient) and the class; nothing
  /// for a null tag.
  void AddHTMLStyle(iw::TIWHTMLTag* ATag);
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The region writes its class itself: only the marks the bases add to it.
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return GetFlag(1); }
  bool RenderAsyncBorders() override { return GetZQRenderIWBorders(2); }
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  /// A callback's new background picture (the first render writes nothing
  /// here); the panels built on the region write their plugin after it.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // --- the splitter's input -------------------------------------------------------------
  /// The container's names, then "<HTML name>_data" for an edge-aligned splitter.
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// Hands "<HTML name>_data" to SetValue.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// "position,size" of an edge-aligned splitter region ("" is ignored; a part
  /// that is no integer raises the conversion error and changes nothing),
  /// then the parent realigns and OnSplit runs.
  void SetValue(const std::string& AValue) override;
  /// Whether a splitter applies: Splitter on and aligned to an edge.
  bool SplitterActive() const;

  // --- designer ---------------------------------------------------------------------------
  bool AcceptDesignTimeControlWithin(vcl::TControl*, std::string&, bool&) override { return true; }
  iw::TIWHTMLTagPtr GetDesignTag() override;

 protected:
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  /// Appends the grip of an edge-aligned splitter and gives the page its input.
  void RenderSplitter(iw::TIWHTMLTag& ATag, iw::TIWCompContext& AContext);

  rtl::Byte FRegionFlags = 0;
  std::unique_ptr<TIWZQPicture> FBackground;
  TIWZQBackgroundType FBackgroundType = btStretch;
  std::unique_ptr<TIWZQLinearGradient> FLinearGradient;
  std::unique_ptr<TZQJQAppearanceSettings> FAppearance;
  rtl::TNotifyEvent FOnSplit;
  /// The background picture changed in a callback: its answer shows it.
  bool FBackgroundChanged = false;
};

/// Publishes what the region publishes on the class `T` (the region and the
/// panels derived from its behaviour).
template <class T>
void ZQPublishRegion(rtl::TClassBuilder<T>& c) {
  c.Prop("Splitter", &T::GetSplitter, &T::SetSplitter).Default(false);
  c.Prop("OnSplit", &T::GetOnSplit, &T::SetOnSplit);
  c.Prop("ClipRegion", &T::GetClip, &T::SetClip).Default(false);
  c.Prop("Background", &T::GetBackground, &T::SetBackground)
      .Stored(&T::HasBackground);
  // The background type has no type information of its own: published by ordinal.
  c.Prop("BackgroundType", [](T* o) { return static_cast<int>(o->GetBackgroundType()); },
         [](T* o, int v) { o->SetBackgroundType(static_cast<TIWZQBackgroundType>(v)); })
      .Default(0);
  c.Prop("Css", [](T* o) { return o->GetCss(); },
         [](T* o, const std::string& v) { o->SetCss(v); })
      .Stored(&T::IsCssStored);
  c.Prop("LinearGradient", &T::GetLinearGradient, &T::SetLinearGradient)
      .Stored(&T::HasLinearGradient);
  c.Prop("ZQRenderAsyncSize", &T::GetZQRenderAsyncSize, &T::SetZQRenderAsyncSize)
      .Default(true);
  c.Prop("JQDragOptions", &T::GetJQDragOptions, &T::SetJQDragOptions);
  c.Prop("JQDropOptions", &T::GetJQDropOptions, &T::SetJQDropOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ZQRenderIWBorders", [](T* o) { return o->GetZQRenderIWBorders(2); },
         [](T* o, bool v) { o->SetZQRenderIWBorders(v); })
      .Default(true);
  c.Prop("ZQAppearanceSettings", &T::GetZQAppearanceSettings, &T::SetZQAppearanceSettings);
  c.Prop("JQResizeOptions", &T::GetJQResizeOptions, &T::SetJQResizeOptions);
}

/// The published region.
class TIWZQJQRegion : public TIWZQJQCustomRegion {
  RTL_DECLARE_CLASS(TIWZQJQRegion, TIWZQJQCustomRegion)

 public:
  using TIWZQJQCustomRegion::TIWZQJQCustomRegion;
};

}  // namespace zq
