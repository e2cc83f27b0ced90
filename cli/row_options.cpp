/*
 * Turns the options for made rows into a TRowMaking and refuses combinations that cannot work. The
 * option table's callbacks fill the structure one option at a time, in whatever order they are
 * given, so rules between options wait for CheckRowMaking after parsing. TemplateColumns tells
 * which spreadsheet columns the templates need, and RowCopies reads one row's number of labels
 * once its value is known.
 */
#include "cli/row_options.h"

#include <algorithm>

#include "cli/usage_error.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace cli {

row_template::TRowTemplate Template(std::string_view option, const std::string& value) {
  try {
    // A value that is not valid UTF-8 becomes the single character U+FFFD, so the template is
    // still built. Template errors are rethrown as TUsageError, with the option's name put before
    // the reason.
    return row_template::TRowTemplate(text::DecodeUtf8(value).value_or(u"\uFFFD"));
  } catch (const row_template::TTemplateError& error) {
    throw TUsageError(std::string(option) + ": " + error.what());
  }
}

const std::string_view kRowMakingOptionsHelp =
    "  --name-template T     make each row's file name from T: {n} is the row's number, {n:05}\n"
    "                        the number with zeros before it up to 5 digits, {Código} the row's\n"
    "                        value in the spreadsheet column Código (with --csv); {{ and }} are\n"
    "                        braces (default: the list's names, or {n} without a list)\n"
    "  --text-template T     make each row's text from T, as --name-template\n"
    "  --serial START[..END][:STEP]\n"
    "                        number the rows from START by STEP (default 1..:1, so {n} counts\n"
    "                        the rows from 1); with START..END and no LIST, the numbers from\n"
    "                        START to END are the rows: --serial 1..500 --text-template\n"
    "                        'https://inv.example.pt/a/{n:05}'\n";

const std::string_view kCopiesOptionsHelp =
    "  --copies N            N labels of each row, one after the other (1 to 10000)\n"
    "  --copies-column N|NAME  with --csv: each row's number of labels from that column (0 to\n"
    "                        10000; 0 leaves the row out)\n";

// Collects the column names in order of first use. With {A}{B} in the name template and {B}{C} in
// the text template the result is A, B, C. The search is linear, which suits the few columns a
// template names.
std::vector<std::u16string> TRowMaking::TemplateColumns() const {
  std::vector<std::u16string> columns;
  const auto add = [&](const row_template::TRowTemplate& made) {
    for (const std::u16string& column : made.Columns()) {
      if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
        columns.push_back(column);
      }
    }
  };
  // The two optional templates are visited through pointers: the first * gives the optional and
  // the second the template in it, reached only when one was given.
  for (const auto* made : {&NameTemplate, &TextTemplate}) {
    if (*made) add(**made);
  }
  for (const row_template::TRowTemplate& made : CaptionTemplates) add(made);
  return columns;
}

// The callbacks hold a reference to making, so it must outlive the returned table.
std::vector<TOption> RowMakingOptionTable(TRowMaking& making) {
  return {
      {"--name-template", "", true,
       [&](const std::string& value) { making.NameTemplate = Template("--name-template", value); }},
      {"--text-template", "", true,
       [&](const std::string& value) { making.TextTemplate = Template("--text-template", value); }},
      {"--serial", "", true,
       [&](const std::string& value) {
         try {
           making.Serial = row_template::ParseSerialRange(value);
         } catch (const row_template::TTemplateError& error) {
           throw TUsageError(std::string("--serial ") + error.what());
         }
       }},
      {"--copies", "", true,
       [&](const std::string& value) {
         // Zero is refused here, though RowCopies accepts it: leaving out a row makes sense for
         // one row's cell but not for the whole list.
         const std::optional<int> copies = WholeNumber(value, 1, kMostCopies);
         if (!copies) {
           throw TUsageError("--copies takes a number of labels from 1 to " +
                             std::to_string(kMostCopies) + ", not '" + value + "'");
         }
         making.Copies = static_cast<std::size_t>(*copies);
       }},
      {"--copies-column", "", true,
       [&](const std::string& value) {
         if (value.empty()) throw TUsageError("--copies-column takes a column number or name");
         // A value of digits alone is a column number and anything else a name: 3 is the third
         // column, Qty a heading. For 0 the number is out of range and the option is refused, not
         // looked up as a heading called 0.
         const bool number = value.find_first_not_of("0123456789") == std::string::npos;
         const std::optional<int> column = number ? WholeNumber(value, 1, 1000000) : std::nullopt;
         if (number && !column) {
           throw TUsageError("--copies-column takes a column number from 1, not '" + value + "'");
         }
         making.CopiesColumn =
             column ? list::TColumnChoice::ByNumber(static_cast<std::size_t>(*column))
                    : list::TColumnChoice::ByName(text::DecodeUtf8(value).value_or(u"\uFFFD"));
       }},
  };
}

// Runs the checks that need more than one option, and throws at the first that fails. The order
// decides which message the user sees when several rules are broken.
void CheckRowMaking(const TRowMaking& making, bool listGiven, bool csv, bool contentGiven,
                    bool copiesAllowed) {
  if (!copiesAllowed && (making.Copies || making.CopiesColumn)) {
    throw TUsageError(
        "--copies and --copies-column repeat labels on a sheet; a batch writes one file for each "
        "name: use 'selvarqr sheet'");
  }
  if (making.Copies && making.CopiesColumn) {
    throw TUsageError("give --copies or --copies-column, not both");
  }
  if (making.TextTemplate && contentGiven) {
    throw TUsageError("--content makes the text: leave out --text-template");
  }
  // Caption templates count here too, so a column named only in a caption also needs a
  // spreadsheet.
  const std::vector<std::u16string> columns = making.TemplateColumns();
  // Without a list, the serial range must give both the number of rows and, through the text
  // template, their texts. So --serial 1..500 with a text template using {n} passes, while
  // --serial 1 fails for want of an end and {Produto} fails for want of a spreadsheet.
  if (!listGiven) {
    if (!making.Serial) throw TUsageError("no LIST given (or --serial START..END)");
    if (!making.Serial->End) {
      throw TUsageError(
          "--serial without a list makes the rows from START to END: give "
          "START..END");
    }
    if (!making.TextTemplate) {
      throw TUsageError("--serial without a list needs --text-template for the codes' texts");
    }
    if (!columns.empty()) {
      throw TUsageError("{" + text::EncodeUtf8(columns.front()) +
                        "} names a spreadsheet column: give the spreadsheet (LIST with --csv)");
    }
    if (making.CopiesColumn) {
      throw TUsageError(
          "--copies-column reads a spreadsheet column: give the spreadsheet (LIST "
          "with --csv)");
    }
    // The checks below concern a list that was given, so they are not reached here.
    return;
  }
  // Two ends could disagree, so with a list only the start and step are taken from --serial.
  if (making.Serial && making.Serial->End) {
    throw TUsageError("--serial with a list takes START[:STEP]: the list's rows set the end");
  }
  if (!csv && !columns.empty()) {
    throw TUsageError("{" + text::EncodeUtf8(columns.front()) +
                      "} names a spreadsheet column: read LIST with --csv");
  }
  if (!csv && making.CopiesColumn) {
    throw TUsageError("--copies-column reads a spreadsheet column: add --csv");
  }
}

// Blanks around the cell's value are trimmed before it is checked, so " 3 " gives 3. The error
// names both the list and the row, since the fault lies in a cell and not in the command line.
std::size_t RowCopies(std::u16string_view value, std::size_t row, const std::string& list) {
  const std::string given = text::EncodeUtf8(text::Trim(value));
  const std::optional<int> copies =
      IsDecimal(given, false) ? WholeNumber(given, 0, kMostCopies) : std::nullopt;
  // This tests whether a number was read and not its value, so 0 passes and is returned as a valid
  // count.
  if (!copies) {
    throw TUsageError("'" + list + "', row " + std::to_string(row) +
                      ": the copies column takes a number of labels from 0 to " +
                      std::to_string(kMostCopies) + ", not '" + given + "'");
  }
  return static_cast<std::size_t>(*copies);
}

}  // namespace cli
