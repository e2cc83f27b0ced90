#include <gtest/gtest.h>

#include "ui/common/text_conversion.h"
#include "ui/list_window/cell_text.h"

namespace {

TEST(ListWindowCellText, LineBreaksOfEveryKindCountOnceAndBecomeCrLfFromTheEditor) {
  struct Case {
    const char16_t* cell;
    int lines;
    const char16_t* editorText;  // as the editor holds the cell
  };
  for (const Case c :
       {Case{u"", 1, u""}, Case{u"um", 1, u"um"}, Case{u"um\r\ndois", 2, u"um\ndois"},
        Case{u"um\rdois\ntres", 3, u"um\ndois\ntres"}, Case{u"\r\n\r\n", 3, u"\n\n"},
        Case{u"\n\r", 3, u"\n\n"}}) {
    SCOPED_TRACE(ui::ToQString(c.cell).toStdString());
    EXPECT_EQ(ui::CellLineCount(c.cell), c.lines);
    EXPECT_EQ(ui::CellEditorText(ui::ToQString(c.cell)), ui::ToQString(c.editorText));
  }
  // What the editor's document gives back: paragraph and line separators are line breaks too,
  // and every other character (a no-break space included) stays as typed.
  EXPECT_EQ(ui::CellFromEditorText(QStringLiteral("a\u2029b\u2028c\nd\u00A0e")),
            QStringLiteral("a\r\nb\r\nc\r\nd\u00A0e"));
  EXPECT_EQ(ui::CellDisplayText(QStringLiteral("a\r\nb")), QStringLiteral("a\u2028b"));
}

}  // namespace
