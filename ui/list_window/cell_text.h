#pragma once
// Line breaks of a grid cell as the grid shows and edits them. A cell stores its breaks as CR LF
// (a lone CR or LF counts as one break too); the painter and the editor have their own forms.

#include <QString>
#include <string_view>

namespace ui {

// How many lines the cell shows: one more than its line breaks (an empty cell shows one).
int CellLineCount(std::u16string_view cell);

// The cell with each line break as the painter's line separator.
QString CellDisplayText(const QString& cell);

// The cell with each line break as a single LF, as the editor holds it.
QString CellEditorText(const QString& cell);

// The editor's text back as a cell: LF, and the paragraph and line separators a text document
// may hold, become CR LF.
QString CellFromEditorText(const QString& editorText);

}  // namespace ui
