/*
 * Feeds gLabels template files to the reader and checks the layouts and problems that come back.
 * One XML sample serves most tests: read alone, placed in a folder beside broken files, or altered
 * to hold too many labels. A reading carries both lists at once, so one bad file or template is
 * told as text while the usable layouts are still returned. Each test writes its files into its
 * own scratch folder before it reads them.
 */
#include "sheet/glabels_templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::TScratchFolder;

// In gLabels' own form: lengths with their units (a bare number is in points), the paper by its
// id or given, templates equivalent to others, and shapes other than rectangles.
constexpr char kTemplates[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <!-- A grid in millimetres on A4 -->
  <Template brand="Selvar Test" part="1234" size="A4" _description="Test labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="70mm" height="42.3mm" round="2mm" x_waste="0" y_waste="0">
      <Markup-margin size="1.5mm"/>
      <Layout nx="3" ny="7" x0="0mm" y0="0.45mm" dx="70mm" dy="42.3mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Selvar Test" part="1235" equiv="1234"/>
  <Template brand="Selvar Test" part="R1" size="US-Letter" _description="Round">
    <Label-round id="0" radius="1in">
      <Layout nx="3" ny="4" x0="0.25in" y0="0.5in" dx="2.75in" dy="2.5in"/>
    </Label-round>
  </Template>
  <Template brand="Selvar Test" part="P1" size="Other" width="4in" height="6in" description="Postal">
    <Label-rectangle id="0" width="288" height="144">
      <Layout nx="1" ny="3" x0="0" y0="0" dy="144"/>
    </Label-rectangle>
  </Template>
  <Template brand="Selvar Test" part="Z1" size="B5" _description="Unknown paper">
    <Label-rectangle id="0" width="20mm" height="20mm">
      <Layout nx="1" ny="1" x0="0" y0="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Selvar Test" part="T2" size="A4" _description="Two grids">
    <Label-rectangle id="0" width="20mm" height="20mm">
      <Layout nx="1" ny="1" x0="0" y0="0"/>
      <Layout nx="1" ny="1" x0="30mm" y0="0"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

// Six templates go in and three layouts come out, in file order: 1234, 1235 and P1. The round
// label, the B5 sheet and the template with two grids are left out without being reported as
// problems.
TEST(GlabelsTemplatesTest, ReadsRectangularGridsWithTheirUnitsAndEquivalents) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "test-templates.xml", kTemplates);
  const sheet::TTemplateReading reading =
      sheet::ReadGlabelsTemplates(scratch / "test-templates.xml");
  EXPECT_TRUE(reading.Problems.empty());
  // The lines below index the list, so a wrong count has to end the test here.
  ASSERT_EQ(reading.Layouts.size(), 3u);

  const sheet::TSheetLayout& grid = reading.Layouts[0];
  // The name joins brand and part, with the brand's space turned into a hyphen.
  EXPECT_EQ(grid.Name, "Selvar-Test-1234");
  EXPECT_NE(grid.Description.find("Test labels"), std::string::npos);
  // The template gives only size="A4"; the millimetres come from the paper's id.
  EXPECT_DOUBLE_EQ(grid.Page.WidthMm, 210);
  EXPECT_DOUBLE_EQ(grid.Page.HeightMm, 297);
  EXPECT_EQ(grid.Columns, 3);
  EXPECT_EQ(grid.Rows, 7);
  EXPECT_DOUBLE_EQ(grid.LabelWidthMm, 70);
  EXPECT_DOUBLE_EQ(grid.LabelHeightMm, 42.3);
  EXPECT_DOUBLE_EQ(grid.TopMm, 0.45);
  EXPECT_DOUBLE_EQ(grid.PitchYMm, 42.3);

  EXPECT_EQ(reading.Layouts[1].Name, "Selvar-Test-1235");
  // Template 1235 has no label of its own; its measures are those of 1234, named by equiv.
  EXPECT_DOUBLE_EQ(reading.Layouts[1].LabelHeightMm, 42.3);

  const sheet::TSheetLayout& postal = reading.Layouts[2];
  EXPECT_EQ(postal.Name, "Selvar-Test-P1");
  // This paper has no known id, so its own width counts: 4 in x 25.4 = 101.6 mm. The label's bare
  // 288 is in points, 288 / 72 = 4 in, the same width. The results are compared within a tiny
  // tolerance because both are conversions.
  EXPECT_NEAR(postal.Page.WidthMm, 101.6, 1e-9);
  EXPECT_NEAR(postal.LabelWidthMm, 101.6, 1e-9);  // 288 points
  EXPECT_NEAR(postal.PitchXMm, 101.6, 1e-9);      // one column: no dx
}

TEST(GlabelsTemplatesTest, AFolderGivesItsTemplateFilesAndTellsTheBrokenOnes) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "a-templates.xml", kTemplates);
  // This file is cut off inside a tag, while the next is well-formed XML with another root
  // element. Both must end in the same message.
  test_support::WriteBytes(scratch / "b-templates.xml", "<Glabels-templates><Template");
  test_support::WriteBytes(scratch / "c-templates.xml", "<Glabels-paper/>");
  // Beside the templates gLabels keeps files of other kinds, which are not templates.
  test_support::WriteBytes(scratch / "paper-sizes.xml", "<Glabels-paper-sizes/>");
  // Given a folder, the reader takes the files whose names end in templates.xml, so
  // paper-sizes.xml adds no problem. The checks below also need the problems in the order of the
  // file names, b before c.
  const sheet::TTemplateReading reading = sheet::ReadGlabelsTemplates(scratch.Path().string());
  EXPECT_EQ(reading.Layouts.size(), 3u);
  ASSERT_EQ(reading.Problems.size(), 2u);
  EXPECT_NE(reading.Problems[0].find("b-templates.xml': not a template file"), std::string::npos)
      << reading.Problems[0];
  EXPECT_NE(reading.Problems[1].find("c-templates.xml': not a template file"), std::string::npos)
      << reading.Problems[1];
}

// Files that are refused, each told with its name: a FIFO (at once, without waiting for a
// writer), a file past the size cap (not read whole), a template of more labels than a sheet may
// have (65536 x 65536 would overflow the count).
TEST(GlabelsTemplatesTest, AFifoAHugeFileAndATemplateOfTooManyLabelsAreRefusedByName) {
  TScratchFolder scratch;
  // Nothing ever opens the other end, so a reader that waited would hang the test, not fail it.
  ASSERT_EQ(::mkfifo((scratch / "fifo-templates.xml").c_str(), 0600), 0);
  {
    // The inner block closes the stream, so the bytes are on disk before the file is read.
    std::ofstream huge(scratch / "huge-templates.xml", std::ios::binary);
    huge << "<Glabels-templates>";
    // 17 MiB of spaces is over the 16 MiB cap yet still well-formed XML, so only the size can be
    // the ground for refusal.
    huge << std::string(17u << 20, ' ') << "</Glabels-templates>";
  }
  std::string many = kTemplates;
  // The 13 characters replaced are the grid of template 1234, the only one with 3 by 7. If that
  // text changed in the sample, find would give npos and replace would throw. The product 65536 x
  // 65536 is 2^32, which wraps to 0 in 32 bits.
  many.replace(many.find("nx=\"3\" ny=\"7\""), 13, "nx=\"65536\" ny=\"65536\"");
  test_support::WriteBytes(scratch / "many-templates.xml", many);
  const struct {
    const char* File;
    std::string Problem;
  } cases[] = {
      {"fifo-templates.xml", "fifo-templates.xml': Is a FIFO, not a regular file"},
      {"huge-templates.xml", "huge-templates.xml': larger than 16 MiB"},
      {"many-templates.xml",
       "many-templates.xml': the template Selvar-Test-1234 is refused: it has 65536x65536 labels, "
       "more than 1000x1000"},
  };
  for (const auto& c : cases) {
    const sheet::TTemplateReading reading = sheet::ReadGlabelsTemplates(scratch / c.File);
    // Exactly one problem for each file: template 1235, which is equivalent to the refused 1234,
    // adds none of its own.
    ASSERT_EQ(reading.Problems.size(), 1u) << c.File;
    EXPECT_NE(reading.Problems[0].find(c.Problem), std::string::npos) << reading.Problems[0];
    for (const sheet::TSheetLayout& layout : reading.Layouts) {
      EXPECT_NE(layout.Name, "Selvar-Test-1234");
    }
  }
}

TEST(GlabelsTemplatesTest, AMissingFileIsToldAndTheMissingPackageIsNot) {
  TScratchFolder scratch;
  const sheet::TTemplateReading missing = sheet::ReadGlabelsTemplates(scratch / "none.xml");
  ASSERT_EQ(missing.Problems.size(), 1u);
  // The wording is the system's own for a missing file.
  EXPECT_NE(missing.Problems[0].find("No such file"), std::string::npos) << missing.Problems[0];
  // Runs only where gLabels' templates are not installed. There the default folder gives no
  // layouts and no problem, unlike a missing file that was asked for by name.
  if (!std::filesystem::exists(sheet::kGlabelsTemplateFolder)) {
    const sheet::TTemplateReading absent =
        sheet::ReadGlabelsTemplates(sheet::kGlabelsTemplateFolder);
    EXPECT_TRUE(absent.Layouts.empty());
    EXPECT_TRUE(absent.Problems.empty());
  }
}

}  // namespace
