/*
 * A property that holds JSON text is edited as a tree of rows. The root row parses the text once
 * and keeps the node tree; each child row holds its container node and its own name or index
 * within it. Editing a child changes the container in place, then climbs to the root, which writes
 * the whole tree back as compact text.
 */
#include "ide/core/IWZQJSonProps.h"

#include <algorithm>

namespace zqdcl {

RTL_DEFINE_CLASS(TZQJSonProperty, "IWZQJSonProps") {}

namespace {

std::string Compact(const zq::ISuperObject& ANode) { return ANode ? ANode->AsJSon(false, true, true) : std::string(); }

}  // namespace

TZQJSonProperty::TZQJSonProperty(ide::TPropertyEditor* AParent, std::string AName, TZQJSonProperty* AParProp,
                                 zq::ISuperObject AParNode)
    : ide::TNestedProperty(AParent->GetDesigner()),
      FName(std::move(AName)),
      FParProp(AParProp),
      FParNode(std::move(AParNode)) {
  std::vector<ide::TInstProp> props;
  for (int i = 0; i < AParent->GetPropCount(); ++i) props.push_back({AParent->GetComponent(i), AParent->GetPropInfo()});
  Initialize(std::move(props));
}

// FParNode has two meanings: in a child it is the container to look in, in the root it is the
// parsed text itself, filled on first use from the first selected instance.
zq::ISuperObject TZQJSonProperty::Node() {
  if (FParProp) {
    if (!FParNode) return {};
    if (zq::TSuperArray* a = FParNode->AsArray()) {
      int i = -1;
      // Array rows are named by their decimal index: in an array of three, "2" finds the last
      // element, while "3" or a non-number gives no node.
      return rtl::TryStrToInt(FName, i) && i >= 0 && i < a->Length() ? a->GetO(i) : zq::ISuperObject();
    }
    zq::TSuperTableString* o = FParNode->AsObject();
    return o ? o->GetO(FName) : zq::ISuperObject();
  }
  if (!FParNode) FParNode = zq::SO(GetStrValueAt(0));
  return FParNode;
}

std::string TZQJSonProperty::GetName() { return FParProp ? FName : ide::TNestedProperty::GetName(); }

ide::TPropertyAttributes TZQJSonProperty::GetAttributes() {
  zq::ISuperObject n = Node();
  const bool expands = n && ((n->AsObject() && n->AsObject()->count() > 0) || (n->AsArray() && n->AsArray()->Length() > 0));
  if (expands)
    return {ide::paValueList, ide::paSubProperties, ide::paRevertable, ide::paVolatileSubProperties,
            ide::paValueEditable};
  return {ide::paValueList, ide::paRevertable, ide::paValueEditable};
}

void TZQJSonProperty::GetProperties(const TGetPropProc& AProc) {
  zq::ISuperObject n = Node();
  if (!n) return;
  std::vector<std::string> names;
  if (zq::TSuperTableString* o = n->AsObject()) {
    zq::ISuperObject list = o->GetNames();
    if (zq::TSuperArray* a = list ? list->AsArray() : nullptr)
      for (int i = 0; i < a->Length(); ++i) names.push_back(a->GetO(i)->AsString());
    // Member names are sorted as text; array indexes below keep their numeric order, as sorting
    // them would put "10" before "2".
    std::sort(names.begin(), names.end());
  } else if (zq::TSuperArray* a = n->AsArray()) {
    for (int i = 0; i < a->Length(); ++i) names.push_back(std::to_string(i));
  }
  for (const std::string& name : names) {
    // The row lives just for the call of AProc and points back to this editor, so its address must
    // not be kept.
    TZQJSonProperty child(this, name, this, n);
    AProc(&child);
  }
}

std::string TZQJSonProperty::GetValue() { return Compact(Node()); }

void TZQJSonProperty::GetValues(const TGetStrProc& AProc) {
  zq::ISuperObject n = Node();
  const zq::TSuperType t = n ? n->GetDataType() : zq::stNull;
  if (t == zq::stBoolean) {
    AProc("true");
    AProc("false");
    return;
  }
  if (t == zq::stCurrency || t == zq::stFunction || t == zq::stMethod) return;
  for (const char* v : {"{}", "[]", "\"\"", "null", "true", "false", "0", "0.0"}) AProc(v);
}

void TZQJSonProperty::SetValue(const std::string& AValue) {
  if (FParProp) {
    // Lenient, as the option members are: whatever the parser makes of the
    // text is stored.
    zq::ISuperObject parsed = zq::SO(AValue);
    if (zq::TSuperArray* a = FParNode ? FParNode->AsArray() : nullptr) {
      int i = -1;
      if (rtl::TryStrToInt(FName, i) && i >= 0 && i < a->Length()) a->PutO(i, parsed);
    } else if (zq::TSuperTableString* o = FParNode ? FParNode->AsObject() : nullptr) {
      o->PutO(FName, parsed);
    }
    // Only the root writes the property, so an edit at any depth has to rewrite the text from the
    // top.
    TZQJSonProperty* root = this;
    while (root->FParProp) root = root->FParProp;
    root->SetVarValue(rtl::Variant(Compact(root->Node())));
    return;
  }
  SetVarValue(rtl::Variant(AValue));
  // An existing tree is replaced to match the new text; without one, Node parses the text when it
  // is next needed.
  if (FParNode) FParNode = zq::SO(AValue);
}

}  // namespace zqdcl
