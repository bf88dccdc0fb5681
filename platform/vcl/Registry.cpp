/*
 * Emulates registry keys and values on top of an ini file. A key path is normalized by Resolve,
 * joined to the root's name to form a section name, and looked up in a TMemIniFile that is loaded
 * afresh for each operation, so TRegistry itself holds only the root, the open path and two flags.
 * Writers load, edit and save while holding gLock, which keeps threads of this process from
 * overwriting each other's changes. Value operations work on the open key, so OpenKey or
 * OpenKeyReadOnly has to come first.
 */
#include "platform/vcl/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/vcl/IniFiles.h"

namespace vcl {

namespace {

std::mutex gLock;  // one writer at a time within the process
// Path set by SetRegistryFileName, guarded by gLock; empty means that no override is in force.
std::string gFileName;

std::string RootName(HKEY key) {
  switch (key) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: throw ERegistryException("Invalid root key");
  }
}

// Folds "a\\b\" to "a\b": no empty parts, no leading or trailing separator.
std::string Normalize(std::string_view path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    if (!part.empty()) {
      // The path becomes an ini section header, where a bracket or line break would corrupt the
      // file's structure.
      if (part.find_first_of("[]\r\n") != std::string_view::npos)
        throw ERegistryException("Invalid key name \"" + std::string(path) + "\"");
      if (!out.empty()) out += '\\';
      out += part;
    }
    // Steps over the separator; after the last part this passes the end of the path and stops the
    // loop.
    i = j + 1;
  }
  return out;
}

// Compares ASCII letters without regard to case, as registry key names do; the casts matter
// because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The ini name of a value: the default value ("") is "@", as .reg files write it.
std::string IniName(std::string_view name) {
  if (name.empty()) return "@";
  // A literal "@" is refused because it would collide with the default value. The other cases
  // would not survive as an ini line: "=" ends the name, a leading "[", ";" or "#" reads as a
  // header or comment, and outer spaces may be trimmed.
  if (name == "@" || name.find_first_of("=\r\n") != std::string_view::npos || name.front() == '[' ||
      name.front() == ';' || name.front() == '#' || name.front() == ' ' || name.back() == ' ')
    throw ERegistryException("Invalid value name \"" + std::string(name) + "\"");
  return std::string(name);
}

// Inverse of IniName, used when names are listed.
std::string ValueName(const std::string& ini) { return ini == "@" ? std::string() : ini; }

// The user's home: HOME, else the password database's entry of the user.
// Never the current folder: settings read from wherever the program was
// started could be anybody's.
std::string UserHome() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, and then leaves found null, so both are
  // checked. The strings of the entry live in buffer; the return copies the path out before buffer
  // is destroyed.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  throw ERegistryException("No home folder for the registry file: HOME is not set and the user " +
                           std::to_string(::getuid()) + " has no home in the password database (set ZQ_REGISTRY_FILE)");
}

}  // namespace

// Takes gLock itself, and std::mutex is not recursive. Writers therefore fetch the name before
// they lock; calling this with the lock held would deadlock.
std::string RegistryFileName() {
  std::lock_guard<std::mutex> g(gLock);
  if (!gFileName.empty()) return gFileName;
  if (const char* env = std::getenv("ZQ_REGISTRY_FILE"); env && *env) return env;
  return UserHome() + "/.config/iwzqjq/registry.ini";
}

void SetRegistryFileName(std::string path) {
  std::lock_guard<std::mutex> g(gLock);
  gFileName = std::move(path);
}

void TRegistry::SetRootKey(HKEY key) {
  // Called only for its exception: an unknown root is rejected before the open key is closed.
  RootName(key);
  CloseKey();
  FRootKey = key;
}

// Gives the path below the root, without the root's name. With "A" open, "B" becomes "A\B" while
// "\B" becomes "B"; with no key open, both give "B".
std::string TRegistry::Resolve(std::string_view key) const {
  std::string rel = (!key.empty() && key.front() == '\\') || !FOpen ? Normalize(key)
                                                                    : Normalize(FCurrentPath + "\\" + std::string(key));
  return rel;
}

std::string TRegistry::CurrentSection() const {
  return FCurrentPath.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + FCurrentPath;
}

bool TRegistry::KeyExists(std::string_view key) const {
  const std::string path = Resolve(key);
  const std::string section = path.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + path;
  TMemIniFile ini(RegistryFileName());
  if (path.empty()) return true;
  // A key exists if it has its own section or if a deeper one implies it: "A" is found through a
  // section for "A\B". The added separator keeps "AB" from counting as a match for "A".
  for (const auto& s : ini.SectionNames())
    if (s.size() == section.size() ? StartsWithNoCase(s, section) : StartsWithNoCase(s, section + "\\")) return true;
  return false;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  const std::string path = Resolve(key);
  // The path is already resolved, so the leading separator makes KeyExists take it from the root
  // instead of appending it to the open key again.
  if (!KeyExists("\\" + path)) {
    if (!canCreate) return false;
    // An empty section stands for the new key.
    std::string file = RegistryFileName();
    std::lock_guard<std::mutex> g(gLock);
    TMemIniFile ini(file);
    ini.AddSection(path.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + path);
    ini.UpdateFile();
  }
  // State changes only from here on, so a false result or an exception above leaves the previously
  // open key in place.
  FCurrentPath = path;
  FOpen = true;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
  const std::string path = Resolve(key);
  if (!KeyExists("\\" + path)) return false;
  FCurrentPath = path;
  FOpen = true;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FOpen = false;
  FReadOnly = false;
  FCurrentPath.clear();
}

// Reuses OpenKey to do the creation, then puts back the key and access mode that were in effect,
// so the caller's position does not move. A key that already exists also gives true.
bool TRegistry::CreateKey(std::string_view key) {
  const bool wasOpen = FOpen, wasReadOnly = FReadOnly;
  const std::string keep = FCurrentPath;
  bool ok = OpenKey(key, true);
  FOpen = wasOpen;
  FReadOnly = wasReadOnly;
  FCurrentPath = keep;
  return ok;
}

bool TRegistry::DeleteKey(std::string_view key) {
  const std::string path = Resolve(key);
  // An empty path would otherwise select the root's own section and everything below it.
  if (path.empty()) throw ERegistryException("Cannot delete a root key");
  const std::string section = RootName(FRootKey) + "\\" + path;
  std::string file = RegistryFileName();
  std::lock_guard<std::mutex> g(gLock);
  TMemIniFile ini(file);
  bool any = false;
  for (const auto& s : ini.SectionNames())
    if ((s.size() == section.size() && StartsWithNoCase(s, section)) || StartsWithNoCase(s, section + "\\")) {
      ini.EraseSection(s);
      any = true;
    }
  // The file is rewritten only when something was removed.
  if (any) ini.UpdateFile();
  return any;
}

bool TRegistry::ValueExists(std::string_view name) const {
  if (!FOpen) return false;
  TMemIniFile ini(RegistryFileName());
  return ini.ValueExists(CurrentSection(), IniName(name));
}

bool TRegistry::HasSubKeys() const { return !KeyNames().empty(); }

// Gives "" for a closed key too, where ReadInteger throws; ValueExists tells a missing value from
// an empty one.
std::string TRegistry::ReadString(std::string_view name) const {
  if (!FOpen) return {};
  TMemIniFile ini(RegistryFileName());
  return ini.ReadString(CurrentSection(), IniName(name), "");
}

// Guards value writes and deletions; a closed key and a read-only one raise the same message.
void TRegistry::CheckWritable(std::string_view name) const {
  if (!FOpen || FReadOnly) throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  CheckWritable(name);
  // Validates the name before the lock is taken and the file is loaded.
  const std::string ident = IniName(name);
  std::string file = RegistryFileName();
  std::lock_guard<std::mutex> g(gLock);
  TMemIniFile ini(file);
  try {
    ini.WriteString(CurrentSection(), ident, value);
  } catch (const EIniFileException& e) {
    // Turns an ini error into the registry's own exception type, so callers need to catch just one
    // for a rejected value.
    throw ERegistryException("Failed to set data for '" + std::string(name) + "': " + e.Message());
  }
  ini.UpdateFile();
}

int TRegistry::ReadInteger(std::string_view name) const {
  if (FOpen) {
    TMemIniFile ini(RegistryFileName());
    const std::string ident = IniName(name);
    if (ini.ValueExists(CurrentSection(), ident)) {
      // Reads twice with different defaults to detect text that is not a number: "5" gives 5 and 5
      // and is returned, while "abc" gives 0 and 1, which differ, so control falls through to the
      // throw.
      int a = ini.ReadInteger(CurrentSection(), ident, 0), b = ini.ReadInteger(CurrentSection(), ident, 1);
      if (a == b) return a;
    }
  }
  throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
}

void TRegistry::WriteInteger(std::string_view name, int value) { WriteString(name, std::to_string(value)); }

bool TRegistry::DeleteValue(std::string_view name) {
  CheckWritable(name);
  std::string file = RegistryFileName();
  std::lock_guard<std::mutex> g(gLock);
  TMemIniFile ini(file);
  // A missing value returns false without rewriting the file.
  if (!ini.ValueExists(CurrentSection(), IniName(name))) return false;
  ini.DeleteKey(CurrentSection(), IniName(name));
  ini.UpdateFile();
  return true;
}

std::vector<std::string> TRegistry::ValueNames() const {
  std::vector<std::string> r;
  if (!FOpen) return r;
  TMemIniFile ini(RegistryFileName());
  for (const auto& k : ini.SectionKeys(CurrentSection())) r.push_back(ValueName(k));
  return r;
}

// Derives direct sub-keys from section names. With "A" open, the section for "A\B\C" leaves "B\C"
// after the prefix and yields "B", even if "A\B" has no section of its own.
std::vector<std::string> TRegistry::KeyNames() const {
  std::vector<std::string> r;
  if (!FOpen) return r;
  const std::string prefix = CurrentSection() + "\\";
  TMemIniFile ini(RegistryFileName());
  std::set<std::string> seen;
  for (const auto& s : ini.SectionNames()) {
    if (!StartsWithNoCase(s, prefix)) continue;
    std::string rest = s.substr(prefix.size());
    std::string child = rest.substr(0, rest.find('\\'));
    // Several sections can share one child, as "B\C" and "B\D" do; the set lets it through once,
    // and the vector keeps the order of first appearance.
    if (!child.empty() && seen.insert(child).second) r.push_back(child);
  }
  return r;
}

void TRegistry::GetValueNames(rtl::TStrings* strings) const {
  strings->Clear();
  for (const auto& n : ValueNames()) strings->Add(n);
}

void TRegistry::GetKeyNames(rtl::TStrings* strings) const {
  strings->Clear();
  for (const auto& n : KeyNames()) strings->Add(n);
}

}  // namespace vcl
