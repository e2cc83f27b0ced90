/*
 * Makes the picture of a text with a logo in memory and hands it back once it has been read again,
 * or throws the reason in Portuguese. The text is rastered first, because the version it needs
 * decides how many modules the logo may cover. LogoRefusal then tests that version with the level
 * and the choice; after it the area is cleared, the logo and caption are drawn, and the result is
 * decoded. Failing either test throws TLogoRefused, so the caller gets no bytes to write.
 */
#include "ui/main_window/checked_logo_code.h"

#include <QLocale>
#include <cmath>

#include "captioned/captioned_picture.h"
#include "logo/logo_picture.h"
#include "picture/preview_raster.h"
#include "text/utf8.h"
#include "ui/main_window/main_window_texts.h"
#include "verify/read_back.h"

namespace ui {
namespace {

constexpr int kDimensionOfVersion0 = 17;
constexpr int kModulesPerVersion = 4;
constexpr double kPercent = 100;
constexpr double kThousandths = 1000;

// A share of the width as the options dialog shows it: "20,7 %".
QString PercentText(double share) {
  return QLocale(QLocale::Portuguese, QLocale::Portugal).toString(share * kPercent, 'f', 1) +
         QStringLiteral(" %");
}

QString SymbolText(int version, qr::TQRCodeLevel level) {
  return QStringLiteral("a versão ") + QString::number(version) + QStringLiteral(" no nível ") +
         texts::LevelLetter(level);
}

}  // namespace

// ChosenLogoArea decides, and its exception is the answer; the rest picks the message. The order
// of the cases matters: without a share the symbol has no room, then comes too small, and what
// remains is told as too large. choice.Image must be set, since its aspect is read after a
// failure.
std::optional<QString> LogoRefusal(int version, qr::TQRCodeLevel level,
                                   const logo::TLogoChoice& choice) {
  try {
    logo::ChosenLogoArea(version, level, choice);
    return std::nullopt;
  } catch (const logo::TLogoError&) {
  }
  const double aspect = choice.Image->Aspect();
  // Modules on a side: 17 + 4 * 1 = 21 for version 1, 177 for version 40.
  const int side = kDimensionOfVersion0 + kModulesPerVersion * version;
  if (!choice.Share) {
    return QStringLiteral("O código deste texto (") + SymbolText(version, level) +
           QStringLiteral(") não tem lugar para um logótipo") +
           (level != qr::qrLevelH ? QStringLiteral("; o nível H é o que mais repara.")
                                  : QStringLiteral("."));
  }
  // The smallest share is named rounded up to a tenth of a percent: 0.2061 becomes 0.207, as 0.206
  // would itself be too small.
  if (*choice.Share * side < logo::kMinLogoModules) {
    return QStringLiteral("Um logótipo de ") + PercentText(*choice.Share) +
           QStringLiteral(" da largura é pequeno demais para ") + SymbolText(version, level) +
           QStringLiteral(": o menor tem ") +
           PercentText(std::ceil(logo::kMinLogoModules * kThousandths / side) / kThousandths) +
           QStringLiteral(".");
  }
  const std::optional<logo::TLogoArea> fitting =
      logo::LargestLogoArea(version, level, logo::kMaxLogoShare, aspect);
  return QStringLiteral("Um logótipo de ") + PercentText(*choice.Share) +
         QStringLiteral(" da largura é grande demais para ") + SymbolText(version, level) +
         (fitting ? QStringLiteral(": o maior que cabe tem ") +
                        PercentText(logo::ShareOf(*fitting)) + QStringLiteral(".")
                  : QStringLiteral(": nenhum cabe."));
}

logo::TLogoCode CheckedLogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                                const picture::TPictureOptions& options,
                                const logo::TLogoChoice& choice, std::string_view caption) {
  logo::TLogoCode code;
  code.Modules = picture::SymbolRaster(text, options.QuietZone, symbol);
  const int version = logo::VersionOf(code.Modules, options.QuietZone);
  if (const std::optional<QString> refusal = LogoRefusal(version, symbol.Level, choice)) {
    throw TLogoRefused(refusal->toStdString());
  }
  // The same arguments have just passed LogoRefusal, so this gives the area without a TLogoError.
  code.Area = logo::ChosenLogoArea(version, symbol.Level, choice);
  logo::ClearLogoArea(code.Modules, options.QuietZone, code.Area);
  // A character of the caption no font has is drawn as a box, as the command line draws it.
  std::u32string missing;
  const picture::TCaptionBand band = captioned::CaptionBand(
      caption, picture::PictureWidthModules(code.Modules.Width, options), missing);
  code.Bytes = logo::LogoPictureBytes(code.Modules, options.QuietZone, code.Area, *choice.Image,
                                      options, &band);
  const std::string payload = text::EncodeUtf8(text);
  // The finished bytes are decoded, not the modules, so what the format does to the picture is
  // tested too.
  const verify::TReadBack readBack =
      verify::ReadBackBytes(code.Bytes, options.Format, {payload, code.Modules.Width});
  if (!readBack.ReadBack) {
    throw TLogoRefused((QStringLiteral("O código com o logótipo não é lido de volta: ") +
                        texts::ReadBackFaultText(readBack) +
                        QStringLiteral(". Escolhe um logótipo mais pequeno."))
                           .toStdString());
  }
  return code;
}

}  // namespace ui
