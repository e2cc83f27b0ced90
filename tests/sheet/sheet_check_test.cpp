// Label sheets read back label by label: from the PDF, and from pages drawn elsewhere (for a
// printer), where a code drawn over is named and the others still read.

#include "sheet/sheet_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/label_geometry.h"
#include "sheet/sheet_writer.h"
#include "text/utf8.h"
#include "verify/picture_decoding.h"

namespace {

constexpr int kDpi = 300;

TEST(SheetCheckTest, APageDrawnElsewhereIsReadBackAndACodeDrawnOverIsNamed) {
  sheet::TSheetSettings settings;
  settings.Layout = sheet::BuiltInLayouts().front();
  sheet::TSheetCheck fromPdf(settings.Layout), fromPage(settings.Layout);
  std::string pdf;
  sheet::TSheetWriter writer(settings, [&](std::string_view bytes) { pdf.append(bytes); });
  for (std::size_t row = 1; row <= 3; ++row) {
    const std::u16string text = u"Etiqueta n.º " + std::u16string(1, u'0' + row);
    const sheet::TLabelOutcome outcome = writer.Add(text, "");
    for (sheet::TSheetCheck* check : {&fromPdf, &fromPage}) {
      check->Expect(outcome, row, text::EncodeUtf8(text));
    }
  }
  writer.Finish();

  fromPdf.Check(pdf, kDpi);
  EXPECT_EQ(fromPdf.NotReadBack(), 0u);

  verify::RenderPdfPages(pdf, kDpi, [&](int page, const verify::TGreyPicture& drawn) {
    verify::TGreyPicture covered = drawn;
    // The middle of the second label's code, blacked out.
    const sheet::TLabelBox box = sheet::LabelBox(settings.Layout, 1);
    const auto pixel = [](double mm) { return static_cast<int>(mm / 25.4 * kDpi); };
    for (int y = pixel(box.YMm + box.HeightMm / 3); y < pixel(box.YMm + box.HeightMm / 2); ++y) {
      std::fill_n(covered.Pixels.begin() + y * covered.Width + pixel(box.XMm), pixel(box.WidthMm),
                  0);
    }
    fromPage.CheckPage(page, covered, kDpi);
  });
  ASSERT_EQ(fromPage.Labels().size(), 3u);
  EXPECT_TRUE(fromPage.Labels()[0].ReadBack);
  EXPECT_FALSE(fromPage.Labels()[1].ReadBack);
  EXPECT_EQ(fromPage.Labels()[1].Reason, "no code is found in its area");
  EXPECT_EQ(fromPage.Labels()[1].Row, 2u);
  EXPECT_TRUE(fromPage.Labels()[2].ReadBack);
}

}  // namespace
