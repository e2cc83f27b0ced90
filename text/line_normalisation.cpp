#include "text/line_normalisation.h"

#include <algorithm>
#include <optional>

#include "text/ansi_code_page.h"
#include "text/utf8.h"

namespace text {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;

bool HasNonAsciiByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<unsigned char>(b) >= kFirstNonAscii; });
}

}  // namespace

void NormaliseImportLine(std::u16string& line) {
  // An ASCII character gives its own byte and every other character a byte of 0x80 or more, or
  // a best-fit ASCII byte: only lines with a non-ASCII character can change.
  if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c < kFirstNonAscii; })) {
    return;
  }
  const std::string bytes = Utf16ToAnsi(line);
  if (!HasNonAsciiByte(bytes)) return;
  if (std::optional<std::u16string> decoded = DecodeUtf8(bytes)) line = *std::move(decoded);
}

void DecodeAnsiLine(std::string_view bytes, std::u16string& line) {
  line.clear();
  if (HasNonAsciiByte(bytes) && IsWellFormedUtf8(bytes)) {
    AppendUtf8Replacing(bytes, true, line);  // nothing to replace in well-formed bytes
  } else {
    AppendAnsiAsUtf16(bytes, line);
  }
}

}  // namespace text
