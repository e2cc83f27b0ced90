// The libcsv functions the program calls, each standing in for libcsv's own and loading it at its
// first use: only spreadsheet files need it, and every other run starts without it.
// A function used anywhere in the program must be listed here, or the link fails naming it.

#include <csv.h>

#include "on_demand/on_demand_library.h"

namespace {

constexpr char kLibCsv[] = "libcsv.so.3";

template <auto Declared>
auto LibCsv(const char* name) {
  return on_demand::Function<Declared>(kLibCsv, name);
}

}  // namespace

extern "C" {

int csv_init(struct csv_parser* p, unsigned char options) {
  return LibCsv<&csv_init>("csv_init")(p, options);
}
int csv_fini(struct csv_parser* p, void (*cb1)(void*, size_t, void*), void (*cb2)(int, void*),
             void* data) {
  return LibCsv<&csv_fini>("csv_fini")(p, cb1, cb2, data);
}
void csv_free(struct csv_parser* p) {
  LibCsv<&csv_free>("csv_free")(p);
}
int csv_error(struct csv_parser* p) {
  return LibCsv<&csv_error>("csv_error")(p);
}
size_t csv_parse(struct csv_parser* p, const void* s, size_t len, void (*cb1)(void*, size_t, void*),
                 void (*cb2)(int, void*), void* data) {
  return LibCsv<&csv_parse>("csv_parse")(p, s, len, cb1, cb2, data);
}
size_t csv_write2(void* dest, size_t dest_size, const void* src, size_t src_size,
                  unsigned char quote) {
  return LibCsv<&csv_write2>("csv_write2")(dest, dest_size, src, src_size, quote);
}
int csv_set_opts(struct csv_parser* p, unsigned char options) {
  return LibCsv<&csv_set_opts>("csv_set_opts")(p, options);
}
void csv_set_delim(struct csv_parser* p, unsigned char c) {
  LibCsv<&csv_set_delim>("csv_set_delim")(p, c);
}
void csv_set_space_func(struct csv_parser* p, int (*f)(unsigned char)) {
  LibCsv<&csv_set_space_func>("csv_set_space_func")(p, f);
}

}  // extern "C"
