/*
 * Builds the tag tree and writes it out. Adders store attributes, child tags and text in the order
 * given, and nothing is escaped until a depth-first walk writes the tree into one shared string
 * buffer. Because of that, the same tree can go out as HTML, with text as entities, or as XML,
 * with text as CDATA sections. Raw text skips both treatments, so its caller must supply it ready
 * for the chosen output. Inline styles live in the tree as plain "style" attribute text, parsed
 * into a declaration list for each change and written back.
 */
#include "platform/web/IWHTMLTag.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

namespace iw {

namespace {

/// The attributes (or style declarations) a tag is given room for at its
/// first: most have no more.
constexpr std::size_t kFewEntries = 4;

// Matched without regard to case, so "INPUT" counts too. Only the HTML writer asks, and only for
// tags left on ctdAuto; the XML writer closes tags by whether they have contents.
bool IsVoidElement(std::string_view name) {
  static const char* const kVoid[] = {"input", "br", "img", "meta", "link", "hr", "area", "base", "col",
                                      "param", "source", "wbr"};
  for (const char* v : kVoid)
    if (rtl::SameText(name, v)) return true;
  return false;
}

// Element text goes through the attribute escaping as well, so quotes become entities in both
// places. HoldsFieldNamed relies on this same escaper to build the text it searches for.
void AppendHTMLEncoded(std::string& out, std::string_view text) {
  rtl::AppendHTMLEscaped(out, text, rtl::THTMLEscape::Attribute);
}


}  // namespace

std::string HTMLEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendHTMLEncoded(out, text);
  return out;
}

std::string HTMLEncodeLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\r') {
      // CR LF is taken as one break by skipping the LF, while a lone CR or LF is a break of its
      // own: CR LF LF gives two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "<br>";
    } else if (ch == '\n') {
      out += "<br>";
    } else {
      // The escaper gets one byte at a time here, so it has to pass the bytes of a multi-byte
      // character through unchanged.
      AppendHTMLEncoded(out, std::string_view(&text[i], 1));
    }
  }
  return out;
}

void AppendXMLCData(std::string& out, std::string_view text) {
  // Bytes that are not UTF-8 would make the whole document unreadable.
  if (!rtl::IsValidUtf8(text)) {
    // The second call takes the normal path because the repaired text is valid UTF-8; a repair
    // that left bad bytes would recurse without end.
    AppendXMLCData(out, rtl::SanitizeUtf8(text));
    return;
  }
  out += "<![CDATA[";
  std::size_t start = 0;
  // For "a]]>b" the match is at 1: "a]]" is written, the section is closed and reopened, and start
  // becomes 3, so ">b" follows in the second section. Neither section then contains the
  // terminator.
  for (std::size_t p; (p = text.find("]]>", start)) != std::string_view::npos; start = p + 2) {
    // "]]" ends one section, ">" starts the next one.
    out.append(text, start, p + 2 - start);
    out += "]]><![CDATA[";
  }
  out.append(text, start);
  out += "]]>";
}

std::string XMLCData(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 12);
  AppendXMLCData(out, text);
  return out;
}

std::string XMLEncode(std::string_view text) { return HTMLEncode(text); }

namespace {
/// Length of the character at `text[i]` when XML 1.0 cannot carry it, else 0.
std::size_t NonXMLCharacterLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x20) return b == '\t' || b == '\n' || b == '\r' ? 0 : 1;
  // A sequence cut off by the end of the text is not judged and counts as 0, which also keeps the
  // two reads below in range.
  if ((b != 0xED && b != 0xEF) || i + 2 >= text.size()) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  // The second byte decides: ED 9F BF (U+D7FF) is kept, ED A0 80 (U+D800) is reported with length
  // 3.
  if (b == 0xED) return b1 >= 0xA0 && b1 <= 0xBF ? 3 : 0;  // U+D800..U+DFFF
  return b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF) ? 3 : 0;   // U+FFFE, U+FFFF
}
}  // namespace

void XMLReplaceNonCharacters(std::string& document) {
  // A document with nothing to replace is left as it is, without a copy.
  std::size_t i = 0;
  while (i < document.size() && NonXMLCharacterLength(document, i) == 0) ++i;
  if (i == document.size()) return;
  std::string out;
  out.reserve(document.size() + 8);
  out.append(document, 0, i);
  // Stepping byte by byte is enough: continuation bytes are 80 to BF, so they are never taken for
  // a control character or for the lead bytes ED and EF. A replaced control character grows from
  // one byte to three.
  while (i < document.size()) {
    if (const std::size_t n = NonXMLCharacterLength(document, i)) {
      out += "\xEF\xBF\xBD";
      i += n;
    } else {
      out += document[i++];
    }
  }
  document = std::move(out);
}

// ---------------------------------------------------------------------------
// TIWHTMLTag
// ---------------------------------------------------------------------------

TIWHTMLTag::TIWHTMLTag(std::string tagName, TIWClosingTag closing)
    : FTagName(std::move(tagName)), FClosingTag(closing) {}

TIWHTMLTag::~TIWHTMLTag() = default;

TIWHTMLTagPtr TIWHTMLTag::CreateTag(std::string tagName, TIWClosingTag closing) {
  return std::make_unique<TIWHTMLTag>(std::move(tagName), closing);
}

// The adders look names up here before they append, which keeps each attribute name unique within
// a tag.
int TIWHTMLTag::IndexOfParam(std::string_view name) const {
  for (std::size_t i = 0; i < FParams.size(); ++i)
    if (rtl::SameText(FParams[i].Name, name)) return static_cast<int>(i);
  return -1;
}

TIWHTMLTag& TIWHTMLTag::AddStringParam(std::string_view name, std::string_view value) {
  int i = IndexOfParam(name);
  if (i < 0) {
    // Most tags carry a few attributes: room for them at once, not a
    // reallocation at the second and the third.
    if (FParams.capacity() == 0) FParams.reserve(kFewEntries);
    FParams.push_back({std::string(name), std::string(value), false});
  } else {
    // The attribute keeps its place and its first spelling; only the value changes. Clearing Bare
    // makes a former Boolean attribute print its value again.
    FParams[i].Value = std::string(value);
    FParams[i].Bare = false;
  }
  return *this;
}

TIWHTMLTag& TIWHTMLTag::AddIntegerParam(std::string_view name, long long value) {
  return AddStringParam(name, std::to_string(value));
}

TIWHTMLTag& TIWHTMLTag::AddBoolParam(std::string_view name, bool value) {
  if (!value) {
    RemoveParam(name);
    return *this;
  }
  int i = IndexOfParam(name);
  if (i < 0) {
    FParams.push_back({std::string(name), std::string(), true});
  } else {
    // The old value must go, since the XML writer prints the value even of a bare attribute.
    FParams[i].Value.clear();
    FParams[i].Bare = true;
  }
  return *this;
}

// An absent attribute and a bare one both give "", so use HasParam to tell them apart.
std::string TIWHTMLTag::GetParam(std::string_view name) const {
  int i = IndexOfParam(name);
  return i < 0 ? std::string() : FParams[i].Value;
}

bool TIWHTMLTag::HasParam(std::string_view name) const { return IndexOfParam(name) >= 0; }

bool TIWHTMLTag::RemoveParam(std::string_view name) {
  int i = IndexOfParam(name);
  if (i < 0) return false;
  FParams.erase(FParams.begin() + i);
  return true;
}

TIWHTMLTag* TIWHTMLTag::AddTag(std::string tagName, TIWClosingTag closing) {
  return AddTag(CreateTag(std::move(tagName), closing));
}

// The answered pointer stays valid while more contents are added, because the list moves the
// owning pointers and not the tags. It ends with this tag, or with ClearContents.
TIWHTMLTag* TIWHTMLTag::AddTag(TIWHTMLTagPtr tag) {
  if (!tag) return nullptr;
  TIWHTMLContentItem item;
  item.Kind = TIWHTMLContentItem::ciTag;
  item.Tag = std::move(tag);
  FContents.push_back(std::move(item));
  return FContents.back().Tag.get();
}

TIWHTMLTag* TIWHTMLTag::InsertTag(int index, TIWHTMLTagPtr tag) {
  if (!tag) return nullptr;
  // The index counts text items as well as tags. A negative one inserts at the front, one past the
  // end appends.
  index = std::clamp(index, 0, ContentCount());
  TIWHTMLContentItem item;
  item.Kind = TIWHTMLContentItem::ciTag;
  item.Tag = std::move(tag);
  auto it = FContents.insert(FContents.begin() + index, std::move(item));
  return it->Tag.get();
}

void TIWHTMLTag::AddText(std::string_view text) {
  TIWHTMLContentItem item;
  item.Kind = TIWHTMLContentItem::ciText;
  item.Text = std::string(text);
  FContents.push_back(std::move(item));
}

// The temporary string selects the overload that takes the text over; passing the view on would
// call this function again.
void TIWHTMLTag::AddRawText(std::string_view text) { AddRawText(std::string(text)); }

void TIWHTMLTag::AddRawText(std::string&& text) {
  TIWHTMLContentItem item;
  item.Kind = TIWHTMLContentItem::ciRawText;
  item.Text = std::move(text);
  FContents.push_back(std::move(item));
}

TIWHTMLTag* TIWHTMLTag::ContentTag(int index) const {
  // An index out of range throws std::out_of_range, a negative one included.
  const auto& item = FContents.at(index);
  return item.Kind == TIWHTMLContentItem::ciTag ? item.Tag.get() : nullptr;
}

// Searches direct children only; a deeper descendant gives null. Ownership is moved out before the
// erase, which would otherwise destroy the tag.
TIWHTMLTagPtr TIWHTMLTag::ExtractTag(TIWHTMLTag* tag) {
  for (auto it = FContents.begin(); it != FContents.end(); ++it) {
    if (it->Kind == TIWHTMLContentItem::ciTag && it->Tag.get() == tag) {
      TIWHTMLTagPtr result = std::move(it->Tag);
      FContents.erase(it);
      return result;
    }
  }
  return nullptr;
}

TIWHTMLTag* TIWHTMLTag::FindTagByID(std::string_view id) {
  // Without the HasParam test, an empty id would match the first tag that has no "id" at all. Ids
  // are compared without regard to case, names in FindTagByName exactly.
  if (rtl::SameText(GetParam("id"), id) && HasParam("id")) return this;
  for (auto& item : FContents)
    if (item.Kind == TIWHTMLContentItem::ciTag)
      if (TIWHTMLTag* found = item.Tag->FindTagByID(id)) return found;
  return nullptr;
}

TIWHTMLTag* TIWHTMLTag::FindTagByName(std::string_view name) {
  if (HasParam("name") && GetParam("name") == name) return this;
  for (auto& item : FContents)
    if (item.Kind == TIWHTMLContentItem::ciTag)
      if (TIWHTMLTag* found = item.Tag->FindTagByName(name)) return found;
  return nullptr;
}

bool TIWHTMLTag::HoldsFieldNamed(std::string_view name) {
  if (FindTagByName(name)) return true;
  // Raw markup is searched as text, so the name is escaped as it would be when written. The
  // leading blank keeps an attribute such as data-name from matching. Markup with single quotes or
  // an upper-case NAME is not found.
  std::string attr = " name=\"";
  AppendHTMLEncoded(attr, name);
  attr += '"';
  std::function<bool(const TIWHTMLTag&)> inRaw = [&](const TIWHTMLTag& tag) {
    for (const auto& item : tag.FContents) {
      if (item.Kind == TIWHTMLContentItem::ciRawText && item.Text.find(attr) != std::string::npos) return true;
      if (item.Kind == TIWHTMLContentItem::ciTag && inRaw(*item.Tag)) return true;
    }
    return false;
  };
  return inRaw(*this);
}

void TIWHTMLTag::RenderParams(std::string& out, bool xml) const {
  for (const auto& p : FParams) {
    out += ' ';
    out += p.Name;
    // XML has no attributes without a value, so there "checked" is written with an empty one.
    if (p.Bare && !xml) continue;
    out += "=\"";
    AppendHTMLEncoded(out, p.Value);
    out += '"';
  }
}

void TIWHTMLTag::Render(TIWRenderStream& stream) const {
  std::string& out = stream.Buffer();
  const bool own = !FTagName.empty();
  if (own) {
    out += '<';
    out += FTagName;
    RenderParams(out, false);
    out += '>';
  }
  for (const auto& item : FContents) {
    switch (item.Kind) {
      case TIWHTMLContentItem::ciTag: item.Tag->Render(stream); break;
      case TIWHTMLContentItem::ciText: AppendHTMLEncoded(out, item.Text); break;
      case TIWHTMLContentItem::ciRawText: out += item.Text; break;
    }
  }
  if (!own) return;
  // The setting affects only the closing tag: contents are written even for ctdNone and for void
  // elements.
  bool close = FClosingTag == TIWClosingTag::ctdForce ||
               (FClosingTag == TIWClosingTag::ctdAuto && !IsVoidElement(FTagName));
  if (close) {
    out += "</";
    out += FTagName;
    out += '>';
  }
}

std::string TIWHTMLTag::Render() const {
  TIWRenderStream s;
  Render(s);
  return s.Take();
}

void TIWHTMLTag::RenderXML(TIWRenderStream& stream) const {
  std::string& out = stream.Buffer();
  const bool own = !FTagName.empty();
  if (own) {
    out += '<';
    out += FTagName;
    RenderParams(out, true);
    // An added empty text still counts as contents, so such an element gets an opening and a
    // closing tag around an empty section.
    if (FContents.empty()) {
      out += "/>";
      return;
    }
    out += '>';
  }
  for (const auto& item : FContents) {
    switch (item.Kind) {
      case TIWHTMLContentItem::ciTag: item.Tag->RenderXML(stream); break;
      case TIWHTMLContentItem::ciText: out += XMLCData(item.Text); break;
      case TIWHTMLContentItem::ciRawText: out += item.Text; break;
    }
  }
  if (own) {
    out += "</";
    out += FTagName;
    out += '>';
  }
}

std::string TIWHTMLTag::RenderXML() const {
  TIWRenderStream s;
  RenderXML(s);
  return s.Take();
}

// ---------------------------------------------------------------------------
// Styles
// ---------------------------------------------------------------------------

int TCssDeclarationList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (rtl::SameText(FItems[i].first, name)) return static_cast<int>(i);
  return -1;
}

void TCssDeclarationList::Set(std::string_view name, std::string_view value) {
  const int i = IndexOf(name);
  // Only a truly empty value removes the name; a blank one is stored.
  if (value.empty()) {
    if (i >= 0) FItems.erase(FItems.begin() + i);
  } else if (i >= 0) {
    FItems[static_cast<std::size_t>(i)].first.assign(name);
    FItems[static_cast<std::size_t>(i)].second.assign(value);
  } else {
    if (FItems.capacity() == 0) FItems.reserve(kFewEntries);
    FItems.emplace_back(std::string(name), std::string(value));
  }
}

void TCssDeclarationList::Remove(std::string_view name) {
  if (const int i = IndexOf(name); i >= 0) FItems.erase(FItems.begin() + i);
}

void TCssDeclarationList::Merge(std::string_view text, bool overrideExisting) {
  Parse(text, [&](std::string_view name, std::string_view value) {
    // Names set earlier in the same text count as present. "color:red;color:blue" ends as blue
    // when overriding and as red when not, and "color:" removes an earlier color only when
    // overriding.
    if (overrideExisting || IndexOf(name) < 0) Set(name, value);
  });
}

void TCssDeclarationList::Merge(const TCssDeclarationList& other, bool overrideExisting) {
  for (const auto& [name, value] : other.FItems)
    if (overrideExisting || IndexOf(name) < 0) Set(name, value);
}

void TCssDeclarationList::AppendText(std::string& out, std::string_view separator) const {
  for (const auto& [name, value] : FItems) {
    out += name;
    out += ':';
    out += value;
    out += separator;
  }
}

std::string TCssDeclarationList::Text(std::string_view separator) const {
  std::string out;
  AppendText(out, separator);
  return out;
}

void SetTagStyle(TIWHTMLTag& tag, std::string_view name, std::string_view value) {
  // The whole attribute is parsed and rebuilt, so duplicate names collapse to the last value and
  // pieces without a colon disappear. The other declarations keep their order.
  TCssDeclarationList styles(tag.GetParam("style"));
  styles.Set(rtl::LowerCase(rtl::Trim(name)), value);
  if (styles.Empty()) tag.RemoveParam("style");
  else tag.AddStringParam("style", styles.Text());
}

// Each call adds another child, even for a name already added; nothing is merged.
void AddAsyncStyle(TIWHTMLTag& xmlTag, std::string_view name, std::string_view value) {
  TIWHTMLTag* s = xmlTag.AddTag("style");
  s->AddStringParam("name", name);
  s->AddStringParam("value", value);
}

void AddAsyncStyles(TIWHTMLTag& xmlTag, std::string_view style) {
  TCssDeclarationList::Parse(style, [&](std::string_view name, std::string_view value) {
    // Parse leaves the blanks around the colon, so "Color : red" is trimmed here to "color" and
    // "red". A declaration with an empty value is still added, with an empty value attribute.
    AddAsyncStyle(xmlTag, rtl::LowerCase(rtl::Trim(name)), rtl::Trim(value));
  });
}

}  // namespace iw
