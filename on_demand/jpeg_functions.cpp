// The libjpeg functions the program calls, each standing in for libjpeg's own and loading it at
// its first use: a PNG, SVG or PDF run, and the window until a JPEG is written, start without it.
// A function used anywhere in the program must be listed here, or the link fails naming it.

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
// clang-format on

#include "on_demand/on_demand_library.h"

namespace {

constexpr char kLibJpeg[] = "libjpeg.so.62";

template <auto Declared>
auto LibJpeg(const char* name) {
  return on_demand::Function<Declared>(kLibJpeg, name);
}

}  // namespace

extern "C" {

struct jpeg_error_mgr* jpeg_std_error(struct jpeg_error_mgr* err) {
  return LibJpeg<&jpeg_std_error>("jpeg_std_error")(err);
}
void jpeg_CreateCompress(j_compress_ptr cinfo, int version, size_t structsize) {
  LibJpeg<&jpeg_CreateCompress>("jpeg_CreateCompress")(cinfo, version, structsize);
}
void jpeg_destroy_compress(j_compress_ptr cinfo) {
  LibJpeg<&jpeg_destroy_compress>("jpeg_destroy_compress")(cinfo);
}
void jpeg_set_defaults(j_compress_ptr cinfo) {
  LibJpeg<&jpeg_set_defaults>("jpeg_set_defaults")(cinfo);
}
void jpeg_set_quality(j_compress_ptr cinfo, int quality, boolean force_baseline) {
  LibJpeg<&jpeg_set_quality>("jpeg_set_quality")(cinfo, quality, force_baseline);
}
void jpeg_start_compress(j_compress_ptr cinfo, boolean write_all_tables) {
  LibJpeg<&jpeg_start_compress>("jpeg_start_compress")(cinfo, write_all_tables);
}
JDIMENSION jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION num_lines) {
  return LibJpeg<&jpeg_write_scanlines>("jpeg_write_scanlines")(cinfo, scanlines, num_lines);
}
void jpeg_finish_compress(j_compress_ptr cinfo) {
  LibJpeg<&jpeg_finish_compress>("jpeg_finish_compress")(cinfo);
}

}  // extern "C"
