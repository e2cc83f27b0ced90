/*
 * Keeps a symbol's settings and re-encodes its grid only when a read finds it stale. Setters
 * compare first, so setting an equal value costs nothing and leaves a new default object without a
 * symbol.
 */
#include "qr/qr_code_symbol.h"

#include <utility>

namespace qr {
namespace {

constexpr int kMaxQuietZone = 100;

}  // namespace

TQRCodeSymbol::TQRCodeSymbol(std::u16string data, TQRCodeEncoding encoding, int quietZone,
                             const TSymbolOptions& options)
    : FData(std::move(data)),
      FEncoding(encoding),
      FOptions(options),
      FGridState(TGridState::kStale) {
  SetQuietZone(quietZone);
}

void TQRCodeSymbol::SetData(const std::u16string& value) {
  if (value == FData) return;
  FData = value;
  MarkGridStale();
}

void TQRCodeSymbol::SetEncoding(TQRCodeEncoding value) {
  if (value == FEncoding) return;
  FEncoding = value;
  MarkGridStale();
}

void TQRCodeSymbol::SetLevel(TQRCodeLevel value) {
  // Copying the current options keeps BoostLevel and Utf8Eci, which a TSymbolOptions built from
  // the level alone would reset.
  TSymbolOptions options = FOptions;
  options.Level = value;
  SetOptions(options);
}

void TQRCodeSymbol::SetOptions(const TSymbolOptions& value) {
  if (value == FOptions) return;
  FOptions = value;
  MarkGridStale();
}

void TQRCodeSymbol::SetQuietZone(int value) {
  if (value == FQuietZone || value < 0 || value > kMaxQuietZone) return;
  FQuietZone = value;
  if (FGridState == TGridState::kCurrent) {
    // The grid holds no quiet zone, so only the size changes: 21 modules and a zone of 4 give 29.
    FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
    FColumns = FRows;
  } else {
    MarkGridStale();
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

void TQRCodeSymbol::MarkGridStale() {
  FGridState = TGridState::kStale;
}

void TQRCodeSymbol::EncodeStaleGrid() const {
  // The encoding goes in by value: what qrAuto settles to stays inside the encoder.
  FElements = EncodeToGrid(FData, FEncoding, FOptions);
  FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
  FColumns = FRows;
  // Set last, so an encoding that throws leaves the grid stale and the next read tries again.
  FGridState = TGridState::kCurrent;
}

}  // namespace qr
