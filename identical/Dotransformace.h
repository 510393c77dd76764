// Jung's additional transformation of one point between ETRS89 and S-JTSK:
// the global key (WGS84 to Bessel), the Bessel ellipsoid and the Krovak
// projection give a plane position, which is shifted by the residuals of the
// nearby identical points weighted by the inverse square of their distance;
// the same weights on the points' height anomalies turn the ellipsoidal
// height into the normal height and back.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/Definice.h"
#include "core/Prevod.h"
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

// What a conversion request can work out about its catalogue once instead of
// for every point: a grid of the records' S-JTSK positions, so that a fence
// selection looks only at the records near its position, and the records'
// global-key S-JTSK positions, each computed when a fence first takes the
// record, and both keys made ready for Helmert. None depends on the point.
// The grid costs about as much as a few full scans, so it is built only when
// a request has made a few selections. The catalogue must outlive this and
// stay unchanged.
class TPredpocetKatalogu {
 public:
  TPredpocetKatalogu(const TSeznamBodu& IdentickeBody, TParametry parametry);

  // True when this was made for this very catalogue and for a set equal to
  // this one in all its fields.
  bool PlatiPro(const TSeznamBodu& IdentickeBody, const TParametry& parametry) const;

  // The set's WGS84-to-Bessel key (tx_wb .. rz_wb) and Bessel-to-WGS84 key
  // (tx_bw .. rz_bw), each ready for Helmert.
  const TKlicHelmert& KlicNaBessel() const { return klicNaBessel_; }
  const TKlicHelmert& KlicNaWGS() const { return klicNaWGS_; }

  // The grid for the next selection, or null while a full scan is cheaper.
  const TMrizkaKatalogu* MrizkaProVyber();

  // S-JTSK X and Y (metres) of record i by the global key.
  void Poloha(int i, Extended& X, Extended& Y);

 private:
  const TSeznamBodu* katalog_;
  TKlicHelmert klicNaBessel_;  // from the caller's set with tx_wb .. rz_wb in the first seven fields
  TKlicHelmert klicNaWGS_;     // from the caller's set
  std::optional<TMrizkaKatalogu> mrizka_;
  int vyberu_ = 0;  // selections made so far
  std::vector<std::array<Extended, 2>> polohy_;
  std::vector<char> spocteno_;
};

// The same two routines using what predpocet holds; results are identical to
// the bit. A predpocet made for another catalogue or parameter set is not used.
void DotransformujNaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                         TPredpocetKatalogu& predpocet);
void DotransformujNaWGS(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                        TPredpocetKatalogu& predpocet);
