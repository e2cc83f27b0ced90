#include "picture/pdf_file.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "picture/module_outline.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

constexpr std::string_view kCreator = "Selvar QR Code";
// A binary comment line after the header, so that tools copying the file keep it binary.
constexpr std::string_view kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// Every cross-reference entry is exactly this long, its line break included.
constexpr int kXrefEntryLength = 20;

// Appends value and then the text after it, without a string of its own for the number: a large
// symbol has thousands of corners.
void AppendNumber(std::string& content, int value, std::string_view after) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  content.append(digits, end);
  content += after;
}

// The page's drawing: white over the page, then the outline in module units with y growing
// downwards, as the outline is made, filled once by the non-zero rule.
std::string PageContent(const TRaster& modules, double unit) {
  const std::string width = DecimalText(modules.Width * unit);
  const std::string height = DecimalText(modules.Height * unit);
  std::string content = "1 g 0 0 " + width + ' ' + height + " re f\n";
  content += DecimalText(unit) + " 0 0 " + DecimalText(-unit) + " 0 " + height + " cm 0 g\n";
  for (const TLoop& loop : DarkOutline(modules)) {
    AppendNumber(content, loop.front().X, " ");
    AppendNumber(content, loop.front().Y, " m ");
    for (std::size_t i = 1; i < loop.size(); ++i) {
      AppendNumber(content, loop[i].X, " ");
      AppendNumber(content, loop[i].Y, " l ");
    }
    content += "h\n";
  }
  content += "f\n";
  return content;
}

// A PDF date, D:YYYYMMDDHHmmSSZ, of seconds since 1970 in UTC.
std::string PdfDate(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc);
  return std::string(text, length);
}

std::string InformationDictionary(std::optional<long long> created) {
  std::string information = "<< /Creator (" + std::string(kCreator) + ")";
  const std::string date = created ? PdfDate(*created) : std::string();
  if (!date.empty()) information += " /CreationDate (" + date + ") /ModDate (" + date + ")";
  return information + " >>";
}

// The file's objects, numbered from 1, joined with a cross-reference table and a trailer.
std::string Document(const std::vector<std::string>& objects) {
  std::string pdf(kHeader);
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[kXrefEntryLength + 1];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf.append(entry, kXrefEntryLength);
  }
  // Object 1 is the catalogue and the last the information dictionary.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(objects.size()) + " 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  return pdf;
}

}  // namespace

std::string PdfBytes(const TRaster& modules, double moduleMm, std::optional<long long> created) {
  const double unit = ModulePoints(moduleMm);
  const std::string content = PageContent(modules, unit);
  return Document({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + DecimalText(modules.Width * unit) + ' ' +
          DecimalText(modules.Height * unit) + "] /Resources << >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      InformationDictionary(created),
  });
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
