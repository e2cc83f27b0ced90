#pragma once
// PDF pictures of a symbol, written by cairo: one page exactly the size of the symbol and its quiet
// zone, the dark modules as one path, for printers and label makers.

#include <optional>
#include <string>

#include "picture/colour.h"
#include "picture/raster.h"

namespace picture {

// The PDF document of modules (one pixel a module, quiet zone included, square and not empty),
// each module moduleMm millimetres a side. Its creation date is created (seconds since 1970, UTC)
// when given, else the document has none: the same modules and date always give the same bytes.
// Throws TExportError "cairo error: ..." when cairo fails.
// The dark modules are drawn in dark on a page of light.
std::string PdfBytes(const TRaster& modules, double moduleMm,
                     std::optional<long long> created = std::nullopt, TColour dark = kBlack,
                     TColour light = kWhite);

// The seconds of the SOURCE_DATE_EPOCH environment variable (a whole number, as reproducible
// builds set it), or nothing when it is unset or not such a number.
std::optional<long long> SourceDateEpoch();

}  // namespace picture
