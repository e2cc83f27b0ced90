#pragma once
// The text of a PDF as poppler's pdftotext finds it, for tests that check what a page says.

#include <cstdio>
#include <string>

#include "tests/support/selvarqr_run.h"

namespace test_support {

// The text pdftotext finds in pdf.
inline std::string PdfText(const std::string& pdf) {
  std::FILE* pipe = ::popen(("pdftotext " + Quoted(pdf) + " - 2>/dev/null").c_str(), "r");
  std::string text;
  char buffer[4096];
  std::size_t got;
  while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    text.append(buffer, got);
  }
  if (pipe != nullptr) ::pclose(pipe);
  return text;
}

}  // namespace test_support
