/*
 * Turns a server-side tree of items into a jsTree widget and reads the user's checks and selection
 * back. Items render as nested lists, the options object becomes the literal passed to the jstree
 * call, and two hidden inputs named after the control bring the browser's state to SetValueByName.
 * Plugin objects share one list of names held by the tree: switching a plugin on or off edits that
 * list, and the options write it out as "plugins". Item names come from positions, so names in
 * markup, scripts and posted values agree while the tree keeps its order. The first script builds
 * the widget; later ones carry changed theme settings.
 */
#include "components/rich/IWZQJQTreeView.h"

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQItemImages.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

// For objects made with rtl::Create, which end through Free and not through a plain delete. The
// pointer is emptied before Free runs, so the unique_ptr cannot delete the object a second time,
// and code reached during the destruction finds a null member. An empty pointer is left as it is.
template <class T>
void FreeOwned(std::unique_ptr<T>& APtr) {
  if (T* p = APtr.release()) p->Free();
}

/// The item owning the collection of `AItem` (null for a root item).
TIWZQJQTreeViewItem* ParentOf(TIWZQJQTreeViewItem* AItem) {
  // An item that sits in no tree collection has no parent either, so a walk upwards ends there
  // just as it does at a root.
  TIWZQJQTreeViewItems* list = AItem->GetList();
  return list ? list->GetParentItem() : nullptr;
}

/// A jsTree call on the tree's element as a statement.
std::string Statement(std::string AExpression) { return AExpression + ";"; }

}  // namespace

// ===========================================================================
// TPluginList
// ===========================================================================

RTL_DEFINE_CLASS(TPluginList, "IWZQJQTreeView") {}

// Safe to repeat: a name already listed is not added twice and keeps its place, and removing an
// absent name does nothing. With "ui" and "themes" listed, setting "ui" to true changes nothing,
// while setting "themes" to false leaves "ui" alone. New names go to the end, so the list shows
// the order of activation.
void TPluginList::SetPlugin(const std::string& AName, bool AValue) {
  const int at = IndexOf(AName);
  if (AValue && at < 0) Add(AName);
  if (!AValue && at >= 0) Delete(at);
}

// ===========================================================================
// User attributes
// ===========================================================================

RTL_DEFINE_CLASS(TZQUserAttribute, "IWZQJQTreeView") {
  using T = TZQUserAttribute;
  c.Prop("Attribute", &T::GetAttribute, &T::SetAttribute).Default("");
  c.Prop("Value", &T::GetValue, &T::SetValue).Default("");
}

// Takes any collection item as its source, not just another attribute, and goes by published
// properties. Other sources are left to the base class.
void TZQUserAttribute::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<rtl::TCollectionItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TCollectionItem::Assign(Source);
}

std::string TZQUserAttribute::GetDisplayName() const {
  return FAttribute.empty() ? rtl::TCollectionItem::GetDisplayName() : FAttribute;
}

void TZQUserAttribute::SetAttribute(const std::string& AValue) {
  // The link writes these itself: a second one would be dropped or would
  // replace the tree's own.
  const std::string lower = rtl::LowerCase(AValue);
  // The test runs on the lower-case form, so "HREF" and "onClick" are refused as well. "onclick"
  // stays reserved even for an item without a click script. The throw comes before the assignment,
  // so a refused name leaves the old one in place.
  if (lower == "href" || lower == "uniquename" || lower == "onclick")
    throw EIWZQJQuery("You can not use reserved word: \"" + AValue + "\"");
  FAttribute = AValue;
}

TZQUserAttributeList* TZQUserAttribute::GetUserAttributeList() const {
  return dynamic_cast<TZQUserAttributeList*>(GetCollection());
}

RTL_DEFINE_CLASS(TZQUserAttributeList, "IWZQJQTreeView") {}

TZQUserAttributeList::TZQUserAttributeList(rtl::TPersistent* AOwner)
    : rtl::TCollection(TZQUserAttribute::StaticClass()), FOwner(AOwner) {}

TIWZQJQTreeViewItem* TZQUserAttributeList::GetNode() const { return dynamic_cast<TIWZQJQTreeViewItem*>(FOwner); }

// ===========================================================================
// TIWZQJQTreeViewItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTreeViewItem, "IWZQJQTreeView") {
  using T = TIWZQJQTreeViewItem;
  // Has no setter and is not stored, because the name follows from the item's place in the tree
  // and is worked out again at every read.
  c.Prop("UniqueName", [](T* o) { return o->GetUniqueName(); }).Stored(false);
  // The stored tests here and below look through the IfAny accessors, since the plain getters
  // create the object they return. Asking whether there is something to store must not itself
  // bring an empty list, handler or picture into being.
  c.Prop("SubItems", &T::GetSubItems, &T::SetSubItems)
      .Stored([](T* o) { return o->SubItemsIfAny() && o->SubItemsIfAny()->GetCount() > 0; });
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default("");
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick).Stored([](T* o) { return o->OnClickIfAny() != nullptr; });
  // Reads as an empty event and drops whatever is written to it.
  c.Prop("_Events_", [](T*) { return TIWZQEvent(); }, [](T*, TIWZQEvent) {}).Stored(false);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("NodeRel", &T::GetNodeRel, &T::SetNodeRel).Stored(&T::IsNodeRelStored);
  c.Prop("UserAttributes", &T::GetUserAttributes, &T::SetUserAttributes)
      .Stored([](T* o) { return o->UserAttributesIfAny() && o->UserAttributesIfAny()->GetCount() > 0; });
}

TIWZQJQTreeViewItem::TIWZQJQTreeViewItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

// Child items go first, while the rest of this item's members still exist. The picture and the
// click handler were made with rtl::Create, so they are handed to FreeOwned here; left to their
// unique_ptrs they would be deleted directly without Free.
TIWZQJQTreeViewItem::~TIWZQJQTreeViewItem() {
  FSubItems.reset();
  FUserAttributes.reset();
  FreeOwned(FPicture);
  FreeOwned(FOnClick);
}

void TIWZQJQTreeViewItem::BeforeDestruction() {
  // Still in the tree: the selection forgets this item and its children
  // before they leave it.
  if (TIWZQJQCustomTreeView* tree = GetTreeView()) tree->ItemGone(this);
  TZQCollectionItem::BeforeDestruction();
}

void TIWZQJQTreeViewItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQTreeViewItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    // FData is not a published property, so the property copy above does not carry it and it needs
    // a line of its own.
    FData = src->FData;
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQTreeViewItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

TIWZQJQTreeViewItems* TIWZQJQTreeViewItem::GetList() const {
  return dynamic_cast<TIWZQJQTreeViewItems*>(GetCollection());
}

TIWZQJQCustomTreeView* TIWZQJQTreeViewItem::GetTreeView() const {
  TIWZQJQTreeViewItems* list = GetList();
  return list ? list->GetTreeView() : nullptr;
}

// Joins the positions on the way down from the tree, each after an underscore. In a tree with the
// HTML name TREE1, the first child of the second root is TREE1_1_0: the child asks its parent,
// which asks the tree. Nothing is cached, so adding or removing an earlier sibling renames this
// item and everything below it. Outside a tree the prefix is empty and the first item is "_0".
std::string TIWZQJQTreeViewItem::GetUniqueName() const {
  std::string prefix;
  TIWZQJQTreeViewItems* list = GetList();
  if (TIWZQJQTreeViewItem* parent = list ? list->GetParentItem() : nullptr)
    prefix = parent->GetUniqueName();
  else if (TIWZQJQCustomTreeView* tree = GetTreeView())
    prefix = tree->GetHTMLName();
  return prefix + "_" + std::to_string(GetIndex());
}

bool TIWZQJQTreeViewItem::GetHasChildren() const { return FSubItems && FSubItems->GetCount() > 0; }

// Creates the list on first use and names this item as its owner, which is how the list later
// finds its parent and its tree. Code that merely wants to look should call SubItemsIfAny and
// expect null.
TIWZQJQTreeViewItems* TIWZQJQTreeViewItem::GetSubItems() {
  if (!FSubItems) FSubItems = std::make_unique<TIWZQJQTreeViewItems>(this, "SubItems");
  return FSubItems.get();
}

// Copies the contents into the item's own list; the pointer passed in is not kept, so ownership
// stays with the caller.
void TIWZQJQTreeViewItem::SetSubItems(TIWZQJQTreeViewItems* AValue) { GetSubItems()->Assign(AValue); }

// Reading this creates the handler, and the OnClick property counts as stored as soon as the
// handler exists. Use OnClickIfAny to test for one.
TIWZQFunc* TIWZQJQTreeViewItem::GetOnClick() {
  if (!FOnClick) FOnClick.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick")));
  return FOnClick.get();
}

TIWZQPictureEx* TIWZQJQTreeViewItem::GetPicture() {
  if (!FPicture) {
    // The picture's name is made from the item's position at this moment. A later move changes
    // GetUniqueName but does not come back here to rename the picture.
    FPicture.reset(rtl::Create<TIWZQPictureEx>(static_cast<rtl::TPersistent*>(this), GetUniqueName() + "_IMG", false,
                                               std::string()));
    FPicture->SetFullPath(false);
    // A picture made after the tree got its image list picks the list up here. Pictures that exist
    // already are dealt with in the tree's SetImages.
    if (TIWZQJQCustomTreeView* tree = GetTreeView()) FPicture->SetImages(tree->GetImages());
  }
  return FPicture.get();
}

// An item without a type name of its own gets one from its unique name, such as TREE1_0_REL, and
// so has a type to itself. Items given the same NodeRel share one type, and with it one icon. The
// markup and UpdatePluginTypesProps both read the name from here, so the rel attribute and the
// type's key match.
std::string TIWZQJQTreeViewItem::GetNodeRel() const { return FNodeRel.empty() ? GetUniqueName() + "_REL" : FNodeRel; }

TZQUserAttributeList* TIWZQJQTreeViewItem::GetUserAttributes() {
  if (!FUserAttributes) FUserAttributes = std::make_unique<TZQUserAttributeList>(this);
  return FUserAttributes.get();
}

// ===========================================================================
// TIWZQJQTreeViewItems
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTreeViewItems, "IWZQJQTreeView") {}

TIWZQJQTreeViewItems::TIWZQJQTreeViewItems(rtl::TPersistent* AOwner, const std::string& APropName)
    : TZQCollection(TIWZQJQTreeViewItem::StaticClass()), FOwner(AOwner), FPropName(APropName) {}

TIWZQJQTreeViewItems::~TIWZQJQTreeViewItems() {
  // The items leave while the collection can still name its tree.
  Clear();
}

// Climbs from owner to owner until it meets the tree. An item leads to the collection it sits in,
// and a collection leads to its owner. For the child list of a root item the path is root item,
// root collection, tree. The result is null when the chain ends without a tree, as for a list that
// belongs to nothing.
TIWZQJQCustomTreeView* TIWZQJQTreeViewItems::GetTreeView() const {
  for (rtl::TPersistent* o = FOwner; o;) {
    if (auto* t = dynamic_cast<TIWZQJQCustomTreeView*>(o)) return t;
    auto* item = dynamic_cast<rtl::TCollectionItem*>(o);
    o = item ? static_cast<rtl::TPersistent*>(item->GetCollection()) : o->GetOwner();
  }
  return nullptr;
}

// Searches depth first: an item, then its subtree, then the next sibling. Names are compared
// exactly, including case, and are built anew for each item visited, so a search over a large tree
// is not cheap. An empty name finds nothing, because every unique name contains at least an
// underscore and an index.
TIWZQJQTreeViewItem* TIWZQJQTreeViewItems::ItemByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQTreeViewItem* item = GetItem(i);
    if (item->GetUniqueName() == AName) return item;
    // Looks without creating, so a search does not leave an empty child list on every leaf it
    // passes.
    if (TIWZQJQTreeViewItems* sub = item->SubItemsIfAny())
      if (TIWZQJQTreeViewItem* found = sub->ItemByName(AName)) return found;
  }
  return nullptr;
}

// ===========================================================================
// Plugins
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTreeViewBasePlugin, "IWZQJQTreeView") {
  using T = TIWZQJQTreeViewBasePlugin;
  c.Prop("PluginActive", &T::GetPluginActive, &T::SetPluginActive).Default(false).Attribute(zqpaServerOnly);
}

// Gives null for a plugin that has no tree above it; callers test for this before they touch the
// list.
TPluginList* TIWZQJQTreeViewBasePlugin::Plugins() const {
  TIWZQJQCustomTreeView* tree = TreeView();
  return tree ? tree->GetPluginsToUse() : nullptr;
}

// Keeps two records in step: the flag on this object and the name in the tree's list. Without a
// tree or without a plugin name only the flag changes. Subclasses that need or exclude other
// plugins override this and still call it for their own name.
void TIWZQJQTreeViewBasePlugin::SetPluginActive(bool AValue) {
  FPluginActive = AValue;
  if (TPluginList* list = Plugins(); list && !GetPluginName().empty()) list->SetPlugin(GetPluginName(), AValue);
}

std::string TIWZQJQTreeViewBasePlugin::Element() const {
  TIWZQJQCustomTreeView* tree = TreeView();
  return tree ? tree->GetIDJQuery() : std::string();
}

// Gives an expression without the closing semicolon; a caller that needs a statement adds it, as
// jsSetTheme does.
std::string TIWZQJQTreeViewBasePlugin::jsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  return ZQWidgetCallText(Element(), "jstree", AMethod, AArgs);
}

// Goes through the virtual GetJSonEx, so the plain form follows the same rule for empty results
// and the types plugin's additions appear in it too.
ISuperObject TIWZQJQTreeViewBasePlugin::GetJSon() { return GetJSonEx(false, false, nullptr, false); }

ISuperObject TIWZQJQTreeViewBasePlugin::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                 bool AOnlyCount) {
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A plugin with nothing set comes back as null and not as an empty object, so that "no settings"
  // can be told from a literal worth writing.
  if (json && json->GetDataType() == stObject && json->AsObject()->count() == 0) return {};
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewHTMLPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_HTML_PLUGIN); }

// The base class's members come first, then the plugin's own. The macro table named here is the
// same one that publishes the properties above, so an option is added or removed in the table and
// both sides follow. The other option classes are built the same way.
void TIWZQJQTreeViewHTMLPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_HTML_PLUGIN);
}

// The tree's nodes reach the page as markup, so this plugin is on as soon as it exists. Going
// through SetPluginActive puts its name into the tree's list along with setting the flag.
void TIWZQJQTreeViewHTMLPlugin::AfterConstruction() {
  TIWZQJQTreeViewBasePlugin::AfterConstruction();
  SetPluginActive(true);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewUIPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_UI_PLUGIN); }

void TIWZQJQTreeViewUIPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_UI_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewCheckBoxPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_CHECKBOX_PLUGIN); }

TIWZQJQTreeViewCheckBoxPlugin::~TIWZQJQTreeViewCheckBoxPlugin() = default;

void TIWZQJQTreeViewCheckBoxPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_CHECKBOX_PLUGIN);
}

// The server's record of checked nodes, held as unique names and created on first use. The comma
// matches the separator the browser puts between the ids.
TZQStringList* TIWZQJQTreeViewCheckBoxPlugin::GetCheckedItems() {
  if (!FCheckedItems) {
    FCheckedItems = std::make_unique<TZQStringList>();
    FCheckedItems->SetDelimiter(',');
    // Node ids hold no blanks; a blank is no separator.
    FCheckedItems->SetStrictDelimiter(true);
  }
  return FCheckedItems.get();
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewTypesItemIcon, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_TYPES_ICON); }

void TIWZQJQTreeViewTypesItemIcon::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_TYPES_ICON);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewTypesItem, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_TYPES_ITEM); }

void TIWZQJQTreeViewTypesItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_TYPES_ITEM);
}

// Wraps the settings in an object keyed by the type's name: a type "folder" gives
// {"folder":{...}}. A type with a name but no settings still gives {"folder":{}}, so the type is
// known to the browser. Without a name there is no key to write under, and the result is an empty
// object.
ISuperObject TIWZQJQTreeViewTypesItem::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                bool AOnlyCount) {
  ISuperObject result(new TSuperObject(stObject));
  const std::string rel = GetNodeRel();
  if (rel.empty()) return result;
  ISuperObject own = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  result->AsObject()->PutO(rel, own ? own : ISuperObject(new TSuperObject(stObject)));
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewTypesList, "IWZQJQTreeView") {}

TIWZQJQTreeViewTypesList::TIWZQJQTreeViewTypesList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQTreeViewTypesItem::StaticClass()) {
  // jsTree expects "types" as an object keyed by the rel value and not as an array; each item
  // brings its own key from its GetJSonEx.
  SetObjectForm(true);
}

// Names are compared exactly and the first match wins, so a second entry with the same name would
// not be found. Null tells the caller to add one.
TIWZQJQTreeViewTypesItem* TIWZQJQTreeViewTypesList::GetItemByNodeRel(const std::string& ANodeRel) const {
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJQTreeViewTypesItem* item = GetItem(i); item && item->GetNodeRel() == ANodeRel) return item;
  return nullptr;
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewTypesPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_TYPES_PLUGIN); }

void TIWZQJQTreeViewTypesPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_TYPES_PLUGIN);
}

ISuperObject TIWZQJQTreeViewTypesPlugin::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                  bool AOnlyCount) {
  // Calls TIWZQJSon directly, past the plugin base class. The test for an empty result belongs at
  // the end here, because the general settings may still fill an object that has no types.
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (IsObjStored(ttpOptions)) {
    // The general settings of every type stand beside "types"; with no type
    // they are the plugin's whole literal.
    ISuperObject general = GetOptions()->GetJSon();
    if (general && general->GetDataType() == stObject && general->AsObject()->count() > 0) {
      // With no types set there may be no object to merge into, yet general settings alone are
      // still worth sending.
      if (!json) json = ISuperObject(new TSuperObject(stObject));
      json->Merge(general);
    }
  }
  if (json && json->GetDataType() == stObject && json->AsObject()->count() == 0) return {};
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewThemesPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_THEMES_PLUGIN); }

void TIWZQJQTreeViewThemesPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_THEMES_PLUGIN);
}

// Like the HTML plugin, the themes plugin is on from its creation, and ResetJSonProps returns both
// to that state.
void TIWZQJQTreeViewThemesPlugin::AfterConstruction() {
  TIWZQJQTreeViewBasePlugin::AfterConstruction();
  SetPluginActive(true);
}

std::string TIWZQJQTreeViewThemesPlugin::DefaultThemesFolder() { return ZQCssUrlBase + "tree-themes/"; }

// AOptions must be a themes plugin, since the cast is not checked. With an empty folder nothing is
// written and the result is false.
bool TIWZQJQTreeViewThemesPlugin::ThemesFolderValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* themes = static_cast<TIWZQJQTreeViewThemesPlugin*>(AOptions);
  const std::string folder = themes->GetThemesFolder();
  if (folder.empty()) return false;
  TIWZQJQCustomTreeView* tree = themes->TreeView();
  // The browser loads the theme's sheet from this folder: a path from the
  // site root (under the server's URL base) whatever page asks.
  AJson->PutS("themefolder", ZQGetLink("", folder, tree && tree->IsDesigning(), false, true, true));
  return true;
}

// --- the data plugins ---------------------------------------------------------

std::string TIWZQJQTreeViewHTMLPlugin::jsLoadNodeHtml(const std::string& ANode, const std::string& ASuccessCallback,
                                                      const std::string& AErrorCallback) {
  // All three arguments go into the script as code, not as quoted text. The caller passes
  // JavaScript expressions, for example function(){} for a callback, and must quote a string
  // itself.
  return jsCall("load_node_html",
                {TZQValue::Code(ANode), TZQValue::Code(ASuccessCallback), TZQValue::Code(AErrorCallback)});
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewJSONPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_JSON_PLUGIN); }

void TIWZQJQTreeViewJSONPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_JSON_PLUGIN);
}

std::string TIWZQJQTreeViewJSONPlugin::jsLoadNodeJson(const std::string& ANode, const std::string& ASuccessCallback,
                                                      const std::string& AErrorCallback) {
  return jsCall("load_node_json",
                {TZQValue::Code(ANode), TZQValue::Code(ASuccessCallback), TZQValue::Code(AErrorCallback)});
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewXMLPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_XML_PLUGIN); }

void TIWZQJQTreeViewXMLPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_XML_PLUGIN);
}

std::string TIWZQJQTreeViewXMLPlugin::jsLoadNodeXML(const std::string& ANode, const std::string& ASuccessCallback,
                                                    const std::string& AErrorCallback) {
  return jsCall("load_node_xml",
                {TZQValue::Code(ANode), TZQValue::Code(ASuccessCallback), TZQValue::Code(AErrorCallback)});
}

// --- crrm and its move settings ------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQTreeViewCRRMPluginMove, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_CRRM_MOVE); }

void TIWZQJQTreeViewCRRMPluginMove::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_CRRM_MOVE);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewCRRMPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_CRRM_PLUGIN); }

void TIWZQJQTreeViewCRRMPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_CRRM_PLUGIN);
}

std::string TIWZQJQTreeViewCRRMPlugin::jsCreateNode(const std::string& ANode, const std::string& APosition,
                                                    const std::string& AJS, const std::string& ACallback,
                                                    bool ASkipRename) {
  // jsTree tells these arguments apart by their place. An empty AJS is therefore written as '' so
  // that the callback stays fourth and the skip-rename flag fifth.
  return jsCall("create", {TZQValue::Code(ANode), TZQValue::Code(APosition), TZQValue::Code(AJS.empty() ? "''" : AJS),
                           TZQValue::Code(ACallback), TZQValue::Bool(ASkipRename)});
}

// --- plugins that list others ----------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQTreeViewHotKeysPlugin, "IWZQJQTreeView") {}

void TIWZQJQTreeViewHotKeysPlugin::SetPluginActive(bool AValue) {
  // The keys move the selection and rename: they need both plugins.
  if (TPluginList* list = Plugins(); list && AValue) {
    list->SetPlugin("crrm", true);
    list->SetPlugin("ui", true);
  }
  TIWZQJQTreeViewBasePlugin::SetPluginActive(AValue);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewContextMenuPlugin, "IWZQJQTreeView") {
  ZQ_OPTION_PUBLISH(c, ZQ_TREE_CONTEXTMENU_PLUGIN);
}

void TIWZQJQTreeViewContextMenuPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_CONTEXTMENU_PLUGIN);
}

void TIWZQJQTreeViewContextMenuPlugin::SetPluginActive(bool AValue) {
  // The menu's entries select, create, rename and remove nodes.
  if (TPluginList* list = Plugins(); list && AValue) {
    list->SetPlugin("ui", true);
    list->SetPlugin("crrm", true);
  }
  TIWZQJQTreeViewBasePlugin::SetPluginActive(AValue);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewThemeRollerPlugin, "IWZQJQTreeView") {
  ZQ_OPTION_PUBLISH(c, ZQ_TREE_THEMEROLLER_PLUGIN);
}

void TIWZQJQTreeViewThemeRollerPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_THEMEROLLER_PLUGIN);
}

void TIWZQJQTreeViewThemeRollerPlugin::SetPluginActive(bool AValue) {
  TIWZQJQTreeViewBasePlugin::SetPluginActive(AValue);
  // The two looks exclude each other.
  if (TPluginList* list = Plugins(); list && AValue) list->SetPlugin("themes", false);
}

// --- the other settings plugins ---------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQTreeViewLanguagesPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_LANGUAGES_PLUGIN); }

void TIWZQJQTreeViewLanguagesPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_LANGUAGES_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewCookiesPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_COOKIES_PLUGIN); }

void TIWZQJQTreeViewCookiesPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_COOKIES_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewSortPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_SORT_PLUGIN); }

void TIWZQJQTreeViewSortPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_SORT_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewDNDPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_DND_PLUGIN); }

void TIWZQJQTreeViewDNDPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_DND_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewSearchPlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_SEARCH_PLUGIN); }

void TIWZQJQTreeViewSearchPlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_SEARCH_PLUGIN);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewUniquePlugin, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_UNIQUE_PLUGIN); }

void TIWZQJQTreeViewUniquePlugin::AddMembers() {
  TIWZQJQTreeViewBasePlugin::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_UNIQUE_PLUGIN);
}

// --- commands of the plugins of the tree's own state --------------------------------

void TIWZQJQTreeViewCheckBoxPlugin::CheckAll() {
  // The browser is told first, then the server's record is rebuilt at once, so code that reads the
  // checked items later in the same request sees the new state without waiting for a post. With no
  // nodes the record ends up empty.
  ZQSendStatements(this, jsCheckAll());
  TZQStringList* ids = GetCheckedItems();
  ids->Clear();
  TIWZQJQCustomTreeView* tree = TreeView();
  if (TIWZQJQTreeViewItems* roots = tree ? tree->TreeNodesIfAny() : nullptr)
    roots->ForEachItem([ids](TIWZQJQTreeViewItem* AItem) { ids->Add(AItem->GetUniqueName()); });
}

void TIWZQJQTreeViewCheckBoxPlugin::UncheckAll() {
  ZQSendStatements(this, jsUncheckAll());
  GetCheckedItems()->Clear();
}

std::string TIWZQJQTreeViewCheckBoxPlugin::jsSetCheckBoxState(const std::string& AUniqueName, bool AState) {
  TIWZQJQCustomTreeView* tree = TreeView();
  TIWZQJQTreeViewItems* roots = tree ? tree->TreeNodesIfAny() : nullptr;
  // The name must belong to an item of this tree; an unknown name or a tree without nodes gives an
  // empty script. The method just builds text: the server's list of checked items is not changed
  // here.
  if (!roots || !roots->ItemByName(AUniqueName)) return {};
  return TZQScriptWriter(Element())
      .Code(GetJsPrefix())
      .Code("(")
      .Str(AState ? "check_node" : "uncheck_node", '\'')
      .Code(",")
      .Code(TZQPart::Id(AUniqueName).Code())
      .Code(");")
      .Take();
}

std::string TIWZQJQTreeViewCheckBoxPlugin::jsSetCheckBoxState(TIWZQJQTreeViewItem* AItem, bool AState) {
  return AItem ? jsSetCheckBoxState(AItem->GetUniqueName(), AState) : std::string();
}

std::string TIWZQJQTreeViewThemesPlugin::jsSetTheme(const std::string& AName, const std::string& AUrl,
                                                    const std::string& AThemeFolder) {
  // A relative folder would be resolved against the page's own address, so it is tied to the site
  // root: "css/tree/" becomes "/css/tree/". One that already starts with a slash, or is empty,
  // stays as it is.
  const std::string folder = !AThemeFolder.empty() && AThemeFolder[0] != '/' ? "/" + AThemeFolder : AThemeFolder;
  return jsCall("set_theme", {TZQValue::Str(AName), TZQValue::Str(AUrl, '\''), TZQValue::Str(folder, '\'')}) + ";";
}

// True for the plugin's own members; members of another options object are not claimed.
bool TIWZQJQTreeViewThemesPlugin::SupportsSetter(TIWZQJSon* ASender, TZQJSonMember*) { return ASender == this; }

void TIWZQJQTreeViewThemesPlugin::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  // The plugin writes no setter script of its own. Its changed members go to the owning tree,
  // where WriteWidgetScript turns theme, dots and icons into calls.
  ZQOwnerWritesChanges<TIWZQJQCustomTreeView>(this, AMembers, AScript);
}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTreeViewOptionsStrings, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_STRINGS); }

void TIWZQJQTreeViewOptionsStrings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_STRINGS);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewCore, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_CORE); }

void TIWZQJQTreeViewCore::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_CORE);
}

std::string TIWZQJQTreeViewCore::Element() const {
  TIWZQJQCustomTreeView* tree = OwnerOf<TIWZQJQCustomTreeView>();
  return tree ? tree->GetIDJQuery() : std::string();
}

// Maps the index of a root item to its unique name, written into the script as code. With three
// roots in TREE1, index 2 gives TREE1_2, while 3 or a negative index gives -1. In jsTree calls
// such as refresh and open_all, -1 stands for the whole tree, so an index out of range widens the
// call and does not cancel it. Child items cannot be reached this way.
std::string TIWZQJQTreeViewCore::NodeSelector(int ANode) const {
  TIWZQJQCustomTreeView* tree = OwnerOf<TIWZQJQCustomTreeView>();
  TIWZQJQTreeViewItems* roots = tree ? tree->TreeNodesIfAny() : nullptr;
  if (!roots || ANode < 0 || ANode >= roots->GetCount()) return "-1";
  return roots->GetItem(ANode)->GetUniqueName();
}

std::string TIWZQJQTreeViewCore::jsRefresh(int ANode) {
  // An expression: the queue ends it.
  return ZQWidgetCallText(Element(), "jstree", "refresh", {TZQValue::Code(NodeSelector(ANode))});
}

std::string TIWZQJQTreeViewCore::jsLock() { return Statement(ZQWidgetCallText(Element(), "jstree", "lock")); }

std::string TIWZQJQTreeViewCore::jsUnlock() { return Statement(ZQWidgetCallText(Element(), "jstree", "unlock")); }

std::string TIWZQJQTreeViewCore::jsExpandNode(int ANode, bool ARecursively, bool AAnimation) {
  const TZQValue node = TZQValue::Code(NodeSelector(ANode));
  if (ARecursively)
    return Statement(ZQWidgetCallText(Element(), "jstree", "open_all", {node, TZQValue::Bool(AAnimation)}));
  // The false fills the place of jsTree's callback argument, so no callback runs when the node
  // opens.
  return Statement(
      ZQWidgetCallText(Element(), "jstree", "open_node", {node, TZQValue::Bool(false), TZQValue::Bool(AAnimation)}));
}

std::string TIWZQJQTreeViewCore::jsCollapseNode(int ANode, bool ARecursively, bool AAnimation) {
  const TZQValue node = TZQValue::Code(NodeSelector(ANode));
  return Statement(ZQWidgetCallText(Element(), "jstree", ARecursively ? "close_all" : "close_node",
                                    {node, TZQValue::Bool(AAnimation)}));
}

std::string TIWZQJQTreeViewCore::jsCreateNode(int ANode, const std::string& APosition, const ISuperObject& AJS) {
  const TZQValue node = TZQValue::Code(NodeSelector(ANode));
  // The position is written as code here, so a word such as "last" has to arrive already quoted,
  // while an index can be passed as plain digits. jsMove differs and does the quoting itself.
  const TZQValue position = TZQValue::Code(APosition);
  // Without node data the third argument is left out altogether and no null is written.
  if (!AJS) return Statement(ZQWidgetCallText(Element(), "jstree", "create_node", {node, position}));
  return Statement(ZQWidgetCallText(Element(), "jstree", "create_node",
                                    {node, position, TZQValue::Json(AJS, TZQJsonDialect::Setter)}));
}

std::string TIWZQJQTreeViewCore::jsRename(int ANode, const std::string& AText) {
  return Statement(ZQWidgetCallText(Element(), "jstree", "rename_node",
                                    {TZQValue::Code(NodeSelector(ANode)), TZQValue::Str(AText)}));
}

std::string TIWZQJQTreeViewCore::jsDelete(int ANode) {
  return Statement(ZQWidgetCallText(Element(), "jstree", "delete_node", {TZQValue::Code(NodeSelector(ANode))}));
}

std::string TIWZQJQTreeViewCore::jsMove(int ANode, int ARef, const std::string& APosition, bool ACopy,
                                        bool ASkipCheck) {
  // jsTree takes either an index or a word as the position. Text that reads as a whole number is
  // sent as a number, so "2" becomes 2, and anything else is quoted, so "before" becomes 'before'.
  // A quoted "2" would not be treated as an index.
  int index = 0;
  const TZQValue position =
      rtl::TryStrToInt(APosition, index) ? TZQValue::Int(index) : TZQValue::Str(APosition, '\'');
  // The fixed false is jsTree's is_prepared argument: the nodes are passed raw and the library
  // still has to prepare the move. It also keeps the skip-check flag in sixth place.
  return Statement(ZQWidgetCallText(Element(), "jstree", "move_node",
                                    {TZQValue::Code(NodeSelector(ANode)), TZQValue::Code(NodeSelector(ARef)), position,
                                     TZQValue::Bool(ACopy), TZQValue::Bool(false), TZQValue::Bool(ASkipCheck)}));
}

std::string TIWZQJQTreeViewCore::jsGetText(int ANode) {
  return Statement(ZQWidgetCallText(Element(), "jstree", "get_text", {TZQValue::Code(NodeSelector(ANode))}));
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewZQThemeSettings, "IWZQJQTreeView") {
  using T = TIWZQJQTreeViewZQThemeSettings;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("UseUIThemeFont", &T::GetUseUIThemeFont, &T::SetUseUIThemeFont).Default(true);
  c.Prop("TreeBgColor", &T::GetTreeBgColor, &T::SetTreeBgColor).Default(vcl::clNone);
}

void TIWZQJQTreeViewZQThemeSettings::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQTreeViewZQThemeSettings*>(Source)) {
    FEnable = src->FEnable;
    FUseUIThemeFont = src->FUseUIThemeFont;
    FTreeBgColor = src->FTreeBgColor;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

RTL_DEFINE_CLASS(TIWZQJQTreeViewOptions, "IWZQJQTreeView") {
  using T = TIWZQJQTreeViewOptions;
  // A readable view of the shared name list. It has no setter and is not stored, because
  // activating the plugins builds the list again.
  c.Prop("Plugins", [](T* o) { return o->GetPlugins(); }).Index(tvoPlugins).Stored(false);
  c.Prop("JQTreeViewZQThemeSettings", &T::GetJQTreeViewZQThemeSettings, &T::SetJQTreeViewZQThemeSettings)
      .Stored([](T* o) { return o->ThemeSettingsIfAny() != nullptr; })
      .Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_TREE_VIEW_OPTIONS);
}

TIWZQJQTreeViewOptions::~TIWZQJQTreeViewOptions() = default;

void TIWZQJQTreeViewOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_VIEW_OPTIONS);
}

// Text form of the list for the published property, such as ["themes","ui"]; the browser's copy is
// built in PluginsValue. No tree or an empty list gives an empty string and not a pair of
// brackets.
std::string TIWZQJQTreeViewOptions::GetPlugins() {
  TIWZQJQCustomTreeView* tree = TreeView();
  TPluginList* list = tree ? tree->GetPluginsToUse() : nullptr;
  if (!list || list->GetCount() == 0) return {};
  std::string text = "[";
  for (int i = 0; i < list->GetCount(); ++i) text += (i ? "," : "") + JQQuotedStr(list->Get(i));
  return text + "]";
}

// Builds the same list as GetPlugins, but as a real JSON array inside the options literal. An
// empty list writes no "plugins" member at all, yet the result is still true.
bool TIWZQJQTreeViewOptions::PluginsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  TIWZQJQCustomTreeView* tree = static_cast<TIWZQJQTreeViewOptions*>(AOptions)->TreeView();
  TPluginList* list = tree ? tree->GetPluginsToUse() : nullptr;
  if (!list || list->GetCount() == 0) return true;
  ISuperObject names(new TSuperObject(stArray));
  for (int i = 0; i < list->GetCount(); ++i) names->AsArray()->Add(ISuperObject(new TSuperObject(list->Get(i))));
  AJson->AsObject()->PutO("plugins", names);
  return true;
}

// Created on first use, and its existence is what marks the property as stored. Rendering
// therefore asks ThemeSettingsIfAny and copes with null.
TIWZQJQTreeViewZQThemeSettings* TIWZQJQTreeViewOptions::GetJQTreeViewZQThemeSettings() {
  if (!FThemeSettings) FThemeSettings = std::make_unique<TIWZQJQTreeViewZQThemeSettings>();
  return FThemeSettings.get();
}

void TIWZQJQTreeViewOptions::SetJQTreeViewZQThemeSettings(TIWZQJQTreeViewZQThemeSettings* AValue) {
  GetJQTreeViewZQThemeSettings()->Assign(AValue);
}

// ===========================================================================
// Events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQTreeEvents, "IWZQJQTreeView") { ZQ_OPTION_PUBLISH(c, ZQ_TREE_EVENTS); }

void TIWZQJQTreeEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TREE_EVENTS);
}

// Supplies the part of the select handler that reports the selection to the server. jsTree passes
// the clicked link as data.args[0]; its uniquename attribute, written by AddItemsMarkup, goes into
// the hidden input ending in _SELNODE, and SetValueByName turns that name back into an item.
// Without an active UI plugin there is no such input, so nothing is produced.
std::string TIWZQJQTreeEvents::SelectFixed(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQJQCustomTreeView* tree = static_cast<TIWZQJQTreeEvents*>(AOptions)->GetJQTreeView();
  if (!tree || !tree->ActiveUIPlugin()) return {};
  ABefore = true;
  const std::string input = tree->GetHTMLName() + "_SELNODE";
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  // This piece ends in a comma and the next one completes the same var statement with a semicolon,
  // so the two must stay together and in this order.
  ops.Splice(TZQScriptWriter("var $input = ").Code(TZQPart::Select("input[name='" + input + "']").Code()).Code(",").Take());
  ops.Splice(TZQScriptWriter("     inputval = ")
              .Code(TZQPart::Of("data.args[0]").Code())
              .Code(".attr(")
              .Str("uniquename")
              .Code(");")
              .Take());
  ops.StoreInput(TZQPart::Expr("$input"), input, TZQValue::Code("inputval"));
  return lines.GetText();
}

// Makes the browser rebuild the whole list of checked ids after each change of state. With nodes
// TREE1_0 and TREE1_2 checked, the input ending in _CHKDATA holds "TREE1_0,TREE1_2,"; the closing
// comma is part of the format and SetValueByName counts on it. Nothing is produced while the
// checkbox plugin is off.
std::string TIWZQJQTreeEvents::LoadedFixed(TIWZQJSon* AOptions, bool& ABefore) {
  TIWZQJQCustomTreeView* tree = static_cast<TIWZQJQTreeEvents*>(AOptions)->GetJQTreeView();
  if (!tree || !tree->ActiveCheckBoxPlugin()) return {};
  ABefore = false;
  const std::string input = tree->GetHTMLName() + "_CHKDATA";
  TIWZQJScript lines;
  lines.Add(TZQScriptWriter("  ")
                .Code(TZQPart::Of("this").Code())
                .Code(".bind(")
                .Str("change_state.jstree")
                .Code(",function(e,obj){")
                .Take());
  lines.Add("    var $this = $(this),");
  // In get_checked, null means the whole tree and true asks for every checked node. Without the
  // true, jsTree may stop at the topmost checked node of a branch and leave its checked children
  // out.
  lines.Add("        $chkList = $this.jstree(\"get_checked\",null,true),");
  lines.Add(TZQScriptWriter("        $input = ").Code(TZQPart::Select("input[name='" + input + "']").Code()).Code(",").Take());
  lines.Add("        inputval = \"\";");
  lines.Add(TZQScriptWriter("    ").Code(ZQJQuery).Code(".each($chkList,function(idx,item){").Take());
  lines.Add("      inputval += item.id + \",\";");
  lines.Add("    });");
  lines.Add("    $input.val(inputval);");
  // Setting the value from script raises no change event, so the input has to be reported as
  // changed explicitly.
  lines.Add(TZQScriptWriter("    AddChangedControl(").Str(input).Code(");").Take());
  lines.Add("  });");
  return lines.GetText();
}

std::string TIWZQJQTreeEvents::GetRenderJavascript(bool ABind) {
  TIWZQJQCustomTreeView* tree = GetJQTreeView();
  if (!tree) return {};
  const std::string element = tree->GetIDJQuery();
  TZQScriptWriter w;
  // The loop relies on the mouse events from tveClick to tveDblClick having consecutive numbers.
  // Events without a script are skipped both when binding and when unbinding. The same loop serves
  // the first script and the destroy script, so both name events in the same way.
  for (int i = tveClick; i <= tveDblClick; ++i) {
    TIWZQJSonFunc* f = GetFuncValue(i);
    const std::string script = f ? f->GetScriptToExecute() : std::string();
    if (script.empty()) continue;
    // Unbinding names the event alone: a handler written again is another
    // function, which jQuery would not find bound.
    if (ABind)
      w.Code(element).Code(".on(").Str(f->GetMemberName()).Code(", ").Code(script).Code(");").Break();
    else
      w.Code(element).Code(".off(").Str(f->GetMemberName()).Code(");").Break();
  }
  return w.Take();
}

// ===========================================================================
// TIWZQJQCustomTreeView
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomTreeView, "IWZQJQTreeView") {}

RTL_DEFINE_CLASS(TIWZQJQTreeView, "IWZQJQTreeView") {
  using T = TIWZQJQTreeView;
  c.Prop("JQTreeViewOptions", &T::GetJQTreeViewOptions, &T::SetJQTreeViewOptions);
  c.Prop("TreeNodes", &T::GetTreeNodes, &T::SetTreeNodes)
      .Stored([](T* o) { return o->TreeNodesIfAny() && o->TreeNodesIfAny()->GetCount() > 0; });
  c.Prop("PluginVersion", [](T* o) { return o->GetPluginVersion(); }).Stored(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("Images", &T::GetImages, &T::SetImages);
}

TIWZQJQCustomTreeView::TIWZQJQCustomTreeView(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 150, 100);
  SetClip(false);
}

TIWZQJQCustomTreeView::~TIWZQJQCustomTreeView() {
  // The items first: on their way out they ask the options for the
  // selection.
  FTreeNodes.reset();
  FJQTreeEvents.Free();
  FJQTreeViewOptions.Free();
  // The name list goes last, because plugins owned by the options reach for it through
  // GetPluginsToUse, which would create a new one if it were already gone.
  FPlugins.reset();
}

TIWZQJQTreeViewItems* TIWZQJQCustomTreeView::GetTreeNodes() {
  if (!FTreeNodes) FTreeNodes = std::make_unique<TIWZQJQTreeViewItems>(this, "TreeNodes");
  return FTreeNodes.get();
}

// The single list that all plugin objects edit and the options write out. Created on demand, so a
// plugin can register itself before anything has been rendered.
TPluginList* TIWZQJQCustomTreeView::GetPluginsToUse() {
  if (!FPlugins) FPlugins = std::make_unique<TPluginList>();
  return FPlugins.get();
}

void TIWZQJQCustomTreeView::SetImages(vcl::TCustomImageList* AValue) {
  // The items go along because their pictures refer to the image list too. There may be no items
  // yet, in which case null is passed.
  SetItemImages(this, FImages, AValue, FTreeNodes.get());
}

// Looks without creating anything: options, plugin and flag must all be there, or the result is
// null. The select script, the list of input names and the reading of posted values all ask here,
// so they agree on whether the selection input is in use.
TIWZQJQTreeViewUIPlugin* TIWZQJQCustomTreeView::ActiveUIPlugin() {
  TIWZQJQTreeViewOptions* o = FJQTreeViewOptions.Peek();
  auto* ui = o ? o->PluginIfAny<TIWZQJQTreeViewUIPlugin>(tvoUIPlugin) : nullptr;
  return ui && ui->GetPluginActive() ? ui : nullptr;
}

TIWZQJQTreeViewCheckBoxPlugin* TIWZQJQCustomTreeView::ActiveCheckBoxPlugin() {
  TIWZQJQTreeViewOptions* o = FJQTreeViewOptions.Peek();
  auto* cb = o ? o->PluginIfAny<TIWZQJQTreeViewCheckBoxPlugin>(tvoCheckBoxPlugin) : nullptr;
  return cb && cb->GetPluginActive() ? cb : nullptr;
}

// Keeps the selection from pointing at a destroyed item. The walk starts at the selected item and
// climbs: with TREE1_0_2 selected, removing TREE1_0 is met at the second step and clears the
// selection, while removing TREE1_1 is never met and leaves it. The plugin's active flag is
// deliberately not tested, since a plugin that is switched off can still hold a selected item.
void TIWZQJQCustomTreeView::ItemGone(TIWZQJQTreeViewItem* AItem) {
  TIWZQJQTreeViewOptions* o = FJQTreeViewOptions.Peek();
  auto* ui = o ? o->PluginIfAny<TIWZQJQTreeViewUIPlugin>(tvoUIPlugin) : nullptr;
  if (!ui) return;
  // The selected item goes with any of its ancestors.
  for (TIWZQJQTreeViewItem* n = ui->GetSelectedNode(); n; n = ParentOf(n))
    if (n == AItem) {
      ui->SetSelectedNode(nullptr);
      return;
    }
}

// jsTree attaches icons to types and not to single nodes, so an item with a picture needs a type
// under its NodeRel. The types plugin is switched on when the first picture with a source turns
// up; a tree without pictures leaves it alone. Items sharing a NodeRel share the entry, and the
// last one visited decides its icon.
void TIWZQJQCustomTreeView::UpdatePluginTypesProps() {
  if (!FTreeNodes) return;
  FTreeNodes->ForEachItem([this](TIWZQJQTreeViewItem* item) {
    TIWZQPictureEx* picture = item->PictureIfAny();
    const std::string src = picture ? picture->GetSrc() : std::string();
    if (src.empty()) return;
    TIWZQJQTreeViewTypesPlugin* types = GetJQTreeViewOptions()->GetTypesPlugin();
    types->SetPluginActive(true);
    const std::string rel = item->GetNodeRel();
    auto* list = static_cast<TIWZQJQTreeViewTypesList*>(types->GetTypes());
    TIWZQJQTreeViewTypesItem* type = list->GetItemByNodeRel(rel);
    // An existing entry is reused with its other settings intact. Adding without this test would
    // pile up duplicates each time the widget is rendered.
    if (!type) {
      type = list->Add();
      type->SetNodeRel(rel);
    }
    type->GetIcon()->SetImage(src);
  });
}

bool TIWZQJQCustomTreeView::UsesThemeFont() {
  TIWZQJQTreeViewOptions* o = FJQTreeViewOptions.Peek();
  TIWZQJQTreeViewZQThemeSettings* s = o ? o->ThemeSettingsIfAny() : nullptr;
  return s && s->UsesThemeFont();
}

std::string TIWZQJQCustomTreeView::RenderCSSClass(iw::TIWCompContext& AContext) {
  std::string classes = TIWZQJQContainer::RenderCSSClass(AContext);
  if (UsesThemeFont()) ZQAddCssClass("ui-widget", classes);
  return classes;
}

std::string TIWZQJQCustomTreeView::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  TIWZQJQTreeViewOptions* o = GetJQTreeViewOptions();
  // With automatic width the base class's fixed width has to go, or it would override the
  // browser's own sizing.
  if (o->GetAutoWidth()) RemoveIWCssAttr(style, "width");
  TIWZQJQTreeViewZQThemeSettings* s = o->ThemeSettingsIfAny();
  // No colour (clNone) has no RGB text: nothing to write.
  if (const std::string rgb = s && s->GetEnable() ? iw::IWColorToRGBString(s->GetTreeBgColor()) : std::string();
      !rgb.empty())
    style = ZQInsertSemiColon(style) + "background-color:" + rgb + ";";
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQCustomTreeView::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag && UsesThemeFont()) tag->AddStringParam("class", "ui-widget");
  return tag;
}

// The hot keys and cookie scripts are linked for every tree, whether or not those plugins are on,
// so switching one on later needs no further file.
void TIWZQJQCustomTreeView::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  AList->Add(debug ? "TreeView/jquery.jstree.js" : "TreeView/jquery.jstree.min.js");
  AList->Add(debug ? "jquery_ui/plugins/jquery.hotkeys.js" : "jquery_ui/plugins/jquery.hotkeys.min.js");
  AList->Add(JqCookiesFileName());
}

// These suffixes must match the ones used in the select and loaded scripts and in SetValueByName;
// a name changed in one place cuts the path from browser to server.
void TIWZQJQCustomTreeView::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  if (ActiveCheckBoxPlugin()) AList->Add(GetHTMLName() + "_CHKDATA");
  if (ActiveUIPlugin()) AList->Add(GetHTMLName() + "_SELNODE");
}

void TIWZQJQCustomTreeView::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (rtl::SameText(AName, GetHTMLName() + "_CHKDATA")) {
    TIWZQJQTreeViewCheckBoxPlugin* checks = ActiveCheckBoxPlugin();
    if (!checks) return;
    // The browser ends every id with ",". A list beyond the server's bounds
    // raises and the checks stay as they were.
    const std::string ids = AValue.empty() ? std::string() : AValue.substr(0, AValue.size() - 1);
    ApplyPostedValue([&] { ZQReadPostedList(ids, *checks->GetCheckedItems()); });
  } else if (rtl::SameText(AName, GetHTMLName() + "_SELNODE")) {
    TIWZQJQTreeViewUIPlugin* ui = ActiveUIPlugin();
    if (!ui) return;
    // A name that fits no item gives null and so clears the selection, which is also what an empty
    // post does.
    ApplyPostedValue([&] { ui->SetSelectedNode(GetTreeNodes()->ItemByName(AValue)); });
  }
}

// Writes one ul per level and calls itself for the children, whose list goes inside the parent's
// li as jsTree requires. The unique name appears twice on purpose: the checkbox script reads the
// li's id, the select script reads the link's uniquename. An empty level writes no ul.
void TIWZQJQCustomTreeView::AddItemsMarkup(iw::TIWHTMLTag* AParent, TIWZQJQTreeViewItems* AItems,
                                           const std::set<std::string>& AChecked) {
  if (!AItems || AItems->GetCount() == 0) return;
  iw::TIWHTMLTag* list = AParent->AddTag("ul");
  for (int i = 0; i < AItems->GetCount(); ++i) {
    TIWZQJQTreeViewItem* item = AItems->GetItem(i);
    const std::string name = item->GetUniqueName();
    iw::TIWHTMLTag* li = list->AddTag("li");
    li->AddStringParam("id", name);
    li->AddStringParam("rel", item->GetNodeRel());
    // The checkbox plugin's mark of a node that starts checked.
    if (AChecked.count(name)) li->AddStringParam("class", "jstree-checked");
    iw::TIWHTMLTag* a = li->AddTag("a");
    // Gives the link a target that does nothing, so a click does not leave the page.
    a->AddStringParam("href", "javascript:void(0)");
    a->AddStringParam("uniquename", name);
    if (TIWZQFunc* click = item->OnClickIfAny(); click && click->GetHasScript())
      a->AddStringParam("onclick", click->ScriptToHTML());
    if (TZQUserAttributeList* attrs = item->UserAttributesIfAny())
      for (int k = 0; k < attrs->GetCount(); ++k) {
        TZQUserAttribute* attr = attrs->GetItem(k);
        // An attribute missing either its name or its value is skipped, so a half-filled entry
        // leaves no trace in the markup.
        if (!attr->GetAttribute().empty() && !attr->GetValue().empty())
          a->AddStringParam(attr->GetAttribute(), attr->GetValue());
      }
    a->AddText(item->GetCaption());
    if (item->GetHasChildren()) AddItemsMarkup(li, item->SubItemsIfAny(), AChecked);
  }
}

// Null tells GetHtmlTag to leave the starting checks alone: no node is marked and the hidden field
// is not filled. That is the case at design time, with the checkbox plugin off, and when the
// cookie decides.
TIWZQJQTreeViewCheckBoxPlugin* TIWZQJQCustomTreeView::HeldChecksPlugin() {
  TIWZQJQTreeViewCheckBoxPlugin* checks = IsDesigning() ? nullptr : ActiveCheckBoxPlugin();
  if (!checks) return nullptr;
  // Checks tied to the selection come back from the cookies plugin's saved
  // selection: there the cookie decides.
  TIWZQJQTreeViewOptions* o = GetJQTreeViewOptions();
  auto* cookies = o->PluginIfAny<TIWZQJQTreeViewCookiesPlugin>(tvoCookiesPlugin);
  return cookies && cookies->GetPluginActive() && checks->GetOverrideUi() ? nullptr : checks;
}

iw::TIWHTMLTagPtr TIWZQJQCustomTreeView::GetHtmlTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  // The items the server holds checked start checked, and so does the
  // input the browser writes them to (each id ended by ","): the page shown
  // afresh and the next check carry every check, not only those made since.
  std::set<std::string> checked;
  if (TIWZQJQTreeViewCheckBoxPlugin* checks = HeldChecksPlugin()) {
    std::string ids;
    const TZQStringList* held = checks->GetCheckedItems();
    for (int i = 0; i < held->GetCount(); ++i) {
      checked.insert(held->Get(i));
      // The comma follows the last id too, because SetValueByName cuts the final character unseen.
      // Without it "TREE1_0,TREE1_2" would come back as "TREE1_0,TREE1_" and the last check would
      // be lost.
      ids += held->Get(i) + ",";
    }
    // Without a page context the field is skipped, but the nodes are still marked as checked.
    if (iw::TIWPageContext40* page = AContext.GetPageContext()) page->AddHiddenField(GetHTMLName() + "_CHKDATA", ids);
  }
  AddItemsMarkup(result.get(), FTreeNodes.get(), checked);
  return result;
}

std::string TIWZQJQCustomTreeView::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return lines.GetText();
}

// Works in two ways. A null AChanged writes the whole widget: inside the page's ready function the
// jstree call with the options literal, then the event bindings. Otherwise only the changed theme
// settings are written as calls on the widget that already exists.
void TIWZQJQCustomTreeView::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQTreeViewOptions* o = GetJQTreeViewOptions();
  const TZQPart self = TZQPart::Element(this);
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // Has to run before the options are turned into JSON, since it adds types and may switch on
    // the types plugin; done later, the icons would be missing from this literal.
    UpdatePluginTypesProps();
    AScript->Add(TZQScriptWriter(JQueryReady(false)).Code("function(){").Take());
    AScript->Add(TZQScriptWriter(self.Code()).Code(".jstree(").Take());
    AScript->Add(JSonLiteral(o->GetJSon()));
    ops.Raw(");");
    if (std::string bind = GetJQEvents()->GetRenderJavascript(true); !bind.empty()) ops.Splice(bind);
    ops.Raw("});");
    return;
  }
  TIWZQJQTreeViewThemesPlugin* themes = o->GetThemesPlugin();
  // Removes the member from the list of changes and tells whether it was there, so a change
  // handled here is not left for others to write again.
  auto take = [&](int AMember) { return AChanged->Remove(themes->GetClassData()->GetMember(AMember)); };
  const bool theme = take(tthTheme);
  const bool dots = take(tthDots);
  const bool icons = take(tthIcons);
  // The sheet's address and folder take effect with the next theme.
  take(tthUrl);
  // All five members are taken before the early return, so a change of address or folder alone is
  // used up and writes nothing.
  take(tthThemesFolder);
  if (!theme && !dots && !icons) return;
  AScript->Add(TZQScriptWriter("var ui=").Code(self.Code()).Code(";").Take());
  if (theme) ops.Splice(themes->jsSetTheme(themes->GetTheme(), "", themes->GetThemesFolder()));
  const TZQPart ui = TZQPart::Expr("ui");
  // When dots alone were switched off, the script is the var line followed by a jstree call with
  // "hide_dots".
  if (dots) ops.At(ui).Call("jstree", themes->GetDots() ? "show_dots" : "hide_dots");
  if (icons) ops.At(ui).Call("jstree", themes->GetIcons() ? "show_icons" : "hide_icons");
}

std::string TIWZQJQCustomTreeView::GetDocumentationLink() { return "http://www.jstree.com/"; }

// Follows the base class's text with a block guarded by jsTree's instance mark on the element, so
// destroy is not called where no tree was built. The mouse handlers are taken off separately,
// because they were bound straight to the element; left there, a widget built again on it would
// answer each event twice.
std::string TIWZQJQCustomTreeView::GetPluginDestroyJs() {
  const std::string element = GetIDJQuery();
  return TZQScriptWriter(TIWZQJQContainer::GetPluginDestroyJs())
      .Code("if (typeof (")
      .Code(element)
      .Code(".data(")
      .Str("jstree_instance_id")
      .Code(")) != ")
      .Str("undefined")
      .Code(") {;")
      .Code(Statement(ZQWidgetCallText(element, "jstree", "destroy")))
      .Code(GetJQEvents()->GetRenderJavascript(false))
      .Code("}")
      .Take();
}

void TIWZQJQCustomTreeView::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // The list starts again from the two plugins every tree has: names that
  // no object owns any more must not stay in it.
  GetPluginsToUse()->Clear();
  TIWZQJQTreeViewOptions* o = GetJQTreeViewOptions();
  o->GetHTMLPlugin()->SetPluginActive(true);
  o->GetThemesPlugin()->SetPluginActive(true);
  o->GetThemesPlugin()->SetThemesFolder(TIWZQJQTreeViewThemesPlugin::DefaultThemesFolder());
  // Relies on the JSON to unique positions being consecutive and on the HTML and themes plugins
  // lying outside that span; inside it they would be switched off again at once. Plugins that were
  // not created stay that way. The overrides that pull in other names act only on true, so nothing
  // is added back here.
  for (int pos = tvoJSONPlugin; pos <= tvoUniquePlugin; ++pos)
    if (auto* plugin = o->PluginIfAny<TIWZQJQTreeViewBasePlugin>(pos)) plugin->SetPluginActive(false);
}

void TIWZQJQCustomTreeView::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // When the image list is freed elsewhere, the tree and its items' pictures must let go of it, or
  // they would keep a pointer to a destroyed component.
  if (AOperation == rtl::opRemove) ItemImagesFreed(AComponent, FImages, FTreeNodes.get());
}

}  // namespace zq
