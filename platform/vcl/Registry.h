// A stand-in for the system registry: keys under HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE kept in one ini file (one section per key, its full
// path as the section name). The file's place is a setting, so tests point
// it at a temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"

namespace vcl {

using rtl::Exception;
/// A registry operation that failed (no key open, read-only key, bad data).
RTL_DECLARE_EXCEPTION(ERegistryException, Exception);

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

/// Path of the ini file behind the registry: the value set last, else the
/// environment variable ZQ_REGISTRY_FILE, else ~/.config/iwzqjq/registry.ini
/// (the home from HOME, else from the password database; raises
/// ERegistryException when neither gives one).
std::string RegistryFileName();
/// Changes the file for the whole process ("" returns to the default).
void SetRegistryFileName(std::string path);

/// Opens keys and reads and writes their string, integer and Boolean values.
/// Key paths use "\"; a path that begins with "\" starts at the root key,
/// others are relative to the open key. Every read sees the file as it is
/// now; every write is saved at once.
class TRegistry {
 public:
  TRegistry() = default;
  ~TRegistry() = default;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY GetRootKey() const { return FRootKey; }
  /// Changes the root; closes the open key. Other roots raise.
  void SetRootKey(HKEY key);
  /// Path of the open key below the root ("" when none is open).
  const std::string& GetCurrentPath() const { return FCurrentPath; }
  bool HasOpenKey() const { return FOpen; }

  /// Opens a key for reading and writing; with `canCreate` a missing key is
  /// created, otherwise the result is false.
  bool OpenKey(std::string_view key, bool canCreate);
  /// Opens an existing key for reading only; false when it does not exist.
  bool OpenKeyReadOnly(std::string_view key);
  void CloseKey();
  bool CreateKey(std::string_view key);
  /// Removes a key with its sub-keys; false when it did not exist.
  bool DeleteKey(std::string_view key);
  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view name) const;
  bool HasSubKeys() const;

  /// The value, or "" when the open key has no such value.
  std::string ReadString(std::string_view name) const;
  void WriteString(std::string_view name, std::string_view value);
  /// Raises `ERegistryException` when the value is missing or not a number.
  int ReadInteger(std::string_view name) const;
  void WriteInteger(std::string_view name, int value);
  bool ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }
  void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }
  bool DeleteValue(std::string_view name);
  /// Names of the open key's values ("" for the default value).
  std::vector<std::string> ValueNames() const;
  /// Names of the open key's direct sub-keys.
  std::vector<std::string> KeyNames() const;
  void GetValueNames(rtl::TStrings* strings) const;
  void GetKeyNames(rtl::TStrings* strings) const;

 private:
  std::string Resolve(std::string_view key) const;  // full section name
  std::string CurrentSection() const;
  void CheckWritable(std::string_view name) const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  std::string FCurrentPath;
  bool FOpen = false;
  bool FReadOnly = false;
};

}  // namespace vcl
