/*
 * Implements string lists in two layers. TStrings builds text, comma, delimited, name/value and
 * file conversions on a few virtual primitives such as Get, Insert and Delete, and TStringList
 * supplies those over a vector of string and object pairs. Text coming in ends in Add, so a sorted
 * list places each entry by binary search, which depends on the entries being ordered by the
 * current CompareStrings. Bulk operations run between BeginUpdate and EndUpdate, whose shared
 * counter folds the single change events into one Changing and one Changed. Each BeginUpdate
 * therefore needs its EndUpdate, also when an exception passes through.
 */
#include "platform/classes/StringList.h"
#include "platform/classes/DelimitedText.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/classes/CaseFold.h"

namespace rtl {

RTL_DEFINE_CLASS(TStrings, "Classes") {}
RTL_DEFINE_CLASS(TStringList, "Classes") {}

namespace {

// Doubles each quote character inside the text, which is how DelimitedItems tells a literal quote
// from the closing one: a"b becomes "a""b".
std::string QuoteString(std::string_view s, char quote) {
  std::string r(1, quote);
  for (char ch : s) {
    r.push_back(ch);
    if (ch == quote) r.push_back(quote);
  }
  r.push_back(quote);
  return r;
}



// Decodes byte pairs in the given order and joins surrogate pairs. D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD, and an odd byte at the
// end is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char16_t {
    auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // The bound makes sure that both bytes of the low unit exist before they are read.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        // Skips the low surrogate; the loop's own step covers the high one.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

// Encodes UTF-8 as UTF-16 in the given byte order, without a byte order mark; SaveToFile writes
// that itself. Code points from 0x10000 up become two units: 0x1F600 less 0x10000 is 0xF600,
// giving D800 + 3D and DC00 + 200.
std::string Utf8ToUtf16(std::string_view s, bool bigEndian) {
  std::string out;
  auto put = [&](char16_t u) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (bigEndian) { out.push_back(hi); out.push_back(lo); }
    else { out.push_back(lo); out.push_back(hi); }
  };
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte alone decides the length. A byte that cannot start a sequence yields 0, which
    // ends in the last branch below: one byte is consumed and U+FFFD written, so the loop moves
    // on. A sequence cut off by the end of the text takes the same branch.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len == 1) cp = c;
    else if (len > 1 && i + len <= s.size()) {
      // The mask strips the length bits from the lead byte. For C3 A9 the length is 2 and the mask
      // 0x1F, so 3 shifted by 6 plus 0x29 gives 0xE9.
      cp = c & (0xFF >> (len + 1));
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    } else len = 1;
    i += static_cast<std::size_t>(len);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      put(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// TStrings
// ---------------------------------------------------------------------------

void TStrings::Error(const std::string& msg) const { throw EStringListError(msg); }

void TStrings::IndexError(int index) const { Error("List index out of bounds (" + std::to_string(index) + ")"); }

// Replacement for lists that can only insert and delete. The object is fetched first because
// Delete removes it along with the string. TStringList overrides this and changes the entry in
// place.
void TStrings::Put(int index, const std::string& s) {
  TObject* obj = GetObject(index);
  Delete(index);
  InsertObject(index, s, obj);
}

// A list without room for objects reports null here and ignores PutObject, so AddObject and
// InsertObject on it store just the string.
TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& s) {
  int result = GetCount();
  Insert(result, s);
  return result;
}

int TStrings::AddObject(const std::string& s, TObject* obj) {
  int result = Add(s);
  PutObject(result, obj);
  return result;
}

int TStrings::AddPair(const std::string& name, const std::string& value) {
  return Add(name + FNameValueSeparator + value);
}

// Works in two steps, so a TStringList outside an update raises its change events twice. Insert
// refuses a sorted list, and so does this.
void TStrings::InsertObject(int index, const std::string& s, TObject* obj) {
  Insert(index, s);
  PutObject(index, obj);
}

void TStrings::AddStrings(const TStrings* strings) {
  if (!strings) return;
  BeginUpdate();
  try {
    for (int i = 0; i < strings->GetCount(); ++i) AddObject(strings->Get(i), strings->GetObject(i));
  } catch (...) {
    // Without this the update count would stay above zero and the list's change events would stay
    // off.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::AddStrings(const std::vector<std::string>& strings) {
  BeginUpdate();
  try {
    for (const auto& s : strings) Add(s);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
  BeginUpdate();
  std::string s1 = Get(index1);
  TObject* o1 = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, s1);
  PutObject(index2, o1);
  EndUpdate();
}

// newIndex is the position after the entry has been taken out: moving 0 to 2 in a, b, c first
// leaves b, c and then gives b, c, a. It is checked before anything changes.
void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  if (newIndex < 0 || newIndex >= GetCount()) IndexError(newIndex);
  BeginUpdate();
  std::string s = Get(curIndex);
  TObject* obj = GetObject(curIndex);
  // Detaches the object first, so that a list owning its objects does not free the moved one in
  // Delete.
  PutObject(curIndex, nullptr);
  Delete(curIndex);
  InsertObject(newIndex, s, obj);
  EndUpdate();
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const { return CompareFolded(a, b); }

// Linear search by CompareStrings, so the case rule of the concrete list applies. TStringList
// overrides it with a binary search when sorted.
int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < GetCount(); ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

// The name is the text before the first separator. An entry without a separator has no name here
// and is passed over, even when the name asked for is empty.
int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < GetCount(); ++i) {
    std::string s = Get(i);
    auto p = s.find(FNameValueSeparator);
    if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetObject(i) == obj) return i;
  return -1;
}

// Every entry is followed by the line break, the last one too. That keeps an empty list (no text)
// distinct from a list of one empty string (one break).
std::string TStrings::GetText() const {
  std::string r;
  for (int i = 0; i < GetCount(); ++i) {
    r += Get(i);
    r += FLineBreak;
  }
  return r;
}

// Replaces the entries with the lines of the text. A break at the very end adds no empty entry,
// which matches what GetText writes: "a" plus one break gives one entry, plus two breaks gives "a"
// and "".
void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  try {
    Clear();
    std::size_t p = 0;
    // With the CR LF setting, a CR LF pair, a lone CR and a lone LF each end a line. Another line
    // break is matched exactly, so with "\n" a preceding CR stays in the entry. With an empty one
    // the whole text becomes a single entry.
    if (FLineBreak == "\r\n") {
      while (p < text.size()) {
        std::size_t start = p;
        while (p < text.size() && text[p] != '\r' && text[p] != '\n') ++p;
        Add(std::string(text.substr(start, p - start)));
        if (p < text.size() && text[p] == '\r') ++p;
        if (p < text.size() && text[p] == '\n') ++p;
      }
    } else if (!FLineBreak.empty()) {
      while (p < text.size()) {
        std::size_t e = text.find(FLineBreak, p);
        if (e == std::string_view::npos) e = text.size();
        Add(std::string(text.substr(p, e - p)));
        p = e == text.size() ? e : e + FLineBreak.size();
      }
    } else if (!text.empty()) {
      Add(std::string(text));
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// GetDelimitedText reads its format from the fields, so they are switched to comma, double quote
// and non-strict for the call and then put back.
std::string TStrings::GetCommaText() const {
  TStrings* self = const_cast<TStrings*>(this);
  char d = FDelimiter, q = FQuoteChar;
  bool strict = FStrictDelimiter;
  self->FDelimiter = ',';
  self->FQuoteChar = '"';
  self->FStrictDelimiter = false;
  std::string r = GetDelimitedText();
  self->FDelimiter = d;
  self->FQuoteChar = q;
  self->FStrictDelimiter = strict;
  return r;
}

// Borrows the format fields for SetDelimitedText in the same way and restores them on both the
// normal and the exception path.
void TStrings::SetCommaText(std::string_view text) {
  char d = FDelimiter, q = FQuoteChar;
  bool strict = FStrictDelimiter;
  FDelimiter = ',';
  FQuoteChar = '"';
  FStrictDelimiter = false;
  try {
    SetDelimitedText(text);
  } catch (...) {
    FDelimiter = d;
    FQuoteChar = q;
    FStrictDelimiter = strict;
    throw;
  }
  FDelimiter = d;
  FQuoteChar = q;
  FStrictDelimiter = strict;
}

// Quotes an entry that holds the quote character, the delimiter or, unless strict, a blank or
// control character. The entries "a b" and "c" give "a b",c with only the first one quoted.
std::string TStrings::GetDelimitedText() const {
  int n = GetCount();
  // A single empty string is written as two quotes; plain empty text would read back as an empty
  // list.
  if (n == 1 && Get(0).empty()) return std::string(2, FQuoteChar);
  std::string r;
  for (int i = 0; i < n; ++i) {
    std::string s = Get(i);
    bool quote = false;
    for (char ch : s) {
      if (ch == FQuoteChar || ch == FDelimiter || (!FStrictDelimiter && static_cast<unsigned char>(ch) <= ' ')) {
        quote = true;
        break;
      }
    }
    r += quote ? QuoteString(s, FQuoteChar) : s;
    if (i + 1 < n) r.push_back(FDelimiter);
  }
  return r;
}

// The items are parsed before Clear, so an exception during parsing leaves the old entries in
// place.
void TStrings::SetDelimitedText(std::string_view text) {
  std::vector<std::string> items = DelimitedItems(*this, text);
  BeginUpdate();
  try {
    Clear();
    for (const std::string& s : items) Add(s);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Splits text by the format's delimiter, quote and strictness, returning at most maxItems. Unless
// strict, characters up to the space separate items too, so "a b" gives two; in strict mode they
// belong to the item. A quoted item missing its closing quote runs to the end of the text.
std::vector<std::string> DelimitedItems(const TStrings& format, std::string_view text, std::size_t maxItems) {
  const char delimiter = format.GetDelimiter(), quote = format.GetQuoteChar();
  const bool strict = format.GetStrictDelimiter();
  std::vector<std::string> items;
  // The text ends at its first NUL; every step below moves past at least one
  // byte or leaves the loop, so the reading always ends.
  text = text.substr(0, text.find('\0'));
  std::size_t p = 0;
  const std::size_t n = text.size();
  const auto blank = [&](std::size_t at) { return !strict && static_cast<unsigned char>(text[at]) <= ' '; };
  const auto skipBlanks = [&] {
    while (p < n && blank(p)) ++p;
  };
  skipBlanks();
  while (p < n && items.size() < maxItems) {
    std::string s;
    if (text[p] == quote) {
      ++p;
      while (p < n) {
        if (text[p] == quote) {
          if (p + 1 < n && text[p + 1] == quote) {
            s.push_back(quote);
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s.push_back(text[p++]);
      }
    } else {
      const std::size_t start = p;
      while (p < n && text[p] != delimiter && !blank(p)) ++p;
      s.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(s));
    skipBlanks();
    if (p < n && text[p] == delimiter) {
      // A delimiter as the last character stands before one more, empty item: "a," gives "a" and
      // "", the reverse of what GetDelimitedText writes.
      if (p + 1 == n && items.size() < maxItems) items.emplace_back();
      ++p;
      skipBlanks();
    }
  }
  return items;
}

std::string TStrings::GetNames(int index) const {
  std::string s = Get(index);
  auto p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

// An absent name and a name with an empty value both give "".
std::string TStrings::GetValues(std::string_view name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::string() : GetValueFromIndex(i);
}

// An empty value deletes the entry. Replacing goes through Put and keeps the entry's object, but a
// sorted TStringList raises an error there; adding a new name works on it.
void TStrings::SetValues(std::string_view name, const std::string& value) {
  int i = IndexOfName(name);
  if (!value.empty()) {
    std::string line = std::string(name) + FNameValueSeparator + value;
    if (i < 0) Add(line);
    else Put(i, line);
  } else if (i >= 0) {
    Delete(i);
  }
}

// Accepts -1, the "not found" result of the searches, and returns "". The value starts after the
// first separator, so later separators belong to it: with '=' the entry "a=b=c" has the value
// "b=c".
std::string TStrings::GetValueFromIndex(int index) const {
  if (index < 0) return {};
  std::string s = Get(index);
  auto p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// A negative index appends a new entry, which has no name yet: with '=' as separator, -1 and "5"
// give "=5". An existing entry without a separator also counts as nameless, so its old text is
// replaced. An empty value deletes the entry.
void TStrings::SetValueFromIndex(int index, const std::string& value) {
  if (!value.empty()) {
    if (index < 0) index = Add(std::string());
    Put(index, GetNames(index) + FNameValueSeparator + value);
  } else if (index >= 0) {
    Delete(index);
  }
}

// The state change is announced before the count goes up, and EndUpdate lowers the count before
// announcing the end. TStringList's events fire only at count zero, so this order lets exactly the
// outermost pair through. Nested pairs just count.
void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

// Copies the format settings along with the entries. The objects themselves are not duplicated:
// both lists then hold the same pointers.
void TStrings::Assign(TPersistent* source) {
  auto* src = dynamic_cast<TStrings*>(source);
  if (!src) {
    TPersistent::Assign(source);
    return;
  }
  if (src == this) return;
  BeginUpdate();
  try {
    Clear();
    FDelimiter = src->FDelimiter;
    FQuoteChar = src->FQuoteChar;
    FNameValueSeparator = src->FNameValueSeparator;
    FStrictDelimiter = src->FStrictDelimiter;
    FLineBreak = src->FLineBreak;
    AddStrings(src);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Compares the strings byte for byte and in order, whatever the case setting; objects and format
// settings play no part.
bool TStrings::Equals(const TStrings* other) const {
  if (!other || other->GetCount() != GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != other->Get(i)) return false;
  return true;
}

std::vector<std::string> TStrings::ToStringArray() const {
  std::vector<std::string> r;
  r.reserve(static_cast<std::size_t>(GetCount()));
  for (int i = 0; i < GetCount(); ++i) r.push_back(Get(i));
  return r;
}

// Picks the encoding from the byte order mark, drops the mark and records the choice in FEncoding.
// Without a mark the bytes are taken unchanged as Default. UTF-16 is converted first, since the
// entries are held as UTF-8.
void TStrings::LoadFromFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view b(bytes);
  if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") {
    FEncoding = TTextEncoding::UTF8;
    SetText(b.substr(3));
  } else if (b.size() >= 2 && b.substr(0, 2) == "\xFF\xFE") {
    FEncoding = TTextEncoding::Unicode;
    SetText(Utf16ToUtf8(b.substr(2), false));
  } else if (b.size() >= 2 && b.substr(0, 2) == "\xFE\xFF") {
    FEncoding = TTextEncoding::BigEndianUnicode;
    SetText(Utf16ToUtf8(b.substr(2), true));
  } else {
    FEncoding = TTextEncoding::Default;
    SetText(b);
  }
}

// Opening the file truncates it. All encodings but Default start with the mark that LoadFromFile
// recognizes.
void TStrings::SaveToFile(const std::string& fileName, TTextEncoding encoding) const {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
  std::string text = GetText();
  switch (encoding) {
    case TTextEncoding::Default: out << text; break;
    case TTextEncoding::UTF8: out << "\xEF\xBB\xBF" << text; break;
    case TTextEncoding::Unicode: out << "\xFF\xFE" << Utf8ToUtf16(text, false); break;
    case TTextEncoding::BigEndianUnicode: out << "\xFE\xFF" << Utf8ToUtf16(text, true); break;
  }
  if (!out) throw EWriteError("Stream write error");
}

// ---------------------------------------------------------------------------
// TStringList
// ---------------------------------------------------------------------------

TStringList::~TStringList() {
  // The handlers go first, so nothing the freed objects do to this list can raise an event during
  // destruction.
  FOnChange = nullptr;
  FOnChanging = nullptr;
  if (FOwnsObjects)
    for (Entry& e : FList) FreeAndNil(e.Obj);
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) IndexError(index);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return FList[static_cast<std::size_t>(index)].S;
}

// Refused on a sorted list, because new text could leave the entry out of the order that Find
// relies on.
void TStringList::Put(int index, const std::string& s) {
  if (FSorted) Error("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  FList[static_cast<std::size_t>(index)].S = s;
  Changed();
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FList[static_cast<std::size_t>(index)].Obj;
}

// Only swaps the pointer. A previous object is not freed, even when the list owns its objects, so
// the caller has to deal with it.
void TStringList::PutObject(int index, TObject* obj) {
  CheckIndex(index);
  Changing();
  FList[static_cast<std::size_t>(index)].Obj = obj;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) {
  if (FSorted) Error("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) IndexError(index);
  InsertItem(index, s, nullptr);
}

// Shared by Insert and AddObject without checks of its own. AddObject needs it to reach a sorted
// list, which Insert refuses; the caller guarantees a valid index that keeps the order.
void TStringList::InsertItem(int index, const std::string& s, TObject* obj) {
  Changing();
  FList.insert(FList.begin() + index, Entry{s, obj});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* obj = FList[static_cast<std::size_t>(index)].Obj;
  // The entry is gone before its object is freed, so a destructor that looks at the list does not
  // find the dying object.
  FList.erase(FList.begin() + index);
  if (FOwnsObjects) FreeAndNil(obj);
  Changed();
}

// An already empty list raises no events. Otherwise the entries are swapped out before their
// objects are freed, so the list is empty while destructors run.
void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<Entry> old;
  old.swap(FList);
  if (FOwnsObjects)
    for (Entry& e : old) FreeAndNil(e.Obj);
  Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

// Unsorted lists append. Sorted lists insert where Find points, and FDuplicates is consulted only
// there: dupIgnore returns the existing entry's index without storing obj, dupError raises, and
// dupAccept puts the new entry before its equals.
int TStringList::AddObject(const std::string& s, TObject* obj) {
  int index;
  if (!FSorted) {
    index = GetCount();
  } else if (Find(s, index)) {
    switch (FDuplicates) {
      case dupIgnore: return index;
      case dupError: Error("String list does not allow duplicates");
      case dupAccept: break;
    }
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(FList[static_cast<std::size_t>(index1)], FList[static_cast<std::size_t>(index2)]);
  Changed();
}

int TStringList::IndexOf(std::string_view s) const {
  if (FSorted) {
    int index;
    return Find(s, index) ? index : -1;
  }
  // The entries are compared where they are, without a copy each.
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (CompareStrings(FList[i].S, s) == 0) return static_cast<int>(i);
  return -1;
}

// Gives the same text as the base version, but computes the size first and avoids copying each
// entry.
std::string TStringList::GetText() const {
  const std::string& br = GetLineBreak();
  std::size_t size = 0;
  for (const auto& item : FList) size += item.S.size() + br.size();
  std::string r;
  r.reserve(size);
  for (const auto& item : FList) {
    r += item.S;
    r += br;
  }
  return r;
}

// Binary search that is valid only while the entries are ordered by CompareStrings; it does not
// check FSorted itself. When nothing matches, index is the insertion point: looking for b in a, c
// returns false with index 1.
bool TStringList::Find(std::string_view s, int& index) const {
  bool found = false;
  int lo = 0, hi = GetCount() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareStrings(FList[static_cast<std::size_t>(mid)].S, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Ends the search at this match, as lo now exceeds hi. With dupAccept it goes on to the
        // left instead and ends at the first equal entry: b in a, b, b, c gives 1.
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int a, int b) { return list->CompareStrings(list->Get(a), list->Get(b)); });
}

// The comparison gets two positions and returns a negative number when the first belongs earlier;
// it must not alter the list. Equal entries keep their relative order. For c, a, b the positions
// sort to 1, 2, 0, and the entries are then moved in that order together with their objects.
void TStringList::CustomSort(const std::function<int(TStringList*, int, int)>& compare) {
  if (GetCount() < 2) return;
  Changing();
  // Sort positions, then rearrange: the comparison sees the list unchanged.
  std::vector<int> order(FList.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
  std::vector<Entry> sorted;
  sorted.reserve(FList.size());
  for (int i : order) sorted.push_back(std::move(FList[static_cast<std::size_t>(i)]));
  FList.swap(sorted);
  Changed();
}

// Sorts when switched on, so that Find can work from then on. Duplicates already present stay,
// whatever FDuplicates says.
void TStringList::SetSorted(bool v) {
  if (FSorted == v) return;
  if (v) Sort();
  FSorted = v;
}

void TStringList::SetCaseSensitive(bool v) {
  if (FCaseSensitive == v) return;
  FCaseSensitive = v;
  // The order depends on the comparison, so a sorted list must be rearranged under the new rule
  // before Find is used again.
  if (FSorted) Sort();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return FCaseSensitive ? CompareOrdinal(a, b) : CompareFolded(a, b);
}

// Sorting is off while the base copies, so entries are appended in source order, and duplicates
// pass unchecked. FOwnsObjects keeps its value. A source that is a TStrings but not a TStringList
// leaves this list's sorting in force, and its entries are placed and filtered by this list's own
// rules.
void TStringList::Assign(TPersistent* source) {
  if (auto* src = dynamic_cast<TStringList*>(source)) {
    if (src == this) return;
    // Settings first, so that the copied entries keep their order.
    FSorted = false;
    TStrings::Assign(source);
    FCaseSensitive = src->FCaseSensitive;
    FDuplicates = src->FDuplicates;
    FSorted = src->FSorted;
    return;
  }
  TStrings::Assign(source);
}

void TStringList::Changed() {
  if (GetUpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
  if (GetUpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

// Called at the outermost BeginUpdate and EndUpdate, both times with the count at zero, so the
// events suppressed in between are replaced by one of each.
void TStringList::SetUpdateState(bool updating) {
  if (updating) Changing();
  else Changed();
}

}  // namespace rtl
