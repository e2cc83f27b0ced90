#pragma once
// A picture's stream written into its file as it is made.

#include <string>

#include "files/replacing_file.h"
#include "picture/byte_output.h"

namespace picture {

// Remembers why a write failed, for the writer's error message.
class TFileOutput final : public TByteOutput {
 public:
  explicit TFileOutput(files::TReplacingFile& file) : FFile(file) {}

  bool Write(const std::uint8_t* bytes, std::size_t size) override;
  const std::string& Error() const { return FError; }

 private:
  files::TReplacingFile& FFile;
  std::string FError;
};

}  // namespace picture
