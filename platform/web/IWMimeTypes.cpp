/*
 * Keeps one process-wide map from file extension to MIME type, built with defaults on first use
 * and open to later changes. Registration, removal and lookup bring the extension to the same key
 * form first, so ".PNG" and "png" meet at one entry. Lookups share the lock, while changes hold it
 * exclusively.
 */
#include "platform/web/IWMimeTypes.h"

#include <cctype>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace iw {
namespace {

std::string NormaliseExt(std::string_view ext) {
  // Drops a single dot only: ".JS" gives "js", but "..js" gives ".js".
  if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  std::string key(ext);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

struct Table {
  std::shared_mutex Lock;
  std::map<std::string, std::string> Types;

  Table() {
    // These keys go into the map as written, without NormaliseExt, so a new one must be lower case
    // and without its dot or no lookup will match it.
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"html", MIME_HTML}, {"htm", MIME_HTML}, {"xhtml", "application/xhtml+xml"},
        {"css", "text/css"}, {"js", "text/javascript"}, {"mjs", "text/javascript"},
        {"json", "application/json"}, {"map", "application/json"}, {"xml", "application/xml"},
        {"txt", "text/plain"}, {"csv", "text/csv"}, {"png", "image/png"}, {"gif", "image/gif"},
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"jpe", "image/jpeg"},
        {"bmp", "image/bmp"}, {"ico", "image/x-icon"}, {"svg", "image/svg+xml"},
        {"webp", "image/webp"}, {"tif", "image/tiff"}, {"tiff", "image/tiff"},
        {"woff", "font/woff"}, {"woff2", "font/woff2"}, {"ttf", "font/ttf"}, {"otf", "font/otf"},
        {"eot", "application/vnd.ms-fontobject"}, {"mp3", "audio/mpeg"}, {"wav", "audio/wav"},
        {"ogg", "audio/ogg"}, {"mp4", "video/mp4"}, {"webm", "video/webm"},
        {"pdf", "application/pdf"}, {"zip", "application/zip"}, {"gz", "application/gzip"},
        {"wasm", "application/wasm"}, {"xls", "application/vnd.ms-excel"},
        {"swf", "application/x-shockwave-flash"},
    };
    for (const auto& [ext, type] : kDefaults) Types.emplace(ext, type);
  }
};

Table& TheTable() {
  // Built on the first call, under the language's thread-safe initialisation, so the constructor
  // needs no lock.
  static Table table;
  return table;
}

}  // namespace

void TIWMimeTypes::RegisterType(std::string_view ext, std::string_view mimeType, bool replace) {
  std::string key = NormaliseExt(ext);
  if (key.empty()) return;
  Table& t = TheTable();
  std::unique_lock lock(t.Lock);
  // emplace leaves an existing entry untouched, so `replace` alone decides whether the old type
  // gives way.
  auto [it, inserted] = t.Types.emplace(key, std::string(mimeType));
  if (!inserted && replace) it->second = std::string(mimeType);
}

void TIWMimeTypes::UnregisterType(std::string_view ext) {
  Table& t = TheTable();
  std::unique_lock lock(t.Lock);
  t.Types.erase(NormaliseExt(ext));
}

std::string TIWMimeTypes::GetAsString(std::string_view ext) {
  Table& t = TheTable();
  std::shared_lock lock(t.Lock);
  auto it = t.Types.find(NormaliseExt(ext));
  // The copy is made while the shared lock is held, so a later change to the entry cannot affect
  // the caller's string.
  return it == t.Types.end() ? std::string() : it->second;
}

bool TIWMimeTypes::IsRegistered(std::string_view ext) { return !GetAsString(ext).empty(); }

std::string TIWMimeTypes::ForFileName(std::string_view fileName, std::string_view fallback) {
  // The directory part goes first, so that a dot in it is not taken for an extension:
  // "v1.js/readme" gets the fallback.
  auto slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  auto dot = fileName.find_last_of('.');
  // The last dot counts, so "a.tar.gz" is looked up as "gz"; a name ending in a dot gets the
  // fallback.
  if (dot != std::string_view::npos && dot + 1 < fileName.size()) {
    std::string type = GetAsString(fileName.substr(dot + 1));
    if (!type.empty()) return type;
  }
  return std::string(fallback);
}

}  // namespace iw
