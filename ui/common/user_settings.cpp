/*
 * Opens the program's settings after checking what stands at their path. SettingsFile builds that
 * path by itself, so it must match the one QSettings derives from the same two names.
 */
#include "ui/common/user_settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

namespace ui {
namespace {

constexpr const char* kOrganization = "Selvar";
constexpr const char* kApplication = "SelvarQRCode";

// The file QSettings keeps the user's settings in.
QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QString::fromLatin1(kOrganization) + u'/' + QString::fromLatin1(kApplication) +
         QStringLiteral(".conf");
}

}  // namespace

std::optional<QSettings> UserSettings() {
  struct stat status {};
  // stat follows links, so a link to a regular file passes. When stat fails, only ENOENT is
  // accepted; a folder that may not be searched (EACCES) gives none.
  if (::stat(QFile::encodeName(SettingsFile()).constData(), &status) == 0 ? !S_ISREG(status.st_mode)
                                                                          : errno != ENOENT) {
    return std::nullopt;
  }
  return std::optional<QSettings>(std::in_place, QSettings::NativeFormat, QSettings::UserScope,
                                  QString::fromLatin1(kOrganization),
                                  QString::fromLatin1(kApplication));
}

}  // namespace ui
