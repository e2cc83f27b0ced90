#pragma once
// The one durability step of a run that wrote many files without flushing each
// (TDurability::kByRun): every file system the run wrote into is flushed once, which puts the
// files' bytes and their names on the disk together. One syncfs is much faster here than a flush
// of every file, each of which waits for its own journal commit.

#include <filesystem>
#include <set>

namespace files {

class TRunSync {
 public:
  // Notes a folder the run wrote into.
  void Add(const std::filesystem::path& folder);
  // Flushes the file system of every folder noted, once each, and forgets them. Throws TFileError
  // naming the folder when the system reports that written data did not reach the disk.
  void Finish();

 private:
  std::set<std::filesystem::path> FFolders;
};

}  // namespace files
