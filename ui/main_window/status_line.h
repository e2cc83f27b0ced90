#pragma once
// The status bar as the window's parts write to it: the symbol's panel (its version and fill, or a
// run's progress) and a passing warning over the bar.

#include <QString>

class QLabel;
class QStatusBar;

namespace ui {

class TStatusLine {
 public:
  // All outlive the status line; panel and levelNote sit on bar.
  TStatusLine(QStatusBar& bar, QLabel& panel, QLabel& levelNote)
      : FBar(bar), FPanel(panel), FLevelNote(levelNote) {}

  // The symbol's panel, drawn when events next run.
  void SetPanel(const QString& text);
  // Draws the symbol's panel at once: a run shows every row's progress.
  void DrawNow();
  // A warning over the bar until ClearWarning.
  void ShowWarning(const QString& text);
  void ClearWarning();
  // The level of the shown text, when it is not the chosen one; a warning when it is below what
  // the text asks for. Empty, nothing.
  void SetLevelNote(const QString& text, bool warning);

 private:
  QStatusBar& FBar;
  QLabel& FPanel;
  QLabel& FLevelNote;
};

}  // namespace ui
