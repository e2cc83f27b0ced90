#pragma once
// The SHA-256 of a file's bytes, through nettle, as sha256sum prints it.

#include <string>
#include <string_view>

namespace verify {

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace verify
