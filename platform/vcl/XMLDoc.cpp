#include "platform/vcl/XMLDoc.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace vcl {

namespace {

pugi::xml_node N(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration;

/// Collects what pugixml writes in pieces of 64 KB and joins them once: a
/// text of some hundred KB is not copied again every time it outgrows its
/// memory.
class TStringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    // A short text grows as a string does; a long one goes on in a new
    // piece where its piece would have to grow.
    if (FPieces.empty()) FPieces.emplace_back();
    if (FPieces.back().size() >= kPieceBytes / 2 && FPieces.back().size() + size > FPieces.back().capacity())
      FPieces.emplace_back().reserve(kPieceBytes);
    FPieces.back().append(static_cast<const char*>(data), size);
  }
  std::string Text() {
    if (FPieces.size() == 1) return std::move(FPieces.front());
    size_t size = 0;
    for (const std::string& piece : FPieces) size += piece.size();
    std::string out;
    out.reserve(size);
    for (const std::string& piece : FPieces) out += piece;
    return out;
  }

 private:
  static constexpr size_t kPieceBytes = 64 * 1024;
  std::vector<std::string> FPieces;
};

std::string Write(const pugi::xml_node& n) {
  TStringWriter writer;
  n.print(writer, "", kFormat);
  return writer.Text();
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

// pugixml's memory. A document takes its nodes and texts from pages of 32 KB
// and gives every page back when it is cleared; a grid's rows document of a
// few MB is cleared and built again for every reply. The pages of that size
// are kept here for the next document (up to kKeptBytes in all) instead of
// going back to the system, to be faulted in again page by page.
class TPagePool {
 public:
  static void* Allocate(size_t size) {
    const bool page = size <= kPageBytes;
    void* block = page ? Instance().Take() : nullptr;
    if (!block) block = std::malloc(kHeader + (page ? kPageBytes : size));
    if (!block) return nullptr;
    *static_cast<size_t*>(block) = page ? kPageBytes : size;
    return static_cast<char*>(block) + kHeader;
  }
  static void Deallocate(void* p) {
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    if (*static_cast<size_t*>(block) != kPageBytes || !Instance().Keep(block)) std::free(block);
  }
  /// Makes pugixml take its memory from the pool (once, before the first
  /// document allocates anything).
  static void Install() {
    static const bool installed = (pugi::set_memory_management_functions(&Allocate, &Deallocate), true);
    (void)installed;
  }

 private:
  /// pugixml's page (32 KB) and its header; a larger block (a long text's
  /// page of its own) is allocated and freed as it is.
  static constexpr size_t kPageBytes = 33 * 1024;
  static constexpr size_t kHeader = alignof(std::max_align_t);
  static constexpr size_t kKeptBytes = 32 * 1024 * 1024;

  TPagePool() { FFree.reserve(kKeptBytes / kPageBytes); }
  static TPagePool& Instance() {
    static TPagePool* pool = new TPagePool;  // outlives every document
    return *pool;
  }
  void* Take() {
    std::lock_guard<std::mutex> lock(FLock);
    if (FFree.empty()) return nullptr;
    void* block = FFree.back();
    FFree.pop_back();
    return block;
  }
  bool Keep(void* block) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FFree.size() >= kKeptBytes / kPageBytes) return false;
    FFree.push_back(block);
    return true;
  }
  std::mutex FLock;
  std::vector<void*> FFree;
};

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

TXMLDocument::TXMLDocument() : FImpl((TPagePool::Install(), std::make_unique<Impl>())) {}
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
