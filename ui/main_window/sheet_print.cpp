#include "ui/main_window/sheet_print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "verify/picture_decoding.h"

namespace ui {

bool PrintPdfPages(QPrinter& printer, std::string_view pdf) {
  const int pages = verify::PdfPageCount(pdf);
  const int resolution = printer.resolution();
  const int dpi = std::min(resolution, kMaxSheetPrintDpi);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    const verify::TGreyPicture drawn = verify::RenderPdfPage(pdf, page, dpi);
    const QImage image(drawn.Pixels.data(), drawn.Width, drawn.Height, drawn.Width,
                       QImage::Format_Grayscale8);
    const double scale = static_cast<double>(resolution) / dpi;
    painter.drawImage(QRectF(0, 0, drawn.Width * scale, drawn.Height * scale), image);
  }
  return painter.end();
}

}  // namespace ui
