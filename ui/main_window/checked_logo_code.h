#pragma once
// A code with a logo as the window makes it: the logo's area within what the level repairs, the
// picture drawn and read back before anything is written, or the reason it is refused, in the
// window's words.

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logo/logo_code.h"
#include "picture/symbol_picture.h"
#include "qr/qr_code_symbol.h"

namespace ui {

// A code with a logo that is not written, copied or printed; what() is the reason, in Portuguese.
class TLogoRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why choice's logo cannot go on the symbol of version (1..40) at level, naming the largest size
// that fits when a size too large was asked; nothing when it fits.
std::optional<QString> LogoRefusal(int version, qr::TQRCodeLevel level,
                                   const logo::TLogoChoice& choice);

// The picture of text (which fits a symbol under symbol) with the logo and caption (UTF-8; blank:
// none) under it, in options.Format, read back through zbar. Throws TLogoRefused when the logo
// does not fit (LogoRefusal) or the code does not read back, picture::TExportError when the
// picture cannot be made.
logo::TLogoCode CheckedLogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                                const picture::TPictureOptions& options,
                                const logo::TLogoChoice& choice, std::string_view caption);

}  // namespace ui
