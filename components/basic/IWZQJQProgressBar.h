// The progress bar on the jQuery UI "progressbar" widget, with an optional
// animated stripe picture and an optional caption inside the bar that shows
// the value or the percentage. Value, maximum, caption kind and caption
// colour changed on the server during a callback update the bar; another
// component (the file upload) drives it through IIWZQJQProgressBar.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomProgressBar;
class TIWZQJSonFunc;
class TIWZQPicture;

/// What the caption inside the bar shows.
RTL_ENUM(TIWZQJQProgressBarCaptionType, pbctNone, pbctPercentage, pbctValue)

/// What of the caption a callback changed: the number it shows (value or
/// maximum), its kind, its colour.
enum TIWZQJQProgressBarCaptionChange { pbccNumber, pbccType, pbccColor };

/// The animated stripe of a bar: off by default; without a picture of its
/// own the style folder's "pbar-ani.gif" is shown.
class TIWZQJQProgressBarOptionsAnimation : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQProgressBarOptionsAnimation, rtl::TPersistent)

 public:
  TIWZQJQProgressBarOptionsAnimation(TIWZQJQCustomProgressBar* AOwner);
  ~TIWZQJQProgressBarOptionsAnimation() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// Created on first access, named after the bar.
  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  /// Animation off, picture cleared.
  void ResetProps();

 private:
  TIWZQJQCustomProgressBar* FOwner;
  bool FEnable = false;
  std::unique_ptr<TIWZQPicture> FPicture;
};

/// The members of TIWZQJQProgressBarOptions. Value, maximum, caption kind
/// and colour have setters with side effects in the browser; the caption
/// kind and colour live on the server.
#define ZQ_PROGRESS_BAR_OPTIONS(X)                                                                    \
  X(pboDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                   \
  X(pboValue, Value, Integer, Setter, "value", ZQDef(0))                                              \
  X(pboCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))              \
  X(pboChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                        \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQProgressBarOptions::ChangeFixed))                   \
  X(pboComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "complete", ZQDef().Args("event, ui"))        \
  X(pboMax, Max, Integer, Setter, "max", ZQDef(100))                                                  \
  X(pboCaptionType, CaptionType, Enum(TIWZQJQProgressBarCaptionType), Setter, "captiontype",          \
    ZQDef(pbctNone).Names({"pbctNone", "pbctPercentage", "pbctValue"}).ServerOnly())                   \
  X(pboCaptionColor, CaptionColor, Color, Setter, "captioncolor", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQProgressBarOptionsMember, ZQ_PROGRESS_BAR_OPTIONS)

/// The options of the progressbar widget, with the stripe.
class TIWZQJQProgressBarOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQProgressBarOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQProgressBarOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQProgressBarOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_PROGRESS_BAR_OPTIONS)
  std::string GetWidgetName() const override { return "progressbar"; }
  /// With a caption the change handler first writes it.
  static std::string ChangeFixed(TIWZQJSon* AOptions, bool& ABefore);
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

  /// The owning bar; rtl::EInvalidCast when the owner is not a bar.
  TIWZQJQCustomProgressBar* ProgressBar() const;
  TIWZQJQProgressBarOptionsAnimation* GetAnimation() { return FAnimation.get(); }
  void SetAnimation(TIWZQJQProgressBarOptionsAnimation* AValue) { FAnimation->Assign(AValue); }

  /// Store the number; with a caption, the caption follows in the browser.
  void SetValue(std::int32_t AValue);
  void SetMax(std::int32_t AValue);
  /// Shows (with the new kind) or hides the caption in the browser.
  void SetCaptionType(TIWZQJQProgressBarCaptionType AValue);
  /// Colours the bar's text in the browser.
  void SetCaptionColor(const std::string& AValue);
  /// The statements that show a caption change in the browser ("" when
  /// there is nothing to show).
  std::string CaptionScript(TIWZQJQProgressBarCaptionChange AChange);

 private:
  void SetIntValue(int AIndex, std::int32_t AValue);
  /// Marks the change in the bar's change set during a callback.
  void CaptionChanged(TIWZQJQProgressBarCaptionChange AChange);
  /// "DisplayPBValue(<bar>,<kind>);".
  std::string DisplayScript(TIWZQJQProgressBarCaptionType AType);
  std::unique_ptr<TIWZQJQProgressBarOptionsAnimation> FAnimation;
};

/// The whole-number percentage of `AValue` of `AMax`, an exact half going to
/// the even neighbour; 0 for a maximum of 0 or less (the browser's caption
/// function counts the same way).
int ZQProgressPercent(std::int64_t AValue, std::int64_t AMax);

/// The progress bar's behaviour; TIWZQJQProgressBar publishes it.
class TIWZQJQCustomProgressBar : public TIWZQJQContainer,
                                 public IIWZQJQProgressBar,
                                 public IIWZQWidgetWriter,
                                 public IIWZQJSContainerDsn {
  RTL_DECLARE_CLASS(TIWZQJQCustomProgressBar, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomProgressBar(rtl::TComponent* AOwner);
  ~TIWZQJQCustomProgressBar() override;

  TIWZQJQProgressBarOptions* GetJQProgressBarOptions() {
    return FJQProgressBarOptions.Get(this, "JQProgressBarOptions");
  }
  void SetJQProgressBarOptions(TIWZQJQProgressBarOptions* AValue) { GetJQProgressBarOptions()->Assign(AValue); }
  bool HasJQProgressBarOptions() const { return FJQProgressBarOptions.Has(); }
  /// Not `disabled`: the widget's option is the one place of the state.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- IIWZQJQProgressBar -----------------------------------------------------------
  /// "<bar>.progressbar("value", <AValue>);". `AValue` is inserted as a
  /// script expression ("0", "100", a variable of the caller's script):
  /// callers pass code they wrote, never text from a request.
  std::string jsSetValueJS(const std::string& AValue) override;
  /// Sets `max` for good (through the options' setter).
  void SetMaxValue(int AValue) override;

  /// The caption text the bar starts with ("" without a caption).
  std::string CaptionText();

  // --- render ----------------------------------------------------------------------------
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;
  /// A caption change in a callback: the bar's one method writes it.
  void CaptionChanged(TIWZQJQProgressBarCaptionChange AChange);

 private:
  TZQOptionSlot<TIWZQJQProgressBarOptions> FJQProgressBarOptions;
  /// The caption's changes in this callback (rows of TIWZQJQProgressBarCaptionChange).
  TZQChangeSet FCaptionChanges;
};

/// The published progress bar.
class TIWZQJQProgressBar : public TIWZQJQCustomProgressBar {
  RTL_DECLARE_CLASS(TIWZQJQProgressBar, TIWZQJQCustomProgressBar)

 public:
  using TIWZQJQCustomProgressBar::TIWZQJQCustomProgressBar;
};

}  // namespace zq
