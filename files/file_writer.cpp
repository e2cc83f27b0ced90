/*
 * Runs one replacement through its required order: write, close, rename; an exception at any step
 * skips the rest.
 */
#include "files/file_writer.h"

#include "files/replacing_file.h"

namespace files {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  TReplacingFile file(path, TLinkPolicy::kFollow, TOtherFilePolicy::kRefuse);
  file.Write(bytes);
  file.Close();
  file.Publish();
  RemoveStaleTemporaryFiles(path);
}

}  // namespace files
