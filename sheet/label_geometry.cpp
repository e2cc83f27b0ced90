/*
 * Works out how large a code can be drawn on a label and where it goes. CodeRoomMm gives the free
 * square, ModuleMm turns that room and the wanted size into a module side or nothing, and
 * NoCodeReason puts the smallest symbol to ModuleMm to explain a refusal. PlaceOnLabel adds the
 * same caption band and margin that CodeRoomMm takes off, so the two must change together.
 */
#include "sheet/label_geometry.h"

#include <algorithm>
#include <string>

namespace sheet {
namespace {

std::string Millimetres(double value) {
  return MillimetreText(value) + " mm";
}

}  // namespace

double CodeRoomMm(const TSheetLayout& layout, bool captions) {
  return std::min(layout.LabelWidthMm,
                  layout.LabelHeightMm - (captions ? kCaptionBandMm + kInkMarginMm : 0));
}

std::string NoCodeReason(const TSheetLayout& layout, bool captions, const TCodeSize& size) {
  const double room = CodeRoomMm(layout, captions);
  if (ModuleMm(kSmallestSymbolModules, room, size)) return {};
  const std::string label = "a label of " + Millimetres(layout.LabelWidthMm) + " x " +
                            Millimetres(layout.LabelHeightMm) +
                            (captions ? " with its caption" : "");
  // Asked before the switch, as without room the wanted size is not the cause.
  if (room <= 0) return label + " leaves no room for a code";
  switch (size.Kind) {
    case TCodeSize::TKind::kCodeMm:
      return "a code of " + Millimetres(size.Mm) + " with its quiet zone does not fit " + label;
    case TCodeSize::TKind::kModuleMm:
      return "even the smallest code does not fit " + label + " at modules of " +
             Millimetres(size.Mm);
    case TCodeSize::TKind::kLargest:
      break;
  }
  return label + " is too small for any code: its modules would be under " +
         Millimetres(kSmallestModuleMm);
}

std::optional<double> ModuleMm(int symbolModules, double roomMm, const TCodeSize& size) {
  const int modules = symbolModules + 2 * kLabelQuietZone;
  double module = 0;
  switch (size.Kind) {
    case TCodeSize::TKind::kLargest:
      // Room of 0 or less gives a module that the minimum below refuses.
      module = roomMm / modules;
      break;
    case TCodeSize::TKind::kCodeMm:
      // The wanted side leaves out the quiet zone, but the room must hold it: a 21 mm code of 21
      // modules has 1 mm modules and needs 29 mm.
      module = size.Mm / symbolModules;
      break;
    case TCodeSize::TKind::kModuleMm:
      module = size.Mm;
      break;
  }
  // A thousandth of a millimetre of rounding is not a code too large.
  if (module < kSmallestModuleMm || module * modules > roomMm + 1e-3) return std::nullopt;
  return module;
}

TLabelPlaces PlaceOnLabel(const TLabelBox& label, double codeSideMm, bool captions) {
  const double height = codeSideMm + (captions ? kCaptionBandMm + kInkMarginMm : 0);
  TLabelPlaces places;
  places.CodeSideMm = codeSideMm;
  places.CodeXMm = label.CentreXMm() - codeSideMm / 2;
  // The margin counts in height, so it stays free under the caption.
  places.CodeYMm = label.CentreYMm() - height / 2;
  places.CaptionTopMm = places.CodeYMm + codeSideMm;
  return places;
}

}  // namespace sheet
