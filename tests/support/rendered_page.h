#pragma once
// A page of a PDF rendered by poppler's pdftoppm in grey, and parts of it cut out, for tests that
// measure where things are drawn and read codes back one at a time.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

struct TGreyPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Grey;  // rows top-down, 0 black, 255 white

  unsigned char At(int x, int y) const { return Grey[static_cast<std::size_t>(y) * Width + x]; }
};

// Page (from 1) of pdf rendered at dpi, or an empty picture when pdftoppm failed.
inline TGreyPicture RenderPage(const std::string& pdf, int page, int dpi,
                               const std::string& scratchStem) {
  const std::string pages = std::to_string(page);
  const std::string command = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " +
                              pages + " -l " + pages + " '" + pdf + "' '" + scratchStem + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(scratchStem + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  TGreyPicture picture;
  in >> magic >> picture.Width >> picture.Height >> maxValue;
  in.get();
  if (magic != "P5" || maxValue != 255) return {};
  picture.Grey.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  in.read(reinterpret_cast<char*>(picture.Grey.data()),
          static_cast<std::streamsize>(picture.Grey.size()));
  return picture;
}

// The part of picture from (x, y), width x height (kept inside the picture), as a PGM file.
inline void WriteCut(const TGreyPicture& picture, int x, int y, int width, int height,
                     const std::string& path) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(picture.Width, x + width),
            bottom = std::min(picture.Height, y + height);
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << (right - left) << " " << (bottom - top) << "\n255\n";
  for (int row = top; row < bottom; ++row) {
    out.write(reinterpret_cast<const char*>(
                  &picture.Grey[static_cast<std::size_t>(row) * picture.Width + left]),
              right - left);
  }
}

// pdfinfo's "Page size" line of pdf: "595.276 x 841.89 pts (A4)".
inline std::string PdfPageSize(const std::string& pdf) {
  const std::string command = "pdfinfo '" + pdf + "' 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  char line[512];
  std::string size;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text = line;
    if (text.starts_with("Page size:")) size = text.substr(text.find_first_not_of(' ', 10));
  }
  ::pclose(pipe);
  if (!size.empty() && size.back() == '\n') size.pop_back();
  return size;
}

}  // namespace test_support
