/*
 * Negotiates, performs and caches compression of HTTP answers. The free functions keep no state:
 * they parse request headers as views into the caller's text, pick a coding, match entity tags and
 * run zlib or brotli on a whole buffer at once. The cache's two public lookups differ only in how
 * they identify a version and obtain the bytes; both go through one routine that checks the map,
 * loads and compresses on a miss, then stores the result. One mutex guards the map, the usage list
 * and the byte total, and these three must change together.
 */
#include "platform/web/IWCompression.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace iw {
namespace {

// The result is a view into the same buffer as the argument, so it must not outlive it.
std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal takes no end for the second range
  // and would read past a shorter `b`. The casts are needed since std::tolower is undefined for
  // negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The weight of one element's parameters ("q=0.5"): 1 without one, -1 when
// it cannot be read (the element is then ignored).
int WeightOf(std::string_view params) {
  // Weights are whole thousandths, so 0.5 is 500 and comparisons need no floating point.
  int weight = 1000;
  std::size_t start = 0;
  while (start < params.size()) {
    std::size_t end = params.find(';', start);
    if (end == std::string_view::npos) end = params.size();
    std::string_view p = TrimSpace(params.substr(start, end - start));
    // After the last parameter this is one past the size, which ends the loop.
    start = end + 1;
    if (p.empty() || (p[0] != 'q' && p[0] != 'Q')) continue;
    std::string_view rest = TrimSpace(p.substr(1));
    // Skips other parameters that merely begin with q.
    if (rest.empty() || rest.front() != '=') continue;
    std::string_view v = TrimSpace(rest.substr(1));
    // qvalue = ( "0" [ "." 0*3DIGIT ] ) / ( "1" [ "." 0*3("0") ] )
    if (v.empty() || (v[0] != '0' && v[0] != '1')) return -1;
    int whole = v[0] - '0', frac = 0, digits = 0;
    if (v.size() > 1) {
      // Five characters is the longest form, as in "0.123", so at most three digits reach the loop
      // below.
      if (v[1] != '.' || v.size() > 5) return -1;
      for (char c : v.substr(2)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        frac = frac * 10 + (c - '0');
        ++digits;
      }
    }
    while (digits++ < 3) frac *= 10;
    // Traced for "0.5": frac is 5 after one digit, the padding loop multiplies by ten twice to
    // give 500, and the weight is 500. "1.5" gives 1500 and is rejected by the next line.
    weight = whole * 1000 + frac;
    if (weight > 1000) return -1;
  }
  return weight;
}

}  // namespace

const char* ContentEncodingName(TIWContentEncoding encoding) {
  switch (encoding) {
    case TIWContentEncoding::ceGzip: return "gzip";
    case TIWContentEncoding::ceBrotli: return "br";
    default: return "";
  }
}

TIWContentEncoding ChooseContentEncoding(std::string_view acceptEncoding) {
  // Weights in thousandths; -1: not named.
  int br = -1, gzip = -1, identity = -1, any = -1;
  std::size_t start = 0;
  while (start < acceptEncoding.size()) {
    std::size_t end = acceptEncoding.find(',', start);
    if (end == std::string_view::npos) end = acceptEncoding.size();
    std::string_view element = TrimSpace(acceptEncoding.substr(start, end - start));
    start = end + 1;
    std::size_t semi = element.find(';');
    std::string_view name = TrimSpace(element.substr(0, semi));
    // An element without parameters has full weight. In that case `semi` is npos and the substr
    // above took the whole element as the name.
    int weight = semi == std::string_view::npos ? 1000 : WeightOf(element.substr(semi + 1));
    if (name.empty() || weight < 0) continue;
    int* slot = EqualsNoCase(name, "br")                                          ? &br
                : EqualsNoCase(name, "gzip") || EqualsNoCase(name, "x-gzip")       ? &gzip
                : EqualsNoCase(name, "identity")                                   ? &identity
                : name == "*"                                                      ? &any
                                                                                   : nullptr;
    // When a coding is named twice, the higher weight counts: "gzip;q=0.2, x-gzip;q=0.7" leaves
    // gzip at 700.
    if (slot) *slot = std::max(*slot, weight);
  }
  // The wildcard fills in only codings still at -1, so an explicit 0 keeps refusing: "gzip;q=0, *"
  // gives gzip 0 and br 1000, and brotli is chosen.
  if (br < 0) br = any;
  if (gzip < 0) gzip = any;
  const int best = std::max(br, gzip);
  if (best <= 0) return TIWContentEncoding::ceIdentity;
  if (identity < 0) identity = any;
  // Identity must be strictly heavier. "identity, gzip;q=0.5" compares 1000 with 500 and sends the
  // answer plain, while "*" alone makes all three equal and yields brotli.
  if (identity > best) return TIWContentEncoding::ceIdentity;
  return br >= gzip ? TIWContentEncoding::ceBrotli : TIWContentEncoding::ceGzip;
}

std::string ETagSuffix(TIWContentEncoding encoding) {
  switch (encoding) {
    case TIWContentEncoding::ceGzip: return "-gz";
    case TIWContentEncoding::ceBrotli: return "-br";
    default: return "";
  }
}

// `etag` must include its quotes, because the suffix comparison below relies on its last character
// being the closing quote.
std::string MatchingETag(std::string_view ifNoneMatch, const std::string& etag) {
  std::size_t start = 0;
  while (start < ifNoneMatch.size()) {
    std::size_t end = ifNoneMatch.find(',', start);
    if (end == std::string_view::npos) end = ifNoneMatch.size();
    std::string_view tag = TrimSpace(ifNoneMatch.substr(start, end - start));
    start = end + 1;
    if (tag == "*") return etag;
    // The prefix is dropped from the view itself, so a suffixed tag returned below comes back
    // without it.
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    if (tag == etag) return etag;
    for (auto encoding : {TIWContentEncoding::ceGzip, TIWContentEncoding::ceBrotli}) {
      const std::string suffix = ETagSuffix(encoding) + "\"";
      // The suffix sits inside the quotes. For etag "abc" with its quotes (5 characters) and the
      // 4-character suffix -gz", the candidate must have 5 + 4 - 1 = 8 characters, end in that
      // suffix and share the first 4 characters, opening quote included.
      if (tag.size() == etag.size() + suffix.size() - 1 && tag.ends_with(suffix) &&
          tag.substr(0, etag.size() - 1) == std::string_view(etag).substr(0, etag.size() - 1))
        return std::string(tag);
    }
  }
  return "";
}

bool IsCompressibleType(std::string_view contentType) {
  // Parameters are cut off before matching, so "Text/HTML; charset=utf-8" is tested as
  // "text/html". Without a semicolon, find gives npos and the whole value is kept.
  std::string type(TrimSpace(contentType.substr(0, contentType.find(';'))));
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (type.starts_with("text/")) return true;
  if (type.ends_with("+xml") || type.ends_with("+json")) return true;  // image/svg+xml too
  static const std::string_view kTypes[] = {
      "application/javascript", "application/x-javascript", "application/ecmascript",
      "application/json",       "application/xml",          "application/wasm",
      "image/x-icon",           "image/vnd.microsoft.icon", "image/bmp",
      "font/ttf",               "font/otf",                 "application/vnd.ms-fontobject",
  };
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool CompressText(std::string_view data, TIWContentEncoding encoding, int level, std::string& out) {
  if (encoding == TIWContentEncoding::ceBrotli) {
    const int quality = std::clamp(level, BROTLI_MIN_QUALITY, BROTLI_MAX_QUALITY);
    std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
    // Brotli reports 0 when the bound does not fit in size_t.
    if (size == 0) return false;
    out.resize(size);
    // `size` goes in as the capacity of `out` and comes back as the number of bytes written, hence
    // the second resize.
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                               reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data())))
      return false;
    out.resize(size);
    return true;
  }
  if (encoding == TIWContentEncoding::ceGzip) {
    z_stream z{};
    // 15 window bits + 16: a gzip wrapper.
    if (deflateInit2(&z, std::clamp(level, 1, 9), Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // The buffer is sized from zlib's upper bound so that a single deflate call with Z_FINISH can
    // complete the stream; there is no loop to supply more output space.
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // Runs before the result is examined, so the zlib state is released on failure as well.
    deflateEnd(&z);
    return rc == Z_STREAM_END;
  }
  return false;
}

// ---------------------------------------------------------------------------

std::shared_ptr<const std::string> TIWCompressedFileCache::Get(const std::string& path, std::uint64_t size,
                                                               std::int64_t mtimeNs, TIWContentEncoding encoding,
                                                               int level) {
  return Find(path, size, mtimeNs, encoding, level, [&](std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The file must still be the version asked for once read.
    struct stat st{};
    // A file replaced or edited between the caller's own stat and the end of this read fails here,
    // so new bytes are never stored under an old version. Both times are in nanoseconds: 5 s and
    // 20 ns compare as 5000000020.
    return data.size() == size && ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size &&
           static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == mtimeNs;
  });
}

std::shared_ptr<const std::string> TIWCompressedFileCache::GetText(const std::string& key, std::string_view text,
                                                                   TIWContentEncoding encoding, int level) {
  // The newline prefix keeps text keys apart from file paths, as both kinds share one map. The
  // text is copied only on a miss, when `load` runs.
  return Find("\n" + key, text.size(), static_cast<std::int64_t>(std::hash<std::string_view>{}(text)), encoding,
              level, [&](std::string& data) {
                data.assign(text);
                return true;
              });
}

std::shared_ptr<const std::string> TIWCompressedFileCache::Find(const std::string& name, std::uint64_t size,
                                                                std::int64_t version, TIWContentEncoding encoding,
                                                                int level,
                                                                const std::function<bool(std::string&)>& load) {
  if (encoding == TIWContentEncoding::ceIdentity || FLimit <= 0) return nullptr;
  const TKey key{name, encoding};
  {
    std::lock_guard lock(FLock);
    auto it = FEntries.find(key);
    if (it != FEntries.end()) {
      if (it->second.Size == size && it->second.Version == version && it->second.Level == level) {
        // Splicing moves the list node without invalidating iterators, so the entry's `Use` stays
        // correct.
        FUse.splice(FUse.begin(), FUse, it->second.Use);
        return it->second.Data;
      }
      Drop(it);  // an older version
    }
  }
  // Read and compress outside the lock.
  std::string data;
  // With the lock released, slow work on one file does not hold up hits on others. The price is
  // that two threads missing together may both compress the same data.
  if (!load(data)) return nullptr;
  auto compressed = std::make_shared<std::string>();
  if (!CompressText(data, encoding, level, *compressed)) return nullptr;
  // The name counts towards the limit too. Drop subtracts by the same formula, and the two must
  // stay equal or FBytes drifts.
  const auto bytes = static_cast<std::int64_t>(compressed->size() + name.size());
  if (bytes > FLimit) return nullptr;
  compressed->shrink_to_fit();
  std::lock_guard lock(FLock);
  auto it = FEntries.find(key);
  // The old entry has to go first, since emplace would not replace it and its bytes would count
  // against the limit. The loop below then evicts from the back: with a limit of 100, 90 held and
  // 30 new, it drops entries until at most 70 remain.
  if (it != FEntries.end()) Drop(it);  // another request compressed it meanwhile
  while (FBytes + bytes > FLimit && !FUse.empty()) Drop(FEntries.find(FUse.back()));
  // Must precede the emplace, which stores FUse.begin() as the entry's place in the list.
  FUse.push_front(key);
  FEntries.emplace(key, TEntry{size, version, level, compressed, FUse.begin()});
  FBytes += bytes;
  return compressed;
}

// Call with FLock held. The map entry is erased last because the size and the list iterator are
// read from it. Callers that already hold the shared data keep it alive, though it no longer
// counts in FBytes.
void TIWCompressedFileCache::Drop(std::map<TKey, TEntry>::iterator it) {
  FBytes -= static_cast<std::int64_t>(it->second.Data->size() + std::get<0>(it->first).size());
  FUse.erase(it->second.Use);
  FEntries.erase(it);
}

std::int64_t TIWCompressedFileCache::GetBytes() const {
  // The mutex is not recursive, so this must not be called from code that already holds it.
  std::lock_guard lock(FLock);
  return FBytes;
}

int TIWCompressedFileCache::GetCount() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FEntries.size());
}

}  // namespace iw
