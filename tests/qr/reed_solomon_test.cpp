/*
 * Tests the reference Reed-Solomon arithmetic from the bottom up: the 256-element field,
 * polynomials over it, generator polynomials, then the encoder that divides by them. Fixed values
 * anchor these layers, and the last test uses the encoder as the yardstick for
 * ReedSolomonRemainder. Operands must share one field object, which the fixture provides afresh
 * for each test.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "qr/reed_solomon_remainder.h"
#include "qr_reference/generic_gf.h"
#include "qr_reference/generic_gf_poly.h"
#include "qr_reference/reed_solomon_encoder.h"

namespace qr {
namespace {

class ReedSolomon : public ::testing::Test {
 protected:
  const TGenericGF field = TGenericGF::CreateQRCodeField256();
};

TEST_F(ReedSolomon, FieldArithmetic) {
  // Powers of 2. From 128 the doubling overflows a byte and is reduced by 285: 256 ^ 285 = 29. The
  // 255 nonzero elements form one cycle, so exponent 255 is back at 1.
  const std::vector<int> firstPowers = {1, 2, 4, 8, 16, 32, 64, 128, 29, 58, 116, 232, 205};
  for (std::size_t i = 0; i < firstPowers.size(); ++i) EXPECT_EQ(field.Exp(int(i)), firstPowers[i]);
  EXPECT_EQ(field.Exp(255), 1);
  EXPECT_EQ(field.Multiply(128, 2), 29);
  // Carry-less: 7 ^ (7 << 1) = 7 ^ 14 = 9.
  EXPECT_EQ(field.Multiply(3, 7), 9);
  EXPECT_EQ(field.Multiply(0, 7), 0);
  EXPECT_EQ(field.Inverse(2), 142);
  // Zero has no inverse; 0 is the agreed answer, and the loop below starts at 1 for that reason.
  EXPECT_EQ(field.Inverse(0), 0);
  for (int a = 1; a < 256; ++a) EXPECT_EQ(field.Multiply(a, field.Inverse(a)), 1) << a;
  EXPECT_EQ(TGenericGF::AddOrSubtract(0x53, 0xCA), 0x99);
}

TEST_F(ReedSolomon, PolynomialsDropLeadingZeros) {
  // Coefficients run from the highest degree down, so this is 5x. The zero polynomial keeps a
  // single 0, so its list is not empty.
  const TGenericGFPoly p(field, {0, 0, 5, 0});
  EXPECT_EQ(p.GetCoefficients(), (std::vector<int>{5, 0}));
  EXPECT_EQ(p.GetDegree(), 1);
  EXPECT_EQ(p.GetCoefficient(1), 5);
  EXPECT_EQ(p.GetCoefficient(0), 0);
  const TGenericGFPoly zero(field, {0, 0, 0});
  EXPECT_EQ(zero.GetCoefficients(), std::vector<int>{0});
  EXPECT_TRUE(zero.IsZero());
}

TEST_F(ReedSolomon, PolynomialArithmetic) {
  const TGenericGFPoly a(field, {1, 2, 3});
  const TGenericGFPoly b(field, {1, 2, 7});
  EXPECT_EQ(a.AddOrSubtract(b)->GetCoefficients(), std::vector<int>{4});  // leading terms cancel
  EXPECT_EQ(a.AddOrSubtract(field.GetZero())->GetCoefficients(), a.GetCoefficients());
  const TGenericGFPoly product = *a.Multiply(b);
  EXPECT_EQ(product.GetDegree(), 4);
  // Divide returns the quotient and then the remainder; a product divided by one of its factors
  // leaves zero.
  const std::vector<TGenericGFPoly> division = product.Divide(b);
  ASSERT_EQ(division.size(), 2u);
  EXPECT_EQ(division[0].GetCoefficients(), a.GetCoefficients());
  EXPECT_TRUE(division[1].IsZero());
  // The degree comes first, then the coefficient: each term is doubled and two zeros are appended.
  // A negative degree yields no polynomial, a zero coefficient the zero polynomial.
  EXPECT_EQ(a.MultiplyByMonomial(2, 2)->GetCoefficients(), (std::vector<int>{2, 4, 6, 0, 0}));
  EXPECT_TRUE(a.MultiplyByMonomial(2, 0)->IsZero());
  EXPECT_FALSE(a.MultiplyByMonomial(-1, 2));
  EXPECT_FALSE(field.BuildMonomial(-1, 2));
  EXPECT_TRUE(field.BuildMonomial(3, 0)->IsZero());
  EXPECT_TRUE(a.Divide(field.GetZero()).empty());
}

TEST_F(ReedSolomon, PolynomialsOfAnotherFieldAreRefused) {
  // Built by the same factory with equal contents, yet a separate object, which is enough for the
  // operations to refuse it.
  const TGenericGF other = TGenericGF::CreateQRCodeField256();
  const TGenericGFPoly a(field, {1, 2});
  const TGenericGFPoly b(other, {1, 2});
  EXPECT_FALSE(a.AddOrSubtract(b));
  EXPECT_FALSE(a.Multiply(b));
  EXPECT_TRUE(a.Divide(b).empty());
}

TEST_F(ReedSolomon, GeneratorPolynomials) {
  TReedSolomonEncoder encoder(field);
  // The product of (x - 2^i) for i = 0 to 6. The second coefficient is 1 ^ 2 ^ 4 ^ ... ^ 64 = 127
  // and the last is 2^21 = 117; with no factors the product is 1.
  EXPECT_EQ(encoder.BuildGenerator(7).GetCoefficients(),
            (std::vector<int>{1, 127, 122, 154, 164, 11, 68, 117}));
  EXPECT_EQ(encoder.BuildGenerator(10).GetCoefficients(),
            (std::vector<int>{1, 216, 194, 159, 111, 199, 94, 95, 113, 157, 193}));
  EXPECT_EQ(encoder.BuildGenerator(0).GetCoefficients(), std::vector<int>{1});
}

TEST_F(ReedSolomon, EncodeWritesTheCodewordsAfterTheData) {
  std::vector<int> block = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
  const std::vector<int> data = block;
  // Encode expects the room for the codewords to be in the block already: 16 data + 10 = 26.
  block.resize(26, 0);
  TReedSolomonEncoder encoder(field);
  encoder.Encode(block, 10);
  EXPECT_EQ(std::vector<int>(block.begin(), block.begin() + 16), data);
  EXPECT_EQ(std::vector<int>(block.begin() + 16, block.end()),
            (std::vector<int>{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

TEST_F(ReedSolomon, EncodeLeavesDegenerateBlocksAlone) {
  TReedSolomonEncoder encoder(field);
  std::vector<int> zeros(17, 0);
  // A leftover in the last of the 7 codeword places, which Encode must overwrite even though the
  // remainder is zero.
  zeros[16] = 9;
  encoder.Encode(zeros, 7);
  EXPECT_EQ(zeros, std::vector<int>(17, 0));  // zero data give zero codewords, right-aligned
  std::vector<int> block = {1, 2, 3};
  encoder.Encode(block, 0);
  // With 3 codewords in a block of 3 no data remain, so nothing is written.
  encoder.Encode(block, 3);
  EXPECT_EQ(block, (std::vector<int>{1, 2, 3}));
}

// The production path's shift register gives what the polynomial division gives, for every error
// correction length of level L.
TEST_F(ReedSolomon, RemainderEqualsPolynomialDivision) {
  // The fixed seed gives the same data in every run.
  std::mt19937 random(7);
  TReedSolomonEncoder encoder(field);
  for (int ecCount : {7, 10, 15, 18, 20, 22, 24, 26, 28, 30}) {
    for (int trial = 0; trial < 20; ++trial) {
      // Lengths of 1 to 150 bytes; with at most 30 codewords a block stays below the field's limit
      // of 255.
      std::vector<std::uint8_t> data(1 + random() % 150);
      for (std::uint8_t& byte : data) byte = trial == 0 ? 255 : random() % 256;
      std::vector<int> block(data.begin(), data.end());
      block.resize(data.size() + ecCount, 0);
      encoder.Encode(block, ecCount);
      std::vector<std::uint8_t> ec(ecCount);
      ReedSolomonRemainder(data, ec);
      EXPECT_EQ(std::vector<int>(ec.begin(), ec.end()),
                std::vector<int>(block.begin() + data.size(), block.end()))
          << ecCount;
    }
  }
}

}  // namespace
}  // namespace qr
