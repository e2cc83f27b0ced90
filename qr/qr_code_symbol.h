#pragma once
// The one object through which the rest of the program obtains a QR Code symbol: set the text, the
// input encoding and the quiet zone, then read the module grid (quiet zone included). A setter that
// changes a value marks the grid for encoding; the encoding runs once, when the grid (Rows,
// Columns, IsBlack) is next read, and nothing of the encoder outlives that read. A new object
// made without inputs holds no symbol until a setter changes one; an object made with its inputs
// holds their symbol, also when they equal the defaults (the empty text, qrAuto, 4, level L).

#include <cstdint>
#include <string>
#include <vector>

namespace qr {

// Input encoding asked of the encoder. The names are historical and stay as they are:
// qrUTF8NoBOM writes EF BB BF before the UTF-8 text, qrUTF8BOM writes plain UTF-8.
enum TQRCodeEncoding : std::uint8_t {
  qrAuto = 0,
  qrNumeric = 1,
  qrAlphanumeric = 2,
  qrISO88591 = 3,
  qrUTF8NoBOM = 4,
  qrUTF8BOM = 5,
};

// Error-correction level: the share of the symbol that repairs damage (about 7, 15, 25 and 30%).
// L, which holds the most text, is the default; the values are the levels' ordinals.
enum TQRCodeLevel : std::uint8_t {
  qrLevelL = 0,
  qrLevelM = 1,
  qrLevelQ = 2,
  qrLevelH = 3,
};

// The choices of a symbol beyond its text and input encoding, one set for the whole program; the
// defaults are the window's described ones (level L, no ECI).
struct TSymbolOptions {
  TSymbolOptions() = default;
  // A level alone, the other choices at their defaults: wherever a level was asked, options are.
  TSymbolOptions(TQRCodeLevel level) : Level(level) {}  // NOLINT(google-explicit-constructor)
  TSymbolOptions(TQRCodeLevel level, bool boostLevel, bool utf8Eci)
      : Level(level), BoostLevel(boostLevel), Utf8Eci(utf8Eci) {}

  TQRCodeLevel Level = qrLevelL;
  // Raises the level as far as the version chosen at Level still holds the data: more repair for
  // the same size.
  bool BoostLevel = false;
  // ECI designator 26 (UTF-8) before a byte segment written in UTF-8, so that readers show its
  // characters right; never for a text that is ASCII only, which reads the same either way.
  bool Utf8Eci = false;

  bool operator==(const TSymbolOptions&) const = default;
};

// Module grid indexed column first: grid[c][r] is true when the module in column c, row r is dark.
// Empty when the text fits no symbol.
using T2DBooleanArray = std::vector<std::vector<bool>>;

// Encodes text with options and returns the symbol's module grid without quiet zone (empty when no
// version holds the data). The encoding is taken by value: what auto mode settles is not returned.
T2DBooleanArray EncodeToGrid(const std::u16string& text, TQRCodeEncoding encoding,
                             const TSymbolOptions& options = {});

class TQRCodeSymbol {
 public:
  TQRCodeSymbol() = default;
  // The symbol of data with these inputs; a quietZone outside 0..100 keeps the default 4.
  TQRCodeSymbol(std::u16string data, TQRCodeEncoding encoding, int quietZone,
                const TSymbolOptions& options = {});

  const std::u16string& Data() const { return FData; }
  void SetData(const std::u16string& value);
  TQRCodeEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TQRCodeEncoding value);
  int QuietZone() const { return FQuietZone; }
  // Values outside 0..100 are ignored.
  void SetQuietZone(int value);
  TQRCodeLevel Level() const { return FOptions.Level; }
  void SetLevel(TQRCodeLevel value);
  const TSymbolOptions& Options() const { return FOptions; }
  void SetOptions(const TSymbolOptions& value);

  int Rows() const;
  int Columns() const;
  // Row first; quiet-zone modules and indices outside the image are light. Inline: a picture
  // asks this of every pixel.
  bool IsBlack(int row, int column) const {
    SettleGrid();
    const int r = row - FQuietZone;
    const int c = column - FQuietZone;
    const int dimension = FRows - 2 * FQuietZone;
    if (r < 0 || c < 0 || r >= dimension || c >= dimension) return false;
    return FElements[c][r];
  }

 private:
  // Every effective setter marks the grid stale. The encoding itself runs when the grid is next
  // read: a caller that sets the text, the encoding and the quiet zone in a row (as the preview
  // does on every keystroke) then pays for one encoding instead of three, and reads exactly the
  // grid of its last settings. A new object holds no grid until a setter changes a value. The grid
  // never depends on the quiet zone, so a new quiet zone alone only resizes the image.
  enum class TGridState { kNone, kStale, kCurrent };

  void MarkGridStale();
  void SettleGrid() const {
    if (FGridState == TGridState::kStale) EncodeStaleGrid();
  }
  void EncodeStaleGrid() const;

  std::u16string FData;
  mutable int FRows = 0;
  mutable int FColumns = 0;
  TQRCodeEncoding FEncoding = qrAuto;
  int FQuietZone = 4;
  TSymbolOptions FOptions;
  mutable T2DBooleanArray FElements;
  mutable TGridState FGridState = TGridState::kNone;
};

}  // namespace qr
