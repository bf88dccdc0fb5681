// The Slimbox lightbox: a non-visual component that shows listed controls
// of the page in a Slimbox2 lightbox, one by one or as a group stepped
// through with previous and next. It stays off until `Enable` is set.
#pragma once

#include <memory>
#include <string>

#include "components/rich/IWZQJQLightbox.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomSlimBox;

/// A listed control and the title of its link.
class TIWZQJQSlimBoxControl : public TIWZQJQLightboxControl {
  RTL_DECLARE_CLASS(TIWZQJQSlimBoxControl, TIWZQJQLightboxControl)

 public:
  using TIWZQJQLightboxControl::TIWZQJQLightboxControl;
  rtl::TCollection* GetControlList() const { return GetCollection(); }
};

/// The controls a Slimbox shows.
class TIWZQJQSlimBoxControlList : public TIWZQJQLightboxControlList {
  RTL_DECLARE_CLASS(TIWZQJQSlimBoxControlList, TIWZQJQLightboxControlList)

 public:
  explicit TIWZQJQSlimBoxControlList(rtl::TPersistent* AOwner);
  TIWZQJQSlimBoxControl* Add() { return static_cast<TIWZQJQSlimBoxControl*>(TZQCollection::Add()); }
  TIWZQJQSlimBoxControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQSlimBoxControl*>(TZQCollection::GetItem(AIndex));
  }
  /// The Slimbox that owns the list (through the owners), or null.
  TIWZQJQCustomSlimBox* GetSlimBox() const;
};

/// The members of TIWZQJQSlimBoxOptions; the key lists are filled when the
/// object is made.
#define ZQ_SLIMBOX_OPTIONS(X)                                                                                   \
  X(sbLoop, Loop, Boolean, Auto, "loop", ZQDef(false))                                                          \
  X(sbOverlayOpacity, OverlayOpacity, Variant, Auto, "overlayOpacity",                                          \
    ZQDef(rtl::Variant(rtl::Currency::FromScaled(8000))))                                                       \
  X(sbOverlayFadeDuration, OverlayFadeDuration, Integer, Auto, "overlayFadeDuration", ZQDef(400))               \
  X(sbResizeDuration, ResizeDuration, Integer, Auto, "resizeDuration", ZQDef(400))                              \
  X(sbResizeEasing, ResizeEasing, String, Auto, "resizeEasing", ZQDef("swing"))                                 \
  X(sbInitialWidth, InitialWidth, Integer, Auto, "initialWidth", ZQDef(250))                                    \
  X(sbInitialHeight, InitialHeight, Integer, Auto, "initialHeight", ZQDef(250))                                 \
  X(sbContainerFadeDuration, ContainerFadeDuration, Integer, Auto, "ContainerFadeDuration", ZQDef(400))         \
  X(sbCaptionAnimationDuration, CaptionAnimationDuration, Integer, Auto, "captionAnimationDuration", ZQDef(400)) \
  X(sbCounterText, CounterText, String, Auto, "counterText", ZQDef("Container {x} of {y}"))                     \
  X(sbCloseKeys, CloseKeys, SimpleArray, Auto, "closeKeys", ZQDef())                                            \
  X(sbPreviousKeys, PreviousKeys, SimpleArray, Auto, "previousKeys", ZQDef())                                   \
  X(sbNextKeys, NextKeys, SimpleArray, Auto, "nextKeys", ZQDef())                                               \
  X(sbMaxImageWidth, MaxImageWidth, Integer, Auto, "maxImageWidth", ZQDef(0))                                   \
  X(sbMaxImageHeight, MaxImageHeight, Integer, Auto, "maxImageHeight", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQSlimBoxOptionsMember, ZQ_SLIMBOX_OPTIONS)

/// The Slimbox's options. `Enable` (off when made) has no default, so it is
/// always stored, and the writer puts it into the literal as "enable".
class TIWZQJQSlimBoxOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSlimBoxOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SLIMBOX_OPTIONS)

  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// The close (Escape, "x", "c"), previous (left, "p") and next (right,
  /// "n") key codes.
  void SetDefaultKeys();

 private:
  bool FEnable = false;
};

/// The Slimbox's behaviour; TIWZQJQSlimBox publishes it.
class TIWZQJQCustomSlimBox : public TIWZQJQCustomLightbox, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSlimBox, TIWZQJQCustomLightbox)

 public:
  using TIWZQJQCustomLightbox::TIWZQJQCustomLightbox;
  ~TIWZQJQCustomSlimBox() override;

  TIWZQJQSlimBoxOptions* GetJQSlimBoxOptions() { return FOptions.Get(this, "JQSlimBoxOptions"); }
  void SetJQSlimBoxOptions(TIWZQJQSlimBoxOptions* AValue) { GetJQSlimBoxOptions()->Assign(AValue); }
  TIWZQJQSlimBoxControlList* GetControlList() { return static_cast<TIWZQJQSlimBoxControlList*>(Controls()); }
  void SetControlList(TIWZQJQSlimBoxControlList* AValue) { GetControlList()->Assign(AValue); }
  std::string GetPluginVersion() const { return "2.04"; }
  /// "<lightbox>SlimBoxGroup".
  std::string GetGroupRel() override { return GetHTMLName() + "SlimBoxGroup"; }

  /// Empties the list when asked; the options back to their defaults, off.
  void ResetJSonProps(bool AClearControl);

  std::string GetDocumentationLink() override { return "http://www.digitalia.be/software/slimbox2"; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override;
  /// The first render (while enabled): the links of the listed controls, each
  /// made a lightbox; a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 protected:
  TIWZQJQLightboxControlList* NewControlList() override { return new TIWZQJQSlimBoxControlList(this); }

 private:
  TZQOptionSlot<TIWZQJQSlimBoxOptions> FOptions;
};

/// The published Slimbox.
class TIWZQJQSlimBox : public TIWZQJQCustomSlimBox {
  RTL_DECLARE_CLASS(TIWZQJQSlimBox, TIWZQJQCustomSlimBox)

 public:
  using TIWZQJQCustomSlimBox::TIWZQJQCustomSlimBox;
};

}  // namespace zq
