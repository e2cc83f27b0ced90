#pragma once
// The manifest of `selvarqr batch`: a path checked before the run writes anything, and a file that
// is whole or absent, as every picture is.

#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_rows.h"
#include "batch/row_check.h"
#include "files/replacing_file.h"

namespace cli {

// Throws TUsageError, naming path, when the manifest would replace the list itself or one of the
// run's pictures (folder/<a row's name>.<suffix>). Links are followed; a path with nothing there
// is checked by the name it would get.
void CheckManifestPath(const std::string& path, const std::string& list, const std::string& folder,
                       const batch::TBatchRows& rows, std::string_view suffix);

// The manifest's lines go to a temporary file beside path, renamed over it when the run ends:
// a killed run leaves an earlier manifest as it was (and the next run removes the temporary).
class TManifestFile {
 public:
  // Throws TUsageError when path cannot be created: a folder, a FIFO, a device or a socket there
  // (refused at once, without waiting for a FIFO's reader), a folder that refuses the file.
  explicit TManifestFile(const std::string& path);

  // Called from the run's threads one at a time; an error is kept for Close.
  void Add(const batch::TRowRecord& record);
  // Puts the file in place; false after telling on stderr why there is none.
  bool Close();

 private:
  std::string FPath;
  std::optional<files::TReplacingFile> FFile;
  std::string FError;
};

}  // namespace cli
