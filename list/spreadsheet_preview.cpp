#include "list/spreadsheet_preview.h"

#include <cstdint>

#include "files/file_reader.h"
#include "list/list_file_reader.h"

namespace list {
namespace {

// Bytes read at most for a preview: a first record of a million columns is some megabytes.
constexpr std::uint64_t kMostPreviewBytes = std::uint64_t{32} << 20;

}  // namespace

TSpreadsheetPreview PreviewSpreadsheet(const std::filesystem::path& path,
                                       const TSpreadsheetOptions& options, std::size_t rows) {
  TSpreadsheetPreview preview;
  TSpreadsheetReader reader(
      options,
      [&](std::u16string_view fileName, std::u16string_view text) {
        preview.Rows.push_back({std::u16string(fileName), std::u16string(text)});
      },
      rows, kLongestKeptLine);
  std::uint64_t read = 0;
  files::ReadFileChunks(
      path,
      [&](std::string_view bytes) {
        read += bytes.size();
        // The first piece holds the rows shown, unless a record of megabytes comes first.
        return reader.Feed(bytes) && preview.Rows.size() < rows && read < kMostPreviewBytes;
      },
      files::TFileKinds::kRegularOnly);
  reader.Finish();
  preview.Reading = reader.Reading();
  return preview;
}

}  // namespace list
