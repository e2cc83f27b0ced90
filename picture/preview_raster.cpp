#include "picture/preview_raster.h"

#include <cstdint>

#include "qr/byte_mode_capacity.h"
#include "qr/qr_code_symbol.h"
#include "text/utf8.h"

namespace picture {
namespace {

// ISO/IEC 18004: a version v symbol is 17 + 4v modules wide.
constexpr int kDimensionOfVersion0 = 17;
constexpr int kModulesPerVersion = 4;

void SetPixel(TRaster& raster, int x, int y, std::uint8_t sample) {
  std::uint8_t* pixel = raster.Row(y) + static_cast<std::size_t>(x) * kRgbSamples;
  pixel[0] = pixel[1] = pixel[2] = sample;
}

}  // namespace

TRaster SymbolRaster(const std::u16string& text, int quietZone, const qr::TSymbolOptions& options) {
  // Each setter that changes a value encodes again; the last one decides the grid.
  qr::TQRCodeSymbol symbol;
  symbol.SetData(text);
  symbol.SetEncoding(qr::qrUTF8BOM);
  symbol.SetQuietZone(quietZone);
  symbol.SetOptions(options);

  TRaster raster = WhiteRaster(symbol.Rows(), symbol.Columns());
  for (int r = 0; r < raster.Height; ++r) {
    for (int c = 0; c < raster.Width; ++c) {
      if (symbol.IsBlack(r, c)) SetPixel(raster, c, r, kBlackSample);
    }
  }
  return raster;
}

TRaster PreviewRaster(const std::u16string& text, const qr::TSymbolOptions& options) {
  return SymbolRaster(text, kPreviewQuietZone, options);
}

bool WritesEci(std::u16string_view text, const qr::TSymbolOptions& options) {
  // Every character beyond ASCII takes more than one byte.
  return options.Utf8Eci && text::Utf8Length(text) != text.size();
}

bool FitsSymbol(std::u16string_view text, const qr::TSymbolOptions& options) {
  return text::Utf8Length(text) <=
         static_cast<std::size_t>(qr::MaxByteModeCapacity(options.Level, WritesEci(text, options)));
}

int PreviewVersion(const TRaster& preview) {
  const int dimension = preview.Width - 2 * kPreviewQuietZone;
  if (dimension <= kDimensionOfVersion0) return 0;
  return (dimension - kDimensionOfVersion0) / kModulesPerVersion;
}

}  // namespace picture
