#pragma once
// The bytes of a picture file as a reader sees them: decoded or drawn into 8-bit grey. Each
// throws TReadBackError with the library's reason when the bytes are not a picture it can read.

#include <functional>
#include <string_view>
#include <vector>

#include "verify/grey_picture.h"

namespace verify {

// A JPEG file through libjpeg, at the smallest of its own size, a half, a quarter and an eighth
// that is at least minSide pixels wide (libjpeg's scaled decoding, much cheaper than decoding
// whole and shrinking); at its own size when minSide is 0.
TGreyPicture DecodeJpeg(std::string_view bytes, int minSide = 0);
// The same at 1/shrink of its size; shrink is 1, 2, 4 or 8.
TGreyPicture DecodeJpegShrunk(std::string_view bytes, int shrink);

// A PNG file through libpng, at its own size; transparency is shown on white.
TGreyPicture DecodePng(std::string_view bytes);

// The rows of a PNG file at the given heights (ascending, from 0 at the top), as a picture of
// rows.size() rows; a height outside the picture gives a white row. Only these rows are made
// grey: a one-bit picture, as PNG pictures are written here, is otherwise only inflated.
TGreyPicture DecodePngRows(std::string_view bytes, const std::vector<int>& rows);

// An SVG file drawn through librsvg on white, side pixels wide for its whole picture, and side
// pixels high or, for a drawing taller than wide, as high as its shape makes it.
TGreyPicture RenderSvg(std::string_view bytes, int side);

// The first page of a PDF file drawn through poppler on white, side pixels wide.
TGreyPicture RenderPdf(std::string_view bytes, int side);

// Every page of a PDF file in turn, drawn through poppler on white at dpi dots an inch and handed
// to take with its number (from 0): the document is read once, and one page is held at a time.
void RenderPdfPages(std::string_view bytes, double dpi,
                    const std::function<void(int page, const TGreyPicture& drawn)>& take);

}  // namespace verify
