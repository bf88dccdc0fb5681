/*
 * Keeps ini text as sections of lines, so that comments and blank lines survive a read and a
 * write. The constructor parses the file into `FData`; the typed readers look values up there as
 * strings and convert them, falling back to the caller's default. Writers turn values into
 * strings, change `FData` and then call `Modified`, which is where `TIniFile` saves through
 * `UpdateFile`. The first match of a name wins. Names and values are checked before anything is
 * stored, so a rejected write changes nothing.
 */
#include "platform/vcl/IniFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vcl {

namespace {

// The casts matter: `tolower` is undefined for negative values, which a plain char above 127 can
// be.
bool SameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Tells whether `Parse` would change the value on reading it back, as it trims outer blanks and
// removes one pair of matching quotes. The value "a", quotes included, is written as ""a"" and
// loses just the outer pair.
bool NeedsQuotes(std::string_view v) {
  if (v.empty()) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(v.front()) || blank(v.back())) return true;
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// A line break inside a name or value would be read back as a separate line, so it is refused.
void CheckText(std::string_view what, std::string_view s) {
  if (s.find_first_of("\r\n") != std::string_view::npos)
    throw EIniFileException(std::string(what) + " cannot hold a line break: \"" + std::string(s) + "\"");
}

}  // namespace

// ---------------------------------------------------------------------------
// TIniData.
// ---------------------------------------------------------------------------

void TIniData::Parse(std::string_view text) {
  FSections.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // `current` points into `FSections`, whose elements `push_back` may move. It stays valid because
  // it is set again right after each push, and the leading lines are inserted only after the loop.
  Section* current = nullptr;
  std::vector<Line> leading;  // lines before the first section are kept in an unnamed one
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view t = Trim(raw);
    // Text ending in a newline leaves an empty last piece; dropping it keeps each save from adding
    // a blank line.
    if (nl == std::string_view::npos && t.empty()) break;
    if (!t.empty() && t.front() == '[') {
      auto close = t.find(']');
      // With no closing bracket the rest of the line is the name, so [abc gives abc. Text after
      // the bracket is not kept.
      std::string name(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      // A header seen again continues the first section of that name, so `Text` writes the two
      // merged.
      current = FindSection(name);
      if (!current) {
        FSections.push_back({name, {}});
        current = &FSections.back();
      }
      continue;
    }
    Line line;
    auto eq = t.find('=');
    // Lines without a name=value pair are stored raw with an empty name, which is how the other
    // methods tell them from values.
    if (t.empty() || t.front() == ';' || t.front() == '#' || eq == std::string_view::npos) {
      line.Value = std::string(raw);
    } else {
      line.Name = std::string(Trim(t.substr(0, eq)));
      std::string_view v = Trim(t.substr(eq + 1));
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      line.Value = std::string(v);
      if (line.Name.empty()) line = {{}, std::string(raw)};
    }
    if (current) {
      // A repeated name keeps its first value, as lookups find the first.
      current->Lines.push_back(std::move(line));
    } else {
      leading.push_back(std::move(line));
    }
  }
  if (!leading.empty()) FSections.insert(FSections.begin(), Section{"", std::move(leading)});
}

std::string TIniData::Text() const {
  std::string out;
  for (const auto& s : FSections) {
    if (!s.Name.empty() || &s != &FSections.front()) out += "[" + s.Name + "]\n";
    for (const auto& l : s.Lines) {
      if (l.Name.empty()) {
        out += l.Value + "\n";
      } else {
        out += l.Name + "=";
        out += NeedsQuotes(l.Value) ? "\"" + l.Value + "\"" : l.Value;
        out += "\n";
      }
    }
  }
  return out;
}

TIniData::Section* TIniData::FindSection(std::string_view name) {
  for (auto& s : FSections)
    if (SameAscii(s.Name, name)) return &s;
  return nullptr;
}

const TIniData::Section* TIniData::FindSection(std::string_view name) const {
  return const_cast<TIniData*>(this)->FindSection(name);
}

bool TIniData::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

// The pointer leads into the stored line, so a later write, delete or parse can leave it dangling;
// use or copy it at once.
const std::string* TIniData::Find(std::string_view section, std::string_view ident) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  for (const auto& l : s->Lines)
    if (!l.Name.empty() && SameAscii(l.Name, ident)) return &l.Value;
  return nullptr;
}

bool TIniData::ValueExists(std::string_view section, std::string_view ident) const {
  return Find(section, ident) != nullptr;
}

void TIniData::AddSection(std::string_view section) {
  CheckText("A section name", section);
  // `Parse` cuts a header at its first closing bracket and trims it, so such names would read back
  // differently.
  if (section.find(']') != std::string_view::npos || Trim(section) != section || section.empty())
    throw EIniFileException("Invalid section name \"" + std::string(section) + "\"");
  if (!FindSection(section)) FSections.push_back({std::string(section), {}});
}

void TIniData::Write(std::string_view section, std::string_view ident, std::string_view value) {
  CheckText("A name", ident);
  CheckText("A value", value);
  // These names would not read back: `Parse` splits at the first equals sign, trims, and takes a
  // line starting with [, ; or # as a header or comment.
  if (ident.empty() || Trim(ident) != ident || ident.find('=') != std::string_view::npos || ident.front() == '[' ||
      ident.front() == ';' || ident.front() == '#')
    throw EIniFileException("Invalid name \"" + std::string(ident) + "\"");
  // Runs before the lookup, so `s` cannot be null and is taken after any growth of `FSections`.
  AddSection(section);
  Section* s = FindSection(section);
  for (auto& l : s->Lines)
    if (!l.Name.empty() && SameAscii(l.Name, ident)) {
      l.Value = std::string(value);
      return;
    }
  // New names go after the last value, before trailing blank lines.
  auto at = s->Lines.end();
  while (at != s->Lines.begin() && std::prev(at)->Name.empty() && Trim(std::prev(at)->Value).empty()) --at;
  s->Lines.insert(at, Line{std::string(ident), std::string(value)});
}

// Only the first match goes; if the name is repeated in the section, the next one becomes the
// value found.
bool TIniData::DeleteKey(std::string_view section, std::string_view ident) {
  Section* s = FindSection(section);
  if (!s) return false;
  auto it = std::find_if(s->Lines.begin(), s->Lines.end(),
                         [&](const Line& l) { return !l.Name.empty() && SameAscii(l.Name, ident); });
  if (it == s->Lines.end()) return false;
  s->Lines.erase(it);
  return true;
}

bool TIniData::EraseSection(std::string_view section) {
  auto it = std::find_if(FSections.begin(), FSections.end(), [&](const Section& s) { return SameAscii(s.Name, section); });
  if (it == FSections.end()) return false;
  FSections.erase(it);
  return true;
}

// Lines before the first header are not listed here, though `Find` reaches them with an empty
// section name.
std::vector<std::string> TIniData::Sections() const {
  std::vector<std::string> r;
  for (const auto& s : FSections)
    if (!s.Name.empty()) r.push_back(s.Name);
  return r;
}

std::vector<std::string> TIniData::Keys(std::string_view section) const {
  std::vector<std::string> r;
  if (const Section* s = FindSection(section))
    for (const auto& l : s->Lines)
      if (!l.Name.empty()) r.push_back(l.Name);
  return r;
}

// ---------------------------------------------------------------------------
// TCustomIniFile.
// ---------------------------------------------------------------------------

TCustomIniFile::TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {
  // A file that cannot be opened leaves `FData` empty and raises nothing.
  std::ifstream f(FFileName, std::ios::binary);
  if (f) {
    std::stringstream ss;
    ss << f.rdbuf();
    FData.Parse(ss.str());
  }
}

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
  const std::string* v = FData.Find(section, ident);
  return v ? *v : std::string(def);
}

void TCustomIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  FData.Write(section, ident, value);
  Modified();
}

// Splits off the sign and the base prefix by hand and leaves the digits to `strtoll`: -$10 is
// minus, base 16, and gives -16.
int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const {
  const std::string* v = FData.Find(section, ident);
  if (!v || v->empty()) return def;
  std::string s = *v;
  int base = 10;
  size_t start = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    start = 1;
  }
  if (s.compare(start, 1, "$") == 0) {
    base = 16;
    start += 1;
  } else if (s.compare(start, 2, "0x") == 0 || s.compare(start, 2, "0X") == 0) {
    base = 16;
    start += 2;
  }
  // `strtoll` would itself accept blanks or a second sign, so a digit must stand here; this turns
  // away --5 and a bare $.
  if (start >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[start]))) return def;
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(s.c_str() + start, &end, base);
  // `errno` reports an overflow of long long, and a character left at `end` means trailing text,
  // as in 12px.
  if (errno || *end != 0) return def;
  if (neg) n = -n;
  // Hexadecimal may use all 32 bits: $FFFFFFFF is 4294967295 and comes back as -1. Decimal
  // 2147483648 is out of range and gives `def`.
  if (n < INT32_MIN || n > (base == 16 ? static_cast<long long>(UINT32_MAX) : INT32_MAX)) return def;
  return static_cast<int>(static_cast<std::uint32_t>(n));
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
  const std::string* v = FData.Find(section, ident);
  if (!v) return def;
  if (SameAscii(*v, "true")) return true;
  if (SameAscii(*v, "false")) return false;
  // Passing the default as 1 or 0 makes empty or unreadable text, such as yes, come back as `def`.
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) const {
  const std::string* v = FData.Find(section, ident);
  if (!v || v->empty()) return def;
  std::istringstream in(*v);
  in.imbue(std::locale::classic());
  double d;
  in >> d;
  // Anything left after the number makes the whole value invalid, so 1.5x gives `def` and not 1.5.
  if (!in || in.peek() != std::char_traits<char>::eof()) return def;
  return d;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  WriteString(section, ident, buf);
}

void TCustomIniFile::ReadSection(std::string_view section, rtl::TStrings* strings) const {
  strings->Clear();
  for (const auto& k : FData.Keys(section)) strings->Add(k);
}

void TCustomIniFile::ReadSections(rtl::TStrings* strings) const {
  strings->Clear();
  for (const auto& s : FData.Sections()) strings->Add(s);
}

void TCustomIniFile::ReadSectionValues(std::string_view section, rtl::TStrings* strings) const {
  strings->Clear();
  // The key comes from the same section, so `Find` cannot return null here. For a repeated name,
  // each entry shows the first value.
  for (const auto& k : FData.Keys(section)) strings->Add(k + "=" + *FData.Find(section, k));
}

void TCustomIniFile::EraseSection(std::string_view section) {
  if (FData.EraseSection(section)) Modified();
}

void TCustomIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  if (FData.DeleteKey(section, ident)) Modified();
}

void TCustomIniFile::UpdateFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(FFileName);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The temporary file stands beside the target so the rename stays within one directory; the
  // process id keeps two processes from sharing it.
  const std::string tmp = FFileName + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) throw EIniFileException("Cannot write the file \"" + FFileName + "\"");
    f << FData.Text();
    // Buffered data may fail only when written out, so the flush comes before the check. Until the
    // rename the old file is untouched.
    f.flush();
    if (!f) {
      f.close();
      fs::remove(tmp, ec);
      throw EIniFileException("Cannot write the file \"" + FFileName + "\"");
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw EIniFileException("Cannot write the file \"" + FFileName + "\"");
  }
}

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

}  // namespace vcl
