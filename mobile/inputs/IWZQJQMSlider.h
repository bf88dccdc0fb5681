// The value pickers of mobile pages on HTML5 range inputs: the slider (one
// whole number, posted in the hidden input named as its element) and the
// range slider (a lower and an upper value, posted in "<name>_HIDDEN_MIN" and
// "<name>_HIDDEN_MAX"). Both raise OnChange on the server and are enabled,
// disabled and refreshed from it.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

/// The events of a slider: the change stores the handle's value first.
class TIWZQJQMSliderEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMSliderEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

#define ZQ_JQM_SLIDER_OPTIONS(X)                                                              \
  X(jqmsoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                         \
  X(jqmsoHighlight, Highlight, Boolean, Auto, "highlight", ZQDef(false))                      \
  X(jqmsoMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                             \
  X(jqmsoTheme, Theme, String, Auto, "theme", ZQDef(""))                                      \
  X(jqmsoTrackTheme, TrackTheme, String, Auto, "trackTheme", ZQDef(""))                       \
  X(jqmsoCaption, Caption, String, Auto, "Caption", ZQDef("").Owner())                        \
  X(jqmsoFieldContainer, FieldContainer, Boolean, Auto, "FieldContainer", ZQDef(false).Owner()) \
  X(jqmsoValue, Value, Integer, Auto, "Value", ZQDef(0).Owner())                              \
  X(jqmsoMinValue, MinValue, Integer, Auto, "MinValue", ZQDef(0).Owner())                     \
  X(jqmsoMaxValue, MaxValue, Integer, Auto, "MaxValue", ZQDef(100).Owner())                   \
  X(jqmsoStep, Step, Integer, Auto, "step", ZQDef(1).Owner())                                 \
  X(jqmsoEvents, Events, Obj(TIWZQJQMSliderEvents), Auto, "events", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMSliderOptionsMember, ZQ_JQM_SLIDER_OPTIONS)

class TIWZQJQMSliderOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMSliderOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "slider"; }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SLIDER_OPTIONS)
};

/// The slider.
class TIWZQJQMCustomSlider : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomSlider, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomSlider(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomSlider() override;

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the events; a callback writes the changed
  /// options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The posted value: a whole number, else nothing changes.
  void SetValue(const std::string& AValue) override;
  std::string GetDocumentationLink() override { return "https://api.jquerymobile.com/slider/"; }
  /// The negation of the options' `Disabled`; setting keeps both in step.
  bool GetEnabled() const override { return ZQJQMEnabled(FOptions.Peek(), TIWZQJQMContainer::GetEnabled()); }
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the options' disabled setter carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override {
    return TIWZQJQMContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
  }

  TIWZQJQMSliderOptions* GetJQMSliderOptions() { return FOptions.Get(this, "JQMSliderOptions"); }
  void SetJQMSliderOptions(TIWZQJQMSliderOptions* AValue) { GetJQMSliderOptions()->Assign(AValue); }

 private:
  TZQOptionSlot<TIWZQJQMSliderOptions> FOptions;
};

class TIWZQJQMSlider : public TIWZQJQMCustomSlider {
  RTL_DECLARE_CLASS(TIWZQJQMSlider, TIWZQJQMCustomSlider)

 public:
  using TIWZQJQMCustomSlider::TIWZQJQMCustomSlider;
};

/// The events of a range slider: the change stores the moved handle's value
/// in its hidden input first.
class TIWZQJQMRangeSliderEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMRangeSliderEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

#define ZQ_JQM_RANGE_SLIDER_OPTIONS(X)                                                                     \
  X(jqmrsoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                     \
  X(jqmrsoHighlight, Highlight, Boolean, Auto, "highlight", ZQDef(true))                                   \
  X(jqmrsoMini, Mini, Boolean, Auto, "mini", ZQDef(false))                                                 \
  X(jqmrsoTheme, Theme, String, Auto, "theme", ZQDef(""))                                                  \
  X(jqmrsoTrackTheme, TrackTheme, String, Auto, "trackTheme", ZQDef(""))                                   \
  X(jqmrsoOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "rangeslidercreate", ZQDef().Args("event, ui").Owner()) \
  X(jqmrsoOnNormalize, OnNormalize, Func(TIWZQJSonFunc), Auto, "rangeslidernormalize",                    \
    ZQDef().Args("event, ui").Owner())                                                                     \
  X(jqmrsoMin, Min, Double, Auto, "min", ZQDef(0.0).Owner())                                               \
  X(jqmrsoMax, Max, Double, Auto, "max", ZQDef(100.0).Owner())                                             \
  X(jqmrsoStep, Step, Double, Auto, "step", ZQDef(1.0).Owner())                                            \
  X(jqmrsoMinValue, MinValue, Double, Auto, "minValue", ZQDef(0.0).Owner())                                \
  X(jqmrsoMaxValue, MaxValue, Double, Auto, "maxValue", ZQDef(0.0).Owner())                                \
  X(jqmrsoEvents, Events, Obj(TIWZQJQMRangeSliderEvents), Auto, "events", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMRangeSliderOptionsMember, ZQ_JQM_RANGE_SLIDER_OPTIONS)

class TIWZQJQMCustomRangeSlider;

class TIWZQJQMRangeSliderOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMRangeSliderOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "rangeslider"; }
  /// The bindings of OnCreate and OnNormalize on the element of `AID`
  /// (those with a script).
  std::string GetEventsJS(const std::string& AID);
  ZQ_OPTION_ACCESSORS(ZQ_JQM_RANGE_SLIDER_OPTIONS)
};

/// The range slider.
class TIWZQJQMCustomRangeSlider : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomRangeSlider, TIWZQJQMContainer)

 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  ~TIWZQJQMCustomRangeSlider() override;

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  std::string LowerID() { return GetJQHTMLName() + "_MIN"; }
  std::string UpperID() { return GetJQHTMLName() + "_MAX"; }
  std::string LowerInputName() { return GetHTMLName() + "_HIDDEN_MIN"; }
  std::string UpperInputName() { return GetHTMLName() + "_HIDDEN_MAX"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The creation handler is bound before jQuery Mobile builds the page
  /// ("pagebeforecreate"), the rest at "pageinit".
  std::string GetRenderScript() override;
  /// The first render binds the normalisation handler and the events on
  /// both inputs; a callback writes the changed bounds and values, then the
  /// widget's refresh.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A posted value that is a finite number fitting a whole number after
  /// truncation sets the lower or upper value; anything else changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  std::string GetDocumentationLink() override { return "https://api.jquerymobile.com/rangeslider/"; }

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  bool GetFieldContain() const { return FFieldContain; }
  void SetFieldContain(bool AValue) { FFieldContain = AValue; }
  TIWZQJQMRangeSliderOptions* GetJQMRangeSliderOptions() { return FOptions.Get(this, "JQMRangeSliderOptions"); }
  void SetJQMRangeSliderOptions(TIWZQJQMRangeSliderOptions* AValue) { GetJQMRangeSliderOptions()->Assign(AValue); }

  std::string jsEnableRangeSlider() { return GetJQMRangeSliderOptions()->jsEnable(); }
  std::string jsDisableRangeSlider() { return GetJQMRangeSliderOptions()->jsDisable(); }
  std::string jsRefreshRangeSlider() { return GetJQMRangeSliderOptions()->jsRefresh(); }
  void EnableRangeSlider() { GetJQMRangeSliderOptions()->Enable(); }
  void DisableRangeSlider() { GetJQMRangeSliderOptions()->Disable(); }
  void RefreshRangeSlider() { GetJQMRangeSliderOptions()->Refresh(); }

 private:
  TZQOptionSlot<TIWZQJQMRangeSliderOptions> FOptions;
  std::string FCaption;
  bool FFieldContain = false;
};

class TIWZQJQMRangeSlider : public TIWZQJQMCustomRangeSlider {
  RTL_DECLARE_CLASS(TIWZQJQMRangeSlider, TIWZQJQMCustomRangeSlider)

 public:
  using TIWZQJQMCustomRangeSlider::TIWZQJQMCustomRangeSlider;
};

}  // namespace zq
