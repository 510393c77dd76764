#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Chyby.h"
#include "quasigeoid/KvazigeoidCR2005_funkce.h"

namespace {

// The geometry the conversion passes, radians.
constexpr Extended kB0 = 0.84299402871326118564L;
constexpr Extended kL0 = 0.2042035224833365605L;
constexpr Extended kDB = 0.00029088820866572159612L;
constexpr Extended kDL = 0.00043633231299858239423L;

// A geometry in which node positions and the tested fractions are exact
// binary numbers, so that a position on a grid line lies on it exactly.
struct Geometrie {
  Extended dB, dL, B0, L0;
};
constexpr Geometrie kPresna{0.5L, 0.25L, -3.0L, 7.0L};

Extended ZetaV(const TMaticeOdlehlosti& m, Extended a, Extended b, Geometrie g) {
  return InterpolujOdlehlost(m, {"", g.B0 + a * g.dB, g.L0 + b * g.dL, 0.0L}, g.dB, g.dL, g.B0, g.L0);
}

class Odlehlost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mrizka = new TMaticeOdlehlosti;
    mrizka->NactiOdlehlost();
  }
  static void TearDownTestSuite() { delete mrizka; }
  static Extended U(int r, int c) { return mrizka->odlehlost[r][c]; }
  // The anomaly at fractional row index a and column index b.
  static Extended Zeta(const TMaticeOdlehlosti& m, Extended a, Extended b) {
    return InterpolujOdlehlost(m, {"", kB0 + a * kDB, kL0 + b * kDL, 0.0L}, kDB, kDL, kB0, kL0);
  }
  static Extended Zeta(Extended a, Extended b) { return Zeta(*mrizka, a, b); }
  static TMaticeOdlehlosti* mrizka;
};
TMaticeOdlehlosti* Odlehlost::mrizka = nullptr;

TEST_F(Odlehlost, PrazdnaMrizkaDavaNulu) {
  const TMaticeOdlehlosti prazdna;
  for (auto [a, b] : {std::pair{0.0L, 0.0L}, std::pair{87.5L, 153.5L}, std::pair{-3.0L, 500.0L}})
    EXPECT_EQ(Zeta(prazdna, a, b), 0.0L);
  const TMaticeOdlehlosti bezSloupcu(175, 0);
  EXPECT_EQ(Zeta(bezSloupcu, 10.5L, 0.5L), 0.0L);
}

// Outside the cells of the grid: south of 48 deg 18', north of 51 deg 13',
// west of 11 deg 42', east of 19 deg 21'.
TEST_F(Odlehlost, MimoMrizkuNula) {
  const Extended kousek = 1e-6L;  // in index units, about 0.2 mm on the ground
  const std::pair<Extended, Extended> mimo[] = {
      {-kousek, 100.0L}, {-1.0L, 100.0L}, {175.0L, 100.0L},   {175.0L + kousek, 100.0L}, {80.0L, -kousek},
      {80.0L, 306.0L},   {80.0L, 306.5L}, {-kousek, -kousek}, {175.0L, 306.0L},          {-kousek, 306.0L},
      {175.0L, -kousek}, {1e30L, 1e30L},  {-1e30L, 5.0L},
  };
  for (auto [a, b] : mimo) EXPECT_EQ(Zeta(a, b), 0.0L) << a << " " << b;
}

TEST_F(Odlehlost, NeplatnaPolohaHlasiChybu) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  for (auto [x, y] : {std::pair{nan, kL0}, std::pair{kB0, nan}, std::pair{inf, kL0}, std::pair{kB0, -inf}})
    EXPECT_THROW(InterpolujOdlehlost(*mrizka, {"", x, y, 0.0L}, kDB, kDL, kB0, kL0), NeplatnaOperace);
}

// At the first node both coordinates move off the grid lines into cell (0, 0).
TEST_F(Odlehlost, PrvniUzelAPosunZCary) {
  const TBod bod{"p", kB0, kL0, 7.0L};
  const TBod kopie = bod;
  const Extended z = InterpolujOdlehlost(*mrizka, bod, kDB, kDL, kB0, kL0);
  EXPECT_EQ(bod, kopie);
  EXPECT_LT(std::fabs(z - U(0, 0)), 1e-6L);
  EXPECT_NE(z, U(0, 0));
  // On a node row and a node column inside the bicubic part: the value is
  // that of the position moved by 1e-8 on both axes, in the cell beyond.
  const Geometrie g = kPresna;
  const Extended x = g.B0 + 50 * g.dB, y = g.L0 + 100 * g.dL;
  EXPECT_EQ(InterpolujOdlehlost(*mrizka, {"", x, y, 0.0L}, g.dB, g.dL, g.B0, g.L0),
            InterpolujOdlehlost(*mrizka, {"", x + 1e-8L, y + 1e-8L, 0.0L}, g.dB, g.dL, g.B0, g.L0));
  EXPECT_NE(InterpolujOdlehlost(*mrizka, {"", x, y, 0.0L}, g.dB, g.dL, g.B0, g.L0), U(50, 100));
}

// The weights of a bilinear cell: a along latitude, b along longitude.
TEST_F(Odlehlost, BilinearniBunkyNaOkrajich) {
  struct Bunka {
    int i, j;
  };
  // First and last rows and columns of cells whose four corners are nodes.
  for (const Bunka& k : {Bunka{0, 0}, Bunka{0, 150}, Bunka{80, 0}, Bunka{173, 20}, Bunka{60, 304}, Bunka{173, 304},
                         Bunka{0, 304}, Bunka{173, 0}}) {
    for (auto [a, b] : {std::pair{0.1L, 0.9L}, std::pair{0.5L, 0.5L}, std::pair{0.73L, 0.02L}}) {
      const Extended ocekavano = (1 - a) * (1 - b) * U(k.i, k.j) + (1 - a) * b * U(k.i, k.j + 1) +
                                 a * (1 - b) * U(k.i + 1, k.j) + a * b * U(k.i + 1, k.j + 1);
      EXPECT_NEAR(Zeta(k.i + a, k.j + b), ocekavano, 1e-9) << k.i << " " << k.j << " " << a << " " << b;
    }
  }
}

// A grid whose values are a polynomial of degree three in each index is
// reproduced in the bicubic part; the bilinear edge cells reproduce it only
// where it is bilinear.
TEST_F(Odlehlost, BikubickaCastReprodukujePolynom) {
  const auto f = [](Extended r, Extended c) {
    return 40.0L + 0.01L * r - 0.002L * c + 1e-5L * r * r * c - 3e-7L * c * c * c + 2e-8L * r * r * r * c;
  };
  TMaticeOdlehlosti m(175, 306);
  for (int r = 0; r < 175; ++r)
    for (int c = 0; c < 306; ++c) m.odlehlost[r][c] = f(r, c);
  for (auto [a, b] : {std::pair{1.01L, 1.01L}, std::pair{1.5L, 303.9L}, std::pair{172.999L, 1.2L},
                      std::pair{87.3L, 153.6L}, std::pair{100.25L, 200.75L}})
    EXPECT_NEAR(Zeta(m, a, b), f(a, b), 1e-8) << a << " " << b;
}

// The last row and column of cells lie beyond the last node row or column:
// there the last node stands in for the missing corners, so the value is
// held across the band, and it joins the bilinear cell before it.
TEST_F(Odlehlost, PosledniPasyDrziHodnotuPosledniRadyUzlu) {
  const Extended e = 1e-9L;
  // Last band of rows (i = 174), a cell of columns 10..11.
  for (Extended a : {174.0L, 174.0L + e, 174.4L, 175.0L - 1e-6L}) {
    EXPECT_NEAR(Zeta(a, 10.25L), 0.75L * U(174, 10) + 0.25L * U(174, 11), 1e-9) << a;
  }
  EXPECT_NEAR(Zeta(174.0L - 1e-7L, 10.25L), Zeta(174.0L + 1e-7L, 10.25L), 1e-6);
  // Last band of columns (j = 305), a cell of rows 50..51.
  for (Extended b : {305.0L, 305.0L + e, 305.5L, 306.0L - 1e-6L}) {
    EXPECT_NEAR(Zeta(50.5L, b), 0.5L * U(50, 305) + 0.5L * U(51, 305), 1e-9) << b;
  }
  EXPECT_NEAR(Zeta(50.5L, 305.0L - 1e-7L), Zeta(50.5L, 305.0L + 1e-7L), 1e-6);
  // The corner cell beyond both: the corner node itself.
  for (auto [a, b] : {std::pair{174.0L, 305.0L}, std::pair{174.9L, 305.9L}, std::pair{174.2L, 305.7L}})
    EXPECT_NEAR(Zeta(a, b), U(174, 305), 1e-12) << a << " " << b;
  // The other corners of the band.
  EXPECT_NEAR(Zeta(174.5L, 0.0L), U(174, 0), 1e-6);
  EXPECT_NEAR(Zeta(0.0L, 305.5L), U(0, 305), 1e-6);
}

// Small grids put every rule at an edge: no node outside may ever be read
// (the sanitizer build checks the reads), and each value is finite.
TEST_F(Odlehlost, MaleMrizkyNaKazdeHraneARohu) {
  for (int radky = 1; radky <= 5; ++radky)
    for (int sloupce = 1; sloupce <= 5; ++sloupce) {
      TMaticeOdlehlosti m(radky, sloupce);
      for (int r = 0; r < radky; ++r)
        for (int c = 0; c < sloupce; ++c) m.odlehlost[r][c] = 10.0L + r + 0.5L * c;
      const Extended e = 1e-7L;
      std::vector<Extended> as, bs;
      for (Extended k : {-1.0L, -e, 0.0L, e, 0.5L}) as.push_back(k), bs.push_back(k);
      for (int k = 1; k <= radky; ++k)
        for (Extended d : {-e, 0.0L, e, 0.5L}) as.push_back(k + d);
      for (int k = 1; k <= sloupce; ++k)
        for (Extended d : {-e, 0.0L, e, 0.5L}) bs.push_back(k + d);
      for (Extended a : as)
        for (Extended b : bs) {
          const Extended z = ZetaV(m, a, b, kPresna);
          const bool uvnitr = a >= 0 && a < radky && b >= 0 && b < sloupce;
          if (!uvnitr) {
            EXPECT_EQ(z, 0.0L) << radky << "x" << sloupce << " " << a << " " << b;
          } else {
            // The field is linear; held constant past the last node.
            const Extended ra = std::min<Extended>(a, radky - 1), cb = std::min<Extended>(b, sloupce - 1);
            EXPECT_NEAR(z, 10.0L + ra + 0.5L * cb, 1e-6) << radky << "x" << sloupce << " " << a << " " << b;
          }
        }
    }
}

// Points on and just beside every edge and corner of the built-in grid.
TEST_F(Odlehlost, KazdaHranaARohVestaveneMrizky) {
  const Extended e = 1e-6L;
  const Extended as[] = {-1.0L,  -e,         0.0L,   e,      0.5L,       1.0L,   172.5L,     173.0L,
                         173.5L, 174.0L - e, 174.0L, 174.5L, 175.0L - e, 175.0L, 175.0L + e, 176.0L};
  const Extended bs[] = {-1.0L,  -e,         0.0L,   e,      0.5L,       1.0L,   303.5L,     304.0L,
                         304.5L, 305.0L - e, 305.0L, 305.5L, 306.0L - e, 306.0L, 306.0L + e, 307.0L};
  // Both the geometry of the conversion and the exact one: with the exact one
  // the edges at 0, 175 and 306 are met exactly.
  for (const Geometrie g : {Geometrie{kDB, kDL, kB0, kL0}, kPresna})
    for (Extended a : as)
      for (Extended b : bs) {
        const Extended z = ZetaV(*mrizka, a, b, g);
        // Rounding decides the side of a position computed onto the outer edge.
        if ((a == 175.0L || b == 306.0L) && g.dB == kDB) continue;
        if (a >= 0 && a < 175 && b >= 0 && b < 306) {
          EXPECT_GE(z, 36.7L) << a << " " << b;
          EXPECT_LE(z, 47.6L) << a << " " << b;
        } else {
          EXPECT_EQ(z, 0.0L) << a << " " << b;
        }
      }
}

}  // namespace
