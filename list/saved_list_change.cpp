/*
 * Stamps a file through stat so that two stamps can be compared, and merges a saved list into the
 * grid's rows by way of a set of name and text pairs.
 */
#include "list/saved_list_change.h"

#include <sys/stat.h>

#include <set>
#include <string>
#include <utility>

#include "list/saved_list_reader.h"

namespace list {

std::optional<TFileStamp> FileStampOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  return TFileStamp{static_cast<std::uint64_t>(status.st_dev),
                    static_cast<std::uint64_t>(status.st_ino),
                    static_cast<std::int64_t>(status.st_size),
                    static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanosecondsPerSecond +
                        status.st_mtim.tv_nsec};
}

std::vector<TListRow> KeepBoth(TListRows& rows, const std::filesystem::path& path) {
  std::set<std::pair<std::u16string, std::u16string>> known;
  for (TListRow& row : rows.FilledRows()) {
    known.emplace(std::move(row.FileName), std::move(row.Text));
  }
  std::vector<TListRow> added;
  ReadSavedListRows(path, [&](std::u16string_view fileName, std::u16string_view text) {
    // The set grows as the file is read, so a row that the file holds twice is added once.
    if (known.emplace(fileName, text).second) {
      added.push_back({std::u16string(fileName), std::u16string(text)});
    }
  });
  // Written only after the whole file is read, so a read that throws leaves rows alone.
  const TRowsWritten written = rows.WriteRows(rows.AppendStartRow(), added);
  std::vector<TListRow> saved = rows.FilledRows();
  // The rows that did not fit are the last of added: with 5 added and NotFit 2, the fourth and
  // fifth follow here.
  saved.insert(saved.end(), added.end() - static_cast<std::ptrdiff_t>(written.NotFit), added.end());
  return saved;
}

}  // namespace list
