#pragma once
// The plain path from text to grid: TEncoder::BuildSymbol run step by step, its record's matrix
// turned into the grid. It computes exactly what EncodeToGrid computes, only slowly; tests hold the
// two together. Safe to call from several threads at once.

#include <string>

#include "qr/qr_code_symbol.h"

namespace qr {

T2DBooleanArray EncodeToGridReference(const std::u16string& text, TQRCodeEncoding encoding,
                                      const TSymbolOptions& options = {});

}  // namespace qr
