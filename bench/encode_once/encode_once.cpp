// Encodes one fixed text once, for counting instructions with callgrind, either the encoding alone:
//   valgrind --tool=callgrind --toggle-collect='qr::EncodeToGrid*' encode_once 40
// or the whole program less a run that does everything but the encoding:
//   valgrind --tool=callgrind encode_once 40   minus   valgrind --tool=callgrind encode_once 40
//   skip
// The argument picks the text: 1, 10 or 40 for a symbol of that version; "skip" after it builds the
// text and prints but encodes nothing.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qr/qr_code_symbol.h"

namespace {

// UTF-8 byte counts that land in the wanted version with plain UTF-8 at level L.
std::u16string TextForVersion(int version) {
  const std::u16string sentence = u"Selvar QR Code: ação rápida, preço justo. ";
  std::size_t bytes = 0;
  switch (version) {
    case 1:
      bytes = 17;
      break;
    case 10:
      bytes = 250;
      break;
    default:
      bytes = 2900;
      break;
  }
  std::u16string text;
  std::size_t used = 0;
  for (std::size_t i = 0; used < bytes; ++i) {
    const char16_t c = sentence[i % sentence.size()];
    const std::size_t width = c < 0x80 ? 1 : 2;
    if (used + width > bytes) break;
    text.push_back(c);
    used += width;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::u16string text = TextForVersion(std::atoi(argv[1]));
  const bool skip = argc > 2 && std::string(argv[2]) == "skip";
  const qr::T2DBooleanArray grid =
      skip ? qr::T2DBooleanArray() : qr::EncodeToGrid(text, qr::qrUTF8BOM);
  const int version = grid.empty() ? 0 : (static_cast<int>(grid.size()) - 17) / 4;
  std::printf("version %d\n", version);
  return 0;
}
