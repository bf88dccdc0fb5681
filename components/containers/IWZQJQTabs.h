// Tabs and tab sheets. The tabs container shows its sheets as a jQuery UI
// (1.8 API) tabs widget: a tab bar (a UL the container writes inside its
// region) and one panel per sheet. Sheets are regions of the form or frame
// that join a container through their `Tabs` property and hold ordinary
// controls. The server keeps the list of sheets, their order and the active
// sheet. With RenderAllTabs on (the default) every visible sheet is rendered
// and the chosen tab's number comes back in the page's hidden input
// "<name>_DATA"; with it off only the active sheet is rendered and choosing
// another sheet whose content the server renders submits the page.
//
// Tab numbers the browser sends are visible indexes: positions among the
// visible sheets, the only ones the browser shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "components/containers/IWZQJQSheetIcon.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/controls/IWZQJQControlSortableContainer.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomTabs;
class TIWZQJQTab;

/// Where a tab's caption sits in its header.
RTL_ENUM(TIWZQJQTabCaptionAlign, jqtcaLeft, jqtcaCenter, jqtcaRight)

// ===========================================================================
// Options
// ===========================================================================

#define ZQ_TAB_FX_OPTIONS(X)                                                \
  X(tfxHeight, Height, String, Auto, "height", ZQDef("toggle"))            \
  X(tfxOpacity, Opacity, String, Auto, "opacity", ZQDef("toggle"))         \
  X(tfxDuration, Duration, Integer, Auto, "duration", ZQDef(200))
ZQ_OPTION_ENUM(TIWZQJQTabOptionsFxMember, ZQ_TAB_FX_OPTIONS)

/// The animation of the panels when the active tab changes.
class TIWZQJQTabOptionsFx : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTabOptionsFx, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TAB_FX_OPTIONS)
};

/// The AJAX settings of sheets whose content the browser loads.
class TIWZQJQTabAjaxOptions : public TIWZQJQAjaxOptions {
  RTL_DECLARE_CLASS(TIWZQJQTabAjaxOptions, TIWZQJQAjaxOptions)

 public:
  using TIWZQJQAjaxOptions::TIWZQJQAjaxOptions;
  /// The inherited "success" row takes the hook below.
  void AddMembers() override;
  /// "success" ends with "var d=0;" while a visible sheet loads by AJAX.
  static std::string SuccessFixed(TIWZQJSon* AOptions, bool& ABefore);
};

/// The members of TIWZQJQTabOptions. "select" and "show" carry fixed
/// scripts (the container's, bound to their rows); "tabclose" is the close
/// icons' function, which the container binds itself; RenderAllTabs stays on
/// the server.
#define ZQ_TAB_OPTIONS(X)                                                                                      \
  X(tboDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                           \
  X(tboAjaxOptions, AjaxOptions, Obj(TIWZQJQTabAjaxOptions), Auto, "ajaxOptions", ZQDef())                    \
  X(tboCache, Cache, Boolean, Auto, "cache", ZQDef(false))                                                    \
  X(tboCollapsible, Collapsible, Boolean, Auto, "collapsible", ZQDef(false))                                  \
  X(tboCookie, Cookie, Obj(TIWZQJQCookieOptions), Auto, "cookie", ZQDef())                                    \
  X(tboDeselectable, Deselectable, Boolean, Auto, "deselectable", ZQDef(false))                               \
  X(tboDisabled1, Disabled1, SimpleArray, Auto, "disabled1", ZQDef())                                         \
  X(tboEvent, Event, String, Auto, "event", ZQDef("click"))                                                   \
  X(tboFx, Fx, Obj(TIWZQJQTabOptionsFx), Auto, "fx", ZQDef())                                                 \
  X(tboIdPrefix, IdPrefix, String, Auto, "idPrefix", ZQDef("ui-tabs-"))                                       \
  X(tboPanelTemplate, PanelTemplate, String, Auto, "panelTemplate", ZQDef("<div></div>"))                     \
  X(tboSpinner, Spinner, String, Auto, "spinner", ZQDef("<em>Loading&#8230;</em>"))                           \
  X(tboTabTemplate, TabTemplate, String, Auto, "tabTemplate",                                                 \
    ZQDef("<li><a href=\"#{href}\"><span>#{label}</span></a></li>"))                                          \
  X(tboCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                      \
  X(tboSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "select",                                                \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQTabOptions::SelectFixed))                                   \
  X(tboLoad, OnLoad, Func(TIWZQJSonFunc), Auto, "load", ZQDef().Args("event, ui"))                            \
  X(tboShow, OnShow, Func(TIWZQJSonFunc), Auto, "show",                                                      \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQTabOptions::ShowFixed))                                     \
  X(tboAdd, OnAdd, Func(TIWZQJSonFunc), Auto, "add", ZQDef().Args("event, ui"))                               \
  X(tboRemove, OnRemove, Func(TIWZQJSonFunc), Auto, "remove", ZQDef().Args("event, ui"))                      \
  X(tboEnable, OnEnable, Func(TIWZQJSonFunc), Auto, "enable", ZQDef().Args("event, ui"))                      \
  X(tboDisable, OnDisable, Func(TIWZQJSonFunc), Auto, "disable", ZQDef().Args("event, ui"))                   \
  X(tboRenderAllTabs, RenderAllTabs, Boolean, Auto, "RenderAllTabs", ZQDef(true).ServerOnly())                \
  X(tboTabClose, OnTabClose, Func(TIWZQJSonFunc), Auto, "tabclose",                                           \
    ZQDef().Args("index").FixedScript(&TIWZQJQTabOptions::CloseFixed).Unchangeable().Owner())
ZQ_OPTION_ENUM(TIWZQJQTabOptionsMember, ZQ_TAB_OPTIONS)

/// The options of the tabs widget, with its script actions.
class TIWZQJQTabOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQTabOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQTabOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TAB_OPTIONS)
  std::string GetWidgetName() const override { return "tabs"; }
  /// The fixed scripts of the "select", "show" and "tabclose" rows (none
  /// without a container): the chosen sheet's number posted (RenderAllTabs)
  /// or the page asked for again, a sheet's content loaded by URL, the
  /// number of the closed tab among the tab bar's items.
  static std::string SelectFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ShowFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CloseFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning tabs; null when none.
  TIWZQJQCustomTabs* Tabs() const { return OwnerOf<TIWZQJQCustomTabs>(); }

  // --- script actions: js<Action> answers the text, <Action> queues it ----------------
  /// "<S>("disable",<i>)"; without index (or below 0) the whole widget.
  std::string jsDisable(int AIndex);
  std::string jsEnable(int AIndex);
  std::string jsSelect(int AIndex);
  std::string jsRemove(int AIndex);
  std::string jsLoad(int AIndex);
  /// "<S>("add",<url>,<label>[,<i>])": url and label as string literals; no
  /// index (below 0) appends.
  std::string jsAdd(const std::string& AUrl, const std::string& ALabel, int AIndex = -1);
  /// "<S>("url",<i>,<url>)".
  std::string jsUrl(int AIndex, const std::string& AUrl);
  /// "<S>("rotate",<ms>[,true])".
  std::string jsRotate(int AMilliseconds, bool AContinuing);
  std::string jsLength() { return jsCall("length"); }
  std::string jsAbort() { return jsCall("abort"); }
  using TIWZQJQWidgetOptions::Disable;
  using TIWZQJQWidgetOptions::Enable;
  void Disable(int AIndex) { Send(jsDisable(AIndex)); }
  void Enable(int AIndex) { Send(jsEnable(AIndex)); }
  void Select(int AIndex) { Send(jsSelect(AIndex)); }
  void Remove(int AIndex) { Send(jsRemove(AIndex)); }
  void Load(int AIndex) { Send(jsLoad(AIndex)); }
  void Add(const std::string& AUrl, const std::string& ALabel, int AIndex = -1) { Send(jsAdd(AUrl, ALabel, AIndex)); }
  void Url(int AIndex, const std::string& AUrl) { Send(jsUrl(AIndex, AUrl)); }
  void Rotate(int AMilliseconds, bool AContinuing) { Send(jsRotate(AMilliseconds, AContinuing)); }
};

#define ZQ_TAB_PAGING_OPTIONS(X)                                                      \
  X(tpgActive, Active, Boolean, Auto, "Active", ZQDef(false).ServerOnly().Unchangeable()) \
  X(tpgCycle, Cycle, Boolean, Auto, "cycle", ZQDef(false))                            \
  X(tpgFollow, Follow, Boolean, Auto, "follow", ZQDef(false))                         \
  X(tpgTabsPerPage, TabsPerPage, Boolean, Auto, "tabsPerPage", ZQDef(false))          \
  X(tpgNextButton, NextButton, String, Auto, "nextButton", ZQDef("&#187"))            \
  X(tpgPrevButton, PrevButton, String, Auto, "prevButton", ZQDef("&#171"))            \
  X(tpgActiveOnAdd, ActiveOnAdd, Boolean, Auto, "activeOnAdd", ZQDef(false))          \
  X(tpgFollowOnActive, FollowOnActive, Boolean, Auto, "followOnActive", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQTabPagingMember, ZQ_TAB_PAGING_OPTIONS)

/// The settings of the paging of a tab bar that is too long.
class TIWZQJQTabPaging : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTabPaging, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// A changed member goes to the tabs widget's option of that name, where
  /// the paging reads it.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_TAB_PAGING_OPTIONS)
};

/// The border of the tabs: a thin solid line unless the form says otherwise.
class TIWZQJQTabsBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQTabsBorderOptions, TIWZQContainerBorderOptions)

 public:
  TIWZQJQTabsBorderOptions();
};

/// The border of a sheet: none.
class TIWZQJQTabContainerBorderOptions : public TIWZQContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQJQTabContainerBorderOptions, TIWZQContainerBorderOptions)

 public:
  using TIWZQContainerBorderOptions::TIWZQContainerBorderOptions;
};

// ===========================================================================
// The sheet
// ===========================================================================

/// The DOM events of a sheet's panel: they travel through the sheet's own
/// callback ("<sheet>.DoAjaxRequest", path "JQEvents.On...") and their
/// scripts are written by the tabs container.
class TIWZQJQTabEvents : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TIWZQJQTabEvents, TIWZQJQEvents)

 public:
  using TIWZQJQEvents::TIWZQJQEvents;
  std::string GetJQElementID() override;
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  int GetItemIndex() override { return -1; }

 private:
  TIWZQJQTab* Sheet() const;
};

/// The icon in a tab's header: a jQuery UI icon class or a picture (named
/// "<sheet>_TAB_ICON", drawing from the tabs' image list) before the caption.
class TIWZQJQTabIcon : public TZQSheetIcon {
  RTL_DECLARE_CLASS(TIWZQJQTabIcon, TZQSheetIcon)

 public:
  explicit TIWZQJQTabIcon(TIWZQJQTab* ATab = nullptr);

 protected:
  IIWZQJSContainer* GetHolder() const override;
  std::string GetHeaderID() const override;
  std::string GetPictureRenderName() const override;
  vcl::TCustomImageList* GetHolderImages() const override;

 private:
  TIWZQJQTab* FTab;
};

/// One sheet of a tabs container.
class TIWZQJQTab : public TIWZQCustomRegion, public IIWZQJQTabDesign {
  RTL_DECLARE_CLASS(TIWZQJQTab, TIWZQCustomRegion)

 public:
  explicit TIWZQJQTab(rtl::TComponent* AOwner);
  ~TIWZQJQTab() override;

  // --- the container --------------------------------------------------------------
  TIWZQJQCustomTabs* GetTabs() const { return FTabs; }
  void SetTabs(TIWZQJQCustomTabs* AValue);
  /// The position in the container's list (-1 without container); a value
  /// read from a form file is kept until the container applies it.
  int GetTabIndex() const;
  void SetTabIndex(int AValue);
  int GetVisibleTabIndex() const;
  /// Makes the sheet the active one.
  void Show();
  /// When the sheet is the active one, the next reachable sheet takes over.
  void CheckActiveTabIndex();

  // --- properties -------------------------------------------------------------------
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  int GetHeaderWidth() const { return FHeaderWidth; }
  void SetHeaderWidth(int AValue);
  TIWZQJQTabCaptionAlign GetCaptionAlign() const { return FCaptionAlign; }
  void SetCaptionAlign(TIWZQJQTabCaptionAlign AValue);
  const std::string& GetUrl() const { return FUrl; }
  void SetUrl(const std::string& AValue);
  const std::string& GetLoadUrl() const { return FLoadUrl; }
  void SetLoadUrl(const std::string& AValue);
  // Flags: 0 loaded mark, 1 AjaxLoad, 2 AjaxLoadAlways, 3 CloseIcon, 4 AjaxLoadCallBrowserResize.
  bool GetTabFlag(int ABit) const { return (FTabFlags >> ABit) & 1u; }
  void SetTabFlag(int ABit, bool AValue);
  bool GetAjaxLoad() const { return GetTabFlag(1); }
  bool GetCloseIcon() const { return GetTabFlag(3); }
  TIWZQJQTabEvents* GetJQEvents() { return FJQEvents.Get(this, "JQEvents"); }
  void SetJQEvents(TIWZQJQTabEvents* AValue) { GetJQEvents()->Assign(AValue); }
  bool HasJQEvents() const { return FJQEvents.Has(); }
  TIWZQJQTabIcon* GetIcon();
  void SetIcon(TIWZQJQTabIcon* AValue) { GetIcon()->Assign(AValue); }
  bool HasIcon() const { return FIcon != nullptr; }
  TIWZQJQTabIcon* PeekIcon() const { return FIcon.get(); }
  /// Whether the icon exists and shows.
  bool ShowsIcon() const { return FIcon && FIcon->GetHasIcon(); }
  /// The image of the tabs' image list the icon shows; -1 for none.
  int GetImageIndex() const { return FIcon ? FIcon->GetImageIndex() : -1; }
  void SetImageIndex(int AValue);
  void SetName(const std::string& AValue) override;
  void SetEnabled(bool AValue) override;
  void SetVisible(bool AValue) override;

  // --- urls and ids -------------------------------------------------------------------
  /// With AjaxLoad the sheet's data URL ("" in the designer), else its own
  /// URL or "#<HTML name>" (the panel).
  std::string GetTabUrl();
  /// The data URL that renders the sheet, registered on first use.
  std::string GetServerUrl();
  /// The data URL's handler: the sheet rendered as HTML; a sheet served
  /// since the last full render gets the service's silent answer unless
  /// AjaxLoadAlways is on.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);
  std::string GetTagAID() { return GetHTMLName() + "_A"; }
  std::string GetTabHTMLName() { return GetHTMLName() + "_TAB"; }
  std::string GetIWCLName() { return GetHTMLName() + "IWCL"; }
  /// The close icon made in the browser (a span of the theme's close icon).
  static std::string GetCloseIconHTMLScript();
  /// Appends a close icon bound to the container's close function to the
  /// tab item `ATabElement` (a jQuery expression) when it exists.
  std::string GetInsertCloseIconScript(const std::string& ATabElement);
  /// "ZQLoadTabContent(<panel>,<url>)" ("" for an empty URL); a relative
  /// path loses its leading "/".
  std::string jsLoadUrlContent(const std::string& AUrl);
  void LoadUrlContent(const std::string& AUrl);

  // --- layout ---------------------------------------------------------------------------
  virtual void Activate();
  virtual void Inactivate();
  /// Fills the container below (or above) its tab bar, anchored on all sides.
  void AlignWithTabs();

  // --- render -----------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;

  // --- IIWZQJQTabDesign -----------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQTabContainerDesign* GetTabContainer() override;
  std::string GetTabName() override { return GetName(); }
  std::string GetTabCaption() override { return FCaption; }

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQJQCustomTabs;
  /// Whether the widget hides the panel once the page is laid out (it
  /// shows while the page lays its controls out).
  bool HiddenPanel();
  /// Joins the container's list (and its removal notices).
  void JoinTabs();
  /// A header setting (a row of the sheets' table) changed: the designer's
  /// view is refreshed and, during a callback, the row is marked in the
  /// container's change set.
  void HeaderChanged(int ARow);

  TIWZQJQCustomTabs* FTabs = nullptr;
  std::string FCaption, FUrl, FLoadUrl, FMapID, FServerUrl;
  rtl::Byte FTabFlags = 0;
  int FLoadingTabIndex = -1;
  int FHeaderWidth = -1;
  TIWZQJQTabCaptionAlign FCaptionAlign = jqtcaLeft;
  TZQOptionSlot<TIWZQJQTabEvents> FJQEvents;
  std::unique_ptr<TIWZQJQTabIcon> FIcon;
  bool FInSetVisible = false;
};

// ===========================================================================
// The tabs container
// ===========================================================================

/// The tabs' behaviour; TIWZQJQTabs publishes it.
class TIWZQJQCustomTabs : public TIWZQJQSortableContainer,
                          public IIWZQJSContainerDsn,
                          public IIWZQWidgetWriter,
                          public IIWZQJQTabContainerDesign {
  RTL_DECLARE_CLASS(TIWZQJQCustomTabs, TIWZQJQSortableContainer)

 public:
  explicit TIWZQJQCustomTabs(rtl::TComponent* AOwner);
  ~TIWZQJQCustomTabs() override;
  void BeforeDestruction() override;

  // --- new virtuals -------------------------------------------------------------------
  /// "IWZQTab" and the smallest free number of the owner; "" without owner.
  virtual std::string GetTabUniqueName();
  virtual const rtl::TClassInfo* GetTabClass();

  // --- options --------------------------------------------------------------------------
  TIWZQJQTabOptions* GetJQTabOptions() { return FJQTabOptions.Get(this, "JQTabOptions"); }
  void SetJQTabOptions(TIWZQJQTabOptions* AValue) { GetJQTabOptions()->Assign(AValue); }
  TIWZQJQTabPaging* GetJQTabPaging() { return FJQTabPaging.Get(this, "JQTabPaging"); }
  void SetJQTabPaging(TIWZQJQTabPaging* AValue) { GetJQTabPaging()->Assign(AValue); }
  bool HasJQTabPaging() const { return FJQTabPaging.Has(); }
  /// Whether the paging options exist and switch the paging on.
  bool GetPagingActive() const;
  /// "<S>.tabs("paging",<literal>);": starts the paging of the tab bar.
  std::string PagingScript();
  /// Not the options' Disabled.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// Not `disabled`: the widget's option is the one place of the state.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- the sheets ---------------------------------------------------------------------
  int GetTabCount() override { return static_cast<int>(FTabs.size()); }
  TIWZQJQTab* GetTab(int AIndex) const;
  int GetTabIndex(const TIWZQJQTab* ATab) const;
  int GetVisibleTabCount() const;
  /// The visible sheet at a visible position; null when out of range.
  TIWZQJQTab* GetVisibleTab(int AVisibleIndex) const;
  /// -1 when the sheet is not visible (or not a sheet of this container).
  int GetVisibleTabIndex(const TIWZQJQTab* ATab) const;
  const std::vector<TIWZQJQTab*>& Tabs() const { return FTabs; }
  // The script container's tab-index flag keeps its names.
  using TIWZQJQSortableContainer::GetTabIndex;
  using TIWZQJQSortableContainer::SetTabIndex;
  /// Moves the sheet to `AIndex` (ignored out of range or unchanged).
  void SetTabIndex(TIWZQJQTab* ATab, int AIndex);
  /// Appends a sheet, makes the container its parent and inactivates it.
  void AddTab(TIWZQJQTab* ATab);
  /// Takes a sheet out (its active state first).
  void DelTab(TIWZQJQTab* ATab);
  /// A new sheet owned by the container's owner, named and attached;
  /// active unless a callback runs.
  TIWZQJQTab* AddNewTab();
  /// Frees the sheet.
  void DeleteTab(TIWZQJQTab* ATab);
  void HideAllTabs();
  /// Whether a visible sheet loads by AJAX / shows a close icon.
  bool GetHasAjaxTabs() const;
  bool GetHasTabsWithCloseIcon() const;
  /// Whether a sheet shows an icon.
  bool GetTabsWithIcons() const;

  // --- the image list of the icon pictures ------------------------------------------------
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// The sheets' icon pictures draw from the list (not while loading: Loaded
  /// hands it on); freeing the list clears it everywhere.
  void SetImages(vcl::TCustomImageList* AValue);
  /// A picture of a sheet's icon changed during a callback: its span is refreshed.
  void AjaxPictureChanged(rtl::TObject* ASender) override;

  // --- the active sheet -------------------------------------------------------------------
  TIWZQJQTab* GetActiveTab() override { return FActiveTab; }
  void SetActiveTab(TIWZQJQTab* ATab);
  int GetActiveTabIndex() override { return FActiveTab ? GetTabIndex(FActiveTab) : -1; }
  void SetActiveTabIndex(int AIndex) override;
  int GetActiveVisibleTabIndex() const { return FActiveTab ? GetVisibleTabIndex(FActiveTab) : -1; }
  void SetActiveVisibleTabIndex(int AVisibleIndex);
  /// Activates the active sheet's layout.
  void InternalSetActiveTab();

  // --- layout settings ----------------------------------------------------------------------
  bool GetTabsBelow() const { return FTabsBelow; }
  void SetTabsBelow(bool AValue);
  bool GetTabsHidden() const { return FTabsHidden; }
  void SetTabsHidden(bool AValue);
  int GetTabsTop() const { return FTabsTop; }
  void SetTabsTop(int AValue);
  bool IsTabsTopStored() const { return FTabsTop != 36; }
  bool GetZQRenderIWBorders() const { return FZQRenderIWBorders; }
  void SetZQRenderIWBorders(bool AValue) { FZQRenderIWBorders = AValue; }

  // --- browser state ------------------------------------------------------------------------
  /// The posted input: "<jQuery HTML name>_DATA".
  std::string HiddenInputName() { return GetJQHTMLName() + "_DATA"; }
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// A visible tab number: activates that sheet (none when out of range);
  /// anything else, and a disabled sheet's number, changes nothing.
  void SetValue(const std::string& AValue) override;
  void Submit(const std::string& AParam) override;
  /// The inherited dispatch; a close icon's event then closes the sheet it
  /// named (see DoTabClose).
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;

  // --- tabs added in the browser during a callback ---------------------------------------
  /// The "add" call of a tab with that caption and URL at `AIndex` (-1: last).
  std::string AjaxAddTabScript(const std::string& ACaption, const std::string& AUrl, int AIndex);
  /// Adds a tab in the browser; only during a callback (EIWZQJQuery otherwise).
  void AjaxAddTab(const std::string& ACaption, const std::string& AUrl, int AIndex = -1);
  /// Adds the sheet's tab (its caption, URL and visible place, with its close icon).
  void AjaxAddTab(TIWZQJQTab* ATab);

  // --- render ---------------------------------------------------------------------------------
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  bool RenderAsyncBorders() override { return FZQRenderIWBorders; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;
  /// The selector of the close icons of this tab bar.
  std::string CloseIconSelector();
  /// The close icons' function (its server part, when the developer gave one,
  /// closes the sheet).
  std::string CloseFunctionScript();
  /// Whether the root form renders right to left (its "ui-tabs-rtl-mode" class).
  bool RightToLeftForm();

  // --- designer ---------------------------------------------------------------------------------
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  bool GetInvalidateBrowserOnCreate() override { return true; }
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;

  // --- IIWZQJQTabContainerDesign --------------------------------------------------------------
  TIWZQJQTab* GetTabItem(int AIndex) override { return GetTab(AIndex); }
  TIWZQJQTab* AddNew() override { return AddNewTab(); }
  void UpdateWebBrowser(int ADelayMs) override { ZQUpdateWebBrowser(this, ADelayMs); }

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<iw::TIWContainerBorderOptions> CreateBorderOptions() override;

 private:
  friend class TIWZQJQTab;
  /// Frees the sheet the close icon named, once its handler ran, and takes
  /// its tab away in the browser.
  void DoTabClose(TIWZQJQTab* ASheet, int AVisibleIndex);
  /// Every sheet forgets the container; the list is emptied.
  void DetachTabs();
  /// The sheets' icon pictures draw from the image list (none: null).
  void GiveImagesToIcons();
  /// Orders the sheets read from a form file by the positions they stored.
  void ApplyLoadingTabIndexes();

  std::vector<TIWZQJQTab*> FTabs;
  /// The sheets' header rows changed during the running callback.
  TZQChangeSet FChanges;
  TIWZQJQTab* FActiveTab = nullptr;
  TZQOptionSlot<TIWZQJQTabOptions> FJQTabOptions;
  TZQOptionSlot<TIWZQJQTabPaging> FJQTabPaging;
  vcl::TCustomImageList* FImages = nullptr;
  bool FTabsBelow = false;
  bool FTabsHidden = false;
  bool FZQRenderIWBorders = true;
  int FTabsTop = 36;
};

/// The published tabs.
class TIWZQJQTabs : public TIWZQJQCustomTabs {
  RTL_DECLARE_CLASS(TIWZQJQTabs, TIWZQJQCustomTabs)

 public:
  using TIWZQJQCustomTabs::TIWZQJQCustomTabs;
};

}  // namespace zq
