#include "picture/module_outline.h"

#include <array>
#include <cstdint>

namespace picture {
namespace {

// Directions of an edge, turning clockwise (y grows downwards): +x, +y, -x, -y.
constexpr int kDirections = 4;
constexpr std::array<int, kDirections> kStepX = {1, 0, -1, 0};
constexpr std::array<int, kDirections> kStepY = {0, 1, 0, -1};
// At a corner shared by two diagonal modules, turning right first keeps them apart.
constexpr std::array<int, 3> kTurnPreference = {1, 0, kDirections - 1};

bool IsDark(const TRaster& modules, int x, int y) {
  if (x < 0 || y < 0 || x >= modules.Width || y >= modules.Height) return false;
  return modules.Row(y)[static_cast<std::size_t>(x) * kRgbSamples] == kBlackSample;
}

// The edges still to be walked: one bit per direction leaving each corner.
class TEdges {
 public:
  TEdges(int width, int height)
      : FWidth(width + 1), FBits(static_cast<std::size_t>((width + 1) * (height + 1)), 0) {}

  void Add(int x, int y, int direction) { At(x, y) |= Bit(direction); }
  bool Has(int x, int y, int direction) { return (At(x, y) & Bit(direction)) != 0; }
  void Remove(int x, int y, int direction) {
    At(x, y) &= static_cast<std::uint8_t>(~Bit(direction));
  }
  bool Any(int x, int y) { return At(x, y) != 0; }

 private:
  static std::uint8_t Bit(int direction) { return static_cast<std::uint8_t>(1u << direction); }
  std::uint8_t& At(int x, int y) { return FBits[static_cast<std::size_t>(y * FWidth + x)]; }

  int FWidth;
  std::vector<std::uint8_t> FBits;
};

// Every side between a dark module and a light one (or the outside), dark on its right.
TEdges DarkEdges(const TRaster& modules) {
  TEdges edges(modules.Width, modules.Height);
  for (int y = 0; y < modules.Height; ++y) {
    for (int x = 0; x < modules.Width; ++x) {
      if (!IsDark(modules, x, y)) continue;
      if (!IsDark(modules, x, y - 1)) edges.Add(x, y, 0);
      if (!IsDark(modules, x + 1, y)) edges.Add(x + 1, y, 1);
      if (!IsDark(modules, x, y + 1)) edges.Add(x + 1, y + 1, 2);
      if (!IsDark(modules, x - 1, y)) edges.Add(x, y + 1, 3);
    }
  }
  return edges;
}

int FirstDirection(TEdges& edges, int x, int y) {
  for (int direction = 0; direction < kDirections; ++direction) {
    if (edges.Has(x, y, direction)) return direction;
  }
  return 0;
}

// Walks the loop that starts with the edge leaving (x, y) in direction, removing its edges, and
// gives the corners where it turns.
TLoop WalkLoop(TEdges& edges, int x, int y, int direction) {
  struct TStep {
    TCorner From;
    int Direction;
  };
  std::vector<TStep> steps;
  const TCorner start{x, y};
  TCorner at = start;
  for (;;) {
    edges.Remove(at.X, at.Y, direction);
    steps.push_back({at, direction});
    at = {at.X + kStepX[direction], at.Y + kStepY[direction]};
    if (at == start) break;
    for (const int turn : kTurnPreference) {
      const int next = (direction + turn) % kDirections;
      if (edges.Has(at.X, at.Y, next)) {
        direction = next;
        break;
      }
    }
  }
  TLoop loop;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int before = steps[(i + steps.size() - 1) % steps.size()].Direction;
    if (steps[i].Direction != before) loop.push_back(steps[i].From);
  }
  return loop;
}

}  // namespace

std::vector<TLoop> DarkOutline(const TRaster& modules) {
  TEdges edges = DarkEdges(modules);
  std::vector<TLoop> loops;
  for (int y = 0; y <= modules.Height; ++y) {
    for (int x = 0; x <= modules.Width; ++x) {
      while (edges.Any(x, y)) loops.push_back(WalkLoop(edges, x, y, FirstDirection(edges, x, y)));
    }
  }
  return loops;
}

}  // namespace picture
