#include "ui/list_window/cell_text.h"

namespace ui {
namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

// Calls onBreak() for each line break of cell (CR LF counting once) and onChar(c) for every
// other character.
template <class TBreak, class TChar>
void ForEachBreak(std::u16string_view cell, TBreak onBreak, TChar onChar) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == kCR && i + 1 < cell.size() && cell[i + 1] == kLF) {
      onBreak();
      ++i;
    } else if (cell[i] == kCR || cell[i] == kLF) {
      onBreak();
    } else {
      onChar(cell[i]);
    }
  }
}

QString ReplaceBreaks(const QString& cell, QChar lineBreak) {
  const std::u16string_view view(reinterpret_cast<const char16_t*>(cell.utf16()),
                                 static_cast<std::size_t>(cell.size()));
  QString result;
  result.reserve(cell.size());
  ForEachBreak(
      view, [&] { result += lineBreak; }, [&](char16_t c) { result += QChar(c); });
  return result;
}

}  // namespace

int CellLineCount(std::u16string_view cell) {
  // One pass with a cheap test first: every row is scanned after each edit, and almost every
  // character lies above CR and LF.
  int lines = 1;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char16_t c = cell[i];
    if (c > kCR) continue;
    if (c == kLF) {
      ++lines;
    } else if (c == kCR) {
      ++lines;
      if (i + 1 < cell.size() && cell[i + 1] == kLF) ++i;
    }
  }
  return lines;
}

QString CellDisplayText(const QString& cell) {
  if (!cell.contains(kCR) && !cell.contains(kLF)) return cell;
  return ReplaceBreaks(cell, QChar::LineSeparator);
}

QString CellEditorText(const QString& cell) {
  return ReplaceBreaks(cell, QChar(kLF));
}

QString CellFromEditorText(const QString& editorText) {
  QString result;
  result.reserve(editorText.size());
  for (QChar c : editorText) {
    if (c == kLF || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      result += QStringLiteral("\r\n");
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace ui
