#pragma once
// How the grid paints and edits its cells: line breaks shown as lines, the current cell in bold,
// FICHEIRO and TEXTO edited in place with the multi-line cell editor.

#include <QStyledItemDelegate>

namespace ui {

class TCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TCellDelegate(QObject* parent);

  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 signals:
  // The text in the editor of the cell at model row `row` now has `lines` lines.
  void EditorLinesChanged(int row, int lines);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace ui
