// A spreadsheet's export chosen as a list is recognised by its look, and a list is not; the
// columns offered are the likely file name's and text's.

#include "list/spreadsheet_look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Columns count from 1. Separator is compared only where Fields is above 0, and NameColumn and
// TextColumn only where Looks is true. Fields may be 0 for an export as well, as in the case of
// two quoted fields on each line.
struct TLookCase {
  const char* Name;
  std::vector<std::u16string> Lines;
  bool Looks;
  char16_t Separator;
  std::size_t Fields;
  std::vector<std::u16string> Header;
  std::size_t NameColumn, TextColumn;
};

// An equal number of separators on each line is not enough to look like an export: the lists with
// a semicolon inside their addresses and with words over words both give 3 fields and are still
// lists. A header over prices and links is an export even without a known word.
const TLookCase kCases[] = {
    {"libreoffice_export_with_header_and_quotes",
     {u"Código;Produto;Preço;URL", u"A-1;\"Açúcar mascavado 1 kg\";18,13 €;https://loja.pt/a1",
      u"A-2;\"Farinha T65\";2,10 €;https://loja.pt/a2"},
     true,
     u';',
     4,
     {u"Código", u"Produto", u"Preço", u"URL"},
     1,
     4},
    {"header_without_a_known_word_over_prices_and_links",
     {u"SKU,Artigo,Preço,Endereço", u"1,Sal,\"0,80\",https://loja.pt/1",
      u"2,Pimenta,\"1,20\",https://loja.pt/2"},
     true,
     u',',
     4,
     {u"SKU", u"Artigo", u"Preço", u"Endereço"},
     1,
     4},
    {"file_and_text_columns_named",
     {u"ID\tFicheiro\tTexto", u"1\tfoto1\tolá", u"2\tfoto2\tadeus"},
     true,
     u'\t',
     3,
     {u"ID", u"Ficheiro", u"Texto"},
     2,
     3},
    {"quoted_fields_without_header", {u"\"a\";\"um\"", u"\"b\";\"dois\""}, true, u';', 0, {}, 1, 2},
    {"plain_list",
     {u"foto1;https://a.pt/?x=1", u"foto2;https://a.pt/?x=2"},
     false,
     u';',
     0,
     {},
     1,
     2},
    {"list_whose_texts_hold_separators",
     {u"foto1;https://a.pt/?x=1;y=2", u"foto2;https://a.pt/?x=2;y=3"},
     false,
     u';',
     3,
     {},
     1,
     2},
    {"words_over_words_are_a_list",
     {u"caixa;azul;grande", u"saco;verde;pequeno"},
     false,
     u';',
     3,
     {},
     1,
     2},
    {"one_line", {u"Código;Produto;Preço"}, false, u';', 0, {}, 1, 2},
};

class SpreadsheetLookTest : public testing::TestWithParam<TLookCase> {};

TEST_P(SpreadsheetLookTest, SaysWhatItSees) {
  const TLookCase& c = GetParam();
  const list::TSpreadsheetLook look = list::LookAtLines(c.Lines);
  EXPECT_EQ(look.Looks, c.Looks);
  EXPECT_EQ(look.Fields, c.Fields);
  if (c.Fields > 0) {
    EXPECT_EQ(look.Separator, c.Separator);
  }
  // Compared for lists too, which must come back without header names, since their first line is a
  // row like the others.
  EXPECT_EQ(look.HeaderNames, c.Header);
  // In the first case the columns are 1 and 4, so the link is offered as the text rather than the
  // product's name.
  if (c.Looks) {
    EXPECT_EQ(look.NameColumn, c.NameColumn);
    EXPECT_EQ(look.TextColumn, c.TextColumn);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadsheetLookTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
