#include "qr/qr_code_symbol.h"

namespace qr {
namespace {

constexpr int kMaxQuietZone = 100;

}  // namespace

void TQRCodeSymbol::SetData(const std::u16string& value) {
  if (value == FData) return;
  FData = value;
  RecomputeGrid();
}

void TQRCodeSymbol::SetEncoding(TQRCodeEncoding value) {
  if (value == FEncoding) return;
  FEncoding = value;
  RecomputeGrid();
}

void TQRCodeSymbol::SetQuietZone(int value) {
  if (value == FQuietZone || value < 0 || value > kMaxQuietZone) return;
  FQuietZone = value;
  if (FGridState == TGridState::Current) {
    FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
    FColumns = FRows;
  } else {
    RecomputeGrid();
  }
}

int TQRCodeSymbol::Rows() const {
  SettleGrid();
  return FRows;
}

int TQRCodeSymbol::Columns() const {
  SettleGrid();
  return FColumns;
}

bool TQRCodeSymbol::IsBlack(int row, int column) const {
  SettleGrid();
  const int r = row - FQuietZone;
  const int c = column - FQuietZone;
  if (r < 0 || c < 0 || r >= FRows - 2 * FQuietZone || c >= FColumns - 2 * FQuietZone) return false;
  return FElements[c][r];
}

void TQRCodeSymbol::RecomputeGrid() { FGridState = TGridState::Stale; }

void TQRCodeSymbol::SettleGrid() const {
  if (FGridState != TGridState::Stale) return;
  // The encoding goes in by value: what qrAuto settles to stays inside the encoder.
  FElements = EncodeToGrid(FData, FEncoding);
  FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
  FColumns = FRows;
  FGridState = TGridState::Current;
}

}  // namespace qr
