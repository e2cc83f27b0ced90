/*
 * Presents the list rows to Qt's views and turns edits into changes of those rows. Views count
 * from 0 and the rows from 1, so indexes are converted before the rows are touched. Changes are
 * announced through dataChanged, on which the window refits row heights, updates its footer and
 * drops its undo state; a change that alters nothing therefore stays silent.
 */
#include "ui/list_window/list_rows_model.h"

#include "ui/common/text_conversion.h"
#include "ui/list_window/list_window_texts.h"

namespace ui {
namespace {

// The mark column is left out: it changes through ToggleMark or ChangeRows, not through an editor.
bool IsEditableColumn(int gridColumn) {
  return gridColumn == list::TListRows::kFileNameColumn ||
         gridColumn == list::TListRows::kTextColumn;
}

}  // namespace

TListRowsModel::TListRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

int TListRowsModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent gives 0. The count is fixed, however few
  // rows are filled.
  return parent.isValid() ? 0 : list::TListRows::LastRow;
}

int TListRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString TListRowsModel::CellText(int col, int row) const {
  return ToQString(FRows.GetCellEx(col, row));
}

QVariant TListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return CellText(GridColumn(index), GridRow(index));
    case Qt::TextAlignmentRole:
      return GridColumn(index) == list::TListRows::kMarkColumn
                 ? QVariant(Qt::AlignCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

bool TListRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !IsEditableColumn(GridColumn(index))) {
    return false;
  }
  std::u16string text = ToU16(value.toString());
  // Closing an editor without a change counts as success but emits nothing, so the window's undo
  // survives.
  if (text == FRows.GetCellEx(GridColumn(index), GridRow(index))) return true;
  FRows.SetCellEx(GridColumn(index), GridRow(index), std::move(text));
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

Qt::ItemFlags TListRowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && IsEditableColumn(GridColumn(index))) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant TListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const bool rowNumbers = orientation == Qt::Vertical;
  switch (role) {
    case Qt::DisplayRole:
      if (rowNumbers) return section + 1;
      // Sections count from 0: section 0 is grid column 1.
      switch (section + 1) {
        case list::TListRows::kMarkColumn:
          return list_texts::kMarkHeader;
        case list::TListRows::kFileNameColumn:
          return list_texts::kFileNameHeader;
        case list::TListRows::kTextColumn:
          return list_texts::kTextHeader;
      }
      return {};
    case Qt::TextAlignmentRole:
      return rowNumbers || section + 1 == list::TListRows::kMarkColumn
                 ? QVariant(Qt::AlignCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

void TListRowsModel::ToggleMark(int col, int row) {
  // When the rows refuse the toggle, nothing is emitted.
  if (!FRows.ToggleMark(col, row)) return;
  const QModelIndex cell = CellIndex(col, row);
  emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

// One signal covers the whole grid, from both the normal and the throwing path of ChangeRows. As
// it makes the window forget its undo, a caller stores a new undo state only after ChangeRows
// returns.
void TListRowsModel::AllCellsChanged() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1),
                   {Qt::DisplayRole, Qt::EditRole});
}

}  // namespace ui
