// Fake pages of the form designer's embedded browsers, for the tests of
// design clicks: a page of either kind of host (Internet Explorer-style
// elements or Chromium-style DOM nodes), built by hand or from a design
// page's tag tree, whose nodes a test hands to a painter as the clicked
// element. Header only.
#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ide/DesignHostNodes.h"
#include "platform/web/IWHTMLTag.h"

namespace zqtest {

/// The kind of browser host a fake page plays.
enum class THostKind { IE, Chromium };

inline const char* HostKindName(THostKind AKind) { return AKind == THostKind::IE ? "IE" : "Chromium"; }

/// One element of a fake page: its tag ("" makes a text node), its id and
/// its link target ("" for none).
struct TFakeElement {
  TFakeElement(std::string ATag = {}, std::string AId = {}, std::string AHref = {})
      : Tag(std::move(ATag)), Id(std::move(AId)), Href(std::move(AHref)) {}
  std::string Tag;
  std::string Id;
  std::string Href;
};

/// A page of fake nodes of one host kind; it owns its nodes.
class TFakePage {
 public:
  explicit TFakePage(THostKind AKind) : FKind(AKind) {}

  THostKind Kind() const { return FKind; }

  /// Adds a node below `AParent` (null: at the top) and answers it.
  ide::IDesignHostNode* Add(ide::IDesignHostNode* AParent, const TFakeElement& AElement) {
    std::unique_ptr<ide::IDesignHostNode> node;
    if (FKind == THostKind::Chromium) {
      auto cef = std::make_unique<TCefNode>();
      cef->Type = AElement.Tag.empty() ? ide::TCefDomNodeType::Text : ide::TCefDomNodeType::Element;
      cef->Tag = AElement.Tag;
      cef->Parent = dynamic_cast<ide::ICefDomNode*>(AParent);
      if (!AElement.Id.empty()) cef->Attributes["id"] = AElement.Id;
      if (!AElement.Href.empty()) cef->Attributes["href"] = AElement.Href;
      node = std::move(cef);
    } else if (AElement.Tag.empty()) {
      // The Internet Explorer-style host knows text only as a plain node.
      node = std::make_unique<TForeignNode>();
    } else {
      std::unique_ptr<TIEElement> element;
      if (IsAnchor(AElement.Tag)) {
        auto anchor = std::make_unique<TIEAnchor>();
        anchor->Href = AElement.Href;
        element = std::move(anchor);
      } else {
        element = std::make_unique<TIEElement>();
      }
      element->Tag = AElement.Tag;
      element->Id = AElement.Id;
      element->Parent = dynamic_cast<ide::IHTMLElement*>(AParent);
      node = std::move(element);
    }
    FNodes.push_back(std::move(node));
    if (!AElement.Id.empty()) FById.emplace(AElement.Id, FNodes.back().get());
    return FNodes.back().get();
  }

  /// A line of nested elements from the top down; answers the innermost.
  ide::IDesignHostNode* Chain(std::initializer_list<TFakeElement> AElements) {
    ide::IDesignHostNode* node = nullptr;
    for (const TFakeElement& e : AElements) node = Add(node, e);
    return node;
  }

  /// The elements of a design page's tag tree below `AParent`, as the
  /// browser would build them (a tag without a name adds its contents
  /// only; text becomes a text node).
  void AddTree(const iw::TIWHTMLTag& ATag, ide::IDesignHostNode* AParent = nullptr) {
    ide::IDesignHostNode* node = AParent;
    if (!ATag.GetTagName().empty()) {
      TFakeElement e{ATag.GetTagName(), ATag.GetParam("id"), ATag.GetParam("href")};
      node = Add(AParent, e);
    }
    for (int i = 0; i < ATag.ContentCount(); ++i) {
      if (const iw::TIWHTMLTag* child = ATag.ContentTag(i))
        AddTree(*child, node);
      else if (node)
        Add(node, TFakeElement{});
    }
  }

  /// The first node added with that id; null when none.
  ide::IDesignHostNode* ById(const std::string& AId) const {
    auto it = FById.find(AId);
    return it == FById.end() ? nullptr : it->second;
  }

  /// The first node added below `AParent` with the tag (any case); null
  /// when none.
  ide::IDesignHostNode* Child(ide::IDesignHostNode* AParent, const std::string& ATag) const {
    for (const auto& n : FNodes)
      if (ParentOf(n.get()) == AParent && SameTag(TagOf(n.get()), ATag)) return n.get();
    return nullptr;
  }

  /// A node that offers neither host's interface.
  ide::IDesignHostNode* Foreign() {
    FNodes.push_back(std::make_unique<TForeignNode>());
    return FNodes.back().get();
  }

 private:
  struct TForeignNode : ide::IDesignHostNode {};

  struct TIEElement : ide::IHTMLElement {
    std::string Tag, Id;
    ide::IHTMLElement* Parent = nullptr;
    std::string GetTagName() override { return Tag; }
    ide::IHTMLElement* GetParentElement() override { return Parent; }
    std::string GetId() override { return Id; }
  };
  struct TIEAnchor : TIEElement, ide::IHTMLAnchorElement {
    std::string Href;
    std::string GetHref() override { return Href; }
  };

  struct TCefNode : ide::ICefDomNode {
    ide::TCefDomNodeType Type = ide::TCefDomNodeType::Element;
    std::string Tag;
    ide::ICefDomNode* Parent = nullptr;
    // Attribute names are case-insensitive in HTML: kept in lower case.
    std::map<std::string, std::string> Attributes;
    ide::TCefDomNodeType GetType() override { return Type; }
    std::string GetElementTagName() override { return IsElement() ? Tag : std::string(); }
    ide::ICefDomNode* GetParent() override { return Parent; }
    bool HasElementAttribute(const std::string& AName) override {
      return IsElement() && Attributes.count(Lower(AName)) > 0;
    }
    std::string GetElementAttribute(const std::string& AName) override {
      auto it = Attributes.find(Lower(AName));
      return IsElement() && it != Attributes.end() ? it->second : std::string();
    }
  };

  static std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  }
  static bool SameTag(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }
  static bool IsAnchor(const std::string& ATag) { return SameTag(ATag, "a"); }
  static std::string TagOf(ide::IDesignHostNode* n) {
    if (auto* cef = dynamic_cast<TCefNode*>(n)) return cef->Tag;
    if (auto* ie = dynamic_cast<TIEElement*>(n)) return ie->Tag;
    return {};
  }
  static ide::IDesignHostNode* ParentOf(ide::IDesignHostNode* n) {
    if (auto* cef = dynamic_cast<TCefNode*>(n)) return cef->Parent;
    if (auto* ie = dynamic_cast<TIEElement*>(n)) return ie->Parent;
    return nullptr;
  }

  THostKind FKind;
  std::vector<std::unique_ptr<ide::IDesignHostNode>> FNodes;
  std::map<std::string, ide::IDesignHostNode*> FById;
};

}  // namespace zqtest
