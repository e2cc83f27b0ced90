#include "ui/desktop/desktop_integration.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/desktop/qt_texts_portugal.h"

namespace ui {
namespace {

// Qt asks the catalogue installed last first. Only European Portuguese ones: Debian's predates
// Qt 6's per-module catalogues, a per-module one goes on top where installed, and the program's
// own texts cover what both lack (no Brazilian catalogue fills the gaps: its forms would show).
constexpr const char* kCatalogues[] = {"qt_pt_PT", "qtbase_pt_PT"};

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
  QCoreApplication::installTranslator(new TQtTextsPortugal(&application));
  // Numbers in Qt's own boxes (spin boxes, the print dialog) as in Portugal, not as in English.
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  return found;
}

}  // namespace ui
