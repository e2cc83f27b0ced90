#include "ui/main_window/label_sheets.h"

#include <algorithm>

#include "batch/batch_hand_over.h"
#include "picture/pdf_file.h"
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
  settings.Start = StartOnSheet(layout, choice) - 1;
  settings.Created = picture::SourceDateEpoch();
  return settings;
}

std::string CaptionOf(TCaptionKind kind, const std::u16string& fileName,
                      const std::u16string& text) {
  switch (kind) {
    case TCaptionKind::kName:
      return text::EncodeUtf8(fileName);
    case TCaptionKind::kText:
      return text::EncodeUtf8(text);
    case TCaptionKind::kNone:
      break;
  }
  return {};
}

QImage FirstSheetPicture(const sheet::TSheetSettings& settings, TCaptionKind caption, int copies,
                         const batch::TBatchHandOver& handOver, int rows, int width) {
  // The labels' outlines show where the first label lies on the sheet.
  sheet::TSheetSettings outlined = settings;
  outlined.Outlines = true;
  std::string pdf;
  sheet::TSheetWriter writer(outlined, [&pdf](std::string_view bytes) { pdf.append(bytes); });
  const int free = sheet::LabelsPerSheet(settings.Layout) - settings.Start;
  for (int label = 0; label < free && label / copies < rows; ++label) {
    const std::size_t index = static_cast<std::size_t>(label / copies);
    const std::u16string& text = handOver.BatchTexts[index];
    writer.Add(text, CaptionOf(caption, handOver.BatchFileNames[index], text));
  }
  writer.Finish();
  const verify::TGreyPicture page = verify::RenderPdf(pdf, width);
  return QImage(page.Pixels.data(), page.Width, page.Height, page.Width, QImage::Format_Grayscale8)
      .copy();
}

void TSheetTally::Count(int row, const sheet::TLabelOutcome& outcome) {
  switch (outcome.Result) {
    case sheet::TLabelResult::kDrawn:
      ++Drawn;
      if (outcome.ModuleMm < sheet::kReadableModuleMm) {
        ++Small;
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
