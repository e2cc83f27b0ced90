#pragma once
// Whether the first lines of a file chosen as a list look like a spreadsheet's export (a header
// row of words, most lines with the same three or more fields, fields in quotes), and which of
// its columns would likely be the file name and the text: a list reading takes such a file's
// header for a row and every field after the first for the text, and makes wrong codes.

#include <cstddef>
#include <string>
#include <vector>

namespace list {

struct TSpreadsheetLook {
  bool Looks = false;
  char16_t Separator = u';';                // the one that splits most lines alike
  std::size_t Fields = 0;                   // the count of fields most lines have
  bool Quoted = false;                      // most lines hold fields in quotes
  std::vector<std::u16string> HeaderNames;  // the first line's fields when they are words
  std::size_t NameColumn = 1;               // the likely file name's and text's columns, from 1
  std::size_t TextColumn = 2;
};

// lines: the first lines of the file that are not blank, as decoded.
TSpreadsheetLook LookAtLines(const std::vector<std::u16string>& lines);

}  // namespace list
