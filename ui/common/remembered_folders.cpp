#include "ui/common/remembered_folders.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <optional>

namespace ui {
namespace {

constexpr const char* kOrganization = "Selvar";
constexpr const char* kApplication = "SelvarQRCode";
constexpr const char* kKeys[] = {"folders/save", "folders/list-file", "folders/batch"};

// The file QSettings keeps the user's settings in.
QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QString::fromLatin1(kOrganization) + u'/' + QString::fromLatin1(kApplication) +
         QStringLiteral(".conf");
}

QString Key(TFolderUse use) {
  return QString::fromLatin1(kKeys[use]);
}

}  // namespace

// The settings, when their file is a regular one or not there yet; else none, and the program
// goes on with its defaults without a word: QSettings would wait for ever on a FIFO there.
std::optional<QSettings> UserSettings() {
  struct stat status {};
  if (::stat(QFile::encodeName(SettingsFile()).constData(), &status) == 0 ? !S_ISREG(status.st_mode)
                                                                          : errno != ENOENT) {
    return std::nullopt;
  }
  return std::optional<QSettings>(std::in_place, QSettings::NativeFormat, QSettings::UserScope,
                                  QString::fromLatin1(kOrganization),
                                  QString::fromLatin1(kApplication));
}

QString RememberedFolder(TFolderUse use) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return QString();
  const QString folder = settings->value(Key(use)).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(TFolderUse use, const QString& folder) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  settings->setValue(Key(use), folder);
  // Written at once: "Sair" ends the message loop and the next run must see the folder.
  settings->sync();
}

void RememberFolderOf(TFolderUse use, const QString& file) {
  RememberFolder(use, QFileInfo(file).absolutePath());
}

}  // namespace ui
