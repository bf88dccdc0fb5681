// The accordion: a container whose children are panes, shown in the browser
// as a jQuery UI accordion (one header per pane, its body below it, one body
// open at a time, or several in multi-toggle mode). Each pane is a region of
// ordinary controls. The server keeps which pane is open: with
// RenderAllTabs on every pane renders and the browser writes the opened
// pane's visible position into the page's hidden input "<name>_DATA"; with
// it off only the open pane's controls render and opening another pane
// posts the form, so that the page comes back with that pane's controls.
// OnTabChanging may refuse a change, OnTabChanged reports it; enable,
// disable, activate, resize and the multi-toggle expand and collapse are
// queued as scripts. A pane's caption and its enabled look are rows of the
// panes' table, marked in the accordion's change set: a callback sends each
// once, with its last value. In the designer the panes are laid out below their
// headers and the design interfaces let the editors walk them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/controls/IWZQJQControlSortableContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWContainer.h"

namespace zq {

class TIWZQJQCustomAccordion;
class TIWZQJQAccordionTab;
class TIWZQJSonFunc;

/// The opening animation: none, the widget's slide, a slide that bounces.
RTL_ENUM(TIWZQJQAccordionEffects, jqaeDisable, jqaeSlide, jqaeBounceSlide)

/// The header icons: the class of a closed pane's icon and of the open one's.
#define ZQ_ACCORDION_ICONS(X)                                                          \
  X(aiHeader, Header, String, Auto, "header", ZQDef("ui-icon-triangle-1-e"))           \
  X(aiHeaderSelected, HeaderSelected, String, Auto, "headerSelected", ZQDef("ui-icon-triangle-1-s"))
ZQ_OPTION_ENUM(TIWZQJQAccordionIconsMember, ZQ_ACCORDION_ICONS)

/// The members of TIWZQJQAccordionOptions. "RenderAllTabs",
/// "AccordionHeight" and "multiToggle" are the server's own switches.
#define ZQ_ACCORDION_OPTIONS(X)                                                                               \
  X(aoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                            \
  X(aoActive, Active, Variant, Auto, "active", ZQDef(rtl::Variant("first child")))                            \
  X(aoAnimated, Animated, Enum(TIWZQJQAccordionEffects), Auto, "animated",                                    \
    ZQDef(jqaeSlide).Names({"false", "slide", "bounceslide"}).Value(&TIWZQJQAccordionOptions::AnimatedValue))  \
  X(aoClearStyle, ClearStyle, Boolean, Auto, "clearStyle", ZQDef(false))                                      \
  X(aoCollapsible, Collapsible, Boolean, Auto, "collapsible", ZQDef(false))                                   \
  X(aoEvent, Event, String, Auto, "event", ZQDef("click"))                                                    \
  X(aoFillSpace, FillSpace, Boolean, Auto, "fillSpace", ZQDef(false))                                         \
  X(aoIcons, Icons, Obj(TIWZQJQAccordionIcons), Auto, "icons", ZQDef().Value(&TIWZQJQAccordionOptions::IconsValue)) \
  X(aoNavigation, Navigation, Boolean, Auto, "navigation", ZQDef(false))                                      \
  X(aoNavigationFilter, OnNavigationFilter, Func(TIWZQJSonFunc), Auto, "navigationFilter", ZQDef().Args(""))  \
  X(aoRenderAllTabs, RenderAllTabs, Boolean, Auto, "RenderAllTabs", ZQDef(true).ServerOnly())                 \
  X(aoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                       \
  X(aoChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                                 \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAccordionOptions::ChangeFixedScript))                       \
  X(aoChangeStart, OnChangeStart, Func(TIWZQJSonFunc), Auto, "changestart",                                   \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQAccordionOptions::ChangeStartFixedScript))                  \
  X(aoAccordionHeight, AccordionHeight, Boolean, Setter, "AccordionHeight", ZQDef(false).ServerOnly())        \
  X(aoMultiToggle, MultiToggle, Boolean, Setter, "multiToggle", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQAccordionOptionsMember, ZQ_ACCORDION_OPTIONS)

/// The classes of the header icons; both empty writes "icons":false.
class TIWZQJQAccordionIcons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQAccordionIcons, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_ACCORDION_ICONS)
  /// Whether both classes are empty (the widget then shows no icons).
  bool IsEmpty() { return GetHeader().empty() && GetHeaderSelected().empty(); }
};

/// The options of the jQuery UI accordion.
class TIWZQJQAccordionOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQAccordionOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_ACCORDION_OPTIONS)
  /// Re-lays the panes out (and opens the open pane again in the designer).
  void SetAccordionHeight(bool AValue);
  /// Switched on: closes every pane and sets Collapsible and Disabled, so
  /// that the widget leaves the clicks to the accordion's own handler.
  void SetMultiToggle(bool AValue);

  std::string GetWidgetName() const override { return "accordion"; }
  /// "animated":false for jqaeDisable.
  static bool AnimatedValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "icons":false with both icons empty.
  static bool IconsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The scripts that tell the server about an opened pane.
  static std::string ChangeStartFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning accordion (null when owned by something else).
  TIWZQJQCustomAccordion* Accordion() const;

  // --- actions: js<Action> answers the script, <Action> queues it ------------------
  /// "<element>.accordion("activate",<index>)", false for a negative index.
  std::string jsActivate(int AIndex);
  void Activate(int AIndex);
  std::string jsResize() { return jsCall("resize"); }
  void Resize() { Call("resize"); }
  /// Opens (`AExpand`) or closes every pane in multi-toggle mode ("" otherwise).
  std::string jsMultiToggleTabs(bool AExpand);
  void MultiToggleTabs(bool AExpand);
  /// Toggles the pane at that position in multi-toggle mode ("" otherwise).
  std::string jsMultiToggleTab(int AIndex);
  void MultiToggleTab(int AIndex);
};

/// The border options of a pane: numeric width 1, inset style.
class TIWZQJQAccordionTabContainerBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQAccordionTabContainerBorderOptions, TIWZQContainerBorderOptions)

 public:
  TIWZQJQAccordionTabContainerBorderOptions();
  /// Stored unless every value is the one of a plain border (width 3, no
  /// colour, no numeric width, no style).
  bool IsStored() const;
};

/// The event asked before a pane opens; `Change` false refuses it.
using TIWZQJQAccordionTabChangingEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQAccordionTab* ATab, bool& Change)>;
/// The event after the open pane changed (either pane may be null).
using TIWZQJQAccordionTabChangedEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQAccordionTab* APrevTab, TIWZQJQAccordionTab* ANewTab)>;

/// One pane of an accordion: a region with a header caption.
class TIWZQJQAccordionTab : public TIWZQCustomRegion, public IIWZQJQTabDesign {
  RTL_DECLARE_CLASS(TIWZQJQAccordionTab, TIWZQCustomRegion)

 public:
  explicit TIWZQJQAccordionTab(rtl::TComponent* AOwner);
  ~TIWZQJQAccordionTab() override;

  // --- properties -------------------------------------------------------------------
  TIWZQJQCustomAccordion* GetAccordion() const { return FAccordion; }
  /// Moves the pane to `AValue` (null detaches it).
  void SetAccordion(TIWZQJQCustomAccordion* AValue);
  const std::string& GetCaption() const { return FCaption; }
  /// Stores the caption; during a callback the header shows the new text
  /// (as text: markup in a caption stays text).
  void SetCaption(const std::string& AValue);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AValue) { FImageIndex = AValue; }
  iw::TIWScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(iw::TIWScrollStyle AValue) { FScrollBars = AValue; }
  /// The position among the panes.
  int GetTabIndex() { return getTabOrder(); }
  void SetTabIndex(int AValue) { setTabOrder(AValue); }
  /// The position among the visible panes; -1 without accordion or hidden.
  int GetVisibleTabIndex();
  bool GetEnabled() const override { return TIWZQCustomRegion::GetEnabled(); }
  /// Greys the header out (and back) during a callback.
  void SetEnabled(bool AValue) override;
  bool IsBorderOptionsStored();

  /// Opens this pane in its accordion.
  void Show();
  /// Designer layout of the open pane: below its header, in front.
  virtual void Activate();
  /// Designer layout of a closed pane: to the back.
  virtual void Inactivate();

  // --- tab order: the pane's position ---------------------------------------------------
  int getTabOrder() override { return FTabIndex; }
  /// With an accordion: swaps with the pane at that position (nothing for
  /// the same, a negative or a too high value); without: stores it.
  void setTabOrder(int AValue) override;

  // --- rendering ----------------------------------------------------------------------
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  bool RenderAsyncBorders() override { return false; }
  /// The pane's element in the accordion's design page.
  iw::TIWHTMLTagPtr RenderDesignTag();

  // --- design interface ---------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQTabContainerDesign* GetTabContainer() override;
  std::string GetTabName() override { return GetName(); }
  std::string GetTabCaption() override { return FCaption; }

  void SetName(const std::string& ANewName) override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQJQCustomAccordion;
  /// Joins `AValue`'s children (free notification, parent, to the back).
  void Attach();
  /// Whether this pane's controls render now.
  bool RendersControls();
  /// Whether the open pane's display lines apply (form layout, not open).
  bool HidesUnderFormLayout(iw::TIWContainerContext* AContext);
  /// Those lines: "$("#<pane>").parent().css("display","<display>");".
  std::string ParentDisplayScript(const char* ADisplay);

  TIWZQJQCustomAccordion* FAccordion = nullptr;
  std::string FCaption;
  int FImageIndex = -1;
  int FTabIndex = 0;
  iw::TIWScrollStyle FScrollBars = iw::ssNone;
};
using TIWZQJQAccordionTabClass = const rtl::TClassInfo*;

/// The accordion's behaviour; TIWZQJQAccordion publishes it.
class TIWZQJQCustomAccordion : public TIWZQJQSortableContainer,
                               public IIWZQJSContainerDsn,
                               public IIWZQJQTabContainerDesign,
                               public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomAccordion, TIWZQJQSortableContainer)

 public:
  explicit TIWZQJQCustomAccordion(rtl::TComponent* AOwner);
  ~TIWZQJQCustomAccordion() override;

  // --- properties -------------------------------------------------------------------
  TIWZQJQAccordionOptions* GetJQAccordionOptions() { return FJQAccordionOptions.Get(this, "JQAccordionOptions"); }
  void SetJQAccordionOptions(TIWZQJQAccordionOptions* AValue) { GetJQAccordionOptions()->Assign(AValue); }
  bool HasJQAccordionOptions() const { return FJQAccordionOptions.Has(); }
  /// Not the options' Disabled.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the widget's "disabled" option carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  /// The open pane (null for none); also the design interface's answer.
  TIWZQJQAccordionTab* GetActiveTab() override { return FActiveTab; }
  /// Opens `AValue` (null closes every pane); OnTabChanging may refuse it.
  void SetActiveTab(TIWZQJQAccordionTab* AValue);
  const TIWZQJQAccordionTabChangingEvent& GetOnTabChanging() const { return FOnTabChanging; }
  void SetOnTabChanging(const TIWZQJQAccordionTabChangingEvent& AValue) { FOnTabChanging = AValue; }
  const TIWZQJQAccordionTabChangedEvent& GetOnTabChanged() const { return FOnTabChanged; }
  void SetOnTabChanged(const TIWZQJQAccordionTabChangedEvent& AValue) { FOnTabChanged = AValue; }
  int GetTabsTop() const { return FTabsTop; }
  /// The designer's header height; opens the open pane again.
  void SetTabsTop(int AValue);

  // --- panes ----------------------------------------------------------------------
  using TIWZQJQSortableContainer::GetTabIndex;
  /// The pane at that position; null when none holds it.
  TIWZQJQAccordionTab* GetTab(int AIndex);
  int GetTabCount() override;
  /// The position of `ATab`; -1 when it is not a pane of this accordion.
  int GetTabIndex(TIWZQJQAccordionTab* ATab);
  TIWZQJQAccordionTab* GetVisibleTab(int AIndex);
  int GetVisibleTabCount();
  int GetVisibleTabIndex(TIWZQJQAccordionTab* ATab);
  int GetActiveTabIndex() override;
  int GetActiveVisibleTabIndex();
  /// Opens the pane at that position; none when out of range.
  void SetActiveTabIndex(int AIndex) override;
  void SetActiveVisibleTabIndex(int AIndex);
  /// A new pane of GetTabClass owned by the accordion's owner, opened.
  TIWZQJQAccordionTab* AddNewTab();
  /// "IWZQAccordionTab<n>" with the first n its owner does not use; "" without owner.
  virtual std::string GetTabUniqueName();
  virtual TIWZQJQAccordionTabClass GetTabClass();
  /// Every pane inactivated (designer layout).
  void HideAllTabs();
  /// Every pane at left 0, top 0, the client width and its height (or the
  /// accordion's client height with AccordionHeight).
  void SetChildBounds();
  /// Whether every pane takes the accordion's client height (AccordionHeight).
  bool FillsHeight() const;
  /// Whether the pane may open: OnTabChanging's answer (true without one).
  virtual bool TabChanging(TIWZQJQAccordionTab* ATab);
  virtual void TabChanged(TIWZQJQAccordionTab* APrevTab, TIWZQJQAccordionTab* ANewTab);

  // --- design interface ---------------------------------------------------------------
  IIWZQJQTabDesign* GetTabItem(int AIndex) override { return GetTab(AIndex); }
  IIWZQJQTabDesign* AddNew() override { return AddNewTab(); }
  void UpdateWebBrowser(int ADelayMs) override;

  // --- rendering and inputs -----------------------------------------------------------
  /// The name of the hidden input of the open pane's position.
  std::string DataInputName() { return GetJQHTMLName() + "_DATA"; }
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The option literal with the header selector, the open pane and no auto height.
  std::string OptionLiteral();
  /// The click handler of multi-toggle mode ("" when off).
  std::string MultiToggleHandler();
  /// The panes in position order, then the other children.
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// A posted visible position (RenderAllTabs on); anything else is ignored.
  void SetValue(const std::string& AValue) override;
  /// The full post of a pane opened with RenderAllTabs off.
  void Submit(const std::string& AParam) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  bool GetInvalidateBrowserOnCreate() override { return true; }
  std::string GetDocumentationLink() override { return "http://api.jqueryui.com/1.8/accordion/"; }
  std::string GetPluginDestroyJs() override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  void Loaded() override;

 private:
  friend class TIWZQJQAccordionTab;
  /// Opens the pane at a posted visible position: not a number is ignored,
  /// a disabled pane too; out of range closes every pane.
  void ApplyPostedPosition(const std::string& AValue);
  /// Sets the option "active" from the open pane.
  void UpdateActiveOption();
  /// Children that are panes, in child order.
  template <class F>
  void ForEachPane(F&& AProc);
  /// The panes in position order.
  std::vector<TIWZQJQAccordionTab*> Panes();
  /// A row of the panes' table changed: during a callback it is marked in
  /// the change set.
  void PaneChanged(TIWZQJQAccordionTab* APane, int ARow);

  TIWZQJQAccordionTab* FActiveTab = nullptr;
  TZQOptionSlot<TIWZQJQAccordionOptions> FJQAccordionOptions;
  TIWZQJQAccordionTabChangingEvent FOnTabChanging;
  TIWZQJQAccordionTabChangedEvent FOnTabChanged;
  int FTabsTop = 31;
  /// The panes' rows changed during the running callback.
  TZQChangeSet FChanges;
};

/// The published accordion.
class TIWZQJQAccordion : public TIWZQJQCustomAccordion {
  RTL_DECLARE_CLASS(TIWZQJQAccordion, TIWZQJQCustomAccordion)

 public:
  using TIWZQJQCustomAccordion::TIWZQJQCustomAccordion;
};

}  // namespace zq
