#include "ui/desktop/desktop_integration.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {
namespace {

// Qt asks the catalogue installed last first. Debian's European Portuguese catalogue predates
// Qt 6's per-module catalogues and lacks the standard buttons and the text boxes' context menu,
// so the Brazilian one underneath fills those gaps; a per-module European one, where installed,
// goes on top.
constexpr const char* kCatalogues[] = {"qtbase_pt_BR", "qt_pt_PT", "qtbase_pt_PT"};

}  // namespace

void SetDesktopIdentity() {
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/selvar/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  QApplication::setWindowIcon(icon);
  // Wayland compositors find the icon and name through the desktop entry, not the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.selvar.QRCode"));
}

bool InstallPortugueseQtTranslations(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool found = false;
  for (const char* catalogue : kCatalogues) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QString::fromLatin1(catalogue), folder) &&
        QCoreApplication::installTranslator(translator)) {
      found = true;
    } else {
      delete translator;
    }
  }
  return found;
}

}  // namespace ui
