// The input check, the two stages of the global-key conversion, and the
// poles by every method.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kNaStupne = 57.2957795130823208767L;

TSeznam Seznam(std::vector<TBod> body) {
  TSeznam s;
  s.body = std::move(body);
  return s;
}

TNastaveni Vstup(int system, int format, int polednik = polGreenwich) {
  TNastaveni n;
  n.system_vstup = system;
  n.format_vstup = format;
  n.polednik_vstup = polednik;
  return n;
}

// --- Input check

struct PripadVstupu {
  const char* popis;
  int format;
  std::vector<TBod> body;
  bool nevhodny;
};

TEST(NevhodnyVstup, Meze) {
  const PripadVstupu pripady[] = {
      {"BLH bounds fit", fmtBLH, {{"", -90, 0, 0}, {"", 90, 360, 0}, {"", 0, 10, 1500}}, false},
      {"BLH B above 90", fmtBLH, {{"", 90.000001L, 10, 0}}, true},
      {"BLH B below -90", fmtBLH, {{"", -90.000001L, 10, 0}}, true},
      {"BLH L below 0", fmtBLH, {{"", 50, -0.000001L, 0}}, true},
      {"BLH L above 360", fmtBLH, {{"", 50, 360.000001L, 0}}, true},
      {"BLH negative h", fmtBLH, {{"", 50, 15, -0.001L}}, true},
      {"BLH NaN B", fmtBLH, {{"", kNaN, 15, 0}}, true},
      {"BLH NaN L", fmtBLH, {{"", 50, kNaN, 0}}, true},
      {"BLH NaN h", fmtBLH, {{"", 50, 15, kNaN}}, true},
      {"plane corners fit", fmtXYH, {{"", 930000, 908000, 0}, {"", 1232000, 428000, 0}}, false},
      {"plane X below", fmtXYH, {{"", 929999.9999L, 600000, 0}}, true},
      {"plane X above", fmtXYH, {{"", 1232000.0001L, 600000, 0}}, true},
      {"plane Y below", fmtXYH, {{"", 1000000, 427999.9999L, 0}}, true},
      {"plane Y above", fmtXYH, {{"", 1000000, 908000.0001L, 0}}, true},
      {"plane negative H", fmtXYH, {{"", 1000000, 600000, -0.001L}}, true},
      {"plane NaN X", fmtXYH, {{"", kNaN, 600000, 0}}, true},
      {"plane NaN Y", fmtXYH, {{"", 1000000, kNaN, 0}}, true},
      {"plane NaN H", fmtXYH, {{"", 1000000, 600000, kNaN}}, true},
      {"XYZ anything", fmtXYZ, {{"", -1, 0, kNaN}, {"", 0, 0, 0}}, false},
      {"third point bad", fmtXYH, {{"", 1e6, 6e5, 0}, {"", 1e6, 6e5, 0}, {"", 1e6, 6e5, -1}, {"", kNaN, 0, 0}}, true},
      {"empty BLH", fmtBLH, {}, false},
      {"empty plane", fmtXYH, {}, false},
      {"empty XYZ", fmtXYZ, {}, false},
      {"unknown form", 0, {{"", 0, 0, 0}}, true},
  };
  for (const auto& p : pripady) {
    // System and meridian are not consulted: a Ferro longitude is checked as it arrives.
    for (int system : {sysWGS84, sysBessel, sysJTSK})
      for (int polednik : {polGreenwich, polFerro})
        EXPECT_EQ(NevhodnyVstup(Seznam(p.body), Vstup(system, p.format, polednik)), p.nevhodny) << p.popis;
  }
}

// --- The two stages

// One side of a conversion: a system, a form, a meridian.
struct Strana {
  const char* nazev;
  int system;
  int format;
  int polednik;
};

const Strana kStrany[] = {
    {"WGS84 XYZ", sysWGS84, fmtXYZ, polGreenwich},   {"WGS84 BLH Greenwich", sysWGS84, fmtBLH, polGreenwich},
    {"WGS84 BLH Ferro", sysWGS84, fmtBLH, polFerro}, {"Bessel XYZ", sysBessel, fmtXYZ, polGreenwich},
    {"Bessel BLH Greenwich", sysBessel, fmtBLH, polGreenwich}, {"Bessel BLH Ferro", sysBessel, fmtBLH, polFerro},
    {"S-JTSK", sysJTSK, fmtXYH, polGreenwich},       {"S-JTSK, Ferro code", sysJTSK, fmtXYH, polFerro},
};

// S-JTSK points over the whole country, with their heights.
std::vector<TBod> BodyJTSK() {
  std::vector<TBod> body;
  int n = 0;
  for (Extended x = 940000.0L; x <= 1230000.0L; x += 72000.0L)
    for (Extended y = 440000.0L; y <= 900000.0L; y += 115000.0L)
      body.push_back({"P" + std::to_string(++n), x + n * 0.123L, y - n * 0.071L, 150.0L + 37.5L * n});
  return body;
}

// A point of the reference set in the form of one side, built straight from
// its Bessel geocentric coordinates with the primitives.
TBod Podoba(const TBod& bessel, const Strana& s, const TParametry& p) {
  TBod v = bessel;
  switch (s.system) {
    case sysWGS84:
      Helmert(bessel, p, v);
      if (s.format == fmtBLH) XYZnaBLH(v, v, p.a_wgs, p.b_wgs);
      break;
    case sysBessel:
      if (s.format == fmtBLH) XYZnaBLH(v, v, p.a_bessel, p.b_bessel);
      break;
    case sysJTSK:
      XYZnaBLH(v, v, p.a_bessel, p.b_bessel);
      BLHnaJTSK(v, v);
      break;
  }
  if (s.format == fmtBLH) {
    v.x = v.x * kNaStupne;
    v.y = v.y * kNaStupne;
    if (s.polednik == polFerro) v.y = std::fmod(v.y + p.ferro, 360.0L);
  }
  return v;
}

// Every road from every side to every side. Through WGS84 input the two keys
// meet, and they are not exact inverses: the tolerance opens to their misfit;
// from S-JTSK it opens to the misfit of the two truncated projection series.
TEST(GlobalniKlic, VsechnyCesty) {
  const TParametry parametry = testy::Puvodni();
  std::vector<TBod> bessel;
  for (const TBod& b : BodyJTSK()) {
    TBod v;
    JTSKnaBLH(b, v);
    BLHnaXYZ(v, v, parametry.a_bessel, parametry.b_bessel);
    bessel.push_back(v);
  }

  Extended nesouladKlicu = 0.0L;
  for (const Strana& odkud : kStrany)
    for (const Strana& kam : kStrany) {
      TNastaveni n;
      n.system_vstup = odkud.system;
      n.format_vstup = odkud.format;
      n.polednik_vstup = odkud.polednik;
      n.system_vystup = kam.system;
      n.format_vystup = kam.format;
      n.polednik_vystup = kam.polednik;
      TSeznam vstup;
      for (const TBod& b : bessel) vstup.PridejBod(Podoba(b, odkud, parametry));
      const TSeznam puvodni = vstup;
      TParametry kopie = parametry;

      const TSeznam mezi = PrevedNaBesselXYZ(vstup, n, kopie);
      EXPECT_EQ(kopie, parametry);
      const TSeznam vystup = PrevedZBesselXYZ(mezi, n, kopie);
      EXPECT_EQ(kopie, parametry);
      EXPECT_EQ(vstup.body, puvodni.body);
      ASSERT_EQ(vystup.pocet(), vstup.pocet());

      const bool klice = odkud.system == sysWGS84;
      const bool rady = odkud.system == sysJTSK;
      const Extended metry = klice ? 3e-4L : rady ? 2e-5L : 1e-6L;
      const Extended stupne = klice ? 3e-9L : rady ? 2e-10L : 1e-11L;
      for (std::size_t i = 0; i < bessel.size(); ++i) {
        const TBod ocekavany = Podoba(bessel[i], kam, parametry);
        const TBod& bod = vystup.body[i];
        const std::string kde = std::string(odkud.nazev) + " -> " + kam.nazev + " " + bod.cislo;
        ASSERT_EQ(bod.cislo, vstup.body[i].cislo) << kde;
        const Extended dx = std::fabs(bod.x - ocekavany.x), dy = std::fabs(bod.y - ocekavany.y);
        if (kam.format == fmtBLH) {
          EXPECT_LE(dx, stupne) << kde;
          EXPECT_LE(dy, stupne) << kde;
          EXPECT_GE(bod.y, 0.0L) << kde;
          EXPECT_LT(bod.y, 360.0L) << kde;
        } else {
          EXPECT_LE(dx, metry) << kde;
          EXPECT_LE(dy, metry) << kde;
        }
        EXPECT_LE(std::fabs(bod.z - ocekavany.z), metry) << kde;
        if (klice && kam.format != fmtBLH) nesouladKlicu = std::max({nesouladKlicu, dx, dy});
      }
    }
  std::cout << "largest misfit of the two keys over the roads from WGS84: " << static_cast<double>(nesouladKlicu * 1000)
            << " mm\n";
}

// The stage applies the WGS84 to Bessel key as it stands, not the Bessel to
// WGS84 key with its signs turned.
TEST(GlobalniKlic, KlicWgsNaBesselPresne) {
  const TParametry p = testy::Puvodni();
  const TBod bod{"W", 3962181.123L, 1013470.456L, 4860100.789L};
  TParametry wb = p;
  wb.tx_bw = p.tx_wb;
  wb.ty_bw = p.ty_wb;
  wb.tz_bw = p.tz_wb;
  wb.m_bw = p.m_wb;
  wb.rx_bw = p.rx_wb;
  wb.ry_bw = p.ry_wb;
  wb.rz_bw = p.rz_wb;
  TBod ocekavany;
  Helmert(bod, wb, ocekavany);
  const TSeznam v = PrevedNaBesselXYZ(Seznam({bod}), Vstup(sysWGS84, fmtXYZ), p);
  EXPECT_EQ(v.body.at(0), ocekavany);

  TParametry otocene = p;
  otocene.tx_bw = -p.tx_bw;
  otocene.ty_bw = -p.ty_bw;
  otocene.tz_bw = -p.tz_bw;
  otocene.m_bw = -p.m_bw;
  otocene.rx_bw = -p.rx_bw;
  otocene.ry_bw = -p.ry_bw;
  otocene.rz_bw = -p.rz_bw;
  TBod jiny;
  Helmert(bod, otocene, jiny);
  EXPECT_GT(std::fabs(jiny.x - v.body[0].x), 1e-3L);
}

TEST(GlobalniKlic, BesselXYZZustaneBezeZmeny) {
  const TSeznam vstup = Seznam({{"a", 3962181.123456789L, 1013470.5L, 4860100.25L}, {"b", -1.0L, 0.0L, 1e7L}});
  TNastaveni n = Vstup(sysBessel, fmtXYZ);
  n.system_vystup = sysBessel;
  n.format_vystup = fmtXYZ;
  const TSeznam mezi = PrevedNaBesselXYZ(vstup, n, testy::Puvodni());
  EXPECT_EQ(mezi.body, vstup.body);
  EXPECT_EQ(PrevedZBesselXYZ(mezi, n, testy::Puvodni()).body, vstup.body);
}

TEST(GlobalniKlic, PrazdnySeznam) {
  for (const Strana& s : kStrany) {
    TNastaveni n = Vstup(s.system, s.format, s.polednik);
    n.system_vystup = s.system;
    n.format_vystup = s.format;
    n.polednik_vystup = s.polednik;
    EXPECT_EQ(PrevedNaBesselXYZ(TSeznam(), n, testy::Puvodni()).pocet(), 0);
    EXPECT_EQ(PrevedZBesselXYZ(TSeznam(), n, testy::Puvodni()).pocet(), 0);
  }
}

// Longitudes across the Ferro offset, within the Bessel ellipsoid (no key).
TEST(GlobalniKlic, Ferro) {
  struct Pripad {
    int polednikVstup, polednikVystup;
    Extended L, ocekavana;
  };
  const Pripad pripady[] = {
      {polFerro, polGreenwich, 20.0L, 2.333333333L},
      {polFerro, polGreenwich, 10.0L, 352.333333333L},
      {polGreenwich, polFerro, 350.0L, 7.666666667L},
      {polGreenwich, polFerro, 15.0L, 32.666666667L},
      {polFerro, polFerro, 0.0L, 0.0L},
      {polFerro, polFerro, 359.5L, 359.5L},
  };
  for (const auto& p : pripady) {
    TNastaveni n = Vstup(sysBessel, fmtBLH, p.polednikVstup);
    n.system_vystup = sysBessel;
    n.format_vystup = fmtBLH;
    n.polednik_vystup = p.polednikVystup;
    const TSeznam vstup = Seznam({{"F", 49.75L, p.L, 512.25L}});
    const TSeznam v = PrevedZBesselXYZ(PrevedNaBesselXYZ(vstup, n, testy::Puvodni()), n, testy::Puvodni());
    EXPECT_NEAR(static_cast<double>(v.body[0].y), static_cast<double>(p.ocekavana), 1e-11) << p.L;
    EXPECT_NEAR(static_cast<double>(v.body[0].x), 49.75, 1e-12) << p.L;
    EXPECT_NEAR(static_cast<double>(v.body[0].z), 512.25, 1e-8) << p.L;
    EXPECT_EQ(v.body[0].cislo, "F");
  }
}

// The first stage alone turns a Ferro longitude into a Greenwich one before
// anything else: the same Bessel point as the Greenwich longitude gives.
TEST(GlobalniKlic, FerroPredPrevodem) {
  const TParametry p = testy::Puvodni();
  for (int system : {sysWGS84, sysBessel}) {
    const TSeznam ferro =
        PrevedNaBesselXYZ(Seznam({{"", 50.0L, 10.0L, 0.0L}}), Vstup(system, fmtBLH, polFerro), p);
    const TSeznam greenwich = PrevedNaBesselXYZ(Seznam({{"", 50.0L, 10.0L - p.ferro + 360.0L, 0.0L}}),
                                                Vstup(system, fmtBLH, polGreenwich), p);
    EXPECT_EQ(ferro.body, greenwich.body);
  }
}

// Only the key fields travel: the ferro field of the set does not touch the
// projection, whose Ferro offset is its own.
TEST(GlobalniKlic, ProjekceNezavisiNaFerro) {
  TParametry p = testy::Puvodni();
  TNastaveni n = Vstup(sysJTSK, fmtXYH);
  n.system_vystup = sysJTSK;
  n.format_vystup = fmtXYH;
  const TSeznam vstup = Seznam(BodyJTSK());
  const TSeznam a = PrevedZBesselXYZ(PrevedNaBesselXYZ(vstup, n, p), n, p);
  p.ferro = 100.0L;
  p.ohrada = 1.0L;
  const TSeznam b = PrevedZBesselXYZ(PrevedNaBesselXYZ(vstup, n, p), n, p);
  EXPECT_EQ(a.body, b.body);
}

TEST(GlobalniKlic, ChybaNevraciSeznam) {
  struct Pripad {
    const char* popis;
    TNastaveni nastaveni;
    TBod bod;
    bool prvni;  // fails in stage 1 (else in stage 2)
  };
  auto n = [](int sv, int fv, int sy, int fy) {
    TNastaveni t = Vstup(sv, fv);
    t.system_vystup = sy;
    t.format_vystup = fy;
    return t;
  };
  const Pripad pripady[] = {
      {"S-JTSK origin", n(sysJTSK, fmtXYH, sysWGS84, fmtXYZ), {"", 0, 0, 0}, true},
      {"Bessel XYZ NaN copied", n(sysBessel, fmtXYZ, sysBessel, fmtXYZ), {"", kNaN, 1, 1}, true},
      {"polar axis to BLH", n(sysBessel, fmtXYZ, sysBessel, fmtBLH), {"", 0, 0, 6356078}, false},
      {"polar axis to S-JTSK", n(sysBessel, fmtXYZ, sysJTSK, fmtXYH), {"", 0, 0, 6356078}, false},
      {"unknown input system", n(0, fmtXYZ, sysBessel, fmtXYZ), {"", 1, 1, 1}, true},
      {"unknown output system", n(sysBessel, fmtXYZ, 4, fmtXYZ), {"", 1, 1, 1}, false},
  };
  for (const auto& p : pripady) {
    const TSeznam vstup = Seznam({{"ok", 4e6L, 1e6L, 4.8e6L}, p.bod});
    if (p.prvni) {
      EXPECT_THROW(PrevedNaBesselXYZ(vstup, p.nastaveni, testy::Puvodni()), Chyba) << p.popis;
    } else {
      EXPECT_THROW(PrevedZBesselXYZ(vstup, p.nastaveni, testy::Puvodni()), Chyba) << p.popis;
    }
  }
  // A NaN Ferro offset would otherwise reach the output through the meridian step.
  TParametry p = testy::Puvodni();
  p.ferro = kNaN;
  TNastaveni bez = n(sysBessel, fmtXYZ, sysBessel, fmtBLH);
  bez.polednik_vystup = polFerro;
  EXPECT_THROW(PrevedZBesselXYZ(Seznam({{"", 4e6L, 1e6L, 4.8e6L}}), bez, p), NeplatnaOperace);
}

// --- The poles

// The input check admits latitudes of +-90 degrees, where the WGS84 point
// lies some 1e-10 m off the axis and p / cos B - N would lose every digit of
// the height (-12,799,187 m). By ETRF2000, outside the quasigeoid, the normal
// height is the ellipsoidal height; by Jung's method it is that less an
// anomaly taken from identical points; a pole through both global keys comes
// back within their misfit (about a centimetre there).
TEST(Poly, VyskyVsemiMetodami) {
  const TParametry p = testy::Puvodni();
  Extended nejmensi = std::numeric_limits<Extended>::infinity(), nejvetsi = -nejmensi;
  for (const TIdentickyBod& z : testy::Katalog().body) {
    nejmensi = std::min(nejmensi, z.odlehlost);
    nejvetsi = std::max(nejvetsi, z.odlehlost);
  }
  auto n = [](int metoda, int system_vystup, int format_vystup) {
    TNastaveni t = Vstup(sysWGS84, fmtBLH);
    t.system_vystup = system_vystup;
    t.format_vystup = format_vystup;
    t.metoda = metoda;
    return t;
  };
  using Prevod = std::function<TSeznam(const TSeznam&, TNastaveni, TParametry)>;
  const Prevod klicem = [](const TSeznam& s, TNastaveni t, TParametry q) {
    return PrevedZBesselXYZ(PrevedNaBesselXYZ(s, t, q), t, q);
  };
  struct Pripad {
    const char* metoda;
    Prevod prevod;
    TNastaveni nastaveni;
    Extended odOd, odDo;  // the height less the result lies in odOd .. odDo
  };
  const Pripad pripady[] = {
      {"ETRF2000", PrevedETRF2000, n(metETRF2000, sysJTSK, fmtXYH), -0.001L, 0.001L},
      {"Jung", PrevedDotransformaci, n(metDotransformace, sysJTSK, fmtXYH), nejmensi, nejvetsi},
      {"global key within WGS84", klicem, n(metKlic, sysWGS84, fmtBLH), -0.015L, 0.015L},
  };
  const TSeznam vstup = Seznam({{"N", 90.0L, 0.0L, 0.0L},
                                {"N1000", 90.0L, 0.0L, 1000.0L},
                                {"N180", 90.0L, 180.0L, 250.0L},
                                {"S", -90.0L, 0.0L, 0.0L},
                                {"S1000", -90.0L, 90.0L, 1000.0L},
                                {"skoro N", 89.99999L, 15.0L, 300.0L}});
  ASSERT_FALSE(NevhodnyVstup(vstup, Vstup(sysWGS84, fmtBLH)));
  for (const Pripad& c : pripady) {
    const TSeznam vystup = c.prevod(vstup, c.nastaveni, p);
    ASSERT_EQ(vystup.pocet(), vstup.pocet());
    for (std::size_t i = 0; i < vstup.body.size(); ++i) {
      const Extended rozdil = vstup.body[i].z - vystup.body[i].z;
      EXPECT_GE(rozdil, c.odOd) << c.metoda << ", " << vstup.body[i].cislo << ": " << static_cast<double>(rozdil);
      EXPECT_LE(rozdil, c.odDo) << c.metoda << ", " << vstup.body[i].cislo << ": " << static_cast<double>(rozdil);
    }
  }
}

}  // namespace
