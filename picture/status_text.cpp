#include "picture/status_text.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"

namespace picture {
namespace {

// Every "{}" takes the next number, in order.
constexpr std::u16string_view kFitsText = u"Versão {} · {} de {} bytes ({}%)";
constexpr std::u16string_view kTooLongText = u"Texto longo demais: {} de {} bytes";

constexpr std::u16string_view kPlaceholder = u"{}";

std::u16string Decimal(std::size_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::u16string Fill(std::u16string_view pattern, std::initializer_list<std::size_t> values) {
  std::u16string text;
  for (const std::size_t value : values) {
    const std::size_t at = pattern.find(kPlaceholder);
    text += pattern.substr(0, at);
    text += Decimal(value);
    pattern.remove_prefix(at + kPlaceholder.size());
  }
  text += pattern;
  return text;
}

}  // namespace

std::u16string TooLongText(std::size_t bytes, std::size_t capacity) {
  return Fill(kTooLongText, {bytes, capacity});
}

std::u16string StatusText(const std::u16string& text, int version) {
  // What the encoder writes: the text in UTF-8, nothing before it.
  const std::size_t bytes = text::Utf8Length(text);
  if (version == 0) {
    return TooLongText(bytes, static_cast<std::size_t>(qr::MaxByteModeCapacity()));
  }
  const auto capacity = static_cast<std::size_t>(qr::ByteModeCapacity(version));
  return Fill(kFitsText,
              {static_cast<std::size_t>(version), bytes, capacity, bytes * 100 / capacity});
}

}  // namespace picture
