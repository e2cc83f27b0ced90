// The colours of the PNG, SVG and PDF pictures and the contrast rule that refuses unreadable ones.

#include "picture/colour.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/preview_raster.h"
#include "picture/status_text.h"
#include "picture/symbol_picture.h"

namespace {

using picture::TColour;
using picture::TContrastFault;

TEST(ColourTest, HexColoursAreSevenCharactersWithAHash) {
  EXPECT_EQ(picture::ColourOfHex("#1a237E"), (TColour{0x1a, 0x23, 0x7e}));
  EXPECT_EQ(picture::ColourOfHex("#000000"), picture::kBlack);
  for (const char* wrong : {"1a237e", "#1a237", "#1a237e0", "#1g237e", "", "#", " #1a237e"}) {
    EXPECT_EQ(picture::ColourOfHex(wrong), std::nullopt) << wrong;
  }
  EXPECT_EQ(picture::HexOf(TColour{0x1a, 0x23, 0x7e}), "#1a237e");
  EXPECT_EQ(picture::HexOf(picture::kWhite), "#ffffff");
}

// Ratios as WCAG 2 publishes them for well-known pairs, and which rule each pair breaks.
TEST(ColourTest, ContrastFollowsWcagAndRefusesUnderThreeOrInverted) {
  const struct {
    const char* dark;
    const char* light;
    double ratio;
    TContrastFault fault;
  } cases[] = {
      {"#000000", "#ffffff", 21.0, TContrastFault::kNone},
      {"#767676", "#ffffff", 4.54, TContrastFault::kNone},
      {"#1a237e", "#fff8dc", 12.43, TContrastFault::kNone},
      {"#949494", "#ffffff", 3.03, TContrastFault::kNone},
      {"#959595", "#ffffff", 2.99, TContrastFault::kTooLowContrast},
      {"#fffde7", "#ffffff", 1.03, TContrastFault::kTooLowContrast},
      {"#ffffff", "#ffffff", 1.0, TContrastFault::kTooLowContrast},
      {"#ffffff", "#000000", 21.0, TContrastFault::kDarkIsLighter},
      {"#fff8dc", "#1a237e", 12.43, TContrastFault::kDarkIsLighter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dark) + " on " + c.light);
    const TColour dark = *picture::ColourOfHex(c.dark);
    const TColour light = *picture::ColourOfHex(c.light);
    EXPECT_NEAR(picture::ContrastRatio(dark, light), c.ratio, 0.01 * c.ratio);
    EXPECT_EQ(picture::ContrastFault(dark, light), c.fault);
  }
}

// Black on white is written as it always was; other colours change the bytes, and colours that
// break the rule are refused by the writer too.
TEST(ColourTest, PicturesInTheDefaultColoursAreUnchangedAndUnreadableOnesRefused) {
  const picture::TRaster modules = picture::SymbolRaster(u"Olá", 4);
  for (const picture::TPictureFormat format :
       {picture::TPictureFormat::kPng, picture::TPictureFormat::kSvg}) {
    picture::TPictureOptions plain;
    plain.Format = format;
    picture::TPictureOptions coloured = plain;
    coloured.Dark = {0x1a, 0x23, 0x7e};
    coloured.Light = {0xff, 0xf8, 0xdc};
    const std::string bytes = picture::PictureBytes(modules, plain);
    EXPECT_NE(picture::PictureBytes(modules, coloured), bytes);
    EXPECT_EQ(bytes.find("PLTE"), std::string::npos);
    coloured.Dark = coloured.Light;
    EXPECT_THROW(picture::PictureBytes(modules, coloured), std::exception);
  }
}

// With options other than the defaults the status bar tells the level used and the ECI; with the
// defaults it is the described text.
TEST(ColourTest, TheStatusTellsTheLevelUsedAndTheEci) {
  EXPECT_EQ(picture::StatusText(u"ação", 1, {}), u"Versão 1 · 6 de 17 bytes (35%)");
  EXPECT_EQ(picture::StatusText(u"ação", 1, qr::TSymbolOptions(qr::qrLevelL, true, true)),
            u"Versão 1 · 6 de 6 bytes (100%) · Nível H · ECI");
  EXPECT_EQ(picture::StatusText(u"acao", 1, qr::TSymbolOptions(qr::qrLevelM, false, true)),
            u"Versão 1 · 4 de 14 bytes (28%) · Nível M");
  EXPECT_EQ(picture::StatusText(std::u16string(2952, u'x') + u"é", 0,
                                qr::TSymbolOptions(qr::qrLevelL, false, true)),
            u"Texto longo demais: 2954 de 2952 bytes");
}

}  // namespace
