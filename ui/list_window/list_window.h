#pragma once
// The list window: the grid of batch rows with their include marks, the list files (import,
// export, the saved list) and the hand-over of the marked rows to the main window. Created once,
// hidden, right after the main window; "Dados para os códigos" shows it modally and closing only
// hides it, so everything in it lasts until the program ends.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "list/list_file_operations.h"
#include "list/rows_undo.h"
#include "list/saved_list_change.h"
#include "list/sheet_fields.h"
#include "list/spreadsheet_look.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace batch {
struct TBatchHandOver;
}

namespace ui {

class TCellDelegate;
class TDialogs;
class THelpPanel;
class TListRowsModel;
class TRadioGroup;
class TRowHeights;

class TfrmLista : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 874;
  static constexpr int kClientHeight = 598;

  // "Fechar" fills handOver with the marked rows; it outlives the window.
  TfrmLista(TDialogs& dialogs, batch::TBatchHandOver& handOver, QWidget* parent = nullptr);
  ~TfrmLista() override;

  TListRowsModel& Model() { return *FModel; }
  const TRowHeights& RowHeights() const { return *FRowHeights; }

  // List file settings: the separators of import and export, and where the saved list lives.
  char16_t ImportSeparator() const { return FImportSeparator; }
  char16_t ExportSeparator() const { return FExportSeparator; }
  const std::filesystem::path& ListFolder() const { return FListFolder; }
  const std::filesystem::path& ListFilePath() const { return FListFilePath; }

  // Event handlers, also driven directly by tests.
  void bInicioClick();
  void chkClick();
  void rgEClick();
  void rgSClick();
  // "Ajuda" shows or hides the help panel; the panel's own "OK" (bFechar) does the same.
  void btAjudaClick();
  void bLimparClick();
  void SG1DblClickCell(int ARow, int ACol);
  // Space on the grid: the current row's mark, whatever the column, as a double click in INCLUIR.
  void SG1SpaceKey();
  // Delete on the grid: empties the selected cells, marks included.
  void SG1DeleteKey();
  void SG1EditingDone();
  // Ctrl+Z: puts back the rows as they were before the last "Apagar tudo", "Limpar" import or
  // Delete, when no other change came after it; else nothing.
  void Undo();
  void btImportClick();
  // A list file dropped on the grid: imported as "Importar ficheiro" imports the file chosen.
  void SG1DropFile(const QString& fileName);
  void bExportarClick();
  void btSairClick();

  // The saved list: rewritten at "Fechar", read once at creation. One longer than the grid is
  // told at load and copied to SvBarcodeB.INI.bak then and again before the first save drops its
  // last rows (an earlier, other copy is kept as .bak.1, ...). A saved list that changed since
  // this window read or wrote it (another window's "Fechar") is not replaced without asking:
  // keep both, replace, or save nothing.
  void SaveList();
  void LoadList();

 signals:
  // "Fechar" handed rows over to the next batch run; any is false when no row was marked, so
  // the main window's "Gerar" follows it.
  void RowsHandedOver(bool any);

 protected:
  // Escape does nothing but end a cell edit.
  void keyPressEvent(QKeyEvent* event) override;
  // Takes drags and drops of one local file over the grid, and the grid's keys.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A drag or drop of a list file over the grid's viewport; true when it was taken.
  bool GridDropEvent(QEvent* event);
  // Space and Delete on the grid; true when taken.
  bool GridKeyPress(const QKeyEvent& key);
  void CreateControls();
  void CreateTopBar();
  void CreateGrid();
  void Connect();
  void FormCreate();
  void CellsChanged(int firstRow, int lastRow);
  void ClearAllNoneBox();
  void ImportFile(const std::optional<QString>& name);
  // A file chosen or dropped as a list: read as one, unless it looks like a spreadsheet and the
  // user, asked, takes it as one.
  void ImportListOrAsk(const QString& name, const list::TSpreadsheetLook& look);
  // A spreadsheet file: its import dialog, opened on the columns last chosen where the file has
  // them and else on those look guesses, then the import with the choices made there, which are
  // remembered.
  void ImportSpreadsheet(const QString& name, const list::TSpreadsheetLook& look);
  // The import of name with read, as "Limpar"/"Adicionar" say; the message tells the result.
  void ImportRows(
      const QString& name,
      const std::function<list::TImportResult(list::TListRows&, list::TImportMode)>& read);

  // Widgets, named as the rest of the program and the tests know them, by area.
  // The top bar: "Início", "Tudo/Nada", the separators of import (rgE) and export (rgS), the
  // import mode "Limpar"/"Adicionar" (rImp), then "Ajuda", "Apagar tudo", "Importar ficheiro",
  // "Exportar" and btSair, "Fechar", which hands the marked rows over and closes.
  QFrame* Panel1 = nullptr;
  QToolButton* bInicio = nullptr;
  QCheckBox* chk = nullptr;
  TRadioGroup* rgE = nullptr;
  TRadioGroup* rgS = nullptr;
  TRadioGroup* rImp = nullptr;
  QToolButton* btAjuda = nullptr;
  QToolButton* bLimpar = nullptr;
  QToolButton* btImport = nullptr;
  QToolButton* bExportar = nullptr;
  QToolButton* btSair = nullptr;
  // The grid of rows: INCLUIR, FICHEIRO, TEXTO.
  QTableView* SG1 = nullptr;
  // The help panel over the grid, and its own "OK" (bFechar), which shows or hides it.
  THelpPanel* Panel3 = nullptr;
  QPushButton* bFechar = nullptr;
  // The footer: how many rows are filled and how many marked.
  QLabel* Panel2 = nullptr;

  TDialogs& FDialogs;
  batch::TBatchHandOver& FHandOver;
  char16_t FImportSeparator = 0;
  char16_t FExportSeparator = 0;
  std::filesystem::path FListFolder;
  std::filesystem::path FListFilePath;
  TListRowsModel* FModel;
  TCellDelegate* FDelegate;
  std::unique_ptr<TRowHeights> FRowHeights;
  list::TRowsUndo FUndo;
  // The columns of the spreadsheet last imported, for the captions of the rows handed over.
  list::TSheetFields FSheetFields;
  bool FSavedListLongerThanGrid = false;  // until its backup is made
  // The saved list as this window last read or wrote it; nothing when there was none.
  std::optional<list::TFileStamp> FSavedListStamp;
};

}  // namespace ui
