#pragma once
// What a window batch run did, row by row, for its summary: the files it wrote (a file that two
// rows wrote counts once) and the rows that wrote nothing, by reason (a refused logo with its own).

#include <QString>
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
  // A row whose code with the logo was refused (reason: why), nothing written.
  void Refused(int row, const QString& reason) { FRefusals.push_back({row, reason}); }
  // The file at path that row just wrote was read back (readBack) or was not, with "Verificar
  // cada código". A file that several rows wrote counts once, as the last of them left it.
  void Checked(const std::string& path, int row, bool readBack);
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
  // Whether any file was read back or tried; how many files were read back, and the rows whose
  // file was not, in order.
  bool AnyChecked() const { return !FChecks.empty(); }
  int ReadBack() const;
  std::vector<int> NotReadBackRows() const;
  int NotRun() const { return FNotRun; }
  struct TRefusal {
    int Row;
    QString Reason;
  };
  const std::vector<TRefusal>& Refusals() const { return FRefusals; }

 private:
  std::map<std::string, int> FWrites;  // path -> rows that wrote it
  std::vector<int> FTooLongRows, FCancelledRows;
  std::vector<TRefusal> FRefusals;
  struct TCheck {
    int Row;
    bool ReadBack;
  };
  std::map<std::string, TCheck> FChecks;  // path -> the last row that wrote it, and its check
  int FNotRun = 0;
};

}  // namespace ui
