#pragma once
// A row's file read back from the disk after it was written: whether zbar gives its bytes back,
// and its SHA-256, for the run's count and its manifest.

#include <cstddef>
#include <string>

#include "batch/batch_format.h"
#include "batch/row_symbol.h"

namespace batch {

enum class TReadBackState {
  kNotChecked,
  kReadBack,
  kNotReadBack,
};

struct TRowRecord {
  std::size_t Row = 0;   // 1-based, among the list's valid rows
  std::string FileName;  // the file's name in the folder, suffix included (UTF-8)
  TRowSymbol Symbol;
  qr::TQRCodeLevel Level = qr::qrLevelL;
  TReadBackState ReadBack = TReadBackState::kNotChecked;
  std::string Reason;  // why it did not read back
  std::string Sha256;  // of the file as it is on the disk; empty when it could not be read
};

// What to do with each written file.
struct TRowChecks {
  bool Verify = false;  // read it back through zbar
  bool Hash = false;    // take its SHA-256
};

// The record of row's file at path, read once from the disk for what checks ask.
TRowRecord CheckRowFile(std::size_t row, const std::string& path, const TRowSymbol& symbol,
                        const TBatchFormat& format, const TRowChecks& checks);

}  // namespace batch
