#include "list/spreadsheet_preview.h"

#include "files/file_reader.h"

namespace list {

TSpreadsheetPreview PreviewSpreadsheet(const std::filesystem::path& path,
                                       const TSpreadsheetOptions& options, std::size_t rows) {
  TSpreadsheetPreview preview;
  TSpreadsheetReader reader(
      options,
      [&](std::u16string_view fileName, std::u16string_view text) {
        preview.Rows.push_back({std::u16string(fileName), std::u16string(text)});
      },
      rows);
  files::ReadFileChunks(
      path,
      [&](std::string_view bytes) {
        reader.Feed(bytes);
        return false;  // the first piece holds the rows shown and what the reading detects
      },
      files::TFileKinds::kRegularOnly);
  reader.Finish();
  preview.Reading = reader.Reading();
  return preview;
}

}  // namespace list
