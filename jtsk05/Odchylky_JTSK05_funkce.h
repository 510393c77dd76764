// The S-JTSK/05 realisation point by point: the lookup in the deviation grid,
// the grid correction between S-JTSK and S-JTSK/05, the S-JTSK/05 polynomial
// between Bessel latitude/longitude and the S-JTSK/05 plane, and the fixed
// seven-parameter keys between ETRF2000 and the Bessel ellipsoid.
//
// S-JTSK/05 plane coordinates carry an offset of exactly 5000000 m on both
// axes. Angles are radians, lengths metres. A floating-point fault (a NaN or
// an infinity on the way) throws ChybaAritmetiky, and so does JTSK05naJTSK
// for a point whose estimates still lie far apart at its cap (see there); the
// result is then left as it was. No other point is refused.
#pragma once

#include "core/Definice.h"
#include "jtsk05/Odchylky_JTSK05.h"

// The deviation pair at the S-JTSK position (bod.x = X, bod.y = Y) in a grid
// whose node [r][c] lies at X = X0 + krok c, Y = Y0 + krok r. A coordinate
// exactly on a grid line is first moved by +0.0001 m. Outside the cells of
// the grid (an index below 0 or not below sloupce / radky) the pair is
// (0, 0). The cells of the first column and the first row are interpolated
// bilinearly from their four corners (past the last node line the last node
// stands in for a missing corner); every other cell bicubically from 4 x 4
// nodes: those of columns i - 1 .. i + 2 and rows j - 1 .. j + 2, moved back
// into the grid in the last two columns and rows, where the value past the
// last node line is that on the line. No node outside the grid is ever read.
// Writes both fields. Throws NeplatnaOperace for a position that is not a
// finite number.
void InterpolujOdchylku(const TMaticeOdchylek& matice, const TBod& bod, TOdchylka& odchylka, Extended krok,
                        Extended Y0, Extended X0);

// S-JTSK X, Y -> S-JTSK/05 X05 = X + dX + 5000000, Y05 = Y + dY + 5000000 with
// the pair interpolated at (X, Y) in the built-in grid geometry. Writes the
// whole result; cislo and z are the point's.
void JTSKnaJTSK05(TBod bod, const TMaticeOdchylek& matice, TBod& vysledek);

// S-JTSK/05 X05, Y05 -> S-JTSK X, Y by repeating the lookup at the current
// estimate until the change of either correction is below 0.000001 m; at most
// kMaxPruchoduJTSK05 lookups. Near the seams of the bicubic and bilinear cells
// the estimate can alternate for ever within the seam's jump: at the cap the
// last estimate is the result. Along the grid's outer edges it can alternate
// between inside and outside, where no position fits: when the last two
// estimates are more than 0.05 m apart at the cap, throws NeplatnaOperace
// and leaves the result untouched. Writes the whole result; cislo and z are
// the point's. pruchody, when given, receives the number of lookups made.
void JTSK05naJTSK(TBod bod, const TMaticeOdchylek& matice, TBod& vysledek, int* pruchody = nullptr);
inline constexpr int kMaxPruchoduJTSK05 = 1000;

// Bessel B, L (radians) -> S-JTSK/05 X05, Y05 [m]: the Krovak projection less
// the S-JTSK/05 polynomial, plus 5000000. Writes ONLY x and y of the result:
// its cislo and z stay as the caller left them.
void BLHnaJTSK05(TBod bod, TBod& vysledek);

// S-JTSK/05 X05, Y05 [m] -> Bessel B, L (radians): the polynomial inverted by
// fixed-point iteration, which stops once either coordinate changes by less
// than 0.000001 m (at most kMaxPruchoduPolynomu passes, then the last
// estimate), then the inverse Krovak projection. Writes the whole result;
// cislo and z are the point's. pruchody, when given, receives the passes made.
void JTSK05naBLH(TBod bod, TBod& vysledek, int* pruchody = nullptr);
inline constexpr int kMaxPruchoduPolynomu = 1000;

// ETRF2000 geocentric X, Y, Z [m] -> Bessel B, L (radians, 0 <= L < 2 pi) and
// ellipsoidal height [m], by the fixed ETRF2000 -> Bessel key and the Bessel
// axes a_bessel, b_bessel of parametry (nothing else of it is read). Writes
// the whole result, cislo the point's.
void ETRFnaBessel(TBod bod, TParametry parametry, TBod& vysledek);

// Bessel B, L (radians), ellipsoidal height [m] -> ETRF2000 geocentric X, Y, Z
// [m], by the Bessel axes of parametry and the fixed Bessel -> ETRF2000 key.
// Writes the whole result, cislo the point's.
void BesselNaETRF(TBod bod, TParametry parametry, TBod& vysledek);
