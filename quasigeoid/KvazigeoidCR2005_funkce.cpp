#include "quasigeoid/KvazigeoidCR2005_funkce.h"

#include <algorithm>
#include <cmath>

#include "core/Chyby.h"
#include "core/Interpolace.h"

namespace {

// Moves a position off a grid line into the cell north or east of it, radians.
constexpr Extended kPosunZCary = 1e-8L;

}  // namespace

Extended InterpolujOdlehlost(const TMaticeOdlehlosti& matice, const TBod& bod, Extended dB, Extended dL, Extended B0,
                             Extended L0) {
  Extended B = bod.x, L = bod.y;
  if (!std::isfinite(B) || !std::isfinite(L)) throw NeplatnaOperace();
  const HlidacFPU hlidac;
  // Each test on its own unmoved coordinate.
  const Extended qi = IndexBunky(B, B0, dB, kPosunZCary);  // row, along latitude
  const Extended qj = IndexBunky(L, L0, dL, kPosunZCary);  // column, along longitude
  hlidac.zkontroluj();
  // Compared before any conversion: a far position must not overflow an int.
  if (!(qi >= 0.0L && qi < matice.radky && qj >= 0.0L && qj < matice.sloupce)) return 0.0L;
  // Whole and small: exact through a double, with no change of rounding mode.
  const int i = static_cast<int>(static_cast<double>(qi)), j = static_cast<int>(static_cast<double>(qj));
  const auto uzel = [&matice](int radek, int sloupec) {
    return matice.odlehlost[static_cast<std::size_t>(radek)][static_cast<std::size_t>(sloupec)];
  };

  if (i >= 1 && i <= matice.radky - 3 && j >= 1 && j <= matice.sloupce - 3) {
    TBlok4x4 blok;
    for (int g = 0; g < 4; ++g) {
      blok.x[g] = (i - 1 + g) * dB + B0;
      blok.y[g] = (j - 1 + g) * dL + L0;
      for (int k = 0; k < 4; ++k) blok.z[4 * g + k] = uzel(i - 1 + g, j - 1 + k);
    }
    return InterpolujBikubicky(blok, B, L);
  }
  // The cell's corners; beyond the last node row or column the last node
  // stands in, at the corner's own position.
  TBunka bunka;
  bunka.x0 = i * dB + B0;
  bunka.y0 = j * dL + L0;
  bunka.x1 = (i + 1) * dB + B0;
  bunka.y1 = (j + 1) * dL + L0;
  std::size_t k = 0;
  for (int r = i; r <= i + 1; ++r)
    for (int c = j; c <= j + 1; ++c)
      bunka.z[k++] = uzel(std::min(r, matice.radky - 1), std::min(c, matice.sloupce - 1));
  return InterpolujBilinearne(bunka, B, L);
}
