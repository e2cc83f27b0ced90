/*
 * Loops over the rows on the caller's thread; a handler run by the event pump sets the flag that
 * ends the loop.
 */
#include "ui/main_window/locked_run.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <utility>

#include "ui/main_window/batch_run_lock.h"

namespace ui {

TLockedRun::TLockedRun(std::vector<QWidget*> locked, TWindowsMemo& memo, QPushButton& save,
                       QPushButton& stop)
    : FLocked(std::move(locked)), FMemo(memo), FSave(save), FStop(stop) {}

int TLockedRun::Run(int rows, const std::function<void(int index)>& runRow) {
  const TBatchRunLock lock(FLocked, FMemo, FSave, FStop);
  const QScopedValueRollback running(FRunning, true);
  // Otherwise a stop requested while idle would end this run before row 0.
  FStopRequested = false;
  int ran = 0;
  while (ran < rows && !FStopRequested) {
    // A stop during index 2 returns 3.
    runRow(ran++);
    // Between rows, so that a stop never leaves a row half written.
    QCoreApplication::processEvents();
  }
  return ran;
}

}  // namespace ui
