/*
 * Renders a drop-down whose list is a tree: the control owns an inner tree, starts it in the
 * browser and hands its element to the drop-down plugin. A chosen node is put as JSON into a
 * hidden input, and the posted text becomes the selected key and title. Server changes take two
 * ways: a new key is sent at once when a callback is being answered, while enabled and read-only
 * are only marked in FChanges and written later by WriteWidgetScript. A full render writes the
 * present state and clears those marks.
 */
#include "components/rich/IWZQJQDropDownTree.h"

#include <utility>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {
// Shared by the page and the design view, so both link the same sheet.
const char* const kStyleSheet = "dddynaTree/jquery.dddynatree.css";
}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQDropDownTreeSearchOptions, "IWZQJQDropDownTree") {
  ZQ_OPTION_PUBLISH(c, ZQ_DROPDOWNTREE_SEARCH_OPTIONS);
}

void TIWZQJQDropDownTreeSearchOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROPDOWNTREE_SEARCH_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQDropDownTreeOptions, "IWZQJQDropDownTree") { ZQ_OPTION_PUBLISH(c, ZQ_DROPDOWNTREE_OPTIONS); }

void TIWZQJQDropDownTreeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROPDOWNTREE_OPTIONS);
}

// Null when the options have no drop-down as owner; GetJSon and SetValueFixed then leave out what
// depends on it.
TIWZQJQCustomDropDownTree* TIWZQJQDropDownTreeOptions::GetDropDownTree() const {
  return OwnerOf<TIWZQJQCustomDropDownTree>();
}

ISuperObject TIWZQJQDropDownTreeOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  TIWZQJQCustomDropDownTree* dd = GetDropDownTree();
  if (!dd) return json;
  // The base may answer null, but the tree element has to be handed over in any case, so an object
  // is made for it.
  if (!json) json = ISuperObject(new TSuperObject(stObject));
  // The plugin takes the inner tree's element, started before it.
  json->AsObject()->PutO("dynatree", ISuperObject(new TSuperObject(dd->GetDynaTree()->GetIDJQuery(), true)));
  // Enabled belongs to the control and not to the options, so it is merged in here. Only the
  // disabled state is written; read-only is not part of the literal and follows as a call in
  // WriteWidgetScript.
  if (!dd->GetEnabled()) json->PutB("disabled", true);
  return json;
}

std::string TIWZQJQDropDownTreeOptions::SetValueFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // In front of the developer's script and the server's call: the callback
  // posts the key just chosen.
  ABefore = true;
  TIWZQJQCustomDropDownTree* dd = static_cast<TIWZQJQDropDownTreeOptions*>(AOptions)->GetDropDownTree();
  if (!dd) return {};
  // The whole node object is stored, not just its key, so SetValueByName can read the title from
  // the same text.
  return TZQScriptWriter("ZQSetHiddenInputVal(")
      .Str(dd->NodeKeyInputName())
      .Code(", JSON.stringify(newData));")
      .Take();
}

// ===========================================================================
// The drop-down
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDropDownTree, "IWZQJQDropDownTree") {}

RTL_DEFINE_CLASS(TIWZQJQDropDownTree, "IWZQJQDropDownTree") {
  using T = TIWZQJQDropDownTree;
  c.Prop("JQDynaTreeOptions", &T::GetJQDynaTreeOptions, &T::SetJQDynaTreeOptions);
  c.Prop("Nodes", &T::GetNodes, &T::SetNodes).Stored(&T::HasNodes);
  c.Prop("Skin", &T::GetSkin, &T::SetSkin).Default(std::string("default"));
  c.Prop("JQDropDownTreeOptions", &T::GetJQDropDownTreeOptions, &T::SetJQDropDownTreeOptions);
  c.Prop("Enabled", [](T* t) { return t->GetEnabled(); }, [](T* t, bool v) { t->SetEnabled(v); }).Default(true);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
}

TIWZQJQCustomDropDownTree::TIWZQJQCustomDropDownTree(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // The drop-down is both owner and parent of the tree: as its owner it frees the tree, which is
  // why the destructor has nothing to do.
  FTree = rtl::Create<TIWZQJQDynaTree>(this);
  FTree->SetParent(this);
  // The drop-down starts the tree itself, before its own plugin.
  FTree->SetManualInitialization(true);
  FTree->SetBounds(0, 0, 1, 1);
  // Keeps the position and width the base has set and changes only the height.
  SetBounds(GetLeft(), GetTop(), GetWidth(), 21);
}

TIWZQJQCustomDropDownTree::~TIWZQJQCustomDropDownTree() = default;

void TIWZQJQCustomDropDownTree::SetName(const std::string& AValue) {
  TIWZQJQContainer::SetName(AValue);
  // Named with the drop-down, also when it is made in code: an unnamed
  // tree has no element id its scripts could find.
  if (FTree) FTree->SetName(GetName().empty() ? std::string() : GetName() + "_tree");
}

void TIWZQJQCustomDropDownTree::Loaded() {
  TIWZQJQContainer::Loaded();
  // Set once more after loading, so the tree's name follows the final name of the drop-down.
  FTree->SetName(GetName() + "_tree");
}

// --- scripts --------------------------------------------------------------------------------

std::string TIWZQJQCustomDropDownTree::PluginCall(const char* AMethod) {
  // AMethod is raw script and may stop inside the call: "open();" is complete, while "setValue("
  // leaves the argument and the closing bracket to the caller.
  return TZQScriptWriter(GetIDJQuery()).Code(".data(").Str("plugin_dddynaTree").Code(").").Code(AMethod).Take();
}

std::string TIWZQJQCustomDropDownTree::jsOpen() { return PluginCall("open();"); }

std::string TIWZQJQCustomDropDownTree::jsClose() { return PluginCall("close();"); }

std::string TIWZQJQCustomDropDownTree::jsSetNodeKey(const std::string& ANodeKey) {
  return TZQScriptWriter(PluginCall("setValue(")).Str(ANodeKey).Code(");").Take();
}

std::string TIWZQJQCustomDropDownTree::jsSetDisabled(bool ADisabled) {
  return TZQScriptWriter(PluginCall("setDisabled(")).Bool(ADisabled).Code(");").Take();
}

std::string TIWZQJQCustomDropDownTree::jsSetReadOnly(bool AReadOnly) {
  return TZQScriptWriter(PluginCall("setReadOnly(")).Bool(AReadOnly).Code(");").Take();
}

void TIWZQJQCustomDropDownTree::SendWhenDue(const std::string& AScript) {
  // When no callback response is due the script is dropped, not queued. Nothing is lost: the key
  // is already in its field, and the next full render writes it.
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToAjaxResponse(AScript, true, true);
}

void TIWZQJQCustomDropDownTree::SetSelNodeKey(const std::string& AValue) {
  // The same key again sends nothing and keeps the title it has.
  if (AValue == FSelNodeKey) return;
  FSelNodeKey = AValue;
  // The title goes with the key: the node's own where the server holds it,
  // else none (a node loaded on demand lives only in the browser). A posted
  // node's title replaces it right after.
  TIWZQJQDynaTreeNode* node = AValue.empty() || !HasNodes() ? nullptr : GetNodes()->GetItemByUniqueName(AValue);
  FSelNodeTitle = node ? node->GetTitle() : std::string();
  // Sent after both fields are set. An empty key is sent too, so the browser does not keep the old
  // one.
  SendWhenDue(jsSetNodeKey(AValue));
}

void TIWZQJQCustomDropDownTree::SetReadOnly(bool AValue) {
  if (AValue == FReadOnly) return;
  FReadOnly = AValue;
  // Only a mark is made here. The value is read when the script is written, so the browser gets
  // the state that holds at that moment.
  ChangeInBrowser(scReadOnly);
}

void TIWZQJQCustomDropDownTree::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  // The base stores the state first, since WriteWidgetScript reads it back through GetEnabled.
  TIWZQJQContainer::SetEnabled(AValue);
  ChangeInBrowser(scDisabled);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomDropDownTree::GetAsyncCommonPropertiesToRemove() {
  // The plugin is told about the enabled state through setDisabled, so the framework's own
  // handling of that property is taken out.
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomDropDownTree::ChangeInBrowser(TStateChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

std::string TIWZQJQCustomDropDownTree::GetRenderScript() {
  TIWZQJScript lines;
  // The null list asks for the full start-up, not for changes.
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQContainer::GetRenderScript() + ZQIndentedReadyScript(JQueryReady(false), lines);
}

void TIWZQJQCustomDropDownTree::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    // One text, each state's call after the other as they have always gone out.
    std::string text;
    // The plugin knows disabled, the control enabled, hence the negation. With both marks set,
    // both calls end up in the one text.
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      text += m.Row == scDisabled ? jsSetDisabled(!GetEnabled()) : jsSetReadOnly(FReadOnly);
    // No marks means no statement in the response.
    if (!text.empty()) ops.Splice(std::move(text));
    return;
  }
  // The page shows the states as they are now.
  FChanges.Clear();
  // The tree must run before the plugin below, whose options refer to its element. It does not
  // start by itself, because the constructor set manual initialization. The designer skips it.
  if (!IsDesigning()) ops.Splice(FTree->InitJS());
  ops.At(TZQPart::Element(this))
      .Method("dddynaTree", {TZQValue::Json(GetJQDropDownTreeOptions()->GetJSon(), TZQJsonDialect::OptionLiteral)});
  // What the server set before the first render is shown from the start.
  if (FReadOnly) ops.Splice(jsSetReadOnly(true));
  if (!FSelNodeKey.empty()) ops.Splice(jsSetNodeKey(FSelNodeKey));
}

std::string TIWZQJQCustomDropDownTree::GetPluginDestroyJs() {
  // The lookup is kept in a variable and tested, because the element's data holds no plugin object
  // if the start-up never ran; calling destroy on undefined would stop the rest of the script.
  return TIWZQJQContainer::GetPluginDestroyJs() + TZQScriptWriter("var dd = ")
                                                      .Code(GetIDJQuery())
                                                      .Code(".data(")
                                                      .Str("plugin_dddynaTree")
                                                      .Code(");if (dd) { dd.destroy(); }")
                                                      .Take();
}

void TIWZQJQCustomDropDownTree::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "dddynaTree/jquery.dddynaTree.js" : "dddynaTree/jquery.dddynaTree.min.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomDropDownTree::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, kStyleSheet, IsDesigning());
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomDropDownTree::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  // Without a tag there is nothing to style, and the null is passed on to the caller.
  if (!tag) return tag;
  ZQAddStyleSheetLink(tag.get(), ZQGetLink(ZQCssUrlBase, kStyleSheet, true, true, true, true));
  // The size is written into the tag itself, so the design view shows the control's own width and
  // height.
  tag->AddStringParam("style", "padding: 0; margin:0; width:" + std::to_string(GetWidth()) +
                                   "px; height: " + std::to_string(GetHeight()) + "px;");
  return tag;
}

bool TIWZQJQCustomDropDownTree::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string&, bool& AAsk) {
  AAsk = false;
  // Compares the object and not its class, so another tree control is refused as well.
  return AControl == FTree;
}

// --- posted state -------------------------------------------------------------------------

void TIWZQJQCustomDropDownTree::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // Must be the name that SetValueFixed writes to and SetValueByName compares.
  AList->Add(NodeKeyInputName());
}

void TIWZQJQCustomDropDownTree::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (!rtl::SameText(AName, NodeKeyInputName())) return;
  ISuperObject node;
  try {
    // Text that cannot be parsed raises here. It is treated like a value that is no object: key
    // and title stay as they were.
    node = SO(AValue);
  } catch (const std::exception&) {
    node = {};
  }
  if (!node || node->GetDataType() != stObject) return;
  // Only strings count: anything else is no key or title.
  auto text = [&](const char* AMember) {
    // A missing member or one of another type gives "". For example {"key":5} clears the
    // selection, while {"key":"n5","title":"Five"} selects n5.
    ISuperObject v = node->AsObject()->GetO(AMember);
    return v && v->GetDataType() == stString ? v->AsString() : std::string();
  };
  // Through the setter: a key the server changes back is sent again.
  SetSelNodeKey(text("key"));
  // Has to come after the setter, which replaces the title with the server's own or with none; the
  // other way round the posted title would be lost. It is also set when the key is unchanged and
  // the setter returns early.
  FSelNodeTitle = text("title");
}

}  // namespace zq
