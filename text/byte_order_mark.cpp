/*
 * Compares the first bytes with three fixed marks. None is the beginning of another, so the order
 * of the tests does not affect the result.
 */
#include "text/byte_order_mark.h"

namespace text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

}  // namespace

TByteOrderMark DetectByteOrderMark(std::string_view start) {
  if (start.starts_with(kUtf8Mark)) return {teUtf8, kUtf8Mark.size()};
  if (start.starts_with(kUtf16LEMark)) return {teUtf16LE, kUtf16LEMark.size()};
  if (start.starts_with(kUtf16BEMark)) return {teUtf16BE, kUtf16BEMark.size()};
  return {teAnsi, 0};
}

}  // namespace text
