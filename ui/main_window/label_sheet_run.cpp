#include "ui/main_window/label_sheet_run.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <vector>

#include "batch/batch_hand_over.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "picture/export_error.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"
#include "sheet/sheet_writer.h"
#include "ui/common/dialogs.h"
#include "ui/common/remembered_choices.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/label_sheets.h"
#include "ui/main_window/locked_run.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/sheet_print.h"
#include "ui/main_window/shown_symbol.h"
#include "ui/main_window/status_line.h"

namespace ui {
namespace {

// The file name the PDF of a print is written under, in a folder of its own.
constexpr char kPrintedSheetsName[] = "etiquetas.pdf";

}  // namespace

TLabelSheetRun::TLabelSheetRun(TDialogs& dialogs, QWidget& window,
                               const batch::TBatchHandOver& handOver, TLockedRun& run,
                               const TShownSymbol& shown, TStatusLine& status)
    : FDialogs(dialogs),
      FWindow(window),
      FHandOver(handOver),
      FRun(run),
      FShown(shown),
      FStatus(status) {}

void TLabelSheetRun::WriteToFile(const std::u16string& folder) {
  const int rows = FHandOver.CountBatchRows();
  if (rows == 0) {
    FDialogs.ShowMessage(&FWindow, texts::kNoSheetRows);
    return;
  }
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const qr::TSymbolOptions& symbol = FShown.ChosenOptions().Symbol;
  const TSheetPreviewer preview = [&](const TSheetChoice& choice, int width) {
    return FirstSheetPicture(SheetSettings(LayoutNamed(layouts, choice.Layout), choice, symbol),
                             choice.Caption, choice.Copies, FHandOver, rows, width);
  };
  const std::optional<TSheetChoice> choice =
      FDialogs.LabelSheet(&FWindow, layouts, RememberedSheetChoice(), preview);
  if (!choice) return;
  RememberSheetChoice(*choice);
  const std::optional<QString> path = FDialogs.SaveFileName(
      &FWindow, {QString(), texts::kLabelSheetFilter, texts::kPdfSuffix, ToQString(folder)});
  if (!path) return;
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice->Layout), *choice, symbol);
  const TSheetTally tally =
      WriteLabelSheets(path->toStdString(), settings, choice->Caption, choice->Copies, rows);
  ShowSummary(tally,
              texts::SheetDoneText(tally.Drawn, tally.Sheets,
                                   QString::fromStdString(settings.Layout.Name), *path),
              false);
}

TSheetTally TLabelSheetRun::WriteLabelSheets(const std::string& path,
                                             const sheet::TSheetSettings& settings,
                                             TCaptionKind caption, int copies, int rows) {
  files::TReplacingFile file =
      picture::OpenPictureFile(path, picture::TPictureTarget::kNamedByUser);
  TSheetTally tally;
  try {
    sheet::TSheetWriter writer(settings, [&file](std::string_view bytes) { file.Write(bytes); });
    const int ran = FRun.Run(rows, [&](int index) {
      FStatus.SetPanel(texts::ProgressText(index + 1, rows));
      FStatus.DrawNow();
      const std::u16string& text = FHandOver.BatchTexts[static_cast<std::size_t>(index)];
      const std::u16string& name = FHandOver.BatchFileNames[static_cast<std::size_t>(index)];
      const std::string captionText = CaptionOf(caption, name, text);
      for (int copy = 0; copy < copies; ++copy) {
        const sheet::TLabelOutcome outcome = writer.Add(text, captionText);
        // A row that gives no code is listed once, however many of its labels stay blank.
        if (copy == 0 || outcome.Result == sheet::TLabelResult::kDrawn) {
          tally.Count(index + 1, outcome);
        }
      }
    });
    tally.NotRun = rows - ran;
    FStatus.SetPanel(FShown.StatusText());
    // Blank sheets would only waste labels: the file is not made (the earlier one stays).
    if (tally.Drawn == 0) return tally;
    writer.Finish();
    tally.Sheets = writer.Sheets();
  } catch (const files::TFileError& error) {
    throw picture::CannotWriteFile(path, error.what());
  }
  picture::FinishPictureFile(file, path);
  return tally;
}

void TLabelSheetRun::ShowSummary(const TSheetTally& tally, const QString& done, bool printing) {
  const QString small = tally.Small > 0 ? texts::SmallModulesText(tally.Small) : QString();
  if (!small.isEmpty()) FStatus.ShowWarning(small);
  const bool anyBlank = !tally.TooLongRows.empty() || !tally.TooLargeRows.empty();
  FDialogs.ShowMessage(
      &FWindow,
      (tally.Drawn == 0 ? texts::NoSheetCodesText(printing) : done) +
          texts::BatchNotesText(tally.TooLongRows, {}, 0, tally.NotRun) +
          texts::BlankLabelNotesText(tally.TooLargeRows, anyBlank && tally.Drawn > 0) +
          (small.isEmpty() ? QString() : QStringLiteral("\n") + small + QStringLiteral(".")));
}

void TLabelSheetRun::Print(int rows) {
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const TSheetChoice choice = RememberedSheetChoice();
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice.Layout), choice, FShown.ChosenOptions().Symbol);
  const QString noCode = NoCodeText(settings.Layout, choice);
  if (!noCode.isEmpty()) {
    FDialogs.ShowMessage(&FWindow, noCode);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(texts::kSheetPrintJobName);
  // The page is the sheet's, drawn from the paper's corner: the labels fall where they are.
  printer.setFullPage(true);
  printer.setPageLayout(
      QPageLayout(QPageSize(QSizeF(settings.Layout.Page.WidthMm, settings.Layout.Page.HeightMm),
                            QPageSize::Millimeter),
                  QPageLayout::Portrait, QMarginsF()));
  if (!FDialogs.ChoosePrinter(&FWindow, printer)) return;
  const QTemporaryDir folder;
  const QString path = folder.filePath(QString::fromLatin1(kPrintedSheetsName));
  const TSheetTally tally =
      WriteLabelSheets(path.toStdString(), settings, choice.Caption, choice.Copies, rows);
  if (tally.Drawn > 0) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      throw picture::TExportError("Cannot read file \"" + path.toStdString() + "\". " +
                                  file.errorString().toStdString());
    }
    const QByteArray pdf = file.readAll();
    if (!PrintPdfPages(printer,
                       std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
      FDialogs.ShowError(&FWindow, texts::kPrintFailed);
      return;
    }
  }
  ShowSummary(tally,
              texts::SheetPrintedText(tally.Drawn, tally.Sheets,
                                      QString::fromStdString(settings.Layout.Name)),
              true);
}

}  // namespace ui
