#pragma once
// Where a code and its caption go on a label: the code (its quiet zone kept inside the label)
// centred across, the caption's band under it, the two together centred down the label.

#include <optional>

#include "caption/caption_fit.h"
#include "picture/symbol_picture.h"
#include "sheet/sheet_layout.h"

namespace sheet {

constexpr double kMmPerPoint = 25.4 / 72;
// Light modules around every code, as readers expect them.
constexpr int kLabelQuietZone = 4;
// Kept clear of ink at the label's edges round the caption (beside it and under it): printers
// place a page a little off, and a letter cut by the edge is lost.
constexpr double kInkMarginMm = 1.5;
// Two lines of the largest caption.
constexpr double kCaptionBandMm = caption::kCaptionMaxLines * caption::kCaptionLargestPoints *
                                  caption::kCaptionLineSpacing * kMmPerPoint;
// The smallest module drawn at all, and the smallest most phone cameras read at a normal distance.
constexpr double kSmallestModuleMm = 0.1;
constexpr double kReadableModuleMm = picture::kReadableModuleMm;
// A version 1 symbol, the smallest, is 21 modules a side.
constexpr int kSmallestSymbolModules = 21;

// How big the codes are drawn.
struct TCodeSize {
  enum class TKind {
    kLargest,   // as big as the label allows with its caption
    kCodeMm,    // Mm is the side of the symbol (its quiet zone not counted)
    kModuleMm,  // Mm is the side of a module
  };
  TKind Kind = TKind::kLargest;
  double Mm = 0;
};

// The side of the largest square (a code with its quiet zone) a label of layout holds above its
// caption's band and the margin under it (none without captions); 0 or less when they leave no
// room.
double CodeRoomMm(const TSheetLayout& layout, bool captions);

// Why no code at all could be drawn on layout's labels at size (the smallest symbol would not
// fit, or its modules would be under kSmallestModuleMm), or empty when the smallest can be.
std::string NoCodeReason(const TSheetLayout& layout, bool captions, const TCodeSize& size);

// The module side for a symbol of symbolModules modules a side on a label with room, or nothing
// when the code with its quiet zone would not fit or its modules would be under
// kSmallestModuleMm.
std::optional<double> ModuleMm(int symbolModules, double roomMm, const TCodeSize& size);

struct TLabelPlaces {
  double CodeXMm = 0, CodeYMm = 0;  // the top-left corner of the quiet zone
  double CodeSideMm = 0;            // with the quiet zone
  double CaptionTopMm = 0;          // the top of the caption's band
};

// The places on label of a code of codeSideMm (quiet zone included) and, with captions, the
// caption band under it, the two with the margin under the band centred down the label.
TLabelPlaces PlaceOnLabel(const TLabelBox& label, double codeSideMm, bool captions);

}  // namespace sheet
