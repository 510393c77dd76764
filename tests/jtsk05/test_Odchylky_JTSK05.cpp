/*
 * Tests TMaticeOdchylek, a grid of TOdchylka pairs (dY, dX) sized by radky and sloupce. Velikost
 * resizes it, keeping nodes that stay inside the new bounds and zero-filling new ones; a negative
 * count throws ChybaRozsahu and changes nothing. Clear empties the grid and releases its storage.
 * NactiOdchylky fills the built-in 241 by 152 table, whatever the grid held before. The second
 * half loads that table once into a grid shared by one suite and checks its shape, chosen nodes,
 * extremes, means, zeros, distinct values, neighbour differences, isolated nodes and runs of
 * repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/Chyby.h"
#include "jtsk05/Odchylky_JTSK05.h"

namespace {

// Values of the table are whole millimetres; a value is its nearest long double.
Extended Mm(int milimetry) { return static_cast<Extended>(milimetry) / 1000.0L; }

// --- The container ----------------------------------------------------------

TEST(TMaticeOdchylek, CreateAVelikost) {
  TMaticeOdchylek prazdna;
  EXPECT_EQ(prazdna.radky, 0);
  EXPECT_EQ(prazdna.sloupce, 0);
  EXPECT_TRUE(prazdna.odchylky.empty());

  TMaticeOdchylek m(241, 152);
  ASSERT_EQ(m.odchylky.size(), 241u);
  for (const auto& radka : m.odchylky) {
    ASSERT_EQ(radka.size(), 152u);
    // Nodes made by the constructor are zero pairs in both components.
    for (const TOdchylka& o : radka) EXPECT_EQ(o, (TOdchylka{0.0L, 0.0L}));
  }

  m.odchylky[1][2] = {1.0L, 2.0L};
  m.odchylky[3][4] = {3.0L, 4.0L};
  // With 4 rows and 5 columns, [3][4] is the last row and last column that still fit, so it
  // survives.
  m.Velikost(4, 5);  // shrink keeps what lies inside
  EXPECT_EQ(m.odchylky[1][2], (TOdchylka{1.0L, 2.0L}));
  EXPECT_EQ(m.odchylky[3][4], (TOdchylka{3.0L, 4.0L}));
  m.Velikost(3, 3);
  // Shrinking to 3 rows drops row 3, so when the grid grows again [3][4] comes back as a zero
  // pair.
  m.Velikost(6, 7);  // a dropped node does not come back
  EXPECT_EQ(m.odchylky[1][2], (TOdchylka{1.0L, 2.0L}));
  EXPECT_EQ(m.odchylky[3][4], (TOdchylka{0.0L, 0.0L}));
  EXPECT_EQ(m.radky, 6);
  EXPECT_EQ(m.sloupce, 7);
  for (const auto& radka : m.odchylky) EXPECT_EQ(radka.size(), 7u);

  // With zero rows the outer vector is empty, yet sloupce still reports 5.
  m.Velikost(0, 5);
  EXPECT_EQ(m.radky, 0);
  EXPECT_EQ(m.sloupce, 5);
  EXPECT_TRUE(m.odchylky.empty());
  // Five rows of zero length are kept, so radky and the outer size agree even when sloupce is 0.
  m.Velikost(5, 0);
  EXPECT_EQ(m.radky, 5);
  EXPECT_EQ(m.sloupce, 0);
  ASSERT_EQ(m.odchylky.size(), 5u);
  for (const auto& radka : m.odchylky) EXPECT_TRUE(radka.empty());
}

TEST(TMaticeOdchylek, ZapornyPocetOdmitneBezZmeny) {
  TMaticeOdchylek m(2, 3);
  m.odchylky[1][1] = {5.0L, 6.0L};
  EXPECT_THROW(m.Velikost(-1, 3), ChybaRozsahu);
  EXPECT_THROW(m.Velikost(2, -1), ChybaRozsahu);
  EXPECT_EQ(m.radky, 2);
  EXPECT_EQ(m.sloupce, 3);
  EXPECT_EQ(m.odchylky[1][1], (TOdchylka{5.0L, 6.0L}));
  // The constructor applies the same check as Velikost.
  EXPECT_THROW(TMaticeOdchylek(-1, 0), ChybaRozsahu);
}

TEST(TMaticeOdchylek, ClearANacteniZnovu) {
  TMaticeOdchylek m;
  m.NactiOdchylky();
  m.Clear();
  EXPECT_EQ(m.radky, 0);
  EXPECT_EQ(m.sloupce, 0);
  EXPECT_TRUE(m.odchylky.empty());
  // A capacity of 0 shows that Clear releases the storage rather than only emptying it.
  EXPECT_EQ(m.odchylky.capacity(), 0u);
  m.Clear();
  m.NactiOdchylky();
  EXPECT_EQ(m.odchylky[240][151], (TOdchylka{Mm(8), Mm(-124)}));
}

// Whatever the grid held, and however often it is filled, the table is the same.
TEST(TMaticeOdchylek, NactiOdchylkyDavaVzdyStejnouTabulku) {
  TMaticeOdchylek vzor;
  vzor.NactiOdchylky();
  // The cases are an empty grid, one with fewer rows but more columns than the table, and one with
  // more rows. The -9/9 fill would show through if any old node were left behind.
  for (auto [radek, sloupec] : {std::pair{0, 0}, std::pair{3, 500}, std::pair{300, 200}}) {
    TMaticeOdchylek m(radek, sloupec);
    for (auto& r : m.odchylky)
      for (auto& o : r) o = {-9.0L, 9.0L};
    m.NactiOdchylky();
    EXPECT_EQ(m.radky, 241);
    EXPECT_EQ(m.sloupce, 152);
    EXPECT_EQ(m.odchylky, vzor.odchylky);
    m.NactiOdchylky();
    EXPECT_EQ(m.odchylky, vzor.odchylky);
  }
}

// --- The built-in table -------------------------------------------------------

class VestavenaMrizka : public ::testing::Test {
 protected:
  // Runs once before the suite's tests, so every test reads the same loaded grid. A test that
  // changed it would affect the tests run after it.
  static void SetUpTestSuite() {
    mrizka = new TMaticeOdchylek;
    mrizka->NactiOdchylky();
  }
  static void TearDownTestSuite() { delete mrizka; }
  static const TOdchylka& U(int r, int c) { return mrizka->odchylky[r][c]; }
  // k = 0 selects dY and k = 1 selects dX, so each loop over k < 2 covers both components.
  static Extended Slozka(const TOdchylka& o, int k) { return k == 0 ? o.dY : o.dX; }
  static TMaticeOdchylek* mrizka;
};
// The pointer stays null until SetUpTestSuite runs.
TMaticeOdchylek* VestavenaMrizka::mrizka = nullptr;

struct UzelTabulky {
  int r, c;
  int dY, dX;  // millimetres
};

TEST_F(VestavenaMrizka, RozmeryAVyznamneUzly) {
  ASSERT_EQ(mrizka->radky, 241);
  ASSERT_EQ(mrizka->sloupce, 152);
  ASSERT_EQ(mrizka->odchylky.size(), 241u);
  for (const auto& radka : mrizka->odchylky) ASSERT_EQ(radka.size(), 152u);

  // Millimetres are compared exactly through Mm, so each grid value must equal that long double
  // quotient bit for bit.
  const UzelTabulky uzly[] = {
      {0, 0, 345, 294},
      {0, 1, 345, 294},
      {0, 2, 345, 295},
      {0, 149, -217, 168},
      {0, 150, -217, 168},
      {0, 151, -214, 158},
      {120, 76, 61, 75},
      {240, 0, -2, -87},
      {240, 151, 8, -124},
      {2, 105, -345, -35},
      {37, 64, 447, 225},
      {155, 3, 133, -392},
      {45, 109, -259, 435},
      {45, 108, -102, -25},
      {45, 110, -24, -36},
      {44, 109, -81, 1},
      {46, 109, -81, -19},
      {0, 113, -324, -8},
      {0, 114, -337, 0},
      {0, 115, -318, 14},
      // column 76, every 30 rows
      {0, 76, -3, -128},
      {30, 76, 233, 67},
      {60, 76, 16, 205},
      {90, 76, 170, 105},
      {150, 76, 83, 28},
      {180, 76, 32, -20},
      {210, 76, -55, -227},
      {240, 76, -50, -126},
      // the single nodes and the front
      {22, 93, 0, -51},
      {98, 34, 254, 183},
      {102, 133, 0, -185},
      {168, 51, 0, 127},
      {100, 4, 0, 140},
      {101, 4, 0, -69},
  };
  for (const auto& u : uzly) {
    // A dY of 0 in the cases from [22][93] on is not given: only dX is checked there.
    if (!(u.dY == 0 && (u.r == 22 || u.r == 102 || u.r == 168 || u.r >= 100))) {
      // The streamed row and column are added to the failure message.
      EXPECT_EQ(U(u.r, u.c).dY, Mm(u.dY)) << u.r << " " << u.c;
    }
    EXPECT_EQ(U(u.r, u.c).dX, Mm(u.dX)) << u.r << " " << u.c;
  }
}

TEST_F(VestavenaMrizka, ExtremyPrumeryNulyARuzneHodnoty) {
  for (int k = 0; k < 2; ++k) {
    // The starting bounds lie beyond every entry, so the first node sets both. The strict
    // comparisons keep the first node reaching an extreme in row-major order, which pins rMin/cMin
    // and rMax/cMax.
    Extended nejmensi = 1e9L, nejvetsi = -1e9L, soucet = 0.0L;
    int rMin = -1, cMin = -1, rMax = -1, cMax = -1, nul = 0;
    // Distinct values are counted by exact long double; since -0.0 == 0.0 under <, both zeros
    // would fall into one entry.
    std::set<Extended> ruzne;
    for (int r = 0; r < 241; ++r)
      for (int c = 0; c < 152; ++c) {
        const Extended v = Slozka(U(r, c), k);
        if (v < nejmensi) nejmensi = v, rMin = r, cMin = c;
        if (v > nejvetsi) nejvetsi = v, rMax = r, cMax = c;
        soucet += v;
        if (v == 0.0L) {
          ++nul;
          // A negative zero compares equal to 0.0, so only signbit can tell the two apart.
          EXPECT_FALSE(std::signbit(v)) << "negative zero at " << r << " " << c;
        }
        ruzne.insert(v);
      }
    // The sum is divided by 241 * 152 = 36632 nodes.
    const Extended prumer = soucet / (241 * 152);
    if (k == 0) {
      EXPECT_EQ(nejmensi, Mm(-345));
      EXPECT_EQ((std::pair{rMin, cMin}), (std::pair{2, 105}));
      EXPECT_EQ(nejvetsi, Mm(447));
      EXPECT_EQ((std::pair{rMax, cMax}), (std::pair{37, 64}));
      // A rounded value of 28 means the mean dY lies in [27.5, 28.5) millimetres.
      EXPECT_EQ(std::round(prumer * 1000.0L), 28.0L);
      EXPECT_EQ(nul, 170);
      EXPECT_EQ(ruzne.size(), 733u);
    } else {
      EXPECT_EQ(nejmensi, Mm(-392));
      EXPECT_EQ((std::pair{rMin, cMin}), (std::pair{155, 3}));
      EXPECT_EQ(nejvetsi, Mm(435));
      EXPECT_EQ((std::pair{rMax, cMax}), (std::pair{45, 109}));
      EXPECT_EQ(std::round(prumer * 1000.0L), 13.0L);
      EXPECT_EQ(nul, 109);
      EXPECT_EQ(ruzne.size(), 683u);
    }
  }
}

TEST_F(VestavenaMrizka, NulyLeziVeStoCtyricetiTrechRadcichANikdeObe) {
  std::set<int> radky;
  int nul = 0;
  for (int r = 0; r < 241; ++r)
    for (int c = 0; c < 152; ++c) {
      const TOdchylka& o = U(r, c);
      EXPECT_FALSE(o.dY == 0.0L && o.dX == 0.0L) << r << " " << c;
      nul += (o.dY == 0.0L) + (o.dX == 0.0L);
      if (o.dY == 0.0L || o.dX == 0.0L) radky.insert(r);
    }
  EXPECT_EQ(nul, 279);
  EXPECT_EQ(radky.size(), 143u);
}

// Median and 95 % of the differences of neighbouring nodes, per component.
TEST_F(VestavenaMrizka, RozdilySousedu) {
  // podelRadku gets 2 * 241 * 151 = 72782 differences and meziRadky gets 2 * 240 * 152 = 72960,
  // mixing both components.
  std::vector<Extended> podelRadku, meziRadky;
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < 241; ++r)
      for (int c = 0; c < 152; ++c) {
        if (c + 1 < 152) podelRadku.push_back(std::fabs(Slozka(U(r, c + 1), k) - Slozka(U(r, c), k)));
        if (r + 1 < 241) meziRadky.push_back(std::fabs(Slozka(U(r + 1, c), k) - Slozka(U(r, c), k)));
      }
  const auto kvantil = [](std::vector<Extended> v, double p) {
    std::sort(v.begin(), v.end());
    // The index is rounded to the nearest position. For the median of podelRadku it is 0.5 * 72781
    // + 0.5 = 36391 after truncation.
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
  };
  EXPECT_EQ(std::round(kvantil(podelRadku, 0.5) * 1000.0L), 6.0L);
  EXPECT_EQ(std::round(kvantil(meziRadky, 0.5) * 1000.0L), 7.0L);
  EXPECT_LE(kvantil(podelRadku, 0.95), Mm(28));
  EXPECT_LE(kvantil(meziRadky, 0.95), Mm(30));
}

// Single nodes that stand apart from their four neighbours.
TEST_F(VestavenaMrizka, OsamoceneUzly) {
  // Needs an interior node (1 ≤ r ≤ 239, 1 ≤ c ≤ 150) and returns the node minus the mean of its
  // four neighbours.
  const auto odstup = [](int r, int c, int k) {
    const Extended soused =
        (Slozka(U(r - 1, c), k) + Slozka(U(r + 1, c), k) + Slozka(U(r, c - 1), k) + Slozka(U(r, c + 1), k)) / 4.0L;
    return Slozka(U(r, c), k) - soused;
  };
  // For [45][109], sqrt(259² + 435²) = sqrt(256306) ≈ 506.3 mm, which rounds to 506.
  const Extended velikost = std::hypot(U(45, 109).dY, U(45, 109).dX);
  EXPECT_EQ(std::round(velikost * 1000.0L), 506.0L);
  for (int r = 0; r < 241; ++r)
    for (int c = 0; c < 152; ++c)
      if (!(r == 45 && c == 109)) {
        // The strict check means no other node ties the largest magnitude.
        EXPECT_LT(std::hypot(U(r, c).dY, U(r, c).dX), velikost);
      }

  struct Osamely {
    int r, c, k;  // k: 0 = dY, 1 = dX
    int od, po;   // range of the four neighbours, millimetres
  };
  for (const Osamely& o : {Osamely{22, 93, 1, 59, 108}, Osamely{98, 34, 0, 114, 179}, Osamely{102, 133, 1, -102, -64},
                           Osamely{168, 51, 1, 21, 45}}) {
    // For [22][93], dX is -51 mm while its neighbours' mean is at least 59 mm, so the deviation is
    // at most -110 mm, beyond the 90 mm bound.
    EXPECT_GE(std::fabs(odstup(o.r, o.c, o.k)), 0.09L) << o.r << " " << o.c;
    const Extended sousede[] = {Slozka(U(o.r - 1, o.c), o.k), Slozka(U(o.r + 1, o.c), o.k),
                                Slozka(U(o.r, o.c - 1), o.k), Slozka(U(o.r, o.c + 1), o.k)};
    EXPECT_EQ(*std::min_element(std::begin(sousede), std::end(sousede)), Mm(o.od)) << o.r << " " << o.c;
    EXPECT_EQ(*std::max_element(std::begin(sousede), std::end(sousede)), Mm(o.po)) << o.r << " " << o.c;
  }
  // The other component at [98][34], dX, is checked only for its sign.
  EXPECT_GT(odstup(98, 34, 1), 0.0L);
}

TEST_F(VestavenaMrizka, PrumerneZmenyMeziRadkyASloupci) {
  // Gives the mean signed change from row r to row r + 1 over all columns, and the largest
  // absolute change. nejvic is reset on each call, and r must be at most 239.
  const auto zmenaRadku = [](int r, int k, Extended& prumer, Extended& nejvic) {
    Extended soucet = 0.0L;
    nejvic = 0.0L;
    for (int c = 0; c < 152; ++c) {
      const Extended d = Slozka(U(r + 1, c), k) - Slozka(U(r, c), k);
      soucet += d;
      nejvic = std::max(nejvic, std::fabs(d));
    }
    prumer = soucet / 152;
  };
  Extended prumer, nejvic;
  zmenaRadku(2, 0, prumer, nejvic);
  EXPECT_EQ(std::round(prumer * 1000.0L), -70.0L);
  // Exact equality places the largest dY change between rows 2 and 3 at column 0.
  EXPECT_EQ(nejvic, std::fabs(U(3, 0).dY - U(2, 0).dY));
  EXPECT_EQ(std::round(nejvic * 1000.0L), 189.0L);
  zmenaRadku(2, 1, prumer, nejvic);
  EXPECT_EQ(std::round(prumer * 1000.0L), -42.0L);
  zmenaRadku(21, 0, prumer, nejvic);
  EXPECT_EQ(std::round(prumer * 1000.0L), 21.0L);
  zmenaRadku(21, 1, prumer, nejvic);
  EXPECT_EQ(std::round(prumer * 1000.0L), 24.0L);
  for (int r = 0; r < 240; ++r)
    for (int k = 0; k < 2; ++k) {
      if (r == 2) continue;
      zmenaRadku(r, k, prumer, nejvic);
      EXPECT_LE(std::fabs(prumer), 0.0245L) << r << " " << k;
      if (r != 21) {
        EXPECT_LT(std::fabs(prumer), 0.021L) << r << " " << k;
      }
    }
  // Rows 0 to 2 are nearly equal: a few millimetres apart on average.
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k) {
      Extended soucet = 0.0L;
      for (int c = 0; c < 152; ++c) soucet += std::fabs(Slozka(U(r + 1, c), k) - Slozka(U(r, c), k));
      EXPECT_LT(soucet / 152, 0.008L) << r << " " << k;
    }

  Extended soucet = 0.0L;
  int vicNez20 = 0;
  for (int r = 0; r < 241; ++r) {
    // The dX change from column 3 to column 4 in each row; its mean over 241 rows rounds to -26
    // mm.
    const Extended d = U(r, 4).dX - U(r, 3).dX;
    soucet += d;
    // Rounding first means a difference computed a hair below -0.020 still counts as -20 mm and is
    // left out. 140 of the 241 rows pass.
    vicNez20 += std::round(d * 1000.0L) < -20.0L;  // whole millimetres: 0.020 itself is not more
  }
  EXPECT_EQ(std::round(soucet / 241 * 1000.0L), -26.0L);
  EXPECT_EQ(vicNez20, 140);
}

// The front in dX across the first columns, from column 0 at row 97 to column
// 13 at row 113: the largest jump between rows of a column near it moves
// down the rows as the column grows.
TEST_F(VestavenaMrizka, CeloVdX) {
  // Each tuple is a column and the rows allowed for its largest jump. Because the comparison is
  // strict, a tie keeps the earliest row.
  for (auto [c, od, po] : {std::tuple{0, 96, 97}, std::tuple{4, 100, 100}, std::tuple{8, 103, 104}}) {
    int radek = -1;
    Extended nejvic = 0.0L;
    for (int r = 80; r < 130; ++r) {
      const Extended d = std::fabs(U(r + 1, c).dX - U(r, c).dX);
      if (d > nejvic) nejvic = d, radek = r;
    }
    EXPECT_GE(radek, od) << c;
    EXPECT_LE(radek, po) << c;
  }
  Extended nejvic = 0.0L;
  for (int r = 80; r < 130; ++r)
    for (int c = 0; c < 14; ++c) nejvic = std::max(nejvic, std::fabs(U(r + 1, c).dX - U(r, c).dX));
  // Rounded to centimetres, so 21 means the largest jump lies in [0.205, 0.215) m.
  EXPECT_EQ(std::round(nejvic * 100.0L), 21.0L);
}

TEST_F(VestavenaMrizka, OpakovaniNaZacatkuAKonciRadku) {
  for (int r = 0; r < 241; ++r) {
    // zacatek counts the leading run equal to column 0, including it. konec walks down from column
    // 151 the same way. For row 234, konec = 9 means columns 143 to 151 match and column 142
    // differs.
    int zacatek = 1, konec = 1;
    while (zacatek < 152 && U(r, zacatek) == U(r, 0)) ++zacatek;
    while (konec < 152 && U(r, 151 - konec) == U(r, 151)) ++konec;
    EXPECT_GE(zacatek, 1);
    EXPECT_LE(zacatek, 3) << r;
    if (r == 234) {
      EXPECT_EQ(konec, 9);
    } else if (r >= 236) {
      EXPECT_EQ(konec, 11) << r;
    } else {
      EXPECT_LE(konec, 5) << r;
    }
    // Rows 238 to 240 all end in the same pair as the last node of the table.
    if (r >= 238) {
      EXPECT_EQ(U(r, 151), (TOdchylka{Mm(8), Mm(-124)})) << r;
    }
  }
}

}  // namespace
