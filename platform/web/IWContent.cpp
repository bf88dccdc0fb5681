/*
 * Keeps the content handlers of the whole process in one map and picks the one that answers a
 * path. Add and Remove build their keys through Key, while Find compares the caller's path as it
 * stands, so that path must begin with a slash. Changes take the lock exclusively; Find and Count
 * share it.
 */
#include "platform/web/IWContent.h"

#include <map>
#include <shared_mutex>

namespace iw {
namespace {

struct Registry {
  std::shared_mutex Lock;
  // key: normalised path + file; value: (is exact file, handler)
  std::map<std::string, std::pair<bool, std::shared_ptr<TContentBase>>, std::less<>> Entries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Path "a" with file "/b" gives "/a/b". An empty path first becomes "/", so the call to back
// always has a character to read.
std::string Key(std::string_view path, std::string_view file) {
  std::string key(path);
  if (key.empty() || key.front() != '/') key.insert(key.begin(), '/');
  if (key.back() != '/') key += '/';
  while (!file.empty() && file.front() == '/') file.remove_prefix(1);
  key += file;
  return key;
}

}  // namespace

TContentBase* THandlers::Add(std::string_view path, std::string_view file,
                             std::unique_ptr<TContentBase> handler) {
  TContentBase* raw = handler.get();
  Registry& r = TheRegistry();
  std::unique_lock lock(r.Lock);
  r.Entries[Key(path, file)] = {!file.empty(), std::shared_ptr<TContentBase>(std::move(handler))};
  return raw;
}

bool THandlers::Remove(std::string_view path, std::string_view file) {
  Registry& r = TheRegistry();
  std::unique_lock lock(r.Lock);
  return r.Entries.erase(Key(path, file)) > 0;
}

std::shared_ptr<TContentBase> THandlers::Find(std::string_view appPath) {
  Registry& r = TheRegistry();
  std::shared_lock lock(r.Lock);
  std::shared_ptr<TContentBase> best;
  std::size_t bestLen = 0;
  for (const auto& [key, entry] : r.Entries) {
    // A folder key ends in a slash, so "/a/" matches "/a/x" but not "/ab".
    bool match = entry.first ? appPath == key : appPath.starts_with(key);
    // "/IWZQJQ" without the slash still names the handler's folder.
    if (!match && !entry.first && appPath.size() + 1 == key.size() && key.starts_with(appPath))
      match = true;
    if (match && key.size() > bestLen) {
      best = entry.second;
      bestLen = key.size();
    }
  }
  return best;
}

int THandlers::Count() {
  Registry& r = TheRegistry();
  std::shared_lock lock(r.Lock);
  return static_cast<int>(r.Entries.size());
}

}  // namespace iw
