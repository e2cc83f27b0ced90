#pragma once
// Where a picture's stream goes while it is made, piece by piece, so that no writer has to hold a
// large picture whole: into memory for the clipboard and the tests, straight into the file for
// every save and batch row.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

class TByteOutput {
 public:
  virtual ~TByteOutput() = default;
  // False when the bytes could not be taken; the writer then stops.
  virtual bool Write(const std::uint8_t* bytes, std::size_t size) = 0;
};

// The whole stream in memory.
class TStringOutput final : public TByteOutput {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    Bytes.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  }
  std::string Bytes;
};

}  // namespace picture
