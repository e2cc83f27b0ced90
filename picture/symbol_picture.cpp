#include "picture/symbol_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/pdf_file.h"
#include "picture/png_file.h"
#include "picture/svg_file.h"

namespace picture {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask

class TStringOutput final : public TJpegOutput {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    Bytes.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  }
  std::string Bytes;
};

std::string WholePixelJpeg(const TRaster& modules, const TWholePixelLayout& layout) {
  TMappedScanlines rows(modules, WholePixelMaps(modules.Width, layout));
  TStringOutput output;
  CompressJpeg(rows, kExportJpegQuality, output);
  return std::move(output.Bytes);
}

std::string Reason(int error) {
  return std::strerror(error);
}

}  // namespace

std::optional<TWholePixelLayout> RasterLayout(int modules, const TPictureOptions& options) {
  if (options.SidePixels > 0) return FittedLayout(modules, options.SidePixels);
  return ModulePixelsLayout(modules, options.ModulePixels);
}

std::string PictureBytes(const TRaster& modules, const TPictureOptions& options) {
  switch (options.Format) {
    case TPictureFormat::Svg:
      return SvgBytes(modules, options.ModuleMm);
    case TPictureFormat::Pdf:
      return PdfBytes(modules, options.ModuleMm);
    case TPictureFormat::Png:
    case TPictureFormat::Jpeg:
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
  return options.Format == TPictureFormat::Png ? PngBytes(modules, *layout)
                                               : WholePixelJpeg(modules, *layout);
}

void WritePictureFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) throw CannotCreateFile(path, Reason(errno));
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // Best effort: the write error is what the user is told either way.
  if (error != 0) static_cast<void>(::ftruncate(fd, 0) == 0);
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && error == 0) {
    error = errno;
    static_cast<void>(::truncate(path.c_str(), 0) == 0);
  }
  if (error != 0) throw CannotWriteFile(path, Reason(error));
}

}  // namespace picture
