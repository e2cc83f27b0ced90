#pragma once
// Label sheets on paper at their true size: "Imprimir…" (Ctrl+P) with rows marked.

#include <string_view>

class QPrinter;

namespace ui {

// The finest a page is drawn for the printer: finer only makes the print job larger.
constexpr int kMaxSheetPrintDpi = 600;

// Paints every page of pdf on its own page of printer, from the paper's top-left corner (the
// printer set to full page), each at its true size, drawn at the printer's resolution up to
// kMaxSheetPrintDpi. False when the printer cannot be painted on (QPainter::begin failed). Throws
// TReadBackError when poppler cannot draw pdf.
bool PrintPdfPages(QPrinter& printer, std::string_view pdf);

}  // namespace ui
