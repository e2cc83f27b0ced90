// The production path (EncodeToGrid) against the step-by-step reference (EncodeToGridReference):
// both must give the very same grid for every input.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qr/qr_code_symbol.h"
#include "qr_reference/encode_to_grid_reference.h"
#include "sample_texts.h"

namespace qr {
namespace {

constexpr TQRCodeEncoding kEncodings[] = {qrAuto,     qrNumeric,   qrAlphanumeric,
                                          qrISO88591, qrUTF8NoBOM, qrUTF8BOM};

TEST(FastPath, EqualsReferenceForEveryVersionAndEncoding) {
  std::mt19937 random(2024);
  for (TQRCodeEncoding encoding : kEncodings) {
    for (int version = 1; version <= 40; ++version) {
      const samples::TSample sample = samples::SampleForVersion(encoding, version, random);
      const T2DBooleanArray fast = EncodeToGrid(sample.text, encoding);
      ASSERT_EQ(int(fast.size()), 17 + 4 * version) << encoding << " " << version;
      ASSERT_EQ(fast, EncodeToGridReference(sample.text, encoding))
          << "encoding " << encoding << ", version " << version;
    }
  }
}

TEST(FastPath, EqualsReferenceForOddTexts) {
  const std::u16string cases[] = {
      u"",
      u"\xD800",
      u"a\xDC00z",
      u"\xDBFF\xDBFF\xDC00",
      u"\U0001F600\xD83D",
      u"0",
      u"A0",
      u"aA0",
      u"HELLO WORLD",
      u"hello world",
      std::u16string(17, u'x'),
      std::u16string(18, u'x'),
      std::u16string(230, u'x'),
      std::u16string(231, u'x'),
      std::u16string(2953, u'x'),
      std::u16string(2954, u'x'),
      std::u16string(7089, u'9'),
      std::u16string(7090, u'9'),
      std::u16string(4296, u'Z'),
      std::u16string(4297, u'Z'),
      std::u16string(2000, u'ç'),
      std::u16string(1000, u'\0'),
  };
  for (const std::u16string& text : cases) {
    for (TQRCodeEncoding encoding : kEncodings) {
      EXPECT_EQ(EncodeToGrid(text, encoding), EncodeToGridReference(text, encoding))
          << "length " << text.size() << ", encoding " << encoding;
    }
  }
}

TEST(FastPath, EqualsReferenceForRandomLengths) {
  std::mt19937 random(99);
  for (int trial = 0; trial < 60; ++trial) {
    std::u16string text(random() % 1200, u' ');
    for (char16_t& c : text)
      c = static_cast<char16_t>(random() % (trial % 3 == 0 ? 0x80 : 0x10000));
    const TQRCodeEncoding encoding = kEncodings[trial % 6];
    EXPECT_EQ(EncodeToGrid(text, encoding), EncodeToGridReference(text, encoding)) << trial;
  }
}

// The command line offers every level. Every version at each of them, filled to the last
// character in each mode, must give a grid of that version's size, and one character more must
// need the next version (no symbol at all after version 40). At every version and level one of
// the modes, in turn, is held against the reference (all of them would take the reference
// seconds). Each level holds exactly its published byte capacity and lays a larger symbol than
// the level before it.
TEST(FastPath, EqualsReferenceAtEveryLevel) {
  const struct {
    TQRCodeLevel level;
    int maxBytes;  // byte mode, version 40
  } levels[] = {{qrLevelL, 2953}, {qrLevelM, 2331}, {qrLevelQ, 1663}, {qrLevelH, 1273}};
  std::size_t previousSide = 0;
  for (const auto& c : levels) {
    SCOPED_TRACE(int(c.level));
    for (int version = 1; version <= 40; ++version) {
      for (std::size_t k = 0; k < std::size(samples::kFillingKinds); ++k) {
        const samples::TFillingKind& kind = samples::kFillingKinds[k];
        SCOPED_TRACE(std::string(kind.name) + ", version " + std::to_string(version));
        const std::u16string text = samples::LongestText(kind, version, c.level).text;
        const T2DBooleanArray fast = EncodeToGrid(text, kind.encoding, c.level);
        ASSERT_EQ(int(fast.size()), 17 + 4 * version);
        if ((version + c.level) % std::size(samples::kFillingKinds) == k) {
          ASSERT_EQ(fast, EncodeToGridReference(text, kind.encoding, c.level));
        }
        EXPECT_EQ(int(EncodeToGrid(text + u'0', kind.encoding, c.level).size()),
                  version == 40 ? 0 : 21 + 4 * version);
      }
    }
    EXPECT_EQ(EncodeToGrid(std::u16string(c.maxBytes, u'x'), qrUTF8BOM, c.level).size(), 177u);
    EXPECT_TRUE(EncodeToGrid(std::u16string(c.maxBytes + 1, u'x'), qrUTF8BOM, c.level).empty());
    const std::size_t side = EncodeToGrid(std::u16string(200, u'x'), qrUTF8BOM, c.level).size();
    EXPECT_GT(side, previousSide);
    previousSide = side;
  }
}

// Every combination of level, UTF-8 ECI and raised level, on texts of each kind (ASCII, Latin-1,
// beyond Latin-1, lone surrogates) and of sizes that fill a version to the byte with and without
// the designator, in every byte encoding and in auto: the two paths lay the same symbol.
TEST(FastPath, EqualsReferenceForEveryOptionCombination) {
  const std::u16string texts[] = {
      u"",
      u"hello",
      u"Olá",
      u"\xD800x",
      u"€ 1",
      std::u16string(15, u'x') + u"é",    // 17 bytes: version 1 at L, 2 with ECI
      std::u16string(40, u'ç'),           // boosted at several versions
      std::u16string(1270, u'x') + u"ã",  // 1273 bytes: version 40 at H, none with ECI
      std::u16string(700, u'\x4E2D'),
  };
  constexpr TQRCodeEncoding kByteEncodings[] = {qrAuto, qrISO88591, qrUTF8NoBOM, qrUTF8BOM};
  for (const std::u16string& text : texts) {
    for (TQRCodeEncoding encoding : kByteEncodings) {
      for (TQRCodeLevel level : {qrLevelL, qrLevelM, qrLevelQ, qrLevelH}) {
        for (bool eci : {false, true}) {
          for (bool boost : {false, true}) {
            const TSymbolOptions options(level, boost, eci);
            EXPECT_EQ(EncodeToGrid(text, encoding, options),
                      EncodeToGridReference(text, encoding, options))
                << "length " << text.size() << ", encoding " << encoding << ", level " << level
                << ", eci " << eci << ", boost " << boost;
          }
        }
      }
    }
  }
}

// The batch command encodes on every core at once: both paths must give the same grids from
// several threads, the first use of each version's tables included.
TEST(FastPath, SafeFromSeveralThreads) {
  std::vector<std::u16string> texts;
  std::vector<T2DBooleanArray> expected;
  for (int length : {5, 40, 100, 200, 300, 500, 800, 1200, 1700, 2300, 2900}) {
    texts.push_back(std::u16string(length, u'k'));
    expected.push_back(EncodeToGridReference(texts.back(), qrUTF8BOM));
  }
  constexpr int kThreads = 4;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t k = (i + t * 3) % texts.size();  // threads start on different versions
        if (EncodeToGrid(texts[k], qrUTF8BOM) != expected[k]) ++mismatches[t];
        if (int(k % 4) == t && EncodeToGridReference(texts[k], qrUTF8BOM) != expected[k])
          ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace qr
