#pragma once
// Decodes a list file's bytes into text piece by piece, so that a large file never has to be
// held whole in memory.

#include <string>
#include <string_view>

#include "text/byte_order_mark.h"

namespace text {

// Bad input never stops the decoding: an ill-formed UTF-8 sequence becomes one U+FFFD, and so does
// the odd last byte of a UTF-16 file. Surrogates of UTF-16 pass through as they are.
class TTextDecoder {
 public:
  explicit TTextDecoder(TTextEncoding encoding) : FEncoding(encoding) {}

  // Appends the decoding of the next bytes to text; a sequence cut by the end waits for more.
  void Decode(std::string_view bytes, std::u16string& text);

  // Ends the input: a sequence still waiting becomes U+FFFD.
  void Finish(std::u16string& text);

 private:
  void DecodeJoined(std::string_view bytes, std::u16string& text);

  TTextEncoding FEncoding;
  std::string FPending;  // the bytes of an unfinished sequence
};

}  // namespace text
