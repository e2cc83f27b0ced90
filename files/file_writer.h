#pragma once
// Writing a whole file, plainly or atomically. Both throw TFileError with the platform's
// description of the failure.

#include <filesystem>
#include <string_view>

namespace files {

// Creates the file or empties it, then writes bytes. A failure part-way leaves what was written.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Writes bytes to a temporary file beside path, flushes it to the disk and only then renames it
// over path, so that a failed write (disk full, no permission) leaves the old file as it was;
// the temporary file is removed on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
