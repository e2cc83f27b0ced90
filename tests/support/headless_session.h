#pragma once
// Windows in tests and benchmarks run headless: the offscreen platform (unless another is asked
// for), a private runtime folder, a private data folder and a private config folder, so that
// nothing touches the user's saved list or remembered folders.

#include <QTemporaryDir>
#include <cstdlib>

namespace test_support {

// Made before the application object and kept for its whole life.
class THeadlessSession {
 public:
  THeadlessSession() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit().constData(), 0);
    setenv("XDG_DATA_HOME", FData.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit().constData(), 1);
  }

 private:
  QTemporaryDir FRuntime, FData, FConfig;
};

}  // namespace test_support
