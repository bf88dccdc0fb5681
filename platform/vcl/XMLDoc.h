// A small XML document object model on pugixml: elements with ordered
// children, attributes and text, written without an XML declaration and
// without indentation, every text and attribute escaped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"

namespace vcl {

using rtl::Exception;
/// Bad XML text, or an operation on a node that does not exist.
RTL_DECLARE_EXCEPTION(EXMLDocError, Exception);

class TXMLNodeList;

/// A handle to an element of a document; valid while the document and the
/// element live. A default handle is null.
class TXMLNode {
 public:
  TXMLNode() = default;
  bool IsNull() const { return FNode == nullptr; }
  explicit operator bool() const { return FNode != nullptr; }

  std::string GetNodeName() const;
  /// The text of the element (its text children joined).
  std::string GetText() const;
  /// Replaces the children by one text node (escaped when written).
  void SetText(std::string_view text);
  /// The text as a variant: Null unless the element holds exactly one text.
  rtl::Variant GetNodeValue() const;
  /// Sets the text from a variant: Booleans as "true"/"false", numbers and
  /// dates through the variant's text, Null and Empty as no text.
  void SetNodeValue(const rtl::Variant& value);
  /// True when the only child is one text.
  bool IsTextElement() const;

  bool HasAttribute(std::string_view name) const;
  /// The attribute's value, "" when it is missing.
  std::string GetAttribute(std::string_view name) const;
  /// Adds or replaces an attribute (escaped when written).
  void SetAttribute(std::string_view name, std::string_view value);
  void SetAttribute(std::string_view name, const char* value) { SetAttribute(name, std::string_view(value)); }
  void SetAttribute(std::string_view name, const std::string& value) { SetAttribute(name, std::string_view(value)); }
  /// Sets an attribute from a variant, converted as `SetNodeValue` does.
  void SetAttribute(std::string_view name, const rtl::Variant& value);
  bool RemoveAttribute(std::string_view name);

  /// Appends a child element. Raises `EXMLDocError` for an invalid name.
  TXMLNode AddChild(std::string_view name);
  TXMLNodeList ChildNodes() const;
  /// The first element child, or a null node; with `NextSibling` a walk of
  /// the children in one pass (a list's index is a walk from the first).
  TXMLNode FirstChild() const;
  /// The next element of the same parent, or a null node.
  TXMLNode NextSibling() const;
  bool HasChildNodes() const;
  TXMLNode ParentNode() const;
  /// The element written as XML text.
  std::string GetXML() const;

  friend bool operator==(const TXMLNode& a, const TXMLNode& b) { return a.FNode == b.FNode; }

 private:
  friend class TXMLDocument;
  friend class TXMLNodeList;
  explicit TXMLNode(void* node) : FNode(node) {}
  void* Require() const;
  void* FNode = nullptr;
};

/// The element children of a node (text children are not listed).
class TXMLNodeList {
 public:
  int GetCount() const;
  /// Child by position; raises `EXMLDocError` out of range.
  TXMLNode Get(int index) const;
  TXMLNode operator[](int index) const { return Get(index); }
  /// First child of that name, or a null node.
  TXMLNode FindNode(std::string_view name) const;
  /// Removes every child (text too).
  void Clear();
  void Delete(int index);
  /// Position of a child, -1 when it is none of them.
  int IndexOf(const TXMLNode& node) const;

 private:
  friend class TXMLNode;
  friend class TXMLDocument;
  explicit TXMLNodeList(void* parent) : FParent(parent) {}
  void* FParent = nullptr;
};

/// An XML document: one document element, written as text without a
/// declaration and without indentation.
class TXMLDocument {
 public:
  TXMLDocument();
  ~TXMLDocument();
  TXMLDocument(const TXMLDocument&) = delete;
  TXMLDocument& operator=(const TXMLDocument&) = delete;

  /// Always "1.0"; the written text has no declaration.
  const std::string& GetVersion() const { return FVersion; }
  void SetVersion(std::string v) { FVersion = std::move(v); }
  bool GetActive() const { return true; }

  /// Creates the document element, or (when there is one) raises `EXMLDocError`.
  TXMLNode AddChild(std::string_view name);
  /// The document element, or a null node.
  TXMLNode GetDocumentElement() const;
  TXMLNodeList ChildNodes() const;
  /// Removes everything.
  void Clear();

  /// The document as text.
  std::string GetXML() const;
  /// Replaces the document with parsed text; raises `EXMLDocError` with the
  /// parser's reason and offset on bad XML (the document is then empty).
  void LoadFromXML(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
  std::string FVersion = "1.0";
};

}  // namespace vcl
