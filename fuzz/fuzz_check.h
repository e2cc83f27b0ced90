#pragma once
// What every fuzz target uses: a broken property stops the run at once with the property's text,
// which libFuzzer then records as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void PropertyBroken(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::abort();
}

}  // namespace fuzz

// A macro, so that the message names the property as written and where it is.
#define FUZZ_CHECK(property) \
  ((property) ? static_cast<void>(0) : ::fuzz::PropertyBroken(#property, __FILE__, __LINE__))
