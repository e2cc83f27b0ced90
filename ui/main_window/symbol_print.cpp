/*
 * Paints a raster as black squares of a fixed physical size, centred on the page, then the logo on
 * top.
 */
#include "ui/main_window/symbol_print.h"

#include <QPainter>
#include <QPrinter>

namespace ui {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

bool PrintSymbol(QPrinter& printer, const picture::TRaster& symbol, double moduleMm,
                 const TPrintedLogo* logo) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int dpi = printer.resolution();
  // Device pixels a module, kept as a fraction so that rounding does not add up across the symbol:
  // 1 mm at 600 dpi is 600 / 25.4, about 23.6.
  const double unit = moduleMm / kMillimetresPerInch * dpi;
  const QRectF area = printer.pageLayout().paintRectPixels(dpi);
  // Relative to the printable area, which is where the painter's origin lies.
  const QPointF corner((area.width() - symbol.Width * unit) / 2,
                       (area.height() - symbol.Height * unit) / 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int y = 0; y < symbol.Height; ++y) {
    const std::uint8_t* row = symbol.Row(y);
    for (int x = 0; x < symbol.Width; ++x) {
      // The first sample decides for the whole pixel; anything but black stays bare paper.
      if (row[static_cast<std::size_t>(x) * picture::kRgbSamples] != picture::kBlackSample)
        continue;
      painter.drawRect(QRectF(corner.x() + x * unit, corner.y() + y * unit, unit, unit));
    }
  }
  if (logo != nullptr) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Box is in modules, so the same unit scales it.
    painter.drawImage(QRectF(corner + logo->Box.topLeft() * unit, logo->Box.size() * unit),
                      logo->Image);
  }
  return painter.end();
}

}  // namespace ui
