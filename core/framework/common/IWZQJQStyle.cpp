/*
 * Converts a list of name:value entries to and from CSS text and JSON, and merges it with other
 * styles. The separators set in the constructor carry the text conversions. Incoming style text is
 * split by iw::TCssDeclarationList into one SetValues call a declaration, while the raw form
 * quotes the whole text so that it stays a single entry.
 */
#include "core/framework/common/IWZQJQStyle.h"

#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQStyle, "IWZQJQControl") {}

namespace {
void ApplyStyleSettings(rtl::TStringList& AList) {
  AList.SetNameValueSeparator(':');
  AList.SetDelimiter(';');
  AList.SetStrictDelimiter(true);
}
}  // namespace

TIWZQStyle::TIWZQStyle() { ApplyStyleSettings(*this); }

iw::TCssDeclarationList TIWZQStyle::Declarations() const {
  iw::TCssDeclarationList list;
  for (int i = 0; i < GetCount(); ++i) list.Set(GetNames(i), GetValueFromIndex(i));
  return list;
}

std::string TIWZQStyle::GetIWStyle() const {
  std::string text = GetDelimitedText();
  if (!text.empty()) text += ';';
  return text;
}

void TIWZQStyle::SetIWStyle(std::string_view AValue) {
  iw::TCssDeclarationList::Parse(
      AValue, [this](std::string_view name, std::string_view value) { SetValues(std::string(name), std::string(value)); });
}

std::string TIWZQStyle::GetRawStyle() const {
  std::string text = GetDelimitedText();
  const char q = GetQuoteChar();
  if (!text.empty() && text.front() == q) text.erase(0, 1);
  if (!text.empty() && text.back() == q) text.pop_back();
  if (!text.empty() && text.back() != ';') text += ';';
  return text;
}

void TIWZQStyle::SetRawStyle(std::string_view AValue) {
  std::string text(AValue);
  const char q = GetQuoteChar();
  if (!text.empty()) {
    if (text.front() != q) text.insert(text.begin(), q);
    // A lone quote is both first and last character, so the size test adds the closing one. The
    // enclosing quotes keep the semicolons inside from splitting the text: a:b;c:d becomes
    // "a:b;c:d", one entry.
    if (text.size() == 1 || text.back() != q) text += q;
  }
  SetDelimitedText(text);
}

std::string TIWZQStyle::GetJSonStyle() const {
  if (GetCount() == 0) return {};
  ISuperObject o(new TSuperObject(stObject));
  for (int i = 0; i < GetCount(); ++i) o->AsObject()->PutS(GetNames(i), GetValueFromIndex(i));
  return o->AsJSon(false, true, true);
}

std::string TIWZQStyle::Merge(std::string_view ACssStyle, bool AOverride) const {
  iw::TCssDeclarationList merged = Declarations();
  merged.Merge(ACssStyle, AOverride);
  std::string text = merged.Text();
  // The merged text ends with a semicolon, which this form leaves out: "color:red;" is answered as
  // "color:red".
  if (!text.empty()) text.pop_back();
  return text;
}

void TIWZQStyle::Merge(const TIWZQStyle* AStyle, bool AOverride) {
  if (!AStyle) return;
  for (int i = 0; i < AStyle->GetCount(); ++i) {
    const std::string name = AStyle->GetNames(i);
    if (AOverride || IndexOfName(name) < 0) SetValues(name, AStyle->GetValueFromIndex(i));
  }
}

}  // namespace zq
