#pragma once
// Qt must never see an exception leave a slot. Every handler runs through Guarded, which reports
// an escaping error the way the program's top-level error handler does and lets the program go on.

#include <QString>
#include <functional>

class QWidget;

namespace ui {

class TDialogs;

// The error box's text: the error's text, with "." added when its last character's code is
// above that of the full stop.
QString ErrorBoxText(const QString& message);

void Guarded(TDialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

// A window's member handler through Guarded, as every slot of the windows runs.
template <class TWindow>
void RunGuarded(TDialogs& dialogs, TWindow* window, void (TWindow::*handler)()) {
  Guarded(dialogs, window, [window, handler] { (window->*handler)(); });
}

}  // namespace ui
