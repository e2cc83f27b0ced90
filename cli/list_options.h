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
#include "cli/row_options.h"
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
  TRowMaking Making;        // templates, --serial and copies
};

// --separator, --csv, --header, --name-column, --text-column, --content, --field, the templates,
// --serial, --copies and --copies-column, applied to arguments.
std::vector<TOption> ListOptionTable(TListArguments& arguments);

extern const std::string_view kListOptionsHelp;

// Refuses the spreadsheet options without --csv, and what CheckContentColumns and CheckRowMaking
// refuse (copies unless copiesAllowed). An empty Path is no list. Throws TUsageError.
void CheckListArguments(const TListArguments& arguments, bool copiesAllowed);

struct TListRowsRead {
  std::size_t NulLine = 0;  // where a NUL ended the reading; 0 for none
  // The lowest level that the texts made by --content ask for.
  content::TMinimumLevel MinimumLevel = content::TMinimumLevel::kL;
};

// Reads every row of the list into rows, telling on stderr (as command) what the reading
// detected, the lines that gave no row and a NUL that ended it; each row's name and text made by
// the templates when given, and put in as many times as its copies. Without a list, the rows of
// --serial. Throws TUsageError when the list cannot be read, has more rows than a run takes,
// names a column its header lacks, or a template makes a blank name or text.
TListRowsRead ReadListRows(std::string_view command, const TListArguments& arguments,
                           batch::TBatchRows& rows);

// Why a list gave no row, for the message that ends the run.
std::string NoRowReason(const TListArguments& arguments);

}  // namespace cli
