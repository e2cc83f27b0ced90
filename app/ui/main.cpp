// Start-up: the theme, the title, the main window, then the message loop until "Sair" or the close
// box ends it. Nothing is saved when the program ends.

#include <QApplication>

#include "app/ui/dialogs.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/sky_theme.h"
#include "app/ui/tform1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ui::ApplySkyTheme(application);
  QApplication::setApplicationName(ui::kApplicationTitle);

  ui::TQtDialogs dialogs;
  ui::TForm1 form1(dialogs);
  form1.show();
  return QApplication::exec();
}
