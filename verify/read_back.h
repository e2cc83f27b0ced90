#pragma once
// Whether a written picture file gives back the modules and the bytes that were encoded into it:
// the file as it is on the disk, decoded or drawn as a reader would, never the grid it was made
// from. Given where the modules lie, every module is sampled at its centre and compared with the
// encoded one, then the sampled modules are read by zbar; without it, zbar scans the whole picture.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "picture/picture_format.h"
#include "verify/module_check.h"

namespace verify {

// SVG and PDF files are drawn at this many pixels a module for the scan of the whole picture, and
// at twice it when zbar finds nothing at first.
constexpr int kMinPixelsPerModule = 4;
// SVG and PDF files are drawn at this many pixels a module for the module comparison: odd, so
// that a module has a pixel at its very centre, away from the smoothing of its edges.
constexpr int kSamplePixelsPerModule = 3;
// A JPEG is decoded at the smallest of libjpeg's scales that keeps every module this many pixels
// wide, so that the pixel at a module's centre is not one of its edge.
constexpr int kMinDecodedModulePixels = 2;
// The sampled symbol is drawn this many pixels a module for zbar, in a quiet zone of this many
// light modules (whatever the picture's own): clean modules need no more, and the small picture
// costs little to scan.
constexpr int kScanPixelsPerModule = 2;
constexpr int kScanQuietZone = 2;

// Why a file did not read back, for a window that tells it in its own words.
enum class TReadBackFault {
  kNone,          // read back
  kCannotRead,    // the file could not be read from the disk
  kCannotDraw,    // the picture could not be decoded or drawn
  kNoSymbol,      // zbar finds no QR Code in it, at its scale nor at twice it
  kOtherBytes,    // it reads as other bytes than were encoded
  kOtherModules,  // a module of the picture differs from the one encoded
};

struct TReadBack {
  bool ReadBack = false;
  std::string Reason;  // why not, as a clause after the file's name; empty when read back
  TReadBackFault Fault = TReadBackFault::kNone;
  // With kOtherBytes: the bytes read, the bytes encoded, the first that differs (from 1).
  std::size_t BytesRead = 0, BytesEncoded = 0, FirstDifference = 0;
  // Read back, but zbar without its binary mode shows this other text (UTF-8), as readers that
  // guess the character set do (TExpectedSymbol::CheckShown); nothing when it shows the text.
  std::optional<std::string> Shown = std::nullopt;
};

// What the symbol in the picture must give back.
struct TExpectedSymbol {
  std::string_view Bytes;  // the payload as encoded
  int ModulesASide = 0;    // the picture's modules across, quiet zone included
  // Where the encoded modules are in the picture; nothing: look at the whole picture with zbar.
  const TModulePlacement* Placement = nullptr;
  // Also read what zbar shows without its binary mode, when Bytes are not all ASCII: for a symbol
  // without the UTF-8 ECI mark, whose readers guess the character set.
  bool CheckShown = false;
};

// Reads the file's bytes (fileBytes, in format) back. With expected.Placement: decoded or drawn
// small (see the constants above), every module sampled at its centre and compared with the
// encoded one (any difference fails), then the sampled modules scanned by zbar. Without it: the
// whole picture decoded to grey and scanned by zbar; when zbar finds nothing, once more at twice
// the scale. zbar's payload is taken as bytes and compared with expected.Bytes; with
// expected.CheckShown, the picture zbar read is scanned once more without the binary mode. Never
// throws for a bad picture: the reason says what went wrong.
TReadBack ReadBackBytes(std::string_view fileBytes, picture::TPictureFormat format,
                        const TExpectedSymbol& expected);

// The same for the file at path (UTF-8) as it is now on the disk.
TReadBack ReadBackFile(const std::string& path, picture::TPictureFormat format,
                       const TExpectedSymbol& expected);

// The whole file at path, as read back. Throws files::TFileError.
std::string WrittenFileBytes(const std::string& path);

}  // namespace verify
