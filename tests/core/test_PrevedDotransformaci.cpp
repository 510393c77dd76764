#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"
#include "identical/Dotransformace.h"
#include "identical/IdentickeBody.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::StejneBity;
using testy::Puvodni;
using testy::Katalog;
using testy::Bod;

constexpr Extended kNaStupne = 57.2957795130823208767981548141051703L;

TNastaveni Nastaveni(int sv, int fv, int pv, int sy, int fy, int py) {
  TNastaveni n;
  n.system_vstup = sv;
  n.format_vstup = fv;
  n.polednik_vstup = pv;
  n.system_vystup = sy;
  n.format_vystup = fy;
  n.polednik_vystup = py;
  n.dotransformace = true;
  n.metoda = metDotransformace;
  return n;
}

// Identical points serve as checked points: from ETRS89 their own S-JTSK
// position comes back (to far below a micrometre), and from their S-JTSK
// position and normal height their ETRS89 position, within what the two keys
// and the 0.0001 m move of a point on the centre leave (well below a millimetre).
const int kIndexy[] = {0, 1535, 3070, 777};
const std::string kCisla[] = {"1", "bod 1535", "Žluťoučký kůň úpěl ďábelské ó", ""};

enum class Tvar { WgsXYZ, WgsBLH, WgsBLHFerro, JTSK, Nula };

struct Cesta {
  const char* nazev;
  TNastaveni nastaveni;
  Tvar vstup, vystup;
};

// ETRS89 latitude, Greenwich longitude (degrees) and ellipsoidal height of a record.
TBod BLHStupne(const TIdentickyBod& z, const TParametry& p) {
  TBod blh;
  XYZnaBLH(Bod(z.X_wgs, z.Y_wgs, z.Z_wgs), blh, p.a_wgs, p.b_wgs);
  blh.x = blh.x * kNaStupne;
  blh.y = blh.y * kNaStupne;
  return blh;
}

TBod VTvaru(const TIdentickyBod& z, Tvar tvar, const TParametry& p) {
  const TBod blh = BLHStupne(z, p);
  switch (tvar) {
    case Tvar::WgsXYZ: return Bod(z.X_wgs, z.Y_wgs, z.Z_wgs);
    case Tvar::WgsBLH: return blh;
    case Tvar::WgsBLHFerro: return Bod(blh.x, blh.y + p.ferro, blh.z);
    case Tvar::JTSK: return Bod(z.X_jtsk, z.Y_jtsk, blh.z - z.odlehlost);
    case Tvar::Nula: break;
  }
  return TBod{};
}

class CestaDotransformace : public ::testing::TestWithParam<Cesta> {};

INSTANTIATE_TEST_SUITE_P(
    Cesty, CestaDotransformace,
    ::testing::Values(
        Cesta{"WgsXYZnaJTSK", Nastaveni(sysWGS84, fmtXYZ, polGreenwich, sysJTSK, fmtXYH, polGreenwich), Tvar::WgsXYZ,
              Tvar::JTSK},
        Cesta{"WgsBLHGreenwichNaJTSK", Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, polGreenwich),
              Tvar::WgsBLH, Tvar::JTSK},
        Cesta{"WgsBLHFerroNaJTSK", Nastaveni(sysWGS84, fmtBLH, polFerro, sysJTSK, fmtXYH, polGreenwich),
              Tvar::WgsBLHFerro, Tvar::JTSK},
        // From ETRS89 the result is the plane form whatever the output side says.
        Cesta{"WgsNaJTSKCokolivVystup", Nastaveni(sysWGS84, fmtXYZ, polGreenwich, sysBessel, fmtBLH, polFerro),
              Tvar::WgsXYZ, Tvar::JTSK},
        // Any input form but BLH is taken as geocentric coordinates.
        Cesta{"WgsRovinnyTvarJakoXYZ", Nastaveni(sysWGS84, fmtXYH, polFerro, sysJTSK, fmtXYH, polGreenwich),
              Tvar::WgsXYZ, Tvar::JTSK},
        Cesta{"JTSKnaWgsXYZ", Nastaveni(sysJTSK, fmtXYH, polGreenwich, sysWGS84, fmtXYZ, polFerro), Tvar::JTSK,
              Tvar::WgsXYZ},
        Cesta{"JTSKnaWgsBLHGreenwich", Nastaveni(sysJTSK, fmtXYH, polGreenwich, sysWGS84, fmtBLH, polGreenwich),
              Tvar::JTSK, Tvar::WgsBLH},
        Cesta{"JTSKnaWgsBLHFerro", Nastaveni(sysJTSK, fmtXYH, polFerro, sysWGS84, fmtBLH, polFerro), Tvar::JTSK,
              Tvar::WgsBLHFerro},
        // An S-JTSK input is read as plane coordinates whatever its form says.
        Cesta{"JTSKCokolivTvarVstupu", Nastaveni(sysJTSK, fmtBLH, polFerro, sysWGS84, fmtXYZ, polGreenwich),
              Tvar::JTSK, Tvar::WgsXYZ},
        Cesta{"BesselNicNeprevede", Nastaveni(sysBessel, fmtXYZ, polGreenwich, sysJTSK, fmtXYH, polGreenwich),
              Tvar::WgsXYZ, Tvar::Nula}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST_P(CestaDotransformace, PrevadiCelySeznam) {
  const Cesta& c = GetParam();
  const TParametry p = Puvodni();
  const TSeznamBodu katalog = Katalog();
  TSeznam vstup(0);
  for (std::size_t k = 0; k < std::size(kIndexy); ++k) {
    TBod bod = VTvaru(katalog.body[static_cast<std::size_t>(kIndexy[k])], c.vstup, p);
    bod.cislo = kCisla[k];
    vstup.PridejBod(bod);
  }
  const TSeznam kopie = vstup;

  const TSeznam vysledek = PrevedDotransformaci(vstup, c.nastaveni, p);

  EXPECT_EQ(vstup.body, kopie.body);
  ASSERT_EQ(vysledek.pocet(), vstup.pocet());
  for (std::size_t k = 0; k < std::size(kIndexy); ++k) {
    const TBod& bod = vysledek.body[k];
    SCOPED_TRACE("record " + std::to_string(kIndexy[k]));
    if (c.vystup == Tvar::Nula) {
      EXPECT_EQ(bod, TBod{});
      continue;
    }
    EXPECT_EQ(bod.cislo, kCisla[k]);
    const TBod cekany = VTvaru(katalog.body[static_cast<std::size_t>(kIndexy[k])], c.vystup, p);
    // Tolerances: 1 um in the plane and the height; 1 mm in geocentric
    // coordinates and ellipsoidal heights, 1e-8 degrees (about 1 mm) in B and L.
    const bool rovina = c.vystup == Tvar::JTSK, stupne = c.vystup == Tvar::WgsBLH || c.vystup == Tvar::WgsBLHFerro;
    const double poloha = rovina ? 1e-6 : stupne ? 1e-8 : 1e-3;
    const double vyska = rovina ? 1e-6 : 1e-3;
    EXPECT_NEAR(double(bod.x), double(cekany.x), poloha);
    EXPECT_NEAR(double(bod.y), double(cekany.y), poloha);
    EXPECT_NEAR(double(bod.z), double(cekany.z), vyska);
  }
}

TEST(PrevedDotransformaci, PrazdnySeznam) {
  const TParametry p = Puvodni();
  for (int system : {sysWGS84, sysJTSK, sysBessel}) {
    const TSeznam vysledek =
        PrevedDotransformaci(TSeznam(0), Nastaveni(system, fmtXYZ, polGreenwich, sysJTSK, fmtXYH, polGreenwich), p);
    EXPECT_EQ(vysledek.pocet(), 0) << system;
  }
}

// Longitudes counted from Ferro: L - ferro, plus 360 when it falls below 0;
// L = ferro is exactly Greenwich 0.
TEST(PrevedDotransformaci, FerroNaVstupu) {
  const TParametry p = Puvodni();
  struct Dvojice {
    Extended ferro, greenwich;
  };
  for (const Dvojice& d : {Dvojice{p.ferro, 0.0L}, Dvojice{10.0L, 10.0L - p.ferro + 360.0L},
                           Dvojice{33.0L, 33.0L - p.ferro}}) {
    TSeznam zFerra(0), zGreenwiche(0);
    zFerra.PridejBod(Bod(49.5L, d.ferro, 400.0L, "F"));
    zGreenwiche.PridejBod(Bod(49.5L, d.greenwich, 400.0L, "F"));
    const TSeznam a = PrevedDotransformaci(zFerra, Nastaveni(sysWGS84, fmtBLH, polFerro, sysJTSK, fmtXYH, 0), p);
    const TSeznam b = PrevedDotransformaci(zGreenwiche, Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, 0), p);
    EXPECT_EQ(a.body, b.body) << double(d.ferro);
  }
}

// The route keeps the global-key positions of the catalogue records for the
// whole request; every point must come out to the bit as the point routines
// give it on their own.
TEST(PrevedDotransformaci, StejneJakoBodPoBodu) {
  const TParametry p = Puvodni();
  const TSeznamBodu katalog = Katalog();
  TSeznam jtsk(0);
  for (int i = 0; i < 3000; ++i) {
    const TIdentickyBod& z = katalog.body[static_cast<std::size_t>((i * 13) % katalog.pocet())];
    jtsk.PridejBod(Bod(z.X_jtsk + 211.0L * (i % 17 - 8), z.Y_jtsk - 157.0L * (i % 19 - 9), 150.0L + i % 900,
                       std::to_string(i)));
  }
  const TSeznam wgs = PrevedDotransformaci(jtsk, Nastaveni(sysJTSK, fmtXYH, 0, sysWGS84, fmtXYZ, 0), p);
  const TSeznam zpet = PrevedDotransformaci(wgs, Nastaveni(sysWGS84, fmtXYZ, 0, sysJTSK, fmtXYH, 0), p);
  for (std::size_t i = 0; i < jtsk.body.size(); ++i) {
    TBod a, b;
    DotransformujNaWGS(jtsk.body[i], katalog, p, a);
    DotransformujNaJTSK(wgs.body[i], katalog, p, b);
    ASSERT_TRUE(StejneBity(a.x, wgs.body[i].x) && StejneBity(a.y, wgs.body[i].y) && StejneBity(a.z, wgs.body[i].z))
        << i;
    ASSERT_TRUE(StejneBity(b.x, zpet.body[i].x) && StejneBity(b.y, zpet.body[i].y) && StejneBity(b.z, zpet.body[i].z))
        << i;
    ASSERT_EQ(zpet.body[i].cislo, jtsk.body[i].cislo);
  }
}

// A fence size that can never hold four identical points stops the request
// before its first point, with the program's own message; with the Bessel
// ellipsoid nothing is selected and nothing is refused.
TEST(PrevedDotransformaci, NemoznaOhradaOdmitneCelyPrevod) {
  struct Pripad {
    int system;
    int bodu;
    Extended ohrada;
    bool odmitne;
  };
  const Pripad pripady[] = {
      {sysWGS84, 3, 0.0L, true},
      {sysJTSK, 3, -5000.0L, true},
      {sysJTSK, 0, std::numeric_limits<Extended>::quiet_NaN(), true},
      {sysWGS84, 0, 0.0L, true},
      {sysBessel, 3, 0.0L, false},
  };
  for (const Pripad& c : pripady) {
    TParametry p = Puvodni();
    p.ohrada = c.ohrada;
    TSeznam vstup(0);
    for (int i = 0; i < c.bodu; ++i) vstup.PridejBod(Bod(1.0e6L + 1000 * i, 6.0e5L, 300.0L, "B"));
    const TNastaveni n = Nastaveni(c.system, fmtXYH, 0, c.system == sysJTSK ? sysWGS84 : sysJTSK, fmtXYH, 0);
    if (c.odmitne) {
      try {
        PrevedDotransformaci(vstup, n, p);
        ADD_FAILURE() << "system " << c.system << " ohrada " << double(c.ohrada);
      } catch (const ChybaOhrady& e) {
        EXPECT_EQ(std::string(e.what()), "Počáteční velikost ohrady musí být kladné číslo!");
      }
    } else {
      EXPECT_EQ(PrevedDotransformaci(vstup, n, p).pocet(), c.bodu);
    }
  }
}

}  // namespace
