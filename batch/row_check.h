#pragma once
// A row's file read back from the disk after it was written: whether zbar gives its bytes back,
// and its SHA-256, for the run's count and its manifest.

#include <cstddef>
#include <optional>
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
  // Read back, but readers that guess the character set (zbar without its binary mode) show this
  // text instead (UTF-8): a text not all ASCII without the UTF-8 ECI mark. Nothing otherwise.
  std::optional<std::string> Shown;
  std::string Sha256;  // of the file as it is on the disk; empty when it could not be read
};

// What to do with each written file.
struct TRowChecks {
  bool Verify = false;  // read it back through zbar
  bool Hash = false;    // take its SHA-256
};

// The record of row's file at path, read once from the disk for what checks ask; a read-back also
// tells what readers that guess show when format has no UTF-8 ECI mark.
TRowRecord CheckRowFile(std::size_t row, const std::string& path, const TRowSymbol& symbol,
                        const TBatchFormat& format, const TRowChecks& checks);

}  // namespace batch
