// The Dynatree tree: a tree of nodes in a region of the page. The nodes come
// from a server-side collection (rendered as nested lists that the browser
// layer reads on start) or, once a node event is assigned, from the server
// on demand. The keys of the selected nodes come back in a hidden input; the
// server drives nodes, key paths and the skin (a style sheet folder) through
// queued scripts.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/json/IWZQJSSuperObject.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQPicture;
class TIWZQJQCustomDynaTree;
class TIWZQJQDynaTreeNodes;

RTL_ENUM(TIWZQJQDynaTreeClickFolderMode, jqdtcfmActivate, jqdtcfmExpand, jqdtcfmBoth)
RTL_ENUM(TIWZQJQDynaTreeSelectMode, jqdtsmSingle, jqdtsmMulti, jqdtsmMultiHier)
RTL_ENUM(TIWZQJQDynaTreeDebugLevel, jqdtdlQuiet, jqdtdlNormal, jqdtdlDebug)
RTL_ENUM(TIWZQJQDynaTreeDnDAllowDrop, jqdtadBefore, jqdtadInside, jqdtadAfter)
using TIWZQJQDynaTreeDnDAllowDropSet = rtl::TSet<TIWZQJQDynaTreeDnDAllowDrop>;
RTL_ENUM(TIWZQJQDynaTreeNodeCommands, dtnActivate, dtnCountChildren, dtnDeactivate, dtnExpand, dtnFocus,
         dtnHasChildren, dtnIsActive, dtnIsExpanded, dtnIsVisible, dtnMakeVisible, dtnSelect, dtnToggleExpand,
         dtnToggleSelect, dtnIsFocused, dtnIsSelected, dtnGetLevel)

/// The script text of each node command; "%s" stands for its argument.
extern const char* const IWZQJQDynaTreeNodeCommandsStr[16];

using TIWZQJQDynaTreeGetNodesEvent = rtl::TDelegate<void(rtl::TObject* Sender, ISuperObject& AJSon)>;
using TIWZQJQDynaTreeGetNodesExEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TStrings* AData)>;
using TIWZQJQDynaTreeGetChildrenNodesEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const ISuperObject& ANodeData, ISuperObject& AJSon)>;
using TIWZQJQDynaTreeGetChildrenNodesExEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const ISuperObject& ANodeData, rtl::TStrings* AData)>;
using TIWZQJQDynaTreeExportEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATreeData)>;

// ===========================================================================
// Nested option objects
// ===========================================================================

#define ZQ_DYNATREE_DND_OPTIONS(X)                                                                          \
  X(dtdOnDragStart, OnDragStart, Func(TIWZQJSonFunc), Auto, "onDragStart",                                  \
    ZQDef().Args("sourceNode").FixedScript(&TIWZQJQDynaTreeOptionsDnD::DragStartFixed))                     \
  X(dtdOnDragStop, OnDragStop, Func(TIWZQJSonFunc), Auto, "onDragStop", ZQDef().Args("sourceNode"))         \
  X(dtdAutoExpandMS, AutoExpandMS, Integer, Auto, "autoExpandMS", ZQDef(1000))                              \
  X(dtdPreventVoidMoves, PreventVoidMoves, Boolean, Auto, "preventVoidMoves", ZQDef(true))                  \
  X(dtdRevert, Revert, Boolean, Auto, "revert", ZQDef(false))                                               \
  X(dtdOnDragEnter, OnDragEnter, Func(TIWZQJSonFunc), Auto, "onDragEnter",                                  \
    ZQDef().Args("targetNode, sourceNode, ui, draggable").FixedScript(&TIWZQJQDynaTreeOptionsDnD::DragEnterFixed)) \
  X(dtdOnDragOver, OnDragOver, Func(TIWZQJSonFunc), Auto, "onDragOver",                                     \
    ZQDef().Args("targetNode, sourceNode, hitMode"))                                                        \
  X(dtdOnDrop, OnDrop, Func(TIWZQJSonFunc), Auto, "onDrop",                                                 \
    ZQDef().Args("targetNode, sourceNode, hitMode, ui, draggable").FixedScript(&TIWZQJQDynaTreeOptionsDnD::DropFixed)) \
  X(dtdOnDragLeave, OnDragLeave, Func(TIWZQJSonFunc), Auto, "onDragLeave", ZQDef().Args("targetNode, sourceNode")) \
  X(dtdEnable, Enable, Boolean, Auto, "enable", ZQDef(false).ServerOnly())                                  \
  X(dtdAllowDrop, AllowDrop, EnumSet(TIWZQJQDynaTreeDnDAllowDrop), Auto, "AllowDrop",                       \
    ZQDef(0x5).Names({"before", "inside", "after"}).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsDnDMember, ZQ_DYNATREE_DND_OPTIONS)

/// Drag and drop of nodes. Switched on (`Enable`, the server's switch), the
/// start, enter and drop handlers get the scripts that let a node be moved
/// to the places `AllowDrop` names.
class TIWZQJQDynaTreeOptionsDnD : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsDnD, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_DND_OPTIONS)
  /// The places a node may be dropped as a script value: a JSON array of
  /// "before", "over", "after", or "false" for none.
  std::string DropList();
  static std::string DragStartFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string DragEnterFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string DropFixed(TIWZQJSon* AOptions, bool& ABefore);
};

#define ZQ_DYNATREE_AJAX_OPTIONS(X)                                                           \
  X(dtaCache, Cache, Boolean, Auto, "cache", ZQDef(false))                                    \
  X(dtaTimeout, Timeout, Integer, Auto, "timeout", ZQDef(0))                                  \
  X(dtaDataType, DataType, Enum(TIWZQJQAjaxDataType), Auto, "dataType",                       \
    ZQDef(ajdtJSON).Names(ZQAjaxDataTypeNames()))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsAjaxDefaultsMember, ZQ_DYNATREE_AJAX_OPTIONS)

/// The defaults of the tree's requests.
class TIWZQJQDynaTreeOptionsAjaxDefaults : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsAjaxDefaults, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_AJAX_OPTIONS)
};

#define ZQ_DYNATREE_STRINGS_OPTIONS(X)                                          \
  X(dtsLoading, Loading, String, Auto, "loading", ZQDef("Loading..."))          \
  X(dtsLoadError, LoadError, String, Auto, "loadError", ZQDef("Load error!"))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsStringsMember, ZQ_DYNATREE_STRINGS_OPTIONS)

/// The texts of the status nodes.
class TIWZQJQDynaTreeOptionsStrings : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsStrings, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_STRINGS_OPTIONS)
};

#define ZQ_DYNATREE_COOKIE_OPTIONS(X) X(dtcExpires, Expires, JSon, Auto, "expires", ZQDef("null"))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsCookieMember, ZQ_DYNATREE_COOKIE_OPTIONS)

/// The cookie of a persisted tree.
class TIWZQJQDynaTreeOptionsCookie : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsCookie, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_COOKIE_OPTIONS)
};

#define ZQ_DYNATREE_INITAJAX_OPTIONS(X)                                                        \
  X(dtiUrl, Url, String, Auto, "url", ZQDef(""))                                               \
  X(dtiData, Data, JSon, Auto, "data", ZQDef("null"))                                          \
  X(dtiAddActiveKey, AddActiveKey, Boolean, Auto, "addActiveKey", ZQDef(false))                \
  X(dtiAddFocusedKey, AddFocusedKey, Boolean, Auto, "addFocusedKey", ZQDef(false))             \
  X(dtiAddExpandedKeyList, AddExpandedKeyList, Boolean, Auto, "addExpandedKeyList", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsInitAjaxMember, ZQ_DYNATREE_INITAJAX_OPTIONS)

/// The request of the tree's first level.
class TIWZQJQDynaTreeOptionsInitAjax : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsInitAjax, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_INITAJAX_OPTIONS)
};

#define ZQ_DYNATREE_CLASSNAMES_OPTIONS(X)                                                                   \
  X(dtcnContainer, Container, String, Auto, "container", ZQDef("dynatree-container"))                        \
  X(dtcnNode, Node, String, Auto, "node", ZQDef("dynatree-node"))                                            \
  X(dtcnFolder, Folder, String, Auto, "folder", ZQDef("dynatree-folder"))                                    \
  X(dtcnEmpty, Empty, String, Auto, "empty", ZQDef("dynatree-empty"))                                        \
  X(dtcnVLine, VLine, String, Auto, "vline", ZQDef("dynatree-vline"))                                        \
  X(dtcnExpander, Expander, String, Auto, "expander", ZQDef("dynatree-expander"))                            \
  X(dtcnConnector, Connector, String, Auto, "connector", ZQDef("dynatree-connector"))                        \
  X(dtcnCheckbox, Checkbox, String, Auto, "checkbox", ZQDef("dynatree-checkbox"))                            \
  X(dtcnNodeIcon, NodeIcon, String, Auto, "nodeIcon", ZQDef("dynatree-icon"))                                \
  X(dtcnTitle, Title, String, Auto, "title", ZQDef("dynatree-title"))                                        \
  X(dtcnNoConnector, NoConnector, String, Auto, "noConnector", ZQDef("dynatree-no-connector"))               \
  X(dtcnNodeError, NodeError, String, Auto, "nodeError", ZQDef("dynatree-statusnode-error"))                 \
  X(dtcnNodeWait, NodeWait, String, Auto, "nodeWait", ZQDef("dynatree-statusnode-wait"))                     \
  X(dtcnHidden, Hidden, String, Auto, "hidden", ZQDef("dynatree-hidden"))                                    \
  X(dtcnCombinedExpanderPrefix, CombinedExpanderPrefix, String, Auto, "combinedExpanderPrefix",              \
    ZQDef("dynatree-exp-"))                                                                                 \
  X(dtcnCombinedIconPrefix, CombinedIconPrefix, String, Auto, "combinedIconPrefix", ZQDef("dynatree-ico-"))  \
  X(dtcnHasChildren, HasChildren, String, Auto, "hasChildren", ZQDef("dynatree-has-children"))               \
  X(dtcnActive, Active, String, Auto, "active", ZQDef("dynatree-active"))                                    \
  X(dtcnSelected, Selected, String, Auto, "selected", ZQDef("dynatree-selected"))                            \
  X(dtcnExpanded, Expanded, String, Auto, "expanded", ZQDef("dynatree-expanded"))                            \
  X(dtcnLazy, Lazy, String, Auto, "lazy", ZQDef("dynatree-lazy"))                                            \
  X(dtcnFocused, Focused, String, Auto, "focused", ZQDef("dynatree-focused"))                                \
  X(dtcnPartsel, Partsel, String, Auto, "partsel", ZQDef("dynatree-partsel"))                                \
  X(dtcnLastsib, Lastsib, String, Auto, "lastsib", ZQDef("dynatree-lastsib"))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsClassNamesMember, ZQ_DYNATREE_CLASSNAMES_OPTIONS)

/// The class names the tree's elements carry.
class TIWZQJQDynaTreeOptionsClassNames : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptionsClassNames, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_CLASSNAMES_OPTIONS)
};

// ===========================================================================
// The option object
// ===========================================================================

#define ZQ_DYNATREE_OPTIONS(X)                                                                                     \
  X(dtoMinExpandLevel, MinExpandLevel, Integer, Auto, "minExpandLevel", ZQDef(1))                                  \
  X(dtoImagePath, ImagePath, String, Auto, "imagePath", ZQDef(""))                                                 \
  X(dtoAutoFocus, AutoFocus, Boolean, Auto, "autoFocus", ZQDef(true))                                              \
  X(dtoKeyboard, Keyboard, Boolean, Auto, "keyboard", ZQDef(true))                                                 \
  X(dtoPersist, Persist, Boolean, Auto, "persist", ZQDef(false))                                                   \
  X(dtoAutoCollapse, AutoCollapse, Boolean, Auto, "autoCollapse", ZQDef(false))                                    \
  X(dtoClickFolderMode, ClickFolderMode, Enum(TIWZQJQDynaTreeClickFolderMode), Auto, "clickFolderMode",            \
    ZQDef(jqdtcfmBoth).Names({"1", "2", "3"}).Value(&TIWZQJQDynaTreeOptions::ClickFolderModeValue))                \
  X(dtoActiveVisible, ActiveVisible, Boolean, Auto, "activeVisible", ZQDef(true))                                  \
  X(dtoCheckbox, Checkbox, Boolean, Auto, "checkbox", ZQDef(false))                                                \
  X(dtoSelectMode, SelectMode, Enum(TIWZQJQDynaTreeSelectMode), Auto, "selectMode",                                \
    ZQDef(jqdtsmMulti).Names({"1", "2", "3"}).Value(&TIWZQJQDynaTreeOptions::SelectModeValue))                     \
  X(dtoNoLink, NoLink, Boolean, Auto, "noLink", ZQDef(false))                                                      \
  X(dtoOnQueryActivate, OnQueryActivate, Func(TIWZQJSonFunc), Auto, "onQueryActivate", ZQDef().Args("flag, dtnode")) \
  X(dtoOnQuerySelect, OnQuerySelect, Func(TIWZQJSonFunc), Auto, "onQuerySelect", ZQDef().Args("flag, dtnode"))     \
  X(dtoOnQueryExpand, OnQueryExpand, Func(TIWZQJSonFunc), Auto, "onQueryExpand", ZQDef().Args("flag, dtnode"))     \
  X(dtoOnPostInit, OnPostInit, Func(TIWZQJSonFunc), Auto, "onPostInit", ZQDef().Args("isReloading, isError"))      \
  X(dtoOnActivate, OnActivate, Func(TIWZQJSonFunc), Auto, "onActivate", ZQDef().Args("dtnode"))                    \
  X(dtoOnDeactivate, OnDeactivate, Func(TIWZQJSonFunc), Auto, "onDeactivate", ZQDef().Args("dtnode"))              \
  X(dtoOnSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "onSelect",                                                  \
    ZQDef().Args("flag, dtnode").FixedScript(&TIWZQJQDynaTreeOptions::SelectFixed))                               \
  X(dtoOnExpand, OnExpand, Func(TIWZQJSonFunc), Auto, "onExpand", ZQDef().Args("flag, dtnode"))                    \
  X(dtoOnLazyRead, OnLazyRead, Func(TIWZQJSonFunc), Auto, "onLazyRead",                                            \
    ZQDef().Args("dtnode").FixedScript(&TIWZQJQDynaTreeOptions::LazyReadFixed))                                   \
  X(dtoOnCustomRender, OnCustomRender, Func(TIWZQJSonFunc), Auto, "onCustomRender", ZQDef().Args("dtnode"))        \
  X(dtoOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "onCreate", ZQDef().Args("dtnode, nodeSpan"))                \
  X(dtoOnRender, OnRender, Func(TIWZQJSonFunc), Auto, "onRender", ZQDef().Args("dtnode, nodeSpan"))                \
  X(dtoPostProcess, PostProcess, Func(TIWZQJSonFunc), Auto, "postProcess", ZQDef().Args("data, dataType"))         \
  X(dtoDnD, DnD, Obj(TIWZQJQDynaTreeOptionsDnD), Auto, "dnd", ZQDef())                                             \
  X(dtoAjaxDefaults, AjaxDefaults, Obj(TIWZQJQDynaTreeOptionsAjaxDefaults), Auto, "ajaxDefaults", ZQDef())         \
  X(dtoStrings, Strings, Obj(TIWZQJQDynaTreeOptionsStrings), Auto, "strings", ZQDef())                             \
  X(dtoGenerateIds, GenerateIds, Boolean, Auto, "generateIds", ZQDef(false))                                       \
  X(dtoKeyPathSeparator, KeyPathSeparator, String, Auto, "keyPathSeparator", ZQDef("/"))                           \
  X(dtoCookie, Cookie, Obj(TIWZQJQDynaTreeOptionsCookie), Auto, "cookie", ZQDef())                                 \
  X(dtoClassNames, ClassNames, Obj(TIWZQJQDynaTreeOptionsClassNames), Auto, "classNames", ZQDef())                 \
  X(dtoDebugLevel, DebugLevel, Enum(TIWZQJQDynaTreeDebugLevel), Auto, "debugLevel",                                \
    ZQDef(jqdtdlNormal).Names({"0", "1", "2"}).Value(&TIWZQJQDynaTreeOptions::DebugLevelValue))                    \
  X(dtoOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick", ZQDef().Args("dtnode, event"))                      \
  X(dtoOnDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "onDblClick", ZQDef().Args("dtnode, event"))             \
  X(dtoOnKeydown, OnKeydown, Func(TIWZQJSonFunc), Auto, "onKeydown", ZQDef().Args("event"))                        \
  X(dtoOnKeypress, OnKeypress, Func(TIWZQJSonFunc), Auto, "onKeypress", ZQDef().Args("event"))                     \
  X(dtoOnFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "onFocus", ZQDef().Args("dtnode"))                             \
  X(dtoOnBlur, OnBlur, Func(TIWZQJSonFunc), Auto, "onBlur", ZQDef().Args("dtnode"))                                \
  X(dtoInitAjax, InitAjax, Obj(TIWZQJQDynaTreeOptionsInitAjax), Auto, "initAjax",                                  \
    ZQDef().Value(&TIWZQJQDynaTreeOptions::InitAjaxValue))                                                         \
  X(dtoFx, Fx, JSon, Auto, "fx", ZQDef("null"))
ZQ_OPTION_ENUM(TIWZQJQDynaTreeOptionsMember, ZQ_DYNATREE_OPTIONS)

/// The tree's plugin options and events. Every change made during a
/// callback is sent to the browser. "cookieId" and "idPrefix" follow the
/// tree's name; the three enumerations are written as the plugin's numbers.
class TIWZQJQDynaTreeOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeOptions, TIWZQJQWidgetOptions)

 public:
  TIWZQJQDynaTreeOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  std::string GetWidgetName() const override { return "dynatree"; }
  /// The literal, then "cookieId" and "idPrefix" from the tree's name.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_DYNATREE_OPTIONS)

  /// The owning tree; EInvalidCast when the owner is something else.
  TIWZQJQCustomDynaTree* GetDynaTree() const;

  static bool ClickFolderModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SelectModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DebugLevelValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool InitAjaxValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string SelectFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string LazyReadFixed(TIWZQJSon* AOptions, bool& ABefore);
};

// ===========================================================================
// Nodes
// ===========================================================================

/// A free key and value of a node, handed to the browser in its data.
class TIWZQJQDynaTreeNodeCustomAttr : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeNodeCustomAttr, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetKey() const { return FKey; }
  void SetKey(const std::string& AValue) { FKey = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FKey, FValue;
};

/// The free attributes of a node.
class TIWZQJQDynaTreeNodeCustomAttrList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeNodeCustomAttrList, TZQCollection)

 public:
  explicit TIWZQJQDynaTreeNodeCustomAttrList(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQDynaTreeNodeCustomAttr* Add() {
    return static_cast<TIWZQJQDynaTreeNodeCustomAttr*>(TZQCollection::Add());
  }
  TIWZQJQDynaTreeNodeCustomAttr* GetItem(int AIndex) const {
    return static_cast<TIWZQJQDynaTreeNodeCustomAttr*>(TZQCollection::GetItem(AIndex));
  }

 private:
  rtl::TPersistent* FOwner;
};

/// A node of the tree. Its unique name (the browser's key) is fixed when the
/// node is made: the parent's unique name (else the tree's HTML name), "_"
/// and its position then.
class TIWZQJQDynaTreeNode : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeNode, TZQIndexedCollectionItem)

 public:
  explicit TIWZQJQDynaTreeNode(rtl::TCollection* ACollection);
  ~TIWZQJQDynaTreeNode() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  const std::string& GetUniqueName();
  /// A different name is stored and re-keyed in the collection.
  void SetUniqueName(const std::string& AValue);
  TIWZQJQDynaTreeNodes* GetChildren();
  void SetChildren(TIWZQJQDynaTreeNodes* AValue);
  bool HasChildren() const;
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  const std::string& GetToolTip() const { return FToolTip; }
  void SetToolTip(const std::string& AValue) { FToolTip = AValue; }
  const std::string& GetHRef() const { return FHRef; }
  void SetHRef(const std::string& AValue) { FHRef = AValue; }
  const std::string& GetAddClass() const { return FAddClass; }
  void SetAddClass(const std::string& AValue) { FAddClass = AValue; }
  TIWZQJQDynaTreeNodeCustomAttrList* GetCustomAttr();
  void SetCustomAttr(TIWZQJQDynaTreeNodeCustomAttrList* AValue) { GetCustomAttr()->Assign(AValue); }
  bool HasCustomAttr() const { return FCustomAttr && FCustomAttr->GetCount() > 0; }
  TIWZQPicture* GetIcon();
  void SetIcon(TIWZQPicture* AValue);
  bool HasIcon() const { return FIcon != nullptr; }

  /// The flags: bit 1 IsFolder, 2 IsLazy, 3 NoLink, 4 Activate, 5 Focus,
  /// 6 Expand, 7 Select, 8 HideCheckbox, 9 Unselectable, 10 NoIcon.
  bool GetFlag(int ABit) const { return (FFlags >> ABit) & 1u; }
  void SetFlag(int ABit, bool AValue);
  bool GetIsFolder() const { return GetFlag(1); }
  void SetIsFolder(bool AValue) { SetFlag(1, AValue); }
  bool GetIsLazy() const { return GetFlag(2); }
  void SetIsLazy(bool AValue) { SetFlag(2, AValue); }
  bool GetNoLink() const { return GetFlag(3); }
  void SetNoLink(bool AValue) { SetFlag(3, AValue); }
  bool GetActivate() const { return GetFlag(4); }
  void SetActivate(bool AValue) { SetFlag(4, AValue); }
  bool GetFocus() const { return GetFlag(5); }
  void SetFocus(bool AValue) { SetFlag(5, AValue); }
  bool GetExpand() const { return GetFlag(6); }
  void SetExpand(bool AValue) { SetFlag(6, AValue); }
  bool GetSelect() const { return GetFlag(7); }
  void SetSelect(bool AValue) { SetFlag(7, AValue); }
  bool GetHideCheckbox() const { return GetFlag(8); }
  void SetHideCheckbox(bool AValue) { SetFlag(8, AValue); }
  bool GetUnselectable() const { return GetFlag(9); }
  void SetUnselectable(bool AValue) { SetFlag(9, AValue); }
  bool GetNoIcon() const { return GetFlag(10); }
  void SetNoIcon(bool AValue) { SetFlag(10, AValue); }

  /// The node's data for the browser: "name:value" parts joined by ",", every
  /// text a JSON string and every custom key a JSON string too ("" when the
  /// node has nothing to say). `ASelected` writes the node selected whatever
  /// its own flag says (the tree's server-held selection holds its key).
  std::string DataAttr(bool ASelected = false);
  /// The owning tree (up the owners), or null.
  TIWZQJQCustomDynaTree* GetDynaTree() const;
  /// "<tree>("getTree").getNodeByKey(<key>)." + the command's text.
  std::string jsNodeCommand(TIWZQJQDynaTreeNodeCommands ACommand, const std::string& AParams = {});
  void ExecNodeCommand(TIWZQJQDynaTreeNodeCommands ACommand, const std::string& AParams = {});

 private:
  std::string FUniqueName;
  bool FNamed = false;
  std::unique_ptr<TIWZQJQDynaTreeNodes> FChildren;
  std::string FTitle, FToolTip, FHRef, FAddClass;
  std::unique_ptr<TIWZQJQDynaTreeNodeCustomAttrList> FCustomAttr;
  std::unique_ptr<TIWZQPicture> FIcon;
  unsigned FFlags = 0;
};

/// Nodes of one level, with an index of their unique names.
class TIWZQJQDynaTreeNodes : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQDynaTreeNodes, TZQIndexedCollection)

 public:
  explicit TIWZQJQDynaTreeNodes(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQDynaTreeNode* Add() { return static_cast<TIWZQJQDynaTreeNode*>(rtl::TCollection::Add()); }
  TIWZQJQDynaTreeNode* GetItem(int AIndex) const {
    return static_cast<TIWZQJQDynaTreeNode*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The node of that unique name: this level's index first, then the
  /// children of each node in order, depth first; null when none.
  TIWZQJQDynaTreeNode* GetItemByUniqueName(const std::string& AName);
  TIWZQJQDynaTreeNode* GetItemsByUniqueName(const std::string& AName) { return GetItemByUniqueName(AName); }

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }

 private:
  rtl::TPersistent* FOwner;
};

// ===========================================================================
// The tree
// ===========================================================================

/// The tree's behaviour; TIWZQJQDynaTree publishes it.
class TIWZQJQCustomDynaTree : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomDynaTree, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomDynaTree(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDynaTree() override;

  TIWZQJQDynaTreeOptions* GetJQDynaTreeOptions() { return FOptions.Get(this, "JQDynaTreeOptions"); }
  void SetJQDynaTreeOptions(TIWZQJQDynaTreeOptions* AValue) { GetJQDynaTreeOptions()->Assign(AValue); }
  TIWZQJQDynaTreeNodes* GetNodes();
  void SetNodes(TIWZQJQDynaTreeNodes* AValue) { GetNodes()->Assign(AValue); }
  bool HasNodes() const { return FNodes && FNodes->GetCount() > 0; }
  const std::string& GetSkin() const { return FSkin; }
  /// A new skin is stored and, during a callback, its sheet replaces the
  /// old one in the page (the tree shows the loading class meanwhile).
  void SetSkin(const std::string& AValue);
  TZQStringList* GetSelectedNodes();
  void SetSelectedNodes(TZQStringList* AValue) { GetSelectedNodes()->Assign(AValue); }
  bool GetManualInitialization() const { return FManualInitialization; }
  void SetManualInitialization(bool AValue) { FManualInitialization = AValue; }

  const TIWZQJQDynaTreeGetNodesEvent& GetOnGetRootNodes() const { return FOnGetRootNodes; }
  void SetOnGetRootNodes(const TIWZQJQDynaTreeGetNodesEvent& AValue);
  const TIWZQJQDynaTreeGetNodesExEvent& GetOnGetRootNodesEx() const { return FOnGetRootNodesEx; }
  void SetOnGetRootNodesEx(const TIWZQJQDynaTreeGetNodesExEvent& AValue);
  const TIWZQJQDynaTreeGetChildrenNodesEvent& GetOnGetChildrenNodes() const { return FOnGetChildrenNodes; }
  void SetOnGetChildrenNodes(const TIWZQJQDynaTreeGetChildrenNodesEvent& AValue);
  const TIWZQJQDynaTreeGetChildrenNodesExEvent& GetOnGetChildrenNodesEx() const { return FOnGetChildrenNodesEx; }
  void SetOnGetChildrenNodesEx(const TIWZQJQDynaTreeGetChildrenNodesExEvent& AValue);
  const TIWZQJQDynaTreeExportEvent& GetOnTreeExport() const { return FOnTreeExport; }
  void SetOnTreeExport(const TIWZQJQDynaTreeExportEvent& AValue) { FOnTreeExport = AValue; }
  /// Whether the root level comes from the server (a root-node event is set).
  bool GetLazyRootLoading() const { return FLazyRoot; }
  /// Whether lazy children come from the server (a children event is set).
  bool GetLazyChildrenLoading() const { return FLazyChildren; }

  // --- expression builders ---------------------------------------------------------
  std::string jsGetTree();
  std::string jsGetRootNode();
  std::string jsGetActiveNode(bool ASemicolon);
  std::string jsGetNodeByKey(const std::string& AKey);

  // --- commands: js<X> gives the script, <X> queues it ---------------------------
  std::string jsActivateNode(const std::string& AKey);
  void ActivateNode(const std::string& AKey) { Send(jsActivateNode(AKey)); }
  std::string jsActivateSilentlyNode(const std::string& AKey);
  void ActivateSilentlyNode(const std::string& AKey) { Send(jsActivateSilentlyNode(AKey)); }
  std::string jsDeactivateNode(const std::string& AKey);
  void DeactivateNode(const std::string& AKey) { Send(jsDeactivateNode(AKey)); }
  std::string jsExpandNode(bool AExpand, const std::string& AKey);
  void ExpandNode(bool AExpand, const std::string& AKey) { Send(jsExpandNode(AExpand, AKey)); }
  std::string jsFocusNode(const std::string& AKey);
  void FocusNode(const std::string& AKey) { Send(jsFocusNode(AKey)); }
  std::string jsReloadChildrenNode(const std::string& AKey);
  void ReloadChildrenNode(const std::string& AKey) { Send(jsReloadChildrenNode(AKey)); }
  std::string jsResetLazyNode(const std::string& AKey);
  void ResetLazyNode(const std::string& AKey) { Send(jsResetLazyNode(AKey)); }
  std::string jsSelectNode(const std::string& AKey, bool ASelect);
  void SelectNode(const std::string& AKey, bool ASelect) { Send(jsSelectNode(AKey, ASelect)); }
  std::string jsToggleExpandNode(const std::string& AKey);
  void ToggleExpandNode(const std::string& AKey) { Send(jsToggleExpandNode(AKey)); }
  std::string jsToggleSelectNode(const std::string& AKey);
  void ToggleSelectNode(const std::string& AKey) { Send(jsToggleSelectNode(AKey)); }
  std::string jsExpandAll();
  void ExpandAll() { Send(jsExpandAll()); }
  std::string jsCollapseAll();
  void CollapseAll() { Send(jsCollapseAll()); }
  std::string jsRedraw();
  void Redraw() { Send(jsRedraw()); }
  std::string jsClearCookies();
  void ClearCookies() { Send(jsClearCookies()); }
  std::string jsLoadKeyPath(const std::string& AKeyPath, bool AExpandParents, bool AActivate);
  void LoadKeyPath(const std::string& AKeyPath, bool AExpandParents, bool AActivate) {
    Send(jsLoadKeyPath(AKeyPath, AExpandParents, AActivate));
  }
  std::string jsSerializeArray(bool AStopOnParents);
  std::string jsToDict(bool AIncludeRoot);
  /// The script that changes the skin in the page from `AOld` to the
  /// current one.
  std::string jsSkinChange(const std::string& AOld);
  // --- nodes from the server and the export ---------------------------------------------
  /// The ids of the two node URLs, made on first use and kept for the tree's life.
  const std::string& GetRootNodesMapID();
  const std::string& GetChildrenNodesMapID();
  /// The URLs of the root level and of a lazy node's children, registered once.
  std::string GetUrlLoadRootNodes();
  std::string GetUrlLoadChildrenNodes();
  /// Answer the two URLs from the node events.
  void UrlRootHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                      iw::THttpReply* AResponse);
  void UrlChildrenHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AResponse);
  /// The callback the export reaches: HTML name + ".DoExport".
  std::string GetExportRegisterCallbackName() { return GetRegisterCallbackName("DoExport"); }
  /// The script that sends the whole tree (root left out) to OnTreeExport.
  std::string jsExport();
  /// The export's handler: "treedata" to OnTreeExport (nothing without one).
  void DoExport(rtl::TStringList* AParams);

  /// "%s.dynatree(%s);": the plugin started with the option literal.
  std::string InitJS();
  /// Sends a command's script through the tree's queue.
  void Send(const std::string& AScript);

  // --- overrides -----------------------------------------------------------------------
  /// During a callback the one method switches the plugin.
  void SetEnabled(bool AValue) override;
  /// The region's set less Enabled: the plugin's switch carries it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "http://wwwendt.de/tech/dynatree/doc/dynatree-doc.html"; }
  void ResetJSonProps() override;

  /// The hidden input of the selected keys: JQ HTML name + "_SELNODES".
  std::string SelNodesInputName() { return GetJQHTMLName() + "_SELNODES"; }
  /// True when the page starts from the keys the server holds (SelectedNodes):
  /// not while designing, and not with "persist", whose cookies decide.
  bool RendersHeldSelection();
  /// The skin's style sheet below the style folder.
  std::string SkinSheet(const std::string& ASkin) const { return "dynatree/" + ASkin + "/ui.dynatree.css"; }

 private:
  /// What a callback changes beside the options: the one method writes it.
  enum TBrowserChange { bcSkin, bcEnabled };
  void WriteBrowserChanges(TZQWidgetOps& AOps);
  void CreateTreeHTML(iw::TIWHTMLTag* ATag, TIWZQJQDynaTreeNodes* ANodes, const std::set<std::string>& AHeld);
  /// The keys the server holds, when the page starts from them (else none).
  std::set<std::string> HeldSelection();
  /// Marks selected the nodes of a data reply whose key the server holds.
  void MarkHeldSelection(ISuperObject& ANodes);
  std::string NodeScript(const std::string& ANodeExpr, const std::string& ACall);
  std::string NodeByKeyOrActive(const std::string& AKey);

  TZQOptionSlot<TIWZQJQDynaTreeOptions> FOptions;
  std::unique_ptr<TIWZQJQDynaTreeNodes> FNodes;
  std::unique_ptr<TZQStringList> FSelectedNodes;
  std::string FSkin = "default";
  /// The skin the browser shows while a new one waits in the change set.
  std::string FShownSkin;
  TZQChangeSet FChanges;
  bool FManualInitialization = false;
  bool FLazyRoot = false;
  bool FLazyChildren = false;
  TIWZQJQDynaTreeGetNodesEvent FOnGetRootNodes;
  TIWZQJQDynaTreeGetNodesExEvent FOnGetRootNodesEx;
  TIWZQJQDynaTreeGetChildrenNodesEvent FOnGetChildrenNodes;
  TIWZQJQDynaTreeGetChildrenNodesExEvent FOnGetChildrenNodesEx;
  TIWZQJQDynaTreeExportEvent FOnTreeExport;
  std::string FRootMapID, FChildrenMapID, FRootUrl, FChildrenUrl;
  TZQOwnCallBack FExportCallback;
};

/// The published tree.
class TIWZQJQDynaTree : public TIWZQJQCustomDynaTree {
  RTL_DECLARE_CLASS(TIWZQJQDynaTree, TIWZQJQCustomDynaTree)

 public:
  using TIWZQJQCustomDynaTree::TIWZQJQCustomDynaTree;
};

}  // namespace zq
