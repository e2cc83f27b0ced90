#pragma once
// Writing an export picture to a JPEG file.

#include <string>
#include <string_view>

#include "picture/export_error.h"
#include "picture/raster.h"
#include "picture/scanlines.h"

namespace picture {

// The error of a file that cannot be created: `Cannot create file "<full path>". <reason>`.
TExportError CannotCreateFile(const std::string& path, std::string_view reason);
// The error of a file that cannot be written: `Cannot write file "<full path>". <reason>`.
TExportError CannotWriteFile(const std::string& path, std::string_view reason);

// Creates or truncates the file at path (UTF-8) before anything is compressed, then writes the
// picture's JPEG stream at quality 1..100 as it is made. Throws TExportError:
// - `Cannot create file "<full path>". <reason>` when the file cannot be created;
// - "JPEG error #N" when compression fails (a regular file is left empty);
// - `Cannot write file "<full path>". <reason>` when writing fails (a regular file is left
//   empty rather than holding part of a picture).
// <full path> is the absolute form of path, <reason> the system's description of the failure.
void WriteJpegFile(const std::string& path, TScanlines& picture, int quality);
void WriteJpegFile(const std::string& path, const TRaster& picture, int quality);

}  // namespace picture
