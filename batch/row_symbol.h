#pragma once
// What a row's file shows: the symbol's size and the bytes it holds, as a read-back checks them
// and a manifest records them.

#include <memory>
#include <string>

#include "batch/batch_format.h"
#include "picture/raster.h"
#include "qr/qr_code_symbol.h"
#include "verify/module_check.h"

namespace batch {

struct TRowSymbol {
  std::string Payload;     // the bytes encoded: the text's UTF-8
  int Version = 0;         // 1 to 40
  int Modules = 0;         // modules a side of the symbol, quiet zone left out
  int PictureModules = 0;  // modules across the whole picture, quiet zone included
  std::string ModuleSize;  // one module's side with its unit: "8px", "2.18px", "1mm"
  // The level written: the one asked, or the one --boost-level raised it to.
  qr::TQRCodeLevel Level = qr::qrLevelL;
  // Where the encoded modules are in the file just written, for its read-back; nothing when the
  // row was not written here.
  std::shared_ptr<const verify::TModulePlacement> Placement;
  // The characters of the row's caption that no installed font has (drawn as boxes).
  std::u32string MissingCharacters;
};

// The symbol in the file that format writes for text, given its raster (one pixel a module, with
// quietZone light modules around it; not empty).
TRowSymbol RowSymbol(const std::u16string& text, const picture::TRaster& raster, int quietZone,
                     const TBatchFormat& format);

}  // namespace batch
