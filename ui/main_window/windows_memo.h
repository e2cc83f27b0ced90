#pragma once
// A multi-line text box that behaves like a Windows memo: the rest of the program sees its text
// with CR LF line breaks and every other character as it stands (a no-break space, U+2028), a line
// break counts 2 towards the length, typing and pasting stop at a length limit (text set by the
// program may be longer), Tab and Shift+Tab move the focus, and Changed fires only on a real
// change.

#include <QPlainTextEdit>
#include <string>

namespace ui {

class TWindowsMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  TWindowsMemo(int maxTypedLength, QWidget* parent);

  // The text with CR LF line breaks, every other character as typed.
  const std::u16string& Text() const { return FText; }
  // UTF-16 code units, a line break counting 2.
  int TextLength() const { return static_cast<int>(FText.size()); }
  // Sets the text without the typing limit; nothing happens when it equals the current text.
  // A lone CR or LF becomes a line break.
  void SetText(const std::u16string& text);

 signals:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // How many code units may still be typed in place of the current selection.
  int Room() const;
  void KeepGlyphs(int position, int removed, int added);
  void OnContentsChanged();

  int FMaxTypedLength;
  std::u16string FText;
};

}  // namespace ui
