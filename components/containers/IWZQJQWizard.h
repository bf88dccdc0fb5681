// The step wizard: a container whose children are steps, shown by the
// system's variant of the jQuery Steps plugin ("wizard/jquery.steps.js", or
// "wizard/jquery.ui.steps.js" in the jQuery UI look) as a row of step
// headers, one step's content and the buttons previous, next, finish (and
// cancel). Each step is a region of ordinary controls rendered as the "h1"
// title and "div" body pair the plugin expects.
//
// The browser writes the current step into the hidden input
// "<name>_CURRSTEP" after every change; the next request moves the server's
// active step there. The plugin's events run browser scripts and server
// handlers with the current and the new position (step changes also with
// "dir", next or prev). The server moves the wizard with queued scripts
// (Next, Previous, Finish, Remove) and opens it at its active step on every
// full render. Hidden and disabled steps move the active step on; a step can
// load its content from its own data URL ("GetStep") or from an address, and
// carries an icon in its header.
//
// The plugin knows no disabled steps: the body of a disabled step carries a
// mark (from the first render, or from the answer of the callback that
// disables it) and a guard bound on the wizard refuses every move onto it;
// the buttons, the keys and the server's Next and Previous go on to the next
// enabled step that way. A posted position of a disabled step (sent before
// the browser knew, or forged) is not taken: the server stays on an enabled
// step and the browser goes there.
//
// Neither a posted "_CURRSTEP" nor a submitted position raises an event on
// the server: a flow that must not skip a step (a payment after an address
// check) checks its conditions on the server before it acts on the active
// step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/containers/IWZQJQSheetIcon.h"
#include "components/containers/IWZQJQSheetSupport.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomWizard;
class TIWZQJQWizardStep;
class TIWZQJSonFunc;
class TIWZQPictureEx;
class TIWZQStyle;

/// How the step headers are laid out.
RTL_ENUM(TIWZQJQWizardStepsOrientation, jqwsoHorizontal, jqwsoVertical)
/// How one step's content gives way to the next.
RTL_ENUM(TIWZQJQWizardTransitionEffect, jqwteNone, jqwteFade, jqwteSlide, jqwteSlideLeft)
/// Where a step's icon stands in its header.
using TIWZQJQWizardStepIconPos = TIWZQJQTabIconPos;

/// The members of TIWZQJQWizardLabels.
#define ZQ_WIZARD_LABELS(X)                                                   \
  X(jqwlCancel, Cancel, String, Auto, "cancel", ZQDef("Cancel"))             \
  X(jqwlCurrent, Current, String, Auto, "current", ZQDef("current step:"))   \
  X(jqwlPagination, Pagination, String, Auto, "pagination", ZQDef("Pagination")) \
  X(jqwlFinish, Finish, String, Auto, "finish", ZQDef("Finish"))             \
  X(jqwlNext, Next, String, Auto, "next", ZQDef("Next"))                     \
  X(jqwlPrevious, Previous, String, Auto, "previous", ZQDef("Previous"))     \
  X(jqwlLoading, Loading, String, Auto, "loading", ZQDef("Loading ..."))
ZQ_OPTION_ENUM(TIWZQJQWizardLabelsMember, ZQ_WIZARD_LABELS)

/// The texts of the buttons and of the plugin's status lines.
class TIWZQJQWizardLabels : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWizardLabels, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_WIZARD_LABELS)
};

/// The members of TIWZQJQWizardOptions (the position is the member index).
#define ZQ_WIZARD_OPTIONS(X)                                                                                     \
  X(jqwoCssClass, CssClass, String, Auto, "cssClass", ZQDef("wizard"))                                          \
  X(jqwoStepsOrientation, StepsOrientation, Enum(TIWZQJQWizardStepsOrientation), Auto, "stepsOrientation",      \
    ZQDef(jqwsoHorizontal).Names({"horizontal", "vertical"}))                                                    \
  X(jqwoTitleTemplate, TitleTemplate, String, Auto, "titleTemplate",                                             \
    ZQDef("<span class=\"number\">#index#.</span> #title#"))                                                     \
  X(jqwoLoadingTemplate, LoadingTemplate, String, Auto, "loadingTemplate",                                       \
    ZQDef("<span class=\"spinner\"></span> #text#"))                                                             \
  X(jqwoAutoFocus, AutoFocus, Boolean, Auto, "autoFocus", ZQDef(false))                                          \
  X(jqwoEnableAllSteps, EnableAllSteps, Boolean, Auto, "enableAllSteps", ZQDef(false))                           \
  X(jqwoEnableKeyNavigation, EnableKeyNavigation, Boolean, Auto, "enableKeyNavigation", ZQDef(true))             \
  X(jqwoEnablePagination, EnablePagination, Boolean, Auto, "enablePagination", ZQDef(true))                      \
  X(jqwoSuppressPaginationOnFocus, SuppressPaginationOnFocus, Boolean, Auto, "suppressPaginationOnFocus",        \
    ZQDef(true))                                                                                                 \
  X(jqwoEnableContentCache, EnableContentCache, Boolean, Auto, "enableContentCache", ZQDef(true))                \
  X(jqwoEnableCancelButton, EnableCancelButton, Boolean, Auto, "enableCancelButton", ZQDef(true))                \
  X(jqwoEnableFinishButton, EnableFinishButton, Boolean, Auto, "enableFinishButton", ZQDef(true))                \
  X(jqwoPreloadContent, PreloadContent, Boolean, Hidden, "preloadContent", ZQDef(false))                         \
  X(jqwoShowFinishButtonAlways, ShowFinishButtonAlways, Boolean, Auto, "showFinishButtonAlways", ZQDef(false))   \
  X(jqwoForceMoveForward, ForceMoveForward, Boolean, Auto, "forceMoveForward", ZQDef(false))                     \
  X(jqwoSaveState, SaveState, Boolean, Auto, "saveState", ZQDef(false))                                          \
  X(jqwoTransitionEffect, TransitionEffect, Enum(TIWZQJQWizardTransitionEffect), Auto, "transitionEffect",      \
    ZQDef(jqwteNone).Names({"none", "fade", "slide", "slideLeft"}))                                              \
  X(jqwoTransitionEffectSpeed, TransitionEffectSpeed, Integer, Auto, "transitionEffectSpeed", ZQDef(200))        \
  X(jqwoStepChanged, OnStepChanged, Func(TIWZQJSonFunc), Auto, "onStepChanged",                                 \
    ZQDef().Args("event, currentIndex, priorIndex").FixedScript(&TIWZQJQWizardOptions::StepChangedFixedScript))  \
  X(jqwoCanceled, OnCanceled, Func(TIWZQJSonFunc), Auto, "onCanceled", ZQDef().Args("event"))                    \
  X(jqwoFinished, OnFinished, Func(TIWZQJSonFunc), Auto, "onFinished", ZQDef().Args("event, currentIndex"))      \
  X(jqwoInit, OnInit, Func(TIWZQJSonFunc), Auto, "onInit", ZQDef().Args("event, currentIndex"))                  \
  X(jqwoContentLoaded, OnContentLoaded, Func(TIWZQJSonFunc), Auto, "onContentLoaded",                           \
    ZQDef().Args("event, currentIndex, $cc").FixedScript())                                                      \
  X(jqwoLabels, Labels, Obj(TIWZQJQWizardLabels), Auto, "labels", ZQDef())                                       \
  X(jqwoStepChanging, OnStepChanging, Func(TIWZQJSonFunc), Auto, "onStepChanging",                              \
    ZQDef().Args("event, currentIndex, newIndex").FixedScript())                                                 \
  X(jqwoFinishing, OnFinishing, Func(TIWZQJSonFunc), Auto, "onFinishing",                                       \
    ZQDef().Args("event, currentIndex").FixedScript())                                                           \
  X(jqwoManuallyNavigation, ManuallyNavigation, Boolean, Auto, "manuallyNavigation", ZQDef(false))               \
  X(jqwoBeforeStepChanging, OnBeforeStepChanging, Func(TIWZQJSonFunc), Auto, "onBeforeStepChanging",            \
    ZQDef().Args("event, currentIndex, newIndex").FixedScript())
ZQ_OPTION_ENUM(TIWZQJQWizardOptionsMember, ZQ_WIZARD_OPTIONS)

/// The plugin's options. The step changes send "dir" (next or prev) to
/// their server handlers; "onStepChanged" always stores the new position in
/// the wizard's "_CURRSTEP" input first.
///
/// In the system's plugin a handler that answers nothing lets a change or a
/// finish go on; only `false` stops it. "manuallyNavigation" makes the step
/// headers inert: the user moves with the buttons and the keys only, the
/// server with its queued scripts.
class TIWZQJQWizardOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWizardOptions, TIWZQJSon)

 public:
  TIWZQJQWizardOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_WIZARD_OPTIONS)
  /// "onStepChanged": the store of currentIndex in "<name>_CURRSTEP", first.
  static std::string StepChangedFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning wizard (null when owned by something else).
  TIWZQJQCustomWizard* GetWizard() const;
};

/// The border options of the wizard.
class TIWZQJQWizardBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQWizardBorderOptions, TIWZQContainerBorderOptions)

 public:
  TIWZQJQWizardBorderOptions();
};

/// The border options of a step.
class TIWZQJQWizardStepContainerBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQWizardStepContainerBorderOptions, TIWZQContainerBorderOptions)

 public:
  TIWZQJQWizardStepContainerBorderOptions();
  /// Whether the options differ from the neutral values (their stored test).
  bool IsStored() const;
};

/// A step's icon: a jQuery UI icon class or a picture, with its own style,
/// shown in the step's header. It is sent to the browser as a script that
/// (re)creates the span in the header.
class TIWZQJQWizardStepIcon : public TZQSheetIcon {
  RTL_DECLARE_CLASS(TIWZQJQWizardStepIcon, TZQSheetIcon)

 public:
  explicit TIWZQJQWizardStepIcon(TIWZQJQWizardStep* AStep = nullptr);

 protected:
  IIWZQJSContainer* GetHolder() const override;
  /// The element of the step's header that holds the span ("<step>_A").
  std::string GetHeaderID() const override;
  /// "<step>_STEP_ICON".
  std::string GetPictureRenderName() const override;

 private:
  TIWZQJQWizardStep* FStep;
};

/// The default class of a step's region.
inline constexpr const char* ZQWizardStepDefaultCss = "ui-widget ui-widget-content ui-corner-all box-size-fix";

/// One step of a wizard: a region of controls, rendered as the plugin's
/// title ("h1", the caption) and body ("div") pair.
class TIWZQJQWizardStep : public TIWZQCustomRegion, public IIWZQJQWizardStepDesign {
  RTL_DECLARE_CLASS(TIWZQJQWizardStep, TIWZQCustomRegion)

 public:
  explicit TIWZQJQWizardStep(rtl::TComponent* AOwner);
  ~TIWZQJQWizardStep() override;
  void BeforeDestruction() override;

  // --- design interface ------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQWizardDesign* GetWizard() override;
  std::string GetStepName() override { return GetName(); }
  std::string GetStepCaption() override { return GetCaption(); }

  // --- properties ------------------------------------------------------------------
  /// The caption; in the designer an empty one reads "Step <n>".
  std::string GetCaption() const;
  void SetCaption(const std::string& AValue);
  TIWZQJQCustomWizard* GetJQWizard() const { return FWizard; }
  void SetWizard(TIWZQJQCustomWizard* AValue);
  /// The place in the wizard, -1 without one.
  int GetStepIndex() const;
  void SetStepIndex(int AValue);
  /// The place among visible steps, -1 without a wizard or when hidden.
  int GetVisibleStepIndex() const;
  int GetImageIndex() const;
  void SetImageIndex(int AValue);
  bool GetAjaxLoad() const { return (FFlag >> 1) & 1u; }
  void SetAjaxLoad(bool AValue);
  bool GetContentLoaded() const { return FFlag & 1u; }
  void SetContentLoaded(bool AValue);
  const std::string& GetUrl() const { return FUrl; }
  /// A path becomes the current request's full URL followed by it; http and
  /// https links stay; ignored in the designer.
  void SetUrl(const std::string& AValue);
  const std::string& GetLoadUrl() const { return FLoadUrl; }
  void SetLoadUrl(const std::string& AValue);
  TIWZQJQWizardStepIcon* GetIcon();
  void SetIcon(TIWZQJQWizardStepIcon* AValue);
  bool HasIcon() const { return FIcon != nullptr; }
  TIWZQJQWizardStepIcon* PeekIcon() const { return FIcon.get(); }
  std::string GetCss() const { return iw::TIWBaseControl::GetCss(); }
  bool IsCssStored() const { return GetCss() != ZQWizardStepDefaultCss; }
  bool IsBorderOptionsStored();

  // --- operations ----------------------------------------------------------------------
  /// Makes this step the wizard's active step.
  void Show();
  std::string GetStepHTMLName() { return GetHTMLName() + "_STEP"; }
  /// The header's icon holder.
  std::string GetTagAID() { return GetHTMLName() + "_A"; }
  /// The content address: the data URL (registered on first use) with
  /// AjaxLoad, else Url; "" in the designer.
  std::string GetStepUrl();
  /// The data URL's handler: the step's region as an HTML fragment.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);
  /// When this step is the wizard's active step: the next enabled visible
  /// step after it, else the first before it, else none.
  void CheckActiveStepIndex();
  /// Fills the wizard's client area under the headers and above the buttons.
  void AlignWithWizard();
  /// Designer layout of the shown step (run time: margins off).
  virtual void Activate();
  /// Designer layout of a hidden step (run time: margins off).
  virtual void Inactivate();

  // --- overrides -----------------------------------------------------------------------
  void SetEnabled(bool AValue) override;
  void SetVisible(bool AValue) override;
  void SetName(const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  /// The design element: the title "h1" and a "div" of the step's height.
  iw::TIWHTMLTagPtr GetDesignTag();
  /// Attaches the step to its wizard again (and takes its place there).
  void Loaded() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQJQCustomWizard;
  /// Whether this step is not the active one and its container lays out with
  /// the form layout manager (its body is hidden until the plugin shows it).
  bool HiddenBodyUnderFormLayout(iw::TIWCompContext& AContext);

  TIWZQJQCustomWizard* FWizard = nullptr;
  std::string FCaption;
  rtl::Byte FFlag = 0;
  std::unique_ptr<TIWZQJQWizardStepIcon> FIcon;
  std::string FUrl, FLoadUrl;
  std::string FMapID, FServerUrl;
  bool FRenderAjax = false;
  bool FInternalVisible = false;
  int FLoadingStepIndex = -1;
};

/// The wizard's behaviour; TIWZQJQWizard publishes it.
class TIWZQJQCustomWizard : public TIWZQJQContainer,
                            public IIWZQJSContainerDsn,
                            public IIWZQJQWizardDesign,
                            public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomWizard, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomWizard(rtl::TComponent* AOwner);
  ~TIWZQJQCustomWizard() override;
  void BeforeDestruction() override;

  // --- steps ---------------------------------------------------------------------------
  /// The step at a list position; raises the list's index error out of range.
  TIWZQJQWizardStep* GetStep(int AIndex) const;
  int GetStepCount() override { return static_cast<int>(FStepList.size()); }
  int GetStepIndex(const TIWZQJQWizardStep* AStep) const;
  TIWZQJQWizardStep* GetVisibleStep(int AIndex) const;
  int GetVisibleStepCount() const;
  int GetVisibleStepIndex(const TIWZQJQWizardStep* AStep) const;
  /// The numbering the browser gives the visible steps.
  TZQSheetNumbering<TIWZQJQWizardStep> Numbering() const;
  /// Moves a step to a list position (nothing for a position out of range
  /// or its own).
  void SetStepIndex(TIWZQJQWizardStep* AStep, int AIndex);
  int GetActiveStepIndex() override { return GetStepIndex(FActiveStep); }
  int GetActiveVisibleStepIndex() const { return GetVisibleStepIndex(FActiveStep); }
  void SetActiveStepIndex(int AIndex) override;
  void SetActiveVisibleStepIndex(int AIndex);
  TIWZQJQWizardStep* GetJQActiveStep() const { return FActiveStep; }
  /// At run time only the server's choice: the browser follows at the next
  /// full render.
  void SetActiveStep(TIWZQJQWizardStep* AValue);
  /// A new step owned by the wizard's owner, named, attached and active.
  TIWZQJQWizardStep* AddNewStep();
  /// "IWZQWizardStep<n>", the first name the owner does not have.
  virtual std::string GetTabUniqueName();
  virtual const rtl::TClassInfo* GetStepClass();
  /// Appends a step (made a child, inactive).
  void AddStep(TIWZQJQWizardStep* AStep);
  /// Takes a step out; the step before an active one becomes active.
  void DelStep(TIWZQJQWizardStep* AStep);
  void DeleteStep(TIWZQJQWizardStep* AStep);

  // --- design interface ------------------------------------------------------------------
  IIWZQJQWizardStepDesign* GetStepItem(int AIndex) override { return GetStep(AIndex); }
  IIWZQJQWizardStepDesign* GetActiveStep() override { return FActiveStep; }
  IIWZQJQWizardStepDesign* AddNew() override { return AddNewStep(); }
  void UpdateWebBrowser(int ADelayMs) override;

  // --- properties ------------------------------------------------------------------------
  TIWZQJQWizardOptions* GetJQWizardOptions() { return FJQWizardOptions.Get(this, "JQWizardOptions"); }
  void SetJQWizardOptions(TIWZQJQWizardOptions* AValue) { GetJQWizardOptions()->Assign(AValue); }
  bool HasJQWizardOptions() const { return FJQWizardOptions.Has(); }
  bool GetZQRenderIWBorders() const { return FZQRenderIWBorders; }
  void SetZQRenderIWBorders(bool AValue) { FZQRenderIWBorders = AValue; }
  bool GetHideStepHeaders() const { return FHideStepHeaders; }
  void SetHideStepHeaders(bool AValue);
  int GetContentOffsetTop() const { return FContentOffsetTop; }
  void SetContentOffsetTop(int AValue);
  int GetContentOffsetBottom() const { return FContentOffsetBottom; }
  void SetContentOffsetBottom(int AValue);
  bool GetJQueryUIThemeroller() const { return FJQueryUIThemeroller; }
  void SetJQueryUIThemeroller(bool AValue) { FJQueryUIThemeroller = AValue; }
  bool GetTabsTop() const { return GetTabStop(); }
  void SetTabsTop(bool AValue) { SetTabStop(AValue); }
  /// The hidden input of the current step: the jQuery HTML name + "_CURRSTEP".
  std::string CurrStepInputName() { return GetJQHTMLName() + "_CURRSTEP"; }
  /// The store of a script value (a position, or a variable holding one) in
  /// that input, marked for the next request.
  std::string StoreCurrStepScript(const std::string& AValue);

  // --- browser-side actions (js*: the script; the others queue it) ---------------------------
  std::string jsNext();
  void Next() { AddJavaScriptToResponse(jsNext(), true, true); }
  std::string jsPrevious();
  void Previous() { AddJavaScriptToResponse(jsPrevious(), true, true); }
  std::string jsFinish();
  void Finish() { AddJavaScriptToResponse(jsFinish(), true, true); }
  std::string jsRemove(int AIndex);
  /// Queues the removal of the step at a visible position and answers
  /// whether there was one to remove. The browser numbers its steps anew, so
  /// the step leaves the wizard on the server too (hidden, no step of it any
  /// more). The plugin does not remove its current step: the active step is
  /// not removed either (false), nor is a position without a step.
  bool Remove(int AIndex);

  // --- overrides -------------------------------------------------------------------------------
  void SetEnabled(bool AValue) override;
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return false; }
  bool RenderAsyncBorders() override { return FZQRenderIWBorders; }
  void Submit(const std::string& AParam) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  bool GetInvalidateBrowserOnCreate() override { return true; }
  std::string GetPostedValueName() override { return CurrStepInputName(); }
  /// A posted position among the visible steps; not an integer: ignored.
  void SetValue(const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  /// The plugin started with its literal, then the icons put into the
  /// headers it made; the options are not sent during a callback.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://www.jquery-steps.com/Documentation"; }
  void AjaxPictureChanged(rtl::TObject* ASender) override;
  /// The option literal with "startIndex" for a step after the first.
  ISuperObject GetOptionsJSon();
  /// Orders the steps by the positions their form file gave them.
  void Loaded() override;

 protected:
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQJQWizardStep;
  /// Marks a browser-visible row of a step for the callback's answer.
  void StepChanged(TIWZQJQWizardStep* AStep, int ARow);
  /// Whether the browser can show the step: a visible, enabled step of the wizard.
  bool IsReachable(const TIWZQJQWizardStep* AStep) const;
  /// Applies a posted or submitted position when it is an integer; one of a
  /// disabled step is not taken.
  void ApplyPostedPosition(const std::string& AValue);
  /// The browser's move to the step at a visible position.
  std::string ShowStepScript(int AVisibleIndex);
  /// The disabled marks of the steps, then, when one of them is disabled,
  /// the guard that keeps the plugin off disabled steps.
  void WriteDisabledSteps(TZQWidgetOps& AOps, const std::vector<TIWZQJQWizardStep*>& ASteps);
  /// The style sheets: the core sheet, then the themed or the plain one.
  std::vector<std::string> StyleSheets() const;
  /// "<element>.steps("<method>"[,<args>]);".
  std::string StepsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});

  std::vector<TIWZQJQWizardStep*> FStepList;
  TIWZQJQWizardStep* FActiveStep = nullptr;
  TZQOptionSlot<TIWZQJQWizardOptions> FJQWizardOptions;
  /// The steps' rows changed since the last answer.
  TZQChangeSet FChanges;
  bool FZQRenderIWBorders = true;
  bool FHideStepHeaders = false;
  int FContentOffsetTop = 50;
  int FContentOffsetBottom = 41;
  bool FJQueryUIThemeroller = true;
};

/// The published wizard.
class TIWZQJQWizard : public TIWZQJQCustomWizard {
  RTL_DECLARE_CLASS(TIWZQJQWizard, TIWZQJQCustomWizard)

 public:
  using TIWZQJQCustomWizard::TIWZQJQCustomWizard;
};

/// Registers the step class for form files (counted: nested loads register once).
void IWZQJQWizardInitialize();
void IWZQJQWizardFinalize();

}  // namespace zq
