#pragma once
// Where the window keeps its remembered folders: in the XDG config folder, which the test run
// makes private.

#include <QSettings>
#include <QString>
#include <cstdlib>

inline QString RememberedFoldersFile() {
  return QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")) +
         QStringLiteral("/Selvar/SelvarQRCode.conf");
}

// Through QSettings, which keeps what it read for the whole process.
inline void ForgetRememberedFolders() {
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Selvar"),
            QStringLiteral("SelvarQRCode"))
      .clear();
}
