/*
 * Swaps the line breaks inside one cell for marks before writing, and the marks for CR LF after
 * reading.
 */
#include "list/line_breaks.h"

namespace list {

std::u16string MarkLineBreaks(std::u16string_view cell) {
  std::u16string marked;
  marked.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char16_t c = cell[i];
    if (c == u'\r' || c == u'\n') {
      marked.push_back(kLineBreakMark);
      // CR LF is one break and gets one mark; without this skip it would come back as two breaks.
      if (c == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n') ++i;
    } else {
      marked.push_back(c);
    }
  }
  return marked;
}

std::u16string_view RestoreLineBreaks(std::u16string_view cell, std::u16string& storage) {
  if (cell.find(kLineBreakMark) == std::u16string_view::npos) return cell;
  // The cell must not lie in storage itself, which is emptied before the cell is read.
  storage.clear();
  for (const char16_t c : cell) {
    if (c == kLineBreakMark) {
      storage.append(kLineBreak);
    } else {
      storage.push_back(c);
    }
  }
  return storage;
}

}  // namespace list
