/*
 * Converts between UTF-8 and UTF-16 one scalar value at a time. ReadSequence judges a single
 * sequence; the check, the strict decoder and the lenient decoder share it and differ in what they
 * do when its Length is 0. In the other direction EncodeUtf8 joins surrogate pairs before it
 * writes 1 to 4 bytes, and Utf8Length repeats the same choice of cases to count them, so the two
 * must change together.
 */
#include "text/utf8.h"

#include <cstdint>

namespace text {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Outcome of reading one sequence at bytes[i]: Length > 0 when it is well-formed (RFC 3629,
// section 4), with its scalar value; else Length == 0, Valid counts the bytes that began it
// correctly (its maximal valid prefix) and Truncated tells that the bytes ran out inside it.
struct TSequence {
  std::size_t Length = 0;
  std::size_t Valid = 0;
  bool Truncated = false;
  char32_t Scalar = 0;
};

// Needs i < bytes.size(), since the first byte is read unchecked. The first byte fixes the length
// and the top bits, then each further byte shifts in six more: E2 82 AC starts as 0x2, becomes
// 0x82 and ends as 0x20AC.
TSequence ReadSequence(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t b0 = byte(i);
  TSequence sequence;
  if (b0 < 0x80) {
    sequence.Length = 1;
    sequence.Scalar = b0;
    return sequence;
  }
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    sequence.Scalar = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    sequence.Scalar = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    sequence.Scalar = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // no overlong forms
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // A continuation byte, C0, C1 or anything from F5 up cannot begin a sequence. Valid stays 0
    // here.
    return sequence;
  }
  sequence.Valid = 1;
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= bytes.size()) {
      sequence.Truncated = true;
      return sequence;
    }
    const std::uint8_t b = byte(i + k);
    // The byte that breaks the sequence is not counted in Valid, so the lenient decoder reads it
    // again as a possible beginning: E2 82 41 gives one U+FFFD and then "A".
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return sequence;
    sequence.Scalar = (sequence.Scalar << 6) | (b & 0x3F);
    sequence.Valid = k + 1;
  }
  sequence.Length = length;
  return sequence;
}

// Writes the scalar's code units at text[at]; returns the position after them.
std::size_t PutScalar(char32_t scalar, std::u16string& text, std::size_t at) {
  if (scalar < 0x10000) {
    text[at] = static_cast<char16_t>(scalar);
    return at + 1;
  }
  // Leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, which gives D83D and DE00.
  scalar -= 0x10000;
  text[at] = static_cast<char16_t>(0xD800 + (scalar >> 10));
  text[at + 1] = static_cast<char16_t>(0xDC00 + (scalar & 0x3FF));
  return at + 2;
}

void AppendScalar(char32_t scalar, std::u16string& text) {
  if (scalar < 0x10000) {
    text.push_back(static_cast<char16_t>(scalar));
  } else {
    scalar -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (scalar >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (scalar & 0x3FF)));
  }
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = ReadSequence(bytes, i).Length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const TSequence sequence = ReadSequence(bytes, i);
    if (sequence.Length == 0) return std::nullopt;
    i += sequence.Length;
    AppendScalar(sequence.Scalar, text);
  }
  return text;
}

std::size_t AppendUtf8Replacing(std::string_view bytes, bool atEnd, std::u16string& text) {
  // Each sequence, and each ill-formed piece, gives no more code units than it has bytes.
  std::size_t end = text.size();
  // Room for the worst case is made once and written by index; the resize after the loop cuts off
  // what was not used.
  text.resize(end + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // ASCII goes past ReadSequence for speed; the result would be the same.
    if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
      text[end++] = static_cast<char16_t>(bytes[i++]);
      continue;
    }
    const TSequence sequence = ReadSequence(bytes, i);
    if (sequence.Length > 0) {
      end = PutScalar(sequence.Scalar, text, end);
      i += sequence.Length;
    } else if (sequence.Truncated && !atEnd) {
      // The bytes from i on stay unused, so the caller has to pass them again in front of the next
      // piece.
      break;
    } else {
      text[end++] = static_cast<char16_t>(kReplacementCharacter);
      // A step of at least one byte keeps the loop moving when not even the first byte was valid.
      i += sequence.Valid > 0 ? sequence.Valid : 1;
    }
  }
  text.resize(end);
  return i;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string bytes;
  // Three bytes a unit is the most that can be needed: a surrogate pair takes four bytes for its
  // two units.
  bytes.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t scalar = text[i];
    if (scalar >= 0xD800 && scalar <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
      scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[i + 1] - 0xDC00);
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

std::size_t Utf8Length(std::u16string_view text) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      bytes += 4;
      ++i;
    } else {
      bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;  // a lone surrogate as U+FFFD
    }
  }
  return bytes;
}

}  // namespace text
