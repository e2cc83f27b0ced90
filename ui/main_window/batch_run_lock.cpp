/*
 * Constructing the lock switches the controls over to a run and destroying it puts them back, so
 * an exception that unwinds the run restores the window too.
 */
#include "ui/main_window/batch_run_lock.h"

#include <QPushButton>

#include "ui/main_window/windows_memo.h"

namespace ui {

TBatchRunLock::TBatchRunLock(const std::vector<QWidget*>& locked, TWindowsMemo& memo,
                             QPushButton& save, QPushButton& stop)
    : FMemo(memo), FSave(save), FStop(stop) {
  for (QWidget* widget : locked) {
    // The state is read before disabling, so a control that was already disabled stays so
    // afterwards.
    FLocked.emplace_back(widget, widget->isEnabled());
    widget->setEnabled(false);
  }
  FMemo.setReadOnly(true);
  FSave.hide();
  FStop.show();
}

TBatchRunLock::~TBatchRunLock() {
  FStop.hide();
  FSave.show();
  FMemo.setReadOnly(false);
  for (auto [widget, enabled] : FLocked) widget->setEnabled(enabled);
}

}  // namespace ui
