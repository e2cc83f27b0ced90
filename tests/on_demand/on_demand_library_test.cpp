// Libraries loaded at first use: a missing library or function is an error that names it, never a
// null function called later.

#include "on_demand/on_demand_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OnDemandLibrary, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
  const struct {
    const char* Library;
    const char* Symbol;
    const char* Named;
  } cases[] = {
      {"libselvar-nowhere.so.7", "csv_init", "cannot load libselvar-nowhere.so.7: "},
      {"libcsv.so.3", "csv_no_such_function", "cannot find csv_no_such_function in libcsv.so.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Library);
    try {
      on_demand::Symbol(c.Library, c.Symbol);
      ADD_FAILURE() << "no error";
    } catch (const on_demand::TLoadError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.Named, 0), 0u) << error.what();
    }
  }
  EXPECT_NE(on_demand::Symbol("libcsv.so.3", "csv_init"), nullptr);
}

}  // namespace
