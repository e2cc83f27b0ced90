#include "ui/list_window/cell_editor.h"

#include <QKeyEvent>
#include <QTextDocument>

#include "ui/common/text_conversion.h"
#include "ui/list_window/cell_text.h"

namespace ui {
namespace {

constexpr qreal kDocumentMargin = 2;

}  // namespace

TCellEditor::TCellEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(kDocumentMargin);
}

void TCellEditor::SetCellText(const QString& cell) {
  // All selected, as a grid's editor opens: typing replaces, a click places the cursor.
  setPlainText(CellEditorText(cell));
  selectAll();
}

QString TCellEditor::CellText() const {
  // The raw text keeps every character as typed (toPlainText would turn no-break spaces into
  // spaces); its paragraph separators are the line breaks.
  return CellFromEditorText(document()->toRawText());
}

int TCellEditor::LineCount() const {
  return CellLineCount(ToU16(CellText()));
}

void TCellEditor::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\n"));
      } else {
        emit CommitRequested(QAbstractItemDelegate::NoHint);
      }
      return;
    // A cell never holds a tab: the key goes from cell to cell, as it does outside an edit.
    case Qt::Key_Tab:
      emit CommitRequested(QAbstractItemDelegate::EditNextItem);
      return;
    case Qt::Key_Backtab:
      emit CommitRequested(QAbstractItemDelegate::EditPreviousItem);
      return;
    default:
      QPlainTextEdit::keyPressEvent(event);
  }
}

}  // namespace ui
