#pragma once
// A text with fields in braces, made again for each row: {n} is the row's number, {n:05} the
// number with zeros before it up to 5 digits (widths 1 to 20), {Código} the row's value in the
// spreadsheet column whose header is Código (spaces around a name do not count, so {n} always
// means the number); {{ and }} are a brace itself. Parsed once, expanded for every row.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace row_template {

// What is wrong with a template, in English and in Portuguese.
class TTemplateError : public std::runtime_error {
 public:
  TTemplateError(const std::string& english, std::string portuguese)
      : std::runtime_error(english), FPortuguese(std::move(portuguese)) {}
  const std::string& Portuguese() const { return FPortuguese; }

 private:
  std::string FPortuguese;
};

class TRowTemplate {
 public:
  // Throws TTemplateError for an unclosed {, a lone }, an empty {} and a {n:...} whose width is
  // not 0 followed by 1 to 20.
  explicit TRowTemplate(std::u16string_view text);

  // The columns its fields name, each once, in the order they first appear.
  const std::vector<std::u16string>& Columns() const { return FColumns; }
  bool UsesNumber() const { return FUsesNumber; }

  // The text for the row numbered number whose value in Columns()[i] is values[i] (a value
  // missing from values is empty).
  std::u16string Expand(std::uint64_t number, std::span<const std::u16string> values) const;

 private:
  struct TPiece {
    enum class TKind { kLiteral, kNumber, kColumn } Kind;
    std::u16string Literal;
    std::size_t Width = 0;   // kNumber: digits at least
    std::size_t Column = 0;  // kColumn: into FColumns
  };
  void AddField(std::u16string_view field);

  std::vector<TPiece> FPieces;
  std::vector<std::u16string> FColumns;
  bool FUsesNumber = false;
};

}  // namespace row_template
