#include "picture/pdf_file.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "picture/export_error.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

constexpr char kCreator[] = "Selvar QR Code";
// The objects of the document, numbered as the cross-reference table lists them (0 is the
// table's own free entry).
enum TObject { kCatalog = 1, kPages, kPage, kContents, kInfo, kObjectCount };
// A cross-reference entry is exactly 20 bytes: offset, generation, kind and a two-byte line end.
constexpr int kOffsetDigits = 10;

bool IsDark(const TRaster& modules, int x, int y) {
  return modules.Row(y)[static_cast<std::size_t>(x) * kRgbSamples] == kBlackSample;
}

void AppendNumber(std::string& text, int value) {
  std::array<char, 16> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), end);
}

// The colour as PDF's fill operator: each sample a fraction of one.
std::string FillColour(TColour colour) {
  return DecimalText(colour.R / 255.0) + ' ' + DecimalText(colour.G / 255.0) + ' ' +
         DecimalText(colour.B / 255.0) + " rg\n";
}

// The page's drawing: the whole page light (the quiet zone is part of the symbol: on a dark page
// it must still be light), then one module a unit with y growing downwards, and each row's
// unbroken runs of dark modules as rectangles of one path filled at once, which leaves no seam
// between modules when it is rendered.
std::string PageContent(const TRaster& modules, double unit, TColour dark, TColour light,
                        const TCaptionBand* band) {
  const bool banded = band != nullptr && !band->Empty();
  const std::string width = DecimalText(modules.Width * unit);
  const std::string height = DecimalText((modules.Height + (banded ? band->Height : 0)) * unit);
  std::string content = FillColour(light) + "0 0 " + width + ' ' + height + " re f\n" +
                        DecimalText(unit) + " 0 0 -" + DecimalText(unit) + " 0 " + height +
                        " cm\n" + FillColour(dark);
  for (int y = 0; y < modules.Height; ++y) {
    for (int x = 0; x < modules.Width;) {
      if (!IsDark(modules, x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < modules.Width && IsDark(modules, x, y)) ++x;
      AppendNumber(content, start);
      content += ' ';
      AppendNumber(content, y);
      content += ' ';
      AppendNumber(content, x - start);
      content += " 1 re\n";
    }
  }
  content += "f\n";
  if (banded && !band->Ink.Empty()) content += PdfPathOperators(band->Ink, modules.Height) + "f\n";
  return content;
}

// One deflate stream a thread, reset for each page: setting one up costs more than a small
// page's compression.
class TDeflater {
 public:
  TDeflater() {
    if (deflateInit(&FStream, Z_DEFAULT_COMPRESSION) != Z_OK) Fail("cannot start deflating");
  }
  ~TDeflater() { deflateEnd(&FStream); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  // bytes in zlib's format, as PDF's FlateDecode filter reads them.
  std::string Deflated(std::string_view bytes) {
    if (deflateReset(&FStream) != Z_OK) Fail("cannot restart deflating");
    std::string out(deflateBound(&FStream, static_cast<uLong>(bytes.size())), '\0');
    FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    FStream.avail_in = static_cast<uInt>(bytes.size());
    FStream.next_out = reinterpret_cast<Bytef*>(out.data());
    FStream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&FStream, Z_FINISH) != Z_STREAM_END) Fail("cannot deflate the page");
    out.resize(FStream.total_out);
    return out;
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw TExportError(std::string("zlib error: ") + what +
                       (FStream.msg != nullptr ? std::string(": ") + FStream.msg : ""));
  }

  z_stream FStream{};
};

// PDF's form of a date in UTC (D:YYYYMMDDHHmmSSZ) of seconds since 1970; empty when it has none.
std::string PdfDate(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc));
}

// The document's objects in order, each wrapped as an indirect object, its offset recorded.
class TDocument {
 public:
  TDocument() : FOffsets(kObjectCount, 0) {
    // A comment of bytes above 127 tells file transfer programs that the file is binary.
    FBytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  }

  void Add(TObject object, std::string_view body) {
    FOffsets[object] = FBytes.size();
    AppendNumber(FBytes, object);
    FBytes += " 0 obj\n";
    FBytes += body;
    FBytes += "\nendobj\n";
  }

  std::string Finished() && {
    const std::size_t table = FBytes.size();
    FBytes += "xref\n0 " + std::to_string(kObjectCount) + "\n0000000000 65535 f \n";
    for (int object = 1; object < kObjectCount; ++object) {
      const std::string offset = std::to_string(FOffsets[object]);
      FBytes.append(kOffsetDigits - offset.size(), '0');
      FBytes += offset + " 00000 n \n";
    }
    FBytes += "trailer\n<< /Size " + std::to_string(kObjectCount) + " /Root " +
              std::to_string(kCatalog) + " 0 R /Info " + std::to_string(kInfo) +
              " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return std::move(FBytes);
  }

 private:
  std::string FBytes;
  std::vector<std::size_t> FOffsets;
};

std::string Reference(TObject object) {
  return std::to_string(object) + " 0 R";
}

}  // namespace

std::string PdfBytes(const TRaster& modules, double moduleMm, std::optional<long long> created,
                     TColour dark, TColour light, const TCaptionBand* band) {
  thread_local TDeflater deflater;
  const double unit = ModulePoints(moduleMm);
  const double heightModules = modules.Height + (band != nullptr ? band->Height : 0);
  const std::string content = deflater.Deflated(PageContent(modules, unit, dark, light, band));
  TDocument document;
  document.Add(kCatalog, "<< /Type /Catalog /Pages " + Reference(kPages) + " >>");
  document.Add(kPages, "<< /Type /Pages /Kids [" + Reference(kPage) + "] /Count 1 >>");
  document.Add(kPage, "<< /Type /Page /Parent " + Reference(kPages) + " /MediaBox [0 0 " +
                          DecimalText(modules.Width * unit) + ' ' +
                          DecimalText(heightModules * unit) + "] /Contents " +
                          Reference(kContents) + " /Resources << >> >>");
  document.Add(kContents, "<< /Length " + std::to_string(content.size()) +
                              " /Filter /FlateDecode >>\nstream\n" + content + "\nendstream");
  // Without a date unless one is given, so that the same symbol always gives the same bytes.
  const std::string date = created ? PdfDate(*created) : std::string();
  document.Add(kInfo, "<< /Creator (" + std::string(kCreator) + ")" +
                          (date.empty() ? "" : " /CreationDate (" + date + ")") + " >>");
  return std::move(document).Finished();
}

std::optional<long long> SourceDateEpoch() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return seconds;
}

}  // namespace picture
