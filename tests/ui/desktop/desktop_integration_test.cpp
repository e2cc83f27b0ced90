// The window's icon and Qt's Portuguese texts, as main() sets them up.

#include "ui/desktop/desktop_integration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <algorithm>

namespace {

TEST(DesktopIntegration, WindowIconHasEverySizeTheDesktopDraws) {
  ui::SetDesktopIdentity();
  QList<int> sides;
  for (const QSize& size : QApplication::windowIcon().availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    sides.append(size.width());
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, QList<int>({16, 24, 32, 48, 64, 128, 256}));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("pt.selvar.QRCode"));
}

struct QtText {
  const char* context;
  const char* source;
  const char* portuguese;
};

// Only European Portuguese: the program's own texts cover what Debian's catalogue lacks (standard
// buttons, the text-box menu, the print dialog's output file) and mend its "FIcheiros"; where the
// catalogue has a text, it is used. No Brazilian form ("Arquivo", "Salvar") reaches a dialog.
constexpr QtText kQtTexts[] = {
    {"QPlatformTheme", "Cancel", "Cancelar"},
    {"QPlatformTheme", "Save", "Guardar"},
    {"QWidgetTextControl", "&Copy", "&Copiar"},
    {"QFileDialog", "File &name:", "&Nome do Ficheiro:"},
    {"QFileDialog", "Files of type:", "Ficheiros do tipo:"},
    {"QFileDialog", "All files (*)", "Todos os ficheiros (*)"},
    {"QPrintWidget", "Output &file:", "&Ficheiro de saída:"},
    {"QPrintDialog", "Print to File (PDF)", "Imprimir para ficheiro (PDF)"},
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
};

TEST(DesktopIntegration, QtTextsArePortuguese) {
  ASSERT_TRUE(ui::InstallPortugueseQtTranslations(*QCoreApplication::instance()));
  for (const QtText& text : kQtTexts) {
    EXPECT_EQ(QCoreApplication::translate(text.context, text.source),
              QString::fromUtf8(text.portuguese))
        << text.context << " / " << text.source;
  }
  EXPECT_EQ(QLocale().toString(1.5), "1,5");  // Qt's own numbers too
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown, so no display is needed, even when ctest lists the tests.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
