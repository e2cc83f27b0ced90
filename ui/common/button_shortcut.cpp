#include "ui/common/button_shortcut.h"

#include <QAbstractButton>
#include <QShortcut>

namespace ui {

QString ShortcutHint(const QString& hint, const QKeySequence& keys) {
  return hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QChar(u')');
}

void AddButtonShortcut(QAbstractButton* button, const QKeySequence& keys, const QString& hint) {
  // Owned by the button, so Qt matches the keys only while the button itself can be clicked.
  auto* shortcut = new QShortcut(keys, button);
  QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
  button->setToolTip(ShortcutHint(hint, keys));
}

}  // namespace ui
