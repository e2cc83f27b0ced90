// A caption under a code's picture: in every format it draws ink under the quiet zone, in every
// script, and the code still reads back, by its modules and by zbar; a blank caption changes no
// byte; the same caption gives the same bytes.

#include "captioned/captioned_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logo/logo_image.h"
#include "picture/export_picture.h"
#include "picture/preview_raster.h"
#include "text/utf8.h"
#include "verify/module_check.h"
#include "verify/picture_decoding.h"
#include "verify/read_back.h"

namespace {

using picture::TPictureFormat;

constexpr char16_t kUrl[] = u"https://loja.example.pt/produtos/acucar-mascavado-1kg";
constexpr int kQuietZone = 4;
// SVG and PDF pictures are drawn this many pixels a module to be looked at.
constexpr int kDrawnModulePixels = 6;

struct TCaptionCase {
  const char* Name;
  const char* Caption;
};

constexpr TCaptionCase kCaptions[] = {
    {"latin", "Açúcar mascavado 1 kg"},
    {"chinese", "红糖一公斤"},
    {"arabic", "سكر بني كيلو"},
    {"emoji", "😀 🍬"},
    {"long", "Açúcar mascavado de cana, embalagem de um quilograma, origem Madeira, lote 2026-12"},
};

picture::TPictureOptions OptionsIn(TPictureFormat format) {
  picture::TPictureOptions options;
  options.Format = format;
  options.QuietZone = kQuietZone;
  return options;
}

// The picture as a reader sees it, and its pixels a module.
struct TLooked {
  verify::TGreyPicture Grey;
  int ModulePixels = 0;
};

TLooked Looked(const std::string& bytes, TPictureFormat format, int modules) {
  switch (format) {
    case TPictureFormat::kPng:
      return {verify::DecodePng(bytes), picture::kDefaultModulePixels};
    case TPictureFormat::kJpeg:
      return {verify::DecodeJpeg(bytes), picture::kDefaultModulePixels};
    case TPictureFormat::kSvg:
      return {verify::RenderSvg(bytes, modules * kDrawnModulePixels), kDrawnModulePixels};
    case TPictureFormat::kPdf:
      break;
  }
  return {verify::RenderPdf(bytes, modules * kDrawnModulePixels), kDrawnModulePixels};
}

// Dark pixels in rows [top, bottom).
int DarkPixels(const verify::TGreyPicture& grey, int top, int bottom) {
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < grey.Width; ++x) dark += grey.Pixels[std::size_t(y) * grey.Width + x] < 128;
  }
  return dark;
}

// The picture holds the code (quiet zone light) on top and ink in a band under it, and reads back
// both by its modules and, whole, by zbar.
void ExpectCaptionedCode(const std::string& bytes, TPictureFormat format,
                         const picture::TRaster& modules, const picture::TPictureOptions& options) {
  const TLooked looked = Looked(bytes, format, modules.Width);
  const int codeBottom = modules.Height * looked.ModulePixels;
  ASSERT_GT(looked.Grey.Height, codeBottom + looked.ModulePixels);
  // The quiet zone under the symbol stays light; the ink is all below it.
  EXPECT_EQ(DarkPixels(looked.Grey, codeBottom - kQuietZone * looked.ModulePixels + 1, codeBottom),
            0);
  EXPECT_GT(DarkPixels(looked.Grey, codeBottom, looked.Grey.Height), 20 * looked.ModulePixels);
  const std::string payload = text::EncodeUtf8(kUrl);
  const verify::TModulePlacement placement = verify::PicturePlacement(modules, options);
  const verify::TReadBack byModules =
      verify::ReadBackBytes(bytes, format, {payload, modules.Width, &placement});
  EXPECT_TRUE(byModules.ReadBack) << byModules.Reason;
  const verify::TReadBack whole = verify::ReadBackBytes(bytes, format, {payload, modules.Width});
  EXPECT_TRUE(whole.ReadBack) << whole.Reason;
}

TEST(CaptionedPictureTest, EveryFormatAndScriptDrawsInkUnderACodeThatReadsBack) {
  const picture::TRaster modules = picture::SymbolRaster(kUrl, kQuietZone, {});
  for (const TPictureFormat format :
       {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kSvg, TPictureFormat::kPdf}) {
    for (const TCaptionCase& c : kCaptions) {
      SCOPED_TRACE(std::string(picture::NameOf(format)) + " " + c.Name);
      const picture::TPictureOptions options = OptionsIn(format);
      const captioned::TCaptionedBytes first =
          captioned::CaptionedPictureBytes(modules, options, c.Caption);
      EXPECT_EQ(first.Missing, U"");
      ExpectCaptionedCode(first.Bytes, format, modules, options);
      // No date, id or address varies from one run to the next.
      EXPECT_EQ(captioned::CaptionedPictureBytes(modules, options, c.Caption).Bytes, first.Bytes);
    }
  }
}

TEST(CaptionedPictureTest, ACodeWithALogoKeepsReadingBackWithItsCaption) {
  const logo::TLogoChoice choice{std::make_shared<const logo::TLogoImage>(
                                     logo::LoadLogo(SELVAR_TEST_DATA_DIR "/logo/drawing.svg")),
                                 std::nullopt};
  qr::TSymbolOptions symbol;
  symbol.Level = logo::kDefaultLogoLevel;
  for (const TPictureFormat format :
       {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kSvg, TPictureFormat::kPdf}) {
    SCOPED_TRACE(picture::NameOf(format));
    const picture::TPictureOptions options = OptionsIn(format);
    // Read back by zbar inside, or it throws.
    const captioned::TCaptionedLogoCode code =
        captioned::CaptionedLogoCode(kUrl, symbol, options, choice, "Chá verde 绿茶 سكر 😀");
    const TLooked looked = Looked(code.Code.Bytes, format, code.Code.Modules.Width);
    const int codeBottom = code.Code.Modules.Height * looked.ModulePixels;
    EXPECT_GT(DarkPixels(looked.Grey, codeBottom, looked.Grey.Height), 20 * looked.ModulePixels);
    EXPECT_EQ(logo::LogoCode(kUrl, symbol, options, choice).Bytes,
              captioned::CaptionedLogoCode(kUrl, symbol, options, choice, "").Code.Bytes);
  }
}

TEST(CaptionedPictureTest, ABlankCaptionChangesNoByte) {
  const picture::TRaster modules = picture::SymbolRaster(kUrl, kQuietZone, {});
  for (const TPictureFormat format :
       {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kSvg, TPictureFormat::kPdf}) {
    SCOPED_TRACE(picture::NameOf(format));
    const picture::TPictureOptions options = OptionsIn(format);
    for (const char* blank : {"", " \t\n"}) {
      EXPECT_EQ(captioned::CaptionedPictureBytes(modules, options, blank).Bytes,
                picture::PictureBytes(modules, options));
    }
  }
  const picture::TRaster preview = picture::PreviewRaster(kUrl, {});
  const int length = static_cast<int>(std::u16string_view(kUrl).size());
  EXPECT_EQ(captioned::CaptionedExportPicture(preview, length, "").Picture,
            picture::ExportPicture(preview, length));
}

// The picture "Gravar" exports keeps every pixel of its code, the caption under it.
TEST(CaptionedPictureTest, TheExportedPictureGrowsUnderItsCode) {
  const picture::TRaster preview = picture::PreviewRaster(kUrl, {});
  const int length = static_cast<int>(std::u16string_view(kUrl).size());
  const picture::TRaster plain = picture::ExportPicture(preview, length);
  const picture::TRaster captioned =
      captioned::CaptionedExportPicture(preview, length, "Açúcar 红糖").Picture;
  ASSERT_EQ(captioned.Width, plain.Width);
  ASSERT_GT(captioned.Height, plain.Height);
  EXPECT_TRUE(std::equal(plain.Rgb.begin(), plain.Rgb.end(), captioned.Rgb.begin()));
  const bool inked = std::any_of(captioned.Rgb.begin() + plain.Rgb.size(), captioned.Rgb.end(),
                                 [](std::uint8_t sample) { return sample < 128; });
  EXPECT_TRUE(inked);
}

TEST(CaptionedPictureTest, CharactersNoFontHasAreTold) {
  std::u32string missing;
  const picture::TCaptionBand band = captioned::CaptionBand("a\U0010FFFD b", 29, missing);
  EXPECT_EQ(missing, U"\U0010FFFD");
  EXPECT_FALSE(band.Empty());
  EXPECT_TRUE(captioned::CaptionBand("  ", 29, missing).Empty());
  EXPECT_EQ(missing, U"");
}

}  // namespace
