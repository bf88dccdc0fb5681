/*
 * Loads plug-ins with dlopen, runs their C entry points and keeps a record of each in load order.
 * Load checks names and requirements before any initialisation code runs, and records the plug-in
 * only once registration has succeeded. Unload works the other way: it refuses while another
 * plug-in depends on this one, then drops the record, finalises, withdraws the registrations and
 * closes the handle.
 */
#include "platform/ide/Packages.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

#include "platform/ide/DesignIntf.h"
#include "platform/rtl/SysUtils.h"

namespace ide {

namespace {
// Cuts at the first dot, so "/opt/libcore.so.2" becomes "core".
std::string NameOfPath(const std::string& APath) {
  std::string n = rtl::ExtractFileName(APath);
  if (n.rfind("lib", 0) == 0) n.erase(0, 3);
  if (auto dot = n.find('.'); dot != std::string::npos) n.erase(dot);
  return n;
}

// An entry of the plug-in's own object. dlsym on a handle searches the
// libraries it links as well: a plug-in linking another one (the desktop
// plug-in links the core one) must not run the other's entries as its own.
template <class P>
P Entry(void* AHandle, const char* AName) {
  void* sym = dlsym(AHandle, AName);
  if (!sym) return nullptr;
  link_map* own = nullptr;
  link_map* holder = nullptr;
  Dl_info info;
  // The symbol counts only if the object that holds it is the one the handle stands for; otherwise
  // the entry is reported as absent.
  if (dlinfo(AHandle, RTLD_DI_LINKMAP, &own) != 0 ||
      !dladdr1(sym, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) || holder != own)
    return nullptr;
  return reinterpret_cast<P>(sym);
}
}  // namespace

TPackageHost::~TPackageHost() {
  // A plug-in loads only after those it requires, so the last one is never needed by another that
  // is still loaded.
  while (!FLoaded.empty()) {
    try {
      Unload(FLoaded.back().Name);
    } catch (...) {
      FLoaded.pop_back();
    }
  }
}

const TPackageHost::TLoaded* TPackageHost::Find(const std::string& AName) const {
  // Names match without regard to case. The pointer leads into FLoaded and is good only until that
  // vector changes.
  for (const auto& p : FLoaded)
    if (rtl::SameText(p.Name, AName)) return &p;
  return nullptr;
}

bool TPackageHost::IsLoaded(const std::string& AName) const { return Find(AName) != nullptr; }

std::vector<std::string> TPackageHost::Loaded() const {
  std::vector<std::string> out;
  for (const auto& p : FLoaded) out.push_back(p.Name);
  return out;
}

std::vector<std::string> TPackageHost::Requires(const std::string& AName) const {
  const TLoaded* p = Find(AName);
  return p ? p->Requires : std::vector<std::string>{};
}

std::string TPackageHost::Load(const std::string& APath, std::string AName) {
  if (AName.empty()) AName = NameOfPath(APath);
  if (IsLoaded(AName)) throw EPackageError("Package " + AName + " is already loaded");
  // RTLD_NOW resolves functions at once, so a missing one fails here and not in the middle of an
  // entry; RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded later.
  void* h = dlopen(APath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!h) {
    const char* why = dlerror();
    throw EPackageError("Cannot load package " + AName + ": " + (why ? why : "unknown error"));
  }
  TLoaded p{AName, APath, h, {}, Entry<TPackageProc>(h, "zq_package_finalize")};
  auto reg = Entry<TPackageProc>(h, "zq_package_register");
  if (!reg) {
    dlclose(h);
    throw EPackageError("Package " + AName + " has no Register entry");
  }
  if (auto req = Entry<TPackageRequiresProc>(h, "zq_package_requires"))
    for (const char* const* r = req(); r && *r; ++r) p.Requires.emplace_back(*r);
  // Requirements are checked before initialisation, so a refusal here has nothing to finalise or
  // withdraw.
  for (const auto& r : p.Requires)
    if (!IsLoaded(r)) {
      dlclose(h);
      throw EPackageError("Package " + AName + " requires package " + r + ", which is not loaded");
    }
  TPackageScope scope(AName);
  // Tells a failed initialisation from a failed registration: the finaliser runs only when
  // initialisation was completed.
  bool initialized = false;
  try {
    if (auto init = Entry<TPackageProc>(h, "zq_package_initialize")) init();
    initialized = true;
    reg();
  } catch (...) {
    if (initialized && p.Finalize) {
      try {
        p.Finalize();
      } catch (...) {
      }
    }
    WithdrawPackage(AName);
    dlclose(h);
    throw;
  }
  FLoaded.push_back(std::move(p));
  return AName;
}

void TPackageHost::Unload(const std::string& AName) {
  const TLoaded* p = Find(AName);
  if (!p) throw EPackageError("Package " + AName + " is not loaded");
  for (const auto& other : FLoaded)
    for (const auto& r : other.Requires)
      if (rtl::SameText(r, p->Name))
        throw EPackageError("Cannot unload package " + p->Name + ": package " + other.Name + " requires it");
  // The copy is needed because `p` points into FLoaded, and AName may too (the destructor passes
  // the name of the last record). After the erase only `gone` may be used.
  TLoaded gone = *p;
  std::erase_if(FLoaded, [&](const TLoaded& l) { return l.Handle == gone.Handle; });
  {
    TPackageScope scope(gone.Name);
    try {
      if (gone.Finalize) gone.Finalize();
    } catch (...) {
      WithdrawPackage(gone.Name);
      dlclose(gone.Handle);
      throw;
    }
  }
  WithdrawPackage(gone.Name);
  dlclose(gone.Handle);
}

}  // namespace ide
