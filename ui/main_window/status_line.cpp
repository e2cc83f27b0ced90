#include "ui/main_window/status_line.h"

#include <QLabel>
#include <QStatusBar>

namespace ui {

void TStatusLine::SetPanel(const QString& text) {
  FPanel.setText(text);
}

void TStatusLine::DrawNow() {
  FPanel.repaint();
}

void TStatusLine::ShowWarning(const QString& text) {
  FBar.showMessage(text);
}

void TStatusLine::ClearWarning() {
  FBar.clearMessage();
}

}  // namespace ui
