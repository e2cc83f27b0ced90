#include "logo/logo_area.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "qr/error_correction_level.h"
#include "qr/symbol_template.h"
#include "qr/version.h"

namespace logo {
namespace {

constexpr int kBitsPerCodeword = 8;
// The finder pattern (7), its separator (1) and the format information (1) take the first nine
// rows and columns from the top and left edges, the timing patterns among them, and as many minus
// one from the bottom and right, the version information beside the finders included: a centred
// area that keeps nine modules off every edge misses all of them.
constexpr int kReservedEdge = 9;
// A share given in thousandths: what the messages and --logo-size show.
constexpr double kShareSteps = 1000.0;

// ISO/IEC 18004's misdecode protection codewords (p) of the small symbols: those codewords of a
// block correct nothing.
int ProtectedCodewords(int version, qr::TQRCodeLevel level) {
  constexpr int kVersion1[] = {3, 2, 1, 1};  // L, M, Q, H
  if (version == 1) return kVersion1[level];
  if (level != qr::qrLevelL) return 0;
  return version == 2 ? 2 : version == 3 ? 1 : 0;
}

// The nearest odd number to value, at least 1: an odd width centres on an odd side.
int NearestOdd(double value) {
  return std::max(1, 2 * static_cast<int>(std::lround((value - 1) / 2)) + 1);
}

bool IsDataCell(const qr::TSymbolTemplate& layout, int x, int y) {
  return (layout.DataRows[static_cast<std::size_t>(y * layout.Words + x / 64)] >> (x % 64)) & 1;
}

// The block (counted from 0, shorter blocks first) that interleaved codeword index belongs to.
int BlockOfCodeword(int index, const qr::TECBlocks& blocks) {
  const int count = blocks.GetNumBlocks();
  const qr::TECB& shorter = blocks.GetECBlocks().front();
  int dataCodewords = 0;
  for (const qr::TECB& group : blocks.GetECBlocks()) {
    dataCodewords += group.GetCount() * group.GetDataCodewords();
  }
  if (index >= dataCodewords) return (index - dataCodewords) % count;
  const int sharedColumns = shorter.GetDataCodewords() * count;
  if (index < sharedColumns) return index % count;
  return shorter.GetCount() + (index - sharedColumns);
}

void MarkModules(TLogoArea& area, const qr::TSymbolTemplate& layout) {
  const TModuleRect& clear = area.Clear;
  const auto isFunction = [&](int x, int y) {
    return clear.Contains(x, y) && !IsDataCell(layout, x, y);
  };
  for (int y = clear.Top; y < clear.Top + clear.Height; ++y) {
    for (int x = clear.Left; x < clear.Left + clear.Width; ++x) {
      TClearModule module = area.Box.Contains(x, y) ? TClearModule::kLogo : TClearModule::kBorder;
      for (int dy = -1; dy <= 1 && module == TClearModule::kLogo; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (isFunction(x + dx, y + dy)) module = TClearModule::kBorder;
        }
      }
      if (isFunction(x, y)) module = TClearModule::kFunction;
      area.Modules.push_back(module);
    }
  }
}

}  // namespace

int AllowedCoveredCodewords(int ecCodewords, int protectedCodewords) {
  return (ecCodewords - protectedCodewords) / 2 / 2;
}

std::optional<TLogoArea> LogoAreaOfShare(int version, double share, double aspect) {
  assert(version >= 1 && version <= 40 && aspect > 0);
  const int side = qr::TVersion::GetVersionForNumber(version)->GetDimensionForVersion();
  int longer = static_cast<int>(std::floor(share * side + 1e-9));
  if (longer % 2 == 0) --longer;
  if (longer < kMinLogoModules) return std::nullopt;
  const int shorter = NearestOdd(longer * std::min(aspect, 1 / aspect));
  const int boxWidth = aspect >= 1 ? longer : shorter;
  const int boxHeight = aspect >= 1 ? shorter : longer;
  TLogoArea area;
  area.Side = side;
  area.Clear = {(side - boxWidth - 2) / 2, (side - boxHeight - 2) / 2, boxWidth + 2, boxHeight + 2};
  area.Box = {area.Clear.Left + 1, area.Clear.Top + 1, boxWidth, boxHeight};
  if (std::min(area.Clear.Left, area.Clear.Top) < kReservedEdge) return std::nullopt;
  MarkModules(area, qr::SymbolTemplate(version, qr::qrLevelL));
  return area;
}

std::vector<int> CoveredCodewordsPerBlock(const TLogoArea& area, int version,
                                          qr::TQRCodeLevel level) {
  const qr::TVersion symbol = *qr::TVersion::GetVersionForNumber(version);
  const qr::TECBlocks& blocks =
      symbol.GetECBlocksForLevel(qr::TErrorCorrectionLevel(qr::kLevelBitsOfOrdinal[level]));
  const qr::TSymbolTemplate& layout = qr::SymbolTemplate(version, level);
  const int codewords = symbol.GetTotalCodewords();
  std::vector<bool> covered(static_cast<std::size_t>(codewords), false);
  const int bits = std::min<int>(codewords * kBitsPerCodeword, layout.DataOrder.size());
  for (int bit = 0; bit < bits; ++bit) {
    const qr::TDataCell& cell = layout.DataOrder[static_cast<std::size_t>(bit)];
    const int y = cell.RowWord / layout.Words;
    const int x = (cell.RowWord % layout.Words) * 64 + cell.RowBit;
    if (area.Covers(x, y)) covered[static_cast<std::size_t>(bit / kBitsPerCodeword)] = true;
  }
  std::vector<int> perBlock(static_cast<std::size_t>(blocks.GetNumBlocks()), 0);
  for (int index = 0; index < codewords; ++index) {
    if (covered[static_cast<std::size_t>(index)]) ++perBlock[BlockOfCodeword(index, blocks)];
  }
  return perBlock;
}

bool RepairHolds(const TLogoArea& area, int version, qr::TQRCodeLevel level) {
  const qr::TVersion symbol = *qr::TVersion::GetVersionForNumber(version);
  const qr::TECBlocks& blocks =
      symbol.GetECBlocksForLevel(qr::TErrorCorrectionLevel(qr::kLevelBitsOfOrdinal[level]));
  const int allowed =
      AllowedCoveredCodewords(blocks.GetECCodewordsPerBlock(), ProtectedCodewords(version, level));
  const std::vector<int> covered = CoveredCodewordsPerBlock(area, version, level);
  return std::all_of(covered.begin(), covered.end(), [&](int count) { return count <= allowed; });
}

std::optional<TLogoArea> LargestLogoArea(int version, qr::TQRCodeLevel level, double share,
                                         double aspect) {
  const int side = qr::TVersion::GetVersionForNumber(version)->GetDimensionForVersion();
  std::optional<TLogoArea> largest;
  // Each odd longer side in turn: the covered codewords grow with it, but not strictly (a wider
  // box can reach a block that a narrower one missed), so every size up to share is tried.
  for (int longer = kMinLogoModules; longer <= share * side + 1e-9; longer += 2) {
    std::optional<TLogoArea> area = LogoAreaOfShare(version, double(longer) / side, aspect);
    if (!area) break;
    if (RepairHolds(*area, version, level)) largest = std::move(area);
  }
  return largest;
}

double ShareOf(const TLogoArea& area) {
  const int longer = std::max(area.Box.Width, area.Box.Height);
  return std::ceil(longer * kShareSteps / area.Side) / kShareSteps;
}

}  // namespace logo
