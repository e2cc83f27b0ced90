// The encoder on arbitrary UTF-16 text (lone surrogates included), every input encoding, every
// level, with and without the UTF-8 ECI and the raised level, and any quiet zone.
//
// Input: byte 0 picks the encoding (byte % 6), the level (byte / 6 % 4: L, M, Q, H) and the
// options (byte / 24: bit 0 raises the level, bit 1 asks for the UTF-8 ECI), byte 1
// the quiet zone (byte - 20, so negative values
// and values above 100 come up too); the rest is the text, two bytes per code unit, low byte
// first.
//
// Properties:
// - the production path and the plain reference path give the same grid, with the options too;
// - the grid is empty (no version holds the text) or square with 17 + 4v modules a side,
//   v from 1 to 40;
// - TQRCodeSymbol, given the text, the encoding, the level and the quiet zone, shows that grid
//   inside a light quiet zone of the width it was given (a width outside 0..100 is ignored), and
//   every place outside the image is light; when none of them differed from a new object's values
//   it has encoded nothing and shows nothing; an object made with them holds that grid always.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "qr/qr_code_symbol.h"
#include "qr_reference/encode_to_grid_reference.h"

namespace {

constexpr std::size_t kControlBytes = 2;
constexpr int kEncodingCount = 6;
constexpr int kLevelCount = 4;
constexpr int kQuietZoneOffset = 20;
constexpr int kMaxQuietZone = 100;
// ISO/IEC 18004: a version v symbol is 17 + 4v modules a side, v from 1 to 40.
constexpr int kSideOfVersion0 = 17;
constexpr int kModulesPerVersion = 4;
constexpr int kMaxVersion = 40;

bool IsSymbolSide(int side) {
  const int version = (side - kSideOfVersion0) / kModulesPerVersion;
  return version >= 1 && version <= kMaxVersion &&
         side == kSideOfVersion0 + kModulesPerVersion * version;
}

void CheckGridShape(const qr::T2DBooleanArray& grid) {
  if (grid.empty()) return;
  const int side = static_cast<int>(grid.size());
  FUZZ_CHECK(IsSymbolSide(side));
  for (const std::vector<bool>& column : grid) FUZZ_CHECK(static_cast<int>(column.size()) == side);
}

void CheckSymbol(const std::u16string& text, qr::TQRCodeEncoding encoding, qr::TQRCodeLevel level,
                 int quietZone, const qr::T2DBooleanArray& grid) {
  qr::TQRCodeSymbol symbol;
  const bool zoneTaken = quietZone >= 0 && quietZone <= kMaxQuietZone;
  const int zone = zoneTaken ? quietZone : symbol.QuietZone();
  const bool encodes = text != symbol.Data() || encoding != symbol.Encoding() ||
                       level != symbol.Level() || zone != symbol.QuietZone();
  symbol.SetData(text);
  symbol.SetEncoding(encoding);
  symbol.SetLevel(level);
  symbol.SetQuietZone(quietZone);
  FUZZ_CHECK(symbol.QuietZone() == zone);

  const int side = encodes ? static_cast<int>(grid.size()) + 2 * zone : 0;
  FUZZ_CHECK(symbol.Rows() == side && symbol.Columns() == side);
  // Made with its inputs, an object always holds their symbol.
  const qr::TQRCodeSymbol made(text, encoding, quietZone, level);
  FUZZ_CHECK(made.Rows() == static_cast<int>(grid.size()) + 2 * zone);
  FUZZ_CHECK(made.QuietZone() == zone);
  for (int r = -1; r <= side; ++r) {
    for (int c = -1; c <= side; ++c) {
      const bool inImage = encodes && r >= zone && c >= zone && r < side - zone && c < side - zone;
      const bool dark = inImage && grid[c - zone][r - zone];
      FUZZ_CHECK(symbol.IsBlack(r, c) == dark);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kControlBytes) return 0;
  const auto encoding = static_cast<qr::TQRCodeEncoding>(data[0] % kEncodingCount);
  const auto level = static_cast<qr::TQRCodeLevel>(data[0] / kEncodingCount % kLevelCount);
  const int quietZone = int{data[1]} - kQuietZoneOffset;
  std::u16string text;
  for (std::size_t i = kControlBytes; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  }

  const int extra = data[0] / (kEncodingCount * kLevelCount);
  const qr::TSymbolOptions options(level, (extra & 1) != 0, (extra & 2) != 0);
  FUZZ_CHECK(qr::EncodeToGrid(text, encoding, options) ==
             qr::EncodeToGridReference(text, encoding, options));

  const qr::T2DBooleanArray grid = qr::EncodeToGrid(text, encoding, level);
  FUZZ_CHECK(grid == qr::EncodeToGridReference(text, encoding, level));
  CheckGridShape(grid);
  CheckSymbol(text, encoding, level, quietZone, grid);
  return 0;
}
