/*
 * Writes a PDF of label sheets from a list or a serial range, with an optional check and manifest.
 * RunSheetCommand parses the arguments into TSheetArguments, SettingsOf turns them into the run's
 * settings, and the rows are read before the PDF is opened. DrawLabels then sends each row to the
 * sheet writer and records each drawn label in a TSheetCheck. That check object is shared by the
 * later steps: CheckSheets marks its labels as read back or not, and WriteManifest writes them
 * out, so verification must come before the manifest.
 */
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch_rows.h"
#include "batch/too_long_reason.h"
#include "cli/commands.h"
#include "cli/list_options.h"
#include "cli/logo_options.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/progress_bar.h"
#include "cli/row_options.h"
#include "cli/sheet_layout_choice.h"
#include "cli/symbol_options.h"
#include "cli/usage_error.h"
#include "files/file_error.h"
#include "picture/export_error.h"
#include "picture/jpeg_file.h"
#include "picture/pdf_file.h"
#include "picture/picture_file.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "qr/byte_mode_capacity.h"
#include "sheet/label_geometry.h"
#include "sheet/sheet_check.h"
#include "sheet/sheet_writer.h"
#include "text/control_characters.h"
#include "text/utf8.h"
#include "verify/read_back.h"

namespace cli {
namespace {

constexpr std::string_view kCommand = "sheet";
// Both ends of these ranges are allowed. The help text below repeats the limits as plain words, so
// a change here needs the same change there.
constexpr double kMinCodeMm = 3;
constexpr double kMaxCodeMm = 500;
constexpr int kMaxCheckDpi = 1200;
// The rows a warning names before it only counts the rest.
constexpr std::size_t kRowsNamed = 10;

// Ends at the heading for the list options because RunSheetCommand appends the shared option texts
// after it, and kHelpEnd after those.
constexpr std::string_view kHelp =
    "Usage: selvarqr sheet LIST -o LABELS.pdf [--layout NAME | --layout custom:...\n"
    "                      [--page-size a4|letter]] [--caption name|text|none|T [--caption T]]\n"
    "                      [--code-mm X | --module-mm X] [--level L|M|Q|H] [--boost-level]\n"
    "                      [--eci] [--start N] [--outlines] [--templates PATH]\n"
    "                      [--verify [--dpi N]] [--manifest FILE] [list options]\n"
    "                      [--logo FILE [--logo-size SHARE]]\n"
    "                      [--name-template T] [--text-template T] [--serial START[:STEP]]\n"
    "                      [--copies N | --copies-column N|NAME]\n"
    "       selvarqr sheet --serial START..END[:STEP] --text-template T -o LABELS.pdf [...]\n"
    "       selvarqr sheet --list-layouts [--templates PATH]\n"
    "Writes one PDF of label sheets, one code a label for every row of the list file LIST (read\n"
    "as 'selvarqr batch' reads it), in row order: each code centred across its label with its\n"
    "quiet zone inside it and a caption under it, code and caption together centred down it.\n"
    "A caption is wrapped at spaces into at most two lines, shrunk from 8 pt down to 6 pt to\n"
    "fit, and beyond that cut with \"…\"; nothing is drawn past a label's edge. The sheets are\n"
    "written one at a time, so any number of rows takes little memory.\n"
    "Without LIST, --serial START..END makes one label a number, its text made by\n"
    "--text-template. With --copies or --copies-column a row's labels follow one another.\n\n"
    "  -o FILE, --output FILE  the PDF to write; an existing file is replaced\n"
    "  --layout NAME         the sheet (default L7160); see --list-layouts. Or\n"
    "                        custom:COLSxROWS,WxH,LEFTxTOP[,DXxDY]: columns and rows, then in mm\n"
    "                        the label's size, the left and top margins and the pitch from a\n"
    "                        label to the next across and down (default: the label's size)\n"
    "  --page-size a4|letter the page of a custom layout (default a4)\n"
    "  --caption KIND        name (default): the row's file name; text: its text; none\n"
    "  --caption T           any other value is a template, made for each row as\n"
    "                        --text-template makes a text: a fixed text, {n}, or {Produto}, a\n"
    "                        spreadsheet column (with --csv); one is wrapped as the name is,\n"
    "                        and a second (--caption '{Produto}' --caption '{Preço}') gives a\n"
    "                        line each, shrunk, then cut; the file names stay the list's\n"
    "  --code-mm X           the side of every code in mm, quiet zone not counted (3 to 500)\n"
    "  --module-mm X         the side of a module in mm (0.1 to 10)\n"
    "                        (default: the largest code the label holds with its caption)\n"
    "  --start N             the first label used on the first sheet, counted along the rows\n"
    "                        from 1 at the top left (default 1): for a sheet already part used\n"
    "  --outlines            draw a thin grey border round every label, for a test print on\n"
    "                        plain paper\n"
    "  --templates PATH      gLabels template file, or folder of *-templates.xml files, whose\n"
    "                        rectangular templates are layouts too (default: glabels-data's\n"
    "                        /usr/share/libglabels-3.0/templates, when installed)\n"
    "  --verify              read the written PDF back: every page drawn by poppler, each\n"
    "                        label's code found by zbar in the label's own area and its bytes\n"
    "                        compared with the row's text; a label that does not read back is\n"
    "                        named (sheet, label, row) and the exit status is 1\n"
    "  --dpi N               the resolution pages are drawn at for --verify, 72 to 1200\n"
    "                        (default 300)\n"
    "  --manifest FILE       write one line a label drawn: sheet,label,row,file,sha256,read back\n"
    "                        (sha256 of the row's text; read back: yes, no or not checked)\n"
    "  --list-layouts        list the layouts with their sizes and end\n"
    "  List options:\n";

// The readable module size is typed out in this text, while the warning itself compares with
// sheet::kReadableModuleMm; the two have to be kept in step.
constexpr std::string_view kHelpEnd =
    "\nA row whose text fits no symbol, or whose code is larger than its label at --module-mm,\n"
    "leaves its label blank and is listed at the end; the other rows keep their places. Codes\n"
    "whose modules are under 0.33 mm, which many phone cameras cannot read at a normal\n"
    "distance, are told in a warning naming their rows; so is a caption's character that no\n"
    "installed font has (it is drawn as a box).\n"
    "Exit status: 0 all labels drawn (and read back), 1 some rows failed or did not read back,\n"
    "LIST gave no row (nothing is written),\n"
    "a NUL cut the list short or the file could not be written, 2 bad usage, an unknown layout,\n"
    "a label too small for any code, an unreadable LIST or template file.\n";

// Says which string of a row CaptionOf picks. With kTemplate the templates themselves are kept in
// TListArguments, under Making.CaptionTemplates.
enum class TCaptionKind { kName, kText, kNone, kTemplate };

// The lines of a caption made by templates, at most.
constexpr std::size_t kMostCaptionTemplates = 2;

// Filled by the callbacks of SheetOptionTable while the arguments are parsed. An empty optional
// means that the option was not given, which lets later checks tell that apart from a default:
// --dpi without --verify is refused, for example, even when it names the default resolution.
struct TSheetArguments {
  TListArguments List;
  TLayoutArguments Layout;
  std::optional<std::string> Output;
  TCaptionKind Caption = TCaptionKind::kName;
  bool CaptionKindGiven = false;  // --caption name, text or none
  std::optional<double> CodeMm, ModuleMm;
  qr::TSymbolOptions Symbol;
  std::optional<int> Start;
  bool Outlines = false;
  bool ListLayouts = false;
  bool Verify = false;
  std::optional<int> Dpi;
  std::optional<std::string> Manifest;
  TLogoArguments Logo;
};

// --caption: a kind of caption, or a template of one of its lines.
void TakeCaption(const std::string& value, TSheetArguments& given) {
  // Only these exact words are kinds; anything else, Name with a capital included, is taken as a
  // template.
  constexpr std::pair<std::string_view, TCaptionKind> kKinds[] = {
      {"name", TCaptionKind::kName}, {"text", TCaptionKind::kText}, {"none", TCaptionKind::kNone}};
  // The templates go into the list's row making and not into this command's own arguments, so that
  // TemplateColumns includes the columns they name.
  std::vector<row_template::TRowTemplate>& templates = given.List.Making.CaptionTemplates;
  for (const auto& [name, kind] : kKinds) {
    if (value != name) continue;
    // A kind must stand alone. Both conditions are needed, as the other --caption may have been a
    // template or another kind, and the options may come in either order.
    if (!templates.empty() || given.CaptionKindGiven) {
      throw TUsageError("--caption " + value + " cannot go with another --caption");
    }
    given.Caption = kind;
    given.CaptionKindGiven = true;
    return;
  }
  if (given.CaptionKindGiven) {
    throw TUsageError("--caption '" + value + "' cannot go with --caption name, text or none");
  }
  // Tested before the new template is added: '{Produto}' and '{Preço}' are accepted as two lines,
  // and a third --caption throws.
  if (templates.size() == kMostCaptionTemplates) {
    throw TUsageError("--caption takes at most " + std::to_string(kMostCaptionTemplates) +
                      " templates, a line each");
  }
  templates.push_back(Template("--caption", value));
  given.Caption = TCaptionKind::kTemplate;
}

// Parses a whole value as a finite number between min and max, both included. For --code-mm, 3 and
// 500 pass, while 2.9 is below the range and 50mm has text left over; both throw.
double ParseMillimetres(const std::string& option, const std::string& value, double min,
                        double max) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // std::from_chars stops at the first character it cannot use and also reads words such as inf
  // and nan, so success alone is not enough. The end pointer shows whether the whole value was
  // used, and the range is compared only once the number is known to be finite.
  if (!IsDecimal(value, true) || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(number) || number < min || number > max) {
    throw TUsageError(option + " takes millimetres from " + sheet::MillimetreText(min) + " to " +
                      sheet::MillimetreText(max) + ", not '" + value + "'");
  }
  return number;
}

// The callbacks keep references to given, so it must stay in place for as long as the table is
// used. Each one checks only its own value; rules between options are left to CodeSizeOf,
// SettingsOf and RunSheetCommand.
std::vector<TOption> SheetOptionTable(TSheetArguments& given) {
  std::vector<TOption> table = {
      ValueOption("--output", "-o", given.Output),
      {"--caption", "", true, [&](const std::string& value) { TakeCaption(value, given); }, true},
      {"--code-mm", "", true,
       [&](const std::string& value) {
         given.CodeMm = ParseMillimetres("--code-mm", value, kMinCodeMm, kMaxCodeMm);
       }},
      {"--module-mm", "", true,
       [&](const std::string& value) {
         given.ModuleMm =
             ParseMillimetres("--module-mm", value, picture::kMinModuleMm, picture::kMaxModuleMm);
       }},
      {"--start", "", true,
       [&](const std::string& value) {
         // The bound here is only a broad one. The real limit is the number of labels on the
         // chosen sheet, and --layout may follow --start on the command line, so SettingsOf
         // compares them after parsing.
         given.Start = WholeNumber(value, 1, 1000000);
         if (!given.Start) {
           throw TUsageError("--start takes a label number from 1, not '" + value + "'");
         }
       }},
      {"--outlines", "", false, [&](const std::string&) { given.Outlines = true; }},
      {"--verify", "", false, [&](const std::string&) { given.Verify = true; }},
      {"--dpi", "", true,
       [&](const std::string& value) {
         given.Dpi = WholeNumber(value, 72, kMaxCheckDpi);
         if (!given.Dpi) {
           throw TUsageError("--dpi takes dots an inch from 72 to " + std::to_string(kMaxCheckDpi) +
                             ", not '" + value + "'");
         }
       }},
      ValueOption("--manifest", "", given.Manifest),
      {"--list-layouts", "", false, [&](const std::string&) { given.ListLayouts = true; }},
  };
  // The shared tables write into parts of the same given, so one parse fills everything. Their
  // entries are moved, as the temporary tables are not needed afterwards.
  for (TOption& option : SymbolOptionTable(given.Symbol)) table.push_back(std::move(option));
  for (TOption& option : LayoutOptionTable(given.Layout)) table.push_back(std::move(option));
  for (TOption& option : ListOptionTable(given.List)) table.push_back(std::move(option));
  AddLogoOptions(table, given.Logo);
  return table;
}

sheet::TCodeSize CodeSizeOf(const TSheetArguments& given) {
  // Checked here and not in the callbacks, since either option may come first.
  if (given.CodeMm && given.ModuleMm) throw TUsageError("give --code-mm or --module-mm, not both");
  if (given.CodeMm) return {sheet::TCodeSize::TKind::kCodeMm, *given.CodeMm};
  if (given.ModuleMm) return {sheet::TCodeSize::TKind::kModuleMm, *given.ModuleMm};
  // The default TCodeSize stands for no size asked for, where the help promises the largest code
  // the label holds with its caption.
  return {};
}

// The settings of the run the arguments ask for. Throws TUsageError.
sheet::TSheetSettings SettingsOf(const TSheetArguments& given) {
  sheet::TSheetSettings settings;
  settings.Layout = ChosenLayout(kCommand, given.Layout);
  // This flag, and not the string that CaptionOf returns, is what turns captions off.
  settings.Captions = given.Caption != TCaptionKind::kNone;
  settings.Size = CodeSizeOf(given);
  settings.Symbol = given.Symbol;
  // TakeLogo is handed the symbol options, so they must have been copied into settings before this
  // call.
  if (std::optional<logo::TLogoChoice> logo = TakeLogo(given.Logo, settings.Symbol)) {
    settings.Logo = *std::move(logo);
  }
  settings.Outlines = given.Outlines;
  settings.Created = picture::SourceDateEpoch();
  // The label count depends on the layout, so the layout must be chosen first. On a sheet of 21
  // labels --start 21 is accepted and --start 22 throws.
  const int labels = sheet::LabelsPerSheet(settings.Layout);
  if (given.Start && *given.Start > labels) {
    throw TUsageError("--start " + std::to_string(*given.Start) + " is past the sheet: " +
                      settings.Layout.Name + " has " + std::to_string(labels) + " labels");
  }
  // Users count labels from 1 and the settings count from 0, so --start 5 becomes 4 and no --start
  // becomes 0.
  settings.Start = given.Start.value_or(1) - 1;
  // Refuses a layout that can hold no code at the asked size before the list is read or a file is
  // opened. The hint to drop the caption is added only when captions are on, as only then could it
  // free room.
  const std::string noCode = sheet::NoCodeReason(settings.Layout, settings.Captions, settings.Size);
  if (!noCode.empty()) {
    throw TUsageError(noCode + (settings.Captions ? " (try --caption none)" : ""));
  }
  return settings;
}

// Returns a view of the row's own data without copying it, so the result must be used while that
// data lasts.
std::string_view CaptionOf(const batch::TStoredRow& row, TCaptionKind kind) {
  switch (kind) {
    case TCaptionKind::kText:
      return row.Text;
    case TCaptionKind::kTemplate:
      return row.Caption;
    case TCaptionKind::kName:
    case TCaptionKind::kNone:
      break;
  }
  // kNone ends here too and gives the file name, which does no harm to the choice of no caption
  // because settings.Captions is false for it.
  return row.FileName;
}

// Each row adds one to either Drawn or Failed, so together they make the number of rows. Small
// counts drawn labels only, and SmallestModuleMm has a meaning only when Small is above 0.
struct TRunTally {
  std::size_t Drawn = 0, Failed = 0, Small = 0;
  std::vector<std::size_t> SmallRows;  // the first kRowsNamed, from 1
  double SmallestModuleMm = 0;
  int Sheets = 0;
};

// The label has been drawn when this is called, so it is a warning and leaves the tally of
// failures alone.
void TellMissingCharacters(std::size_t row, const batch::TStoredRow& stored,
                           const std::u32string& missing) {
  PrintError(kCommand, "warning: row " + std::to_string(row) + " (" + std::string(stored.FileName) +
                           "): no installed font has " + CharacterNames(missing) +
                           " of its caption, drawn as a box");
}

// Names the sheet and label as well as the row, so that the blank label can be found on paper.
void TellFailure(std::size_t row, const batch::TStoredRow& stored,
                 const sheet::TLabelOutcome& outcome, const sheet::TSheetSettings& settings) {
  const std::string where = "row " + std::to_string(row) + " (" + std::string(stored.FileName) +
                            ", sheet " + std::to_string(outcome.Sheet) + " label " +
                            std::to_string(outcome.Label) + "): ";
  // For a text that is too long, the limit told depends on the error correction level and on
  // whether an ECI mark is written, so both go into the capacity. The last branch takes whatever
  // result is left, so a new kind of failure would need a case of its own before it.
  const std::string why =
      outcome.Result == sheet::TLabelResult::kTooLong
          ? batch::TooLongReason(stored.TextBytes,
                                 qr::MaxByteModeCapacity(
                                     settings.Symbol.Level,
                                     picture::WritesEci(text::DecodeUtf8(stored.Text).value_or(u""),
                                                        settings.Symbol)))
      : outcome.Result == sheet::TLabelResult::kNoLogo
          ? outcome.Reason
          : "its code is larger than the label at --module-mm " +
                sheet::MillimetreText(settings.Size.Mm);
  PrintError(kCommand, where + why + "; the label is left blank");
}

// Draws every row's label through writer, telling failures on stderr; each label drawn is
// recorded in check.
TRunTally DrawLabels(const batch::TBatchRows& rows, const sheet::TSheetSettings& settings,
                     TCaptionKind caption, sheet::TSheetWriter& writer, sheet::TSheetCheck& check) {
  TRunTally tally;
  // The bar is drawn only when stderr is a terminal; in a redirected log its carriage returns
  // would pile up as one long line.
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  std::optional<TProgressBar> bar;
  if (terminal) bar.emplace(stderr, rows.Size());
  for (std::size_t index = 0; index < rows.Size(); ++index) {
    const batch::TStoredRow row = rows.Row(index);
    const sheet::TLabelOutcome outcome =
        writer.Add(text::DecodeUtf8(row.Text).value_or(u""), CaptionOf(row, caption));
    // A failed row does not stop the run. Its label is left blank, later rows keep their places,
    // and the failure shows in the exit status through the tally.
    if (outcome.Result != sheet::TLabelResult::kDrawn) {
      ++tally.Failed;
      TellFailure(index + 1, row, outcome, settings);
    } else {
      ++tally.Drawn;
      // Only drawn labels are recorded, so blank ones are neither looked for by --verify nor
      // listed in the manifest. The row is stored counted from 1, and readers of the check
      // subtract 1 to find it in rows again.
      check.Expect(outcome, index + 1, row.Text);
      if (!outcome.Missing.empty()) TellMissingCharacters(index + 1, row, outcome.Missing);
      if (outcome.ModuleMm < sheet::kReadableModuleMm) {
        // The first small module replaces the initial 0, which std::min would otherwise keep for
        // good. Modules of 0.30, 0.25 and 0.28 mm leave 0.25.
        tally.SmallestModuleMm = tally.Small == 0
                                     ? outcome.ModuleMm
                                     : std::min(tally.SmallestModuleMm, outcome.ModuleMm);
        // The list of rows stops at kRowsNamed while the count goes on, so a long run of small
        // codes does not make it grow.
        if (tally.SmallRows.size() < kRowsNamed) tally.SmallRows.push_back(index + 1);
        ++tally.Small;
      }
    }
    if (bar) bar->Show(index + 1);
  }
  if (bar) bar->Finish();
  // Read once the last row has been added, as the number of sheets grows with the labels.
  tally.Sheets = writer.Sheets();
  return tally;
}

// Draws the whole document into a replacing file. File errors are turned into
// picture::TExportError, the kind that RunSheetCommand catches around this call.
TRunTally WriteSheets(const std::string& path, const batch::TBatchRows& rows,
                      const sheet::TSheetSettings& settings, TCaptionKind caption,
                      sheet::TSheetCheck& check) {
  files::TReplacingFile file =
      picture::OpenPictureFile(path, picture::TPictureTarget::kNamedByUser);
  TRunTally tally;
  try {
    // The writer hands over its bytes through a callback that refers to file, so file is declared
    // outside the block and outlives the writer. Passing bytes on as they come means that the
    // document need not be held in memory.
    sheet::TSheetWriter writer(settings, [&](std::string_view bytes) { file.Write(bytes); });
    tally = DrawLabels(rows, settings, caption, writer, check);
    // Ends the document itself and may still write bytes, so it stays inside the try and before
    // the file is finished.
    writer.Finish();
  } catch (const files::TFileError& error) {
    throw picture::CannotWriteFile(path, error.what());
  }
  // Reached only when nothing above has thrown, so an incomplete document is not put through this
  // last step.
  picture::FinishPictureFile(file, path);
  return tally;
}

// The count of labels goes to stdout as the result of the run, and the warning about small modules
// to stderr. The path is escaped here because this line does not pass through PrintError.
void TellSummary(const TRunTally& tally, const std::string& path) {
  std::printf("%s\n", text::EscapeControlCharacters(
                          Plural(tally.Drawn, "label", "labels") + " on " +
                          Plural(static_cast<std::size_t>(tally.Sheets), "sheet", "sheets") +
                          " written to " + path)
                          .c_str());
  if (tally.Small == 0) return;
  std::string rowList;
  for (const std::size_t row : tally.SmallRows) {
    rowList += (rowList.empty() ? "" : ", ") + std::to_string(row);
  }
  // Small may be larger than the list of named rows: with 13 small codes, 10 rows are named and
  // "and 3 more" follows.
  if (tally.Small > tally.SmallRows.size()) {
    rowList += " and " + std::to_string(tally.Small - tally.SmallRows.size()) + " more";
  }
  PrintError(kCommand, "warning: " + Plural(tally.Small, "code has", "codes have") +
                           " modules under " + sheet::MillimetreText(sheet::kReadableModuleMm) +
                           " mm (the smallest " + sheet::MillimetreText(tally.SmallestModuleMm) +
                           " mm), which many phone cameras cannot read at a normal distance: " +
                           (tally.Small == 1 ? "row " : "rows ") + rowList);
}

// A manifest field as RFC 4180 wants it: quoted when it holds a comma, a quote or a line break.
std::string ManifestField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    // A quote inside a quoted field is doubled, so that a reader does not take it for the end:
    // a"b,c becomes "a""b,c".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// One line a label drawn, written whole or not at all. Throws picture::TExportError.
void WriteManifest(const std::string& path, const sheet::TSheetCheck& check,
                   const batch::TBatchRows& rows, bool checked) {
  files::TReplacingFile file =
      picture::OpenPictureFile(path, picture::TPictureTarget::kNamedByUser);
  try {
    for (const sheet::TLabelCheck& label : check.Labels()) {
      // Without a check the ReadBack flags carry no result, so they are not consulted and the
      // field says "not checked".
      const std::string_view readBack = !checked ? "not checked" : label.ReadBack ? "yes" : "no";
      // Row numbers in the check start at 1 and rows.Row counts from 0, hence the 1 taken off.
      // Only the file name is passed through ManifestField, as the other fields are numbers, a
      // hash or one of three fixed phrases.
      file.Write(std::to_string(label.Sheet) + "," + std::to_string(label.Label) + "," +
                 std::to_string(label.Row) + "," + ManifestField(rows.Row(label.Row - 1).FileName) +
                 "," + label.Sha256 + "," + std::string(readBack) + "\r\n");
    }
  } catch (const files::TFileError& error) {
    throw picture::CannotWriteFile(path, error.what());
  }
  // Finishing comes after the last line, outside the loop's try; a failed write has already left
  // the function by then.
  picture::FinishPictureFile(file, path);
}

// Reads the written document back; tells every label that does not read back and how many do.
// Returns whether all did. Throws verify::TReadBackError, files::TFileError.
bool CheckSheets(const std::string& path, const batch::TBatchRows& rows, int dpi,
                 sheet::TSheetCheck& check) {
  // The bytes are read from the written file and not taken from memory, so the check covers what
  // reached the disk. This call must come first, since the loop and the count below use the
  // results it leaves in the labels.
  check.Check(verify::WrittenFileBytes(path), dpi);
  for (const sheet::TLabelCheck& label : check.Labels()) {
    if (label.ReadBack) continue;
    PrintError(kCommand, "sheet " + std::to_string(label.Sheet) + " label " +
                             std::to_string(label.Label) + " (row " + std::to_string(label.Row) +
                             ", " + std::string(rows.Row(label.Row - 1).FileName) +
                             ") does not read back: " + label.Reason);
  }
  const std::size_t failed = check.NotReadBack();
  // With 20 labels drawn and 2 of them unread this prints "18 labels read back, 2 not". Rows that
  // were never drawn are in neither number.
  std::printf("%s\n", (Plural(check.Labels().size() - failed, "label", "labels") + " read back" +
                       (failed == 0 ? "" : ", " + std::to_string(failed) + " not"))
                          .c_str());
  return failed == 0;
}

}  // namespace

// Runs in stages, each with its own exit status: faults in the arguments or the list's values end
// with kExitBadUsage before the PDF is opened, and a failure to write it ends with
// kExitSomeFailed. Problems with single rows are told as they occur and only decide the status at
// the end.
int RunSheetCommand(const TArguments& args) {
  TSheetArguments given;
  // The table's callbacks write into given, so given is declared first and outlives it.
  const std::vector<TOption> table = SheetOptionTable(given);
  sheet::TSheetSettings settings;
  batch::TBatchRows rows;
  TListRowsRead reading;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    if (parsed.Help) {
      std::fputs(std::string(kHelp)
                     .append(kListOptionsHelp)
                     .append(kContentOptionsHelp)
                     .append(kRowMakingOptionsHelp)
                     .append(kCopiesOptionsHelp)
                     .append(SymbolOptionsHelp())
                     .append(LogoOptionsHelp())
                     .append(kHelpEnd)
                     .c_str(),
                 stdout);
      return kExitSuccess;
    }
    // Listing layouts needs neither a list nor an output file, so it is handled before those are
    // asked for. --templates still counts, as the layout arguments are passed on.
    if (given.ListLayouts) {
      if (!parsed.Operands.empty()) throw TUsageError("--list-layouts takes no LIST");
      PrintLayouts(kCommand, given.Layout);
      return kExitSuccess;
    }
    if (parsed.Operands.size() > 1) throw TUsageError("more than one LIST given");
    if (!given.Output || given.Output->empty()) throw TUsageError("no PDF given (-o FILE)");
    if (given.Dpi && !given.Verify) throw TUsageError("--dpi is for --verify");
    if (given.Manifest && given.Manifest->empty()) throw TUsageError("--manifest takes a file");
    if (!parsed.Operands.empty()) given.List.Path = parsed.Operands.front();
    // Needs the list's path, which is taken from the operand on the line above, to tell a run with
    // a list from one made by --serial alone.
    CheckListArguments(given.List, true);
    // Settings come before the list is read, so that an unknown layout or an impossible size is
    // refused without reading a long list.
    settings = SettingsOf(given);
    reading = ReadListRows(kCommand, given.List, rows);
    // Texts made by --content (a SEPA transfer) may ask for a higher level than the one given.
    settings.Symbol.Level = AtLeast(settings.Symbol.Level, reading.MinimumLevel);
  } catch (const TUsageError& error) {
    PrintError(kCommand, std::string(error.what()) + " (see 'selvarqr sheet --help')");
    return kExitBadUsage;
  }
  // Stops before the PDF is opened, so an existing file at that path is left as it was.
  if (rows.Size() == 0) {
    PrintError(kCommand, "'" + given.List.Path + "' gave no row: " + NoRowReason(given.List) +
                             "; nothing written");
    return kExitSomeFailed;
  }
  TRunTally tally;
  // Filled by DrawLabels during writing, then used by both the check and the manifest, so it lives
  // here and not inside one of those steps.
  sheet::TSheetCheck check(settings.Layout);
  try {
    tally = WriteSheets(*given.Output, rows, settings, given.Caption, check);
  } catch (const picture::TExportError& error) {
    PrintError(kCommand, error.what());
    return kExitSomeFailed;
  }
  TellSummary(tally, *given.Output);
  // Stays true without --verify, so a run that was not asked to check is not counted as failed.
  bool readBack = true;
  if (given.Verify) {
    try {
      readBack = CheckSheets(*given.Output, rows, given.Dpi.value_or(sheet::kCheckDpi), check);
    } catch (const std::runtime_error& error) {
      PrintError(kCommand, "cannot read '" + *given.Output + "' back: " + error.what());
      // The run goes on after this, so the manifest is still written, but the exit status will be
      // kExitSomeFailed.
      readBack = false;
    }
  }
  // Comes after the check so that its last column can carry the results. A manifest that cannot be
  // written fails the run, though the PDF is already in place.
  if (given.Manifest) {
    try {
      WriteManifest(*given.Manifest, check, rows, given.Verify);
    } catch (const picture::TExportError& error) {
      PrintError(kCommand, error.what());
      return kExitSomeFailed;
    }
  }
  // Success needs three things together: no row failed, the labels read back if that was asked
  // for, and no NUL cut the list short. With 99 labels drawn and 1 left blank the PDF is kept, but
  // the status is kExitSomeFailed.
  return tally.Failed == 0 && readBack && reading.NulLine == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace cli
