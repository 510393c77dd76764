// What makes long conversions fast must not show: the flags the caller sees,
// the results to the bit and the error reported stay those of the plain
// computation, point by point.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr int kSledovane = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

TParametry Vychozi() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

// The result and the error of one call: the error's type name, or "".
template <typename Rutina>
std::string Proved(Rutina rutina, TBod& vysledek) {
  try {
    rutina(vysledek);
  } catch (const ChybaAritmetiky& e) {
    return typeid(e).name();
  }
  return "";
}

void StejnyBod(const TBod& a, const TBod& b, const std::string& popis) {
  // As values and as signs, so that -0 and 0 differ too.
  EXPECT_EQ(a, b) << popis;
  EXPECT_EQ(std::signbit(a.x), std::signbit(b.x)) << popis;
  EXPECT_EQ(std::signbit(a.y), std::signbit(b.y)) << popis;
  EXPECT_EQ(std::signbit(a.z), std::signbit(b.z)) << popis;
}

// A geodetic routine leaves the caller's watched flags exactly as they were,
// whether it succeeds or fails, and whichever were raised before.
TEST(PriznakyVolajiciho, PoRutineBezeZmeny) {
  const TBod dobry{"", 3962181.0L, 1013470.0L, 4860100.0L};
  const TBod stred{"", 0.0L, 0.0L, 0.0L};  // latitude 0/0: the routine fails
  struct Pripad {
    const char* popis;
    int predtim;
    TBod bod;
  };
  const Pripad pripady[] = {
      {"none before, success", 0, dobry},
      {"none before, failure", 0, stred},
      {"division by zero before, success", FE_DIVBYZERO, dobry},
      {"overflow and invalid before, failure", FE_OVERFLOW | FE_INVALID, stred},
  };
  for (const Pripad& p : pripady) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(p.predtim);
    TBod v;
    try {
      XYZnaBLH(p.bod, v, 6377397.1551L, 6356078.9629L);
    } catch (const ChybaAritmetiky&) {
    }
    EXPECT_EQ(std::fetestexcept(kSledovane), p.predtim) << p.popis;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// A key made ready once gives Helmert's result to the bit, and its errors,
// for keys that work out cleanly and for those that do not.
TEST(KlicHelmert, JakoHelmert) {
  TParametry nulovy{};
  TParametry velky = Vychozi();
  velky.rx_bw = 1e6L;
  velky.ry_bw = -3e5L;
  velky.m_bw = -0.5L;
  TParametry nan = Vychozi();
  nan.rz_bw = kNaN;
  TParametry signalni = Vychozi();  // working it out raises the invalid flag
  signalni.ry_bw = std::numeric_limits<Extended>::signaling_NaN();
  const TParametry klice[] = {Vychozi(), nulovy, velky, nan, signalni};
  const TBod body[] = {
      {"A", 3962181.25L, 1013470.5L, 4860100.125L},
      {"B", -0.0L, 0.0L, -0.0L},
      {"C", 1e-300L, -1e300L, 7.0L},
      {"D", 1e4931L, 1e4931L, 1e4931L},  // overflows
      {"E", kNaN, 1.0L, 2.0L},
  };
  for (std::size_t k = 0; k < std::size(klice); ++k) {
    const TKlicHelmert klic = PripravKlic(klice[k]);
    EXPECT_EQ(klic.pripraven, k != 4) << "key " << k;
    for (const TBod& bod : body) {
      const std::string popis = "key " + std::to_string(k) + ", point " + bod.cislo;
      TBod ocekavany{"x", 1, 2, 3}, vysledek{"x", 1, 2, 3};
      const std::string chyba = Proved([&](TBod& v) { Helmert(bod, klice[k], v); }, ocekavany);
      const std::string chybaKlice = Proved([&](TBod& v) { Helmert(bod, klic, v); }, vysledek);
      EXPECT_EQ(chybaKlice, chyba) << popis;
      StejnyBod(vysledek, ocekavany, popis);
    }
  }
}

}  // namespace
