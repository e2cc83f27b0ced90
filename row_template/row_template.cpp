/*
 * Parses a template once into an ordered list of pieces and joins them again for each row. The
 * constructor splits literal text from brace fields and hands each field to AddField, which
 * records a number piece or a column piece. Column pieces hold an index into the list of distinct
 * names, so the values given to Expand must follow that list's order. Expand changes no state and
 * can be repeated for any number of rows.
 */
#include "row_template/row_template.h"

#include <algorithm>

#include "text/trim.h"
#include "text/utf8.h"

namespace row_template {
namespace {

constexpr std::u16string_view kNumberField = u"n";
constexpr std::size_t kWidestNumber = 20;  // the digits of the largest 64-bit number

std::string Quoted(std::u16string_view field) {
  std::string quoted(1, '{');
  return quoted.append(text::EncodeUtf8(field)).append(1, '}');
}

// The width of a number field's format ("05"), or 0 when it is not 0 then 1 to 20.
std::size_t Width(std::u16string_view format) {
  // The size test admits one or two digits after the 0: "05" gives 5 and "020" gives 20, while
  // "00" and "021" give 0, which the caller rejects.
  if (format.size() < 2 || format.size() > 3 || format[0] != u'0') return 0;
  std::size_t width = 0;
  for (const char16_t c : format.substr(1)) {
    if (c < u'0' || c > u'9') return 0;
    width = width * 10 + static_cast<std::size_t>(c - u'0');
  }
  return width <= kWidestNumber ? width : 0;
}

}  // namespace

TRowTemplate::TRowTemplate(std::u16string_view text) {
  std::u16string literal;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Doubled braces are tested first, or {{ would open a field. In {{{n}}} the first pair is a
    // literal brace, {n} a field and the last pair a literal brace.
    if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
      literal += c;
      ++i;
      continue;
    }
    if (c == u'}') {
      throw TTemplateError("a } without its { (write }} for a brace)",
                           "uma } sem a sua { (escreve }} para uma chaveta)");
    }
    if (c != u'{') {
      literal += c;
      continue;
    }
    const std::size_t close = text.find(u'}', i + 1);
    if (close == std::u16string_view::npos) {
      throw TTemplateError("a { that is not closed (write {{ for a brace)",
                           "uma { que não é fechada (escreve {{ para uma chaveta)");
    }
    // The text before a field must be stored before the field, as Expand follows the order of the
    // pieces.
    if (!literal.empty()) FPieces.push_back({TPiece::TKind::kLiteral, std::move(literal)});
    // A moved-from string has no specified content, so it is emptied before reuse.
    literal.clear();
    AddField(text.substr(i + 1, close - i - 1));
    i = close;
  }
  if (!literal.empty()) FPieces.push_back({TPiece::TKind::kLiteral, std::move(literal)});
}

void TRowTemplate::AddField(std::u16string_view field) {
  const std::u16string name(text::Trim(field));
  if (name.empty()) {
    throw TTemplateError("an empty {}: write {n}, {n:05} or a column's name",
                         "umas {} vazias: escreve {n}, {n:05} ou o nome de uma coluna");
  }
  if (name == kNumberField) {
    FUsesNumber = true;
    FPieces.push_back({TPiece::TKind::kNumber, {}, 0});
    return;
  }
  // The prefix is tested before the column lookup, so a column whose header starts with n: cannot
  // be named in a template.
  if (name.starts_with(u"n:")) {
    const std::size_t width = Width(std::u16string_view(name).substr(2));
    if (width == 0) {
      throw TTemplateError(
          Quoted(name) + ": the number's width is 0 and 1 to 20 digits, as {n:05}",
          Quoted(name) + ": a largura do número é 0 e 1 a 20 dígitos, como {n:05}");
    }
    FUsesNumber = true;
    FPieces.push_back({TPiece::TKind::kNumber, {}, width});
    return;
  }
  const auto found = std::find(FColumns.begin(), FColumns.end(), name);
  // Taken before push_back, which may invalidate found. For a new name it equals the current size,
  // the index the name is about to get: {A}{B}{A} yields columns 0, 1, 0.
  const std::size_t column = static_cast<std::size_t>(found - FColumns.begin());
  if (found == FColumns.end()) FColumns.push_back(name);
  FPieces.push_back({TPiece::TKind::kColumn, {}, 0, column});
}

std::u16string TRowTemplate::Expand(std::uint64_t number,
                                    std::span<const std::u16string> values) const {
  std::u16string made;
  for (const TPiece& piece : FPieces) {
    switch (piece.Kind) {
      case TPiece::TKind::kLiteral:
        made += piece.Literal;
        break;
      case TPiece::TKind::kNumber: {
        const std::string digits = std::to_string(number);
        // The width is a minimum: with width 5, 42 becomes 00042 and 123456 stays whole.
        if (digits.size() < piece.Width) made.append(piece.Width - digits.size(), u'0');
        made.append(digits.begin(), digits.end());
        break;
      }
      case TPiece::TKind::kColumn:
        // The value goes in as it is; braces inside it are not parsed again.
        if (piece.Column < values.size()) made += values[piece.Column];
        break;
    }
  }
  return made;
}

}  // namespace row_template
