#include "verify/read_back.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "files/file_error.h"
#include "files/file_reader.h"
#include "verify/picture_decoding.h"
#include "verify/qr_scan.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

constexpr char kNotFoundWhole[] = "zbar finds no QR Code in it, at its scale nor at twice it";

// zbar misses a small share of good symbols at one scale and finds them at another.
constexpr int kRetryFactor = 2;
// The first look goes along every second to fourth line of pixels, two for three pixels of a
// module, when modules are 4 pixels or more: looking along every line costs five times as much
// and finds no more symbols there. Smaller modules, stretched unevenly in the picture of "Gravar",
// are looked at along every line, as is every picture at the second look.
constexpr int kMinLineSpacing = 2;
constexpr int kMaxLineSpacing = 4;

int FirstLookSpacing(const TGreyPicture& picture, int modules) {
  const int pixelsPerModule = picture.Width / modules;
  if (pixelsPerModule < kMinPixelsPerModule) return 1;
  return std::clamp(2 * pixelsPerModule / 3, kMinLineSpacing, kMaxLineSpacing);
}

TGreyPicture Decoded(std::string_view bytes, picture::TPictureFormat format, int modules,
                     int factor) {
  const int side = modules * kMinPixelsPerModule * factor;
  switch (format) {
    case picture::TPictureFormat::kSvg:
      return RenderSvg(bytes, side);
    case picture::TPictureFormat::kPdf:
      return RenderPdf(bytes, side);
    case picture::TPictureFormat::kPng:
      return DecodePng(bytes);
    case picture::TPictureFormat::kJpeg:
      break;
  }
  return DecodeJpeg(bytes, modules * kMinPixelsPerModule);
}

// zbar's payload, and the picture and line spacing it was found with.
struct TScanned {
  std::optional<std::string> Payload;
  TGreyPicture Picture;
  int LineSpacing = 1;
};

TScanned Scanned(std::string_view bytes, picture::TPictureFormat format, int modules) {
  TScanned scanned{std::nullopt, Decoded(bytes, format, modules, 1), 1};
  scanned.LineSpacing = FirstLookSpacing(scanned.Picture, modules);
  scanned.Payload = ScanQrCode(scanned.Picture, scanned.LineSpacing);
  if (scanned.Payload) return scanned;
  // Vector pictures are drawn anew at the larger scale; raster ones have no more to show than
  // their own pixels (a JPEG's all of them), each made four.
  if (picture::IsVector(format)) {
    scanned.Picture = Decoded(bytes, format, modules, kRetryFactor);
  } else if (format == picture::TPictureFormat::kJpeg) {
    scanned.Picture = Enlarged(DecodeJpeg(bytes), kRetryFactor);
  } else {
    scanned.Picture = Enlarged(scanned.Picture, kRetryFactor);
  }
  scanned.LineSpacing = 1;
  scanned.Payload = ScanQrCode(scanned.Picture);
  return scanned;
}

// Read back; with expected.CheckShown and bytes not all ASCII, what zbar shows of the picture's
// symbol without the binary mode, when that is not the text.
TReadBack ReadBackShown(const TExpectedSymbol& expected, const TGreyPicture& picture,
                        int lineSpacing) {
  TReadBack readBack{true, {}};
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!expected.CheckShown || std::all_of(expected.Bytes.begin(), expected.Bytes.end(), ascii)) {
    return readBack;
  }
  std::optional<std::string> shown = ScanQrCodeAsShown(picture, lineSpacing);
  if (shown && *shown != expected.Bytes) readBack.Shown = std::move(shown);
  return readBack;
}

// The pixels of the narrowest module across or down the picture; 0 for a vector picture, whose
// modules are drawn anew.
int NarrowestModule(const TModulePlacement& placement) {
  int narrowest = std::numeric_limits<int>::max();
  for (const auto* spans : {&placement.Columns, &placement.Rows}) {
    for (const TModuleSpan& span : *spans) {
      if (span.End > span.Begin) narrowest = std::min(narrowest, span.End - span.Begin);
    }
  }
  return narrowest == std::numeric_limits<int>::max() ? 0 : narrowest;
}

// The pixels of the widest module across or down the picture; 0 for a vector picture.
int WidestModule(const TModulePlacement& placement) {
  int widest = 0;
  for (const auto* spans : {&placement.Columns, &placement.Rows}) {
    for (const TModuleSpan& span : *spans) widest = std::max(widest, span.End - span.Begin);
  }
  return widest;
}

// A stretched picture (modules of unequal widths, as "Gravar" exports) with modules under
// kMinPixelsPerModule can hold every module right at its centre and still be read by no reader:
// the uneven edges of so small modules lose them. Such a picture is also scanned whole.
bool NeedsWholeScan(const TModulePlacement& placement) {
  const int narrowest = NarrowestModule(placement);
  return narrowest < kMinPixelsPerModule && WidestModule(placement) != narrowest;
}

// The largest of libjpeg's shrinks (1, 2, 4, 8) that keeps every module of spans at least
// kMinDecodedModulePixels wide.
int JpegShrink(const TModulePlacement& placement) {
  constexpr int kLargestShrink = 8;
  const int narrowest =
      std::min(NarrowestModule(placement), kLargestShrink * kMinDecodedModulePixels);
  int shrink = 1;
  while (shrink < kLargestShrink && narrowest / (2 * shrink) >= kMinDecodedModulePixels) {
    shrink *= 2;
  }
  return shrink;
}

// The spans of modules drawn pixelsPerModule pixels each from the picture's edge.
std::vector<TModuleSpan> EvenSpans(int modules, int pixelsPerModule) {
  return LayoutSpans(modules, {pixelsPerModule, modules * pixelsPerModule, 0});
}

// The modules the file shows, each sampled at its centre.
std::vector<std::uint8_t> Sampled(std::string_view bytes, picture::TPictureFormat format,
                                  const TModulePlacement& placement) {
  const int modules = placement.Modules.Width;
  switch (format) {
    case picture::TPictureFormat::kSvg:
    case picture::TPictureFormat::kPdf: {
      const int side = modules * kSamplePixelsPerModule;
      const TGreyPicture picture =
          format == picture::TPictureFormat::kSvg ? RenderSvg(bytes, side) : RenderPdf(bytes, side);
      const std::vector<int> centres = CentrePixels(EvenSpans(modules, kSamplePixelsPerModule));
      return SampledModules(picture, centres, centres);
    }
    case picture::TPictureFormat::kPng: {
      // Only the rows through the modules' centres are made grey.
      const TGreyPicture rows = DecodePngRows(bytes, CentrePixels(placement.Rows));
      std::vector<int> rowIndices(rows.Height);
      for (int i = 0; i < rows.Height; ++i) rowIndices[i] = i;
      return SampledModules(rows, CentrePixels(placement.Columns), rowIndices);
    }
    case picture::TPictureFormat::kJpeg:
      break;
  }
  const int shrink = JpegShrink(placement);
  return SampledModules(DecodeJpegShrunk(bytes, shrink), CentrePixels(placement.Columns, shrink),
                        CentrePixels(placement.Rows, shrink));
}

TReadBack Difference(std::string_view got, std::string_view expected) {
  const auto [differs, unused] =
      std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  const auto first = static_cast<std::size_t>(differs - got.begin() + 1);
  return {false,
          "it reads as other bytes than were encoded (" + std::to_string(got.size()) +
              " bytes read, " + std::to_string(expected.size()) +
              " encoded, the first difference at byte " + std::to_string(first) + ")",
          TReadBackFault::kOtherBytes,
          got.size(),
          expected.size(),
          first};
}

// The module comparison and the scan of the sampled modules; the payload zbar gives, or a reason.
TReadBack CheckedModules(std::string_view fileBytes, picture::TPictureFormat format,
                         const TExpectedSymbol& expected) {
  const TModulePlacement& placement = *expected.Placement;
  std::optional<std::string> payload;
  TGreyPicture scannedModules;
  try {
    const std::vector<std::uint8_t> sampled = Sampled(fileBytes, format, placement);
    if (sampled.size() != placement.Modules.Rgb.size() / picture::kRgbSamples) {
      return {false, "it shows no picture", TReadBackFault::kCannotDraw};
    }
    if (std::string difference = ModuleDifference(sampled, placement); !difference.empty()) {
      return {false, std::move(difference), TReadBackFault::kOtherModules};
    }
    scannedModules =
        ModulesPicture(sampled, placement.Modules.Width, QuietZoneOf(placement.Modules),
                       kScanPixelsPerModule, kScanQuietZone);
    payload = ScanQrCode(scannedModules);
    if (payload && NeedsWholeScan(placement)) {
      const std::optional<std::string> whole =
          Scanned(fileBytes, format, placement.Modules.Width).Payload;
      if (!whole) return {false, kNotFoundWhole, TReadBackFault::kNoSymbol};
      if (*whole != *payload) return Difference(*whole, expected.Bytes);
    }
  } catch (const TReadBackError& error) {
    return {false, error.what(), TReadBackFault::kCannotDraw};
  }
  if (!payload) return {false, "zbar finds no QR Code in its modules", TReadBackFault::kNoSymbol};
  if (*payload != expected.Bytes) return Difference(*payload, expected.Bytes);
  return ReadBackShown(expected, scannedModules, 1);
}

}  // namespace

TReadBack ReadBackBytes(std::string_view fileBytes, picture::TPictureFormat format,
                        const TExpectedSymbol& expected) {
  if (expected.Placement != nullptr) return CheckedModules(fileBytes, format, expected);
  TScanned scanned;
  try {
    scanned = Scanned(fileBytes, format, std::max(1, expected.ModulesASide));
  } catch (const TReadBackError& error) {
    return {false, error.what(), TReadBackFault::kCannotDraw};
  }
  if (!scanned.Payload) return {false, kNotFoundWhole, TReadBackFault::kNoSymbol};
  if (*scanned.Payload != expected.Bytes) return Difference(*scanned.Payload, expected.Bytes);
  return ReadBackShown(expected, scanned.Picture, scanned.LineSpacing);
}

TReadBack ReadBackFile(const std::string& path, picture::TPictureFormat format,
                       const TExpectedSymbol& expected) {
  std::string bytes;
  try {
    bytes = WrittenFileBytes(path);
  } catch (const files::TFileError& error) {
    return {false, "it cannot be read: " + std::string(error.what()), TReadBackFault::kCannotRead};
  }
  return ReadBackBytes(bytes, format, expected);
}

std::string WrittenFileBytes(const std::string& path) {
  std::string bytes;
  files::ReadFileChunks(
      path,
      [&](std::string_view chunk) {
        bytes.append(chunk);
        return true;
      },
      files::TFileKinds::kRegularOnly);
  return bytes;
}

}  // namespace verify
