#include "batch/batch_row.h"

#include <string_view>

#include "batch/batch_file_path.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"

namespace batch {
namespace {

constexpr std::u16string_view kForbiddenInFileName{u"/\0", 2};
constexpr std::string_view kSymbolForNull = "\u2400";
constexpr std::string_view kUnsafeNameReason =
    "A file name may not contain \"/\" or a NUL character: the picture would not go into the "
    "chosen folder";

}  // namespace

void CheckBatchFileName(const std::string& path, const std::u16string& fileName) {
  if (fileName.find_first_of(kForbiddenInFileName) == std::u16string::npos) return;
  // A NUL would cut the message short wherever it is shown; show the control picture instead.
  std::string shown;
  for (char c : path)
    shown += c == '\0' ? std::string_view(kSymbolForNull) : std::string_view(&c, 1);
  throw picture::CannotCreateFile(shown, kUnsafeNameReason);
}

TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text) {
  const std::string path = BatchFilePath(folder, fileName);
  CheckBatchFileName(path, fileName);
  if (!picture::FitsSymbol(text)) return TRowResult::kTooLong;
  const picture::TRaster preview = picture::PreviewRaster(text);
  // Compressed row by row as the picture is drawn: the picture of a long text is 3 MB that would
  // only be written once and read once.
  picture::TMappedScanlines picture = ExportScanlines(preview, static_cast<int>(text.size()));
  picture::WriteJpegFile(path, picture, picture::kExportJpegQuality,
                         picture::TPictureTarget::kInBatchFolder);
  return TRowResult::kWritten;
}

TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text, const TBatchFormat& format) {
  if (!format.Picture) return WriteBatchRow(folder, fileName, text);
  const std::string path = BatchFilePath(folder, fileName, format.Suffix());
  CheckBatchFileName(path, fileName);
  if (!picture::FitsSymbol(text)) return TRowResult::kTooLong;
  const picture::TRaster modules = picture::SymbolRaster(text, format.Picture->QuietZone);
  picture::WritePictureFile(path, picture::PictureBytes(modules, *format.Picture),
                            picture::TPictureTarget::kInBatchFolder);
  return TRowResult::kWritten;
}

}  // namespace batch
