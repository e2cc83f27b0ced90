#pragma once
// Whether the program under test was built with AddressSanitizer, which reserves terabytes of
// address space as it starts: an address-space limit (ulimit -v, RLIMIT_AS) stops it before
// the program runs, so tests that set one are skipped in such a build.

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace test_support
