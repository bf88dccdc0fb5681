// Files, paths, folder searches and GUIDs of the SysUtils unit.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

namespace rtl {

namespace fs = std::filesystem;

// Handles paths as plain text cut at PathDelim, and wraps POSIX and std::filesystem calls whose
// failures mostly come back as return values rather than exceptions. A folder search is a
// snapshot: FindFirst reads, filters and sorts the whole folder into a state held by the caller's
// search record, FindNext hands out one entry per call, and FindClose drops the state. The GUID
// functions create random values, write them as hex text in three styles and parse the hyphenated
// form back.
std::string ExtractFileName(std::string_view path) {
  std::size_t p = path.rfind(PathDelim);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// The result keeps its dot, and only a dot after the last delimiter counts: "/a.b/c" has its dot
// at 2 and its slash at 4, so the result is empty. A leading dot counts too, so ".profile" is
// returned whole.
std::string ExtractFileExt(std::string_view path) {
  std::size_t slash = path.rfind(PathDelim);
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(path.substr(dot));
}

std::string ExtractFilePath(std::string_view path) {
  std::size_t p = path.rfind(PathDelim);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  std::size_t p = path.rfind(PathDelim);
  if (p == std::string_view::npos) return {};
  // For "/a" the only delimiter is at 0, and cutting there would give an empty string instead of
  // the root.
  if (p == 0) return "/";
  return std::string(path.substr(0, p));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  std::size_t slash = path.rfind(PathDelim);
  std::size_t dot = path.rfind('.');
  // Without a dot in the last path part, ext is appended to the whole path. Otherwise it replaces
  // the old extension, so an empty ext strips it.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(path) + std::string(ext);
  return std::string(path.substr(0, dot)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string s(path);
  if (s.empty() || s.back() != PathDelim) s.push_back(PathDelim);
  return s;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  std::string s(path);
  // One delimiter at most is removed, and the size test keeps the root "/" whole.
  if (s.size() > 1 && s.back() == PathDelim) s.pop_back();
  return s;
}

// The path is normalised as text, so symbolic links stay unresolved and the file need not exist.
// An empty path becomes the current folder: joining gives "/cur/", and the last delimiter is then
// dropped.
std::string ExpandFileName(std::string_view path) {
  fs::path p{std::string(path)};
  if (p.is_relative()) p = fs::path(GetCurrentDir()) / p;
  std::string s = p.lexically_normal().string();
  // "/a/.." leaves "/" and "/a/b/.." leaves "/a/": keep the platform's form
  // without a trailing delimiter unless the input had one.
  if (s.size() > 1 && s.back() == PathDelim && !(path.size() > 0 && path.back() == PathDelim)) s.pop_back();
  return s;
}

bool IsRelativePath(std::string_view path) { return path.empty() || path[0] != PathDelim; }

bool FileExists(const std::string& fileName) {
  struct stat st{};
  // stat follows symbolic links, so a link counts as its target and a dangling link does not exist
  // here. Whatever is not a directory passes, devices and pipes included.
  return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& dir) {
  struct stat st{};
  return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(dir), ec);
  // The folder itself decides the result, because create_directories returns false when the whole
  // path was already there.
  return DirectoryExists(dir);
}

// mkdir makes one level and fails when the folder exists; ForceDirectories accepts both cases.
bool CreateDir(const std::string& dir) { return !dir.empty() && ::mkdir(dir.c_str(), 0777) == 0; }

bool RemoveDir(const std::string& dir) { return !dir.empty() && ::rmdir(dir.c_str()) == 0; }

bool DeleteFile(const std::string& fileName) {
  struct stat st{};
  // lstat looks at the link itself, so a link to a directory can be deleted here and its target
  // stays.
  if (fileName.empty() || ::lstat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(fileName.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  // The platform refuses to replace an existing file.
  struct stat st{};
  // rename would silently replace an existing file, so the target is tested first; with lstat even
  // a dangling link counts as taken.
  if (::lstat(newName.c_str(), &st) == 0) return false;
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool CopyFile(const std::string& source, const std::string& dest, bool failIfExists) {
  if (!FileExists(source)) return false;
  std::error_code ec;
  // With none, copy_file reports an existing target through ec and the result is false.
  auto opts = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(fs::path(source), fs::path(dest), opts, ec) && !ec;
}

namespace {

TDateTime LocalFromTimespec(const timespec& ts) {
  // tv_nsec counts forward from tv_sec even before 1970: half a second before the epoch is -1 s
  // plus 500,000,000 ns, which gives -500 ms.
  Int64 ms = static_cast<Int64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
  return UTCToLocal(UnixMsToDateTime(ms));
}

}  // namespace

bool FileAge(const std::string& fileName, TDateTime& age) {
  struct stat st{};
  if (::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  age = LocalFromTimespec(st.st_mtim);
  return true;
}

bool FileSetDate(const std::string& fileName, TDateTime age) {
  Int64 ms = DateTimeToUnixMs(LocalToUTC(age));
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; only the modification time in times[1] is set.
  times[0].tv_nsec = UTIME_OMIT;
  // Seconds round down, not toward zero, because tv_nsec must not be negative: -1 ms gives -((1 +
  // 999) / 1000) = -1 s, with 999 ms left over.
  Int64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  times[1].tv_sec = static_cast<time_t>(secs);
  times[1].tv_nsec = static_cast<long>((ms - secs * 1000) * 1'000'000);
  return ::utimensat(AT_FDCWD, fileName.c_str(), times, 0) == 0;
}

Int64 FileSize(const std::string& fileName) {
  struct stat st{};
  // -1 marks a missing file or a directory, which keeps 0 free for an empty file.
  if (::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

std::string GetCurrentDir() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

// The current folder belongs to the whole process, so this also changes what ExpandFileName and
// relative searches refer to in other threads.
bool SetCurrentDir(const std::string& dir) { return ::chdir(dir.c_str()) == 0; }

std::string GetTempPath() {
  const char* t = std::getenv("TMPDIR");
  std::string dir = (t && *t && DirectoryExists(t)) ? t : "/tmp";
  return IncludeTrailingPathDelimiter(dir);
}

std::string GetTempFileName(std::string_view prefix, std::string_view dir) {
  std::string folder = dir.empty() ? GetTempPath() : IncludeTrailingPathDelimiter(dir);
  std::string p;
  for (char c : prefix.substr(0, 3))
    if (c != PathDelim && c != '\0') p.push_back(c);
  std::string tmpl = folder + p + "XXXXXX.tmp";
  // mkostemps replaces the six X in place and creates the file, which reserves the name; 4 is the
  // length of ".tmp", which it must leave alone. The empty file stays on disk after the close.
  int fd = ::mkostemps(tmpl.data(), 4, O_CLOEXEC);
  if (fd < 0) throw EInOutError("Cannot create a temporary file in \"" + folder + "\"");
  ::close(fd);
  return tmpl;
}

// ---------------------------------------------------------------------------
// Folder searches.
// ---------------------------------------------------------------------------

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Taken literally this mask would demand a dot; here it also matches names without one.
  if (mask == "*.*") mask = "*";
  // Iterative wildcard match with one backtracking point for the last "*".
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
    return a == b;
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      // Lets the last "*" swallow one more character and tries again. For "aab" and "*ab", "a"
      // matches but "b" fails on the second "a"; the star then takes the first "a" and "ab" fits.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Mask characters left over mean failure: "ab" against "ab?" stops at 2 of 3.
  return m == mask.size();
}

namespace {

struct TFindState {
  std::vector<TSearchRec> Entries;
  std::size_t Next = 0;
};

// Returns the attribute bits, or -1 when the entry cannot be read, for example because it vanished
// after readdir. On success st describes the link's target, or the link itself when the target is
// missing; FindFirst takes size and time from it.
int AttrOf(const std::string& full, const std::string& name, struct stat& st) {
  struct stat lst{};
  int attr = 0;
  bool link = ::lstat(full.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
  if (::stat(full.c_str(), &st) != 0) {
    if (!link) return -1;
    st = lst;  // a dangling link is listed as what it is
  }
  if (link) attr |= faSymLink;
  if (S_ISDIR(st.st_mode)) attr |= faDirectory;
  else if (S_ISREG(st.st_mode)) attr |= faArchive;
  else attr |= faSysFile;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
  // Other failures of access, such as ENOENT for a dangling link, do not make an entry read-only.
  if (::access(full.c_str(), W_OK) != 0 && errno == EACCES) attr |= faReadOnly;
  return attr;
}

// Copies the fields one by one so that the caller's FindHandle and ExcludeAttr survive. ENOENT
// tells both "no more entries" and "no search open".
int Deliver(TSearchRec& sr) {
  auto* state = static_cast<TFindState*>(sr.FindHandle.get());
  if (!state || state->Next >= state->Entries.size()) return ENOENT;
  const TSearchRec& e = state->Entries[state->Next++];
  sr.TimeStamp = e.TimeStamp;
  sr.Size = e.Size;
  sr.Attr = e.Attr;
  sr.Name = e.Name;
  return 0;
}

}  // namespace

int FindFirst(const std::string& path, int attr, TSearchRec& sr) {
  // Drops the state of an earlier search first, so that a failing opendir leaves sr without old
  // entries.
  FindClose(sr);
  std::string dir = ExtractFilePath(path);
  std::string mask = ExtractFileName(path);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return errno ? errno : ENOENT;
  auto state = std::make_shared<TFindState>();
  // Only hidden, system and directory entries can be shut out. With attr 0 all three are;
  // read-only files and links to plain files pass regardless.
  sr.ExcludeAttr = ~attr & (faHidden | faSysFile | faDirectory);
  while (dirent* ent = ::readdir(d)) {
    std::string name = ent->d_name;
    if (!MatchesMask(name, mask)) continue;
    struct stat st{};
    int a = AttrOf(dir + name, name, st);
    if (a < 0 || (a & sr.ExcludeAttr) != 0) continue;
    TSearchRec e;
    e.Name = name;
    e.Attr = a;
    e.Size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    e.TimeStamp = LocalFromTimespec(st.st_mtim);
    state->Entries.push_back(std::move(e));
  }
  ::closedir(d);
  // readdir promises no order; sorting by the bytes of the name makes the results repeatable.
  std::sort(state->Entries.begin(), state->Entries.end(),
            [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
  sr.FindHandle = state;
  return Deliver(sr);
}

int FindNext(TSearchRec& sr) { return Deliver(sr); }

void FindClose(TSearchRec& sr) { sr.FindHandle.reset(); }

// ---------------------------------------------------------------------------
// GUIDs.
// ---------------------------------------------------------------------------

TGUID CreateGUID() {
  Byte b[16];
  SecureRandomBytes(b, sizeof b);
  b[6] = static_cast<Byte>((b[6] & 0x0F) | 0x40);  // version 4: random
  b[8] = static_cast<Byte>((b[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  TGUID g;
  // High byte first, so GuidHex writes the bytes in the order b[0] to b[15]: 0x12 and 0x34 at the
  // front start the text with "1234".
  g.D1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  g.D2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
  g.D3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
  for (int i = 0; i < 8; ++i) g.D4[static_cast<std::size_t>(i)] = b[8 + i];
  return g;
}

namespace {

std::string GuidHex(const TGUID& g, bool hyphens) {
  std::string s = IntToHex(g.D1, 8);
  if (hyphens) s += '-';
  s += IntToHex(g.D2, 4);
  if (hyphens) s += '-';
  s += IntToHex(g.D3, 4);
  if (hyphens) s += '-';
  for (int i = 0; i < 8; ++i) {
    if (hyphens && i == 2) s += '-';
    s += IntToHex(g.D4[static_cast<std::size_t>(i)], 2);
  }
  return s;
}

}  // namespace

std::string GUIDToString(const TGUID& g) { return "{" + GuidHex(g, true) + "}"; }
std::string GUIDToHexId(const TGUID& g) { return GuidHex(g, false); }
std::string GUIDToLowerString(const TGUID& g) { return LowerCase(GuidHex(g, true)); }

bool TryStringToGUID(std::string_view s, TGUID& g) {
  // The braces must come as a pair; 38 characters with them or 36 without are accepted.
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
  std::string hex;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    char c = s[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    hex.push_back(c);
  }
  auto part = [&](std::size_t from, std::size_t len) {
    UInt64 v = 0;
    for (std::size_t i = from; i < from + len; ++i) {
      char c = hex[i];
      // Setting bit 0x20 lowers a letter, so "F" and "f" both give 15. The loop above has let only
      // hex digits through.
      v = v * 16 + static_cast<UInt64>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
  };
  // g is written only after the whole text has passed, so a failed parse leaves it unchanged.
  g.D1 = static_cast<std::uint32_t>(part(0, 8));
  g.D2 = static_cast<std::uint16_t>(part(8, 4));
  g.D3 = static_cast<std::uint16_t>(part(12, 4));
  for (std::size_t i = 0; i < 8; ++i) g.D4[i] = static_cast<Byte>(part(16 + 2 * i, 2));
  return true;
}

TGUID StringToGUID(std::string_view s) {
  TGUID g;
  if (!TryStringToGUID(s, g)) throw EConvertError("'" + std::string(s) + "' is not a valid GUID value");
  return g;
}

}  // namespace rtl
