#include "picture/jpeg_file.h"

#include <filesystem>
#include <string_view>

#include "picture/export_error.h"
#include "picture/file_output.h"
#include "picture/jpeg_compression.h"

namespace picture {
namespace {

constexpr std::string_view kCannotCreateFile = "Cannot create file";
constexpr std::string_view kCannotWriteFile = "Cannot write file";

// The path made absolute, without "." and doubled "/", but with every ".." where it was given: a
// name "../up" that would leave its folder is shown so, not as a file beside that folder.
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) return path;
  std::filesystem::path shown;
  for (const std::filesystem::path& part : full) {
    if (part != "." && !part.empty()) shown /= part;
  }
  return shown.string();
}

TExportError FileError(std::string_view what, const std::string& path, std::string_view reason) {
  std::string text(what);
  text += " \"";
  text += FullPath(path);
  text += "\". ";
  text += reason;
  return TExportError(text);
}

}  // namespace

TExportError CannotCreateFile(const std::string& path, std::string_view reason) {
  return FileError(kCannotCreateFile, path, reason);
}

TExportError CannotWriteFile(const std::string& path, std::string_view reason) {
  return FileError(kCannotWriteFile, path, reason);
}

void WriteJpegFile(const std::string& path, TScanlines& picture, int quality, TPictureTarget target,
                   files::TDurability durability) {
  // The temporary file goes away with `file` unless it was put in place.
  files::TReplacingFile file = OpenPictureFile(path, target, durability);
  TFileOutput output(file);
  if (!CompressJpeg(picture, quality, output)) throw CannotWriteFile(path, output.Error());
  FinishPictureFile(file, path);
}

void WriteJpegFile(const std::string& path, const TRaster& picture, int quality,
                   TPictureTarget target, files::TDurability durability) {
  TRasterScanlines rows(picture);
  WriteJpegFile(path, rows, quality, target, durability);
}

}  // namespace picture
