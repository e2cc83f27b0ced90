#pragma once
// A file that replaces another whole or not at all: the bytes go to a temporary file beside the
// one replaced, which is renamed over it once complete. A failure at any point (disk full,
// file-size limit, a refused write) leaves the earlier file byte for byte as it was and removes
// the temporary file. Every writer of whole files (pictures, the saved list) goes through it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace files {

// What a path that is a symbolic link stands for.
enum class TLinkPolicy {
  kFollow,   // the file it points to is replaced, as editors do for a path the user named
  kReplace,  // the link itself is replaced, so that nothing outside its folder is touched
};

// What an existing file that is not a regular one (a FIFO, a device, a socket) gets.
enum class TOtherFilePolicy {
  kWriteInPlace,  // written directly, as a device the user named is written; a FIFO only when
                  // a program reads it (else TFileError::NotARegularFile at once)
  kRefuse,        // TFileError::NotARegularFile; it is never opened, so nothing blocks
};

// When the new file reaches the disk. A killed process leaves the file whole or absent either
// way; only a power loss can tell them apart.
enum class TDurability {
  // Flushed before the rename, and the folder after it: one file a user waits for ("Gravar", the
  // saved list), which a power loss leaves old or new.
  kBeforeRename,
  // Neither: a run of many files makes them all durable at once when it ends (run_sync.h). Until
  // then, a power loss may leave a new name on an empty or partly written file.
  kByRun,
};

class TReplacingFile {
 public:
  // Prepares the replacement of path. A regular file found there keeps its permission bits and,
  // where the process may set them, its owner and group. Throws TFileError (naming path) when
  // the file cannot be created: a folder there ("Is a directory"), a regular file the process
  // may not write ("Permission denied"), a folder that refuses the temporary file, a file the
  // other-file policy refuses.
  TReplacingFile(const std::filesystem::path& path, TLinkPolicy links, TOtherFilePolicy others,
                 TDurability durability = TDurability::kBeforeRename);
  // Removes the temporary file unless Publish() put it in place.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Appends bytes. Throws TFileError when the system refuses them ("File too large").
  void Write(std::string_view bytes);
  // Closes the file, flushing its bytes to the disk first under kBeforeRename. Throws TFileError
  // as Write does (some file systems report a failed write only here).
  void Close();
  // Renames the closed file over the one replaced (nothing to do for a file written in place),
  // then flushes the folder under kBeforeRename.
  // Throws TFileError when the name cannot be taken (the folder was removed meanwhile).
  void Publish();

 private:
  void OpenTemporaryBeside(const std::filesystem::path& target);

  std::filesystem::path FPath;       // as named: every error names it
  std::filesystem::path FTarget;     // the file replaced: FPath, or where its links lead
  std::filesystem::path FTemporary;  // empty when the target is written in place
  TDurability FDurability;
  int FDescriptor = -1;
  std::size_t FWritten = 0;
  bool FPublished = false;
  int FSlot = -1;  // where termination_cleanup.h knows the temporary file
};

// Temporary files that a save killed part-way left beside target (<name>.<pid>.tmp and
// <name>.<pid>.<n>.tmp of a process that no longer runs) are removed; nothing else is touched
// and failures are let be. Links are followed as kFollow does.
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

// The same for every file of folder whose name ends in "." + suffix before the temporary part
// (<name>.<suffix>.<pid>.tmp): what killed runs writing such files left there. Names cut short to
// fit the file system's limit have lost their suffix and stay. When given, ours(name) must also
// hold for the <name> part: a process id says nothing about another machine's processes, so a run
// that shares the folder with others removes only what none of them can be writing.
void RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder, std::string_view suffix,
                                 const std::function<bool(std::string_view name)>& ours = {});

}  // namespace files
