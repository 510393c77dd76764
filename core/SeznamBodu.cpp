#include "core/SeznamBodu.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/Prevod.h"
#include "identical/Dotransformace.h"
#include "identical/IdentickeBody.h"

namespace {

// Length of a UTF-8 text in characters: column widths count characters.
std::size_t DelkaZnaku(const std::string& text) {
  std::size_t znaku = 0;
  for (const char c : text) znaku += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return znaku;
}

}  // namespace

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

void TSeznam::NactiSeznam(const TStringList& radky) {
  if (radky.empty()) return;
  if (radky.size() > static_cast<std::size_t>(INT_MAX)) throw ChybaRozsahu();
  Velikost(static_cast<int>(radky.size()));
  // Point by point: a bad line stops here and the points from it on stay as
  // they were after the resize.
  for (std::size_t i = 0; i < radky.size(); ++i) body[i] = CtiBod(radky[i]);
}

TStringList TSeznam::UlozSeznam(int presnX, int presnY, int presnZ, bool ukladatCislo) const {
  // No line can be formed before every column's width is known.
  std::vector<std::array<std::string, 4>> polozky;
  polozky.reserve(body.size());
  std::array<std::size_t, 4> sirka{};
  for (const TBod& bod : body) {
    polozky.push_back({bod.cislo, CisloNaTextPevne(bod.x, presnX), CisloNaTextPevne(bod.y, presnY),
                       CisloNaTextPevne(bod.z, presnZ)});
    for (std::size_t s = 0; s < 4; ++s) sirka[s] = std::max(sirka[s], DelkaZnaku(polozky.back()[s]));
  }

  TStringList radky;
  radky.reserve(body.size());
  for (const auto& polozka : polozky) {
    std::string radek;
    for (std::size_t s = ukladatCislo ? 0 : 1; s < 4; ++s) {
      if (s > (ukladatCislo ? 0u : 1u)) radek += "   ";
      radek += DoplnMezery(polozka[s], static_cast<int>(sirka[s] - DelkaZnaku(polozka[s])));
    }
    radky.push_back(std::move(radek));
  }
  return radky;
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
  // The fences of the points look only near their points, and the records
  // they take are brought through the global key once for the whole request.
  TPredpocetKatalogu predpocet(IdentickeBody, parametry);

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
      DotransformujNaJTSK(bod, IdentickeBody, parametry, cil, predpocet);
      cil.cislo = OrizniCislo(vstup.body[i].cislo);
    }
  } else if (nastaveni.system_vstup == sysJTSK) {
    for (std::size_t i = 0; i < vstup.body.size(); ++i) {
      TBod& cil = vysledek.body[i];
      DotransformujNaWGS(vstup.body[i], IdentickeBody, parametry, cil, predpocet);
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
