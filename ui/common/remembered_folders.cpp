#include "ui/common/remembered_folders.h"

#include <QFileInfo>
#include <optional>

#include "ui/common/user_settings.h"

namespace ui {
namespace {

constexpr const char* kKeys[] = {"folders/save", "folders/list-file", "folders/batch"};

QString Key(TFolderUse use) {
  return QString::fromLatin1(kKeys[use]);
}

}  // namespace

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
