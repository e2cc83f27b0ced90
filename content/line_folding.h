#pragma once
// Folding of a content line as vCard 3.0 (RFC 2425 section 5.8.1) writes it: a line longer than
// 75 octets is broken by CR LF and one space, which a reader removes again. A break never falls
// inside a UTF-8 sequence, nor between a backslash and the character it escapes (some readers
// unescape before they unfold).

#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kLongestFoldedLine = 75;  // octets, CR LF not counted

// line (without its CR LF) folded, with the CR LF that ends it.
std::string FoldedLine(std::string_view line);

}  // namespace content
