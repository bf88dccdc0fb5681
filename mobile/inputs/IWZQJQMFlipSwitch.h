// The on/off switch of mobile pages: a select of two positions that jQuery
// Mobile turns into its flip toggle. The chosen position travels back as an
// option index in a hidden input ("<name>_JQM_OPTION").
#pragma once

#include <memory>
#include <string>

#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMFlipSwitchSelectOptions, jqmfsOption1, jqmfsOption2)

/// One position: the option's value and its visible label.
class TIWZQJQMFlipSwitchSelectOption : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMFlipSwitchSelectOption, rtl::TPersistent)

 public:
  TIWZQJQMFlipSwitchSelectOption() = default;
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  const std::string& GetText() const { return FText; }
  void SetText(const std::string& AValue) { FText = AValue; }
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::string FValue;
  std::string FText;
};

/// The events of the switch: the change stores the position first.
class TIWZQJQMFlipSwitchEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMFlipSwitchEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
  void AddMembers() override;
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
};

#define ZQ_JQM_FLIP_SWITCH_OPTIONS(X)                                                   \
  X(jqmfoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                   \
  X(jqmfoMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                       \
  X(jqmfoTheme, Theme, String, Auto, "theme", ZQDef(""))                                \
  X(jqmfoTrackTheme, TrackTheme, String, Auto, "trackTheme", ZQDef(""))                 \
  X(jqmfoEvents, Events, Obj(TIWZQJQMFlipSwitchEvents), Auto, "Events", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMFlipSwitchOptionsMember, ZQ_JQM_FLIP_SWITCH_OPTIONS)

/// The options of the switch (jQuery Mobile's slider on a select).
class TIWZQJQMFlipSwitchOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMFlipSwitchOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  ~TIWZQJQMFlipSwitchOptions() override;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "slider"; }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_FLIP_SWITCH_OPTIONS)

  int GetFlipWidth() const { return FFlipWidth; }
  void SetFlipWidth(int AValue) { FFlipWidth = AValue; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  TIWZQJQMFlipSwitchSelectOption* GetOption1();
  void SetOption1(TIWZQJQMFlipSwitchSelectOption* AValue) { GetOption1()->Assign(AValue); }
  TIWZQJQMFlipSwitchSelectOption* GetOption2();
  void SetOption2(TIWZQJQMFlipSwitchSelectOption* AValue) { GetOption2()->Assign(AValue); }
  bool GetFieldContainer() const { return FFieldContainer; }
  void SetFieldContainer(bool AValue) { FFieldContainer = AValue; }
  TIWZQJQMFlipSwitchSelectOptions GetSelectedOption() const { return FSelectedOption; }
  void SetSelectedOption(TIWZQJQMFlipSwitchSelectOptions AValue) { FSelectedOption = AValue; }
  void Assign(rtl::TPersistent* Source) override;

 private:
  int FFlipWidth = 0;
  std::string FCaption;
  std::unique_ptr<TIWZQJQMFlipSwitchSelectOption> FOption1;
  std::unique_ptr<TIWZQJQMFlipSwitchSelectOption> FOption2;
  bool FFieldContainer = false;
  TIWZQJQMFlipSwitchSelectOptions FSelectedOption = jqmfsOption1;
};

/// The switch.
class TIWZQJQMCustomFlipSwitch : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomFlipSwitch, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomFlipSwitch(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomFlipSwitch() override;

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the events (and the switch's width at each
  /// "pageshow"); a callback writes the changed options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The posted position: 0 or 1; anything else changes nothing.
  void SetValue(const std::string& AValue) override;
  std::string GetDocumentationLink() override { return "https://api.jquerymobile.com/slider/"; }
  /// The negation of the options' `Disabled`; setting keeps both in step.
  bool GetEnabled() const override { return ZQJQMEnabled(FOptions.Peek(), TIWZQJQMContainer::GetEnabled()); }
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the options' disabled setter carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override {
    return TIWZQJQMContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
  }

  TIWZQJQMFlipSwitchOptions* GetJQMFlipSwitchOptions() { return FOptions.Get(this, "JQMFlipSwitchOptions"); }
  void SetJQMFlipSwitchOptions(TIWZQJQMFlipSwitchOptions* AValue) { GetJQMFlipSwitchOptions()->Assign(AValue); }
  std::string OptionInputName() { return GetJQHTMLName() + "_OPTION"; }

 private:
  TZQOptionSlot<TIWZQJQMFlipSwitchOptions> FOptions;
};

/// The published switch.
class TIWZQJQMFlipSwitch : public TIWZQJQMCustomFlipSwitch {
  RTL_DECLARE_CLASS(TIWZQJQMFlipSwitch, TIWZQJQMCustomFlipSwitch)

 public:
  using TIWZQJQMCustomFlipSwitch::TIWZQJQMCustomFlipSwitch;
};

}  // namespace zq
