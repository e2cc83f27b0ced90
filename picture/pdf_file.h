#pragma once
// PDF pictures of a symbol, written by cairo: one page exactly the size of the symbol and its quiet
// zone, the dark modules as one path, for printers and label makers.

#include <string>

#include "picture/raster.h"

namespace picture {

// The PDF document of modules (one pixel a module, quiet zone included, square and not empty),
// each module moduleMm millimetres a side. Throws TExportError "cairo error: ..." when cairo fails.
std::string PdfBytes(const TRaster& modules, double moduleMm);

}  // namespace picture
