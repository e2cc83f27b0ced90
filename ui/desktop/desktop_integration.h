// What the desktop sees of the window beyond its own texts: its icon, the desktop entry it belongs
// to, and the language of Qt's own dialogs and menus.

#pragma once

class QCoreApplication;

namespace ui {

// The same icon the desktop entry shows, in every size it is drawn in, so that task bars and
// window switchers need not scale one picture.
void SetDesktopIdentity();

// The program's own texts are Portuguese whatever the system language, so Qt's buttons, file
// dialogs and context menus must be too. Returns whether any catalogue was found.
bool InstallPortugueseQtTranslations(QCoreApplication& application);

}  // namespace ui
