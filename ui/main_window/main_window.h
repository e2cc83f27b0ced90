#pragma once
// The main window: text entry with its counter, the live preview, "Gravar", the two modes, and the
// batch run over the rows handed over by the list window. Keys: Ctrl+S "Gravar", Ctrl+Q "Sair",
// Ctrl+G "Gerar" and Ctrl+L "Dados para os códigos" while those can be clicked; Alt with the
// underlined letter of a caption. The folders of the last save and batch run are remembered.

#include <QTemporaryDir>
#include <QWidget>
#include <optional>
#include <string>

#include "picture/raster.h"

class QAction;
class QDialog;
class QMimeData;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QStatusBar;

namespace ui {

class TDialogs;
class TPaintBox;
class TRadioGroup;
class TWindowsMemo;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxTypedLength = 2000;
  static constexpr int kSingleModeClientHeight = 482;
  static constexpr int kBatchModeExtraHeight = 35;

  explicit TForm1(TDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // Rebuilds the preview raster from the text box and repaints the preview at once.
  void Update();
  // The list window that "Dados para os códigos" shows modally.
  void SetListWindow(QDialog* listWindow) { FListWindow = listWindow; }

  // Widgets, named as the rest of the program and the tests know them, by area.
  // The text panel (left): "Texto a codificar:", the counter, the text box and the mode.
  QFrame* Panel2;
  QLabel* Label1;
  QLabel* sTC;  // "n / 2000"
  TWindowsMemo* Memo1;
  TRadioGroup* rbSel;  // "Um código" / "Vários códigos"
  // The preview panel (right).
  QFrame* Panel1;
  TPaintBox* PaintBox1;
  // The button bar: "Gerar" (batch run), "Gravar" (single save), "Dados para os códigos", "Sair".
  QFrame* Panel3;
  QPushButton* bGerar;
  QPushButton* bGravar;
  QPushButton* bDados;
  QPushButton* bSair;
  // The folder bar, shown in batch mode: "Pasta para os ficheiros:", "..." and the folder.
  QFrame* Panel4;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* bPasta;
  // The status bar: the program's title, then the symbol's version and capacity.
  QStatusBar* StatusBar1;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;

  // State shared with the export and the batch run.
  int TextLength = 0;
  std::u16string OutputFolder;
  std::u16string CurrentFileName;
  const picture::TRaster& QRCodeBitmap() const { return FQRCodeBitmap; }
  // The picture of the last export, as it was written.
  const picture::TRaster& Image1() const { return FImage1; }

  // Event handlers, also driven directly by tests.
  void Memo1Change();
  void rbSelClick();
  void bGravarClick();
  void bGerarClick();
  void bPastaClick();
  void bDadosClick();
  void bSairClick();
  // Shows the save dialog and writes Image1 with the given JPEG quality, unless cancelled; a PNG,
  // SVG or PDF filter writes the symbol in that format instead, as `selvarqr image` does. Gives
  // the path written, or nothing when cancelled.
  std::optional<std::string> SaveToJpegfile(int compress);
  // Ctrl+C and "Copiar": the symbol on the clipboard as a picture with whole-pixel modules and as
  // SVG. A text too long for a symbol puts nothing there and says why, as "Gravar" does.
  void CopySymbol();
  // A drag of the preview: the symbol as a PNG file (and a picture), dropped wherever the user
  // lets go. A text too long for a symbol starts no drag and says why, as "Gravar" does.
  void PreviewDrag();
  // The symbol of the text box as the clipboard and drags give it; with a file, the PNG is also
  // written into the window's drag folder and named by a file URL.
  QMimeData* SymbolMimeData(bool withFile);
  // The PNG file of the last drag.
  QString DraggedFilePath() const;

  QAction* CopyAction;  // "Copiar", Ctrl+C
  void PaintBox1Paint(QPainter& painter);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // The tooltip of "Gerar": its shortcut while enabled, how to enable it while disabled.
  void GerarEnabledChanged();
  void FormCreate();
  void SetClientHeight(int height);
  void SaveToJpegNamed(const std::string& fileName);
  // What one save of the shown symbol became.
  enum class TSaveResult { kWritten, kTooLong, kCancelled };
  // "Gravar" in the current mode without a message of its own: writes the shown symbol (into
  // the save dialog's file, or the batch folder's file of CurrentFileName) and gives the path in
  // writtenPath. A text that fits no symbol writes nothing. Throws TExportError.
  TSaveResult SaveShownSymbol(std::string& writtenPath);
  // False, after the message that says so, when the text fits no symbol: a blank picture would
  // be a code that reads as nothing.
  bool ShowsASymbol();
  void MakeExportPicture();

  TDialogs& FDialogs;
  QDialog* FListWindow = nullptr;
  QTemporaryDir FDragFolder;
  picture::TRaster FQRCodeBitmap;
  picture::TRaster FImage1;
};

}  // namespace ui
