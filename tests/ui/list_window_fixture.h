#pragma once
// A list window made as the program makes it (hidden, its saved list loaded from the private data
// folder of the test run), a stand-in for the main window's "Gerar", and small helpers to fill
// and read its grid.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ui/text_conversion.h"
#include "fake_dialogs.h"
#include "list/core/list_paths.h"
#include "list/ui/list_rows_model.h"
#include "list/ui/row_heights.h"
#include "list/ui/tfrm_lista.h"

constexpr int kMark = list::TListRows::kMarkColumn;
constexpr int kName = list::TListRows::kFileNameColumn;
constexpr int kText = list::TListRows::kTextColumn;

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct ListWindowTest : testing::Test {
  FakeDialogs dialogs;
  QPushButton bGerar;  // the main window's "Gerar"
  QTemporaryDir folder;
  std::unique_ptr<ui::TfrmLista> window;

  void SetUp() override {
    std::filesystem::remove(list::ListFilePath());  // each test starts without a saved list
    window = MakeWindow();
  }

  std::unique_ptr<ui::TfrmLista> MakeWindow() {
    return std::make_unique<ui::TfrmLista>(dialogs, bGerar);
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
