#pragma once
// Writing an export picture to a JPEG file.

#include <string>
#include <string_view>

#include "picture/export_error.h"
#include "picture/picture_file.h"
#include "picture/raster.h"
#include "picture/scanlines.h"

namespace picture {

// The error of a file that cannot be created: `Cannot create file "<full path>". <reason>`.
TExportError CannotCreateFile(const std::string& path, std::string_view reason);
// The error of a file that cannot be written: `Cannot write file "<full path>". <reason>`.
TExportError CannotWriteFile(const std::string& path, std::string_view reason);

// Writes the picture's JPEG stream at quality 1..100 to the file at path (UTF-8), as it is made,
// into a temporary file beside it that replaces the file only once it is whole, and on the disk
// under kBeforeRename (picture_file.h): a failure leaves an earlier file byte for byte as it was,
// and no temporary file. Throws TExportError:
// - `Cannot create file "<full path>". <reason>` when the file cannot be created or replaced;
// - "JPEG error #N" when compression fails;
// - `Cannot write file "<full path>". <reason>` when writing fails.
// <full path> is the absolute form of path, <reason> the system's description of the failure.
void WriteJpegFile(const std::string& path, TScanlines& picture, int quality,
                   TPictureTarget target = TPictureTarget::kNamedByUser,
                   files::TDurability durability = files::TDurability::kBeforeRename);
void WriteJpegFile(const std::string& path, const TRaster& picture, int quality,
                   TPictureTarget target = TPictureTarget::kNamedByUser,
                   files::TDurability durability = files::TDurability::kBeforeRename);

}  // namespace picture
