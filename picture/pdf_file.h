#pragma once
// PDF pictures of a symbol, for printers and label makers: one page exactly the size of the
// symbol and its quiet zone, written directly as the few objects such a page needs, the dark
// modules as one path of rectangles in whole module units under one transformation, the page's
// content deflated with zlib.

#include <optional>
#include <string>

#include "picture/caption_band.h"
#include "picture/colour.h"
#include "picture/raster.h"

namespace picture {

// The PDF document of modules (one pixel a module, quiet zone included, square and not empty),
// each module moduleMm millimetres a side. Its creation date is created (seconds since 1970, UTC)
// when given, else the document has none: the same modules and date always give the same bytes.
// The dark modules are drawn in dark on a page of light. A band (not empty) makes the page that
// much taller, its ink a path in dark under the symbol. Throws TExportError "zlib error: ..."
// when zlib fails.
std::string PdfBytes(const TRaster& modules, double moduleMm,
                     std::optional<long long> created = std::nullopt, TColour dark = kBlack,
                     TColour light = kWhite, const TCaptionBand* band = nullptr);

// The seconds of the SOURCE_DATE_EPOCH environment variable (a whole number, as reproducible
// builds set it), or nothing when it is unset or not such a number.
std::optional<long long> SourceDateEpoch();

}  // namespace picture
