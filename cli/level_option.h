#pragma once
// The --level option that grid, jpeg and batch share.

#include <string>

#include "qr/qr_code_symbol.h"

namespace cli {

// "L", "M", "Q" or "H" (either case) as its level. Throws TUsageError for anything else.
qr::TQRCodeLevel ParseLevel(const std::string& value);

// The letter of a level, for messages.
char LevelLetter(qr::TQRCodeLevel level);

}  // namespace cli
