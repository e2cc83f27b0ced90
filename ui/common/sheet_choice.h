#pragma once
// What "Folha de etiquetas (PDF)…" asks and "Imprimir…" uses again for the marked rows: the
// sheet, the caption under each code, the first label, the codes' size and the copies of each
// row's label.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "row_template/row_template.h"
#include "sheet/glabels_templates.h"
#include "sheet/sheet_layout.h"

namespace ui {

// The sheet of a first start.
inline constexpr char kDefaultSheetLayout[] = "L7160";
// The sides a code may be given, as `selvarqr sheet --code-mm` takes them.
constexpr double kMinSheetCodeMm = 3, kMaxSheetCodeMm = 500;
// The copies of a label, as `selvarqr sheet --copies` takes them.
constexpr int kMaxSheetCopies = 10000;

// What goes under each code: the row's file name, its text, nothing, or the lines of a template.
enum class TCaptionKind { kName, kText, kNone, kTemplate };

// The lines of a caption made by a template, at most, as `selvarqr sheet --caption T` takes them.
constexpr int kMostCaptionLines = 2;

struct TSheetChoice {
  std::string Layout = kDefaultSheetLayout;  // a layout's name
  TCaptionKind Caption = TCaptionKind::kName;
  int Start = 1;                 // the first label used on the first sheet, from 1
  std::optional<double> CodeMm;  // the side of each code; none: the largest its label holds
  int Copies = 1;                // labels of each row, one after the other: 1 to kMaxSheetCopies
  // kTemplate: one template a line ({n}, {Produto}, ...), as `--caption T` takes each.
  std::u16string CaptionTemplate = {};

  bool operator==(const TSheetChoice&) const = default;
};

// The sheets offered: the built-in ones, then the gLabels templates of templates (a template file
// or folder; a missing one gives none, a file that cannot be read is left out).
std::vector<sheet::TSheetLayout> SheetLayouts(
    const std::string& templates = sheet::kGlabelsTemplateFolder);

// The layout of layouts (not empty) named name, else the first one.
const sheet::TSheetLayout& LayoutNamed(const std::vector<sheet::TSheetLayout>& layouts,
                                       const std::string& name);

// How a layout is offered: "L7160 — 21 etiquetas de 63,5 x 38,1 mm, A4".
QString LayoutCaption(const sheet::TSheetLayout& layout);

// Why choice gives no code at all on layout's labels, in the user's words; empty when it gives
// codes.
QString NoCodeText(const sheet::TSheetLayout& layout, const TSheetChoice& choice);

// A code side of sideMm when it fits layout's labels (with captions or not); else the largest
// side, in steps of kSheetCodeStepMm, that fits, or sideMm when none does.
constexpr double kSheetCodeStepMm = 0.1;
double FittingCodeMm(const sheet::TSheetLayout& layout, bool captions, double sideMm);

// The templates of choice's caption lines, blank lines left out. Throws
// row_template::TTemplateError.
std::vector<row_template::TRowTemplate> CaptionTemplates(const TSheetChoice& choice);

// Why choice's caption template makes no caption for rows whose spreadsheet columns are columns
// (none known: empty), in the user's words; empty when it makes one, or is not chosen.
QString CaptionTemplateRefusal(const TSheetChoice& choice,
                               const std::vector<std::u16string>& columns);

// The first label of choice kept on layout's sheet: 1 to its labels.
int StartOnSheet(const sheet::TSheetLayout& layout, const TSheetChoice& choice);

}  // namespace ui
