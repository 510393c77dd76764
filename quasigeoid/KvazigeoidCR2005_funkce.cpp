#include "quasigeoid/KvazigeoidCR2005_funkce.h"

#include <algorithm>
#include <cmath>

#include "core/Chyby.h"
#include "core/Interpolace.h"
#include "core/SeznamBodu.h"

namespace {

// Moves a position off a grid line into the cell north or east of it, radians.
constexpr Extended kPosunZCary = 1e-8L;

}  // namespace

Extended InterpolujOdlehlost(const TMaticeOdlehlosti& matice, TBod bod, Extended dB, Extended dL, Extended B0,
                             Extended L0) {
  if (!std::isfinite(bod.x) || !std::isfinite(bod.y)) throw NeplatnaOperace();
  const HlidacFPU hlidac;
  // Both tests on the unmoved coordinates, latitude first.
  const Extended qB = (bod.x - B0) / dB;
  const Extended qL = (bod.y - L0) / dL;
  if (qB == std::floor(qB)) bod.x = bod.x + kPosunZCary;
  if (qL == std::floor(qL)) bod.y = bod.y + kPosunZCary;
  const Extended qi = std::floor((bod.x - B0) / dB);  // row, along latitude
  const Extended qj = std::floor((bod.y - L0) / dL);  // column, along longitude
  hlidac.zkontroluj();
  // Compared before any conversion: a far position must not overflow an int.
  if (!(qi >= 0.0L && qi < matice.radky && qj >= 0.0L && qj < matice.sloupce)) return 0.0L;
  const int i = static_cast<int>(qi), j = static_cast<int>(qj);
  const auto uzel = [&matice](int radek, int sloupec) {
    return matice.odlehlost[static_cast<std::size_t>(radek)][static_cast<std::size_t>(sloupec)];
  };

  TSeznam uzly(0);
  TBod vysledek;
  if (i >= 1 && i <= matice.radky - 3 && j >= 1 && j <= matice.sloupce - 3) {
    for (int r = i - 1; r <= i + 2; ++r)
      for (int c = j - 1; c <= j + 2; ++c) uzly.PridejBod({"", r * dB + B0, c * dL + L0, uzel(r, c)});
    InterpolujBikubicky(uzly, bod, vysledek);
  } else {
    // The cell's corners; beyond the last node row or column the last node
    // stands in, at the corner's own position.
    for (int r = i; r <= i + 1; ++r)
      for (int c = j; c <= j + 1; ++c)
        uzly.PridejBod(
            {"", r * dB + B0, c * dL + L0, uzel(std::min(r, matice.radky - 1), std::min(c, matice.sloupce - 1))});
    InterpolujBilinearne(uzly, bod, vysledek);
  }
  return vysledek.z;
}
