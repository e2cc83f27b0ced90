/*
 * Passes texts to the status bar's panel, its level note and its message area.
 */
#include "ui/main_window/status_line.h"

#include <QLabel>
#include <QStatusBar>

namespace ui {

void TStatusLine::SetPanel(const QString& text) {
  FPanel.setText(text);
}

void TStatusLine::DrawNow() {
  // Paints at once instead of waiting for the event loop.
  FPanel.repaint();
}

void TStatusLine::ShowWarning(const QString& text) {
  // Without a timeout the message stays until it is cleared or replaced.
  FBar.showMessage(text);
}

void TStatusLine::ClearWarning() {
  FBar.clearMessage();
}

void TStatusLine::SetLevelNote(const QString& text, bool warning) {
  FLevelNote.setText(text);
  FLevelNote.setStyleSheet(warning ? QStringLiteral("color: #B00000") : QString());
}

}  // namespace ui
