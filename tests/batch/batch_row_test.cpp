#include "batch/batch_row.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr auto ReadBytes = &test_support::ReadBytes<std::vector<std::uint8_t>>;

// What "Gravar" writes once the batch run has put the row's text into the text box.
std::vector<std::uint8_t> WindowExport(const std::u16string& text) {
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size()));
  return picture::CompressJpeg(picture, picture::kExportJpegQuality);
}

// A row's file is drawn and compressed one row of pixels at a time; it must still be the window's
// file, at every export size, with the text as it stands whatever its characters. A text that
// fits no symbol writes nothing and leaves the earlier file as it was.
TEST(BatchRowTest, FileHoldsTheSameBytesTheWindowExports) {
  const struct {
    const char* what;
    std::u16string text;
    batch::TRowResult result;
  } cases[] = {
      {"402 px", u"https://www.selvar.pt/?id=1", batch::TRowResult::kWritten},
      {"600 px", std::u16string(801, u'7'), batch::TRowResult::kWritten},
      {"800 px", std::u16string(1001, u'ç'), batch::TRowResult::kWritten},
      {"1000 px", std::u16string(1501, u'a'), batch::TRowResult::kWritten},
      {"outside Windows-1252", u"Łódź Ωmega 東京 😀\u00A0\u2028", batch::TRowResult::kWritten},
      {"exactly what a symbol holds", std::u16string(2953, u'z'), batch::TRowResult::kWritten},
      {"fits no symbol", std::u16string(2954, u'z'), batch::TRowResult::kTooLong},
      {"fits no symbol by its UTF-8 bytes", std::u16string(1477, u'é'),
       batch::TRowResult::kTooLong},
  };
  test_support::TScratchFolder folder;
  std::vector<std::uint8_t> earlier;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(batch::WriteBatchRow(folder.Path().string(), u"linha", c.text), c.result);
    if (c.result == batch::TRowResult::kWritten) earlier = WindowExport(c.text);
    EXPECT_EQ(ReadBytes(folder / "linha.jpg"), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  }
}

}  // namespace
