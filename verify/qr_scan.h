#pragma once
// zbar's reader, in process: the bytes of a QR Code symbol found in a grey picture.

#include <optional>
#include <string>

#include "verify/grey_picture.h"

namespace verify {

// The payload of the first QR Code symbol zbar finds in picture, as bytes (zbar's binary mode:
// no character set is guessed), or nothing when it finds none. Safe on several threads at once.
std::optional<std::string> ScanQrCode(const TGreyPicture& picture);

}  // namespace verify
