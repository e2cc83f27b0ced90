#pragma once
// "Folha de etiquetas (PDF)…" and Ctrl+P with rows: the rows handed over as label sheets, into a
// PDF or onto paper, by a locked run as "Gerar" goes, then a summary.

#include <QString>
#include <string>

class QWidget;

namespace batch {
struct TBatchHandOver;
}
namespace sheet {
class TSheetCheck;
struct TSheetSettings;
}  // namespace sheet

namespace ui {

class TDialogs;
class TLockedRun;
class TShownSymbol;
class TStatusLine;
struct TSheetTally;
class TSheetCaption;

class TLabelSheetRun {
 public:
  // Dialogs open over window; all outlive the sheet run.
  TLabelSheetRun(TDialogs& dialogs, QWidget& window, const batch::TBatchHandOver& handOver,
                 TLockedRun& run, const TShownSymbol& shown, TStatusLine& status);

  // The sheet dialog (its choices remembered), the save dialog opening in folder, then the rows
  // one label each into the PDF, and a summary. No row that gives a code, no file. With verify
  // ("Verificar cada código"), the PDF written is read back label by label and the summary tells
  // how that went.
  void WriteToFile(const std::u16string& folder, bool verify);
  // The print dialog, then the first rows (at least one) as label sheets with the sheet dialog's
  // remembered choices; the pages drawn for the printer are read back, and the summary tells how
  // that went.
  void Print(int rows);

 private:
  // The label sheets of the first rows handed over, each row's label copies times one after the
  // other, written into path by a locked run; no file when no row gave a code. Each label drawn
  // is expected by check, when there is one. Throws TExportError.
  TSheetTally WriteLabelSheets(const std::string& path, const sheet::TSheetSettings& settings,
                               const TSheetCaption& caption, int copies, int rows,
                               sheet::TSheetCheck* check);
  // The status bar's warning on modules too fine, then the summary of a sheet run, with the
  // read-back of check when there is one.
  void ShowSummary(const TSheetTally& tally, const QString& done, bool printing,
                   const sheet::TSheetCheck* check);

  TDialogs& FDialogs;
  QWidget& FWindow;
  const batch::TBatchHandOver& FHandOver;
  TLockedRun& FRun;
  const TShownSymbol& FShown;
  TStatusLine& FStatus;
};

}  // namespace ui
