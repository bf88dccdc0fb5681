// Design-time plug-ins: shared objects the design host loads. A plug-in
// exports C entry points, called in this order:
//
//   zq_package_requires   (optional) the names of the plug-ins it needs,
//                         a null-terminated list; they must be loaded first
//   zq_package_initialize unit initialisation
//   zq_package_register   the IDE's `Register`: palette, editors, modules
//   zq_package_finalize   unit finalisation (at unload)
//
// Everything registered from inside the entries is filed under the plug-in
// (TPackageScope). A plug-in is opened so that unloading never unmaps it:
// class information, resources and statics stay valid for objects that
// outlive it, and loading it again calls the entries again.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace ide {

/// A plug-in could not be loaded or unloaded (the message says why).
RTL_DECLARE_EXCEPTION(EPackageError, rtl::Exception);

extern "C" {
using TPackageRequiresProc = const char* const* (*)();
using TPackageProc = void (*)();
}

/// The loaded plug-ins of the design host, in load order.
class TPackageHost {
 public:
  TPackageHost() = default;
  TPackageHost(const TPackageHost&) = delete;
  TPackageHost& operator=(const TPackageHost&) = delete;
  /// Unloads what is still loaded, last first.
  ~TPackageHost();

  /// Loads the plug-in at `APath` under the name `AName` (its file name
  /// without "lib" and ".so" when empty) and answers the name. Raises
  /// EPackageError when it is loaded already, cannot be opened, lacks
  /// `zq_package_register` or needs a plug-in that is not loaded; an entry
  /// that raises unloads it again and passes the error on.
  std::string Load(const std::string& APath, std::string AName = {});
  /// Finalises the plug-in and withdraws its registrations. Raises
  /// EPackageError when it is not loaded or a loaded one needs it.
  void Unload(const std::string& AName);
  bool IsLoaded(const std::string& AName) const;
  std::vector<std::string> Loaded() const;
  /// The plug-ins `AName` needs.
  std::vector<std::string> Requires(const std::string& AName) const;

 private:
  struct TLoaded {
    std::string Name;
    std::string Path;
    void* Handle = nullptr;
    std::vector<std::string> Requires;
    TPackageProc Finalize = nullptr;
  };
  const TLoaded* Find(const std::string& AName) const;
  std::vector<TLoaded> FLoaded;
};

}  // namespace ide
