// Jung's additional transformation of one point between ETRS89 and S-JTSK:
// the global key (WGS84 to Bessel), the Bessel ellipsoid and the Krovak
// projection give a plane position, which is shifted by the residuals of the
// nearby identical points weighted by the inverse square of their distance;
// the same weights on the points' height anomalies turn the ellipsoidal
// height into the normal height and back.
#pragma once

#include <array>
#include <vector>

#include "core/Definice.h"
#include "identical/IdentickeBody.h"

// ETRS89 geocentric X, Y, Z (bod.x, bod.y, bod.z; metres) -> S-JTSK X, Y and
// the normal height (vysledek.x, .y, .z; metres). The fence and the weights are
// centred on the point's global-key position. Reads the key tx_wb .. rz_wb,
// a_bessel, b_bessel, a_wgs, b_wgs and ohrada; cislo of vysledek stays as it
// was. Throws ChybaOhrady when no fence can hold four catalogue points, and
// the ChybaAritmetiky of a failing step; vysledek is then untouched.
void DotransformujNaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek);

// S-JTSK X, Y and the normal height (bod.x, bod.y, bod.z; metres) -> ETRS89
// geocentric X, Y, Z (vysledek.x, .y, .z; metres) and cislo of bod. The fence
// and the weights are centred on the point itself; the corrected position goes
// back by the Bessel ellipsoid (the normal height standing for the Bessel
// height) and the key tx_bw .. rz_bw. Reads both keys, the four semi-axes and
// ohrada. Failures as DotransformujNaJTSK.
void DotransformujNaWGS(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek);

// The global-key S-JTSK positions of the records of one catalogue under one
// parameter set, each computed when it is first asked for. They depend only on
// the conversion request, not on the point, so a request can compute each of
// them once instead of once for every point whose fence takes the record.
// The catalogue must outlive this and stay unchanged.
class TPolohyKlicem {
 public:
  TPolohyKlicem(const TSeznamBodu& IdentickeBody, TParametry parametry);

  // True when the positions are those of this catalogue under this set's key
  // tx_wb .. rz_wb and Bessel axes.
  bool PlatiPro(const TSeznamBodu& IdentickeBody, const TParametry& parametry) const;

  // S-JTSK X and Y (metres) of record i by the global key.
  void Poloha(int i, Extended& X, Extended& Y);

 private:
  const TSeznamBodu* katalog_;
  TParametry klic_;  // the caller's set with tx_wb .. rz_wb in the first seven fields
  std::vector<std::array<Extended, 2>> polohy_;
  std::vector<char> spocteno_;
};

// The same two routines taking the positions of the catalogue's records from
// polohy; results are identical to the bit. polohy made for another catalogue
// or key is not used.
void DotransformujNaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                         TPolohyKlicem& polohy);
void DotransformujNaWGS(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                        TPolohyKlicem& polohy);
