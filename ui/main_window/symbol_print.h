#pragma once
// The shown symbol on paper at its true size: "Imprimir…" (Ctrl+P).

#include <QImage>
#include <QRectF>

#include "picture/raster.h"

class QPrinter;

namespace ui {

// Printed side of a module: the size of the PDF and SVG pictures, large enough for any phone.
constexpr double kPrintedModuleMm = 1.0;

// A logo drawn over the printed symbol: its picture, and where, in modules of the symbol.
struct TPrintedLogo {
  QImage Image;
  QRectF Box;
};

// Paints symbol (one pixel a module, not empty) on one page of printer, centred on the page's
// printable area, each module moduleMm millimetres a side whatever the printer's resolution; the
// quiet zone is the white page around it; logo, when given, over it. False when the printer
// cannot be painted on (QPainter::begin failed).
bool PrintSymbol(QPrinter& printer, const picture::TRaster& symbol, double moduleMm,
                 const TPrintedLogo* logo = nullptr);

}  // namespace ui
