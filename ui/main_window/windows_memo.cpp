#include "ui/main_window/windows_memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "ui/common/text_conversion.h"

namespace ui {
namespace {

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kParagraphSeparator = 0x2029;  // how the raw text and a selection show a break
constexpr int kLineBreakLength = 2;

// Qt's own text uses LF alone; every line break here becomes CR LF.
std::u16string WithCrLf(const QString& qtText) {
  std::u16string text;
  text.reserve(static_cast<std::size_t>(qtText.size()) + 64);
  for (QChar c : qtText) {
    const char16_t unit = c.unicode();
    if (unit == kLineFeed || unit == kParagraphSeparator) {
      text += u"\r\n";
    } else {
      text += unit;
    }
  }
  return text;
}

// CR LF, lone CR and lone LF each become Qt's LF.
QString WithLf(const std::u16string& text) {
  QString qtText;
  qtText.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kCarriageReturn) {
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      qtText += QChar(kLineFeed);
    } else {
      qtText += QChar(text[i]);
    }
  }
  return qtText;
}

int CrLfLength(const QString& qtText) {
  return static_cast<int>(WithCrLf(qtText).size());
}

// The longest prefix of qtText whose CR LF length fits room; a line break is never split.
QString CutToFit(const QString& qtText, int room) {
  int used = 0;
  qsizetype kept = 0;
  for (; kept < qtText.size(); ++kept) {
    const char16_t unit = qtText[kept].unicode();
    const int length = unit == kLineFeed || unit == kParagraphSeparator ? kLineBreakLength : 1;
    if (used + length > room) break;
    used += length;
  }
  // Do not leave half of a surrogate pair behind.
  if (kept > 0 && kept < qtText.size() && qtText[kept - 1].isHighSurrogate()) --kept;
  return qtText.left(kept);
}

}  // namespace

TWindowsMemo::TWindowsMemo(int maxTypedLength, QWidget* parent)
    : QPlainTextEdit(parent), FMaxTypedLength(maxTypedLength) {
  // A Windows memo draws plain glyphs without ligatures or kerning; skipping the shaping of scripts
  // that do not need it also keeps a keystroke in a long paragraph cheap.
  QFont plainGlyphs = font();
  plainGlyphs.setStyleStrategy(QFont::PreferNoShaping);
  setFont(plainGlyphs);
  // Tab and Shift+Tab move the focus, as in every text box of a form; a tab gets in by pasting.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &TWindowsMemo::OnContentsChanged);
  // Runs before the changed paragraphs are laid out again.
  connect(document(), &QTextDocument::contentsChange, this, &TWindowsMemo::KeepGlyphs);
}

void TWindowsMemo::SetText(const std::u16string& text) {
  const QString qtText = WithLf(text);
  if (WithCrLf(qtText) == FText) return;
  setPlainText(qtText);
}

int TWindowsMemo::Room() const {
  const int selected = CrLfLength(textCursor().selectedText());
  return FMaxTypedLength - (TextLength() - selected);
}

void TWindowsMemo::keyPressEvent(QKeyEvent* event) {
  const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool inserts =
      lineBreak || (!event->text().isEmpty() && event->text().front().isPrint() &&
                    !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
  if (inserts) {
    const int needed = lineBreak ? kLineBreakLength : static_cast<int>(event->text().size());
    if (needed > Room()) {
      event->accept();
      return;
    }
  }
  if (lineBreak && (event->modifiers() & Qt::ShiftModifier)) {
    // Qt would put a line separator (U+2028) here; the box shows a line break, so it is one.
    insertPlainText(QString(QChar(kLineFeed)));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TWindowsMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && CrLfLength(event->commitString()) > Room()) {
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void TWindowsMemo::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  const QString pasted = WithLf(ToU16(source->text()));
  insertPlainText(CutToFit(pasted, Room()));
}

void TWindowsMemo::KeepGlyphs(int position, int, int added) {
  // A paragraph's layout drops its shaped glyphs once laid out, and drawing it shapes them again;
  // kept, a keystroke in a long paragraph shapes it once instead of twice.
  const QTextBlock last = document()->findBlock(position + added);
  for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
    block.layout()->setCacheEnabled(true);
    if (block == last) break;
  }
}

void TWindowsMemo::OnContentsChanged() {
  // The raw text keeps every character as it stands (toPlainText would turn a no-break space into
  // a space and U+2028 into a line break); its paragraph separators are the line breaks.
  std::u16string text = WithCrLf(document()->toRawText());
  if (text == FText) return;
  FText = std::move(text);
  emit Changed();
}

}  // namespace ui
