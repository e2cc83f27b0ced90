#pragma once
// The library on its own, used as its documentation shows: the yardstick our exports are
// measured against.

#include <cstdlib>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
// clang-format on

#include "picture/export_picture.h"
#include "picture/raster.h"

namespace bench {

// Compresses the picture in memory with the export's settings; returns the stream's size.
inline unsigned long CompressWithLibjpegAlone(const picture::TRaster& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* stream = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &stream, &size);
  info.image_width = picture.Width;
  info.image_height = picture.Height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, picture::kExportJpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::free(stream);
  return size;
}

}  // namespace bench
