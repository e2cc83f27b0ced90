/*
 * Makes a row's text from named spreadsheet columns. The option handlers gather the kind and the
 * field and column pairs in TContentColumns, CheckContentColumns judges them together after
 * parsing, and RowContent builds each row's text. Fields and Columns run in parallel, and
 * RowContent expects its values in that same order.
 */
#include "cli/content_options.h"

#include <algorithm>

#include "cli/usage_error.h"
#include "content/content_error.h"
#include "text/utf8.h"

namespace cli {
namespace {

// The address of the result is kept in TContentColumns::Kind, so it must refer to an entry that
// outlives the parsing.
const content::TContentKind& KindNamed(const std::string& name) {
  const content::TContentKind* kind = content::FindContentKind(name);
  if (kind != nullptr) return *kind;
  throw TUsageError("--content takes " + content::ContentKindNames() + ", not '" + name + "'");
}

void AddField(TContentColumns& columns, const std::string& value) {
  // The first "=" splits, so a header may hold one itself: "name=a=b" is the field name and the
  // column "a=b".
  const std::size_t equals = value.find('=');
  if (equals == 0 || equals == std::string::npos || equals + 1 == value.size()) {
    throw TUsageError("--field takes NAME=COLUMN (a column number or header name), not '" + value +
                      "'");
  }
  const std::string name = value.substr(0, equals);
  // Refused because RowContent fills a map by field name, where a second value would replace the
  // first.
  if (std::find(columns.Fields.begin(), columns.Fields.end(), name) != columns.Fields.end()) {
    throw TUsageError("--field " + name + " given twice");
  }
  const std::string column = value.substr(equals + 1);
  // Digits alone mean a column number, so "2" is the second column and "2b" a header. A number
  // outside the range, such as "0", goes on as a header name.
  const std::optional<int> number = column.find_first_not_of("0123456789") == std::string::npos
                                        ? WholeNumber(column, 1, 1000000)
                                        : std::nullopt;
  columns.Fields.push_back(name);
  columns.Columns.push_back(
      number ? list::TColumnChoice::ByNumber(*number)
             : list::TColumnChoice::ByName(text::DecodeUtf8(column).value_or(u"\uFFFD")));
}

}  // namespace

const std::string_view kContentOptionsHelp =
    "  --content KIND        with --csv: make each row's text from named columns instead of\n"
    "                        the text column, as 'selvarqr text KIND' makes it (wifi, contact,\n"
    "                        email, phone, sms, geo, sepa, gs1); a row whose fields are refused\n"
    "                        stops the run before anything is written; sepa raises the level\n"
    "                        to M\n"
    "  --field NAME=COLUMN   the column (number or header name) of the field NAME of KIND (the\n"
    "                        names of 'selvarqr text KIND --help'), once for each field used\n";

std::vector<TOption> ContentOptionTable(TContentColumns& columns) {
  return {
      {"--content", "", true, [&](const std::string& value) { columns.Kind = &KindNamed(value); }},
      {"--field", "", true, [&](const std::string& value) { AddField(columns, value); }, true},
  };
}

// Run after parsing because --field may come before --content, so AddField cannot know the kind
// yet.
void CheckContentColumns(const TContentColumns& columns, bool csv, bool textColumnGiven) {
  if (!columns.Kind) {
    if (!columns.Fields.empty())
      throw TUsageError("--field names a field of --content KIND: add it");
    return;
  }
  if (!csv) throw TUsageError("--content reads named columns of a spreadsheet: add --csv");
  if (textColumnGiven) throw TUsageError("--content makes the text: leave out --text-column");
  if (columns.Fields.empty()) {
    throw TUsageError("--content " + std::string(columns.Kind->Name) +
                      " needs the columns of its fields (--field NAME=COLUMN)");
  }
  for (const std::string& field : columns.Fields) {
    if (content::FindField(*columns.Kind, field) == nullptr) {
      throw TUsageError("--field: " + std::string(columns.Kind->Name) + " has no field '" + field +
                        "' (see 'selvarqr text " + std::string(columns.Kind->Name) + " --help')");
    }
  }
}

content::TBuiltContent RowContent(const TContentColumns& columns,
                                  const std::vector<std::u16string>& values, std::size_t row,
                                  std::u16string_view name, const std::string& list) {
  content::TFieldValues fields;
  // Stops at the shorter list; a field without a value stays out of the map, and Build judges its
  // absence.
  for (std::size_t i = 0; i < columns.Fields.size() && i < values.size(); ++i) {
    fields[columns.Fields[i]] = text::EncodeUtf8(values[i]);
  }
  try {
    return columns.Kind->Build(fields);
  } catch (const content::TContentError& error) {
    // Turned into a usage error that names the list and row, so the caller reports it like other
    // bad input.
    throw TUsageError("'" + list + "', row " + std::to_string(row) + " (" + text::EncodeUtf8(name) +
                      "): " + error.what());
  }
}

// Correct only while both enums number the levels alike, rising with strength.
qr::TQRCodeLevel AtLeast(qr::TQRCodeLevel level, content::TMinimumLevel minimum) {
  return std::max(level, static_cast<qr::TQRCodeLevel>(static_cast<int>(minimum)));
}

}  // namespace cli
