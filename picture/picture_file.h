#pragma once
// A picture file written whole or not at all (files/replacing_file.h), by every writer of
// pictures: the JPEG that "Gravar" exports and the other formats.

#include <string>

#include "files/replacing_file.h"

namespace picture {

// Who chose the file's path, which decides what a link or a special file found there gets.
enum class TPictureTarget {
  // A path the user named (the save dialog, selvarqr jpeg -o): a link is followed to the file it
  // points to, as editors do; a device or FIFO is written directly, as it always was.
  kNamedByUser,
  // A row's file in a batch folder, where someone else may have put anything: a link there is
  // replaced by the picture, so nothing outside the folder is written; a FIFO, a device or a
  // socket is refused without being opened, so nothing blocks.
  kInBatchFolder,
};

// The replacement of the file at path (UTF-8) under target's rules, flushed to the disk as
// durability says; a file named by the user first loses the temporary files that killed saves to
// it left. Throws TExportError `Cannot create file "<full path>". <reason>`.
files::TReplacingFile OpenPictureFile(
    const std::string& path, TPictureTarget target,
    files::TDurability durability = files::TDurability::kBeforeRename);

// Closes the file (flushed as it was opened for) and puts it in place. Throws TExportError `Cannot
// write file "<full path>". <reason>` when the bytes do not reach the disk, `Cannot create file …`
// when the name cannot be taken; the earlier file then stays as it was.
void FinishPictureFile(files::TReplacingFile& file, const std::string& path);

}  // namespace picture
