// The drop-down tree: a one-line editor that opens a popup holding a
// Dynatree tree (an inner tree the drop-down creates and owns: static nodes
// or levels loaded from the server) and takes the node the user picks as its
// value. The chosen node's key and title come back in a hidden input; the
// server opens and closes the popup, switches it off or to read-only, and
// sets the value.
#pragma once

#include <memory>
#include <string>

#include "components/rich/IWZQJQDynaTree.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomDropDownTree;

RTL_ENUM(TIWZQJQDropDownTreeCloseOn, jqddtcoActivate, jqddtcoDblClick)
RTL_ENUM(TIWZQJQDropDownTreeSearchFilters, jqddtsfContains, jqddtsfStartWith, jqddtsfEqual)
RTL_ENUM(TIWZQJQDropDownTreeSearchBy, jqddtsbTitle, jqddtsbNodeKey)

#define ZQ_DROPDOWNTREE_SEARCH_OPTIONS(X)                                                                 \
  X(ddsDefaultFilter, DefaultFilter, Enum(TIWZQJQDropDownTreeSearchFilters), Auto, "defaultFilterId",    \
    ZQDef(jqddtsfContains).Names({"contains", "beginsWith", "equal"}))                                  \
  X(ddsSearchBy, SearchBy, Enum(TIWZQJQDropDownTreeSearchBy), Auto, "searchBy",                         \
    ZQDef(jqddtsbTitle).Names({"title", "key"}))                                                        \
  X(ddsMatchClass, MatchClass, String, Auto, "matchClass", ZQDef("ui-state-highlight"))                  \
  X(ddsCaseSensitive, CaseSensitive, Boolean, Auto, "caseSensitive", ZQDef(false))                       \
  X(ddsShowFilter, ShowFilter, Boolean, Auto, "showFilter", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQDropDownTreeSearchOptionsMember, ZQ_DROPDOWNTREE_SEARCH_OPTIONS)

/// The search panel: which filter it starts with, what it compares (the
/// title or the key), with or without case, and the class of a match.
class TIWZQJQDropDownTreeSearchOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropDownTreeSearchOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DROPDOWNTREE_SEARCH_OPTIONS)
};

#define ZQ_DROPDOWNTREE_OPTIONS(X)                                                                        \
  X(ddoOpenIcon, OpenIcon, String, Auto, "comboOpenIcon", ZQDef("ui-icon-triangle-1-s"))                 \
  X(ddoCloseIcon, CloseIcon, String, Auto, "comboCloseIcon", ZQDef("ui-icon-triangle-1-n"))              \
  X(ddoPopupHeight, PopupHeight, Integer, Auto, "popupHeight", ZQDef(0))                                 \
  X(ddoOnOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "onOpen", ZQDef().Args("$tree"))                      \
  X(ddoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef().Args("$tree, dtnode"))           \
  X(ddoCloseOn, CloseOn, Enum(TIWZQJQDropDownTreeCloseOn), Auto, "closeOn",                             \
    ZQDef(jqddtcoActivate).Names({"activate", "dblclick"}))                                             \
  X(ddoPlaceholder, Placeholder, String, Auto, "placeholder", ZQDef(""))                                 \
  X(ddoOpenAnimation, OpenAnimation, JSon, Auto, "openAnimation",                                       \
    ZQDef("{ effect: \"slide\", direction: \"up\", duration: 100  }"))                                   \
  X(ddoCloseAnimation, CloseAnimation, JSon, Auto, "closeAnimation",                                    \
    ZQDef("{ effect: \"slide\", direction: \"down\", duration: 100 }"))                                  \
  X(ddoSearchOptions, SearchOptions, Obj(TIWZQJQDropDownTreeSearchOptions), Auto, "searchOptions", ZQDef()) \
  X(ddoOnSetValue, OnSetValue, Func(TIWZQJSonFunc), Auto, "onSetValue",                                 \
    ZQDef().Args("oldData, newData").FixedScript(&TIWZQJQDropDownTreeOptions::SetValueFixed))           \
  X(ddoShowSearchPanel, ShowSearchPanel, Boolean, Auto, "showSearchPanel", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQDropDownTreeOptionsMember, ZQ_DROPDOWNTREE_OPTIONS)

/// The plugin's options. Its literal also names the inner tree's element
/// ("dynatree") and, for a drop-down switched off, "disabled".
class TIWZQJQDropDownTreeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropDownTreeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DROPDOWNTREE_OPTIONS)
  TIWZQJQCustomDropDownTree* GetDropDownTree() const;
  ISuperObject GetJSon() override;
  /// Writes the chosen node into the hidden input, after the developer's script.
  static std::string SetValueFixed(TIWZQJSon* AOptions, bool& ABefore);
};

/// The drop-down's behaviour; TIWZQJQDropDownTree publishes it.
class TIWZQJQCustomDropDownTree : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomDropDownTree, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomDropDownTree(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDropDownTree() override;

  /// The inner tree, named after the drop-down ("<Name>_tree").
  TIWZQJQDynaTree* GetDynaTree() const { return FTree; }
  TIWZQJQDynaTreeOptions* GetJQDynaTreeOptions() { return FTree->GetJQDynaTreeOptions(); }
  void SetJQDynaTreeOptions(TIWZQJQDynaTreeOptions* AValue) { FTree->SetJQDynaTreeOptions(AValue); }
  TIWZQJQDynaTreeNodes* GetNodes() { return FTree->GetNodes(); }
  void SetNodes(TIWZQJQDynaTreeNodes* AValue) { FTree->SetNodes(AValue); }
  bool HasNodes() const { return FTree->HasNodes(); }
  const std::string& GetSkin() const { return FTree->GetSkin(); }
  void SetSkin(const std::string& AValue) { FTree->SetSkin(AValue); }
  const TIWZQJQDynaTreeGetNodesEvent& GetOnGetRootNodes() const { return FTree->GetOnGetRootNodes(); }
  void SetOnGetRootNodes(const TIWZQJQDynaTreeGetNodesEvent& AValue) { FTree->SetOnGetRootNodes(AValue); }
  const TIWZQJQDynaTreeGetNodesExEvent& GetOnGetRootNodesEx() const { return FTree->GetOnGetRootNodesEx(); }
  void SetOnGetRootNodesEx(const TIWZQJQDynaTreeGetNodesExEvent& AValue) { FTree->SetOnGetRootNodesEx(AValue); }
  const TIWZQJQDynaTreeGetChildrenNodesEvent& GetOnGetChildrenNodes() const { return FTree->GetOnGetChildrenNodes(); }
  void SetOnGetChildrenNodes(const TIWZQJQDynaTreeGetChildrenNodesEvent& AValue) {
    FTree->SetOnGetChildrenNodes(AValue);
  }
  const TIWZQJQDynaTreeGetChildrenNodesExEvent& GetOnGetChildrenNodesEx() const {
    return FTree->GetOnGetChildrenNodesEx();
  }
  void SetOnGetChildrenNodesEx(const TIWZQJQDynaTreeGetChildrenNodesExEvent& AValue) {
    FTree->SetOnGetChildrenNodesEx(AValue);
  }
  TIWZQJQDropDownTreeOptions* GetJQDropDownTreeOptions() { return FOptions.Get(this, "JQDropDownTreeOptions"); }
  void SetJQDropDownTreeOptions(TIWZQJQDropDownTreeOptions* AValue) { GetJQDropDownTreeOptions()->Assign(AValue); }
  const std::string& GetSelNodeKey() const { return FSelNodeKey; }
  /// A new key is stored with the title of the node of that key among the
  /// server's nodes (empty when it holds none) and, during a callback, sent
  /// to the browser.
  void SetSelNodeKey(const std::string& AValue);
  const std::string& GetSelNodeTitle() const { return FSelNodeTitle; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);

  // --- browser-side actions: js<X> gives the script, <X> queues it --------------------------------
  std::string jsOpen();
  void Open() { AddJavaScriptToResponse(jsOpen(), true, true); }
  std::string jsClose();
  void Close() { AddJavaScriptToResponse(jsClose(), true, true); }
  /// The key as a string literal: keys come from the browser and from data.
  std::string jsSetNodeKey(const std::string& ANodeKey);
  std::string jsSetDisabled(bool ADisabled);
  std::string jsSetReadOnly(bool AReadOnly);

  /// The hidden input of the chosen node: JQ HTML name + "_NODEKEY".
  std::string NodeKeyInputName() { return GetJQHTMLName() + "_NODEKEY"; }

  // --- overrides -----------------------------------------------------------------------
  void SetName(const std::string& AValue) override;
  void Loaded() override;
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the plugin's setDisabled carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return false; }
  bool RenderAsyncBorders() override { return false; }
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in the ready function, each followed by the
  /// indent of its end.
  std::string GetRenderScript() override;
  /// The inner tree started (not in the designer), the drop-down made on its
  /// element, and the read-only state and selected key the server set before
  /// the first render; in a callback the enabled and read-only states changed
  /// in it, each once with its last value (the selected key's setter sends
  /// its own call).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// Also takes the plugin's popup (on the page's body) out of the page.
  std::string GetPluginDestroyJs() override;

 private:
  /// The states the plugin is told of in a callback.
  enum TStateChange { scDisabled, scReadOnly };
  /// Queues a script during a callback that generates setters.
  void SendWhenDue(const std::string& AScript);
  /// Marks a state changed during a callback that generates setters.
  void ChangeInBrowser(TStateChange AChange);
  std::string PluginCall(const char* AMethod);

  TIWZQJQDynaTree* FTree = nullptr;
  TZQOptionSlot<TIWZQJQDropDownTreeOptions> FOptions;
  std::string FSelNodeKey, FSelNodeTitle;
  bool FReadOnly = false;
  /// The states of TStateChange changed in a callback.
  TZQChangeSet FChanges;
};

/// The published drop-down tree.
class TIWZQJQDropDownTree : public TIWZQJQCustomDropDownTree {
  RTL_DECLARE_CLASS(TIWZQJQDropDownTree, TIWZQJQCustomDropDownTree)

 public:
  using TIWZQJQCustomDropDownTree::TIWZQJQCustomDropDownTree;
};

}  // namespace zq
