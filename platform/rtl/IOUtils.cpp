/*
 * Decides whether a path stays below a root and moves whole files through `TFileStream`. `Resolve`
 * first turns the root and the candidate into paths without links, then `Within` compares the two
 * as normalised text. `TryJoinPathInside` adds checks on the raw text before it looks at the disk,
 * and `JoinPathInside` turns its refusal into an exception. The file helpers keep no state: each
 * opens a stream for the length of one call.
 */
#include "platform/rtl/IOUtils.h"

#include <filesystem>

#include "platform/rtl/Streams.h"

namespace rtl {

namespace fs = std::filesystem;

namespace {

// The path with every existing part resolved through symbolic links.
bool Resolve(const fs::path& p, fs::path& out) {
  std::error_code ec;
  out = fs::weakly_canonical(p, ec);
  return !ec;
}

// A common prefix is not enough: "/srv/database" starts with "/srv/data", but the next character
// is "b" and not "/", so it counts as outside.
bool Within(const fs::path& root, const fs::path& p) {
  auto r = root.lexically_normal().string();
  auto s = p.lexically_normal().string();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  if (s == r) return true;
  if (r == "/") return !s.empty() && s[0] == '/';
  return s.size() > r.size() && s.compare(0, r.size(), r) == 0 && s[r.size()] == '/';
}

}  // namespace

bool IsPathInside(std::string_view root, std::string_view path) {
  fs::path r, p;
  if (!Resolve(fs::path(std::string(root)), r) || !Resolve(fs::path(std::string(path)), p)) return false;
  return Within(r, p);
}

bool TryJoinPathInside(std::string_view root, std::string_view relative, std::string& out) {
  if (root.empty() || relative.find('\0') != std::string_view::npos) return false;
  if (!relative.empty() && (relative[0] == '/' || relative[0] == '\\')) return false;
  // Refuse ".." in any spelling of the separator, before anything is resolved.
  std::size_t start = 0;
  // With `<=` the empty piece after a trailing separator is looked at too, and `start` then passes
  // the end. Only a piece that is exactly ".." is refused; "..b" is an ordinary name.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  fs::path r;
  if (!Resolve(fs::path(std::string(root)), r)) return false;
  fs::path joined = r / fs::path(std::string(relative));
  fs::path resolved;
  if (!Resolve(joined, resolved) || !Within(r, resolved)) return false;
  // `resolved` serves the check alone. The caller gets the joined path, in which links below the
  // root keep their own names.
  out = joined.lexically_normal().string();
  return true;
}

std::string JoinPathInside(std::string_view root, std::string_view relative) {
  std::string out;
  if (!TryJoinPathInside(root, relative, out))
    throw EInOutError("The path \"" + std::string(relative) + "\" leaves its folder");
  return out;
}

std::string ReadAllText(const std::string& fileName) {
  TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
  return f.ReadString();
}

TBytes ReadAllBytes(const std::string& fileName) {
  std::string s = ReadAllText(fileName);
  return TBytes(s.begin(), s.end());
}

void WriteAllText(const std::string& fileName, std::string_view text) {
  TFileStream f(fileName, fmCreate);
  f.WriteString(text);
}

void WriteAllBytes(const std::string& fileName, const TBytes& bytes) {
  TFileStream f(fileName, fmCreate);
  // `data()` of an empty vector may be null, so no write is made for it.
  if (!bytes.empty()) f.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

}  // namespace rtl
