/*
 * Builds a row's record from its symbol and, when a check asks for it, from the file's bytes, read
 * once so that the hash and the read-back judge the same content.
 */
#include "batch/row_check.h"

#include <filesystem>

#include "files/file_error.h"
#include "verify/read_back.h"
#include "verify/sha256.h"

namespace batch {

TRowRecord CheckRowFile(std::size_t row, const std::string& path, const TRowSymbol& symbol,
                        const TBatchFormat& format, const TRowChecks& checks) {
  TRowRecord record;
  record.Row = row;
  record.FileName = std::filesystem::path(path).filename().string();
  // This is a copy, so dropping its Placement leaves the caller's for the read-back below.
  record.Symbol = symbol;
  // The records may wait for earlier rows: they keep no picture's modules meanwhile.
  record.Symbol.Placement.reset();
  record.Level = symbol.Level;
  if (!checks.Verify && !checks.Hash) return record;
  std::string bytes;
  try {
    bytes = verify::WrittenFileBytes(path);
  } catch (const files::TFileError& error) {
    // With only the hash asked for, a failed read leaves Sha256 empty and the state at
    // kNotChecked, with no reason given.
    if (checks.Verify) {
      record.ReadBack = TReadBackState::kNotReadBack;
      record.Reason = "it cannot be read back: " + std::string(error.what());
    }
    return record;
  }
  if (checks.Hash) record.Sha256 = verify::Sha256Hex(bytes);
  if (checks.Verify) {
    // The last value is true when the format has no UTF-8 ECI mark.
    const verify::TReadBack readBack = verify::ReadBackBytes(
        bytes, format.FileFormat(),
        {symbol.Payload, symbol.PictureModules, symbol.Placement.get(), !format.Symbol.Utf8Eci});
    record.ReadBack = readBack.ReadBack ? TReadBackState::kReadBack : TReadBackState::kNotReadBack;
    record.Reason = readBack.Reason;
    record.Shown = readBack.Shown;
  }
  return record;
}

}  // namespace batch
