// Start-up: Qt's Portuguese texts and the icon, the theme, the title, the main window, the list
// window (hidden; its creation loads the saved list), then the message loop until "Sair" or the
// close box ends it. Nothing is saved when the program ends.

#include <QApplication>
#include <memory>

#include "batch/batch_hand_over.h"
#include "files/termination_cleanup.h"
#include "ui/common/dialogs.h"
#include "ui/common/qt_dialogs.h"
#include "ui/common/sky_theme.h"
#include "ui/desktop/desktop_integration.h"
#include "ui/list_window/list_window.h"
#include "ui/main_window/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // A sheet or a picture being saved when the window is told to end leaves no temporary file.
  files::RemoveTemporariesOnTermination();
  ui::InstallPortugueseQtTranslations(application);
  ui::SetDesktopIdentity();
  ui::ApplySkyTheme(application);
  QApplication::setApplicationName(ui::kApplicationTitle);

  ui::TQtDialogs dialogs;
  const auto handOver = std::make_unique<batch::TBatchHandOver>();
  ui::TForm1 form1(dialogs, *handOver);
  ui::TfrmLista frmLista(dialogs, *handOver, &form1);
  QObject::connect(&frmLista, &ui::TfrmLista::RowsHandedOver, &form1, &ui::TForm1::RowsHandedOver);
  form1.SetListWindow(&frmLista);
  form1.show();
  return QApplication::exec();
}
