#pragma once
// The status bar as the window's parts write to it: the symbol's panel (its version and fill, or a
// run's progress) and a passing warning over the bar.

#include <QString>

class QLabel;
class QStatusBar;

namespace ui {

class TStatusLine {
 public:
  // Both outlive the status line; panel sits on bar.
  TStatusLine(QStatusBar& bar, QLabel& panel) : FBar(bar), FPanel(panel) {}

  // The symbol's panel, drawn when events next run.
  void SetPanel(const QString& text);
  // Draws the symbol's panel at once: a run shows every row's progress.
  void DrawNow();
  // A warning over the bar until ClearWarning.
  void ShowWarning(const QString& text);
  void ClearWarning();

 private:
  QStatusBar& FBar;
  QLabel& FPanel;
};

}  // namespace ui
