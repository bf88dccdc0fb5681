#include "platform/vcl/XMLDoc.h"

#include <pugixml.hpp>


namespace vcl {

namespace {

pugi::xml_node N(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

/// Appends what pugixml writes to a text.
class TStringWriter : public pugi::xml_writer {
 public:
  explicit TStringWriter(std::string& AOut) : FOut(AOut) {}
  void write(const void* data, size_t size) override { FOut.append(static_cast<const char*>(data), size); }

 private:
  std::string& FOut;
};

std::string Write(const pugi::xml_node& n) {
  std::string out;
  TStringWriter writer(out);
  n.print(writer, "", kFormat);
  return out;
}

// XML names: a letter, "_" or ":" first (or any byte of a multi-byte
// character), then those, digits, "-" and ".".
bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  auto start = [](unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; };
  if (!start(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!start(c) && !std::isdigit(c) && c != '-' && c != '.') return false;
  return true;
}

void CheckName(std::string_view name) {
  if (!ValidName(name)) throw EXMLDocError("Invalid XML name \"" + std::string(name) + "\"");
}

// Text of a variant value as the document writes it.
std::string VariantText(const rtl::Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return {};
  if (v.VarType() == rtl::varBoolean) return v.RawBool() ? "true" : "false";
  if (v.IsStr()) return v.RawStr();
  return v.AsString();
}

}  // namespace

void* TXMLNode::Require() const {
  if (!FNode) throw EXMLDocError("The node does not exist");
  return FNode;
}

std::string TXMLNode::GetNodeName() const { return N(Require()).name(); }

std::string TXMLNode::GetText() const {
  std::string r;
  for (auto c : N(Require()).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) r += c.value();
  return r;
}

void TXMLNode::SetText(std::string_view text) {
  pugi::xml_node n = N(Require());
  while (n.first_child()) n.remove_child(n.first_child());
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

bool TXMLNode::IsTextElement() const {
  pugi::xml_node first = N(Require()).first_child();
  return first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata);
}

rtl::Variant TXMLNode::GetNodeValue() const {
  if (!IsTextElement()) return rtl::Variant::Null();  // no text, or element children
  return rtl::Variant(GetText());
}

void TXMLNode::SetNodeValue(const rtl::Variant& value) {
  if (value.IsStr())
    SetText(value.RawStr());
  else
    SetText(VariantText(value));
}

bool TXMLNode::HasAttribute(std::string_view name) const {
  return static_cast<bool>(N(Require()).attribute(std::string(name).c_str()));
}

std::string TXMLNode::GetAttribute(std::string_view name) const {
  return N(Require()).attribute(std::string(name).c_str()).value();
}

void TXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  CheckName(name);
  pugi::xml_node n = N(Require());
  const std::string key(name);
  pugi::xml_attribute a = n.attribute(key.c_str());
  if (!a) a = n.append_attribute(key.c_str());
  a.set_value(value.data(), value.size());
}

void TXMLNode::SetAttribute(std::string_view name, const rtl::Variant& value) {
  SetAttribute(name, std::string_view(VariantText(value)));
}

bool TXMLNode::RemoveAttribute(std::string_view name) {
  return N(Require()).remove_attribute(std::string(name).c_str());
}

TXMLNode TXMLNode::AddChild(std::string_view name) {
  CheckName(name);
  pugi::xml_node c = N(Require()).append_child(std::string(name).c_str());
  return TXMLNode(c.internal_object());
}

TXMLNodeList TXMLNode::ChildNodes() const { return TXMLNodeList(Require()); }

namespace {
/// `ANode` or the first element after it; null when there is none.
void* ElementFrom(pugi::xml_node ANode) {
  while (ANode && ANode.type() != pugi::node_element) ANode = ANode.next_sibling();
  return ANode.internal_object();
}
}  // namespace

TXMLNode TXMLNode::FirstChild() const { return TXMLNode(ElementFrom(N(Require()).first_child())); }

TXMLNode TXMLNode::NextSibling() const { return TXMLNode(ElementFrom(N(Require()).next_sibling())); }

bool TXMLNode::HasChildNodes() const { return static_cast<bool>(N(Require()).first_child()); }

TXMLNode TXMLNode::ParentNode() const {
  pugi::xml_node p = N(Require()).parent();
  if (!p || p.type() != pugi::node_element) return {};
  return TXMLNode(p.internal_object());
}

std::string TXMLNode::GetXML() const { return Write(N(Require())); }

// ---------------------------------------------------------------------------

int TXMLNodeList::GetCount() const {
  int n = 0;
  for (auto c : N(FParent).children())
    if (c.type() == pugi::node_element) ++n;
  return n;
}

TXMLNode TXMLNodeList::Get(int index) const {
  int i = 0;
  if (index >= 0)
    for (auto c : N(FParent).children())
      if (c.type() == pugi::node_element && i++ == index) return TXMLNode(c.internal_object());
  throw EXMLDocError("List index out of bounds (" + std::to_string(index) + ")");
}

TXMLNode TXMLNodeList::FindNode(std::string_view name) const {
  pugi::xml_node c = N(FParent).child(std::string(name).c_str());
  return c ? TXMLNode(c.internal_object()) : TXMLNode();
}

void TXMLNodeList::Clear() {
  pugi::xml_node p = N(FParent);
  while (p.first_child()) p.remove_child(p.first_child());
}

void TXMLNodeList::Delete(int index) { N(FParent).remove_child(N(Get(index).FNode)); }

int TXMLNodeList::IndexOf(const TXMLNode& node) const {
  int i = 0;
  for (auto c : N(FParent).children())
    if (c.type() == pugi::node_element) {
      if (c.internal_object() == node.FNode) return i;
      ++i;
    }
  return -1;
}

// ---------------------------------------------------------------------------

struct TXMLDocument::Impl {
  pugi::xml_document Doc;
};

TXMLDocument::TXMLDocument() : FImpl(std::make_unique<Impl>()) {}
TXMLDocument::~TXMLDocument() = default;

TXMLNode TXMLDocument::AddChild(std::string_view name) {
  if (GetDocumentElement()) throw EXMLDocError("The document already has a document element");
  CheckName(name);
  return TXMLNode(FImpl->Doc.append_child(std::string(name).c_str()).internal_object());
}

TXMLNode TXMLDocument::GetDocumentElement() const {
  pugi::xml_node e = FImpl->Doc.document_element();
  return e ? TXMLNode(e.internal_object()) : TXMLNode();
}

TXMLNodeList TXMLDocument::ChildNodes() const { return TXMLNodeList(FImpl->Doc.internal_object()); }

void TXMLDocument::Clear() { FImpl->Doc.reset(); }

std::string TXMLDocument::GetXML() const { return Write(FImpl->Doc); }

void TXMLDocument::LoadFromXML(std::string_view text) {
  pugi::xml_parse_result r = FImpl->Doc.load_buffer(text.data(), text.size());
  if (!r) {
    FImpl->Doc.reset();
    throw EXMLDocError(std::string("Invalid XML: ") + r.description() + " at offset " + std::to_string(r.offset));
  }
}

}  // namespace vcl
