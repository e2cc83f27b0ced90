#pragma once
// The format of a batch run's pictures: the JPEG that "Gravar" exports, as the window's run
// writes, or a picture of a chosen format and size.

#include <optional>
#include <string_view>

#include "logo/logo_code.h"
#include "picture/symbol_picture.h"
#include "qr/qr_code_symbol.h"

namespace batch {

struct TBatchFormat {
  // Nothing: the JPEG picture "Gravar" exports, byte for byte.
  std::optional<picture::TPictureOptions> Picture;
  // The symbols' level, raised level and UTF-8 ECI; the window's defaults are level L alone.
  qr::TSymbolOptions Symbol;
  // A logo in the centre of every code (Logo.Image set): each picture is read back before it is
  // written. Picture is then set (a JPEG with a logo has whole-pixel modules).
  logo::TLogoChoice Logo;

  // The format of the rows' files, and their suffix without the dot.
  picture::TPictureFormat FileFormat() const {
    return Picture ? Picture->Format : picture::TPictureFormat::kJpeg;
  }
  std::string_view Suffix() const { return picture::SuffixOf(FileFormat()); }
};

}  // namespace batch
