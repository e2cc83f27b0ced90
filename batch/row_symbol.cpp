#include "batch/row_symbol.h"

#include <cmath>
#include <cstdio>

#include "picture/export_picture.h"
#include "picture/paint_area.h"
#include "text/utf8.h"

namespace batch {
namespace {

constexpr int kDimensionOfVersion0 = 17;
constexpr int kModulesPerVersion = 4;

// At most two decimals, without trailing zeros: 8, 2.18, 0.5.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string decimal = text;
  decimal.erase(decimal.find_last_not_of('0') + 1);
  if (decimal.back() == '.') decimal.pop_back();
  return decimal;
}

// The side of one module in the picture "Gravar" exports: the preview area's stretch, then the
// export size's, on average (a nearest-neighbour stretch makes some modules a pixel wider).
double ExportModulePixels(const picture::TRaster& preview, int textLength) {
  const picture::TSize drawn =
      picture::DrawnSize({preview.Width, preview.Height}, picture::kPaintAreaSize);
  const double side = picture::ExportSize(textLength).Width;
  return side * drawn.Width / picture::kPaintAreaSize.Width / preview.Width;
}

// The level the symbol's format information tells: its first two bits, at row 8 of columns 0
// and 1, dark for 1, hold the level's code (L 01, M 00, Q 11, H 10) with 10 laid over it.
qr::TQRCodeLevel WrittenLevel(const picture::TRaster& raster, int quietZone) {
  constexpr int kFormatRow = 8;
  constexpr qr::TQRCodeLevel kLevelOfBits[] = {qr::qrLevelH, qr::qrLevelQ, qr::qrLevelM,
                                               qr::qrLevelL};
  const auto dark = [&](int column) {
    return raster.Row(quietZone + kFormatRow)[(quietZone + column) * picture::kRgbSamples] <
           picture::kWhiteSample / 2;
  };
  return kLevelOfBits[(dark(0) ? 2 : 0) + (dark(1) ? 1 : 0)];
}

}  // namespace

TRowSymbol RowSymbol(const std::u16string& text, const picture::TRaster& raster, int quietZone,
                     const TBatchFormat& format) {
  TRowSymbol symbol;
  symbol.Payload = text::EncodeUtf8(text);
  symbol.Modules = raster.Width - 2 * quietZone;
  symbol.Version = (symbol.Modules - kDimensionOfVersion0) / kModulesPerVersion;
  symbol.PictureModules = raster.Width;
  symbol.Level = WrittenLevel(raster, quietZone);
  if (!format.Picture) {
    symbol.ModuleSize = Decimal(ExportModulePixels(raster, static_cast<int>(text.size()))) + "px";
  } else if (picture::IsVector(format.Picture->Format)) {
    symbol.ModuleSize = Decimal(format.Picture->ModuleMm) + "mm";
  } else {
    const std::optional<picture::TWholePixelLayout> layout =
        picture::RasterLayout(raster.Width, *format.Picture);
    symbol.ModuleSize = std::to_string(layout ? layout->ModulePixels : 0) + "px";
  }
  return symbol;
}

}  // namespace batch
