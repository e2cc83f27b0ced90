#pragma once
// Label sheets on paper at their true size: "Imprimir…" (Ctrl+P) with rows marked.

#include <functional>
#include <string_view>

class QPrinter;

namespace verify {
struct TGreyPicture;
}

namespace ui {

// The finest a page is drawn for the printer: finer only makes the print job larger.
constexpr int kMaxSheetPrintDpi = 600;

// Paints every page of pdf on its own page of printer, from the paper's top-left corner (the
// printer set to full page), each at its true size, drawn at the printer's resolution up to
// kMaxSheetPrintDpi; each page as drawn is also given to onPage (page from 0, at dpi). False when
// the printer cannot be painted on (QPainter::begin failed). Throws TReadBackError when poppler
// cannot draw pdf.
using TPrintedPage = std::function<void(int page, const verify::TGreyPicture& drawn, int dpi)>;
bool PrintPdfPages(QPrinter& printer, std::string_view pdf, const TPrintedPage& onPage);

}  // namespace ui
