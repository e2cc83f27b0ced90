#pragma once
// Qt's own dialogs in European Portuguese: the texts Debian's European Portuguese catalogue of Qt
// lacks (it predates Qt 6's message box buttons, print dialog and parts of the file dialog) or
// spells wrong, in the same words and register as the rest of that catalogue.

#include <QTranslator>

namespace ui {

class TQtTextsPortugal : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // The program's text for Qt's (context, sourceText), or a null string so that Qt asks the
  // catalogue installed before this one.
  QString translate(const char* context, const char* sourceText,
                    const char* disambiguation = nullptr, int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace ui
