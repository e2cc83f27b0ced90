#pragma once
// The main window while a batch run lasts: "Parar" in place of "Gravar", the text box read-only and
// the other controls disabled, so that nothing but a stop can change the run under its feet; all
// as before when the run ends, however it ends.

#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace ui {

class TWindowsMemo;

class TBatchRunLock {
 public:
  TBatchRunLock(const std::vector<QWidget*>& locked, TWindowsMemo& memo, QPushButton& save,
                QPushButton& stop);
  TBatchRunLock(const TBatchRunLock&) = delete;
  TBatchRunLock& operator=(const TBatchRunLock&) = delete;
  ~TBatchRunLock();

 private:
  TWindowsMemo& FMemo;
  QPushButton& FSave;
  QPushButton& FStop;
  std::vector<std::pair<QWidget*, bool>> FLocked;  // with whether each was enabled
};

}  // namespace ui
