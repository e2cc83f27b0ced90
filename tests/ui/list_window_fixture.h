#pragma once
// A list window made as the program makes it (hidden, its saved list loaded from the private data
// folder of the test run), a stand-in for the main window's "Gerar", and small helpers to fill
// and read its grid.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_hand_over.h"
#include "list/list_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/text_conversion.h"
#include "ui/list_window/list_rows_model.h"
#include "ui/list_window/list_window.h"
#include "ui/list_window/row_heights.h"

constexpr int kMark = list::TListRows::kMarkColumn;
constexpr int kName = list::TListRows::kFileNameColumn;
constexpr int kText = list::TListRows::kTextColumn;
// A grid row and the header row as users see them, written out rather than taken from the code.
constexpr int kRowHeight = 22;

// A row showing `lines` lines: the lines of bold cell text (the current cell is drawn bold) and
// 3 pixels above and below them, never lower than a plain row.
inline int RowHeightForLines(const QTableView& grid, int lines) {
  QFont bold = grid.font();
  bold.setBold(true);
  return std::max(kRowHeight, lines * QFontMetrics(bold).lineSpacing() + 6);
}

using test_support::ReadBytes;

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Drags urls over the grid and drops them, as a file manager would; whether the drop was taken.
inline bool DropOnGrid(ui::TfrmLista& window, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  QWidget* target = Widgets(window).SG1->viewport();
  const QPointF at(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

struct ListWindowTest : testing::Test {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  QPushButton bGerar;  // the main window's "Gerar"
  QTemporaryDir folder;
  std::unique_ptr<ui::TfrmLista> window;

  void SetUp() override {
    std::filesystem::remove(list::ListFilePath());  // each test starts without a saved list
    window = MakeWindow();
  }

  std::unique_ptr<ui::TfrmLista> MakeWindow() {
    auto window = std::make_unique<ui::TfrmLista>(dialogs, handOver);
    QObject::connect(window.get(), &ui::TfrmLista::RowsHandedOver, &bGerar,
                     &QPushButton::setEnabled);
    return window;
  }

  ui::TListRowsModel& Model() { return window->Model(); }

  // Types into a FICHEIRO or TEXTO cell as the editor would hand it over.
  void Set(int col, int row, const std::u16string& text) {
    ASSERT_TRUE(Model().setData(Model().CellIndex(col, row), ui::ToQString(text), Qt::EditRole));
  }
  void Fill(int row, const std::u16string& name, const std::u16string& text) {
    Set(kName, row, name);
    Set(kText, row, text);
  }
  std::u16string Cell(int col, int row) { return Model().Rows().GetCellEx(col, row); }
  bool Marked(int row) { return Cell(kMark, row) == u"*"; }

  std::filesystem::path PathIn(const char* name) const {
    return std::filesystem::path(QFile::encodeName(folder.filePath(name)).toStdString());
  }
  QString QPathIn(const char* name) const { return folder.filePath(name); }
};
