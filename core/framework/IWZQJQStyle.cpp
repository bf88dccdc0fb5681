/*
 * Keeps CSS declarations as name:value entries of a string list and turns them into style text,
 * raw text or JSON. SetIWStyle and the text form of Merge both read through ParseDeclarations,
 * which hands each name and value to a callback. The raw pair bypasses that parser and passes the
 * text through the list as one quoted entry.
 */
#include "core/framework/IWZQJQStyle.h"

#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQStyle, "IWZQJQControl") {}

namespace {
// Strict delimiting leaves ';' as the only separator, so a value with blanks such as 1px solid red
// stays in one entry.
void ApplyStyleSettings(rtl::TStringList& AList) {
  AList.SetNameValueSeparator(':');
  AList.SetDelimiter(';');
  AList.SetStrictDelimiter(true);
}
}  // namespace

TIWZQStyle::TIWZQStyle() { ApplyStyleSettings(*this); }

void TIWZQStyle::ParseDeclarations(std::string_view AText,
                                    const std::function<void(const std::string&, const std::string&)>& AProc) {
  rtl::TStringList entries;
  ApplyStyleSettings(entries);
  entries.SetDelimitedText(AText);
  for (int i = 0; i < entries.GetCount(); ++i) {
    std::string entry = rtl::Trim(entries.GetStrings(i));
    if (entry.empty()) continue;
    // Only the first colon splits, so a:b:c gives the name a and the value b:c. Blanks after the
    // colon stay in the value.
    auto colon = entry.find(':');
    // A text without a colon declares nothing.
    if (colon == std::string::npos) continue;
    AProc(entry.substr(0, colon), entry.substr(colon + 1));
  }
}

std::string TIWZQStyle::GetIWStyle() const {
  std::string text = GetDelimitedText();
  if (!text.empty()) text += ';';
  return text;
}

void TIWZQStyle::SetIWStyle(std::string_view AValue) {
  // The list is not cleared first: names found in AValue are set, and entries with other names
  // stay.
  ParseDeclarations(AValue, [this](const std::string& name, const std::string& value) { SetValues(name, value); });
}

std::string TIWZQStyle::GetRawStyle() const {
  std::string text = GetDelimitedText();
  const char q = GetQuoteChar();
  // Undoes the quoting of SetRawStyle, at most one quote at each end, before the closing ';' is
  // ensured.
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
    // A text of just one quote passes the front test, and that same character is also its back;
    // the size test still adds the closing quote.
    if (text.size() == 1 || text.back() != q) text += q;
  }
  SetDelimitedText(text);
}

std::string TIWZQStyle::GetJSonStyle() const {
  // An empty list gives an empty string, not an empty JSON object.
  if (GetCount() == 0) return {};
  ISuperObject o(new TSuperObject(stObject));
  for (int i = 0; i < GetCount(); ++i) o->AsObject()->PutS(GetNames(i), GetValueFromIndex(i));
  return o->AsJSon(false, true, true);
}

// Works on a copy, so this list stays unchanged. With color:red here, merging color:blue;top:0
// gives color:red;top:0 without AOverride and color:blue;top:0 with it.
std::string TIWZQStyle::Merge(std::string_view ACssStyle, bool AOverride) const {
  std::string own = GetIWStyle();
  if (!own.empty() && own.back() == ';') own.pop_back();
  TIWZQStyle merged;
  merged.SetDelimitedText(own);
  ParseDeclarations(ACssStyle, [&](const std::string& name, const std::string& value) {
    // The check runs against the growing result, so without AOverride the first of two equal names
    // in ACssStyle wins.
    if (AOverride || merged.IndexOfName(name) < 0) merged.SetValues(name, value);
  });
  return merged.GetDelimitedText();
}

// Unlike the text form, this one changes the list itself; a null style changes nothing.
void TIWZQStyle::Merge(const TIWZQStyle* AStyle, bool AOverride) {
  if (!AStyle) return;
  for (int i = 0; i < AStyle->GetCount(); ++i) {
    const std::string name = AStyle->GetNames(i);
    if (AOverride || IndexOfName(name) < 0) SetValues(name, AStyle->GetValueFromIndex(i));
  }
}

}  // namespace zq
