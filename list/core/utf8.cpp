/*
 * Checks, decodes and encodes UTF-8. The check and the decoder both step through the bytes with
 * NextScalar, so they accept exactly the same input: one bad sequence makes the whole text fail.
 * The encoder takes any UTF-16 and puts a replacement character where a surrogate has no partner.
 */
#include "list/core/utf8.h"

#include <cstdint>

namespace list {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Length of the well-formed sequence starting at bytes[i] and its scalar value, or 0 when the
// sequence is ill-formed (RFC 3629, section 4).
std::size_t NextScalar(std::string_view bytes, std::size_t i, char32_t& scalar) {
  // char may be signed, so bytes from 0x80 up are made unsigned before they are compared.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    scalar = b0;
    return 1;
  }
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out, as they could only begin overlong forms of ASCII characters.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    scalar = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    scalar = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    scalar = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // no overlong forms
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the bytes is ill-formed; this also keeps the loop within
  // them.
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint8_t b = byte(i + k);
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    // Each further byte adds six bits. C3 A9: C3 leaves 3, and 3 shifted by six is 0xC0, which
    // with 0x29 gives U+00E9.
    scalar = (scalar << 6) | (b & 0x3F);
  }
  return length;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t scalar;
    const std::size_t length = NextScalar(bytes, i, scalar);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  // No sequence gives more UTF-16 units than it has bytes, so the text never outgrows this.
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t scalar;
    const std::size_t length = NextScalar(bytes, i, scalar);
    if (length == 0) return std::nullopt;
    i += length;
    if (scalar < 0x10000) {
      text.push_back(static_cast<char16_t>(scalar));
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      scalar -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (scalar >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (scalar & 0x3FF)));
    }
  }
  return text;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string bytes;
  // Three bytes for each unit are enough, since a surrogate pair takes four bytes for two units.
  bytes.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t scalar = text[i];
    if (scalar >= 0xD800 && scalar <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The low surrogate has been used up with the high one and must not be read again as a lone
      // one.
      ++i;
    } else if (scalar >= 0xD800 && scalar <= 0xDFFF) {
      scalar = kReplacementCharacter;
    }
    if (scalar < 0x80) {
      bytes.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
  }
  return bytes;
}

}  // namespace list
