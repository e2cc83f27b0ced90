#include "picture/symbol_picture.h"

#include "files/file_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/pdf_file.h"
#include "picture/png_file.h"
#include "picture/svg_file.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

class TStringOutput final : public TJpegOutput {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    Bytes.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  }
  std::string Bytes;
};

std::string WholePixelJpeg(const TRaster& modules, const TWholePixelLayout& layout, int dpi) {
  TMappedScanlines rows(modules, WholePixelMaps(modules.Width, layout));
  TStringOutput output;
  CompressJpeg(rows, kExportJpegQuality, output, dpi);
  return std::move(output.Bytes);
}

}  // namespace

std::optional<TWholePixelLayout> RasterLayout(int modules, const TPictureOptions& options) {
  if (options.SidePixels > 0) return FittedLayout(modules, options.SidePixels);
  return ModulePixelsLayout(modules, options.ModulePixels);
}

std::optional<double> PrintedModuleMm(int modules, const TPictureOptions& options) {
  if (IsVector(options.Format)) return options.ModuleMm;
  const std::optional<TWholePixelLayout> layout = RasterLayout(modules, options);
  if (options.Dpi <= 0 || !layout) return std::nullopt;
  return layout->ModulePixels * kMillimetresPerInch / options.Dpi;
}

std::string PictureBytes(const TRaster& modules, const TPictureOptions& options) {
  if (ContrastFault(options.Dark, options.Light) != TContrastFault::kNone) {
    throw TExportError("The dark colour " + HexOf(options.Dark) + " on the light colour " +
                       HexOf(options.Light) + " is not readable");
  }
  switch (options.Format) {
    case TPictureFormat::kSvg:
      return SvgBytes(modules, options.ModuleMm, options.Dark, options.Light);
    case TPictureFormat::kPdf:
      return PdfBytes(modules, options.ModuleMm, SourceDateEpoch(), options.Dark, options.Light);
    case TPictureFormat::kPng:
    case TPictureFormat::kJpeg:
      break;
  }
  const std::optional<TWholePixelLayout> layout = RasterLayout(modules.Width, options);
  if (!layout) {
    throw TExportError("The picture of " + std::to_string(options.SidePixels) +
                       " pixels is narrower than the symbol's " + std::to_string(modules.Width) +
                       " modules");
  }
  if (layout->Side > kMaxPictureSide) {
    throw TExportError("The picture would be " + std::to_string(layout->Side) +
                       " pixels wide, more than " + std::to_string(kMaxPictureSide));
  }
  return options.Format == TPictureFormat::kPng
             ? PngBytes(modules, *layout, options.Dark, options.Light, options.Dpi)
             : WholePixelJpeg(modules, *layout, options.Dpi);
}

void WritePictureFile(const std::string& path, std::string_view bytes, TPictureTarget target,
                      files::TDurability durability) {
  files::TReplacingFile file = OpenPictureFile(path, target, durability);
  try {
    file.Write(bytes);
  } catch (const files::TFileError& error) {
    throw CannotWriteFile(path, error.what());
  }
  FinishPictureFile(file, path);
}

}  // namespace picture
