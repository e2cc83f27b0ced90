#pragma once
// A layout written out on the command line: --layout custom:COLSxROWS,WxH,LEFTxTOP[,DXxDY].

#include <string_view>

#include "sheet/sheet_layout.h"

namespace sheet {

constexpr std::string_view kCustomPrefix = "custom:";
constexpr std::string_view kCustomForm = "custom:COLSxROWS,WxH,LEFTxTOP[,DXxDY]";

// The layout that text (after "custom:") describes on page: columns and rows, then in
// millimetres the label's width and height, the left and top margins and the pitch from one
// label to the next across and down (the label's size when left out: labels that touch).
// Throws TLayoutError naming what is wrong, LayoutProblem's reasons included.
TSheetLayout ParseCustomLayout(std::string_view text, TPageSize page);

}  // namespace sheet
