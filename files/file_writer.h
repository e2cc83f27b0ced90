#pragma once
// Writing a whole file atomically. Throws TFileError with the platform's description of the
// failure.

#include <filesystem>
#include <string_view>

namespace files {

// Replaces the file at path by bytes through a TReplacingFile (replacing_file.h): a failed write
// leaves the old file as it was; a link is followed to the file it points to; an existing file
// that is not a regular one is refused. Once the new file is in place, the temporary files that
// earlier saves killed part-way left beside it are removed.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
