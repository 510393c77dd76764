#include "jtsk05/Odchylky_JTSK05_funkce.h"

#include <algorithm>
#include <cmath>

#include "core/Chyby.h"
#include "core/Interpolace.h"
#include "core/Prevod.h"

namespace {

// Geometry of the built-in deviation grid, metres.
constexpr Extended kKrokMrizky = 2000.0L;
constexpr Extended kPocatekY = 428000.0L;
constexpr Extended kPocatekX = 930000.0L;
// Moves a position off a grid line into the cell beyond it.
constexpr Extended kPosunZCary = 0.0001L;

// S-JTSK/05 offset on both axes.
constexpr Extended kPosun05 = 5000000.0L;
// Both iterations stop once a change falls below this.
constexpr Extended kTolerance = 0.000001L;
// Estimates still this far apart at the cap have found no point: along the
// grid's outer edges they swing between a corrected position inside and an
// uncorrected one outside (0.1 to 0.45 m), while across an inner seam they
// differ by the seam's jump of a few millimetres and either side will do.
constexpr Extended kNeustaleniNaMezi = 0.05L;

// Centre of the S-JTSK/05 polynomial and its coefficients.
constexpr Extended kStredX = 1089000.0L;
constexpr Extended kStredY = 654000.0L;
constexpr Extended A1 = 0.02946529277L;
constexpr Extended A2 = 0.02515965696L;
constexpr Extended A3 = 1.193845912e-7L;
constexpr Extended A4 = -4.668270147e-7L;
constexpr Extended A5 = 9.233980362e-12L;
constexpr Extended A6 = 1.523735715e-12L;
constexpr Extended A7 = 1.696780024e-18L;
constexpr Extended A8 = 4.408314235e-18L;
constexpr Extended A9 = -8.331083518e-24L;
constexpr Extended A10 = -3.689471323e-24L;

void PozadujKonecne(Extended hodnota) {
  if (std::isnan(hodnota)) throw NeplatnaOperace();
  if (std::isinf(hodnota)) throw Preteceni();
}

// The corrections dX, dY of the polynomial at the reduced coordinates Xr, Yr.
void Polynom(Extended Xr, Extended Yr, Extended& dX, Extended& dY) {
  const Extended Xr2 = Xr * Xr, Yr2 = Yr * Yr;
  const Extended Xr4 = Xr2 * Xr2, Yr4 = Yr2 * Yr2;
  dX = A1 + A3 * Xr - A4 * Yr - 2.0L * A6 * Xr * Yr + A5 * (Xr2 - Yr2) + A7 * Xr * (Xr2 - 3.0L * Yr2) -
       A8 * Yr * (3.0L * Xr2 - Yr2) + 4.0L * A9 * Xr * Yr * (Xr2 - Yr2) + A10 * (Xr4 + Yr4 - 6.0L * Xr2 * Yr2);
  dY = A2 + A3 * Yr + A4 * Xr + 2.0L * A5 * Xr * Yr + A6 * (Xr2 - Yr2) + A8 * Xr * (Xr2 - 3.0L * Yr2) +
       A7 * Yr * (3.0L * Xr2 - Yr2) - 4.0L * A10 * Xr * Yr * (Xr2 - Yr2) + A9 * (Xr4 + Yr4 - 6.0L * Xr2 * Yr2);
}

// A key record for Helmert: the key in the first seven fields.
TParametry Klic(Extended tx, Extended ty, Extended tz, Extended m, Extended rx, Extended ry, Extended rz) {
  TParametry klic;
  klic.tx_bw = tx;
  klic.ty_bw = ty;
  klic.tz_bw = tz;
  klic.m_bw = m;
  klic.rx_bw = rx;
  klic.ry_bw = ry;
  klic.rz_bw = rz;
  return klic;
}

}  // namespace

void InterpolujOdchylku(const TMaticeOdchylek& matice, const TBod& bod, TOdchylka& odchylka, Extended krok,
                        Extended Y0, Extended X0) {
  Extended x = bod.x, y = bod.y;
  if (!std::isfinite(x) || !std::isfinite(y)) throw NeplatnaOperace();
  const HlidacFPU hlidac;
  const Extended qi = IndexBunky(x, X0, krok, kPosunZCary);  // column, along X
  const Extended qj = IndexBunky(y, Y0, krok, kPosunZCary);  // row, along Y
  hlidac.zkontroluj();
  // Compared before any conversion: a far position must not overflow an int.
  if (!(qi >= 0.0L && qi < matice.sloupce && qj >= 0.0L && qj < matice.radky)) {
    odchylka = TOdchylka{0.0L, 0.0L};
    return;
  }
  // Whole and small: exact through a double, with no change of rounding mode.
  const int i = static_cast<int>(static_cast<double>(qi)), j = static_cast<int>(static_cast<double>(qj));
  const auto uzel = [&matice](int radek, int sloupec) -> const TOdchylka& {
    return matice.odchylky[static_cast<std::size_t>(radek)][static_cast<std::size_t>(sloupec)];
  };

  Extended dX, dY;
  if (i == 0 || j == 0 || matice.sloupce < 4 || matice.radky < 4) {
    // The cell's corners; beyond the last node column or row the last node
    // stands in, at the corner's own position.
    TBunka bunkaX, bunkaY;
    bunkaX.x0 = bunkaY.x0 = X0 + krok * i;
    bunkaX.y0 = bunkaY.y0 = Y0 + krok * j;
    bunkaX.x1 = bunkaY.x1 = X0 + krok * (i + 1);
    bunkaX.y1 = bunkaY.y1 = Y0 + krok * (j + 1);
    std::size_t k = 0;
    for (int ii = i; ii <= i + 1; ++ii)
      for (int jj = j; jj <= j + 1; ++jj, ++k) {
        const TOdchylka& o = uzel(std::min(jj, matice.radky - 1), std::min(ii, matice.sloupce - 1));
        bunkaX.z[k] = o.dX;
        bunkaY.z[k] = o.dY;
      }
    dX = InterpolujBilinearne(bunkaX, x, y);
    dY = InterpolujBilinearne(bunkaY, x, y);
  } else {
    // Near the last node column or row the 4 x 4 block is moved back into
    // the grid. A block contains the node lines of the cell, so on a node
    // line it gives what the neighbouring block gives there: no jump where
    // the blocks change. Past the last node line its value is held.
    const int c0 = std::min(i - 1, matice.sloupce - 4), r0 = std::min(j - 1, matice.radky - 4);
    x = std::min(x, X0 + krok * (matice.sloupce - 1));
    y = std::min(y, Y0 + krok * (matice.radky - 1));
    TBlok4x4x2 blok;
    for (int g = 0; g < 4; ++g) {
      blok.x[g] = X0 + krok * (c0 + g);
      blok.y[g] = Y0 + krok * (r0 + g);
    }
    for (int g = 0; g < 4; ++g)
      for (int k = 0; k < 4; ++k) {
        const TOdchylka& o = uzel(r0 + k, c0 + g);
        blok.z[0][4 * g + k] = o.dX;
        blok.z[1][4 * g + k] = o.dY;
      }
    Extended d[2];
    InterpolujBikubicky(blok, x, y, d);
    dX = d[0];
    dY = d[1];
  }
  odchylka.dY = dY;
  odchylka.dX = dX;
}

void JTSKnaJTSK05(TBod bod, const TMaticeOdchylek& matice, TBod& vysledek) {
  TOdchylka o;
  InterpolujOdchylku(matice, bod, o, kKrokMrizky, kPocatekY, kPocatekX);
  const Extended x = (bod.x + o.dX) + kPosun05;
  const Extended y = (bod.y + o.dY) + kPosun05;
  vysledek = bod;
  vysledek.x = x;
  vysledek.y = y;
}

void JTSK05naJTSK(TBod bod, const TMaticeOdchylek& matice, TBod& vysledek, int* pruchody) {
  TBod odhad = bod;
  odhad.x = bod.x - kPosun05;
  odhad.y = bod.y - kPosun05;
  TOdchylka predchozi{1000.0L, 1000.0L};
  Extended chX = 1.0L, chY = 1.0L;
  int n = 0;
  while (chX >= kTolerance && chY >= kTolerance && n < kMaxPruchoduJTSK05) {
    TOdchylka o;
    InterpolujOdchylku(matice, odhad, o, kKrokMrizky, kPocatekY, kPocatekX);
    // Every pass starts again from the given point.
    odhad.x = (bod.x - o.dX) - kPosun05;
    odhad.y = (bod.y - o.dY) - kPosun05;
    chX = std::fabs(predchozi.dX - o.dX);
    chY = std::fabs(predchozi.dY - o.dY);
    predchozi = o;
    ++n;
  }
  if (pruchody) *pruchody = n;
  // The last two estimates differ by the change of the correction.
  if (n == kMaxPruchoduJTSK05 && std::sqrt(chX * chX + chY * chY) > kNeustaleniNaMezi) throw NeplatnaOperace();
  vysledek = odhad;
}

void BLHnaJTSK05(TBod bod, TBod& vysledek) {
  TBod krovak;
  BLHnaJTSK(bod, krovak);
  const HlidacFPU hlidac;
  Extended dX, dY;
  Polynom(krovak.x - kStredX, krovak.y - kStredY, dX, dY);
  const Extended x = (krovak.x - dX) + kPosun05;
  const Extended y = (krovak.y - dY) + kPosun05;
  hlidac.zkontroluj();
  PozadujKonecne(x);
  PozadujKonecne(y);
  vysledek.x = x;
  vysledek.y = y;
}

void JTSK05naBLH(TBod bod, TBod& vysledek, int* pruchody) {
  const HlidacFPU hlidac;
  Extended Xr = bod.x - kPosun05 - kStredX;
  Extended Yr = bod.y - kPosun05 - kStredY;
  Extended zmenaX = 1.0L, zmenaY = 1.0L;
  Extended dX = 0.0L, dY = 0.0L;
  int n = 0;
  while (zmenaX >= kTolerance && zmenaY >= kTolerance && n < kMaxPruchoduPolynomu) {
    Polynom(Xr, Yr, dX, dY);
    const Extended Xr2 = bod.x + dX - kPosun05 - kStredX;
    const Extended Yr2 = bod.y + dY - kPosun05 - kStredY;
    zmenaX = std::fabs(Xr2 - Xr);
    zmenaY = std::fabs(Yr2 - Yr);
    Xr = Xr2;
    Yr = Yr2;
    ++n;
  }
  TBod krovak = bod;
  krovak.x = bod.x + dX - kPosun05;
  krovak.y = bod.y + dY - kPosun05;
  hlidac.zkontroluj();  // a NaN fails the loop test with the invalid flag
  PozadujKonecne(krovak.x);
  PozadujKonecne(krovak.y);
  if (pruchody) *pruchody = n;
  JTSKnaBLH(krovak, vysledek);
}

void ETRFnaBessel(TBod bod, TParametry parametry, TBod& vysledek) {
  // The key is fixed: made ready once for the life of the program.
  static const TKlicHelmert klic =
      PripravKlic(Klic(-572.203L, -85.328L, -461.934L, -0.0000035393L, -4.97311727L, -1.52900087L, -5.24832714L));
  TBod bessel;
  Helmert(bod, klic, bessel);
  XYZnaBLH(bessel, vysledek, parametry.a_bessel, parametry.b_bessel);
}

void BesselNaETRF(TBod bod, TParametry parametry, TBod& vysledek) {
  // The key is fixed: made ready once for the life of the program.
  static const TKlicHelmert klic =
      PripravKlic(Klic(572.213L, 85.334L, 461.94L, 0.0000035378L, 4.97316164L, 1.52899176L, 5.24836073L));
  TBod bessel;
  BLHnaXYZ(bod, bessel, parametry.a_bessel, parametry.b_bessel);
  Helmert(bessel, klic, vysledek);
}
