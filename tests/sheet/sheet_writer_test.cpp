/*
 * Feeds TSheetWriter labels and checks the result from two sides. The caption tests collect the
 * bytes its sink receives, save them as a PDF, render page 1 to grey pixels and compare the ink
 * with the boxes LabelBox gives in millimetres. The other tests look at the outcomes Add returns,
 * at when bytes reach the sink and at an exception leaving it. In each, a writer takes its
 * settings and sink first, then Add once per label, then Finish.
 */
#include "sheet/sheet_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/rendered_page.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::TScratchFolder;

constexpr int kDpi = 150;

// The sink appends to bytes, so the result is complete once Finish has returned. The payload's
// tail runs through 0 to 6 letters x as label % 7 changes, while the caption is the same on each
// label.
std::string WriteSheet(const sheet::TSheetSettings& settings, int labels,
                       const std::string& caption) {
  std::string bytes;
  sheet::TSheetWriter writer(settings, [&](std::string_view more) { bytes.append(more); });
  for (int label = 0; label < labels; ++label) {
    writer.Add(u"https://example.com/" + std::u16string(label % 7, u'x'), caption);
  }
  writer.Finish();
  return bytes;
}

// Millimetres to a pixel index at kDpi, with 25.4 mm to the inch and the fraction dropped: 10 mm
// gives 59.05, so pixel 59.
int Pixel(double mm) {
  return static_cast<int>(mm / 25.4 * kDpi);
}

// Captions drawn alone (no codes, no outlines): every dark pixel lies on a label, whatever the
// caption's length; a rendered pixel may straddle the label's edge, so one pixel round it counts.
TEST(SheetWriterTest, NoCaptionPixelFallsOutsideItsLabel) {
  const std::string captions[] = {
      std::string(2000, 'W'),
      "Armazém 3, prateleira 12, caixa 7: parafusos M8 x 40 inox, 200 unidades por caixa",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW gjpqy",
  };
  TScratchFolder scratch;
  for (const sheet::TSheetLayout& layout : sheet::BuiltInLayouts()) {
    for (const std::string& caption : captions) {
      SCOPED_TRACE(layout.Name + " " + caption.substr(0, 20));
      sheet::TSheetSettings settings;
      settings.Layout = layout;
      settings.Codes = false;
      test_support::WriteBytes(scratch / "captions.pdf",
                               WriteSheet(settings, sheet::LabelsPerSheet(layout), caption));
      const test_support::TGreyPicture page =
          test_support::RenderPage(scratch / "captions.pdf", 1, kDpi, scratch / "page");
      ASSERT_FALSE(page.Grey.empty());
      // One flag per pixel in the same row-by-row order as Grey, so a single index serves both in
      // the count below.
      std::vector<bool> onLabel(page.Grey.size(), false);
      for (int index = 0; index < sheet::LabelsPerSheet(layout); ++index) {
        const sheet::TLabelBox box = sheet::LabelBox(layout, index);
        for (int y = Pixel(box.YMm) - 1; y <= Pixel(box.YMm + box.HeightMm) + 1; ++y) {
          for (int x = Pixel(box.XMm) - 1; x <= Pixel(box.XMm + box.WidthMm) + 1; ++x) {
            // The extra pixel round a box can lie off the page. Without this check x = -1 would
            // mark the last pixel of the row above, and a negative y would index before the start.
            if (x >= 0 && y >= 0 && x < page.Width && y < page.Height) {
              onLabel[static_cast<std::size_t>(y) * page.Width + x] = true;
            }
          }
        }
      }
      int outside = 0, dark = 0;
      for (std::size_t i = 0; i < page.Grey.size(); ++i) {
        // Anything short of pure white counts as dark, so the pale pixels of a smoothed edge are
        // held to the label too.
        if (page.Grey[i] == 255) continue;
        ++dark;
        if (!onLabel[i]) ++outside;
      }
      // A blank page would have nothing outside the labels and pass the next check without proving
      // anything.
      EXPECT_GT(dark, 0);
      EXPECT_EQ(outside, 0);
    }
  }
}

// Captions in every script, drawn alone on the smallest labels and on the default ones, rendered
// at 300 dpi: each label's caption leaves ink inside its label, and none within 1.5 mm of the
// label's edges (one pixel spared for a pixel that straddles the line).
TEST(SheetWriterTest, CaptionsInEveryScriptDrawInkKeptOffTheLabelsEdges) {
  constexpr int kFineDpi = 300;
  const std::string captions[] = {
      "红糖 一公斤 gjpqy",
      "سكر بني كيلو واحد gjpqy",
      "😀 🍬 gjpqy Açúcar",
      "Açúcar mascavado de cana, embalagem de um quilograma, gjpqy gjpqy gjpqy gjpqy gjpqy",
  };
  TScratchFolder scratch;
  for (const char* name : {"L7651", "L7160"}) {
    sheet::TSheetSettings settings;
    for (const sheet::TSheetLayout& layout : sheet::BuiltInLayouts()) {
      // The layout is copied whole by its name; a name that matched none would leave the default
      // layout in settings.
      if (layout.Name == name) settings.Layout = layout;
    }
    settings.Codes = false;
    std::string bytes;
    {
      // The sink keeps a reference to bytes, so bytes is declared outside this block and outlives
      // the writer.
      sheet::TSheetWriter writer(settings, [&](std::string_view more) { bytes.append(more); });
      for (int label = 0; label < sheet::LabelsPerSheet(settings.Layout); ++label) {
        // The remainder must stay in step with the four captions above. Neighbouring labels get
        // different scripts, so each caption is tried at several places on the sheet.
        const sheet::TLabelOutcome outcome = writer.Add(u"x", captions[label % 4]);
        EXPECT_EQ(outcome.Missing, U"") << captions[label % 4];
      }
      writer.Finish();
    }
    test_support::WriteBytes(scratch / "captions.pdf", bytes);
    const test_support::TGreyPicture page =
        test_support::RenderPage(scratch / "captions.pdf", 1, kFineDpi, scratch / "page");
    ASSERT_FALSE(page.Grey.empty());
    // The width of one pixel, about 0.085 mm at 300 dpi. It turns millimetres into pixel indexes
    // here and pixel centres back into millimetres below.
    const double pixelMm = 25.4 / kFineDpi;
    for (int index = 0; index < sheet::LabelsPerSheet(settings.Layout); ++index) {
      SCOPED_TRACE(std::string(name) + " label " + std::to_string(index + 1));
      const sheet::TLabelBox box = sheet::LabelBox(settings.Layout, index);
      int ink = 0, nearEdge = 0;
      for (int y = static_cast<int>(box.YMm / pixelMm);
           y < static_cast<int>((box.YMm + box.HeightMm) / pixelMm) && y < page.Height; ++y) {
        for (int x = static_cast<int>(box.XMm / pixelMm);
             x < static_cast<int>((box.XMm + box.WidthMm) / pixelMm) && x < page.Width; ++x) {
          if (page.At(x, y) == 255) continue;
          ++ink;
          // Half a pixel is added to measure from the pixel's centre and not from its top left
          // corner.
          const double xMm = (x + 0.5) * pixelMm, yMm = (y + 0.5) * pixelMm;
          // The distance to the nearest of the four sides. It is negative for a first row or
          // column whose centre lies just outside the box, because the loops start from a
          // rounded-down index.
          const double edge = std::min({xMm - box.XMm, box.XMm + box.WidthMm - xMm, yMm - box.YMm,
                                        box.YMm + box.HeightMm - yMm});
          // With a margin of 1.5 mm the limit is about 1.415 mm, so ink whose centre is 1.45 mm
          // from a side still passes and ink at 1.40 mm does not.
          if (edge < sheet::kInkMarginMm - pixelMm) ++nearEdge;
        }
      }
      // A hundred pixels cover about 0.7 square millimetres at this resolution, so a stray dot
      // does not pass for a caption.
      EXPECT_GT(ink, 100);
      EXPECT_EQ(nearEdge, 0);
    }
  }
}

// A long run hands each finished sheet on as it goes, so a run holds one sheet at a time.
TEST(SheetWriterTest, SheetsReachTheSinkBeforeTheEnd) {
  sheet::TSheetSettings settings;
  settings.Layout = sheet::BuiltInLayouts().front();
  std::size_t handed = 0;
  sheet::TSheetWriter writer(settings, [&](std::string_view more) { handed += more.size(); });
  for (int label = 0; label < 10 * sheet::LabelsPerSheet(settings.Layout); ++label) {
    writer.Add(u"label " + std::u16string(1, static_cast<char16_t>(u'a' + label % 26)), "x");
  }
  // Taken before Finish, because afterwards the bytes of finished sheets can no longer be told
  // from those of the closing part. A writer that kept its pages until the end would fail the
  // comparison with half the total.
  const std::size_t beforeEnd = handed;
  writer.Finish();
  EXPECT_GT(beforeEnd, handed / 2);
  // The labels fill ten sheets exactly, so a full last sheet must not open an empty eleventh.
  EXPECT_EQ(writer.Sheets(), 10);
}

TEST(SheetWriterTest, ALabelThatFailsStaysBlankAndKeepsItsPlace) {
  sheet::TSheetSettings settings;
  settings.Layout = sheet::BuiltInLayouts().front();
  // Start counts places from 0 while the outcome's Label counts from 1, so the first label is
  // reported as 21. The next one is expected on sheet 2, which makes 21 the last place of this
  // layout.
  settings.Start = 20;
  settings.Size = {sheet::TCodeSize::TKind::kModuleMm, 0.8};
  std::string bytes;
  sheet::TSheetWriter writer(settings, [&](std::string_view more) { bytes.append(more); });
  const sheet::TLabelOutcome first = writer.Add(u"A", "a");
  EXPECT_EQ(first.Result, sheet::TLabelResult::kDrawn);
  EXPECT_EQ(first.Sheet, 1);
  EXPECT_EQ(first.Label, 21);
  EXPECT_DOUBLE_EQ(first.ModuleMm, 0.8);
  // A QR Code holds at most 2953 bytes, and lower-case letters need byte mode, so 3000 of them fit
  // no version at any size.
  const sheet::TLabelOutcome tooLong = writer.Add(std::u16string(3000, u'x'), "b");
  EXPECT_EQ(tooLong.Result, sheet::TLabelResult::kTooLong);
  EXPECT_EQ(tooLong.Sheet, 2);
  EXPECT_EQ(tooLong.Label, 1);
  // Version 10 is 57 modules, 65 with its quiet zone: 52 mm, more than the label's room.
  const sheet::TLabelOutcome tooLarge = writer.Add(std::u16string(200, u'y'), "c");
  EXPECT_EQ(tooLarge.Result, sheet::TLabelResult::kTooLarge);
  EXPECT_EQ(tooLarge.Label, 2);
  // The two failures took places 1 and 2 of the second sheet, so the next good label gets place 3
  // and later labels do not shift.
  EXPECT_EQ(writer.Add(u"B", "d").Label, 3);
  writer.Finish();
}

TEST(SheetWriterTest, WhatTheSinkThrowsEndsTheWriting) {
  sheet::TSheetSettings settings;
  settings.Layout = sheet::BuiltInLayouts().front();
  // The writer's whole life is inside the statement, so the test does not depend on whether the
  // constructor, Add or Finish first calls the sink.
  EXPECT_THROW(
      {
        sheet::TSheetWriter writer(settings,
                                   [](std::string_view) { throw std::runtime_error("disk full"); });
        for (int label = 0; label < 100; ++label) writer.Add(u"x", "x");
        writer.Finish();
      },
      std::runtime_error);
}

}  // namespace
