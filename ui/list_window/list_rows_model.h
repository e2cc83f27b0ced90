#pragma once
// The grid's model: the list rows (data rows 1 to 9999, columns 1 to 3) as a Qt table. Model row
// r is grid row r + 1 and model column c grid column c + 1; the grid's row-number column is the
// vertical header and its header row the horizontal header.

#include <QAbstractTableModel>
#include <utility>

#include "list/list_rows.h"

namespace ui {

class TListRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 3;

  explicit TListRowsModel(QObject* parent = nullptr);

  const list::TListRows& Rows() const { return FRows; }

  // Grid cells by grid column and row, as the window addresses them.
  QModelIndex CellIndex(int col, int row) const { return index(row - 1, col - 1); }
  static int GridColumn(const QModelIndex& index) { return index.column() + 1; }
  static int GridRow(const QModelIndex& index) { return index.row() + 1; }
  QString CellText(int col, int row) const;

  // The double click on a cell: toggles the include mark where the rows allow it.
  void ToggleMark(int col, int row);

  // Runs change(rows) and then tells the views that any cell may have changed, also when change
  // throws (rows done before the failure stay done and must show).
  template <class TChange>
  decltype(auto) ChangeRows(TChange&& change) {
    try {
      if constexpr (std::is_void_v<decltype(change(FRows))>) {
        change(FRows);
        AllCellsChanged();
      } else {
        decltype(auto) result = change(FRows);
        AllCellsChanged();
        return result;
      }
    } catch (...) {
      AllCellsChanged();
      throw;
    }
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void AllCellsChanged();

  list::TListRows FRows;
};

}  // namespace ui
