/*
 * Turns the sheet dialog's choices into the writer's settings, makes the caption of a row, draws
 * the preview of the first sheet and tallies what became of the labels. The preview goes through
 * the same writer as the real PDF and is then rendered to pixels. Indexes into the hand-over start
 * at 0, while caption templates and the tally take row numbers from 1.
 */
#include "ui/main_window/label_sheets.h"

#include <algorithm>

#include "batch/batch_hand_over.h"
#include "picture/pdf_file.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "verify/picture_decoding.h"

namespace ui {

sheet::TSheetSettings SheetSettings(const sheet::TSheetLayout& layout, const TSheetChoice& choice,
                                    const qr::TSymbolOptions& symbol) {
  sheet::TSheetSettings settings;
  settings.Layout = layout;
  settings.Captions = choice.Caption != TCaptionKind::kNone;
  if (choice.CodeMm) settings.Size = {sheet::TCodeSize::TKind::kCodeMm, *choice.CodeMm};
  settings.Symbol = symbol;
  // StartOnSheet counts labels from 1 and Start from 0: beginning at label 5 gives 4, the labels
  // skipped before it.
  settings.Start = StartOnSheet(layout, choice) - 1;
  settings.Created = picture::SourceDateEpoch();
  return settings;
}

TSheetCaption::TSheetCaption(const TSheetChoice& choice, const batch::TBatchHandOver& handOver)
    : FKind(choice.Caption), FHandOver(handOver) {
  if (FKind == TCaptionKind::kTemplate) FTemplates = CaptionTemplates(choice);
}

std::string TSheetCaption::Of(std::size_t index) const {
  switch (FKind) {
    case TCaptionKind::kName:
      return text::EncodeUtf8(FHandOver.BatchFileNames[index]);
    case TCaptionKind::kText:
      return text::EncodeUtf8(FHandOver.BatchTexts[index]);
    case TCaptionKind::kNone:
      break;
    case TCaptionKind::kTemplate: {
      std::string caption;
      // A NUL stands between two lines: templates A and B give A, NUL, B, and an empty first line
      // keeps its place. The loop needs a reference, since the first template is told by its
      // address.
      for (const row_template::TRowTemplate& made : FTemplates) {
        // The template's columns' values, as its fields name them (spaces around a name aside).
        std::vector<std::u16string> values;
        for (const std::u16string& column : made.Columns()) {
          const auto& names = FHandOver.SheetColumns;
          const auto found = std::find_if(names.begin(), names.end(), [&](const auto& name) {
            return text::Trim(name) == text::Trim(column);
          });
          const auto at = static_cast<std::size_t>(found - names.begin());
          // A row without values, or with fewer than this column's position, gives an empty text.
          values.push_back(index < FHandOver.SheetValues.size() &&
                                   at < FHandOver.SheetValues[index].size()
                               ? FHandOver.SheetValues[index][at]
                               : std::u16string());
        }
        // Lines given one by one each keep a line under the code.
        if (&made != &FTemplates.front()) caption += '\0';
        caption += text::EncodeUtf8(made.Expand(index + 1, values));
      }
      return caption;
    }
  }
  return {};
}

QImage FirstSheetPicture(const sheet::TSheetSettings& settings, const TSheetCaption& caption,
                         int copies, const batch::TBatchHandOver& handOver, int rows, int width) {
  // The labels' outlines show where the first label lies on the sheet.
  sheet::TSheetSettings outlined = settings;
  outlined.Outlines = true;
  std::string pdf;
  sheet::TSheetWriter writer(outlined, [&pdf](std::string_view bytes) { pdf.append(bytes); });
  const int free = sheet::LabelsPerSheet(settings.Layout) - settings.Start;
  // With 24 labels, Start 4 and 3 copies, 20 are free, and label 19 takes row index 19 / 3 = 6;
  // with 2 rows the loop stops at label 6. copies must be at least 1.
  for (int label = 0; label < free && label / copies < rows; ++label) {
    const std::size_t index = static_cast<std::size_t>(label / copies);
    writer.Add(handOver.BatchTexts[index], caption.Of(index));
  }
  writer.Finish();
  const verify::TGreyPicture page = verify::RenderPdf(pdf, width);
  // QImage borrows the pixels of page, which ends with this function; copy() gives the result its
  // own.
  return QImage(page.Pixels.data(), page.Width, page.Height, page.Width, QImage::Format_Grayscale8)
      .copy();
}

void TSheetTally::Count(int row, const sheet::TLabelOutcome& outcome) {
  switch (outcome.Result) {
    case sheet::TLabelResult::kDrawn:
      ++Drawn;
      if (outcome.ModuleMm < sheet::kReadableModuleMm) {
        ++Small;
        // A row's copies are counted one after the other, so comparing with the last entry is
        // enough: three fine copies of row 4 add 3 to Small and one entry here.
        if (SmallRows.empty() || SmallRows.back() != row) SmallRows.push_back(row);
      }
      break;
    case sheet::TLabelResult::kTooLong:
      TooLongRows.push_back(row);
      break;
    case sheet::TLabelResult::kTooLarge:
      TooLargeRows.push_back(row);
      break;
    case sheet::TLabelResult::kNoLogo:  // the window's sheets carry no logo yet
      break;
  }
}

}  // namespace ui
