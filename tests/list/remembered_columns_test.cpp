// The import dialog opens on the columns last chosen where the new file has them, and on the
// guessed ones where it does not.

#include "list/remembered_columns.h"

#include <gtest/gtest.h>

namespace {

using list::TRememberedColumn;

const std::vector<std::u16string> kProducts = {u"Código", u"Produto", u"Preço", u"URL"};

// An empty Header stands for a file without one, Fields is its number of columns, and columns
// count from 1. A remembered column with an empty name was chosen by number and is used only for a
// file without a header.
struct TStartCase {
  const char* Name;
  std::optional<TRememberedColumn> Remembered;
  std::vector<std::u16string> Header;
  std::size_t Fields, Guess, Expected;
};

// A name found in the new header wins over the remembered number: Produto was column 1 and opens
// on 2, where it now stands.
const TStartCase kCases[] = {
    {"nothing_remembered_takes_the_guess", std::nullopt, kProducts, 4, 4, 4},
    {"a_header_name_found_elsewhere", TRememberedColumn{u"Produto", 1}, kProducts, 4, 4, 2},
    {"a_header_name_absent_takes_the_guess", TRememberedColumn{u"Nome", 2}, kProducts, 4, 4, 4},
    {"a_header_name_in_a_file_without_header", TRememberedColumn{u"Produto", 2}, {}, 4, 3, 3},
    {"a_number_in_a_file_without_header", TRememberedColumn{u"", 3}, {}, 4, 2, 3},
    {"a_number_past_the_fields", TRememberedColumn{u"", 5}, {}, 4, 2, 2},
    {"a_number_in_a_file_with_a_header", TRememberedColumn{u"", 3}, kProducts, 4, 4, 4},
    {"a_guess_past_the_fields_takes_the_order", std::nullopt, {}, 2, 4, 2},
};

class StartColumnTest : public testing::TestWithParam<TStartCase> {};

TEST_P(StartColumnTest, OpensOnTheRememberedColumnWhereTheFileHasIt) {
  const TStartCase& c = GetParam();
  // The last argument is the column by order, used when the guess lies past the fields too: 2
  // fields and a guess of 4 give 2.
  EXPECT_EQ(list::StartColumn(c.Remembered, c.Header, c.Fields, c.Guess, 2), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartColumnTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// HeaderNames stays filled throughout, so the Header flag alone decides whether the name is kept.
TEST(ColumnToRememberTest, ByHeaderNameWhenTheFileHadAHeaderElseByNumber) {
  list::TSpreadsheetReading reading;
  reading.HeaderNames = kProducts;
  reading.Header = true;
  EXPECT_EQ(list::ColumnToRemember(2, reading), (TRememberedColumn{u"Produto", 2}));
  reading.Header = false;  // the first record was data after all
  EXPECT_EQ(list::ColumnToRemember(2, reading), (TRememberedColumn{u"", 2}));
}

}  // namespace
