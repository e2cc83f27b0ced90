#pragma once
// Whether a written picture file gives back, through zbar, the bytes that were encoded into it:
// the file as it is on the disk, decoded or drawn as a reader would, never the grid it was made
// from.

#include <cstddef>
#include <string>
#include <string_view>

#include "picture/picture_format.h"

namespace verify {

// SVG and PDF files are drawn at this many pixels a module, and at twice it when zbar finds
// nothing at first.
constexpr int kMinPixelsPerModule = 4;

// Why a file did not read back, for a window that tells it in its own words.
enum class TReadBackFault {
  kNone,        // read back
  kCannotRead,  // the file could not be read from the disk
  kCannotDraw,  // the picture could not be decoded or drawn
  kNoSymbol,    // zbar finds no QR Code in it, at its scale nor at twice it
  kOtherBytes,  // it reads as other bytes than were encoded
};

struct TReadBack {
  bool ReadBack = false;
  std::string Reason;  // why not, as a clause after the file's name; empty when read back
  TReadBackFault Fault = TReadBackFault::kNone;
  // With kOtherBytes: the bytes read, the bytes encoded, the first that differs (from 1).
  std::size_t BytesRead = 0, BytesEncoded = 0, FirstDifference = 0;
};

// What the symbol in the picture must give back.
struct TExpectedSymbol {
  std::string_view Bytes;  // the payload as encoded
  int ModulesASide = 0;    // the picture's modules across, quiet zone included
};

// Reads the file's bytes (fileBytes, in format) back: decoded to grey, scanned by zbar with the
// payload taken as bytes, compared with expected.Bytes; when zbar finds nothing, once more at
// twice the scale. Never throws for a bad picture: the reason says what went wrong.
TReadBack ReadBackBytes(std::string_view fileBytes, picture::TPictureFormat format,
                        const TExpectedSymbol& expected);

// The same for the file at path (UTF-8) as it is now on the disk.
TReadBack ReadBackFile(const std::string& path, picture::TPictureFormat format,
                       const TExpectedSymbol& expected);

// The whole file at path, as read back. Throws files::TFileError.
std::string WrittenFileBytes(const std::string& path);

}  // namespace verify
