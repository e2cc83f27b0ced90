/*
 * Checks where a batch run's manifest would go, and writes it. CheckManifestPath compares resolved
 * paths before the run; TManifestFile then opens a replacing file, takes a line per record and
 * publishes the whole in Close. A failure to open throws, while a failure to write waits in FError
 * until Close tells it, so Add does not stop the run.
 */
#include "cli/manifest_file.h"

#include <filesystem>
#include <system_error>

#include "batch/manifest_line.h"
#include "cli/printing.h"
#include "cli/usage_error.h"
#include "files/file_error.h"

namespace cli {
namespace {

// Where path leads: links followed and the folder made absolute, whether the file exists or not.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  // The error_code overloads report a failure in error instead of throwing; a path that cannot be
  // resolved is then only made absolute.
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::absolute(path, error) : resolved;
}

bool IsRowName(const batch::TBatchRows& rows, std::string_view name) {
  for (std::size_t index = 0; index < rows.Size(); ++index) {
    if (rows.Row(index).FileName == name) return true;
  }
  return false;
}

}  // namespace

void CheckManifestPath(const std::string& path, const std::string& list, const std::string& folder,
                       const batch::TBatchRows& rows, std::string_view suffix) {
  const std::filesystem::path manifest = Resolved(path);
  if (manifest == Resolved(list)) {
    throw TUsageError("the manifest '" + path + "' is the list itself; name another file");
  }
  const std::string name = manifest.filename().string();
  std::string ending(1, '.');
  ending += suffix;
  // With suffix png, "out/a.png" has the ending ".png" and leaves "a" to look up among the rows.
  // ends_with is tested before the subtraction, which would wrap around for a name shorter than
  // the ending.
  if (manifest.parent_path() == Resolved(folder) && name.ends_with(ending) &&
      IsRowName(rows, std::string_view(name).substr(0, name.size() - ending.size()))) {
    throw TUsageError("the manifest '" + path +
                      "' is the picture of a row of this run; name another file");
  }
}

TManifestFile::TManifestFile(const std::string& path) : FPath(path) {
  try {
    files::RemoveStaleTemporaryFiles(path);
    FFile.emplace(path, files::TLinkPolicy::kFollow, files::TOtherFilePolicy::kRefuse);
  } catch (const files::TFileError& error) {
    throw TUsageError("cannot create the manifest '" + path + "': " + error.what());
  }
}

void TManifestFile::Add(const batch::TRowRecord& record) {
  // After the first failure later records are dropped, so FError keeps the first cause.
  if (!FError.empty()) return;
  try {
    FFile->Write(batch::ManifestLine(record));
  } catch (const files::TFileError& error) {
    FError = error.what();
  }
}

bool TManifestFile::Close() {
  try {
    // Publish comes only after a Close that succeeded; with an error kept from Add, neither is
    // called.
    if (FError.empty()) {
      FFile->Close();
      FFile->Publish();
    }
  } catch (const files::TFileError& error) {
    FError = error.what();
  }
  // Lets go of the file on success and failure alike, so Close is called once and no Add may
  // follow it.
  FFile.reset();
  if (FError.empty()) return true;
  PrintError("batch", "the manifest '" + FPath + "' was not written: " + FError);
  return false;
}

}  // namespace cli
