/*
 * Puts a logo on a QR code and gives the picture back once it has been read again. LogoCode
 * rasters the text, derives the version from the raster's width, lets ChosenLogoArea settle where
 * the logo goes, clears those modules, encodes the picture and decodes the result. Failures leave
 * as exceptions, so a TLogoCode that is returned has passed the read-back.
 */
#include "logo/logo_code.h"

#include <cmath>
#include <cstdio>

#include "logo/logo_picture.h"
#include "picture/export_error.h"
#include "picture/preview_raster.h"
#include "text/utf8.h"
#include "verify/read_back.h"

namespace logo {
namespace {

constexpr int kDimensionOfVersion0 = 17;
constexpr int kModulesPerVersion = 4;
constexpr char kLevelLetters[] = "LMQH";

std::string ShareText(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", share);
  return text;
}

// The level's numeric value indexes kLevelLetters, so the levels must count from 0 in the order L,
// M, Q, H.
std::string SymbolText(int version, qr::TQRCodeLevel level) {
  return "version " + std::to_string(version) + " at level " + kLevelLetters[level];
}

}  // namespace

// choice.Image must be set, for it is dereferenced at once.
TLogoArea ChosenLogoArea(int version, qr::TQRCodeLevel level, const TLogoChoice& choice) {
  const double aspect = choice.Image->Aspect();
  const std::optional<TLogoArea> largest =
      LargestLogoArea(version, level, choice.Share.value_or(kDefaultLogoShare), aspect);
  if (!choice.Share) {
    if (largest) return *largest;
    const int side = kDimensionOfVersion0 + kModulesPerVersion * version;
    // Tries the smallest logo by geometry alone, without the repair rule, so that the message can
    // tell which of the two limits was hit.
    const bool roomy = LogoAreaOfShare(version, double(kMinLogoModules) / side, aspect).has_value();
    throw TLogoError(SymbolText(version, level) + " has no room for a logo: " +
                     (roomy ? "the smallest (" + std::to_string(kMinLogoModules) +
                                  " modules wide) covers more codewords than its error correction "
                                  "can spare" +
                                  (level != qr::qrLevelH ? "; level H repairs the most" : "")
                            : std::string("the smallest would reach its finder patterns")));
  }
  std::optional<TLogoArea> asked = LogoAreaOfShare(version, *choice.Share, aspect);
  if (asked && RepairHolds(*asked, version, level)) return *asked;
  const int side = kDimensionOfVersion0 + kModulesPerVersion * version;
  // The share times the side is the logo's longer side in modules: version 5 is 17 + 4 * 5 = 37
  // modules wide, so a share of 0.1 asks for 3.7. The smallest share is rounded up to a
  // thousandth, since rounding down could name a share that this same test refuses.
  if (*choice.Share * side < kMinLogoModules) {
    throw TLogoError("a logo of " + ShareText(*choice.Share) + " of the width is too small for " +
                     SymbolText(version, level) + ": the smallest is " +
                     ShareText(std::ceil(kMinLogoModules * 1000.0 / side) / 1000));
  }
  const std::optional<TLogoArea> fitting = LargestLogoArea(version, level, kMaxLogoShare, aspect);
  const std::string message =
      "a logo of " + ShareText(*choice.Share) + " of the width is too large for " +
      SymbolText(version, level) +
      (fitting ? ": the largest that fits is " + ShareText(ShareOf(*fitting)) : ": none fits");
  throw TLogoError(message);
}

// Inverts side = 17 + 4 * version: a raster 45 wide with a quiet zone of 4 gives (45 - 8 - 17) / 4
// = 5.
int VersionOf(const picture::TRaster& modules, int quietZone) {
  return (modules.Width - 2 * quietZone - kDimensionOfVersion0) / kModulesPerVersion;
}

TLogoCode LogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                   const picture::TPictureOptions& options, const TLogoChoice& choice,
                   const TBandMaker& band) {
  TLogoCode code;
  code.Modules = picture::SymbolRaster(text, options.QuietZone, symbol);
  code.Area = ChosenLogoArea(VersionOf(code.Modules, options.QuietZone), symbol.Level, choice);
  // Must come before the drawing, which puts every module still dark over the logo or leaves it
  // out of the light ground.
  ClearLogoArea(code.Modules, options.QuietZone, code.Area);
  const picture::TCaptionBand under =
      band ? band(picture::PictureWidthModules(code.Modules.Width, options))
           : picture::TCaptionBand();
  code.Bytes =
      LogoPictureBytes(code.Modules, options.QuietZone, code.Area, *choice.Image, options, &under);
  const std::string payload = text::EncodeUtf8(text);
  const verify::TReadBack readBack =
      verify::ReadBackBytes(code.Bytes, options.Format, {payload, code.Modules.Width});
  if (!readBack.ReadBack) {
    throw picture::TExportError("the code with the logo does not read back: " + readBack.Reason);
  }
  return code;
}

}  // namespace logo
