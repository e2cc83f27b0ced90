/*
 * Draws the grid's cells and joins the view to the multi-line editor. The view calls createEditor
 * and setEditorData to open an edit; the editor's CommitRequested then makes it call setModelData
 * and close the editor. While the text changes, the line count goes out through
 * EditorLinesChanged.
 */
#include "ui/list_window/cell_delegate.h"

#include <QAbstractItemView>

#include "ui/list_window/cell_editor.h"
#include "ui/list_window/cell_text.h"

namespace ui {

TCellDelegate::TCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString TCellDelegate::displayText(const QVariant& value, const QLocale&) const {
  return CellDisplayText(value.toString());
}

void TCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
  // The widget may be absent or no item view; the cast then gives null and the font stays as it
  // was.
  if (view != nullptr && view->currentIndex() == index) option->font.setBold(true);
}

QWidget* TCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
  auto* editor = new TCellEditor(parent);
  auto* self = const_cast<TCellDelegate*>(this);  // Qt's editor signals are not const
  connect(editor, &TCellEditor::CommitRequested, self,
          [self, editor](QAbstractItemDelegate::EndEditHint then) {
            // The commit comes first, as the text has to be read before the view lets go of the
            // editor.
            emit self->commitData(editor);
            emit self->closeEditor(editor, then);
          });
  const int row = index.row();
  // Filling the editor in setEditorData changes its text too, so the signal is not limited to
  // typing.
  connect(editor, &QPlainTextEdit::textChanged, self,
          [self, editor, row] { emit self->EditorLinesChanged(row, editor->LineCount()); });
  return editor;
}

void TCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The cast holds because createEditor makes no other kind of editor.
  static_cast<TCellEditor*>(editor)->SetCellText(index.data(Qt::EditRole).toString());
}

void TCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
  model->setData(index, static_cast<TCellEditor*>(editor)->CellText(), Qt::EditRole);
}

void TCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

}  // namespace ui
