/*
 * Tests the coordinate routines that `core/Prevod.h` declares. These are the seven-parameter
 * Helmert transform, the conversions between geocentric and geodetic coordinates on a given
 * ellipsoid, and the Krovak projection in both directions. The five point routines share some
 * rules: the point number is copied to the result, the result may be the input object itself, and
 * a floating-point fault throws a typed ChybaAritmetiky and leaves the result unchanged. The
 * geodetic latitude iteration has a pass cap and keeps the height accurate near the poles.
 * PopisPrevodu builds its one-line description from the numeric setting codes.
 */
#include "core/Prevod.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <typeinfo>

#include "core/Chyby.h"
#include "tests/PomuckyTestu.h"

namespace {

// Geodetic latitude and longitude are passed to the routines in radians, so the degrees in the
// tests are multiplied by this.
constexpr Extended kStupen = 0.017453292519943295769L;  // rad per degree
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Thirty copies of a letter that takes two bytes in UTF-8, so the point number is 60 bytes of
// non-ASCII text.
std::string TricetZnaku() {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "ř";
  return s;
}

// --- Helmert

TEST(Helmert, NulovyKlicNemeniBod) {
  const TBod bod{"A", 3962181.123L, 1013470.456L, 4860100.789L};
  TBod vysledek;
  // With a default TParametry the shift, rotation and scale change are all zero, so the transform
  // is the identity, point number included.
  Helmert(bod, TParametry{}, vysledek);
  EXPECT_EQ(vysledek, bod);
}

TEST(Helmert, PosunBezOtoceniAMeritka) {
  TParametry p;
  p.tx_bw = 570.5L;
  p.ty_bw = -85.25L;
  p.tz_bw = 462.125L;
  TBod vysledek;
  Helmert(TBod{"B", 4000000.0L, 1000000.0L, 4800000.0L}, p, vysledek);
  // With no rotation and no scale change only the shifts are added, and they are exact: 1000000 -
  // 85.25 = 999914.75.
  EXPECT_EQ(vysledek, (TBod{"B", 4000570.5L, 999914.75L, 4800462.125L}));
}

// The matrices must give exactly the closed form, operation for operation.
TEST(Helmert, PresneJakoUzavrenyTvar) {
  const TParametry p = testy::Puvodni();
  const TBod body[] = {{"1", 3962181.123L, 1013470.456L, 4860100.789L},
                       {"2", 4023548.6L, 870227.3L, 4842412.1L},
                       {"3", -1.5e6L, 2.5e6L, -5.9e6L}};
  const Extended pi = 3.1415926535897932385L;
  // The rotation is given in arcseconds: divide by 3600 to get degrees, then by 180 and times pi
  // to get radians. The grouping matches the routine so that rounding matches bit for bit.
  const Extended wx = ((p.rx_bw / 3600.0L) * pi) / 180.0L;
  const Extended wy = ((p.ry_bw / 3600.0L) * pi) / 180.0L;
  const Extended wz = ((p.rz_bw / 3600.0L) * pi) / 180.0L;
  const Extended k = p.m_bw + 1.0L;
  for (const TBod& b : body) {
    TBod v;
    Helmert(b, p, v);
    // Small-angle rotation matrix times the point, scaled by k and then shifted. EXPECT_EQ means
    // the routine must group these operations in the same way.
    EXPECT_EQ(v.x, p.tx_bw + k * ((b.x - wz * b.y) + wy * b.z)) << b.cislo;
    EXPECT_EQ(v.y, p.ty_bw + k * ((wz * b.x + b.y) - wx * b.z)) << b.cislo;
    EXPECT_EQ(v.z, p.tz_bw + k * ((-wy * b.x + wx * b.y) + b.z)) << b.cislo;
  }
}

// Only the first seven fields are the key: the _wb key, axes, ferro and ohrada
// have no say.
TEST(Helmert, CteJenPrvnichSedmPoli) {
  const TBod bod{"C", 3962181.0L, 1013470.0L, 4860100.0L};
  TParametry p = testy::Puvodni();
  TBod s, bez;
  Helmert(bod, p, s);
  // Every field outside the seven-field key is set to a nonsense value, so any read of those
  // fields would change the result.
  p.tx_wb = p.ty_wb = p.tz_wb = p.m_wb = p.rx_wb = p.ry_wb = p.rz_wb = 1234.0L;
  p.a_bessel = p.b_bessel = p.a_wgs = p.b_wgs = p.ferro = p.ohrada = -1.0L;
  Helmert(bod, p, bez);
  EXPECT_EQ(s, bez);
}

// --- Ellipsoid conversions

TEST(XYZnaBLH, RovnikZaJedenPruchod) {
  const TParametry p = testy::Puvodni();
  TBod v;
  // X and Y form a 3-4-5 triangle, so the distance from the axis is exactly 5000000 and Z = 0 puts
  // the point on the equator: latitude 0 and height 5000000 - a.
  XYZnaBLH(TBod{"R", 3000000.0L, 4000000.0L, 0.0L}, v, p.a_bessel, p.b_bessel);
  EXPECT_EQ(v.x, 0.0L);
  EXPECT_EQ(v.z, 5000000.0L - p.a_bessel);
}

TEST(XYZnaBLH, DelkaVeZdanemRozsahu) {
  const TParametry p = testy::Puvodni();
  TBod v;
  // Longitude comes out in [0, 2 pi): -X on the axis gives exactly pi, a slightly negative Y gives
  // just under 2 pi rather than a negative angle, and +X gives 0.
  XYZnaBLH(TBod{"", -6000000.0L, 0.0L, 1000.0L}, v, p.a_wgs, p.b_wgs);
  EXPECT_EQ(v.y, 3.1415926535897932385L);
  XYZnaBLH(TBod{"", 3000000.0L, -1000.0L, 5000000.0L}, v, p.a_wgs, p.b_wgs);
  EXPECT_GT(v.y, 3.1415926535897932385L);
  EXPECT_LT(v.y, 6.283185307179586477L);
  XYZnaBLH(TBod{"", 6000000.0L, 0.0L, 0.0L}, v, p.a_wgs, p.b_wgs);
  EXPECT_EQ(v.y, 0.0L);
}

TEST(BLHnaXYZ, PocatekNaRovniku) {
  const TParametry p = testy::Puvodni();
  TBod v;
  BLHnaXYZ(TBod{"", 0.0L, 0.0L, 0.0L}, v, p.a_bessel, p.b_bessel);
  // Latitude, longitude and height all 0 lie on the equator at Greenwich, so X equals the
  // semi-major axis.
  EXPECT_EQ(v, (TBod{"", p.a_bessel, 0.0L, 0.0L}));
}

// Cartesian -> geodetic -> cartesian on both ellipsoids, from the pole
// region to the southern hemisphere and from deep below to high above.
TEST(Elipsoid, TamAZpet) {
  const TParametry p = testy::Puvodni();
  const Extended osy[][2] = {{p.a_bessel, p.b_bessel}, {p.a_wgs, p.b_wgs}};
  const Extended sirky[] = {-89.9L, -45.0L, -0.5L, 0.0L, 12.0L, 48.5L, 49.5L, 51.1L, 75.0L, 89.9L};
  const Extended delky[] = {0.0L, 12.1L, 18.9L, 179.0L, 181.0L, 359.9L};
  const Extended vysky[] = {-5000.0L, 0.0L, 235.5L, 9000.0L, 400000.0L};
  for (const auto& osa : osy)
    for (Extended B : sirky)
      for (Extended L : delky)
        for (Extended h : vysky) {
          // The grid covers poles to the south, longitudes past 180 degrees and heights from -5 km
          // to 400 km. The angle tolerance of 2e-18 rad is a few units in the last place of an
          // Extended value.
          const TBod blh{"P", B * kStupen, L * kStupen, h};
          TBod xyz, zpet;
          BLHnaXYZ(blh, xyz, osa[0], osa[1]);
          XYZnaBLH(xyz, zpet, osa[0], osa[1]);
          EXPECT_NEAR(static_cast<double>(zpet.x - blh.x), 0.0, 2e-18) << B << " " << L << " " << h;
          EXPECT_NEAR(static_cast<double>(zpet.y - blh.y), 0.0, 2e-18) << B << " " << L << " " << h;
          // h = p / cos B - N loses digits as cos B goes to 0.
          const double tolerance = std::fabs(B) > 80.0L ? 1e-6 : 1e-8;
          EXPECT_NEAR(static_cast<double>(zpet.z - blh.z), 0.0, tolerance) << B << " " << L << " " << h;
        }
}

// --- Krovak projection

TEST(Krovak, ZpetDoDesetinyMiliontinyStupne) {
  Extended nejvic = 0.0L;
  // Steps of 0.1 degree over latitudes 48.4 to 51.2 and longitudes 11.9 to 19.0. The height and
  // the point number pass through both directions unchanged.
  for (Extended B = 48.4L; B <= 51.2L; B += 0.1L)
    for (Extended L = 11.9L; L <= 19.0L; L += 0.1L) {
      const TBod bod{"K", B * kStupen, L * kStupen, 321.5L};
      TBod jtsk, zpet;
      BLHnaJTSK(bod, jtsk);
      JTSKnaBLH(jtsk, zpet);
      nejvic = std::max({nejvic, std::fabs(zpet.x - bod.x), std::fabs(zpet.y - bod.y)});
      ASSERT_EQ(jtsk.z, 321.5L);
      ASSERT_EQ(zpet.z, 321.5L);
      ASSERT_EQ(zpet.cislo, "K");
    }
  std::cout << "JTSKnaBLH(BLHnaJTSK(p)) over the country, largest change: "
            << static_cast<double>(nejvic / kStupen) << " deg\n";
  // 1e-10 degree is about a hundredth of a millimetre on the ground.
  EXPECT_LT(nejvic / kStupen, 1e-10L);
}

// A point in the middle of the country: X southward, Y westward, both positive.
TEST(Krovak, OsyNaJihAZapad) {
  TBod jtsk;
  BLHnaJTSK(TBod{"", 50.0L * kStupen, 15.0L * kStupen, 0.0L}, jtsk);
  // Reference S-JTSK coordinates for 50 N, 15 E, each to within 2 mm.
  EXPECT_NEAR(static_cast<double>(jtsk.x), 1058219.6008, 0.002);
  EXPECT_NEAR(static_cast<double>(jtsk.y), 703105.6899, 0.002);
}

// --- Shared behaviour of the five routines

using Rutina = std::function<void(const TBod&, TBod&)>;

// Each entry pairs a routine, bound to its parameters, with an input that the routine accepts
// without error.
struct PripadRutiny {
  const char* nazev;
  Rutina rutina;
  TBod vstup;
};

// The lambdas capture p by value, so they remain valid after Rutiny returns.
std::vector<PripadRutiny> Rutiny() {
  const TParametry p = testy::Puvodni();
  return {
      {"Helmert", [p](const TBod& b, TBod& v) { Helmert(b, p, v); }, {"", 3962181.0L, 1013470.0L, 4860100.0L}},
      {"XYZnaBLH", [p](const TBod& b, TBod& v) { XYZnaBLH(b, v, p.a_wgs, p.b_wgs); },
       {"", 3962181.0L, 1013470.0L, 4860100.0L}},
      {"BLHnaXYZ", [p](const TBod& b, TBod& v) { BLHnaXYZ(b, v, p.a_wgs, p.b_wgs); },
       {"", 50.1L * kStupen, 14.4L * kStupen, 300.0L}},
      {"BLHnaJTSK", [](const TBod& b, TBod& v) { BLHnaJTSK(b, v); }, {"", 50.1L * kStupen, 14.4L * kStupen, 300.0L}},
      {"JTSKnaBLH", [](const TBod& b, TBod& v) { JTSKnaBLH(b, v); }, {"", 1045000.0L, 742000.0L, 300.0L}},
  };
}

TEST(Rutiny, CisloSeKopirujeAVysledekMuzeBytVstupem) {
  for (const auto& pripad : Rutiny())
    for (const std::string& cislo : {std::string(), std::string("12.5"), TricetZnaku()}) {
      TBod vstup = pripad.vstup;
      vstup.cislo = cislo;
      TBod oddelene{"jiné", 9.0L, 9.0L, 9.0L};
      pripad.rutina(vstup, oddelene);
      EXPECT_EQ(oddelene.cislo, cislo) << pripad.nazev;
      TBod tentyz = vstup;
      // Input and result are the same object. The routine must still give the same result as with
      // separate objects, so it has to read every input coordinate before it writes any output.
      pripad.rutina(tentyz, tentyz);
      EXPECT_EQ(tentyz, oddelene) << pripad.nazev;
    }
}

// The expected exception type is stored as a reference to typeid's static object, which lasts for
// the whole program.
struct PripadChyby {
  const char* popis;
  Rutina rutina;
  TBod vstup;
  const std::type_info& chyba;
};

std::vector<PripadChyby> Chyby() {
  const TParametry p = testy::Puvodni();
  auto xyzBessel = [p](const TBod& b, TBod& v) { XYZnaBLH(b, v, p.a_bessel, p.b_bessel); };
  auto blhBessel = [p](const TBod& b, TBod& v) { BLHnaXYZ(b, v, p.a_bessel, p.b_bessel); };
  auto helmert = [p](const TBod& b, TBod& v) { Helmert(b, p, v); };
  auto krovak = [](const TBod& b, TBod& v) { BLHnaJTSK(b, v); };
  auto inverze = [](const TBod& b, TBod& v) { JTSKnaBLH(b, v); };
  return {
      {"XYZnaBLH on the polar axis", xyzBessel, {"", 0.0L, 0.0L, 6356078.0L}, typeid(DeleniNulou)},
      {"XYZnaBLH at the centre", xyzBessel, {"", 0.0L, 0.0L, 0.0L}, typeid(NeplatnaOperace)},
      {"XYZnaBLH axis a = 0", [](const TBod& b, TBod& v) { XYZnaBLH(b, v, 0.0L, 6356078.9629L); },
       {"", 1.0L, 2.0L, 3.0L}, typeid(DeleniNulou)},
      {"XYZnaBLH axes 0", [](const TBod& b, TBod& v) { XYZnaBLH(b, v, 0.0L, 0.0L); }, {"", 1.0L, 2.0L, 3.0L},
       typeid(NeplatnaOperace)},
      {"BLHnaXYZ axis a = 0", [](const TBod& b, TBod& v) { BLHnaXYZ(b, v, 0.0L, 6356078.9629L); },
       {"", 0.8L, 0.2L, 3.0L}, typeid(DeleniNulou)},
      {"XYZnaBLH NaN", xyzBessel, {"", kNaN, 1.0e6L, 4.0e6L}, typeid(NeplatnaOperace)},
      {"BLHnaXYZ NaN height", blhBessel, {"", 0.8L, 0.2L, kNaN}, typeid(NeplatnaOperace)},
      {"BLHnaXYZ infinite height", blhBessel, {"", 0.8L, 0.2L, kInf}, typeid(Preteceni)},
      {"Helmert NaN", helmert, {"", 1.0L, kNaN, 3.0L}, typeid(NeplatnaOperace)},
      {"Helmert overflow", [](const TBod& b, TBod& v) { TParametry dvakrat; dvakrat.m_bw = 1.0L; Helmert(b, dvakrat, v); },
       {"", 1e4932L, 1.0L, 1.0L}, typeid(Preteceni)},
      {"BLHnaJTSK NaN", krovak, {"", kNaN, 0.3L, 0.0L}, typeid(NeplatnaOperace)},
      {"BLHnaJTSK series overflow", krovak, {"", 1e1000L, 0.3L, 0.0L}, typeid(Preteceni)},
      {"JTSKnaBLH series overflow", inverze, {"", 1e4000L, 1e4000L, 0.0L}, typeid(Preteceni)},
      {"JTSKnaBLH of 0, 0", inverze, {"", 0.0L, 0.0L, 0.0L}, typeid(DeleniNulou)},
      {"JTSKnaBLH NaN", inverze, {"", 1.0e6L, kNaN, 0.0L}, typeid(NeplatnaOperace)},
  };
}

// Each case must throw exactly the listed subtype, and the result must still equal its value from
// before the call.
TEST(Rutiny, ChybaNechaVysledekBezeZmeny) {
  for (const auto& pripad : Chyby()) {
    const TBod puvodni{"beze změny", 1.25L, -2.5L, 3.75L};
    TBod vysledek = puvodni;
    try {
      pripad.rutina(pripad.vstup, vysledek);
      ADD_FAILURE() << pripad.popis << ": no error";
    } catch (const ChybaAritmetiky& e) {
      EXPECT_EQ(typeid(e), pripad.chyba) << pripad.popis << ": " << e.what();
    }
    EXPECT_EQ(vysledek, puvodni) << pripad.popis;
  }
}

// A fault raised before the call stays visible to whoever watches a longer
// computation around it.
TEST(Rutiny, PriznakyVolajicihoZustanou) {
  // The volatile division is done at run time and raises the divide-by-zero flag before the call.
  // The successful XYZnaBLH call must not clear that flag, so the watcher still reports
  // DeleniNulou afterwards.
  HlidacFPU hlidac;
  volatile Extended nula = 0.0L;
  volatile Extended podil = 1.0L / nula;
  (void)podil;
  TBod v;
  XYZnaBLH(TBod{"", 3962181.0L, 1013470.0L, 4860100.0L}, v, 6377397.1551L, 6356078.9629L);
  EXPECT_THROW(hlidac.zkontroluj(), DeleniNulou);
  // Clears the flag raised here so that later tests do not see it.
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Near the geocentre, and on an ellipsoid far flatter than the Earth, the
// latitude iteration runs long or for ever. A run that ends keeps its passes
// and ends on the tolerance (one more pass from the latitude returned moves
// it by no more); one that has not settled at the cap throws, and its last
// estimate, which can be off by radians, never becomes a result.
TEST(XYZnaBLH, IteraceSirkyAJejiMez) {
  const TParametry p = testy::Puvodni();
  struct Pripad {
    const char* popis;
    Extended a, b;
    TBod bod;
    int pruchody;  // kMaxPruchoduBLH: throws
  };
  const Pripad pripady[] = {
      {"Prague, Bessel", p.a_bessel, p.b_bessel, {"S", 3962181.0L, 1013470.0L, 4860100.0L}, 6},
      {"44 km from the geocentre", p.a_bessel, p.b_bessel, {"S", 500.0L, 0.0L, -44000.0L}, 1084},
      {"43 km from the geocentre", p.a_bessel, p.b_bessel, {"S", 500.0L, 0.0L, -43000.0L}, 4715},
      {"42 km from the geocentre", p.a_bessel, p.b_bessel, {"S", 500.0L, 0.0L, -42000.0L}, kMaxPruchoduBLH},
      {"36 km from the geocentre, WGS84", p.a_wgs, p.b_wgs, {"S", 30000.0L, 0.0L, 20000.0L}, kMaxPruchoduBLH},
      {"b = 3000 km, near the equator", p.a_bessel, 3000000.0L, {"S", 6000000.0L, 0.0L, 100000.0L}, 9},
      {"b = 3000 km, Prague", p.a_bessel, 3000000.0L, {"S", 3962181.0L, 1013470.0L, 4860100.0L},
       kMaxPruchoduBLH},
      {"b = 3000 km, south", p.a_bessel, 3000000.0L, {"S", 4000000.0L, 0.0L, -2000000.0L}, kMaxPruchoduBLH},
  };
  for (const Pripad& c : pripady) {
    const TBod puvodni{"beze změny", 1.25L, -2.5L, 3.75L};
    TBod v = puvodni;
    // The optional last argument receives the number of passes the latitude iteration made.
    int pruchody = 0;
    if (c.pruchody == kMaxPruchoduBLH) {
      // At the cap the routine throws NeplatnaOperace, reports exactly the cap as its pass count,
      // and leaves the result untouched.
      EXPECT_THROW(XYZnaBLH(c.bod, v, c.a, c.b, &pruchody), NeplatnaOperace) << c.popis;
      EXPECT_EQ(pruchody, kMaxPruchoduBLH) << c.popis;
      EXPECT_EQ(v, puvodni) << c.popis;
      continue;
    }
    XYZnaBLH(c.bod, v, c.a, c.b, &pruchody);
    EXPECT_EQ(pruchody, c.pruchody) << c.popis;
    EXPECT_EQ(v.cislo, "S");
    TBod bezPoctu;
    // Leaving out the counter must not change the result.
    XYZnaBLH(c.bod, bezPoctu, c.a, c.b);
    EXPECT_EQ(bezPoctu, v) << c.popis;
    // Runs one more latitude pass from the returned B: first e squared, then N and h, then the
    // next B. If the iteration really ended on its tolerance, that pass moves B by at most 1e-15.
    const Extended e2 = (c.a * c.a - c.b * c.b) / (c.a * c.a);
    const Extended pp = std::hypot(c.bod.x, c.bod.y);
    const Extended N = c.a / std::sqrt(1.0L - e2 * (std::sin(v.x) * std::sin(v.x)));
    const Extended h = pp / std::cos(v.x) - N;
    const Extended dalsi = std::atan((c.bod.z / pp) / (1.0L - (N * e2) / (N + h)));
    EXPECT_LE(std::fabs(dalsi - v.x), 1e-15L) << c.popis;
  }
}

// At and near both poles, where p / cos B - N would lose every digit, on both
// ellipsoids: geodetic -> cartesian -> geodetic gives the height back, within
// a micrometre where the height comes from Z (|cos B| below 1e-6) and within
// a millimetre just outside, where it is still p / cos B - N.
TEST(Elipsoid, TamAZpetUPolu) {
  const TParametry p = testy::Puvodni();
  const Extended osy[][2] = {{p.a_bessel, p.b_bessel}, {p.a_wgs, p.b_wgs}};
  struct Pripad {
    Extended odPolu;  // degrees from the pole
    Extended tolerance;
  };
  // 5e-5 degrees is about 8.7e-7 rad, so cos B is below 1e-6 and the height comes from Z, giving
  // micrometre accuracy. At 6e-5 degrees, about 1.05e-6 rad, the routine is back on p / cos B - N,
  // and a millimetre is the limit.
  const Pripad pripady[] = {{0.0L, 1e-6L}, {1e-12L, 1e-6L}, {1e-9L, 1e-6L}, {1e-7L, 1e-6L}, {1e-5L, 1e-6L},
                            {5e-5L, 1e-6L}, {6e-5L, 1e-3L},  {1e-4L, 1e-3L}, {1e-3L, 1e-3L}, {0.1L, 1e-3L}};
  for (const auto& osa : osy)
    for (const Pripad& c : pripady)
      for (const Extended polokoule : {1.0L, -1.0L})
        for (const Extended L : {0.0L, 15.0L, 200.0L})
          for (const Extended h : {0.0L, 235.5L, -500.0L, 9000.0L}) {
            // The latitude lies odPolu degrees short of the north or south pole, depending on the
            // sign of polokoule.
            const TBod blh{"P", polokoule * (90.0L - c.odPolu) * kStupen, L * kStupen, h};
            TBod xyz, zpet;
            BLHnaXYZ(blh, xyz, osa[0], osa[1]);
            XYZnaBLH(xyz, zpet, osa[0], osa[1]);
            const auto popis = [&] {
              return std::to_string(static_cast<double>(polokoule * c.odPolu)) + " deg from the pole, L " +
                     std::to_string(static_cast<double>(L)) + ", h " + std::to_string(static_cast<double>(h));
            };
            EXPECT_LE(std::fabs(zpet.z - h), c.tolerance) << popis() << ": " << static_cast<double>(zpet.z);
            EXPECT_LE(std::fabs(zpet.x - blh.x), 1e-15L) << popis();
          }
}

// --- Description

TEST(PopisPrevodu, Texty) {
  struct Pripad {
    TNastaveni nastaveni;
    int pocet;
    const char* text;
  };
  // Builds settings from numeric codes for the input and output system, format and meridian.
  auto n = [](int sv, int fv, int pv, int sy, int fy, int py) {
    TNastaveni t;
    t.system_vstup = sv;
    t.format_vstup = fv;
    t.polednik_vstup = pv;
    t.system_vystup = sy;
    t.format_vystup = fy;
    t.polednik_vystup = py;
    return t;
  };
  // As these cases show, system 1, 2 and 3 read WGS84, Bessel and S-JTSK, and format 1, 2 and 3
  // read XYZ, BLH and XYH. Other codes give empty text. The meridian appears only with BLH, and
  // then only for 0 (Greenwich) and 1 (Ferro). The point count is printed as given, negative
  // values included.
  const Pripad pripady[] = {
      {n(1, 2, 0, 3, 3, 0), 12, "WGS84 [BLH, Greenwich] \u2192\u2192\u2192 S-JTSK [XYH],  po\u010Det bod\u016F:  12"},
      {n(2, 1, 0, 1, 2, 1), 0, "Bessel [XYZ] \u2192\u2192\u2192 WGS84 [BLH, Ferro],  po\u010Det bod\u016F:  0"},
      {n(1, 2, -1, 2, 1, 0), 3, "WGS84 [BLH] \u2192\u2192\u2192 Bessel [XYZ],  po\u010Det bod\u016F:  3"},
      {n(0, 1, 0, 3, 3, 1), 7, "[XYZ] \u2192\u2192\u2192 S-JTSK [XYH],  po\u010Det bod\u016F:  7"},
      {n(4, 0, 0, 2, 2, 5), -25, " \u2192\u2192\u2192 Bessel [BLH],  po\u010Det bod\u016F:  -25"},
      {n(3, 3, 1, 2, 3, 1), 1000000, "S-JTSK [XYH] \u2192\u2192\u2192 Bessel [XYH],  po\u010Det bod\u016F:  1000000"},
  };
  for (const auto& p : pripady) EXPECT_EQ(PopisPrevodu(p.nastaveni, p.pocet), p.text);
  // The arrows are U+2192 in UTF-8, the separator a blank each side.
  EXPECT_EQ(PopisPrevodu(n(1, 1, 0, 2, 1, 0), 1), "WGS84 [XYZ] \xE2\x86\x92\xE2\x86\x92\xE2\x86\x92 Bessel [XYZ],  po\xC4\x8D" "et bod\xC5\xAF:  1");
}

}  // namespace
