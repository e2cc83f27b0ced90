#pragma once
// The in-place editor of the grid's FICHEIRO and TEXTO cells: several lines, Enter ends the edit
// and Ctrl+Enter breaks the line.

#include <QPlainTextEdit>

namespace ui {

class TCellEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TCellEditor(QWidget* parent);

  // The cell's text in and out, line breaks as the cell stores them (CR LF).
  void SetCellText(const QString& cell);
  QString CellText() const;
  int LineCount() const;

 signals:
  // Enter: the edit is done and its text goes to the cell.
  void CommitRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
