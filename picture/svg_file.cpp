#include "picture/svg_file.h"

#include <string_view>

#include "picture/module_outline.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

// The outline as path data in module units: each loop starts absolute, then goes by relative
// horizontal and vertical steps (its sides are all one or the other), and closes.
std::string OutlinePathData(const TRaster& modules) {
  std::string data;
  for (const TLoop& loop : DarkOutline(modules)) {
    data += 'M' + std::to_string(loop.front().X) + ' ' + std::to_string(loop.front().Y);
    for (std::size_t i = 1; i < loop.size(); ++i) {
      const int dx = loop[i].X - loop[i - 1].X;
      data += dx != 0 ? 'h' + std::to_string(dx) : 'v' + std::to_string(loop[i].Y - loop[i - 1].Y);
    }
    data += 'z';
  }
  return data;
}

}  // namespace

std::string SvgBytes(const TRaster& modules, double moduleMm, TColour dark, TColour light,
                     std::string_view beneath, const TCaptionBand* band) {
  const bool banded = band != nullptr && !band->Empty();
  const double unit = ModulePoints(moduleMm);
  const double heightModules = modules.Height + (banded ? band->Height : 0);
  const std::string widthPoints = DecimalText(modules.Width * unit) + "pt";
  const std::string heightPoints = DecimalText(heightModules * unit) + "pt";
  const std::string width = std::to_string(modules.Width);
  const std::string height = banded ? DecimalText(heightModules) : std::to_string(modules.Height);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      widthPoints + "\" height=\"" + heightPoints + "\" viewBox=\"0 0 " + width + ' ' + height +
      "\">\n";
  // The quiet zone is part of the symbol: on a dark page it must still be light.
  const std::string lightFill = light == kWhite ? "#fff" : HexOf(light);
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + lightFill + "\"/>\n";
  svg += beneath;
  // The outline's loops turn so that the default non-zero rule fills exactly the dark modules,
  // black unless told.
  const std::string darkFill = dark == kBlack ? "" : " fill=\"" + HexOf(dark) + "\"";
  svg += "<path d=\"" + OutlinePathData(modules) + "\"" + darkFill + "/>\n";
  if (banded && !band->Ink.Empty()) {
    svg += "<path d=\"" + SvgPathData(band->Ink, modules.Height) + "\"" + darkFill + "/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace picture
