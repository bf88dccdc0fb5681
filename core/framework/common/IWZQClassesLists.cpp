// The parameter list, the sorted object list and the small routines of the
// collections unit.
#include <sys/stat.h>

#include <cstdio>

#include "core/framework/common/IWZQClasses.h"
#include "platform/rtl/Unicode.h"

namespace zq {

// Turns name and value pairs into URL parameter text and back, gives typed access to the values,
// keeps an object list with a keyed index, walks folders and repairs doubly encoded text. The
// parameter list holds strings, and its date, time and float accessors share one fixed set of
// format settings, so the locale does not change what is written. The sorted list records an
// object by position in the base list and by key in FIndex, and both must change together. The
// folder walk calls itself for subfolders and reports through a callback.
RTL_DEFINE_CLASS(TZQParamList, "IWZQClasses") {
  c.Prop("ParamStr", &TZQParamList::GetParamStr, &TZQParamList::SetParamStr);
}

// Built on first use and then shared; C++ runs the initialiser once even when threads arrive
// together. Fields not set here keep the value the RTL settings had at that moment.
const rtl::TFormatSettings& ZQParamFormatSettings() {
  static const rtl::TFormatSettings fs = [] {
    rtl::TFormatSettings s = rtl::FormatSettings;
    s.DateSeparator = '-';
    s.ShortDateFormat = "dd-mm-yyyy";
    s.LongDateFormat = "dd-mm-yyyy";
    s.TimeSeparator = ':';
    // The patterns below use 24 hours, so no AM or PM mark is needed.
    s.TimeAMString.clear();
    s.TimePMString.clear();
    s.ShortTimeFormat = "hh:nn:ss";
    s.LongTimeFormat = "hh:nn:ss";
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    return s;
  }();
  return fs;
}

// ---------------------------------------------------------------------------
// URL coding of parameter strings. Text is UTF-8 and travels as UTF-8 bytes,
// so every character survives the round trip.
// ---------------------------------------------------------------------------

namespace {

// The set leaves out &, =, + and %, which have a meaning in the parameter text, so a name or value
// holding them gets escaped and cannot pass for a separator.
bool IsPlainUrlChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '*': case '@': case '.': case '_': case '-': case '$': case '!': case '\'': case '(': case ')':
      return true;
    default:
      return false;
  }
}

// Works byte by byte: é is C3 A9 in UTF-8 and becomes %C3%A9. A space becomes +, while a real +
// becomes %2B, so UrlDecode can tell them apart.
void AppendUrlEncoded(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  // The byte must be unsigned: a negative char would make the shift below index outside hex.
  for (unsigned char c : text) {
    if (IsPlainUrlChar(c)) out += static_cast<char>(c);
    else if (c == ' ') out += '+';
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The output is never longer than the input, so one reserve is enough. %41 gives 4 * 16 + 1 = 65,
// the letter A, while %zz or a %4 at the end is copied through.
std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;  // a malformed escape stays as written
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// TZQParamList
// ---------------------------------------------------------------------------

TZQParamList::TZQParamList() {
  SetDelimiter('&');
  // Without the strict setting, RTL string lists also split delimited text at spaces.
  SetStrictDelimiter(true);
}

std::string TZQParamList::GetParamStr() const {
  std::string result;
  for (int i = 0; i < GetCount(); ++i) {
    // A written pair has at least its =, so the result is empty only before the first pair.
    if (!result.empty()) result += '&';
    AppendUrlEncoded(result, GetNames(i));
    result += '=';
    AppendUrlEncoded(result, GetValueFromIndex(i));
  }
  return result;
}

// Replaces the whole content. Both separators are looked for before decoding, so %26 and %3D stay
// inside a name or value. Only the first = splits: a=b=c gives the name a and the value b=c, and a
// part without = gets an empty value.
void TZQParamList::SetParamStr(const std::string& Value) {
  Clear();
  if (Value.empty()) return;
  std::size_t start = 0;
  while (true) {
    std::size_t amp = Value.find('&', start);
    std::string_view part(Value.data() + start, (amp == std::string::npos ? Value.size() : amp) - start);
    std::size_t eq = part.find('=');
    std::string name = UrlDecode(part.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : UrlDecode(part.substr(eq + 1));
    // Sets by name, so of a=1&a=2 the later value stays.
    SetValues(name, value);
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
}

// Letter case does not matter for True and False; other text, the empty text included, gives Def.
bool TZQParamList::GetValueAsBoolDef(const std::string& Name, bool Def) const {
  std::string s = GetValues(Name);
  if (s == "1" || rtl::SameText(s, "True")) return true;
  if (s == "0" || rtl::SameText(s, "False")) return false;
  return Def;
}

// The date and time getters without Def raise the RTL conversion error on text that does not
// parse, while their Def forms return Def.
rtl::TDateTime TZQParamList::GetValueAsDate(const std::string& Name) const {
  return rtl::StrToDate(GetValues(Name), ZQParamFormatSettings());
}

rtl::TDateTime TZQParamList::GetValueAsDateDef(const std::string& Name, rtl::TDateTime Def) const {
  std::string s = GetValues(Name);
  rtl::TDateTime d;
  // d has no value until the parse succeeds, so it may be read only on the true branch.
  return !s.empty() && rtl::TryStrToDate(s, d, ZQParamFormatSettings()) ? d : Def;
}

rtl::TDateTime TZQParamList::GetValueAsDateTime(const std::string& Name) const {
  return rtl::StrToDateTime(GetValues(Name), ZQParamFormatSettings());
}

rtl::TDateTime TZQParamList::GetValueAsDateTimeDef(const std::string& Name, rtl::TDateTime Def) const {
  std::string s = GetValues(Name);
  rtl::TDateTime d;
  return !s.empty() && rtl::TryStrToDateTime(s, d, ZQParamFormatSettings()) ? d : Def;
}

rtl::TDateTime TZQParamList::GetValueAsTime(const std::string& Name) const {
  return rtl::StrToTime(GetValues(Name), ZQParamFormatSettings());
}

rtl::TDateTime TZQParamList::GetValueAsTimeDef(const std::string& Name, rtl::TDateTime Def) const {
  std::string s = GetValues(Name);
  rtl::TDateTime d;
  return !s.empty() && rtl::TryStrToTime(s, d, ZQParamFormatSettings()) ? d : Def;
}

double TZQParamList::GetValueAsFloatDef(const std::string& Name, double Def) const {
  return rtl::StrToFloatDef(GetValues(Name), Def, ZQParamFormatSettings());
}

int TZQParamList::GetValueAsIntegerDef(const std::string& Name, int Def) const {
  return rtl::StrToIntDef(GetValues(Name), Def);
}

rtl::Variant TZQParamList::GetValueAsVariant(const std::string& Name) const { return rtl::Variant(GetValues(Name)); }

void TZQParamList::SetValueAsBool(const std::string& Name, bool Value) { SetValues(Name, Value ? "1" : "0"); }

void TZQParamList::SetValueAsDate(const std::string& Name, rtl::TDateTime Value) {
  SetValues(Name, rtl::DateToStr(Value, ZQParamFormatSettings()));
}

void TZQParamList::SetValueAsDateTime(const std::string& Name, rtl::TDateTime Value) {
  SetValues(Name, rtl::DateTimeToStr(Value, ZQParamFormatSettings()));
}

void TZQParamList::SetValueAsTime(const std::string& Name, rtl::TDateTime Value) {
  SetValues(Name, rtl::TimeToStr(Value, ZQParamFormatSettings()));
}

void TZQParamList::SetValueAsFloat(const std::string& Name, double Value) {
  SetValues(Name, rtl::FloatToStr(Value, ZQParamFormatSettings()));
}

void TZQParamList::SetValueAsInteger(const std::string& Name, int Value) { SetValues(Name, rtl::IntToStr(Value)); }

void TZQParamList::SetValueAsVariant(const std::string& Name, const rtl::Variant& Value) {
  // A boolean is stored as 1 or 0 here, not as the True or False of ValueAsVariantToStr;
  // GetValueAsBoolDef reads both.
  if ((Value.VarType() & rtl::varTypeMask) == rtl::varBoolean) SetValueAsBool(Name, Value.AsBoolean());
  else SetValues(Name, ValueAsVariantToStr(Value));
}

std::string TZQParamList::ValueAsVariantToStr(const rtl::Variant& AValue) const {
  const auto& fs = ZQParamFormatSettings();
  switch (AValue.VarType()) {
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varShortInt:
      return rtl::IntToStr(AValue.AsInteger());
    case rtl::varDouble:
    case rtl::varCurrency:
      return rtl::FloatToStr(AValue.AsDouble(), fs);
    case rtl::varDate:
      return rtl::DateTimeToStr(AValue.AsDouble(), fs);
    case rtl::varBoolean:
      return AValue.AsBoolean() ? "True" : "False";
    case rtl::varString:
    case rtl::varUString:
      return AValue.AsString();
    default: {
      std::string text;
      // The value's text only enriches the message. A failing conversion is swallowed so that it
      // does not replace the error raised below.
      try {
        text = AValue.AsString();
      } catch (const rtl::Exception&) {
      }
      throw rtl::Exception("Tipo não conhecido. " + text);
    }
  }
}

// ---------------------------------------------------------------------------
// TZQSortedObjectList
// ---------------------------------------------------------------------------

TZQSortedObjectList::TZQSortedObjectList(bool AOwnsObjects)
    : TZQCustomObjectList(AOwnsObjects), FIndex(std::make_unique<rtl::TStringList>()) {
  FIndex->SetSorted(true);
  FIndex->SetCaseSensitive(false);
  // A key equal to a stored one but for letter case is refused: after Abc, adding ABC raises.
  FIndex->SetDuplicates(rtl::dupError);
}

TZQSortedObjectList::~TZQSortedObjectList() {
  FIndex.reset();
  TZQCustomObjectList::Clear();
}

// Adding needs a key, so a usable list has to come from a class that supplies its own KeyOf.
rtl::Variant TZQSortedObjectList::KeyOf(rtl::TObject*) { throw rtl::EAbstractError("Abstract Error"); }

std::string TZQSortedObjectList::KeyToStr(const rtl::Variant& Key) { return Key.AsString(); }

// The index goes first: a duplicate key raises there, with the base list still untouched. If the
// base list then fails, the entry is taken out again. The result is the position in the base list,
// not in key order.
int TZQSortedObjectList::Add(rtl::TObject* AObject) {
  int entry = FIndex->AddObject(KeyToStr(KeyOf(AObject)), AObject);
  try {
    return TZQCustomObjectList::Add(AObject);
  } catch (...) {
    FIndex->Delete(entry);
    throw;
  }
}

void TZQSortedObjectList::Insert(int Index, rtl::TObject* AObject) {
  int entry = FIndex->AddObject(KeyToStr(KeyOf(AObject)), AObject);
  try {
    TZQCustomObjectList::Insert(Index, AObject);
  } catch (...) {
    FIndex->Delete(entry);
    throw;
  }
}

int TZQSortedObjectList::FindEntry(rtl::TObject* Item) {
  // Where duplicates are accepted a key may fit several objects, so the object itself is searched
  // for. Otherwise the key is computed afresh, so it must not change while the object is in the
  // list.
  int entry = FIndex->GetDuplicates() == rtl::dupAccept ? FIndex->IndexOfObject(Item) : GetOrderedIndex(KeyOf(Item));
  if (entry < 0) rtl::RaiseListIndexError(entry);
  return entry;
}

rtl::TObject* TZQSortedObjectList::Extract(rtl::TObject* Item) {
  int entry = FindEntry(Item);
  std::string key = FIndex->Get(entry);
  rtl::TObject* obj = FIndex->GetObject(entry);
  FIndex->Delete(entry);
  try {
    return TZQCustomObjectList::Extract(Item);
  } catch (...) {
    FIndex->InsertObject(entry, key, obj);
    throw;
  }
}

int TZQSortedObjectList::Remove(rtl::TObject* AObject) {
  // The entry is dropped while the object still exists, since finding it may read the key from the
  // object and an owning list may free it next.
  FIndex->Delete(FindEntry(AObject));
  return TZQCustomObjectList::Remove(AObject);
}

void TZQSortedObjectList::Clear() {
  TZQCustomObjectList::Clear();
  if (FIndex) FIndex->Clear();
}

int TZQSortedObjectList::GetOrderedIndex(const rtl::Variant& Key) {
  int i;
  return GetClosestOrderedIndex(Key, i) ? i : -1;
}

// For a missing key AIndex gets the place where it would be inserted: with keys a and c, b gives
// false and 1. The index counts in key order.
bool TZQSortedObjectList::GetClosestOrderedIndex(const rtl::Variant& Key, int& AIndex) {
  return FIndex->Find(KeyToStr(Key), AIndex);
}

rtl::TObject* TZQSortedObjectList::GetOrderedItem(const rtl::Variant& Key) {
  int i = GetOrderedIndex(Key);
  return i < 0 ? nullptr : FIndex->GetObject(i);
}

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

void ZQBrowseFolder(const std::string& Path, const std::string& Mask, int Attr, bool Recursive,
                    TZQBrowseFolderFunc Callback, void* Data, const std::string& SubPath) {
  // Path stays the root through the recursion while SubPath grows, a and then a/b, so the callback
  // gets folders relative to Path.
  std::string dir = rtl::IncludeTrailingPathDelimiter(Path);
  if (!SubPath.empty()) dir = rtl::IncludeTrailingPathDelimiter(dir + SubPath);
  rtl::TSearchRec sr;
  // Mask and Attr select folders too: with *.txt a folder named docs is not found and so not
  // entered.
  if (rtl::FindFirst(dir + Mask, Attr, sr) != 0) return;
  // Ends the search on every way out, also when the callback raises.
  struct Closer {
    rtl::TSearchRec& Sr;
    ~Closer() { rtl::FindClose(Sr); }
  } closer{sr};
  do {
    const bool isDir = (sr.Attr & rtl::faDirectory) != 0;
    // Skips . and .., which would recurse without end, and other folders with a leading dot. In a
    // do loop, continue still runs FindNext.
    if (isDir && !sr.Name.empty() && sr.Name[0] == '.') continue;
    // A false answer keeps the walk out of that folder but does not end it.
    if (!Callback(SubPath, sr, Data) || !isDir || !Recursive) continue;
    // A link to a folder is reported but not entered: it may lead outside
    // the walked tree or back into it.
    struct stat st {};
    if (lstat((dir + sr.Name).c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
    ZQBrowseFolder(Path, Mask, Attr, Recursive, Callback, Data, SubPath.empty() ? sr.Name : SubPath + "/" + sr.Name);
  } while (rtl::FindNext(sr) == 0);
}

void ZQBrowseFolder(const std::string& Path, const std::string& Mask, int Attr, bool Recursive,
                    TZQBrowseFolderFunc Callback, const std::string& SubPath) {
  // Gives the callback a valid Data pointer; the whole walk shares this one integer.
  int scratch = 0;
  ZQBrowseFolder(Path, Mask, Attr, Recursive, Callback, &scratch, SubPath);
}

namespace {

bool CharToCp1252(char32_t c, unsigned char& byte) {
  for (int b = 0; b < 256; ++b)
    if (rtl::Win1252ToCodePoint(static_cast<unsigned char>(b)) == c) {
      byte = static_cast<unsigned char>(b);
      return true;
    }
  return false;
}

}  // namespace

// Undoes a second UTF-8 encoding. The bytes C3 83 C2 A9 read as U+00C3 and U+00A9, which map to
// the Windows-1252 bytes C3 A9, the UTF-8 form of é. A line with a character outside that code
// page is left alone.
void ZQUTF8ToUnicode(rtl::TStrings* Strings) {
  for (int i = 0; i < Strings->GetCount(); ++i) {
    std::string line = Strings->Get(i);
    if (!rtl::IsValidUtf8(line)) continue;
    std::string bytes;
    bool ok = true;
    for (std::size_t pos = 0; pos < line.size() && ok;) {
      unsigned char b = 0;
      ok = CharToCp1252(rtl::Utf8Next(line, pos), b);
      if (ok) bytes += static_cast<char>(b);
    }
    // A correct é maps to the single byte E9, which is not valid UTF-8, so the line stays. Plain
    // ASCII maps to itself and needs no write.
    if (ok && bytes != line && rtl::IsValidUtf8(bytes)) Strings->Put(i, bytes);
  }
}

}  // namespace zq
