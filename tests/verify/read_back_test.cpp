#include "verify/read_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/nearest_neighbour.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "text/utf8.h"
#include "verify/picture_decoding.h"
#include "verify/qr_scan.h"

namespace {

using picture::TPictureFormat;

// What a file of text shows in format: the picture "Gravar" exports for kJpeg without options,
// else the symbol with the quiet zone and size that the options give.
struct TWritten {
  std::string Payload;
  int PictureModules = 0;
  std::shared_ptr<verify::TModulePlacement> Placement;  // of the modules encoded
};

// The modules with the one at (x, y) turned from dark to light or back.
picture::TRaster Flipped(picture::TRaster modules, int x, int y) {
  std::uint8_t* pixel = modules.Row(y) + static_cast<std::size_t>(x) * picture::kRgbSamples;
  std::fill_n(pixel, picture::kRgbSamples,
              *pixel == picture::kBlackSample ? picture::kWhiteSample : picture::kBlackSample);
  return modules;
}

// The pictures below show the modules encoded for text, or with flip's module flipped.
struct TFlip {
  bool Planted = false;
  int X = 0;
  int Y = 0;
};

TWritten WriteGravarJpeg(const std::string& path, const std::u16string& text, TFlip flip = {}) {
  const picture::TRaster preview = picture::PreviewRaster(text);
  const int length = static_cast<int>(text.size());
  picture::WriteJpegFile(
      path,
      picture::ExportPicture(flip.Planted ? Flipped(preview, flip.X, flip.Y) : preview, length),
      picture::kExportJpegQuality);
  return {text::EncodeUtf8(text), preview.Width,
          std::make_shared<verify::TModulePlacement>(verify::ExportPlacement(preview, length))};
}

TWritten WritePicture(const std::string& path, const std::u16string& text,
                      const picture::TPictureOptions& options, TFlip flip = {}) {
  const picture::TRaster modules = picture::SymbolRaster(text, options.QuietZone);
  picture::WritePictureFile(
      path,
      picture::PictureBytes(flip.Planted ? Flipped(modules, flip.X, flip.Y) : modules, options));
  return {text::EncodeUtf8(text), modules.Width,
          std::make_shared<verify::TModulePlacement>(verify::PicturePlacement(modules, options))};
}

// How the file is checked: its modules against those encoded, or (the cross-check, as the window
// checks what "Gravar" saves) the whole picture scanned by zbar.
enum class TCheck { kModules, kWholePicture };
constexpr TCheck kChecks[] = {TCheck::kModules, TCheck::kWholePicture};

const char* NameOf(TCheck check) {
  return check == TCheck::kModules ? "modules" : "whole picture";
}

verify::TExpectedSymbol Expected(const TWritten& written, TCheck check = TCheck::kModules) {
  return {written.Payload, written.PictureModules,
          check == TCheck::kModules ? written.Placement.get() : nullptr};
}

const std::u16string kAccented = u"Olá, ação — 12,50 €";
const std::u16string kNonLatin = u"Łódź Ωmega 東京 Привет 😀";
const std::u16string kVersion40 = std::u16string(2953, u'z');

struct TFormatCase {
  const char* what;
  std::string name;
  std::optional<picture::TPictureOptions> options;  // nothing: the picture of "Gravar"
};

const std::vector<TFormatCase>& FormatCases() {
  static const std::vector<TFormatCase> cases = {
      {"Gravar's JPEG", "gravar.jpg", std::nullopt},
      {"whole-pixel JPEG", "modules.jpg", picture::TPictureOptions{TPictureFormat::kJpeg}},
      {"PNG", "symbol.png", picture::TPictureOptions{TPictureFormat::kPng}},
      {"SVG", "symbol.svg", picture::TPictureOptions{TPictureFormat::kSvg}},
      {"PDF", "symbol.pdf", picture::TPictureOptions{TPictureFormat::kPdf}},
  };
  return cases;
}

TPictureFormat FormatOf(const TFormatCase& c) {
  return c.options ? c.options->Format : TPictureFormat::kJpeg;
}

TWritten Write(const TFormatCase& c, const std::string& path, const std::u16string& text,
               TFlip flip = {}) {
  return c.options ? WritePicture(path, text, *c.options, flip) : WriteGravarJpeg(path, text, flip);
}

// Every format, as each writer leaves it on the disk, gives the text's bytes back, module for
// module and through zbar's scan of the whole picture alike: plain ASCII, accents, characters of
// other scripts and outside the BMP, and the largest symbol.
TEST(ReadBackTest, EveryFormatGivesTheEncodedModulesAndBytesBack) {
  test_support::TScratchFolder folder;
  for (const TFormatCase& c : FormatCases()) {
    for (const std::u16string& text :
         {std::u16string(u"https://www.selvar.pt/?id=1"), kAccented, kNonLatin, kVersion40}) {
      const std::string path = folder / c.name;
      const TWritten written = Write(c, path, text);
      for (const TCheck check : kChecks) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(text.size()) + " characters, " +
                     NameOf(check));
        const verify::TReadBack readBack =
            verify::ReadBackFile(path, FormatOf(c), Expected(written, check));
        EXPECT_TRUE(readBack.ReadBack) << readBack.Reason;
        EXPECT_EQ(readBack.Reason, "");
      }
    }
  }
}

// One module flipped in the data region (the symbol's bottom right module, the first bit of its
// first codeword) is corrected away by zbar, which reads the right bytes from the whole picture;
// the module check fails the file and names the module. Left out of the comparison, as a logo's
// modules are, the same module passes, and zbar reads the sampled modules.
TEST(ReadBackTest, OneFlippedModuleFailsTheFileUnlessItIsLeftOut) {
  test_support::TScratchFolder folder;
  for (const TFormatCase& c : FormatCases()) {
    SCOPED_TRACE(c.what);
    const std::string path = folder / c.name;
    const TWritten unflipped = Write(c, path, kAccented);
    const int corner = unflipped.PictureModules - 1 -
                       (c.options ? c.options->QuietZone : picture::kPreviewQuietZone);
    const TWritten written = Write(c, path, kAccented, {true, corner, corner});
    const verify::TReadBack scanned =
        verify::ReadBackFile(path, FormatOf(c), Expected(written, TCheck::kWholePicture));
    EXPECT_TRUE(scanned.ReadBack) << scanned.Reason;
    const verify::TReadBack compared = verify::ReadBackFile(path, FormatOf(c), Expected(written));
    EXPECT_FALSE(compared.ReadBack);
    const std::string position = std::to_string(corner + 1);
    const bool dark = written.Placement->Modules.Row(corner)[corner * picture::kRgbSamples] ==
                      picture::kBlackSample;
    EXPECT_EQ(compared.Reason, "its modules differ from those encoded (1 of " +
                                   std::to_string(written.PictureModules * written.PictureModules) +
                                   "; the module at column " + position + ", row " + position +
                                   (dark ? " is light where dark" : " is dark where light") +
                                   " was encoded)");
    written.Placement->Skipped.assign(written.PictureModules * written.PictureModules, false);
    written.Placement->Skipped[static_cast<std::size_t>(corner) * written.PictureModules + corner] =
        true;
    const verify::TReadBack masked = verify::ReadBackFile(path, FormatOf(c), Expected(written));
    EXPECT_TRUE(masked.ReadBack) << masked.Reason;
  }
}

// What the check must catch when something changes a file after it was written: bytes overwritten
// in the middle (a bad disk, a careless tool), a file cut short, a file replaced by the picture of
// another text, a file gone. Each fails with a reason of its own; none passes.
TEST(ReadBackTest, DamagedFilesDoNotReadBack) {
  test_support::TScratchFolder folder;
  const struct {
    const char* what;
    void (*damage)(const std::string& path, const TFormatCase& c);
    const char* reasonStart;        // empty: any reason of the format's library
    const char* moduleReasonStart;  // the same for the module check
  } damages[] = {
      {"middle overwritten",
       [](const std::string& path, const TFormatCase&) {
         std::string bytes = test_support::ReadBytes(path);
         for (std::size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] = '\x55';
         test_support::WriteBytes(path, bytes);
       },
       "", ""},
      {"cut short",
       [](const std::string& path, const TFormatCase&) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       "", ""},
      {"another text's picture",
       [](const std::string& path, const TFormatCase& c) { Write(c, path, u"outro texto"); },
       "it reads as other bytes than were encoded (11 bytes read, 26 encoded",
       "its modules differ from those encoded ("},  // kOtherBytes, kOtherModules
      {"removed",
       [](const std::string& path, const TFormatCase&) { std::filesystem::remove(path); },
       "it cannot be read: ", "it cannot be read: "},
  };
  for (const TFormatCase& c : FormatCases()) {
    for (const auto& d : damages) {
      for (const TCheck check : kChecks) {
        SCOPED_TRACE(std::string(c.what) + ", " + d.what + ", " + NameOf(check));
        const std::string path = folder / c.name;
        const TWritten written = Write(c, path, kAccented);
        ASSERT_TRUE(verify::ReadBackFile(path, FormatOf(c), Expected(written, check)).ReadBack);
        d.damage(path, c);
        const verify::TReadBack readBack =
            verify::ReadBackFile(path, FormatOf(c), Expected(written, check));
        EXPECT_FALSE(readBack.ReadBack);
        EXPECT_NE(readBack.Reason, "");
        const char* start = check == TCheck::kModules ? d.moduleReasonStart : d.reasonStart;
        EXPECT_EQ(readBack.Reason.rfind(start, 0), 0u) << readBack.Reason;
        EXPECT_NE(readBack.Fault, verify::TReadBackFault::kNone);
      }
    }
  }
}

// A picture whose modules are smaller than a pixel (the version 40 symbol squeezed into 120
// pixels, as a careless resize would leave it) holds no readable symbol, at twice the scale
// neither: zbar finds nothing, and the check says so rather than trusting the grid it came from.
TEST(ReadBackTest, ModulesTooSmallToReadDoNotReadBack) {
  const picture::TRaster modules = picture::SymbolRaster(kVersion40, picture::kDefaultQuietZone);
  constexpr int kSide = 120;
  const std::vector<int> map = picture::StretchMap(modules.Width, kSide, kSide);
  const picture::TRaster small = picture::MapPicture(modules, {map, map});
  const std::vector<std::uint8_t> jpeg = picture::CompressJpeg(small, picture::kExportJpegQuality);
  const std::string bytes(jpeg.begin(), jpeg.end());
  const std::string payload = text::EncodeUtf8(kVersion40);
  const verify::TReadBack readBack =
      verify::ReadBackBytes(bytes, TPictureFormat::kJpeg, {payload, modules.Width});
  EXPECT_FALSE(readBack.ReadBack);
  EXPECT_EQ(readBack.Reason, "zbar finds no QR Code in it, at its scale nor at twice it");
  EXPECT_EQ(readBack.Fault, verify::TReadBackFault::kNoSymbol);
}

// zbar misses the largest symbol drawn one pixel a module, and finds it at twice the scale: the
// second look is what saves such a file.
TEST(ReadBackTest, ASecondLookAtTwiceTheScale) {
  picture::TPictureOptions options{TPictureFormat::kPng};
  options.ModulePixels = 1;
  const picture::TRaster modules = picture::SymbolRaster(kVersion40, options.QuietZone);
  const std::string png = picture::PictureBytes(modules, options);
  ASSERT_EQ(verify::ScanQrCode(verify::DecodePng(png)), std::nullopt);
  const std::string payload = text::EncodeUtf8(kVersion40);
  const verify::TReadBack readBack =
      verify::ReadBackBytes(png, TPictureFormat::kPng, {payload, modules.Width});
  EXPECT_TRUE(readBack.ReadBack) << readBack.Reason;
}

// The picture "Gravar" exports of a version 40 symbol for 961 CJK characters is 600 pixels for
// 181 modules, 3 or 4 pixels each: every module is right at its centre, yet zbar cannot read the
// picture, nor can zbarimg or jsQR. Such stretched pictures of small modules are also scanned
// whole, so that "read back" still means that a reader reads the file.
TEST(ReadBackTest, AStretchedPictureOfSmallModulesThatNoReaderReadsIsNotReadBack) {
  test_support::TScratchFolder folder;
  std::u16string text;
  for (int i = 0; i < 961; ++i) text += static_cast<char16_t>(0x4E00 + i * 37 % 20000);
  const std::string path = folder / "cjk.jpg";
  const TWritten written = WriteGravarJpeg(path, text);
  const verify::TReadBack readBack =
      verify::ReadBackFile(path, TPictureFormat::kJpeg, Expected(written));
  EXPECT_FALSE(readBack.ReadBack);
  EXPECT_EQ(readBack.Reason, "zbar finds no QR Code in it, at its scale nor at twice it");
}

// Bytes that are no picture of the format are told by its library, and never crash the reader.
TEST(ReadBackTest, BytesThatAreNoPicture) {
  const struct {
    TPictureFormat format;
    const char* reasonStart;
  } cases[] = {
      {TPictureFormat::kJpeg, "libjpeg cannot decode it: "},
      {TPictureFormat::kPng, "libpng cannot decode it: "},
      {TPictureFormat::kSvg, "librsvg cannot draw it: "},
      {TPictureFormat::kPdf, "poppler cannot open it: "},
  };
  for (const auto& c : cases) {
    for (const std::string& bytes : {std::string(), std::string("not a picture at all")}) {
      const verify::TReadBack readBack = verify::ReadBackBytes(bytes, c.format, {"x", 25});
      EXPECT_FALSE(readBack.ReadBack);
      EXPECT_EQ(readBack.Reason.rfind(c.reasonStart, 0), 0u) << readBack.Reason;
    }
  }
}

}  // namespace

namespace {

// A JPEG is decoded at its own size unless a smaller side is enough: then at the smallest of
// libjpeg's scales (1/2, 1/4, 1/8) that keeps that side.
TEST(ReadBackTest, JpegDecodedAtItsOwnSizeOrTheSmallestScaleThatKeepsTheSide) {
  const picture::TRaster preview = picture::PreviewRaster(u"Olá");
  const std::vector<std::uint8_t> jpeg =
      picture::CompressJpeg(picture::ExportPicture(preview, 3), picture::kExportJpegQuality);
  const std::string bytes(jpeg.begin(), jpeg.end());
  const struct {
    int minSide, side;
  } cases[] = {{0, 402}, {402, 402}, {300, 402}, {201, 201}, {150, 201}, {100, 101}, {1, 51}};
  for (const auto& c : cases) {
    const verify::TGreyPicture picture = verify::DecodeJpeg(bytes, c.minSide);
    EXPECT_EQ(picture.Width, c.side) << c.minSide;
    EXPECT_EQ(picture.Height, c.side) << c.minSide;
  }
}

}  // namespace
