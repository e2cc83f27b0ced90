#include "qr/encode_to_grid_reference.h"
#include "qr/qr_code_symbol.h"

namespace qr {

T2DBooleanArray EncodeToGrid(const std::u16string& text, TQRCodeEncoding encoding) {
  return EncodeToGridReference(text, encoding);
}

}  // namespace qr
