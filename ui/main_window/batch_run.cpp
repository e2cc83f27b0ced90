#include "ui/main_window/batch_run.h"

#include <QString>
#include <filesystem>
#include <optional>

#include "batch/batch_hand_over.h"
#include "files/file_error.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "ui/common/dialogs.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/batch_tally.h"
#include "ui/main_window/locked_run.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/shown_symbol.h"
#include "ui/main_window/status_line.h"
#include "ui/main_window/symbol_export.h"

namespace ui {
namespace {

// Puts the text the user typed back into the text box when a batch run ends, however it ends.
class TTypedTextKeeper {
 public:
  explicit TTypedTextKeeper(TShownSymbol& shown) : FShown(shown), FTyped(shown.Text()) {}
  TTypedTextKeeper(const TTypedTextKeeper&) = delete;
  TTypedTextKeeper& operator=(const TTypedTextKeeper&) = delete;
  ~TTypedTextKeeper() { FShown.Restore(FTyped); }

 private:
  TShownSymbol& FShown;
  const std::u16string FTyped;
};

// The summary's lines on rows whose code with the logo was refused: each row with its reason, the
// first ten.
QString RefusalsText(const std::vector<TBatchTally::TRefusal>& refusals) {
  constexpr std::size_t kMaxRowsShown = 10;
  QString text;
  for (std::size_t i = 0; i < refusals.size() && i < kMaxRowsShown; ++i) {
    text += texts::LogoRefusedRowText(refusals[i].Row, refusals[i].Reason);
  }
  if (refusals.size() > kMaxRowsShown) {
    text += texts::MoreLogoRefusalsText(static_cast<int>(refusals.size() - kMaxRowsShown));
  }
  return text;
}

}  // namespace

TBatchRun::TBatchRun(TDialogs& dialogs, QWidget& window, const batch::TBatchHandOver& handOver,
                     TLockedRun& run, TShownSymbol& shown, TSymbolExport& symbolExport,
                     TStatusLine& status)
    : FDialogs(dialogs),
      FWindow(window),
      FHandOver(handOver),
      FRun(run),
      FShown(shown),
      FExport(symbolExport),
      FStatus(status) {}

void TBatchRun::Run(const TBatchRunSettings& settings) {
  if (settings.Folder.empty()) {
    FDialogs.ShowMessage(&FWindow, texts::kNoFolder);
    return;
  }
  const int rows = FHandOver.CountBatchRows();
  if (rows == 0) return;
  TBatchTally tally;
  files::TRunSync sync;
  if (!settings.SingleMode) {
    // What killed runs left in the folder; other runs' files stay until their process is gone.
    files::RemoveStaleTemporaryFilesIn(ToQString(settings.Folder).toStdString(),
                                       picture::SuffixOf(picture::TPictureFormat::kJpeg));
  }
  {
    // The run shows each row in the text box; what the user had there comes back when it ends,
    // also at a row that fails.
    const TTypedTextKeeper typed(FShown);
    try {
      RunRows(settings, rows, tally, sync);
    } catch (...) {
      // The rows written before the failing one are kept, so they are made durable too; the
      // row's own error is the one shown.
      try {
        sync.Finish();
      } catch (const files::TFileError&) {
      }
      throw;
    }
  }
  // The files reach the disk once, before the summary says they are written.
  sync.Finish();
  ShowSummary(settings, tally);
}

void TBatchRun::RunRows(const TBatchRunSettings& settings, int rows, TBatchTally& tally,
                        files::TRunSync& sync) {
  tally.NotRun(rows -
               FRun.Run(rows, [&](int index) { RunRow(settings, index, rows, tally, sync); }));
}

void TBatchRun::RunRow(const TBatchRunSettings& settings, int index, int rows, TBatchTally& tally,
                       files::TRunSync& sync) {
  const int row = index + 1;
  FCurrentFileName = FHandOver.BatchFileNames[index];
  FShown.Show(FHandOver.BatchTexts[index]);
  FStatus.SetPanel(texts::ProgressText(row, rows));
  const std::optional<TBatchFile> file =
      settings.SingleMode
          ? std::nullopt
          : std::optional<TBatchFile>(TBatchFile{settings.Folder, FCurrentFileName});
  std::string writtenPath;
  switch (FExport.SaveShownSymbol(file, writtenPath, files::TDurability::kByRun)) {
    case TSymbolExport::TSaveResult::kWritten:
      sync.Add(std::filesystem::path(writtenPath).parent_path());
      tally.Written(writtenPath);
      if (settings.VerifyEach) {
        tally.Checked(writtenPath, row, FExport.ReadBackWritten(writtenPath).ReadBack);
      }
      break;
    case TSymbolExport::TSaveResult::kTooLong:
      tally.TooLong(row);
      // The progress keeps the status bar's note in sight.
      FStatus.SetPanel(texts::ProgressWithNoteText(row, rows, FShown.StatusText()));
      break;
    case TSymbolExport::TSaveResult::kCancelled:
      tally.Cancelled(row);
      break;
    case TSymbolExport::TSaveResult::kRefused:
      tally.Refused(row, FExport.Refusal());
      break;
  }
  FStatus.DrawNow();
}

void TBatchRun::ShowSummary(const TBatchRunSettings& settings, const TBatchTally& tally) {
  const bool oneFolder = tally.Files() == 0 || !tally.CommonFolder().empty();
  const QString folder = settings.SingleMode && tally.Files() > 0
                             ? QString::fromStdString(tally.CommonFolder())
                             : ToQString(settings.Folder);
  const QString done = oneFolder ? texts::BatchDoneText(tally.Files(), folder)
                                 : texts::BatchDoneInSeveralFoldersText(tally.Files());
  const QString readBack = tally.AnyChecked()
                               ? texts::ReadBackNoteText(tally.ReadBack(), tally.NotReadBackRows())
                               : QString();
  FDialogs.ShowMessage(&FWindow,
                       done +
                           texts::BatchNotesText(tally.TooLongRows(), tally.CancelledRows(),
                                                 tally.RepeatedNames(), tally.NotRun()) +
                           RefusalsText(tally.Refusals()) + readBack);
}

}  // namespace ui
