#pragma once
// The main window: text entry with its counter, the live preview, "Gravar", the two modes, and the
// batch run over the rows handed over by the list window.

#include <QWidget>
#include <string>

#include "app/core/raster.h"

class QDialog;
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

  // Widgets, named as the rest of the program and the tests know them.
  QFrame* Panel2;
  QLabel* Label1;
  QLabel* sTC;
  TWindowsMemo* Memo1;
  TRadioGroup* rbSel;
  QFrame* Panel1;
  TPaintBox* PaintBox1;
  QFrame* Panel3;
  QPushButton* bGerar;
  QPushButton* bGravar;
  QPushButton* bDados;
  QPushButton* bSair;
  QFrame* Panel4;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* bPasta;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;

  // State shared with the export and the batch run.
  int TextLength = 0;
  std::u16string OutputFolder;
  std::u16string CurrentFileName;
  const app::TRaster& QRCodeBitmap() const { return FQRCodeBitmap; }
  // The picture of the last export, as it was written.
  const app::TRaster& Image1() const { return FImage1; }

  // Event handlers, also driven directly by tests.
  void Memo1Change();
  void rbSelClick();
  void bGravarClick();
  void bGerarClick();
  void bPastaClick();
  void bDadosClick();
  void bSairClick();
  // Shows the save dialog and writes Image1 with the given JPEG quality, unless cancelled.
  void SaveToJpegfile(int compress);
  void PaintBox1Paint(QPainter& painter);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void FormCreate();
  void ClearBatchArrays();
  void SetClientHeight(int height);
  void SaveToJpegNamed(const std::string& fileName);
  void MakeExportPicture();
  // Runs a handler through the error guard, as every slot of the window does.
  void RunGuarded(void (TForm1::*handler)());

  TDialogs& FDialogs;
  QDialog* FListWindow = nullptr;
  app::TRaster FQRCodeBitmap;
  app::TRaster FImage1;
};

}  // namespace ui
