#pragma once
// The pictures of the list window's top-bar buttons and of the help panel, painted here.

#include <QIcon>

namespace ui {

enum TListIcon { liGoToStart, liHelp, liClearAll, liImport, liExport, liClose };

QIcon ListIcon(TListIcon icon);

}  // namespace ui
