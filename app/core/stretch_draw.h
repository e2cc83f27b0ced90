#pragma once
// Nearest-neighbour stretching, the only scaling the preview and the export use: every destination
// pixel takes the colour of one source pixel, so a black-and-white raster stays black and white.

#include <vector>

#include "app/core/raster.h"

namespace app {

// For each of the first `count` destination indices i of a stretch from sourceSize to
// destinationSize, the source index floor(i * sourceSize / destinationSize). Both sizes must be >
// 0.
std::vector<int> NearestNeighbourMap(int sourceSize, int destinationSize, int count);

// Draws source stretched into the rectangle (0, 0)-(width, height) of destination, clipped to
// destination; pixels outside the rectangle keep their colour. An empty source draws nothing.
void StretchDraw(const TRaster& source, TRaster& destination, int width, int height);

}  // namespace app
