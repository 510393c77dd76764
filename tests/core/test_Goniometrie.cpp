#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/Goniometrie.h"
#include "tests/PomuckyTestu.h"

namespace {

using Q = __float128;
using testy::JednotekOdPresne;

struct Nejvetsi {
  double sin = 0, cos = 0, tan = 0, sinCos = 0;
};

// The largest errors over angles od .. po of both signs, on a step that is no
// simple fraction of pi, against quad precision (113 bits).
Nejvetsi Chyby(Extended od, Extended po, int kroku) {
  Nejvetsi n;
  for (int i = 0; i <= kroku; ++i) {
    for (const Extended znamenko : {1.0L, -1.0L}) {
      const Extended x = znamenko * (od + (po - od) * i / kroku);
      const Q q = x;
      Extended s, c;
      SinCos(x, s, c);
      n.sin = std::max(n.sin, JednotekOdPresne(Sin(x), sinq(q)));
      n.cos = std::max(n.cos, JednotekOdPresne(Cos(x), cosq(q)));
      n.tan = std::max(n.tan, JednotekOdPresne(Tan(x), tanq(q)));
      n.sinCos = std::max({n.sinCos, JednotekOdPresne(s, sinq(q)), JednotekOdPresne(c, cosq(q))});
    }
  }
  return n;
}

// Against quad precision from zero to 256 rad, densest over the latitudes
// and the Krovak angles. The C library over (pi/4, 1.6) gives sine 0.52,
// cosine 1.30 and tangent 1.57 units at most.
TEST(Goniometrie, PresnostNaCelemRozsahu) {
  for (const auto& [od, po, kroku] : {std::tuple{0.0L, 0.78539816339744830963L, 100000},
                                      std::tuple{0.78539816339744830963L, 1.6L, 100000},
                                      std::tuple{1.6L, 256.0L, 100000}}) {
    const Nejvetsi n = Chyby(od, po, kroku);
    EXPECT_LE(n.sin, 1.0) << od;
    EXPECT_LE(n.cos, 1.0) << od;
    EXPECT_LE(n.sinCos, 1.0) << od;
    EXPECT_LE(n.tan, 1.6) << od;
  }
}

// Where the reduction here would lose bits, and beyond it, the value is the
// C library's to the bit; so is the tangent up to pi/4.
TEST(Goniometrie, JinakHodnotaKnihovny) {
  const Extended pulPi = 1.5707963267948966192L;
  const Extended uhly[] = {pulPi,
                           std::nextafter(pulPi, 0.0L),
                           2 * pulPi,
                           3 * pulPi + 1e-7L,  // within 2^-20 of 3 pi/2
                           256.5L,
                           1e6L,
                           1e300L};
  for (const Extended u : uhly) {
    for (const Extended x : {u, -u}) {
      Extended s, c;
      SinCos(x, s, c);
      EXPECT_EQ(Sin(x), std::sin(x)) << x;
      EXPECT_EQ(Cos(x), std::cos(x)) << x;
      EXPECT_EQ(Tan(x), std::tan(x)) << x;
      EXPECT_EQ(s, std::sin(x)) << x;
      EXPECT_EQ(c, std::cos(x)) << x;
    }
  }
  for (const Extended x : {0.0L, 1e-30L, 0.5L, -0.78539816339744830963L}) EXPECT_EQ(Tan(x), std::tan(x)) << x;
  // Zero keeps its sign, as in the C library.
  EXPECT_TRUE(std::signbit(Sin(-0.0L)));
  EXPECT_EQ(Cos(-0.0L), 1.0L);
}

// The flags one call raises, from none.
template <typename F>
int Priznaky(F f) {
  std::feclearexcept(FE_ALL_EXCEPT);
  f();
  const int priznaky = std::fetestexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  return priznaky;
}

// An angle that is no number gives no number; an argument handed to the C
// library raises the C library's flags and no other (for a quiet NaN none,
// for an infinity the invalid flag).
TEST(Goniometrie, MimoRozsahPriznakyKnihovny) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  for (const Extended x : {inf, -inf, nan}) {
    Extended s, c;
    SinCos(x, s, c);
    EXPECT_TRUE(std::isnan(Sin(x)) && std::isnan(Cos(x)) && std::isnan(Tan(x)) && std::isnan(s) && std::isnan(c));
  }
  for (const Extended x : {nan, -nan, inf, -inf, 300.0L, 1e30L, 0x1p-70L}) {
    volatile Extended v = x;
    Extended s, c;
    const int sinKnihovny = Priznaky([&] { s = std::sin(v); });
    EXPECT_EQ(Priznaky([&] { s = Sin(v); }), sinKnihovny) << x;
    EXPECT_EQ(Priznaky([&] { c = Cos(v); }), Priznaky([&] { c = std::cos(v); })) << x;
    EXPECT_EQ(Priznaky([&] { SinCos(v, s, c); }), sinKnihovny | Priznaky([&] { c = std::cos(v); })) << x;
    EXPECT_EQ(Priznaky([&] { s = Tan(v); }), Priznaky([&] { s = std::tan(v); })) << x;
    EXPECT_EQ(Priznaky([&] { s = Atan(v); }), Priznaky([&] { s = std::atan(v); })) << x;
    if (std::isnan(x)) {
      EXPECT_EQ(sinKnihovny, 0);
    }
    if (std::isinf(x)) {
      EXPECT_EQ(sinKnihovny, FE_INVALID);
    }
  }
}

// Signs and quadrants: sin(-x) = -sin x, cos(-x) = cos x, and the values
// known exactly enough at the quadrants' middles.
TEST(Goniometrie, KvadrantyAZnamenka) {
  const Extended pi = 3.1415926535897932385L;
  struct Pripad {
    Extended x, sin, cos;
  };
  const Extended h = 0.70710678118654752440L;  // sqrt(2)/2
  for (const Pripad& p : {Pripad{3 * pi / 4, h, -h}, Pripad{5 * pi / 4, -h, -h}, Pripad{7 * pi / 4, -h, h},
                          Pripad{9 * pi / 4, h, h}, Pripad{2 * pi / 3, 0.86602540378443864676L, -0.5L}}) {
    EXPECT_NEAR(Sin(p.x), p.sin, 1e-18L) << p.x;
    EXPECT_NEAR(Cos(p.x), p.cos, 1e-18L) << p.x;
    EXPECT_NEAR(Tan(p.x), p.sin / p.cos, 1e-17L) << p.x;
    EXPECT_EQ(Sin(-p.x), -Sin(p.x));
    EXPECT_EQ(Cos(-p.x), Cos(p.x));
    EXPECT_EQ(Tan(-p.x), -Tan(p.x));
  }
}

// The arctangent over the table's range, 1/4 .. 16, both signs, against quad
// precision (the C library: 0.64 units at most there), and the C library's
// value to the bit outside it.
TEST(Goniometrie, ArkustangensMaPresnostKnihovny) {
  double nejvetsi = 0;
  for (int i = 0; i <= 200000; ++i) {
    const Extended x = 0.25L + 15.75L * i / 200000;
    for (const Extended v : {x, -x}) nejvetsi = std::max(nejvetsi, JednotekOdPresne(Atan(v), atanq(static_cast<Q>(v))));
  }
  EXPECT_LE(nejvetsi, 0.6);
  const Extended inf = std::numeric_limits<Extended>::infinity();
  for (const Extended x : {0.0L, 1e-30L, 0.2499999L, 16.000001L, 1e30L, inf}) {
    EXPECT_EQ(Atan(x), std::atan(x)) << x;
    EXPECT_EQ(Atan(-x), std::atan(-x)) << x;
  }
  EXPECT_TRUE(std::isnan(Atan(std::numeric_limits<Extended>::quiet_NaN())));
}

}  // namespace
