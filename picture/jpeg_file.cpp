#include "picture/jpeg_file.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "files/file_error.h"
#include "picture/export_error.h"
#include "picture/jpeg_compression.h"

namespace picture {
namespace {

constexpr std::string_view kCannotCreateFile = "Cannot create file";
constexpr std::string_view kCannotWriteFile = "Cannot write file";

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

TExportError FileError(std::string_view what, const std::string& path, std::string_view reason) {
  std::string text(what);
  text += " \"";
  text += FullPath(path);
  text += "\". ";
  text += reason;
  return TExportError(text);
}

// Writes the stream into the file as it is made; remembers why a write failed.
class TFileOutput final : public TJpegOutput {
 public:
  explicit TFileOutput(files::TReplacingFile& file) : FFile(file) {}

  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    try {
      FFile.Write(std::string_view(reinterpret_cast<const char*>(bytes), size));
      return true;
    } catch (const files::TFileError& error) {
      FError = error.what();
      return false;
    }
  }
  const std::string& Error() const { return FError; }

 private:
  files::TReplacingFile& FFile;
  std::string FError;
};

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
