#include "platform/web/IWHTMLTag.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/SysUtils.h"

namespace iw {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsVoidElement(std::string_view name) {
  static const char* const kVoid[] = {"input", "br", "img", "meta", "link", "hr", "area", "base", "col",
                                      "param", "source", "wbr"};
  for (const char* v : kVoid)
    if (SameName(name, v)) return true;
  return false;
}

void AppendHTMLEncoded(std::string& out, std::string_view text) {
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
}

std::string TrimLower(std::string_view s) { return rtl::LowerCase(rtl::Trim(s)); }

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
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "<br>";
    } else if (ch == '\n') {
      out += "<br>";
    } else {
      AppendHTMLEncoded(out, std::string_view(&text[i], 1));
    }
  }
  return out;
}

std::string JSStringLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '<': out += "\\u003C"; break;
      case '>': out += "\\u003E"; break;
      case '&': out += "\\u0026"; break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", ch);
          out += buf;
        } else if (ch == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          // U+2028 and U+2029 end a line in older script parsers.
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
  return out;
}

std::string XMLCData(std::string_view text) {
  std::string out = "<![CDATA[";
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find("]]>", start);
    if (p == std::string_view::npos) break;
    // "]]" ends one section, ">" starts the next one.
    out.append(text.substr(start, p + 2 - start));
    out += "]]><![CDATA[";
    start = p + 2;
  }
  out.append(text.substr(start));
  out += "]]>";
  return out;
}

std::string XMLEncode(std::string_view text) { return HTMLEncode(text); }

// ---------------------------------------------------------------------------
// TIWHTMLTag
// ---------------------------------------------------------------------------

TIWHTMLTag::TIWHTMLTag(std::string tagName, TIWClosingTag closing)
    : FTagName(std::move(tagName)), FClosingTag(closing) {}

TIWHTMLTag::~TIWHTMLTag() = default;

TIWHTMLTagPtr TIWHTMLTag::CreateTag(std::string tagName, TIWClosingTag closing) {
  return std::make_unique<TIWHTMLTag>(std::move(tagName), closing);
}

int TIWHTMLTag::IndexOfParam(std::string_view name) const {
  for (std::size_t i = 0; i < FParams.size(); ++i)
    if (SameName(FParams[i].Name, name)) return static_cast<int>(i);
  return -1;
}

TIWHTMLTag& TIWHTMLTag::AddStringParam(std::string_view name, std::string_view value) {
  int i = IndexOfParam(name);
  if (i < 0) {
    FParams.push_back({std::string(name), std::string(value), false});
  } else {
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
    FParams[i].Value.clear();
    FParams[i].Bare = true;
  }
  return *this;
}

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

void TIWHTMLTag::AddRawText(std::string_view text) {
  TIWHTMLContentItem item;
  item.Kind = TIWHTMLContentItem::ciRawText;
  item.Text = std::string(text);
  FContents.push_back(std::move(item));
}

TIWHTMLTag* TIWHTMLTag::ContentTag(int index) const {
  const auto& item = FContents.at(index);
  return item.Kind == TIWHTMLContentItem::ciTag ? item.Tag.get() : nullptr;
}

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
  if (SameName(GetParam("id"), id) && HasParam("id")) return this;
  for (auto& item : FContents)
    if (item.Kind == TIWHTMLContentItem::ciTag)
      if (TIWHTMLTag* found = item.Tag->FindTagByID(id)) return found;
  return nullptr;
}

void TIWHTMLTag::RenderParams(std::string& out, bool xml) const {
  for (const auto& p : FParams) {
    out += ' ';
    out += p.Name;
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
  return s.Extract();
}

void TIWHTMLTag::RenderXML(TIWRenderStream& stream) const {
  std::string& out = stream.Buffer();
  const bool own = !FTagName.empty();
  if (own) {
    out += '<';
    out += FTagName;
    RenderParams(out, true);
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
  return s.Extract();
}

// ---------------------------------------------------------------------------
// Styles
// ---------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> ParseStyle(std::string_view style) {
  std::vector<std::pair<std::string, std::string>> result;
  std::size_t start = 0;
  while (start <= style.size()) {
    std::size_t end = style.find(';', start);
    if (end == std::string_view::npos) end = style.size();
    std::string_view piece = style.substr(start, end - start);
    std::size_t colon = piece.find(':');
    if (colon != std::string_view::npos) {
      std::string name = TrimLower(piece.substr(0, colon));
      std::string value = rtl::Trim(piece.substr(colon + 1));
      if (!name.empty()) {
        auto it = std::find_if(result.begin(), result.end(), [&](auto& p) { return p.first == name; });
        if (it != result.end()) it->second = value;
        else result.emplace_back(std::move(name), std::move(value));
      }
    }
    start = end + 1;
  }
  return result;
}

std::string StyleToString(const std::vector<std::pair<std::string, std::string>>& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    out += name;
    out += ':';
    out += value;
    out += ';';
  }
  return out;
}

void SetTagStyle(TIWHTMLTag& tag, std::string_view name, std::string_view value) {
  auto styles = ParseStyle(tag.GetParam("style"));
  std::string key = TrimLower(name);
  auto it = std::find_if(styles.begin(), styles.end(), [&](auto& p) { return p.first == key; });
  if (value.empty()) {
    if (it != styles.end()) styles.erase(it);
  } else if (it != styles.end()) {
    it->second = std::string(value);
  } else {
    styles.emplace_back(key, std::string(value));
  }
  if (styles.empty()) tag.RemoveParam("style");
  else tag.AddStringParam("style", StyleToString(styles));
}

void AddAsyncStyle(TIWHTMLTag& xmlTag, std::string_view name, std::string_view value) {
  TIWHTMLTag* s = xmlTag.AddTag("style");
  s->AddStringParam("name", name);
  s->AddStringParam("value", value);
}

void AddAsyncStyles(TIWHTMLTag& xmlTag, std::string_view style) {
  for (const auto& [name, value] : ParseStyle(style)) AddAsyncStyle(xmlTag, name, value);
}

}  // namespace iw
