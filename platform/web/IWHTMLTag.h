// The HTML tag tree every control renders into, the render stream the page
// is written to, and the text escapers used at every site where text enters
// markup, XML or a script.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/NetEncoding.h"

namespace iw {

/// Text made safe for HTML element content and attribute values ("&", "<",
/// ">", '"' and "'" become entities).
std::string HTMLEncode(std::string_view text);
/// HTMLEncode, and CR LF / LF become "<br>" (label captions).
std::string HTMLEncodeLines(std::string_view text);
/// A JavaScript string literal in double quotes holding exactly `text` (the
/// one escaper, rtl::JSStringLiteral: the JSON writer's full escaping).
inline std::string JSStringLiteral(std::string_view text) { return rtl::JSStringLiteral(text); }
/// `text` as one or more CDATA sections: a "]]>" inside is split across two
/// sections, so the reader's concatenated text equals `text` (bytes that are
/// not UTF-8 become U+FFFD: they would make the document unreadable). The one
/// CDATA writer: callback responses put every script into CDATA through it.
std::string XMLCData(std::string_view text);
void AppendXMLCData(std::string& out, std::string_view text);
/// Text made safe for XML attribute values and element content.
std::string XMLEncode(std::string_view text);
/// Replaces, in a whole XML document, each character that XML 1.0 cannot carry
/// in any form (C0 controls other than tab, LF and CR; surrogates; U+FFFE and
/// U+FFFF) with U+FFFD: one of them would make the reader drop the document.
void XMLReplaceNonCharacters(std::string& document);

/// Where a page or tag is written to: one growing buffer.
class TIWRenderStream {
 public:
  /// Appends text.
  TIWRenderStream& Write(std::string_view text) {
    FText.append(text);
    return *this;
  }
  /// Appends text and CR LF.
  TIWRenderStream& WriteLine(std::string_view text = {}) {
    FText.append(text);
    FText.append("\r\n");
    return *this;
  }
  /// The text written so far.
  const std::string& Extract() const { return FText; }
  /// Hands the text over and starts empty.
  std::string Take() { return std::exchange(FText, std::string()); }
  std::string& Buffer() { return FText; }
  std::size_t Size() const { return FText.size(); }
  void Clear() { FText.clear(); }

 private:
  std::string FText;
};

/// When a tag writes its closing tag.
enum class TIWClosingTag {
  ctdAuto,  ///< HTML void elements (input, br, img, meta, link, hr) none, others always
  ctdForce, ///< always "</name>"
  ctdNone   ///< never (the tag is written as an opening tag only)
};

class TIWHTMLTag;
using TIWHTMLTagPtr = std::unique_ptr<TIWHTMLTag>;

/// One node of a tag's contents: a child tag, text the tree escapes itself
/// or raw text written unchanged.
struct TIWHTMLContentItem {
  enum TKind { ciTag, ciText, ciRawText } Kind = ciText;
  TIWHTMLTagPtr Tag;
  std::string Text;
};

/// An element of the HTML tag tree: a name, ordered attributes and contents.
/// A tag with an empty name has no tag of its own: it writes only its
/// contents (a container for siblings). Attribute names are compared without
/// regard to case; values are escaped when written.
class TIWHTMLTag {
 public:
  explicit TIWHTMLTag(std::string tagName, TIWClosingTag closing = TIWClosingTag::ctdAuto);
  virtual ~TIWHTMLTag();
  TIWHTMLTag(const TIWHTMLTag&) = delete;
  TIWHTMLTag& operator=(const TIWHTMLTag&) = delete;

  /// A new tag (the framework's `CreateTag`).
  static TIWHTMLTagPtr CreateTag(std::string tagName, TIWClosingTag closing = TIWClosingTag::ctdAuto);

  const std::string& GetTagName() const { return FTagName; }
  void SetTagName(std::string name) { FTagName = std::move(name); }
  TIWClosingTag GetClosingTag() const { return FClosingTag; }
  void SetClosingTag(TIWClosingTag value) { FClosingTag = value; }

  /// Sets an attribute, keeping its place when it exists.
  TIWHTMLTag& AddStringParam(std::string_view name, std::string_view value);
  /// Sets an attribute to a decimal number.
  TIWHTMLTag& AddIntegerParam(std::string_view name, long long value);
  /// A Boolean attribute ("checked", "readonly"): written without a value
  /// when true, removed when false.
  TIWHTMLTag& AddBoolParam(std::string_view name, bool value);
  /// The value of an attribute; "" when absent.
  std::string GetParam(std::string_view name) const;
  /// Whether the attribute exists.
  bool HasParam(std::string_view name) const;
  /// Removes an attribute; answers whether it existed.
  bool RemoveParam(std::string_view name);
  /// Number of attributes.
  int ParamCount() const { return static_cast<int>(FParams.size()); }
  /// Name and value of the attribute at `index`.
  const std::string& ParamName(int index) const { return FParams.at(index).Name; }
  const std::string& ParamValue(int index) const { return FParams.at(index).Value; }

  /// Adds a child tag and answers it (owned by this tag).
  TIWHTMLTag* AddTag(std::string tagName, TIWClosingTag closing = TIWClosingTag::ctdAuto);
  /// Adds a child tag made elsewhere and answers it; null is ignored.
  TIWHTMLTag* AddTag(TIWHTMLTagPtr tag);
  /// Adds a child tag in front of the others.
  TIWHTMLTag* InsertTag(int index, TIWHTMLTagPtr tag);
  /// Adds text that the tree escapes when written.
  void AddText(std::string_view text);
  /// Adds text written exactly as given (scripts, markup made elsewhere).
  void AddRawText(std::string_view text);
  /// The same, taking the text over (a container's rendered children are
  /// the size of the page: they are not copied).
  void AddRawText(std::string&& text);
  void AddRawText(const char* text) { AddRawText(std::string_view(text)); }
  /// The contents in order.
  int ContentCount() const { return static_cast<int>(FContents.size()); }
  const TIWHTMLContentItem& Content(int index) const { return FContents.at(index); }
  /// The child tag at `index` of the contents, or null when it is text.
  TIWHTMLTag* ContentTag(int index) const;
  /// Takes a child tag out of the contents (its place is removed).
  TIWHTMLTagPtr ExtractTag(TIWHTMLTag* tag);
  /// The first child tag (depth first) whose "id" attribute is `id`, or null.
  TIWHTMLTag* FindTagByID(std::string_view id);
  /// The first tag of the tree (this one included, depth first) whose "name"
  /// attribute is exactly `name` (a form field's name), or null.
  TIWHTMLTag* FindTagByName(std::string_view name);
  /// Whether the tree holds a field of that exact name: a tag (FindTagByName)
  /// or markup of its raw text with the attribute name="<name>".
  bool HoldsFieldNamed(std::string_view name);
  /// Removes all contents.
  void ClearContents() { FContents.clear(); }

  /// Writes the tag as HTML.
  void Render(TIWRenderStream& stream) const;
  /// The tag as HTML text.
  std::string Render() const;
  /// Writes the tag as XML: text contents become CDATA sections and empty
  /// elements close themselves ("<style .../>"). Used by callback responses.
  void RenderXML(TIWRenderStream& stream) const;
  std::string RenderXML() const;

 private:
  struct TParam {
    std::string Name, Value;
    bool Bare = false;  // written without "=value"
  };
  int IndexOfParam(std::string_view name) const;
  void RenderParams(std::string& out, bool xml) const;

  std::string FTagName;
  TIWClosingTag FClosingTag;
  std::vector<TParam> FParams;
  std::vector<TIWHTMLContentItem> FContents;
};

/// An ordered list of CSS declarations ("name:value;name:value;"): the one
/// list the tag tree, the style classes, the style merge helpers and the
/// components use. Names are compared without regard to case; setting a
/// name again replaces its value in place (and takes the new name's spelling);
/// an empty value removes the name.
class TCssDeclarationList {
 public:
  using TEntry = std::pair<std::string, std::string>;

  TCssDeclarationList() = default;
  /// The declarations of a style text (see Merge).
  explicit TCssDeclarationList(std::string_view text) { Merge(text); }

  void Set(std::string_view name, std::string_view value);
  void Remove(std::string_view name);
  /// The position of a name, -1 when absent.
  int IndexOf(std::string_view name) const;
  /// Every declaration of a style text; a name already present keeps its
  /// value unless `overrideExisting`.
  void Merge(std::string_view text, bool overrideExisting = true);
  void Merge(const TCssDeclarationList& other, bool overrideExisting = true);
  /// "name:value" and `separator` after each declaration (by default
  /// "name:value;"; "; " for a spaced list).
  std::string Text(std::string_view separator = ";") const;
  void AppendText(std::string& out, std::string_view separator = ";") const;

  const std::vector<TEntry>& Items() const { return FItems; }
  bool Empty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }

  /// Splits a style text at ";" and calls `each(name, value)` for every
  /// declaration: each piece is trimmed, the name is the text before its
  /// first ":" and the value the rest (blanks inside both are kept); empty
  /// pieces and pieces without ":" or with an empty name are skipped.
  template <class F>
  static void Parse(std::string_view text, F&& each) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find(';', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view piece = TrimBlanks(text.substr(start, end - start));
      std::size_t colon = piece.find(':');
      if (colon != std::string_view::npos && colon > 0) each(piece.substr(0, colon), piece.substr(colon + 1));
      start = end + 1;
    }
  }

 private:
  static std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
  }
  std::vector<TEntry> FItems;
};

/// Sets (or, with an empty value, removes) one declaration of a tag's
/// "style" attribute; an empty style attribute is removed.
void SetTagStyle(TIWHTMLTag& tag, std::string_view name, std::string_view value);
/// Adds every declaration of `style` to an XML "control" tag as an
/// asynchronous style (a child `<style name="..." value="..."/>`).
void AddAsyncStyles(TIWHTMLTag& xmlTag, std::string_view style);
/// Adds one asynchronous style to an XML "control" tag.
void AddAsyncStyle(TIWHTMLTag& xmlTag, std::string_view name, std::string_view value);

}  // namespace iw
