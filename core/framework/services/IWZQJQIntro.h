// The guided tour: a non-visual component that shows a step-by-step tour of
// the page with intro.js. The page only defines the tour (a page variable
// and an initialisation function); server code starts it, moves it to a
// step, leaves or refreshes it. Steps name controls or element ids; a
// region whose Intro names the tour adds itself as a step.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TControl;
}

namespace zq {

class TIWZQJQCustomIntro;
class TIWZQJQIntroOptions;

/// The side of the element on which a step's tooltip is shown.
RTL_ENUM(TIWZQJQIntroPosition, jqipBottom, jqipTop, jqipLeft, jqipRight)
/// The texts of TIWZQJQIntroPosition.
extern const char* const IWZQJQIntroPositionStr[4];

/// One step of the tour.
class TIWZQJQIntroControl : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQIntroControl, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  /// The id of the step's element: the drop-down's container, the control's
  /// HTML name, or `JQuerySelector`; "" when none is set.
  std::string ElementSelector();

  int GetStep() const { return GetIndex(); }
  vcl::TControl* GetControl() const { return FControl; }
  void SetControl(vcl::TControl* AValue) { FControl = AValue; }
  const std::string& GetIntroText() const { return FIntroText; }
  void SetIntroText(const std::string& AValue) { FIntroText = AValue; }
  TIWZQJQIntroPosition GetPosition() const { return FPosition; }
  void SetPosition(TIWZQJQIntroPosition AValue) { FPosition = AValue; }
  const std::string& GetJQuerySelector() const { return FJQuerySelector; }
  void SetJQuerySelector(const std::string& AValue) { FJQuerySelector = AValue; }

 private:
  vcl::TControl* FControl = nullptr;
  std::string FIntroText;
  TIWZQJQIntroPosition FPosition = jqipBottom;
  std::string FJQuerySelector;
};

/// The steps of a tour.
class TIWZQJQIntroControlList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQIntroControlList, TZQCollection)

 public:
  explicit TIWZQJQIntroControlList(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQIntroControl* Add() { return static_cast<TIWZQJQIntroControl*>(TZQCollection::Add()); }
  /// The control's step (updated when there is one already).
  TIWZQJQIntroControl* Add(vcl::TControl* AControl, const std::string& AIntroText, TIWZQJQIntroPosition APosition);
  /// The element id's step (updated when there is one already).
  TIWZQJQIntroControl* Add(const std::string& AJQSelector, const std::string& AIntroText,
                           TIWZQJQIntroPosition APosition);
  void Remove(vcl::TControl* AControl);
  /// The last step of the control; null when none.
  TIWZQJQIntroControl* ExistsByControl(vcl::TControl* AControl);
  /// The last step of the element id (any case); null when none.
  TIWZQJQIntroControl* ExistsByJQuerySelector(const std::string& ASelector);
  /// Clears the control of every step bound to the component (the steps stay).
  void ControlDestroyed(rtl::TComponent* AComponent);
  TIWZQJQIntroControl* GetItem(int AIndex) const {
    return static_cast<TIWZQJQIntroControl*>(TZQCollection::GetItem(AIndex));
  }

 private:
  rtl::TPersistent* FOwner;
};

/// The members of TIWZQJQIntroEvents.
#define ZQ_INTRO_EVENTS(X)                                                                                   \
  X(jqieComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "oncomplete", ZQDef())                              \
  X(jqieExit, OnExit, Func(TIWZQJSonFunc), Auto, "onexit", ZQDef())                                          \
  X(jqieChange, OnChange, Func(TIWZQJSonFunc), Auto, "onchange", ZQDef().Args("targetElement"))              \
  X(jqieBeforeChange, OnBeforeChange, Func(TIWZQJSonFunc), Auto, "onbeforechange", ZQDef().Args("targetElement")) \
  X(jqieAfterChange, OnAfterChange, Func(TIWZQJSonFunc), Auto, "onafterchange", ZQDef().Args("targetElement"))
ZQ_OPTION_ENUM(TIWZQJQIntroEventsMember, ZQ_INTRO_EVENTS)

/// The tour's event handlers, registered by the initialisation function.
class TIWZQJQIntroEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQIntroEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// One "<tour>.<event>(<function>);" statement per event with a handler.
  void WriteBindings(TZQWidgetOps& AOps);
  TIWZQJQIntroOptions* GetJQIntroOptions() const;
  ZQ_OPTION_ACCESSORS(ZQ_INTRO_EVENTS)
};

/// The members of TIWZQJQIntroOptions (the events are bound by the
/// initialisation function, not written into the options).
#define ZQ_INTRO_OPTIONS(X)                                                                            \
  X(jqioNextLabel, NextLabel, String, Auto, "nextLabel", ZQDef("Next &rarr;"))                         \
  X(jqioPrevLabel, PrevLabel, String, Auto, "prevLabel", ZQDef("&larr; Back"))                         \
  X(jqioSkipLabel, SkipLabel, String, Auto, "skipLabel", ZQDef("Skip"))                                \
  X(jqioDoneLabel, DoneLabel, String, Auto, "doneLabel", ZQDef("Done"))                                \
  X(jqioTooltipPosition, TooltipPosition, Enum(TIWZQJQIntroPosition), Auto, "tooltipPosition",         \
    ZQDef(jqipBottom).Names({"bottom", "top", "left", "right"}))                                       \
  X(jqioTooltipClass, TooltipClass, String, Auto, "tooltipClass", ZQDef(""))                           \
  X(jqioExitOnEsc, ExitOnEsc, Boolean, Auto, "exitOnEsc", ZQDef(true))                                 \
  X(jqioExitOnOverlayClick, ExitOnOverlayClick, Boolean, Auto, "exitOnOverlayClick", ZQDef(true))      \
  X(jqioShowStepNumbers, ShowStepNumbers, Boolean, Auto, "showStepNumbers", ZQDef(true))               \
  X(jqioEvents, Events, Obj(TIWZQJQIntroEvents), Auto, "events", ZQDef().ServerOnly())                 \
  X(jqioKeyboardNavigation, KeyboardNavigation, Boolean, Auto, "keyboardNavigation", ZQDef(true))      \
  X(jqioShowButtons, ShowButtons, Boolean, Auto, "showButtons", ZQDef(true))                           \
  X(jqioShowBullets, ShowBullets, Boolean, Auto, "showBullets", ZQDef(true))                           \
  X(jqioScrollToElement, ScrollToElement, Boolean, Auto, "scrollToElement", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQIntroOptionsMember, ZQ_INTRO_OPTIONS)

/// The tour's options. Changes made during a callback go to the tour's one
/// method, which sends them to the running tour as setOption lines.
class TIWZQJQIntroOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQIntroOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AList, TIWZQJScript* AScript) override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  TIWZQJQCustomIntro* GetZQIntro() const;
  ZQ_OPTION_ACCESSORS(ZQ_INTRO_OPTIONS)
};

/// The guided tour component.
class TIWZQJQCustomIntro : public TIWZQJQComponent, public IIWZQRegionIntro, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomIntro, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  ~TIWZQJQCustomIntro() override;

  TIWZQJQIntroOptions* GetJQIntroOptions();
  void SetJQIntroOptions(TIWZQJQIntroOptions* AValue);
  TIWZQJQIntroControlList* GetJQIntroControlList();
  void SetJQIntroControlList(TIWZQJQIntroControlList* AValue);
  std::string GetPluginVersion() const { return "0.8.0"; }

  /// Shows the tour from its first step.
  void Start();
  void GoToStep(int AStep);
  void Exit();
  void Refresh();
  std::string jsStart();
  std::string jsGoToStep(int AStep);
  std::string jsExit();
  std::string jsRefresh();
  /// "if (!<tour>) { <name>_init(); }".
  std::string CheckInitJS();
  /// "<name>_IntroObj".
  std::string GetIntroObj() { return GetJQHTMLName() + "_IntroObj"; }

  // IIWZQRegionIntro
  bool ExistsByControl(rtl::TComponent* AControl) override;
  void AddControl(rtl::TComponent* AControl, const std::string& AText, int APosition) override;
  void RemoveControl(rtl::TComponent* AControl) override;

  // --- render -------------------------------------------------------------------
  bool GetGenerateIWCLScript() override { return true; }
  /// The tour's variable and its initialisation function around the one
  /// method's lines.
  std::string GetRenderScript() override;
  /// The first render: the tour made with its options and steps, then its
  /// event bindings (the body of the initialisation function); a callback:
  /// one setOption line per changed option, made on a tour not yet shown
  /// first so that the value is neither lost nor applied to nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/usablica/intro.js"; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQIntroOptions> FOptions;
  std::unique_ptr<TIWZQJQIntroControlList> FControlList;
};

/// The guided tour with its published properties.
class TIWZQJQIntro : public TIWZQJQCustomIntro {
  RTL_DECLARE_CLASS(TIWZQJQIntro, TIWZQJQCustomIntro)

 public:
  using TIWZQJQCustomIntro::TIWZQJQCustomIntro;
};

}  // namespace zq
