#include "core/SeznamBodu.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/Prevod.h"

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

// --- Input check and the global-key conversion.

namespace {

constexpr Extended kNaRadiany = 0.0174532925199432957691L;  // pi / 180
constexpr Extended kNaStupne = 57.2957795130823208767L;    // 180 / pi
constexpr Extended kPlnyUhel = 360.0L;

// Written as "inside the range" so that a NaN, which fails every comparison,
// does not fit.
bool Mezi(Extended hodnota, Extended od, Extended po) { return hodnota >= od && hodnota <= po; }

void NaRadiany(TBod& bod) {
  bod.x = bod.x * kNaRadiany;
  bod.y = bod.y * kNaRadiany;
}

void NaStupne(TBod& bod) {
  bod.x = bod.x * kNaStupne;
  bod.y = bod.y * kNaStupne;
}

// The geodetic routines refuse to produce a NaN or an infinity, but a copied
// value or a meridian step does not pass through them: no such value may
// leave a stage as a result.
void OverKonecne(const TSeznam& seznam) {
  for (const TBod& bod : seznam.body) {
    if (std::isnan(bod.x) || std::isnan(bod.y) || std::isnan(bod.z)) throw NeplatnaOperace();
    if (std::isinf(bod.x) || std::isinf(bod.y) || std::isinf(bod.z)) throw Preteceni();
  }
}

}  // namespace

bool NevhodnyVstup(const TSeznam& seznam, TNastaveni nastaveni) {
  switch (nastaveni.format_vstup) {
    case fmtXYZ:
      return false;
    case fmtBLH:
      for (const TBod& bod : seznam.body)
        if (!Mezi(bod.x, -90.0L, 90.0L) || !Mezi(bod.y, 0.0L, 360.0L) || !(bod.z >= 0.0L)) return true;
      return false;
    case fmtXYH:
      for (const TBod& bod : seznam.body)
        if (!Mezi(bod.x, 930000.0L, 1232000.0L) || !Mezi(bod.y, 428000.0L, 908000.0L) || !(bod.z >= 0.0L))
          return true;
      return false;
    default:
      // No form to check against: nothing fits.
      return true;
  }
}

TSeznam PrevedNaBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vysledek(vstup.pocet());
  const bool blh = nastaveni.format_vstup == fmtBLH;
  for (std::size_t i = 0; i < vstup.body.size(); ++i) {
    TBod& bod = vysledek.body[i];
    bod = vstup.body[i];
    if (blh && nastaveni.polednik_vstup == polFerro) {
      bod.y = bod.y - parametry.ferro;
      if (bod.y < 0.0L) bod.y = bod.y + kPlnyUhel;
    }
  }

  switch (nastaveni.system_vstup) {
    case sysWGS84:
      if (blh)
        for (TBod& bod : vysledek.body) {
          NaRadiany(bod);
          BLHnaXYZ(bod, bod, parametry.a_wgs, parametry.b_wgs);
        }
      // Helmert applies the first seven fields: put the WGS84 to Bessel key
      // there, in this private copy only.
      parametry.tx_bw = parametry.tx_wb;
      parametry.ty_bw = parametry.ty_wb;
      parametry.tz_bw = parametry.tz_wb;
      parametry.m_bw = parametry.m_wb;
      parametry.rx_bw = parametry.rx_wb;
      parametry.ry_bw = parametry.ry_wb;
      parametry.rz_bw = parametry.rz_wb;
      for (TBod& bod : vysledek.body) Helmert(bod, parametry, bod);
      break;
    case sysBessel:
      if (blh)
        for (TBod& bod : vysledek.body) {
          NaRadiany(bod);
          BLHnaXYZ(bod, bod, parametry.a_bessel, parametry.b_bessel);
        }
      break;
    case sysJTSK:
      for (std::size_t i = 0; i < vstup.body.size(); ++i) {
        TBod& bod = vysledek.body[i];
        JTSKnaBLH(vstup.body[i], bod);
        BLHnaXYZ(bod, bod, parametry.a_bessel, parametry.b_bessel);
      }
      break;
    default:
      // No system to convert from; a list of unconverted values would pass
      // for a result.
      throw ChybaRozsahu();
  }
  OverKonecne(vysledek);
  return vysledek;
}

TSeznam PrevedZBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vysledek(vstup.pocet());
  const bool blh = nastaveni.format_vystup == fmtBLH;

  switch (nastaveni.system_vystup) {
    case sysWGS84:
      for (std::size_t i = 0; i < vstup.body.size(); ++i) {
        TBod& bod = vysledek.body[i];
        Helmert(vstup.body[i], parametry, bod);
        if (blh) {
          XYZnaBLH(bod, bod, parametry.a_wgs, parametry.b_wgs);
          NaStupne(bod);
        }
      }
      break;
    case sysBessel:
      for (std::size_t i = 0; i < vstup.body.size(); ++i) {
        TBod& bod = vysledek.body[i];
        if (blh) {
          XYZnaBLH(vstup.body[i], bod, parametry.a_bessel, parametry.b_bessel);
          NaStupne(bod);
        } else {
          bod = vstup.body[i];
        }
      }
      break;
    case sysJTSK:
      for (std::size_t i = 0; i < vstup.body.size(); ++i) {
        TBod& bod = vysledek.body[i];
        XYZnaBLH(vstup.body[i], bod, parametry.a_bessel, parametry.b_bessel);
        BLHnaJTSK(bod, bod);
      }
      break;
    default:
      throw ChybaRozsahu();
  }

  if (blh && nastaveni.polednik_vystup == polFerro)
    for (TBod& bod : vysledek.body) {
      bod.y = bod.y + parametry.ferro;
      if (bod.y >= kPlnyUhel) bod.y = bod.y - kPlnyUhel;
    }
  OverKonecne(vysledek);
  return vysledek;
}
