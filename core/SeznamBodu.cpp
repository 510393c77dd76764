#include "core/SeznamBodu.h"

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/Prevod.h"
#include "identical/Dotransformace.h"
#include "identical/IdentickeBody.h"

TSeznam::TSeznam(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::Velikost(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::VlozBod(int poradi, const TBod& bod) {
  if (poradi >= 0 && poradi < pocet()) body[static_cast<std::size_t>(poradi)] = bod;
}

void TSeznam::PridejBod(TBod bod) { body.push_back(std::move(bod)); }

void TSeznam::SmazCislo() {
  for (auto& bod : body) bod.cislo.clear();
}

TSeznam PrevedDotransformaci(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  constexpr Extended kStupenNaRadian = 0.0174532925199432957692369076848861271L;  // pi / 180
  constexpr Extended kRadianNaStupen = 57.2957795130823208767981548141051703L;    // 180 / pi

  TSeznam vysledek(vstup.pocet());
  // The catalogue lives for this request only; as a value it is released on
  // every way out, an error included.
  TSeznamBodu IdentickeBody(0);
  IdentickeBody.NactiIdentickeBody();

  if (nastaveni.system_vstup == sysWGS84 || nastaveni.system_vstup == sysJTSK) {
    // A fence that can never hold four identical points would stop the first
    // point for ever: refuse the request before any point is converted.
    OverOhradu(IdentickeBody, parametry.ohrada);
  }
  // Every point's fence takes a few of the same catalogue records; their
  // global-key positions are computed once for the whole request.
  TPolohyKlicem polohy(IdentickeBody, parametry);

  if (nastaveni.system_vstup == sysWGS84) {
    for (std::size_t i = 0; i < vstup.body.size(); ++i) {
      TBod bod = vstup.body[i];
      if (nastaveni.format_vstup == fmtBLH) {
        if (nastaveni.polednik_vstup == polFerro) {
          bod.y = bod.y - parametry.ferro;
          if (bod.y < 0.0L) bod.y = bod.y + 360.0L;
        }
        bod.x = bod.x * kStupenNaRadian;
        bod.y = bod.y * kStupenNaRadian;
        BLHnaXYZ(bod, bod, parametry.a_wgs, parametry.b_wgs);
      }
      TBod& cil = vysledek.body[i];
      DotransformujNaJTSK(bod, IdentickeBody, parametry, cil, polohy);
      cil.cislo = OrizniCislo(vstup.body[i].cislo);
    }
  } else if (nastaveni.system_vstup == sysJTSK) {
    for (std::size_t i = 0; i < vstup.body.size(); ++i) {
      TBod& cil = vysledek.body[i];
      DotransformujNaWGS(vstup.body[i], IdentickeBody, parametry, cil, polohy);
      cil.cislo = OrizniCislo(vstup.body[i].cislo);
      if (nastaveni.format_vystup == fmtBLH) {
        XYZnaBLH(cil, cil, parametry.a_wgs, parametry.b_wgs);
        cil.x = cil.x * kRadianNaStupen;
        cil.y = cil.y * kRadianNaStupen;
        if (nastaveni.polednik_vystup == polFerro) {
          cil.y = cil.y + parametry.ferro;
          if (cil.y >= 360.0L) cil.y = cil.y - 360.0L;
        }
      }
    }
  }
  return vysledek;
}
