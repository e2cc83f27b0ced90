#pragma once
// The bytes of a picture file as a reader sees them: decoded or drawn into 8-bit grey. Each
// throws TReadBackError with the library's reason when the bytes are not a picture it can read.

#include <functional>
#include <string_view>

#include "verify/grey_picture.h"

namespace verify {

// A JPEG file through libjpeg, at the smallest of its own size, a half, a quarter and an eighth
// that is at least minSide pixels wide (libjpeg's scaled decoding, much cheaper than decoding
// whole and shrinking); at its own size when minSide is 0.
TGreyPicture DecodeJpeg(std::string_view bytes, int minSide = 0);

// A PNG file through libpng, at its own size; transparency is shown on white.
TGreyPicture DecodePng(std::string_view bytes);

// An SVG file drawn through librsvg on white, side x side pixels for its whole picture.
TGreyPicture RenderSvg(std::string_view bytes, int side);

// The first page of a PDF file drawn through poppler on white, side pixels wide.
TGreyPicture RenderPdf(std::string_view bytes, int side);

// Every page of a PDF file in turn, drawn through poppler on white at dpi dots an inch and handed
// to take with its number (from 0): the document is read once, and one page is held at a time.
void RenderPdfPages(std::string_view bytes, double dpi,
                    const std::function<void(int page, const TGreyPicture& drawn)>& take);

}  // namespace verify
