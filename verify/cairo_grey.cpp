#include "verify/cairo_grey.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "verify/read_back_error.h"

namespace verify {
namespace {

// ITU-R BT.601 luma weights (0.299, 0.587, 0.114) in 256ths, as most readers turn colour into
// grey; a sum of 256 is a shift, which lets the compiler turn a page's millions of pixels into
// grey many at a time.
constexpr std::uint16_t kRedWeight = 77;
constexpr std::uint16_t kGreenWeight = 150;
constexpr std::uint16_t kBlueWeight = 29;
constexpr unsigned kWeightShift = 8;

}  // namespace

TSurface WhiteSurface(int width, int height) {
  TSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw TReadBackError("cairo cannot make a picture of " + std::to_string(width) + " x " +
                         std::to_string(height) +
                         " pixels: " + cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  const TContext context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_paint(context.get());
  return surface;
}

TGreyPicture GreyOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  TGreyPicture picture{
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // In locals: a store through grey could, for all the compiler knows, change picture's size.
  const int width = picture.Width, height = picture.Height;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* grey = picture.Pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];  // 0x00RRGGBB in native order
      // At most 255 * 256: 16 bits hold the sum, which lets SSE2 multiply eight pixels at once.
      const auto red = static_cast<std::uint16_t>((pixel >> 16) & 0xFF);
      const auto green = static_cast<std::uint16_t>((pixel >> 8) & 0xFF);
      const auto blue = static_cast<std::uint16_t>(pixel & 0xFF);
      grey[x] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(red * kRedWeight +
                                                                     green * kGreenWeight +
                                                                     blue * kBlueWeight) >>
                                          kWeightShift);
    }
  }
  return picture;
}

}  // namespace verify
