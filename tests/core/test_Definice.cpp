/*
 * Tests the parameter defaults, reading of the 20-line parameter file and the validity check.
 * Pointers to TParametry members let one table drive each test over all fields. The file tests
 * show that NactiParametry stores line by line in file order and stops at the first bad or missing
 * line, leaving the later fields as they were. Value limits are checked only by NevhodneParametry.
 */
#include "core/Definice.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/TextovySoubor.h"

namespace {

using Pole = Extended TParametry::*;

// The member pointer lets one loop read and compare every field by name.
struct Vychozi {
  const char* nazev;
  Pole pole;
  const char* desetinne;  // the default as written in decimals
};

// Each default must be the extended value nearest to its decimal: a literal
// that lost its L suffix would only be the nearest double.
const Vychozi kVychozi[] = {
    {"tx_bw", &TParametry::tx_bw, "570.83789"},         {"ty_bw", &TParametry::ty_bw, "85.682641"},
    {"tz_bw", &TParametry::tz_bw, "462.84673"},         {"m_bw", &TParametry::m_bw, "0.0000035610256"},
    {"rx_bw", &TParametry::rx_bw, "4.9984501"},         {"ry_bw", &TParametry::ry_bw, "1.5867074"},
    {"rz_bw", &TParametry::rz_bw, "5.2611106"},         {"tx_wb", &TParametry::tx_wb, "-570.8285"},
    {"ty_wb", &TParametry::ty_wb, "-85.676889"},        {"tz_wb", &TParametry::tz_wb, "-462.84202"},
    {"m_wb", &TParametry::m_wb, "-0.0000035623099"},    {"rx_wb", &TParametry::rx_wb, "-4.9984037"},
    {"ry_wb", &TParametry::ry_wb, "-1.5867164"},        {"rz_wb", &TParametry::rz_wb, "-5.2610779"},
    {"a_bessel", &TParametry::a_bessel, "6377397.1551"}, {"b_bessel", &TParametry::b_bessel, "6356078.9629"},
    {"a_wgs", &TParametry::a_wgs, "6378137"},           {"b_wgs", &TParametry::b_wgs, "6356752.3142"},
    {"ferro", &TParametry::ferro, "17.666666667"},      {"ohrada", &TParametry::ohrada, "5000"},
};

// A field is changed first, so a NastavPuvodniParametry that skipped a field would be seen.
TEST(Parametry, VychoziHodnotyJsouNejblizsiRozsirene) {
  TParametry p;
  p.tx_bw = 1.0L;  // something to overwrite
  NastavPuvodniParametry(p);
  // Comparing with TextNaCislo relies on that reader being exact to the bit, which test_CtiData
  // checks against strtold.
  for (const auto& v : kVychozi) EXPECT_EQ(p.*v.pole, TextNaCislo(v.desetinne)) << v.nazev;
  // The decimal 17.666666667, not 17 deg 40' exactly.
  EXPECT_NEAR(static_cast<double>(p.ferro - (17.0L + 2.0L / 3.0L)), 3.33e-10, 1e-12);
  EXPECT_FALSE(NevhodneParametry(p));
}

// Every field starts at 9, so each default shows that it was written.
TEST(Presnost, VychoziDesetiny) {
  TPresnost p{9, 9, 9, 9, 9, 9, 9, 9, 9};
  NastavPuvodniPresnost(p);
  EXPECT_EQ(p, (TPresnost{3, 3, 3, 8, 8, 3, 3, 3, 3}));
}

// The file order of the parameter file, with a distinct value for each line.
struct RadekSouboru {
  Pole pole;
  const char* nazev;
  const char* text;
  Extended hodnota;
};

// The second line carries padding and a decimal comma, to show that a line is trimmed and read
// like any number text. The values differ from the defaults and from each other, so a line stored
// into the wrong field fails.
const RadekSouboru kSoubor[20] = {
    {&TParametry::a_wgs, "a_wgs", "6378137.5", 6378137.5L},
    {&TParametry::b_wgs, "b_wgs", " 6356752,3142\t", 6356752.3142L},
    {&TParametry::a_bessel, "a_bessel", "6377397.25", 6377397.25L},
    {&TParametry::b_bessel, "b_bessel", "6356078.75", 6356078.75L},
    {&TParametry::ferro, "ferro", "17.5", 17.5L},
    {&TParametry::tx_bw, "tx_bw", "601", 601.0L},
    {&TParametry::ty_bw, "ty_bw", "602", 602.0L},
    {&TParametry::tz_bw, "tz_bw", "603", 603.0L},
    {&TParametry::rx_bw, "rx_bw", "4.01", 4.01L},
    {&TParametry::ry_bw, "ry_bw", "4.02", 4.02L},
    {&TParametry::rz_bw, "rz_bw", "4.03", 4.03L},
    {&TParametry::m_bw, "m_bw", "1e-6", 1e-6L},
    {&TParametry::tx_wb, "tx_wb", "-701", -701.0L},
    {&TParametry::ty_wb, "ty_wb", "-702", -702.0L},
    {&TParametry::tz_wb, "tz_wb", "-703", -703.0L},
    {&TParametry::rx_wb, "rx_wb", "-5.01", -5.01L},
    {&TParametry::ry_wb, "ry_wb", "-5.02", -5.02L},
    {&TParametry::rz_wb, "rz_wb", "-5.03", -5.03L},
    {&TParametry::m_wb, "m_wb", "-2e-6", -2e-6L},
    {&TParametry::ohrada, "ohrada", "4500", 4500.0L},
};

TStringList RadkySouboru() {
  TStringList radky;
  for (const auto& r : kSoubor) radky.push_back(r.text);
  return radky;
}

// A 21st line is not read.
TEST(NactiParametry, KazdyRadekDoSvehoPole) {
  TStringList radky = RadkySouboru();
  radky.push_back("cokoli, co už se nečte");
  TParametry p;
  NastavPuvodniParametry(p);
  NactiParametry(radky, p);
  for (const auto& r : kSoubor) EXPECT_EQ(p.*r.pole, r.hodnota) << r.nazev;
}

// With a final CRLF and without it, the reading is the same, so a trailing line break adds no line
// that could be taken for a value.
TEST(NactiParametry, KonecRadkuZaPoslednimRadkemNicNemeni) {
  std::string soubor;
  for (const auto& r : kSoubor) soubor += std::string(r.text) + "\r\n";
  TParametry s, bez;
  NactiParametry(DekodujRadky(soubor), s);
  soubor.resize(soubor.size() - 2);
  NactiParametry(DekodujRadky(soubor), bez);
  EXPECT_EQ(s, bez);
}

// Reading is not all or nothing: the 19 lines present are stored before the missing 20th (index
// 19) throws, and ohrada keeps its default 5000.
TEST(NactiParametry, DevatenactRadkuSelzeAleUlozeneZustanou) {
  TStringList radky = RadkySouboru();
  radky.pop_back();
  TParametry p;
  NastavPuvodniParametry(p);
  try {
    NactiParametry(radky, p);
    FAIL();
  } catch (const ChybaIndexu& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (19)");
  }
  for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(p.*kSoubor[i].pole, kSoubor[i].hodnota) << kSoubor[i].nazev;
  EXPECT_EQ(p.ohrada, 5000.0L);
}

struct SpatnyRadek {
  std::size_t index;
  std::string text;
  std::string zprava;
};

// Blank and whitespace-only lines are both quoted as '', so the line is trimmed before conversion.
// Index 4 is ferro, 1 b_wgs, 0 a_wgs and 19 ohrada.
TEST(NactiParametry, RadekKteryNeniCislo) {
  const SpatnyRadek pripady[] = {
      {4, "", "'' is not a valid floating point value"},
      {4, " \t ", "'' is not a valid floating point value"},
      {1, "6356752 3142", "'6356752 3142' is not a valid floating point value"},
      {0, "6378137 m", "'6378137 m' is not a valid floating point value"},
      {19, "5.000.5", "'5,000,5' is not a valid floating point value"},
  };
  for (const auto& pripad : pripady) {
    TStringList radky = RadkySouboru();
    radky[pripad.index] = pripad.text;
    TParametry p;
    NastavPuvodniParametry(p);
    try {
      NactiParametry(radky, p);
      FAIL() << pripad.text;
    } catch (const ChybaKonverze& e) {
      EXPECT_EQ(std::string(e.what()), pripad.zprava);
    }
    // Lines before the bad one are stored, the bad one's field keeps its value.
    for (std::size_t i = 0; i < pripad.index; ++i) EXPECT_EQ(p.*kSoubor[i].pole, kSoubor[i].hodnota);
    TParametry vychozi;
    NastavPuvodniParametry(vychozi);
    EXPECT_EQ(p.*kSoubor[pripad.index].pole, vychozi.*kSoubor[pripad.index].pole);
  }
}

// Reading accepts any number. Only NevhodneParametry flags a negative axis or a ferro beyond 360.
TEST(NactiParametry, HodnotyMimoMezeSeCtouBezChyby) {
  TStringList radky = RadkySouboru();
  radky[0] = "-1";
  radky[4] = "400";
  TParametry p;
  NactiParametry(radky, p);
  EXPECT_EQ(p.a_wgs, -1.0L);
  EXPECT_EQ(p.ferro, 400.0L);
  EXPECT_TRUE(NevhodneParametry(p));
}

struct Mez {
  Pole pole;
  Extended hodnota;
  bool nevhodne;
};

// The cases give ferro in [0, 360] inclusive, and ohrada and the four axes strictly above 0. A NaN
// in a checked field counts as unsuitable.
TEST(NevhodneParametry, Meze) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Mez pripady[] = {
      {&TParametry::ferro, 0.0L, false},          {&TParametry::ferro, 360.0L, false},
      {&TParametry::ferro, -0.000001L, true},     {&TParametry::ferro, 360.000001L, true},
      {&TParametry::ferro, nan, true},            {&TParametry::ohrada, 0.0L, true},
      {&TParametry::ohrada, 1e-9L, false},        {&TParametry::ohrada, nan, true},
      {&TParametry::a_wgs, 0.0L, true},           {&TParametry::b_wgs, -1.0L, true},
      {&TParametry::a_bessel, -6377397.0L, true}, {&TParametry::b_bessel, 0.0L, true},
      {&TParametry::b_bessel, nan, true},         {&TParametry::a_wgs, 1e-9L, false},
      // Nothing relates the axes, and the keys are not checked.
      {&TParametry::a_bessel, 1.0L, false},       {&TParametry::tx_bw, nan, false},
      {&TParametry::m_wb, -1e300L, false},
  };
  for (const auto& m : pripady) {
    TParametry p;
    NastavPuvodniParametry(p);
    // Only one field differs from the defaults, so the result depends on that field alone.
    p.*m.pole = m.hodnota;
    EXPECT_EQ(NevhodneParametry(p), m.nevhodne) << static_cast<double>(m.hodnota);
  }
}

}  // namespace
