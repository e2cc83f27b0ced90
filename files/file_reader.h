#pragma once
// Reads a file piece by piece, so that the list readers keep little of a large file in memory.

#include <filesystem>
#include <functional>
#include <string_view>

namespace files {

// Which files a reading takes.
enum class TFileKinds {
  kAny,          // whatever the path names, as the system opens it (a pipe the user gives);
                 // a FIFO that no program writes when it is opened reads as empty, at once
  kRegularOnly,  // a FIFO, a device or a socket is TFileError::NotARegularFile, found from the
                 // opened file (so without a race) and without waiting for a FIFO's writer
};

// Calls onChunk with the file's bytes in order, in pieces of up to 1 MiB (every piece but the
// last is full); stops early when onChunk returns false. Throws TFileError when the file cannot
// be opened or read (a folder gives "Is a directory") or is of a kind that kinds refuses.
void ReadFileChunks(const std::filesystem::path& path,
                    const std::function<bool(std::string_view)>& onChunk,
                    TFileKinds kinds = TFileKinds::kAny);

}  // namespace files
