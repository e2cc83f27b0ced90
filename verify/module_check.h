#pragma once
// A written picture's modules against the modules that were encoded: every module sampled at its
// centre and compared one by one, so that a single wrong module fails, where a reader would
// correct it away; then the modules as sampled are read by zbar, small and clean, so that the
// bytes they hold are the row's.

#include <string>
#include <string_view>
#include <vector>

#include "picture/raster.h"
#include "picture/symbol_picture.h"
#include "picture/whole_pixel_layout.h"
#include "verify/grey_picture.h"

namespace verify {

// The pixels [Begin, End) that one module covers along one axis of a picture at its own size.
struct TModuleSpan {
  int Begin = 0;
  int End = 0;

  bool operator==(const TModuleSpan&) const = default;
};

// Where the encoded modules are in a written picture.
struct TModulePlacement {
  // As encoded: one pixel a module, quiet zone included, dark modules black.
  picture::TRaster Modules;
  // Raster pictures: the pixels of each module across and down the picture at its own size.
  // Empty for vector pictures, which are drawn anew at a whole number of pixels a module.
  std::vector<TModuleSpan> Columns;
  std::vector<TModuleSpan> Rows;
  // Modules left out of the comparison, row by row (a logo covers them); empty: none.
  std::vector<bool> Skipped;
};

// The spans of modules modules laid out as layout says.
std::vector<TModuleSpan> LayoutSpans(int modules, const picture::TWholePixelLayout& layout);

// The spans of modules modules in a nearest-neighbour map (the module each pixel shows, or
// picture::kWhitePixel); a module the map never shows gets an empty span.
std::vector<TModuleSpan> MapSpans(int modules, const std::vector<int>& map);

// Where modules (one pixel a module, quiet zone included) are in the picture PictureBytes makes of
// them under options.
TModulePlacement PicturePlacement(picture::TRaster modules,
                                  const picture::TPictureOptions& options);

// Where the modules of preview are in the picture "Gravar" exports of it for a text of textLength
// UTF-16 code units.
TModulePlacement ExportPlacement(const picture::TRaster& preview, int textLength);

// The pixel at the centre of each span, in the picture made shrink times smaller.
std::vector<int> CentrePixels(const std::vector<TModuleSpan>& spans, int shrink = 1);

// The modules a grey picture shows: for module (x, y), whether pixel (columns[x], rows[y]) (kept
// within the picture) is darker than mid-grey. One byte a module, row by row, 1 for dark.
std::vector<std::uint8_t> SampledModules(const TGreyPicture& picture,
                                         const std::vector<int>& columns,
                                         const std::vector<int>& rows);

// Why sampled differs from placement's encoded modules (those not skipped), as a clause after the
// file's name; empty when every module compared is the same.
std::string ModuleDifference(const std::vector<std::uint8_t>& sampled,
                             const TModulePlacement& placement);

// The light modules around the symbol in modules (one pixel a module): how far the first dark
// module on the diagonal, the corner of the top left finder pattern, lies from the edge.
int QuietZoneOf(const picture::TRaster& modules);

// The modules (side x side, one byte a module, 1 dark) without the inset modules at each edge,
// drawn pixelsPerModule pixels each with a light margin of margin modules around them, for zbar.
TGreyPicture ModulesPicture(const std::vector<std::uint8_t>& modules, int side, int inset,
                            int pixelsPerModule, int margin);

}  // namespace verify
