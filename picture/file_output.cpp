/*
 * Passes each piece to the replacing file and turns a TFileError into false, keeping its text for
 * Error().
 */
#include "picture/file_output.h"

#include <string_view>

#include "files/file_error.h"

namespace picture {

bool TFileOutput::Write(const std::uint8_t* bytes, std::size_t size) {
  try {
    FFile.Write(std::string_view(reinterpret_cast<const char*>(bytes), size));
    return true;
  } catch (const files::TFileError& error) {
    FError = error.what();
    return false;
  }
}

}  // namespace picture
