#pragma once
// Rows made rather than typed: --name-template and --text-template make each row's file name and
// text from its number and its spreadsheet columns; --serial numbers the rows, and with no list
// at all makes them; --copies and --copies-column repeat each row's label on a sheet.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"
#include "list/spreadsheet_reader.h"
#include "row_template/row_template.h"
#include "row_template/serial_range.h"

namespace cli {

struct TRowMaking {
  std::optional<row_template::TRowTemplate> NameTemplate, TextTemplate;
  std::optional<row_template::TSerialRange> Serial;
  std::optional<std::size_t> Copies;                // --copies
  std::optional<list::TColumnChoice> CopiesColumn;  // --copies-column
  // --caption templates of batch (one) and sheet (two at most, a line each): each row's caption.
  std::vector<row_template::TRowTemplate> CaptionTemplates;

  // The rows come from --serial alone, without a list.
  bool WithoutList() const { return Serial && Serial->End; }
  // The number of the row at index (from 0): by --serial, else counted from 1.
  std::uint64_t Number(std::size_t index) const { return Serial ? Serial->At(index) : index + 1; }
  // The columns the templates name, the name template's first, then the text's and the
  // captions', each once.
  std::vector<std::u16string> TemplateColumns() const;
};

// Copies of one label at most, by --copies or a row's column.
constexpr std::size_t kMostCopies = 10000;

std::vector<TOption> RowMakingOptionTable(TRowMaking& making);

// value parsed as a template given to option. Throws TUsageError naming option.
row_template::TRowTemplate Template(std::string_view option, const std::string& value);

extern const std::string_view kRowMakingOptionsHelp;
extern const std::string_view kCopiesOptionsHelp;

// Refuses what cannot go together: copies where they are not allowed (a batch writes one file a
// name), both --copies and --copies-column, --copies-column or a template's column without a
// spreadsheet (csv), --text-template with --content, --serial END with a list and --serial
// without a list or without --text-template. Throws TUsageError.
void CheckRowMaking(const TRowMaking& making, bool listGiven, bool csv, bool contentGiven,
                    bool copiesAllowed);

// A row's copies from its --copies-column value: a whole number from 0 to kMostCopies. Throws
// TUsageError naming the row (from 1) of list.
std::size_t RowCopies(std::u16string_view value, std::size_t row, const std::string& list);

}  // namespace cli
