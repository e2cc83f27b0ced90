/*
 * Rasterises the PDF page by page and paints each picture on the printer before handing it to
 * onPage.
 */
#include "ui/main_window/sheet_print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "verify/picture_decoding.h"

namespace ui {

bool PrintPdfPages(QPrinter& printer, std::string_view pdf, const TPrintedPage& onPage) {
  const int resolution = printer.resolution();
  const int dpi = std::min(resolution, kMaxSheetPrintDpi);
  // At 1200 dpi a page is drawn at 600 and scaled by 2, so it keeps its true size.
  const double scale = static_cast<double>(resolution) / dpi;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  verify::RenderPdfPages(pdf, dpi, [&](int page, const verify::TGreyPicture& drawn) {
    // begin has already opened the first page; a newPage there would leave a blank sheet.
    if (page > 0) printer.newPage();
    const QImage image(drawn.Pixels.data(), drawn.Width, drawn.Height, drawn.Width,
                       QImage::Format_Grayscale8);
    painter.drawImage(QRectF(0, 0, drawn.Width * scale, drawn.Height * scale), image);
    onPage(page, drawn, dpi);
  });
  return painter.end();
}

}  // namespace ui
