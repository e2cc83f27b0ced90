#pragma once
// The marked rows as label sheets: the settings a choice gives them, the first page for the
// label sheet dialog's thumbnail, and what a run of the rows drew, for its summary.

#include <QImage>
#include <cstddef>
#include <string>
#include <vector>

#include "qr/qr_code_symbol.h"
#include "sheet/sheet_writer.h"
#include "ui/common/sheet_choice.h"

namespace batch {
struct TBatchHandOver;
}

namespace ui {

// The settings of choice on layout (its first label kept on the sheet), the codes at symbol's
// level; dated as the other pictures are (SOURCE_DATE_EPOCH, else undated).
sheet::TSheetSettings SheetSettings(const sheet::TSheetLayout& layout, const TSheetChoice& choice,
                                    const qr::TSymbolOptions& symbol);

// What goes under the code of each row handed over, as a choice says.
class TSheetCaption {
 public:
  // choice's caption of the rows of handOver, which outlives it. Throws
  // row_template::TTemplateError for a template CaptionTemplateRefusal refuses.
  TSheetCaption(const TSheetChoice& choice, const batch::TBatchHandOver& handOver);

  // The caption of the row at index (from 0), UTF-8: its file name, its text, nothing, or the
  // template's lines made with its spreadsheet values (a NUL between them).
  std::string Of(std::size_t index) const;

 private:
  TCaptionKind FKind;
  const batch::TBatchHandOver& FHandOver;
  std::vector<row_template::TRowTemplate> FTemplates;
};

// The first page that settings give the first rows of handOver (as many as fill it), each row
// copies times under caption, with the labels' outlines, width pixels wide, in grey. Throws
// TExportError or TReadBackError when cairo or poppler fail.
QImage FirstSheetPicture(const sheet::TSheetSettings& settings, const TSheetCaption& caption,
                         int copies, const batch::TBatchHandOver& handOver, int rows, int width);

// What a run of rows drew.
struct TSheetTally {
  int Drawn = 0;
  std::vector<int> TooLongRows;   // rows (from 1) whose text fits no symbol
  std::vector<int> TooLargeRows;  // rows whose code does not fit the label
  int Small = 0;                  // codes drawn with modules under sheet::kReadableModuleMm
  std::vector<int> SmallRows;     // their rows, each once
  int NotRun = 0;                 // rows a stop left
  int Sheets = 0;                 // sheets of the document written, 0 when none was

  void Count(int row, const sheet::TLabelOutcome& outcome);
};

}  // namespace ui
