/*
 * Makes QR codes with a logo in the middle and reads them back with jsQR, a second reader run
 * under node through the shell. Helpers build texts of a chosen version, load the sample logos and
 * turn pictures into something jsQR can take. The tests cover logos, levels, versions and output
 * formats, then the refusals: a logo too large for its symbol and files that are no logo. They
 * need node, ImageMagick, rsvg-convert and pdftoppm on the path.
 */
#include "logo/logo_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logo/logo_picture.h"
#include "picture/export_error.h"
#include "qr/byte_mode_capacity.h"
#include "tests/support/scratch_folder.h"
#include "text/utf8.h"
#include "verify/picture_decoding.h"

namespace {

using test_support::TScratchFolder;

const std::string kLogos = SELVAR_TEST_DATA_DIR "/logo/";
// The macro must be a string literal, as it is joined to its neighbour at compile time. The reader
// scripts live beside the data folder.
const std::string kJsqrReader = SELVAR_TEST_DATA_DIR "/../jsqr/read_qr.js";
constexpr const char* kLogoFiles[] = {"square.png", "wide.jpg", "tall.png", "transparent.png",
                                      "drawing.svg"};
constexpr qr::TQRCodeLevel kLevels[] = {qr::qrLevelL, qr::qrLevelM, qr::qrLevelQ, qr::qrLevelH};
// Indexed by the level's enum value, so the letters must stay in the enum's order.
constexpr char kLevelLetters[] = "LMQH";
// 1 and 2 (the smallest, and the smallest that must take a logo), 7 (version information and a
// centre alignment pattern), 14 (alignment patterns around the logo), 22 and 40.
constexpr int kVersions[] = {1, 2, 7, 14, 22, 40};

// Single quotes keep the shell from splitting or expanding a path. The text must hold no single
// quote itself, since that would end the quoting.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// What command prints on stdout, or a note of its failure.
std::string ShellOutput(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "(the shell did not start)";
  std::string output;
  char buffer[4096];
  // Reads until fread gives 0, which comes when the command closes its output. Appending by count
  // keeps any zero bytes.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  // pclose waits for the command and gives its wait status, not the bare exit code. On failure the
  // partial output is dropped and the note takes its place, so a comparison with the expected text
  // fails and shows the cause.
  const int status = ::pclose(pipe);
  return status == 0 ? output : "(status " + std::to_string(status) + ")";
}

// The bytes jsQR finds in the raster picture at path (converted by ImageMagick), or a note.
std::string JsqrScan(const std::string& path) {
  // Flattening on white gives transparent parts a definite colour before the conversion to grey.
  // The status seen by ShellOutput is that of node, the last command in the pipe.
  return ShellOutput("convert " + Quoted(path) +
                     " -background white -flatten -colorspace gray -depth 8 pgm:- | node " +
                     Quoted(kJsqrReader));
}

// Each PNG picture as grey in a PGM file, then jsQR over all of them in one process: what it
// found in each, in base64 ("-" for nothing).
std::vector<std::string> JsqrScanPngs(const std::vector<std::string>& pictures,
                                      const TScratchFolder& scratch) {
  std::string command = "node " + Quoted(SELVAR_TEST_DATA_DIR "/../jsqr/read_qr_files.js");
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const verify::TGreyPicture grey = verify::DecodePng(pictures[i]);
    const std::string path = scratch / (std::to_string(i) + ".pgm");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // node opens it. The binary header must end in a single whitespace character, here the
    // newline, with the pixels right after it.
    std::ofstream(path, std::ios::binary) << "P5 " << grey.Width << ' ' << grey.Height << " 255\n"
                                          << std::string(grey.Pixels.begin(), grey.Pixels.end());
    // Paths go on the command line in the order of the pictures, and callers match output line i
    // to picture i. If node fails, the failure note comes back as a single line.
    command += ' ' + Quoted(path);
  }
  std::vector<std::string> found;
  std::istringstream lines(ShellOutput(command));
  for (std::string line; std::getline(lines, line);) found.push_back(line);
  return found;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A text that fills version at level exactly, in byte mode.
std::u16string TextOfVersion(int version, qr::TQRCodeLevel level) {
  std::u16string text;
  const int bytes = qr::ByteModeCapacity(version, level);
  // Cycles through a to z, one byte per character, so the number of characters equals the byte
  // capacity. With no byte to spare, the text cannot fit a smaller version.
  for (int i = 0; i < bytes; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  return text;
}

// Without a share, the size of the logo is left to the logo code; a given share is a fraction of
// the symbol's width.
logo::TLogoChoice Choice(const std::string& file, std::optional<double> share = std::nullopt) {
  return {std::make_shared<const logo::TLogoImage>(logo::LoadLogo(kLogos + file)), share};
}

picture::TPictureOptions Options(picture::TPictureFormat format, int modulePixels = 4) {
  picture::TPictureOptions options;
  options.Format = format;
  options.ModulePixels = modulePixels;
  return options;
}

TEST(LogoCodeTest, EveryLogoAtEveryLevelReadsBackInBothReaders) {
  // Stops at once with a hint when jsQR is not installed, before any picture is made.
  ASSERT_EQ(
      std::system(("test -d " + Quoted(SELVAR_TEST_DATA_DIR "/../jsqr/node_modules/jsqr")).c_str()),
      0)
      << "jsQR is missing: run scripts/install-deps.sh";
  TScratchFolder scratch;
  std::vector<std::string> pictures, expected, cases;
  for (const char* file : kLogoFiles) {
    // Loaded once per file and shared by all levels and versions.
    const logo::TLogoChoice choice = Choice(file);
    for (const qr::TQRCodeLevel level : kLevels) {
      for (const int version : kVersions) {
        const std::string name = std::string(file) + " version " + std::to_string(version) +
                                 " level " + kLevelLetters[level];
        SCOPED_TRACE(name);
        const std::u16string text = TextOfVersion(version, level);
        try {
          // Read back by zbar inside, or refused.
          const logo::TLogoCode code =
              logo::LogoCode(text, level, Options(picture::TPictureFormat::kPng), choice);
          // Width counts modules, quiet zone included on both sides. The check also proves that
          // the text landed in the intended version: 45 modules plus the margins for version 7.
          EXPECT_EQ(code.Modules.Width, 17 + 4 * version + 2 * picture::kDefaultQuietZone);
          pictures.push_back(code.Bytes);
          // Base64 keeps each result on one line, as the reader script prints it. The three lists
          // grow together and only after a success, so a refused case leaves no gap in the
          // indexes.
          expected.push_back(logo::Base64(text::EncodeUtf8(text)));
          cases.push_back(name);
        } catch (const logo::TLogoError& error) {
          // Only where the level cannot spare the smallest logo.
          EXPECT_TRUE(version == 1 || level != qr::qrLevelH) << error.what();
          EXPECT_NE(std::string(error.what()).find("has no room for a logo"), std::string::npos)
              << error.what();
        }
      }
    }
  }
  // One node process reads the whole batch of up to 5 * 4 * 6 = 120 pictures. The size is asserted
  // first because the loop indexes both lists.
  const std::vector<std::string> found = JsqrScanPngs(pictures, scratch);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], expected[i]) << cases[i];
}

TEST(LogoCodeTest, EveryFormatReadsBackAndGivesTheSameBytesTwice) {
  TScratchFolder scratch;
  const std::u16string text = TextOfVersion(7, qr::qrLevelH);
  const struct {
    picture::TPictureFormat format;
    const char* toPng;  // a command that turns the file into out.png, or nothing for raster
  } formats[] = {
      {picture::TPictureFormat::kPng, nullptr},
      {picture::TPictureFormat::kJpeg, nullptr},
      {picture::TPictureFormat::kSvg, "rsvg-convert -z 4 -o "},
      {picture::TPictureFormat::kPdf, "pdftoppm -r 300 -png -singlefile "},
  };
  for (const char* file : kLogoFiles) {
    const logo::TLogoChoice choice = Choice(file);
    for (const auto& f : formats) {
      SCOPED_TRACE(std::string(file) + " " + std::string(picture::NameOf(f.format)));
      const logo::TLogoCode code = logo::LogoCode(text, qr::qrLevelH, Options(f.format), choice);
      // A second run must give identical bytes, so nothing such as the time or a random value may
      // enter the file.
      EXPECT_EQ(logo::LogoCode(text, qr::qrLevelH, Options(f.format), choice).Bytes, code.Bytes);
      const std::string path = scratch / ("code." + std::string(picture::SuffixOf(f.format)));
      WriteFile(path, code.Bytes);
      std::string raster = path;
      if (f.toPng != nullptr) {
        raster = scratch / "out.png";
        // The two converters take their arguments in opposite order. rsvg-convert has the output
        // right after -o; pdftoppm wants the input first and then a name without suffix, to which
        // it adds .png itself.
        if (f.format == picture::TPictureFormat::kSvg) {
          ASSERT_EQ(std::system((f.toPng + Quoted(raster) + " " + Quoted(path)).c_str()), 0);
        } else {
          ASSERT_EQ(std::system((f.toPng + Quoted(path) + " " + Quoted(scratch / "out")).c_str()),
                    0);
        }
      }
      EXPECT_EQ(JsqrScan(raster), text::EncodeUtf8(text));
    }
  }
}

TEST(LogoCodeTest, VectorPicturesKeepAnSvgLogoAsADrawing) {
  const std::u16string text = TextOfVersion(5, qr::qrLevelH);
  const auto bytes = [&](const char* file, picture::TPictureFormat format) {
    return logo::LogoCode(text, qr::qrLevelH, Options(format), Choice(file)).Bytes;
  };
  // The media type in the data URI shows in which form the logo was embedded.
  EXPECT_NE(bytes("drawing.svg", picture::TPictureFormat::kSvg).find("data:image/svg+xml;base64,"),
            std::string::npos);
  EXPECT_NE(bytes("wide.jpg", picture::TPictureFormat::kSvg).find("data:image/jpeg;base64,"),
            std::string::npos);
  // In a PDF, a bitmap logo is an image; a drawing is paths.
  EXPECT_EQ(bytes("drawing.svg", picture::TPictureFormat::kPdf).find("/Subtype /Image"),
            std::string::npos);
  EXPECT_NE(bytes("square.png", picture::TPictureFormat::kPdf).find("/Subtype /Image"),
            std::string::npos);
}

TEST(LogoCodeTest, ALogoTooLargeIsRefusedNamingTheLargestThatFits) {
  const std::u16string text = TextOfVersion(10, qr::qrLevelM);
  const picture::TPictureOptions options = Options(picture::TPictureFormat::kPng);
  // Stays empty if nothing is thrown, and the prefix check below then fails.
  std::string message;
  try {
    logo::LogoCode(text, qr::qrLevelM, options, Choice("square.png", 0.5));
  } catch (const logo::TLogoError& error) {
    message = error.what();
  }
  const std::string prefix =
      "a logo of 0.500 of the width is too large for version 10 at level M: the largest that "
      "fits is ";
  ASSERT_EQ(message.substr(0, prefix.size()), prefix) << message;
  // stod stops at the first character that is not part of the number, so text after it does no
  // harm.
  const double largest = std::stod(message.substr(prefix.size()));
  // The printed figure must itself be accepted, so its rounding may not go above the true limit;
  // 0.05 more must be refused, so it may not be far below either.
  EXPECT_NO_THROW(logo::LogoCode(text, qr::qrLevelM, options, Choice("square.png", largest)));
  EXPECT_THROW(logo::LogoCode(text, qr::qrLevelM, options, Choice("square.png", largest + 0.05)),
               logo::TLogoError);
}

TEST(LogoCodeTest, FilesThatAreNoLogoAreRefusedNamingTheFile) {
  TScratchFolder scratch;
  const struct {
    const char* name;
    const char* bytes;
    const char* reason;
  } cases[] = {
      {"text.png", "not a picture", "it is not a PNG, JPEG or SVG picture"},
      {"cut.png", "\x89PNG\r\n\x1a\n", "libpng cannot decode it"},
      {"cut.jpg", "\xFF\xD8\xFF\xE0", "libjpeg cannot decode it"},
      {"bad.svg", "<svg", "librsvg cannot draw it"},
  };
  for (const auto& c : cases) {
    WriteFile(scratch / c.name, c.bytes);
    try {
      logo::LoadLogo(scratch / c.name);
      ADD_FAILURE() << c.name << " was taken";
    } catch (const logo::TLogoError& error) {
      const std::string message = error.what();
      // The division binds tighter than the plus, so the quotes enclose the whole path.
      EXPECT_NE(message.find("\"" + scratch / c.name + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  EXPECT_THROW(logo::LoadLogo(scratch / "missing.png"), logo::TLogoError);
}

}  // namespace
