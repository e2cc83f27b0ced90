// The window's icon and Qt's Portuguese texts, as main() sets them up.

#include "ui/desktop/desktop_integration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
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

// Standard buttons and text-box menus come from the Brazilian catalogue, which the European one
// lacks; where the European one has the text, it wins.
constexpr QtText kQtTexts[] = {
    {"QPlatformTheme", "Cancel", "Cancelar"},
    {"QWidgetTextControl", "&Copy", "&Copiar"},
    {"QFileDialog", "File &name:", "&Nome do Ficheiro:"},
};

TEST(DesktopIntegration, QtTextsArePortuguese) {
  ASSERT_TRUE(ui::InstallPortugueseQtTranslations(*QCoreApplication::instance()));
  for (const QtText& text : kQtTexts) {
    EXPECT_EQ(QCoreApplication::translate(text.context, text.source),
              QString::fromUtf8(text.portuguese))
        << text.context << " / " << text.source;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown, so no display is needed, even when ctest lists the tests.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
