/*
 * Tests the interpolation routines: Lagrange along one axis, bilinear over a four-corner cell,
 * bicubic over a 4x4 node grid, and the block forms that take arrays in place of a point list. The
 * helpers sample a function on fixed nodes into a TSeznam, and Blok and Dvojblok copy such a list
 * into TBlok4x4 or TBlok4x4x2, so that list and block results can be compared to the bit. The
 * tests check exact values at nodes and reproduction of polynomials of the matching degree. They
 * also check which fields of the result are written, and that short lists, zero divisors, NaN and
 * overflow throw while leaving the result as it was. Dolu is checked against std::floor in all
 * four rounding modes.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/Chyby.h"
#include "core/Interpolace.h"

namespace {

using Funkce = std::function<Extended(Extended, Extended)>;

// Nodes on lines of constant x (outer) listed along y (inner), as the grid
// lookups build them; the spacing is uneven on purpose.
const Extended kX[4] = {-1.5L, 0.25L, 1.0L, 3.0L};
// Both kX and kY rise strictly, so no two grid lines coincide; tests that need a zero divisor
// build their own lists.
const Extended kY[4] = {10.0L, 10.5L, 12.0L, 12.25L};

// Point 4*g+k holds x = kX[g] and y = kY[k], so the x of line g is at index 4*g and the y values
// are at indices 0..3, which is how Blok reads them.
TSeznam Uzly16(const Funkce& f) {
  TSeznam body(0);
  for (Extended x : kX)
    for (Extended y : kY) body.PridejBod({"", x, y, f(x, y)});
  return body;
}

// Corner order P0 (x0,y0), P1 (x0,y1), P2 (x1,y0), P3 (x1,y1), the order the bilinear cases and
// TBunka use.
TSeznam Rohy(Extended x0, Extended y0, Extended x1, Extended y1, const Extended (&z)[4]) {
  TSeznam body(0);
  body.PridejBod({"", x0, y0, z[0]});
  body.PridejBod({"", x0, y1, z[1]});
  body.PridejBod({"", x1, y0, z[2]});
  body.PridejBod({"", x1, y1, z[3]});
  return body;
}

// The target's z of 99 is never expected back, so a pass cannot come from the target's z being
// copied.
Extended Bikubicky(const TSeznam& body, Extended x, Extended y) {
  TBod vysledek;
  InterpolujBikubicky(body, {"cil", x, y, 99.0L}, vysledek);
  return vysledek.z;
}

// --- InterpolujLagrange -----------------------------------------------------

TEST(InterpolujLagrange, UzelDavaPresneSvouHodnotu) {
  TSeznam body(0);
  const Extended z[4] = {0.1L, -7.3L, 1e-9L, 123456.789L};
  // All nodes share x = 0 and differ in y; the call below interpolates along y while the target's
  // x is 5, so the target's x plays no part in the value.
  for (int a = 0; a < 4; ++a) body.PridejBod({"", 0.0L, kY[a], z[a]});
  for (int a = 0; a < 4; ++a) {
    TBod vysledek;
    InterpolujLagrange(body, {"", 5.0L, kY[a], 0.0L}, false, vysledek);
    // Exact equality: at a node the weights must give that node's value with no rounding from the
    // other nodes.
    EXPECT_EQ(vysledek.z, z[a]) << a;
  }
}

struct PripadLagrange {
  const char* popis;
  // true interpolates along x, false along y.
  bool smer;
  Extended t;  // the target's coordinate along the axis
};

class LagrangeKubika : public ::testing::TestWithParam<PripadLagrange> {};

// A cubic in the axis coordinate is reproduced, also outside the nodes' span.
TEST_P(LagrangeKubika, ReprodukujeKubikuAZapiseOsy) {
  const auto& p = GetParam();
  // Four nodes fix a unique cubic, so Lagrange reproduces this one up to rounding, outside the
  // nodes as well; the tolerance is relative, 1e-15 of 1 + |f|.
  const auto f = [](Extended t) { return 2.0L - 3.0L * t + 0.5L * t * t - 0.25L * t * t * t; };
  TSeznam body(0);
  // Along x the nodes' y differ: the result takes node 0's y, not the target's.
  for (int a = 0; a < 4; ++a)
    body.PridejBod(p.smer ? TBod{"", kX[a], 100.0L + a, f(kX[a])} : TBod{"", -50.0L - a, kX[a], f(kX[a])});
  const TBod cil = p.smer ? TBod{"c", p.t, 7.0L, 0.0L} : TBod{"c", 7.0L, p.t, 0.0L};
  TBod vysledek{"puvodni", 0.0L, 0.0L, 0.0L};
  InterpolujLagrange(body, cil, p.smer, vysledek);
  EXPECT_NEAR(vysledek.z, f(p.t), 1e-15L * (1.0L + std::fabs(f(p.t))));
  // The number is left unchanged: only the coordinates and z are written.
  EXPECT_EQ(vysledek.cislo, "puvodni");
  if (p.smer) {
    EXPECT_EQ(vysledek.x, p.t);
    EXPECT_EQ(vysledek.y, 100.0L);
  } else {
    EXPECT_EQ(vysledek.x, -50.0L);
    EXPECT_EQ(vysledek.y, p.t);
  }
}

// The nodes span -1.5 .. 3, so 0.6 and 2.2 lie inside, while 5.5 and -4.0 are extrapolated.
INSTANTIATE_TEST_SUITE_P(Pripady, LagrangeKubika,
                         ::testing::Values(PripadLagrange{"podel x uvnitr", true, 0.6L},
                                           PripadLagrange{"podel y uvnitr", false, 2.2L},
                                           PripadLagrange{"podel x extrapolace", true, 5.5L},
                                           PripadLagrange{"podel y extrapolace", false, -4.0L}));

TEST(InterpolujLagrange, NadbytecneUzlyNecte) {
  TSeznam body(0);
  for (int a = 0; a < 4; ++a) body.PridejBod({"", kX[a], 0.0L, 1.0L});
  // A fifth node with NaN: reading it would make the result NaN, so a result near 1 shows that
  // only the first four nodes are read.
  body.PridejBod({"", kX[0], 0.0L, std::numeric_limits<Extended>::quiet_NaN()});
  TBod vysledek;
  InterpolujLagrange(body, {"", 0.7L, 0.0L, 0.0L}, true, vysledek);
  EXPECT_NEAR(vysledek.z, 1.0L, 1e-17L);
}

// --- InterpolujBikubicky ----------------------------------------------------

TEST(InterpolujBikubicky, KazdyUzelDavaPresneSvouHodnotu) {
  // Not a polynomial, so only the node values themselves can be expected exactly.
  const auto f = [](Extended x, Extended y) { return std::sin(3.0L * x) + std::cos(y * y) * 10.0L; };
  const TSeznam body = Uzly16(f);
  for (Extended x : kX)
    for (Extended y : kY) EXPECT_EQ(Bikubicky(body, x, y), f(x, y)) << x << " " << y;
}

struct PripadBikubicky {
  const char* popis;
  Funkce f;
};

class BikubickyPolynom : public ::testing::TestWithParam<PripadBikubicky> {};

// Values of degree at most three in each coordinate are reproduced, inside
// the nodes' span and extrapolated beyond it.
TEST_P(BikubickyPolynom, Reprodukuje) {
  const TSeznam body = Uzly16(GetParam().f);
  // (0.3, 11.1) lies inside, (-1.5, 10.2) on the first x line, and (2.9, 12.2) inside near the far
  // corner; (4, 13) and (-2, 9) lie beyond both spans.
  const Extended cile[][2] = {{0.3L, 11.1L}, {-1.5L, 10.2L}, {2.9L, 12.2L}, {4.0L, 13.0L}, {-2.0L, 9.0L}};
  for (const auto& c : cile) {
    const Extended ocekavano = GetParam().f(c[0], c[1]);
    EXPECT_NEAR(Bikubicky(body, c[0], c[1]), ocekavano, 1e-14L * (1.0L + std::fabs(ocekavano))) << c[0] << " " << c[1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, BikubickyPolynom,
    ::testing::Values(PripadBikubicky{"konstanta", [](Extended, Extended) { return 44.27L; }},
                      PripadBikubicky{"rovina", [](Extended x, Extended y) { return 0.5L - 2.0L * x + 0.125L * y; }},
                      PripadBikubicky{"bikubika", [](Extended x, Extended y) {
                                        const Extended v = y - 11.0L;
                                        // Degree three in x and in v = y - 11, including the x^3
                                        // v^3 term, the highest the bicubic form holds.
                                        return 1.0L + x * x * x * v * v * v - 2.0L * x * x * v + 0.3L * v * v * v - x;
                                      }}));

TEST(InterpolujBikubicky, ZapiseCilovouPolohuANechaCislo) {
  TSeznam body = Uzly16([](Extended x, Extended y) { return x + y; });
  // x + y is reproduced, so the expected z at (0.5, 11) is 11.5.
  body.PridejBod({"", 0.0L, 0.0L, std::numeric_limits<Extended>::quiet_NaN()});  // surplus, not read
  TBod vysledek{"puvodni", 0.0L, 0.0L, 0.0L};
  const TBod cil{"cil", 0.5L, 11.0L, 3.0L};
  InterpolujBikubicky(body, cil, vysledek);
  EXPECT_EQ(vysledek.cislo, "puvodni");
  EXPECT_EQ(vysledek.x, 0.5L);
  EXPECT_EQ(vysledek.y, 11.0L);
  EXPECT_NEAR(vysledek.z, 11.5L, 1e-15L);
  // The routine does not change the list: it still holds 17 points.
  EXPECT_EQ(body.pocet(), 17);
}

// --- InterpolujBilinearne ---------------------------------------------------

struct PripadBilinearni {
  const char* popis;
  Extended x, y;
  Extended ocekavano;
};

class BilinearniBunka : public ::testing::TestWithParam<PripadBilinearni> {};

// Cell x 2..6, y 10..11 with corners 1, 2, 3, 5 (P0 .. P3).
TEST_P(BilinearniBunka, Hodnota) {
  const auto& p = GetParam();
  // Corner values 1, 2, 3, 5 at (2,10), (2,11), (6,10), (6,11).
  const TSeznam body = Rohy(2.0L, 10.0L, 6.0L, 11.0L, {1.0L, 2.0L, 3.0L, 5.0L});
  const TBod cil{"cil", p.x, p.y, -1.0L};
  // Every field starts different from the target; the bilinear routine writes the target's number
  // as well as its coordinates.
  TBod vysledek{"jiny", 9.0L, 9.0L, 9.0L};
  InterpolujBilinearne(body, cil, vysledek);
  EXPECT_NEAR(vysledek.z, p.ocekavano, 1e-17L) << p.popis;
  EXPECT_EQ(vysledek.cislo, "cil");
  EXPECT_EQ(vysledek.x, p.x);
  EXPECT_EQ(vysledek.y, p.y);
}

// At the middle a = b = 0.5, so z = (1+2+3+5)/4 = 2.75. For "extrapolace", a = 1.5 and b = 2 give
// weights 0.5, -1, -1.5, 3, so z = 0.5 - 2 - 4.5 + 15 = 9.
INSTANTIATE_TEST_SUITE_P(
    Pripady, BilinearniBunka,
    ::testing::Values(PripadBilinearni{"P0", 2.0L, 10.0L, 1.0L}, PripadBilinearni{"P1", 2.0L, 11.0L, 2.0L},
                      PripadBilinearni{"P2", 6.0L, 10.0L, 3.0L}, PripadBilinearni{"P3", 6.0L, 11.0L, 5.0L},
                      PripadBilinearni{"stred", 4.0L, 10.5L, 2.75L},
                      PripadBilinearni{"hrana x0: jen P0 a P1", 2.0L, 10.25L, 1.25L},
                      // weights 0.09, 0.81, 0.01, 0.09 at a = 0.1 along x, b = 0.9 along y
                      PripadBilinearni{"vahy", 2.4L, 10.9L, 0.09L * 1 + 0.81L * 2 + 0.01L * 3 + 0.09L * 5},
                      PripadBilinearni{"extrapolace", 8.0L, 12.0L, 9.0L}));

TEST(InterpolujBilinearne, ReprodukujeBilinearniFunkciACteJenP0aP3) {
  // Bilinear in x and y, the xy term included, so it is reproduced to 1e-17 even at (-3, 9)
  // outside the cell.
  const auto f = [](Extended x, Extended y) { return 0.7L - 1.5L * x + 0.25L * y + 0.125L * x * y; };
  TSeznam body = Rohy(-1.0L, 3.0L, 2.0L, 7.0L, {f(-1, 3), f(-1, 7), f(2, 3), f(2, 7)});
  // The coordinates of P1 and P2 are not read.
  body.body[1].x = body.body[1].y = body.body[2].x = body.body[2].y = std::numeric_limits<Extended>::quiet_NaN();
  for (const auto& c : {std::pair{0.0L, 4.0L}, std::pair{1.9L, 6.1L}, std::pair{-3.0L, 9.0L}}) {
    TBod vysledek;
    InterpolujBilinearne(body, {"", c.first, c.second, 0.0L}, vysledek);
    EXPECT_NEAR(vysledek.z, f(c.first, c.second), 1e-17L);
  }
}

// --- Faults: a short list or a zero divisor never gives a result -----------

TEST(Interpolace, KratkySeznamHlasiRozsah) {
  // Three points are too few for Lagrange and bilinear, and fifteen too few for bicubic.
  TSeznam tri(0);
  for (int a = 0; a < 3; ++a) tri.PridejBod({"", kX[a], kY[a], 1.0L});
  const TSeznam patnact = [] {
    TSeznam s = Uzly16([](Extended, Extended) { return 1.0L; });
    s.body.pop_back();
    return s;
  }();
  const TBod puvodni{"nezmeneno", 1.0L, 2.0L, 3.0L};
  TBod vysledek = puvodni;
  EXPECT_THROW(InterpolujLagrange(tri, {}, true, vysledek), ChybaRozsahu);
  EXPECT_THROW(InterpolujBilinearne(tri, {}, vysledek), ChybaRozsahu);
  EXPECT_THROW(InterpolujBikubicky(patnact, {}, vysledek), ChybaRozsahu);
  // The result still equals puvodni: the range check comes before anything is written, and the
  // empty targets are never read.
  EXPECT_EQ(vysledek, puvodni);
}

TEST(Interpolace, ShodneSouradniceNeboNeplatnaHodnotaHlasiAritmetiku) {
  const TBod puvodni{"nezmeneno", 1.0L, 2.0L, 3.0L};
  TBod vysledek = puvodni;

  TSeznam shodne(0);
  // Two nodes at x = 1 give a zero difference between node coordinates; the check holds both
  // between nodes and exactly on the duplicated node.
  for (Extended x : {0.0L, 1.0L, 1.0L, 2.0L}) shodne.PridejBod({"", x, 0.0L, 1.0L});
  EXPECT_THROW(InterpolujLagrange(shodne, {"", 0.5L, 0.0L, 0.0L}, true, vysledek), ChybaAritmetiky);
  EXPECT_THROW(InterpolujLagrange(shodne, {"", 1.0L, 0.0L, 0.0L}, true, vysledek), ChybaAritmetiky);

  // x0 equals x1, so the cell has zero width along x.
  const TSeznam nulova = Rohy(1.0L, 0.0L, 1.0L, 1.0L, {1.0L, 2.0L, 3.0L, 4.0L});
  EXPECT_THROW(InterpolujBilinearne(nulova, {"", 1.0L, 0.5L, 0.0L}, vysledek), ChybaAritmetiky);

  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const TSeznam bunka = Rohy(0.0L, 0.0L, 1.0L, 1.0L, {1.0L, 2.0L, 3.0L, 4.0L});
  // A target coordinate that is NaN or infinite also throws rather than giving a NaN result.
  EXPECT_THROW(InterpolujBilinearne(bunka, {"", nan, 0.5L, 0.0L}, vysledek), ChybaAritmetiky);
  EXPECT_THROW(InterpolujBilinearne(bunka, {"", inf, 0.5L, 0.0L}, vysledek), ChybaAritmetiky);
  // The nodes on the x = 3 line are NaN.
  const TSeznam sNan = Uzly16([nan](Extended x, Extended) { return x > 2.0L ? nan : 1.0L; });
  EXPECT_THROW(InterpolujBikubicky(sNan, {"", 0.5L, 11.0L, 0.0L}, vysledek), ChybaAritmetiky);
  // None of the six throwing calls wrote to the result.
  EXPECT_EQ(vysledek, puvodni);
}

// --- The block routines: the list routines' value to the bit ----------------

TBlok4x4 Blok(const TSeznam& uzly16) {
  // Copies a Uzly16 list into block form: x from every fourth point, y from the first four, z in
  // list order.
  TBlok4x4 blok;
  for (std::size_t g = 0; g < 4; ++g) {
    blok.x[g] = uzly16.body[4 * g].x;
    blok.y[g] = uzly16.body[g].y;
    for (std::size_t k = 0; k < 4; ++k) blok.z[4 * g + k] = uzly16.body[4 * g + k].z;
  }
  return blok;
}

// Whatever a call throws, by its most derived kind; "" when it returns.
template <class Volani>
std::string Chyba(Volani volani) {
  // Only ChybaAritmetiky and kinds derived from it are caught; any other exception fails the test.
  // The type name lets two calls be compared by kind, not by message.
  try {
    volani();
  } catch (const ChybaAritmetiky& e) {
    return typeid(e).name();
  }
  return "";
}

TEST(InterpolujBikubicky, BlokDavaHodnotuSeznamuNaBit) {
  // Values of no simple form, so that every rounding shows; the targets lie
  // inside, on and beyond the nodes.
  const TSeznam body =
      Uzly16([](Extended x, Extended y) { return std::sin(7.0L * x) * std::exp(y / 9.0L) + 1e-7L * y; });
  // Values of sin(7x)·exp(y/9) leave no exact roundings, so equality below holds only if the block
  // does the same operations in the same order.
  const TBlok4x4 blok = Blok(body);
  for (Extended x : {-1.5L, -0.3L, 0.6180339887L, 1.0L, 2.9999L, 7.0L})
    for (Extended y : {9.0L, 10.0L, 10.123456789L, 11.7L, 12.25L}) {
      TBod vysledek;
      InterpolujBikubicky(body, {"", x, y, 0.0L}, vysledek);
      EXPECT_EQ(InterpolujBikubicky(blok, x, y), vysledek.z) << x << " " << y;
    }
}

TEST(InterpolujBilinearne, BunkaDavaHodnotuSeznamuNaBit) {
  const Extended z[4] = {0.1L, -2.0L / 3.0L, 3.14159L, 1e-5L};
  const TSeznam body = Rohy(2.5L, 10.0L, 6.1L, 11.3L, z);
  // Fields in the order x0, y0, x1, y1, then z for P0..P3, matching Rohy.
  const TBunka bunka{2.5L, 10.0L, 6.1L, 11.3L, {z[0], z[1], z[2], z[3]}};
  for (Extended x : {2.5L, 3.3333L, 6.1L, 9.0L})
    for (Extended y : {10.0L, 10.777L, 12.0L}) {
      TBod vysledek;
      InterpolujBilinearne(body, {"", x, y, 0.0L}, vysledek);
      EXPECT_EQ(InterpolujBilinearne(bunka, x, y), vysledek.z) << x << " " << y;
    }
}

// A fault is reported as the same kind by both forms: coinciding lines, a
// node value that is not a number, a value that overflows far beyond the
// nodes.
TEST(Interpolace, BlokHlasiTutezChybuJakoSeznam) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  // Nodes of ±max/4 that change sign between lines; extrapolated to x = 50 the large cubic weights
  // overflow.
  const Extended velke = std::numeric_limits<Extended>::max() / 4;
  const std::vector<std::pair<const char*, TSeznam>> pripady = {
      {"shodne cary x", [] {
         TSeznam s = Uzly16([](Extended x, Extended y) { return x + y; });
         // Gives the second x line the first line's x, so two grid lines coincide.
         for (std::size_t k = 0; k < 4; ++k) s.body[4 + k].x = s.body[k].x;
         return s;
       }()},
      {"hodnota NaN", Uzly16([nan](Extended x, Extended) { return x > 2.0L ? nan : 1.0L; })},
      {"preteceni", Uzly16([velke](Extended x, Extended) { return x > 0.0L ? velke : -velke; })},
  };
  for (const auto& [popis, body] : pripady) {
    const TBlok4x4 blok = Blok(body);
    TBod vysledek;
    // The target x = 50 lies far beyond the last node at 3.
    const std::string seznam = Chyba([&] { InterpolujBikubicky(body, {"", 50.0L, 11.0L, 0.0L}, vysledek); });
    // The list form must throw in every case; otherwise two empty strings would compare equal and
    // pass.
    EXPECT_NE(seznam, "") << popis;
    EXPECT_EQ(Chyba([&] { InterpolujBikubicky(blok, 50.0L, 11.0L); }), seznam) << popis;
  }
  const TSeznam nulova = Rohy(1.0L, 0.0L, 1.0L, 1.0L, {1.0L, 2.0L, 3.0L, 4.0L});
  const TBunka bunka{1.0L, 0.0L, 1.0L, 1.0L, {1.0L, 2.0L, 3.0L, 4.0L}};
  TBod vysledek;
  const std::string seznam = Chyba([&] { InterpolujBilinearne(nulova, {"", 1.0L, 0.5L, 0.0L}, vysledek); });
  EXPECT_NE(seznam, "");
  EXPECT_EQ(Chyba([&] { InterpolujBilinearne(bunka, 1.0L, 0.5L); }), seznam);
}

TBlok4x4x2 Dvojblok(const TSeznam& prvni, const TSeznam& druha) {
  // Only the first list's coordinates are used; both lists come from Uzly16 and share them.
  const TBlok4x4 a = Blok(prvni), b = Blok(druha);
  TBlok4x4x2 blok;
  for (std::size_t i = 0; i < 4; ++i) {
    blok.x[i] = a.x[i];
    blok.y[i] = a.y[i];
  }
  for (std::size_t i = 0; i < 16; ++i) {
    blok.z[0][i] = a.z[i];
    blok.z[1][i] = b.z[i];
  }
  return blok;
}

TEST(InterpolujBikubicky, DvojiceDavaObeHodnotySeznamuNaBit) {
  const TSeznam dx = Uzly16([](Extended x, Extended y) { return std::cos(5.0L * x) * y / 3.0L; });
  const TSeznam dy = Uzly16([](Extended x, Extended y) { return std::log(y) - x * x / 7.0L; });
  const TBlok4x4x2 blok = Dvojblok(dx, dy);
  for (Extended x : {-1.5L, 0.1L, 2.25L, 5.0L})
    for (Extended y : {10.0L, 11.3L, 13.0L}) {
      TBod vx, vy;
      InterpolujBikubicky(dx, {"", x, y, 0.0L}, vx);
      InterpolujBikubicky(dy, {"", x, y, 0.0L}, vy);
      Extended d[2];
      // One call writes both values, d[0] from the first list and d[1] from the second.
      InterpolujBikubicky(blok, x, y, d);
      EXPECT_EQ(d[0], vx.z) << x << " " << y;
      EXPECT_EQ(d[1], vy.z) << x << " " << y;
    }
}

// A fault in either value, or in both of different kinds: the error of the
// first value's fault, as two calls in order raise it; nothing is written.
TEST(InterpolujBikubicky, DvojiceHlasiChybuPrvniVadneHodnoty) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended velke = std::numeric_limits<Extended>::max() / 4;
  const TSeznam dobra = Uzly16([](Extended x, Extended y) { return x - y; });
  const TSeznam sNan = Uzly16([nan](Extended x, Extended) { return x > 2.0L ? nan : 1.0L; });
  const TSeznam velka = Uzly16([velke](Extended x, Extended) { return x > 0.0L ? velke : -velke; });
  const std::pair<const TSeznam*, const TSeznam*> pripady[] = {
      {&dobra, &sNan}, {&sNan, &dobra}, {&velka, &sNan}, {&sNan, &velka}, {&dobra, &velka}};
  for (const auto& [prvni, druha] : pripady) {
    TBod v;
    // The expected error is the first list's fault, or the second's when the first computes. For
    // {velka, sNan} both fault, and the overflow is expected.
    std::string seznam = Chyba([&] { InterpolujBikubicky(*prvni, {"", 50.0L, 11.0L, 0.0L}, v); });
    if (seznam.empty()) seznam = Chyba([&] { InterpolujBikubicky(*druha, {"", 50.0L, 11.0L, 0.0L}, v); });
    ASSERT_NE(seznam, "");
    // Sentinels 7 and 8 must survive a throwing call.
    Extended d[2] = {7.0L, 8.0L};
    EXPECT_EQ(Chyba([&] { InterpolujBikubicky(Dvojblok(*prvni, *druha), 50.0L, 11.0L, d); }), seznam);
    EXPECT_EQ(d[0], 7.0L);
    EXPECT_EQ(d[1], 8.0L);
  }
}

// The cell index: std::floor's value for every number (but +0 for -0), in
// any rounding mode.
TEST(Interpolace, DoluJakoFloor) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // Includes tiny magnitudes, values a hair below an integer that must not round up, values near
  // 2^62 where halves are still exact, 2^63 + 2 beyond the int64 range, and the infinities.
  const Extended cisla[] = {0.0L, 0.5L, 1.0L, 1.5L, 2.5L, -0.5L, -1.0L, -1.5L, -2.5L, 1e-4000L, -1e-4000L,
                            0.49999999999999999997L, 214.99999999999999999L, 215.0L, -0.99999999999999999995L,
                            0x1p62L - 0.5L, -0x1p62L + 0.5L, 0x1p62L, 0x1p63L + 2.0L, 1e300L, -1e300L, inf, -inf};
  const int puvodni = std::fegetround();
  for (const int rezim : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    // fesetround returns 0 on success; an unsupported mode stops the test here.
    ASSERT_EQ(std::fesetround(rezim), 0);
    for (const Extended q : cisla) EXPECT_EQ(Dolu(q), std::floor(q)) << q << " rezim " << rezim;
    for (int i = -4000; i <= 4000; ++i) {
      // i/16 is exact, and the offset of 1e-12·i puts q just past a multiple of 1/16 in the
      // direction of its sign: for i = -16, q is slightly below -1, so the floor is -2.
      const Extended q = i / 16.0L + 1e-12L * i;
      EXPECT_EQ(Dolu(q), std::floor(q)) << q;
    }
  }
  // Restores the mode so that the NaN check and later tests run in the mode the process had.
  std::fesetround(puvodni);
  EXPECT_TRUE(std::isnan(Dolu(std::numeric_limits<Extended>::quiet_NaN())));
}

}  // namespace
