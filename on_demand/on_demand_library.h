#pragma once
// Libraries that only some commands need, loaded when one of their functions is first called
// instead of when the program starts: a one-picture run pays nothing for what it does not use.

#include <stdexcept>

namespace on_demand {

// A library or a function of it that could not be loaded; what() names it and says why.
class TLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The address of symbol in library (a file name as the dynamic loader looks it up, e.g.
// "libcairo.so.2"), loading the library at the first call for it. Safe to call from several
// threads. Throws TLoadError.
void* Symbol(const char* library, const char* symbol);

// Gives the function named name of library with the type of Declared, looked up once.
template <auto Declared>
auto Function(const char* library, const char* name) {
  static const auto found = reinterpret_cast<decltype(Declared)>(Symbol(library, name));
  return found;
}

}  // namespace on_demand
