/*
 * Builds the status line by filling numbers into fixed Portuguese patterns. Byte counts come from
 * the text's UTF-8 length and capacities from the qr tables, while the caller says which version
 * was drawn, 0 meaning none. Default options take the short form; others encode the data again to
 * learn the level and designator actually used.
 */
#include "picture/status_text.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "qr/byte_mode_capacity.h"
#include "qr/data_codewords.h"
#include "text/utf8.h"

namespace picture {
namespace {

// Every "{}" takes the next number, in order.
constexpr std::u16string_view kFitsText = u"Versão {} · {} de {} bytes ({}%)";
constexpr std::u16string_view kTooLongText = u"Texto longo demais: {} de {} bytes";

constexpr std::u16string_view kPlaceholder = u"{}";
constexpr std::u16string_view kLevelText = u" · Nível ";
constexpr std::u16string_view kEciText = u" · ECI";
// By ordinal: L, M, Q, H.
constexpr std::u16string_view kLevelLetters = u"LMQH";

std::u16string Decimal(std::size_t value) {
  std::u16string digits;
  // Digits come out last first, so each goes in front; the loop runs once even for 0, which gives
  // "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::u16string Fill(std::u16string_view pattern, std::initializer_list<std::size_t> values) {
  std::u16string text;
  for (const std::size_t value : values) {
    // The pattern needs a placeholder for each value, since the position found is used unchecked.
    // What follows the last one is added after the loop.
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
  // The percentage is whole and rounds down: 10 of 17 bytes is 1000 / 17, shown as 58%.
  return Fill(kFitsText,
              {static_cast<std::size_t>(version), bytes, capacity, bytes * 100 / capacity});
}

std::u16string StatusText(const std::u16string& text, int version,
                          const qr::TSymbolOptions& options) {
  // Default options keep the line free of the level and ECI parts.
  if (options == qr::TSymbolOptions()) return StatusText(text, version);
  // A count of bytes, whereas text.size() counts UTF-16 units: "é" is 2 against 1, which is how
  // text beyond ASCII is noticed below.
  const std::size_t bytes = text::Utf8Length(text);
  // Every character beyond ASCII takes more than one byte.
  const bool eciAsked = options.Utf8Eci && bytes != text.size();
  if (version == 0) {
    return TooLongText(bytes,
                       static_cast<std::size_t>(qr::MaxByteModeCapacity(options.Level, eciAsked)));
  }
  const std::optional<qr::TDataCodewords> data =
      qr::BuildDataCodewords(text, qr::qrUTF8BOM, options);
  // The level may have been raised above the one asked for, so the encoder's answer wins; the
  // options serve only when it gives none.
  const qr::TQRCodeLevel level = data ? data->Level : options.Level;
  const bool eci = data ? data->Eci : eciAsked;
  const auto capacity = static_cast<std::size_t>(qr::ByteModeCapacity(version, level, eci));
  std::u16string status =
      Fill(kFitsText, {static_cast<std::size_t>(version), bytes, capacity, bytes * 100 / capacity});
  status += kLevelText;
  status += kLevelLetters[level];
  if (eci) status += kEciText;
  return status;
}

}  // namespace picture
