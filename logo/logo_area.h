#pragma once
// Where a logo goes on a symbol, and how large it may be: a clear area of whole modules in the
// centre, never over the finder, separator, timing, format or version modules, and small enough
// that every Reed-Solomon block keeps most of its repair for real damage. Alignment patterns
// inside the area stay as they are, with a ring of light modules, and the logo gives way to them.

#include <optional>
#include <string>
#include <vector>

#include "qr/qr_code_symbol.h"

namespace logo {

// A rectangle of modules in the symbol's own coordinates (quiet zone left out, 0 at the top left).
struct TModuleRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool Contains(int x, int y) const {
    return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
  }
  bool operator==(const TModuleRect&) const = default;
};

// What a module of the clear area becomes.
enum class TClearModule : unsigned char {
  kLogo,      // a data module made light, under the logo
  kBorder,    // a data module made light, left empty: the border and the ring of a kept pattern
  kFunction,  // a function module (an alignment pattern's), drawn as the symbol has it
};

struct TLogoArea {
  int Side = 0;                       // the symbol's modules a side
  TModuleRect Clear;                  // every data module in it is light
  TModuleRect Box;                    // the logo's box: Clear less a border of one module all round
  std::vector<TClearModule> Modules;  // Clear.Width * Clear.Height, row by row

  TClearModule At(int x, int y) const {
    return Modules[static_cast<std::size_t>((y - Clear.Top) * Clear.Width + (x - Clear.Left))];
  }
  // Whether module (x, y) is a data module the logo covers: what a reader of the picture must
  // not expect to find as encoded.
  bool Covers(int x, int y) const {
    return Clear.Contains(x, y) && At(x, y) != TClearModule::kFunction;
  }
};

// The largest share of the symbol's width a logo takes unless told.
constexpr double kDefaultLogoShare = 0.25;
// The smallest share that may be asked for: a hundredth of the width.
constexpr double kMinLogoShare = 0.01;
// The largest share that may be asked for; the repair rule refuses most sizes before it.
constexpr double kMaxLogoShare = 0.5;
// A logo narrower than this many modules would show nothing.
constexpr int kMinLogoModules = 3;

// The covered codewords allowed in one block of ecCodewords error-correction codewords of which
// protectedCodewords guard against misreading (ISO/IEC 18004's p): half of the errors the block
// corrects, so that as much again of real damage (dirt, a crease, a glare) still reads.
int AllowedCoveredCodewords(int ecCodewords, int protectedCodewords);

// The area of a logo whose longer side is share of the symbol's width, of aspect width:height,
// on a symbol of version 1..40; nothing when the box would be narrower than kMinLogoModules or
// the area would reach a finder, separator, timing, format or version module. The repair rule is
// not checked here.
std::optional<TLogoArea> LogoAreaOfShare(int version, double share, double aspect);

// The covered codewords of each block of the symbol (version, level), in the order of the
// blocks, counted from where each codeword's modules lie: a codeword counts once any of its
// modules is covered.
std::vector<int> CoveredCodewordsPerBlock(const TLogoArea& area, int version,
                                          qr::TQRCodeLevel level);

// Whether every block of the symbol keeps within AllowedCoveredCodewords with area covered.
bool RepairHolds(const TLogoArea& area, int version, qr::TQRCodeLevel level);

// The largest area (by the box's longer side) that fits the symbol and keeps the repair rule, its
// longer side at most share of the width; nothing when none does.
std::optional<TLogoArea> LargestLogoArea(int version, qr::TQRCodeLevel level, double share,
                                         double aspect);

// The share of the width that gives area's box: the smallest number of thousandths that does.
double ShareOf(const TLogoArea& area);

}  // namespace logo
