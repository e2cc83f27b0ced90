#pragma once
// The lowest error-correction level a text's readers accept, told from the text itself, so that a
// payment typed or pasted by hand is known as well as one the assistant made.

#include <string_view>

#include "content/built_content.h"

namespace content {

// kM for a SEPA credit transfer (its first lines BCD, 001 or 002, 1 or 2, SCT, separated by LF or
// CR LF: banking apps expect level M or higher); kL for any other text. text is UTF-8.
TMinimumLevel NeededLevel(std::string_view text);

}  // namespace content
