// The collapsible set of mobile pages: blocks (tabs) with a caption and
// their own controls, opened one at a time when grouped or each on its own.
// The browser posts the open state in "<name>_STATE"; the server keeps it in
// each tab's `Collapsed`, so that the next render shows it. In the designer
// the set is a tab container: tabs are added and the shown one switched.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

#define ZQ_JQM_ACCORDION_OPTIONS(X)                                                                   \
  X(jqmaoTheme, Theme, String, Auto, "theme", ZQDef(""))                                              \
  X(jqmaoCollapsedIcon, CollapsedIcon, Enum(TIWZQJQMIconSet), Auto, "collapsedIcon",                  \
    ZQDef(jqmisPlus).Names(ZQJQMIconSetArray()))                                                      \
  X(jqmaoExpandedIcon, ExpandedIcon, Enum(TIWZQJQMIconSet), Auto, "expandedIcon",                     \
    ZQDef(jqmisPlus).Names(ZQJQMIconSetArray()))                                                      \
  X(jqmaoIconPos, IconPos, Enum(TIWZQJQMIconPosition), Auto, "iconpos",                               \
    ZQDef(jqmipLeft).Names({"left", "right", "top", "bottom", "notext"}))                             \
  X(jqmaoMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                                     \
  X(jqmaoRole, Role, String, Auto, "role", ZQDef(""))                                                 \
  X(jqmaoCollapsed, Collapsed, Boolean, Auto, "collapsed", ZQDef(true))                               \
  X(jqmaoContentTheme, ContentTheme, String, Auto, "contentTheme", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQMAccordionOptionsMember, ZQ_JQM_ACCORDION_OPTIONS)

/// The options of one block, written as its data attributes; `Collapsed`
/// is the block's open state on the server.
class TIWZQJQMAccordionOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMAccordionOptions, TIWZQJSon)

 public:
  TIWZQJQMAccordionOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_ACCORDION_OPTIONS)
};

class TIWZQJQMCustomAccordion;

/// One block of a collapsible set.
class TIWZQJQMAccordionTab : public TIWZQJSContainer, public IIWZQJQTabDesign {
  RTL_DECLARE_CLASS(TIWZQJQMAccordionTab, TIWZQJSContainer)

 public:
  explicit TIWZQJQMAccordionTab(rtl::TComponent* AOwner);
  ~TIWZQJQMAccordionTab() override;

  bool GetHTML5() override { return true; }
  bool GetMobile() override { return true; }
  bool RenderAsyncSize() override { return false; }
  bool RenderAsyncBorders() override { return false; }
  std::string RenderStyle(iw::TIWCompContext&) override { return {}; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The id of the block's outer element in a set (the framework would give
  /// the block the tab's own id).
  std::string BlockID() { return GetHTMLName() + "_TAB"; }
  /// The block in the set's design page.
  iw::TIWHTMLTagPtr DesignTag();
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  /// The caption follows the name while it was empty or the old name.
  void SetName(const std::string& ANewName) override;
  /// Makes the block the set's active one.
  void Show();

  TIWZQJQMCustomAccordion* GetJQMAccordion() const { return FAccordion; }
  /// Moves the block to another set (null takes it out; the indexes close up).
  void SetJQMAccordion(TIWZQJQMCustomAccordion* AValue);
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TIWZQJQMAccordionOptions* GetJQMAccordionOptions() { return FOptions.Get(this, "JQMAccordionOptions"); }
  void SetJQMAccordionOptions(TIWZQJQMAccordionOptions* AValue) { GetJQMAccordionOptions()->Assign(AValue); }
  /// The block's place in its set.
  int GetTabIndex() { return getTabOrder(); }
  int getTabOrder() override { return FTabIndex; }
  /// Swaps places with the block that holds `AValue`; outside the set's
  /// range nothing changes.
  void setTabOrder(int AValue) override;

  // IIWZQJQTabDesign
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQTabContainerDesign* GetTabContainer() override;
  std::string GetTabName() override { return GetName(); }
  std::string GetTabCaption() override { return FCaption; }

 private:
  friend class TIWZQJQMCustomAccordion;
  void Attach();
  void SendBack();

  TIWZQJQMCustomAccordion* FAccordion = nullptr;
  std::string FCaption;
  TZQOptionSlot<TIWZQJQMAccordionOptions> FOptions;
  int FTabIndex = 0;
};

/// Asked before a block becomes active; `Change` false refuses it.
using TIWZQJQMAccordionTabChangingEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQMAccordionTab* ATab, bool& Change)>;
/// After the active block changed (either may be null).
using TIWZQJQMAccordionTabChangedEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQMAccordionTab* APrevTab, TIWZQJQMAccordionTab* ANewTab)>;

/// The collapsible set.
class TIWZQJQMCustomAccordion : public TIWZQJQMContainer,
                                public IIWZQJQTabContainerDesign,
                                public IIWZQJSContainerDsn,
                                public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomAccordion, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomAccordion(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomAccordion() override;

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  bool GetInvalidateBrowserOnCreate() override { return true; }
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the blocks' collapse and expand to the state
  /// input; a block the server keeps open is opened again as the posted
  /// state is read.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The posted state: grouped, the open block's index ("" for none);
  /// otherwise "<index>=<collapsed>" entries. A value that does not read in
  /// full changes nothing; an index that names no block is skipped.
  void SetValue(const std::string& AValue) override;
  void Submit(const std::string& AValue) override;
  void Loaded() override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  std::string GetDocumentationLink() override { return "https://api.jquerymobile.com/collapsibleset/"; }

  /// A new block owned by the set's owner, named after the first free
  /// number, made active.
  TIWZQJQMAccordionTab* AddNewTab();
  TIWZQJQMAccordionTab* GetActiveTab() const { return FActiveTab; }
  /// Opens `AValue` and closes the others; OnTabChanging may refuse.
  void SetActiveTab(TIWZQJQMAccordionTab* AValue);
  /// The block with that index; null when none has it.
  TIWZQJQMAccordionTab* GetTab(int AIndex);
  int GetTabCount() override;
  int GetVisibleTabCount();
  bool GetGroupTabs() const { return FGroupTabs; }
  void SetGroupTabs(bool AValue) { FGroupTabs = AValue; }
  bool GetAutoAccordionHeight() const { return FAutoAccordionHeight; }
  void SetAutoAccordionHeight(bool AValue) { FAutoAccordionHeight = AValue; }
  bool GetCorners() const { return FCorners; }
  void SetCorners(bool AValue) { FCorners = AValue; }
  const TIWZQJQMAccordionTabChangingEvent& GetOnTabChanging() const { return FOnTabChanging; }
  void SetOnTabChanging(const TIWZQJQMAccordionTabChangingEvent& AValue) { FOnTabChanging = AValue; }
  const TIWZQJQMAccordionTabChangedEvent& GetOnTabChanged() const { return FOnTabChanged; }
  void SetOnTabChanged(const TIWZQJQMAccordionTabChangedEvent& AValue) { FOnTabChanged = AValue; }
  /// The class of the blocks' outer elements.
  std::string TabClass() { return GetJQHTMLName() + "_header"; }
  std::string StateInputName() { return GetJQHTMLName() + "_STATE"; }

  // IIWZQJQTabContainerDesign
  IIWZQJQTabDesign* GetTabItem(int AIndex) override { return GetTab(AIndex); }
  int GetActiveTabIndex() override;
  void SetActiveTabIndex(int AIndex) override;
  IIWZQJQTabDesign* GetActiveTab() override { return FActiveTab; }
  IIWZQJQTabDesign* AddNew() override { return AddNewTab(); }
  void UpdateWebBrowser(int ADelayMs) override;

 private:
  friend class TIWZQJQMAccordionTab;
  template <class F>
  void ForEachTab(F&& AProc);
  void PlaceAllTabs();
  void PlaceActiveTab();

  TIWZQJQMAccordionTab* FActiveTab = nullptr;
  bool FGroupTabs = false;
  bool FAutoAccordionHeight = true;
  bool FCorners = true;
  TIWZQJQMAccordionTabChangingEvent FOnTabChanging;
  TIWZQJQMAccordionTabChangedEvent FOnTabChanged;
};

/// The published collapsible set.
class TIWZQJQMAccordion : public TIWZQJQMCustomAccordion {
  RTL_DECLARE_CLASS(TIWZQJQMAccordion, TIWZQJQMCustomAccordion)

 public:
  using TIWZQJQMCustomAccordion::TIWZQJQMCustomAccordion;
};

}  // namespace zq
