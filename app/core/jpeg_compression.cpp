#include "app/core/jpeg_compression.h"

#include <csetjmp>
#include <cstdlib>
#include <string>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
// clang-format on

#include "app/core/export_error.h"

namespace app {
namespace {

constexpr boolean kForceBaseline = TRUE;
constexpr boolean kWriteAllTables = TRUE;

// libjpeg's own error_exit ends the process; ours jumps back to Compress instead.
struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that cinfo->err points at the whole struct
  std::jmp_buf Escape;
};

[[noreturn]] void EscapeToCaller(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Escape, 1);
}

// Warnings would go to stderr; a library has no business printing.
void IgnoreMessage(j_common_ptr) {}

// Everything the library writes lives here, outside the frame that calls setjmp, so none of it is
// lost when an error jumps back; the destructor releases it on both paths.
struct TCompression {
  jpeg_compress_struct Info{};
  TJpegErrors Errors{};
  unsigned char* Stream = nullptr;  // allocated by jpeg_mem_dest with malloc
  unsigned long StreamSize = 0;

  TCompression() = default;
  TCompression(const TCompression&) = delete;
  TCompression& operator=(const TCompression&) = delete;
  ~TCompression() {
    jpeg_destroy_compress(&Info);
    std::free(Stream);
  }
};

// False when libjpeg reported an error; its code is then in compression.Errors.Manager.msg_code.
bool Compress(TCompression& compression, const TRaster& picture, int quality) {
  jpeg_compress_struct& info = compression.Info;
  info.err = jpeg_std_error(&compression.Errors.Manager);
  compression.Errors.Manager.error_exit = EscapeToCaller;
  compression.Errors.Manager.output_message = IgnoreMessage;
  if (setjmp(compression.Errors.Escape)) return false;

  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &compression.Stream, &compression.StreamSize);
  info.image_width = static_cast<JDIMENSION>(picture.Width);
  info.image_height = static_cast<JDIMENSION>(picture.Height);
  info.input_components = kRgbSamples;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, kForceBaseline);
  jpeg_start_compress(&info, kWriteAllTables);
  while (info.next_scanline < info.image_height) {
    // libjpeg's API is not const-correct; it only reads the rows.
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> CompressJpeg(const TRaster& picture, int quality) {
  TCompression compression;
  if (!Compress(compression, picture, quality)) {
    throw TExportError("JPEG error #" + std::to_string(compression.Errors.Manager.msg_code));
  }
  return {compression.Stream, compression.Stream + compression.StreamSize};
}

}  // namespace app
