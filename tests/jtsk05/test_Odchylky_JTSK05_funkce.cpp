#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "jtsk05/Odchylky_JTSK05_funkce.h"

namespace {

constexpr Extended kA1 = 0.02946529277L, kA2 = 0.02515965696L;

TParametry Vychozi() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

// Bessel B, L that the Krovak projection takes to (X, Y).
TBod BesselZKrovaka(Extended X, Extended Y) {
  TBod bl;
  JTSKnaBLH({"", X, Y, 0.0L}, bl);
  return bl;
}

// (X, Y) through the inverse and the forward projection: the pair to compare
// with when a result is checked through the projections, whose own round
// trip is good to some 0.00001 m only.
TBod PresKrovaka(Extended X, Extended Y) {
  TBod k;
  BLHnaJTSK(BesselZKrovaka(X, Y), k);
  return k;
}

// --- The S-JTSK/05 polynomial -----------------------------------------------

struct PripadPolynomu {
  Extended X, Y;      // Krovak coordinates
  Extended dX, dY;    // the polynomial's corrections there
  Extended X05, Y05;  // the S-JTSK/05 pair
  int pruchody;       // passes of the inverse from that pair
};

class Polynom : public ::testing::TestWithParam<PripadPolynomu> {};

TEST_P(Polynom, TamAZpet) {
  const auto& p = GetParam();
  const TBod bl = BesselZKrovaka(p.X, p.Y);
  TBod krovak;
  BLHnaJTSK(bl, krovak);  // the pair the polynomial really sees

  TBod X05{"stare", 0.0L, 0.0L, 77.0L};
  BLHnaJTSK05(bl, X05);
  EXPECT_EQ(X05.cislo, "stare");
  EXPECT_EQ(X05.z, 77.0L);
  EXPECT_LE(std::fabs((X05.x - 5000000.0L - krovak.x) + p.dX), 1e-9L);
  EXPECT_LE(std::fabs((X05.y - 5000000.0L - krovak.y) + p.dY), 1e-9L);
  EXPECT_LE(std::fabs(X05.x - (krovak.x - p.X) - p.X05), 1e-6L);
  EXPECT_LE(std::fabs(X05.y - (krovak.y - p.Y) - p.Y05), 1e-6L);

  // The inverse from the stated pair gives the Krovak pair back.
  TBod zpet;
  int pruchody = 0;
  const std::string cislo(35, 'n');
  JTSK05naBLH({cislo, p.X05, p.Y05, -3.5L}, zpet, &pruchody);
  EXPECT_EQ(pruchody, p.pruchody);
  EXPECT_EQ(zpet.z, -3.5L);
  EXPECT_EQ(zpet.cislo.substr(0, 30), cislo.substr(0, 30));
  TBod znovu;
  BLHnaJTSK(zpet, znovu);
  const TBod vzor = PresKrovaka(p.X, p.Y);
  EXPECT_LE(std::fabs(znovu.x - vzor.x), 1e-6L);
  EXPECT_LE(std::fabs(znovu.y - vzor.y), 1e-6L);
}

INSTANTIATE_TEST_SUITE_P(Pripady, Polynom,
                         ::testing::Values(PripadPolynomu{1089000.0L, 654000.0L, kA1, kA2, 6088999.970534707L,
                                                          5653999.974840343L, 2},
                                           PripadPolynomu{930000.0L, 428000.0L, -0.336034557977L, 0.800718006006L,
                                                          5930000.336034558L, 5427999.199281994L, 2},
                                           PripadPolynomu{1232000.0L, 908000.0L, -0.325300723L, 0.486053165L,
                                                          6232000.325300723L, 5907999.513946835L, 3}));

// Over the whole grid area the inverse ends after two or three passes.
TEST(Polynom, InverzeNadCelouOblasti) {
  for (Extended X = 930000.0L; X <= 1232000.0L; X += 15100.0L)
    for (Extended Y = 428000.0L; Y <= 908000.0L; Y += 16000.0L) {
      TBod X05;
      BLHnaJTSK05(BesselZKrovaka(X, Y), X05);
      TBod zpet, znovu;
      int pruchody = 0;
      JTSK05naBLH(X05, zpet, &pruchody);
      EXPECT_GE(pruchody, 2);
      EXPECT_LE(pruchody, 3);
      BLHnaJTSK(zpet, znovu);
      TBod krovak;
      BLHnaJTSK(BesselZKrovaka(X, Y), krovak);
      const TBod vzor = PresKrovaka(krovak.x, krovak.y);
      EXPECT_LE(std::fabs(znovu.x - vzor.x), 1e-6L);
      EXPECT_LE(std::fabs(znovu.y - vzor.y), 1e-6L);
    }
}

// Far from the country the iteration need not settle: it stops at the cap.
TEST(Polynom, InverzeMaMez) {
  TBod zpet;
  int pruchody = 0;
  try {
    JTSK05naBLH({"", 5000000.0L + 1e12L, 5000000.0L + 1e12L, 0.0L}, zpet, &pruchody);
  } catch (const ChybaAritmetiky&) {
    // The estimate may leave the number range first: then it is reported.
    SUCCEED();
    return;
  }
  EXPECT_LE(pruchody, kMaxPruchoduPolynomu);
  EXPECT_TRUE(std::isfinite(zpet.x) && std::isfinite(zpet.y));
}

TEST(Polynom, NeplatnyBodHlasiChybu) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const TBod puvodni{"p", 1.0L, 2.0L, 3.0L};
  TBod vysledek = puvodni;
  EXPECT_THROW(JTSK05naBLH({"", nan, 5600000.0L, 0.0L}, vysledek), ChybaAritmetiky);
  EXPECT_THROW(BLHnaJTSK05({"", nan, 0.3L, 0.0L}, vysledek), ChybaAritmetiky);
  EXPECT_EQ(vysledek, puvodni);
}

// --- The fixed ETRF2000 keys ----------------------------------------------------

TEST(KliceETRF2000, ZnamyBod) {
  const TBod etrf{"bod", 3977000.0L, 1028000.0L, 4863000.0L};
  TBod bessel;
  ETRFnaBessel(etrf, Vychozi(), bessel);
  EXPECT_EQ(bessel.cislo, "bod");
  EXPECT_LE(std::fabs(bessel.x - 0.87271740925L), 1e-11L);
  EXPECT_LE(std::fabs(bessel.y - 0.25296881920L), 1e-11L);
  EXPECT_LE(std::fabs(bessel.z - 19.7196L), 1e-4L);
  EXPECT_NEAR(static_cast<double>(bessel.x * 57.2957795130823208767L), 50.003024258, 1e-9);
  EXPECT_NEAR(static_cast<double>(bessel.y * 57.2957795130823208767L), 14.494045689, 1e-9);

  // The key alone gives the Bessel geocentric point.
  TBod xyz;
  BLHnaXYZ(bessel, xyz, Vychozi().a_bessel, Vychozi().b_bessel);
  EXPECT_LE(std::fabs(xyz.x - 3976403.829823L), 1e-6L);
  EXPECT_LE(std::fabs(xyz.y - 1027927.088983L), 1e-6L);
  EXPECT_LE(std::fabs(xyz.z - 4862525.549652L), 1e-6L);

  TBod zpet;
  BesselNaETRF(bessel, Vychozi(), zpet);
  EXPECT_EQ(zpet.cislo, "bod");
  EXPECT_LE(std::fabs(zpet.x - 3976999.99995L), 1e-5L);
  EXPECT_LE(std::fabs(zpet.y - 1027999.99996L), 1e-5L);
  EXPECT_LE(std::fabs(zpet.z - 4863000.00005L), 1e-5L);
}

TEST(KliceETRF2000, TamAZpetPoZemiPodTretinuMilimetru) {
  const TParametry p = Vychozi();
  Extended nejvic = 0.0L;
  for (Extended B = 48.5L; B <= 51.1L; B += 0.26L)
    for (Extended L = 12.0L; L <= 19.0L; L += 0.7L)
      for (Extended h : {0.0L, 800.0L, 1600.0L}) {
        TBod bessel{"", B * 0.0174532925199432957691L, L * 0.0174532925199432957691L, h};
        TBod etrf, znovu;
        BesselNaETRF(bessel, p, etrf);
        ETRFnaBessel(etrf, p, znovu);
        TBod a, b;
        BLHnaXYZ(bessel, a, p.a_bessel, p.b_bessel);
        BLHnaXYZ(znovu, b, p.a_bessel, p.b_bessel);
        nejvic = std::max(nejvic, std::hypot(std::hypot(a.x - b.x, a.y - b.y), a.z - b.z));
      }
  EXPECT_LT(nejvic, 0.0003L);
  EXPECT_GT(nejvic, 0.0L);  // the two keys are not each other's inverse
}

TEST(KliceETRF2000, KliceUzivateleNehraji) {
  const TBod etrf{"", 3977000.0L, 1028000.0L, 4863000.0L};
  TParametry jine = Vychozi();
  jine.tx_bw = jine.ty_wb = 1000.0L;
  jine.rz_bw = jine.m_wb = 7.0L;
  jine.a_wgs = 1.0L;
  jine.ferro = 3.0L;
  jine.ohrada = 1.0L;
  TBod a, b, c, d;
  ETRFnaBessel(etrf, Vychozi(), a);
  ETRFnaBessel(etrf, jine, b);
  EXPECT_EQ(a, b);
  BesselNaETRF(a, Vychozi(), c);
  BesselNaETRF(a, jine, d);
  EXPECT_EQ(c, d);

  TParametry osy = Vychozi();
  osy.a_bessel += 10.0L;
  ETRFnaBessel(etrf, osy, b);
  EXPECT_NE(a.z, b.z);
  BesselNaETRF(a, osy, d);
  EXPECT_NE(c, d);
}

}  // namespace
