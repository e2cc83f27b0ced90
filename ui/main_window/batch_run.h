#pragma once
// "Gerar": the rows handed over, one file each into the folder (or each through the save dialog in
// "Um código"), shown in the text box as they go, optionally read back, then the summary.

#include <string>

#include "files/run_sync.h"

class QWidget;

namespace batch {
struct TBatchHandOver;
}

namespace ui {

class TBatchTally;
class TDialogs;
class TLockedRun;
class TShownSymbol;
class TStatusLine;
class TSymbolExport;

// How the window is set for a run.
struct TBatchRunSettings {
  bool SingleMode = false;  // "Um código": each row's file through the save dialog
  std::u16string Folder;    // chosen with "...": empty, the run asks for one and writes nothing
  bool VerifyEach = false;  // "Verificar cada código"
};

class TBatchRun {
 public:
  // Dialogs open over window; all outlive the run.
  TBatchRun(TDialogs& dialogs, QWidget& window, const batch::TBatchHandOver& handOver,
            TLockedRun& run, TShownSymbol& shown, TSymbolExport& symbolExport, TStatusLine& status);

  // Runs the rows handed over, locked, until the last or "Parar", and shows the summary. The text
  // the user had in the text box comes back when the run ends, however it ends. Nothing without
  // rows; a message and nothing written without a folder.
  void Run(const TBatchRunSettings& settings);
  // The file name of the row being written (or last written).
  const std::u16string& CurrentFileName() const { return FCurrentFileName; }

 private:
  // The rows of a run, one after the other, until the last or until "Parar".
  void RunRows(const TBatchRunSettings& settings, int rows, TBatchTally& tally,
               files::TRunSync& sync);
  // One row: shown in the text box, written (not yet flushed: the run notes its folder in sync),
  // and counted in tally.
  void RunRow(const TBatchRunSettings& settings, int index, int rows, TBatchTally& tally,
              files::TRunSync& sync);
  void ShowSummary(const TBatchRunSettings& settings, const TBatchTally& tally);

  TDialogs& FDialogs;
  QWidget& FWindow;
  const batch::TBatchHandOver& FHandOver;
  TLockedRun& FRun;
  TShownSymbol& FShown;
  TSymbolExport& FExport;
  TStatusLine& FStatus;
  std::u16string FCurrentFileName;
};

}  // namespace ui
