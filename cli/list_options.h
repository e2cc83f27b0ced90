#pragma once
// How a command reads LIST: the window's list format (one row a line, split at the first
// separator), or with --csv a spreadsheet file. The options, their help, and the reading into
// the batch's rows with what it found told on stderr.

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_rows.h"
#include "cli/content_options.h"
#include "cli/option_parser.h"
#include "list/spreadsheet_reader.h"

namespace cli {

struct TListArguments {
  std::string Path;
  std::optional<char16_t> Separator;  // none: ";" for the list format, detected for --csv
  bool Csv = false;
  bool SheetOptionGiven = false;  // --header, --name-column or --text-column
  list::TSpreadsheetOptions Sheet;
  bool TextColumnGiven = false;
  TContentColumns Content;  // --content and --field
};

// --separator, --csv, --header, --name-column, --text-column, --content and --field, applied to
// arguments.
std::vector<TOption> ListOptionTable(TListArguments& arguments);

extern const std::string_view kListOptionsHelp;

// Refuses the spreadsheet options without --csv, and what CheckContentColumns refuses. Throws
// TUsageError.
void CheckListArguments(const TListArguments& arguments);

struct TListRowsRead {
  std::size_t NulLine = 0;  // where a NUL ended the reading; 0 for none
  // The lowest level that the texts made by --content ask for.
  content::TMinimumLevel MinimumLevel = content::TMinimumLevel::kL;
};

// Reads every row of the list into rows, telling on stderr (as command) what the reading
// detected, the lines that gave no row and a NUL that ended it. Throws TUsageError when the list
// cannot be read, has more rows than a run takes, or names a column its header lacks.
TListRowsRead ReadListRows(std::string_view command, const TListArguments& arguments,
                           batch::TBatchRows& rows);

// Why a list gave no row, for the message that ends the run.
std::string NoRowReason(const TListArguments& arguments);

}  // namespace cli
