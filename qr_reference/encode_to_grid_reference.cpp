#include "qr_reference/encode_to_grid_reference.h"

#include "qr/error_correction_level.h"
#include "qr_reference/encoder.h"
#include "qr_reference/qr_code.h"

namespace qr {

T2DBooleanArray EncodeToGridReference(const std::u16string& text, TQRCodeEncoding encoding,
                                      const TSymbolOptions& options) {
  const TErrorCorrectionLevel level(kLevelBitsOfOrdinal[options.Level]);
  TEncoder encoder;
  TQRCode record;
  encoder.BuildSymbol(text, encoding, record, level, options.BoostLevel, options.Utf8Eci);
  // The encoder's error flag is not consulted: whatever matrix the record holds becomes the grid.
  if (!record.Matrix()) return {};
  const TByteMatrix& matrix = *record.Matrix();
  const int n = matrix.Width();
  T2DBooleanArray grid(n, std::vector<bool>(n, false));
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) grid[x][y] = matrix.Get(x, y) == 1;
  }
  return grid;
}

}  // namespace qr
