#include "ui/common/remembered_folders.h"

#include <QFileInfo>
#include <QSettings>

namespace ui {
namespace {

constexpr const char* kOrganization = "Selvar";
constexpr const char* kApplication = "SelvarQRCode";
constexpr const char* kKeys[] = {"folders/save", "folders/list-file", "folders/batch"};

QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
}

QString Key(TFolderUse use) {
  return QString::fromLatin1(kKeys[use]);
}

}  // namespace

QString RememberedFolder(TFolderUse use) {
  const QString folder = Settings().value(Key(use)).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(TFolderUse use, const QString& folder) {
  QSettings settings = Settings();
  settings.setValue(Key(use), folder);
  // Written at once: "Sair" ends the message loop and the next run must see the folder.
  settings.sync();
}

void RememberFolderOf(TFolderUse use, const QString& file) {
  RememberFolder(use, QFileInfo(file).absolutePath());
}

}  // namespace ui
