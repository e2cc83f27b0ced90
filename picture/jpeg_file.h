#pragma once
// Writing an export picture to a JPEG file.

#include <string>
#include <string_view>

#include "picture/export_error.h"
#include "picture/raster.h"
#include "picture/scanlines.h"

namespace picture {

// Who chose the file's path, which decides what a link or a special file found there gets.
enum class TJpegTarget {
  // A path the user named ("Gravar"'s dialog, selvarqr jpeg -o): a link is followed to the file
  // it points to, as editors do; a device or FIFO is written directly, as it always was.
  kNamedByUser,
  // A row's file in a batch folder, where someone else may have put anything: a link there is
  // replaced by the picture, so nothing outside the folder is written; a FIFO, a device or a
  // socket is refused without being opened, so nothing blocks.
  kInBatchFolder,
};

// The error of a file that cannot be created: `Cannot create file "<full path>". <reason>`.
TExportError CannotCreateFile(const std::string& path, std::string_view reason);

// Writes the picture's JPEG stream at quality 1..100 to the file at path (UTF-8), as it is made,
// into a temporary file beside it that replaces the file only once it is whole and on the disk
// (files/replacing_file.h): a failure leaves an earlier file byte for byte as it was, and no
// temporary file. Throws TExportError:
// - `Cannot create file "<full path>". <reason>` when the file cannot be created or replaced;
// - "JPEG error #N" when compression fails;
// - `Cannot write file "<full path>". <reason>` when writing fails.
// <full path> is the absolute form of path, <reason> the system's description of the failure.
void WriteJpegFile(const std::string& path, TScanlines& picture, int quality,
                   TJpegTarget target = TJpegTarget::kNamedByUser);
void WriteJpegFile(const std::string& path, const TRaster& picture, int quality,
                   TJpegTarget target = TJpegTarget::kNamedByUser);

}  // namespace picture
