// What the encoder writes must scan: symbols of every version in every encoding are drawn as
// pictures and read back with zbarimg, an independent decoder, which must return the payload bytes
// exactly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qr/qr_code_symbol.h"
#include "qr_reference/encode_to_grid_reference.h"
#include "sample_texts.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

constexpr int kQuietZone = 4;
// Two pixels per module read back as reliably as more, and keep the decoder quick.
constexpr int kPixelsPerModule = 2;

// A binary PGM of the symbol image, quiet zone included, dark modules black.
void WritePicture(const T2DBooleanArray& grid, const fs::path& path) {
  const int modules = static_cast<int>(grid.size()) + 2 * kQuietZone;
  const int side = modules * kPixelsPerModule;
  std::string pixels(static_cast<std::size_t>(side) * side, '\xFF');
  for (int c = 0; c < int(grid.size()); ++c) {
    for (int r = 0; r < int(grid.size()); ++r) {
      if (!grid[c][r]) continue;
      for (int dy = 0; dy < kPixelsPerModule; ++dy) {
        const int y = (r + kQuietZone) * kPixelsPerModule + dy;
        const int x = (c + kQuietZone) * kPixelsPerModule;
        std::fill_n(pixels.begin() + y * side + x, kPixelsPerModule, '\0');
      }
    }
  }
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << side << " " << side << "\n255\n" << pixels;
}

// zbarimg on the pictures, in order, QR Code only (a linear symbology may find a false bar code in
// the modules), in raw binary mode: its output is the symbols' bytes one after the other, with
// nothing added between or after them. Started now, read by Output().
class TScan {
 public:
  explicit TScan(const std::vector<fs::path>& pictures) {
    std::string command = "zbarimg --raw -q --nodbus -Sdisable -Sqrcode.enable -Sbinary";
    for (const fs::path& picture : pictures) command += " '" + picture.string() + "'";
    command += " 2>/dev/null";
    FPipe = popen(command.c_str(), "r");
  }
  TScan(const TScan&) = delete;
  TScan& operator=(const TScan&) = delete;
  ~TScan() {
    if (FPipe != nullptr) pclose(FPipe);
  }

  std::string Output() {
    std::string output;
    if (FPipe == nullptr) return output;
    std::array<char, 65536> buffer;
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), FPipe)) > 0) {
      output.append(buffer.data(), read);
    }
    pclose(FPipe);
    FPipe = nullptr;
    return output;
  }

 private:
  FILE* FPipe;
};

std::string Scan(const std::vector<fs::path>& pictures) {
  return TScan(pictures).Output();
}

// zbarimg's default text output of one picture: the payload as zbar decodes it to UTF-8, by the
// ECI designator when there is one and by guessing when not, then a line feed.
std::string ScanAsText(const fs::path& picture) {
  const std::string command =
      "zbarimg --raw -q --nodbus -Sdisable -Sqrcode.enable '" + picture.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  std::array<char, 4096> buffer;
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), read);
  }
  pclose(pipe);
  return output;
}

class Scanning : public ::testing::Test {
 protected:
  void SetUp() override {
    // The one independent check of the symbols: without the reader the run fails, never passes.
    ASSERT_EQ(std::system("command -v zbarimg >/dev/null 2>&1"), 0)
        << "zbarimg is missing; scripts/install-deps.sh installs it (zbar-tools)";
    folder = fs::temp_directory_path() / ("selvar-qr-scan-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Draws the grid as the picture name.pgm, which must read back as payload.
  void Draw(const T2DBooleanArray& grid, const std::string& name, const std::string& payload) {
    pictures.push_back(folder / (name + ".pgm"));
    WritePicture(grid, pictures.back());
    payloads.push_back(payload);
  }

  // Two decoders at once, each on half of the pictures drawn; only when the whole differs is
  // each picture read on its own, to name the ones that fail.
  void ExpectEveryPictureReadsBack() {
    std::string expected;
    for (const std::string& payload : payloads) expected += payload;
    const std::size_t half = pictures.size() / 2;
    TScan first({pictures.begin(), pictures.begin() + half});
    TScan second({pictures.begin() + half, pictures.end()});
    const std::string firstOutput = first.Output();
    if (firstOutput + second.Output() == expected) return;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(Scan({pictures[i]}), payloads[i]) << pictures[i].filename();
    }
  }

  fs::path folder;
  std::vector<fs::path> pictures;
  std::vector<std::string> payloads;
};

TEST_F(Scanning, EveryVersionInEveryEncodingReadsBack) {
  constexpr TQRCodeEncoding kEncodings[] = {qrAuto,     qrNumeric,   qrAlphanumeric,
                                            qrISO88591, qrUTF8NoBOM, qrUTF8BOM};
  std::mt19937 random(31);
  for (TQRCodeEncoding encoding : kEncodings) {
    for (int version = 1; version <= 40; ++version) {
      const samples::TSample sample = samples::SampleForVersion(encoding, version, random);
      const T2DBooleanArray grid = EncodeToGrid(sample.text, encoding);
      ASSERT_EQ(int(grid.size()), 17 + 4 * version);
      Draw(grid, "e" + std::to_string(encoding) + "v" + std::to_string(version), sample.payload);
    }
  }
  ExpectEveryPictureReadsBack();
}

// The other levels split the codewords into other blocks: symbols filled to the last character,
// of small, middle and the largest versions, must read back at M, Q and H. The mode goes round
// from symbol to symbol, so that each is read at several levels.
TEST_F(Scanning, FullSymbolsOfSampleVersionsReadBackAtTheHigherLevels) {
  constexpr int kVersions[] = {1, 9, 13, 27, 40};
  for (const TQRCodeLevel level : {qrLevelM, qrLevelQ, qrLevelH}) {
    for (std::size_t i = 0; i < std::size(kVersions); ++i) {
      const samples::TFillingKind& kind =
          samples::kFillingKinds[(i + level) % std::size(samples::kFillingKinds)];
      const samples::TSample sample = samples::LongestText(kind, kVersions[i], level);
      const T2DBooleanArray grid = EncodeToGrid(sample.text, kind.encoding, level);
      ASSERT_EQ(int(grid.size()), 17 + 4 * kVersions[i]) << level << " " << kind.name;
      Draw(grid, "l" + std::to_string(level) + "v" + std::to_string(kVersions[i]), sample.payload);
    }
  }
  ExpectEveryPictureReadsBack();
}

TEST_F(Scanning, ByteOrderMarkOnlyWithTheNoBOMEncoding) {
  const std::u16string text = u"Ação € 1";
  const struct {
    TQRCodeEncoding encoding;
    std::string payload;
  } cases[] = {{qrUTF8NoBOM,
                "\xEF\xBB\xBF"
                "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC 1"},
               {qrUTF8BOM, "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC 1"},
               {qrISO88591, "A\xE7\xE3o  1"},
               {qrAuto,
                "\xEF\xBB\xBF"
                "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC 1"},
               {qrAlphanumeric, "A  1"},
               {qrNumeric, "1"}};
  for (const auto& c : cases) {
    const fs::path picture = folder / ("bom" + std::to_string(c.encoding) + ".pgm");
    WritePicture(EncodeToGrid(text, c.encoding), picture);
    EXPECT_EQ(Scan({picture}), c.payload) << c.encoding;
  }
}

// Every level with and without the UTF-8 ECI, from both paths, reads back as the same bytes; the
// designator is what makes zbar's text output show the accented letters instead of its guess
// (Shift JIS or Big5: "Olá" became "Ol獺"). ASCII texts are never marked and read the same.
TEST_F(Scanning, EveryLevelWithAndWithoutUtf8EciReadsBackOnBothPaths) {
  const std::u16string text = u"Olá, café à ré";
  const std::string utf8 = "Ol\xC3\xA1, caf\xC3\xA9 \xC3\xA0 r\xC3\xA9";
  for (TQRCodeLevel level : {qrLevelL, qrLevelM, qrLevelQ, qrLevelH}) {
    for (bool eci : {false, true}) {
      for (bool reference : {false, true}) {
        SCOPED_TRACE(std::to_string(level) + (eci ? " eci" : "") + (reference ? " reference" : ""));
        const TSymbolOptions options(level, false, eci);
        const T2DBooleanArray grid = reference ? EncodeToGridReference(text, qrUTF8BOM, options)
                                               : EncodeToGrid(text, qrUTF8BOM, options);
        const fs::path picture = folder / ("eci" + std::to_string(level) + std::to_string(eci) +
                                           std::to_string(reference) + ".pgm");
        WritePicture(grid, picture);
        EXPECT_EQ(Scan({picture}), utf8);
        if (eci) {
          EXPECT_EQ(ScanAsText(picture), utf8 + "\n");
        }
      }
    }
  }
  const fs::path olaMarked = folder / "ola-eci.pgm";
  const fs::path olaPlain = folder / "ola.pgm";
  WritePicture(EncodeToGrid(u"Olá", qrUTF8BOM, TSymbolOptions(qrLevelL, false, true)), olaMarked);
  WritePicture(EncodeToGrid(u"Olá", qrUTF8BOM), olaPlain);
  EXPECT_EQ(ScanAsText(olaMarked), "Ol\xC3\xA1\n");
  EXPECT_NE(ScanAsText(olaPlain), "Ol\xC3\xA1\n");  // what the mark mends
  const fs::path ascii = folder / "ascii-eci.pgm";
  WritePicture(EncodeToGrid(u"hello", qrUTF8BOM, TSymbolOptions(qrLevelM, true, true)), ascii);
  EXPECT_EQ(ScanAsText(ascii), "hello\n");
}

}  // namespace
}  // namespace qr
