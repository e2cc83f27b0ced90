#include "verify/read_back.h"

#include <algorithm>
#include <optional>

#include "files/file_error.h"
#include "files/file_reader.h"
#include "verify/picture_decoding.h"
#include "verify/qr_scan.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// zbar misses a small share of good symbols at one scale and finds them at another.
constexpr int kRetryFactor = 2;
// The first look goes along every second to fourth line of pixels, two for three pixels of a
// module, when modules are 4 pixels or more: looking along every line costs five times as much
// and finds no more symbols there. Smaller modules, stretched unevenly in the picture of "Gravar",
// are looked at along every line, as is every picture at the second look.
constexpr int kMinLineSpacing = 2;
constexpr int kMaxLineSpacing = 4;

int FirstLookSpacing(const TGreyPicture& picture, int modules) {
  const int pixelsPerModule = picture.Width / modules;
  if (pixelsPerModule < kMinPixelsPerModule) return 1;
  return std::clamp(2 * pixelsPerModule / 3, kMinLineSpacing, kMaxLineSpacing);
}

TGreyPicture Decoded(std::string_view bytes, picture::TPictureFormat format, int modules,
                     int factor) {
  const int side = modules * kMinPixelsPerModule * factor;
  switch (format) {
    case picture::TPictureFormat::kSvg:
      return RenderSvg(bytes, side);
    case picture::TPictureFormat::kPdf:
      return RenderPdf(bytes, side);
    case picture::TPictureFormat::kPng:
      return DecodePng(bytes);
    case picture::TPictureFormat::kJpeg:
      break;
  }
  return DecodeJpeg(bytes, modules * kMinPixelsPerModule);
}

std::optional<std::string> Scanned(std::string_view bytes, picture::TPictureFormat format,
                                   int modules) {
  const TGreyPicture picture = Decoded(bytes, format, modules, 1);
  if (std::optional<std::string> payload =
          ScanQrCode(picture, FirstLookSpacing(picture, modules))) {
    return payload;
  }
  // Vector pictures are drawn anew at the larger scale; raster ones have no more to show than
  // their own pixels (a JPEG's all of them), each made four.
  if (picture::IsVector(format)) return ScanQrCode(Decoded(bytes, format, modules, kRetryFactor));
  if (format == picture::TPictureFormat::kJpeg) {
    return ScanQrCode(Enlarged(DecodeJpeg(bytes), kRetryFactor));
  }
  return ScanQrCode(Enlarged(picture, kRetryFactor));
}

TReadBack Difference(std::string_view got, std::string_view expected) {
  const auto [differs, unused] =
      std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  const auto first = static_cast<std::size_t>(differs - got.begin() + 1);
  return {false,
          "it reads as other bytes than were encoded (" + std::to_string(got.size()) +
              " bytes read, " + std::to_string(expected.size()) +
              " encoded, the first difference at byte " + std::to_string(first) + ")",
          TReadBackFault::kOtherBytes,
          got.size(),
          expected.size(),
          first};
}

}  // namespace

TReadBack ReadBackBytes(std::string_view fileBytes, picture::TPictureFormat format,
                        const TExpectedSymbol& expected) {
  std::optional<std::string> payload;
  try {
    payload = Scanned(fileBytes, format, std::max(1, expected.ModulesASide));
  } catch (const TReadBackError& error) {
    return {false, error.what(), TReadBackFault::kCannotDraw};
  }
  if (!payload) {
    return {false, "zbar finds no QR Code in it, at its scale nor at twice it",
            TReadBackFault::kNoSymbol};
  }
  if (*payload != expected.Bytes) return Difference(*payload, expected.Bytes);
  return {true, {}};
}

TReadBack ReadBackFile(const std::string& path, picture::TPictureFormat format,
                       const TExpectedSymbol& expected) {
  std::string bytes;
  try {
    bytes = WrittenFileBytes(path);
  } catch (const files::TFileError& error) {
    return {false, "it cannot be read: " + std::string(error.what()), TReadBackFault::kCannotRead};
  }
  return ReadBackBytes(bytes, format, expected);
}

std::string WrittenFileBytes(const std::string& path) {
  std::string bytes;
  files::ReadFileChunks(
      path,
      [&](std::string_view chunk) {
        bytes.append(chunk);
        return true;
      },
      files::TFileKinds::kRegularOnly);
  return bytes;
}

}  // namespace verify
