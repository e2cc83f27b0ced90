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
  for (char c : path)
    shown += c == '\0' ? std::string_view(kSymbolForNull) : std::string_view(&c, 1);
  throw CannotCreateFile(shown, kUnsafeNameReason);
}

void WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                   const std::u16string& text) {
  const std::string path = BatchFilePath(folder, fileName);
  CheckBatchFileName(path, fileName);
  const std::u16string passed = list::AnsiRoundTrip(text);
  const TRaster preview = PreviewRaster(passed);
  // Compressed row by row as the picture is drawn: the picture of a long text is 3 MB that would
  // only be written once and read once.
  TMappedScanlines picture = ExportScanlines(preview, static_cast<int>(passed.size()));
  WriteJpegFile(path, picture, kExportJpegQuality);
}

}  // namespace app
