#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "core/Mocnina.h"
#include "tests/PomuckyTestu.h"

namespace {

using Q = __float128;
using testy::JednotekOdPresne;

// The exponents of the Krovak projection, n and 1/n as published.
constexpr Extended kN = 0.97992470462083L;
constexpr Extended kJednaLomenoN = 1.02048656930936L;

// Against quad precision over the ratios the projection meets and beyond;
// the C library's powl gives at most 0.90 units there.
TEST(Mocnina, PresnostNaPomerechProjekce) {
  double nejvetsi = 0;
  for (int i = 0; i <= 100000; ++i) {
    const Extended x = 0.6L + 0.6L * i / 100000;
    for (const Extended y : {kN, kJednaLomenoN}) {
      nejvetsi = std::max(nejvetsi, JednotekOdPresne(Mocnina(x, y), powq(static_cast<Q>(x), static_cast<Q>(y))));
    }
  }
  EXPECT_LE(nejvetsi, 1.2);
}

// Outside the range computed here the value and the raised flags are the C
// library's, a NaN's (none) included; the inexact flag aside, which the
// logarithm that decides may raise for an exact power.
TEST(Mocnina, JinakHodnotaKnihovny) {
  constexpr int kPriznaky = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  struct Pripad {
    Extended x, y;
  };
  for (const Pripad& p : {Pripad{2.0L, kN}, Pripad{0.25L, 3.0L}, Pripad{1e300L, kN}, Pripad{0.0L, kN},
                          Pripad{-0.0L, kN}, Pripad{-0.9L, kN}, Pripad{0.9L, 1e6L}, Pripad{inf, kN},
                          Pripad{0.9L, inf}, Pripad{nan, kN}, Pripad{0.9L, nan}, Pripad{1.0L, nan}}) {
    volatile Extended x = p.x, y = p.y;
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended nase = Mocnina(x, y);
    const int nasePriznaky = std::fetestexcept(kPriznaky);
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended knihovna = std::pow(x, y);
    EXPECT_EQ(nasePriznaky, std::fetestexcept(kPriznaky)) << p.x << " " << p.y;
    if (std::isnan(knihovna)) {
      EXPECT_TRUE(std::isnan(nase)) << p.x << " " << p.y;
    } else {
      EXPECT_EQ(nase, knihovna) << p.x << " " << p.y;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isnan(Mocnina(-0.9L, kN)));
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(Mocnina(1.0L, kN), 1.0L);
}

}  // namespace
