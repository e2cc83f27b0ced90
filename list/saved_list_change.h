#pragma once
// Two windows (two runs of the program) on one saved list: each tells, at "Fechar", whether the
// file changed since it loaded or last saved it, and can keep both lists instead of dropping the
// other's rows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "list/list_row.h"
#include "list/list_rows.h"

namespace list {

// Which file is at a path and when it was last written: a save renames a new file into place,
// so any save by another run changes it.
struct TFileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNanoseconds = 0;

  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of what path names (links followed); nothing when nothing is there or it cannot be
// told.
std::optional<TFileStamp> FileStampOf(const std::filesystem::path& path);

// "Keep both": the rows of the saved list at path that rows lacks (name and text alike) are
// added after rows' last filled row, as far as the grid goes. Returns what the save is to write:
// rows' filled rows, then those added rows that did not fit the grid. Throws TFileError when the
// file cannot be read; rows is then as it was.
std::vector<TListRow> KeepBoth(TListRows& rows, const std::filesystem::path& path);

}  // namespace list
