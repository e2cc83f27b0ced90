#include "picture/jpeg_compression.h"

#include <csetjmp>
#include <memory>
#include <new>
#include <string>
#include <utility>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "picture/export_error.h"
#include "picture/jpeg_errors.h"

namespace picture {
namespace {

constexpr boolean kForceBaseline = TRUE;
constexpr boolean kWriteAllTables = TRUE;
// JFIF density_unit 1: X_density and Y_density count dots an inch.
constexpr UINT8 kDotsPerInch = 1;

// libjpeg fills a buffer small enough to stay in the cache, and each full buffer goes to the
// output; the output's refusal ends the compression through the error manager's escape.
constexpr std::size_t kOutputChunkBytes = 64 * 1024;

struct TChunkDestination {
  jpeg_destination_mgr Manager;  // first, so that cinfo->dest points at the whole struct
  TByteOutput* Output = nullptr;
  std::unique_ptr<std::uint8_t[]> Chunk =
      std::make_unique_for_overwrite<std::uint8_t[]>(kOutputChunkBytes);
  bool OutputRefused = false;
};

TChunkDestination& DestinationOf(j_compress_ptr info) {
  return *reinterpret_cast<TChunkDestination*>(info->dest);
}

void StartChunk(TChunkDestination& destination) {
  destination.Manager.next_output_byte = destination.Chunk.get();
  destination.Manager.free_in_buffer = kOutputChunkBytes;
}

// Hands the first size bytes of the chunk to the output, or escapes when it refuses them. An
// output out of memory is the library's own out-of-memory error; no exception may cross libjpeg.
void PassChunk(j_compress_ptr info, std::size_t size) {
  TChunkDestination& destination = DestinationOf(info);
  if (size == 0) return;
  try {
    if (destination.Output->Write(destination.Chunk.get(), size)) return;
    destination.OutputRefused = true;
  } catch (const std::bad_alloc&) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
  }
  info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
}

void InitDestination(j_compress_ptr info) {
  StartChunk(DestinationOf(info));
}

boolean EmptyDestination(j_compress_ptr info) {
  PassChunk(info, kOutputChunkBytes);
  StartChunk(DestinationOf(info));
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  PassChunk(info, kOutputChunkBytes - DestinationOf(info).Manager.free_in_buffer);
}

// Collects the stream in memory, reserved from the picture's size so that it is rarely moved.
class TStreamInMemory final : public TByteOutput {
 public:
  explicit TStreamInMemory(TSize picture) {
    // Quality 100 of a black-and-white picture takes about half a byte per pixel.
    FStream.reserve(static_cast<std::size_t>(picture.Width) * picture.Height * 3 / 4);
  }

  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    FStream.insert(FStream.end(), bytes, bytes + size);
    return true;
  }
  std::vector<std::uint8_t> Take() { return std::move(FStream); }

 private:
  std::vector<std::uint8_t> FStream;
};

// Everything the library writes lives here, outside the frame that calls setjmp, so none of it is
// lost when an error jumps back; the destructor releases it on both paths.
struct TCompression {
  jpeg_compress_struct Info{};
  TJpegErrors Errors{};
  TChunkDestination Destination{};

  TCompression() = default;
  TCompression(const TCompression&) = delete;
  TCompression& operator=(const TCompression&) = delete;
  ~TCompression() { jpeg_destroy_compress(&Info); }
};

// False when libjpeg reported an error; its code is then in compression.Errors.Manager.msg_code.
bool Compress(TCompression& compression, TScanlines& picture, int quality, TByteOutput& output,
              int dpi) {
  jpeg_compress_struct& info = compression.Info;
  info.err = EscapingErrorManager(compression.Errors);
  if (setjmp(compression.Errors.Escape)) return false;

  jpeg_create_compress(&info);
  compression.Destination.Manager.init_destination = InitDestination;
  compression.Destination.Manager.empty_output_buffer = EmptyDestination;
  compression.Destination.Manager.term_destination = TermDestination;
  compression.Destination.Output = &output;
  info.dest = &compression.Destination.Manager;
  const TSize size = picture.Size();
  info.image_width = static_cast<JDIMENSION>(size.Width);
  info.image_height = static_cast<JDIMENSION>(size.Height);
  info.input_components = kRgbSamples;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, kForceBaseline);
  if (dpi > 0) {
    info.density_unit = kDotsPerInch;
    info.X_density = info.Y_density = static_cast<UINT16>(dpi);
  }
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

bool CompressJpeg(TScanlines& picture, int quality, TByteOutput& output, int dpi) {
  TCompression compression;
  if (Compress(compression, picture, quality, output, dpi)) return true;
  if (compression.Destination.OutputRefused) return false;
  // Memory running out is told as everywhere else, not by libjpeg's number for it.
  if (compression.Errors.Manager.msg_code == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
  throw TExportError("JPEG error #" + std::to_string(compression.Errors.Manager.msg_code));
}

std::vector<std::uint8_t> CompressJpeg(const TRaster& picture, int quality) {
  TRasterScanlines rows(picture);
  TStreamInMemory stream(rows.Size());
  CompressJpeg(rows, quality, stream);  // memory never refuses bytes; running out is a JPEG error
  return stream.Take();
}

}  // namespace picture
