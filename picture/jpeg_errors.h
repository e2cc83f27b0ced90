#pragma once
// libjpeg's own error handling prints and ends the process. This one drops warnings and jumps
// back to the caller on an error, leaving libjpeg's message code in Manager.msg_code.

#include <csetjmp>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without declaring them
#include <jpeglib.h>
// clang-format on

namespace picture {

struct TJpegErrors {
  jpeg_error_mgr Manager;  // first, so that cinfo->err points at the whole struct
  std::jmp_buf Escape;
};

// Sets errors up and returns what the compress or decompress struct's err takes. The caller
// calls setjmp(errors.Escape) next, before any other libjpeg call; errors must outlive the struct.
jpeg_error_mgr* EscapingErrorManager(TJpegErrors& errors);

}  // namespace picture
