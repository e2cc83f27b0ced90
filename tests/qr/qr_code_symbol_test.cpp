/*
 * Checks the module image TQRCodeSymbol reports, whether it is filled through setters or the
 * constructor. A side measures 17 + 4 * version modules plus the quiet zone twice, so version 1
 * with the default zone of 4 gives 29. Where single modules matter, EncodeToGrid supplies the
 * expected pattern; its grid is indexed column first, while IsBlack takes the row first.
 */
#include "qr/qr_code_symbol.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(QRCodeSymbol, NewObjectHoldsNoSymbol) {
  const TQRCodeSymbol symbol;
  // Zero tells an object that was never encoded from one whose text was too long, which still
  // reports its quiet zone twice.
  EXPECT_EQ(symbol.Rows(), 0);
  EXPECT_EQ(symbol.Columns(), 0);
  EXPECT_EQ(symbol.QuietZone(), 4);
  EXPECT_EQ(symbol.Encoding(), qrAuto);
  EXPECT_FALSE(symbol.IsBlack(0, 0));
}

TEST(QRCodeSymbol, OnlyEffectiveSettersEncode) {
  TQRCodeSymbol symbol;
  symbol.SetData(u"");  // equal value: no run
  EXPECT_EQ(symbol.Rows(), 0);
  // The value differs from the default qrAuto, so this call encodes, and even the empty text
  // yields a version 1 symbol.
  symbol.SetEncoding(qrUTF8BOM);
  EXPECT_EQ(symbol.Rows(), 21 + 2 * 4);
  EXPECT_EQ(symbol.Columns(), symbol.Rows());
  symbol.SetQuietZone(2);
  EXPECT_EQ(symbol.Rows(), 25);
  // The neighbours of the accepted range 0 to 100; its bounds are tried below.
  for (int ignored : {-1, 101}) {
    symbol.SetQuietZone(ignored);
    EXPECT_EQ(symbol.QuietZone(), 2);
    EXPECT_EQ(symbol.Rows(), 25);
  }
  symbol.SetQuietZone(0);
  EXPECT_EQ(symbol.Rows(), 21);
  symbol.SetQuietZone(100);
  EXPECT_EQ(symbol.Rows(), 221);
}

// Made with its inputs, an object holds their symbol whatever they are, the defaults included;
// the grid is the encoder's.
TEST(QRCodeSymbol, AnObjectMadeWithItsInputsHoldsTheirSymbol) {
  const struct {
    const char* Name;
    std::u16string Data;
    TQRCodeEncoding Encoding;
    int QuietZone;
    TQRCodeLevel Level;
    int Rows;
  } cases[] = {
      {"every input the default: the mark alone", u"", qrAuto, 4, qrLevelL, 21 + 8},
      {"the empty text in plain UTF-8", u"", qrUTF8BOM, 2, qrLevelL, 21 + 4},
      {"digits in auto mode", u"0123456789", qrAuto, 0, qrLevelL, 21},
      {"a quiet zone out of range keeps 4", u"HELLO", qrAlphanumeric, 101, qrLevelH, 21 + 8},
      {"too long for version 40", std::u16string(2000, u'ç'), qrUTF8BOM, 3, qrLevelL, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TQRCodeSymbol symbol(c.Data, c.Encoding, c.QuietZone, c.Level);
    ASSERT_EQ(symbol.Rows(), c.Rows);
    EXPECT_EQ(symbol.Columns(), c.Rows);
    const T2DBooleanArray grid = EncodeToGrid(c.Data, c.Encoding, c.Level);
    const int zone = symbol.QuietZone();
    EXPECT_EQ(int(grid.size()) + 2 * zone, c.Rows);
    for (int r = 0; r < c.Rows; ++r) {
      for (int col = 0; col < c.Rows; ++col) {
        // Tested before the grid is indexed, to keep the indices inside it. The text that is too
        // long has an empty grid: with zone 3 and 6 rows, no r is both >= 3 and < 3.
        const bool inGrid = r >= zone && col >= zone && r < c.Rows - zone && col < c.Rows - zone;
        ASSERT_EQ(symbol.IsBlack(r, col), inGrid && grid[col - zone][r - zone]) << r << "," << col;
      }
    }
  }
}

TEST(QRCodeSymbol, QuietZoneAndOutsideAreLight) {
  TQRCodeSymbol symbol;
  symbol.SetData(u"https://selvar.example/ação?id=42");
  symbol.SetEncoding(qrUTF8BOM);
  symbol.SetQuietZone(2);
  const int n = symbol.Rows();
  ASSERT_GT(n, 4);
  EXPECT_TRUE(symbol.IsBlack(2, 2));  // top-left corner of a finder pattern
  EXPECT_TRUE(symbol.IsBlack(n - 3, 2));
  EXPECT_TRUE(symbol.IsBlack(2, n - 3));
  // This corner is a data module, so its colour depends on the text and the mask; another text may
  // turn it dark.
  EXPECT_FALSE(symbol.IsBlack(n - 3, n - 3));  // no finder in the lower right
  for (int i = -3; i < n + 3; ++i) {
    for (int edge : {-1, 0, 1, n - 2, n - 1, n, n + 5}) {
      EXPECT_FALSE(symbol.IsBlack(edge, i)) << edge << "," << i;
      EXPECT_FALSE(symbol.IsBlack(i, edge)) << i << "," << edge;
    }
  }
}

TEST(QRCodeSymbol, ShowsTheGridRowFirstWithoutMirroring) {
  TQRCodeSymbol symbol;
  symbol.SetData(u"ROW FIRST 0123");
  symbol.SetQuietZone(3);
  const T2DBooleanArray grid = EncodeToGrid(u"ROW FIRST 0123", qrAuto);
  ASSERT_EQ(symbol.Rows(), int(grid.size()) + 6);
  for (int c = 0; c < int(grid.size()); ++c) {
    for (int r = 0; r < int(grid.size()); ++r) {
      EXPECT_EQ(symbol.IsBlack(r + 3, c + 3), grid[c][r]) << r << "," << c;
    }
  }
  // The dark module, the one function module without a mirror image, sits in column 8, row N - 8.
  const int n = int(grid.size());
  // The loop only compares two outputs with each other; this ties the grid itself to a known
  // position.
  EXPECT_TRUE(grid[8][n - 8]);
}

TEST(QRCodeSymbol, TextBeyondVersionFortyGivesAnEmptyImage) {
  TQRCodeSymbol symbol;
  // Set first, so that a symbol of the empty text exists and the failed run has to replace it. The
  // 2000 letters take 4000 bytes, while version 40 has 2956 data codewords at level L.
  symbol.SetEncoding(qrUTF8BOM);
  symbol.SetData(std::u16string(2000, u'ç'));
  EXPECT_EQ(symbol.Rows(), 8);
  EXPECT_EQ(symbol.Columns(), 8);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(symbol.IsBlack(r, c));
  }
  EXPECT_TRUE(EncodeToGrid(std::u16string(2000, u'ç'), qrUTF8BOM).empty());
}

TEST(QRCodeSymbol, AutoEncodingStaysAuto) {
  TQRCodeSymbol symbol;
  symbol.SetEncoding(qrAuto);
  symbol.SetData(u"0123456789");
  EXPECT_EQ(symbol.Encoding(), qrAuto);
  EXPECT_EQ(symbol.Rows(), 21 + 8);
}

}  // namespace
}  // namespace qr
