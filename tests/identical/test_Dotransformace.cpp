#include "identical/Dotransformace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "identical/IdentickeBody.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::StejneBity;
using testy::Puvodni;
using testy::Katalog;
using testy::Bod;

TBod Geocentricky(const TIdentickyBod& z) { return Bod(z.X_wgs, z.Y_wgs, z.Z_wgs); }

// S-JTSK X, Y of ETRS89 geocentric coordinates by the WGS84-to-Bessel key
// alone, and the ellipsoidal height on the WGS84 axes.
TBod PolohaKlicem(const TBod& xyz, TParametry p) {
  TParametry klic = p;
  klic.tx_bw = p.tx_wb, klic.ty_bw = p.ty_wb, klic.tz_bw = p.tz_wb, klic.m_bw = p.m_wb;
  klic.rx_bw = p.rx_wb, klic.ry_bw = p.ry_wb, klic.rz_bw = p.rz_wb;
  TBod t;
  Helmert(xyz, klic, t);
  XYZnaBLH(t, t, p.a_bessel, p.b_bessel);
  BLHnaJTSK(t, t);
  TBod blh;
  XYZnaBLH(xyz, blh, p.a_wgs, p.b_wgs);
  t.z = blh.z;
  return t;
}

// ------------------------------------------------ a small catalogue worked by hand

// Keys that change nothing and one ellipsoid on both sides: the global key is
// then the Krovak projection of the Bessel ellipsoid alone, and positions can
// be placed by its inverse.
TParametry BezKlice() {
  TParametry p = Puvodni();
  p.tx_bw = p.ty_bw = p.tz_bw = p.m_bw = p.rx_bw = p.ry_bw = p.rz_bw = 0.0L;
  p.tx_wb = p.ty_wb = p.tz_wb = p.m_wb = p.rx_wb = p.ry_wb = p.rz_wb = 0.0L;
  p.a_wgs = p.a_bessel;
  p.b_wgs = p.b_bessel;
  return p;
}

// Geocentric coordinates of an S-JTSK position at an ellipsoidal height.
TBod ZPolohy(Extended X, Extended Y, Extended h, const TParametry& p) {
  TBod t = Bod(X, Y, h);
  JTSKnaBLH(t, t);
  BLHnaXYZ(t, t, p.a_bessel, p.b_bessel);
  return t;
}

constexpr Extended kStredX = 1100000.0L, kStredY = 700000.0L;

// Four identical points around the centre at squared distances 1e6, 4e6,
// 2e6 and 4e6 m^2, so weights in the ratio 4 : 1 : 2 : 1 (sum 8), with these
// residuals and height anomalies; a fifth, just outside the first fence of
// 5000 m, has a residual that would show at once.
struct RucniBod {
  Extended dX, dY;              // catalogue position minus the centre
  Extended rX, rY, odlehlost;   // residual: catalogue minus global-key position
};
const RucniBod kRucni[] = {
    {1000, 0, 0.08L, 0.10L, 45.0L},
    {0, 2000, -0.16L, 0.20L, 46.0L},
    {-1000, -1000, 0.04L, -0.10L, 44.0L},
    {0, -2000, 0.00L, 0.30L, 47.0L},
    {2600, 0, 5.00L, -5.00L, 90.0L},
};
// Weighted means: X (4*0.08 - 0.16 + 2*0.04 + 0) / 8 = 0.03,
// Y (4*0.10 + 0.20 - 2*0.10 + 0.30) / 8 = 0.0875, anomaly (180 + 46 + 88 + 47) / 8 = 45.125.
constexpr Extended kOpravaX = 0.03L, kOpravaY = 0.0875L, kOdlehlost = 45.125L;

TSeznamBodu RucniKatalog(const TParametry& p) {
  TSeznamBodu katalog(0);
  for (const RucniBod& r : kRucni) {
    const Extended X = kStredX + r.dX, Y = kStredY + r.dY;
    const TBod xyz = ZPolohy(X - r.rX, Y - r.rY, 300.0L, p);
    katalog.PridejBod({Y, X, xyz.x, xyz.y, xyz.z, r.odlehlost});
  }
  return katalog;
}

TEST(Dotransformace, RucneSpoctenyPrumerNaJTSK) {
  const TParametry p = BezKlice();
  const TSeznamBodu katalog = RucniKatalog(p);
  TBod vysledek = Bod(0, 0, 0, "zůstane");
  DotransformujNaJTSK(ZPolohy(kStredX, kStredY, 250.0L, p), katalog, p, vysledek);
  EXPECT_NEAR(double(vysledek.x - kStredX), double(kOpravaX), 1e-6);
  EXPECT_NEAR(double(vysledek.y - kStredY), double(kOpravaY), 1e-6);
  EXPECT_NEAR(double(vysledek.z), double(250.0L - kOdlehlost), 1e-6);
  EXPECT_EQ(vysledek.cislo, "zůstane");
}

TEST(Dotransformace, RucneSpoctenyPrumerNaWGS) {
  const TParametry p = BezKlice();
  const TSeznamBodu katalog = RucniKatalog(p);
  TBod vysledek;
  DotransformujNaWGS(Bod(kStredX, kStredY, 204.875L, "P1"), katalog, p, vysledek);
  // Back by the key alone the point lies where the mean residual was removed,
  // at the normal height plus the mean anomaly.
  const TBod zpet = PolohaKlicem(vysledek, p);
  EXPECT_NEAR(double(zpet.x - kStredX), double(-kOpravaX), 1e-6);
  EXPECT_NEAR(double(zpet.y - kStredY), double(-kOpravaY), 1e-6);
  EXPECT_NEAR(double(zpet.z), double(204.875L + kOdlehlost), 1e-6);
  EXPECT_EQ(vysledek.cislo, "P1");
}

// A point exactly on an identical point: that point's copy is moved by
// 0.0001 m and outweighs the rest by far, so the correction is practically
// its own residual plus 0.0001 m.
TEST(Dotransformace, BodNaIdentickemBoduNaWGS) {
  const TParametry p = BezKlice();
  const TSeznamBodu katalog = RucniKatalog(p);
  const RucniBod& r = kRucni[0];
  TBod vysledek;
  DotransformujNaWGS(Bod(kStredX + r.dX, kStredY + r.dY, 100.0L), katalog, p, vysledek);
  const TBod zpet = PolohaKlicem(vysledek, p);
  EXPECT_NEAR(double(kStredX + r.dX - zpet.x), double(r.rX + 0.0001L), 1e-6);
  EXPECT_NEAR(double(kStredY + r.dY - zpet.y), double(r.rY + 0.0001L), 1e-6);
  EXPECT_NEAR(double(zpet.z - 100.0L), double(r.odlehlost), 1e-6);
  EXPECT_EQ(katalog.body, RucniKatalog(p).body);
}

// ------------------------------------------------ the built-in catalogue

// Every identical point's ETRS89 coordinates give back its own S-JTSK
// position and its normal height: its own residual, at a distance of its
// own size, outweighs the neighbours kilometres away.
TEST(Dotransformace, IdentickeBodyReprodukujiSvujKatalog) {
  const TParametry p = Puvodni();
  const TSeznamBodu katalog = Katalog();
  Extended maxXY = 0.0L, maxH = 0.0L;
  for (std::size_t i = 0; i < katalog.body.size(); ++i) {
    const TIdentickyBod& z = katalog.body[i];
    TBod vysledek;
    DotransformujNaJTSK(Geocentricky(z), katalog, p, vysledek);
    TBod blh;
    XYZnaBLH(Geocentricky(z), blh, p.a_wgs, p.b_wgs);
    const Extended dX = std::fabs(vysledek.x - z.X_jtsk), dY = std::fabs(vysledek.y - z.Y_jtsk);
    const Extended dH = std::fabs(vysledek.z - (blh.z - z.odlehlost));
    maxXY = std::max({maxXY, dX, dY});
    maxH = std::max(maxH, dH);
    ASSERT_LT(dX, 1e-6L) << i;
    ASSERT_LT(dY, 1e-6L) << i;
    ASSERT_LT(dH, 1e-6L) << i;
  }
  std::cout << "  largest difference from the catalogue: X/Y " << double(maxXY) << " m, normal height "
            << double(maxH) << " m\n";
}

// S-JTSK -> ETRS89 -> S-JTSK over the country: a 5 km grid over the area of
// the identical points and every identical point itself (where the 0.0001 m
// move of the centred copy stays in the result). The way back centres its
// fence on the global-key position, which differs from the start by the
// correction; where that takes other identical points the trip is not meant
// to close, so those positions are left out.
TEST(Dotransformace, OkruzniCestaPresWGS) {
  const TParametry p = Puvodni();
  const TSeznamBodu katalog = Katalog();
  std::vector<TBod> starty;
  for (Extended X = 940000.0L; X <= 1220000.0L; X += 5000.0L) {
    for (Extended Y = 440000.0L; Y <= 900000.0L; Y += 5000.0L) {
      const Extended x = X + 731.0L, y = Y + 377.0L;  // off the whole kilometres
      Extended nejblizsi = 1e30L;
      for (const TIdentickyBod& z : katalog.body)
        nejblizsi = std::min(nejblizsi, std::hypot(z.X_jtsk - x, z.Y_jtsk - y));
      if (nejblizsi <= 5000.0L) starty.push_back(Bod(x, y, 450.0L));
    }
  }
  for (const TIdentickyBod& z : katalog.body) starty.push_back(Bod(z.X_jtsk, z.Y_jtsk, 250.0L));

  Extended maxXY = 0.0L, maxH = 0.0L;
  int porovnano = 0, jineOhrady = 0;
  for (const TBod& start : starty) {
    TBod wgs, zpet;
    DotransformujNaWGS(start, katalog, p, wgs);
    DotransformujNaJTSK(wgs, katalog, p, zpet);

    TSeznamBodu vyber(0);
    std::vector<int> tam, naZpet;
    vyber.VytvorVyberem(katalog, start, p.ohrada, tam);
    vyber.VytvorVyberem(katalog, PolohaKlicem(wgs, p), p.ohrada, naZpet);
    if (tam != naZpet) {
      ++jineOhrady;
      continue;
    }
    const Extended dXY = std::max(std::fabs(zpet.x - start.x), std::fabs(zpet.y - start.y));
    const Extended dH = std::fabs(zpet.z - start.z);
    maxXY = std::max(maxXY, dXY);
    maxH = std::max(maxH, dH);
    EXPECT_LT(dXY, 0.001L) << "X " << double(start.x) << " Y " << double(start.y);
    EXPECT_LT(dH, 0.001L) << "X " << double(start.x) << " Y " << double(start.y);
    ++porovnano;
  }
  EXPECT_GT(porovnano, 10 * jineOhrady);  // the fence changes are the exception
  std::cout << "  " << porovnano << " trips compared, " << jineOhrady << " left out; largest difference X/Y "
            << double(maxXY) << " m, height " << double(maxH) << " m\n";
}

// ------------------------------------------------ which parameters count

struct PripadParametru {
  const char* nazev;
  Extended TParametry::*pole;
  Extended zmena;
  bool meniNaJTSK, meniNaWGS;
};

class VlivParametru : public ::testing::TestWithParam<PripadParametru> {};

INSTANTIATE_TEST_SUITE_P(
    Pole, VlivParametru,
    ::testing::Values(PripadParametru{"ferro", &TParametry::ferro, 1.0L, false, false},
                      PripadParametru{"tx_bw", &TParametry::tx_bw, 1.0L, false, true},
                      PripadParametru{"rz_bw", &TParametry::rz_bw, 0.5L, false, true},
                      PripadParametru{"tx_wb", &TParametry::tx_wb, 1.0L, true, true},
                      PripadParametru{"m_wb", &TParametry::m_wb, 1e-6L, true, true},
                      PripadParametru{"a_wgs", &TParametry::a_wgs, 10.0L, true, true},
                      PripadParametru{"a_bessel", &TParametry::a_bessel, 10.0L, true, true}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_P(VlivParametru, MeniJenSvujSmer) {
  const PripadParametru& c = GetParam();
  const TSeznamBodu katalog = Katalog();
  const TParametry p = Puvodni();
  TParametry zmenene = p;
  zmenene.*c.pole = zmenene.*c.pole + c.zmena;
  const TBod jtsk = Bod(1050123.4L, 650432.1L, 321.0L);
  TBod wgs;
  DotransformujNaWGS(jtsk, katalog, p, wgs);

  TBod a, b;
  DotransformujNaJTSK(wgs, katalog, p, a);
  DotransformujNaJTSK(wgs, katalog, zmenene, b);
  EXPECT_EQ(!(a == b), c.meniNaJTSK);
  DotransformujNaWGS(jtsk, katalog, p, a);
  DotransformujNaWGS(jtsk, katalog, zmenene, b);
  EXPECT_EQ(!(a == b), c.meniNaWGS);
}

// ------------------------------------------------ work done once for a request

// The grid, the global-key positions and the keys kept for the whole request
// must give the very bits that the plain routines give, in both directions,
// also when the same record serves many points and when what is kept belongs
// to another key or catalogue (it is then not used).
TEST(Dotransformace, PredpocetDavaTytezBity) {
  const TSeznamBodu katalog = Katalog();
  const TParametry p = Puvodni();
  TParametry jiny = p;
  jiny.tx_wb = jiny.tx_wb + 0.5L;
  TParametry jinyZpet = p;  // the Bessel-to-WGS84 key alone differs
  jinyZpet.rz_bw = jinyZpet.rz_bw + 0.25L;
  TPredpocetKatalogu predpocet(katalog, p);
  TPredpocetKatalogu cizi(katalog, jiny);
  TPredpocetKatalogu ciziZpet(katalog, jinyZpet);

  int porovnano = 0;
  for (int i = 0; i < katalog.pocet(); i += 3) {
    const TIdentickyBod& z = katalog.body[static_cast<std::size_t>(i)];
    for (const TBod& jtsk : {Bod(z.X_jtsk, z.Y_jtsk, 300.0L), Bod(z.X_jtsk + 1234.5L, z.Y_jtsk - 987.6L, 600.0L)}) {
      TBod wgsBez, wgsS, wgsCizi, wgsCiziZpet;
      DotransformujNaWGS(jtsk, katalog, p, wgsBez);
      DotransformujNaWGS(jtsk, katalog, p, wgsS, predpocet);
      DotransformujNaWGS(jtsk, katalog, p, wgsCizi, cizi);
      DotransformujNaWGS(jtsk, katalog, p, wgsCiziZpet, ciziZpet);
      ASSERT_TRUE(StejneBity(wgsBez.x, wgsS.x) && StejneBity(wgsBez.y, wgsS.y) && StejneBity(wgsBez.z, wgsS.z)) << i;
      ASSERT_TRUE(wgsBez == wgsCizi) << i;
      ASSERT_TRUE(wgsBez == wgsCiziZpet) << i;

      TBod jtskBez, jtskS, jtskCizi;
      DotransformujNaJTSK(wgsBez, katalog, p, jtskBez);
      DotransformujNaJTSK(wgsBez, katalog, p, jtskS, predpocet);
      DotransformujNaJTSK(wgsBez, katalog, p, jtskCizi, cizi);
      ASSERT_TRUE(StejneBity(jtskBez.x, jtskS.x) && StejneBity(jtskBez.y, jtskS.y) && StejneBity(jtskBez.z, jtskS.z))
          << i;
      ASSERT_TRUE(jtskBez == jtskCizi) << i;
      ++porovnano;
    }
  }
  EXPECT_TRUE(predpocet.PlatiPro(katalog, p));
  EXPECT_FALSE(cizi.PlatiPro(katalog, p));
  EXPECT_FALSE(ciziZpet.PlatiPro(katalog, p));
  const TSeznamBodu jinyKatalog = katalog;
  EXPECT_FALSE(predpocet.PlatiPro(jinyKatalog, p));
}

// ------------------------------------------------ fences that cannot be completed

TEST(Dotransformace, NemoznaOhradaNechaVysledek) {
  const TSeznamBodu katalog = Katalog();
  for (Extended ohrada : {0.0L, -1.0L, std::numeric_limits<Extended>::quiet_NaN()}) {
    TParametry p = Puvodni();
    p.ohrada = ohrada;
    const TBod puvodni = Bod(1, 2, 3, "beze změny");
    TBod vysledek = puvodni;
    EXPECT_THROW(DotransformujNaJTSK(Bod(3976989.7736L, 890726.9414L, 4891042.9182L), katalog, p, vysledek),
                 ChybaOhrady);
    EXPECT_EQ(vysledek, puvodni);
    EXPECT_THROW(DotransformujNaWGS(Bod(1.0e6L, 7.0e5L, 300.0L), katalog, p, vysledek), ChybaOhrady);
    EXPECT_EQ(vysledek, puvodni);
  }
}

// Far outside the area the fence grows until it holds four, and the result
// still comes.
TEST(Dotransformace, DalekoMimoOblastDavaVysledek) {
  const TSeznamBodu katalog = Katalog();
  const TParametry p = Puvodni();
  TBod wgs, jtsk;
  DotransformujNaWGS(Bod(1400000.0L, 300000.0L, 100.0L), katalog, p, wgs);
  DotransformujNaJTSK(wgs, katalog, p, jtsk);
  EXPECT_TRUE(std::isfinite(jtsk.x) && std::isfinite(jtsk.y) && std::isfinite(jtsk.z));
  EXPECT_NEAR(double(jtsk.x), 1400000.0, 1.0);
  EXPECT_NEAR(double(jtsk.y), 300000.0, 1.0);
}

}  // namespace
