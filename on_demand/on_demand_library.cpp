/*
 * Turns a library name and a function name into an address: dlopen's handle is kept in a map under
 * a mutex, dlsym searches it, and a failure of either becomes a TLoadError.
 */
#include "on_demand/on_demand_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace on_demand {

void* Symbol(const char* library, const char* symbol) {
  static std::mutex loading;
  static std::map<std::string, void*> loaded;
  void* handle = nullptr;
  {
    const std::lock_guard lock(loading);
    // A failed load leaves this entry null, so the next call for the library tries again.
    void*& entry = loaded[library];
    // RTLD_LOCAL: its symbols stay out of the program's own scope, where ours stand in for them.
    if (entry == nullptr) entry = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (entry == nullptr) {
      const char* why = ::dlerror();
      throw TLoadError(std::string("cannot load ") + library + ": " + (why ? why : "not found"));
    }
    handle = entry;
  }
  ::dlerror();
  void* address = ::dlsym(handle, symbol);
  if (address == nullptr) {
    const char* why = ::dlerror();
    throw TLoadError(std::string("cannot find ") + symbol + " in " + library + ": " +
                     (why ? why : "no such function"));
  }
  return address;
}

}  // namespace on_demand
