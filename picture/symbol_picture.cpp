/*
 * Turns a module raster into a finished picture, as bytes, as pixels or as a file. Bytes and files
 * share one path: CheckedPicture tests the options, then gives either the complete SVG or PDF
 * document or just a layout for PNG and JPEG. With a layout, WriteRaster streams the picture into
 * a string or straight into the file. The pixel form runs the same contrast and layout checks but
 * paints a raster itself. Bad options raise TExportError before any output is opened.
 */
#include "picture/symbol_picture.h"

#include <variant>

#include "files/file_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/file_output.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/pdf_file.h"
#include "picture/png_file.h"
#include "picture/svg_file.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

// The raster stream of modules in options' format (PNG or JPEG) into output; false when output
// refused bytes.
bool WriteRaster(const TRaster& modules, const TWholePixelLayout& layout,
                 const TPictureOptions& options, TByteOutput& output) {
  // PNG takes the two colours along; the JPEG call is given none, so that picture stays black on
  // white.
  if (options.Format == TPictureFormat::kPng) {
    return WritePng(modules, layout, output, options.Dark, options.Light, options.Dpi);
  }
  TMappedScanlines rows(modules, WholePixelMaps(modules.Width, layout));
  return CompressJpeg(rows, kExportJpegQuality, output, options.Dpi);
}

void CheckContrast(const TPictureOptions& options) {
  if (ContrastFault(options.Dark, options.Light) != TContrastFault::kNone) {
    throw TExportError("The dark colour " + HexOf(options.Dark) + " on the light colour " +
                       HexOf(options.Light) + " is not readable");
  }
}

// The layout of a raster picture under options. Throws TExportError when it cannot be made.
TWholePixelLayout CheckedLayout(const TRaster& modules, const TPictureOptions& options) {
  // Only the width is passed on, here and to the pixel maps, so modules is taken to be square.
  const std::optional<TWholePixelLayout> layout = RasterLayout(modules.Width, options);
  if (!layout) {
    throw TExportError("The picture of " + std::to_string(options.SidePixels) +
                       " pixels is narrower than the symbol's " + std::to_string(modules.Width) +
                       " modules");
  }
  // The side may follow from the pixels a module, so it can be tested only once the layout exists,
  // and before anything is sized by it.
  if (layout->Side > kMaxPictureSide) {
    throw TExportError("The picture would be " + std::to_string(layout->Side) +
                       " pixels wide, more than " + std::to_string(kMaxPictureSide));
  }
  return *layout;
}

// The layout of a raster picture under options, or the vector picture's bytes. Throws
// TExportError when the options cannot make the picture.
std::variant<TWholePixelLayout, std::string> CheckedPicture(const TRaster& modules,
                                                            const TPictureOptions& options) {
  // Comes before the switch so that vector pictures are held to the same contrast as raster ones.
  CheckContrast(options);
  switch (options.Format) {
    case TPictureFormat::kSvg:
      // Vector documents are built whole here, so nothing is left to fail but writing them out.
      return SvgBytes(modules, options.ModuleMm, options.Dark, options.Light);
    case TPictureFormat::kPdf:
      return PdfBytes(modules, options.ModuleMm, SourceDateEpoch(), options.Dark, options.Light);
    case TPictureFormat::kPng:
    case TPictureFormat::kJpeg:
      break;
  }
  return CheckedLayout(modules, options);
}

}  // namespace

std::optional<TWholePixelLayout> RasterLayout(int modules, const TPictureOptions& options) {
  // A wanted side takes precedence; ModulePixels counts only when SidePixels is 0 or less.
  if (options.SidePixels > 0) return FittedLayout(modules, options.SidePixels);
  return ModulePixelsLayout(modules, options.ModulePixels);
}

double PictureWidthModules(int modules, const TPictureOptions& options) {
  if (IsVector(options.Format)) return modules;
  const std::optional<TWholePixelLayout> layout = RasterLayout(modules, options);
  // The light border is counted in modules too, and the cast keeps fractions: a side of 305 pixels
  // at 10 a module is 30.5 modules. Without a layout the symbol's own width stands in.
  return layout ? static_cast<double>(layout->Side) / layout->ModulePixels : modules;
}

std::optional<double> PrintedModuleMm(int modules, const TPictureOptions& options) {
  if (IsVector(options.Format)) return options.ModuleMm;
  const std::optional<TWholePixelLayout> layout = RasterLayout(modules, options);
  // Pixels have no printed size until a resolution is given, and the test also keeps the division
  // below from a zero.
  if (options.Dpi <= 0 || !layout) return std::nullopt;
  // For example, 12 pixels a module at 300 dpi print as 12 * 25.4 / 300 = 1.016 mm.
  return layout->ModulePixels * kMillimetresPerInch / options.Dpi;
}

std::string PictureBytes(const TRaster& modules, const TPictureOptions& options) {
  std::variant<TWholePixelLayout, std::string> picture = CheckedPicture(modules, options);
  // The pointer leads into the local variant, so the string is moved out; returning *bytes plainly
  // would copy it.
  if (std::string* bytes = std::get_if<std::string>(&picture)) return std::move(*bytes);
  TStringOutput output;
  WriteRaster(modules, std::get<TWholePixelLayout>(picture), options, output);
  return std::move(output.Bytes);
}

TRaster PictureRaster(const TRaster& modules, const TPictureOptions& options) {
  CheckContrast(options);
  const TWholePixelLayout layout = CheckedLayout(modules, options);
  // Matches what WriteRaster produces: the chosen colours appear for PNG only, and any other
  // format is painted black on white.
  const bool png = options.Format == TPictureFormat::kPng;
  const TColour dark = png ? options.Dark : kBlack;
  const TColour light = png ? options.Light : kWhite;
  TMappedScanlines rows(modules, WholePixelMaps(modules.Width, layout));
  TRaster picture = WhiteRaster(layout.Side, layout.Side);
  for (int y = 0; y < layout.Side; ++y) {
    const std::uint8_t* from = rows.Row(y);
    std::uint8_t* to = picture.Row(y);
    for (int x = 0; x < layout.Side; ++x, from += kRgbSamples, to += kRgbSamples) {
      // One sample decides, as the rows are expected to hold only black or white pixels with equal
      // samples.
      const TColour colour = from[0] == kBlackSample ? dark : light;
      to[0] = colour.R;
      to[1] = colour.G;
      to[2] = colour.B;
    }
  }
  return picture;
}

void WritePictureFile(const std::string& path, const TRaster& modules,
                      const TPictureOptions& options, TPictureTarget target,
                      files::TDurability durability) {
  // Runs before the file is opened, so options that cannot make a picture throw without touching
  // path.
  const std::variant<TWholePixelLayout, std::string> picture = CheckedPicture(modules, options);
  if (const std::string* bytes = std::get_if<std::string>(&picture)) {
    WritePictureFile(path, *bytes, target, durability);
    return;
  }
  // The temporary file goes away with `file` unless it was put in place.
  files::TReplacingFile file = OpenPictureFile(path, target, durability);
  TFileOutput output(file);
  // On refusal the exception leaves before FinishPictureFile, so a half-written picture is never
  // put in place.
  if (!WriteRaster(modules, std::get<TWholePixelLayout>(picture), options, output)) {
    throw CannotWriteFile(path, output.Error());
  }
  FinishPictureFile(file, path);
}

void WritePictureFile(const std::string& path, std::string_view bytes, TPictureTarget target,
                      files::TDurability durability) {
  files::TReplacingFile file = OpenPictureFile(path, target, durability);
  // Only the write is inside the try: its TFileError is reworded as a failure to write path, while
  // errors from opening or finishing pass through as they are.
  try {
    file.Write(bytes);
  } catch (const files::TFileError& error) {
    throw CannotWriteFile(path, error.what());
  }
  FinishPictureFile(file, path);
}

}  // namespace picture
