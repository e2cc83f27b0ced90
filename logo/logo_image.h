#pragma once
// A logo file as it is put on a symbol: a PNG or JPEG picture, or an SVG drawing, read whole and
// decoded once, so that a batch run of thousands of rows reads and decodes it one time.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace logo {

// A logo that cannot be used; what() says why, naming the file.
class TLogoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TLogoKind { kPng, kJpeg, kSvg };

// Straight (not premultiplied) RGBA, 8 bits a sample, rows top-down.
struct TRgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4

  // The image scaled to width x height (both >= 1): each pixel the average of the pixels it
  // covers, weighted by their opacity, or the nearest one when it is enlarged.
  TRgbaImage Scaled(int width, int height) const;
};

struct TLogoImage {
  TLogoKind Kind = TLogoKind::kPng;
  std::string Bytes;  // the file as read: embedded as it is in SVG pictures
  // The logo as pixels; an SVG drawn at kSvgPixels on its longer side.
  TRgbaImage Pixels;

  // Width over height.
  double Aspect() const { return double(Pixels.Width) / Pixels.Height; }

  // Pixels scaled to width x height, kept for the next picture of that size: the rows of a batch
  // have a few sizes among them, and scaling a drawn SVG costs more than the rest of a picture.
  // Safe to call from several threads at once.
  std::shared_ptr<const TRgbaImage> ScaledPixels(int width, int height) const;

 private:
  struct TScaledCache {
    std::mutex Mutex;
    std::map<std::pair<int, int>, std::shared_ptr<const TRgbaImage>> Sizes;
  };
  std::shared_ptr<TScaledCache> FScaled = std::make_shared<TScaledCache>();
};

// The longer side, in pixels, at which an SVG logo is drawn for raster pictures: a logo takes at
// most half of a picture's side, and pictures are rarely wider than 2000 pixels.
constexpr int kSvgPixels = 1024;

// The logo of a file's bytes, told by their content: a PNG or JPEG signature, else an SVG
// document. Throws TLogoError "<reason>" when the bytes are none of these or do not decode, or
// when the picture is empty.
TLogoImage LogoOfBytes(std::string bytes);

// The logo in the file at path (UTF-8). Throws TLogoError `cannot use the logo "<path>": <reason>`.
TLogoImage LoadLogo(const std::string& path);

}  // namespace logo
