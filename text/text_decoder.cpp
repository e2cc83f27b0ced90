/*
 * Turns successive pieces of a file's bytes into UTF-16. Decode puts the bytes held back from the
 * last piece in front of the new ones, DecodeJoined converts what is whole and holds back the
 * rest, and Finish, called after the last piece, turns what is left over into U+FFFD.
 */
#include "text/text_decoder.h"

#include <cstdint>

#include "text/ansi_code_page.h"
#include "text/utf8.h"

namespace text {
namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

}  // namespace

void TTextDecoder::Decode(std::string_view bytes, std::u16string& text) {
  if (FPending.empty()) {
    DecodeJoined(bytes, text);
  } else {
    // Moved out first, because DecodeJoined assigns FPending anew while bytes still points at the
    // joined text.
    std::string joined = std::move(FPending);
    FPending.clear();
    joined.append(bytes);
    DecodeJoined(joined, text);
  }
}

void TTextDecoder::DecodeJoined(std::string_view bytes, std::u16string& text) {
  switch (FEncoding) {
    case teAnsi:
      AppendAnsiAsUtf16(bytes, text);
      return;
    case teUtf8: {
      const std::size_t used = AppendUtf8Replacing(bytes, false, text);
      FPending.assign(bytes.substr(used));
      return;
    }
    case teUtf16LE:
    case teUtf16BE: {
      // Rounds down to whole pairs: of 5 bytes, 4 are decoded and the fifth waits in FPending.
      const std::size_t whole = bytes.size() / 2 * 2;
      const std::size_t high = FEncoding == teUtf16LE ? 1 : 0;
      text.reserve(text.size() + whole / 2);
      for (std::size_t i = 0; i < whole; i += 2) {
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[i + k]); };
        text.push_back(static_cast<char16_t>(byte(high) << 8 | byte(1 - high)));
      }
      FPending.assign(bytes.substr(whole));
      return;
    }
  }
}

void TTextDecoder::Finish(std::u16string& text) {
  if (FPending.empty()) return;
  if (FEncoding == teUtf8) {
    AppendUtf8Replacing(FPending, true, text);
  } else {
    text.push_back(kReplacementCharacter);
  }
  FPending.clear();
}

}  // namespace text
