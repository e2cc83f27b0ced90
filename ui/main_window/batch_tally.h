#pragma once
// What a window batch run did, row by row, for its summary: the files it wrote (a file that two
// rows wrote counts once) and the rows that wrote nothing, by reason.

#include <map>
#include <string>
#include <vector>

namespace ui {

class TBatchTally {
 public:
  // Row numbers are 1-based positions in the run.
  void Written(const std::string& path);
  void TooLong(int row) { FTooLongRows.push_back(row); }
  void Cancelled(int row) { FCancelledRows.push_back(row); }
  // Rows left when the run was stopped.
  void NotRun(int rows) { FNotRun = rows; }

  // Distinct files written.
  int Files() const { return static_cast<int>(FWrites.size()); }
  // Files that more than one row wrote (the last row's picture is the one left).
  int RepeatedNames() const;
  // The folder that holds every file written; empty when none was written or they went to
  // several folders (single mode asks for each file).
  std::string CommonFolder() const;
  const std::vector<int>& TooLongRows() const { return FTooLongRows; }
  const std::vector<int>& CancelledRows() const { return FCancelledRows; }
  int NotRun() const { return FNotRun; }

 private:
  std::map<std::string, int> FWrites;  // path -> rows that wrote it
  std::vector<int> FTooLongRows, FCancelledRows;
  int FNotRun = 0;
};

}  // namespace ui
