#include "identical/IdentickeBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::StejneBity;
using testy::Katalog;

constexpr Extended kNekonecno = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// The 80 bits of a value (sign, exponent, mantissa), without the padding of its storage.
bool StejneBity(const TIdentickyBod& a, const TIdentickyBod& b) {
  return StejneBity(a.Y_jtsk, b.Y_jtsk) && StejneBity(a.X_jtsk, b.X_jtsk) && StejneBity(a.X_wgs, b.X_wgs) &&
         StejneBity(a.Y_wgs, b.Y_wgs) && StejneBity(a.Z_wgs, b.Z_wgs) && StejneBity(a.odlehlost, b.odlehlost);
}

TBod Poloha(Extended x, Extended y) {
  TBod bod;
  bod.x = x;
  bod.y = y;
  return bod;
}

// The selection as a search without shortcuts does it: a fresh full scan of
// the catalogue for every half-width until one holds four records.
std::vector<TIdentickyBod> VyberPruchody(const TSeznamBodu& katalog, TBod bod, Extended ohrada, int& pruchody) {
  std::vector<TIdentickyBod> vyber;
  Extended e = ohrada / 2.0L;
  e = e / 1.2L;
  pruchody = 0;
  while (vyber.size() < 4) {
    vyber.clear();
    e = e * 1.2L;
    ++pruchody;
    for (const TIdentickyBod& z : katalog.body)
      if (std::fabs(z.Y_jtsk - bod.y) <= e && std::fabs(z.X_jtsk - bod.x) <= e) vyber.push_back(z);
  }
  for (TIdentickyBod& z : vyber)
    if (z.Y_jtsk - bod.y == 0.0L && z.X_jtsk - bod.x == 0.0L) {
      z.Y_jtsk = z.Y_jtsk + 0.0001L;
      z.X_jtsk = z.X_jtsk + 0.0001L;
    }
  return vyber;
}

// ---------------------------------------------------------------- the list

TEST(SeznamBodu, VelikostDrziZacatekAPridavaNuly) {
  TSeznamBodu seznam(3);
  ASSERT_EQ(seznam.pocet(), 3);
  for (const TIdentickyBod& z : seznam.body) EXPECT_EQ(z, TIdentickyBod{});
  seznam.body[0] = {1, 2, 3, 4, 5, 6};
  seznam.body[1] = {7, 8, 9, 10, 11, 12};
  seznam.Velikost(1);
  seznam.Velikost(4);
  ASSERT_EQ(seznam.pocet(), 4);
  EXPECT_EQ(seznam.body[0], (TIdentickyBod{1, 2, 3, 4, 5, 6}));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(seznam.body[static_cast<std::size_t>(i)], TIdentickyBod{}) << i;
  seznam.Clear();
  EXPECT_EQ(seznam.pocet(), 0);
}

TEST(SeznamBodu, ZapornyPocetNicNemeni) {
  EXPECT_THROW(TSeznamBodu(-1), ChybaRozsahu);
  TSeznamBodu seznam(2);
  EXPECT_THROW(seznam.Velikost(-1), ChybaRozsahu);
  EXPECT_EQ(seznam.pocet(), 2);
}

TEST(SeznamBodu, PridejBodVlastnihoZaznamu) {
  TSeznamBodu seznam(0);
  seznam.PridejBod({1.5L, 2.5L, 3.5L, 4.5L, 5.5L, 6.5L});
  for (int i = 0; i < 40; ++i) seznam.PridejBod(seznam.body[0]);  // the array moves while it grows
  ASSERT_EQ(seznam.pocet(), 41);
  for (const TIdentickyBod& z : seznam.body) EXPECT_EQ(z, (TIdentickyBod{1.5L, 2.5L, 3.5L, 4.5L, 5.5L, 6.5L}));
}

// ---------------------------------------------------------------- the catalogue

TEST(VestavenyKatalog, VyznacneRadky) {
  const TSeznamBodu katalog = Katalog();
  ASSERT_EQ(katalog.pocet(), 3071);
  EXPECT_EQ(katalog.body[0], (TIdentickyBod{864663.61L, 991177.45L, 3976989.7736L, 890726.9414L, 4891042.9182L, 46.23L}));
  EXPECT_EQ(katalog.body[1535],
            (TIdentickyBod{472404.93L, 1097336.27L, 3911699.6562L, 1290080.3636L, 4853848.197L, 42.54L}));
  EXPECT_EQ(katalog.body[3070],
            (TIdentickyBod{546340.38L, 1206450.44L, 4014669.2019L, 1256333.4645L, 4778785.4554L, 43.07L}));
}

// The extremes of the catalogue the program is built with, at their indices:
// they show that every column is in place and the records in their order.
TEST(VestavenyKatalog, KrajniHodnotyNaSvychIndexech) {
  const TSeznamBodu katalog = Katalog();
  struct Krajni {
    Extended TIdentickyBod::*pole;
    const char* nazev;
    int nejmensi;
    Extended min;
    int nejvetsi;
    Extended max;
  };
  const Krajni tabulka[] = {
      {&TIdentickyBod::Y_jtsk, "Y_jtsk", 2738, 433317.52L, 377, 902804.18L},
      {&TIdentickyBod::X_jtsk, "X_jtsk", 24, 937226.42L, 3026, 1226588.87L},
      {&TIdentickyBod::X_wgs, "X_wgs", 173, 3880824.9046L, 2816, 4099031.8190L},
      {&TIdentickyBod::Y_wgs, "Y_wgs", 377, 857590.2126L, 2746, 1339470.2281L},
      {&TIdentickyBod::Z_wgs, "Z_wgs", 2824, 4759064.0329L, 24, 4936430.7732L},
      {&TIdentickyBod::odlehlost, "odlehlost", 1420, 41.74L, 2749, 47.55L},
  };
  for (const Krajni& k : tabulka) {
    int iMin = 0, iMax = 0;
    for (int i = 1; i < katalog.pocet(); ++i) {
      if (katalog.body[static_cast<std::size_t>(i)].*k.pole < katalog.body[static_cast<std::size_t>(iMin)].*k.pole) iMin = i;
      if (katalog.body[static_cast<std::size_t>(i)].*k.pole > katalog.body[static_cast<std::size_t>(iMax)].*k.pole) iMax = i;
    }
    EXPECT_EQ(iMin, k.nejmensi) << k.nazev;
    EXPECT_EQ(katalog.body[static_cast<std::size_t>(iMin)].*k.pole, k.min) << k.nazev;
    EXPECT_EQ(iMax, k.nejvetsi) << k.nazev;
    EXPECT_EQ(katalog.body[static_cast<std::size_t>(iMax)].*k.pole, k.max) << k.nazev;
  }
}

TEST(VestavenyKatalog, PlneniPrepiseCokoliPredtim) {
  const TSeznamBodu vzor = Katalog();
  for (int predtim : {0, 5, 3071, 4000}) {
    TSeznamBodu seznam(predtim);
    for (TIdentickyBod& z : seznam.body) z = {-1, -2, -3, -4, -5, -6};
    seznam.NactiIdentickeBody();
    EXPECT_EQ(seznam.body, vzor.body) << predtim;
  }
}

// ---------------------------------------------------------------- fence selection

constexpr Extended kCilX = 1100000.0L;
constexpr Extended kCilY = 600000.0L;

struct Odstup {
  Extended dY, dX;
};

struct PripadOhrady {
  const char* nazev;
  std::vector<Odstup> odstupy;  // records, in index order, as offsets from the target
  std::vector<int> vybrane;     // catalogue indices the selection holds
};

class VyberOhradou : public ::testing::TestWithParam<PripadOhrady> {};

// Five records around the target, (0, 0), (2500, 0), (0, -3000), (3100, 3100)
// and (-3600, 1000), with the default fence of 5000 m: the first pass
// (2500 m, its border inside) finds two, the second (3000 m) three, the third
// (3600 m) all five. Records added at 4000 m, just past a border, show where
// the passes stopped.
INSTANTIATE_TEST_SUITE_P(
    PetZaznamu, VyberOhradou,
    ::testing::Values(
        PripadOhrady{"TretiPruchodVsech5", {{0, 0}, {2500, 0}, {0, -3000}, {3100, 3100}, {-3600, 1000}}, {0, 1, 2, 3, 4}},
        PripadOhrady{"TretiPruchodKonciNa3600",
                     {{0, 0}, {2500, 0}, {0, -3000}, {3100, 3100}, {-3600, 1000}, {0, 3601}, {-4000, 0}},
                     {0, 1, 2, 3, 4}},
        PripadOhrady{"PrvniPruchodStaci",
                     {{0, 0}, {2500, 0}, {0, -3000}, {-2500, 2500}, {2500, -2500}},
                     {0, 1, 3, 4}},
        PripadOhrady{"DruhyPruchodStaci",
                     {{0, 0}, {2500, 0}, {0, -3000}, {3000.5L, 0}, {-3000, -3000}},
                     {0, 1, 2, 4}},
        PripadOhrady{"PoradiKatalogu",
                     {{-3600, 1000}, {3100, 3100}, {0, -3000}, {2500, 0}, {0, 0}},
                     {0, 1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_P(VyberOhradou, BereZaznamyPrvniOhradySCtyrmi) {
  const PripadOhrady& p = GetParam();
  TSeznamBodu katalog(0);
  for (const Odstup& o : p.odstupy) katalog.PridejBod({kCilY + o.dY, kCilX + o.dX, 1, 2, 3, 4});
  const TSeznamBodu puvodni = katalog;

  TSeznamBodu vyber(0);
  std::vector<int> indexy;
  vyber.VytvorVyberem(katalog, Poloha(kCilX, kCilY), 5000.0L, indexy);

  EXPECT_EQ(indexy, p.vybrane);
  ASSERT_EQ(vyber.pocet(), static_cast<int>(p.vybrane.size()));
  for (std::size_t k = 0; k < p.vybrane.size(); ++k) {
    TIdentickyBod cekany = katalog.body[static_cast<std::size_t>(p.vybrane[k])];
    if (cekany.Y_jtsk == kCilY && cekany.X_jtsk == kCilX) {  // the record on the target, moved in the copy only
      cekany.Y_jtsk = kCilY + 0.0001L;
      cekany.X_jtsk = kCilX + 0.0001L;
    }
    EXPECT_TRUE(StejneBity(vyber.body[k], cekany)) << k;
  }
  EXPECT_EQ(katalog.body, puvodni.body);

  int pruchody = 0;
  EXPECT_EQ(vyber.body, VyberPruchody(katalog, Poloha(kCilX, kCilY), 5000.0L, pruchody));
}

TEST(VyberOhradou, OpakovanyVyberNezavisiNaCisluAVysce) {
  const TSeznamBodu katalog = Katalog();
  TBod bod = Poloha(1050000.0L, 700000.0L);
  TSeznamBodu vyber(0);
  vyber.VytvorVyberem(katalog, bod, 5000.0L);
  const std::vector<TIdentickyBod> prvni = vyber.body;
  ASSERT_GE(prvni.size(), 4u);
  bod.cislo = "jiné číslo";
  bod.z = 1234.5L;
  vyber.VytvorVyberem(katalog, bod, 5000.0L);
  EXPECT_EQ(vyber.body, prvni);
}

TEST(VyberOhradou, KolemZaznamu0PosuneJehoKopii) {
  const TSeznamBodu katalog = Katalog();
  TSeznamBodu vyber(0);
  std::vector<int> indexy;
  vyber.VytvorVyberem(katalog, Poloha(991177.45L, 864663.61L), 5000.0L, indexy);
  ASSERT_FALSE(indexy.empty());
  EXPECT_EQ(indexy.front(), 0);
  EXPECT_EQ(vyber.body[0].Y_jtsk, 864663.61L + 0.0001L);
  EXPECT_EQ(vyber.body[0].X_jtsk, 991177.45L + 0.0001L);
  EXPECT_EQ(vyber.body[0].X_wgs, 3976989.7736L);
  EXPECT_EQ(vyber.body[0].odlehlost, 46.23L);
  EXPECT_EQ(katalog.body[0].Y_jtsk, 864663.61L);
  EXPECT_EQ(katalog.body[0].X_jtsk, 991177.45L);
  for (std::size_t k = 1; k < vyber.body.size(); ++k)
    EXPECT_EQ(vyber.body[k], katalog.body[static_cast<std::size_t>(indexy[k])]) << k;
}

// The selection finds the first fence size that holds four and takes the
// records once, by a full scan or through the cells of a grid; both must give
// what the pass-by-pass search gives, to the bit and in the same order,
// anywhere: inside and far outside the area, on records, on fence borders of
// each pass, for small, large and infinite fences.
void PorovnejSPruchody(const TSeznamBodu& katalog, const std::vector<TBod>& cile,
                       std::initializer_list<Extended> ohrady, int kazdy) {
  const TMrizkaKatalogu mrizka(katalog);
  ASSERT_TRUE(mrizka.PlatiPro(katalog));
  int poradi = 0;
  for (Extended ohrada : ohrady) {
    for (const TBod& cil : cile) {
      if (ohrada < 1000.0L && poradi++ % kazdy != 0) continue;  // small fences take many passes: a sample
      int pruchody = 0;
      const std::vector<TIdentickyBod> cekany = VyberPruchody(katalog, cil, ohrada, pruchody);
      TSeznamBodu skenem(0), mrizkou(0);
      std::vector<int> indexySkenem, indexyMrizkou;
      skenem.VytvorVyberem(katalog, cil, ohrada, indexySkenem);
      mrizkou.VytvorVyberem(katalog, cil, ohrada, indexyMrizkou, mrizka);
      const std::string kde = "x " + std::to_string(double(cil.x)) + " y " + std::to_string(double(cil.y)) +
                              " ohrada " + std::to_string(double(ohrada));
      ASSERT_EQ(skenem.body.size(), cekany.size()) << kde;
      ASSERT_EQ(mrizkou.body.size(), cekany.size()) << kde;
      ASSERT_EQ(indexyMrizkou, indexySkenem) << kde;
      for (std::size_t k = 0; k < cekany.size(); ++k) {
        ASSERT_TRUE(StejneBity(skenem.body[k], cekany[k])) << kde << " k " << k;
        ASSERT_TRUE(StejneBity(mrizkou.body[k], cekany[k])) << kde << " k " << k;
      }
    }
  }
}

TEST(VyberOhradou, StejnyJakoPostupnePruchody) {
  const TSeznamBodu katalog = Katalog();
  std::vector<TBod> cile;
  std::mt19937_64 nahoda(20261212);
  std::uniform_real_distribution<double> rX(900000.0, 1260000.0), rY(400000.0, 940000.0);
  for (int i = 0; i < 1500; ++i) cile.push_back(Poloha(rX(nahoda), rY(nahoda)));
  for (int i = 0; i < katalog.pocet(); i += 7) {
    const TIdentickyBod& z = katalog.body[static_cast<std::size_t>(i)];
    cile.push_back(Poloha(z.X_jtsk, z.Y_jtsk));
    // Another record exactly on the border of some pass's fence, also on a cell border.
    for (Extended hranice : {2500.0L, 3000.0L, 3600.0L, 4000.0L, 4320.0L})
      cile.push_back(Poloha(z.X_jtsk + hranice, z.Y_jtsk - (i % 2 ? hranice : 0.0L)));
  }
  for (const TBod& daleko : {Poloha(0.0L, 0.0L), Poloha(-2.0e7L, 3.0e7L), Poloha(5.0e8L, 7.0e5L),
                             Poloha(1.1e6L, -9.0e7L), Poloha(1.0e6L, 1.0e-30L)})
    cile.push_back(daleko);
  PorovnejSPruchody(katalog, cile, {5000.0L, 1000.0L, 12345.6L, 0.001L, 3.0e8L, kNekonecno}, 5);
}

// A catalogue with records the grid cannot hold (positions that are not
// finite numbers, or very far away) and records sharing a position.
TEST(VyberOhradou, MrizkaSNevsednimiZaznamy) {
  TSeznamBodu katalog(0);
  std::mt19937_64 nahoda(7);
  std::uniform_real_distribution<double> rX(1.0e6, 1.05e6), rY(6.0e5, 6.4e5);
  for (int i = 0; i < 300; ++i) {
    TIdentickyBod z{Extended(rY(nahoda)), Extended(rX(nahoda)), 1, 2, 3, Extended(i)};
    if (i % 37 == 5) z.Y_jtsk = kNaN;
    if (i % 41 == 7) z.X_jtsk = kNekonecno;
    if (i % 43 == 9) z.Y_jtsk = -kNekonecno;
    if (i % 47 == 11) z.X_jtsk = 3.0e8L;
    if (i % 53 == 13) z = katalog.body[static_cast<std::size_t>(i - 13)];
    katalog.PridejBod(z);
  }
  std::vector<TBod> cile;
  for (int i = 0; i < 400; ++i) cile.push_back(Poloha(rX(nahoda) * 1.02 - 1.0e4, rY(nahoda) * 1.02 - 6.0e3));
  for (const TIdentickyBod& z : katalog.body) cile.push_back(Poloha(z.X_jtsk, z.Y_jtsk));
  std::vector<TBod> konecne;
  for (const TBod& c : cile)
    if (std::isfinite(c.x) && std::isfinite(c.y)) konecne.push_back(c);  // the rest never ends pass by pass
  PorovnejSPruchody(katalog, konecne, {5000.0L, 700.0L, kNekonecno}, 3);
}

TEST(VyberOhradou, NekonecnaOhradaBereCelyKatalog) {
  const TSeznamBodu katalog = Katalog();
  TSeznamBodu vyber(0);
  vyber.VytvorVyberem(katalog, Poloha(1.0e6L, 7.0e5L), kNekonecno);
  EXPECT_EQ(vyber.body, katalog.body);
}

// Positions that no finite fence reaches end as soon as the fence has grown
// to infinity, with every record that has a number for a position.
TEST(VyberOhradou, NekonecnaPolohaKonci) {
  TSeznamBodu katalog(0);
  for (int i = 0; i < 5; ++i) katalog.PridejBod({600000.0L + i, 1100000.0L, 0, 0, 0, 0});
  TSeznamBodu vyber(0);
  vyber.VytvorVyberem(katalog, Poloha(kNekonecno, 600000.0L), 5000.0L);
  EXPECT_EQ(vyber.body, katalog.body);
}

// Where no fence can ever hold four records the pass-by-pass search would
// never end; the selection refuses at once and leaves the list as it was.
struct PripadNemozneho {
  const char* nazev;
  Extended ohrada;
  TBod cil;
  int zaznamu;          // records of a small catalogue around the target
  int nezname;          // how many of them have a position that is not a number
  const char* zprava;
};

class NemoznyVyber : public ::testing::TestWithParam<PripadNemozneho> {};

const char* const kZpravaOhrady = "Počáteční velikost ohrady musí být kladné číslo!";
const char* const kZpravaVyberu = "Do ohrady nelze vybrat čtyři identické body!";

INSTANTIATE_TEST_SUITE_P(
    Pripady, NemoznyVyber,
    ::testing::Values(
        PripadNemozneho{"OhradaNula", 0.0L, Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        PripadNemozneho{"OhradaZaporna", -5000.0L, Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        PripadNemozneho{"OhradaNaN", kNaN, Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        PripadNemozneho{"OhradaMinusNekonecno", -kNekonecno, Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        // Half of the smallest subnormal is zero; twice it times 1.2 rounds back to itself.
        PripadNemozneho{"OhradaNejmensiSubnormalni", std::numeric_limits<Extended>::denorm_min(),
                        Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        PripadNemozneho{"OhradaCtyriSubnormalni", 4 * std::numeric_limits<Extended>::denorm_min(),
                        Poloha(kCilX, kCilY), 6, 0, kZpravaOhrady},
        PripadNemozneho{"CilXNaN", 5000.0L, Poloha(kNaN, kCilY), 6, 0, kZpravaVyberu},
        PripadNemozneho{"CilYNaN", 5000.0L, Poloha(kCilX, kNaN), 6, 0, kZpravaVyberu},
        PripadNemozneho{"TriZaznamy", 5000.0L, Poloha(kCilX, kCilY), 3, 0, kZpravaVyberu},
        PripadNemozneho{"PrazdnyKatalog", 5000.0L, Poloha(kCilX, kCilY), 0, 0, kZpravaVyberu},
        PripadNemozneho{"JenTriCiselne", 5000.0L, Poloha(kCilX, kCilY), 6, 3, kZpravaVyberu}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_P(NemoznyVyber, OdmitneANechaSeznam) {
  const PripadNemozneho& p = GetParam();
  TSeznamBodu katalog(0);
  for (int i = 0; i < p.zaznamu; ++i)
    katalog.PridejBod({kCilY + 100.0L * i, i < p.nezname ? kNaN : kCilX - 50.0L * i, 0, 0, 0, 0});
  TSeznamBodu vyber(0);
  vyber.PridejBod({1, 2, 3, 4, 5, 6});
  try {
    vyber.VytvorVyberem(katalog, p.cil, p.ohrada);
    FAIL() << "selected " << vyber.pocet() << " records";
  } catch (const ChybaOhrady& e) {
    EXPECT_EQ(std::string(e.what()), p.zprava);
  }
  ASSERT_EQ(vyber.pocet(), 1);
  EXPECT_EQ(vyber.body[0], (TIdentickyBod{1, 2, 3, 4, 5, 6}));
}

// Fences that are tiny, or far too small for the catalogue, still end.
TEST(VyberOhradou, MaleOhradyKonci) {
  const TSeznamBodu katalog = Katalog();
  for (Extended ohrada : {1.0e-4000L, 8 * std::numeric_limits<Extended>::denorm_min(), 1.0e-9L}) {
    TSeznamBodu vyber(0);
    vyber.VytvorVyberem(katalog, Poloha(1.05e6L, 7.0e5L), ohrada);
    EXPECT_GE(vyber.pocet(), 4) << double(ohrada);
  }
}

}  // namespace
