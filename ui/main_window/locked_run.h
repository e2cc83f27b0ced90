#pragma once
// The rows of a batch or sheet run one after another under the window's run lock, until the last
// or until "Parar" (or closing the window) asks the run to stop.

#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace ui {

class TWindowsMemo;

class TLockedRun {
 public:
  // While a run lasts, locked are disabled, memo is read-only and stop stands in place of save (as
  // TBatchRunLock does). All outlive the run.
  TLockedRun(std::vector<QWidget*> locked, TWindowsMemo& memo, QPushButton& save,
             QPushButton& stop);

  // Runs runRow(0), runRow(1)... for rows rows, letting events through between rows, until the
  // last or until Stop; gives how many ran.
  int Run(int rows, const std::function<void(int index)>& runRow);
  // The run stops after the row being written.
  void Stop() { FStopRequested = true; }
  bool Running() const { return FRunning; }

 private:
  std::vector<QWidget*> FLocked;
  TWindowsMemo& FMemo;
  QPushButton& FSave;
  QPushButton& FStop;
  bool FRunning = false;
  bool FStopRequested = false;
};

}  // namespace ui
