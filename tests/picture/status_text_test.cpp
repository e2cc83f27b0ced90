#include "picture/status_text.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/preview_raster.h"
#include "qr/byte_mode_capacity.h"

namespace {

// Byte-mode capacities at level L as ISO/IEC 18004 tabulates them; 9 -> 10 is where the count
// field grows from 8 to 16 bits.
TEST(StatusTextTest, ByteModeCapacityMatchesTheStandardsTable) {
  struct Case {
    int version, bytes;
  };
  const Case cases[] = {{1, 17}, {2, 32}, {7, 154}, {9, 230}, {10, 271}, {27, 1465}, {40, 2953}};
  for (const Case& c : cases) EXPECT_EQ(qr::ByteModeCapacity(c.version), c.bytes) << c.version;
  EXPECT_EQ(qr::MaxByteModeCapacity(), 2953);
}

// The capacity shown is the one the encoder works with: a text of exactly that many bytes keeps
// the version, one byte more needs the next one.
TEST(StatusTextTest, CapacityAgreesWithTheEncodersVersionChoice) {
  for (int version = 1; version <= 40; ++version) {
    const int capacity = qr::ByteModeCapacity(version);
    EXPECT_EQ(picture::PreviewVersion(picture::PreviewRaster(std::u16string(capacity, u'a'))),
              version);
    EXPECT_EQ(picture::PreviewVersion(picture::PreviewRaster(std::u16string(capacity + 1, u'a'))),
              version == 40 ? 0 : version + 1);
  }
}

TEST(StatusTextTest, TellsVersionAndShareOfCapacityInUtf8Bytes) {
  struct Case {
    std::u16string text;
    std::u16string status;
  };
  const Case cases[] = {
      {u"", u"Versão 1 · 0 de 17 bytes (0%)"},
      {u"ação", u"Versão 1 · 6 de 17 bytes (35%)"},
      {std::u16string(9, u'x'), u"Versão 1 · 9 de 17 bytes (52%)"},  // 52.9: rounded down
      {std::u16string(17, u'x'), u"Versão 1 · 17 de 17 bytes (100%)"},
      {std::u16string(9, u'€'), u"Versão 2 · 27 de 32 bytes (84%)"},
      {std::u16string(2953, u'1'), u"Versão 40 · 2953 de 2953 bytes (100%)"},
  };
  for (const Case& c : cases) {
    const int version = picture::PreviewVersion(picture::PreviewRaster(c.text));
    EXPECT_EQ(picture::StatusText(c.text, version), c.status) << c.text.size();
  }
}

TEST(StatusTextTest, TellsPlainlyWhenTheTextFitsNoSymbol) {
  const std::u16string text(2000, u'ç');
  const int version = picture::PreviewVersion(picture::PreviewRaster(text));
  EXPECT_EQ(picture::StatusText(text, version), u"Texto longo demais: 4000 de 2953 bytes");
  EXPECT_EQ(picture::StatusText(std::u16string(2954, u'1'), 0),
            u"Texto longo demais: 2954 de 2953 bytes");
}

}  // namespace
