#include "sheet/sheet_check.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "verify/picture_decoding.h"
#include "verify/qr_scan.h"
#include "verify/sha256.h"

namespace sheet {
namespace {

constexpr double kMmPerInch = 25.4;

// The pixels of page inside box (millimetres), the partly covered ones included.
verify::TGreyPicture Cut(const verify::TGreyPicture& page, const TLabelBox& box, int dpi) {
  const double perMm = dpi / kMmPerInch;
  const int left = std::clamp(static_cast<int>(std::floor(box.XMm * perMm)), 0, page.Width);
  const int top = std::clamp(static_cast<int>(std::floor(box.YMm * perMm)), 0, page.Height);
  const int right =
      std::clamp(static_cast<int>(std::ceil((box.XMm + box.WidthMm) * perMm)), left, page.Width);
  const int bottom =
      std::clamp(static_cast<int>(std::ceil((box.YMm + box.HeightMm) * perMm)), top, page.Height);
  verify::TGreyPicture cut;
  cut.Width = right - left;
  cut.Height = bottom - top;
  cut.Pixels.reserve(static_cast<std::size_t>(cut.Width) * cut.Height);
  for (int y = top; y < bottom; ++y) {
    const auto row = page.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * page.Width;
    cut.Pixels.insert(cut.Pixels.end(), row + left, row + right);
  }
  return cut;
}

// zbar reads a clean module of this many pixels as well as a larger one, and its cost grows with
// the pixels it is shown (it makes every one black or white first): a label is first shown to it
// shrunk to about this size a module.
constexpr double kFirstLookModulePixels = 3;

// What zbar reads in a label's area: the payload, and (asked for a payload that is the label's and
// not all ASCII) what it shows without its binary mode, when that is another text.
struct TLabelRead {
  std::optional<std::string> Found;
  std::optional<std::string> Shown;
};

// zbar looks along every few lines of pixels, never more apart than half a module; every line
// when the first look finds nothing. A label with large modules is first looked at shrunk, and at
// its own size only when that does not give its text.
TLabelRead Scan(const verify::TGreyPicture& area, double modulePixels, const std::string& sha256,
                bool checkShown) {
  const auto spacing = [](double pixels) { return std::max(1, static_cast<int>(pixels / 2)); };
  TLabelRead read;
  const auto isLabels = [&] { return read.Found && verify::Sha256Hex(*read.Found) == sha256; };
  const auto scan = [&](const verify::TGreyPicture& picture, int lineSpacing) {
    read.Found = verify::ScanQrCode(picture, lineSpacing);
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!checkShown || !isLabels() || std::all_of(read.Found->begin(), read.Found->end(), ascii)) {
      return;
    }
    std::optional<std::string> shown = verify::ScanQrCodeAsShown(picture, lineSpacing);
    if (shown && *shown != *read.Found) read.Shown = std::move(shown);
  };
  if (modulePixels / 2 >= kFirstLookModulePixels) {
    verify::TGreyPicture shrunk = verify::Halved(area);
    double shrunkModule = modulePixels / 2;
    for (; shrunkModule / 2 >= kFirstLookModulePixels; shrunkModule /= 2) {
      shrunk = verify::Halved(shrunk);
    }
    scan(shrunk, spacing(shrunkModule));
    if (isLabels()) return read;
  }
  scan(area, spacing(modulePixels));
  if (!read.Found && spacing(modulePixels) > 1) scan(area, 1);
  return read;
}

void Judge(TLabelCheck& label, TLabelRead read) {
  label.ReadBack = read.Found && verify::Sha256Hex(*read.Found) == label.Sha256;
  if (!read.Found) {
    label.Reason = "no code is found in its area";
  } else if (!label.ReadBack) {
    label.Reason = "its code reads another text";
  }
  label.Shown = std::move(read.Shown);
}

}  // namespace

void TSheetCheck::Expect(const TLabelOutcome& outcome, std::size_t row,
                         std::string_view textBytes) {
  TLabelCheck label;
  label.Sheet = outcome.Sheet;
  label.Label = outcome.Label;
  label.Row = row;
  label.Sha256 = verify::Sha256Hex(textBytes);
  label.ModuleMm = outcome.ModuleMm;
  label.Reason = "its page is not in the document";
  FLabels.push_back(std::move(label));
}

std::size_t TSheetCheck::ScanPage(int page, std::shared_ptr<const verify::TGreyPicture> drawn,
                                  int dpi, std::size_t first,
                                  std::vector<std::future<void>>& scans) {
  while (first < FLabels.size() && FLabels[first].Sheet < page + 1) ++first;
  std::size_t next = first;
  while (next < FLabels.size() && FLabels[next].Sheet == page + 1) ++next;
  const std::size_t count = next - first;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t parts = std::min<std::size_t>(cores, count);
  for (std::size_t part = 0; part < parts; ++part) {
    scans.push_back(std::async(std::launch::async, [this, drawn, first, count, part, parts, dpi] {
      for (std::size_t i = first + part; i < first + count; i += parts) {
        TLabelCheck& label = FLabels[i];
        const TLabelBox box = LabelBox(FLayout, label.Label - 1);
        Judge(label, Scan(Cut(*drawn, box, dpi), label.ModuleMm * dpi / kMmPerInch, label.Sha256,
                          FCheckShown));
      }
    }));
  }
  return next;
}

void TSheetCheck::Check(std::string_view pdf, int dpi) {
  std::size_t next = 0;
  // A page's labels are scanned on the other cores while poppler draws the next page.
  std::vector<std::future<void>> scans;
  verify::RenderPdfPages(pdf, dpi, [&](int page, const verify::TGreyPicture& drawn) {
    for (auto& scan : scans) scan.get();
    scans.clear();
    next = ScanPage(page, std::make_shared<const verify::TGreyPicture>(drawn), dpi, next, scans);
  });
  for (auto& scan : scans) scan.get();
}

void TSheetCheck::CheckPage(int page, const verify::TGreyPicture& drawn, int dpi) {
  std::vector<std::future<void>> scans;
  // The page stays the caller's for as long as the scans last.
  ScanPage(page, std::shared_ptr<const verify::TGreyPicture>(&drawn, [](auto*) {}), dpi, 0, scans);
  for (auto& scan : scans) scan.get();
}

std::size_t TSheetCheck::NotReadBack() const {
  return static_cast<std::size_t>(std::count_if(
      FLabels.begin(), FLabels.end(), [](const TLabelCheck& label) { return !label.ReadBack; }));
}

}  // namespace sheet
