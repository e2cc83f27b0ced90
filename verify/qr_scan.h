#pragma once
// zbar's reader, in process: the bytes of a QR Code symbol found in a grey picture.

#include <optional>
#include <string>

#include "verify/grey_picture.h"

namespace verify {

// The payload of the first QR Code symbol zbar finds in picture, as bytes (zbar's binary mode:
// no character set is guessed), or nothing when it finds none; TReadBackError when zbar cannot
// be loaded (loaded_library.h). zbar looks along every
// lineSpacing-th row and column of pixels (1: all of them); fewer lines cost less and miss
// nothing while a module spans more pixels than they skip. Safe on several threads at once.
std::optional<std::string> ScanQrCode(const TGreyPicture& picture, int lineSpacing = 1);

// The same symbol's payload as zbar shows it without its binary mode, as UTF-8: the character set
// of a symbol without an ECI mark guessed from its bytes, as many phone readers do. Costs a
// second scan: for bytes that are not all ASCII, which every guess reads the same.
std::optional<std::string> ScanQrCodeAsShown(const TGreyPicture& picture, int lineSpacing = 1);

}  // namespace verify
