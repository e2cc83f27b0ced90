/*
 * Checks how file names select a format, how modules are laid out on whole pixels, and what the
 * PNG writer produces. PNG bytes are read back through cairo, an independent reader, and compared
 * with the module raster under the same layout. TPieces stands in as an output to watch the
 * stream's pieces or break it off. The last test ties the file writer to PictureBytes, so what
 * holds for the bytes in memory holds for those files too.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/picture_format.h"
#include "picture/png_file.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "picture/whole_pixel_layout.h"
#include "tests/picture/raster_checks.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

using picture::TPictureFormat;
using picture_test::IsBlack;

// Only a suffix of the last path component counts, so the dot in "x.y/plain" is ignored, and
// ".png" is a name without a suffix. The closing loop requires that each listed name and suffix
// lead back to their own format.
TEST(PictureFormatTest, TheSuffixTellsTheFormatIgnoringCase) {
  const struct {
    const char* name;
    std::optional<TPictureFormat> format;
  } cases[] = {
      {"a.png", TPictureFormat::kPng},
      {"b.SVG", TPictureFormat::kSvg},
      {"c.Pdf", TPictureFormat::kPdf},
      {"d.jpg", TPictureFormat::kJpeg},
      {"e.JPEG", TPictureFormat::kJpeg},
      {"x.y/plain", std::nullopt},
      {".png", std::nullopt},
      {"a.gif", std::nullopt},
      {"a.png.", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture::FormatOfFileName(c.name), c.format) << c.name;
  }
  for (const picture::TFormatName& entry : picture::FormatNames()) {
    EXPECT_EQ(picture::FormatNamed(entry.Name), entry.Format);
    EXPECT_EQ(picture::FormatOfFileName(std::string("x.") + std::string(entry.Suffix)),
              entry.Format);
  }
}

TEST(WholePixelLayoutTest, ASideTakesTheLargestWholeModuleAndCentresTheSymbol) {
  // 100 / 29 gives 3 pixels per module and 87 in all; the 13 left over are halved to an offset of
  // 6, with the odd pixel going to the far side. A side of 59 leaves just 1, so its offset is 0,
  // and below one pixel per module there is no layout.
  EXPECT_EQ(picture::FittedLayout(29, 100), (picture::TWholePixelLayout{3, 100, 6}));
  EXPECT_EQ(picture::FittedLayout(29, 29), (picture::TWholePixelLayout{1, 29, 0}));
  EXPECT_EQ(picture::FittedLayout(29, 59), (picture::TWholePixelLayout{2, 59, 0}));
  EXPECT_EQ(picture::FittedLayout(29, 28), std::nullopt);
}

// cairo expects exactly length bytes or an error, so a short rest is refused. The bytes handed
// over are removed from the string, which therefore serves for one reading only.
cairo_status_t ReadFromString(void* closure, unsigned char* data, unsigned int length) {
  std::string& rest = *static_cast<std::string*>(closure);
  if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(rest.begin(), length, data);
  rest.erase(0, length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(PngFileTest, CairosOwnReaderSeesEveryModuleAsAWholeSquareOfPixels) {
  const picture::TRaster modules = picture::SymbolRaster(u"Olá", 4);
  for (const picture::TWholePixelLayout& layout : {picture::ModulePixelsLayout(modules.Width, 1),
                                                   picture::ModulePixelsLayout(modules.Width, 5),
                                                   *picture::FittedLayout(modules.Width, 100)}) {
    SCOPED_TRACE(layout.Side);
    std::string bytes = picture::PngBytes(modules, layout);
    cairo_surface_t* read = cairo_image_surface_create_from_png_stream(ReadFromString, &bytes);
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), layout.Side);
    ASSERT_EQ(cairo_image_surface_get_height(read), layout.Side);
    const unsigned char* data = cairo_image_surface_get_data(read);
    // Rows may be padded, so the next row is found by the stride and not by width times 4.
    const int stride = cairo_image_surface_get_stride(read);
    int wrong = 0;
    for (int y = 0; y < layout.Side; ++y) {
      for (int x = 0; x < layout.Side; ++x) {
        // Grey PNG reads back as RGB24: the low byte of each 32-bit pixel is blue.
        const std::uint32_t pixel =
            *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
        const int mx = (x - layout.Offset) / layout.ModulePixels;
        const int my = (y - layout.Offset) / layout.ModulePixels;
        // Comparing x and y with the offset is needed because division truncates toward zero: with
        // offset 6 and 3 pixels per module, x = 5 gives -1 / 3 = 0 and would pass for module 0.
        // The test also keeps IsBlack within the raster.
        const bool inside =
            x >= layout.Offset && y >= layout.Offset && mx < modules.Width && my < modules.Height;
        const bool dark = inside && IsBlack(modules, mx, my);
        wrong += (pixel & 0xFF) != (dark ? 0u : 0xFFu) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
    cairo_surface_destroy(read);
  }
}

// 2953 printable ASCII characters fill version 40 at level L.
std::u16string Version40Text() {
  std::u16string text;
  // The 94 characters from '!' to '~' are repeated; each takes one UTF-8 byte.
  for (int i = 0; i < 2953; ++i) text += static_cast<char16_t>(u'!' + i % 94);
  return text;
}

TEST(PngFileTest, AVersion40SymbolIsOneBitGreyAndUnderAFiftiethOfItsJpeg) {
  const std::u16string text = Version40Text();
  picture::TPictureOptions options;
  options.ModulePixels = 4;
  const std::string png = picture::PictureBytes(picture::SymbolRaster(text, 4), options);
  // The header chunk follows the 8-byte signature, its length and its name.
  ASSERT_GT(png.size(), 29u);
  // After the 8-byte signature and a 4-byte length, the name stands at 12. Width and height take
  // 16 to 23, so bit depth is at 24, colour type at 25 and interlace at 28.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png[24], 1) << "bit depth";
  EXPECT_EQ(png[25], 0) << "colour type: grey";
  EXPECT_EQ(png[28], 0) << "interlace: none";
  const std::vector<std::uint8_t> jpeg = picture::CompressJpeg(
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size())),
      picture::kExportJpegQuality);
  // Multiplying the PNG size avoids the rounding that dividing the JPEG size would bring.
  EXPECT_LE(png.size() * 50, jpeg.size());
}

TEST(PngFileTest, WhatLibpngRefusesIsAnExportErrorWithItsMessage) {
  // No side at all, and one wider than libpng's limit of a million pixels.
  for (const int side : {0, 1'000'001}) {
    SCOPED_TRACE(side);
    try {
      // The raster is empty in both rounds, so the refusal has to come from the header's size,
      // before any module is needed.
      picture::PngBytes(picture::TRaster{}, picture::TWholePixelLayout{1, side, 0});
      ADD_FAILURE() << "no error";
    } catch (const picture::TExportError& error) {
      EXPECT_STREQ(error.what(), "PNG error: Invalid IHDR data");
    }
  }
}

// Records the pieces of a stream, or refuses them after a number of bytes.
struct TPieces final : picture::TByteOutput {
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    // A piece is taken whole or not at all, so Taken never passes Refuse, and a refused piece
    // changes no counter.
    if (Taken + size > Refuse) return false;
    Taken += size;
    Largest = std::max(Largest, size);
    ++Count;
    Bytes.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  }
  // With Refuse at its largest value, nothing is refused in practice.
  std::size_t Refuse = SIZE_MAX, Taken = 0, Largest = 0, Count = 0;
  std::string Bytes;
};

TEST(PngFileTest, TheStreamReachesTheOutputInBoundedPiecesAndARefusalStopsIt) {
  // Version 40 at the widest side: about 50 MB of pixels, some hundreds of kilobytes of PNG.
  const picture::TRaster modules = picture::SymbolRaster(Version40Text(), 4);
  const picture::TWholePixelLayout layout = *picture::FittedLayout(modules.Width, 20000);
  TPieces pieces;
  // Must succeed before the test goes on, because half of the size measured here becomes the
  // refusal point below.
  ASSERT_TRUE(picture::WritePng(modules, layout, pieces));
  EXPECT_GT(pieces.Count, 2u);
  EXPECT_LE(pieces.Largest, 72u * 1024) << "never the whole picture at once";
  EXPECT_EQ(pieces.Bytes, picture::PngBytes(modules, layout));

  TPieces refusing;
  refusing.Refuse = pieces.Taken / 2;
  // The same modules and layout give the same stream, so the refusal falls in the middle of it;
  // WritePng must report it by returning false.
  EXPECT_FALSE(picture::WritePng(modules, layout, refusing));
  EXPECT_LE(refusing.Taken, pieces.Taken / 2);
}

TEST(PictureFileTest, ARasterFileHoldsTheBytesOfThePictureInMemory) {
  const test_support::TScratchFolder folder;
  const picture::TRaster modules = picture::SymbolRaster(u"https://www.selvar.pt/é", 4);
  picture::TPictureOptions png;
  png.Dark = {0x1a, 0x3d, 0x7c};
  png.Dpi = 300;
  picture::TPictureOptions jpeg;
  jpeg.Format = TPictureFormat::kJpeg;
  jpeg.SidePixels = 1500;
  jpeg.Dpi = 600;
  for (const picture::TPictureOptions& options : {png, jpeg}) {
    // The name has no suffix, so the format can come only from the options. The second round
    // replaces the PNG with the JPEG.
    const std::string path = folder / "code";
    picture::WritePictureFile(path, modules, options);
    EXPECT_EQ(test_support::ReadBytes(path), picture::PictureBytes(modules, options));
  }
}

}  // namespace
