#pragma once
// A shared library loaded when a read-back first needs it. zbar, librsvg and poppler bring some
// seventy libraries with them (X11, D-Bus, GLib, Pango, NSS...), 100 MB of address space: loaded
// at start, they would be in every run of selvarqr, also those that read nothing back, and a run
// under a tight memory limit would not even start. Loaded by on_demand, as the program's other
// libraries needed only by some runs.

#include <string>

#include "on_demand/on_demand_library.h"
#include "verify/read_back_error.h"

namespace verify {

class TLoadedLibrary {
 public:
  // soname is the file name as the dynamic loader looks it up ("libzbar.so.0").
  explicit TLoadedLibrary(const char* soname) : FName(soname) {}

  // The function name of the library (or of one it loaded), of the type of the declared function
  // that function points to. Throws TReadBackError when the library or the function is missing.
  template <typename TFunction>
  TFunction* Function(const char* name) const {
    try {
      return reinterpret_cast<TFunction*>(on_demand::Symbol(FName, name));
    } catch (const on_demand::TLoadError& error) {
      throw TReadBackError(std::string("the reader ") + error.what());
    }
  }

 private:
  const char* FName;
};

}  // namespace verify
