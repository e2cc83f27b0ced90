#pragma once
// The SHA-256 of a file as coreutils' sha256sum prints it, a reader independent of the program's.

#include <cstdio>
#include <string>

#include "tests/support/selvarqr_run.h"

namespace test_support {

// 64 hexadecimal digits, or a text in parentheses when sha256sum did not run.
inline std::string Sha256Sum(const std::string& path) {
  std::FILE* pipe = ::popen(("sha256sum " + Quoted(path) + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "(sha256sum did not start)";
  char digest[65] = {};
  const std::size_t got = std::fread(digest, 1, 64, pipe);
  ::pclose(pipe);
  return got == 64 ? std::string(digest) : "(sha256sum failed)";
}

}  // namespace test_support
