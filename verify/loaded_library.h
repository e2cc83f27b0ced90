#pragma once
// A shared library loaded when a read-back first needs it. zbar, librsvg and poppler bring some
// seventy libraries with them (X11, D-Bus, GLib, Pango, NSS...), 100 MB of address space: loaded
// at start, they would be in every run of selvarqr, also those that read nothing back, and a run
// under a tight memory limit would not even start.

#include <dlfcn.h>

#include <string>

#include "verify/read_back_error.h"

namespace verify {

class TLoadedLibrary {
 public:
  // Throws TReadBackError when the library cannot be loaded.
  explicit TLoadedLibrary(const char* soname) : FName(soname), FHandle(::dlopen(soname, RTLD_NOW)) {
    if (FHandle == nullptr) {
      const char* reason = ::dlerror();
      throw TReadBackError("the reader cannot load " + FName + ": " +
                           (reason != nullptr ? reason : "unknown error"));
    }
  }
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;
  // Loaded once for the whole run: never closed.
  ~TLoadedLibrary() = default;

  // The function name of the library (or of one it loaded), of the type of the declared function
  // that function points to. Throws TReadBackError when it is missing.
  template <typename TFunction>
  TFunction* Function(const char* name) const {
    void* found = ::dlsym(FHandle, name);
    if (found == nullptr)
      throw TReadBackError("the reader finds no " + std::string(name) + " in " + FName);
    return reinterpret_cast<TFunction*>(found);
  }

 private:
  std::string FName;
  void* FHandle;
};

}  // namespace verify
