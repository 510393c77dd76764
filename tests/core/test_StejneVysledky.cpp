// What makes long conversions fast must not show: the flags the caller sees,
// the results to the bit and the error reported stay those of the plain
// computation, point by point.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr int kSledovane = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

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
  TParametry velky = testy::Puvodni();
  velky.rx_bw = 1e6L;
  velky.ry_bw = -3e5L;
  velky.m_bw = -0.5L;
  TParametry nan = testy::Puvodni();
  nan.rz_bw = kNaN;
  TParametry signalni = testy::Puvodni();  // working it out raises the invalid flag
  signalni.ry_bw = std::numeric_limits<Extended>::signaling_NaN();
  const TParametry klice[] = {testy::Puvodni(), nulovy, velky, nan, signalni};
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

// --- Long lists, spread over threads

// Long enough to be cut into segments on any machine with more than one core.
constexpr int kBodu = 20000;

TNastaveni Nastaveni(int odkud, int formatOdkud, int kam, int formatKam, int polednik = polGreenwich) {
  TNastaveni n;
  n.system_vstup = odkud;
  n.format_vstup = formatOdkud;
  n.polednik_vstup = polednik;
  n.system_vystup = kam;
  n.format_vystup = formatKam;
  n.polednik_vystup = polednik;
  return n;
}

// Points over the country in the input form of the settings.
TSeznam Body(const TNastaveni& n) {
  TSeznam s(kBodu);
  for (int i = 0; i < kBodu; ++i) {
    TBod& b = s.body[static_cast<std::size_t>(i)];
    b.cislo = "P" + std::to_string(i);
    const Extended u = (i % 173) / 173.0L, v = (i % 211) / 211.0L;
    if (n.system_vstup == sysJTSK) {
      b.x = 940000.0L + 280000.0L * u;
      b.y = 440000.0L + 460000.0L * v;
      b.z = 150.0L + i % 1400;
    } else if (n.format_vstup == fmtBLH) {
      b.x = 48.6L + 2.4L * u;
      b.y = 12.1L + 6.7L * v + (n.polednik_vstup == polFerro ? 17.666666667L : 0.0L);
      b.z = 150.0L + i % 1400;
    } else {
      b.x = 3900000.0L + 200000.0L * u;
      b.y = 850000.0L + 500000.0L * v;
      b.z = 4820000.0L + 150000.0L * u;
    }
  }
  return s;
}

using Prevod = std::function<TSeznam(const TSeznam&, TNastaveni, TParametry)>;

TSeznam Klicem(const TSeznam& vstup, TNastaveni n, TParametry p) {
  return PrevedZBesselXYZ(PrevedNaBesselXYZ(vstup, n, p), n, p);
}

// The list in slices too short to be cut into segments: each slice goes
// through the plain loop on the calling thread.
TSeznam PoKusech(const Prevod& prevod, const TSeznam& vstup, const TNastaveni& n, const TParametry& p) {
  constexpr std::size_t kKus = 1999;
  TSeznam vysledek;
  for (std::size_t od = 0; od < vstup.body.size(); od += kKus) {
    TSeznam kus;
    kus.body.assign(vstup.body.begin() + static_cast<std::ptrdiff_t>(od),
                    vstup.body.begin() + static_cast<std::ptrdiff_t>(std::min(od + kKus, vstup.body.size())));
    const TSeznam prevedeny = prevod(kus, n, p);
    vysledek.body.insert(vysledek.body.end(), prevedeny.body.begin(), prevedeny.body.end());
  }
  return vysledek;
}

struct PripadPrevodu {
  const char* metoda;
  Prevod prevod;
  TNastaveni nastaveni;
};

TEST(PrevodPoUsecich, JakoProstaSmycka) {
  const PripadPrevodu pripady[] = {
      {"global key", Klicem, Nastaveni(sysWGS84, fmtBLH, sysJTSK, fmtXYH)},
      {"global key", Klicem, Nastaveni(sysJTSK, fmtXYH, sysWGS84, fmtBLH)},
      {"global key", Klicem, Nastaveni(sysWGS84, fmtBLH, sysBessel, fmtBLH, polFerro)},
      {"global key", Klicem, Nastaveni(sysBessel, fmtXYZ, sysWGS84, fmtXYZ)},
      {"global key", Klicem, Nastaveni(sysWGS84, fmtXYZ, sysWGS84, fmtBLH)},
      {"Jung", PrevedDotransformaci, Nastaveni(sysWGS84, fmtBLH, sysJTSK, fmtXYH, polFerro)},
      {"Jung", PrevedDotransformaci, Nastaveni(sysJTSK, fmtXYH, sysWGS84, fmtBLH)},
      {"Jung", PrevedDotransformaci, Nastaveni(sysJTSK, fmtXYH, sysWGS84, fmtXYZ)},
      {"ETRF2000", PrevedETRF2000, Nastaveni(sysWGS84, fmtBLH, sysJTSK, fmtXYH)},
      {"ETRF2000", PrevedETRF2000, Nastaveni(sysWGS84, fmtXYZ, sysJTSK, fmtXYH)},
      {"ETRF2000", PrevedETRF2000, Nastaveni(sysJTSK, fmtXYH, sysWGS84, fmtBLH, polFerro)},
  };
  const TParametry p = testy::Puvodni();
  for (const PripadPrevodu& c : pripady) {
    const TSeznam vstup = Body(c.nastaveni);
    const TSeznam cely = c.prevod(vstup, c.nastaveni, p), poKusech = PoKusech(c.prevod, vstup, c.nastaveni, p);
    ASSERT_EQ(cely.body.size(), poKusech.body.size());
    for (std::size_t i = 0; i < cely.body.size(); ++i) {
      StejnyBod(cely.body[i], poKusech.body[i],
                std::string(c.metoda) + ", " + PopisPrevodu(c.nastaveni, kBodu) + ", point " + std::to_string(i));
      if (HasFailure()) return;
    }
  }
}

// Two faulty points far apart, in either order: the error is that of the
// point that comes first in the list, whichever segment meets its fault first.
TEST(PrevodPoUsecich, ChybaPrvnihoVadnehoBodu) {
  const TNastaveni zBessela = Nastaveni(sysBessel, fmtXYZ, sysJTSK, fmtXYH);
  const TNastaveni zJTSK = Nastaveni(sysJTSK, fmtXYH, sysBessel, fmtXYZ);
  const TNastaveni zWGS = Nastaveni(sysWGS84, fmtBLH, sysJTSK, fmtXYH);
  const TBod stred{"", 0.0L, 0.0L, 0.0L};          // geocentre: latitude 0/0; S-JTSK origin: K/0
  const TBod daleko{"", 1e4000L, 0.0L, 0.0L};      // its square overflows
  const TBod nicota{"", kNaN, 600000.0L, 300.0L};  // no number at all
  const TBod vysoko{"", 50.0L, 15.0L, 1e4000L};    // a height whose square overflows
  // Values that no routine touches on the way from Bessel to Bessel.
  const TNastaveni beze = Nastaveni(sysBessel, fmtXYZ, sysBessel, fmtXYZ);
  const TBod nekonecno{"", 1.0L, std::numeric_limits<Extended>::infinity(), 2.0L};
  struct Pripad {
    const char* popis;
    Prevod prevod;
    TNastaveni nastaveni;
    std::size_t prvni, druhy;
    TBod vadnyPrvni, vadnyDruhy;
    const std::type_info& chyba;
  };
  const Pripad pripady[] = {
      {"key: geocentre first", Klicem, zBessela, 300, 17000, stred, daleko, typeid(ChybaNaBode<NeplatnaOperace>)},
      {"key: far point first", Klicem, zBessela, 300, 17000, daleko, stred, typeid(ChybaNaBode<Preteceni>)},
      {"key: both in the last segment", Klicem, zBessela, 19998, 19999, daleko, stred, typeid(ChybaNaBode<Preteceni>)},
      {"key: S-JTSK origin first", Klicem, zJTSK, 5, 12000, stred, nicota, typeid(ChybaNaBode<DeleniNulou>)},
      {"key: NaN first", Klicem, zJTSK, 5, 12000, nicota, stred, typeid(ChybaNaBode<NeplatnaOperace>)},
      {"copied: NaN first", Klicem, beze, 1000, 15000, nicota, nekonecno, typeid(ChybaNaBode<NeplatnaOperace>)},
      {"copied: infinity first", Klicem, beze, 1000, 15000, nekonecno, nicota, typeid(ChybaNaBode<Preteceni>)},
      {"Jung: NaN first", PrevedDotransformaci, zWGS, 2500, 18000, nicota, vysoko,
       typeid(ChybaNaBode<NeplatnaOperace>)},
      {"Jung: height first", PrevedDotransformaci, zWGS, 2500, 18000, vysoko, nicota, typeid(ChybaNaBode<Preteceni>)},
      {"ETRF2000: NaN first", PrevedETRF2000, zWGS, 7, 9000, nicota, vysoko, typeid(ChybaNaBode<NeplatnaOperace>)},
      {"ETRF2000: height first", PrevedETRF2000, zWGS, 7, 9000, vysoko, nicota, typeid(ChybaNaBode<Preteceni>)},
  };
  const TParametry p = testy::Puvodni();
  for (const Pripad& c : pripady) {
    TSeznam vstup = Body(c.nastaveni);
    vstup.body[c.prvni] = c.vadnyPrvni;
    vstup.body[c.druhy] = c.vadnyDruhy;
    vstup.body[c.prvni].cislo = "první vadný";
    vstup.body[c.druhy].cislo = "druhý vadný";
    try {
      c.prevod(vstup, c.nastaveni, p);
      ADD_FAILURE() << c.popis << ": no error";
    } catch (const ChybaAritmetiky& e) {
      // The error of its kind, which also names the point it stopped on.
      EXPECT_EQ(typeid(e), c.chyba) << c.popis << ": " << e.what();
      const auto* misto = dynamic_cast<const MistoVSeznamu*>(&e);
      ASSERT_NE(misto, nullptr) << c.popis;
      EXPECT_EQ(misto->Index(), c.prvni) << c.popis;
      EXPECT_EQ(misto->Cislo(), "první vadný") << c.popis;
    }
  }
}

}  // namespace
