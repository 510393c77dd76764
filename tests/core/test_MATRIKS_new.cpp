/*
 * Checks the matrix type Matice and the free functions around it: a new matrix is all zeros,
 * positions outside the 1-based index range fail without changing anything, and Clear and Velikost
 * change the shape. Arithmetic returns new matrices and leaves its operands as they were. Two
 * helpers drive most of the checks: Z writes a list of values into a new matrix row by row through
 * ZapisHodnotu, and Prvky reads every element back in the same order through CtiHodnotu. The last
 * test covers operands whose sizes do not agree and operands with a zero dimension.
 */
#include "core/MATRIKS_new.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Fills rows and then columns from index 1, so Z(2, 3, {1..6}) puts 4 at (2, 1). If hodnoty holds
// fewer than r * s values, at() throws.
std::unique_ptr<Matice> Z(std::uint16_t r, std::uint16_t s, const std::vector<Extended>& hodnoty) {
  auto m = VytvorMatici(r, s);
  std::size_t n = 0;
  for (std::uint16_t i = 1; i <= r; ++i)
    for (std::uint16_t j = 1; j <= s; ++j) EXPECT_TRUE(ZapisHodnotu(*m, i, j, hodnoty.at(n++)));
  return m;
}

// Reads in the same row-major order that Z writes, and each read must report success; a matrix
// with zero rows or columns gives an empty vector.
std::vector<Extended> Prvky(const Matice& m) {
  std::vector<Extended> v;
  bool uspech = false;
  for (unsigned i = 1; i <= m.r(); ++i)
    for (unsigned j = 1; j <= m.s(); ++j) {
      v.push_back(CtiHodnotu(m, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), uspech));
      EXPECT_TRUE(uspech);
    }
  return v;
}

TEST(Matice, NovaJeNulova) {
  const auto m = VytvorMatici(3, 3);
  EXPECT_EQ(m->r(), 3);
  EXPECT_EQ(m->s(), 3);
  EXPECT_EQ(Prvky(*m), std::vector<Extended>(9, 0.0L));
}

TEST(Matice, PoziceMimoNicNemeni) {
  auto m = Z(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Index 0 and anything above 3 fall outside a 3 by 3 matrix; 65535 is the largest value a
  // uint16_t index can take.
  const std::pair<std::uint16_t, std::uint16_t> mimo[] = {{0, 1}, {1, 0}, {4, 1}, {1, 4}, {0, 0}, {65535, 65535}};
  for (const auto& [i, j] : mimo) {
    // The sentinel -7 shows that a failed CtiPrvek leaves its output argument untouched.
    Extended hodnota = -7.0L;
    EXPECT_FALSE(m->CtiPrvek(i, j, hodnota)) << i << "," << j;
    EXPECT_EQ(hodnota, -7.0L);
    EXPECT_FALSE(m->ZapisPrvek(i, j, 99.0L)) << i << "," << j;
    bool uspech = true;
    CtiHodnotu(*m, i, j, uspech);
    EXPECT_FALSE(uspech);
  }
  EXPECT_EQ(Prvky(*m), (std::vector<Extended>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Matice, ClearVyprazdni) {
  auto m = Z(2, 2, {1, 2, 3, 4});
  m->Clear();
  EXPECT_EQ(m->r(), 0);
  EXPECT_EQ(m->s(), 0);
  Extended hodnota = 5.0L;
  EXPECT_FALSE(m->CtiPrvek(1, 1, hodnota));
  EXPECT_FALSE(m->ZapisPrvek(1, 1, 1.0L));
  // After Clear the matrix is 0 by 0, so writes fail until a new size is set.
  m->Velikost(1, 2);  // usable again
  EXPECT_TRUE(m->ZapisPrvek(1, 2, 3.0L));
}

TEST(Matice, VelikostZachovaSpolecnePrvky) {
  auto m = Z(2, 2, {1, 2, 3, 4});
  // Going from 2 by 2 {1, 2, 3, 4} to 3 by 1 keeps column 1 of the two shared rows (1 and 3), and
  // the new third row starts at 0.
  m->Velikost(3, 1);
  EXPECT_EQ(Prvky(*m), (std::vector<Extended>{1, 3, 0}));
}

TEST(Matice, RozmerAUvolneniBezMatice) {
  std::uint16_t r = 11, s = 12;
  EXPECT_FALSE(RozmerMatice(nullptr, r, s));
  EXPECT_EQ(r, 11);
  EXPECT_EQ(s, 12);
  const auto m = VytvorMatici(2, 5);
  EXPECT_TRUE(RozmerMatice(m.get(), r, s));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(s, 5);
  UvolniMatici(nullptr);
}

TEST(Matice, Aritmetika) {
  const auto a = Z(2, 3, {1, 2, 3, 4, 5, 6});
  const auto b = Z(3, 2, {7, 8, 9, 10, 11, 12});
  const auto soucin = NasobMatice(*a, *b);
  ASSERT_NE(soucin, nullptr);
  EXPECT_EQ(soucin->r(), 2);
  EXPECT_EQ(soucin->s(), 2);
  // Entry (1, 1) is 1*7 + 2*9 + 3*11 = 58, and entry (2, 2) is 4*8 + 5*10 + 6*12 = 154.
  EXPECT_EQ(Prvky(*soucin), (std::vector<Extended>{58, 64, 139, 154}));

  EXPECT_EQ(Prvky(*NasobCislem(*a, -0.5L)), (std::vector<Extended>{-0.5L, -1, -1.5L, -2, -2.5L, -3}));
  EXPECT_EQ(Prvky(*SectiMatice(*a, *a)), (std::vector<Extended>{2, 4, 6, 8, 10, 12}));
  // Operands are not changed.
  EXPECT_EQ(Prvky(*a), (std::vector<Extended>{1, 2, 3, 4, 5, 6}));
}

TEST(Matice, NesouhlasneRozmery) {
  const auto sloupec = Z(3, 1, {1, 2, 3});
  const auto ctverec = Z(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});

  // A 3 by 1 plus a 3 by 3 does not fail: the result takes the first operand's shape and holds
  // only zeros.
  const auto soucet = SectiMatice(*sloupec, *ctverec);
  EXPECT_EQ(soucet->r(), 3);
  EXPECT_EQ(soucet->s(), 1);
  EXPECT_EQ(Prvky(*soucet), (std::vector<Extended>{0, 0, 0}));

  const auto spravne = NasobMatice(*ctverec, *sloupec);
  ASSERT_NE(spravne, nullptr);
  EXPECT_EQ(Prvky(*spravne), (std::vector<Extended>{1, 2, 3}));
  // In the other order the inner sizes are 1 and 3, which do not match, so no matrix comes back.
  EXPECT_EQ(NasobMatice(*sloupec, *ctverec), nullptr);

  // With an inner size of 0 every entry is an empty sum, so the 2 by 3 product holds only zeros.
  const auto prazdny = NasobMatice(*VytvorMatici(2, 0), *VytvorMatici(0, 3));
  ASSERT_NE(prazdny, nullptr);
  EXPECT_EQ(prazdny->r(), 2);
  EXPECT_EQ(prazdny->s(), 3);
  EXPECT_EQ(Prvky(*prazdny), std::vector<Extended>(6, 0.0L));

  const auto bezRadku = SectiMatice(*VytvorMatici(0, 2), *VytvorMatici(0, 2));
  EXPECT_EQ(bezRadku->r(), 0);
  EXPECT_EQ(bezRadku->s(), 2);
}

}  // namespace
