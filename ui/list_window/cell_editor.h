#pragma once
// The in-place editor of the grid's FICHEIRO and TEXTO cells: several lines, Enter ends the edit,
// Ctrl+Enter breaks the line, Tab and Shift+Tab end the edit and go on to the next or previous
// cell.

#include <QAbstractItemDelegate>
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
  // Enter (then NoHint), Tab (EditNextItem) or Shift+Tab (EditPreviousItem): the edit is done,
  // its text goes to the cell and the view goes on as then says.
  void CommitRequested(QAbstractItemDelegate::EndEditHint then);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
