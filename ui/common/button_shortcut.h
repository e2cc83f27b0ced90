#pragma once
// Keyboard shortcuts of the windows' buttons, named in each button's tooltip.

#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace ui {

// "<hint> (<keys>)", the keys written as the platform writes them in menus.
QString ShortcutHint(const QString& hint, const QKeySequence& keys);

// Makes keys click button while the button is visible and enabled in the active window (so a
// hidden or disabled button's keys do nothing), and sets its tooltip to ShortcutHint(hint, keys).
void AddButtonShortcut(QAbstractButton* button, const QKeySequence& keys, const QString& hint);

}  // namespace ui
