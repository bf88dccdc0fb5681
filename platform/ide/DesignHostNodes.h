// The page elements the form designer's embedded browsers hand out: when the
// developer clicks into a control's live view, the browser host reports the
// clicked element to the control's painter. Two kinds of host exist, and
// each speaks its own element interface:
//
// - the Internet Explorer-style host hands an `IHTMLElement` (tag name,
//   parent element, id); an anchor also answers `IHTMLAnchorElement` (its
//   link target);
// - the Chromium-style host hands an `ICefDomNode` (node kind, tag name,
//   parent node and attributes by name).
//
// Whatever the host, the element travels as an `IDesignHostNode` and the
// receiver asks which flavour it offers (rtl::Supports, a checked cast).
// The host owns its nodes: a node and its parents stay valid while the
// click is being handled, and nobody frees them but the host.
#pragma once

#include <string>

namespace ide {

/// A page element as a design host hands it over; it offers one of the
/// flavours below (or none: then nobody can read it).
class IDesignHostNode {
 public:
  virtual ~IDesignHostNode() = default;
};

// ---------------------------------------------------------------------------
// Internet Explorer-style document elements
// ---------------------------------------------------------------------------

/// An element of an Internet Explorer-style document.
class IHTMLElement : public virtual IDesignHostNode {
 public:
  /// The tag name (the host answers it in upper case: "A", "LI").
  virtual std::string GetTagName() = 0;
  /// The parent element; null at the top of the document.
  virtual IHTMLElement* GetParentElement() = 0;
  /// The "id" attribute; "" when the element has none.
  virtual std::string GetId() = 0;
};

/// What an anchor ("A") element offers besides `IHTMLElement`.
class IHTMLAnchorElement : public virtual IDesignHostNode {
 public:
  /// The link target as the page wrote it ("#next"); "" without one.
  virtual std::string GetHref() = 0;
};

// ---------------------------------------------------------------------------
// Chromium-style DOM nodes
// ---------------------------------------------------------------------------

/// The kind of a Chromium-style DOM node.
enum class TCefDomNodeType { Unsupported, Element, Attribute, Text, CData, ProcessingInstruction, Comment, Document,
                             DocumentType, DocumentFragment };

/// A node of a Chromium-style DOM.
class ICefDomNode : public virtual IDesignHostNode {
 public:
  virtual TCefDomNodeType GetType() = 0;
  bool IsElement() { return GetType() == TCefDomNodeType::Element; }
  bool IsText() { return GetType() == TCefDomNodeType::Text; }
  /// The tag name of an element (upper case, "A"); "" for every other node.
  virtual std::string GetElementTagName() = 0;
  /// The parent node (an element, the document); null at the top.
  virtual ICefDomNode* GetParent() = 0;
  /// Whether an element carries the attribute.
  virtual bool HasElementAttribute(const std::string& AName) = 0;
  /// The attribute's value as written in the page ("" when absent or when
  /// the node is no element).
  virtual std::string GetElementAttribute(const std::string& AName) = 0;
};

}  // namespace ide
