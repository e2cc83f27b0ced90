/*
 * Saves the options of a code under the "code/" keys and builds them again at the next start.
 * Reading begins with a default TCodeOptions and replaces a field only when the saved value passes
 * its check, so one bad value does not spoil the others. Level and caption source are stored as
 * text looked up by ordinal in the tables here, which both directions share. Without settings,
 * reading gives the plain defaults and writing does nothing.
 */
#include "ui/common/remembered_code_options.h"

#include <iterator>
#include <optional>
#include <string>

#include "logo/logo_area.h"
#include "ui/common/user_settings.h"

namespace ui {
namespace {

constexpr char kLevelKey[] = "code/level";
constexpr char kBoostKey[] = "code/boost-level";
constexpr char kEciKey[] = "code/eci";
constexpr char kQuietZoneKey[] = "code/quiet-zone";
constexpr char kModulePixelsKey[] = "code/module-pixels";
constexpr char kModuleMmKey[] = "code/module-mm";
constexpr char kDarkKey[] = "code/dark";
constexpr char kLightKey[] = "code/light";
constexpr char kLevelChosenKey[] = "code/level-chosen";
constexpr char kLogoKey[] = "code/logo";
constexpr char kLogoShareKey[] = "code/logo-size";
constexpr char kCaptionKey[] = "code/caption";
constexpr char kFixedCaptionKey[] = "code/caption-text";
// The caption's sources by ordinal, as the settings file names them.
constexpr const char* kCaptionSourceNames[] = {"none", "file-name", "text", "fixed"};
// By ordinal: L, M, Q, H.
constexpr char kLevelLetters[] = "LMQH";

// A value outside min to max is replaced by fallback, not moved to the nearest bound: with a range
// from 0, a saved -1 gives fallback and not 0.
int WholeValue(const QSettings& settings, const char* key, int fallback, int min, int max) {
  bool ok = false;
  const int value = settings.value(QLatin1String(key)).toInt(&ok);
  return ok && value >= min && value <= max ? value : fallback;
}

std::optional<picture::TColour> ColourValue(const QSettings& settings, const char* key) {
  return picture::ColourOfHex(settings.value(QLatin1String(key)).toString().toStdString());
}

}  // namespace

picture::TCodeOptions RememberedCodeOptions() {
  picture::TCodeOptions options;
  const std::optional<QSettings> settings = UserSettings();
  if (!settings) return options;
  const QString level = settings->value(QLatin1String(kLevelKey)).toString();
  // The size test comes first because indexOf finds an empty string at 0, which would turn a
  // missing key into L, and would find "LM" there too. "Q" gives 2; a lower-case "q" gives -1 and
  // leaves the default level.
  const int ordinal = level.size() == 1 ? QString::fromLatin1(kLevelLetters).indexOf(level) : -1;
  if (ordinal >= 0) options.Symbol.Level = static_cast<qr::TQRCodeLevel>(ordinal);
  // Settings of before the logo had no such key: a level other than the default was chosen.
  options.LevelChosen = settings->value(QLatin1String(kLevelChosenKey), ordinal > 0).toBool();
  options.Symbol.BoostLevel = settings->value(QLatin1String(kBoostKey), false).toBool();
  options.Symbol.Utf8Eci = settings->value(QLatin1String(kEciKey), false).toBool();
  options.QuietZone =
      WholeValue(*settings, kQuietZoneKey, options.QuietZone, 0, picture::kMaxQuietZone);
  options.ModulePixels =
      WholeValue(*settings, kModulePixelsKey, options.ModulePixels, 1, picture::kMaxModulePixels);
  bool ok = false;
  const double mm = settings->value(QLatin1String(kModuleMmKey)).toDouble(&ok);
  if (ok && mm >= picture::kMinModuleMm && mm <= picture::kMaxModuleMm) options.ModuleMm = mm;
  const std::optional<picture::TColour> dark = ColourValue(*settings, kDarkKey);
  const std::optional<picture::TColour> light = ColourValue(*settings, kLightKey);
  // The colours are taken as a pair or not at all. One saved colour beside the other's default
  // could break the contrast rule, so a single missing or unreadable one leaves both at their
  // defaults.
  if (dark && light && picture::ContrastFault(*dark, *light) == picture::TContrastFault::kNone) {
    options.Dark = *dark;
    options.Light = *light;
  }
  options.LogoFile = settings->value(QLatin1String(kLogoKey)).toString().toStdString();
  const double share = settings->value(QLatin1String(kLogoShareKey)).toDouble(&ok);
  // A share that is missing or out of range leaves LogoShare as the default options have it.
  if (ok && share >= logo::kMinLogoShare && share <= logo::kMaxLogoShare) options.LogoShare = share;
  const QString caption = settings->value(QLatin1String(kCaptionKey)).toString();
  for (std::size_t i = 0; i < std::size(kCaptionSourceNames); ++i) {
    // A name not in the table, such as the empty one of a missing key, matches nothing and keeps
    // the default source.
    if (caption == QLatin1String(kCaptionSourceNames[i])) {
      options.Caption = static_cast<picture::TCaptionSource>(i);
    }
  }
  options.FixedCaption = settings->value(QLatin1String(kFixedCaptionKey)).toString().toStdString();
  return options;
}

void RememberCodeOptions(const picture::TCodeOptions& options) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  // The level indexes the letters directly, so it must be 0 to 3.
  settings->setValue(QLatin1String(kLevelKey),
                     QString(QLatin1Char(kLevelLetters[options.Symbol.Level])));
  settings->setValue(QLatin1String(kBoostKey), options.Symbol.BoostLevel);
  settings->setValue(QLatin1String(kEciKey), options.Symbol.Utf8Eci);
  settings->setValue(QLatin1String(kQuietZoneKey), options.QuietZone);
  settings->setValue(QLatin1String(kModulePixelsKey), options.ModulePixels);
  settings->setValue(QLatin1String(kModuleMmKey), options.ModuleMm);
  settings->setValue(QLatin1String(kDarkKey), QString::fromStdString(picture::HexOf(options.Dark)));
  settings->setValue(QLatin1String(kLightKey),
                     QString::fromStdString(picture::HexOf(options.Light)));
  settings->setValue(QLatin1String(kLevelChosenKey), options.LevelChosen);
  settings->setValue(QLatin1String(kLogoKey), QString::fromStdString(options.LogoFile));
  settings->setValue(QLatin1String(kCaptionKey),
                     QLatin1String(kCaptionSourceNames[static_cast<int>(options.Caption)]));
  settings->setValue(QLatin1String(kFixedCaptionKey), QString::fromStdString(options.FixedCaption));
  if (options.LogoShare) {
    settings->setValue(QLatin1String(kLogoShareKey), *options.LogoShare);
  } else {
    // With no share chosen the key must go, or the share of an earlier save would be read back as
    // if still chosen.
    settings->remove(QLatin1String(kLogoShareKey));
  }
  // Written at once, as the folders are: "Sair" ends the message loop.
  settings->sync();
}

}  // namespace ui
