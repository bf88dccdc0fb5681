// Compression of the server's answers: which coding a request accepts, which
// answers are worth compressing, the codings themselves (gzip, brotli) and the
// memory cache of compressed static files.
//
// The cost per answer is bounded: brotli runs at a middle quality and gzip at
// its usual level (both settings of the server controller), answers below a
// minimum size and types that are compressed already (images, archives,
// fonts of the compressed kinds, media) go out as they are, and a static file
// is compressed once per version (path, size and modification time) and then
// served from the cache.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace iw {

/// A content coding the server produces.
enum class TIWContentEncoding { ceIdentity, ceGzip, ceBrotli };

/// The coding's name as in Content-Encoding ("", "gzip", "br").
const char* ContentEncodingName(TIWContentEncoding encoding);

/// The coding for an answer to a request with this Accept-Encoding header
/// (RFC 9110): the acceptable coding of highest weight among br and gzip,
/// br on a tie; "*" stands for codings not named; a weight of 0 refuses a
/// coding. Identity wins only when the header names it (or "*") with a
/// higher weight than every coding. An absent or empty header: identity.
TIWContentEncoding ChooseContentEncoding(std::string_view acceptEncoding);

/// Whether answers of this Content-Type gain from compression: text, scripts,
/// style sheets, JSON, XML, SVG, icons and uncompressed fonts. Images,
/// archives, media, compressed fonts and unknown binary types do not.
bool IsCompressibleType(std::string_view contentType);

/// `data` in `encoding` at `level` (brotli quality 0..11, gzip level 1..9;
/// clamped). Answers false, leaving `out` unspecified, when the coding
/// fails or for identity.
bool CompressText(std::string_view data, TIWContentEncoding encoding, int level, std::string& out);

/// The suffix a compressed representation's entity tag carries ("-br",
/// "-gz"; "" for identity): `"<tag>-br"`.
std::string ETagSuffix(TIWContentEncoding encoding);

/// The tag of an If-None-Match header that names `etag` (quoted) or one of
/// its compressed representations, as the header has it; `etag` for "*";
/// "" when none does. Weak tags compare by their opaque part.
std::string MatchingETag(std::string_view ifNoneMatch, const std::string& etag);

/// Compressed copies of static files, bounded in total bytes. An entry is
/// keyed by the file's path and coding and belongs to one version of the
/// file (its size and modification time in nanoseconds): a changed file is
/// read and compressed again. The least recently used entries give way when
/// a new one would pass the limit; a file whose compressed copy alone would
/// pass it is not cached. Safe to use from several threads.
class TIWCompressedFileCache {
 public:
  explicit TIWCompressedFileCache(std::int64_t limitBytes) : FLimit(limitBytes) {}

  /// The compressed bytes of the file at `path` whose size and modification
  /// time are `size` and `mtimeNs`; compressed on a miss. Null when the file
  /// cannot be read as that version, the coding fails, or the copy does not
  /// fit the limit (the caller then sends the file as it is).
  std::shared_ptr<const std::string> Get(const std::string& path, std::uint64_t size, std::int64_t mtimeNs,
                                         TIWContentEncoding encoding, int level);
  /// The compressed bytes of a text that does not change under `key` (an
  /// answer with a strong entity tag, say); compressed on a miss. The text's
  /// size and hash are part of the version, so other bytes under the same
  /// key are compressed anew.
  std::shared_ptr<const std::string> GetText(const std::string& key, std::string_view text,
                                             TIWContentEncoding encoding, int level);

  std::int64_t GetLimit() const { return FLimit; }
  /// Bytes held by the cached copies.
  std::int64_t GetBytes() const;
  int GetCount() const;

 private:
  struct TEntry {
    std::uint64_t Size = 0;
    std::int64_t Version = 0;  ///< modification time, or the text's hash
    int Level = 0;
    std::shared_ptr<const std::string> Data;
    std::list<std::tuple<std::string, TIWContentEncoding>>::iterator Use;
  };
  using TKey = std::tuple<std::string, TIWContentEncoding>;
  void Drop(std::map<TKey, TEntry>::iterator it);
  // The entry of `key` in this version, made with `load` (false: no entry).
  std::shared_ptr<const std::string> Find(const std::string& key, std::uint64_t size, std::int64_t version,
                                          TIWContentEncoding encoding, int level,
                                          const std::function<bool(std::string&)>& load);

  const std::int64_t FLimit;
  mutable std::mutex FLock;
  std::map<TKey, TEntry> FEntries;
  std::list<TKey> FUse;  // most recently used first
  std::int64_t FBytes = 0;
};

}  // namespace iw
