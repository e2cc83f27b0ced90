#include "picture/jpeg_errors.h"

namespace picture {
namespace {

[[noreturn]] void EscapeToCaller(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Escape, 1);
}

// Warnings would go to stderr; a library has no business printing.
void IgnoreMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* EscapingErrorManager(TJpegErrors& errors) {
  jpeg_error_mgr* manager = jpeg_std_error(&errors.Manager);
  manager->error_exit = EscapeToCaller;
  manager->output_message = IgnoreMessage;
  return manager;
}

}  // namespace picture
