// The tree view: a hierarchy of items shown by the jsTree 1.0 plugin. The
// items are a server-side collection rendered as nested ul/li markup, which
// the plugin turns into a tree when the page starts. Its behaviour comes from
// one option object holding a sub-object per jsTree plugin; a plugin takes
// part while it is active, and the names of the active plugins go into the
// literal in the order they were activated. The selected item and the
// checked items come back through two hidden inputs, five browser events
// reach the server, item pictures become node-type icons, and the server
// queues jsTree commands for the browser.
//
// Node arguments of the commands are script expressions of the caller (a
// selector, an element, -1): they are written as they are and must never be
// text a visitor sent. Texts (a new name, a search) are written as string
// literals.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWColor.h"

namespace vcl {
class TCustomImageList;
}

namespace zq {

class TIWZQJQAjaxOptions;
class TIWZQJQCookieOptions;
class TIWZQJQCustomTreeView;
class TIWZQJQTreeViewItem;
class TIWZQJQTreeViewItems;
class TIWZQJQTreeViewOptions;

/// Modifier keys of the selection and drag plugins.
RTL_ENUM(TIWZQJQTreeViewKeys, jqtvkCtrl, jqtvkShift, jqtvkAlt, jqtvkMeta)
/// How the xml_data plugin reads its XML.
RTL_ENUM(TIWZQJQTreeViewXMLPluginXsl, jqtvxslFlat, jqtvxslNest)
/// Where a moved node goes by default.
RTL_ENUM(TIWZQJQTreeViewCRRMPluginMovePos, jqtvmpBefore, jqtvmpAfter, jqtvmpInside, jqtvmpFirst, jqtvmpLast)

// ===========================================================================
// Items
// ===========================================================================

/// The names of the active jsTree plugins, in the order of activation.
class TPluginList : public rtl::TStringList {
  RTL_DECLARE_CLASS(TPluginList, rtl::TStringList)

 public:
  TPluginList() = default;
  /// Adds the name at the end (when missing) or deletes it (when present).
  void SetPlugin(const std::string& AName, bool AValue);
  bool GetPlugin(const std::string& AName) const { return IndexOf(AName) >= 0; }
};

class TZQUserAttributeList;

/// One extra attribute of an item's link.
class TZQUserAttribute : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TZQUserAttribute, rtl::TCollectionItem)

 public:
  explicit TZQUserAttribute(rtl::TCollection* ACollection) : rtl::TCollectionItem(ACollection) {}
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  const std::string& GetAttribute() const { return FAttribute; }
  /// The names the link writes itself ("href", "uniquename", "onclick", any
  /// case) raise EIWZQJQuery and the old name stays.
  void SetAttribute(const std::string& AValue);
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  TZQUserAttributeList* GetUserAttributeList() const;

 private:
  std::string FAttribute;
  std::string FValue;
};

/// The extra attributes of one item, written in list order.
class TZQUserAttributeList : public rtl::TCollection {
  RTL_DECLARE_CLASS(TZQUserAttributeList, rtl::TCollection)

 public:
  explicit TZQUserAttributeList(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TZQUserAttribute* Add() { return static_cast<TZQUserAttribute*>(rtl::TCollection::Add()); }
  TZQUserAttribute* GetItem(int AIndex) const {
    return static_cast<TZQUserAttribute*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The owning item (null outside one).
  TIWZQJQTreeViewItem* GetNode() const;

 private:
  rtl::TPersistent* FOwner;
};

/// One tree item.
class TIWZQJQTreeViewItem : public TZQCollectionItem, public TZQItemFuncAdapter<TIWZQJQTreeViewItem> {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewItem, TZQCollectionItem)

 public:
  explicit TIWZQJQTreeViewItem(rtl::TCollection* ACollection);
  ~TIWZQJQTreeViewItem() override;
  /// Tells the tree (the selection forgets the item) while the item is still
  /// in it.
  void BeforeDestruction() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  /// The key of the item in the page: the owning item's unique name (the
  /// tree's HTML name for a root item), "_" and the index. It follows the
  /// position: moving or deleting an item renames the items after it.
  std::string GetUniqueName() const;
  /// The owning collection.
  TIWZQJQTreeViewItems* GetList() const;
  /// The owning tree (null outside one).
  TIWZQJQCustomTreeView* GetTreeView() const;
  /// True when the item has children.
  bool GetHasChildren() const;

  TIWZQJQTreeViewItems* GetSubItems();
  void SetSubItems(TIWZQJQTreeViewItems* AValue);
  TIWZQJQTreeViewItems* SubItemsIfAny() const { return FSubItems.get(); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  rtl::TObject* GetData() const { return FData; }
  void SetData(rtl::TObject* AValue) { FData = AValue; }
  TIWZQFunc* GetOnClick();
  void SetOnClick(TIWZQFunc* AValue) { GetOnClick()->Assign(AValue); }
  TIWZQFunc* OnClickIfAny() const { return FOnClick.get(); }
  /// Made on first use with the tree's image list.
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  /// The node type; the unique name and "_REL" while none is set.
  std::string GetNodeRel() const;
  void SetNodeRel(const std::string& AValue) { FNodeRel = AValue; }
  bool IsNodeRelStored() const { return !FNodeRel.empty(); }
  TZQUserAttributeList* GetUserAttributes();
  void SetUserAttributes(TZQUserAttributeList* AValue) { GetUserAttributes()->Assign(AValue); }
  TZQUserAttributeList* UserAttributesIfAny() const { return FUserAttributes.get(); }

 private:
  std::unique_ptr<TIWZQJQTreeViewItems> FSubItems;
  std::string FCaption;
  rtl::TObject* FData = nullptr;
  std::unique_ptr<TIWZQFunc> FOnClick;
  std::unique_ptr<TIWZQPictureEx> FPicture;
  std::string FNodeRel;
  std::unique_ptr<TZQUserAttributeList> FUserAttributes;
};

/// The root items of a tree ("TreeNodes") or the children of an item
/// ("SubItems").
class TIWZQJQTreeViewItems : public TZQCollection,
                             public TZQCollectionFuncAdapter<TIWZQJQTreeViewItems, TIWZQJQCustomTreeView> {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewItems, TZQCollection)

 public:
  /// `AOwner` is the tree or the parent item.
  TIWZQJQTreeViewItems(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQTreeViewItems() override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }

  TIWZQJQTreeViewItem* Add() { return static_cast<TIWZQJQTreeViewItem*>(TZQCollection::Add()); }
  TIWZQJQTreeViewItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQTreeViewItem*>(TZQCollection::GetItem(AIndex));
  }
  /// The tree up the owner chain (null outside one).
  TIWZQJQCustomTreeView* GetTreeView() const;
  /// The item owning a collection of children (null for the root items).
  TIWZQJQTreeViewItem* GetParentItem() const { return dynamic_cast<TIWZQJQTreeViewItem*>(FOwner); }
  /// The first item with that unique name (exact case), depth first, each
  /// item before its children; null when none.
  TIWZQJQTreeViewItem* ItemByName(const std::string& AName) const;
  /// Runs `AFn` for every item at every level, each before its children.
  template <class F>
  void ForEachItem(const F& AFn) const {
    for (int i = 0; i < GetCount(); ++i) {
      TIWZQJQTreeViewItem* item = GetItem(i);
      AFn(item);
      if (TIWZQJQTreeViewItems* sub = item->SubItemsIfAny()) sub->ForEachItem(AFn);
    }
  }

  // IIWZQFuncAdapter (names from the tree)
  TIWZQJQCustomTreeView* FuncAdapterControl() const { return GetTreeView(); }
  std::string GetPropName() override { return FPropName; }

 private:
  rtl::TPersistent* FOwner;
  std::string FPropName;
};

// ===========================================================================
// Plugins
// ===========================================================================

/// Base of the jsTree plugin objects. A plugin takes part while it is
/// active: activation puts its jsTree name into the tree's plugin list.
class TIWZQJQTreeViewBasePlugin : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewBasePlugin, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  /// The plugin's jsTree name ("" for a sub-object that names none).
  virtual std::string GetPluginName() const { return {}; }
  bool GetPluginActive() const { return FPluginActive; }
  /// Stores the flag and adds or removes the plugin's name in the tree's list.
  virtual void SetPluginActive(bool AValue);
  /// Nothing when every member is at its default: an active plugin with
  /// nothing to say is named only in the "plugins" list.
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  /// The tree that owns the option object that owns the plugin.
  TIWZQJQCustomTreeView* TreeView() const { return OwnerOf<TIWZQJQCustomTreeView>(); }
  /// ".jstree".
  static std::string GetJsPrefix() { return ".jstree"; }
  /// "<tree>.jstree("<method>"[,<args>])": a plugin command as an expression.
  std::string jsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});

 protected:
  /// The tree's element (its GetIDJQuery; "" outside a tree).
  std::string Element() const;
  /// The tree's plugin list (null outside a tree).
  TPluginList* Plugins() const;

 private:
  bool FPluginActive = false;
};

#define ZQ_TREE_HTML_PLUGIN(X)                                                        \
  X(thpData, Data, String, Auto, "data", ZQDef(""))                                   \
  X(thpAjax, Ajax, Obj(TIWZQJQAjaxOptions), Auto, "ajax", ZQDef())                    \
  X(thpCorrectState, CorrectState, Boolean, Auto, "correct_state", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQTreeViewHTMLPluginMember, ZQ_TREE_HTML_PLUGIN)

/// "html_data": the tree from the markup. Active from its creation.
class TIWZQJQTreeViewHTMLPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewHTMLPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AfterConstruction() override;
  void AddMembers() override;
  std::string GetPluginName() const override { return "html_data"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_HTML_PLUGIN)
  /// Node and callbacks are script expressions of the caller.
  std::string jsLoadNodeHtml(const std::string& ANode, const std::string& ASuccessCallback,
                             const std::string& AErrorCallback);
  void LoadNodeHtml(const std::string& ANode, const std::string& ASuccessCallback, const std::string& AErrorCallback) {
    ZQSendStatements(this, jsLoadNodeHtml(ANode, ASuccessCallback, AErrorCallback));
  }
};

#define ZQ_TREE_UI_PLUGIN(X)                                                                          \
  X(tupSelectLimit, SelectLimit, Integer, Auto, "select_limit", ZQDef(-1))                            \
  X(tupSelectMultipleModifier, SelectMultipleModifier, Enum(TIWZQJQTreeViewKeys), Auto,               \
    "select_multiple_modifier", ZQDef(jqtvkCtrl).Names({"ctrl", "shift", "alt", "meta"}))             \
  X(tupSelectRangeModifier, SelectRangeModifier, Enum(TIWZQJQTreeViewKeys), Auto,                     \
    "select_range_modifier", ZQDef(jqtvkShift).Names({"ctrl", "shift", "alt", "meta"}))               \
  X(tupSelectedParentClose, SelectedParentClose, String, Auto, "selected_parent_close",               \
    ZQDef("select_parent"))                                                                           \
  X(tupSelectedParentOpen, SelectedParentOpen, Boolean, Auto, "selected_parent_open", ZQDef(true))    \
  X(tupSelectPrevOnDelete, SelectPrevOnDelete, Boolean, Auto, "select_prev_on_delete", ZQDef(true))   \
  X(tupDisableSelectingChildren, DisableSelectingChildren, Boolean, Auto, "disable_selecting_children", \
    ZQDef(false))                                                                                     \
  X(tupInitiallySelect, InitiallySelect, SimpleArray, Auto, "initially_select", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQTreeViewUIPluginMember, ZQ_TREE_UI_PLUGIN)

/// "ui": selection. While it is active the selected item comes back in the
/// "_SELNODE" input.
class TIWZQJQTreeViewUIPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewUIPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "ui"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_UI_PLUGIN)
  /// The item last selected in the browser (null at first). An item that
  /// goes away clears it.
  TIWZQJQTreeViewItem* GetSelectedNode() const { return FSelectedNode; }
  void SetSelectedNode(TIWZQJQTreeViewItem* AValue) { FSelectedNode = AValue; }

  std::string jsSaveSelected() { return jsCall("save_selected"); }
  void SaveSelected() { ZQSendStatements(this, jsSaveSelected()); }
  std::string jsReselect() { return jsCall("reselect"); }
  void Reselect() { ZQSendStatements(this, jsReselect()); }
  std::string jsRefresh(const std::string& ANode) { return jsCall("refresh", {TZQValue::Code(ANode)}); }
  void Refresh(const std::string& ANode) { ZQSendStatements(this, jsRefresh(ANode)); }
  std::string jsHoverNode(const std::string& ANode) { return jsCall("hover_node", {TZQValue::Code(ANode)}); }
  void HoverNode(const std::string& ANode) { ZQSendStatements(this, jsHoverNode(ANode)); }
  std::string jsDehoverNode() { return jsCall("dehover_node"); }
  void DehoverNode() { ZQSendStatements(this, jsDehoverNode()); }
  std::string jsSelectNode(const std::string& ANode, bool ACheck) {
    return jsCall("select_node", {TZQValue::Code(ANode), TZQValue::Bool(ACheck)});
  }
  void SelectNode(const std::string& ANode, bool ACheck) { ZQSendStatements(this, jsSelectNode(ANode, ACheck)); }
  std::string jsDeselectNode(const std::string& ANode) { return jsCall("deselect_node", {TZQValue::Code(ANode)}); }
  void DeselectNode(const std::string& ANode) { ZQSendStatements(this, jsDeselectNode(ANode)); }
  /// The context is not passed on: every selected node is deselected.
  std::string jsDeselectAll(const std::string& /*AContext*/) { return jsCall("deselect_all"); }
  void DeselectAll(const std::string& AContext) { ZQSendStatements(this, jsDeselectAll(AContext)); }
  std::string jsGetSelected() { return jsCall("get_selected"); }

 private:
  TIWZQJQTreeViewItem* FSelectedNode = nullptr;
};

#define ZQ_TREE_CHECKBOX_PLUGIN(X)                                                                   \
  X(tcpOverrideUi, OverrideUi, Boolean, Auto, "override_ui", ZQDef(false))                           \
  X(tcpCheckedParentOpen, CheckedParentOpen, Boolean, Auto, "checked_parent_open", ZQDef(true))      \
  X(tcpTwoState, TwoState, Boolean, Auto, "two_state", ZQDef(false))                                 \
  X(tcpRealCheckBoxes, RealCheckBoxes, Boolean, Auto, "real_checkboxes", ZQDef(false))               \
  X(tcpRealCheckBoxesNames, RealCheckBoxesNames, Func(TIWZQJSonFunc), Auto, "real_checkboxes_names", \
    ZQDef().Args("n"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewCheckBoxPluginMember, ZQ_TREE_CHECKBOX_PLUGIN)

/// "checkbox": checks. While it is active the checked items come back in
/// the "_CHKDATA" input.
class TIWZQJQTreeViewCheckBoxPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewCheckBoxPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  ~TIWZQJQTreeViewCheckBoxPlugin() override;
  void AddMembers() override;
  std::string GetPluginName() const override { return "checkbox"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_CHECKBOX_PLUGIN)
  /// The ids of the nodes checked in the browser (delimiter ",").
  TZQStringList* GetCheckedItems();
  void SetCheckedItems(TZQStringList* AValue) { GetCheckedItems()->Assign(AValue); }

  std::string jsCheckAll() { return jsCall("check_all"); }
  /// Checks every node in the browser, those not drawn yet too, and holds
  /// every node's id as checked at once, in tree order (what the browser
  /// posts next).
  void CheckAll();
  std::string jsUncheckAll() { return jsCall("uncheck_all"); }
  /// Unchecks every node in the browser and holds none as checked.
  void UncheckAll();
  std::string jsShowCheckboxes(bool AValue) { return jsCall(AValue ? "show_checkboxes" : "hide_checkboxes"); }
  void ShowCheckboxes(bool AValue) { ZQSendStatements(this, jsShowCheckboxes(AValue)); }
  /// Checks or unchecks the item of that unique name; "" when the tree has
  /// none (nothing is queued).
  std::string jsSetCheckBoxState(const std::string& AUniqueName, bool AState);
  void SetCheckBoxState(const std::string& AUniqueName, bool AState) {
    ZQSendStatements(this, jsSetCheckBoxState(AUniqueName, AState));
  }
  std::string jsSetCheckBoxState(TIWZQJQTreeViewItem* AItem, bool AState);
  void SetCheckBoxState(TIWZQJQTreeViewItem* AItem, bool AState) {
    ZQSendStatements(this, jsSetCheckBoxState(AItem, AState));
  }

 private:
  std::unique_ptr<TZQStringList> FCheckedItems;
};

#define ZQ_TREE_JSON_PLUGIN(X)                                                                  \
  X(tjpData, Data, String, Auto, "data", ZQDef(""))                                             \
  X(tjpAjax, Ajax, Obj(TIWZQJQAjaxOptions), Auto, "ajax", ZQDef())                              \
  X(tjpCorrectState, CorrectState, Boolean, Auto, "correct_state", ZQDef(true))                 \
  X(tjpProgressiveRender, ProgressiveRender, Boolean, Auto, "progressive_render", ZQDef(false)) \
  X(tjpProgressiveUnload, ProgressiveUnload, Boolean, Auto, "progressive_unload", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQTreeViewJSONPluginMember, ZQ_TREE_JSON_PLUGIN)

/// "json_data": nodes from JSON.
class TIWZQJQTreeViewJSONPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewJSONPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "json_data"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_JSON_PLUGIN)
  std::string jsLoadNodeJson(const std::string& ANode, const std::string& ASuccessCallback,
                             const std::string& AErrorCallback);
  void LoadNodeJson(const std::string& ANode, const std::string& ASuccessCallback, const std::string& AErrorCallback) {
    ZQSendStatements(this, jsLoadNodeJson(ANode, ASuccessCallback, AErrorCallback));
  }
};

#define ZQ_TREE_XML_PLUGIN(X)                                                                 \
  X(txpData, Data, String, Auto, "data", ZQDef(""))                                           \
  X(txpAjax, Ajax, Obj(TIWZQJQAjaxOptions), Auto, "ajax", ZQDef())                            \
  X(txpCorrectState, CorrectState, Boolean, Auto, "correct_state", ZQDef(true))               \
  X(txpCleanNode, CleanNode, Boolean, Auto, "clean_node", ZQDef(false))                       \
  X(txpXsl, Xsl, Enum(TIWZQJQTreeViewXMLPluginXsl), Auto, "xsl",                              \
    ZQDef(jqtvxslFlat).Names({"flat", "nest"}))                                               \
  X(txpGetSkipEmpty, GetSkipEmpty, Boolean, Auto, "get_skip_empty", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQTreeViewXMLPluginMember, ZQ_TREE_XML_PLUGIN)

/// "xml_data": nodes from XML.
class TIWZQJQTreeViewXMLPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewXMLPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "xml_data"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_XML_PLUGIN)
  std::string jsLoadNodeXML(const std::string& ANode, const std::string& ASuccessCallback,
                            const std::string& AErrorCallback);
  void LoadNodeXML(const std::string& ANode, const std::string& ASuccessCallback, const std::string& AErrorCallback) {
    ZQSendStatements(this, jsLoadNodeXML(ANode, ASuccessCallback, AErrorCallback));
  }
};

#define ZQ_TREE_CRRM_MOVE(X)                                                                   \
  X(tcmAlwaysCopy, AlwaysCopy, Variant, Auto, "always_copy", ZQDef(rtl::Variant(false)))       \
  X(tcmOpenOnMove, OpenOnMove, Boolean, Auto, "open_onmove", ZQDef(true))                      \
  X(tcmDefaultPosition, DefaultPosition, Enum(TIWZQJQTreeViewCRRMPluginMovePos), Auto,         \
    "default_position", ZQDef(jqtvmpLast).Names({"before", "after", "inside", "first", "last"})) \
  X(tcmCheckMove, CheckMove, Func(TIWZQJSonFunc), Auto, "check_move", ZQDef().Args("obj"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewCRRMPluginMoveMember, ZQ_TREE_CRRM_MOVE)

/// The crrm plugin's "move" settings; its flag names no plugin.
class TIWZQJQTreeViewCRRMPluginMove : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewCRRMPluginMove, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_CRRM_MOVE)
};

#define ZQ_TREE_CRRM_PLUGIN(X)                                                              \
  X(tcrInputWidthLimit, InputWidthLimit, Integer, Auto, "input_width_limit", ZQDef(200))    \
  X(tcrMove, Move, Obj(TIWZQJQTreeViewCRRMPluginMove), Auto, "move", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQTreeViewCRRMPluginMember, ZQ_TREE_CRRM_PLUGIN)

/// "crrm": create, rename, remove, move.
class TIWZQJQTreeViewCRRMPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewCRRMPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "crrm"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_CRRM_PLUGIN)
  /// `AJS` (the new node's data) is a script expression too; empty: ''.
  std::string jsCreateNode(const std::string& ANode, const std::string& APosition, const std::string& AJS,
                           const std::string& ACallback, bool ASkipRename);
  void CreateNode(const std::string& ANode, const std::string& APosition, const std::string& AJS,
                  const std::string& ACallback, bool ASkipRename) {
    ZQSendStatements(this, jsCreateNode(ANode, APosition, AJS, ACallback, ASkipRename));
  }
  std::string jsRemoveNode(const std::string& ANode) { return jsCall("remove", {TZQValue::Code(ANode)}); }
  void RemoveNode(const std::string& ANode) { ZQSendStatements(this, jsRemoveNode(ANode)); }
  std::string jsRenameNode(const std::string& ANode) { return jsCall("rename", {TZQValue::Code(ANode)}); }
  void RenameNode(const std::string& ANode) { ZQSendStatements(this, jsRenameNode(ANode)); }
  std::string jsCuteNode(const std::string& ANode) { return jsCall("cut", {TZQValue::Code(ANode)}); }
  void CuteNode(const std::string& ANode) { ZQSendStatements(this, jsCuteNode(ANode)); }
  std::string jsCopyNode(const std::string& ANode) { return jsCall("copy", {TZQValue::Code(ANode)}); }
  void CopyNode(const std::string& ANode) { ZQSendStatements(this, jsCopyNode(ANode)); }
  std::string jsPasteNode(const std::string& ANode) { return jsCall("paste", {TZQValue::Code(ANode)}); }
  void PasteNode(const std::string& ANode) { ZQSendStatements(this, jsPasteNode(ANode)); }
};

/// "hotkeys": keyboard control. Activating it also lists crrm and ui.
class TIWZQJQTreeViewHotKeysPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewHotKeysPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  std::string GetPluginName() const override { return "hotkeys"; }
  void SetPluginActive(bool AValue) override;
  std::string jsEnable() { return jsCall("enable_hotkeys") + ";"; }
  void Enable() { ZQSendStatements(this, jsEnable()); }
  std::string jsDisable() { return jsCall("disable_hotkeys") + ";"; }
  void Disable() { ZQSendStatements(this, jsDisable()); }
};

#define ZQ_TREE_LANGUAGES_PLUGIN(X) \
  X(tlpLanguages, Languages, SimpleArray, Auto, "Languages", ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQTreeViewLanguagesPluginMember, ZQ_TREE_LANGUAGES_PLUGIN)

/// "languages": written as an array whose one element is the array of the
/// language names.
class TIWZQJQTreeViewLanguagesPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewLanguagesPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  bool IsArray() const override { return true; }
  std::string GetPluginName() const override { return "languages"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_LANGUAGES_PLUGIN)
};

#define ZQ_TREE_COOKIES_PLUGIN(X)                                                             \
  X(tkpSaveOpened, SaveOpened, String, Auto, "save_opened", ZQDef("jstree_open"))             \
  X(tkpSaveSelected, SaveSelected, String, Auto, "save_selected", ZQDef("jstree_select"))     \
  X(tkpAutoSave, AutoSave, Boolean, Auto, "auto_save", ZQDef(true))                           \
  X(tkpCookieOptions, CookieOptions, Obj(TIWZQJQCookieOptions), Auto, "cookie_options", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQTreeViewCookiesPluginMember, ZQ_TREE_COOKIES_PLUGIN)

/// "cookies": opened and selected nodes kept in cookies.
class TIWZQJQTreeViewCookiesPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewCookiesPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "cookies"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_COOKIES_PLUGIN)
};

#define ZQ_TREE_SORT_PLUGIN(X) \
  X(tspSortFunction, SortFunction, Func(TIWZQJSonFunc), Auto, "SortFunction", ZQDef().Args("a, b"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewSortPluginMember, ZQ_TREE_SORT_PLUGIN)

/// "sort": nodes kept in order.
class TIWZQJQTreeViewSortPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewSortPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "sort"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_SORT_PLUGIN)
  std::string jsSort(const std::string& ANode) { return jsCall("sort", {TZQValue::Code(ANode)}); }
  void Sort(const std::string& ANode) { ZQSendStatements(this, jsSort(ANode)); }
};

#define ZQ_TREE_DND_PLUGIN(X)                                                                   \
  X(tdpCopyModifier, CopyModifier, Enum(TIWZQJQTreeViewKeys), Auto, "copy_modifier",            \
    ZQDef(jqtvkCtrl).Names({"ctrl", "shift", "alt", "meta"}))                                   \
  X(tdpCheckTimeout, CheckTimeout, Integer, Auto, "check_timeout", ZQDef(200))                  \
  X(tdpOpenTimeout, OpenTimeout, Integer, Auto, "open_timeout", ZQDef(500))                     \
  X(tdpDropTarget, DropTarget, String, Auto, "drop_target", ZQDef(".jstree-drop"))              \
  X(tdpDropCheck, DropCheck, Func(TIWZQJSonFunc), Auto, "drop_check", ZQDef().Args("data"))     \
  X(tdpDropFinish, DropFinish, Func(TIWZQJSonFunc), Auto, "drop_finish", ZQDef().Args("data"))  \
  X(tdpDragTarget, DragTarget, String, Auto, "drag_target", ZQDef(".jstree-draggable"))         \
  X(tdpDragCheck, DragCheck, Func(TIWZQJSonFunc), Auto, "drag_check", ZQDef().Args("data"))     \
  X(tdpDragFinish, DragFinish, Func(TIWZQJSonFunc), Auto, "drag_finish", ZQDef().Args("data"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewDNDPluginMember, ZQ_TREE_DND_PLUGIN)

/// "dnd": dragging to and from elements outside the tree.
class TIWZQJQTreeViewDNDPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewDNDPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "dnd"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_DND_PLUGIN)
};

#define ZQ_TREE_SEARCH_PLUGIN(X)                                                          \
  X(tsrSearchMethod, SearchMethod, String, Auto, "search_method", ZQDef("contains"))      \
  X(tsrShowOnlyMatches, ShowOnlyMatches, Boolean, Auto, "show_only_matches", ZQDef(false)) \
  X(tsrAjax, Ajax, Obj(TIWZQJQAjaxOptions), Auto, "ajax", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQTreeViewSearchPluginMember, ZQ_TREE_SEARCH_PLUGIN)

/// "search": finds and marks nodes by text.
class TIWZQJQTreeViewSearchPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewSearchPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "search"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_SEARCH_PLUGIN)
  /// The text (often typed by the user) is written as a string literal.
  std::string jsDoSearch(const std::string& AString) { return jsCall("search", {TZQValue::Str(AString)}); }
  void DoSearch(const std::string& AString) { ZQSendStatements(this, jsDoSearch(AString)); }
  std::string jsClearSearch() { return jsCall("clear_search"); }
  void ClearSearch() { ZQSendStatements(this, jsClearSearch()); }
};

#define ZQ_TREE_CONTEXTMENU_PLUGIN(X)                                         \
  X(tcxSelectNode, SelectNode, Boolean, Auto, "select_node", ZQDef(false))   \
  X(tcxShowAtNode, ShowAtNode, Boolean, Auto, "show_at_node", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQTreeViewContextMenuPluginMember, ZQ_TREE_CONTEXTMENU_PLUGIN)

/// "contextmenu": a menu on the nodes. Activating it also lists ui and crrm.
class TIWZQJQTreeViewContextMenuPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewContextMenuPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "contextmenu"; }
  void SetPluginActive(bool AValue) override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_CONTEXTMENU_PLUGIN)
  std::string jsShowContextMenu(const std::string& ANode, int X, int Y) {
    return jsCall("show_contextmenu", {TZQValue::Code(ANode), TZQValue::Int(X), TZQValue::Int(Y)});
  }
  void ShowContextMenu(const std::string& ANode, int X, int Y) {
    ZQSendStatements(this, jsShowContextMenu(ANode, X, Y));
  }
};

#define ZQ_TREE_THEMEROLLER_PLUGIN(X)                                                    \
  X(ttrOpened, Opened, String, Auto, "opened", ZQDef("ui-icon-triangle-1-se"))           \
  X(ttrClosed, Closed, String, Auto, "closed", ZQDef("ui-icon-triangle-1-e"))            \
  X(ttrItem, Item, String, Auto, "item", ZQDef("ui-state-default"))                      \
  X(ttrItem_h, Item_h, String, Auto, "item_h", ZQDef("ui-state-hover"))                  \
  X(ttrItem_a, Item_a, String, Auto, "item_a", ZQDef("ui-state-active"))                 \
  X(ttrItem_open, Item_open, String, Auto, "item_open", ZQDef("ui-icon-folder-open"))    \
  X(ttrItem_clsd, Item_clsd, String, Auto, "item_clsd", ZQDef("ui-icon-folder-collapsed")) \
  X(ttrItem_leaf, Item_leaf, String, Auto, "item_leaf", ZQDef("ui-icon-document"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewThemeRollerPluginMember, ZQ_TREE_THEMEROLLER_PLUGIN)

/// "themeroller": the jQuery UI theme's look. Activating it takes themes out
/// of the list.
class TIWZQJQTreeViewThemeRollerPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewThemeRollerPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "themeroller"; }
  void SetPluginActive(bool AValue) override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_THEMEROLLER_PLUGIN)
};

#define ZQ_TREE_UNIQUE_PLUGIN(X) \
  X(tqpErrorCallback, OnErrorCallback, Func(TIWZQJSonFunc), Auto, "error_callback", ZQDef().Args("n, p, f"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewUniquePluginMember, ZQ_TREE_UNIQUE_PLUGIN)

/// "unique": no two siblings of one name.
class TIWZQJQTreeViewUniquePlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewUniquePlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "unique"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_UNIQUE_PLUGIN)
};

#define ZQ_TREE_TYPES_ICON(X)                                      \
  X(ttiImage, Image, String, Auto, "image", ZQDef(""))             \
  X(ttiPosition, Position, String, Auto, "position", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQTreeViewTypesItemIconMember, ZQ_TREE_TYPES_ICON)

/// The icon of a node type.
class TIWZQJQTreeViewTypesItemIcon : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewTypesItemIcon, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_TYPES_ICON)
};

#define ZQ_TREE_TYPES_ITEM(X)                                                                \
  X(ttyMaxChildren, MaxChildren, Integer, Auto, "max_children", ZQDef(-1))                  \
  X(ttyMaxDepth, MaxDepth, Integer, Auto, "max_depth", ZQDef(-1))                           \
  X(ttyValidChildren, ValidChildren, SimpleArray, Auto, "valid_children", ZQDef().Quoted()) \
  X(ttyUseData, UseData, Boolean, Auto, "use_data", ZQDef(false))                           \
  X(ttyIcon, Icon, Obj(TIWZQJQTreeViewTypesItemIcon), Auto, "icon", ZQDef())                \
  X(ttyNodeRel, NodeRel, String, Auto, "noderel", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQTreeViewTypesItemMember, ZQ_TREE_TYPES_ITEM)

/// One node type. In the types list it is written under its node type's
/// name; without one it adds nothing.
class TIWZQJQTreeViewTypesItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewTypesItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_TYPES_ITEM)
};

/// The node types, written as one object (the types merged, a later value
/// of the same type replacing an earlier one).
class TIWZQJQTreeViewTypesList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewTypesList, TIWZQJSonList)

 public:
  TIWZQJQTreeViewTypesList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQTreeViewTypesItem* Add() { return static_cast<TIWZQJQTreeViewTypesItem*>(TIWZQJSonList::Add()); }
  TIWZQJQTreeViewTypesItem* Insert(int AIndex) {
    return static_cast<TIWZQJQTreeViewTypesItem*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQTreeViewTypesItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQTreeViewTypesItem*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The first type of that node type (exact); null when none.
  TIWZQJQTreeViewTypesItem* GetItemByNodeRel(const std::string& ANodeRel) const;
};

#define ZQ_TREE_TYPES_PLUGIN(X)                                                          \
  X(ttpTypes, Types, ObjList(TIWZQJQTreeViewTypesList), Auto, "types", ZQDef())         \
  X(ttpOptions, Options, Obj(TIWZQJQTreeViewTypesItem), Auto, "options", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQTreeViewTypesPluginMember, ZQ_TREE_TYPES_PLUGIN)

/// "types": node types. The members of `Options` stand beside "types".
class TIWZQJQTreeViewTypesPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewTypesPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AddMembers() override;
  std::string GetPluginName() const override { return "types"; }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_TYPES_PLUGIN)
  /// The type is written as a string literal, the node as it is.
  std::string jsSetType(const std::string& AType, const std::string& ANode) {
    return jsCall("set_type", {TZQValue::Str(AType), TZQValue::Code(ANode)});
  }
  void SetType(const std::string& AType, const std::string& ANode) { ZQSendStatements(this, jsSetType(AType, ANode)); }
};

#define ZQ_TREE_THEMES_PLUGIN(X)                                                              \
  X(tthTheme, Theme, String, Auto, "theme", ZQDef("default"))                                 \
  X(tthUrl, Url, String, Auto, "url", ZQDef(""))                                              \
  X(tthDots, Dots, Boolean, Auto, "dots", ZQDef(true))                                        \
  X(tthIcons, Icons, Boolean, Auto, "icons", ZQDef(true))                                     \
  X(tthThemesFolder, ThemesFolder, String, Auto, "themefolder",                               \
    ZQDef(TIWZQJQTreeViewThemesPlugin::DefaultThemesFolder())                                 \
        .Value(&TIWZQJQTreeViewThemesPlugin::ThemesFolderValue))
ZQ_OPTION_ENUM(TIWZQJQTreeViewThemesPluginMember, ZQ_TREE_THEMES_PLUGIN)

/// "themes": the look. Active from its creation.
class TIWZQJQTreeViewThemesPlugin : public TIWZQJQTreeViewBasePlugin {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewThemesPlugin, TIWZQJQTreeViewBasePlugin)

 public:
  using TIWZQJQTreeViewBasePlugin::TIWZQJQTreeViewBasePlugin;
  void AfterConstruction() override;
  void AddMembers() override;
  std::string GetPluginName() const override { return "themes"; }
  ZQ_OPTION_ACCESSORS(ZQ_TREE_THEMES_PLUGIN)
  /// The shipped themes' folder below the style base ("css/tree-themes/").
  static std::string DefaultThemesFolder();
  /// "themefolder" as a path from the site root; an empty folder is left to
  /// the writer.
  static bool ThemesFolderValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// During a callback a new theme, dots or icons reach the page (in that
  /// order); the address and folder of the sheets wait for the next theme.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;

  std::string jsShowDots(bool AValue) { return jsCall(AValue ? "show_dots" : "hide_dots") + ";"; }
  void ShowDots(bool AValue) { ZQSendStatements(this, jsShowDots(AValue)); }
  std::string jsShowIcons(bool AValue) { return jsCall(AValue ? "show_icons" : "hide_icons") + ";"; }
  void ShowIcons(bool AValue) { ZQSendStatements(this, jsShowIcons(AValue)); }
  /// The name and the sheet's address as string literals, the folder as one
  /// from the site root ("/" put in front of a relative one).
  std::string jsSetTheme(const std::string& AName, const std::string& AUrl, const std::string& AThemeFolder);
  void SetTheme(const std::string& AName, const std::string& AUrl, const std::string& AThemeFolder) {
    ZQSendStatements(this, jsSetTheme(AName, AUrl, AThemeFolder));
  }
};

// ===========================================================================
// Options and events
// ===========================================================================

#define ZQ_TREE_STRINGS(X)                                        \
  X(tvsLoading, Loading, String, Auto, "loading", ZQDef("Loading ...")) \
  X(tvsNewNode, NewNode, String, Auto, "new_node", ZQDef("New node"))
ZQ_OPTION_ENUM(TIWZQJQTreeViewOptionsStringsMember, ZQ_TREE_STRINGS)

/// The core's texts.
class TIWZQJQTreeViewOptionsStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewOptionsStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_STRINGS)
};

#define ZQ_TREE_CORE(X)                                                                          \
  X(tvcHtmlTitles, HtmlTitles, Boolean, Auto, "html_titles", ZQDef(false))                       \
  X(tvcAnimation, Animation, Integer, Auto, "animation", ZQDef(500))                             \
  X(tvcInitiallyOpen, InitiallyOpen, SimpleArray, Auto, "initially_open", ZQDef())               \
  X(tvcInitiallyLoad, InitiallyLoad, SimpleArray, Auto, "initially_load", ZQDef())               \
  X(tvcLoadOpen, LoadOpen, Boolean, Auto, "load_open", ZQDef(false))                             \
  X(tvcOpenParents, OpenParents, Boolean, Auto, "open_parents", ZQDef(true))                     \
  X(tvcNotifyPlugins, NotifyPlugins, Boolean, Auto, "notify_plugins", ZQDef(true))               \
  X(tvcRtl, Rtl, Boolean, Auto, "rtl", ZQDef(false))                                             \
  X(tvcStrings, Strings, Obj(TIWZQJQTreeViewOptionsStrings), Auto, "strings", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQTreeViewCoreMember, ZQ_TREE_CORE)

/// The jsTree core settings and the core commands. A node index names a root
/// item; -1, or an index outside the root items, names the whole tree.
/// Every js<Command> answers the script, its <Command> twin queues it for the
/// running callback or the next render (outside both it raises).
class TIWZQJQTreeViewCore : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewCore, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_CORE)

  /// The node selector of a root index: its unique name, written bare
  /// (the element of that id), or -1.
  std::string NodeSelector(int ANode) const;

  std::string jsRefresh(int ANode);
  void Refresh(int ANode) { ZQSendStatements(this, jsRefresh(ANode)); }
  std::string jsLock();
  void Lock() { ZQSendStatements(this, jsLock()); }
  std::string jsUnlock();
  void Unlock() { ZQSendStatements(this, jsUnlock()); }
  std::string jsExpandNode(int ANode, bool ARecursively, bool AAnimation);
  void ExpandNode(int ANode, bool ARecursively, bool AAnimation) { ZQSendStatements(this, jsExpandNode(ANode, ARecursively, AAnimation)); }
  std::string jsCollapseNode(int ANode, bool ARecursively, bool AAnimation);
  void CollapseNode(int ANode, bool ARecursively, bool AAnimation) {
    ZQSendStatements(this, jsCollapseNode(ANode, ARecursively, AAnimation));
  }
  void ExpandAllNodes() { ExpandNode(-1, true, false); }
  void CollapseAllNodes() { CollapseNode(-1, true, false); }
  /// `APosition` is a script expression ("last", 0 ...) of the caller; `AJS`
  /// (may be null) the new node's data, written as JSON.
  std::string jsCreateNode(int ANode, const std::string& APosition, const ISuperObject& AJS);
  void CreateNode(int ANode, const std::string& APosition, const ISuperObject& AJS) {
    ZQSendStatements(this, jsCreateNode(ANode, APosition, AJS));
  }
  /// `AText` is written as a string literal.
  std::string jsRename(int ANode, const std::string& AText);
  void Rename(int ANode, const std::string& AText) { ZQSendStatements(this, jsRename(ANode, AText)); }
  std::string jsDelete(int ANode);
  void Delete(int ANode) { ZQSendStatements(this, jsDelete(ANode)); }
  /// An integer position is written as it is, any other as a single-quoted
  /// string literal.
  std::string jsMove(int ANode, int ARef, const std::string& APosition, bool ACopy, bool ASkipCheck);
  void Move(int ANode, int ARef, const std::string& APosition, bool ACopy, bool ASkipCheck) {
    ZQSendStatements(this, jsMove(ANode, ARef, APosition, ACopy, ASkipCheck));
  }
  std::string jsGetText(int ANode);

 private:
  /// The element of the tree's widget: its GetIDJQuery.
  std::string Element() const;
};

/// The server-side look of the tree: the theme's font and a background.
class TIWZQJQTreeViewZQThemeSettings : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewZQThemeSettings, rtl::TPersistent)

 public:
  TIWZQJQTreeViewZQThemeSettings() = default;
  void Assign(rtl::TPersistent* Source) override;
  bool GetEnable() const { return FEnable; }
  void SetEnable(bool AValue) { FEnable = AValue; }
  bool GetUseUIThemeFont() const { return FUseUIThemeFont; }
  void SetUseUIThemeFont(bool AValue) { FUseUIThemeFont = AValue; }
  iw::TIWColor GetTreeBgColor() const { return FTreeBgColor; }
  void SetTreeBgColor(iw::TIWColor AValue) { FTreeBgColor = AValue; }
  /// Enable and UseUIThemeFont both on: the theme's widget class applies.
  bool UsesThemeFont() const { return FEnable && FUseUIThemeFont; }

 private:
  bool FEnable = false;
  bool FUseUIThemeFont = true;
  iw::TIWColor FTreeBgColor = vcl::clNone;
};

#define ZQ_TREE_VIEW_OPTIONS(X)                                                                         \
  X(tvoPlugins, PluginsMember, String, Custom, "plugins", ZQDef("").Value(&TIWZQJQTreeViewOptions::PluginsValue)) \
  X(tvoCore, Core, Obj(TIWZQJQTreeViewCore), Auto, "core", ZQDef())                                    \
  X(tvoHTMLPlugin, HTMLPlugin, Obj(TIWZQJQTreeViewHTMLPlugin), Auto, "html_data", ZQDef())             \
  X(tvoJSONPlugin, JSONPlugin, Obj(TIWZQJQTreeViewJSONPlugin), Auto, "json_data", ZQDef())             \
  X(tvoXMLPlugin, XMLPlugin, Obj(TIWZQJQTreeViewXMLPlugin), Auto, "xml_data", ZQDef())                 \
  X(tvoUIPlugin, UIPlugin, Obj(TIWZQJQTreeViewUIPlugin), Auto, "ui", ZQDef())                          \
  X(tvoCRRMPlugin, CRRMPlugin, Obj(TIWZQJQTreeViewCRRMPlugin), Auto, "crrm", ZQDef())                  \
  X(tvoHotKeyPlugin, HotKeyPlugin, Obj(TIWZQJQTreeViewHotKeysPlugin), Auto, "hotkeys", ZQDef())        \
  X(tvoLanguagesPlugin, LanguagesPlugin, Obj(TIWZQJQTreeViewLanguagesPlugin), Auto, "languages", ZQDef()) \
  X(tvoCookiesPlugin, CookiesPlugin, Obj(TIWZQJQTreeViewCookiesPlugin), Auto, "cookies", ZQDef())      \
  X(tvoSortPlugin, SortPlugin, Obj(TIWZQJQTreeViewSortPlugin), Auto, "sort", ZQDef())                  \
  X(tvoDNDPlugin, DNDPlugin, Obj(TIWZQJQTreeViewDNDPlugin), Auto, "dnd", ZQDef())                      \
  X(tvoCheckBoxPlugin, CheckBoxPlugin, Obj(TIWZQJQTreeViewCheckBoxPlugin), Auto, "checkbox", ZQDef())  \
  X(tvoSearchPlugin, SearchPlugin, Obj(TIWZQJQTreeViewSearchPlugin), Auto, "search", ZQDef())          \
  X(tvoContextMenuPlugin, ContextMenuPlugin, Obj(TIWZQJQTreeViewContextMenuPlugin), Auto, "contextmenu", ZQDef()) \
  X(tvoTypesPlugin, TypesPlugin, Obj(TIWZQJQTreeViewTypesPlugin), Auto, "types", ZQDef())              \
  X(tvoThemerollerPlugin, ThemerollerPlugin, Obj(TIWZQJQTreeViewThemeRollerPlugin), Auto, "themeroller", ZQDef()) \
  X(tvoUniquePlugin, UniquePlugin, Obj(TIWZQJQTreeViewUniquePlugin), Auto, "unique", ZQDef())          \
  X(tvoThemesPlugin, ThemesPlugin, Obj(TIWZQJQTreeViewThemesPlugin), Auto, "themes", ZQDef())          \
  X(tvoAutoWidth, AutoWidth, Boolean, Auto, "autoWidth", ZQDef(true).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQTreeViewOptionsMember, ZQ_TREE_VIEW_OPTIONS)

/// The tree's option object: the core settings and one object per plugin.
class TIWZQJQTreeViewOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeViewOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQTreeViewOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_VIEW_OPTIONS)
  /// The active plugins as script: ["html_data","themes"]; "" with none.
  std::string GetPlugins();
  /// "plugins": the active plugins' names in list order, left out with none.
  static bool PluginsValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  TIWZQJQTreeViewOptionsStrings* GetStrings() { return GetCore()->GetStrings(); }
  void SetStrings(TIWZQJQTreeViewOptionsStrings* AValue) { GetCore()->SetStrings(AValue); }
  TIWZQJQTreeViewZQThemeSettings* GetJQTreeViewZQThemeSettings();
  void SetJQTreeViewZQThemeSettings(TIWZQJQTreeViewZQThemeSettings* AValue);
  TIWZQJQTreeViewZQThemeSettings* ThemeSettingsIfAny() const { return FThemeSettings.get(); }
  /// The plugin object at `APos` when it exists (never creates it).
  template <class T>
  T* PluginIfAny(int APos) {
    return IsObjStored(APos) ? static_cast<T*>(GetObjValue(APos)) : nullptr;
  }
  /// The owning tree.
  TIWZQJQCustomTreeView* TreeView() const { return OwnerOf<TIWZQJQCustomTreeView>(); }

 private:
  std::unique_ptr<TIWZQJQTreeViewZQThemeSettings> FThemeSettings;
};

#define ZQ_TREE_EVENTS(X)                                                                         \
  X(tveClick, OnClick, Func(TIWZQJSonFunc), Auto, "click.jstree", ZQDef().Args("event"))          \
  X(tveSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "select_node.jstree",                         \
    ZQDef().Args("event, data").FixedScript(&TIWZQJQTreeEvents::SelectFixed))                     \
  X(tveLoaded, OnLoaded, Func(TIWZQJSonFunc), Auto, "loaded.jstree",                              \
    ZQDef().Args("e,obj").FixedScript(&TIWZQJQTreeEvents::LoadedFixed))                           \
  X(tveHoverNode, OnHoverNode, Func(TIWZQJSonFunc), Auto, "hover_node.jstree", ZQDef().Args("e,data")) \
  X(tveDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick.jstree", ZQDef().Args("e"))
ZQ_OPTION_ENUM(TIWZQJQTreeEventsMember, ZQ_TREE_EVENTS)

/// The tree's five browser events, bound after the plugin starts (they are
/// no part of the option literal). With the ui plugin active the selection
/// handler first stores the selected item in "_SELNODE"; with the checkbox
/// plugin active the loaded handler then binds the store of the checked
/// items in "_CHKDATA".
class TIWZQJQTreeEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQTreeEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_TREE_EVENTS)
  static std::string SelectFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string LoadedFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// One `.on("<event>", <handler>);` line per event with a handler, or
  /// with `ABind` false one `.off("<event>");` line for the same events.
  std::string GetRenderJavascript(bool ABind);
  TIWZQJQCustomTreeView* GetJQTreeView() const { return OwnerOf<TIWZQJQCustomTreeView>(); }
};

// ===========================================================================
// The component
// ===========================================================================

/// The tree view; TIWZQJQTreeView publishes it.
class TIWZQJQCustomTreeView : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomTreeView, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomTreeView(rtl::TComponent* AOwner);
  ~TIWZQJQCustomTreeView() override;

  TIWZQJQTreeViewOptions* GetJQTreeViewOptions() { return FJQTreeViewOptions.Get(this, "JQTreeViewOptions"); }
  void SetJQTreeViewOptions(TIWZQJQTreeViewOptions* AValue) { GetJQTreeViewOptions()->Assign(AValue); }
  TIWZQJQTreeViewItems* GetTreeNodes();
  void SetTreeNodes(TIWZQJQTreeViewItems* AValue) { GetTreeNodes()->Assign(AValue); }
  TIWZQJQTreeViewItems* TreeNodesIfAny() const { return FTreeNodes.get(); }
  /// "1.0-rc3".
  std::string GetPluginVersion() const { return "1.0-rc3"; }
  /// The tree's events (they replace the container's DOM events).
  TIWZQJQTreeEvents* GetJQEvents() { return FJQTreeEvents.Get(this, "JQEvents"); }
  void SetJQEvents(TIWZQJQTreeEvents* AValue) { GetJQEvents()->Assign(AValue); }
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// Gives the list to every item picture at every level.
  void SetImages(vcl::TCustomImageList* AValue);
  /// The names of the active plugins, in activation order.
  TPluginList* GetPluginsToUse();

  /// The ui plugin when it exists and is active (null otherwise).
  TIWZQJQTreeViewUIPlugin* ActiveUIPlugin();
  /// The checkbox plugin when it exists and is active (null otherwise).
  TIWZQJQTreeViewCheckBoxPlugin* ActiveCheckBoxPlugin();
  /// Called by an item that goes away: the selection forgets it.
  void ItemGone(TIWZQJQTreeViewItem* AItem);
  /// Makes each item picture with a source the icon of its node type.
  void UpdatePluginTypesProps();

  // --- overrides --------------------------------------------------------------
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The lines WriteWidgetScript writes, joined as a script joins its lines.
  std::string GetRenderScript() override;
  /// The tree started with its literal and its bindings, inside the ready
  /// function, one entry per line; in a callback the themes plugin's theme,
  /// dots and icons.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetPluginDestroyJs() override;
  /// Every option object back to its defaults, html_data and themes active,
  /// the other plugins inactive.
  void ResetJSonProps() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void AddItemsMarkup(iw::TIWHTMLTag* AParent, TIWZQJQTreeViewItems* AItems, const std::set<std::string>& AChecked);
  /// The active checkbox plugin when the page starts from the checks the
  /// server holds (not while designing, nor when the cookies decide).
  TIWZQJQTreeViewCheckBoxPlugin* HeldChecksPlugin();
  bool UsesThemeFont();

  TZQOptionSlot<TIWZQJQTreeViewOptions> FJQTreeViewOptions;
  TZQOptionSlot<TIWZQJQTreeEvents> FJQTreeEvents;
  std::unique_ptr<TIWZQJQTreeViewItems> FTreeNodes;
  std::unique_ptr<TPluginList> FPlugins;
  vcl::TCustomImageList* FImages = nullptr;
};

/// The published tree view.
class TIWZQJQTreeView : public TIWZQJQCustomTreeView {
  RTL_DECLARE_CLASS(TIWZQJQTreeView, TIWZQJQCustomTreeView)

 public:
  using TIWZQJQCustomTreeView::TIWZQJQCustomTreeView;
};

}  // namespace zq
