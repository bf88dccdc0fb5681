/*
 * Turns a collection of nodes and an options object into nested list markup, a Dynatree create
 * call and scripts that command the tree in the browser. Nodes are rendered statically or, with a
 * root event assigned, fetched from a mapped URL; children of lazy nodes can be served the same
 * way. The selection travels as comma-joined keys in a hidden input: the select callback writes
 * it, SetValueByName reads it into a held list, and later renders and JSON replies mark those keys
 * again. Skin and enabled changes made during a callback gather in FChanges until
 * WriteBrowserChanges turns them into calls.
 */
#include "components/rich/IWZQJQDynaTree.h"

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// jsNodeCommand indexes this table with the command's enum value, so the order here must follow
// the enum. The "%s" in expand and select is the slot for the caller's parameters; the other
// entries take none.
const char* const IWZQJQDynaTreeNodeCommandsStr[16] = {
    "activate()",   "countChildren()", "deactivate()",   "expand(%s)",      "focus()",       "hasChildren()",
    "isActive()",   "isExpanded()",    "isVisible()",    "makeVisible()",   "select(%s)",    "toggleExpand()",
    "toggleSelect()", "isFocused()",   "isSelected()",   "getLevel()"};

namespace {

/// A file of the plugin's folder, or its ".min" twin outside JavaScript debug.
std::string DebugOrMin(const std::string& AFile) {
  if (ZQJavascriptDebug()) return AFile;
  // The last dot is wanted, as the names hold several: "dynatree/jquery.dynatree.js" becomes
  // "dynatree/jquery.dynatree.min.js". AFile must contain a dot, because substr throws when rfind
  // finds nothing.
  const std::size_t dot = AFile.rfind('.');
  return AFile.substr(0, dot) + ".min" + AFile.substr(dot);
}

/// "<tree>.dynatree": the plugin on the tree's element.
std::string TreeExpr(TIWZQJQCustomDynaTree* ATree) {
  // The expression stops before the parentheses, so callers append the plugin call themselves,
  // such as ("getTree") or ("getRoot").
  return TZQScriptWriter(ATree->GetIDJQuery()).Code(".dynatree").Take();
}

}  // namespace

// ===========================================================================
// Nested option objects
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsDnD, "IWZQJQDynaTree") { ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_DND_OPTIONS); }

// The option list macro that publishes the properties also registers the members here, so a new
// option is added once, in that list. The other nested option classes below follow the same
// pattern.
void TIWZQJQDynaTreeOptionsDnD::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_DND_OPTIONS);
}

// Builds the JavaScript value that dragEnter returns. A set of before and inside gives
// ["before","over"], with inside translated to the plugin's word "over"; an empty set gives false,
// which refuses the drop. The order comes from the table, not from the set.
std::string TIWZQJQDynaTreeOptionsDnD::DropList() {
  const TIWZQJQDynaTreeDnDAllowDropSet allow = GetAllowDrop();
  std::string list;
  const std::pair<TIWZQJQDynaTreeDnDAllowDrop, const char*> places[] = {
      {jqdtadBefore, "\"before\""}, {jqdtadInside, "\"over\""}, {jqdtadAfter, "\"after\""}};
  for (const auto& [place, text] : places)
    if (allow.Contains(place)) list += (list.empty() ? "" : ",") + std::string(text);
  return list.empty() ? "false" : "[" + list + "]";
}

// With dragging enabled the callback has to return true, or the plugin does not start the drag;
// disabled, no fixed code is added. ABefore is false because a return placed in front would end
// the function before anything else in it could run.
std::string TIWZQJQDynaTreeOptionsDnD::DragStartFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQDynaTreeOptionsDnD*>(AOptions)->GetEnable() ? "return true;" : "";
}

// Answers which drop positions the target accepts. If before and after are allowed the code is
// return ["before","after"], and if nothing is allowed it is return false.
std::string TIWZQJQDynaTreeOptionsDnD::DragEnterFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQDynaTreeOptionsDnD*>(AOptions);
  return o->GetEnable() ? "return " + o->DropList() : "";
}

// Moves the node inside the browser's tree. This code leaves the server's Nodes collection as it
// was, so a handler that needs the new order on the server has to pass it on.
std::string TIWZQJQDynaTreeOptionsDnD::DropFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQDynaTreeOptionsDnD*>(AOptions)->GetEnable() ? "sourceNode.move(targetNode, hitMode);"
                                                                       : "";
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsAjaxDefaults, "IWZQJQDynaTree") {
  ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_AJAX_OPTIONS);
}

void TIWZQJQDynaTreeOptionsAjaxDefaults::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_AJAX_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsStrings, "IWZQJQDynaTree") { ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_STRINGS_OPTIONS); }

void TIWZQJQDynaTreeOptionsStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_STRINGS_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsCookie, "IWZQJQDynaTree") { ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_COOKIE_OPTIONS); }

void TIWZQJQDynaTreeOptionsCookie::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_COOKIE_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsInitAjax, "IWZQJQDynaTree") {
  ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_INITAJAX_OPTIONS);
}

void TIWZQJQDynaTreeOptionsInitAjax::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_INITAJAX_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptionsClassNames, "IWZQJQDynaTree") {
  ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_CLASSNAMES_OPTIONS);
}

void TIWZQJQDynaTreeOptionsClassNames::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_CLASSNAMES_OPTIONS);
}

// ===========================================================================
// TIWZQJQDynaTreeOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDynaTreeOptions, "IWZQJQDynaTree") { ZQ_OPTION_PUBLISH(c, ZQ_DYNATREE_OPTIONS); }

// Gives nine node events a nodeKey parameter read from dtnode.data.key. The expression is
// evaluated in the browser, so each of these callbacks must have an argument named dtnode.
TIWZQJQDynaTreeOptions::TIWZQJQDynaTreeOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName) {
  // DebugLevelValue leaves out jqdtdlNormal as the default. Quiet differs from it and is therefore
  // written into the literal, which is what silences the plugin.
  SetDebugLevel(jqdtdlQuiet);
  // The server's handlers of node events learn the node's key.
  for (TIWZQJSonFunc* f : {GetOnActivate(), GetOnDeactivate(), GetOnClick(), GetOnDblClick(), GetOnFocus(),
                           GetOnBlur(), GetOnSelect(), GetOnExpand(), GetOnLazyRead()})
    f->GetInternalBrowserParams()->AddParam("nodeKey", "dtnode.data.key");
}

void TIWZQJQDynaTreeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DYNATREE_OPTIONS);
}

// For callers that cannot work without a tree. InitAjaxValue and LazyReadFixed use OwnerOf and
// test for null instead, as they can simply write nothing.
TIWZQJQCustomDynaTree* TIWZQJQDynaTreeOptions::GetDynaTree() const {
  return RequireOwner<TIWZQJQCustomDynaTree>();
}

// The base may return null when it has nothing to write, but the two names below are needed even
// then, so an empty object takes its place. A tree named TREE1 gets "dynatree-TREE1" and
// "dynatree-TREE1-id-"; with shared names, two trees on one page would mix up their cookies and
// element ids.
ISuperObject TIWZQJQDynaTreeOptions::GetJSon() {
  ISuperObject json = TIWZQJQWidgetOptions::GetJSon();
  if (!json) json = SO("{}");
  const std::string name = GetDynaTree()->GetJQHTMLName();
  json->AsObject()->PutS("cookieId", "dynatree-" + name);
  json->AsObject()->PutS("idPrefix", "dynatree-" + name + "-id-");
  return json;
}

namespace {
/// Writes an enumeration member as the plugin's number (ordinal +
/// `AOffset`) when it differs from its default; claims the member always.
template <class E>
bool EnumAsNumber(const ISuperObject& AJson, const char* AName, E AValue, E ADefault, int AOffset) {
  // The default is left out so that the plugin's own applies. With an offset of 1 the member with
  // ordinal 0 is written as 1.
  if (AValue != ADefault) AJson->AsObject()->PutI(AName, static_cast<int>(AValue) + AOffset);
  return true;
}
}  // namespace

// The plugin counts these modes from 1, hence the offset. The number is the enum's ordinal plus
// one, so reordering the enum would change what the browser does without any compile error.
bool TIWZQJQDynaTreeOptions::ClickFolderModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return EnumAsNumber(AJson, "clickFolderMode", static_cast<TIWZQJQDynaTreeOptions*>(AOptions)->GetClickFolderMode(),
                      jqdtcfmBoth, 1);
}

// Also counted from 1 by the plugin. jqdtsmMulti must stay the plugin's own default, because that
// value is not sent.
bool TIWZQJQDynaTreeOptions::SelectModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return EnumAsNumber(AJson, "selectMode", static_cast<TIWZQJQDynaTreeOptions*>(AOptions)->GetSelectMode(),
                      jqdtsmMulti, 1);
}

// Debug levels start at 0, so the ordinal goes out unchanged.
bool TIWZQJQDynaTreeOptions::DebugLevelValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return EnumAsNumber(AJson, "debugLevel", static_cast<TIWZQJQDynaTreeOptions*>(AOptions)->GetDebugLevel(),
                      jqdtdlNormal, 0);
}

// Returning false leaves the member to the normal writing; true means it was dealt with here. The
// generated request is used when the tree exists, is not in the designer, loads its roots from the
// server and has no stored InitAjax of the developer's.
bool TIWZQJQDynaTreeOptions::InitAjaxValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDynaTreeOptions*>(AOptions);
  TIWZQJQCustomDynaTree* tree = o->OwnerOf<TIWZQJQCustomDynaTree>();
  // The developer's own request is written as it stands.
  if (!tree || tree->IsDesigning() || !tree->GetLazyRootLoading() || o->IsObjStored(dtoInitAjax)) return false;
  ISuperObject init = SO("{}");
  // Asking for the URL also registers its handler on first use, so building the options literal
  // has this side effect.
  init->AsObject()->PutS("url", tree->GetUrlLoadRootNodes());
  AJson->AsObject()->PutO("initAjax", init);
  return true;
}

// Produces the script that rebuilds the hidden input from getSelectedNodes rather than adding or
// removing one key. When the last node is deselected the array is empty, so the cleared selection
// reaches the server too.
std::string TIWZQJQDynaTreeOptions::SelectFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // In front of the server's call: the callback posts the changed inputs
  // the moment it is made, so the keys must be in place by then.
  ABefore = true;
  TIWZQJQCustomDynaTree* tree = static_cast<TIWZQJQDynaTreeOptions*>(AOptions)->GetDynaTree();
  // Every change of the selection writes the keys of all selected nodes.
  return TZQScriptWriter("var selnodes = ")
      .Code(TreeExpr(tree))
      .Code("(\"getTree\").getSelectedNodes();")
      .Break()
      .Code("var selarr = [];")
      .Break()
      .Code(ZQJQuery)
      .Code(".each(selnodes,function(i,n){")
      .Break()
      .Code("  selarr.push(n.data.key);")
      .Break()
      .Code("});")
      .Break()
      .Code("ZQSetHiddenInputVal(")
      .Str(tree->SelNodesInputName())
      .Code(",selarr);")
      .Take();
}

// Adds the request for a lazy node's children to the lazy-read callback, or nothing when the tree
// is missing, designing or has no children event. The data is sent under the name nodeData, which
// UrlChildrenHandler reads, so both places must keep the same name.
std::string TIWZQJQDynaTreeOptions::LazyReadFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  TIWZQJQCustomDynaTree* tree = static_cast<TIWZQJQDynaTreeOptions*>(AOptions)->OwnerOf<TIWZQJQCustomDynaTree>();
  if (!tree || tree->IsDesigning() || !tree->GetLazyChildrenLoading()) return {};
  // The node's data and its level go with the request as JSON.
  return TZQScriptWriter("var nodedata = ")
      .Code(ZQJQuery)
      .Code(".extend(dtnode.data,{ nodeLevel: dtnode.getLevel() });")
      .Break()
      .Code("dtnode.appendAjax({")
      .Break()
      .Code("  url: ")
      .Str(tree->GetUrlLoadChildrenNodes())
      .Code(",")
      .Break()
      .Code("  data: {nodeData: JSON.stringify(nodedata)}")
      .Break()
      .Code("});")
      .Take();
}

// ===========================================================================
// Nodes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDynaTreeNodeCustomAttr, "IWZQJQDynaTree") {
  using T = TIWZQJQDynaTreeNodeCustomAttr;
  c.Prop("Key", &T::GetKey, &T::SetKey).Default(std::string());
  c.Prop("Value", &T::GetValue, &T::SetValue).Default(std::string());
}

// Copies key and value from another attribute; a source of a different type goes to the base
// class.
void TIWZQJQDynaTreeNodeCustomAttr::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQDynaTreeNodeCustomAttr*>(Source)) {
    FKey = src->FKey;
    FValue = src->FValue;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeNodeCustomAttrList, "IWZQJQDynaTree") {}

TIWZQJQDynaTreeNodeCustomAttrList::TIWZQJQDynaTreeNodeCustomAttrList(rtl::TPersistent* AOwner)
    : TZQCollection(TIWZQJQDynaTreeNodeCustomAttr::StaticClass()), FOwner(AOwner) {}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeNode, "IWZQJQDynaTree") {
  using T = TIWZQJQDynaTreeNode;
  // No default is declared, unlike for the plain texts below, because the constructor generates
  // the name and there is no fixed value to compare it with.
  c.Prop("UniqueName", [](T* n) { return n->GetUniqueName(); },
         [](T* n, const std::string& v) { n->SetUniqueName(v); });
  // HasChildren decides about storing without creating the list, whereas GetChildren would make an
  // empty one for a leaf.
  c.Prop("Children", &T::GetChildren, &T::SetChildren).Stored(&T::HasChildren);
  c.Prop("Title", &T::GetTitle, &T::SetTitle).Default(std::string());
  c.Prop("IsFolder", &T::GetIsFolder, &T::SetIsFolder).Default(false);
  c.Prop("IsLazy", &T::GetIsLazy, &T::SetIsLazy).Default(false);
  c.Prop("ToolTip", &T::GetToolTip, &T::SetToolTip).Default(std::string());
  c.Prop("HRef", &T::GetHRef, &T::SetHRef).Default(std::string());
  c.Prop("AddClass", &T::GetAddClass, &T::SetAddClass).Default(std::string());
  c.Prop("NoLink", &T::GetNoLink, &T::SetNoLink).Default(false);
  c.Prop("Activate", &T::GetActivate, &T::SetActivate).Default(false);
  c.Prop("Focus", &T::GetFocus, &T::SetFocus).Default(false);
  c.Prop("Expand", &T::GetExpand, &T::SetExpand).Default(false);
  c.Prop("Select", &T::GetSelect, &T::SetSelect).Default(false);
  c.Prop("HideCheckbox", &T::GetHideCheckbox, &T::SetHideCheckbox).Default(false);
  c.Prop("Unselectable", &T::GetUnselectable, &T::SetUnselectable).Default(false);
  c.Prop("CustomAttr", &T::GetCustomAttr, &T::SetCustomAttr).Stored(&T::HasCustomAttr);
  c.Prop("NoIcon", &T::GetNoIcon, &T::SetNoIcon).Default(false);
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored(&T::HasIcon);
}

TIWZQJQDynaTreeNode::TIWZQJQDynaTreeNode(rtl::TCollection* ACollection) : TZQIndexedCollectionItem(ACollection) {
  // The name is fixed by the node's place now; later moves keep it.
  GetUniqueName();
}

// The picture is made with rtl::Create and has to end through Free. Calling release first takes it
// from the smart pointer, which would otherwise delete it a second time.
TIWZQJQDynaTreeNode::~TIWZQJQDynaTreeNode() {
  if (TIWZQPicture* p = FIcon.release()) p->Free();
}

// Copies a node with its subtree. The unique name is copied as well, so a copy answers to the same
// key as its source; give it another name if both are to live in one tree.
void TIWZQJQDynaTreeNode::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQDynaTreeNode*>(Source);
  if (!src) {
    TZQIndexedCollectionItem::Assign(Source);
    return;
  }
  SetUniqueName(src->GetUniqueName());
  // A source without a child list empties an existing one here but does not create one, so leaves
  // stay without a list. The custom attributes below are handled the same way.
  if (src->FChildren)
    SetChildren(src->FChildren.get());
  else if (FChildren)
    FChildren->Clear();
  FTitle = src->FTitle;
  FToolTip = src->FToolTip;
  FHRef = src->FHRef;
  FAddClass = src->FAddClass;
  // The boolean properties are bits of this one word, so a single copy carries them over.
  FFlags = src->FFlags;
  if (src->FCustomAttr)
    SetCustomAttr(src->FCustomAttr.get());
  else if (FCustomAttr)
    FCustomAttr->Clear();
  if (src->FIcon) SetIcon(src->FIcon.get());
}

std::string TIWZQJQDynaTreeNode::GetDisplayName() const {
  return FTitle.empty() ? TZQIndexedCollectionItem::GetDisplayName() : FTitle;
}

// The name is the parent's name, or the tree's HTML name for a root node, plus the index at the
// time of the first call. In a tree named TREE1 the third root node becomes TREE1_2 and its first
// child TREE1_2_0. The value serves as the node's key in the browser, so it must not change once
// rendered.
const std::string& TIWZQJQDynaTreeNode::GetUniqueName() {
  if (FNamed) return FUniqueName;
  auto* nodes = dynamic_cast<TIWZQJQDynaTreeNodes*>(GetCollection());
  rtl::TPersistent* owner = nodes ? nodes->GetOwner() : nullptr;
  std::string stem;
  if (auto* parent = dynamic_cast<TIWZQJQDynaTreeNode*>(owner))
    stem = parent->GetUniqueName();
  else if (TIWZQJQCustomDynaTree* tree = GetDynaTree())
    stem = tree->GetHTMLName();
  FUniqueName = stem + "_" + std::to_string(GetIndex());
  FNamed = true;
  // Keeps the collection's index 0 in step with the name; GetItemByUniqueName searches that index.
  // A node outside a collection has no index to update.
  if (GetCollection()) SetKey(0, rtl::Variant(FUniqueName));
  return FUniqueName;
}

// Replaces the generated name and its index entry. Callers keep names distinct within a tree,
// since browser commands and the held selection both find nodes by this name. Children that
// already have a name keep the stem they were given.
void TIWZQJQDynaTreeNode::SetUniqueName(const std::string& AValue) {
  if (FNamed && AValue == FUniqueName) return;
  FUniqueName = AValue;
  FNamed = true;
  if (GetCollection()) SetKey(0, rtl::Variant(FUniqueName));
}

// Created on first request and owned by the node. Use HasChildren for a mere test, so that leaves
// do not each acquire an empty list.
TIWZQJQDynaTreeNodes* TIWZQJQDynaTreeNode::GetChildren() {
  if (!FChildren) FChildren = std::make_unique<TIWZQJQDynaTreeNodes>(this);
  return FChildren.get();
}

// Copies the content; the caller keeps its own list. The comparison turns assigning a node's own
// list to itself into a no-op.
void TIWZQJQDynaTreeNode::SetChildren(TIWZQJQDynaTreeNodes* AValue) {
  if (AValue != FChildren.get()) GetChildren()->Assign(AValue);
}

bool TIWZQJQDynaTreeNode::HasChildren() const { return FChildren && FChildren->GetCount() > 0; }

TIWZQJQDynaTreeNodeCustomAttrList* TIWZQJQDynaTreeNode::GetCustomAttr() {
  if (!FCustomAttr) FCustomAttr = std::make_unique<TIWZQJQDynaTreeNodeCustomAttrList>(this);
  return FCustomAttr.get();
}

// The picture takes its name from the unique name at the moment of creation, for example
// TREE1_2_ICON. Renaming the node afterwards does not rename an existing picture.
TIWZQPicture* TIWZQJQDynaTreeNode::GetIcon() {
  if (!FIcon)
    FIcon.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), GetUniqueName() + "_ICON", false,
                                          std::string()));
  return FIcon.get();
}

void TIWZQJQDynaTreeNode::SetIcon(TIWZQPicture* AValue) {
  if (AValue != FIcon.get()) GetIcon()->Assign(AValue);
}

// ABit is a bit number, not a mask: bit 3 stands for the value 8. It has to stay below the width
// of an unsigned int, or the shift is undefined.
void TIWZQJQDynaTreeNode::SetFlag(int ABit, bool AValue) {
  if (AValue)
    FFlags |= 1u << ABit;
  else
    FFlags &= ~(1u << ABit);
}

// Builds the content of the li element's data attribute from the values that are set. A selected
// folder with the tooltip Hi gives isFolder:true,tooltip:"Hi",select:true, while false flags and
// empty texts are left out, so a plain node yields an empty string.
std::string TIWZQJQDynaTreeNode::DataAttr(bool ASelected) {
  // Read by the browser layer's own parser, never run: texts are JSON
  // strings, flags the word true.
  std::vector<std::string> parts;
  auto text = [&](const char* AName, const std::string& AValue) {
    if (!AValue.empty()) parts.push_back(AName + (":" + rtl::JSStringLiteral(AValue)));
  };
  auto flag = [&](const char* AName, bool AValue) {
    if (AValue) parts.push_back(std::string(AName) + ":true");
  };
  flag("isFolder", GetIsFolder());
  flag("isLazy", GetIsLazy());
  text("tooltip", FToolTip);
  text("href", FHRef);
  text("addClass", FAddClass);
  flag("noLink", GetNoLink());
  flag("activate", GetActivate());
  flag("focus", GetFocus());
  flag("expand", GetExpand());
  // Either the node's own Select flag or a key held from the browser is enough to check the node.
  flag("select", GetSelect() || ASelected);
  flag("hideCheckbox", GetHideCheckbox());
  flag("unselectable", GetUnselectable());
  // NoIcon wins over a picture. The bare word false tells the plugin to show no icon, whereas
  // leaving the entry out lets it choose its standard one.
  if (GetNoIcon())
    parts.push_back("icon:false");
  else if (FIcon)
    text("icon", FIcon->GetSrc());
  // Custom keys are free text and so are quoted, unlike the fixed names above. An entry with an
  // empty value is still written, as the attribute's presence may matter to the script that reads
  // it.
  if (FCustomAttr)
    for (int i = 0; i < FCustomAttr->GetCount(); ++i) {
      TIWZQJQDynaTreeNodeCustomAttr* a = FCustomAttr->GetItem(i);
      parts.push_back(rtl::JSStringLiteral(a->GetKey()) + ":" + rtl::JSStringLiteral(a->GetValue()));
    }
  std::string result;
  for (const std::string& p : parts) result += (result.empty() ? "" : ",") + p;
  return result;
}

// Climbs the owners from the node's collection through any parent nodes to the first tree. The
// result is null for a node that is in no collection or whose collection belongs to no tree, and
// callers must test for that.
TIWZQJQCustomDynaTree* TIWZQJQDynaTreeNode::GetDynaTree() const {
  for (rtl::TPersistent* o = GetCollection() ? GetCollection()->GetOwner() : nullptr; o; o = o->GetOwner())
    if (auto* tree = dynamic_cast<TIWZQJQCustomDynaTree*>(o)) return tree;
  return nullptr;
}

// Returns an expression without a semicolon, so that queries such as isSelected() can be used
// inside other script. For node TREE1_2, expand with the parameter "true" ends in
// getNodeByKey("TREE1_2").expand(true). Without a tree the result is empty.
std::string TIWZQJQDynaTreeNode::jsNodeCommand(TIWZQJQDynaTreeNodeCommands ACommand, const std::string& AParams) {
  TIWZQJQCustomDynaTree* tree = GetDynaTree();
  if (!tree) return {};
  std::string call = IWZQJQDynaTreeNodeCommandsStr[ACommand];
  // AParams is inserted as script, not as a string literal, so text parameters must arrive already
  // quoted. Commands without the slot ignore it.
  if (const std::size_t at = call.find("%s"); at != std::string::npos) call.replace(at, 2, AParams);
  return TZQScriptWriter(TreeExpr(tree))
      .Code("(\"getTree\").getNodeByKey(")
      .Str(GetUniqueName())
      .Code(").")
      .Code(call)
      .Take();
}

// Adds the semicolon that jsNodeCommand leaves out, and does nothing for a node outside a tree.
void TIWZQJQDynaTreeNode::ExecNodeCommand(TIWZQJQDynaTreeNodeCommands ACommand, const std::string& AParams) {
  if (TIWZQJQCustomDynaTree* tree = GetDynaTree()) tree->Send(jsNodeCommand(ACommand, AParams) + ";");
}

RTL_DEFINE_CLASS(TIWZQJQDynaTreeNodes, "IWZQJQDynaTree") {}

// The 1 asks for a single index, number 0, which holds the unique names. The owner is a tree or a
// parent node, and both GetUniqueName and GetDynaTree depend on it.
TIWZQJQDynaTreeNodes::TIWZQJQDynaTreeNodes(rtl::TPersistent* AOwner)
    : TZQIndexedCollection(TIWZQJQDynaTreeNode::StaticClass(), 1), FOwner(AOwner) {}

// Looks in this level's index first and then goes depth first through the children, so a match on
// this level wins over a deeper one. Null means that no node of the subtree has the name.
TIWZQJQDynaTreeNode* TIWZQJQDynaTreeNodes::GetItemByUniqueName(const std::string& AName) {
  if (auto* node = static_cast<TIWZQJQDynaTreeNode*>(GetOrderedItem(0, rtl::Variant(AName)))) return node;
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQDynaTreeNode* node = GetItem(i);
    // Skipping leaves here also avoids GetChildren creating an empty list for each of them during
    // a search.
    if (!node->HasChildren()) continue;
    if (TIWZQJQDynaTreeNode* hit = node->GetChildren()->GetItemByUniqueName(AName)) return hit;
  }
  return nullptr;
}

// ===========================================================================
// TIWZQJQCustomDynaTree
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDynaTree, "IWZQJQDynaTree") {}

RTL_DEFINE_CLASS(TIWZQJQDynaTree, "IWZQJQDynaTree") {
  using T = TIWZQJQDynaTree;
  c.Prop("Enabled", [](T* t) { return t->GetEnabled(); }, [](T* t, bool v) { t->SetEnabled(v); }).Default(true);
  c.Prop("JQDynaTreeOptions", &T::GetJQDynaTreeOptions, &T::SetJQDynaTreeOptions);
  c.Prop("Nodes", &T::GetNodes, &T::SetNodes).Stored(&T::HasNodes);
  c.Prop("Skin", &T::GetSkin, &T::SetSkin).Default(std::string("default"));
  c.Prop("LoadHidden", [](T* t) { return t->GetLoadHidden(); }, [](T* t, bool v) { t->SetLoadHidden(v); })
      .Default(true);
}

TIWZQJQCustomDynaTree::TIWZQJQCustomDynaTree(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 200);
  // Must agree with the default published for LoadHidden: a value equal to the default is not
  // stored with the form, so loading relies on the constructor having set it.
  SetLoadHidden(true);
}

// The export callback registered at render points at this object, so it has to be withdrawn before
// the tree is gone.
TIWZQJQCustomDynaTree::~TIWZQJQCustomDynaTree() { FExportCallback.Release(this); }

TIWZQJQDynaTreeNodes* TIWZQJQCustomDynaTree::GetNodes() {
  if (!FNodes) FNodes = std::make_unique<TIWZQJQDynaTreeNodes>(this);
  return FNodes.get();
}

TZQStringList* TIWZQJQCustomDynaTree::GetSelectedNodes() {
  if (!FSelectedNodes) FSelectedNodes = std::make_unique<TZQStringList>();
  return FSelectedNodes.get();
}

// The flag is worked out from both events, so clearing one keeps lazy loading on while the other
// is assigned. Once it is set, CreateTreeHTML writes no static nodes.
void TIWZQJQCustomDynaTree::SetOnGetRootNodes(const TIWZQJQDynaTreeGetNodesEvent& AValue) {
  FOnGetRootNodes = AValue;
  FLazyRoot = FOnGetRootNodes.Assigned() || FOnGetRootNodesEx.Assigned();
}

// UrlRootHandler turns to this event only when OnGetRootNodes is not assigned.
void TIWZQJQCustomDynaTree::SetOnGetRootNodesEx(const TIWZQJQDynaTreeGetNodesExEvent& AValue) {
  FOnGetRootNodesEx = AValue;
  FLazyRoot = FOnGetRootNodes.Assigned() || FOnGetRootNodesEx.Assigned();
}

// Either children event turns lazy loading of children on; this one is preferred when both are
// assigned.
void TIWZQJQCustomDynaTree::SetOnGetChildrenNodes(const TIWZQJQDynaTreeGetChildrenNodesEvent& AValue) {
  FOnGetChildrenNodes = AValue;
  FLazyChildren = FOnGetChildrenNodes.Assigned() || FOnGetChildrenNodesEx.Assigned();
}

void TIWZQJQCustomDynaTree::SetOnGetChildrenNodesEx(const TIWZQJQDynaTreeGetChildrenNodesExEvent& AValue) {
  FOnGetChildrenNodesEx = AValue;
  FLazyChildren = FOnGetChildrenNodes.Assigned() || FOnGetChildrenNodesEx.Assigned();
}

// --- expressions and commands ---------------------------------------------------------------

std::string TIWZQJQCustomDynaTree::jsGetTree() { return TreeExpr(this) + "(\"getTree\");"; }

// The closing semicolon is part of the result, because callers put the next statement directly
// behind it.
std::string TIWZQJQCustomDynaTree::jsGetRootNode() { return TreeExpr(this) + "(\"getRoot\");"; }

// Pass false to use the call inside a larger expression; NodeScript needs the form with the
// semicolon.
std::string TIWZQJQCustomDynaTree::jsGetActiveNode(bool ASemicolon) {
  return TreeExpr(this) + (ASemicolon ? "(\"getActiveNode\");" : "(\"getActiveNode\")");
}

// AKey is written as a quoted string literal, so quotes within a key cannot break the script.
std::string TIWZQJQCustomDynaTree::jsGetNodeByKey(const std::string& AKey) {
  return TZQScriptWriter(TreeExpr(this)).Code("(\"getTree\").getNodeByKey(").Str(AKey).Code(");").Take();
}

// ANodeExpr must end with a semicolon, as nothing is put between it and the if. Focusing key a
// gives var node = ...getNodeByKey("a");if (node) { node.focus(); }, and the test makes an unknown
// key, or a missing active node, a no-op instead of a script error.
std::string TIWZQJQCustomDynaTree::NodeScript(const std::string& ANodeExpr, const std::string& ACall) {
  return "var node = " + ANodeExpr + "if (node) { node." + ACall + "; }";
}

// An empty key stands for the active node. The methods that call getNodeByKey directly, such as
// jsActivateNode and jsSelectNode, have no such fallback and need a real key.
std::string TIWZQJQCustomDynaTree::NodeByKeyOrActive(const std::string& AKey) {
  return AKey.empty() ? jsGetActiveNode(true) : jsGetNodeByKey(AKey);
}

std::string TIWZQJQCustomDynaTree::jsActivateNode(const std::string& AKey) {
  return NodeScript(jsGetNodeByKey(AKey), "activate()");
}

// Unlike activate(), the silent form does not fire the plugin's activation events, so no activate
// handler runs.
std::string TIWZQJQCustomDynaTree::jsActivateSilentlyNode(const std::string& AKey) {
  return NodeScript(jsGetNodeByKey(AKey), "activateSilently()");
}

std::string TIWZQJQCustomDynaTree::jsDeactivateNode(const std::string& AKey) {
  return NodeScript(NodeByKeyOrActive(AKey), "deactivate()");
}

std::string TIWZQJQCustomDynaTree::jsExpandNode(bool AExpand, const std::string& AKey) {
  return NodeScript(NodeByKeyOrActive(AKey), AExpand ? "expand(true)" : "expand(false)");
}

std::string TIWZQJQCustomDynaTree::jsFocusNode(const std::string& AKey) {
  return NodeScript(jsGetNodeByKey(AKey), "focus()");
}

std::string TIWZQJQCustomDynaTree::jsReloadChildrenNode(const std::string& AKey) {
  return NodeScript(jsGetNodeByKey(AKey), "reloadChildren()");
}

std::string TIWZQJQCustomDynaTree::jsResetLazyNode(const std::string& AKey) {
  return NodeScript(NodeByKeyOrActive(AKey), "resetLazy()");
}

std::string TIWZQJQCustomDynaTree::jsSelectNode(const std::string& AKey, bool ASelect) {
  return NodeScript(jsGetNodeByKey(AKey), ASelect ? "select(true)" : "select(false)");
}

std::string TIWZQJQCustomDynaTree::jsToggleExpandNode(const std::string& AKey) {
  return NodeScript(NodeByKeyOrActive(AKey), "toggleExpand()");
}

std::string TIWZQJQCustomDynaTree::jsToggleSelectNode(const std::string& AKey) {
  return NodeScript(NodeByKeyOrActive(AKey), "toggleSelect()");
}

// visit calls the function for the nodes below the invisible root. The function's parameter hides
// the outer node variable, so each call expands the visited node.
std::string TIWZQJQCustomDynaTree::jsExpandAll() {
  return "var node = " + jsGetRootNode() + "if (node) { node.visit(function(node){ node.expand(true); } )}";
}

std::string TIWZQJQCustomDynaTree::jsCollapseAll() {
  return "var node = " + jsGetRootNode() + "if (node) { node.visit(function(node){ node.expand(false); }) }";
}

std::string TIWZQJQCustomDynaTree::jsRedraw() { return "var tree = " + jsGetTree() + "if (tree) { tree.redraw(); }"; }

std::string TIWZQJQCustomDynaTree::jsClearCookies() {
  return "var dtree = " + TreeExpr(this) + "(\"getTree\");" + "if (dtree) { dtree.clearCookies(); }";
}

// The plugin reports "loaded" for each node on the way and "ok" for the last one, so the first
// clause opens the parents and the second activates the target. With both switched on they are
// joined by else; with neither, the callback is empty and the path is merely loaded.
std::string TIWZQJQCustomDynaTree::jsLoadKeyPath(const std::string& AKeyPath, bool AExpandParents, bool AActivate) {
  std::string clauses;
  if (AExpandParents) clauses = "if(status == \"loaded\") { node.expand(); }";
  if (AActivate) clauses += (clauses.empty() ? "" : "else ") + std::string("if(status == \"ok\") { node.activate(); }");
  return TZQScriptWriter("var tree = ")
      .Code(jsGetTree())
      .Code("if (tree) { tree.loadKeyPath(")
      .Str(AKeyPath)
      .Code(",function(node, status){")
      .Code(clauses)
      .Code("}); }")
      .Take();
}

std::string TIWZQJQCustomDynaTree::jsSerializeArray(bool AStopOnParents) {
  return "var tree = " + jsGetTree() + "if (tree) { tree.serializeArray(" + (AStopOnParents ? "true" : "false") +
         "); }";
}

std::string TIWZQJQCustomDynaTree::jsToDict(bool AIncludeRoot) {
  return "var tree = " + jsGetTree() + "if (tree) { tree.toDict(" + (AIncludeRoot ? "true" : "false") + "); }";
}

void TIWZQJQCustomDynaTree::Send(const std::string& AScript) { ZQSendStatements(GetJQDynaTreeOptions(), AScript); }

// Gives the create call as text, for pages that start the tree themselves: with
// FManualInitialization set, GetRenderScript leaves it out.
std::string TIWZQJQCustomDynaTree::InitJS() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Create("dynatree", GetJQDynaTreeOptions()); });
}

// --- nodes from the server and the export -------------------------------------------------------

namespace {
/// The AppID of the thread's session ("" outside one).
std::string ThreadAppID() {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  return session ? session->GetAppID() : std::string();
}
}  // namespace

// Made once and then kept, so the tree's URL does not change between renders.
const std::string& TIWZQJQCustomDynaTree::GetRootNodesMapID() {
  if (FRootMapID.empty()) FRootMapID = ZQNewGUIDHTMLMapID();
  return FRootMapID;
}

// Separate from the root's ID, which lets both URLs use the event name GetNodes and still reach
// different handlers.
const std::string& TIWZQJQCustomDynaTree::GetChildrenNodesMapID() {
  if (FChildrenMapID.empty()) FChildrenMapID = ZQNewGUIDHTMLMapID();
  return FChildrenMapID;
}

std::string TIWZQJQCustomDynaTree::GetUrlLoadRootNodes() {
  // A read of nodes: bound to the session that made the tree, a plain GET;
  // the service drops it with the tree.
  if (FRootUrl.empty())
    FRootUrl = AddZQJQMapEvent(GetRootNodesMapID(), "GetNodes", ThreadAppID(),
                               TIWZQJQMapEvent(this, &TIWZQJQCustomDynaTree::UrlRootHandler), mrtError, this,
                               maReadOnly);
  return FRootUrl;
}

// Registered on first use and cached like the root URL, so repeated renders do not add another
// mapping.
std::string TIWZQJQCustomDynaTree::GetUrlLoadChildrenNodes() {
  if (FChildrenUrl.empty())
    FChildrenUrl = AddZQJQMapEvent(GetChildrenNodesMapID(), "GetNodes", ThreadAppID(),
                                   TIWZQJQMapEvent(this, &TIWZQJQCustomDynaTree::UrlChildrenHandler), mrtError, this,
                                   maReadOnly);
  return FChildrenUrl;
}

void TIWZQJQCustomDynaTree::UrlRootHandler(const std::string&, rtl::TStrings*, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  // At most one of these two is filled: json when the handler builds objects, lines when it writes
  // text itself.
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  // Copies: a handler may change the events while it runs.
  if (TIWZQJQDynaTreeGetNodesEvent e = FOnGetRootNodes)
    json = [this, e](ISuperObject& AValue) {
      e(this, AValue);
      // Has to follow the event, which is what fills AValue. The text variant's lines go out as
      // the handler wrote them, without marking.
      MarkHeldSelection(AValue);
    };
  else if (TIWZQJQDynaTreeGetNodesExEvent ex = FOnGetRootNodesEx)
    lines = [this, ex](rtl::TStrings* AData) { ex(this, AData); };
  ZQWriteDataReply(AResponse, json, lines, "tree nodes");
}

// Answers a lazy node's request for children. The handler receives the posted node data as an
// object, or null when it was absent or unreadable, so event handlers must be ready for a null
// node.
void TIWZQJQCustomDynaTree::UrlChildrenHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                               iw::THttpReply* AResponse) {
  // Read leniently: a text that is no JSON object gives no node data.
  ISuperObject node;
  const std::string text = AParams ? AParams->GetValues("nodeData") : std::string();
  try {
    if (!text.empty()) node = SO(text);
  } catch (const std::exception&) {
    node = {};
  }
  // Valid JSON may still be an array or a number; those are dropped too, so that a node that is
  // not null is an object.
  if (node && !node->AsObject()) node = {};
  // The functions below capture the local node by reference, so they must run before this method
  // returns.
  std::function<void(ISuperObject&)> json;
  std::function<void(rtl::TStrings*)> lines;
  if (TIWZQJQDynaTreeGetChildrenNodesEvent e = FOnGetChildrenNodes)
    json = [this, e, &node](ISuperObject& AValue) {
      e(this, node, AValue);
      MarkHeldSelection(AValue);
    };
  else if (TIWZQJQDynaTreeGetChildrenNodesExEvent ex = FOnGetChildrenNodesEx)
    lines = [this, ex, &node](rtl::TStrings* AData) { ex(this, node, AData); };
  ZQWriteDataReply(AResponse, json, lines, "tree nodes");
}

// Serialises the tree without its root and posts it as treedata, the name under which DoExport
// reads it. The callback it addresses is registered in RenderHTML, so the script works for a tree
// that has been rendered in a session.
std::string TIWZQJQCustomDynaTree::jsExport() {
  return TZQScriptWriter("var tree = ")
      .Code(jsGetTree())
      .Code("var tvdata = tree.toDict(false);")
      .Code("executeAjaxEvent(\"&treedata=\"+encodeURIComponent(JSON.stringify(tvdata)),")
      .Code(GetIWCLName())
      .Code(",")
      .Str(GetExportRegisterCallbackName())
      .Code(",true,null,true);")
      .Take();
}

// Passes the JSON text to the event unparsed; without parameters the event receives an empty
// string.
void TIWZQJQCustomDynaTree::DoExport(rtl::TStringList* AParams) {
  if (FOnTreeExport.Assigned()) FOnTreeExport(this, AParams ? AParams->GetValues("treedata") : std::string());
}

// --- skin -------------------------------------------------------------------------------------

std::string TIWZQJQCustomDynaTree::jsSkinChange(const std::string& AOld) {
  // Both sheets are named the way the page links them (style folder
  // included), so that the old one is found and taken out.
  const std::string oldLink = ZQGetLink(ZQCssUrlBase, SkinSheet(AOld), IsDesigning(), false, true, true);
  const std::string newLink = ZQGetLink(ZQCssUrlBase, SkinSheet(FSkin), IsDesigning(), false, true, true);
  // Shows the tree as loading while the sheets are swapped. The class is removed in ZQLoadFile's
  // callback and not straight after the call, because the new sheet arrives later.
  return TZQScriptWriter(GetIDJQuery())
      .Code(".addClass(")
      .Str("zqloading")
      .Code(");ZQUnloadFile(")
      .Str(oldLink)
      .Code(");ZQLoadFile(")
      .Str(newLink)
      .Code(",function(){ ")
      .Code(GetIDJQuery())
      .Code(".removeClass(")
      .Str("zqloading")
      .Code("); });")
      .Take();
}

// Several changes in one callback end in a single swap: going from default to a and then to b
// remembers default as the shown skin and loads b. Outside a callback just the value is stored,
// and the next render links the right sheet.
void TIWZQJQCustomDynaTree::SetSkin(const std::string& AValue) {
  if (AValue == FSkin) return;
  const std::string old = FSkin;
  FSkin = AValue;
  if (!GetGenerateAjaxResponse(nullptr)) return;
  // The browser shows the skin of before the first change of this callback.
  if (FChanges.Mark(nullptr, bcSkin)) FShownSkin = old;
  ZQQueueChanges(this, this);
}

// --- enabled --------------------------------------------------------------------------------------

void TIWZQJQCustomDynaTree::SetEnabled(bool AValue) {
  // Setting the present value again must not queue a call to the browser.
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  ZQMarkChange(this, this, FChanges, bcEnabled);
}

// The plugin's own enable and disable calls carry this state, so the framework's general update of
// the property is taken out.
iw::TIWAsyncCommonProperties TIWZQJQCustomDynaTree::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// Writes the final values, not the steps between. A skin changed and changed back equals
// FShownSkin and sends nothing; the enabled state is read now, so repeated switching gives one
// call with the last value.
void TIWZQJQCustomDynaTree::WriteBrowserChanges(TZQWidgetOps& AOps) {
  for (const TZQChangeSet::TMark& m : FChanges.Take()) {
    if (m.Row == bcSkin && FShownSkin != FSkin)
      AOps.Splice(jsSkinChange(FShownSkin));
    else if (m.Row == bcEnabled)
      AOps.At(TZQPart::Element(this)).Call("dynatree", GetEnabled() ? "enable" : "disable");
  }
}

// --- posted state -----------------------------------------------------------------------------------

void TIWZQJQCustomDynaTree::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Names the hidden input as one of the tree's own, so that its posted value is delivered to
  // SetValueByName.
  AList->Add(SelNodesInputName());
}

void TIWZQJQCustomDynaTree::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // The base has already seen the value; names other than the selection input, compared without
  // regard to case, need nothing more here.
  if (!rtl::SameText(AName, SelNodesInputName())) return;
  ApplyPostedValue([&] {
    // The browser joins the keys with commas alone: a blank stays part of
    // its key (a key holding a comma cannot travel).
    TZQStringList* list = GetSelectedNodes();
    list->SetDelimiter(',');
    list->SetQuoteChar('"');
    // Without the strict setting a string list also splits at blanks: "a b,c" would give three
    // keys instead of "a b" and "c".
    list->SetStrictDelimiter(true);
    ZQReadPostedList(AValue, *list);
  });
}

// --- render ----------------------------------------------------------------------------------------------

void TIWZQJQCustomDynaTree::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(DebugOrMin("dynatree/jquery.dynatree.js"));
  AList->Add(DebugOrMin("dynatree/jquery.dynatree.extend.js"));
}

iw::TIWHTMLTagPtr TIWZQJQCustomDynaTree::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // The sheet follows the current skin, so a change made before the render needs no swap script.
  ZQAddLinkFile(AContext, ZQCssUrlBase, SkinSheet(FSkin), IsDesigning());
  // The keys input starts with the keys the server holds, as the nodes do:
  // the page shown afresh and the next change of the selection both carry
  // the whole selection, not only what was checked since.
  if (iw::TIWPageContext40* page = AContext.GetPageContext(); page && RendersHeldSelection()) {
    // Joined in the form SetValueByName reads, so held keys a and b give "a,b". If nothing is held
    // the field is still added, with an empty value.
    std::string keys;
    const TZQStringList* held = GetSelectedNodes();
    for (int i = 0; i < held->GetCount(); ++i) keys += (i ? "," : "") + held->GetStrings(i);
    page->AddHiddenField(SelNodesInputName(), keys);
  }
  // The export's callback, at every render.
  if (iw::TIWApplication* session = AContext.GetWebApplication(); session && !IsDesigning())
    FExportCallback.Register(session, GetExportRegisterCallbackName(),
                             TIWZQCallBackHandler(this, &TIWZQJQCustomDynaTree::DoExport));
  return result;
}

// The holder has no tag name of its own and serves to collect the parts. In the designer the
// skin's sheet is linked directly within the markup.
iw::TIWHTMLTagPtr TIWZQJQCustomDynaTree::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr holder = iw::TIWHTMLTag::CreateTag("");
  if (IsDesigning()) {
    iw::TIWHTMLTag* link = holder->AddTag("link");
    link->AddStringParam("rel", "stylesheet");
    link->AddStringParam("type", "text/css");
    link->AddStringParam("media", "screen");
    link->AddStringParam("href", ZQGetLink(ZQCssUrlBase, SkinSheet(FSkin), true, true, true, true));
  }
  // Hands over FNodes itself, which may be null, instead of GetNodes, which would create a list
  // just for rendering.
  CreateTreeHTML(holder.get(), FNodes.get(), HeldSelection());
  return holder;
}

// Writes one ul for the level and calls itself for the children inside their li, the nesting from
// which the plugin builds its tree. A null or empty list, or roots loaded from the server, writes
// nothing, so no empty ul appears.
void TIWZQJQCustomDynaTree::CreateTreeHTML(iw::TIWHTMLTag* ATag, TIWZQJQDynaTreeNodes* ANodes,
                                           const std::set<std::string>& AHeld) {
  if (!ANodes || ANodes->GetCount() == 0 || FLazyRoot) return;
  iw::TIWHTMLTag* ul = ATag->AddTag("ul");
  for (int i = 0; i < ANodes->GetCount(); ++i) {
    TIWZQJQDynaTreeNode* node = ANodes->GetItem(i);
    const std::string& key = node->GetUniqueName();
    iw::TIWHTMLTag* li = ul->AddTag("li");
    // Dynatree takes the id of the li as the node's key. This is what ties the browser's keys to
    // GetUniqueName, and with it the posted selection and getNodeByKey.
    li->AddStringParam("id", key);
    if (const std::string data = node->DataAttr(AHeld.count(key) > 0); !data.empty()) li->AddStringParam("data", data);
    li->AddText(node->GetTitle());
    if (node->HasChildren()) CreateTreeHTML(li, node->GetChildren(), AHeld);
  }
}

// With Persist on, the plugin restores the selection from its cookie, so the server's keys stay
// out of the page to keep the two from competing.
bool TIWZQJQCustomDynaTree::RendersHeldSelection() {
  return !IsDesigning() && !GetJQDynaTreeOptions()->GetPersist();
}

// A set, because rendering looks up every node's key in it. It is empty when nothing was posted or
// the held selection is not to be rendered, and then no node is marked.
std::set<std::string> TIWZQJQCustomDynaTree::HeldSelection() {
  std::set<std::string> keys;
  if (!FSelectedNodes || !RendersHeldSelection()) return keys;
  for (int i = 0; i < FSelectedNodes->GetCount(); ++i) keys.insert(FSelectedNodes->GetStrings(i));
  return keys;
}

// Adds select:true to the nodes whose key is held, at any depth, and leaves other nodes as the
// handler made them. With b held, [{key:"a",children:[{key:"b"}]}] changes in b alone. Keys that
// are not JSON strings are passed over.
void TIWZQJQCustomDynaTree::MarkHeldSelection(ISuperObject& ANodes) {
  const std::set<std::string> held = HeldSelection();
  if (held.empty()) return;
  // The reply is a node list (or one node); a child list is marked the same way.
  std::function<void(const ISuperObject&)> mark = [&](const ISuperObject& AValue) {
    if (!AValue) return;
    if (TSuperArray* list = AValue->AsArray()) {
      for (int i = 0; i < list->Length(); ++i) mark(list->GetO(i));
      return;
    }
    TSuperTableString* node = AValue->AsObject();
    if (!node) return;
    const ISuperObject key = node->GetO("key");
    if (key && key->GetDataType() == stString && held.count(key->AsString())) node->PutB("select", true);
    // A node without children passes null here, which the first test of the function ends.
    mark(node->GetO("children"));
  };
  mark(ANodes);
}

std::string TIWZQJQCustomDynaTree::GetRenderScript() {
  std::string result = TIWZQJQContainer::GetRenderScript();
  // The designer runs no plugin, and with manual initialisation the page creates the tree itself
  // through InitJS.
  if (FManualInitialization || IsDesigning()) return result;
  return result + ZQWidgetRenderScript(this);
}

// AChanged selects the work: null is a full render, an empty list means that just the tree's own
// marks are due, and a filled list names the changed options.
void TIWZQJQCustomDynaTree::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  // The change set alone: the skin and the enabled state changed in this callback.
  if (AChanged && AChanged->GetCount() == 0) return WriteBrowserChanges(ops);
  // A full render already carries the current skin and enabled state, so older marks are dropped;
  // kept, they would send the same changes again.
  if (!AChanged) FChanges.Clear();
  // The disable call below needs an existing widget, so it comes after this step and is skipped
  // when the result is false.
  if (!WriteOptionsOrCreate(ops, self, GetJQDynaTreeOptions(), AChanged)) return;
  // A tree rendered disabled starts disabled.
  if (!GetEnabled()) ops.At(self).Call("dynatree", "disable");
}

// Puts the tree back to its unconfigured state. The events are cleared through their setters so
// that the lazy-loading flags fall back to false with them, and the skin goes through SetSkin so
// that a reset during a callback also swaps the sheet in the browser.
void TIWZQJQCustomDynaTree::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  if (FNodes) FNodes->Clear();
  FOptions.Free();
  SetOnGetRootNodes({});
  SetOnGetRootNodesEx({});
  SetOnGetChildrenNodes({});
  SetOnGetChildrenNodesEx({});
  SetSkin("default");
}

}  // namespace zq
