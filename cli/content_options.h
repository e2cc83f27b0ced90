#pragma once
// A batch whose texts are made from named columns: --content KIND --field NAME=COLUMN..., each
// row's fields given to the content builder of KIND (a Wi-Fi network, a contact, a SEPA
// transfer...). A row whose fields are refused stops the run before anything is written.

#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"
#include "content/built_content.h"
#include "content/content_kinds.h"
#include "list/spreadsheet_reader.h"
#include "qr/qr_code_symbol.h"

namespace cli {

struct TContentColumns {
  const content::TContentKind* Kind = nullptr;  // none: the texts are in the text column
  std::vector<std::string> Fields;              // by --field, in order
  std::vector<list::TColumnChoice> Columns;     // the column of each of Fields
};

// --content and --field (which may be given once for each field), applied to columns.
std::vector<TOption> ContentOptionTable(TContentColumns& columns);

extern const std::string_view kContentOptionsHelp;

// Refuses --field without --content, --content without --csv, without any --field, with
// --text-column, and a field that KIND does not have. Throws TUsageError.
void CheckContentColumns(const TContentColumns& columns, bool csv, bool textColumnGiven);

// The text of row number row (from 1, named name) of list made from its fields (in the order of
// columns.Fields). Throws TUsageError naming the row and the field refused.
content::TBuiltContent RowContent(const TContentColumns& columns,
                                  const std::vector<std::u16string>& values, std::size_t row,
                                  std::u16string_view name, const std::string& list);

// level, or minimum when that is higher.
qr::TQRCodeLevel AtLeast(qr::TQRCodeLevel level, content::TMinimumLevel minimum);

}  // namespace cli
