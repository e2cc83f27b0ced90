#include "app/core/jpeg_compression.h"

#include <algorithm>
#include <csetjmp>
#include <new>
#include <string>
#include <utility>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
#include <jerror.h>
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

// libjpeg writes straight into the stream's vector, sized from the picture and doubled when it
// fills up, so a stream of half a megabyte is neither reallocated piece by piece nor copied out.
struct TVectorDestination {
  jpeg_destination_mgr Manager;  // first, so that cinfo->dest points at the whole struct
  std::vector<std::uint8_t> Stream;
};

TVectorDestination& DestinationOf(j_compress_ptr info) {
  return *reinterpret_cast<TVectorDestination*>(info->dest);
}

// Grows the stream to size and hands libjpeg the bytes from used on; a failed allocation is the
// library's own out-of-memory error.
void GrowStream(j_compress_ptr info, std::size_t used, std::size_t size) {
  TVectorDestination& destination = DestinationOf(info);
  try {
    destination.Stream.resize(size);
  } catch (const std::bad_alloc&) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
  }
  destination.Manager.next_output_byte = destination.Stream.data() + used;
  destination.Manager.free_in_buffer = size - used;
}

void InitDestination(j_compress_ptr info) {
  constexpr std::size_t kSmallestStream = 16384;
  // Quality 100 of a black-and-white picture takes about half a byte per pixel.
  const std::size_t pixels = static_cast<std::size_t>(info->image_width) * info->image_height;
  GrowStream(info, 0, std::max(kSmallestStream, pixels * 3 / 4));
}

boolean EmptyDestination(j_compress_ptr info) {
  const std::size_t full = DestinationOf(info).Stream.size();
  GrowStream(info, full, 2 * full);
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  TVectorDestination& destination = DestinationOf(info);
  destination.Stream.resize(destination.Stream.size() - destination.Manager.free_in_buffer);
}

// Everything the library writes lives here, outside the frame that calls setjmp, so none of it is
// lost when an error jumps back; the destructor releases it on both paths.
struct TCompression {
  jpeg_compress_struct Info{};
  TJpegErrors Errors{};
  TVectorDestination Destination{};

  TCompression() = default;
  TCompression(const TCompression&) = delete;
  TCompression& operator=(const TCompression&) = delete;
  ~TCompression() { jpeg_destroy_compress(&Info); }
};

// False when libjpeg reported an error; its code is then in compression.Errors.Manager.msg_code.
bool Compress(TCompression& compression, TScanlines& picture, int quality) {
  jpeg_compress_struct& info = compression.Info;
  info.err = jpeg_std_error(&compression.Errors.Manager);
  compression.Errors.Manager.error_exit = EscapeToCaller;
  compression.Errors.Manager.output_message = IgnoreMessage;
  if (setjmp(compression.Errors.Escape)) return false;

  jpeg_create_compress(&info);
  compression.Destination.Manager.init_destination = InitDestination;
  compression.Destination.Manager.empty_output_buffer = EmptyDestination;
  compression.Destination.Manager.term_destination = TermDestination;
  info.dest = &compression.Destination.Manager;
  const TSize size = picture.Size();
  info.image_width = static_cast<JDIMENSION>(size.Width);
  info.image_height = static_cast<JDIMENSION>(size.Height);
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

std::vector<std::uint8_t> CompressJpeg(TScanlines& picture, int quality) {
  TCompression compression;
  if (!Compress(compression, picture, quality)) {
    throw TExportError("JPEG error #" + std::to_string(compression.Errors.Manager.msg_code));
  }
  return std::move(compression.Destination.Stream);
}

std::vector<std::uint8_t> CompressJpeg(const TRaster& picture, int quality) {
  TRasterScanlines rows(picture);
  return CompressJpeg(rows, quality);
}

}  // namespace app
