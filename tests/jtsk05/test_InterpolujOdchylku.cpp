#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/Chyby.h"
#include "jtsk05/Odchylky_JTSK05.h"
#include "jtsk05/Odchylky_JTSK05_funkce.h"

namespace {

constexpr Extended kKrok = 2000.0L, kY0 = 428000.0L, kX0 = 930000.0L;

class Mrizka : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mrizka = new TMaticeOdchylek;
    mrizka->NactiOdchylky();
  }
  static void TearDownTestSuite() { delete mrizka; }
  static const TOdchylka& U(int r, int c) { return mrizka->odchylky[r][c]; }
  static TOdchylka V(const TMaticeOdchylek& m, Extended X, Extended Y) {
    TOdchylka o{-7.0L, -7.0L};
    InterpolujOdchylku(m, {"", X, Y, 0.0L}, o, kKrok, kY0, kX0);
    return o;
  }
  static TOdchylka V(Extended X, Extended Y) { return V(*mrizka, X, Y); }
  static TMaticeOdchylek* mrizka;
};
TMaticeOdchylek* Mrizka::mrizka = nullptr;

void OcekavejPar(const TOdchylka& o, Extended dY, Extended dX, Extended tolerance, const std::string& popis) {
  EXPECT_LE(std::fabs(o.dY - dY), tolerance) << popis << ": dY " << static_cast<double>(o.dY);
  EXPECT_LE(std::fabs(o.dX - dX), tolerance) << popis << ": dX " << static_cast<double>(o.dX);
}

TEST_F(Mrizka, MimoMrizkuNulovyPar) {
  const std::pair<Extended, Extended> mimo[] = {
      {929999.99L, 600000.0L},  {1000000.0L, 427999.99L}, {1234000.0L, 600000.0L}, {1000000.0L, 910000.0L},
      {929999.99L, 427999.99L}, {1234000.0L, 910000.0L},  {-1e30L, 1e30L},         {1e4000L, 600000.0L},
  };
  for (auto [X, Y] : mimo) {
    const TOdchylka o = V(X, Y);
    EXPECT_EQ(o, (TOdchylka{0.0L, 0.0L})) << static_cast<double>(X) << " " << static_cast<double>(Y);
    EXPECT_FALSE(std::signbit(o.dY) || std::signbit(o.dX));
  }
  const TMaticeOdchylek prazdna;
  EXPECT_EQ(V(prazdna, 1000000.0L, 600000.0L), (TOdchylka{0.0L, 0.0L}));
}

TEST_F(Mrizka, NeplatnaPolohaHlasiChybu) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  TOdchylka o{1.0L, 2.0L};
  for (auto [X, Y] : {std::pair{nan, 600000.0L}, std::pair{1e6L, nan}, std::pair{inf, 600000.0L}}) {
    EXPECT_THROW(InterpolujOdchylku(*mrizka, {"", X, Y, 0.0L}, o, kKrok, kY0, kX0), NeplatnaOperace);
  }
  EXPECT_EQ(o, (TOdchylka{1.0L, 2.0L}));
}

TEST_F(Mrizka, PripadyZUzluAHran) {
  // A node in the bicubic region is moved by 0.1 mm on both axes.
  OcekavejPar(V(1000000.0L, 600000.0L), U(86, 35).dY, U(86, 35).dX, 1e-6L, "uzel [86][35]");
  // Centre of an edge cell: the mean of its corners.
  OcekavejPar(V(931000.0L, 429000.0L), (U(0, 0).dY + U(0, 1).dY + U(1, 0).dY + U(1, 1).dY) / 4,
              (U(0, 0).dX + U(0, 1).dX + U(1, 0).dX + U(1, 1).dX) / 4, 1e-15L, "stred bunky [0][0]");
  // Beside the corners of the edge cell of column 0 and row 2.
  OcekavejPar(V(930000.001L, 433999.999L), U(3, 0).dY, U(3, 0).dX, 1e-6L, "roh [3][0]");
  OcekavejPar(V(931999.999L, 432000.001L), U(2, 1).dY, U(2, 1).dX, 1e-6L, "roh [2][1]");
}

// X = 932000 belongs to the bicubic cell beyond it, X = 931999.9999 to the
// bilinear edge cell before it.
TEST_F(Mrizka, SevMeziBilinearniABikubickouBunkou) {
  for (Extended Y : {430000.0L, 600123.0L, 905999.0L}) {
    const TOdchylka naCare = V(932000.0L, Y);
    const TOdchylka posunuty = V(932000.0001L, Y);
    EXPECT_EQ(naCare, posunuty) << static_cast<double>(Y);

    const Extended X = 931999.9999L;
    const int j = static_cast<int>(std::floor((Y - kY0) / kKrok));
    const Extended y0 = kY0 + kKrok * j;
    const Extended a = (X - kX0) / kKrok, b = (Y - y0) / kKrok;
    const auto bil = [&](auto slozka) {
      return (1 - a) * (1 - b) * slozka(U(j, 0)) + (1 - a) * b * slozka(U(j + 1, 0)) + a * (1 - b) * slozka(U(j, 1)) +
             a * b * slozka(U(j + 1, 1));
    };
    OcekavejPar(V(X, Y), bil([](const TOdchylka& o) { return o.dY; }), bil([](const TOdchylka& o) { return o.dX; }),
                1e-12L, "bilinearni bunka 0");
  }
}

// 16 nodes linear in X and Y give that linear function at the shifted position.
TEST_F(Mrizka, LinearniPoleSeReprodukuje) {
  TMaticeOdchylek m(241, 152);
  const auto dY = [](Extended X, Extended Y) { return 0.1L + 2e-7L * (X - 930000.0L) - 1e-7L * (Y - 428000.0L); };
  const auto dX = [](Extended X, Extended Y) { return -0.2L + 3e-7L * (Y - 428000.0L) + 5e-8L * (X - 930000.0L); };
  for (int r = 0; r < 241; ++r)
    for (int c = 0; c < 152; ++c) {
      const Extended X = kX0 + kKrok * c, Y = kY0 + kKrok * r;
      m.odchylky[r][c] = {dY(X, Y), dX(X, Y)};
    }
  for (auto [X, Y] :
       {std::pair{1000000.0L, 600000.0L}, std::pair{1100123.4L, 777777.7L}, std::pair{932000.5L, 430000.5L},
        std::pair{931000.0L, 500000.0L}, std::pair{1231000.0L, 907000.0L}}) {
    const Extended Xp = std::floor((X - kX0) / kKrok) == (X - kX0) / kKrok ? X + 0.0001L : X;
    const Extended Yp = std::floor((Y - kY0) / kKrok) == (Y - kY0) / kKrok ? Y + 0.0001L : Y;
    OcekavejPar(V(m, X, Y), dY(Xp, Yp), dX(Xp, Yp), 1e-12L, std::to_string(static_cast<double>(X)));
  }
}

TEST_F(Mrizka, VolajicihoBodNemeni) {
  const TBod bod{"cislo", 1000000.0L, 600000.0L, 12.5L};
  const TBod kopie = bod;
  TOdchylka o;
  InterpolujOdchylku(*mrizka, bod, o, kKrok, kY0, kX0);
  EXPECT_EQ(bod, kopie);
}

// In the last two columns (X from 1230000) and rows (Y from 906000) the 4 x 4
// block is moved back into the grid, so the value joins the interior without
// a jump; past the last node column (X from 1232000 to 1234000) and row (Y
// from 908000 to 910000) it is held at the last node line's value.
TEST_F(Mrizka, PosledniSloupceARadky) {
  const auto stred = [](const TOdchylka& a, const TOdchylka& b, const TOdchylka& c, const TOdchylka& d,
                        auto slozka) {  // cubic through four nodes, halfway between the middle two
    return (-slozka(a) + 9 * slozka(b) + 9 * slozka(c) - slozka(d)) / 16;
  };
  const auto dY = [](const TOdchylka& o) { return o.dY; };
  const auto dX = [](const TOdchylka& o) { return o.dX; };
  // Band of columns, Y halfway between rows 86 and 87: the cubic along column 151.
  const TOdchylka sloupec = V(1232000.5L, 601000.0L);
  OcekavejPar(sloupec, stred(U(85, 151), U(86, 151), U(87, 151), U(88, 151), dY),
              stred(U(85, 151), U(86, 151), U(87, 151), U(88, 151), dX), 1e-12L, "pas sloupcu");
  for (Extended X : {1232000.0L, 1233000.0L, 1233999.999L}) EXPECT_EQ(V(X, 601000.0L), sloupec);
  // Band of rows, X halfway between columns 35 and 36: the cubic along row 240.
  const TOdchylka radek = V(1001000.0L, 909000.0L);
  OcekavejPar(radek, stred(U(240, 34), U(240, 35), U(240, 36), U(240, 37), dY),
              stred(U(240, 34), U(240, 35), U(240, 36), U(240, 37), dX), 1e-12L, "pas radku");
  for (Extended Y : {908000.0L, 908000.5L, 909999.999L}) EXPECT_EQ(V(1001000.0L, Y), radek);
  // Corner band: the corner node.
  for (auto [X, Y] : {std::pair{1232000.0L, 908000.0L}, std::pair{1233500.0L, 909500.0L}})
    OcekavejPar(V(X, Y), U(240, 151).dY, U(240, 151).dX, 1e-15L, "roh");
  // The first row of cells stays bilinear up to the band: the last node's
  // value stands in for the missing corners.
  OcekavejPar(V(1233000.0L, 429000.0L), (U(0, 151).dY + U(1, 151).dY) / 2, (U(0, 151).dX + U(1, 151).dX) / 2, 1e-12L,
              "prvni rada bunek v pasu");
  OcekavejPar(V(931000.0L, 909000.0L), (U(240, 0).dY + U(240, 1).dY) / 2, (U(240, 0).dX + U(240, 1).dX) / 2, 1e-12L,
              "prvni sloupec bunek v pasu");
  // No jump where the blocks change or the band begins.
  for (auto [X, Y] :
       {std::pair{1230000.0L, 700000.0L}, std::pair{1232000.0L, 700000.0L}, std::pair{1100000.0L, 906000.0L},
        std::pair{1100000.0L, 908000.0L}, std::pair{1230000.0L, 906000.0L}, std::pair{1232000.0L, 908000.0L}}) {
    const TOdchylka pred = V(X - 0.0001L, Y - 0.0001L), za = V(X + 0.0001L, Y + 0.0001L);
    OcekavejPar(pred, za.dY, za.dX, 1e-6L, "spoj " + std::to_string(static_cast<double>(X)));
  }
}

// Small grids put every rule at an edge: no node outside may ever be read
// (the sanitizer build checks the reads), and each value is finite.
TEST_F(Mrizka, MaleMrizkyNaKazdeHraneARohu) {
  for (int radky = 1; radky <= 5; ++radky)
    for (int sloupce = 1; sloupce <= 5; ++sloupce) {
      TMaticeOdchylek m(radky, sloupce);
      for (int r = 0; r < radky; ++r)
        for (int c = 0; c < sloupce; ++c) m.odchylky[r][c] = {Extended(r), 0.5L * c};
      const Extended e = 0.001L;
      std::vector<Extended> cs, rs;
      for (Extended k : {-1.0L, -e, 0.0L, e, 0.5L}) cs.push_back(k), rs.push_back(k);
      for (int k = 1; k <= sloupce; ++k)
        for (Extended d : {-e, 0.0L, e, 0.5L}) cs.push_back(k + d);
      for (int k = 1; k <= radky; ++k)
        for (Extended d : {-e, 0.0L, e, 0.5L}) rs.push_back(k + d);
      for (Extended c : cs)
        for (Extended r : rs) {
          const TOdchylka o = V(m, kX0 + c * kKrok, kY0 + r * kKrok);
          if (c >= 0 && c < sloupce && r >= 0 && r < radky) {
            // A linear field, held constant past the last node.
            const Extended rr = std::min<Extended>(r + (r == std::floor(r) ? 0.0001L / kKrok : 0), radky - 1);
            const Extended cc = std::min<Extended>(c + (c == std::floor(c) ? 0.0001L / kKrok : 0), sloupce - 1);
            OcekavejPar(o, rr, 0.5L * cc, 1e-9L,
                        std::to_string(radky) + "x" + std::to_string(sloupce) + " " +
                            std::to_string(static_cast<double>(c)) + " " + std::to_string(static_cast<double>(r)));
          } else {
            EXPECT_EQ(o, (TOdchylka{0.0L, 0.0L}))
                << radky << "x" << sloupce << " " << static_cast<double>(c) << " " << static_cast<double>(r);
          }
        }
    }
}

// Points on and just beside every edge and corner of the built-in grid.
TEST_F(Mrizka, KazdaHranaARohVestaveneMrizky) {
  const Extended e = 0.001L;
  const Extended Xs[] = {928000.0L,      930000.0L - e, 930000.0L,      930000.0L + e,  931000.0L,  932000.0L,
                         1229000.0L,     1230000.0L,    1231000.0L,     1232000.0L - e, 1232000.0L, 1233000.0L,
                         1234000.0L - e, 1234000.0L,    1234000.0L + e, 1236000.0L};
  const Extended Ys[] = {426000.0L,     428000.0L - e, 428000.0L,     428000.0L + e, 429000.0L, 430000.0L,
                         905000.0L,     906000.0L,     907000.0L,     908000.0L - e, 908000.0L, 909000.0L,
                         910000.0L - e, 910000.0L,     910000.0L + e, 912000.0L};
  for (Extended X : Xs)
    for (Extended Y : Ys) {
      const TOdchylka o = V(X, Y);
      if (X >= 930000.0L && X < 1234000.0L && Y >= 428000.0L && Y < 910000.0L) {
        EXPECT_LE(std::fabs(o.dY), 0.5L) << static_cast<double>(X) << " " << static_cast<double>(Y);
        EXPECT_LE(std::fabs(o.dX), 0.5L) << static_cast<double>(X) << " " << static_cast<double>(Y);
      } else {
        EXPECT_EQ(o, (TOdchylka{0.0L, 0.0L})) << static_cast<double>(X) << " " << static_cast<double>(Y);
      }
    }
}

// --- The grid correction ------------------------------------------------------

TEST_F(Mrizka, KorekceMimoMrizku) {
  TBod tam, zpet;
  const std::string cislo(30, 'c');
  JTSKnaJTSK05({cislo, 929000.0L, 500000.0L, 321.5L}, *mrizka, tam);
  EXPECT_EQ(tam, (TBod{cislo, 5929000.0L, 5500000.0L, 321.5L}));
  int pruchody = 0;
  JTSK05naJTSK(tam, *mrizka, zpet, &pruchody);
  EXPECT_EQ(zpet, (TBod{cislo, 929000.0L, 500000.0L, 321.5L}));
  EXPECT_EQ(pruchody, 2);
}

TEST_F(Mrizka, KorekceTamAZpet) {
  const std::string cislo = "ŽluťoučkýKůň-123456789012345678";  // 30 characters
  int nejvicPruchodu = 0;
  for (Extended X = 933000.3L; X < 1230000.0L; X += 9700.0L)
    for (Extended Y = 431000.7L; Y < 906000.0L; Y += 11300.0L) {
      const TBod bod{cislo, X, Y, -5.25L};
      const TBod kopie = bod;
      TBod tam, zpet;
      JTSKnaJTSK05(bod, *mrizka, tam);
      EXPECT_EQ(bod, kopie);
      EXPECT_EQ(tam.cislo, cislo);
      EXPECT_EQ(tam.z, -5.25L);
      int pruchody = 0;
      JTSK05naJTSK(tam, *mrizka, zpet, &pruchody);
      EXPECT_LE(std::fabs(zpet.x - X), 1e-6L) << static_cast<double>(X) << " " << static_cast<double>(Y);
      EXPECT_LE(std::fabs(zpet.y - Y), 1e-6L) << static_cast<double>(X) << " " << static_cast<double>(Y);
      EXPECT_EQ(zpet.cislo, cislo);
      EXPECT_EQ(zpet.z, -5.25L);
      nejvicPruchodu = std::max(nejvicPruchodu, pruchody);
    }
  EXPECT_LE(nejvicPruchodu, 3);
}

// Near the last columns and rows, where the blocks change and the band
// begins, the way back settles as in the interior.
TEST_F(Mrizka, KorekceTamAZpetUHornichHran) {
  for (Extended X : {1229999.9L, 1230000.0L, 1230000.1L, 1231999.9L, 1232000.0L, 1232000.1L, 1233000.0L})
    for (Extended Y : {600000.3L, 905999.9L, 906000.0L, 906000.1L, 907999.9L, 908000.0L, 908000.1L, 909000.0L}) {
      TBod tam, zpet;
      JTSKnaJTSK05({"", X, Y, 0.0L}, *mrizka, tam);
      int pruchody = 0;
      JTSK05naJTSK(tam, *mrizka, zpet, &pruchody);
      EXPECT_LE(std::fabs(zpet.x - X), 1e-6L) << static_cast<double>(X) << " " << static_cast<double>(Y);
      EXPECT_LE(std::fabs(zpet.y - Y), 1e-6L) << static_cast<double>(X) << " " << static_cast<double>(Y);
      EXPECT_LE(pruchody, 3) << static_cast<double>(X) << " " << static_cast<double>(Y);
    }
}

// Across a line where the correction jumps, a given point whose estimate
// falls within the jump is sent across the line and back for ever, and the
// lookups stop at the cap. Where the bicubic cells meet the bilinear edge
// cells (X = 932000, Y = 430000) the jump is a few millimetres and the last
// estimate, on one side of the seam, is the result. Along the grid's outer
// edges (X = 930000, Y = 428000) the estimate swings between a corrected
// position inside and an uncorrected one outside, and no position fits: where
// the two lie more than 0.05 m apart the point throws and nothing is written.
TEST_F(Mrizka, StridaniPresCaruKonciNaMezi) {
  struct Pripad {
    const char* popis;
    bool caraX;  // the line is X = c (else Y = c)
    Extended c;
    Extended skokOd, skokDo;  // the jump across the line at the point, metres
    bool chyba;
  };
  const Pripad pripady[] = {
      {"seam X = 932000", true, 932000.0L, 0.0L, 0.05L, false},
      {"seam Y = 430000", false, 430000.0L, 0.0L, 0.05L, false},
      {"edge X = 930000", true, 930000.0L, 0.05L, 1.0L, true},
      {"edge Y = 428000", false, 428000.0L, 0.05L, 1.0L, true},
      {"edge X = 930000, correction under 0.05 m", true, 930000.0L, 0.0L, 0.05L, false},
  };
  for (const Pripad& p : pripady) {
    bool nalezeno = false;
    for (Extended t = p.caraX ? 440001.0L : 940001.0L; t < (p.caraX ? 900000.0L : 1220000.0L) && !nalezeno;
         t += 1000.0L) {
      // The pair just before the line and on it (a position on a line is
      // moved into the cell beyond it), as (along the line's axis, the other).
      const auto par = [&](Extended u) {
        const TOdchylka o = p.caraX ? V(u, t) : V(t, u);
        return p.caraX ? std::pair(o.dX, o.dY) : std::pair(o.dY, o.dX);
      };
      const auto [pred, predJina] = par(p.c - 0.0001L);
      const auto [na, naJina] = par(p.c);
      const Extended skok = na - pred, skokJiny = naJina - predJina;
      const Extended velikost = std::hypot(skok, skokJiny);
      if (!(skok > 1e-4L && std::fabs(skokJiny) > 1e-5L && velikost > p.skokOd && velikost < p.skokDo)) continue;
      nalezeno = true;
      // From before the line the estimate lands beyond it, and from beyond
      // before it.
      const Extended G05 = p.c + pred + skok / 2 + 5000000.0L, J05 = t + predJina + 5000000.0L;
      const TBod bod{"s", p.caraX ? G05 : J05, p.caraX ? J05 : G05, 1.0L};
      const TBod puvodni{"beze změny", 1.0L, 2.0L, 3.0L};
      TBod vysledek = puvodni;
      int pruchody = 0;
      if (p.chyba) {
        EXPECT_THROW(JTSK05naJTSK(bod, *mrizka, vysledek, &pruchody), NeplatnaOperace) << p.popis;
        EXPECT_EQ(vysledek, puvodni) << p.popis;
      } else {
        JTSK05naJTSK(bod, *mrizka, vysledek, &pruchody);
        EXPECT_LT(std::fabs((p.caraX ? vysledek.x : vysledek.y) - p.c), skok) << p.popis;
        EXPECT_EQ(vysledek.cislo, "s");
        EXPECT_EQ(vysledek.z, 1.0L);
      }
      EXPECT_EQ(pruchody, kMaxPruchoduJTSK05) << p.popis;
    }
    EXPECT_TRUE(nalezeno) << p.popis;
  }
}

// The loop ends as soon as one change is small, whatever the other does.
TEST_F(Mrizka, KonciKdyzJednaZmenaMala) {
  TMaticeOdchylek m(241, 152);
  // dX varies strongly with X, dY not at all: after the second lookup the dY
  // change is zero while the dX change is still large.
  for (int r = 0; r < 241; ++r)
    for (int c = 0; c < 152; ++c) m.odchylky[r][c] = {0.25L, 0.5L * c};
  TBod vysledek;
  int pruchody = 0;
  JTSK05naJTSK({"", 6000000.0L, 5600000.0L, 0.0L}, m, vysledek, &pruchody);
  EXPECT_EQ(pruchody, 2);
  EXPECT_EQ(vysledek.y, 5600000.0L - 0.25L - 5000000.0L);
}

}  // namespace
