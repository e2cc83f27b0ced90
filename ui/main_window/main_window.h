#pragma once
// The main window: text entry with its counter, the live preview, "Gravar", the two modes, and the
// batch run over the rows handed over by the list window, or the same rows as label sheets. Keys:
// Ctrl+S "Gravar", Ctrl+Q "Sair", Ctrl+G "Gerar" and Ctrl+L "Dados para os códigos" while those can
// be clicked; Alt with the underlined letter of a caption. The folders of the last save and batch
// run are remembered.

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "files/replacing_file.h"
#include "files/run_sync.h"
#include "picture/code_options.h"
#include "picture/picture_format.h"
#include "picture/raster.h"
#include "verify/read_back.h"

class QAction;
class QCheckBox;
class QDialog;
class QMimeData;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QStatusBar;

namespace batch {
struct TBatchHandOver;
}
namespace sheet {
struct TSheetSettings;
}

namespace ui {

class TDialogs;
class TPaintBox;
class TRadioGroup;
class TBatchTally;
struct TSheetTally;
enum class TCaptionKind;
class TWindowsMemo;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxTypedLength = 2000;
  static constexpr int kSingleModeClientHeight = 482;
  static constexpr int kBatchModeExtraHeight = 35;

  // handOver holds the rows the list window hands over; "Gerar" runs them. Both outlive the
  // window.
  TForm1(TDialogs& dialogs, batch::TBatchHandOver& handOver, QWidget* parent = nullptr);
  ~TForm1() override;

  // Rebuilds the preview raster from the text box and repaints the preview at once.
  void Update();
  // The list window that "Dados para os códigos" shows modally.
  void SetListWindow(QDialog* listWindow) { FListWindow = listWindow; }
  // The list window's "Fechar" handed rows over: "Gerar" can be clicked when any was marked.
  void RowsHandedOver(bool any);

  // State of the export and the batch run: the text's length as the text box counts it, the
  // folder chosen with "..." and the file name of the row being written.
  int TextLength() const { return FTextLength; }
  const std::u16string& OutputFolder() const { return FOutputFolder; }
  const std::u16string& CurrentFileName() const { return FCurrentFileName; }
  const picture::TRaster& QRCodeBitmap() const { return FQRCodeBitmap; }
  // The picture of the last export, as it was written.
  const picture::TRaster& Image1() const { return FImage1; }
  // "Opções do código" as chosen (or remembered from an earlier run).
  const picture::TCodeOptions& CodeOptions() const { return FCodeOptions; }

  // Event handlers, also driven directly by tests.
  void Memo1Change();
  void rbSelClick();
  void bGravarClick();
  void bGerarClick();
  void bPastaClick();
  void bDadosClick();
  void bSairClick();
  // "Verificar cada código" turned on or off: remembered for the next runs.
  void VerifyBoxClick();
  // "Opções do código…": the options dialog, asked again while its colours break a rule (a
  // message says which); what it gives is remembered, and the preview follows.
  void bOpcoesClick();
  // "Assistente…": the text made in the content assistant replaces the text box's, and
  // everything after works as for a typed text; a level lower than the content asks for (M for a
  // SEPA transfer) is raised to it and remembered. Cancelled, nothing changes.
  void bAssistenteClick();
  // "Folha de etiquetas (PDF)…", enabled with "Gerar": the sheet dialog (its choices remembered),
  // the save dialog, then the rows handed over one label each into the PDF, as a batch run goes
  // (locked, "Parar"), and a summary. No row that gives a code, no file.
  void bFolhaClick();
  // "Parar" and Escape while a batch run lasts: the run stops after the row being written.
  void bPararClick();
  // Shows the save dialog and writes Image1 with the given JPEG quality, unless cancelled; a PNG,
  // SVG or PDF filter writes the symbol in that format instead, as `selvarqr image` does. Gives
  // the path written, or nothing when cancelled. A batch run passes kByRun and flushes its files
  // once when it ends.
  std::optional<std::string> SaveToJpegfile(
      int compress, files::TDurability durability = files::TDurability::kBeforeRename);
  // Ctrl+C and "Copiar": the symbol on the clipboard as a picture with whole-pixel modules and as
  // SVG. A text too long for a symbol puts nothing there and says why, as "Gravar" does.
  void CopySymbol();
  // "Imprimir…" and Ctrl+P: the print dialog, then the shown symbol on one page at its true size
  // (modules of kPrintedModuleMm). A text too long for a symbol prints nothing and says why, as
  // "Gravar" does. In "Vários códigos" with rows handed over, the rows' label sheets instead, with
  // the sheet dialog's remembered choices. Nothing while a run lasts.
  void PrintShownSymbol();
  // A drag of the preview: the symbol as a PNG file (and a picture), dropped wherever the user
  // lets go. A text too long for a symbol starts no drag and says why, as "Gravar" does.
  void PreviewDrag();
  // The symbol of the text box as the clipboard and drags give it; with a file, the PNG is also
  // written into the window's drag folder and named by a file URL.
  QMimeData* SymbolMimeData(bool withFile);
  // The PNG file of the last drag.
  QString DraggedFilePath() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls by screen area, then what connects them to the handlers.
  void CreateControls();
  void SetUpWindow();
  void CreateTextPanel();
  void CreatePreviewPanel();
  void CreateButtonBar();
  void CreateFolderBar();
  void CreateStatusBar();
  void ConnectControls();
  // The tooltip of "Gerar": its shortcut while enabled, how to enable it while disabled.
  void GerarEnabledChanged();
  void FormCreate();
  void SetClientHeight(int height);
  void PaintBox1Paint(QPainter& painter);
  // The status bar's second panel: the shown symbol's version and how full it is.
  QString SymbolStatusText() const;
  void SaveToJpegNamed(const std::string& fileName, files::TDurability durability);
  // What one save of the shown symbol became.
  enum class TSaveResult { kWritten, kTooLong, kCancelled };
  // "Gravar" in the current mode without a message of its own: writes the shown symbol (into
  // the save dialog's file, or the batch folder's file of CurrentFileName) and gives the path in
  // writtenPath, flushed to the disk as durability says. A text that fits no symbol writes
  // nothing. Throws TExportError.
  TSaveResult SaveShownSymbol(std::string& writtenPath, files::TDurability durability);
  // False, after the message that says so, when the text fits no symbol: a blank picture would
  // be a code that reads as nothing.
  bool ShowsASymbol();
  // One row of a batch run: shown in the text box, written (not yet flushed: the run notes its
  // folder in sync), and counted in tally.
  void RunBatchRow(int index, int rows, TBatchTally& tally, files::TRunSync& sync);
  // The rows of a run, one after the other, until the last or until "Parar".
  void RunBatchRows(int rows, TBatchTally& tally, files::TRunSync& sync);
  void ShowBatchSummary(const TBatchTally& tally);
  // Runs runRow(0), runRow(1)... for rows rows, locked as a batch run is and letting events
  // through between rows, until the last or until "Parar"; gives how many ran.
  int RunLocked(int rows, const std::function<void(int index)>& runRow);
  // The label sheets of the first rows handed over, written into path by a locked run; no file
  // when no row gave a code. Throws TExportError.
  TSheetTally WriteLabelSheets(const std::string& path, const sheet::TSheetSettings& settings,
                               TCaptionKind caption, int rows);
  // The status bar's warning on modules too fine, then the summary of a sheet run.
  void ShowSheetSummary(const TSheetTally& tally, const QString& done, bool printing);
  // Ctrl+P with rows handed over in "Vários códigos".
  void PrintLabelSheets(int rows);
  void MakeExportPicture();
  // The symbol of the text box in format, with the options.
  std::string SymbolBytes(picture::TPictureFormat format) const;
  // The file just written at path (in FWrittenFormat) read back from the disk: does it give the
  // text box's bytes?
  verify::TReadBack ReadBackWritten(const std::string& path) const;

  // Widgets, named as the rest of the program and the tests know them, by area.
  // The text panel (left): "Texto a codificar:", the counter, the text box and the mode.
  QFrame* Panel2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* sTC = nullptr;  // "n / 2000"
  TWindowsMemo* Memo1 = nullptr;
  TRadioGroup* rbSel = nullptr;  // "Um código" / "Vários códigos"
  // The preview panel (right), with "Copiar" (Ctrl+C) on it.
  QFrame* Panel1 = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  QAction* CopyAction = nullptr;
  QAction* PrintAction = nullptr;
  // The button bar: "Gerar" (batch run), "Gravar" (single save), "Dados para os códigos",
  // "Assistente…", and "Opções do código…" before "Sair".
  QFrame* Panel3 = nullptr;
  QPushButton* bGerar = nullptr;
  QPushButton* bGravar = nullptr;
  QPushButton* bDados = nullptr;
  QPushButton* bSair = nullptr;
  QPushButton* bOpcoes = nullptr;
  QPushButton* bAssistente = nullptr;  // "Assistente…"
  // "Verificar cada código", shown in batch mode: each file of a run is read back.
  QCheckBox* VerifyBox = nullptr;
  QPushButton* bParar = nullptr;  // in place of "Gravar" while a batch run lasts
  // The folder bar, shown in batch mode: "Pasta para os ficheiros:", "..." and the folder, then
  // the label sheets.
  QFrame* Panel4 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* bPasta = nullptr;
  QPushButton* bFolha = nullptr;  // "Folha de etiquetas (PDF)…", at the folder bar's right end
  // The status bar: the program's title, then the symbol's version and capacity.
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;

  TDialogs& FDialogs;
  batch::TBatchHandOver& FHandOver;
  QDialog* FListWindow = nullptr;
  QTemporaryDir FDragFolder;
  int FTextLength = 0;
  std::u16string FOutputFolder;
  std::u16string FCurrentFileName;
  picture::TRaster FQRCodeBitmap;
  picture::TRaster FImage1;
  picture::TCodeOptions FCodeOptions;
  // The format of the last file written.
  picture::TPictureFormat FWrittenFormat = picture::TPictureFormat::kJpeg;
  bool FBatchRunning = false;
  bool FStopRequested = false;
};

}  // namespace ui
