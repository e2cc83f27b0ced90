#pragma once
// Whether a file found where a picture goes is a whole picture: a run resumed after a kill or a
// power loss must not trust a 0-byte or cut file that only has the picture's name.

#include <string>

#include "picture/picture_format.h"

namespace picture {

// True when path (not followed if it is a link) is a regular file that ends as a file of format
// written here ends: JPEG's end-of-image marker, PNG's IEND chunk, PDF's "%%EOF" line, the SVG's
// closing tag (blanks after the last two allowed). False for anything else, or a file that cannot
// be read.
bool IsWholePictureFile(const std::string& path, TPictureFormat format);

}  // namespace picture
