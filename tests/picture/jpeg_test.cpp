/*
 * Turns texts into JPEG pictures and checks them as a stream, as a scanned code and as a file on
 * disk. ExportJpeg runs the chain in memory, from PreviewRaster through ExportPicture to
 * CompressJpeg, while the file tests send the same kind of picture through WriteJpegFile or
 * JpegWriteError. Header lends ReadHeader a TDecoder, which holds the libjpeg state and the jump
 * target for its errors. The failed-save test takes a FilesIn snapshot before and after the save
 * and compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/jpeg_write_error.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zbar_scan.h"
#include "text/utf8.h"

namespace {

// The template is fixed to byte vectors so that a file's content compares directly with what
// CompressJpeg returns.
constexpr auto ReadBytes = &test_support::ReadBytes<std::vector<std::uint8_t>>;
using test_support::JpegWriteError;
using test_support::TScratchFolder;

// The second argument of ExportPicture is the text's length in UTF-16 units, so an emoji counts as
// two; the tests that pass a literal number must keep it equal to the length of their text.
std::vector<std::uint8_t> ExportJpeg(const std::u16string& text) {
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size()));
  return picture::CompressJpeg(picture, picture::kExportJpegQuality);
}

// The defaults are mostly values the stream test rejects (no size, progressive, no JFIF), so a
// header that could not be read does not pass for a good one.
struct TJpegHeader {
  int Width = 0, Height = 0, Components = 0;
  bool Progressive = true, Jfif = false, AllQuantisersOne = false;
  int QuantTables = 0;
};

// Owns the libjpeg state outside ReadHeader, so that a longjmp back into that function skips no
// destructor. Info starts zeroed because the destructor also runs when creation failed, and
// jpeg_destroy_decompress accepts a structure without a memory manager.
struct TDecoder {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  // Holds a valid target only while the ReadHeader call that filled it is running; a libjpeg error
  // raised after its return would jump into a dead frame.
  std::jmp_buf Escape;
  ~TDecoder() { jpeg_destroy_decompress(&Info); }
};

// libjpeg requires that error_exit never returns, and its default handler ends the process.
// Jumping back to setjmp turns a bad stream into an ordinary test failure instead.
[[noreturn]] void EscapeDecoder(j_common_ptr info) {
  std::longjmp(*static_cast<std::jmp_buf*>(info->client_data), 1);
}

// False when libjpeg cannot read the header.
bool ReadHeader(TDecoder& decoder, const std::vector<std::uint8_t>& stream, TJpegHeader& header) {
  jpeg_decompress_struct& info = decoder.Info;
  // The error manager must be in place before jpeg_create_decompress, which can already report
  // errors. That call clears the structure but keeps err and client_data, so both survive it.
  info.err = jpeg_std_error(&decoder.Errors);
  decoder.Errors.error_exit = EscapeDecoder;
  info.client_data = &decoder.Escape;
  // setjmp returns 0 on the direct pass and 1 when EscapeDecoder jumps here. It has to come before
  // the first libjpeg call that can fail.
  if (setjmp(decoder.Escape)) return false;
  jpeg_create_decompress(&info);
  // libjpeg reads from the vector's own memory without copying it, so the stream must outlive the
  // reading.
  jpeg_mem_src(&info, stream.data(), stream.size());
  // TRUE makes a stream that holds only tables and no image an error.
  jpeg_read_header(&info, TRUE);
  header.Width = static_cast<int>(info.image_width);
  header.Height = static_cast<int>(info.image_height);
  header.Components = info.num_components;
  header.Progressive = info.progressive_mode;
  header.Jfif = info.saw_JFIF_marker;
  // Starts true and is only ever cleared, so it also stays true when there are no tables at all;
  // the count in QuantTables tells the two cases apart.
  header.AllQuantisersOne = true;
  for (const JQUANT_TBL* table : info.quant_tbl_ptrs) {
    // The array has a fixed number of slots, and a slot stays null when the stream defines no
    // table for it.
    if (table == nullptr) continue;
    ++header.QuantTables;
    header.AllQuantisersOne &= std::all_of(std::begin(table->quantval), std::end(table->quantval),
                                           [](UINT16 q) { return q == 1; });
  }
  return true;
}

TJpegHeader Header(const std::vector<std::uint8_t>& stream) {
  TDecoder decoder;
  TJpegHeader header;
  EXPECT_TRUE(ReadHeader(decoder, stream, header));
  return header;
}

// SOF0 is the baseline frame marker; SOF2 would be progressive.
bool HasMarker(const std::vector<std::uint8_t>& stream, std::uint8_t marker) {
  const std::uint8_t pattern[] = {0xFF, marker};
  return std::search(stream.begin(), stream.end(), std::begin(pattern), std::end(pattern)) !=
         stream.end();
}

TEST(JpegTest, StreamIsBaselineJfifWithThreeComponentsAndUnitQuantisers) {
  const std::vector<std::uint8_t> stream = ExportJpeg(u"Selvar QR Code");
  const TJpegHeader header = Header(stream);
  EXPECT_EQ(header.Width, 402);
  EXPECT_EQ(header.Height, 402);
  EXPECT_EQ(header.Components, 3);
  EXPECT_FALSE(header.Progressive);
  EXPECT_TRUE(header.Jfif);
  EXPECT_EQ(header.QuantTables, 2);
  EXPECT_TRUE(header.AllQuantisersOne);
  EXPECT_TRUE(HasMarker(stream, 0xC0));
}

// The three texts cover characters of one to four UTF-8 bytes, a long run of two-byte characters,
// and line breaks that must survive the scan unchanged. All are written to the same path, so each
// later round also replaces an earlier picture.
TEST(JpegTest, WrittenPictureScansBackToTheTextsUtf8Bytes) {
  TScratchFolder folder;
  for (const std::u16string& text :
       {std::u16string(u"Olá, código QR — ação € 😀"), std::u16string(900, u'é'),
        std::u16string(1700, u'Q') + u"\r\nfim\n"}) {
    SCOPED_TRACE(text.size());
    const std::string path = folder / "scan.jpg";
    picture::WriteJpegFile(
        path, picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size())),
        picture::kExportJpegQuality);
    EXPECT_EQ(test_support::ZbarScan(path), text::EncodeUtf8(text));
  }
}

TEST(JpegTest, SavingTwiceLeavesOnlyTheSecondPicture) {
  TScratchFolder folder;
  const std::string path = folder / "twice.jpg";
  const std::u16string first(1600, u'a');  // 1000 x 1000, a longer stream than the second
  const std::u16string second = u"b";
  picture::WriteJpegFile(path, picture::ExportPicture(picture::PreviewRaster(first), 1600), 100);
  picture::WriteJpegFile(path, picture::ExportPicture(picture::PreviewRaster(second), 1), 100);
  // If the first file's tail survived, the vectors would differ in length. The expected bytes are
  // compressed at kExportJpegQuality and the file at 100, so the comparison relies on both giving
  // the same stream.
  EXPECT_EQ(ReadBytes(path), ExportJpeg(second));
}

TEST(JpegTest, MissingFolderCannotBeCreatedAndNamesTheFullPath) {
  TScratchFolder folder;
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"x"), 1);
  const std::string reason = std::strerror(ENOENT);

  // An absolute path is reported as it was given. The relative one below must come back joined to
  // the working directory and without its "./" step, so "selvar-no-such-folder" must not exist
  // there.
  const std::string absolute = folder / "missing/x.jpg";
  EXPECT_EQ(JpegWriteError(absolute, picture),
            "Cannot create file \"" + absolute + "\". " + reason);

  const std::string relative = "selvar-no-such-folder/./y.jpg";
  const std::string full =
      (std::filesystem::current_path() / "selvar-no-such-folder/y.jpg").string();
  EXPECT_EQ(JpegWriteError(relative, picture), "Cannot create file \"" + full + "\". " + reason);
}

TEST(JpegTest, FullDeviceGivesTheWriteErrorAndStaysADevice) {
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"x"), 1);
  EXPECT_EQ(JpegWriteError("/dev/full", picture),
            std::string("Cannot write file \"/dev/full\". ") + std::strerror(ENOSPC));
  // Writing to /dev/full fails with ENOSPC on Linux. A save that cleaned up by deleting its
  // target, or renamed a finished file over it, could destroy the device node, hence this second
  // check.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Every file in folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

// A write that fails half-way (file-size limit, as a full disk) or a compression that fails
// leaves what was there byte for byte: no file where there was none, the earlier complete
// picture where there was one, and no temporary file.
TEST(JpegTest, AFailedSaveLeavesTheEarlierPictureAndNothingElse) {
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"x"), 1);
  const picture::TRaster earlier =
      picture::ExportPicture(picture::PreviewRaster(std::u16string(1600, u'a')), 1600);
  const std::string tooLarge = std::string("Cannot write file \"%P\". ") + std::strerror(EFBIG);
  const std::string jpegError = "JPEG error #" + std::to_string(JERR_EMPTY_IMAGE);
  const struct {
    const char* what;
    bool earlierPicture;
    const picture::TRaster& written;
    // The picture's stream has to be larger than 4096 bytes for the limit to cut the save short.
    rlim_t limit;
    const std::string& error;  // %P stands for the path
  } cases[] = {
      {"no earlier file, the disk fills up", false, picture, 4096, tooLarge},
      {"an earlier picture, the disk fills up", true, picture, 4096, tooLarge},
      {"an earlier picture, the compression fails", true, picture::TRaster{}, RLIM_INFINITY,
       jpegError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScratchFolder folder;
    const std::string path = folder / "velho.jpg";
    // Written before the limit is set, since the larger earlier picture must be complete on disk.
    if (c.earlierPicture) picture::WriteJpegFile(path, earlier, picture::kExportJpegQuality);
    const auto before = FilesIn(folder.Path());
    std::string error;
    {
      // The inner block ends the limit before the folder is read again and results are reported;
      // only the save itself runs under it.
      test_support::TFileSizeLimit limit(c.limit);
      error = JpegWriteError(path, c.written);
    }
    std::string expected = c.error;
    // The path is known only once this round's folder exists. The JPEG error has no %P and stays
    // as it is.
    if (const auto at = expected.find("%P"); at != std::string::npos) expected.replace(at, 2, path);
    EXPECT_EQ(error, expected);
    EXPECT_EQ(FilesIn(folder.Path()), before);
  }
}

// libjpeg's own out-of-memory error is told as any other memory exhaustion, not as its number.
TEST(JpegCompression, MemoryRunningOutIsBadAllocNotAJpegErrorNumber) {
  struct TNoMemory : picture::TByteOutput {
    // Every call throws, so the exception starts in the output while the compression is running
    // and must reach the caller with its type intact.
    bool Write(const std::uint8_t*, std::size_t) override { throw std::bad_alloc(); }
  } output;
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(u"sem memória"), 11);
  picture::TRasterScanlines rows(picture);
  EXPECT_THROW(picture::CompressJpeg(rows, picture::kExportJpegQuality, output), std::bad_alloc);
}

}  // namespace
