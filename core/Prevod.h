// Geodetic computations on one point: the seven-parameter similarity
// transformation, cartesian <-> geodetic coordinates on an ellipsoid, and the
// Krovak projection between the Bessel ellipsoid and the S-JTSK plane; and the
// one-line description of a conversion.
//
// Angles are radians, lengths metres. Each routine takes its point by value,
// so the result may be the very record that was given, and writes its result
// only once everything has been computed: a routine that fails leaves the
// result untouched and throws ChybaAritmetiky (NeplatnaOperace, DeleniNulou
// or Preteceni), so no NaN or infinity ever reaches a result.
#pragma once

#include <string>

#include "core/Definice.h"

// Geocentric X, Y, Z -> X', Y', Z' by the key in the FIRST SEVEN fields of
// parametry (tx_bw, ty_bw, tz_bw, m_bw, rx_bw, ry_bw, rz_bw), whatever key
// they hold. Writes cislo, x, y, z of vysledek.
void Helmert(TBod bod, TParametry parametry, TBod& vysledek);

// A key made ready for the many points of one request: the rotations in
// radians and the scale factor of the first seven fields of parametry, worked
// out once as Helmert works them out for every point.
struct TKlicHelmert {
  TParametry parametry;    // the set it was made from
  bool pripraven = false;  // false when working the key out raised a flag
  Extended wx = 0.0L, wy = 0.0L, wz = 0.0L, k = 0.0L;
};
TKlicHelmert PripravKlic(TParametry parametry);

// Helmert(bod, klic.parametry, vysledek) to the bit, its errors included,
// without working the key out again. Writes cislo, x, y, z of vysledek.
void Helmert(TBod bod, const TKlicHelmert& klic, TBod& vysledek);

// A copy of parametry with the WGS84-to-Bessel key (tx_wb .. rz_wb) copied
// over the first seven fields, field for field, so that Helmert applies it.
TParametry KlicWgsNaBessel(TParametry parametry);

// Geocentric X, Y, Z -> latitude B, longitude L in [0, 2 pi) (radians) and
// ellipsoidal height h on the ellipsoid of semi-axes a, b. Writes cislo, x, y, z.
// The latitude is iterated until it changes by at most 1e-16 rad. That ends
// within ten passes for any point near the Earth's surface; within some
// 50 km of the geocentre, or on an ellipsoid far flatter than the Earth, it
// can wander for thousands of passes or for ever, and its last estimate can
// then be off by radians. A point whose latitude has not settled after
// kMaxPruchoduBLH passes throws NeplatnaOperace (the result untouched).
// pruchody, when given, receives the passes made, also then.
void XYZnaBLH(TBod bod, TBod& vysledek, Extended a, Extended b, int* pruchody = nullptr);
// Well above the longest run seen that still ends (about 27 000 passes); a
// point that reaches it costs some 20 ms.
inline constexpr int kMaxPruchoduBLH = 100000;

// B, L (radians), h -> geocentric X, Y, Z on the ellipsoid a, b. Writes cislo, x, y, z.
void BLHnaXYZ(TBod bod, TBod& vysledek, Extended a, Extended b);

// Bessel B, L (radians, L from Greenwich) -> S-JTSK X, Y (metres) by the Krovak
// projection with its own fixed constants. Writes x, y; copies cislo and z.
void BLHnaJTSK(TBod bod, TBod& vysledek);

// S-JTSK X, Y (metres) -> Bessel B, L (radians, L from Greenwich).
// Writes x, y; copies cislo and z.
void JTSKnaBLH(TBod bod, TBod& vysledek);

// The status-bar description of a conversion, e.g.
// "WGS84 [BLH, Greenwich] →→→ S-JTSK [XYH],  počet bodů:  12" (UTF-8); a BLH
// side whose meridian code is neither Greenwich nor Ferro reads "[BLH]".
std::string PopisPrevodu(TNastaveni nastaveni, int pocet);
