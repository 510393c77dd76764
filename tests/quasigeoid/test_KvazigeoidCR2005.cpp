/*
 * Checks the grid class TMaticeOdlehlosti: its size rules under the constructor, Velikost and
 * Clear, loading the built-in grid with NactiOdlehlost, and the values that grid holds. The
 * VestavenyKvazigeoid suites load one grid per suite and read its nodes through U. The last test
 * turns each catalogue point from XYZ into latitude and longitude, interpolates the grid
 * bilinearly there, and bounds the spread of the differences from the catalogue's own anomalies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/VestaveneTabulky.h"
#include "quasigeoid/KvazigeoidCR2005.h"

namespace {

// Turns whole millimetres into metres, so Mm(45315) is 45.315.
Extended Mm(int milimetry) { return static_cast<Extended>(milimetry) / 1000.0L; }

TEST(TMaticeOdlehlosti, CreateAVelikost) {
  TMaticeOdlehlosti prazdna;
  EXPECT_EQ(prazdna.radky, 0);
  EXPECT_EQ(prazdna.sloupce, 0);
  EXPECT_TRUE(prazdna.odlehlost.empty());

  TMaticeOdlehlosti m(3, 4);
  EXPECT_EQ(m.odlehlost, (std::vector<std::vector<Extended>>(3, std::vector<Extended>(4, 0.0L))));
  // With zero rows no row vectors exist, yet sloupce still records 5; with five rows and no
  // columns there are five empty rows.
  m.Velikost(0, 5);
  EXPECT_EQ(m.radky, 0);
  EXPECT_EQ(m.sloupce, 5);
  EXPECT_TRUE(m.odlehlost.empty());
  m.Velikost(5, 0);
  EXPECT_EQ(m.radky, 5);
  EXPECT_EQ(m.sloupce, 0);
  EXPECT_EQ(m.odlehlost, (std::vector<std::vector<Extended>>(5)));

  // A negative size throws ChybaRozsahu and leaves the recorded size at its previous 5 by 0.
  EXPECT_THROW(m.Velikost(-1, 2), ChybaRozsahu);
  EXPECT_THROW(m.Velikost(2, -1), ChybaRozsahu);
  EXPECT_EQ(m.radky, 5);
  EXPECT_EQ(m.sloupce, 0);
  EXPECT_THROW(TMaticeOdlehlosti(0, -1), ChybaRozsahu);
}

TEST(TMaticeOdlehlosti, ZmenseniAZvetseniVyplneneMrizky) {
  TMaticeOdlehlosti vzor;
  vzor.NactiOdlehlost();

  TMaticeOdlehlosti m;
  m.NactiOdlehlost();
  // Growing the loaded 175 by 306 grid by one row and one column keeps every loaded node in place
  // and fills only the new row and column with zeros.
  m.Velikost(176, 307);
  ASSERT_EQ(m.odlehlost.size(), 176u);
  for (int r = 0; r < 176; ++r) {
    ASSERT_EQ(m.odlehlost[r].size(), 307u);
    for (int c = 0; c < 307; ++c)
      EXPECT_EQ(m.odlehlost[r][c], r < 175 && c < 306 ? vzor.odlehlost[r][c] : 0.0L) << r << " " << c;
  }

  // Shrinking keeps the top-left corner, so the values are those of nodes (0,0), (0,1), (1,0) and
  // (1,1) in the node list further down.
  m.Velikost(2, 2);
  EXPECT_EQ(m.odlehlost, (std::vector<std::vector<Extended>>{{Mm(45315), Mm(45282)}, {Mm(45334), Mm(45303)}}));
  m.Clear();
  EXPECT_EQ(m.radky, 0);
  EXPECT_EQ(m.sloupce, 0);
  EXPECT_TRUE(m.odlehlost.empty());
  // Clear also gives the storage back, and a second Clear on an empty matrix must not throw.
  EXPECT_EQ(m.odlehlost.capacity(), 0u);
  m.Clear();
}

TEST(TMaticeOdlehlosti, NactiOdlehlostDavaVzdyStejnouMrizku) {
  TMaticeOdlehlosti vzor;
  vzor.NactiOdlehlost();
  for (auto [radek, sloupec] : {std::pair{0, 0}, std::pair{2, 400}, std::pair{200, 7}}) {
    TMaticeOdlehlosti m(radek, sloupec);
    // Every node is set to -1 first, so a node that NactiOdlehlost failed to overwrite would
    // differ from the reference whatever the starting size.
    for (auto& r : m.odlehlost) std::fill(r.begin(), r.end(), -1.0L);
    m.NactiOdlehlost();
    EXPECT_EQ(m.radky, 175);
    EXPECT_EQ(m.sloupce, 306);
    EXPECT_EQ(m.odlehlost, vzor.odlehlost);
    m.NactiOdlehlost();
    EXPECT_EQ(m.odlehlost, vzor.odlehlost);
  }
}

class VestavenyKvazigeoid : public ::testing::Test {
 protected:
  // The grid loads once for the whole suite and is shared through the static pointer.
  // TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    mrizka = new TMaticeOdlehlosti;
    mrizka->NactiOdlehlost();
  }
  static void TearDownTestSuite() { delete mrizka; }
  static Extended U(int r, int c) { return mrizka->odlehlost[r][c]; }
  static TMaticeOdlehlosti* mrizka;
};
TMaticeOdlehlosti* VestavenyKvazigeoid::mrizka = nullptr;

TEST_F(VestavenyKvazigeoid, RozmeryAVyznamneUzly) {
  ASSERT_EQ(mrizka->radky, 175);
  ASSERT_EQ(mrizka->sloupce, 306);
  ASSERT_EQ(mrizka->odlehlost.size(), 175u);
  for (const auto& radka : mrizka->odlehlost) ASSERT_EQ(radka.size(), 306u);

  struct Uzel {
    int r, c, mm;
  };
  const Uzel uzly[] = {
      {0, 0, 45315},   {0, 305, 44011}, {174, 0, 44821},   {174, 305, 36776}, {87, 153, 45103},  {42, 73, 47544},
      {42, 74, 47544}, {0, 1, 45282},   {0, 2, 45250},     {0, 3, 45219},     {0, 4, 45192},     {0, 5, 45166},
      {0, 6, 45143},   {0, 7, 45122},   {0, 8, 45104},     {0, 9, 45088},     {1, 0, 45334},     {1, 1, 45303},
      {1, 2, 45272},   {1, 3, 45240},   {174, 301, 36959}, {174, 302, 36912}, {174, 303, 36865}, {174, 304, 36819},
  };
  for (const Uzel& u : uzly) EXPECT_EQ(U(u.r, u.c), Mm(u.mm)) << u.r << " " << u.c;
}

TEST_F(VestavenyKvazigeoid, ExtremySoucetPrumerAMedian) {
  std::vector<Extended> vse;
  Extended soucet = 0.0L;
  for (const auto& radka : mrizka->odlehlost)
    for (Extended v : radka) {
      vse.push_back(v);
      soucet += v;
      EXPECT_FALSE(std::signbit(v));
    }
  // 175 rows times 306 columns gives 53550 nodes.
  ASSERT_EQ(vse.size(), 53550u);
  EXPECT_NEAR(static_cast<double>(soucet), 2370806.003, 1e-6);
  // The mean, scaled by 100000 and rounded, must be 4427275, that is 44.27275 m. The median node
  // rounds to 44.27 m.
  EXPECT_EQ(std::round(soucet / 53550 * 100000.0L), 4427275.0L);
  std::sort(vse.begin(), vse.end());
  EXPECT_EQ(vse.front(), Mm(36776));
  EXPECT_EQ(vse.back(), Mm(47544));
  EXPECT_EQ(std::round(vse[53550 / 2] * 100.0L), 4427.0L);

  // The extremes sit where they are named, and only there.
  for (int r = 0; r < 175; ++r)
    for (int c = 0; c < 306; ++c) {
      // The minimum may sit only at corner (174,305) and the maximum only at (42,73) and (42,74).
      if (!(r == 174 && c == 305)) {
        EXPECT_GT(U(r, c), Mm(36776)) << r << " " << c;
      }
      if (!(r == 42 && (c == 73 || c == 74))) {
        EXPECT_LT(U(r, c), Mm(47544)) << r << " " << c;
      }
    }
}

}  // namespace

namespace {

// Interpolated bilinearly at the identical points of the catalogue, the
// anomalies agree with the catalogue's own to centimetres.
TEST_F(VestavenyKvazigeoid, SouhlasiSKatalogemIdentickychBodu) {
  namespace t = varkona::tabulky;
  TParametry p;
  NastavPuvodniParametry(p);
  // Origin and steps of the grid in radians; a row index follows latitude (x) and a column index
  // follows longitude (y).
  const Extended B0 = 0.84299402871326118564L, L0 = 0.2042035224833365605L;
  const Extended dB = 0.00029088820866572159612L, dL = 0.00043633231299858239423L;
  std::vector<Extended> rozdily;
  for (int i = 0; i < t::kPocetIdentickychBodu; ++i) {
    TBod blh;
    // Columns 2 to 4 of a catalogue row are passed as X, Y and Z with the WGS axes from p. Column
    // 5 is the anomaly the interpolation is compared with.
    XYZnaBLH({"", t::identickeBody[i][2], t::identickeBody[i][3], t::identickeBody[i][4]}, blh, p.a_wgs, p.b_wgs);
    const Extended a = (blh.x - B0) / dB, b = (blh.y - L0) / dL;
    const int r = static_cast<int>(std::floor(a)), c = static_cast<int>(std::floor(b));
    // floor picks the cell, and all four of its corners must be grid nodes.
    ASSERT_TRUE(r >= 0 && r + 1 < 175 && c >= 0 && c + 1 < 306) << i;
    const Extended u = a - r, v = b - c;
    const Extended zeta =
        (1 - u) * (1 - v) * U(r, c) + (1 - u) * v * U(r, c + 1) + u * (1 - v) * U(r + 1, c) + u * v * U(r + 1, c + 1);
    rozdily.push_back(std::fabs(zeta - t::identickeBody[i][5]));
  }
  std::sort(rozdily.begin(), rozdily.end());
  const Extended median = rozdily[rozdily.size() / 2];
  // The index rounds 0.95 times (n − 1); for n = 101 it is 95.
  const Extended kvantil95 = rozdily[static_cast<std::size_t>(0.95 * static_cast<double>(rozdily.size() - 1) + 0.5)];
  std::printf("catalogue anomalies: median %.4Lf m, 95 %% %.4Lf m\n", median, kvantil95);
  EXPECT_LE(std::round(median * 1000.0L), 15.0L);
  EXPECT_LE(kvantil95, 0.054L);
}

}  // namespace
