#include "batch/batch_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "text/ansi_code_page.h"

namespace {

// What "Gravar" writes once the batch run has put the row's passed text into the text box.
std::vector<std::uint8_t> WindowExport(const std::u16string& rowText) {
  const std::u16string passed = text::AnsiRoundTrip(rowText);
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(passed), static_cast<int>(passed.size()));
  return picture::CompressJpeg(picture, picture::kExportJpegQuality);
}

// A row's file is drawn and compressed one row of pixels at a time; it must still be the window's
// file, at every export size, for a white picture, and after the code-page pass.
TEST(BatchRowTest, FileHoldsTheSameBytesTheWindowExports) {
  const std::u16string greek = u"Καλημέρα κόσμε";
  const struct {
    const char* what;
    std::u16string text;
  } cases[] = {
      {"402 px", u"https://www.selvar.pt/?id=1"},     {"600 px", std::u16string(801, u'7')},
      {"800 px", std::u16string(1001, u'ç')},         {"1000 px", std::u16string(1501, u'a')},
      {"fits no symbol", std::u16string(3000, u'z')}, {"replaced characters", greek},
  };
  test_support::TScratchFolder folder;
  for (const auto& c : cases) {
    batch::WriteBatchRow(folder.Path().string(), u"linha", c.text);
    EXPECT_EQ(test_support::ReadBytes<std::vector<std::uint8_t>>(folder / "linha.jpg"),
              WindowExport(c.text))
        << c.what;
  }
}

}  // namespace
