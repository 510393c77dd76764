#include "identical/Dotransformace.h"

#include "core/Chyby.h"
#include "core/Prevod.h"

namespace {

// S-JTSK X, Y of ETRS89 geocentric X, Y, Z by the global key; naBessel is
// the WGS84-to-Bessel key made ready, its set's Bessel axes the ellipsoid.
void PolohaKlicem(TBod xyz, const TKlicHelmert& naBessel, Extended& X, Extended& Y) {
  TBod t;
  Helmert(xyz, naBessel, t);
  XYZnaBLH(t, t, naBessel.parametry.a_bessel, naBessel.parametry.b_bessel);
  BLHnaJTSK(t, t);
  X = t.x;
  Y = t.y;
}

TBod GeocentrickyBod(const TIdentickyBod& z) {
  TBod bod;
  bod.x = z.X_wgs;
  bod.y = z.Y_wgs;
  bod.z = z.Z_wgs;
  return bod;
}

// The weighted means of the residuals (X, Y) and of the height anomalies of
// the selected points around the centre (Xc, Yc).
struct TVazeneOpravy {
  Extended dX, dY, zeta;
};

TVazeneOpravy VazeneOpravy(const TSeznamBodu& vyber, const std::vector<int>& indexy, Extended Xc, Extended Yc,
                           const TKlicHelmert& naBessel, TPredpocetKatalogu* predpocet) {
  // All positions first: the geodetic routines watch the floating-point flags
  // of their own work, and the sums below watch theirs.
  std::vector<std::array<Extended, 2>> klicem(vyber.body.size());
  for (std::size_t i = 0; i < vyber.body.size(); ++i) {
    if (predpocet)
      predpocet->Poloha(indexy[i], klicem[i][0], klicem[i][1]);
    else
      PolohaKlicem(GeocentrickyBod(vyber.body[i]), naBessel, klicem[i][0], klicem[i][1]);
  }

  HlidacFPU hlidac;
  Extended SX = 0.0L, SY = 0.0L, SZ = 0.0L, W = 0.0L;
  for (std::size_t i = 0; i < vyber.body.size(); ++i) {
    const TIdentickyBod& z = vyber.body[i];
    const Extended dX = z.X_jtsk - Xc;
    const Extended dY = z.Y_jtsk - Yc;
    const Extended d2 = dX * dX + dY * dY;
    SX = SX + (z.X_jtsk - klicem[i][0]) / d2;
    SY = SY + (z.Y_jtsk - klicem[i][1]) / d2;
    SZ = SZ + z.odlehlost / d2;
    W = W + 1.0L / d2;
  }
  const TVazeneOpravy opravy{SX / W, SY / W, SZ / W};
  hlidac.zkontroluj();
  return opravy;
}

// The two directions; naBessel and naWGS are the set's keys made ready, and
// predpocet, when given, was made for this catalogue and set.
void NaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, const TParametry& parametry, TBod& vysledek,
            const TKlicHelmert& naBessel, TPredpocetKatalogu* predpocet) {
  Extended Xp, Yp;
  PolohaKlicem(bod, naBessel, Xp, Yp);

  TSeznamBodu vyber(0);
  std::vector<int> indexy;
  TBod stred;
  stred.x = Xp;
  stred.y = Yp;
  const TMrizkaKatalogu* mrizka = predpocet ? predpocet->MrizkaProVyber() : nullptr;
  if (mrizka)
    vyber.VytvorVyberem(IdentickeBody, stred, parametry.ohrada, indexy, *mrizka);
  else
    vyber.VytvorVyberem(IdentickeBody, stred, parametry.ohrada, indexy);
  const TVazeneOpravy opravy = VazeneOpravy(vyber, indexy, Xp, Yp, naBessel, predpocet);

  TBod blh;
  XYZnaBLH(bod, blh, parametry.a_wgs, parametry.b_wgs);
  vysledek.x = Xp + opravy.dX;
  vysledek.y = Yp + opravy.dY;
  vysledek.z = blh.z - opravy.zeta;
}

void NaWGS(TBod bod, const TSeznamBodu& IdentickeBody, const TParametry& parametry, TBod& vysledek,
           const TKlicHelmert& naBessel, const TKlicHelmert& naWGS, TPredpocetKatalogu* predpocet) {
  TSeznamBodu vyber(0);
  std::vector<int> indexy;
  const TMrizkaKatalogu* mrizka = predpocet ? predpocet->MrizkaProVyber() : nullptr;
  if (mrizka)
    vyber.VytvorVyberem(IdentickeBody, bod, parametry.ohrada, indexy, *mrizka);
  else
    vyber.VytvorVyberem(IdentickeBody, bod, parametry.ohrada, indexy);
  const TVazeneOpravy opravy = VazeneOpravy(vyber, indexy, bod.x, bod.y, naBessel, predpocet);

  TBod t;
  t.x = bod.x - opravy.dX;
  t.y = bod.y - opravy.dY;
  t.z = bod.z;
  t.cislo = bod.cislo;
  JTSKnaBLH(t, t);
  BLHnaXYZ(t, t, parametry.a_bessel, parametry.b_bessel);  // the normal height stands for the Bessel height
  Helmert(t, naWGS, t);
  XYZnaBLH(t, t, parametry.a_wgs, parametry.b_wgs);
  t.z = bod.z + opravy.zeta;
  BLHnaXYZ(t, vysledek, parametry.a_wgs, parametry.b_wgs);
}

}  // namespace

TPredpocetKatalogu::TPredpocetKatalogu(const TSeznamBodu& IdentickeBody, TParametry parametry)
    : katalog_(&IdentickeBody),
      klicNaBessel_(PripravKlic(KlicWgsNaBessel(parametry))),
      klicNaWGS_(PripravKlic(parametry)),
      polohy_(IdentickeBody.body.size()),
      spocteno_(IdentickeBody.body.size(), 0) {}

bool TPredpocetKatalogu::PlatiPro(const TSeznamBodu& IdentickeBody, const TParametry& parametry) const {
  return katalog_ == &IdentickeBody && polohy_.size() == IdentickeBody.body.size() &&
         klicNaWGS_.parametry == parametry;
}

const TMrizkaKatalogu* TPredpocetKatalogu::MrizkaProVyber() {
  constexpr int kVyberuBezMrizky = 2;
  if (!mrizka_ && ++vyberu_ > kVyberuBezMrizky) mrizka_.emplace(*katalog_);
  return mrizka_ ? &*mrizka_ : nullptr;
}

void TPredpocetKatalogu::Poloha(int i, Extended& X, Extended& Y) {
  const std::size_t k = static_cast<std::size_t>(i);
  if (!spocteno_[k]) {
    PolohaKlicem(GeocentrickyBod(katalog_->body[k]), klicNaBessel_, polohy_[k][0], polohy_[k][1]);
    spocteno_[k] = 1;
  }
  X = polohy_[k][0];
  Y = polohy_[k][1];
}

// A point on its own makes the keys ready once for all the records its fence
// takes.
void DotransformujNaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek) {
  NaJTSK(std::move(bod), IdentickeBody, parametry, vysledek, PripravKlic(KlicWgsNaBessel(parametry)), nullptr);
}

void DotransformujNaWGS(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek) {
  NaWGS(std::move(bod), IdentickeBody, parametry, vysledek, PripravKlic(KlicWgsNaBessel(parametry)),
        PripravKlic(parametry), nullptr);
}

void DotransformujNaJTSK(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                         TPredpocetKatalogu& predpocet) {
  if (!predpocet.PlatiPro(IdentickeBody, parametry))
    return DotransformujNaJTSK(std::move(bod), IdentickeBody, parametry, vysledek);
  NaJTSK(std::move(bod), IdentickeBody, parametry, vysledek, predpocet.KlicNaBessel(), &predpocet);
}

void DotransformujNaWGS(TBod bod, const TSeznamBodu& IdentickeBody, TParametry parametry, TBod& vysledek,
                        TPredpocetKatalogu& predpocet) {
  if (!predpocet.PlatiPro(IdentickeBody, parametry))
    return DotransformujNaWGS(std::move(bod), IdentickeBody, parametry, vysledek);
  NaWGS(std::move(bod), IdentickeBody, parametry, vysledek, predpocet.KlicNaBessel(), predpocet.KlicNaWGS(),
        &predpocet);
}
