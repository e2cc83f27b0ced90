/*
 * Lays the rows handed over out as label sheets in a PDF, which is either the user's file or a
 * temporary one then drawn on a printer. WriteToFile and Print settle the settings first, call
 * WriteLabelSheets for the locked run, and pass its tally to ShowSummary. A TSheetCheck links the
 * steps: writing tells it which label should hold which text, and the written PDF or the printed
 * pages are compared with that afterwards. A tally with nothing drawn means no file was made, so
 * both callers test Drawn before reading the path.
 */
#include "ui/main_window/label_sheet_run.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "batch/batch_hand_over.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "picture/export_error.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"
#include "sheet/sheet_check.h"
#include "sheet/sheet_writer.h"
#include "text/utf8.h"
#include "ui/common/dialogs.h"
#include "ui/common/remembered_choices.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/label_sheets.h"
#include "ui/main_window/locked_run.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/sheet_print.h"
#include "ui/main_window/shown_symbol.h"
#include "ui/main_window/status_line.h"
#include "verify/picture_decoding.h"
#include "verify/read_back.h"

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

void TLabelSheetRun::WriteToFile(const std::u16string& folder, bool verify) {
  const int rows = FHandOver.CountBatchRows();
  if (rows == 0) {
    FDialogs.ShowMessage(&FWindow, texts::kNoSheetRows);
    return;
  }
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const qr::TSymbolOptions& symbol = FShown.ChosenOptions().Symbol;
  // The lambda holds these locals by reference, so it must not be kept after WriteToFile returns.
  const TSheetPreviewer preview = [&](const TSheetChoice& choice, int width) {
    return FirstSheetPicture(SheetSettings(LayoutNamed(layouts, choice.Layout), choice, symbol),
                             TSheetCaption(choice, FHandOver), choice.Copies, FHandOver, rows,
                             width);
  };
  const std::optional<TSheetChoice> choice = FDialogs.LabelSheet(
      &FWindow, layouts, RememberedSheetChoice(), FHandOver.SheetColumns, preview);
  if (!choice) return;
  // Remembered before the save dialog, so cancelling there still keeps the sheet choices.
  RememberSheetChoice(*choice);
  const std::optional<QString> path = FDialogs.SaveFileName(
      &FWindow, {QString(), texts::kLabelSheetFilter, texts::kPdfSuffix, ToQString(folder)});
  if (!path) return;
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice->Layout), *choice, symbol);
  std::optional<sheet::TSheetCheck> check;
  if (verify) check.emplace(settings.Layout);
  const TSheetTally tally =
      WriteLabelSheets(path->toStdString(), settings, TSheetCaption(*choice, FHandOver),
                       choice->Copies, rows, check ? &*check : nullptr);
  // With nothing drawn, path may still hold an earlier file, which this check knows nothing about.
  if (check && tally.Drawn > 0) {
    check->Check(verify::WrittenFileBytes(path->toStdString()));
  }
  ShowSummary(tally,
              texts::SheetDoneText(tally.Drawn, tally.Sheets,
                                   QString::fromStdString(settings.Layout.Name), *path),
              false, check && tally.Drawn > 0 ? &*check : nullptr);
}

// The bytes go to a TReplacingFile, and the new file takes its place at FinishPictureFile;
// returning or throwing before that leaves the earlier one. A stopped run still finishes the
// sheets of the rows it reached, if one of them gave a code.
TSheetTally TLabelSheetRun::WriteLabelSheets(const std::string& path,
                                             const sheet::TSheetSettings& settings,
                                             const TSheetCaption& caption, int copies, int rows,
                                             sheet::TSheetCheck* check) {
  files::TReplacingFile file =
      picture::OpenPictureFile(path, picture::TPictureTarget::kNamedByUser);
  TSheetTally tally;
  try {
    sheet::TSheetWriter writer(settings, [&file](std::string_view bytes) { file.Write(bytes); });
    const int ran = FRun.Run(rows, [&](int index) {
      FStatus.SetPanel(texts::ProgressText(index + 1, rows));
      FStatus.DrawNow();
      const std::u16string& text = FHandOver.BatchTexts[static_cast<std::size_t>(index)];
      const std::string captionText = caption.Of(static_cast<std::size_t>(index));
      for (int copy = 0; copy < copies; ++copy) {
        const sheet::TLabelOutcome outcome = writer.Add(text, captionText);
        if (check && outcome.Result == sheet::TLabelResult::kDrawn) {
          check->Expect(outcome, static_cast<std::size_t>(index) + 1, text::EncodeUtf8(text));
        }
        // A row that gives no code is listed once, however many of its labels stay blank.
        if (copy == 0 || outcome.Result == sheet::TLabelResult::kDrawn) {
          // With three copies, a row that is too long is counted once and a drawn one three times,
          // since Drawn counts labels.
          tally.Count(index + 1, outcome);
        }
      }
    });
    // Run returns how many rows it went through: 4 out of 10 leave 6 for the summary.
    tally.NotRun = rows - ran;
    FStatus.SetPanel(FShown.StatusText());
    // Blank sheets would only waste labels: the file is not made (the earlier one stays).
    if (tally.Drawn == 0) return tally;
    writer.Finish();
    tally.Sheets = writer.Sheets();
  } catch (const files::TFileError& error) {
    // Callers get a failed write as the export error that names the path, not as the file layer's
    // own type.
    throw picture::CannotWriteFile(path, error.what());
  }
  picture::FinishPictureFile(file, path);
  return tally;
}

// Puts one message together from parts that may be empty: the headline, the rows without a code,
// the labels left blank, the read-back and the modules too fine. A null check leaves the read-back
// out. The text on fine modules also goes to the status bar, before the dialog opens.
void TLabelSheetRun::ShowSummary(const TSheetTally& tally, const QString& done, bool printing,
                                 const sheet::TSheetCheck* check) {
  const QString small =
      tally.Small > 0 ? texts::SmallModulesText(tally.Small, tally.SmallRows) : QString();
  if (!small.isEmpty()) FStatus.ShowWarning(small);
  // With nothing drawn there is no sheet, and so no blank labels to explain.
  const bool anyBlank = !tally.TooLongRows.empty() || !tally.TooLargeRows.empty();
  FDialogs.ShowMessage(
      &FWindow,
      (tally.Drawn == 0 ? texts::NoSheetCodesText(printing) : done) +
          texts::BatchNotesText(tally.TooLongRows, {}, 0, tally.NotRun) +
          texts::BlankLabelNotesText(tally.TooLargeRows, anyBlank && tally.Drawn > 0) +
          (check ? texts::SheetReadBackText(check->Labels(), printing) : QString()) +
          (small.isEmpty() ? QString() : QStringLiteral("\n") + small + QStringLiteral(".")));
}

// The settings are tested before the printer dialog, and the dialog comes before the run, so a
// refusal or a cancel costs no drawing. The labels go through a PDF first, as in WriteToFile, and
// the printer gets its pages.
void TLabelSheetRun::Print(int rows) {
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const TSheetChoice choice = RememberedSheetChoice();
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice.Layout), choice, FShown.ChosenOptions().Symbol);
  // The remembered template may name columns these rows do not have.
  QString noCode = CaptionTemplateRefusal(choice, FHandOver.SheetColumns);
  // Asked only when the template was accepted, so the user gets one message at a time.
  if (noCode.isEmpty()) noCode = NoCodeText(settings.Layout, choice);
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
  // Deleted with the PDF in it when Print returns, also after an exception.
  const QTemporaryDir folder;
  const QString path = folder.filePath(QString::fromLatin1(kPrintedSheetsName));
  sheet::TSheetCheck check(settings.Layout);
  const TSheetTally tally = WriteLabelSheets(
      path.toStdString(), settings, TSheetCaption(choice, FHandOver), choice.Copies, rows, &check);
  if (tally.Drawn > 0) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      throw picture::TExportError("Cannot read file \"" + path.toStdString() + "\". " +
                                  file.errorString().toStdString());
    }
    // PrintPdfPages sees the PDF through a string_view, so this array has to live until it
    // returns.
    const QByteArray pdf = file.readAll();
    // The pages are drawn for the printer anyway: each is read back as it goes.
    const auto readBack = [&check](int page, const verify::TGreyPicture& drawn, int dpi) {
      check.CheckPage(page, drawn, dpi);
    };
    // A failed print shows the error in place of the summary: the tally counts labels written into
    // the PDF, not those that reached paper.
    if (!PrintPdfPages(printer,
                       std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                       readBack)) {
      FDialogs.ShowError(&FWindow, texts::kPrintFailed);
      return;
    }
  }
  ShowSummary(tally,
              texts::SheetPrintedText(tally.Drawn, tally.Sheets,
                                      QString::fromStdString(settings.Layout.Name)),
              true, tally.Drawn > 0 ? &check : nullptr);
}

}  // namespace ui
