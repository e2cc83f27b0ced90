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
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QPlainTextEdit::keyPressEvent(event);
  } else if (event->modifiers() & Qt::ControlModifier) {
    insertPlainText(QStringLiteral("\n"));
  } else {
    emit CommitRequested();
  }
}

}  // namespace ui
