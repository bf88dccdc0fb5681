/*
 * Stores pictures as cache files and hands out their URLs, decodes pictures posted back by the
 * browser, and builds the option script of an image preview plugin. A picture object takes its
 * graphic or list image, derives a file name (from owner names and a content hash unless a name is
 * given), writes the file when needed and returns the URL. Application cache files are shared and
 * written under one lock, while session files go through the disk quota and sit behind a request
 * guard. A picture without a graphic can be saved through the page: SaveImage notes the target and
 * sends a script, and SaveImageData later checks and writes what that script posts.
 */
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQPictureCheck.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/ZQImageUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/GifImg.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/ImageHeaders.h"
#include "platform/vcl/Jpeg.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWMimeTypes.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace fs = std::filesystem;

// ===========================================================================
// SHA-256 (names of run-time pictures)
// ===========================================================================

namespace {

// Incremental hash: Update may be called with pieces of any length, and the result depends only on
// the joined bytes. HexDigest feeds the padding through the same state, so an object yields one
// digest and takes no more data afterwards.
class TSha256 {
 public:
  TSha256() { FH = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}; }
  void Update(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Counts padding bytes too, which is why HexDigest takes the message length before it adds
    // any.
    FLength += size;
    while (size > 0) {
      // Takes at most what the current block still lacks: with FFill at 60 and 10 bytes given, 4
      // complete the block and the other 6 start the next one.
      const std::size_t n = std::min(size, 64 - FFill);
      std::memcpy(FBlock.data() + FFill, p, n);
      FFill += n;
      p += n;
      size -= n;
      if (FFill == 64) {
        Block(FBlock.data());
        FFill = 0;
      }
    }
  }
  std::string HexDigest() {
    // The length is kept in bits and must be read before the padding changes FLength.
    const std::uint64_t bits = FLength * 8;
    const std::uint8_t pad = 0x80;
    Update(&pad, 1);
    // Fills up to byte 56 so that the 8 length bytes end exactly on a block boundary. A 3-byte
    // message gets 0x80, then 52 zeros. When the 0x80 lands beyond byte 56, the loop runs through
    // a full block first and pads the next one.
    const std::uint8_t zero = 0;
    while (FFill != 56) Update(&zero, 1);
    std::uint8_t len[8];
    // Most significant byte first: for 24 bits, len[0] to len[6] are 0 and len[7] is 24.
    for (int i = 0; i < 8; ++i) len[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(len, 8);
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // Eight words of eight digits, highest nibble first, give 64 lower-case characters.
    for (std::uint32_t h : FH)
      for (int i = 28; i >= 0; i -= 4) out += kHex[(h >> i) & 15];
    return out;
  }

 private:
  // n must lie between 1 and 31, because a shift by 32 is undefined; the calls here use 2 to 25.
  static std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
  // Mixes one 64-byte block into FH. The caller resets FFill; this method changes nothing but FH.
  void Block(const std::uint8_t* b) {
    static const std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
        0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
        0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
        0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
        0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
        0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
        0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    std::uint32_t w[64];
    // The bytes are joined by shifts as big-endian words, so the digest is the same on any host
    // byte order.
    for (int i = 0; i < 16; ++i)
      w[i] = std::uint32_t(b[4 * i]) << 24 | std::uint32_t(b[4 * i + 1]) << 16 | std::uint32_t(b[4 * i + 2]) << 8 |
             b[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Works on copies, since the old FH is still needed for the final addition. The second
    // variable is called bb because b is the input block.
    std::uint32_t a = FH[0], bb = FH[1], c = FH[2], d = FH[3], e = FH[4], f = FH[5], g = FH[6], h = FH[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & bb) ^ (a & c) ^ (bb & c));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = bb;
      bb = a;
      a = t1 + t2;
    }
    // Adding to the previous state, not replacing it, chains the blocks together; the unsigned
    // sums wrap by design.
    FH[0] += a; FH[1] += bb; FH[2] += c; FH[3] += d; FH[4] += e; FH[5] += f; FH[6] += g; FH[7] += h;
  }
  std::array<std::uint32_t, 8> FH;
  std::array<std::uint8_t, 64> FBlock{};
  std::size_t FFill = 0;
  std::uint64_t FLength = 0;
};

// The dimensions go in before the pixels, so a 2 x 8 and a 4 x 4 picture with the same 16 pixels
// get different hashes. An empty raster contributes only its size.
void HashRaster(TSha256& sha, const vcl::TRaster& r) {
  const std::int32_t size[2] = {r.Width, r.Height};
  sha.Update(size, sizeof size);
  if (!r.Pixels.empty()) sha.Update(r.Pixels.data(), r.Pixels.size() * sizeof(vcl::TRGBQuad));
}

}  // namespace

std::string ZQSha256Hex(const void* AData, std::size_t ASize) {
  TSha256 sha;
  sha.Update(AData, ASize);
  return sha.HexDigest();
}

// Identifies a graphic by its class and its pixels, cut to 32 hex digits (128 bits) to keep file
// names short. The class counts because the same pixels are stored in another format, under
// another extension.
std::string ZQGraphicContentHash(const vcl::TGraphic& AGraphic) {
  TSha256 sha;
  const std::string cls = AGraphic.ClassName();
  // The extra byte is the string's terminating zero, which marks where the class name ends and the
  // raster data begins.
  sha.Update(cls.data(), cls.size() + 1);
  HashRaster(sha, AGraphic.ToRaster());
  return sha.HexDigest().substr(0, 32);
}

// ===========================================================================
// Picture cache
// ===========================================================================

namespace {

// Guards every check-and-write of the application cache and SaveImageToFile.
std::mutex& PictureCacheLock() {
  // A function-local static is built on first use and its initialisation is thread-safe, so the
  // lock also works for callers that run during static initialisation.
  static std::mutex lock;
  return lock;
}
// Serialises the drawing of image lists, whose background colour is changed
// for the time of one drawing.
std::mutex& ImageListDrawLock() {
  static std::mutex lock;
  return lock;
}

/// Answers requests for "/userimgcache/<id>/..." that do not come from the
/// session <id> with 404; the session's own requests go on to the static
/// files. The folder holds what visitors gave (uploads, saved pictures): only
/// raster pictures are shown by the browser, anything else (an uploaded page,
/// SVG or script) is a download that runs nothing in the site's origin.
class TUserCacheGuard : public iw::TContentBase {
 public:
  TUserCacheGuard() { SetFileMustExist(false); }
  bool Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string&, iw::TIWApplication* session,
               iw::THttpFields&) override {
    // A request without a session fails here as well and gets the 404 below.
    if (session && RequestedIDMatches(request.GetPath(), session->GetID())) {
      // Without this header a browser could guess a type from the content and override the one the
      // server sends.
      reply.SetHeader("X-Content-Type-Options", "nosniff");
      if (!IsRasterPicture(iw::TIWMimeTypes::ForFileName(request.GetPath())))
        reply.SetHeader("Content-Disposition", "attachment");
      return false;
    }
    reply.SetCode(404);
    reply.SetContentType("text/plain; charset=utf-8");
    reply.WriteString("Not Found");
    return true;
  }

 private:
  // Compares the whole type text, so anything not listed exactly, image/svg+xml included, is sent
  // as a download.
  static bool IsRasterPicture(const std::string& type) {
    for (const char* t : {"image/png", "image/jpeg", "image/gif", "image/bmp", "image/webp", "image/x-icon",
                          "image/vnd.microsoft.icon"})
      if (type == t) return true;
    return false;
  }
  // The folder named right after "/userimgcache/" must be the session's own.
  static bool RequestedIDMatches(const std::string& path, const std::string& id) {
    const std::string marker = "/userimgcache/";
    const std::size_t at = path.find(marker);
    if (at == std::string::npos || id.empty()) return false;
    // For "/userimgcache/abc/x.png" start is 14 and end is 17, so exactly "abc" is compared with
    // the session ID. Comparing the whole segment keeps "abcd" from matching "abc", and a path
    // with no slash after the ID is refused.
    const std::size_t start = at + marker.size();
    const std::size_t end = path.find('/', start);
    if (end == std::string::npos) return false;
    return path.compare(start, end - start, id) == 0;
  }
};

// PreviousBmpType is the type registered for ".bmp" before initialisation; an empty string means
// there was none. It has meaning only while Loaded is true, and Lock covers both.
struct TPictureUnitState {
  std::mutex Lock;
  bool Loaded = false;
  std::string PreviousBmpType;
};
TPictureUnitState& UnitState() {
  static TPictureUnitState s;
  return s;
}

// Written beside and renamed into place: a reader never sees half a file.
// A file of a session's cache folder is written on the visitor's behalf and
// counts against the disk quotas.
void WriteFileReplacing(const std::string& path, const rtl::TBytes& bytes, bool userCache = false) {
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (userCache) iw::TIWDiskQuota::WriteFile(nullptr, path, data);
  else iw::WriteFileAtomically(path, data);
}

// Creates the missing folders above a file. A bare file name has no folder part and needs nothing;
// a folder that cannot be made raises EInOutError before any write is tried.
void ForceFolderOf(const std::string& path) {
  const std::string dir = rtl::ExtractFilePath(path);
  if (!dir.empty() && !rtl::ForceDirectories(dir)) throw rtl::EInOutError("Cannot create folder \"" + dir + "\"");
}

// convert is the flag ZQGraphicExtension sets; without it the graphic is written in its own
// format.
rtl::TBytes GraphicBytes(const vcl::TGraphic& g, bool convert) {
  return convert ? ConvertGraphicToPng(&g)->SaveToBytes() : g.SaveToBytes();
}

/// Sets an image list's background colour for the life of the object and
/// puts the previous one back, also when drawing fails.
class TBkColorScope {
 public:
  TBkColorScope(vcl::TCustomImageList& list, vcl::TColor color) : FList(list), FOld(list.GetBkColor()) {
    // clNone means keep the list's own colour.
    if (color != vcl::clNone) FList.SetBkColor(color);
  }
  ~TBkColorScope() {
    if (FList.GetBkColor() != FOld) FList.SetBkColor(FOld);
  }
  TBkColorScope(const TBkColorScope&) = delete;
  TBkColorScope& operator=(const TBkColorScope&) = delete;

 private:
  vcl::TCustomImageList& FList;
  vcl::TColor FOld;
};

// Draws one list image on the given background and hands the bitmap to the caller. It takes
// ImageListDrawLock, and ImageSaveAndGetURL may call it while holding PictureCacheLock, so code
// that holds the draw lock must not ask for the cache lock.
std::unique_ptr<vcl::TBitmap> DrawListImage(vcl::TCustomImageList& list, int index, vcl::TColor bk) {
  auto bmp = std::make_unique<vcl::TBitmap>();
  std::lock_guard guard(ImageListDrawLock());
  // Declared after the lock guard, so it is destroyed first: the old colour is back before another
  // thread may draw.
  TBkColorScope scope(list, bk);
  list.GetBitmap(index, *bmp);
  return bmp;
}

}  // namespace

// Can be called any number of times and from several threads; only the first call registers.
// GetCacheVars calls it for each session file, so the guard is in place even when nobody
// initialised the unit explicitly.
void IWZQPictureInitialize() {
  TPictureUnitState& s = UnitState();
  std::lock_guard guard(s.Lock);
  if (s.Loaded) return;
  // Must be read before the next line overwrites the registration, as IWZQPictureFinalize restores
  // it.
  s.PreviousBmpType = iw::TIWMimeTypes::GetAsString(".bmp");
  iw::TIWMimeTypes::RegisterType(".bmp", "image/bmp", true);
  iw::THandlers::Add("/userimgcache/", "", std::make_unique<TUserCacheGuard>());
  s.Loaded = true;
}

// Undoes IWZQPictureInitialize and clears Loaded, so a later initialisation registers everything
// again. Without a preceding initialisation it does nothing.
void IWZQPictureFinalize() {
  TPictureUnitState& s = UnitState();
  std::lock_guard guard(s.Lock);
  if (!s.Loaded) return;
  iw::THandlers::Remove("/userimgcache/", "");
  if (s.PreviousBmpType.empty()) iw::TIWMimeTypes::UnregisterType(".bmp");
  else iw::TIWMimeTypes::RegisterType(".bmp", s.PreviousBmpType, true);
  s.Loaded = false;
}

// Replaces each byte outside A-Z, a-z, 0-9, '-' and '_' by '_', so "..\a.b" becomes "___a_b" and a
// name can hold neither a path separator nor a dot. A multi-byte UTF-8 character turns into
// several underscores, so different inputs can give the same name.
std::string ZQSanitizeCacheName(const std::string& AText) {
  std::string s = AText;
  for (char& c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) c = '_';
  }
  return s;
}

// Returns the extension that belongs to the graphic's class, or an empty string for null and for
// other classes, which leaves the choice to the caller. AConvert is set for icons only: they are
// to be written as PNG, and a caller that converts must also replace "ico" by "png".
std::string ZQGraphicExtension(const vcl::TGraphic* AGraphic, bool& AConvert) {
  AConvert = false;
  if (dynamic_cast<const vcl::TPngImage*>(AGraphic)) return "png";
  if (dynamic_cast<const vcl::TIcon*>(AGraphic)) {
    AConvert = true;
    return "ico";
  }
  if (dynamic_cast<const vcl::TJPEGImage*>(AGraphic)) return "jpg";
  if (dynamic_cast<const vcl::TGIFImage*>(AGraphic)) return "gif";
  if (dynamic_cast<const vcl::TBitmap*>(AGraphic)) return "bmp";
  return {};
}

// Puts the names of the component and its owners, outermost first, before AName. A component "Img"
// owned by "Form1" with AName "Pic" and AExt "png" gives "Form1_Img_Pic.png"; without a component
// the result is "Pic.png". The dot is added after sanitising, so it is the only one in the name.
std::string ZQComponentCacheFileName(rtl::TComponent* AComponent, const std::string& AName, const std::string& AExt) {
  std::string name;
  for (rtl::TComponent* c = AComponent; c; c = c->GetOwner()) {
    std::string part;
    if (auto* cache = dynamic_cast<IIWZQCache*>(c)) part = cache->GetCacheID();
    else part = c->GetName();
    // An unnamed component is told apart by its address, which is unique only among objects alive
    // in this process.
    if (part.empty()) part = "INSTANCE" + std::to_string(reinterpret_cast<std::uintptr_t>(c));
    part = ZQSanitizeCacheName(part);
    name = name.empty() ? part : part + "_" + name;
  }
  if (!name.empty()) name += "_";
  return name + ZQSanitizeCacheName(AName) + "." + ZQSanitizeCacheName(AExt);
}

// Works out the path to write and the matching URL for one file name. Both results are cleared
// first, and an empty AFilePath is the signal that there is no cache folder; callers must test it
// before writing.
void GetCacheVars(bool AUserCache, const std::string& AFileName, std::string& AFilePath, std::string& AUrl,
                  bool ADesign, bool /*AFullPath*/) {
  AFilePath.clear();
  AUrl.clear();
  std::string dir, url;
  if (AUserCache) {
    IWZQPictureInitialize();  // never a session file without its guard
    dir = ZQGetUserCacheDir(ADesign);
    url = ZQGetUserCacheUrl(ADesign, true);
  } else {
    dir = ZQGetAppCacheDir();
    url = ZQGetAppCacheUrl(false, true);
  }
  if (dir.empty()) return;  // no session or no controller: nowhere to write
  AFilePath = rtl::IncludeTrailingPathDelimiter(dir) + AFileName;
  AUrl = url + AFileName;
}

// Writes the graphic to a cache file if needed and returns its URL, or an empty string for a
// missing or empty graphic or when no cache folder exists. The graphic's own class decides the
// extension; ADefaultExt counts only for classes that ZQGraphicExtension does not know.
std::string GraphicSaveAndGetURL(rtl::TComponent* AComponent, vcl::TGraphic* AGraphic, const std::string& AName,
                                 bool AUserCache, bool AForce, const std::string& ADefaultExt,
                                 const std::string& AFileName, bool AFullPath) {
  if (!AGraphic || AGraphic->GetEmpty()) return {};
  bool convert = false;
  std::string ext = ZQGraphicExtension(AGraphic, convert);
  if (ext.empty()) ext = ADefaultExt;
  // Has to follow the default above: an icon reports "ico", but its bytes will be PNG.
  if (convert) ext = "png";
  const bool design = AComponent && AComponent->IsDesigning();
  std::string fileName;
  // At run time the content hash is part of the generated name, so a changed picture gets a new
  // file and an existing file already has the right content. Design-time names and an explicit
  // AFileName carry no hash.
  if (!AFileName.empty()) fileName = ZQSanitizeCacheName(AFileName) + "." + ZQSanitizeCacheName(ext);
  else if (design) fileName = ZQComponentCacheFileName(AComponent, AName, ext);
  else fileName = ZQComponentCacheFileName(AComponent, AName + "_" + ZQGraphicContentHash(*AGraphic), ext);

  std::string path, url;
  GetCacheVars(AUserCache, fileName, path, url, design, AFullPath);
  if (path.empty()) return {};
  // Sessions share the application cache, so the existence check and the write must be one step
  // there. The lock is left untaken for a session's own folder.
  std::unique_lock<std::mutex> lock(PictureCacheLock(), std::defer_lock);
  if (!AUserCache) lock.lock();
  const bool exists = rtl::FileExists(path);
  // AForce has no effect on the shared application cache, where an existing file is reused at run
  // time.
  const bool refresh = AForce && AUserCache;
  if (design || refresh || !exists) {
    // The file keeps its name while its content may change, so a fresh query value makes the
    // browser fetch it again. A file written for the first time needs none.
    if (refresh && exists) url += "?cacheid=" + ZQNewGUIDHTMLMapID();
    ForceFolderOf(path);
    WriteFileReplacing(path, GraphicBytes(*AGraphic, convert), AUserCache);
  }
  return url;
}

std::string PictureSaveAndGetURL(rtl::TComponent* AComponent, vcl::TPicture* APicture, const std::string& AName,
                                 bool AUserCache, bool AForce, const std::string& ADefaultExt,
                                 const std::string& AFileName, bool AFullPath) {
  return GraphicSaveAndGetURL(AComponent, APicture ? APicture->GetGraphic() : nullptr, AName, AUserCache, AForce,
                              ADefaultExt, AFileName, AFullPath);
}

// Counterpart of GraphicSaveAndGetURL for one image of a list. A null list or an index outside 0
// to GetCount() - 1 gives an empty string.
std::string ImageSaveAndGetURL(vcl::TCustomImageList* AImages, int AIndex, bool AUserCache, vcl::TColor ABkColor,
                               bool AForce, const std::string& ADefaultExt, const std::string& AFileName,
                               bool AFullPath) {
  if (!AImages || AIndex < 0 || AIndex >= AImages->GetCount()) return {};
  vcl::TGraphic* graphic = nullptr;
  std::string fileName;
  const bool design = AImages->IsDesigning();
  // A list of named images supplies both the file name and the graphic. The name gets no hash and
  // no owner prefix, so it has to stand for one picture within the whole cache folder. An unnamed
  // image or a missing graphic yields no URL.
  if (auto* named = dynamic_cast<IZQImage*>(AImages)) {
    const std::string name = named->GetImageName(AIndex);
    if (name.empty()) return {};
    graphic = named->GetImageGraphic(AIndex, true, rtl::Variant(), true);
    if (!graphic) return {};
    bool convert = false;
    std::string ext = ZQGraphicExtension(graphic, convert);
    if (ext.empty()) ext = ADefaultExt;
    fileName = ZQSanitizeCacheName(name) + "." + ZQSanitizeCacheName(ext);
  } else if (!AFileName.empty()) {
    fileName = ZQSanitizeCacheName(AFileName) + "." + ZQSanitizeCacheName(ADefaultExt);
  } else {
    // Index 3 gives "Img3", followed at run time by an underscore and 32 hash digits; the
    // design-time name stays fixed and its file is rewritten on each call.
    std::string name = "Img" + std::to_string(AIndex);
    if (!design) {
      // The image and the colour it is drawn on make its content.
      TSha256 sha;
      // Resolves clNone to the list's own colour, so passing that colour explicitly or passing
      // clNone leads to the same hash and the same file.
      const vcl::TColor bk = ABkColor != vcl::clNone ? ABkColor : AImages->GetBkColor();
      sha.Update(&bk, sizeof bk);
      HashRaster(sha, AImages->Image(AIndex));
      name += "_" + sha.HexDigest().substr(0, 32);
    }
    fileName = ZQComponentCacheFileName(AImages, name, ADefaultExt);
  }

  std::string path, url;
  GetCacheVars(AUserCache, fileName, path, url, design, AFullPath);
  if (path.empty()) return {};
  std::unique_lock<std::mutex> lock(PictureCacheLock(), std::defer_lock);
  if (!AUserCache) lock.lock();
  const bool exists = rtl::FileExists(path);
  const bool refresh = AForce && AUserCache;
  // Reusing the file also saves drawing the image, which would have to wait for the draw lock.
  if (!design && exists && !refresh) return url;
  if (refresh && exists) url += "?cacheid=" + ZQNewGUIDHTMLMapID();
  ForceFolderOf(path);
  if (graphic) {
    WriteFileReplacing(path, graphic->SaveToBytes(), AUserCache);
  } else {
    std::unique_ptr<vcl::TBitmap> bmp = DrawListImage(*AImages, AIndex, ABkColor);
    WriteFileReplacing(path, bmp->SaveToBytes(), AUserCache);
  }
  return url;
}

// Saves only graphics of a known class and never overwrites: an existing file makes the call
// return without an error. The check and the write share PictureCacheLock, so of two concurrent
// calls for one name only the first writes.
void SaveImageToFile(const std::string& AFileName, vcl::TPicture* APicture) {
  vcl::TGraphic* g = APicture ? APicture->GetGraphic() : nullptr;
  if (!g || g->GetEmpty()) return;
  bool convert = false;
  if (ZQGraphicExtension(g, convert).empty()) return;
  std::lock_guard guard(PictureCacheLock());
  if (rtl::FileExists(AFileName)) return;
  ForceFolderOf(AFileName);
  WriteFileReplacing(AFileName, GraphicBytes(*g, convert));
}

// Always returns an object: null gives an empty PNG and a PNG is copied directly. For a bitmap or
// an icon, colours are collected in pixels and opacity in alpha, and the two are merged at the
// end.
std::unique_ptr<vcl::TPngImage> ConvertGraphicToPng(const vcl::TGraphic* AGraphic) {
  auto result = std::make_unique<vcl::TPngImage>();
  if (!AGraphic) return result;
  if (auto* png = dynamic_cast<const vcl::TPngImage*>(AGraphic)) {
    result->AssignGraphic(*png);
    return result;
  }
  const int w = AGraphic->GetWidth(), h = AGraphic->GetHeight();
  vcl::TBitmap b(w, h, vcl::pf24bit);
  vcl::TRaster pixels = b.Raster();
  // Starts fully opaque; the branches below only lower or replace values. The cast makes the
  // product size_t, so large pictures do not overflow int.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 255);
  bool hasAlpha = false;
  if (auto* bmp = dynamic_cast<const vcl::TBitmap*>(AGraphic)) {
    if (bmp->GetTransparent()) {
      // The mask drops the high byte, so the value can be compared with the plain red, green and
      // blue built by vcl::RGB.
      const vcl::TColor tc = vcl::ColorToRGB(bmp->GetTransparentColor()) & 0xFFFFFF;
      const vcl::TRaster& src = bmp->Raster();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const vcl::TRGBQuad p = src.At(x, y);
          // Only an exact colour match becomes transparent; a shade that differs by one in a
          // channel stays opaque.
          if (vcl::RGB(p.rgbRed, p.rgbGreen, p.rgbBlue) == tc) {
            alpha[static_cast<std::size_t>(y) * w + x] = 0;
            hasAlpha = true;
          }
          pixels.At(x, y) = {p.rgbBlue, p.rgbGreen, p.rgbRed, 255};
        }
    } else {
      b.GetCanvas().Draw(0, 0, *bmp);
      // pixels was taken before the drawing, so it has to be read again.
      pixels = b.Raster();
    }
  } else if (auto* icon = dynamic_cast<const vcl::TIcon*>(AGraphic)) {
    vcl::TBitmap color, mask;
    icon->GetColorBitmap(color);
    icon->GetMaskBitmap(mask);
    const vcl::TRaster& c = color.Raster();
    const vcl::TRaster& m = mask.Raster();
    // Needs a full pass before the decision: one pixel with a non-zero alpha byte proves that the
    // icon carries real alpha, while all zeros mean the byte is unused and the mask applies.
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const vcl::TRGBQuad p = c.At(x, y);
        pixels.At(x, y) = {p.rgbBlue, p.rgbGreen, p.rgbRed, 255};
        const vcl::TRGBQuad mp = m.At(x, y);
        // A mask pixel that is not black marks a transparent spot.
        if (mp.rgbRed || mp.rgbGreen || mp.rgbBlue) alpha[static_cast<std::size_t>(y) * w + x] = 0;
        if (p.rgbReserved) anyAlpha = true;
      }
    // The colour bitmap is 32 bits: its own alpha, when it has any, wins.
    hasAlpha = true;
    // Replaces the mask result for the whole picture. If one pixel has alpha 128 and the others 0,
    // the others become transparent whatever the mask says.
    if (anyAlpha)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = c.At(x, y).rgbReserved;
  }
  // Writes the final alpha into each pixel, 255 throughout when no transparency was found.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.At(x, y).rgbReserved = hasAlpha ? alpha[static_cast<std::size_t>(y) * w + x] : 255;
  result->SetRaster(std::move(pixels), hasAlpha);
  return result;
}

// ===========================================================================
// TIWZQPicture
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQPicture, "IWZQPicture") {
  c.Prop("Url", &TIWZQPicture::GetUrl, &TIWZQPicture::SetUrl).Default("");
  c.Prop("Picture", &TIWZQPicture::GetPicture, &TIWZQPicture::SetPicture).Stored(&TIWZQPicture::IsPictureStored);
  c.Prop("UserCache", &TIWZQPicture::GetUserCache, &TIWZQPicture::SetUserCache).Default(false);
  c.Prop("CacheName", &TIWZQPicture::GetCacheName, &TIWZQPicture::SetCacheName).Default("");
}

// ACacheName goes straight into the field, so no setter runs for it. OnChange is connected here,
// so later changes of the graphic reach DoChange through PictureChanged.
TIWZQPicture::TIWZQPicture(rtl::TPersistent* AOwner, const std::string& ARenderName, bool AUserCache,
                           const std::string& ACacheName)
    : FOwner(AOwner), FRenderName(ARenderName), FPicture(std::make_unique<vcl::TPicture>()) {
  SetUserCache(AUserCache);
  FPicture->OnChange = rtl::TNotifyEvent(this, &TIWZQPicture::PictureChanged);
  SetForceUserCache(true);
  FCacheName = ACacheName;
  SetFullPath(true);
}

TIWZQPicture::~TIWZQPicture() {
  // The save URL must not outlive the picture its handler writes for.
  if (!FMapID.empty()) DelZQJQMapEvent(FMapID, "GetImageDataUrl");
  // FPicture is destroyed after this body has run; with the event unhooked, a change raised
  // meanwhile cannot call into a half-destroyed object.
  FPicture->OnChange = rtl::TNotifyEvent();
}

// Between two pictures the published properties are copied; any other source is left to the base
// class.
void TIWZQPicture::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQPicture*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  inherited::Assign(Source);
}

void TIWZQPicture::PictureChanged(rtl::TObject*) { DoChange(); }

// Finds the nearest owner that is a script container, or null when the chain has none.
IIWZQJSContainer* TIWZQPicture::GetZQJSContainer() const {
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* c = dynamic_cast<IIWZQJSContainer*>(o)) return c;
  return nullptr;
}

// Finds the component this picture belongs to. A collection item leads to its collection first and
// from there to the collection's owner, so a picture inside a list of items still finds the
// control around it.
rtl::TComponent* TIWZQPicture::GetComponent() const {
  rtl::TPersistent* o = FOwner;
  while (o) {
    if (auto* c = dynamic_cast<rtl::TComponent*>(o)) return c;
    auto* item = dynamic_cast<rtl::TCollectionItem*>(o);
    if (item && item->GetCollection()) o = item->GetCollection();
    else o = o->GetOwner();
  }
  return nullptr;
}

// Common end of each change of URL, graphic, image list or index. The control is told only while
// an Ajax response is being built and its component is neither loading nor designing; the force
// flag and FOnChange follow in any case.
void TIWZQPicture::DoChange() {
  if (IIWZQJSContainer* control = GetZQJSContainer()) {
    rtl::TComponent* comp = control->GetImplComponent();
    if (control->GetGenerateAjaxResponse(nullptr) && !(comp && (comp->IsLoading() || comp->IsDesigning())))
      control->AjaxPictureChanged(this);
  }
  SetForceUserCache(true);
  if (FOnChange) FOnChange(this);
}

void TIWZQPicture::SetUrl(const std::string& AValue) {
  if (AValue == FUrl) return;
  FUrl = AValue;
  DoChange();
}

void TIWZQPicture::SetPicture(vcl::TPicture* AValue) {
  try {
    FPicture->Assign(AValue);
  } catch (const std::exception&) {
    // A picture that cannot be taken leaves what the assignment left.
  }
}

bool TIWZQPicture::GetEmpty() const {
  vcl::TGraphic* g = FPicture->GetGraphic();
  return !g || g->GetEmpty();
}

bool TIWZQPicture::DoGetIsNull() { return FUrl.empty() && GetEmpty(); }

// AExtension is only a fallback, since GraphicSaveAndGetURL prefers the extension of the graphic's
// class. "tmp" remains for a class without a known one.
std::string TIWZQPicture::SaveAndGetCacheURL(bool AForceUserCache, const std::string& AExtension) {
  if (GetEmpty()) return {};
  std::string ext = AExtension;
  if (ext.empty()) {
    bool convert = false;
    ext = ZQGraphicExtension(GetGraphic(), convert);
    if (ext.empty()) ext = "tmp";
  }
  return PictureSaveAndGetURL(GetComponent(), FPicture.get(), FRenderName, GetUserCache(),
                              GetForceUserCache() || AForceUserCache, ext, FCacheName, GetFullPath());
}

// A loaded graphic wins over Url. A data:image URL, in any letter case, is returned untouched, and
// other URLs go through ZQGetLink.
std::string TIWZQPicture::DoGetSrc() {
  if (!GetEmpty()) return SaveAndGetCacheURL(false, "");
  if (FUrl.empty()) return {};
  if (rtl::LowerCase(FUrl.substr(0, 10)) == "data:image") return FUrl;
  rtl::TComponent* comp = GetComponent();
  const bool design = comp && comp->IsDesigning();
  bool scriptName = false;
  if (GetFullPath() && !design) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    iw::THttpRequest* request = session ? session->GetRequest() : nullptr;
    const std::string script = request ? request->GetScriptName() : std::string();
    // Stays false when FUrl already begins with the request's script name, ignoring case: script
    // "/app" and Url "/APP/a.png" give false, Url "/img/a.png" gives true. Without a session or a
    // script name it is true.
    scriptName = !session || script.empty() || !rtl::SameText(FUrl.substr(0, script.size()), script);
  }
  return ZQGetLink("", FUrl, design, false, scriptName, true);
}

std::string TIWZQPicture::DoGetCssStyle() {
  std::string style;
  const std::string src = GetSrc();
  if (!src.empty()) style = "background: " + rtl::CSSUrl(src) + " 0 0 no-repeat;";
  // The size is written only when both values are positive; a width of 32 with a height of 0 adds
  // nothing.
  if (GetWidth() > 0 && GetHeight() > 0) style += rtl::Format("width:%dpx;height:%dpx;", {GetWidth(), GetHeight()});
  return style;
}

// Picks the graphic class from the first bytes, not from a file name. The stream is put back to
// where it stood, because the chosen class has to read the signature again. Unknown signatures are
// left to TPicture's own loading.
void TIWZQPicture::LoadFromStream(rtl::TStream& AStream) {
  const rtl::Int64 start = AStream.GetPosition();
  std::uint8_t head[4] = {0, 0, 0, 0};
  // A short stream leaves the rest of head at zero, and each test also checks got, so no signature
  // is matched on bytes that were not read.
  const rtl::Int64 got = AStream.Read(head, 4);
  AStream.SetPosition(start);
  std::unique_ptr<vcl::TGraphic> g;
  if (got >= 4 && head[0] == 0x89 && head[1] == 0x50 && head[2] == 0x4E && head[3] == 0x47)
    g = std::make_unique<vcl::TPngImage>();
  else if (got >= 2 && head[0] == 'B' && head[1] == 'M')
    g = std::make_unique<vcl::TBitmap>();
  else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
    g = std::make_unique<vcl::TJPEGImage>();
  else if (got >= 4 && std::memcmp(head, "GIF8", 4) == 0)
    g = std::make_unique<vcl::TGIFImage>();
  if (!g) {
    FPicture->LoadFromStream(AStream);
    return;
  }
  // Loads into a separate object first, so data that fails to load raises its exception before
  // FPicture is touched. g is freed on return.
  g->LoadFromStream(AStream);
  FPicture->SetGraphic(g.get());
}

void TIWZQPicture::LoadFromResourceName(const std::string& AResName) {
  // A missing resource is ignored and the current picture stays.
  if (!rtl::FindResource(AResName, "RCDATA")) return;
  rtl::TResourceStream stream(AResName, "RCDATA");
  LoadFromStream(stream);
}

void TIWZQPicture::ResetProps() {
  SetUrl("");
  FCacheName.clear();
  FPicture->SetGraphic(nullptr);
}

// Registers SaveImageData as a handler on first use and returns the same URL from then on. FMapID
// must be kept, because the destructor needs it to remove the handler.
std::string TIWZQPicture::EnsureSaveUrl(IIWZQJSContainer* AControl) {
  if (!FSaveImageUrl.empty()) return FSaveImageUrl;
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  FSaveImageUrl = AddZQJQMapEvent(FMapID, "GetImageDataUrl", session ? session->GetAppID() : std::string(),
                                  TIWZQJQMapEvent(this, &TIWZQPicture::SaveImageData), mrtError,
                                  AControl ? AControl->GetImplComponent() : nullptr);
  return FSaveImageUrl;
}

// With a graphic at hand the file is written at once, and an existing file is left alone.
// Otherwise the picture exists only in the browser, so a script is added to the running Ajax
// response and the file appears later, when SaveImageData gets the post. Outside an Ajax response
// nothing happens.
void TIWZQPicture::SaveImage(const std::string& AFileName) {
  if (AFileName.empty()) return;
  if (!GetEmpty()) {
    SaveImageToFile(AFileName, FPicture.get());
    return;
  }
  IIWZQJSContainer* control = GetZQJSContainer();
  if (!control || !control->GetGenerateAjaxResponse(nullptr)) return;
  const std::string url = EnsureSaveUrl(control);
  // The server keeps the target: whatever name comes back is not used.
  FSaveTarget = AFileName;

  // The script draws the displayed image on a canvas at its displayed size and posts the PNG as
  // bare Base64, without the data URL prefix. crossOrigin and onload are set before src: the first
  // must be known when the request starts, as a canvas with foreign pixels refuses toDataURL, and
  // the second must be there before the load event.
  const std::string lines[] = {
      "var img = new Image();",
      "var $zqimg = " + control->GetIDJQuery() + ";",
      "var src = $zqimg.attr(\"src\");",
      "var canvas = document.createElement(\"canvas\");",
      "var context = canvas.getContext(\"2d\");",
      "img.width = $zqimg.width();",
      "img.height = $zqimg.height();",
      "img.crossOrigin = \"anonymous\";",
      "img.onload = function() {",
      "  canvas.width = img.width;",
      "  canvas.height = img.height;",
      "  context.drawImage(img, 0, 0, img.width, img.height);",
      "  var imgDataUrl = canvas.toDataURL(\"image/png\");",
      "  imgDataUrl = imgDataUrl.replace(/^data:image\\/(png|jpg);base64,/, \"\");",
      // Only the file's own name goes to the page: the server's folders stay private.
      ZQPostPictureScript("imageData", "imgDataUrl", rtl::ExtractFileName(AFileName), url),
      "}",
      "img.src = src;"};
  std::string script;
  for (const std::string& l : lines) script += (script.empty() ? "" : "\n") + l;
  control->AddJavaScriptToAjaxResponse(script, false, true);
}

namespace {
// The picture type a save target's name claims; the page's canvas sends PNG
// for any other name.
vcl::TImageFormat ClaimedPictureFormat(const std::string& AFileName) {
  const std::string ext = rtl::LowerCase(rtl::ExtractFileExt(AFileName));
  if (ext == ".jpg" || ext == ".jpeg") return vcl::TImageFormat::Jpeg;
  if (ext == ".gif") return vcl::TImageFormat::Gif;
  if (ext == ".bmp") return vcl::TImageFormat::Bmp;
  return vcl::TImageFormat::Png;
}

const char* PictureFormatName(vcl::TImageFormat AFormat) {
  switch (AFormat) {
    case vcl::TImageFormat::Jpeg: return "JPEG";
    case vcl::TImageFormat::Gif: return "GIF";
    case vcl::TImageFormat::Bmp: return "BMP";
    default: return "PNG";
  }
}
}  // namespace

// Builds the call that posts two name/value pairs, the picture data and "filename". ADataVar is
// the name of a script variable, such as "imgDataUrl", whereas AFileName is plain text; AUrl is
// turned into a quoted script literal.
std::string ZQPostPictureScript(const std::string& ADataName, const std::string& ADataVar,
                                const std::string& AFileName, const std::string& AUrl) {
  auto pair = [](const std::string& AName, ISuperObject AValue) {
    ISuperObject o(new TSuperObject(stObject));
    o->AsObject()->PutO("name", ISuperObject(new TSuperObject(AName)));
    o->AsObject()->PutO("value", AValue);
    return o;
  };
  ISuperObject pairs(new TSuperObject(stArray));
  pairs->AsArray()->Add(pair(ADataName, ISuperObject(new TSuperObject(ADataVar, true))));
  pairs->AsArray()->Add(pair("filename", ISuperObject(new TSuperObject(AFileName))));
  return "ZQSendLargeDataToUrl(" + pairs->AsJSon(false, true, true) + "," + iw::JSStringLiteral(AUrl) + ");";
}

// Turns posted text into checked picture bytes or raises EIWZQJQuery; there is no partial result.
// The tests run from cheap to costly, so an oversized post is turned away before any memory is
// spent on decoding it.
rtl::TBytes ZQDecodePostedPicture(const std::string& ABase64, std::int64_t AMaxSize, vcl::TImageFormat AFormat,
                                  bool AStrict) {
  if (ABase64.empty()) throw EIWZQJQuery("No picture data was posted");
  // Four Base64 characters carry three bytes.
  if (static_cast<std::int64_t>(ABase64.size()) / 4 * 3 > AMaxSize)
    throw EIWZQJQuery("The picture is larger than the allowed size");
  // What the browser posts is only kept when it is the picture it claims
  // to be, decoded in full.
  rtl::TBytes bytes;
  if (!AStrict)
    bytes = rtl::Base64DecodeBytes(ABase64);
  else if (!rtl::TryBase64DecodeStrict(ABase64, bytes))
    throw EIWZQJQuery("The posted data is not Base64 text");
  ZQCheckPostedPicture(bytes, AFormat);
  return bytes;
}

// Checks in order the signature, the size in the header, the pixel limit and a full decoding; the
// order matters, since the decoding is the step that costs memory. The decoded picture is dropped,
// only success counts.
void ZQCheckPostedPicture(const rtl::TBytes& bytes, vcl::TImageFormat AFormat) {
  if (vcl::DetectImageFormat(bytes) != AFormat)
    throw EIWZQJQuery(rtl::Format("The posted data is not a %s picture", {PictureFormatName(AFormat)}));
  // The size its header claims is checked before anything is decoded: a
  // post of a few hundred kilobytes can claim pixels whose decoding takes
  // gigabytes.
  int width = 0, height = 0;
  if (!vcl::ReadImageSize(bytes, width, height))
    throw EIWZQJQuery(rtl::Format("The posted %s picture cannot be read", {PictureFormatName(AFormat)}));
  // Zero, also used when there is no server controller, means no limit.
  const std::int64_t maxPixels = iw::GServerController ? iw::GServerController->GetMaxPicturePixels() : 0;
  // Multiplied as 64 bits: 70000 x 70000 is 4,900,000,000, which would overflow an int.
  if (maxPixels > 0 && static_cast<std::int64_t>(width) * height > maxPixels)
    throw EIWZQJQuery(rtl::Format("The posted picture of %d x %d pixels is larger than the allowed %s pixels",
                                  {width, height, std::to_string(maxPixels)}));
  try {
    vcl::DecodeImage(bytes);
  } catch (const vcl::EInvalidGraphic&) {
    throw EIWZQJQuery(rtl::Format("The posted %s picture cannot be read", {PictureFormatName(AFormat)}));
  }
}

// Receives the post that SaveImage's script sends. The target comes from FSaveTarget alone;
// missing parameters count as empty data and are refused by the decoder.
void TIWZQPicture::SaveImageData(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                 iw::THttpReply* AResponse) {
  if (FSaveTarget.empty()) throw EIWZQJQuery("No picture save is pending");
  const std::string target = FSaveTarget;
  // The type the target's name gives (the page sends PNG); anything else
  // leaves the save pending and writes nothing.
  const rtl::TBytes bytes = ZQDecodePostedPicture(AParams ? AParams->GetValues("imageData") : std::string(),
                                                  FMaxSaveSize, ClaimedPictureFormat(target));
  // Written for the visitor: counted against the disk quotas, and a refused
  // write leaves nothing behind.
  iw::TIWDiskQuota::WriteFile(nullptr, target,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Cleared only after the write has succeeded, so a failed attempt can be repeated, while a
  // second post after a success finds no pending save.
  FSaveTarget.clear();
  if (AResponse) {
    AResponse->SetContentType("application/json; charset=utf-8");
    AResponse->WriteString("{success:true}");
  }
}

// ===========================================================================
// TIWZQPictureEx
// ===========================================================================

/// Clears the picture's image list when the list is freed.
class TIWZQPictureEx::TWatcher : public rtl::TComponent {
 public:
  explicit TWatcher(TIWZQPictureEx& APicture) : rtl::TComponent(nullptr), FPicture(APicture) {}

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    rtl::TComponent::Notification(AComponent, AOperation);
    // Clears the field directly, without SetImages, which would call RemoveFreeNotification on a
    // list that is already being destroyed and raise a change event.
    if (AOperation == rtl::opRemove && AComponent == FPicture.FImages) FPicture.FImages = nullptr;
  }

 private:
  TIWZQPictureEx& FPicture;
};

RTL_DEFINE_CLASS(TIWZQPictureEx, "IWZQPicture") {
  c.Prop("ImageIndex", &TIWZQPictureEx::GetImageIndex, &TIWZQPictureEx::SetImageIndex).Default(-1);
  c.Redeclare("Picture").Stored(&TIWZQPictureEx::IsPictureStored);
}

TIWZQPictureEx::TIWZQPictureEx(rtl::TPersistent* AOwner, const std::string& ARenderName, bool AUserCache,
                               const std::string& ACacheName)
    : TIWZQPicture(AOwner, ARenderName, AUserCache, ACacheName), FWatcher(std::make_unique<TWatcher>(*this)) {
  FImageIndex = -1;
}

TIWZQPictureEx::~TIWZQPictureEx() {
  // The list can live longer than this picture, so it must forget the watcher before FWatcher is
  // freed.
  if (FImages) FImages->RemoveFreeNotification(FWatcher.get());
}

// The list is not owned. The watcher leaves the old list before it joins the new one, so only the
// current list reports its destruction; null detaches the picture.
void TIWZQPictureEx::SetImages(vcl::TCustomImageList* AValue) {
  if (AValue == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(FWatcher.get());
  FImages = AValue;
  if (FImages) FImages->FreeNotification(FWatcher.get());
  DoChange();
}

void TIWZQPictureEx::SetImageIndex(int AValue) {
  if (AValue == FImageIndex) return;
  FImageIndex = AValue;
  DoChange();
}

// With a list and an index of 0 or more, the list image takes the place of the picture, drawn on
// the list's own background. An index beyond the list's end gives an empty string and does not
// fall back to the picture.
std::string TIWZQPictureEx::SaveAndGetCacheURL(bool AForceUserCache, const std::string& AExtension) {
  if (!FImages || FImageIndex < 0) return TIWZQPicture::SaveAndGetCacheURL(AForceUserCache, AExtension);
  return ImageSaveAndGetURL(FImages, FImageIndex, GetUserCache(), vcl::clNone,
                            GetForceUserCache() || AForceUserCache, AExtension, GetCacheName(), GetFullPath());
}

// An index of 0 or more already counts as content, even without a list; IsDrawEmpty is stricter
// and asks for both.
bool TIWZQPictureEx::DoGetIsNull() { return FImageIndex < 0 && TIWZQPicture::DoGetIsNull(); }

bool TIWZQPictureEx::IsDrawEmpty() const { return !(FImages && FImageIndex >= 0) && GetEmpty(); }

std::string TIWZQPictureEx::DoGetSrc() {
  // A set Url sends the choice to the base class; otherwise the source is the list image or the
  // picture, with "tmp" as the extension when no better one is known.
  if (!GetUrl().empty()) return TIWZQPicture::DoGetSrc();
  return SaveAndGetCacheURL(false, "tmp");
}

std::string TIWZQPictureEx::DoGetCssStyle() {
  std::string style = TIWZQPicture::DoGetCssStyle();
  // Appended after the base style, so where both give a size, the browser uses the list's, because
  // the later declaration of a property wins.
  if (FImageIndex >= 0 && FImages)
    style += rtl::Format("width:%dpx;height:%dpx;", {FImages->GetWidth(), FImages->GetHeight()});
  return style;
}

// The caller does not own the result. A graphic of the picture or of a named list is returned as
// it is, while an image drawn from a plain list is kept in FDrawn and stays valid until the next
// such call or FreeDrawGraphic. An index past the end gives null.
vcl::TGraphic* TIWZQPictureEx::GetDrawGraphic(vcl::TColor AIconBkColor) {
  if (!FImages || FImageIndex < 0) return GetGraphic();
  if (auto* named = dynamic_cast<IZQImage*>(FImages))
    return named->GetImageGraphic(FImageIndex, true, rtl::Variant(), true);
  if (FImageIndex >= FImages->GetCount()) return nullptr;
  std::unique_ptr<vcl::TBitmap> bmp = DrawListImage(*FImages, FImageIndex, AIconBkColor);
  bmp->SetTransparent(true);
  FDrawn = std::move(bmp);
  return FDrawn.get();
}

// Frees and nulls only the bitmap that GetDrawGraphic drew. Graphics that belong to the picture or
// to a named list fail the comparison and are left alone, so a caller can pass any result back.
void TIWZQPictureEx::FreeDrawGraphic(vcl::TGraphic*& AGraphic) {
  if (AGraphic && AGraphic == FDrawn.get()) {
    FDrawn.reset();
    AGraphic = nullptr;
  }
}

// ===========================================================================
// Image preview options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQImagePreviewOptionsDistanceFromCursor, "IWZQPicture") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQImagePreviewOptionsDistanceFromCursor, ZQ_PREVIEW_DISTANCE);
}

// The base class adds its members first, then the ones from the same macro list that is used for
// publishing, so a new option has to be entered in that list only.
void TIWZQJQImagePreviewOptionsDistanceFromCursor::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_PREVIEW_DISTANCE);
}

RTL_DEFINE_CLASS(TIWZQJQImagePreviewOptions, "IWZQPicture") { ZQ_OPTION_PUBLISH(c, ZQ_IMAGE_PREVIEW_OPTIONS); }

void TIWZQJQImagePreviewOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_IMAGE_PREVIEW_OPTIONS);
}

// The cast holds because StaticClass() is this class's own, which is the class CreateSingle is
// asked to create.
TIWZQJQImagePreviewOptions* TIWZQJQImagePreviewOptions::CreateSingle(rtl::TPersistent* AOwner,
                                                                     const std::string& APropName,
                                                                     const std::string& AJQuerySelector) {
  auto* o = static_cast<TIWZQJQImagePreviewOptions*>(TIWZQJSon::CreateSingle(StaticClass(), AOwner, APropName));
  o->FJqSelector = AJQuerySelector;
  return o;
}

std::string TIWZQJQImagePreviewOptions::ImagePreviewJSFile() const {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.image.preview.js"
                             : "jquery_ui/plugins/jquery.image.preview.min.js";
}

// FJqSelector is a whole jQuery expression, not just a selector text, since ".imgPreview" is put
// right behind it; when empty, the container's expression is used. Without options the result for
// $("#A") is $("#A").imgPreview({});
std::string TIWZQJQImagePreviewOptions::InitPluginJS() {
  std::string selector = FJqSelector;
  if (selector.empty())
    if (IIWZQJSContainer* c = GetZQJSContainer()) selector = c->GetIDJQuery();
  ISuperObject json = GetJSon();
  const std::string options = json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : "{}";
  return rtl::Format("%s.imgPreview(%s);", {selector, options}) + ZQIfDebug("\n");
}

}  // namespace zq
