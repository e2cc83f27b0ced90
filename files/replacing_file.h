#pragma once
// A file that replaces another whole or not at all: the bytes go to a temporary file beside the
// one replaced, which is flushed to the disk and only then renamed over it. A failure at any
// point (disk full, file-size limit, a refused write) leaves the earlier file byte for byte as
// it was and removes the temporary file. Every writer of whole files (pictures, the saved list)
// goes through it.

#include <filesystem>
#include <string_view>

namespace files {

// What a path that is a symbolic link stands for.
enum class TLinkPolicy {
  kFollow,   // the file it points to is replaced, as editors do for a path the user named
  kReplace,  // the link itself is replaced, so that nothing outside its folder is touched
};

// What an existing file that is not a regular one (a FIFO, a device, a socket) gets.
enum class TOtherFilePolicy {
  kWriteInPlace,  // written directly, as a device the user named is written
  kRefuse,        // TFileError::NotARegularFile; it is never opened, so nothing blocks
};

class TReplacingFile {
 public:
  // Prepares the replacement of path. A regular file found there keeps its permission bits and,
  // where the process may set them, its owner and group. Throws TFileError (naming path) when
  // the file cannot be created: a folder there ("Is a directory"), a regular file the process
  // may not write ("Permission denied"), a folder that refuses the temporary file, a file the
  // other-file policy refuses.
  TReplacingFile(const std::filesystem::path& path, TLinkPolicy links, TOtherFilePolicy others);
  // Removes the temporary file unless Publish() put it in place.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Appends bytes. Throws TFileError when the system refuses them ("File too large").
  void Write(std::string_view bytes);
  // Flushes the bytes to the disk and closes the file. Throws TFileError as Write does (some
  // file systems report a failed write only here).
  void Close();
  // Renames the closed file over the one replaced (nothing to do for a file written in place).
  // Throws TFileError when the name cannot be taken (the folder was removed meanwhile).
  void Publish();

 private:
  void OpenTemporaryBeside(const std::filesystem::path& target);

  std::filesystem::path FPath;       // as named: every error names it
  std::filesystem::path FTarget;     // the file replaced: FPath, or where its links lead
  std::filesystem::path FTemporary;  // empty when the target is written in place
  int FDescriptor = -1;
  bool FPublished = false;
};

// Temporary files that a save killed part-way left beside target (<name>.<pid>.tmp and
// <name>.<pid>.<n>.tmp of a process that no longer runs) are removed; nothing else is touched
// and failures are let be. Links are followed as kFollow does.
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

}  // namespace files
