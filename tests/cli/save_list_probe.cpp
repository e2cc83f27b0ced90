// save_list_probe PATH: saves a list of one row at PATH as the window saves its list, so that a
// test can watch the process do it (sync_recorder.cpp).

#include <cstdio>
#include <exception>

#include "list/list_file_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const list::TListRow rows[] = {{u"nome", u"texto"}};
  try {
    list::SaveListFile(argv[1], rows);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
