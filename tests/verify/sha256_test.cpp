#include "verify/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The digests FIPS 180-2 gives for its examples, that of no bytes at all, and sha256sum's for a
// NUL and a 0xFF byte.
TEST(Sha256Test, KnownDigests) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string("\0\xff", 2),
       "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
  };
  for (const auto& c : cases) EXPECT_EQ(verify::Sha256Hex(c.bytes), c.digest) << c.bytes.size();
}

}  // namespace
