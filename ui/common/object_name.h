#pragma once
// Every widget carries the name the program and its tests know it by (Memo1, bGerar, SG1, ...).

#include <QLatin1String>
#include <QObject>

namespace ui {

inline void Name(QObject* object, const char* name) {
  object->setObjectName(QLatin1String(name));
}

}  // namespace ui
