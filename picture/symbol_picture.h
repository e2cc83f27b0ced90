#pragma once
// A symbol in any picture format, as the command line, the batch rows and the window write it
// beside the JPEG picture that "Gravar" exports.

#include <optional>
#include <string>
#include <string_view>

#include "picture/colour.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "picture/raster.h"
#include "picture/whole_pixel_layout.h"

namespace picture {

// Light modules around the symbol in the new formats: what readers of the symbol expect, twice
// the preview's.
constexpr int kDefaultQuietZone = 4;
constexpr int kMaxQuietZone = 100;
// Pixels a module in PNG and whole-pixel JPEG pictures, unless a side is asked for.
constexpr int kDefaultModulePixels = 8;
constexpr int kMaxModulePixels = 100;
// The widest raster picture written.
constexpr int kMaxPictureSide = 20000;
// Printed module side of SVG and PDF pictures.
constexpr double kDefaultModuleMm = 1.0;
constexpr double kMinModuleMm = 0.1;
constexpr double kMaxModuleMm = 10.0;
// The resolution a raster picture may record for printing, in dots per inch (0: none recorded).
constexpr int kMaxDpi = 10000;
// The smallest printed module most phone cameras read at a normal distance.
constexpr double kReadableModuleMm = 0.33;

struct TPictureOptions {
  TPictureFormat Format = TPictureFormat::kPng;
  int QuietZone = kDefaultQuietZone;
  int ModulePixels = kDefaultModulePixels;  // raster formats, when SidePixels is 0
  int SidePixels = 0;                       // raster formats: the picture's side, when not 0
  double ModuleMm = kDefaultModuleMm;       // vector formats
  TColour Dark = kBlack;                    // PNG, SVG and PDF; JPEG is always black on white
  TColour Light = kWhite;
  int Dpi = 0;  // raster formats: the resolution recorded (PNG pHYs, JPEG JFIF density), 0 none
};

// The printed side of a module of a picture of modules modules a side under options: ModuleMm
// for the vector formats, the module's pixels at Dpi for the raster ones; nothing for a raster
// picture without a resolution or whose layout cannot be made.
std::optional<double> PrintedModuleMm(int modules, const TPictureOptions& options);

// How a raster picture of modules x modules modules is laid out under options; nothing when
// options.SidePixels is below modules.
std::optional<TWholePixelLayout> RasterLayout(int modules, const TPictureOptions& options);

// The width in modules of the picture of modules modules across under options: modules, or for a
// raster picture of a chosen side, that side in its modules.
double PictureWidthModules(int modules, const TPictureOptions& options);

// The file's bytes for modules (one pixel a module, quiet zone included, not empty) in
// options.Format; a JPEG has whole-pixel modules at quality 100. Throws TExportError when the
// library refuses, when the picture would be narrower than the modules or wider than
// kMaxPictureSide, or when the colours break a rule of ContrastFault.
std::string PictureBytes(const TRaster& modules, const TPictureOptions& options);

// The pixels of the raster picture (PNG or JPEG) PictureBytes makes of modules under options, in
// options' colours (black on white for a JPEG). Throws TExportError as PictureBytes does.
TRaster PictureRaster(const TRaster& modules, const TPictureOptions& options);

// The picture of modules under options written into the file at path as PictureBytes makes it,
// a PNG or JPEG as it is compressed, so that a picture of any size takes little memory; the file
// as the function below writes it. Throws what both throw.
void WritePictureFile(const std::string& path, const TRaster& modules,
                      const TPictureOptions& options,
                      TPictureTarget target = TPictureTarget::kNamedByUser,
                      files::TDurability durability = files::TDurability::kBeforeRename);

// Creates or replaces the file at path (UTF-8) with bytes, whole or not at all, under target's
// rules (picture_file.h), flushed to the disk as durability says. Throws TExportError `Cannot
// create file "<full path>". <reason>` or `Cannot write file "<full path>". <reason>`; an earlier
// file then stays as it was.
void WritePictureFile(const std::string& path, std::string_view bytes,
                      TPictureTarget target = TPictureTarget::kNamedByUser,
                      files::TDurability durability = files::TDurability::kBeforeRename);

}  // namespace picture
