#pragma once
// The main window: its controls, text entry with its counter, the live preview and the two modes,
// wired to the parts that save the symbol, run the rows handed over and write label sheets. Keys:
// Ctrl+S "Gravar", Ctrl+Q "Sair", Ctrl+G "Gerar" and Ctrl+L "Dados para os códigos" while those can
// be clicked; Alt with the underlined letter of a caption. The folders of the last save and batch
// run are remembered.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "files/replacing_file.h"
#include "picture/code_options.h"
#include "picture/raster.h"
#include "ui/main_window/preview_logo.h"
#include "ui/main_window/shown_symbol.h"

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

namespace ui {

class TDialogs;
class TPaintBox;
class TRadioGroup;
class TBatchRun;
class TCodeChoice;
class TLabelSheetRun;
class TLockedRun;
class TStatusLine;
class TSymbolExport;
class TWindowsMemo;

class TForm1 : public QWidget, private TShownSymbol {
  Q_OBJECT

 public:
  static constexpr int kMaxTypedLength = 2000;
  static constexpr int kSingleModeClientHeight = 482;
  static constexpr int kBatchModeExtraHeight = 35;
  // The run bar ("Verificar cada código", "Folha de etiquetas (PDF)…") that "Vários códigos"
  // adds above the folder bar, beyond the described height.
  static constexpr int kRunBarHeight = 34;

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
  int TextLength() const override { return FTextLength; }
  const std::u16string& OutputFolder() const { return FOutputFolder; }
  const std::u16string& CurrentFileName() const;
  const picture::TRaster& QRCodeBitmap() const { return FQRCodeBitmap; }
  // The picture of the last export, as it was written.
  const picture::TRaster& Image1() const;
  // "Opções do código" as chosen (or remembered from an earlier run); a text the assistant made
  // may be drawn at a higher level (see TCodeChoice).
  const picture::TCodeOptions& CodeOptions() const;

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
  // "Opções do código…": the options dialog; what it gives is remembered, and the preview
  // follows.
  void bOpcoesClick();
  // "Assistente…": the text made in the content assistant replaces the text box's, and
  // everything after works as for a typed text. Cancelled, nothing changes.
  void bAssistenteClick();
  // "Folha de etiquetas (PDF)…", enabled with "Gerar": the rows handed over as label sheets.
  void bFolhaClick();
  // "Parar" and Escape while a batch run lasts: the run stops after the row being written.
  void bPararClick();
  // Shows the save dialog and writes Image1 with the given JPEG quality, unless cancelled (see
  // TSymbolExport). Gives the path written, or nothing when cancelled.
  std::optional<std::string> SaveToJpegfile(
      int compress, files::TDurability durability = files::TDurability::kBeforeRename);
  // Ctrl+C and "Copiar": the symbol on the clipboard.
  void CopySymbol();
  // "Imprimir…" and Ctrl+P: the shown symbol on one page at its true size; in "Vários códigos"
  // with rows handed over, the rows' label sheets instead. Nothing while a run lasts.
  void PrintShownSymbol();
  // A drag of the preview: the symbol as a PNG file (and a picture).
  void PreviewDrag();
  // The symbol of the text box as the clipboard and drags give it (see TSymbolExport).
  QMimeData* SymbolMimeData(bool withFile);
  // The PNG file of the last drag.
  QString DraggedFilePath() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls by screen area (in main_window_layout.cpp), then what connects them to the
  // handlers.
  void CreateControls();
  void SetUpWindow();
  void CreateTextPanel();
  void CreatePreviewPanel();
  void CreateButtonBar();
  void CreateFolderBar();
  void CreateRunBar();
  void CreateStatusBar();
  // The window's jobs, each given the narrow part of the window it needs.
  void CreateParts();
  void ConnectControls();
  // What a control does when used: the status bar's warning goes, then handler runs guarded.
  void Act(void (TForm1::*handler)());
  // The tooltip of "Gerar": its shortcut while enabled, how to enable it while disabled.
  void GerarEnabledChanged();
  void FormCreate();
  void SetClientHeight(int height);
  void PaintBox1Paint(QPainter& painter);
  bool SingleMode() const;
  static constexpr int kSingleModeItem = 0;  // of rbSel
  // The shown symbol as the parts see it.
  const std::u16string& Text() const override;
  const picture::TRaster& Raster() const override { return FQRCodeBitmap; }
  const picture::TCodeOptions& Options() const override { return FShownOptions; }
  const picture::TCodeOptions& ChosenOptions() const override { return CodeOptions(); }
  const logo::TLogoChoice& Logo() const override;
  // The status bar's second panel: the shown symbol's version and how full it is.
  QString StatusText() const override;
  // The third panel: the level this text is drawn at, when not the chosen one or below what it
  // asks for.
  QString LevelNote() const;
  void Show(const std::u16string& text) override;
  void Restore(const std::u16string& text) override;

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
  QPushButton* bParar = nullptr;       // in place of "Gravar" while a batch run lasts
  // The folder bar, shown in batch mode: "Pasta para os ficheiros:", "..." and the folder.
  QFrame* Panel4 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* bPasta = nullptr;
  // The run bar above it, in batch mode too: "Verificar cada código" (each file of a run is read
  // back) and "Folha de etiquetas (PDF)…".
  QFrame* Panel5 = nullptr;
  QCheckBox* VerifyBox = nullptr;
  QPushButton* bFolha = nullptr;
  // The status bar: the program's title, then the symbol's version and capacity.
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;
  QLabel* StatusPanel3 = nullptr;  // the level of this text, when it differs from the chosen one

  TDialogs& FDialogs;
  batch::TBatchHandOver& FHandOver;
  QDialog* FListWindow = nullptr;
  int FTextLength = 0;
  std::u16string FOutputFolder;
  picture::TRaster FQRCodeBitmap;
  // The options the shown symbol is drawn with: the chosen ones, at its level.
  picture::TCodeOptions FShownOptions;
  TPreviewLogo FPreviewLogo;
  // The parts that do the window's jobs.
  std::unique_ptr<TStatusLine> FStatus;
  std::unique_ptr<TCodeChoice> FCodeChoice;
  std::unique_ptr<TLockedRun> FRun;
  std::unique_ptr<TSymbolExport> FExport;
  std::unique_ptr<TBatchRun> FBatch;
  std::unique_ptr<TLabelSheetRun> FSheets;
};

}  // namespace ui
