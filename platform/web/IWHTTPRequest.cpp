/*
 * Turns the raw pieces of an HTTP request into decoded fields and holds body bytes in memory or on
 * disk. The request target and each header pass through setters that keep the raw text and also
 * fill the parsed lists. Field lists are ordered vectors searched from the front, so the first of
 * several equal names wins. Body bytes are appended to a spool, which must be finished before it
 * is read, because a spilled spool is read back through a second handle on its file.
 */
#include "platform/web/IWHTTPRequest.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/rtl/Exceptions.h"

namespace iw {
namespace {

// Gives 0 to 15 for a hex digit ('b' is 1 + 10 = 11) and -1 for anything else, which HTTPDecode
// uses to spot a malformed escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for the negative values a plain char can hold.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string HTTPDecode(std::string_view text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // An escape needs two characters after the percent sign, so a trailing "%4" is copied as
    // written. "%2B" gives 2 * 16 + 11 = 43, a real plus sign, and the continue keeps it from
    // becoming a blank below.
    if (c == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusAsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::string HTTPEncode(std::string_view text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // The high and low four bits each pick a digit: '/' is 0x2F, so 2 and 15 give "%2F".
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// THttpFields

bool THttpFields::SameName(std::string_view a, std::string_view b) const {
  return FCaseSensitive ? a == b : IEquals(a, b);
}

// A bad index makes at() throw std::out_of_range, a negative one too, since it converts to a huge
// unsigned value.
const std::string& THttpFields::Names(int index) const { return FItems.at(index).first; }
const std::string& THttpFields::ValueFromIndex(int index) const { return FItems.at(index).second; }
std::string THttpFields::Strings(int index) const {
  const auto& item = FItems.at(index);
  return item.first + "=" + item.second;
}

int THttpFields::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameName(FItems[i].first, name)) return static_cast<int>(i);
  return -1;
}

std::string THttpFields::Values(std::string_view name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::string() : FItems[i].second;
}

// Touches only the first match: with a=1 and a=2 stored, an empty value removes a=1 and Values
// then returns "2".
void THttpFields::SetValues(std::string_view name, std::string_view value) {
  int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
  } else if (i >= 0) {
    FItems[i].second = std::string(value);
  } else {
    Add(std::string(name), std::string(value));
  }
}

void THttpFields::Add(std::string name, std::string value) {
  FItems.emplace_back(std::move(name), std::move(value));
}

// The index is not checked here, so it must lie between 0 and Count() - 1.
void THttpFields::Delete(int index) { FItems.erase(FItems.begin() + index); }

// Splits before decoding, so that an encoded "%26" or "%3D" stays inside a name or value instead
// of cutting it. "a=1&&b" gives a the value "1" and b an empty one; the empty piece between is
// skipped.
void THttpFields::AddUrlEncoded(std::string_view text) {
  while (!text.empty()) {
    auto amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    if (eq == std::string_view::npos)
      Add(HTTPDecode(pair), std::string());
    else
      Add(HTTPDecode(pair.substr(0, eq)), HTTPDecode(pair.substr(eq + 1)));
  }
}

// ---------------------------------------------------------------------------
// TIWContentSpool

struct TIWContentSpool::FileHandle {
  std::FILE* File = nullptr;
  ~FileHandle() {
    if (File) std::fclose(File);
  }
};

TIWContentSpool::TIWContentSpool(std::string tempDir, std::uint64_t memoryLimit)
    : FTempDir(std::move(tempDir)), FMemoryLimit(memoryLimit) {}

TIWContentSpool::~TIWContentSpool() {
  FFile.reset();
  if (!FFileName.empty()) ::unlink(FFileName.c_str());
}

void TIWContentSpool::Append(const char* data, std::size_t size) {
  if (size == 0) return;
  // The move to disk happens once, before the new bytes are stored. With a limit of 10 and 8 bytes
  // held, 2 more stay in memory (10 > 10 is false) while 3 more trigger it. From then on the
  // non-empty FFileName sends every write to the file.
  if (FFileName.empty() && FSize + size > FMemoryLimit) {
    std::string pattern = FTempDir;
    if (pattern.empty()) pattern = "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "iwbodyXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
      throw rtl::EInOutError("Cannot create a temporary file in \"" + FTempDir +
                             "\": " + std::strerror(errno));
    FFile = std::make_unique<FileHandle>();
    FFile->File = ::fdopen(fd, "w+b");
    // Set before the check below, so that the destructor removes the file even when fdopen fails.
    FFileName = pattern;
    if (!FFile->File) {
      ::close(fd);
      throw rtl::EInOutError("Cannot open temporary file \"" + FFileName + "\"");
    }
    if (!FMemory.empty() && std::fwrite(FMemory.data(), 1, FMemory.size(), FFile->File) != FMemory.size())
      throw rtl::EInOutError("Cannot write temporary file \"" + FFileName + "\"");
    // Swapping with an empty string gives the buffer back; clear() may keep its capacity.
    std::string().swap(FMemory);
  }
  if (FFileName.empty()) {
    FMemory.append(data, size);
  } else if (std::fwrite(data, 1, size, FFile->File) != size) {
    throw rtl::EInOutError("Cannot write temporary file \"" + FFileName + "\"");
  }
  FSize += size;
}

// Bytes may still sit in the stdio buffer, where the separate handle opened by OpenStream would
// not see them.
void TIWContentSpool::Finish() {
  if (FFile && FFile->File && std::fflush(FFile->File) != 0)
    throw rtl::EInOutError("Cannot write temporary file \"" + FFileName + "\"");
}

std::unique_ptr<std::istream> TIWContentSpool::OpenStream() const {
  if (InMemory()) return std::make_unique<std::istringstream>(FMemory);
  auto in = std::make_unique<std::ifstream>(FFileName, std::ios::binary);
  if (!*in) throw rtl::EInOutError("Cannot open temporary file \"" + FFileName + "\"");
  return in;
}

std::string TIWContentSpool::ReadAll() const {
  if (InMemory()) return FMemory;
  auto in = OpenStream();
  std::string out;
  out.resize(FSize);
  in->read(out.data(), static_cast<std::streamsize>(FSize));
  // Cut to what was really read, so a short file gives a shorter text rather than zero padding.
  out.resize(static_cast<std::size_t>(in->gcount()));
  return out;
}

void THttpFile::SaveToFile(const std::string& path) const {
  // Opened before the target is truncated, so a spool that cannot be opened leaves an existing
  // file at the path alone.
  auto in = OpenStream();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw rtl::EInOutError("Cannot create file \"" + path + "\"");
  out << in->rdbuf();
  if (!out.flush()) throw rtl::EInOutError("Cannot write file \"" + path + "\"");
}

// ---------------------------------------------------------------------------
// THttpRequest

std::string THttpRequest::GetURL() const { return FScheme + "://" + FHost + FTarget; }

std::string THttpRequest::GetHeader(std::string_view name) const {
  for (const auto& [n, v] : FHeaders)
    if (IEquals(n, name)) return v;
  return std::string();
}

std::string THttpRequest::GetRawBody() const { return FBody ? FBody->ReadAll() : std::string(); }

std::unique_ptr<std::istream> THttpRequest::GetPostStream() const {
  if (FBody) return FBody->OpenStream();
  return std::make_unique<std::istringstream>(std::string());
}

void THttpRequest::SetTarget(std::string target) {
  FTarget = std::move(target);
  // The views point into FTarget, so the move above must come first. For "/a%20b?x=1#top" FPath
  // becomes "/a b" and FQuery "x=1", while FTarget keeps the full text.
  std::string_view t = FTarget;
  auto q = t.find('?');
  std::string_view rawPath = t.substr(0, q);
  FQuery = q == std::string_view::npos ? std::string() : std::string(t.substr(q + 1));
  auto hash = FQuery.find('#');
  if (hash != std::string::npos) FQuery.erase(hash);
  // In a path a plus sign is literal; only the query fields read it as a blank.
  FPath = HTTPDecode(rawPath, false);
  if (FPath.empty()) FPath = "/";
  FQueryFields.Clear();
  FQueryFields.AddUrlEncoded(FQuery);
}

// When a header such as User-Agent repeats, its own field holds the last value, while GetHeader
// returns the first.
void THttpRequest::AddHeader(std::string name, std::string value) {
  if (IEquals(name, "Cookie")) {
    // Browsers join their cookies with "; " (a semicolon and a blank). The
    // HTTP library hands header values over percent-decoded, so a value the
    // page stored encoded ("width%3D482%3Bheight%3D338") arrives holding a
    // bare ";": only a semicolon followed by white space (or the end)
    // separates two cookies.
    auto separator = [](std::string_view s) {
      for (std::size_t i = s.find(';'); i != std::string_view::npos; i = s.find(';', i + 1))
        if (i + 1 == s.size() || s[i + 1] == ' ' || s[i + 1] == '\t') return i;
      return std::string_view::npos;
    };
    std::string_view rest = value;
    while (!rest.empty()) {
      auto semi = separator(rest);
      std::string_view item = Trim(rest.substr(0, semi));
      rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      if (item.empty()) continue;
      // The first "=" ends the name, so "k=a=b" gives k the value "a=b"; an item without one is
      // dropped.
      auto eq = item.find('=');
      if (eq == std::string_view::npos) continue;
      std::string_view v = Trim(item.substr(eq + 1));
      // The size check keeps a lone quote from counting as both the opening and the closing one.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      FCookieFields.Add(std::string(Trim(item.substr(0, eq))), std::string(v));
    }
  } else if (IEquals(name, "User-Agent")) {
    FUserAgent = value;
  } else if (IEquals(name, "Content-Type")) {
    FContentType = value;
  } else if (IEquals(name, "Content-Length")) {
    char* end = nullptr;
    long long n = std::strtoll(value.c_str(), &end, 10);
    // Trailing text, as in "12x", or a negative number counts as no announced length.
    FContentLength = (end && *end == '\0' && n >= 0) ? n : -1;
  } else if (IEquals(name, "Host")) {
    FHost = value;
  }
  // Moved only at the end, since the cookie views above point into value.
  FHeaders.emplace_back(std::move(name), std::move(value));
}

}  // namespace iw
