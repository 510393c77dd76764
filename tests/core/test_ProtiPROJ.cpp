// The whole global-key chain against PROJ, which computes the same chain with
// its own exact Krovak formulas: WGS84 geodetic -> cartesian -> the seven-
// parameter key (position-vector rotations) -> Bessel geodetic -> Krovak, and
// back with the other key. The largest differences are reported.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Prevod.h"
#include "core/SeznamBodu.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr double kStupen = 0.017453292519943295769;

std::string Cislo(Extended x) {
  std::ostringstream s;
  s.precision(17);
  s << static_cast<double>(x);
  return s.str();
}

// Translations in metres, rotations in arc seconds, scale in ppm.
std::string Klic(Extended tx, Extended ty, Extended tz, Extended m, Extended rx, Extended ry, Extended rz) {
  return " +step +proj=helmert +x=" + Cislo(tx) + " +y=" + Cislo(ty) + " +z=" + Cislo(tz) + " +rx=" + Cislo(rx) +
         " +ry=" + Cislo(ry) + " +rz=" + Cislo(rz) + " +s=" + Cislo(m * 1e6L) + " +convention=position_vector";
}

std::string Elipsoid(Extended a, Extended b) { return " +a=" + Cislo(a) + " +b=" + Cislo(b); }

// PROJ's Krovak gives westing and southing as negative easting and northing;
// the axis swap turns them into S-JTSK X (southward) and Y (westward), both
// positive, in that order.
const char* const kKrovak = " +step +proj=krovak +ellps=bessel +step +proj=axisswap +order=-2,-1";
const char* const kKrovakZpet = " +step +inv +proj=axisswap +order=-2,-1 +step +inv +proj=krovak +ellps=bessel";

struct Proj {
  PJ_CONTEXT* kontext = proj_context_create();
  PJ* pj = nullptr;
  explicit Proj(const std::string& retezec) { pj = proj_create(kontext, retezec.c_str()); }
  ~Proj() {
    if (pj) proj_destroy(pj);
    proj_context_destroy(kontext);
  }
  PJ_COORD operator()(double a, double b, double c) const { return proj_trans(pj, PJ_FWD, proj_coord(a, b, c, 0)); }
};

// Geodetic radians (longitude first) in, S-JTSK X, Y and the Bessel height out.
std::string RetezecNaJTSK(const TParametry& p) {
  return "+proj=pipeline +step +proj=cart" + Elipsoid(p.a_wgs, p.b_wgs) +
         Klic(p.tx_wb, p.ty_wb, p.tz_wb, p.m_wb, p.rx_wb, p.ry_wb, p.rz_wb) + " +step +inv +proj=cart" +
         Elipsoid(p.a_bessel, p.b_bessel) + kKrovak;
}

// S-JTSK X, Y and the Bessel height in, WGS84 geodetic radians (longitude first) out.
std::string RetezecZJTSK(const TParametry& p) {
  return std::string("+proj=pipeline") + kKrovakZpet + " +step +proj=cart" + Elipsoid(p.a_bessel, p.b_bessel) +
         Klic(p.tx_bw, p.ty_bw, p.tz_bw, p.m_bw, p.rx_bw, p.ry_bw, p.rz_bw) + " +step +inv +proj=cart" +
         Elipsoid(p.a_wgs, p.b_wgs);
}

TNastaveni Smer(int odkud, int formOdkud, int kam, int formKam) {
  TNastaveni n;
  n.system_vstup = odkud;
  n.format_vstup = formOdkud;
  n.system_vystup = kam;
  n.format_vystup = formKam;
  return n;
}

TSeznam Preved(const TSeznam& vstup, const TNastaveni& n) {
  const TParametry p = testy::Puvodni();
  return PrevedZBesselXYZ(PrevedNaBesselXYZ(vstup, n, p), n, p);
}

// A grid over the whole extent of S-JTSK in use, with heights up to 1600 m.
TSeznam SitJTSK() {
  TSeznam s;
  int n = 0;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 16; ++j, ++n)
      s.PridejBod({"J" + std::to_string(n), 935000.0L + i * 15000.0L + j * 37.1L, 435000.0L + j * 31000.0L + i * 17.3L,
                   static_cast<Extended>((n * 97) % 1600)});
  return s;
}

// A grid of WGS84 latitudes and longitudes over the country, in degrees.
TSeznam SitWGS() {
  TSeznam s;
  int n = 0;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 20; ++j, ++n)
      s.PridejBod({"W" + std::to_string(n), 48.55L + i * 0.17L, 12.1L + j * 0.355L, static_cast<Extended>((n * 89) % 1600)});
  return s;
}

TEST(ProtiPROJ, WgsNaJTSK) {
  const TParametry p = testy::Puvodni();
  const Proj proj(RetezecNaJTSK(p));
  ASSERT_NE(proj.pj, nullptr) << RetezecNaJTSK(p);
  const TSeznam vstup = SitWGS();
  const TSeznam nase = Preved(vstup, Smer(sysWGS84, fmtBLH, sysJTSK, fmtXYH));
  double dx = 0, dy = 0, dh = 0;
  for (int i = 0; i < vstup.pocet(); ++i) {
    const TBod& b = vstup.body[i];
    const PJ_COORD c = proj(static_cast<double>(b.y) * kStupen, static_cast<double>(b.x) * kStupen,
                            static_cast<double>(b.z));
    dx = std::max(dx, std::fabs(static_cast<double>(nase.body[i].x) - c.xyz.x));
    dy = std::max(dy, std::fabs(static_cast<double>(nase.body[i].y) - c.xyz.y));
    dh = std::max(dh, std::fabs(static_cast<double>(nase.body[i].z) - c.xyz.z));
  }
  std::cout << "WGS84 BLH -> S-JTSK, " << vstup.pocet() << " points, largest difference from PROJ: X " << dx * 1000
            << " mm, Y " << dy * 1000 << " mm, H " << dh * 1000 << " mm\n";
  EXPECT_LE(dx, 0.002);
  EXPECT_LE(dy, 0.002);
  EXPECT_LE(dh, 0.001);
}

TEST(ProtiPROJ, JTSKNaWgs) {
  const TParametry p = testy::Puvodni();
  const Proj proj(RetezecZJTSK(p));
  ASSERT_NE(proj.pj, nullptr) << RetezecZJTSK(p);
  const TSeznam vstup = SitJTSK();
  const TSeznam nase = Preved(vstup, Smer(sysJTSK, fmtXYH, sysWGS84, fmtBLH));
  double dB = 0, dL = 0, dh = 0;
  for (int i = 0; i < vstup.pocet(); ++i) {
    const TBod& b = vstup.body[i];
    const PJ_COORD c = proj(static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.z));
    dB = std::max(dB, std::fabs(static_cast<double>(nase.body[i].x) - c.lpz.phi / kStupen));
    dL = std::max(dL, std::fabs(static_cast<double>(nase.body[i].y) - c.lpz.lam / kStupen));
    dh = std::max(dh, std::fabs(static_cast<double>(nase.body[i].z) - c.lpz.z));
  }
  std::cout << "S-JTSK -> WGS84 BLH, " << vstup.pocet() << " points, largest difference from PROJ: B " << dB
            << " deg, L " << dL << " deg, h " << dh * 1000 << " mm\n";
  EXPECT_LE(dB, 1e-8);
  EXPECT_LE(dL, 1e-8);
  EXPECT_LE(dh, 0.001);
}

// The projection alone, on the Bessel ellipsoid: the published series
// against PROJ's exact formulas.
TEST(ProtiPROJ, Krovak) {
  const Proj proj(std::string("+proj=pipeline") + kKrovak);
  ASSERT_NE(proj.pj, nullptr);
  double dx = 0, dy = 0;
  int pocet = 0;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 20; ++j, ++pocet) {
      const Extended B = 48.55L + i * 0.17L, L = 12.1L + j * 0.355L;
      TBod v;
      BLHnaJTSK(TBod{"", B * 0.017453292519943295769L, L * 0.017453292519943295769L, 0.0L}, v);
      const PJ_COORD c = proj(static_cast<double>(L) * kStupen, static_cast<double>(B) * kStupen, 0.0);
      dx = std::max(dx, std::fabs(static_cast<double>(v.x) - c.xy.x));
      dy = std::max(dy, std::fabs(static_cast<double>(v.y) - c.xy.y));
    }
  std::cout << "Krovak alone, " << pocet << " points, largest difference from PROJ: X " << dx * 1000 << " mm, Y "
            << dy * 1000 << " mm\n";
  EXPECT_LE(dx, 0.002);
  EXPECT_LE(dy, 0.002);
}

// S-JTSK -> WGS84 (geodetic or cartesian) -> S-JTSK: the two keys are not
// exact inverses, so the point comes back only nearly.
TEST(ProtiPROJ, TamAZpetPresWgs) {
  const TSeznam vstup = SitJTSK();
  for (int format : {fmtBLH, fmtXYZ}) {
    const TSeznam wgs = Preved(vstup, Smer(sysJTSK, fmtXYH, sysWGS84, format));
    const TSeznam zpet = Preved(wgs, Smer(sysWGS84, format, sysJTSK, fmtXYH));
    Extended nejvic = 0, vyska = 0;
    for (int i = 0; i < vstup.pocet(); ++i) {
      nejvic = std::max({nejvic, std::fabs(zpet.body[i].x - vstup.body[i].x),
                         std::fabs(zpet.body[i].y - vstup.body[i].y)});
      vyska = std::max(vyska, std::fabs(zpet.body[i].z - vstup.body[i].z));
      ASSERT_EQ(zpet.body[i].cislo, vstup.body[i].cislo);
    }
    std::cout << "S-JTSK -> WGS84 " << (format == fmtBLH ? "BLH" : "XYZ") << " -> S-JTSK, " << vstup.pocet()
              << " points, largest change: X/Y " << static_cast<double>(nejvic * 1000) << " mm, H "
              << static_cast<double>(vyska * 1000) << " mm\n";
    EXPECT_LE(nejvic, 0.0003L);
    EXPECT_LE(vyska, 0.0003L);
  }
}

}  // namespace
