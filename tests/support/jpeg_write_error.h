#pragma once
// What writing a picture as a JPEG file says when it fails, for the tests of failing writes.

#include <string>

#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/raster.h"

namespace test_support {

// The message of the TExportError that writing picture to path throws, or "(no error)".
inline std::string JpegWriteError(const std::string& path, const picture::TRaster& picture) {
  try {
    picture::WriteJpegFile(path, picture, picture::kExportJpegQuality);
  } catch (const picture::TExportError& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace test_support
