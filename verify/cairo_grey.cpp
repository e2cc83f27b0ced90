#include "verify/cairo_grey.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "verify/read_back_error.h"

namespace verify {
namespace {

// ITU-R BT.601 luma weights in thousandths, as most readers turn colour into grey.
constexpr unsigned kRedWeight = 299;
constexpr unsigned kGreenWeight = 587;
constexpr unsigned kBlueWeight = 114;
constexpr unsigned kWeightSum = 1000;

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
  for (int y = 0; y < picture.Height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::uint8_t* grey = picture.Pixels.data() + static_cast<std::size_t>(y) * picture.Width;
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint32_t pixel = row[x];  // 0x00RRGGBB in native order
      grey[x] = static_cast<std::uint8_t>((((pixel >> 16) & 0xFF) * kRedWeight +
                                           ((pixel >> 8) & 0xFF) * kGreenWeight +
                                           (pixel & 0xFF) * kBlueWeight) /
                                          kWeightSum);
    }
  }
  return picture;
}

}  // namespace verify
