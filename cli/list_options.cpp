/*
 * Reads the rows of a batch from a list file, from a spreadsheet or from a run of serial numbers.
 * ListOptionTable fills a TListArguments, CheckListArguments refuses combinations that do not go
 * together, and ReadListRows then picks one of three sources; the checks have to come first,
 * because the sources rely on them. Each source makes names, texts and captions through the same
 * template helpers and adds rows through AddRow, which holds the limit of a run. Remarks about the
 * file go to the user through PrintError without stopping the run, while a row that cannot be made
 * throws TUsageError.
 */
#include "cli/list_options.h"

#include <algorithm>
#include <span>

#include "batch/parallel_batch.h"
#include "cli/printing.h"
#include "cli/usage_error.h"
#include "files/file_error.h"
#include "files/file_reader.h"
#include "list/list_file_reader.h"
#include "list/separators.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace cli {
namespace {

struct TSeparatorName {
  std::string_view Name;
  std::string_view Character;
  char16_t Separator;
};

constexpr TSeparatorName kSeparatorNames[] = {
    {"semicolon", ";", list::kSemicolon},
    {"comma", ",", list::kComma},
    {"tab", "\t", list::kTab},
};

// Takes the word or the character itself, so "comma" and "," both give list::kComma.
char16_t ParseSeparator(const std::string& value) {
  for (const TSeparatorName& entry : kSeparatorNames) {
    if (entry.Name == value || entry.Character == value) return entry.Separator;
  }
  throw TUsageError("unknown separator '" + value + "' (semicolon, comma, tab, ';', ',' or a tab)");
}

// The way back from ParseSeparator, for messages. A separator outside the table gives "?".
std::string_view SeparatorName(char16_t separator) {
  for (const TSeparatorName& entry : kSeparatorNames) {
    if (entry.Separator == separator) return entry.Name;
  }
  return "?";
}

// A value of digits alone is a number and anything else a header name: "3" is the third column,
// "3a" the column headed 3a, and "0" is refused. A column whose header is all digits can thus be
// chosen by its number only.
list::TColumnChoice ParseColumn(const std::string& option, const std::string& value) {
  if (value.empty()) throw TUsageError(option + " takes a column number or a header name");
  if (value.find_first_not_of("0123456789") != std::string::npos) {
    return list::TColumnChoice::ByName(text::DecodeUtf8(value).value_or(u""));
  }
  const std::optional<int> number = WholeNumber(value, 1, 1000000);
  if (!number) throw TUsageError(option + " takes a column number from 1, not '" + value + "'");
  return list::TColumnChoice::ByNumber(static_cast<std::size_t>(*number));
}

// Nothing stands for auto, which leaves the reader to decide; a wrong word throws instead.
std::optional<bool> ParseHeader(const std::string& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  if (value == "auto") return std::nullopt;
  throw TUsageError("--header takes yes, no or auto, not '" + value + "'");
}

std::string Lines(const std::vector<std::size_t>& lines, std::size_t total) {
  std::string told;
  for (std::size_t line : lines) told += (told.empty() ? "" : ", ") + std::to_string(line);
  return told + (total > lines.size() ? ", ..." : "");
}

// Adds a row to rows, refusing more than a run takes.
void AddRow(const TListArguments& arguments, batch::TBatchRows& rows, std::u16string_view name,
            std::u16string_view text, std::size_t textLength, std::u16string_view caption) {
  // Tested before adding, so exactly kMaxBatchRows rows fit and the next one throws. Copies pass
  // through here one by one and count as rows.
  if (rows.Size() == batch::kMaxBatchRows) {
    throw TUsageError((arguments.Path.empty() ? "--serial" : "'" + arguments.Path + "'") +
                      " gives more rows than a run takes (" + std::to_string(batch::kMaxBatchRows) +
                      ")");
  }
  rows.Add(name, text, textLength, caption);
}

// A made name or text, refused when blank, as a list's row without one gives none.
std::u16string Made(const TListArguments& arguments, const row_template::TRowTemplate& made,
                    std::string_view option, std::size_t index,
                    std::span<const std::u16string> values) {
  // index counts from 0, and Making.Number turns it into the number that the template shows.
  std::u16string result = made.Expand(arguments.Making.Number(index), values);
  if (!text::IsBlank(result)) return result;
  // Serial rows are named by the number the user sees in them, list rows by their place: index 4
  // is told as row 5.
  const std::string where = arguments.Path.empty()
                                ? "number " + std::to_string(arguments.Making.Number(index))
                                : "'" + arguments.Path + "', row " + std::to_string(index + 1);
  throw TUsageError(where + ": " + std::string(option) + " makes a blank " +
                    (option == "--name-template" ? "file name" : "text"));
}

// The values of the template's columns, in its order, from the values of columns.
std::vector<std::u16string> ValuesFor(const row_template::TRowTemplate& made,
                                      const std::vector<std::u16string>& columns,
                                      std::span<const std::u16string> values) {
  std::vector<std::u16string> picked;
  for (const std::u16string& column : made.Columns()) {
    // A column that is not found gives an index past the end, and so an empty value. With columns
    // a and b holding 1 and 2, a template that uses b alone gets just 2. When columns is empty, as
    // for plain lists and serial runs, every value is empty.
    const std::size_t at = static_cast<std::size_t>(
        std::find(columns.begin(), columns.end(), column) - columns.begin());
    picked.push_back(at < values.size() ? values[at] : std::u16string());
  }
  return picked;
}

// The caption the --caption templates make for the row at index (from 0): their lines joined by
// NUL characters (batch::TStoredRow); values are those of columns.
std::u16string MadeCaption(const TListArguments& arguments, std::size_t index,
                           const std::vector<std::u16string>& columns,
                           std::span<const std::u16string> values) {
  std::u16string caption;
  for (const row_template::TRowTemplate& made : arguments.Making.CaptionTemplates) {
    // The address tells the first template from the others, so that the separator stands between
    // lines and not before them. Testing whether caption is empty would lose a blank first line:
    // an empty line and "B" must give NUL and then B.
    if (&made != &arguments.Making.CaptionTemplates.front()) caption += u'\0';
    caption += made.Expand(arguments.Making.Number(index), ValuesFor(made, columns, values));
  }
  return caption;
}

// The list's row at index (from 0) as the templates make it, added copies times; values are
// those of the columns (the templates' columns).
void AddMadeRow(const TListArguments& arguments, batch::TBatchRows& rows, std::size_t index,
                std::u16string_view name, std::u16string_view text, std::size_t textLength,
                const std::vector<std::u16string>& columns, std::span<const std::u16string> values,
                std::size_t copies) {
  const TRowMaking& making = arguments.Making;
  // name and text are views that may come to point into these two strings, so they are declared
  // outside the ifs to last until the rows are added.
  std::u16string madeName, madeText;
  if (making.NameTemplate) {
    madeName = Made(arguments, *making.NameTemplate, "--name-template", index,
                    ValuesFor(*making.NameTemplate, columns, values));
    name = madeName;
  }
  if (making.TextTemplate) {
    madeText = Made(arguments, *making.TextTemplate, "--text-template", index,
                    ValuesFor(*making.TextTemplate, columns, values));
    text = madeText;
    // The length passed in belongs to the text read from the list. A made text replaces it and
    // needs its own.
    textLength = madeText.size();
  }
  const std::u16string caption = MadeCaption(arguments, index, columns, values);
  // Zero copies add nothing, yet the templates above have run by then, so a blank name or text is
  // refused even for a row that is left out. All copies share the same name, text and caption.
  for (std::size_t copy = 0; copy < copies; ++copy) {
    AddRow(arguments, rows, name, text, textLength, caption);
  }
}

// Needs Making.Serial and Making.TextTemplate to be set, as both are dereferenced without a test.
TListRowsRead MakeSerialRows(const TListArguments& arguments, batch::TBatchRows& rows) {
  const TRowMaking& making = arguments.Making;
  const std::uint64_t count = making.Serial->Count();
  // Refuses a count that is too large before any row is made. Copies can still pass the limit
  // later, and AddRow stops those.
  if (count > batch::kMaxBatchRows) {
    throw TUsageError("--serial gives more rows than a run takes (" +
                      std::to_string(batch::kMaxBatchRows) + ")");
  }
  // Without --name-template each file is named by its number alone.
  const row_template::TRowTemplate byNumber(u"{n}");
  const row_template::TRowTemplate& name = making.NameTemplate ? *making.NameTemplate : byNumber;
  // No columns exist here, so the templates get empty lists of values and work from the number.
  for (std::size_t index = 0; index < count; ++index) {
    const std::u16string madeName = Made(arguments, name, "--name-template", index, {});
    const std::u16string madeText =
        Made(arguments, *making.TextTemplate, "--text-template", index, {});
    const std::u16string caption = MadeCaption(arguments, index, {}, {});
    for (std::size_t copy = 0; copy < making.Copies.value_or(1); ++copy) {
      AddRow(arguments, rows, madeName, madeText, madeText.size(), caption);
    }
  }
  return {};
}

// Works for both readers, which share Feed and Finish. The result of Feed goes back to
// ReadFileChunks for each chunk. A file error becomes a TUsageError with the path in it; rows
// added before the error stay in rows, so a caller must not use them after a throw.
template <typename TReader>
void ReadAll(const TListArguments& arguments, TReader& reader) {
  try {
    files::ReadFileChunks(arguments.Path,
                          [&](std::string_view bytes) { return reader.Feed(bytes); });
  } catch (const files::TFileError& error) {
    throw TUsageError("cannot read '" + arguments.Path + "': " + error.what());
  }
  // Comes after the last chunk and before the callers ask for Reading(), since it closes the input
  // and may still give a row.
  reader.Finish();
}

void TellNul(std::string_view command, const TListArguments& arguments, std::size_t nulLine) {
  // 0 means that no NUL was met.
  if (nulLine == 0) return;
  PrintError(command, "line " + std::to_string(nulLine) + " of '" + arguments.Path +
                          "' holds a NUL character: the list was read up to it, and the "
                          "lines after it were not");
}

// word as one shell word.
std::string ShellWord(std::string_view word) {
  // Within single quotes the shell leaves every character as it is except the single quote. That
  // one closes the quotes, adds an escaped quote and opens them again, so it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// column counts from 1, hence the - 1. With the headers nome and texto, column 2 gives 'texto' in
// quotes; without headers it gives 2.
std::string ColumnOption(const list::TSpreadsheetLook& look, std::size_t column) {
  return look.HeaderNames.empty() ? std::to_string(column)
                                  : ShellWord(text::EncodeUtf8(look.HeaderNames[column - 1]));
}

// What made a file read as a list look like a spreadsheet, and the command that reads it as one.
void TellSpreadsheetLook(std::string_view command, const TListArguments& arguments,
                         const list::TSpreadsheetLook& look) {
  // Each clause adds a comma only when something stands before it, so any mix of the three signs
  // reads well.
  std::string found;
  if (!look.HeaderNames.empty()) {
    std::string names;
    for (const std::u16string& name : look.HeaderNames) {
      names += (names.empty() ? "" : ", ") + text::EncodeUtf8(name);
    }
    found += "a header row (" + names + ")";
  }
  if (look.Fields > 0) {
    found += std::string(found.empty() ? "" : ", ") + std::to_string(look.Fields) +
             " fields a line separated by " + std::string(SeparatorName(look.Separator));
  }
  if (look.Quoted) found += std::string(found.empty() ? "" : ", ") + "fields in quotes";
  std::string csv = "--csv";
  // The columns are suggested only when a number of fields was found. With a header they are given
  // by name, otherwise by number, and ShellWord makes the whole command fit to paste.
  if (look.Fields > 0) {
    csv += " --name-column " + ColumnOption(look, look.NameColumn) + " --text-column " +
           ColumnOption(look, look.TextColumn);
  }
  PrintError(command, "'" + arguments.Path + "' looks like a spreadsheet: " + found +
                          "; it is read as a list, each line's first field the file name and the "
                          "rest its text; to read it as a spreadsheet, add " +
                          csv + " (selvarqr " + std::string(command) + " " +
                          ShellWord(arguments.Path) + " " + csv + " ...)");
}

TListRowsRead ReadListFormat(std::string_view command, const TListArguments& arguments,
                             batch::TBatchRows& rows) {
  const char16_t separator = arguments.Separator.value_or(list::kSemicolon);
  // The row callback needs the reader it is passed to, which does not exist yet while the callback
  // is being made. It goes through this pointer, which must be set before ReadAll feeds the first
  // bytes.
  list::TImportRowReader* current = nullptr;
  std::size_t index = 0;
  list::TImportRowReader reader(
      separator,
      [&](std::u16string_view name, std::u16string_view text) {
        // index moves on for each row that the reader gives, so lines without a row take no
        // number. The length comes from the reader and not from the view text, which is why
        // current is needed.
        AddMadeRow(arguments, rows, index++, name, text, current->RowTextLength(), {}, {},
                   arguments.Making.Copies.value_or(1));
      },
      list::kNoRowLimit, list::kLongestKeptLine);
  current = &reader;
  ReadAll(arguments, reader);
  const list::TListReading reading = reader.Reading();
  // Lines without a row are counted and told once at the end instead of stopping the run.
  if (reading.LinesWithoutRow > 0) {
    PrintError(command, Plural(reading.LinesWithoutRow, "line", "lines") + " of '" +
                            arguments.Path + "' gave no row (no " +
                            std::string(SeparatorName(separator)) +
                            ", or a blank file name or text)");
  }
  if (reading.LooksLikeSpreadsheet) TellSpreadsheetLook(command, arguments, reading.Look);
  TellNul(command, arguments, reading.NulLine);
  // The level is left at its default, because a plain list builds no content that could ask for
  // more.
  return {reading.NulLine};
}

// Tells only what the reader worked out by itself; a separator or header that the user gave is not
// repeated. A detected answer may also be that there is no header.
void TellDetection(std::string_view command, const TListArguments& arguments,
                   const list::TSpreadsheetReading& reading) {
  if (reading.SeparatorDetected) {
    PrintError(command, "'" + arguments.Path + "': separator detected: " +
                            std::string(SeparatorName(reading.Separator)));
  }
  if (!reading.HeaderDetected) return;
  if (!reading.Header) {
    PrintError(command, "'" + arguments.Path + "': the first record is data, not a header");
    return;
  }
  std::string names;
  for (const std::u16string& name : reading.HeaderNames) {
    names += (names.empty() ? "" : ", ") + text::EncodeUtf8(name);
  }
  PrintError(command, "'" + arguments.Path + "': the first record is a header (" + names + ")");
}

TListRowsRead ReadSpreadsheet(std::string_view command, const TListArguments& arguments,
                              batch::TBatchRows& rows) {
  const TRowMaking& making = arguments.Making;
  list::TSpreadsheetOptions options = arguments.Sheet;
  options.Separator = arguments.Separator;
  // The fields read for each row: the content's, then the templates' columns, then the copies'.
  options.FieldColumns = arguments.Content.Columns;
  // Kept before more columns are added, as it is where the template values start within each row's
  // fields. Two content fields, one template column and a copies column put the templates at 2 and
  // the copies at 3.
  const std::size_t contentFields = options.FieldColumns.size();
  const std::vector<std::u16string> templateColumns = making.TemplateColumns();
  for (const std::u16string& column : templateColumns) {
    options.FieldColumns.push_back(list::TColumnChoice::ByName(column));
  }
  if (making.CopiesColumn) options.FieldColumns.push_back(*making.CopiesColumn);
  // A made text does not need the text column: any field read makes the reader leave it. Read
  // by fields for the templates or the copies, the row's text is the text column's field.
  if (making.TextTemplate) options.FieldColumns.push_back(options.NameColumn);
  // Has to be worked out after the columns above are added, since it asks whether there are any.
  // The text column then goes last, where the callback finds it with back().
  const bool textByField =
      !making.TextTemplate && !arguments.Content.Kind && !options.FieldColumns.empty();
  if (textByField) options.FieldColumns.push_back(options.TextColumn);
  content::TMinimumLevel level = content::TMinimumLevel::kL;
  list::TSpreadsheetReader* current = nullptr;
  // Counts the rows taken, from 0, and gives both the template numbers and the row numbers in
  // messages.
  std::size_t index = 0;
  list::TSpreadsheetReader reader(
      options,
      [&](std::u16string_view name, std::u16string_view text) {
        const std::vector<std::u16string>& fields = current->FieldValues();
        // A blank text gives no row, as the text column read directly gives none.
        if (textByField && text::IsBlank(fields.back())) return;
        // Skips the content's fields and stops before the copies, so values lines up with
        // templateColumns one to one.
        const std::span<const std::u16string> values =
            std::span(fields).subspan(contentFields, templateColumns.size());
        const std::size_t row = index++;
        const std::size_t copies =
            making.CopiesColumn
                ? RowCopies(fields[contentFields + templateColumns.size()], row + 1, arguments.Path)
                : making.Copies.value_or(1);
        // The text argument is passed over here, because reading any field makes the reader leave
        // the text column alone; length and text both come from the field.
        if (textByField) {
          const std::u16string& field = fields.back();
          return AddMadeRow(arguments, rows, row, name, field, field.size(), templateColumns,
                            values, copies);
        }
        if (!arguments.Content.Kind) {
          return AddMadeRow(arguments, rows, row, name, text, current->RowTextLength(),
                            templateColumns, values, copies);
        }
        // RowContent reads only the content's fields, the first ones.
        const content::TBuiltContent built =
            RowContent(arguments.Content, fields, row + 1, name, arguments.Path);
        const std::u16string made = text::DecodeUtf8(built.Text).value_or(u"");
        // Keeps the highest minimum that any row's content asks for, rows with 0 copies included.
        // It is returned once for the whole list.
        level = std::max(level, built.MinimumLevel);
        AddMadeRow(arguments, rows, row, name, made, made.size(), templateColumns, values, copies);
      },
      list::kNoRowLimit, list::kLongestKeptLine);
  // From here on the callback may run; nothing is fed to the reader earlier.
  current = &reader;
  try {
    ReadAll(arguments, reader);
  } catch (const list::TSpreadsheetColumnError& error) {
    throw TUsageError("'" + arguments.Path + "': " + error.what());
  }
  const list::TSpreadsheetReading reading = reader.Reading();
  TellDetection(command, arguments, reading);
  // Bad records are skipped and told together. The reader may keep fewer line numbers than it
  // counts, and Lines shows that with dots.
  if (reading.MalformedRecords > 0) {
    PrintError(command, Plural(reading.MalformedRecords, "record", "records") + " of '" +
                            arguments.Path +
                            "' were malformed or gave no row (too few fields, a blank file name "
                            "or text, or broken quotes), from line " +
                            Lines(reading.MalformedLines, reading.MalformedRecords));
  }
  TellNul(command, arguments, reading.NulLine);
  return {reading.NulLine, level};
}

}  // namespace

const std::string_view kListOptionsHelp =
    "  --separator SEP       semicolon (default), comma or tab, or the character itself\n"
    "  --csv                 read LIST as a spreadsheet file (CSV or tab-separated, as\n"
    "                        LibreOffice, Excel and Google Sheets write it): quoted fields,\n"
    "                        separators and line breaks inside quotes; the separator is\n"
    "                        detected unless given\n"
    "  --header yes|no|auto  whether the first record names the columns (default auto: yes when\n"
    "                        its file-name or text field is a word such as ficheiro, nome,\n"
    "                        file, name, texto, text, código or code)\n"
    "  --name-column N|NAME  the column of the file names, by number or header name (default 1)\n"
    "  --text-column N|NAME  the column of the texts (default 2); other columns are ignored\n";

// The handlers keep a reference to arguments, which must stay in place until parsing is over.
std::vector<TOption> ListOptionTable(TListArguments& arguments) {
  std::vector<TOption> table = {
      {"--separator", "", true,
       [&](const std::string& value) { arguments.Separator = ParseSeparator(value); }},
      {"--csv", "", false, [&](const std::string&) { arguments.Csv = true; }},
      {"--header", "", true,
       [&](const std::string& value) {
         arguments.Sheet.Header = ParseHeader(value);
         // Sheet holds defaults, so a value alone does not show whether the user gave it:
         // --name-column 1 looks like no option at all. The flag lets CheckListArguments refuse
         // these options without --csv.
         arguments.SheetOptionGiven = true;
       }},
      {"--name-column", "", true,
       [&](const std::string& value) {
         arguments.Sheet.NameColumn = ParseColumn("--name-column", value);
         arguments.SheetOptionGiven = true;
       }},
      {"--text-column", "", true,
       [&](const std::string& value) {
         arguments.Sheet.TextColumn = ParseColumn("--text-column", value);
         arguments.SheetOptionGiven = true;
         // A second flag for this option alone, because --content makes the texts itself and does
         // not go with a text column.
         arguments.TextColumnGiven = true;
       }},
  };
  const std::vector<TOption> content = ContentOptionTable(arguments.Content);
  table.insert(table.end(), content.begin(), content.end());
  const std::vector<TOption> making = RowMakingOptionTable(arguments.Making);
  table.insert(table.end(), making.begin(), making.end());
  return table;
}

// Runs after parsing and before ReadListRows. An empty Path means that the rows come from
// --serial, which is why --csv and --separator are refused without a list.
void CheckListArguments(const TListArguments& arguments, bool copiesAllowed) {
  if (arguments.SheetOptionGiven && !arguments.Csv) {
    throw TUsageError("--header, --name-column and --text-column read a spreadsheet: add --csv");
  }
  CheckContentColumns(arguments.Content, arguments.Csv, arguments.TextColumnGiven);
  CheckRowMaking(arguments.Making, !arguments.Path.empty(), arguments.Csv,
                 arguments.Content.Kind != nullptr, copiesAllowed);
  if (arguments.Path.empty() && (arguments.Csv || arguments.Separator)) {
    throw TUsageError("--csv and --separator read a LIST: give one");
  }
}

TListRowsRead ReadListRows(std::string_view command, const TListArguments& arguments,
                           batch::TBatchRows& rows) {
  // Comes before the first row is added, so that no caption is given to rows before it is told to
  // keep them.
  if (!arguments.Making.CaptionTemplates.empty()) rows.KeepCaptions();
  // MakeSerialRows counts on a serial range here, so an empty Path without one must have been
  // refused earlier.
  if (arguments.Path.empty()) return MakeSerialRows(arguments, rows);
  return arguments.Csv ? ReadSpreadsheet(command, arguments, rows)
                       : ReadListFormat(command, arguments, rows);
}

// Explains a list that gave no rows. For a plain list it names the separator in use, semicolon
// unless one was given, since a wrong separator leaves every line without a row.
std::string NoRowReason(const TListArguments& arguments) {
  if (arguments.Csv) {
    return "no record holds a file name and a text in the chosen columns" +
           std::string(arguments.Making.CopiesColumn ? ", or every row's copies are 0" : "");
  }
  return "no line holds a file name, the " +
         std::string(SeparatorName(arguments.Separator.value_or(list::kSemicolon))) +
         " separator and a text";
}

}  // namespace cli
