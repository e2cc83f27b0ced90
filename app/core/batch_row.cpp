#include "app/core/batch_row.h"

#include <string_view>

#include "app/core/batch_file_path.h"
#include "app/core/export_picture.h"
#include "app/core/jpeg_file.h"
#include "app/core/preview_raster.h"
#include "list/core/ansi_code_page.h"

namespace app {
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
  for (char c : path) shown += c == '\0' ? std::string_view(kSymbolForNull) : std::string_view(&c, 1);
  throw CannotCreateFile(shown, kUnsafeNameReason);
}

TRaster BatchRowPicture(const std::u16string& text) {
  return ExportPicture(PreviewRaster(text), static_cast<int>(text.size()));
}

void WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                   const std::u16string& text) {
  const std::string path = BatchFilePath(folder, fileName);
  CheckBatchFileName(path, fileName);
  WriteJpegFile(path, BatchRowPicture(list::AnsiRoundTrip(text)), kExportJpegQuality);
}

}  // namespace app
