#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"
#include "core/VestaveneTabulky.h"
#include "jtsk05/Odchylky_JTSK05_funkce.h"

namespace {

constexpr Extended kStupen = 0.0174532925199432957691L;

TParametry Vychozi() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

TNastaveni Nastaveni(int system_vstup, int format_vstup, int format_vystup, int polednik_vstup = polGreenwich,
                     int polednik_vystup = polGreenwich) {
  TNastaveni n;
  n.system_vstup = system_vstup;
  n.system_vystup = system_vstup == sysWGS84 ? sysJTSK : sysWGS84;
  n.format_vstup = format_vstup;
  n.format_vystup = format_vystup;
  n.polednik_vstup = polednik_vstup;
  n.polednik_vystup = polednik_vystup;
  n.metoda = metETRF2000;
  return n;
}

TSeznam Seznam(std::initializer_list<TBod> body) {
  TSeznam s(0);
  for (const TBod& b : body) s.PridejBod(b);
  return s;
}

// Distance of two WGS84 BLH points (degrees, metres) on the ground, metres.
Extended Vzdalenost(const TBod& a, const TBod& b) {
  const TParametry p = Vychozi();
  TBod xa, xb;
  BLHnaXYZ({"", a.x * kStupen, a.y * kStupen, 0.0L}, xa, p.a_wgs, p.b_wgs);
  BLHnaXYZ({"", b.x * kStupen, b.y * kStupen, 0.0L}, xb, p.a_wgs, p.b_wgs);
  return std::hypot(std::hypot(xa.x - xb.x, xa.y - xb.y), xa.z - xb.z);
}

TEST(PrevedETRF2000, PrazdnySeznam) {
  EXPECT_EQ(PrevedETRF2000(TSeznam(0), Nastaveni(sysWGS84, fmtBLH, fmtXYH), Vychozi()).pocet(), 0);
  EXPECT_EQ(PrevedETRF2000(TSeznam(0), Nastaveni(sysJTSK, fmtXYH, fmtBLH), Vychozi()).pocet(), 0);
}

TEST(PrevedETRF2000, BesselNicNeprevede) {
  const TSeznam vstup = Seznam({{"a", 1.0L, 2.0L, 3.0L}, {"b", 4.0L, 5.0L, 6.0L}});
  const TSeznam vystup = PrevedETRF2000(vstup, Nastaveni(sysBessel, fmtBLH, fmtXYH), Vychozi());
  EXPECT_EQ(vystup.body, std::vector<TBod>(2));
}

// WGS84 -> S-JTSK -> WGS84 over the country, within a millimetre on the
// ground and in height; every point keeps its number, the input is untouched.
TEST(PrevedETRF2000, TamAZpetPoZemi) {
  TSeznam vstup(0);
  int n = 0;
  for (Extended B = 48.6L; B <= 51.0L; B += 0.2L)
    for (Extended L = 12.2L; L <= 18.8L; L += 0.3L)
      vstup.PridejBod({"P" + std::to_string(n++), B, L, 150.0L + std::fmod(n * 37.0L, 1400.0L)});
  const TSeznam kopie = vstup;
  const TSeznam jtsk = PrevedETRF2000(vstup, Nastaveni(sysWGS84, fmtBLH, fmtBLH), Vychozi());
  EXPECT_EQ(vstup.body, kopie.body);
  const TSeznam zpet = PrevedETRF2000(jtsk, Nastaveni(sysJTSK, fmtXYH, fmtBLH), Vychozi());
  ASSERT_EQ(zpet.pocet(), vstup.pocet());
  Extended poloha = 0.0L, vyska = 0.0L;
  for (int i = 0; i < vstup.pocet(); ++i) {
    EXPECT_EQ(jtsk.body[i].cislo, vstup.body[i].cislo);
    EXPECT_EQ(zpet.body[i].cislo, vstup.body[i].cislo);
    poloha = std::max(poloha, Vzdalenost(vstup.body[i], zpet.body[i]));
    vyska = std::max(vyska, std::fabs(vstup.body[i].z - zpet.body[i].z));
  }
  EXPECT_LT(poloha, 0.001L);
  EXPECT_LT(vyska, 0.001L);
  std::printf("round trip over %d points: position %.3Lg m, height %.3Lg m\n", vstup.pocet(), poloha, vyska);
}

// S-JTSK -> WGS84 -> S-JTSK over the rectangle that the input check admits,
// up to its upper edges (X 1232000, Y 908000), which lie in the last cells of
// the deviation grid. The lower edges are approached to half a metre: on them
// the iteration of the way back can start outside the grid, where the
// correction is zero. The seams X 932000 and Y 430000, where the correction
// jumps by millimetres, are left out.
TEST(PrevedETRF2000, ZpetATamAzKHranamObdelniku) {
  TSeznam jtsk(0);
  for (Extended X : {930000.5L, 931000.0L, 933000.0L, 1081000.0L, 1230000.0L, 1231000.0L, 1231999.0L, 1232000.0L})
    for (Extended Y : {428000.5L, 429000.0L, 431000.0L, 668000.0L, 906000.0L, 907000.0L, 907999.0L, 908000.0L})
      jtsk.PridejBod({"", X, Y, 250.0L});
  const TSeznam wgs = PrevedETRF2000(jtsk, Nastaveni(sysJTSK, fmtXYH, fmtXYZ), Vychozi());
  const TSeznam zpet = PrevedETRF2000(wgs, Nastaveni(sysWGS84, fmtXYZ, fmtXYH), Vychozi());
  for (int i = 0; i < jtsk.pocet(); ++i) {
    const TBod& a = jtsk.body[i];
    const TBod& b = zpet.body[i];
    EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.001L) << static_cast<double>(a.x) << " " << static_cast<double>(a.y);
    EXPECT_LT(std::fabs(a.z - b.z), 0.001L) << static_cast<double>(a.x) << " " << static_cast<double>(a.y);
  }
}

// The catalogue was made from this realisation run backwards, with survey
// noise of about a centimetre: its S-JTSK positions come back to that.
TEST(PrevedETRF2000, KatalogIdentickychBoduSouhlasi) {
  namespace t = varkona::tabulky;
  TSeznam vstup(0);
  for (int i = 0; i < t::kPocetIdentickychBodu; ++i)
    vstup.PridejBod({std::to_string(i), t::identickeBody[i][2], t::identickeBody[i][3], t::identickeBody[i][4]});
  const TSeznam jtsk = PrevedETRF2000(vstup, Nastaveni(sysWGS84, fmtXYZ, fmtXYH), Vychozi());
  std::vector<Extended> odchylky;
  for (int i = 0; i < t::kPocetIdentickychBodu; ++i)
    odchylky.push_back(std::hypot(jtsk.body[i].x - t::identickeBody[i][1], jtsk.body[i].y - t::identickeBody[i][0]));
  std::sort(odchylky.begin(), odchylky.end());
  EXPECT_LT(odchylky[odchylky.size() / 2], 0.03L);
  EXPECT_LT(odchylky.back(), 0.10L);
  std::printf("catalogue: median %.4Lf m, largest %.4Lf m\n", odchylky[odchylky.size() / 2], odchylky.back());
}

TEST(PrevedETRF2000, VzdyRovinnyTvarAXYZJakoBLH) {
  const TSeznam blh = Seznam({{"A", 50.0L, 14.5L, 300.0L}});
  const TSeznam a = PrevedETRF2000(blh, Nastaveni(sysWGS84, fmtBLH, fmtXYZ), Vychozi());
  const TSeznam b = PrevedETRF2000(blh, Nastaveni(sysWGS84, fmtBLH, fmtBLH, polGreenwich, polFerro), Vychozi());
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.body[0].cislo, "A");

  TBod xyz;
  BLHnaXYZ({"A", 50.0L * kStupen, 14.5L * kStupen, 300.0L}, xyz, Vychozi().a_wgs, Vychozi().b_wgs);
  const TSeznam c = PrevedETRF2000(Seznam({xyz}), Nastaveni(sysWGS84, fmtXYZ, fmtXYH), Vychozi());
  EXPECT_LE(std::fabs(c.body[0].x - a.body[0].x), 1e-8L);
  EXPECT_LE(std::fabs(c.body[0].y - a.body[0].y), 1e-8L);
  EXPECT_LE(std::fabs(c.body[0].z - a.body[0].z), 1e-8L);
}

TEST(PrevedETRF2000, Ferro) {
  const TParametry p = Vychozi();
  // A Ferro longitude below ferro is a point west of Greenwich.
  const TSeznam ferro =
      PrevedETRF2000(Seznam({{"F", 50.0L, 10.0L, 0.0L}}), Nastaveni(sysWGS84, fmtBLH, fmtXYH, polFerro), p);
  const TSeznam greenwich =
      PrevedETRF2000(Seznam({{"F", 50.0L, 10.0L - p.ferro + 360.0L, 0.0L}}), Nastaveni(sysWGS84, fmtBLH, fmtXYH), p);
  EXPECT_EQ(ferro.body, greenwich.body);

  const TSeznam jtsk = Seznam({{"J", 1050000.0L, 700000.0L, 250.0L}});
  const TSeznam g = PrevedETRF2000(jtsk, Nastaveni(sysJTSK, fmtXYH, fmtBLH), p);
  const TSeznam f = PrevedETRF2000(jtsk, Nastaveni(sysJTSK, fmtXYH, fmtBLH, polGreenwich, polFerro), p);
  EXPECT_EQ(f.body[0].x, g.body[0].x);
  EXPECT_EQ(f.body[0].y, g.body[0].y + p.ferro);
  // Reduced by 360 once it reaches 360.
  TParametry velke = p;
  velke.ferro = 350.0L;
  const TSeznam v = PrevedETRF2000(jtsk, Nastaveni(sysJTSK, fmtXYH, fmtBLH, polGreenwich, polFerro), velke);
  EXPECT_EQ(v.body[0].y, g.body[0].y + 350.0L - 360.0L);
  EXPECT_EQ(v.body[0].cislo, "J");
}

// South of 48.3 deg the quasigeoid gives nothing, and beyond X 1234000 the
// deviation grid neither: the normal height is the ellipsoidal height and the
// position is the polynomial's alone.
TEST(PrevedETRF2000, MimoMrizkyNuloveOpravy) {
  const TParametry p = Vychozi();
  const TBod blh{"V", 48.1L, 16.5L, 200.0L};
  const TSeznam vysledek = PrevedETRF2000(Seznam({blh}), Nastaveni(sysWGS84, fmtBLH, fmtXYH), p);
  TBod xyz, bessel;
  BLHnaXYZ({"V", blh.x * kStupen, blh.y * kStupen, blh.z}, xyz, p.a_wgs, p.b_wgs);
  ETRFnaBessel(xyz, p, bessel);
  BLHnaJTSK05(bessel, bessel);
  ASSERT_GE(bessel.x - 5000000.0L, 1234000.0L);
  EXPECT_EQ(vysledek.body[0].x, bessel.x - 5000000.0L);
  EXPECT_EQ(vysledek.body[0].y, bessel.y - 5000000.0L);
  EXPECT_LE(std::fabs(vysledek.body[0].z - 200.0L), 1e-8L);  // h as recomputed from X, Y, Z

  // West of 11.7 deg, inside the deviation grid: only the height is uncorrected.
  const TSeznam zapad = PrevedETRF2000(Seznam({{"Z", 50.2L, 11.65L, 500.0L}}), Nastaveni(sysWGS84, fmtBLH, fmtXYH), p);
  EXPECT_LE(std::fabs(zapad.body[0].z - 500.0L), 1e-8L);
}

TEST(PrevedETRF2000, NeplatneCisloNeprojdeJakoVysledek) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  EXPECT_THROW(PrevedETRF2000(Seznam({{"n", nan, 14.0L, 0.0L}}), Nastaveni(sysWGS84, fmtBLH, fmtXYH), Vychozi()),
               ChybaAritmetiky);
  EXPECT_THROW(PrevedETRF2000(Seznam({{"n", 1e6L, inf, 0.0L}}), Nastaveni(sysJTSK, fmtXYH, fmtXYZ), Vychozi()),
               ChybaAritmetiky);
  EXPECT_THROW(PrevedETRF2000(Seznam({{"n", 1e6L, 6e5L, nan}}), Nastaveni(sysJTSK, fmtXYH, fmtBLH), Vychozi()),
               ChybaAritmetiky);
}

}  // namespace
