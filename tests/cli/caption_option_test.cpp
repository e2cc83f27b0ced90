// --caption of image, batch and sheet: pictures that grow a caption under a code that still reads
// back, in every format and with a logo; captions made from a spreadsheet's columns, while the
// files keep their names; templates naming a column the list lacks refused; a character no font
// has named with its row.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "picture/picture_format.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pdf_text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"
#include "verify/picture_decoding.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

// The same address as the first row of kProducts, so kUrls[0] equals it. It is plain ASCII, which
// leaves the accents and other scripts in these tests to the captions.
constexpr char kUrl[] = "https://loja.example.pt/produtos/acucar-mascavado-1kg";
// A LibreOffice export: header, ";", accents, Chinese, Arabic and an emoji.
constexpr char kProducts[] =
    "Código;Produto;Preço;URL\n"
    "A1;Açúcar mascavado 1 kg;1,85 €;https://loja.example.pt/produtos/acucar-mascavado-1kg\n"
    "B2;Chá verde 绿茶;3,20 €;https://loja.example.pt/produtos/cha-verde-100g\n"
    "C3;Tâmaras تمر 😀;4,10 €;https://loja.example.pt/produtos/tamaras-500g\n";
// The Código values in row order. Batch names its files after them, and kUrls follows the same
// order, so index 1 means B2 and the cha-verde address. A row added to kProducts needs an entry in
// both arrays, and the literal 3s in the tests have to change with it.
constexpr const char* kCodes[] = {"A1", "B2", "C3"};
constexpr const char* kUrls[] = {"https://loja.example.pt/produtos/acucar-mascavado-1kg",
                                 "https://loja.example.pt/produtos/cha-verde-100g",
                                 "https://loja.example.pt/produtos/tamaras-500g"};
// Starts with a space because it is appended straight after the quoted path. Both names must match
// the header row to the letter, accent included.
constexpr char kColumns[] = " --csv --name-column Código --text-column URL";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The dark pixels under the square code at the top of the picture file at path: its caption's.
int CaptionInk(const std::string& path, picture::TPictureFormat format) {
  const std::string bytes = test_support::ReadBytes(path);
  constexpr int kDrawnWidth = 400;
  // Raster pictures keep their own size, while vector ones are rendered kDrawnWidth pixels wide so
  // that they have pixels to count. The last arm takes whatever is not PNG, JPEG or SVG as PDF;
  // since the tests loop over FormatNames(), a new format needs its own arm here.
  const verify::TGreyPicture grey =
      format == picture::TPictureFormat::kPng    ? verify::DecodePng(bytes)
      : format == picture::TPictureFormat::kJpeg ? verify::DecodeJpeg(bytes)
      : format == picture::TPictureFormat::kSvg  ? verify::RenderSvg(bytes, kDrawnWidth)
                                                 : verify::RenderPdf(bytes, kDrawnWidth);
  int dark = 0;
  // The code fills a square as wide as the picture, so its pixels are the first Width * Width. In
  // a picture 400 wide and 460 high, counting starts at pixel 160000 and covers the last 60 rows.
  // A picture with no caption is square, the loop never runs and the result is 0.
  for (std::size_t i = std::size_t(grey.Width) * grey.Width; i < grey.Pixels.size(); ++i) {
    dark += grey.Pixels[i] < 128;
  }
  return dark;
}

TEST(CaptionOptionTest, BatchWithALogoAndAColumnsCaptionWritesCodesThatReadBackWithInkUnder) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "produtos.csv", kProducts);
  for (const picture::TFormatName& format : picture::FormatNames()) {
    SCOPED_TRACE(format.Name);
    // One folder per format, so that the files of one run are not mixed with those of another.
    const std::string folder = scratch / std::string(format.Name);
    const TRun run = Selvarqr("batch " + Quoted(scratch / "produtos.csv") + kColumns + " -o " +
                                  Quoted(folder) + " --format " + std::string(format.Name) +
                                  " --logo " SELVAR_TEST_DATA_DIR "/logo/drawing.svg" +
                                  " --caption '{Produto}' --verify",
                              scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "3 files written to " + folder + ", 3 read back")) << run.Out;
    for (int row = 0; row < 3; ++row) {
      const std::string file =
          folder + "/" + kCodes[row] + "." + std::string(format.Suffix);  // names kept
      // More than 200 dark pixels asks for drawn text; a taller picture with a blank strip would
      // give 0.
      EXPECT_GT(CaptionInk(file, format.Format), 200) << file;
      // zbar reads the raster files independently of the program. For the vector formats the proof
      // that the codes read back is the "3 read back" that --verify printed above.
      if (!picture::IsVector(format.Format)) {
        EXPECT_EQ(test_support::ZbarScan(file), kUrls[row]);
      }
    }
  }
}

TEST(CaptionOptionTest, ImageDrawsItsCaptionInEveryFormatAndABlankOneChangesNothing) {
  TScratchFolder scratch;
  for (const picture::TFormatName& format : picture::FormatNames()) {
    SCOPED_TRACE(format.Name);
    const std::string suffix = "." + std::string(format.Suffix);
    const std::string plain = scratch / ("plain" + suffix), blank = scratch / ("blank" + suffix),
                      captioned = scratch / ("captioned" + suffix);
    ASSERT_EQ(Selvarqr("image " + Quoted(kUrl) + " -o " + Quoted(plain), scratch).Status, 0);
    ASSERT_EQ(Selvarqr("image " + Quoted(kUrl) + " -o " + Quoted(blank) + " --caption ''", scratch)
                  .Status,
              0);
    const TRun run = Selvarqr("image " + Quoted(kUrl) + " -o " + Quoted(captioned) +
                                  " --caption 'Açúcar 红糖 سكر 😀' --verify",
                              scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // A character without a font only causes a warning and still exits with 0, so the status alone
    // would not show it. An empty stderr does, which means the machine running this needs fonts
    // for Chinese, Arabic and emoji.
    EXPECT_EQ(run.Err, "");
    // Compares whole files, so it also relies on two runs with the same input writing identical
    // bytes in every format.
    EXPECT_EQ(test_support::ReadBytes(blank), test_support::ReadBytes(plain));
    EXPECT_GT(CaptionInk(captioned, format.Format), 200);
  }
}

TEST(CaptionOptionTest, SheetCaptionTemplatesGiveALineEachWhileTheFilesKeepTheirNames) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "produtos.csv", kProducts);
  const std::string pdf = scratch / "etiquetas.pdf";
  // Each --caption adds one line under the code, in the order given: the product first, then its
  // price.
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "produtos.csv") + kColumns + " -o " +
                                Quoted(pdf) + " --caption '{Produto}' --caption '{Preço}'" +
                                " --verify --manifest " + Quoted(scratch / "m.csv"),
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = test_support::PdfText(pdf);
  EXPECT_TRUE(Contains(text, "Açúcar mascavado 1 kg\n1,85 €\n")) << text;
  EXPECT_TRUE(Contains(text, "Chá verde 绿茶\n3,20 €\n")) << text;
  // Only the price of the third row is looked for. Its name mixes in right-to-left Arabic, which
  // text extraction may return in another order.
  EXPECT_TRUE(Contains(text, "4,10 €\n")) << text;
  const std::string manifest = test_support::ReadBytes(scratch / "m.csv");
  for (int row = 0; row < 3; ++row) {
    // The first row gives ",1,A1,": the row number counted from 1, then the name from Código
    // rather than the caption. The commas on both sides make the two fields match whole.
    EXPECT_TRUE(Contains(manifest, "," + std::to_string(row + 1) + "," + kCodes[row] + ","))
        << manifest;
  }
  EXPECT_TRUE(Contains(manifest, ",yes,\r\n")) << manifest;
}

TEST(CaptionOptionTest, ATemplateNamingAColumnTheListLacksIsRefused) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "produtos.csv", kProducts);
  test_support::WriteBytes(scratch / "lista.txt", "a;um\r\n");
  const std::string csv = Quoted(scratch / "produtos.csv") + kColumns;
  const std::string list = Quoted(scratch / "lista.txt");
  // The cases cover a name one letter off, a list read without --csv, a serial run that has no
  // spreadsheet, and a sheet whose first template is good and whose second lacks the cedilla of
  // Preço. The last one shows that every template is checked and that accents count.
  const struct {
    std::string Arguments;
    std::string Told;
  } cases[] = {
      {"batch " + csv + " --caption '{Produtos}'", "the header row has no column named 'Produtos'"},
      {"batch " + list + " --caption '{Produto}'",
       "{Produto} names a spreadsheet column: read LIST with --csv"},
      {"batch --serial 1..3 --text-template 'x{n}' --caption '{Produto}'",
       "{Produto} names a spreadsheet column: give the spreadsheet"},
      {"sheet " + csv + " --caption '{Produto}' --caption '{Preco}'",
       "the header row has no column named 'Preco'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const std::string out = scratch / "out";
    const TRun run = Selvarqr(c.Arguments + " -o " + Quoted(out), scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(Contains(run.Err, c.Told)) << run.Err;
    // For batch this path would be a folder and for sheet a file; neither may appear. The cases
    // share one scratch folder, so output left by one would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST(CaptionOptionTest, ACaptionCharacterNoFontHasIsNamedWithItsRow) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "lista.txt", "a;um\r\nb;dois\r\n");
  // A private-use character of the last plane: no font of a system has it.
  const TRun run =
      Selvarqr("batch " + Quoted(scratch / "lista.txt") + " -o " + Quoted(scratch / "out") +
                   " --format png --caption 'N.º {n} \U0010FFFD'",
               scratch);
  // A missing glyph does not fail the run: the picture is still written, with a box in place of
  // the character.
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The warning comes once per row, even though the same character is missing in both, and gives
  // the row's number and file name.
  for (const char* row : {"row 1 (a)", "row 2 (b)"}) {
    EXPECT_TRUE(Contains(run.Err, std::string("warning: ") + row +
                                      ": no installed font has U+10FFFD '\U0010FFFD' of its "
                                      "caption, drawn as a box\n"))
        << run.Err;
  }
}

}  // namespace
